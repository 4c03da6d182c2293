// What an effect copies of a placed thing's spawn entry: its position, an
// optional outline for a body and an integer offset. The level's own record
// sits above the effects; the level fills this one from it.
#pragma once
#include <cstdint>
#include <vector>

struct FxSpawnEntry {
  struct Point {
    float x = 0, y = 0;
  };
  float x = 0, y = 0;
  std::vector<Point> outline;
  bool polygon = false;  // make a body from the outline
  std::int32_t offsetX = 0, offsetY = 0;
};
