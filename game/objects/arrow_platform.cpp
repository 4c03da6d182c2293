/*
 * Runs a platform that travels in one direction after a player steps on it, then vanishes and
 * comes back at its start. tick takes the states round: idle until a player touches it, stepping,
 * moving, vanished, waiting, then idle again through appear. The timed states share one deadline
 * on the game clock, set as tick enters each. What a tick moved the body by is handed to
 * carryRiders, and draw clears the touch that the idle state looks for.
 */
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/platforms.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// Something of the player category (0x2) of another body in the box.
class ArrowPlayerQuery : public b2QueryCallback {
 public:
  explicit ArrowPlayerQuery(const b2Body* own) : ownBody(own) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->GetBody() != ownBody && (fixtureCategory(fixture) & 0x2)) found = true;
    // Returning false ends the query, so it stops at the first hit.
    return !found;
  }
  bool found = false;
  const b2Body* ownBody;
};
}  // namespace

ArrowPlatform::ArrowPlatform(std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 134;
  takePlatformId();
  world = physicsWorld;
  body = makeObjectBody(world, b2_kinematicBody, b2Vec2(0, 0), this);
  addOutlineFixture(body, spawn, spawnOrigin(spawn) + spawnShift(spawn), 1, b2_polygonRadius, false, 0, 0x10,
                    0xFFFFFFFF, 0);
  float sum = 0;
  for (const TilePoint& p : spawn.outline) {
    sum += p.x;
    bottom = std::min(bottom, p.y);
  }
  // The mean of the outline's x values: 0, 0, 2 and 2 give 1. An empty outline is skipped, as it
  // would divide by zero.
  if (!spawn.outline.empty()) centreX = sum / static_cast<float>(spawn.outline.size());
  takeChannel(*this, spawn.channel);
  visible = true;
  motionFlags = spawnFlags;
  directionAngle = spawn.param;
  directionWord = directionAngle == 90    ? "up"
                  : directionAngle == 180 ? "left"
                  : directionAngle == 270 ? "down"
                                          : "right";
  drawable = copyFx(157);
  playNamed(drawable.get(), "idle");
  arrow = copyFx(157);
  playArrow("idle");
  // The waiting state set here is left at once by appear, so a new platform can be used without a
  // delay.
  resetToStart();
  appear();
}

b2Vec2 ArrowPlatform::visualPoint() const {
  const b2Vec2 p = getPosition();
  return {p.x + centreX, p.y + bottom + 1};
}

void ArrowPlatform::playArrow(const std::string& name) {
  playNamed(arrow.get(), "arrow" + directionWord + name);
}

void ArrowPlatform::resetToStart() {
  if (body) {
    body->SetTransform(home + startOffset, 0);
    if (body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2(0, 0));
  }
  state = kWaiting;
  const b2Vec2 v = visualPoint();
  queueSoundAt(538, v.x, v.y);
  playNamed(drawable.get(), "wait");
}

void ArrowPlatform::appear() {
  playNamed(drawable.get(), "appear");
  playArrow("idle");
  state = kIdle;
  setBodyMask(body, 0xFFFFFFFF);
}

void ArrowPlatform::vanish() {
  playNamed(drawable.get(), "vanish");
  state = kVanished;
  const b2Vec2 v = visualPoint();
  queueSoundAt(539, v.x, v.y);
  stopAttachedSound();
  // With an empty mask the hidden body collides with nothing; resetToStart leaves it so, and
  // appear gives the mask back.
  setBodyMask(body, 0);
}

bool ArrowPlatform::somethingInTheWay() const {
  if (!body) return false;
  const b2Vec2 p = getPosition();
  const float x = p.x + centreX, y = p.y + bottom;
  ArrowPlayerQuery query(body);
  b2AABB box;
  // The box is 1.6 wide and 1.6 high and starts 0.2 above the bottom: with centreX and bottom at 0
  // and the body at (5, 3) it spans (4.2, 3.2) to (5.8, 4.8).
  box.lowerBound.Set(x - 0.8f, y + 0.2f);
  box.upperBound.Set(x + 0.8f, y + 1.8f);
  body->GetWorld()->QueryAABB(&query, box);
  return query.found;
}

void ArrowPlatform::tick(Room*) {
  if (!body || !switchActive) return;
  const double t = gameClocks.gameClock;
  const b2Vec2 before = getPosition();
  if (attachedSound) {
    const b2Vec2 v = visualPoint();
    moveSound(attachedSound, v.x, v.y);
  }
  switch (state) {
    case kIdle:
      if (touchingPlayerId != -1) {
        deadline = t + stepDelay;
        state = kStepping;
        playNamed(drawable.get(), "step");
        playArrow("step");
        startAttachedSound(540);
        const b2Vec2 v = visualPoint();
        moveSound(attachedSound, v.x, v.y);
      }
      break;
    case kStepping:
      if (t >= deadline) {
        state = kMoving;
        moveStart = t;
        deadline = t + travelTime;
        playArrow("move");
      }
      break;
    case kMoving: {
      float s = speed;
      // The speed climbs evenly from 0: a quarter of the way through rampTime it is a quarter of
      // the full value.
      if (t < moveStart + rampTime) s = speed * static_cast<float>((t - moveStart) / rampTime);
      b2Vec2 v(s, 0);
      if (directionAngle == 90) v.Set(0, s);
      if (directionAngle == 180) v.Set(-s, 0);
      if (directionAngle == 270) v.Set(0, -s);
      // frameStep is in milliseconds: a step of 20 at speed 5 moves the platform by 0.1.
      setPosition(getPosition() + static_cast<float>(gameClocks.frameStep / 1000) * v);
      if (t >= deadline) {
        vanish();
        deadline = t + vanishTime;
      }
      break;
    }
    case kVanished:
      if (t >= deadline) {
        resetToStart();
        deadline = t + reappearDelay;
      }
      break;
    case kWaiting:
      // Once the deadline is past, the check is repeated each tick until no player is in the box.
      if (t >= deadline && !somethingInTheWay()) appear();
      break;
    default: break;
  }
  carryRiders(getPosition() - before);
}

void ArrowPlatform::draw(double clock, int) {
  if (!switchActive || !visible) return;
  float jx = 0, jy = 0;
  if (state == kStepping) {
    // crt::rand gives 0 to 32767, so the shake lies between -0.1 and 0.1 on each axis.
    jy = static_cast<float>(crt::rand()) / 32767.0f * 0.2f - 0.1f;
    jx = static_cast<float>(crt::rand()) / 32767.0f * 0.2f - 0.1f;
  }
  spineDraw::quadBatching.drawLayer = 3;
  const b2Vec2 v = visualPoint();
  if (drawable) {
    drawable->update(clock);
    drawable->draw(v.x + jx, v.y + jy, true, false, false, 1.0f, false, true, false, 0, 0);
  }
  if (state != kVanished && arrow) {
    arrow->update(clock);
    arrow->draw(v.x + jx, v.y + jy - 0.375f, true, false, false, 1.0f, false, true, false, 0, 0);
  }
  spineDraw::quadBatching.drawLayer = 0;
  touchingPlayerId = -1;
}
