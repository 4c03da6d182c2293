// Values the game's globals take before the entry runs.
#pragma once
#include <array>
#include <cstdint>

#include "game/run/run_counters.h"

