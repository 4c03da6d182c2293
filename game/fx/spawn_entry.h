// The creation record of a placed thing: its position, an optional outline
// for a body and an integer offset. Level loading fills it; it sits here,
// below the level, for the effects that copy it.
#pragma once
#include <cstdint>
#include <vector>

struct SpawnEntry {
  struct Point {
    float x = 0, y = 0;
  };
  float x = 0, y = 0;
  std::vector<Point> outline;
  bool polygon = false;  // make a body from the outline
  std::int32_t offsetX = 0, offsetY = 0, extra = 0;
};
