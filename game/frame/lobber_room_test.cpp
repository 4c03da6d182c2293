// The gear elemental in a room over stepped world updates: its tell, the
// gears it lobs at their cycle of distances, and the level that never throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/core/sound_system.h"
#include "game/enemies/gear_elemental.h"
#include "game/frame/enemy_room_harness.h"

namespace {

using zarn::testing::EnemyRoom;

class LobberRoomTest : public EnemyRoom {
 protected:
  void SetUp() override {
    EnemyRoom::SetUp();
    // A fresh process still waits for the run's first teleport-in, which
    // would hold every unit without a target for the first half second.
    gameGlobals.teleportInPending = false;
  }
  void TearDown() override {
    SoundSystem::resetState();
    EnemyRoom::TearDown();
  }
  static bool has(const zarn::testing::EnemyFrame& f, int sound) {
    for (const SoundRequest& r : f.sounds)
      if (r.index == sound) return true;
    return false;
  }
};

TEST_F(LobberRoomTest, TheGearElementalTellsThenLobsGearsAtItsCycleOfDistances) {
  // Level, gears a throw, whether it throws at all, and the distances of the throws in their cycle.
  using D = std::vector<float>;
  const struct {
    std::uint16_t level;
    std::size_t gears;
    bool throws;
    std::vector<D> cycle;
  } cases[] = {{0, 1, true, {{8}, {12}, {8}, {4}}},
               {1, 2, true, {{4, 12}, {4, 8}, {4, 12}, {8, 12}}},
               {10, 0, false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    record.clear();
    if (!player) addPlayer(12, 2);
    // The last case's unit and the gears it threw go first.
    for (auto* list : {&enemyShots, &pendingEnemyShots}) list->clear();
    room->units.clear();
    auto* g = dynamic_cast<GearElemental*>(spawn(104, 20, 1.5f, c.level));
    ASSERT_NE(g, nullptr);
    std::vector<std::size_t> tells, throwFrames;
    std::vector<std::vector<float>> speeds;  // the launch x speeds of each throw
    // A frame's gears are read before the next frame, while they still fly.
    const auto read = [&](std::size_t i) {
      const auto& f = record[i];
      if (has(f, 434)) tells.push_back(i);
      std::vector<float> vx;
      for (sBullet* b : f.allShots)
        if (b->kind == 274) vx.push_back(b->velocity().x);
      if (vx.empty()) return;
      throwFrames.push_back(i);
      speeds.push_back(vx);
      EXPECT_TRUE(has(f, 236)) << "the throw sounds at frame " << i;
    };
    frames(240, [&](int i) {
      if (i > 0) read(static_cast<std::size_t>(i) - 1);
    });
    read(record.size() - 1);
    ASSERT_FALSE(tells.empty());  // every level tells
    if (!c.throws) {
      EXPECT_TRUE(throwFrames.empty());
      continue;
    }
    ASSERT_GE(throwFrames.size(), 3u);
    for (std::size_t t = 0; t < throwFrames.size(); ++t) {
      SCOPED_TRACE(t);
      // Each throw comes half a second after its own tell.
      std::size_t tell = 0;
      for (std::size_t k : tells)
        if (k < throwFrames[t]) tell = k;
      EXPECT_GE((record[throwFrames[t]].clock - record[tell].clock), 500);
      EXPECT_LE((record[throwFrames[t]].clock - record[tell].clock), 500 + 2 * kFrame);
      ASSERT_EQ(speeds[t].size(), c.gears);
      for (float vx : speeds[t]) EXPECT_LT(vx, 0);  // ahead of it, to the left
      if (c.gears == 2) {
        EXPECT_NE(speeds[t][0], speeds[t][1]);  // never two at one distance
      }
    }
    // The distances ahead that each throw's gears land at, in the unit's cycle of four.
    for (std::size_t t = 0; t < throwFrames.size(); ++t) {
      std::vector<float> distances;
      for (float vx : speeds[t]) distances.push_back(std::round(-vx * 30.0f / 23.52f + 0.5f));
      std::sort(distances.begin(), distances.end());
      EXPECT_EQ(distances, c.cycle[t % 4]) << "throw " << t;
    }
    EXPECT_EQ(g->throwCount, static_cast<std::int32_t>(throwFrames.size() % 4));
  }
}

}  // namespace
