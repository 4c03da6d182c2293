/*
 * Swings a platform or hazard on an arm around a fixed pivot. swingAngle derives the angle from
 * the game clock alone, so nothing accumulates between ticks; tick turns it into a position,
 * drives the swing sound and carries the riders by the distance moved. draw works in two
 * alternating passes, the wheel first or the connector and the moving piece, and sets the shared
 * quad layer for each.
 */
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/platforms.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

namespace {
constexpr double kDegrees = 0.017453292519943295;
}

PendulumPlatform::PendulumPlatform(std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 127;
  takePlatformId();
  world = physicsWorld;
  hazard = (spawnFlags & 0x1000000) != 0;
  const OutlineBox box = outlineBox(spawn);
  const b2Vec2 p = spawnOrigin(spawn) + box.mean + spawnShift(spawn);
  // A turning period of 0 or less has no swing: the default one.
  quarterTime = spawn.period2 > 0 ? spawn.period2 * 0.25 : 2000.0;
  armLength = spawn.value != 0 ? spawn.value : 8.0f;
  movesRightFirst = spawn.flag != 0;
  wideSwing = spawn.flag2 == 0;
  pivot.Set(p.x - 0.5f, hazard ? p.y + 0.5f : p.y - 0.5f);
  body = makeObjectBody(world, b2_kinematicBody, b2Vec2(p.x, p.y - armLength), this);
  addOutlineFixture(body, spawn, -box.mean, 1, 0.01f, hazard, -1, 0x10, 0xFFFFFFEF, 0);
  takeChannel(*this, spawn.channel);
  // The contact rules look for 0x1000000 in motionFlags, so a hazard pendulum hurts only if the
  // spawn flags are kept here.
  motionFlags = spawnFlags;
  onSwitch(0);
  WheelArt art = makeWheelArt(hazard, 148, "loop", 0.4f);
  drawable = std::move(art.piece);
  connector = std::move(art.connector);
  wheel = std::move(art.wheel);
  floatValue50 = 9999;
  cameraAxis = 2;
}

// Angles are in degrees, with 180 hanging straight down. One cycle lasts 2 * Q + 500 ms: a 250 ms
// rest, a swing of Q, another rest and the swing back. With Q = 2000, a wide swing and
// movesRightFirst unset, phase 250 gives 270, phase 750 gives 247.5 and phase 1250 gives 180.
double PendulumPlatform::swingAngle(double clock) const {
  const double Q = quarterTime, half = Q / 2;
  const auto phase = static_cast<float>(std::fmod(clock, 2 * Q + 500));
  const double A = wideSwing ? 90 : 45, s = movesRightFirst ? -1 : 1;
  // Eased swings: slow at both ends, fastest at the bottom.
  const auto swing = [&](double t, double from) {
    if (t <= half) {
      const double e = (t / half) * (t / half);
      return 180 + from * A * (1 - e);
    }
    const double e = ((Q - t) / half) * ((Q - t) / half);
    return 180 - from * A * (1 - e);
  };
  if (phase <= 250) return 180 + s * A;
  if (phase < Q + 250) return swing(phase - 250, s);
  if (phase <= Q + 500) return 180 - s * A;
  return swing(phase - (Q + 500), -s);
}

void PendulumPlatform::tick() {
  if (!body) return;
  // Kept from before the move, since the riders are carried by the difference.
  const b2Vec2 before = body->GetPosition();
  const double phase = static_cast<float>(std::fmod(gameClocks.gameClock, 2 * quarterTime + 500));
  const double g = swingAngle(gameClocks.gameClock);
  // 180 puts the body armLength below the pivot, 270 level with it on the right and 90 level with
  // it on the left.
  const b2Vec2 at = pivot + b2Vec2(static_cast<float>(-armLength * std::sin(g * kDegrees)),
                                   static_cast<float>(armLength * std::cos(g * kDegrees)));
  body->SetTransform(at, 0);
  // These must stay the same rest windows as in swingAngle, or the sound would stop and start out
  // of step with the motion.
  const bool resting = phase <= 250 || (phase >= quarterTime + 250 && phase <= quarterTime + 500);
  if (resting) {
    if (!swingSoundIdle) {
      stopSound(swingSound);
      swingSoundIdle = true;
    }
  } else if (swingSoundIdle) {
    swingSound = startSound(hazard ? 435 : 436, at.x, at.y);
    swingSoundIdle = false;
  } else {
    moveSound(swingSound, at.x, at.y);
  }
  if (hazard && drawable) drawable->setRootRotation(static_cast<float>(180 - g));
  if (wheel) wheel->setRootRotation(static_cast<float>(-g));
  carryRiders(body->GetPosition() - before);
}

void PendulumPlatform::draw(double clock, int) {
  // Returning here leaves drawPass as it was, so the passes resume where they stopped.
  if (!switchActive) return;
  const bool batch = currentLevel.themeNumber != 3;
  if (!drawPass) {
    spineDraw::quadBatching.drawLayer = 2;
    if (wheel) {
      wheel->update(clock);
      wheel->draw(pivot.x, pivot.y, true, false, false, 1.0f, false, batch, false, 0, 0);
    }
  } else {
    spineDraw::quadBatching.drawLayer = 1;
    if (connector && body) {
      connector->update(clock);
      const b2Vec2 d = normalised(body->GetPosition() - pivot);
      connector->setRootRotation(-directionDegrees(d));
      // The links sit at fixed distances from the pivot; with an arm of 8 the last is one unit
      // short of the body.
      for (int i = 3; i <= 7; ++i) {
        const b2Vec2 p = pivot + static_cast<float>(i) * d;
        connector->draw(p.x, p.y, true, false, false, 1.0f, false, true, false, 0, 0);
      }
    }
    spineDraw::quadBatching.drawLayer = 3;
    if (drawable && body) {
      drawable->update(clock);
      const b2Vec2 p = body->GetPosition() + b2Vec2(0, -0.5f);
      drawable->draw(p.x, p.y, true, false, false, 1.0f, false, batch, false, 0, 0);
    }
  }
  // The layer is shared by other drawing, so it is put back to 0 after either pass.
  spineDraw::quadBatching.drawLayer = 0;
  drawPass = !drawPass;
}
