#include "game/enemies/enemy_pattern.h"

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/turret.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class EnemyPattern : public EnemyWorld {};

TEST_F(EnemyPattern, AWaitingUnitFadesInOverItsLast1250Ms) {
  auto* t = keep(new Turret(10, 10, 4, 4, 0.1f, false, 0));
  t->spawnTime = 20000;
  const struct {
    double clock;
    float alpha;
  } cases[] = {{17000, 0}, {18750, 0}, {19375, 0.5f}, {20000, 1}, {25000, 1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(t->fadeAlpha(c.clock), c.alpha) << c.clock;
}

TEST_F(EnemyPattern, TheStateLineHasNoLengthLimitAndRoundTrips) {
  auto* host = keep(new Turret(123456789.0f, -98765432.0f, 4, 4, 0.1f, false, 0));
  auto* peer = keep(new Turret(0, 0, 4, 4, 0.1f, false, 0));
  host->flipped = true;
  host->aiming = true;
  host->angle = 12.5f;
  host->playAnimationByName("shoottell");
  const std::string line = host->writeSync();
  const std::string head = "pse " + std::to_string(host->unitNumber) + " ";
  EXPECT_EQ(line, head + "123456792.0000 -98765432.0000 0 1 shoottell 12.5000 1 1");
  std::string rest = line.substr(head.size());
  char* cursor = rest.data();
  peer->readSync(&cursor);
  EXPECT_EQ(peer->animationName(), "shoottell");
  EXPECT_EQ(peer->angle, 12.5f);
  EXPECT_TRUE(peer->flipped);
  EXPECT_TRUE(peer->aiming);
  ASSERT_EQ(peer->trail.size(), 1u);
  EXPECT_EQ(peer->trail.front().x, 123456792.0f);
}

}  // namespace
