// The unit's hit points, energy, damage pipeline and status effects.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/run_globals.h"
#include "game/core/shot_kinds.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/render/drawable.h"
#include "game/render/mesh.h"
#include "game/world/floating_text.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"
#include "platform/win32/crt.h"

namespace {
// tickStatus runs these three in a row, 15 to 16 to 17. Both damage and applyHit turn hits away
// during them.
bool isImmune(int status) { return status == 15 || status == 16 || status == 17; }

// Each point of skull 14 counts as two levels, and the listed game modes never go below 2.
int difficultyStep() {
  int step = currentLevel.levelNumber + 2 * skullValue(14);
  if (isGameMode6to9or11()) step = std::max(step, 2);
  return step;
}

// Gives 1 for n up to 1, then 2, 3, 5 for n of 2, 3, 4.
std::int64_t fibonacciFactor(int n) {
  std::int64_t a = 1, b = 1;  // F(0), F(1)
  for (int i = 2; i <= n; ++i) {
    const std::int64_t c = a + b;
    a = b;
    b = c;
  }
  return n <= 1 ? 1 : b;
}

// Both ends of a range belong to it.
bool inKindList(int k, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& [lo, hi] : ranges)
    if (k >= lo && k <= hi) return true;
  return false;
}

void setDrawableTimeScale(sUnit& u, float scale) {
  if (u.drawable) u.drawable->setTimeScale(scale, 0);
}
void setBodyGravity(sUnit& u, float scale) {
  if (u.body) u.body->SetGravityScale(scale);
}
void stopBody(sUnit& u) {
  if (u.body) u.body->SetLinearVelocity(b2Vec2(0, 0));
}
}  // namespace

namespace {
// What a spend of n changes a counter by: never below its floor, and held to
// the counter's range, since a partner's line may name any amount.
std::int32_t spendChange(std::int32_t value, std::int32_t floor, std::int32_t n) {
  // With value 100 and floor 20, spending 90 stops at 20 and gives -80; a refund of 30 (n = -30)
  // gives +30. The subtraction is done in 64 bits so that an extreme n can't overflow.
  const std::int64_t after =
      std::clamp<std::int64_t>(std::max<std::int64_t>(floor, std::int64_t{value} - n), INT32_MIN, INT32_MAX);
  // The distance between two 32-bit values can exceed 32 bits, so it is wrapped through unsigned.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(after - value));
}
}  // namespace

// Both counters are charged the same n, each against its own floor. A negative n is a refund.
void spendCurrency(std::int32_t n) {
  const std::int32_t currency = runCounters[4].value(), second = runCounters[5].value();
  runCounters[4].add(spendChange(currency, runMarks.currencyFloor, n));
  runCounters[5].add(spendChange(second, runMarks.secondCurrencyFloor, n));
  // Records the amount asked for, even where a floor held the counters back.
  if (n > 0) addStat(11, n);  // the block's nuts-spent statistic
  if (n < 0) {
    // The block's refund statistic, one of the records without a name.
    // A partner's line can carry any value: the lowest is kept in range.
    addStat(22, static_cast<std::int32_t>(std::min<std::int64_t>(-static_cast<std::int64_t>(n), INT32_MAX)));
    runMarks.achievementConditionFlags[0] = false;
  }
  // Only the currency above the floor counts, and skull 13 rules the achievement out.
  if (runCounters[4].value() - runMarks.currencyFloor >= 250 && !isSkullActive(13))
    unlockAchievement("ACH_SCROOGE", 0);
}

sUnit::sUnit() : sObj() { numberUnit(); }

sUnit::sUnit(b2World* physics, b2BodyType type, float px, float py, float w, float h, std::int16_t word,
             float value)
    : sObj(physics, type, px, py, w, h), kindWord(word), kindValue(value) {
  numberUnit();
  if (body) {
    // Units start without gravity, and a body that may not sleep keeps being simulated while it
    // stands still.
    body->SetGravityScale(0);
    body->SetSleepingAllowed(false);
    body->SetAwake(true);
  }
}

sUnit::~sUnit() {
  healthBar.reset();
  overlayDrawable.reset();
  iceDrawable.reset();
  if (freezeBody && world) {
    // Tags are released while the fixtures still exist, since DestroyBody frees the fixtures with
    // the body.
    for (b2Fixture* f = freezeBody->GetFixtureList(); f; f = f->GetNext()) releaseFixtureTag(f);
    world->DestroyBody(freezeBody);
  }
  freezeBody = nullptr;
}

// Shared by both constructors, so every unit built by them takes a new number from each of the two
// counters.
void sUnit::numberUnit() {
  unitNumber = ++unitNumbering.unitCounter;
  secondNumber = ++unitNumbering.secondUnitCounter;
  speedFactor = skullValue(9) ? 1.5 : 1.0;
  dropSeed = crt::rand();
  secondVisible = false;
  netId = -1;
}

// Builds the hit this unit deals. The steps build on each other: the one-in-ten chance of tenfold
// power, then zero if the attacker itself is in status 2, then the skull factor, where a skull 10
// value of 2 triples the amount.
HitInfo sUnit::makeHit(bool boostedHit) const {
  HitInfo hit;
  hit.amount = attackPower;
  if ((attackFlags & 0x800) && crt::rand() % 10 == 0) hit.amount *= 10;
  if (attackFlags & 0x20) {
    hit.statusCode = 1;
    // Variant 1 wins over flag 8.
    hit.statusDuration = attackVariant == 1 ? 60000 : (attackFlags & 8) ? 4000 : 2000;
  }
  if (status == 2) hit.amount = 0;
  if (boostedHit && skullValue(10) > 0) hit.amount *= skullValue(10) + 1;
  hit.source = unitRank == 1 ? netId : unitNumber;
  return hit;
}

// The factors stack in this order, and each integer division drops its fraction. A boss of 10000
// with two players and the curse becomes 15000, then 22500, when no other factor applies.
void sUnit::setMaxHp(std::int64_t value, bool boss) {
  healthBar.reset();
  if (boss)
    value =
        static_cast<std::int64_t>(static_cast<float>(value) * (playMode.runPlayerCount == 2 ? 1.5f : 1.0f));
  if (kind != kUnitChest) value = value * (skullValue(11) + 2) / 2;
  if (boss && runMarks.tougherEnemiesCurse) {
    value = value * 3 / 2;
    boosted = true;
  }
  if (playMode.gameMode == kGameModeCampaign && (unitRank == 2 || unitRank == 3)) value *= 2;
  const int step = difficultyStep();
  // Doubles at step 9, triples at step 17, and rises by one more for every 8 steps.
  if (isSkullActive(13) && step > 8) value *= ((step - 9) >> 3) + 2;
  maxHp = value;
  // A boss starts with 1 hit point under its full maximum.
  hp = boss ? 1 : value;
  createUnitHealthBar(healthBar, height, static_cast<float>(value), boss);
}

// The flag keeps the factor from being applied twice, also after setMaxHp has set it for the
// curse. Current hp is left alone.
void sUnit::boostHp() {
  if (boosted) return;
  boosted = true;
  maxHp = maxHp * 3 / 2;
  createUnitHealthBar(healthBar, height, static_cast<float>(maxHp), true);
}

// Rounding can lose a point on the way back: 1001 is boosted to 1501 and returns as 1000. Here hp
// may stay above the new maximum until a later applyHit holds it down.
void sUnit::unboostHp() {
  if (!boosted) return;
  boosted = false;
  maxHp = maxHp * 2 / 3;
  createUnitHealthBar(healthBar, height, static_cast<float>(maxHp), true);
}

// Refuses a unit that is active and not dead. At least 3000 is given, but never more than maxHp; a
// unit without hit points of its own gets a shield instead.
bool sUnit::revive(std::int64_t amount) {
  amount = std::max<std::int64_t>(amount, 3000);
  if (active && !dead) return false;
  active = true;
  hp = std::min(amount, maxHp);
  if (maxHp <= 0) shield = 1000;
  restored = false;
  return true;
}

bool sUnit::shareHp(sUnit& other) {
  if (!isActive() || other.isActive()) return false;
  // Half of hp in whole thousands, leaving the giver at least 3000: 7000 gives 3000, and 3500
  // gives 500. A giver at 3000 gives nothing, yet revive still raises the other with its own
  // minimum.
  const std::int64_t gift = std::max<std::int64_t>(0, std::min(hp / 2000 * 1000, hp - 3000));
  if (!other.revive(gift)) return false;
  const std::int64_t before = hp;
  hp -= gift;
  if (hp < 3000 && before > 3000) hp = 3000;
  return true;
}

void sUnit::knockOut() {
  active = false;
  if (knockOutSound) {
    const b2Vec2 p = getPosition();
    queueSoundAt(knockOutSound, p.x, p.y);
  }
  stopAttachedSound();
}

// Each unit of currency above the floor is worth 500 energy, matching the price of 2 per 1000 in
// spendEnergy.
std::int64_t sUnit::getEnergy() const {
  if (!energyFromCurrency) return energy;
  return energy + static_cast<std::int64_t>(runCounters[4].value() - runMarks.currencyFloor) * 500;
}

// Returns the currency paid. Zero means either that stored energy covered the amount or that it
// could not be met, so the result alone doesn't tell the two apart. A negative amount adds energy
// up to the maximum.
int sUnit::spendEnergy(std::int64_t amount) {
  if (currentLevel.levelStage == kLevelStageBossDefeated) amount = 0;
  if (character == 1 && energy == maxEnergy) energyFullTime = gameClocks.gameClock;
  if (amount > energy) {
    if (!energyFromCurrency) return 0;
    std::int64_t missing = amount - energy;
    energy = 0;
    // A shortfall under 1000 buys a full 1000 and keeps the change: with 300 stored and 1000
    // wanted, 700 is missing, 2 currency is paid and 300 stays stored.
    if (missing < 1000) {
      energy = 1000 - missing;
      missing = 1000;
    }
    const auto cost = static_cast<std::int32_t>(missing / 1000 * 2);
    spendCurrency(cost);
    runMarks.currencySpentTotal += cost;
    return cost;
  }
  if (currentLevel.levelNumber == 0 && kind == kUnitPlayer) amount = 0;
  energy = std::min(energy - amount, maxEnergy);
  return 0;
}

// Weakens hits from a marked slot, with source 10 standing for slot 1. For kind 75 at level 2,
// with slotLevel 3 and slotMark 2, 8000 is halved to 4000 for the differing level and then
// quartered to 1000.
std::int64_t sUnit::slotModifier(std::int64_t amount, int damageKind, int level, int source) const {
  if (!(source >= 0 && source <= 3) && source != 10) return amount;
  const int slot = source == 10 ? 1 : source;
  if (slotMark[slot] == 0) return amount;
  const int k = damageKind;
  if (k == 14 || k == 17 || k == 28 || k == 29 || k == 31 || k == 36 || k == 43 || k == 52 || k == 53 ||
      k == 55 || k == 56 || inKindList(k, {{59, 65}, {72, 85}, {87, 94}}) || k == 96) {
    if (level != slotLevel[slot]) amount /= 2;
  }
  if (inKindList(k, {{72, 85}, {88, 94}})) {
    // Compared as unsigned, a negative level becomes huge and is not reduced here.
    if (static_cast<unsigned>(level) <= static_cast<unsigned>(slotMark[slot])) amount /= 4;
    return amount;
  }
  if (inKindList(k, {{30, 46}, {48, 51}}) && unitRank == 3 && k != 40 && k != 43) {
    if (static_cast<unsigned>(level) <= static_cast<unsigned>(slotLevel[slot])) amount = amount * 3 / 4;
  }
  return amount;
}

// Works out what a hit is worth to this unit, then lets applyHit take it off. The order matters:
// the hit's own status comes first, then multipliers and bonus, the event, armour and guard, the
// fixed amounts that replace all of these, and last the slot's reduction.
std::string sUnit::damage(HitInfo hit, bool apply, bool react, bool quiet) {
  if (isImmune(status)) return {};
  if (hit.statusCode != 0 && (unitRank == 0 || (kind == kUnitLakitu && hit.statusCode != 2))) {
    setStatus(hit.statusCode, hit.statusDuration);
    // setStatus slows the drawable only when it enters status 1 from 0, so the slowdown is set
    // here for the other cases.
    if (hit.statusCode == 1 && drawable) drawable->setTimeScale(0.0005f, 0);
    if (hit.damageKind == kShotGearOrb && hit.statusCode == 2) frozenBy = hit.source;
  }
  std::int64_t amount = hit.amount;
  if (const auto it = damageMultipliers.find(hit.damageKind); it != damageMultipliers.end())
    amount = static_cast<std::int64_t>(static_cast<float>(amount) * it->second);
  // A hit that has just put the unit in status 2 above already gets this extra half.
  if (status == 2) amount = amount * 3 / 2;
  // The bonus is taken before the event runs: an event that sets it (a stun) means it for the next hit.
  if (kind == kUnitTallBro && hitOnceBonus) {
    amount += 10000;
    hitOnceBonus = false;
  }
  onEvent(hit.damageKind);
  lastDamageKind = hit.damageKind;
  if (kind != kUnitPlayer && hit.damageKind == kShotChargedBasic && levelRulesStamps.levelRulesTimer < 0)
    levelRulesStamps.levelRulesTimer = 0;
  hitOnce = false;
  if (armour && hit.damageKind != kShotBomb && hit.damageKind != kShotBurstPower && !hit.pierce) amount /= 10;
  // The random number is drawn only when the other conditions hold. The fixed amounts below can
  // still replace the zero.
  if (dodgeChance && guarding && shield > 0 && (crt::rand() & 1)) {
    shownDamage = 0;
    amount = 0;
  }
  // The first matching case decides. A chest loses at least 1000 even to a hit that was worth
  // nothing, and a unit of rank 3 takes nothing before the boss fight stage.
  if (fixedDamage) {
    amount = 100;
  } else if (kind == kUnitBombHive && hit.damageKind != kShotBomb) {
    amount = 100;
  } else if (kind == kUnitChest) {
    amount = std::max<std::int64_t>(amount, hit.damageKind == kAttackChestBreaker ? 2000 : 1000);
  } else if (unitRank == 3 && currentLevel.levelStage < kLevelStageBossFight) {
    shownDamage = 0;
    amount = 0;
  } else if (kind == kUnitPlayer && hit.damageKind == kShotRaijin) {
    amount = 0;
  }
  // The two larger boomerangs stun: a running stun starts again, a recoil (status 4) turns into a
  // stun, and otherwise the unit is stopped and loses its gravity.
  if (kind != kUnitPlayer && unitRank != 3 &&
      (hit.damageKind == kShotBoomerangMedium || hit.damageKind == kShotBoomerangLarge)) {
    const double stun = hit.damageKind == kShotBoomerangMedium ? 1000 : 1500;
    if (status == 3) {
      statusDuration = stun;
      statusStart = gameClocks.gameClock;
    } else if (status == 4) {
      status = 3;
      statusDuration = stun;
      statusStart = gameClocks.gameClock;
      if (unitRank != 1 && drawable) drawable->playAnimationIndex(1, false, 0);
    } else if (status >= 11 && status <= 14) {
      // a pulled or held unit stays as it is
    } else {
      stopBody(*this);
      status = 3;
      statusDuration = stun;
      statusStart = gameClocks.gameClock;
      setBodyGravity(*this, 0);
    }
  }
  amount = slotModifier(amount, hit.damageKind, hit.level, hit.source);
  std::string report = applyHit(amount, apply, react, quiet);
  // A player's hit that showed on the unit is that player's latest hit on it:
  // the room draws the unit flashing from then. A player's own hit times are
  // its invulnerability and are kept by its own hit road.
  const int slot = hit.source == 10 ? 1 : hit.source;
  if (hitShown && kind != kUnitPlayer && slot >= 0 && slot <= 3) setLastHitTime(slot, gameClocks.gameClock);
  return report;
}

// Takes an amount off hp; a negative amount heals. It sets hitShown and shownDamage for the
// display, hitEvents for what the hit set off, and returns a line of text for a hit that was
// applied, such as "he 12 3000" for unit 12 of rank 0.
std::string sUnit::applyHit(std::int64_t amount, bool apply, bool react, bool quiet) {
  hitShown = false;
  if (isImmune(status)) return {};
  if (isInvulnerable()) {
    shownDamage = 0;
    return {};
  }
  // Only positive amounts are blocked, so healing still gets through.
  if (amount > 0 && (status == 9 || status == 10 ||
                     (kind == kUnitPlayer && currentLevel.levelStage == kLevelStageBossDefeated))) {
    shownDamage = 0;
    amount = 0;
  }
  if (damageReduction != 0)
    amount = static_cast<std::int64_t>(static_cast<float>(amount) * (1 - damageReduction));
  if (amount == 0) {
    shownDamage = 0;
    return {};
  }
  if (amount > 0 && doubleDamageTaken) amount *= 2;
  if (amount > 0 && characterDamageTaken) amount *= (character == 2 || character == 3) ? 3 : 2;
  const int step = difficultyStep();
  // Step 9 doubles the damage, 17 triples it and 25 makes it fivefold.
  if (kind == kUnitPlayer && isSkullActive(13) && step > 8 && amount > 0)
    amount *= fibonacciFactor(((step - 9) >> 3) + 2);
  // Counted before the shield takes its part, in whole thousands.
  if (kind == kUnitPlayer && amount > 0 && !quiet && apply) {
    for (auto& counter : runStatistics.damageTaken) counter += amount / 1000;
    addHeld(runDamageA, amount / 1000);
    addHeld(runDamageB, amount / 1000);
    if (amount >= 1000) ++bigHits;
  }
  if (amount > 0 && amount != 999900) {
    hitShown = true;
    if (kind == kUnitPlayer) {
      // Players see thousands, other units hundreds with at least 1: 2500 shows as 2 on a player
      // and 25 elsewhere.
      shownDamage = static_cast<std::int32_t>(amount / 1000);
    } else {
      shownDamage = static_cast<std::int32_t>(std::max<std::int64_t>(1, amount / 100));
      if (!quiet) {
        runStatistics.damageDealt += shownDamage;
        runStatistics.largestHit = std::max<std::int64_t>(runStatistics.largestHit, shownDamage);
      }
    }
  }
  // Comes after the shown number is set, so a hit that isn't applied can still be displayed
  // without costing hp.
  if (!apply) amount = 0;
  // On level 0 a player below half health loses no more, while healing passes.
  if (currentLevel.levelNumber == 0 && kind == kUnitPlayer && hp < maxHp / 2)
    amount = std::min<std::int64_t>(0, amount);
  if (energyOnHit && amount > 0 && energy < maxEnergy) {
    spendEnergy(-1000);
    hitEvents |= 1;
  }
  // A shield of 1000 against 3000 is used up and lets 2000 through. The event bit tells a shield
  // that broke, even exactly, from one that held.
  if (shield > 0 && amount > 0) {
    const std::int64_t absorbed = std::min(shield, amount);
    shield = std::max<std::int64_t>(0, shield - absorbed);
    amount = std::max<std::int64_t>(0, amount - absorbed);
    hitEvents |= shield == 0 ? 0x40000 : 0x80000;
  }
  hp -= amount;
  if (amount > 0 && damageLowersMaxHp) maxHp -= amount;
  if (hp > maxHp) {
    // Healing past the maximum turns into energy at twice the surplus: 500 too much gives 1000.
    if (overhealToEnergy && energy < maxEnergy && amount < 0) {
      spendEnergy(-2 * (hp - maxHp));
      hitEvents |= 4;
    }
    hp = maxHp;
  }
  // Throws the player forward along its facing and up, for a recoil of 333 ms. Guarding avoids the
  // throw but not the rounding of hp below.
  if (kind == kUnitPlayer && react && amount > 0) {
    if (!guarding && !hitOnceBonus && currentLevel.levelStage != kLevelStageRumble) {
      const float d = facing == 0 ? 1.0f : -1.0f;
      if (body) body->SetLinearVelocity(b2Vec2(5 * d, 8));
      status = 4;
      statusDuration = 333;
      statusStart = gameClocks.gameClock;
      if (drawable) {
        if (character == 1) {
          if (drawable->currentAnimationName() != "strikingchainpull") drawable->playAnimation("hit", false);
        } else {
          drawable->playAnimationIndex(23, false, 0);
        }
      }
      // Cleared first, so one setting gives one drop.
      if (dropOnHit) {
        dropOnHit = false;
        const b2Vec2 p = getPosition();
        if (makeHitDrop) makeHitDrop(*this, 856, b2Vec2(p.x, p.y + 2), gameClocks.gameClock + 250);
      }
    }
    // Drops the part below a whole thousand: 4500 becomes 4000.
    hp -= hp % 1000;
    // A hit restarts the minute the movement achievement waits for.
    if (currentLevel.levelNumber == 8 && currentLevel.levelStage == kLevelStageBossFight &&
        runCourse.runStageNumber == 2 && runState.movementFlag)
      bossStageTimes.bossFightStart = gameClocks.gameClock;
  }
  if (hp <= 0 && freezeBody && isThawing()) unfreeze(false);
  if (!apply || unitRank == 1) return {};
  char line[64];
  std::snprintf(line, sizeof line, "%s%d %ld", (unitRank == 0 || unitRank == 3) ? "he " : "", unitNumber,
                static_cast<long>(static_cast<std::int32_t>(amount)));
  return line;
}

// The checks run from special to general: the same status only renews its time, then codes 1, 6
// and 0, then leaving status 3 or 4, then entry from the remaining states. Moving a branch changes
// which side effects a change of status has.
void sUnit::setStatus(int code, double duration) {
  const double now = gameClocks.gameClock;
  const auto take = [&](int c) {
    status = c;
    statusDuration = duration;
    statusStart = now;
  };
  if (code == status && !(code >= 11 && code <= 13)) {
    statusDuration = duration;
    statusStart = now;
    return;
  }
  if (code == 1 && status == 0) {
    // The status must be taken before setVelocity, which halves speeds only in status 1. Code 0
    // doubles the speed again on the way out.
    take(1);
    const b2Vec2 v = velocity();
    setVelocity(v.x, v.y);
    setDrawableTimeScale(*this, 0.0005f);
    return;
  }
  if (code == 6) {
    take(6);
    if (body && body->GetType() != b2_staticBody) stopBody(*this);
    setDrawableTimeScale(*this, 0.001f);
    if (drawable) drawable->playAnimationIndex(8, false, 0);
    return;
  }
  if (code == 0) {
    if (status == 1) {
      statusDuration = 0;
      status = 0;
      const b2Vec2 v = velocity();
      if (body) body->SetLinearVelocity(2 * v);
      setDrawableTimeScale(*this, 0.001f);
    } else {
      setDrawableTimeScale(*this, 0.001f);
      if (kind == kUnitPlayer && drawable) drawable->playAnimationIndex(1, false, 0);
      take(0);
    }
    return;
  }
  if (status == 3 || status == 4) {
    take(code);
    if (drawable) {
      if (unitRank != 1) drawable->playAnimationIndex(1, false, 0);
      if (code != 3 && code != 4) {
        drawable->setTimeScale(0.001f, 0);
        setBodyGravity(*this, gravityScale());
      }
    }
    return;
  }
  switch (code) {
    case 15:
      setDrawableTimeScale(*this, 0);
      setBodyGravity(*this, 0);
      take(15);
      return;
    case 11:
    case 14:
      // A pull caught again only renews its time.
      if (code == 14 || status != 11) {
        setDrawableTimeScale(*this, 0);
        setBodyGravity(*this, 0);
      }
      take(code);
      return;
    case 3:
    case 4:
      // A pull or hold is not broken off by a stun.
      if (status >= 11 && status <= 14) return;
      stopBody(*this);
      take(code);
      setBodyGravity(*this, 0);
      return;
    // Code 5 is stored as status 3, so no later check sees a 5.
    case 5:
      stopBody(*this);
      take(3);
      setBodyGravity(*this, 0);
      return;
    case 2:
      stopBody(*this);
      setDrawableTimeScale(*this, 0);
      take(2);
      freeze();
      freezeStart = now;
      freezeEnd = now + duration;
      setBodyGravity(*this, 0);
      queueSound(152);
      return;
    default: take(code); return;
  }
}

// Ends or advances a status whose time has run out. The chains are 15, 16 (1000 ms), 17 (500 ms);
// 11, 12 (250 ms), 13 (125 ms); and 9, 10 (5000 ms, invisible). Each then falls back to 0, and the
// unit stays in a status up to and including its last millisecond.
void sUnit::tickStatus() {
  const double now = gameClocks.gameClock;
  if (status == 0) return;
  if (!(now > statusStart + statusDuration)) {
    // Stopped again on each tick, so a push during the freeze doesn't carry the unit off.
    if (status == 2) stopBody(*this);
    return;
  }
  const auto clear = [&] { setStatus(0, 0); };
  const auto restore = [&] {
    setDrawableTimeScale(*this, 0.001f);
    setBodyGravity(*this, gravityScale());
  };
  const auto next = [&](int code, double duration) {
    status = code;
    statusDuration = duration;
    statusStart = now;
  };
  switch (status) {
    case 3:
    case 4:
      restore();
      clear();
      break;
    case 2:
      setDrawableTimeScale(*this, 0.001f);
      clear();
      setBodyGravity(*this, gravityScale());
      unfreeze(true);
      frozenBy = -1;
      break;
    case 16: next(17, 500); break;
    case 15: next(16, 1000); break;
    case 11:
      next(12, 250);
      // Must follow next, because the glide copies the new status's start and its 250 ms.
      glideAlongPull();
      break;
    case 12: next(13, 125); break;
    case 17:
      restore();
      clear();
      break;
    case 13:
    case 14:
      restore();
      clear();
      if (body) {
        // Puts the unit exactly on the pull's end, whatever the glide reached, and switches its
        // body back on.
        body->SetTransform(pullTo, 0);
        body->SetEnabled(true);
      }
      lastHitTime[1] = now - 500;
      restored = true;
      stopLoopSound();
      break;
    case 9:
      next(10, 5000);
      visible = false;
      break;
    case 10:
      visible = true;
      clear();
      break;
    default: clear(); break;
  }
}

// Mode 1 keeps the ends stored earlier, mode 2 stores the ends without starting, and other modes
// do both. A pull under way in status 11 to 13 ignores the call altogether.
void sUnit::startPull(float fromX, float fromY, float toX, float toY, bool held, std::int16_t mode) {
  if (status >= 11 && status <= 13) return;
  if (mode != 1) {
    // A pull of 2 or less ends 1 higher, unless the unit is held.
    if (!held && b2Distance(b2Vec2(fromX, fromY), b2Vec2(toX, toY)) <= 2) toY += 1;
    pullFrom.Set(fromX, fromY);
    pullTo.Set(toX, toY);
  }
  if (mode == 2) return;
  const int code = held ? 14 : 11;
  if (status == 3 || status == 4) {
    status = code;
    if (unitRank != 1 && drawable) drawable->playAnimationIndex(1, false, 0);
    setDrawableTimeScale(*this, 0.001f);
    setBodyGravity(*this, gravityScale());
  } else if (status != code) {
    setDrawableTimeScale(*this, 0);
    setBodyGravity(*this, 0);
    status = code;
  }
  statusDuration = 125;
  statusStart = gameClocks.gameClock;
  // A held unit glides at once, within its 125 ms. The other kind waits that long in status 11 and
  // glides in status 12.
  if (code == 14) glideAlongPull();
}

// The unit crosses from the pull's start to its end over the time of the
// status it glides in, so it arrives just as that status runs out and the
// end of the pull places it there for good.
void sUnit::glideAlongPull() {
  glideStart = pullFrom;
  glideTarget = pullTo;
  moveStart = statusStart;
  moveDuration = statusDuration;
}

// The longer interval counts, doubled in status 1: 1000 at a speed factor of 1.5 gives about 1333.
double sUnit::actionDelay() const {
  return std::max(actionInterval, secondInterval) * (status == 1 ? 2 : 1) / speedFactor;
}

// Setting -1 means none, 0 gives 10 and 2 gives 30, negated when flipped.
float sUnit::gravityScale() const {
  if (gravitySetting == -1) return 0;
  const float g = (gravitySetting + 1) * 10;
  return gravityFlipped ? -g : g;
}

// A zero velocity does not wake the body, so stopping a parked unit leaves it asleep.
void sUnit::setVelocity(float vx, float vy) {
  if (status == 1) vx /= 2, vy /= 2;
  if (!body) return;
  if (vx * vx + vy * vy > 0) body->SetAwake(true);
  body->SetLinearVelocity(b2Vec2(vx, vy));
}

void sUnit::setStateId(int id, double time) {
  // These four ids are placeholders for the character: 877 becomes 18 for character 0 and 32 for
  // the others.
  if (id >= 877 && id <= 880) {
    static constexpr int kFirst[4] = {18, 17, 16, 15};
    static constexpr int kOther[4] = {32, 33, 35, 34};
    id = (character == 0 ? kFirst : kOther)[id - 877];
  }
  stateId = id;
  stateTime = time;
}

// Half the height above the origin, turned with the spider boss: downwards at 180 degrees and none
// at 90 or 270.
b2Vec2 sUnit::eyeOffset() const {
  if (centredOrigin) return {0, 0};
  b2Vec2 e(0, height / 2);
  if (kind == kUnitRolly || kind == kUnitRollyBoss) e *= 0.75f;
  if (kind == kUnitSpiderBoss) {
    if (angle == 90 || angle == 270) return {0, 0};
    if (angle == 180) e = -e;
  }
  return e;
}

void sUnit::addVariantResistances() {
  damageMultipliers[169] = 0.5f;
  damageMultipliers[164] = 0.6f;
  damageMultipliers[247] = 0.5f;
}

// An index past the end gives the last item, so a single entry serves all slots.
int sUnit::slotItem(std::size_t i) const {
  if (slotItems.empty()) return 0;
  return slotItems[std::min(i, slotItems.size() - 1)];
}

void sUnit::setSlotItem(int item) {
  if (slotItems.empty()) slotItems.push_back(item);
  slotItems[0] = item;
}

void sUnit::park() {
  if (dead) return;
  if (body) {
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAngularVelocity(0);
    body->SetAwake(false);
  }
  restored = false;
  stopAttachedSound();
}

// Source 10 reads slot 1, and other values outside 0 to 3 give the latest of all four times.
// setLastHitTime differs: it writes such values to slot 1.
double sUnit::lastHitTimeOf(int i) const {
  if (i == 10) return lastHitTime[1];
  if (i >= 0 && i <= 3) return lastHitTime[i];
  return *std::max_element(lastHitTime, lastHitTime + 4);
}

void sUnit::setLastHitTime(int i, double time) {
  if (i < 0 || i > 3) i = 1;
  lastHitTime[i] = time;
  restored = false;
}

bool sUnit::isListedKind(bool flag) const {
  if (kind == kUnitListedSolo || (kind >= kUnitGeyserFirst && kind <= kUnitThrowerLast) ||
      kind == kUnitShopkeepFirst || kind == kUnitShopkeepSecond || kind == kUnitDeathSwarm ||
      kind == kUnitSplodeWall || kind == kUnitGNode || kind == kUnitEchoWheel ||
      (kind >= kUnitShopkeepListedFirst && kind <= kUnitShopkeepLast) || kind == kUnitDally)
    return true;
  if (kind == kUnitOphidian && kindWord == 10) return true;
  // A chest is left out only when the caller sets the flag and the chest is visible.
  if (kind == kUnitChest) return !(flag && visible);
  return false;
}

bool sUnit::isFlaggedKind() const {
  // A negative stored value means that none was set, and the kind decides.
  if (storedFlaggedKind >= 0) return storedFlaggedKind != 0;
  if (kind == kUnitRollyGiant || kind == kUnitShieldStatue || kind == kUnitBossClock) return true;
  return (kind == kUnitGorillaBoss || kind == kUnitGorillaBossSecond) && difficultyStep() > 4;
}

int randomOtherIndex(int a, int n) {
  if (n <= 0) return 0;
  int r = crt::rand() % n;
  // Bounded, because with n = 1 and a = 0 no other index exists; after 100 redraws a itself can be
  // returned.
  for (int i = 0; i < 100 && r == a; ++i) r = crt::rand() % n;
  return r;
}

// The flag counts by itself, so a unit can still be waiting after its spawn time has passed.
bool sUnit::isWaiting() const { return waiting || spawnTime > gameClocks.gameClock; }

// A time already reached is stored but starts no wait. Otherwise the body is taken out of the
// simulation, and nothing here turns it back on.
void sUnit::waitUntil(double time) {
  spawnTime = time;
  if (time <= gameClocks.gameClock) return;
  waiting = true;
  if (body) body->SetEnabled(false);
}
