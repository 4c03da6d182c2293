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

using enemy_testing::Roll;

class BossPartDrops : public enemy_testing::DropTablesWorld {};

TEST_F(BossPartDrops, WindowsAndShapesRollThePlainTable) {
  const struct {
    const char* name;
    std::function<sUnit*()> make;
  } units[] = {
      {"church window", [&] { return keep(new BossChurchGlass(163, 15, 15, 2, 2, {1})); }},
      {"cyber shape", [&] { return keep(new BossCyberShape(166, 15, 15, 0, 0, {1})); }},
  };
  for (const auto& u : units) enemy_testing::expectDropsOfRoll(u.name, u.make, Roll::Drops);
}

}  // namespace
