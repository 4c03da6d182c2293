/*
 * Carries an alarm through two steps that share one action time. think spends a raised trigger on
 * animation 10; act waits until the drawable shows 11 and 500 ms have passed, then plays 12,
 * queues a sound and returns a code chosen by the direction bits. The firing flag links the two,
 * so act returns 0 until think has accepted a trigger.
 */
#include "game/enemies/sound_geyser.h"

#include "game/core/sound_system.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

SoundGeyser::SoundGeyser(float x, float y, float w, float h, float placementValue, std::int16_t level,
                         std::int32_t bits, double ignored, double period, double phase)
    : HazardEmitter(typeOfBits(bits, 77, 77), x, y, w, h,
                    {placementValue, double(level), double(bits), ignored, period, phase}, level, period,
                    phase),
      directionBits(bits) {
  const bool sideways = kind == 79 || kind == 80;
  makeSensor(sideways ? width / 1.5f : width, sideways ? height : height / 1.5f);
  drawOffset = offsetOfBits(bits);
  drawable = copyFx(161);
  playAnimation(1);
  // Zeroed last, because the sensor is sized from it: on an upright kind a height of 3 passes 2 to
  // makeSensor.
  height = 0;
}

float SoundGeyser::rootValue() const {
  if (directionBits & 1) return 270;
  if (directionBits & 4) return 360;
  if (directionBits & 8) return 180;
  return 90;
}

void SoundGeyser::setup() {
  if (drawable) drawable->setRootRotation(rootValue());
}

void SoundGeyser::think(float, float, double now) {
  if (drawable) drawable->update(now);
  if (!triggered) return;
  // Cleared before the gate and the 1000 ms wait are tested, so a trigger that comes too early is
  // dropped, not kept.
  triggered = false;
  if (warpGateOpen(now) && now > getActionTime() + 1000) {
    setActionTime(now);
    firing = true;
    fireTime = now;
    playAnimation(10);
  }
}

int SoundGeyser::act(float, float, double now) {
  if (!firing || !drawable || drawable->currentAnimation(0) != 11 || now <= getActionTime() + 500) return 0;
  playAnimation(12);
  firing = false;
  fireTime = now;
  const b2Vec2 at = getPosition();
  queueSoundAt(395, at.x, at.y);
  if (directionBits & 1) return 45;
  if (directionBits & 2) return 46;
  if (directionBits & 4) return 48;
  return 47;
}

void SoundGeyser::draw(double clock, int) {
  if (!visible || !drawable) return;
  drawable->setRootRotation(rootValue());
  const b2Vec2 at = getPosition() + drawOffset;
  drawable->draw(at.x, at.y, true, false, false, fadeAlpha(clock), false, false, false, 0, 0);
}
