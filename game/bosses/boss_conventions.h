// What the bosses share: their difficulty numbers and health formula, the
// common intro hooks, the default drops and the drawing cut-off of a dead
// boss, and the small vector and shake helpers of their moves.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

class sUnit;

// The difficulty level D of the bosses' numbers.
int bossDifficulty();
// The boss level S: D plus the boss level bonus.
int bossLevel();

// Bosses built while this is set get less health from the level.
inline bool reducedBossHealth = false;

// (first x 0.5 x m + 1) x base x L, L growing by 0.4 a level above D 4;
// m = 0.25 with reduced boss health, else 0.5, unless the class gives one.
std::int64_t bossHealthAmount(double base, int first, double m = -1);

// The common intro start: only from intro state 0; state 1 and the
// drawable's intro animation (111) on track 0.
bool startBossIntro(sUnit& boss);
// Over once the intro animation no longer plays on track 0; with
// `resetSpeed` the track returns to normal speed then.
bool bossIntroFinished(sUnit& boss, bool resetSpeed);

// The currency pickup that most bosses leave.
inline constexpr std::int32_t kBossCurrencyPickup = 852;
// The unit's own drop list, or the currency pickup when that is empty.
std::vector<std::int32_t> ownOrCurrencyDrops(const std::vector<std::int32_t>& own);

// A boss is drawn while visible and, once dead, until `linger` ms after its
// removal time.
bool bossDrawn(const sUnit& boss, double now, double linger = 3000);

// When the drawable has moved on to another animation (one that chains into
// the next), the boss takes that index and plays it again with its own play
// settings.
void replayChangedIndex(sUnit& boss);

// The kill event's part for the fallen boss itself: shown in its death pose
// (animation 107), its death begun, and the kinds that the world keeps at
// zero hit points (the gorilla pair, the clocks) ended now.
void showBossDefeat(sUnit* boss, double now);

// The unit vector along v; (0, 0) for the zero vector.
b2Vec2 unitVector(b2Vec2 v);
// One axis of a shake offset: (crt::rand() mod 101 - 50) / divisor.
float jitter(float divisor = 300);
