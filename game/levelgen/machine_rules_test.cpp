#include "game/levelgen/machine_rules.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/machine_kinds.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "game/net/net_world_fake.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/test_folder.h"

namespace {

const std::vector<b2Vec2> kBox = {{10, 3}, {10, 0}, {14, 0}, {14, 3}};

class MachineRules : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundSystem::resetState();
    netSession.outgoingLines.clear();
    player.setNumber(1);
    runCounters[4].set(4);
    runMarks.currencyFloor = 0;
    netSession.role = 0;  // each case plays the host until it says otherwise
  }
  void TearDown() override {
    netSession.outgoingLines.clear();
    worldLists.pickups.clear();
  }
  int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  platform_testing::Restore<int, MaskedCounter, std::int32_t, decltype(openChoiceMenu)> kept_{
      netSession.role, runCounters[4], runMarks.currencyFloor, openChoiceMenu};
  b2World world{b2Vec2(0, 0)};
  sPlayer player{nullptr, 0, 0, 1, 0, 0, 0};
};

TEST_F(MachineRules, PodsSwitchTheCharacterToTheAlternateOnlyUnderTheUnlockAndTheFlag) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    runState.unlockFlag = false;
    player.alternateLook = false;
  });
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
}

TEST_F(MachineRules, PaidUsesChargeThePriceOrRefuse) {
  // The price comes out of the run's currency above its floor.
  Machine vending(&world, 1, 1, false, kBox), cheap(&world, 1, 3, false, kBox);
  EXPECT_TRUE(machinePayment(player, vending));
  EXPECT_EQ(runCounters[4].value(), 1);
  EXPECT_EQ(vending.attempts, 1);
  EXPECT_FALSE(machinePayment(player, vending));  // 1 left, 3 asked
  EXPECT_EQ(queued(161), 1);
  EXPECT_EQ(runCounters[4].value(), 1);
  EXPECT_TRUE(machinePayment(player, cheap));
  EXPECT_EQ(runCounters[4].value(), 0);
  ASSERT_EQ(netSession.outgoingLines.size(), 2u);
  // The third field is the used flag the peer applies.
  EXPECT_EQ(netSession.outgoingLines[0], "ama 1 " + std::to_string(vending.machineId) + " 0 0");
  Machine pile(&world, 1, 16, false, kBox);
  EXPECT_FALSE(machinePayment(player, pile));  // not a paid machine

  // What lies below the floor cannot be spent.
  runCounters[4].set(4);
  runMarks.currencyFloor = 2;
  EXPECT_FALSE(machinePayment(player, vending));
  EXPECT_EQ(runCounters[4].value(), 4);
  EXPECT_TRUE(machinePayment(player, cheap));
  EXPECT_EQ(runCounters[4].value(), 3);
}

// What a machine takes counts as nuts spent (record 11) in the run's block of
// the statistics file; a refund counts nothing there.
TEST_F(MachineRules, NutsPaidAtAMachineCountInTheStatisticsFile) {
  const platform_testing::Restore<decltype(saveRecords.statistics), int> stats{saveRecords.statistics,
                                                                               saveRecords.statisticsBlock};
  zarn::testing::CoreFolder folder;
  clearStatValues();
  setStatsPath();
  ASSERT_TRUE(loadStats_Check());
  loadStats();  // no file yet: the values stay cleared
  saveRecords.statisticsBlock = 3;
  runCounters[4].set(20);
  Machine vending(&world, 1, kMachineVending, false, kBox), slot(&world, 1, kMachineSlotTen, false, kBox);
  ASSERT_TRUE(machinePayment(player, vending));  // 3
  ASSERT_TRUE(machinePayment(player, slot));     // 10
  spendCurrency(-4);
  saveStats();
  const std::string file = win32::testing::TestFolder::read(folder.folder.path() / "docs/Zarn/keltv90.stat");
  ASSERT_EQ(file.size(), 1004u);
  const auto value = [&](int block, int record) {
    return zarn::testing::statisticInFile(file, block, record);
  };
  EXPECT_EQ(value(3, 11), 13u);
  EXPECT_EQ(value(0, 11), 0u);
}

TEST_F(MachineRules, AClientAsksTheHostForTheBallAndTheShrine) {
  netSession.role = 2;
  ChoiceBall ball(&world, 1, kBox);
  FightShrine shrine(1, 46, SpawnEntry{});
  int opened = 0;
  openChoiceMenu = [](ChoiceBall&, int) {};
  player.interactPressed = true;
  const b2Fixture& zone = *ball.getBody()->GetFixtureList();
  touchMachine(player, ball, zone);
  player.interactPressed = true;
  touchMachine(player, shrine, zone);
  ASSERT_EQ(netSession.outgoingLines.size(), 2u);
  EXPECT_EQ(netSession.outgoingLines[0], "amr 1 " + std::to_string(ball.machineId));
  EXPECT_EQ(netSession.outgoingLines[1], "amr 1 " + std::to_string(shrine.machineId));
  EXPECT_FALSE(shrine.active);
  EXPECT_EQ(opened, 0);
  // The host uses the ball itself.
  netSession.role = 0;
  static int hostOpened = 0;
  openChoiceMenu = [](ChoiceBall&, int who) { hostOpened = who + 10; };
  player.interactPressed = true;
  touchMachine(player, ball, zone);
  EXPECT_EQ(hostOpened, 11);
  EXPECT_EQ(queued(576), 1);
}

// The map, entropy and save-and-quit stands open their pages on the host or
// a lone game, each with its slide-in and menu owner; a client opens none.
namespace opened {
std::vector<std::pair<int, bool>> pages;
std::vector<int> owners;
}  // namespace opened

TEST_F(MachineRules, HubStandsOpenTheirPagesWithTheirSlideInAndOwner) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    requestAnimatedMenuPage = nullptr;
    setMenuOwner = nullptr;
  });
  requestAnimatedMenuPage = [](int page, bool animated) { opened::pages.emplace_back(page, animated); };
  setMenuOwner = [](int owner) { opened::owners.push_back(owner); };
  struct Case {
    int kind, role, playerIndex;
    std::vector<std::pair<int, bool>> pages;
    std::vector<int> owners;
    int sounds205;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {13, 0, 1, {{80, false}}, {0}, 0, {}},
      {13, 1, 1, {{80, false}}, {0}, 0, {}},
      {13, 2, 1, {}, {}, 0, {"csreq"}},  // the host's answer opens the map
      {47, 0, 1, {{83, true}}, {1}, 0, {}},
      {47, 1, 0, {{83, true}}, {0}, 0, {}},
      {32, 0, 1, {{100, false}}, {}, 1, {}},
      {47, 2, 1, {}, {}, 0, {}},
      {32, 2, 1, {}, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " role " << c.role);
    SoundSystem::resetState();
    opened::pages.clear();
    opened::owners.clear();
    netSession.outgoingLines.clear();
    netSession.role = c.role;
    player.setNumber(c.playerIndex);
    Machine stand(&world, 1, c.kind, false, kBox);
    const b2Fixture& zone = *stand.getBody()->GetFixtureList();
    player.interactPressed = true;
    touchMachine(player, stand, zone);
    EXPECT_EQ(opened::pages, c.pages);
    EXPECT_EQ(opened::owners, c.owners);
    EXPECT_EQ(queued(205), c.sounds205);
    EXPECT_EQ(netSession.outgoingLines, c.sent);
  }
}

// The upgrade stations open their pages on the host and alone, with the
// station's sound at its foot; on a co-op client the player is told that
// the station is the host's, hears the refusal and no page opens.
TEST_F(MachineRules, UpgradeStationsOpenTheirPagesOnTheHostAndTellAClientNo) {
  static std::vector<int> pages;
  const platform_testing::AtScopeEnd cleanUp([&] {
    requestMenuPage = nullptr;
    worldLists.worldTexts.clear();
    pages.clear();
  });
  requestMenuPage = [](int page) { pages.push_back(page); };
  struct Case {
    int kind, role;
    std::vector<int> pages;
    bool told;
  };
  const Case cases[] = {{10, 0, {81}, false}, {10, 1, {81}, false}, {11, 0, {83}, false},
                        {11, 1, {83}, false}, {10, 2, {}, true},    {11, 2, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " role " << c.role);
    SoundSystem::resetState();
    pages.clear();
    worldLists.worldTexts.clear();
    netSession.role = c.role;
    player.setPosition(b2Vec2(12, 1));
    Machine station(&world, 1, c.kind, false, kBox);
    const b2Fixture& zone = *station.getBody()->GetFixtureList();
    player.interactPressed = true;
    touchMachine(player, station, zone);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(queued(205), c.told ? 0 : 1);
    EXPECT_EQ(queued(161), c.told ? 1 : 0);
    for (const SoundRequest& r : SoundSystem::queued())
      if (r.index == 205) {
        EXPECT_TRUE(r.positional);
        EXPECT_FLOAT_EQ(r.x, 12);  // midway along the station
        EXPECT_FLOAT_EQ(r.y, 1);   // a unit above its floor
      }
    ASSERT_EQ(worldLists.worldTexts.entries.size(), c.told ? 1u : 0u);
    if (c.told) {
      const FloatingText& told = *worldLists.worldTexts.entries.front().text;
      EXPECT_EQ(told.text, textById(556));
      EXPECT_DOUBLE_EQ(told.duration, 4000);
    }
  }
}

// The open stage selector takes the party on: standing at it does nothing,
// using it ends the level through it, so that the level's end (on the host,
// for a client too) picks the stage it offers.
TEST_F(MachineRules, TheStageSelectorEndsTheLevelThroughItself) {
  FakeWorld fake;
  const platform_testing::Restore<NetWorld*, int> restore{netWorld, levelPlan.pickedChoice};
  netWorld = &fake;
  levelPlan.pickedChoice = 3;
  Machine selector(&world, 1, 49, false, kBox, 2);
  fake.machineList.push_back(std::make_unique<FakeMachine>(selector.machineId + 1, 49));
  fake.machineList.push_back(std::make_unique<FakeMachine>(selector.machineId, 49));
  const b2Fixture& zone = *selector.getBody()->GetFixtureList();
  touchMachine(player, selector, zone);
  EXPECT_TRUE(fake.calls.empty());
  player.interactPressed = true;
  touchMachine(player, selector, zone);
  EXPECT_EQ(fake.calls, std::vector<std::string>{"exit " + std::to_string(selector.machineId)});
  EXPECT_EQ(levelPlan.pickedChoice, 3);  // the level's end picks, not the use
  EXPECT_EQ(selector.stageCount(), 2);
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

// A chunk rectangle with its lower left corner at (x, y).
SpawnEntry rect(float x, float y, float w, float h) {
  SpawnEntry e;
  e.outline = {{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}};
  e.isObject = 1;
  return e;
}

class MachineLines : public MachineRules {
 protected:
  void SetUp() override {
    MachineRules::SetUp();
    playMode.gameMode = 0;  // a run of its own until a case picks another mode
    runCourse.runStageNumber = 0;
    physicsWorld = &world;
    me.setNumber(1);
    other.setNumber(0);
    zarn::testing::showAll(players, &me, &other);
    // A scene to load: with none the game ends. The scenes the machines
    // play each name themselves as their actor.
    folder.folder.write("game/data/scripts/fallback.ssc", "nil|play|0|0|nil|0|0\n");
    for (const char* scene : {"tutorial_mini", "sample_sharp"})
      folder.folder.write(std::string("game/data/scripts/") + scene + ".ssc",
                          std::string(scene) + "|play|0|0|nil|0|0\n");
  }
  void TearDown() override {
    worldLists.machines.clear();
    players.letGo();
    sceneScript.reset();
    MachineRules::TearDown();
  }
  // The scene the queue plays: the actor its script names ("fallback" for
  // the fallback scene's), or "" when none plays.
  static std::string sceneOnQueue() {
    if (!sceneScript.sceneActive) return "";
    for (const SceneCommand& c : sceneScript.sceneCommands)
      if (c.actor != "nil") return c.actor;
    return "fallback";
  }
  template <class T>
  T& add(T* m) {
    worldLists.machines.push_back(std::unique_ptr<T>(m));
    return *m;
  }
  const std::vector<std::string>& lines() const { return netSession.outgoingLines; }
  platform_testing::Restore<int, int, b2World*, StageRecord> lineState_{
      playMode.gameMode, runCourse.runStageNumber, physicsWorld, runStages.stageRecords[0]};
  zarn::testing::CoreFolder folder;
  sPlayer me{&world, 12, 1, 0.1f, 1, -1, 0}, other{&world, 40, 0, 0.1f, 1, -1, 0};
};

// A paid vending win drops its payout at the prompt; the host tells the
// partner of each pickup before the use line.
TEST_F(MachineLines, AVendingWinDropsItsPayoutAndTheHostAnnouncesEachPickup) {
  const struct {
    const char* name;
    int role;
    bool announced;
  } rows[] = {{"a lone game", 0, false}, {"the host", 1, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    netSession.role = row.role;
    netSession.outgoingLines.clear();
    runCounters[4].set(4);
    Machine vending(&world, 1, 1, false, kBox);
    vending.attempts = 2;
    // Drawn from the back: the use's 0 wins the third attempt, the payout's 30 gives three item 1.
    vending.randoms = {30, 0};
    ASSERT_TRUE(machinePayment(me, vending));
    ASSERT_TRUE(vending.used);
    ASSERT_EQ(worldLists.pickups.size(), 3u);
    std::vector<std::string> expected;
    for (Pickup* p : worldLists.pickups) {
      EXPECT_EQ(p->itemId, 1);
      if (row.announced) expected.push_back(p->spawnCommand());
    }
    expected.push_back("ama 1 " + std::to_string(vending.machineId) + " 1 0");
    EXPECT_EQ(lines(), expected);
    worldLists.pickups.clear();
  }
}

TEST_F(MachineLines, AShrineRequestStartsTheFightWarpsTheFarPlayerAndTellsTheClient) {
  netSession.role = 1;
  auto& shrine = add(new FightShrine(1, 46, rect(10, 0, 4, 4)));
  const b2Vec2 at = shrine.promptPoint();
  answerMachineRequest(1, shrine.machineId);
  EXPECT_TRUE(shrine.active);
  EXPECT_EQ(me.getPosition(), b2Vec2(12, 1));  // near enough to stay
  const std::string id = std::to_string(shrine.machineId);
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[0], "warpso 11.5000 2.0000 0");
  EXPECT_EQ(lines()[1], "ama 1 " + id + " 0 0");
  EXPECT_EQ(other.getPosition(), at);

  // The client's shrine follows the host's lines: the use, then the end.
  FightShrine remote(1, 46, rect(10, 0, 4, 4));
  // The list holds it without owning it: it gives it back at the scope's end.
  const platform_testing::AtScopeEnd cleanUp(
      [&] { static_cast<void>(worldLists.machines.take(&remote).release()); });
  worldLists.machines.push_back(std::unique_ptr<FightShrine>(&remote));
  other.setPosition(b2Vec2(40, 0));
  receivePlayerWarp(11.5f, 2, 0);
  EXPECT_EQ(other.getPosition(), b2Vec2(11.5f, 2));
  receiveMachineUse(1, remote.machineId, 0);
  EXPECT_TRUE(remote.active);
  EXPECT_FALSE(remote.used);
  receiveShrineEnd(remote.machineId);
  EXPECT_EQ(static_cast<int>(lines().size()), 2);  // receivers send nothing
}

TEST_F(MachineLines, TheChaseTriggerLocksTheGatesLoadsTheTutorialSceneAndBringsTheOtherPlayer) {
  // The run's first level, where the mini tutorial plays.
  const platform_testing::Restore keep(currentLevel.levelNumber);
  currentLevel.levelNumber = 1;
  struct Case {
    const char* name;
    int mode, role;
    const char* scene;
    bool warpLine;
  };
  for (const Case& c :
       {Case{"alone", 0, 0, "tutorial_mini", false}, Case{"host", 3, 1, "tutorial_mini", true},
        Case{"challenge mode 7", 7, 1, "", true}, Case{"challenge mode 11", 11, 0, "", false}}) {
    SCOPED_TRACE(c.name);
    netSession.outgoingLines.clear();
    sceneScript.reset();
    playMode.gameMode = c.mode;
    netSession.role = c.role;
    runCourse.runStageNumber = 2;
    auto& trigger = add(new ChaseGateTrigger(1, 40, false, rect(10, 0, 4, 6)));
    other.setPosition(b2Vec2(40, 0));
    trigger.playerAt = me.index;
    chaseGateActivate(trigger, me, 9);
    EXPECT_TRUE(trigger.used);
    EXPECT_EQ(sceneOnQueue(), c.scene);
    ASSERT_GE(lines().size(), 1u);
    EXPECT_EQ(lines()[0], "minilock 1");
    EXPECT_EQ(other.getPosition(), me.getPosition());
    EXPECT_EQ(lines().size(), c.warpLine ? 2u : 1u);
    if (c.warpLine) {
      EXPECT_EQ(lines()[1], "warpso 12.0000 1.0000 0");
    }
    // Fired once: a second touch changes nothing.
    chaseGateActivate(trigger, me, 9);
    EXPECT_EQ(lines().size(), c.warpLine ? 2u : 1u);
    worldLists.machines.erase(&trigger);
  }
}

TEST_F(MachineLines, OnStageOneTheTriggerFiresOnlyAfterTheChaserTouchedIt) {
  runCourse.runStageNumber = 1;
  auto& trigger = add(new ChaseGateTrigger(1, 40, false, rect(10, 0, 4, 6)));
  trigger.playerAt = me.index;
  chaseGateActivate(trigger, me, 1);
  EXPECT_FALSE(trigger.used);
  // A unit of another type in the zone does not count; the chaser does,
  // through the zone's inner fixture over a real contact.
  struct Walker : sUnit {
    Walker(b2World* w, int type) : sUnit(w, b2_dynamicBody, 12, 3, 1, 1) { kind = type; }
    void draw(double, int) override {}
    void setup() override {}
  };
  Walker bystander(&world, 16), chaser(&world, 15);
  world.Step(0.0001f, 1, 1);
  chaserContactRule(bystander);
  EXPECT_FALSE(trigger.chaserTouched);
  chaserContactRule(chaser);
  EXPECT_TRUE(trigger.chaserTouched);
  trigger.playerAt = me.index;
  chaseGateActivate(trigger, me, 1);
  EXPECT_TRUE(trigger.used);
}

TEST_F(MachineLines, TheFrontOfTheTriggerPullsTheChaserUpOnceAndNeverBack) {
  struct Chaser : sUnit {
    Chaser(b2World* w, float x) : sUnit(w, b2_dynamicBody, x, 1, 1, 1) {
      kind = 15;
      unitRank = 2;
      active = true;
    }
    void draw(double, int) override {}
    void setup() override {}
  };
  runCourse.runStageNumber = 1;  // the chaser has not touched the zone: it does not fire
  auto* room = new Room();
  roomGrid.show({0, 0, 1, 1, room});
  const platform_testing::AtScopeEnd cleanUp([&] {
    delete room;
    roomGrid.clear();
  });
  struct Case {
    const char* name;
    float dx;  // the chaser's place against the catch-up point
    int fixture;
    bool pulled;
  };
  for (const Case& c : {Case{"behind, at the front", -10, 9, true}, Case{"ahead, at the front", 5, 9, false},
                        Case{"behind, inside only", -10, 1, false}}) {
    SCOPED_TRACE(c.name);
    auto& trigger = add(new ChaseGateTrigger(1, 40, false, rect(10, 0, 4, 6)));
    const b2Vec2 point = trigger.catchUpPoint;
    auto* chaser = new Chaser(&world, point.x + c.dx);
    room->units.push_back(std::unique_ptr<sUnit>(chaser));
    const float before = chaser->x();
    trigger.playerAt = me.index;
    chaseGateActivate(trigger, me, c.fixture);
    EXPECT_FALSE(trigger.used);
    EXPECT_FLOAT_EQ(chaser->x(), c.pulled ? point.x : before);
    // Once only: a chaser that fell behind again stays where it is.
    chaser->setPosition(b2Vec2(point.x - 20, 1));
    trigger.playerAt = me.index;
    chaseGateActivate(trigger, me, 9);
    EXPECT_EQ(chaser->x(), c.fixture == 9 ? point.x - 20 : point.x);
    room->units.letGo();
    delete chaser;
    worldLists.machines.erase(&trigger);
  }
}

TEST_F(MachineLines, TheClientsChaseTouchRunsTheHostsTriggerAndAUseLineMarksTheMachine) {
  netSession.role = 1;
  runCourse.runStageNumber = 2;
  auto& trigger = add(new ChaseGateTrigger(1, 40, false, rect(10, 0, 4, 6)));
  trigger.playerAt = me.index;
  receiveChaseGateTouch(9, 9);  // no such me
  EXPECT_FALSE(trigger.used);
  receiveChaseGateTouch(1, 9);
  EXPECT_TRUE(trigger.used);
  EXPECT_EQ(trigger.enteringPlayer, 1);

  auto& vending = add(new Machine(&world, 1, 1, false, kBox));
  receiveMachineUse(1, vending.machineId, 1);
  EXPECT_TRUE(vending.used);
}

TEST_F(MachineLines, ChoiceBallsShowForTheHostsLineAndTheHostAnswersARequest) {
  auto& ball = add(new ChoiceBall(&world, 1, kBox));
  auto& second = add(new ChoiceBall(&world, 1, kBox));
  ball.visible = second.visible = false;
  netSession.role = 2;
  showChoiceBalls(false);
  EXPECT_TRUE(ball.visible && second.visible);
  EXPECT_EQ(queued(576), 2);  // one sound a ball
  EXPECT_TRUE(lines().empty());
  netSession.role = 1;
  ball.visible = false;
  showChoiceBalls(true);
  EXPECT_TRUE(ball.visible);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0], "cbshow");
}

TEST_F(MachineLines, APadPullsThePlayerToItsPartnersArrivalAndADelayedPadSetsItDownLater) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    machineTeleports.teleportArrivals.clear();
    gameClocks.gameClock = 0;
  });
  Teleporter a(0, 3, 56, 0, rect(10, 0, 2, 1)), b(0, 3, 56, 0, rect(60, 0, 2, 1));
  ASSERT_EQ(a.partner, &b);
  a.arrival = b2Vec2(61, 2);
  teleporterRule(me, a);
  EXPECT_EQ(me.pullTo, b2Vec2(61, 2));
  EXPECT_EQ(me.status, 11);  // pulled
  EXPECT_EQ(queued(159), 1);
  a.step();
  teleporterRule(me, a);  // touched again while cooling down: nothing more
  EXPECT_EQ(queued(159), 1);

  Teleporter c(0x10000, 4, 56, 0, rect(10, 10, 2, 1)), d(0x10000, 4, 56, 0, rect(60, 10, 2, 1));
  c.arrival = b2Vec2(61, 12);
  gameClocks.gameClock = 5000;
  teleporterRule(other, c);
  placeTeleportArrivals();
  EXPECT_EQ(other.getPosition(), b2Vec2(40, 0));  // not yet
  gameClocks.gameClock = 6000;
  placeTeleportArrivals();
  EXPECT_EQ(other.getPosition(), b2Vec2(61, 12));
  EXPECT_EQ(queued(159), 2);
  // The second wait: standing on the far pad starts no sequence back.
  ASSERT_EQ(d.partner, &c);
  d.arrival = b2Vec2(11, 12);
  gameClocks.gameClock = 6500;
  teleporterRule(other, d);
  ASSERT_EQ(machineTeleports.teleportArrivals.size(), 1u);
  placeTeleportArrivals();
  EXPECT_EQ(other.getPosition(), b2Vec2(61, 12));
  EXPECT_EQ(queued(159), 2);
  gameClocks.gameClock = 7000;
  placeTeleportArrivals();
  EXPECT_TRUE(machineTeleports.teleportArrivals.empty());
  EXPECT_EQ(other.getPosition(), b2Vec2(61, 12));
  // Once it is over the far pad starts its own.
  teleporterRule(other, d);
  ASSERT_EQ(machineTeleports.teleportArrivals.size(), 1u);
  EXPECT_EQ(machineTeleports.teleportArrivals[0].at, b2Vec2(11, 12));
}

TEST_F(MachineLines, AWarpOutAimsAtTheMachinesWarpPointAndMarksWhereThePlayerLeft) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    runState = RunState{};
    gameClocks.gameClock = 0;
  });
  runState.warpPending = false;
  runState.warpPointSet = false;
  gameClocks.gameClock = 7000;
  me.warped = other.warped = true;  // left from an earlier warp
  Machine gate(&world, 1, 36, false, kBox);
  gate.partnerPoint = b2Vec2(70, 5);
  gate.secondPartnerPoint = b2Vec2(90, 6);
  gate.hasSecondPartner = true;
  startWarpOut(&me, &gate);
  EXPECT_TRUE(runState.warpPending);
  EXPECT_EQ(runState.warpStart, 7000);
  EXPECT_EQ(levelValues.levelEventTime, 7000);
  EXPECT_EQ(b2Vec2(runState.warpX, runState.warpY), b2Vec2(90, 6));
  EXPECT_TRUE(runState.warpPointSet);
  EXPECT_EQ(b2Vec2(runState.warpPointX, runState.warpPointY), me.getPosition());
  EXPECT_FALSE(me.warped);
  EXPECT_FALSE(other.warped);
  // One warp at a time: a second start changes nothing.
  gameClocks.gameClock = 7500;
  startWarpOut(&other, nullptr);
  EXPECT_EQ(runState.warpStart, 7000);
  EXPECT_EQ(b2Vec2(runState.warpX, runState.warpY), b2Vec2(90, 6));
  runState.warpPending = false;

  // The exit pad never pairs: it ends the level, and nobody warps (a warp
  // would hide the players, and the level would end before it brought them
  // back). The level's end gives the exit sound and notice on the host and
  // in a lone game; a client, which only asks for that end, gives its own.
  FakeWorld fake;
  const platform_testing::Restore<NetWorld*> restoreWorld{netWorld};
  netWorld = &fake;
  Teleporter exitPad(0x20000, 9, 22, 0, rect(10, 20, 2, 1));
  machineTeleports.exitNoticeEnd = 0;
  for (const int role : {0, 1}) {
    SCOPED_TRACE(role);
    netSession.role = role;
    fake.calls.clear();
    SoundSystem::resetState();
    teleporterRule(other, exitPad);
    EXPECT_EQ(queued(166), 0);
    EXPECT_EQ(machineTeleports.exitNoticeEnd, 0);
    EXPECT_FALSE(runState.warpPending);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"exit -1"});
  }
  netSession.role = 2;
  fake.calls.clear();
  teleporterRule(other, exitPad);
  EXPECT_EQ(queued(166), 1);
  EXPECT_FALSE(runState.warpPending);
  EXPECT_TRUE(other.visible);
  EXPECT_EQ(fake.calls, std::vector<std::string>{"exit -1"});
  teleporterRule(other, exitPad);  // under way: no second sound
  EXPECT_EQ(queued(166), 1);
  // The exit's notice stays up for 1900 ms (the test has no texts: a stand-in shows).
  EXPECT_EQ(machineTeleports.exitNoticeEnd, 7500 + kExitNoticeMs);
  screenState.noticeText = u"exit";
  gameClocks.gameClock = 7500 + kExitNoticeMs - 1;
  placeTeleportArrivals();
  EXPECT_FALSE(screenState.noticeText.empty());
  gameClocks.gameClock = 7500 + kExitNoticeMs;
  placeTeleportArrivals();
  EXPECT_TRUE(screenState.noticeText.empty());
  EXPECT_EQ(machineTeleports.exitNoticeEnd, 0);
}

TEST_F(MachineRules, ATokenBoughtInTheHubRaisesTheNextTokenMachinesPrice) {
  const int levelBefore = currentLevel.levelNumber;
  const platform_testing::AtScopeEnd cleanUp([&] {
    machineRunValues = {};
    currentLevel.levelNumber = levelBefore;
  });
  machineRunValues.hubTokens = 0;
  runMarks.currencyFloor = 0;
  for (const auto& [level, counted] : {std::pair{0, 1}, {3, 0}}) {
    currentLevel.levelNumber = level;
    runCounters[4].set(50);
    TokenMachine token(0, 8, false, rect(0, 0, 4, 2));
    const int before = machineRunValues.hubTokens;
    EXPECT_EQ(token.tokensBought, before);
    ASSERT_TRUE(machinePayment(player, token));
    EXPECT_EQ(machineRunValues.hubTokens, before + counted) << level;
  }
  TokenMachine next(0, 8, false, rect(0, 0, 4, 2));
  EXPECT_EQ(next.tokensBought, 1);
  EXPECT_EQ(next.price(), 4);
}

}  // namespace

namespace {

TEST_F(MachineLines, TheCharacterMachinePlaysItsSampleScene) {
  auto& m = add(new Machine(&world, 1, 24, false, kBox));
  const b2Fixture& zone = *m.getBody()->GetFixtureList();
  me.interactPressed = true;
  touchMachine(me, m, zone);
  EXPECT_EQ(queued(576), 1);
  EXPECT_EQ(sceneOnQueue(), "sample_sharp");
  // Another machine plays no scene.
  sceneScript.reset();
  auto& other16 = add(new Machine(&world, 1, 16, false, kBox));
  me.interactPressed = true;
  touchMachine(me, other16, *other16.getBody()->GetFixtureList());
  EXPECT_EQ(queued(576), 1);
  EXPECT_EQ(sceneOnQueue(), "");
}

TEST_F(MachineLines, APodsCharacterChangeKeepsThePlaceFixesTheLoadoutAndRemembersTheCharacter) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    ensureLoadoutItem = nullptr;
    saveRecords.deferredActions[2] = 0;
    deleteFamiliars(me);  // its shooter
  });
  static std::vector<std::pair<int, int>> loadouts;
  loadouts.clear();
  ensureLoadoutItem = [](int player, int character) { loadouts.emplace_back(player, character); };
  options.rememberedCharacter = 0;
  saveRecords.deferredActions[2] = 0;
  SpawnEntry box;
  for (const b2Vec2& v : kBox) box.outline.push_back({v.x, v.y});
  Charsel pod(1, 42, box);
  Machine zoneOwner(&world, 1, 16, false, kBox);
  me.character = 0;
  me.setPosition(b2Vec2(12, 1));
  me.interactPressed = true;
  touchMachine(me, pod, *zoneOwner.getBody()->GetFixtureList());
  EXPECT_EQ(me.character, 1);
  EXPECT_EQ(me.getPosition(), b2Vec2(12, 1));
  EXPECT_EQ(me.items, std::vector<int>{30});  // the character's starting item
  EXPECT_EQ(loadouts, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(options.rememberedCharacter, 1);
  EXPECT_EQ(saveRecords.deferredActions[2], 1);  // the options are saved
}

TEST_F(MachineLines, TheMiniTutorialStartsOnTheRunsFirstStageUntilItIsComplete) {
  // The run's first stage is level 1 whatever its theme (the stage number).
  const platform_testing::Restore keep(currentLevel.levelNumber, runCourse.runStageNumber,
                                       miniTutorialComplete);
  const struct {
    int level, theme;
    bool complete, starts;
  } cases[] = {{1, 5, false, true},
               {1, 1, false, true},
               {1, 6, true, false},
               {2, 5, false, false},
               {0, 10, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    sceneScript.reset();
    currentLevel.levelNumber = c.level;
    runCourse.runStageNumber = c.theme;
    miniTutorialComplete = c.complete;
    EXPECT_EQ(startMiniTutorial(), c.starts);
    EXPECT_EQ(sceneOnQueue(), c.starts ? "tutorial_mini" : "");
  }
}

TEST_F(MachineLines, TheLevelEndMarksTheCampaignLevelThenCapturesAndSavesIt) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    campaign.slots[1] = {};
    campaign.setCurrentSlot(-1);
    campaign.slotsHeld = false;
    saveRecords.deferredActions[6] = 0;
    currentLevel.levelNumber = -1;
  });
  const struct {
    const char* name;
    int mode, role, level;
    bool marked, captured;
  } cases[] = {
      {"a campaign level", 5, 0, 2, true, true},
      {"the campaign's hub", 5, 0, 0, false, true},
      {"a co-op client", 5, 2, 2, false, false},
      {"outside the campaign", 0, 0, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    campaign.setCurrentSlot(1);
    CampaignSlot& slot = campaign.slots[1];
    slot = {};
    slot.levels.resize(3);
    slot.levelCount = 3;
    campaign.slotsHeld = false;
    saveRecords.deferredActions[6] = 0;
    playMode.gameMode = c.mode;
    netSession.role = c.role;
    currentLevel.levelNumber = c.level;
    levelEndStep();
    EXPECT_EQ((slot.levels[1].flags & 4) != 0, c.marked);
    EXPECT_EQ(campaign.slotsHeld, c.captured);
    EXPECT_EQ(slot.players.size(), c.captured ? players.size() : 0u);
    EXPECT_EQ(saveRecords.deferredActions[6], c.captured ? 1 : 0);
  }
}

}  // namespace
