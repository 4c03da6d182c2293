/*
 * Checks the hive at (10, 10) mostly by calling act one frame at a time and reading the returned
 * code together with the bomb's phase. Players are made first and the hive after them, because the
 * constructor gives a bomb to each player already in the list. The tests go from the launch
 * conditions through a full flight, homing speed and recall to skins, damage factor, a missing
 * room and the kill. The last one walks a single bomb through its states in order.
 */
#include "game/enemies/bomb_hive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "game/core/test_support.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/level/level_services.h"
#include "game/world/player.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::expectStates;
using enemy_testing::RecordingDrawable;

class BombHiveTest : public EnemyWorld {
 protected:
  // The players were built in the physics world, so they are deleted before the base class tears
  // down.
  void TearDown() override {
    for (sPlayer* p : list) delete p;
    list.clear();
    EnemyWorld::TearDown();
  }
  // Call this before hive(); a player added afterwards has no bomb.
  sPlayer* player(float x, float y) {
    auto* p = new sPlayer(physicsWorld, x, y, 0.1f, 1, -1, 0);
    p->room = &room;
    list.push_back(p);
    return p;
  }
  // A null argument means the fixture's own room, so the test of a hive without a room has to
  // construct it directly.
  BombHive& hive(Room* in = nullptr) {
    auto* h = keep(new BombHive(10, 10, in ? in : &room, 0, list));
    h->setup();
    return *h;
  }
  // Moves the clock on by one step and calls act alone. The target passed is a dummy, because act
  // ignores it and looks at the players of its bombs.
  int frame(BombHive& h) {
    gameClocks.gameClock += gameClocks.frameStep;
    return h.act(0, 0, gameClocks.gameClock);
  }
  Room room;
  std::vector<sPlayer*> list;
};

// The pairs of rows sit on both sides of each limit: 10 up counts as 15 and launches, 10.2 counts
// as 15.3 and does not. For a damaged hive 17 up counts as 25.5, just over 25.
TEST_F(BombHiveTest, ABombLeavesOnlyForAPlayerNearEnough) {
  // Situation -> launched this frame.
  const struct {
    const char* name;
    b2Vec2 offset;
    bool damaged;
    std::function<void(sPlayer&)> setUp;
    bool launched;
  } cases[] = {
      {"15 across", {15, 0}, false, {}, true},
      {"beyond 15 across", {15.2f, 0}, false, {}, false},
      {"10 up counts 15", {0, 10}, false, {}, true},
      {"10.2 up counts 15.3", {0, 10.2f}, false, {}, false},
      {"damaged: 25 across", {25, 0}, true, {}, true},
      {"damaged: 17 up counts 25.5", {0, 17}, true, {}, false},
      {"another room", {5, 0}, false, [](sPlayer& p) { p.room = nullptr; }, false},
      {"out of play", {5, 0}, false, [](sPlayer& p) { p.inLevel = false; }, false},
      {"dead", {5, 0}, false, [](sPlayer& p) { p.dead = true; }, false},
      {"inactive", {5, 0}, false, [](sPlayer& p) { p.active = false; }, false},
      {"busy", {5, 0}, false, [](sPlayer& p) { p.actionTimes[2] = gameClocks.gameClock + 1000; }, false},
      {"busy but forced",
       {5, 0},
       false,
       [](sPlayer& p) {
         // An action time still in the future closes the player's action window; the next row
         // shows that the force flag opens it all the same.
         p.actionTimes[2] = gameClocks.gameClock + 1000;
         p.forceActionWindow = true;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sPlayer* p = player(10 + c.offset.x, 10 + c.offset.y);
    if (c.setUp) c.setUp(*p);
    BombHive& h = hive();
    // Losing a single hit point is enough to widen the reach.
    if (c.damaged) h.hp = h.maxHp - 1;
    ASSERT_EQ(h.bombs.size(), 1u);
    EXPECT_EQ(frame(h), c.launched ? 98 : 0);
    const HiveBomb& b = h.bombs[0];
    EXPECT_EQ(b.launched, c.launched);
    if (c.launched) {
      EXPECT_EQ(h.animationIndex, 2);
      EXPECT_EQ(b.phase, HiveBomb::kClimbing);
      // The bomb starts at 10 + 4 = 14 and is already moved once in the frame of its launch.
      EXPECT_NEAR(b.y, 14 + 40 * gameClocks.frameStep / 1000, 1e-3);  // from the hive's top, rising
    }
    // The next hive must find one player in the list, not those of earlier rows.
    delete p;
    list.clear();
  }
}

TEST_F(BombHiveTest, ABombClimbsHomesClingsTicksAndBursts) {
  sPlayer* p = player(18, 10);
  BombHive& h = hive();
  // The recorder is attached after setup, so the animation setup plays is not in its list.
  RecordingDrawable* art = enemy_testing::recordArt(h.bombs[0]);
  std::vector<std::pair<double, int>> codes;  // (clock, code) of each non-zero code
  // 600 frames are a cap, so a bomb that gets stuck fails the check below instead of looping for
  // ever.
  for (int i = 0; i < 600 && h.bombs[0].phase != HiveBomb::kSpent; ++i)
    if (const int code = frame(h)) codes.emplace_back(gameClocks.gameClock, code);
  const HiveBomb& b = h.bombs[0];
  ASSERT_EQ(b.phase, HiveBomb::kSpent);
  EXPECT_FALSE(b.launched);
  EXPECT_TRUE(p->hiveFreezeMark);
  EXPECT_EQ(art->played, (std::vector<int>{1, 1, 2, 5}));  // launched, homing, clinging, bursting
  ASSERT_EQ(codes.size(), 8u);
  // Code -> milliseconds after the one before (± a frame).
  const struct {
    // A value of -1 marks the codes without a fixed delay: the launch itself, and the cling, which
    // depends on how long the flight takes.
    int code;
    double after;
  } expected[] = {{98, -1},     {99, 500},    {100, -1},    {101, 731.5},
                  {101, 731.5}, {101, 731.5}, {102, 731.5}, {232, 731.5}};
  // act notices a deadline on the first frame after it, so a gap may be off by up to a frame.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(codes[i].second, expected[i].code);
    if (expected[i].after > 0) {
      EXPECT_NEAR(codes[i].first - codes[i - 1].first, expected[i].after, gameClocks.frameStep);
    }
  }
  // From the cling: ticks at 731.5, 1463, 2194.5, the burst at 2926.
  EXPECT_NEAR(codes[6].first - codes[2].first, 2926, gameClocks.frameStep);
}

TEST_F(BombHiveTest, AFarBombFliesFasterAndClingsWithinTwoUnits) {
  // Distance to the aim point -> speed.
  const struct { float distance, speed; } cases[] = {{30, 60}, {20, 40}, {10, 20}, {4, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    sPlayer* p = player(12, 10);
    BombHive& h = hive();
    frame(h);
    HiveBomb& b = h.bombs[0];
    b.phase = HiveBomb::kHoming;
    // The bomb is put level with the aim point, so the sideways distance is the whole distance.
    // Every row stays outside 2 units, where clinging would set the velocity to zero. The player
    // stays 2 units from the hive, so the bomb is not recalled.
    b.x = 12 - c.distance, b.y = 10.1f;
    frame(h);
    EXPECT_NEAR(std::hypot(b.vx, b.vy), c.speed, 1e-3);
    EXPECT_GT(b.vx, 0);
    delete p;
    list.clear();
  }
}

TEST_F(BombHiveTest, AFarPlayerDropsTheBombAndTheFrameEndsThere) {
  sPlayer* far = player(20, 10);
  sPlayer* near = player(12, 10);
  BombHive& h = hive();
  auto* art0 = enemy_testing::recordArt(h.bombs[0]);
  EXPECT_EQ(frame(h), 98);
  EXPECT_TRUE(h.bombs[0].launched);
  EXPECT_TRUE(h.bombs[1].launched);
  // Put back by hand, so that the second bomb would launch again at once if act got as far as it.
  h.bombs[1].launched = false;
  far->setPosition(b2Vec2(36, 10));  // 26 away
  // The first bomb is recalled and act returns before it reaches the second.
  EXPECT_EQ(frame(h), 103);
  EXPECT_FALSE(h.bombs[0].launched);
  EXPECT_EQ(h.bombs[0].phase, HiveBomb::kDropped);
  EXPECT_EQ(art0->tracks[0], 4);
  EXPECT_FLOAT_EQ(art0->timeScale, 0.001f);
  EXPECT_FALSE(h.bombs[1].launched);  // the near player's bomb waits a frame
  // The far player is out of reach now, so the first bomb stays down and the code 98 comes from
  // the second.
  EXPECT_EQ(frame(h), 98);
  EXPECT_TRUE(h.bombs[1].launched);
  EXPECT_FALSE(near->hiveFreezeMark);
  // A status 9 or 10 drops it too.
  near->status = 10;
  EXPECT_EQ(frame(h), 103);
  EXPECT_FALSE(h.bombs[1].launched);
}

TEST_F(BombHiveTest, TheSkinsFollowTheHitPoints) {
  // The rows test both sides of 420 and 220, and that hit points below zero keep the last skin.
  const struct {
    std::int64_t hp;
    const char* skins;
  } cases[] = {{550, "A+base"}, {421, "A+base"}, {420, "B+base"},
               {221, "B+base"}, {220, "C+base"}, {-30, "C+base"}};
  BombHive& h = hive();
  RecordingDrawable* art = enemy_testing::recordArt(h);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    h.hp = c.hp;
    h.draw(gameClocks.gameClock, 1);
    EXPECT_EQ(art->lastSkin(), c.skins);
  }
}

TEST_F(BombHiveTest, KindOneFiftyOneHurtsItByTheLevel) {
  const struct {
    int level;
    float factor;
  } cases[] = {{0, 5}, {1, 6.25f}, {2, 7.5f}, {4, 10}, {9, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The factor is worked out in the constructor, so the level must be set before the hive is
    // made. Level 1 gives (0.125 + 0.5) * 10 = 6.25, and level 9 would give 16.25 but is capped at
    // 10.
    currentLevel.levelNumber = c.level;
    EXPECT_FLOAT_EQ(hive().damageMultipliers[151], c.factor);
  }
}

TEST_F(BombHiveTest, WithoutARoomItIsBuiltAndLogsIt) {
  zarn::testing::LogCapture log;
  // At 2 units this player would draw a bomb from any hive with a room, so the zeros below come
  // from the missing room.
  player(12, 10);
  auto* h = keep(new BombHive(10, 10, nullptr, 0, list));
  h->setup();
  EXPECT_TRUE(log.contains("Freeze hazard spawned without valid room"));
  EXPECT_EQ(h->bombs.size(), 1u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(frame(*h), 0);
  EXPECT_FALSE(h->bombs[0].launched);
}

TEST_F(BombHiveTest, KillingTheHiveDropsEveryBombAndTellsThePeerOnce) {
  player(12, 10);
  player(14, 10);
  BombHive& h = hive();
  frame(h);
  // After one frame both bombs are in the air, which gives stopSound something to drop.
  h.stopSound();
  for (const HiveBomb& b : h.bombs) {
    EXPECT_FALSE(b.launched);
    EXPECT_EQ(b.phase, HiveBomb::kDropped);
    EXPECT_EQ(b.phaseTime, gameClocks.gameClock);
  }
  const std::string line = h.writeSync();
  EXPECT_EQ(line.substr(line.size() - 6), " 2 999") << line;
  // The first line used up the event pair, so a second must carry zeros.
  const std::string again = h.writeSync();
  EXPECT_EQ(again.substr(again.size() - 4), " 0 0");
}

TEST_F(BombHiveTest, ABombsStatesFollowOneAnotherAsTheTableSays) {
  sPlayer* p = player(40, 10);
  BombHive& h = hive();
  const HiveBomb& b = h.bombs[0];
  int code = 0;
  std::vector<int> codes;  // the codes of the last row
  // Names the bomb's state from launched and phase together, because a bomb out of flight keeps
  // the phase in which it ended.
  const auto state = [&]() -> std::string {
    if (!b.launched)
      return b.phase == HiveBomb::kDropped ? "dropped"
             : b.phase == HiveBomb::kSpent ? "spent"
                                           : "in the hive";
    switch (b.phase) {
      case HiveBomb::kClimbing: return "climbing";
      case HiveBomb::kHoming: return "homing";
      case HiveBomb::kClinging: return "clinging";
      case HiveBomb::kBursting: return "bursting";
      // A launched bomb in the dropped or spent phase would be a contradiction; naming the phase
      // makes it visible in the failure.
      default: return "launched in phase " + std::to_string(b.phase);
    }
  };
  const auto untilCode = [&](int wanted) {
    // Clearing here leaves just the codes of the current row, so its check can compare the whole
    // list.
    codes.clear();
    for (int i = 0; i < 600; ++i) {
      code = frame(h);
      if (code) codes.push_back(code);
      if (code == wanted) break;
    }
  };
  const auto moveTo = [&](float x) { p->setPosition(b2Vec2(x, 10)); };
  // The rows share one hive and one player, and each starts where the last one ended, so their
  // order cannot be changed. The row after the burst shows that a spent bomb is launched again on
  // the next frame while the player stays near.
  expectStates(
      state,
      {
          {"a player 30 units away", [&] { code = frame(h); }, "in the hive", [&] { return code == 0; }},
          {"the player 8 units away", [&] { moveTo(18), code = frame(h); }, "climbing",
           [&] { return code == 98 && h.animationIndex == 2; }},
          {"500 ms", [&] { untilCode(99); }, "homing", [&] { return codes == std::vector<int>{99}; }},
          {"it reaches the player", [&] { untilCode(100); }, "clinging",
           [&] { return b2Distance(b2Vec2(b.x, b.y), p->getPosition()) <= 2 + p->height; }},
          {"2926 ms of clinging", [&] { untilCode(102); }, "bursting",
           [&] {
             // All three ticks must come before the burst, with no other code between them.
             return codes == std::vector<int>{101, 101, 101, 102};
           }},
          {"the burst plays out", [&] { untilCode(232); }, "spent", [&] { return p->hiveFreezeMark; }},
          {"the player still near", [&] { code = frame(h); }, "climbing", [&] { return code == 98; }},
          {"the player leaves the 25 units", [&] { moveTo(40), code = frame(h); }, "dropped",
           [&] { return code == 103; }},
          {"the player back near", [&] { moveTo(18), code = frame(h); }, "climbing",
           [&] { return code == 98; }},
          {"the hive is killed", [&] { h.stopSound(); }, "dropped",
           [&] { return h.syncEventA == 2 && h.syncEventB == 999; }},
      });
}

}  // namespace
