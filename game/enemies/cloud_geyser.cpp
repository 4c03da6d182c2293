/*
 * Runs a geyser as a two-step cycle: think arms it when the warp gate is open and its period
 * wraps, and the next act disarms it and releases one cloud. The direction bits decide the art's
 * rotation in setup and the cloud's velocity in act.
 */
#include "game/enemies/cloud_geyser.h"

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/world/world_lists.h"

CloudGeyser::CloudGeyser(float x, float y, float w, float h, float placementValue, std::int16_t level,
                         std::int32_t bits, double ignored, double period, double phase)
    : HazardEmitter(81, x, y, w, h, {placementValue, double(level), double(bits), ignored, period, phase},
                    level, period, phase),
      directionBits(bits) {
  // The sensor takes its size from height, so it has to be made before height is set to 0 below.
  makeSensor(width, height / 1.5f);
  drawOffset = offsetOfBits(bits);
  makeDrawable(141, "makeridle");
  height = 0;
}

void CloudGeyser::setup() {
  float root = 0;
  if (directionBits & 1) {
    // Up and down share the 90 degree rotation; only this flag, handed on by draw, tells them
    // apart.
    flipped = false, aiming = true, root = 90;
  } else if (directionBits & 2) {
    flipped = false, root = 90;
  } else if (directionBits & 4) {
    flipped = true, root = 0;
  } else if (directionBits & 8) {
    flipped = false, root = 0;
  }
  if (drawable) drawable->setRootRotation(root);
}

std::string CloudGeyser::spawnCommand() { return spawnLineWith({directionBits}); }

void CloudGeyser::think(float, float, double now) {
  if (!firing && warpGateOpen(now) && cycleWrapped(now)) {
    setActionTime(now);
    firing = true;
    fireTime = now;
  }
  lastPhase = static_cast<float>(cyclePhase(now));
}

int CloudGeyser::act(float, float, double now) {
  if (!firing) return 0;
  // Disarmed before the direction is looked at, so a geyser without one also waits for its next
  // cycle.
  firing = false;
  fireTime = now;
  b2Vec2 v(0, 0);
  if (directionBits & 8)
    v.Set(4, 0);
  else if (directionBits & 4)
    v.Set(-4, 0);
  else if (directionBits & 2)
    v.Set(0, -4);
  else if (directionBits & 1)
    v.Set(0, 4);
  else
    return 0;  // no direction: no cloud
  const bool horizontal = v.x != 0;
  auto ownedCloud = std::make_unique<CloudPlatform>(world, this, horizontal, gameClocks.gameClock);
  CloudPlatform* cloud = ownedCloud.get();
  cloud->setBodyVelocity(v.x, v.y);
  // The cloud starts 4 * 0.25 = 1 unit away sideways, but only 4 * 0.0625 = 0.25 vertically.
  cloud->setPosition(getPosition() + (horizontal ? 0.25f : 0.0625f) * v);
  // Ownership passes to the list here; the plain pointer stays valid because the cloud itself does
  // not move.
  pendingEnemyShots.push_back(std::move(ownedCloud));
  cloud->syncAttachedBody();
  const b2Vec2 at = getPosition();
  queueSoundAt(461, at.x, at.y);
  return 0;
}

void CloudGeyser::draw(double clock, int) {
  if (!visible || !drawable) return;
  drawable->update(clock);
  const b2Vec2 at = getPosition() + drawOffset;
  drawable->draw(at.x, at.y, true, flipped, aiming, 1, false, false, false, 0, 0);
}
