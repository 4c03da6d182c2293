/*
 * Runs a fixed gun that notices a nearby player, plays a firing animation and then launches a shot
 * from its muzzle. think starts the animation and sets firePending; act clears that flag, works
 * out muzzle and direction from the art's bones and returns the number of the shot. draw rebuilds
 * the solid fixtures from the art's slots, so the art decides both where the cannon can be touched
 * and where it fires from.
 */
#include "game/enemies/cannon.h"

#include <cmath>
#include <numbers>

#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {
constexpr std::uint32_t kNoArt = 0x400, kMirrored = 0x4000, kCannonMask = 0xa;
constexpr int kRest = 11, kFiring = 10, kIdle = 1;
}  // namespace

Cannon::Cannon(float x, float y, float w, float h, float placementValue, std::uint32_t flags,
               std::int16_t level)
    : EnemyUnit(b2_kinematicBody, 33, x, y, w, h, {placementValue, double(flags), double(level)}, level) {
  if (level >= 1) width *= 1.2f, height *= 1.2f;
  motionFlags = static_cast<std::int32_t>(flags);
  mirrored = (flags & kMirrored) != 0;
  angle = 0;
  anchored = true;
  // Levels 0, 1 and 2 get 5000, 8000 and 13000 hit points.
  setMaxHp((level <= 1 ? 5000 : 7000) + 3000 * static_cast<std::int64_t>(level), false);
  secondVisible = false;
  fireSpeedFactor = 1 + 0.35f * static_cast<float>(level);
  clearFixtures();
  if (body) body->SetGravityScale(0);
  gravitySetting = -1;
  // Level 0 waits 2000 between shots and level 1 about 1481. From level 2 the wait is doubled,
  // which gives about 2353 in spite of the faster factor of 1.7.
  actionInterval = 2000 / fireSpeedFactor * (level >= 2 ? 2 : 1);
  if (!(flags & kNoArt)) {
    drawable = copyFx(level <= 0 ? 333 : level == 1 ? 334 : 335);
    fxRegistry.load(336);
  }
}

void Cannon::setup() {
  if (!drawable) return;
  // Track 0 holds the idle animation and track 1 the barrel's, so firing can play without stopping
  // the idle one.
  drawable->playAnimationIndex(kIdle, false, 0);
  animState = kIdle;
  drawable->playAnimationIndex(kRest, false, 1);
  aimAnimation = kRest;
  drawable->scaleX = width * 0.6f;
  drawable->scaleY = height * 0.6f;
  drawable->setTimeScale(fireSpeedFactor * 0.0005f, 0);
}

void Cannon::think(float tx, float ty, double clock) {
  const float distance = b2Distance(getPosition(), b2Vec2(tx, ty));
  // Once set, this stays set: a player who came within 15 and withdrew to 40 is still fired at, up
  // to a distance of 50. Losing hit points wakes the cannon from any distance.
  if (!secondVisible) secondVisible = distance <= 15.0f || hp < maxHp;
  if (!secondVisible) return;
  // Without art there is no muzzle to fire from, so such a cannon never starts a shot.
  if (distance <= 50.0f && animState == kIdle && clock > getActionTime() + actionDelay() && drawable) {
    drawable->playAnimationIndex(kFiring, false, 1);
    setActionTime(clock);
    firePending = true;
  }
}

int Cannon::act(float, float, double) {
  // The shot waits until the barrel is back in its rest animation; firePending stays set
  // meanwhile.
  if (!firePending || aimAnimation != kRest || !drawable) return 0;
  const spineDraw::Vec2 muzzle = drawable->getBonePosition("Shot", mirrored, false);
  aimOffset.Set(muzzle.x, muzzle.y);
  firePending = false;
  const float r = drawable->getBoneRotation("Cannon_0007_Layer-1---7", mirrored, aiming);
  const double d = -(r + 10) * std::numbers::pi / 180;
  const float s = mirrored ? 1.0f : -1.0f;
  // The target lies one unit from the muzzle, so it gives a direction, not the player's place. A
  // bone rotation of -10 makes d zero: the shot goes straight left, or right when mirrored.
  targetPoint = getPosition() + aimOffset +
                b2Vec2(static_cast<float>(std::cos(d)) * s, static_cast<float>(std::sin(d)));
  return kindWord <= 0 ? 108 : kindWord == 1 ? 109 : 110;
}

// The old pieces go first, before the early return, so a dead or inactive cannon keeps none and a
// living one does not pile them up on each draw.
void Cannon::rebuildFixtures() {
  destroyKindFixtures(1);
  if (!active || dead || !drawable) return;
  for (const char* slot : {"Base", "Barrel"}) {
    spineDraw::PointList points;
    if (drawable->getSlotPolygon(points, slot, mirrored, gravityFlipped, 0)) {
      pointBuffer.clear();
      for (const spineDraw::Vec2& p : points) pointBuffer.emplace_back(p.x, p.y);
      addPolygon(pointBuffer, 1, kCannonMask);
    }
    pointBuffer.clear();
  }
}

void Cannon::draw(double clock, int) {
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  rebuildFixtures();
  if (!drawable) return;
  // A killed cannon is not drawn; its pieces above still go with it.
  if (!visible) {
    if (common) drawCommon();
    return;
  }
  const int current = drawable->currentAnimation(0);
  // think fires only while animState is kIdle, so it has to follow what track 0 really plays.
  if (current != animState) {
    playAnimation(current);
    animState = current;
  }
  drawable->update(clock);
  const b2Vec2 at = getPosition();
  drawable->draw(at.x, at.y, true, mirrored, false, alpha, false, false, false, 0, 0);
  if (common) drawCommon();
}

std::string Cannon::spawnCommand() {
  const b2Vec2 p = getPosition();
  // Positions travel as whole hundredths with the rest cut off: 12.345 becomes 1234.
  const long long values[10] = {static_cast<long long>(p.x * 100),
                                static_cast<long long>(p.y * 100),
                                static_cast<long long>(width),
                                static_cast<long long>(height),
                                kind,
                                unitNumber,
                                variant,
                                kindWord,
                                mirrored ? 1 : 0,
                                0};
  std::string line = "e ";
  for (const long long v : values) line += std::to_string(v) + " ";
  return line;
}

// The cannon does not turn, so the value sent in the angle's place is the progress of track 0, or
// 0 without art.
float Cannon::syncValue() const { return drawable ? drawable->getProgress(0) : 0; }

void Cannon::applySyncFields(const std::vector<std::string>&) {
  // The head's float was the playback position and its flag the mirror.
  if (drawable) drawable->setTrackTime(angle, 0);
  // Resets the angle, which held a playback position, so that it is not taken for a rotation.
  angle = 0;
}
