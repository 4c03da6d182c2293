#include "game/platform/global_objects.h"

#include <ctime>

#include "game/platform/draw_helpers.h"
#include "platform/win32/crt.h"

namespace {
std::array<RunCounter, 6> initialCounters() {
  std::array<RunCounter, 6> counters;
  for (auto& c : counters) {
    c.value = crt::rand() % 10000;
    c.copy = c.value;
  }
  return counters;
}

const bool randomSeeded = (seedRandom(static_cast<std::uint32_t>(std::time(nullptr))), true);
}  // namespace

std::array<RunCounter, 6> runCounters = initialCounters();
