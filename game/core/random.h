// The game's random numbers: 31 bits from the C runtime generator, and the
// game's own generator, seeded from the clock before the entry runs.
#pragma once
#include <cstdint>
#include <random>

// 31 bits from three draws of the C runtime generator.
int random31();
inline std::mt19937 gameRandom;
void seedRandom(std::uint32_t seed);
