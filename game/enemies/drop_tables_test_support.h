// Test guard of the drop rolls: the run's drop tables built for the test and
// put back as they were, with the mode and the health-drop switch the rolls read.
#pragma once
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/run/run_rules.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

namespace enemy_testing {

class WithDropTables {
 public:
  WithDropTables() : saved_(dropTableA, dropTableB, itemDropTable, gameMode, noHealthDrops) {
    buildDropTables();
    gameMode = 0;
    noHealthDrops = false;
  }

 private:
  using Table = std::vector<std::pair<int, int>>;
  platform_testing::Restore<Table, Table, Table, int, bool> saved_;
};

// The roll a one-pickup unit draws its drop from.
enum class Roll { DropsB, Drops };  // rollDropsB, rollDrops

// Seeds at which the two rolls give different pickups when there is no
// bonus: rollDropsB gives 5 at 100 and nothing at 200, rollDrops 1 and 5.
struct DropSeed {
  std::int32_t seed;
  std::vector<std::int32_t> dropsB, drops;
};
inline const DropSeed kTellingDropSeeds[] = {{100, {5}, {1}}, {200, {}, {5}}};

}  // namespace enemy_testing
