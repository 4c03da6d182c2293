/*
 * Builds, moves and draws the visual effects, each a private copy of a drawable picked by effect
 * number and tuned by a flag word. The constructors both go through init, which fills the fields
 * and then runs setup to choose animation, scale and offsets. From then on draw does the work: it
 * advances the animation, works out alpha, colour and position, and marks the effect dead once it
 * is done. A dead effect is not removed here; the world lists drop it later. The owner is a plain
 * pointer, cleared by a listener when the unit goes away.
 */
#include "game/fx/fx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/unit_kinds.h"
#include "game/render/draw_state.h"
#include "game/render/fx_registry.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/world/object_links.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
constexpr std::uint32_t kDimmed = 0x8006004;  // flags drawn at 0.7 alpha

// The effects that start no animation number here; every other effect
// starts number 2 on the copy of its prototype (sheet or skeleton alike).
bool startsNothing(int id) {
  // Some of these, such as 5 and 12, get a named animation in setup instead; others, such as 60,
  // stay as copyFx delivered them.
  switch (id) {
    case 2:
    case 3:
    case 5:
    case 12:
    case 60:
    case 61:
    case 65:
    case 83:
    case 123:
    case 193:
    case 210:
    case 225:
    case 256:
    case 392:
    case 393:
    case 394:
    case 401:
    case 459: return true;
    default: return false;
  }
}

// The option hides numbers 68 to 72, except in the rumble stage once stage15Count has reached 2,
// where they show regardless.
bool explosionHidden(int id) {
  return id >= 68 && id <= 72 && options.hideExplosions &&
         !(levelFlow.stage15Count >= 2 && currentLevel.levelStage == kLevelStageRumble);
}

// Facing is a float angle, so it is compared with pi within 0.0001 rather than exactly.
bool facesRight(const sUnit& u) { return std::abs(u.facing - std::numbers::pi_v<float>) < 1e-4f; }

// An effect on a unit that goes away stays where it stands (a homing one,
// with nothing to home on, goes at its next draw).
void forgetOwner(sObj* gone) {
  // Both lists are searched because an effect may sit in either. The owner is cast to sObj so that
  // both sides compare the same base address.
  for (auto* list : {&worldLists.effectsFront, &worldLists.effectsBehind})
    for (sObj* o : *list)
      if (auto* fx = dynamic_cast<FX*>(o); fx && fx->owner && static_cast<sObj*>(fx->owner) == gone)
        fx->owner = nullptr;
}
// The bool exists only to run the registration during static initialisation; the comma discards
// the result of push_back.
const bool ownersUnlinked = (unlinkListeners.push_back(&forgetOwner), true);
}  // namespace

FX::FX(b2World* world, int flags, int fxId, int mode, sUnit* owner, float x, float y) {
  FxSpawnEntry e;
  e.x = x, e.y = y;
  init(world, flags, fxId, mode, owner, e);
}

FX::FX(b2World* world, int flags, int fxId, int mode, sUnit* owner, const FxSpawnEntry& e) {
  init(world, flags, fxId, mode, owner, e);
}

// The order matters: reset wipes the object first, and setup comes last because it reads effectId,
// flags and flipX and may override the flips set here.
void FX::init(b2World* w, int f, int fxId, int m, sUnit* o, const FxSpawnEntry& e) {
  reset();
  spawnTime = gameClocks.gameClock;
  owner = o;
  mode = m;
  // Mode 0 flips nothing, 1 flips across, 2 flips upright and 3 does both.
  flipX = m == 1 || m == 3;
  flipY = m == 2 || m == 3;
  effectId = fxId;
  kind = kKind;
  entry = e;
  const float px = e.x + static_cast<float>(e.offsetX), py = e.y + static_cast<float>(e.offsetY);
  // An entry with a polygon gets a static body left at the world origin, so the entry's position
  // is added to each outline point instead. Such an effect is not visible; without a polygon or a
  // world, only the position is stored.
  if (e.polygon && w) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.gravityScale = 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body = w->CreateBody(&def);
    b2Vec2 points[b2_maxPolygonVertices];
    // Extra outline points are cut off at Box2D's limit. Fewer than three cannot form a polygon,
    // so the body then has no fixture.
    const int n = std::min<int>(static_cast<int>(e.outline.size()), b2_maxPolygonVertices);
    for (int i = 0; i < n; ++i)
      points[i].Set(e.outline[static_cast<std::size_t>(i)].x + px,
                    e.outline[static_cast<std::size_t>(i)].y + py);
    b2PolygonShape shape;
    if (n >= 3) {
      shape.Set(points, n);
      shape.m_radius = 0.01f;
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.friction = 0.2f;
      fd.density = 1.0f;
      fd.restitution = 0;
      fd.isSensor = (f & (0x100000 | 0x200000 | 0x10000000)) != 0;
      addFixture(body, fd, -1, 16, (f & 0x40000) ? 16u : 0xFFFFFFFFu);
    }
    visible = false;
  } else {
    storedX = px, storedY = py;
  }
  world = w;
  flags = f;
  lingerTime = 0;
  setup();
}

void FX::setup() {
  // Without a drawable nothing more is set up, and the first draw marks the effect dead.
  drawable = copyFx(effectId);
  spineDraw::GameDrawable* d = drawable.get();
  if (!d) return;
  const int id = effectId;
  if (id == 141)
    d->playAnimation("despawn", false);
  else if (id == 195)
    d->playAnimation("shootfx", false);
  else if (!startsNothing(id))
    d->playAnimationIndex(2, false, 0);
  auto scale = [d](float s) { d->scaleX = d->scaleY = s; };
  auto second = [d] { d->secondBatch = true; };
  auto offset = [d](float x, float y) { d->offsetX = x, d->offsetY = y; };
  auto play = [d](const char* name) { d->playAnimation(name, false); };
  auto playIndex = [d](int n) { d->playAnimationIndex(n, false, 0); };
  // Runs after the general start above, so an animation chosen in a case is the one asked for
  // last.
  switch (id) {
    // Starts 20 off its place; draw brings the offset to 0 at 70 per second, in about 286 ms, and
    // then plays the intro.
    case 2: offset(0, -0.1f), d->setTimeScale(0.001f, 0), drawOffsetY = 20, play("beam"); break;
    case 3: offset(0, -0.1f), d->setTimeScale(0.001f, 0), drawOffsetY = 0, play("intro"); break;
    case 5:
      // The first matching flag wins: with 0x4000 and 0x10 both set, the plain diagonal jump
      // plays, not the dash.
      play((flags & 0x4000)      ? "jumpdiagonal"
           : (flags & 0x8000000) ? "land"
           : (flags & 0x2000)    ? "jumpvertical"
           : (flags & 0x1000)    ? "wallslide"
           : (flags & 0x10)      ? "jumpdiagonaldash"
                                 : "jumpwall");
      if (flags & 0x1000000) flipX = true;
      if (flags & 0x4) flipY = true;
      // Goes by the name just chosen, so the four jump animations are shifted while landing and
      // wall slide are not.
      if (d->currentAnimationName().starts_with("jump")) offset(0, 1.5f);
      break;
    case 7: {
      static const char* const kSlashes[] = {"slash0",  "slash15", "slash30", "slash45",
                                             "slash60", "slash75", "slash90"};
      play(kSlashes[crt::rand() % 7]);
      // A coin toss replaces the flip that the mode had set.
      flipX = crt::rand() % 2 == 1;
      play("anim");
      break;
    }
    case 8: play("anim"); break;
    case 10: {
      // The base size is multiplied by 1.1 or 0.9: no flags give 8 * 0.9 = 7.2, while 0x400000
      // with 0x4000 gives 5 * 1.1 = 5.5.
      const float b = (flags & 0x400000) ? 5.0f : (flags & 0x8000000) ? 12.0f : 8.0f;
      scale(b * ((flags & 0x4000) ? 1.1f : 0.9f));
      d->setTimeScale(0.0015f, 0);
      break;
    }
    case 11:
    case 54: scale(4); break;
    case 12: play((flags & 0x8000000) ? "hammerimpact" : "fistimpact"); break;
    case 43: scale(7); break;
    case 55: scale(6), second(); break;
    case 63:
      scale(10), second();
      if (flags & 0x100000) d->holdLastFrame();
      break;
    case 65: play("anim"), second(); break;
    case 67: scale(1.5f), offset(0, 1.25f); break;
    case 73: scale(6); break;
    case 74:
      offset(0, 1.75f), play("spark");
      // Replaces the offset above with one on the side the effect is flipped to, which is why
      // flipX must be set before setup runs.
      offset(flipX ? -1.5f : 1.5f, 1.75f);
      break;
    case 75: offset(0, 1.75f), play("smoke"); break;
    case 81: scale(10), playIndex(4), second(); break;
    case 85: scale(2), d->setTimeScale(0.0005f, 0), playIndex(4); break;
    case 96:
      scale(3);
      // A random start between -1 and 1 in steps of 0.1, which homeOnOwner gradually blends away.
      moveX = 0, moveY = static_cast<float>(crt::rand() % 21) / 10 - 1, moveZ = 0;
      break;
    case 138: playIndex(111); break;
    case 207:
      playIndex(1), scale(6);
      duration = (flags & 0x4000) ? 1500 : 1000;
      break;
    // The move is zeroed here and applied on each draw, so the particle stands still until a move
    // is set.
    case 210: play("looptrailparticle"), moveX = moveY = moveZ = 0; break;
    case 230: {
      static const char* const kFlares[] = {"flare01", "flare02", "flare03", "flare04", "flare05", "flare06"};
      play(kFlares[crt::rand() % 6]);
      moveX = moveY = moveZ = 0;
      break;
    }
    case 244: scale(3); break;
    case 247: scale(3), offset(0, 0.35f); break;
    case 248:
      scale(5), playIndex(2);
      if (flags & 0x4000) scale(6);
      break;
    case 251: scale(2); break;
    case 253: scale(2.5f); break;
    case 254:
      scale(2);
      if (flags & 0x4) flipY = true;
      break;
    case 255: scale(5); break;
    case 256: play("anim"), offset(0, 2); break;
    case 257: scale(6), playIndex(2); break;
    case 258: scale(3), playIndex(2), offset(0, 0.3f); break;
    case 267:
      scale(6);
      // The whole flag word is compared, not single bits, so the turn applies only when no other
      // flag is set.
      if (flags == 0x4000) d->setRootRotation(90);
      if (flags == 0x8000000) d->setRootRotation(180);
      if (flags == 0x40000000) d->setRootRotation(270);
      playIndex(2);
      break;
    case 300:
      scale(6);
      // With none of these flags, animation 2 from the general start stays. The mask 0x4001 below
      // covers both 0x1 and 0x4000.
      if (flags & 0x1)
        playIndex(1);
      else if (flags & 0x4000)
        playIndex(2);
      else if (flags & 0x8000000)
        playIndex(6);
      else if (flags & 0x40000000)
        playIndex(7);
      if (flags & 0x4001) offset(0, -0.15f);
      break;
    case 338: scale(6), playIndex(2), second(); break;
    case 349: play("intro"), second(); break;
    case 387:
    case 388:
    case 396: offset(0, 0); break;
    case 401: play("particle"); break;
    case 459: offset(0, 1.5f); break;
    default: break;
  }
}

// Steers the effect towards the owner's aim point, starting softly and pulling harder with age.
// The owner must not be null; draw ends an ownerless 96 before it gets here.
void FX::homeOnOwner(double clock, double step) {
  const float x = entry.x + static_cast<float>(entry.offsetX) + drawOffsetX;
  const float y = entry.y + static_cast<float>(entry.offsetY) + drawOffsetY;
  const b2Vec2 target = owner->getAimPoint(x, y);
  const double s = step / 1000, k = s / 0.01666667;
  const double a = std::min(clock - spawnTime, 500.0);
  // k counts sixtieths of a second, so the pull hardly depends on frame rate. At 60 frames a
  // second the weight is 0.7 * 0.25 = 0.175 at age 250 and stays at 0.7 from 500 on.
  const double w = k * 0.7 * (a / 500) * (a / 500);
  moveZ = 0;
  moveX = static_cast<float>((target.x - x) * w + moveX * (1 - w));
  moveY = static_cast<float>((target.y - y) * w + moveY * (1 - w));
  double mx = moveX * s, my = moveY * s;
  // The least move is 0.5 per sixtieth of a second, or 30 per second, so the effect cannot stall
  // on its way.
  const double length = std::hypot(mx, my), least = k * 0.5;
  if (length < least) {
    // Too slow: lengthened along the move, or towards the target when there is none.
    double dx = mx, dy = my, dl = length;
    if (dl == 0) dx = target.x - x, dy = target.y - y, dl = std::hypot(dx, dy);
    if (dl > 0) mx = dx / dl * least, my = dy / dl * least;
  }
  // A step that would reach or pass the target lands exactly on it, so the effect does not swing
  // back and forth around it.
  if (std::hypot(mx, my) >= std::hypot(target.x - x, target.y - y)) {
    entry.x += target.x - x;
    entry.y += target.y - y;
    // The switch from animation 2 to 4 makes the owner's refresh happen on arrival and not on each
    // later draw.
    if (drawable && drawable->currentAnimation(0) == 2) {
      drawable->playAnimationIndex(4, false, 0);
      if (owner->kind == kUnitPlayer) owner->refresh();
    }
  } else {
    entry.x += static_cast<float>(mx);
    entry.y += static_cast<float>(my);
  }
}

void FX::draw(double clock, int) {
  spineDraw::GameDrawable* d = drawable.get();
  // An effect that shows nothing, or a homing one that lost its owner, goes;
  // checked first so that an id without art never lingers.
  if (!d || (effectId == 96 && !owner)) {
    if (!dead) markDead(clock);
    return;
  }
  // Leaves before the update, so this method neither advances, shows nor finishes number 338.
  if (effectId == 338) return;
  // Updated before the hidden check, so an effect that is not shown still runs out and dies on
  // time.
  bool done = d->update(clock);
  const int id = effectId;
  float alpha = 1.0f;
  if ((static_cast<std::uint32_t>(flags) & kDimmed) || id == 68 || id == 71) alpha = 0.7f;
  // A new random value from 0.40 to 0.50 on each draw makes these flicker, and it overrides the
  // 0.7 above.
  if (id == 69 || (id == 72 && !(flags & 0x1000))) alpha = static_cast<float>(crt::rand() % 11) / 100 + 0.4f;
  // Full strength up to age 500, then gone within 250: age 625 gives 0.5, and from 750 on the
  // maximum holds it at 0.
  if (id == 225 && clock - spawnTime > 500)
    alpha = static_cast<float>(std::max(0.0, 1 - (clock - spawnTime - 500) / 250));
  lastAlpha = alpha;
  lastHidden = explosionHidden(id);
  if (!lastHidden) {
    bool faded = false;
    if ((id == 255 || id == 256) && (flags & 0x8000000)) setColorShift(3);
    if (id == 255 && (flags & 0x4000)) setColorShift(2);
    if (id == 256 && (flags & 0x4000)) setColorShift(1);
    if (id == 391) {
      if (flags & 0x4000)
        setColorShift(1);
      else if (flags & 0x8000000)
        setColorShift(11);
    }
    if (id == 11) {
      if (flags & 0x4000)
        setColorTint(0.8f, 0.4f, 0.8f, 3.0f, 5.5f);
      else if (flags & 0x8000000)
        setColorTint(0.4f, 1.0f, 0.4f, 3.0f, 5.5f);
    }
    if (id == 10 || id == 248) {
      if (flags & 0x4000)
        setColorTint(0.4f, 1.0f, 0.4f, 3.0f, 5.5f);
      else if (flags & 0x20)
        setColorTint(0, 0, 0, 1.0f, 1.1f);
      else
        setColorTint(1.0f, 0.4f, 0.4f, 3.0f, 5.5f);
      d->setBoneRotation("root", (flags & 0x10) ? -45.0f : 0.0f);
    }
    // The fade is remembered in faded because it is put back by its own call after drawing, apart
    // from the shift and tint resets.
    if (id == 85) setColorTint(1.0f, 1.0f, 0, 1.2f, 1.5f), setFadeAlpha(0.8f), faded = true;
    if (id == 390) setColorTint(1.0f, 1.0f, 0, 1.0f, 3.0f);

    const double step = gameClocks.frameStep;
    if (id == 2 && d->currentAnimationName() == "beam") {
      drawOffsetY -= static_cast<float>(70 * step / 1000);
      if (drawOffsetY <= 0) drawOffsetY = 0, d->playAnimation("intro", false);
    }
    // The reverse of number 2: the offset grows from 0 to 20, and reaching 20 ends the effect.
    if (id == 3 && d->currentAnimationName() == "beam") {
      drawOffsetY += static_cast<float>(70 * step / 1000);
      if (drawOffsetY >= 20) done = true;
    }
    if (id == 459 && d->currentAnimationName() == "loop" && clock > spawnTime + 1000)
      d->playAnimation("outro", false);
    if (id == 349 && d->currentAnimationName().find("loop") != std::string::npos && clock > spawnTime + 800)
      d->playAnimation("outro", false);

    float x = 0, y = 0;
    bool fx = flipX, fy = flipY, turned = false;
    // Number 96 takes this branch even with an owner, since it flies on its own towards that
    // owner. Other effects come here when there is no body to follow, and only here can angle turn
    // the picture.
    if (!owner || !owner->body || id == 96) {
      if (id == 96) homeOnOwner(clock, step);
      if (id == 207 && d->currentAnimation(0) == 2 && clock > spawnTime + duration)
        d->playAnimationIndex(4, false, 0);
      if (id == 210 || id == 230) {
        entry.x += static_cast<float>(moveX * step / 1000);
        entry.y += static_cast<float>(moveY * step / 1000);
      }
      x = entry.x + static_cast<float>(entry.offsetX) + drawOffsetX;
      y = entry.y + static_cast<float>(entry.offsetY) + drawOffsetY;
      turned = angle != 0;
    } else {
      const b2Vec2 at = owner->body->GetPosition();
      // Held at the hand anchor, mirrored with the owner: at x 10 with an anchor of 0.5, facing
      // right gives 9.5 and otherwise 10.5. The flip follows the owner too and replaces flipX.
      if (attached) {
        const float side = facesRight(*owner) ? -1.0f : 1.0f;
        x = at.x + side * owner->handAnchorX, y = at.y + owner->handAnchorY;
        fx = !facesRight(*owner);
      } else {
        x = at.x + drawOffsetX, y = at.y + owner->eyeOffset().y + drawOffsetY;
      }
    }
    // Saved and put back so that a caller already drawing extra effects keeps its setting.
    const bool effectBefore = drawState.extraEffect;
    drawState.extraEffect = true;
    d->draw(x, y, true, fx, fy, alpha, false, true, turned, turned ? angle : 0, 0);
    drawState.extraEffect = effectBefore;
    // Shift and tint are shared render state; without the resets they would colour whatever is
    // drawn next.
    resetColorShift();
    resetColorTint();
    if (faded) setFadeAlpha(1.0f);
  }
  // Comes after the drawing so that the last frame still shows, and skips an effect that is
  // already dead.
  if (done && !dead) markDead(clock);
}

// Writes the position in hundredths, cut towards zero and padded to four digits: 1.5 becomes 0150
// and 12.345 becomes 1234. The flags go out in decimal, and five full-length numbers still fit the
// buffer.
std::string FX::spawnCommand() {
  const b2Vec2 p = getPosition();
  char line[96];
  std::snprintf(line, sizeof line, "fxc %04d %04d %04d %04d %04d ", static_cast<int>(p.x * 100),
                static_cast<int>(p.y * 100), flags, effectId, mode);
  return line;
}

// Only exact names match; 0 means the name has no effect here.
int fxIdForSceneName(std::string_view name) {
  if (name == "teleportin") return 2;
  if (name == "teleportout") return 3;
  return 0;
}
