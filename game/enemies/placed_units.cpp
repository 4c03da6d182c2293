#include "game/enemies/placed_units.h"

#include <utility>

PlacedUnit::PlacedUnit(int type, float x, float y, float w, float h, std::vector<double> arguments)
    : sUnit(nullptr, b2_dynamicBody, x, y, w, h), args(std::move(arguments)) {
  kind = type;
}
