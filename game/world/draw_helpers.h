// The game-wide counters beside the draw state: the random helpers, the
// banks, achievements and run statistics.
#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "game/render/draw_state.h"

// 31 bits from three draws of the C runtime generator.
int random31();
inline std::mt19937 gameRandom;
void seedRandom(std::uint32_t seed);

// The two banks of memoria and potentia: one of game mode 5, one of the
// others, each with the run's tally of what it took.
struct Bank {
  std::int32_t amount = 0;
  std::int32_t tally = 0;
};
inline Bank memoriaStandard, memoriaCampaign, potentiaStandard, potentiaCampaign;
void addMemoria(std::int32_t amount);
void addPotentia(std::int32_t amount);

// Unlocks an achievement ("ACH_..."): false in game mode 4, for a null id,
// or without the store's achievements object.
bool unlockAchievement(const char* id, int argument);
// Counts a finished run into the current statistics block.
void recordRunResult(bool won);
