// Test guard of the drop rolls: the run's drop tables built for the test and
// put back as they were, with the mode and the health-drop switch the rolls read.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/run/run_rules.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

namespace enemy_testing {

class WithDropTables {
 public:
  WithDropTables()
      : saved_(dropTables.dropTableA, dropTables.dropTableB, dropTables.itemDropTable, playMode.gameMode,
               runMarks.noHealthDrops) {
    buildDropTables();
    playMode.gameMode = 0;
    runMarks.noHealthDrops = false;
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

// An enemy world with the drop tables built for each test.
class DropTablesWorld : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    tables_.emplace();
  }
  void TearDown() override {
    tables_.reset();
    EnemyWorld::TearDown();
  }

 private:
  std::optional<WithDropTables> tables_;
};

// A unit made at each telling seed drops what its roll gives there.
inline void expectDropsOfRoll(const char* name, const std::function<sUnit*()>& make, Roll roll) {
  for (const DropSeed& s : kTellingDropSeeds) {
    SCOPED_TRACE(testing::Message() << name << ", seed " << s.seed);
    sUnit& unit = *make();
    unit.dropSeed = s.seed;
    // The seed must still tell the tables apart for this unit.
    ASSERT_NE(unit.rollDropsB({}), unit.rollDrops({}));
    EXPECT_EQ(unit.getDrops({}), roll == Roll::DropsB ? s.dropsB : s.drops);
  }
}

}  // namespace enemy_testing
