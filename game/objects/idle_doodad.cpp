// The generic decoration: one looping sprite, no body, no switch; a few
// sheets flicker, face a random way or are never culled.
#include <numbers>
#include <string>

#include "game/core/game_globals.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "platform/win32/crt.h"

// The flip number works as two bits: 1 mirrors x, 2 mirrors y, 3 does both, and other values do
// neither.
IdleDoodad::IdleDoodad(std::uint32_t flagWord, int fx, int flip, const SpawnEntry& source)
    : spawn(source), fxId(fx), flipX(flip == 1 || flip == 3), flipY(flip == 2 || flip == 3) {
  b2Vec2 mid{0, 0};
  // Corners 0 and 2 are opposite in a rectangle, so their midpoint is its centre: (10, 5) and (12,
  // 7) give (11, 6). With fewer than three points the centre stays at (0, 0).
  if (spawn.outline.size() >= 3)
    mid = {(spawn.outline[0].x + spawn.outline[2].x) / 2, (spawn.outline[0].y + spawn.outline[2].y) / 2};
  // This overwrites the origin in the object's own copy of the entry. From here on that origin is
  // where the sprite is drawn, while storedX and storedY keep the starting place.
  setSpawnOrigin(spawn, mid);
  const b2Vec2 at = mid + spawnShift(spawn);
  storedX = spawnX = at.x;
  storedY = spawnY = at.y;
  motionFlags = static_cast<std::int32_t>(flagWord);
  deathTime = 0;
  IdleDoodad::setup();
}

IdleDoodad::~IdleDoodad() = default;

void IdleDoodad::setup() {
  kind = 16;
  flicker = false;
  // The copy belongs to this object, so its animation, scale and offsets can change without
  // touching other decorations. Without a copy, the object stays but draws nothing.
  drawable = copyFx(fxId);
  if (!drawable) return;
  switch (fxId) {
    case 99: {
      drawable->playAnimationIndex(8, false, 0);
      animationIndex = 8;
      flicker = true;
      flickAnimation = 8;
      const int r = crt::rand() % 101;
      // r runs from 0 to 100, so the interval lies between 5000 - 2500 = 2500 and 5000 + 2500 =
      // 7500, and neighbouring lamps rarely flicker together.
      flickInterval = 5000 + 50.0 * (r - 50);
      lastFlick = gameClocks.gameClock;
      break;
    }
    case 129:
      drawable->playAnimationIndex(1, false, 0);
      animationIndex = 1;
      // Replaces the flip that the constructor took from its argument.
      flipX = true;
      break;
    case 103:
      drawable->playAnimationIndex(1, false, 0);
      animationIndex = 1;
      flipX = crt::rand() % 2 != 0;
      drawable->scaleX = drawable->scaleY = 0.25f;
      drawable->offsetX = 0;
      drawable->offsetY = 1.5f;
      drawable->setOffsetFirst();
      break;
    case 108: drawable->setTimeScale(0.0010166667f, 0); break;
    case 118: floatValue50 = 9999; break;
    case 18:
      floatValue50 = 9999;
      drawable->offsetX = 0;
      drawable->offsetY = 1.0f;
      drawable->setOffsetFirst();
      break;
    default: break;
  }
}

void IdleDoodad::offset(float dx, float dy) {
  const b2Vec2 o = spawnOrigin(spawn);
  // dy counts downwards, hence the minus: offset(1, 2) moves the sprite one right and two down.
  // The stored position does not follow.
  setSpawnOrigin(spawn, {o.x + dx, o.y - dy});
}

void IdleDoodad::setFlagA() {
  if (drawable) drawable->neverCull = true;
}

void IdleDoodad::setFlagB() {
  if (drawable) drawable->secondBatch = true;
}

b2Vec2 IdleDoodad::drawPosition() const { return spawnOrigin(spawn) + spawnShift(spawn); }

void IdleDoodad::draw(double clock, int) {
  if (!visible || !drawable) return;
  // Behind by several intervals, it restarts once a draw until it catches up.
  if (flicker && clock > lastFlick + flickInterval) {
    // Stepping by the interval, not jumping to the clock, keeps the restarts on a fixed beat when
    // a draw comes late.
    lastFlick += flickInterval;
    drawable->playAnimationIndex(flickAnimation, false, 0);
  }
  const bool finished = drawable->update(clock);
  lastOpacity = 1.0f;
  // A substring match, so names such as "labflick2" are dimmed as well.
  if (fxId == 118 && drawable->currentAnimationName().find("labflick") != std::string::npos)
    lastOpacity = 0.1f;
  const float extraY = fxId == 129 ? 2.5f : 0;
  const b2Vec2 at = drawPosition();
  spineDraw::quadBatching.drawLayer = static_cast<std::uint8_t>(drawModeValue);
  // The object's angle is kept in degrees; the drawable turns by radians.
  const float turn = angle * std::numbers::pi_v<float> / 180;
  drawable->draw(at.x, at.y + extraY, false, flipX, flipY, lastOpacity, false, true, angle != 0, turn, -1);
  // The layer is shared by whatever draws next, so it goes back to 0.
  spineDraw::quadBatching.drawLayer = 0;
  // Marked only after the draw, so the last frame is still shown.
  if (finished) markDead(clock);
}
