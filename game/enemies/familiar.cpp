/*
 * Builds a familiar's body and art from its type number and runs its charge, shots and drawing.
 * act only answers with a code, 18, 19 or 20, when a shot is due and 0 otherwise; making the shot
 * is left to the caller. The charge sets type 2's size and type 9's gauge, so addCharge refreshes
 * the drawable as well. makeDrawable restores size and second track from the stored state, which
 * lets the art be replaced during play.
 */
#include "game/enemies/familiar.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "platform/win32/crt.h"

namespace {
// Indexed by type, so the order matters; makeDrawable checks for 0 to 9 before it reads an entry.
constexpr int kFxByType[] = {409, 408, 406, 402, 405, 403, 404, 407, 365, 410};

struct Filter {
  std::uint32_t category, mask;
  bool sensor;
};
Filter filterOf(std::int16_t type) {
  switch (type) {
    case 0: return {0x10, 0x4, true};
    case 2:
    case 9: return {0x10, 0x20, true};
    case 3: return {0x2, 0x1, true};
    case 7: return {0x100, 0x100, false};
    default: return {0x10, 0, true};
  }
}
}  // namespace

Familiar::Familiar(b2World* world, float x, float y, float w, float h, float placementValue, std::int16_t t)
    : sUnit(world, b2_dynamicBody, x, y, w, h, t, placementValue), type(t) {
  kind = kTypeId;
  width = w;
  height = h;
  motionFlags = 0;
  centredOrigin = true;
  attackPower = 1000;
  actionInterval = 2000;
  setMaxHp(5000 + 3000 * static_cast<std::int64_t>(t), false);
  // Type 9 has a fixed 16 and takes no random number; the others get 7 to 13.
  maxCharge = t == 9 ? 16 : 7 + crt::rand() % 7;
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
    // An octagon: at 1 x 1 it is 1.2 across with 0.2 cut off each corner. Eight corners are the
    // most a Box2D polygon takes by default.
    const b2Vec2 corners[8] = {{-0.4f * w, -0.6f * h}, {-0.6f * w, -0.4f * h}, {-0.6f * w, 0.4f * h},
                               {-0.4f * w, 0.6f * h},  {0.4f * w, 0.6f * h},   {0.6f * w, 0.4f * h},
                               {0.6f * w, -0.4f * h},  {0.4f * w, -0.6f * h}};
    b2PolygonShape shape;
    shape.Set(corners, 8);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = 1.0f;
    def.restitution = 0;
    const Filter filter = filterOf(t);
    def.isSensor = filter.sensor;
    addFixture(body, def, 16, filter.category, filter.mask);
  }
  // The art must exist before setup, which sets its scale and animations.
  makeDrawable();
  angle = t == 1 ? 0 : 90;
  setup();
}

void Familiar::makeDrawable() {
  drawable.reset();
  if (type >= 0 && type <= 9) drawable = copyFx(kFxByType[type]);
  // The half second comes on top of the action delay: with a delay of 2000 ms the first shot is
  // due after 2500.
  if (type == 8) setActionTime(gameClocks.gameClock + 500);
  // Each level load builds the art again: the familiar keeps its size and
  // its second track (type 8's animation, type 9's gauge).
  if (!drawable) return;
  applyScale();
  if (type == 8) drawable->playAnimationIndex(8, false, 1);
  if (type == 9) drawable->playAnimationIndex(gaugeAnimation(), false, 1);
}

void Familiar::applyScale() {
  if (!drawable) return;
  float sx = width, sy = height;
  if (type == 0) sx *= 1.5f, sy *= 1.5f;
  if (type == 9) sx *= 0.75f, sy *= 0.75f;
  // Three retakes give 1.75, and from four on it stays at 2; width and height play no part.
  if (type == 1 && retakeCount > 0) sx = sy = 1 + 0.25f * static_cast<float>(std::min(retakeCount, 4));
  if (type == 2 && maxCharge > 0) {
    // Half size when empty, one and a half when full: 5 of 10 gives 1.0. An overfull 14 of 10
    // gives 1.9.
    const float grow = static_cast<float>(charge) / static_cast<float>(maxCharge) + 0.5f;
    sx = width * grow, sy = height * grow;
  }
  drawable->scaleX = sx;
  drawable->scaleY = sy;
}

// Steps through eighths of the maximum. With 16 the limits are 2, 4, 6 and so on: a charge of 1
// gives 3, 8 gives 7, 15 gives 10, and a full 16 gives 12.
int Familiar::gaugeAnimation() const {
  for (int k = 1; k <= 8; ++k)
    if (charge < k * maxCharge / 8) return k + 2;
  return 12;
}

void Familiar::setup() {
  playAnimation(1);
  if (drawable) {
    float s = 1;
    if (type == 0) s = 1.5f;
    if (type == 9) s = 0.75f;
    drawable->scaleX = type == 2 ? 0.5f : s * width;
    drawable->scaleY = type == 2 ? 0.5f : s * height;
    if (type == 8) drawable->playAnimationIndex(8, false, 1);
    if (type == 9) drawable->playAnimationIndex(3, false, 1);
  }
  // Adding nothing still refreshes the look: type 2 is scaled to its charge and type 9 shows the
  // gauge for the charge it has.
  addCharge(0);
}

void Familiar::addCharge(std::int32_t amount) {
  if (type == 2) {
    const std::int32_t before = charge;
    // Not capped: a big pickup may take it past full, and its size follows.
    charge += amount;
    // Set only on crossing the mark: with a maximum of 10, going from 7 to 8 does it, while going
    // from 8 to 9 leaves ready as it was.
    if (before < maxCharge - 2 && charge >= maxCharge - 2) ready = true;
    applyScale();
  } else if (type == 9) {
    charge += amount;
    if (charge >= maxCharge) {
      ready = true;
      charge = maxCharge;
    }
    if (drawable) {
      drawable->playAnimationIndex(gaugeAnimation(), false, 1);
      drawable->update(gameClocks.gameClock);
    }
    playAnimation(1);
  }
}

bool Familiar::isCharged() const {
  if (type == 2) return charge >= maxCharge;
  if (type == 9) return charge >= 2;
  return false;
}

double Familiar::shotInterval() const {
  const double s = status == 1 ? 2 : 1;
  // The longer delay counts. At speed factor 1, 2000 ms with two items is 2000 / 1.6 = 1250 ms,
  // and status 1 doubles that to 2500.
  return std::max(delayA * s, delayB * s) / speedFactor / (1 + 0.3 * familiarRateItems);
}

int Familiar::act(float tx, float, double clock) {
  switch (type) {
    case 1:
    case 4:
      if (!(clock > getActionTime() + shotInterval())) return 0;
      setActionTime(clock);
      playAnimation(2);
      return type == 1 ? 18 : 19;
    case 8:
      if (!(clock > getActionTime() + actionDelay())) return 0;
      // Must come before the aim offset, which is chosen by it.
      flipped = tx > x();
      setActionTime(clock);
      playAnimation(24);
      aimOffset.Set(flipped ? 28.0f : -38.0f, 0.5f);  // where its shot starts
      if (drawable) drawable->setTimeScale(0.002f, 0);
      return 20;
    default: return 0;
  }
}

void Familiar::draw(double clock, int) {
  if (type == 9 && hidden) return;
  if (!drawable) {
    markDead(0);
    return;
  }
  // 90 degrees is the art's upright position, and mirroring reverses the turn. Type 0 is turned in
  // the draw call instead.
  drawable->setRootRotation(type == 0 ? 0 : (angle - 90) * (flipped ? -1.0f : 1.0f));
  const int current = drawable->currentAnimation(0);
  if (current == kEmptyAnimation) return;
  // Fades in up to spawnTime: 1250 ms or more before it gives 0, 625 ms before it gives 0.5.
  const float alpha =
      clock >= spawnTime ? 1.0f : static_cast<float>(std::clamp(1 - (spawnTime - clock) / 1250, 0.0, 1.0));
  if (current != animationIndex) playAnimation(current);
  switch (std::min(retakeCount, 4)) {
    case 1: setColorTint(2, 0, 2, -2, -1); break;
    case 2: setColorTint(2, 2, 0, -2, -1); break;
    case 3: setColorTint(0, 2, 2, -2, -1); break;
    case 4: setColorTint(2, 2, 2, -0.5f, -1); break;
    default: break;
  }
  if (type == 6 && current == 2) {
    // Worked out from width and height each time, so the growth does not build up from frame to
    // frame.
    const float grow = 1 + 0.5f * drawable->getProgress(0);
    drawable->scaleX = width * grow;
    drawable->scaleY = height * grow;
  }
  drawable->update(clock);
  const b2Vec2 at = getPosition();
  // The art turns by radians; angle is kept in degrees.
  drawable->draw(at.x, at.y, true, flipped, false, alpha, false, false, type == 0,
                 type == 0 ? angle * MathUtil::kPi / 180 : 0, 0);
  // The shift and tint are draw state outside this object; left set, they would colour what is
  // drawn next.
  resetColorShift();
  resetColorTint();
}

bool Familiar::isFetcher() const { return type == 2 || type == 9; }

bool Familiar::releaseDone() const {
  return released && gameClocks.gameClock > releaseTime + (type == 9 ? 1000 : 3000);
}

void Familiar::release() {
  if (drawable) drawable->playAnimationIndex(alternateLook ? 28 : 4, false, 0);
  released = true;
  releaseTime = gameClocks.gameClock;
}

bool Familiar::takeReturn() {
  // A call made too early leaves the flag set, so the return is put off and not lost.
  if (!returnFlag || !(gameClocks.gameClock > returnTime)) return false;
  returnFlag = false;
  return true;
}
