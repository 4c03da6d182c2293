// A delayed shake or sound of the world: the world update fires it once the
// game clock passes its due time.
#pragma once
#include <cstdint>

struct DelayedEvent {
  std::int32_t kind = 0;  // 0 shake, 1 sound
  double dueTime = 0;
  float x = 0, y = 0;
  float amount = 0;
  std::int32_t sound = 0;
};
