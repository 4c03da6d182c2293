// Crawling, coiled and hovering enemies in a room of the level over stepped
// world updates: the level's spawner makes them and the level's rules see
// their contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/core/sound_system.h"
#include "game/enemies/laser_snake.h"
#include "game/frame/enemy_room_harness.h"

namespace {

using zarn::testing::EnemyRoom;

class WalkerRoom2Test : public EnemyRoom {
 protected:
  static int offStart(const LaserSnake& s, b2Vec2 start) {
    int n = 0;
    for (const auto& seg : s.segments)
      n += std::abs(seg->x - start.x) > 1e-3f || std::abs(seg->y - start.y) > 1e-3f;
    return n;
  }
};

TEST_F(WalkerRoom2Test, ALaserSnakeUnfoldsStepByStepAndShedsItsTailToTheLastSegment) {
  // Length 3 from the chunk gives 10; heading right.
  auto* s = dynamic_cast<LaserSnake*>(spawn(117, 5, 3, 0, 0, 0, 0, 3));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->segments.size(), 10u);
  const b2Vec2 start = s->getPosition();
  EXPECT_FLOAT_EQ(start.y, 3.5f);
  addPlayer(27, 3.5f);  // far ahead along its line: no turn on the way
  player->hp = player->maxHp = 1000000;
  int steps = 0;
  frames(600, [&](int) {
    if (s->stepsTaken <= 15) {
      EXPECT_EQ(offStart(*s, start), std::min(s->stepsTaken, 10)) << s->stepsTaken;
    }
    steps = s->stepsTaken;
  });
  EXPECT_GE(steps, 12);  // a step each 400 ms
  EXPECT_EQ(s->heading, 0);
  // Shot down to a sliver: the tail goes, the last segment stays.
  playerAt = s->getPosition() + b2Vec2(3, 0);
  s->hp = 2000;
  frames(2);
  EXPECT_EQ(s->segments.size(), 1u);
  EXPECT_EQ(s->colour, "red");
  EXPECT_FALSE(s->dead);
}

TEST_F(WalkerRoom2Test, ALaserSnakeBoxedInAtACorridorsEndReversesAndBitesItself) {
  addBox(8, 6.25f, 4, 0.25f);    // the corridor's roof, 6.0 to 6.5
  addBox(8, 4.75f, 4, 0.25f);    // its floor, 4.5 to 5.0
  addBox(12.3f, 5.5f, 0.5f, 1);  // its end, from 11.8
  auto* s = dynamic_cast<LaserSnake*>(spawn(117, 5, 5, 0, 0, 0, 0, 10));
  ASSERT_NE(s, nullptr);
  addPlayer(20, 5.5f);  // beyond the end, level with it
  player->hp = player->maxHp = 1000000;
  int reversedAt = -1;
  bool bitten = false;
  frames(600, [&](int frame) {
    if (!record.empty() && !record.back().listed) return;  // killed and gone
    if (reversedAt < 0 && s->heading == 180) reversedAt = frame;
    bitten = bitten || (!record.empty() && record.back().hp == 0);
  });
  ASSERT_GE(reversedAt, 0);  // both sides blocked: back the way it came
  EXPECT_TRUE(bitten);       // into its own body: hit points 0
  EXPECT_LT(record[static_cast<std::size_t>(reversedAt)].position.x, 11.5f);
  EXPECT_FALSE(record.back().listed);  // dead and taken away
}

}  // namespace
