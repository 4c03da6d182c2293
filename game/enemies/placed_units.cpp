#include "game/enemies/placed_units.h"

#include <utility>

PlacedUnit::PlacedUnit(int type, float x, float y, float w, float h, std::vector<double> arguments)
    : sUnit(nullptr, b2_dynamicBody, x, y, w, h), args(std::move(arguments)) {
  kind = type;
  // Until a class brings its own base value, every placed unit stands with
  // the same: a unit at 0 would die on its first frame and drop its loot.
  setMaxHp(standInHitPoints, false);
}

PlacedUnit::PlacedUnit(b2World* world, b2BodyType bodyType, int type, float x, float y, float w, float h,
                       std::vector<double> arguments, std::int16_t level)
    : sUnit(world, bodyType, x, y, w, h, level, 1.0f), args(std::move(arguments)) {
  kind = type;
}

std::vector<std::int32_t> dropList(int id) {
  return id ? std::vector<std::int32_t>{id} : std::vector<std::int32_t>{};
}
