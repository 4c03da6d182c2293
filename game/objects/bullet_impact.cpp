// What a bullet does when it meets something: the damage record, the kind's
// end-of-flight impact, the hit sound, the mirror bounce, and powering up.
#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/shot_kinds.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
constexpr float kEpsilon = 1.1920929e-7f;

// The next pointer is read after f has run on a fixture, so f may change its filter but must not
// destroy it. A null body is simply skipped.
void forEachFixture(b2Body* body, auto&& f) {
  if (!body) return;
  for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) f(fixture);
}

b2Vec2 rotated(b2Vec2 v, float degrees) {
  const float a = degrees * static_cast<float>(M_PI) / 180;
  return b2Vec2(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
}
}  // namespace

bool sBullet::isKindSetA(int k) {
  return k == 28 || k == 29 || k == 55 || k == 56 || k == 59 || k == 60 || k == 62 || k == 63 ||
         (k >= 79 && k <= 96) || k == 271;
}

// The record passed in is wiped at once, so nothing the caller put there survives. The call is not
// repeatable: it may draw a random number and may raise runningBonus.
HitInfo sBullet::makeDamage(HitInfo record, bool applyRunBonus) {
  record = HitInfo{};
  std::int64_t amount = attackPower;
  if ((modifierFlags & 0x800) && crt::rand() % 10 == 0) amount *= 10;
  // The multiplier counts extra helpings: 2 turns 1000 into 3000, and 0 leaves the amount alone.
  if (applyRunBonus && bulletRules.runDamageMultiplier != 0) amount *= bulletRules.runDamageMultiplier + 1;
  // The bonus is used before it grows, so from a bonus of 0 a base of 1000 gives 1000, then 1100,
  // then 1200 on successive calls.
  if (kind == kShotVoidPull && augmentKind == kShotBomb) {
    amount = static_cast<std::int64_t>(static_cast<double>(amount) * (1 + runningBonus));
    runningBonus += 0.1f;
  }
  record.amount = amount;
  // Bit 0x20 wins over 0x4 when both are set, and bit 0x8 matters only with 0x20, where it
  // stretches 2000 to 30000.
  if (modifierFlags & 0x20) {
    record.statusCode = 2;
    record.statusDuration = (modifierFlags & 0x8) ? 30000 : 2000;
  } else if (modifierFlags & 0x4) {
    record.statusCode = 7;
    record.statusDuration = 1000;
  }
  record.damageKind = kind;
  record.level = attackId;
  record.source = ownerId;
  record.pierce = ownerTag;
  return record;
}

// The stored sound is cleared on the first call, so a later call is silent unless the kind forces
// a sound. The forced sounds come later and replace the stored one.
void sBullet::queueHitSound() {
  int sound = hitSound;
  hitSound = 0;
  if (kind == kShotBomb || kind == kShotBomblet) sound = 150;
  if (kind == kShotTurret) sound = 363;
  if (kind == kShotFallingStone) sound = 391;
  if (kind >= kShotBasicFamilyFirst && kind <= kShotUnchargedLast) {
    sound = 11;
  } else if (isKindSetA()) {
    sound = 12;
  }
  if (sound == 0) return;
  queueSoundAt(sound, x(), y());
}

void sBullet::impact() {
  secondPhase = true;
  const b2Vec2 at = getPosition();
  switch (kind) {
    case 185:
      forEachFixture(body, [](b2Fixture* f) {
        setFixtureFilter(f, fixtureCategory(f) & ~0x4u, fixtureMask(f), fixtureGroup(f));
      });
      blockedByTerrain = true;
      break;
    case 41: {
      // The spear becomes a platform players stand on.
      queueSoundAt(41, at.x, at.y);
      expiryTime = gameClocks.gameClock + 2000;
      buildAttachedBody(0x400, 2, height / 8);
      if (attachedBody) attachedBody->SetLinearVelocity(b2Vec2(0, 0));
      motionFlags |= 0x40000000;
      floorLevel = at.y;
      break;
    }
    case 44: {
      const auto s = options.screenShakeScale;
      const auto k = static_cast<float>(pendingScreenShake);
      // Each impact adds 5 s to the shake and leaves at least 7.5 s. With s = 1, a pending 0
      // becomes 7.5 and a pending 10 becomes 15.
      pendingScreenShake = std::max(std::max(k + 2.5f * s, 5 * s) + 2.5f * s, 5 * s);
      break;
    }
    case 279: {
      // Splits into two shots at right angles to the launch direction: a launch along (10, 0)
      // gives (0, 15) and (0, -15). The length check avoids dividing by zero, and a zero launch
      // velocity leaves both children still.
      b2Vec2 d(startVelX, startVelY);
      if (d.Length() >= kEpsilon) d *= 1 / d.Length();
      for (const float turn : {90.0f, -90.0f}) {
        auto child = std::make_unique<sBullet>(world, this, 279, -1, 0, gameClocks.gameClock);
        child->secondPhase = true;
        child->setVelocity(15 * rotated(d, turn));
        child->faceVelocity();
        pendingEnemyShots.push_back(std::move(child));
      }
      break;
    }
    case 228:
      if (drawable) drawable->playAnimation("scythethrowprojectileimpact", false);
      setBodyVelocity(0, 0);
      blockedByTerrain = false;
      queueSoundAt(516, at.x, at.y);
      break;
    case 229:
      if (drawable) drawable->playAnimation("deathscythefloor", false);
      setBodyVelocity(0, 0);
      blockedByTerrain = false;
      break;
    case 151:
      // The mortar shell lands and whirls.
      drawable = copyFx(224);
      if (drawable) drawable->playAnimation("mortarwhirlintro", false);
      deathAnimation4 = "mortarwhirloutro";
      lifetime = 2000;
      expiryTime = gameClocks.gameClock + 2000;
      setActionTime(gameClocks.gameClock);
      if (body) body->SetGravityScale(0);
      lightMode = 0;
      triggered = true;
      if (variant != 0) lightMode = 2, lightMatrix = 1;
      break;
    default: break;
  }
}

// A flip needs 50 clock units since the last one and a different contact, so a bullet resting
// against one surface does not flip back and forth. The sound is queued even when the flip is
// refused.
void sBullet::reflect(float nx, float ny, std::int32_t contactId) {
  if (kind == kShotEnemyRocket || kind == kShotTornado || kind == kShotGearChain) return;
  const b2Vec2 v = velocity();
  if (v.Length() < 0.1f) return;
  if (gameClocks.gameClock >= lastReflectTime + 50 && contactId != lastReflectId) {
    lastReflectTime = gameClocks.gameClock;
    lastReflectId = contactId;
    const b2Vec2 n(nx, ny);
    // Mirrors the velocity, which needs a normal of length 1: (10, -5) against (0, 1) becomes (10,
    // 5).
    setVelocity(v - 2 * b2Dot(v, n) * n);
    faceVelocity();
    expiryTime += 1000;
    forEachFixture(body, [](b2Fixture* f) {
      setFixtureFilter(f, fixtureCategory(f) | 8, fixtureMask(f) | 1, fixtureGroup(f));
    });
    pierces = false;
  }
  queueSoundAt(473, x(), y());
}

// Works on the kindDamage that applyKindParameters has finished, then copies it to attackPower,
// the value makeDamage starts from. Calling it twice would raise or halve the damage twice.
void sBullet::applyPowerLevel(int level) {
  powered = true;
  if (kind == kShotClearWave || kind == kShotSummonClearWave) {
    motionFlags = static_cast<std::int32_t>(kPlayerSideBit);
    forEachFixture(body, [](b2Fixture* f) { setFixtureFilter(f, 8, 5, fixtureGroup(f)); });
  } else if (kind == kShotScatter || kind == kShotScatterHalf || kind == kShotScatterShort) {
    startVelY *= 2;
    if (kind == kShotScatterHalf) kindDamage /= 2;
  } else if (kind == kShotGear) {
    if (level < 5) repeatCount += 10;
  } else if (kind == kShotGearChain) {
    if (level < 5) repeatDelay = 100;
  } else if (kind == kShotHomingFan) {
    // Levels 0 to 3 turn the shot by 67.5, 22.5, -22.5 and -67.5 degrees, a fan with 45 degrees
    // between neighbours.
    if (level < 4) setVelocity(rotated(velocity(), -(45.0f * static_cast<float>(level) - 67.5f)));
    kindDamage /= 2;
  } else if (!isPowerAttack) {
    kindDamage = kindDamage * 3 / 2;
  }
  attackPower = kindDamage;
}

double sBullet::kindValueA(int k) {
  switch (k) {
    case 14:
    case 163: return 250;
    case 150:
    case 177: return 37.5;
    case 153:
    case 154:
    case 168: return 500;
    case 164: return 125;
    case 169: return 62.5;
    default: return 1000;
  }
}

std::int64_t sBullet::kindValueB(int k) {
  switch (k) {
    case 14: return 0;
    case 150: return 100;
    case 155:
    case 168: return 2000;
    case 163:
    case 177: return 500;
    case 164: return 250;
    case 169: return 400;
    default: return 1000;
  }
}

double sBullet::chargeTime(int k, int augment, int level) {
  // Level 2 with augment 176 gives (2 + 1 + 1) * 1000 = 4000.
  if (k == 156) return (level + 1 + (augment == 176 ? 1 : 0)) * 1000.0;
  if (k == 160) return level != 0 ? 4000 : 1000;
  return 2000;
}
