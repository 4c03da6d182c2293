#include "game/enemies/creeper.h"

void updateFloorBit(sUnit& unit, double value) {
  if (!unit.body) return;
  for (b2Fixture* f = unit.body->GetFixtureList(); f; f = f->GetNext()) {
    const std::uint32_t mask = fixtureMask(f);
    setFixtureMask(f, value < 0 ? mask | 0x400u : mask & ~0x400u);
  }
}
