// Values the game's globals take before the entry runs.
#pragma once
#include <array>
#include <cstdint>

// The six run counters, each kept with a copy that must match it.
struct RunCounter {
  std::int32_t value = 0;
  std::int32_t copy = 0;
};
extern std::array<RunCounter, 6> runCounters;
