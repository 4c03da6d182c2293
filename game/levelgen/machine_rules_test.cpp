#include "game/levelgen/machine_rules.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_session.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

const std::vector<b2Vec2> kBox = {{10, 3}, {10, 0}, {14, 0}, {14, 3}};

class MachineRules : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundSystem::resetState();
    NetSession::outgoingLines.clear();
    player.index = 1;
    player.currency = 4;
  }
  void TearDown() override {
    NetSession::role = 0;
    NetSession::outgoingLines.clear();
    for (auto* o : worldLists.pickups) delete o;
    worldLists.pickups.clear();
    openChoiceMenu = nullptr;
  }
  int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  b2World world{b2Vec2(0, 0)};
  sPlayer player{nullptr, 0, 0, 1, 0, 0, 0};
};

TEST_F(MachineRules, PodsSwitchTheCharacterToTheAlternateOnlyUnderTheUnlockAndTheFlag) {
  Machine zoneOwner(&world, 1, 16, false, kBox);
  ASSERT_TRUE(zoneOwner.getBody());
  const b2Fixture& zone = *zoneOwner.getBody()->GetFixtureList();
  struct Case {
    int kind;
    bool unlocked, alternate;
    int character;
  };
  SpawnEntry box;
  for (const b2Vec2& v : kBox) box.outline.push_back({v.x, v.y});
  for (const Case c :
       {Case{41, false, true, 0}, Case{41, true, false, 0}, Case{41, true, true, 2}, Case{42, true, true, 3},
        Case{42, false, false, 1}, Case{43, true, true, 5}, Case{44, true, true, 4}}) {
    runState.unlockFlag = c.unlocked;
    player.alternateLook = c.alternate;
    player.character = 6;
    Charsel pod(1, c.kind, box);
    player.interactPressed = true;
    touchMachine(player, pod, zone);
    EXPECT_EQ(player.character, c.character) << c.kind << " " << c.unlocked << " " << c.alternate;
  }
  // Already the alternate: the same pod refuses.
  SoundSystem::resetState();
  Charsel pod(1, 41, box);
  player.character = 2;
  player.interactPressed = true;
  touchMachine(player, pod, zone);
  EXPECT_EQ(player.character, 2);
  EXPECT_EQ(queued(161), 1);
  EXPECT_EQ(queued(205), 0);
  runState.unlockFlag = false;
  player.alternateLook = false;
}

TEST_F(MachineRules, PaidUsesChargeThePriceOrRefuse) {
  Machine vending(&world, 1, 1, false, kBox), cheap(&world, 1, 3, false, kBox);
  EXPECT_TRUE(machinePayment(player, vending));
  EXPECT_EQ(player.currency, 1);
  EXPECT_EQ(vending.attempts, 1);
  EXPECT_FALSE(machinePayment(player, vending));  // 1 left, 3 asked
  EXPECT_EQ(queued(161), 1);
  EXPECT_EQ(player.currency, 1);
  EXPECT_TRUE(machinePayment(player, cheap));
  EXPECT_EQ(player.currency, 0);
  ASSERT_EQ(NetSession::outgoingLines.size(), 2u);
  EXPECT_EQ(NetSession::outgoingLines[0], "ama 1 " + std::to_string(vending.machineId) + " 3 0");
  Machine pile(&world, 1, 16, false, kBox);
  EXPECT_FALSE(machinePayment(player, pile));  // not a paid machine
}

TEST_F(MachineRules, AClientAsksTheHostForTheBallAndTheShrine) {
  NetSession::role = 2;
  ChoiceBall ball(&world, 1, kBox);
  FightShrine shrine(1, 46, SpawnEntry{});
  int opened = 0;
  openChoiceMenu = [](ChoiceBall&, int) {};
  player.interactPressed = true;
  const b2Fixture& zone = *ball.getBody()->GetFixtureList();
  touchMachine(player, ball, zone);
  player.interactPressed = true;
  touchMachine(player, shrine, zone);
  ASSERT_EQ(NetSession::outgoingLines.size(), 2u);
  EXPECT_EQ(NetSession::outgoingLines[0], "amr 1 " + std::to_string(ball.machineId));
  EXPECT_EQ(NetSession::outgoingLines[1], "amr 1 " + std::to_string(shrine.machineId));
  EXPECT_FALSE(shrine.active);
  EXPECT_EQ(opened, 0);
  // The host uses the ball itself.
  NetSession::role = 0;
  static int hostOpened = 0;
  openChoiceMenu = [](ChoiceBall&, int who) { hostOpened = who + 10; };
  player.interactPressed = true;
  touchMachine(player, ball, zone);
  EXPECT_EQ(hostOpened, 11);
  EXPECT_EQ(queued(576), 1);
}

TEST_F(MachineRules, OnlyLocalPlayersStandAtMachinesButAnyoneAtTheTrigger) {
  Machine vending(&world, 1, 1, false, kBox);
  const b2Fixture& zone = *vending.getBody()->GetFixtureList();
  player.local = false;
  touchMachine(player, vending, zone);
  EXPECT_EQ(vending.playerAt, -1);
  player.local = true;
  touchMachine(player, vending, zone);
  EXPECT_EQ(vending.playerAt, 1);
  vending.playerAt = -1;
  vending.used = true;
  touchMachine(player, vending, zone);
  EXPECT_EQ(vending.playerAt, -1);  // a used machine is not usable
}

}  // namespace
