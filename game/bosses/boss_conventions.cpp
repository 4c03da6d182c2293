/*
 * Gives the bosses one set of rules for level and health, intro, drops and death. The intro pair
 * works through the boss's introState, which moves from not started to running to done, with the
 * drawable's track 0 deciding when it is over. The other helpers keep no state of their own.
 */
#include "game/bosses/boss_conventions.h"

#include "game/core/game_globals.h"
#include "game/core/unit_kinds.h"
#include "game/render/drawable.h"
#include "game/run/run_rules.h"
#include "game/world/world_object.h"
#include "platform/win32/crt.h"

int bossDifficulty() { return difficultyLevel(false); }

int bossLevel() { return bossDifficulty() + currentLevel.bossStepBonus; }

std::int64_t bossHealthAmount(double base, int first, double m) {
  if (m < 0) m = reducedBossHealth ? 0.25 : 0.5;
  const int d = bossDifficulty();
  const double level = d <= 4 ? 1.0 : 1.0 + 0.4 * (d - 4);
  // With base 1000, first 3, m 0.5 and D 6: (0.75 + 1) x 1000 x 1.8 = 3150; any fraction is cut
  // off.
  return static_cast<std::int64_t>((first * 0.5 * m + 1) * base * level);
}

bool startBossIntro(sUnit& boss) {
  if (boss.introState != sUnit::kIntroNotStarted) return false;
  boss.introState = sUnit::kIntroRunning;
  if (boss.drawable) boss.drawable->playAnimationIndex(111, false, 0);
  return true;
}

bool bossIntroFinished(sUnit& boss, bool resetSpeed) {
  // Without a drawable the intro is over at once. A call before the start also marks it done,
  // after which startBossIntro refuses.
  if (boss.introState == sUnit::kIntroRunning && boss.drawable && boss.drawable->currentAnimation(0) == 111)
    return false;
  boss.introState = sUnit::kIntroDone;
  if (resetSpeed && boss.drawable) boss.drawable->setTimeScale(0.001f, 0);
  return true;
}

std::vector<std::int32_t> ownOrCurrencyDrops(const std::vector<std::int32_t>& own) {
  if (own.empty()) return {kBossCurrencyPickup};
  return own;
}

bool bossDrawn(const sUnit& boss, double now, double linger) {
  if (!boss.visible) return false;
  return !boss.dead || now <= boss.deathTime + linger;
}

void replayChangedIndex(sUnit& boss) {
  const std::int32_t current = boss.currentAnimationIndex();
  if (current == boss.animationIndex) return;
  // Stored before playing, so the next call finds both equal and does not restart the animation.
  boss.animationIndex = current;
  if (boss.drawable) boss.drawable->playAnimationIndex(current, false, 0);
}

void showBossDefeat(sUnit* boss, double now) {
  if (!boss || boss->unitRank != 3) return;
  boss->visible = true;
  if (boss->drawable) boss->drawable->playAnimationIndex(107, false, 0);
  boss->beginDeath();
  if (boss->kind == kUnitGorillaBoss || boss->kind == kUnitGorillaBossSecond || boss->kind == kUnitBossClock)
    boss->markDead(now);
}

b2Vec2 unitVector(b2Vec2 v) {
  const float l = v.Length();
  return l > 0 ? b2Vec2(v.x / l, v.y / l) : b2Vec2(0, 0);
}

// The remainder runs from 0 to 100, so with 300 the result lies within 50 / 300, about 0.167,
// either way.
float jitter(float divisor) { return static_cast<float>(crt::rand() % 101 - 50) / divisor; }
