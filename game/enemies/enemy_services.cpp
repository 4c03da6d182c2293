#include "game/enemies/enemy_services.h"

void resetRunTally() {}
void EnemyNames() { ++enemyNameFills; }

int Shopkeep::react(float dx, float dy) {
  if (dx < 3 && dy >= 0 && dy < 3) return 2;
  return dx < 6 ? 1 : 0;
}

int Shopkeep::offer(float dx, float dy, std::size_t point) {
  if (point >= shopPoints.size() || dx >= 1.5f || dy < 0 || dy >= 2) return 0;
  const std::int32_t own = ownIndex < shopPoints.size() ? shopPoints[ownIndex].value : 0;
  return shopPoints[point].value > own ? 2 : 1;
}

void Chest::flagListedId(int unitNumber) {
  for (auto& [id, flag] : listed)
    if (id == unitNumber) flag = 1;
}
