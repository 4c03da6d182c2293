// The enemies' process-wide pieces that start-up makes: the run tally (the
// stand-in owner of ownerless shots is the bullets', ensureBulletStandIn).
#pragma once
#include <memory>

#include <array>
#include <string>

// Sets every tally value and both damage counters to 0; the labels stay.
void resetRunTally();

// Fills the enemies' display-name table (by type id) and the tally's labels
// from the texts of the current language.
void EnemyNames();
struct EnemyNameTable {
  std::array<std::u16string, 222> enemyDisplayNames;
};
inline EnemyNameTable enemyNameTable;
// The run's two damage counters (runDamageA, runDamageB) sit with the run's
// statistics (game/core/run_globals.h), where the unit damage step adds to them.
// The peer's tally ("dact"): record 0 the level number, then 3, 4, 5 and 1.
void setTallyFromPeer(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
// Adds to the damage record and both counters.
void addTallyDamage(std::int32_t n);
// The larger of the two as a float (b's value when equal).
float maxFloatInt(float a, std::int32_t b);

#include <vector>

#include "game/enemies/placed_units.h"
#include "game/run/run_score.h"
#include "game/world/world_object.h"

// The run's players: at least one plays character 2 or 3 (the story
// characters read it each frame); and only those two play, nobody another.
bool specialCharacterFlag();
bool onlySpecialCharacters();

// The pickups of a flying mini-boss: pickup 5 (5 + seed mod 6) times unless
// only basic drops are allowed, then pickup 7.
std::vector<std::int32_t> miniBossPickups(const sUnit& unit);
