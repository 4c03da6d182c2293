/*
 * Holds the numeric rules for filling rooms with enemies: prices, elite chances, the large kinds
 * and list order. Level-table draws make the elite roll and the shuffle repeatable, so the count
 * and order of draws matter as much as the results. The large-kind set has to be built before it
 * is queried.
 */
#include "game/level/enemy_rolls.h"

#include "game/level/level_services.h"
#include "game/run/level_kinds.h"
#include "game/run/run_values.h"
#include "platform/win32/crt.h"

std::uint32_t enemyCost(std::int32_t enemyId) {
  switch (enemyId) {
    case 5:
    case 12: return 2;
    case 6:
    case 11:
    case 22: return 3;
    case 8: return levelValues.levelKind == kLevelKindCostlyBats ? 5 : 4;
    case 13:
    case 18:
    case 27: return 5;
    case 21: return 4;
    case 23: return 7;
    case 24: return 6;
    case 25: return 9;
    case 30:
    case 32:
    case 33: return 8;
    case 67:
      return levelValues.levelKind == kLevelKindBurningTemple || levelValues.levelKind == kLevelKindRevuraza
                 ? 0
                 : 1;
    case 68:
    case 69:
    case 70:
    case 71: return 1;
    case 86:
    case 87:
    case 88:
    case 89:
    // Rolled anew on every call, so a caller that needs one consistent price must keep the result.
    case 90: return static_cast<std::uint32_t>(crt::rand() % 4);
    default: return 0;
  }
}

int rollEliteFlag(std::int32_t step, std::int32_t, bool useTable) {
  // Drawn before the step is looked at, so every step uses up one value. Since r stays below 100,
  // steps under 3 never give an elite, while step 4 does from 60 on.
  const int r = (useTable ? drawLevelRandom() : crt::rand()) % 100;
  int threshold = 100;
  switch (step) {
    case 3: threshold = 80; break;
    case 4: threshold = 60; break;
    case 5: threshold = 35; break;
    case 6: threshold = 0; break;
    default: break;
  }
  return step > 6 || r >= threshold ? 1 : 0;
}

void buildLargeEnemyKinds() {
  if (largeEnemyKindsBuilt) return;
  largeEnemyKinds = {5, 6, 13, 18, 21, 22, 23, 24, 25, 27, 28, 30, 32, 33};
  largeEnemyKindsBuilt = true;
}

bool isLargeEnemy(std::int32_t enemyId) { return largeEnemyKinds.contains(enemyId); }

void shuffleSpawns(std::vector<EnemySpawn>& spawns) {
  std::vector<EnemySpawn> out;
  out.reserve(spawns.size());
  while (!spawns.empty()) {
    // Erasing keeps the remaining entries in order, which the result for a given table depends on.
    const auto i = static_cast<std::size_t>(drawLevelRandom()) % spawns.size();
    out.push_back(spawns[i]);
    spawns.erase(spawns.begin() + static_cast<std::ptrdiff_t>(i));
  }
  spawns = std::move(out);
}
