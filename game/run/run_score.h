// The run's score and damage totals: the kill event's bonus adds to the
// score, and the co-op partner's bonus line sets the run's damage total.
#pragma once
#include <cstdint>

#include "game/core/run_globals.h"

// The score held in two parts that a random split keeps apart.
struct RunScore {
  std::int32_t part1 = 0, part2 = 0, base = 0;
  std::int32_t value() const;  // held to the 32-bit range
};
inline RunScore runScore;

// Adds points to the run score, split between its two parts at random.
void addScore(std::int32_t points);

// runDamageA and runDamageB, the damage the players took, sit with the
// run's statistics (game/core/run_globals.h): the unit damage step adds to them.
