/*
 * Runs the rail rider from sleep to death. think springs it along the rail and arms one throw at a
 * time, passing act a request through actionRequest; act plays the tell or queues the shots and
 * restarts the wait between throws. The first draw copies the rail from the level's globals on the
 * host, and the sync fields carry it once to network copies, which start without it. strike works
 * from outside this cycle and leaves struck for the next think to consume.
 */
#include "game/enemies/lakitu.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/enemies/enemy_services.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

namespace {
using MathUtil::kPi;
constexpr int kArt = 175;
}  // namespace

Lakitu::Lakitu(float x, float y, float w, float h, float placementValue, std::int16_t level, bool fromNetwork)
    : EnemyUnit(b2_dynamicBody, 102, x, y, w, h, {placementValue, double(level), fromNetwork ? 1.0 : 0.0},
                level) {
  width = w;
  height = h;
  motionFlags = 0x8000;
  angle = 0;
  facing = 0;
  team = 6;
  attackPower = 1000;
  active = true;
  unitRank = 2;
  fixedDamage = true;  // armoured: a hit it accepts deals 100, until a pendulum takes the armour
  lingerTime = 15000;
  setMaxHp(8000 + 5000 * static_cast<std::int64_t>(level), false);
  trackPending = !fromNetwork;
  clearFixtures();
  if (body) {
    const auto box = [&](bool sensor, std::uint32_t mask, int group) {
      b2PolygonShape shape;
      shape.SetAsBox(w / 2, h / 2);
      b2FixtureDef def;
      def.shape = &shape;
      def.friction = 0.2f;
      def.density = 1.0f;
      def.isSensor = sensor;
      b2Fixture* f = addFixture(body, def, 1, 0x1, mask, static_cast<std::int16_t>(group));
      if (f && !sensor) {
        f->SetFriction(0);
        f->SetRestitution(0);
      }
    };
    box(false, 0x8, 5);  // only player shots reach it
    box(true, 0x10, 0);
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
  }
  drawable = copyFx(kArt);
  wheelsDrawable = copyFx(kArt);
  tileDrawable = copyFx(kArt);
  endDrawable = copyFx(kArt);
}

void Lakitu::setup() {
  playAnimationByName("idle");
  if (wheelsDrawable) wheelsDrawable->playAnimation("trackwheels", false);
  if (tileDrawable) tileDrawable->playAnimation("tracktile", false);
  if (endDrawable) endDrawable->playAnimation("trackend", false);
  invulnerable = true;
}

void Lakitu::activate() {
  awakened = true;
  // Counting from here makes the first throw wait the full throwDelay after waking.
  setActionTime(gameClocks.gameClock);
  startAttachedSound(kRideSound);
}

void Lakitu::strike() {
  if (fixedDamage) {
    fixedDamage = false;
    struck = true;
    // Clearing this lets ordinary damage through between the two strikes.
    invulnerable = false;
  } else {
    hp = -1;
  }
}

void Lakitu::think(float tx, float ty, double clock) {
  if (!awakened) {
    setBodyVelocity(0, 0);
    return;
  }
  moveAttachedSound();
  if (struck) {
    struck = false;
    tellStart = clock;
  }
  b2Vec2 at = getPosition();
  // The pull aims 2 units right of the target but at home.y, so the rider follows the player
  // across and not up or down.
  const b2Vec2 d = b2Vec2(tx + 2, home.y) - at;
  const auto dt = static_cast<float>(gameClocks.frameStep / 1000);
  b2Vec2 v = velocity() + dt * d;
  const float dl = d.Length(), vl = v.Length();
  // Speed is held to the remaining distance per second, so the spring slows as it arrives: at
  // distance 4 a speed of 10 is scaled to 4.
  if (dl > 0 && vl > 0 && vl >= dl) v *= dl / vl;
  if (body) {
    // Past an end the body is put back on that end and only the outward part of the speed is
    // dropped, so it can still ride back in.
    if (at.x <= trackStart) {
      body->SetTransform(b2Vec2(trackStart, at.y), body->GetAngle());
      if (v.x < 0) v.x = 0;
    } else if (trackEnd > trackStart && at.x >= trackEnd) {  // an end left at 0 is none: no hold on the right
      body->SetTransform(b2Vec2(trackEnd, at.y), body->GetAngle());
      if (v.x > 0) v.x = 0;
    }
    if (v.x != 0 || v.y != 0) body->SetAwake(true);
  }
  setBodyVelocity(v.x, v.y);
  at = getPosition();
  if (attachedSound) setSoundParameter(attachedSound, "GearDropper_Speed", std::min(v.Length() / 15, 1.0f));
  // The player must be less than 8 units to the rider's right; to its left no distance is too far.
  // act resets the action time when it throws, not at the tell, so the armed flags keep a second
  // throw from being armed meanwhile.
  if (at.x > tx - 8 && clock > getActionTime() + throwDelay) {
    if (at.y > ty + 2 && !lobArmed && !boltArmed) {
      lobArmed = true;
      actionRequest = kTell;
      return;
    }
    if (at.y <= ty + 2 && !lobArmed && !boltArmed) {
      boltArmed = true;
      actionRequest = kTell;
      return;
    }
  }
  // act sets tellStart when it handles kTell, and a strike sets it again, so a strike during the
  // tell delays the throw. Reaching the throw animation skips the wait.
  const bool due = clock > tellStart + 500 || animationName() == "throw";
  if (lobArmed && due) {
    actionRequest = kLob;
    lobArmed = false;
  } else if (boltArmed && due) {
    actionRequest = kVolley;
    boltArmed = false;
  }
}

int Lakitu::act(float tx, float ty, double clock) {
  const std::int32_t request = actionRequest;
  actionRequest = 0;
  const b2Vec2 at = getPosition();
  const auto spread = [] {
    return currentLevel.levelNumber > 0 ? std::vector<int>{-1, 0, 1} : std::vector<int>{0};
  };
  switch (request) {
    case kTell:
      tellStart = clock;
      playAnimationByName("throwtell");
      break;
    case kLob: {
      aimOffset.Set(facing == kPi ? 0.5f : -0.5f, 2.0f);
      setActionTime(clock);
      lobVelocities.clear();
      // The sideways speed is the distance over a flight time that grows with the drop: from y 15
      // to a target at y 5, 20 / 23.52 is about 0.85 s, so the outer bombs differ from the middle
      // one by about 5.9.
      const float t = (at.y - ty + 10) / 23.52f;
      for (const int i : spread()) {
        const float vx = (tx - (at.x + aimOffset.x) + 5.0f * static_cast<float>(i)) / t;
        lobVelocities.emplace_back(std::clamp(vx, -20.0f, 20.0f), 5.0f);
      }
      for (const b2Vec2& v : lobVelocities) {
        auto ownedBomb = std::make_unique<sBullet>(world, this, kBomb, -1, 0, gameClocks.gameClock);
        sBullet* bomb = ownedBomb.get();
        pendingEnemyShots.push_back(std::move(ownedBomb));
        bomb->setVelocity(v);
      }
      if (animationName() != "throw") playAnimationByName("throw");
      queueSoundAt(kThrowSound, at.x, at.y);
      break;
    }
    case kVolley:
      setActionTime(clock);
      for (const int i : spread()) {
        // Turns the upward speed of 15 by 30 degrees per step: i = 1 gives about (-7.5, 13).
        const double a = static_cast<double>(i) * 30 * kPi / 180;
        auto ownedBolt = std::make_unique<sBullet>(world, this, kBolt, -1, 0, gameClocks.gameClock);
        sBullet* bolt = ownedBolt.get();
        pendingEnemyShots.push_back(std::move(ownedBolt));
        bolt->setVelocity(
            b2Vec2(static_cast<float>(-15 * std::sin(a)), static_cast<float>(15 * std::cos(a))));
      }
      break;
    default: break;
  }
  return 0;
}

std::vector<std::int32_t> Lakitu::getDrops(DropBonus) { return miniBossPickups(*this); }

void Lakitu::drawRail(double clock) {
  if (!(trackEnd > trackStart) || trackStart == 0) return;
  float alpha = 1;
  if (dead) alpha = static_cast<float>(std::clamp(1 - (clock - deathTime - 10000) / 5000, 0.0, 1.0));
  const float y = getPosition().y + 2;
  const bool mirrored = facing != 0;
  if (tileDrawable) {
    tileDrawable->update(clock);
    // Whole tiles only: 5.5 to 12.25 is 6.75 units and gives 6.
    const int tiles = static_cast<int>(trackEnd - trackStart);
    for (int i = 0; i < tiles; ++i)
      tileDrawable->draw(trackStart + static_cast<float>(i), y, true, mirrored, false, alpha, false, false,
                         false, 0, 0);
  }
  if (endDrawable) {
    endDrawable->update(clock);
    endDrawable->draw(trackStart - 1, y, true, mirrored, false, alpha, false, false, false, 0, 0);
    endDrawable->draw(trackEnd, y, true, !mirrored, false, alpha, false, false, false, 0, 0);
  }
}

// Each pair of calls draws the rail first and the body second, switched by drawRailNext. An
// invisible unit resets the switch, so every call then draws the rail and its fade can be seen to
// the end.
void Lakitu::draw(double clock, int) {
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  if (trackPending) {
    trackStart = lakituRailStart;
    trackEnd = lakituRailEnd;
    trackPending = false;
    railSyncFlag = 1;
    railSyncStart = static_cast<std::int32_t>(trackStart * 100);
    railSyncEnd = static_cast<std::int32_t>(trackEnd * 100);
  }
  if (drawRailNext) drawRail(clock);
  if (!visible) {
    drawRailNext = true;
    return;
  }
  if (!drawRailNext) {
    const b2Vec2 at = getPosition();
    if (wheelsDrawable) {
      wheelsDrawable->update(clock);
      wheelsDrawable->draw(at.x, at.y + 1.5f, true, false, false, alpha, false, false, false, 0, 0);
    }
    if (!drawable) {
      markDead(0);
    } else {
      replayChangedAnimation(animationIndex);
      drawable->update(clock);
      drawable->draw(at.x, at.y, true, facing != 0, false, alpha, false, false, false, 0, 0);
    }
    if (common) drawCommon();
  }
  drawRailNext = !drawRailNext;
}

std::string Lakitu::syncFields() {
  std::string out = syncInt(railSyncFlag) + syncInt(railSyncStart) + syncInt(railSyncEnd);
  // Zeroing the flag makes later lines say nothing about the rail, and applySyncFields then keeps
  // what it has.
  railSyncFlag = railSyncStart = railSyncEnd = 0;
  return out;
}

void Lakitu::applySyncFields(const std::vector<std::string>& fields) {
  if (fields.size() < 3 || fieldInt(fields[0].c_str()) != 1) return;
  trackStart = static_cast<float>(fieldInt(fields[1].c_str())) / 100;
  trackEnd = static_cast<float>(fieldInt(fields[2].c_str())) / 100;
}
