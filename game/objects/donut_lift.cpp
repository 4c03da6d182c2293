/*
 * Builds a lift from a spawn outline, with a solid fixture and a thin sensor strip along the
 * bottom, and picks its animation by size in tiles. A contact passed to trigger starts it once and
 * stamps the time in motionOrigin; reset puts the body back at home and allows another start. The
 * switch channel gates all this: onSwitch turns contacts and drawing off, and calls reset when it
 * turns them on again. The constructor therefore makes the body before it applies the switch
 * state.
 */
#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/objects/blocks.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_context.h"
#include "game/world/world_lists.h"

namespace {
// Fixture kind of the bottom strip, by which trigger ignores it and reset gives it its own mask.
constexpr std::int32_t kBottomStrip = 3;
}

// Lifts one tile high and 1 to 4 wide give 0 to 3, and four listed heights at width 4 give 4 to 7.
// So 3 by 1 is 2 and 4 by 12 is 4. Any other size gives 8, which draw leaves out though the body
// still exists.
int DonutLift::variantOf(std::int32_t w, std::int32_t h) {
  if (h == 1 && w >= 1 && w <= 4) return w - 1;
  if (w == 4) {
    switch (h) {
      case 12: return 4;
      case 18: return 5;
      case 25: return 6;
      case 37: return 7;
      default: break;
    }
  }
  return 8;
}

DonutLift::DonutLift(std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 184;
  world = physicsWorld;
  const OutlineBox box = outlineBox(spawn);
  widthTiles = box.widthTiles;
  heightTiles = box.heightTiles;
  variant = variantOf(widthTiles, heightTiles);
  home = spawnOrigin(spawn) + box.mean + spawnShift(spawn);
  body = makeObjectBody(world, b2_kinematicBody, home, this);
  // The body stands at the centre of the box, so the outline is moved back by the mean to stay
  // where it was spawned.
  addOutlineFixture(body, spawn, -box.mean, 1, 0.01f, false, 1, 0x10, 0xFFFFFFFF, 0);
  if (body) {
    // The strip across the lowest edge, a tenth of the width in from each
    // end, on the whole-tile bounds the size is measured on.
    const auto w = static_cast<float>(widthTiles), h = static_cast<float>(heightTiles);
    const auto left = static_cast<float>(box.minX), right = static_cast<float>(box.maxX);
    const auto bottom = static_cast<float>(box.minY);
    // A box 4 wide and 1 high with its lower left corner at (0, 0) gives x from 0.4 to 3.6 and y
    // from -0.1 to 0.1, before the mean is taken off.
    const float x0 = left + 0.1f * w, x1 = right - 0.1f * w;
    const float y0 = bottom - 0.1f * h, y1 = bottom + 0.1f * h;
    const b2Vec2 m = box.mean;
    b2Vec2 strip[4] = {b2Vec2(x0, y1) - m, b2Vec2(x1, y1) - m, b2Vec2(x1, y0) - m, b2Vec2(x0, y0) - m};
    // Keeps a strip with no real area out of Set, which needs a proper polygon.
    if ((x1 - x0) * (y1 - y0) > 0.0001f) {
      b2PolygonShape shape;
      shape.Set(strip, 4);
      b2FixtureDef def;
      def.shape = &shape;
      def.friction = 0.2f;
      def.density = 1.0f;
      def.isSensor = true;
      addFixture(body, def, kBottomStrip, 0x10, 0x13, 0);
    }
    body->SetFixedRotation(true);
  }
  visible = true;
  motionOrigin = 0;
  takeChannel(*this, spawn.channel);
  motionFlags = spawnFlags;
  // Settles the starting state. Without a channel this does nothing; otherwise, if 0 falls in the
  // channel's group, the lift starts switched off.
  onSwitch(0);
  drawable = copyFx(38);
  if (drawable) {
    drawable->scaleX = drawable->scaleY = 6.0f;
    // Clips come in pairs per variant, resting clip first: variant 3 rests on 7, and trigger steps
    // on to 8.
    drawable->playAnimationIndex(2 * variant + 1, false, 0);
  }
}

bool DonutLift::trigger(const b2Fixture& touched) {
  if (fixtureKind(&touched) == kBottomStrip || !switchActive || triggered) return false;
  motionOrigin = gameClocks.gameClock;
  triggered = true;
  if (drawable) drawable->playAnimationIndex(drawable->currentAnimation(0) + 1, false, 0);
  return true;
}

void DonutLift::reset() {
  if (body) {
    body->SetTransform(home, 0);
    if (body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2(0, 0));
    // Switching off sets the mask of the whole body to 0, so each fixture gets back the mask it
    // was built with.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      setFixtureMask(f, fixtureKind(f) == kBottomStrip ? 0x13 : 0xFFFFFFFF);
  }
  triggered = false;
  motionOrigin = 0;
}

// Returns 0 when the call does not concern this lift, 2 when it is switched on and 1 when off.
// With channel 5, a call with 5 switches it on, and one with another channel of the same group
// switches it off.
int DonutLift::onSwitch(int c) {
  const int k = switchChannel;
  if (k == 0 || groupsDiffer(static_cast<unsigned>(c), static_cast<unsigned>(k))) return 0;
  if (c == k) {
    switchActive = 1;
    reset();
    wakeBody(body);
    return 2;
  }
  switchActive = 0;
  setBodyMask(body, 0);
  sleepBody(body);
  return 1;
}

void DonutLift::draw(double clock, int) {
  if (variant > 7 || !switchActive || !drawable) return;
  // The pointer stays null unless the shader flag is wanted, and the same test guards both calls,
  // so a flag set here is also cleared.
  RenderContext* context = alphaTestSwitch && platform ? platform->getRenderContext() : nullptr;
  if (context) context->setBool("SJSHADER", true);
  drawable->update(clock);
  const b2Vec2 p = getPosition();
  // The position is the centre, and half the height lifts the drawing point to the top edge:
  // centre 10 and height 12 give 16.
  drawable->draw(p.x, p.y + static_cast<float>(heightTiles) / 2, false, false, false, 1.0f, false, true,
                 false, 0, 0);
  if (context) context->setBool("SJSHADER", false);
}
