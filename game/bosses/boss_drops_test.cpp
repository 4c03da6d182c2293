// The church windows and the cyber shapes drop one pickup of the plain drop
// roll, as the one-pickup enemies of that roll do.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/bosses/church_glass.h"
#include "game/bosses/cyber_shape.h"
#include "game/enemies/drop_tables_test_support.h"
#include "game/enemies/enemy_test_support.h"

namespace {

using enemy_testing::kTellingDropSeeds;

class BossPartDrops : public enemy_testing::EnemyWorld {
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
  std::optional<enemy_testing::WithDropTables> tables_;
};

TEST_F(BossPartDrops, WindowsAndShapesRollThePlainTable) {
  const struct {
    const char* name;
    std::function<sUnit*()> make;
  } units[] = {
      {"church window", [&] { return keep(new BossChurchGlass(163, 15, 15, 2, 2, {1})); }},
      {"cyber shape", [&] { return keep(new BossCyberShape(166, 15, 15, 0, 0, {1})); }},
  };
  for (const auto& u : units)
    for (const auto& s : kTellingDropSeeds) {
      SCOPED_TRACE(testing::Message() << u.name << ", seed " << s.seed);
      sUnit& unit = *u.make();
      unit.dropSeed = s.seed;
      ASSERT_NE(unit.rollDropsB({}), unit.rollDrops({}));
      EXPECT_EQ(unit.getDrops({}), s.drops);
    }
}

}  // namespace
