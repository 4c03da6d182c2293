/*
 * Builds one-tile entries of chosen kinds through buildObject and checks the class of the new
 * object, the room lists it joined and the level globals it changed. The fixture keeps one set of
 * world lists, one room and one enemy list for a whole test, so objects pile up over successive
 * builds, and a test that counts them compares sizes or clears the list first. The pass also reads
 * and writes globals such as the gate marks, the slot streak and the bolt pair id. SetUp gives
 * these known values, and several tests put further globals back through a scope guard.
 */
#include "game/levelgen/object_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <typeindex>
#include <typeinfo>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/core/text_tables.h"
#include "game/fx/fx_test_support.h"
#include "game/level/bonus_marks.h"
#include "game/level/level_services.h"
#include "game/level/room_queries.h"
#include "game/level/test_support.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/shops.h"
#include "game/levelgen/test_support.h"
#include "game/objects/blocks.h"
#include "game/objects/boss_gate.h"
#include "game/objects/object_services.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/run/unlock_queries.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"

namespace {

// The objects are built with their art, as in a level.
class ObjectPass : public fx_testing::WithArt {
 protected:
  // The marks are cleared because a gate mark left set by an earlier test would keep the next gate
  // from being built. Level 3 in mode 0 is the plain case that tests depart from.
  void SetUp() override {
    WithArt::SetUp();
    currentLevel.levelNumber = 3;
    playMode.gameMode = 0;
    placementValues.minibossGatePlaced = placementValues.challengeTeleporterPlaced =
        levelMarks.bonusMarksMade = false;
    slotStreak = 0;
    nextBoltPairId = 0;
    levelRandomTables.levelRandomTable.clear();
  }
  // The lists are emptied before the base class tears down, since the objects in them were built
  // with the art it set up.
  void TearDown() override {
    go.machines.clear();
    foregroundPieces(go).clear();
    go.players.clear();
    levelRandomTables.levelRandomTable.clear();
    WithArt::TearDown();
  }
  // A one-tile object entry of the kind at (x, y) (its bottom edge at y).
  static SpawnEntry entry(int kind, float x = 10, float y = 5, int intF = 0) {
    return zarn::testing::objectEntry(kind, x, y, intF);
  }
  // The fixture's own enemies go in by reference, so a test can fill them beforehand and see what
  // a fight shrine took out.
  void build(const SpawnEntry& e, bool client = false, bool host = false) {
    buildObject(e, &room, go, client, host, enemies);
  }
  // The room lists (1 to 7) that hold the object.
  std::set<int> listsOf(const sObj* o) const {
    // An empty set means that the object is in none of the seven lists, which is what the Endgame
    // row expects.
    std::set<int> out;
    // Index i stands for list i + 1, so room.objects[3], which the polygon test reads directly, is
    // list 4 here.
    for (int i = 0; i < 7; ++i)
      if (std::find(room.objects[i].begin(), room.objects[i].end(), o) != room.objects[i].end())
        out.insert(i + 1);
    return out;
  }
  // Null both for an empty list and for a newest object of another class, so a test can use it to
  // show that nothing was built. Objects of a class derived from T pass too.
  template <class T>
  T* last() {
    return go.machines.empty() ? nullptr : dynamic_cast<T*>(go.machines.back());
  }
  // Declared ahead of the level, lists and room, so it takes the old values before SetUp
  // overwrites them and is destroyed after those members, once their own clean-up can no longer
  // touch the globals.
  platform_testing::Restore<int, int, bool, bool, bool, std::int32_t, std::int32_t> kept_{
      currentLevel.levelNumber,
      playMode.gameMode,
      placementValues.minibossGatePlaced,
      placementValues.challengeTeleporterPlaced,
      levelMarks.bonusMarksMade,
      slotStreak,
      nextBoltPairId};
  zarn::testing::LevelFolder level;
  WorldLists go;
  Room room;
  std::vector<EnemySpawn> enemies;
};

// Runs all rows in one level without clearing, so a mark set by one row stays set for the rows
// after it. The teleporter row must stay first, because the checks at the end read it as
// go.machines[0].
TEST_F(ObjectPass, KindsBuildTheirClassesIntoTheirLists) {
  struct Case {
    int kind;
    std::type_index type;
    std::set<int> lists;
    // With -1 the kind check is skipped, which rows of classes other than machines need, as the
    // check casts to Machine without testing the type.
    int machineKind = -1;
  };
  const std::vector<Case> cases = {
      {5, typeid(Teleporter), {1}},
      {30, typeid(BossGate), {1}},
      {35, typeid(MinibossGate), {1}},
      {37, typeid(ChaseGateTrigger), {1}, 40},
      {36, typeid(CombatGate), {1}},
      {86, typeid(ProtoScreen), {1}},
      {87, typeid(IdleDoodad), {5}},
      {64, typeid(LinearPlatform), {1}},
      {362, typeid(LogPlatform), {1, 5}},
      {360, typeid(GearPlatform), {1, 5}},
      {363, typeid(PendulumPlatform), {1, 5}},
      {80, typeid(DonutLift), {1}},
      {81, typeid(PhaseBlock), {5}},
      {82, typeid(PathBlock), {1}},
      {366, typeid(StrikeBlock), {1}},
      {354, typeid(StrikeActivator), {5}},
      {358, typeid(StrikeActivator), {1}},
      {365, typeid(FaithBlock), {1}},
      {368, typeid(Reflector), {1}},
      {369, typeid(ArrowPlatform), {1}},
      {370, typeid(LaserPlatform), {1}},
      {28, typeid(Belt), {1}},
      {357, typeid(WindLauncher), {1}},
      {56, typeid(Statplat), {1}},
      {356, typeid(CloudAura), {2}},
      {359, typeid(Upwind), {1}},
      {92, typeid(WindPlat), {1, 5}},
      {91, typeid(TrackPlat), {1}},
      {67, typeid(Machine), {1}, 1},
      {71, typeid(Machine), {1}, 13},
      {72, typeid(Machine), {1}, 1},
      {73, typeid(TokenMachine), {1}, 8},
      {383, typeid(Machine), {1}, 57},
      {6, typeid(ShopTeleporter), {1}, 35},
      {9, typeid(Machine), {1}, 38},
      {7, typeid(Machine), {1}, 36},
      {8, typeid(Machine), {1}, 37},
      {386, typeid(Machine), {1}, 61},
      {57, typeid(Machine), {1}, 59},
      {21, typeid(FakeTeleporter), {1}, 39},
      {391, typeid(Gasflame), {5}},
      {373, typeid(Charsel), {1, 5}, 45},
      {376, typeid(Charsel), {1, 5}, 44},
      {22, typeid(FightShrine), {1}, 46},
      {378, typeid(Machine), {1}, 48},
      {379, typeid(Lava), {1, 5}},
      {151, typeid(ECCrystal), {1}, 33},
      {47, typeid(ForceWall), {1}},
      {52, typeid(Endgame), {}},
      {53, typeid(Charsel), {1, 5}, 32},
      {54, typeid(Machine), {1}, 31},
      {1, typeid(sPolygon), {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::size_t before = go.machines.size();
    build(entry(c.kind));
    // Exactly one more object: a kind that builds nothing would otherwise have the previous row's
    // object checked in its place.
    ASSERT_EQ(go.machines.size(), before + 1);
    sObj* o = go.machines.back();
    // typeid of the dereferenced pointer gives the object's exact class, so a derived class does
    // not pass for its base: kind 6 has to be a ShopTeleporter, not just a Machine.
    EXPECT_EQ(std::type_index(typeid(*o)), c.type);
    EXPECT_EQ(listsOf(o), c.lists);
    if (c.machineKind >= 0) {
      EXPECT_EQ(static_cast<Machine*>(o)->machineKind, c.machineKind);
    }
  }
  // SetUp cleared both marks, so it was a row above that set them.
  EXPECT_TRUE(placementValues.challengeTeleporterPlaced);
  EXPECT_TRUE(levelMarks.bonusMarksMade);
  auto* teleporter = dynamic_cast<Teleporter*>(go.machines[0]);
  ASSERT_TRUE(teleporter);
  EXPECT_EQ(teleporter->flagWord, 0x10000000u);
  EXPECT_EQ(teleporter->fxId, 22);
}

TEST_F(ObjectPass, MarkersAndAnchorsBuildNothing) {
  for (const int kind : {397, 85, 68, 387, 371, 377, 48, 58, 49, 51}) build(entry(kind, 20, 8));
  // Kind 50 stands ten tiles right of the others, so the finale's end at 30.5 can be told from its
  // start at 20.5.
  build(entry(50, 30, 8));
  EXPECT_TRUE(go.machines.empty());
  // The middle of the marker's bottom edge.
  EXPECT_EQ(room.startPoint, (TilePoint{20.5f, 8}));
  EXPECT_EQ(room.checkpoint, (TilePoint{20.5f, 8}));
  EXPECT_TRUE(room.hasRoomCentre);
  // Unlike the start point, this anchor is not moved to the middle of the tile: the entry at (20,
  // 8) gives x 20 and y 8 + 1 = 9.
  EXPECT_EQ(room.protoItemAnchor, (TilePoint{20, 9}));
  // The finale camera's bounds.
  EXPECT_FLOAT_EQ(levelMarks.finaleStartX, 20.5f);
  EXPECT_FLOAT_EQ(levelMarks.finaleEndX, 30.5f);
  EXPECT_TRUE(levelLoad.explicitStart);
}

TEST_F(ObjectPass, ABadCampaignSlotShutsTheTeleporterAndSkipsThePodsQuietly) {
  // The population logs a bad slot once; the objects add no line of their own.
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.gameMode = 0;
    // The slot is not among the values the fixture restores, so it is put back here even if an
    // assertion ends the test early.
    campaign.currentSlot = -1;
  });
  playMode.gameMode = 5;
  // The slots run from 0 to 2, so 3 is the first number past them.
  campaign.currentSlot = 3;
  build(entry(16, 10, 5, 1));
  ASSERT_NE(last<Machine>(), nullptr);
  // Machine kind 50 is the shut teleporter; an open one is kind 49.
  EXPECT_EQ(last<Machine>()->machineKind, 50);
  const std::size_t machines = go.machines.size();
  build(entry(372));
  build(entry(374));
  EXPECT_EQ(go.machines.size(), machines);
  for (const std::string& l : level.log.lines()) EXPECT_EQ(l.find("CAMPAIGN ERROR"), std::string::npos) << l;
}

// The upgrade stations stand where the mode's memoria bank has something to
// spend (the campaign keeps its own bank), or once an upgrade was bought.
TEST_F(ObjectPass, UpgradeStationsStandWhereTheModesMemoriaHasSomethingToSpend) {
  // Taken before the first case, as every case overwrites the banks and both upgrade lists.
  const platform_testing::Restore<ProgressBanks, std::vector<UnlockEntry>, std::vector<UnlockEntry>> banks{
      progressBanks, unlockState.standardUpgrades, unlockState.campaignUpgrades};
  const struct {
    const char* name;
    int mode, standard, campaign, boughtLevel;
    bool built;
  } cases[] = {
      {"standard bank holds 1", 0, 1, 0, 0, true},
      {"both banks empty", 0, 0, 0, 0, false},
      {"only the campaign's bank, outside it", 0, 0, 4, 0, false},
      {"the campaign's bank, in the campaign", kGameModeCampaign, 0, 1, 0, true},
      {"only the standard bank, in the campaign", kGameModeCampaign, 5, 0, 0, false},
      {"an upgrade bought, banks empty", 0, 0, 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    playMode.gameMode = c.mode;
    progressBanks.memoriaStandard.amount = c.standard;
    progressBanks.memoriaCampaign.amount = c.campaign;
    // A single upgrade whose level is the case's: 0 stands for not bought. The campaign's list is
    // left empty, so a purchase can be found in the standard list alone.
    unlockState.standardUpgrades = {UnlockEntry{}};
    unlockState.standardUpgrades[0].level = c.boughtLevel;
    unlockState.campaignUpgrades.clear();
    for (const int kind : {75, 76}) {
      // Cleared for each kind, or a station built for kind 75 would make the check of kind 76
      // pass.
      go.machines.clear();
      build(entry(kind));
      EXPECT_EQ(last<MemoryIndex>() != nullptr, c.built) << "object kind " << kind;
    }
  }
}

TEST_F(ObjectPass, AClientBuildSkipsWhatTheHostsMessagesCreate) {
  for (const int kind : {70, 16, 6, 7, 8, 9, 54, 22, 29, 53}) build(entry(kind), true);
  EXPECT_TRUE(go.machines.empty());
  // Save-and-quit pods are no host's either.
  build(entry(53), false, true);
  EXPECT_TRUE(go.machines.empty());
  // A boss load gate on the host is a boss gate of kind 30.
  build(entry(29));
  auto* gate = last<BossGate>();
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->spawnKind, 30);
}

TEST_F(ObjectPass, OnlyTheFirstMinibossGateIsBuilt) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    // The fixture restores neither the level kind nor the defence gate values, so this guard does.
    levelValues.levelKind = 1;
    shopState.defGateMet = false;
  });
  build(entry(34));
  build(entry(34));
  EXPECT_EQ(go.machines.size(), 1u);
  EXPECT_TRUE(placementValues.minibossGatePlaced);
  // The list is global, so this count also needs the gates of earlier tests to have left it when
  // their objects were cleared.
  EXPECT_EQ(minibossGates.size(), 1u);
  // A defence gate closes and marks the gate point; in level kind 11 the rider's track too.
  levelValues.levelKind = 11;
  shopState.defGateMet = false;
  // Kind 35 goes ahead although the mark from kind 34 is already set. From x 40 the gate point
  // lies two tiles left, at 38, and the rider's track ends one tile right, at 41.
  build(entry(35, 40, 6));
  EXPECT_TRUE(last<MinibossGate>()->closed);
  EXPECT_EQ(shopState.defGatePoint, (TilePoint{38, 6}));
  EXPECT_TRUE(shopState.defGateMet);
  EXPECT_FLOAT_EQ(riderTrackX, 41);
}

TEST_F(ObjectPass, PolygonsTakeTheirKindsFlagWord) {
  // A spike wall is read as a room seal and a spike box.
  build(entry(39));
  build(entry(3));
  SpawnEntry boss = entry(10);
  build(boss);
  SpawnEntry quad = entry(1);
  quad.isObject = 0;
  build(quad);  // a tile's collision quad that is no object builds nothing
  // Kind 398 is built even with isObject 0, unlike the quad of kind 1 above, but it goes to the
  // foreground pieces instead of the object list.
  SpawnEntry front = entry(398);
  front.isObject = 0;
  build(front);
  ASSERT_EQ(go.machines.size(), 3u);
  // Compared as unsigned words, so that 0x80000000, whose top bit is set, is not taken for a
  // negative number.
  const auto flags = [&](std::size_t i) { return static_cast<std::uint32_t>(go.machines[i]->motionFlags); };
  EXPECT_EQ(flags(0), 0x80000000u);
  EXPECT_EQ(flags(1), 0x01000000u);
  EXPECT_EQ(flags(2), 0u);
  // Three polygons from the object list plus the foreground piece make four in list 4. The
  // foreground piece was built last, so it is at the back.
  EXPECT_EQ(room.objects[3].size(), 4u);
  ASSERT_EQ(foregroundPieces(go).size(), 1u);
  EXPECT_EQ(room.objects[3].back(), foregroundPieces(go)[0]);
}

// Each row sets the level, mode, streak and roll, builds one entry of kind 70, and checks the
// machine and the streak left behind. At level 3 in mode 0, a slot machine puts the streak back to
// 0 (2 becomes 0 in the second row), while another machine or none raises it from 0 to 1.
TEST_F(ObjectPass, ChanceSlots) {
  // guaranteedShops is not restored by the fixture, and left set it would turn later rolls into
  // slot machines: the roll 100 gives kind 1 without it and kind 5 with it.
  const platform_testing::AtScopeEnd cleanUp([&] { runValues.guaranteedShops = false; });
  struct Case {
    int level, mode, streak, roll;
    bool guaranteed;
    int machineKind;  // -1 none, 4 and 5 slot machines
    int streakAfter;
  };
  const Case cases[] = {
      // Machine kind 2 is built as kind 1.
      {1, 0, 0, 450, false, 1, 0},  // a slot at level 1 becomes kind 2
      {3, 0, 2, 400, false, 5, 0},  // w = 850
      {3, 0, 2, 999, false, 5, 0},
      {3, 0, 0, 100, false, 1, 1},
      {3, 0, 0, 720, false, 5, 0},
      {3, 0, 0, 950, false, -1, 1},  // c keeps 3: nothing
      {3, 0, 0, 100, true, 5, 0},
      {3, 5, 0, 100, true, -1, 0},  // the campaign turns 5 into 3 and keeps no
                                    // streak
      {3, 0, 0, 800, false, 1, 1},  // 7 needs 15 unlocked items
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    go.machines.clear();
    currentLevel.levelNumber = c.level;
    playMode.gameMode = c.mode;
    slotStreak = c.streak;
    runValues.guaranteedShops = c.guaranteed;
    // The table holds this one number, which makes the outcome of the roll known in advance.
    levelRandomTables.levelRandomTable = {c.roll};
    build(entry(70));
    if (c.machineKind < 0) {
      EXPECT_TRUE(go.machines.empty());
    } else {
      ASSERT_EQ(go.machines.size(), 1u);
      auto* m = static_cast<Machine*>(go.machines[0]);
      EXPECT_EQ(m->machineKind, c.machineKind);
      // Checks both ways: kind 5 has to be a SlotMachine, and the plain machine of kind 1 must not
      // be one.
      EXPECT_EQ(dynamic_cast<SlotMachine*>(m) != nullptr, c.machineKind == 5);
    }
    EXPECT_EQ(slotStreak, c.streakAfter);
  }
}

// Checks when kind 16 gives the open teleporter, machine kind 49, and when the shut one, 50. At
// level 3 the parameter 5 opens it and 6 does not; at level 0 even 9 opens it, unless the direct
// start flag is set.
TEST_F(ObjectPass, TheNextLevelTeleporterOpens) {
  // A full copy, because the loop below overwrites the stage id of every record.
  const RunStages keptStages = runStages;
  const platform_testing::AtScopeEnd cleanUp([&] {
    directStartFlag = false;
    runStages = keptStages;
  });
  // Every offered stage is of level kind 5: the open teleporter is labelled with its name.
  for (StageRecord& r : runStages.stageRecords) r.stageId = 13;
  auto& nameText = textTable.liveById[static_cast<std::size_t>(stageNameTextId(5))];
  // Has to come before the assignment below, or it would keep the test's name instead of the real
  // one.
  const platform_testing::Restore<std::u16string> keptName{nameText};
  nameText = u"SALT CAVES";
  // The expected text is passed through a label of its own, so whatever setText does to a string
  // is done to both sides of the comparison.
  MachineLabel stageName;
  stageName.setText(textById(stageNameTextId(5)));
  // With an empty name the comparison below could pass for a teleporter that has no label at all.
  ASSERT_FALSE(stageName.text.empty());
  struct Case {
    int level, param;
    bool direct;
    int machineKind;
  };
  const Case cases[] = {
      {9, 1, false, 49}, {3, 5, false, 49}, {3, 6, false, 50}, {0, 9, false, 49}, {0, 9, true, 50}};
  for (const Case& c : cases) {
    currentLevel.levelNumber = c.level;
    directStartFlag = c.direct;
    build(entry(16, 10, 5, c.param));
    EXPECT_EQ(last<Machine>()->machineKind, c.machineKind) << c.level << " " << c.param;
    if (c.machineKind == 49) {
      EXPECT_EQ(last<Machine>()->label.text, stageName.text);
    }
  }
}

// Covers kinds whose entry values are changed or shared out while building: a period, the offsets
// of a pair of posts, a statue's stage and a shrine's enemies. Objects stay in the list from one
// part to the next, so new ones are found from its back.
TEST_F(ObjectPass, DonutsBoltPairsStatuesAndShrines) {
  zarn::testing::ownAll(go.players, new sPlayer(nullptr, 1, 1, 0.1f, 1, -1, 0),
                        new sPlayer(nullptr, 2, 1, 0.1f, 1, -1, 0));
  SpawnEntry donut = entry(80);
  donut.period = 500;
  build(donut);
  // The entry's 500 is stored as 1500 in this level with two players.
  EXPECT_DOUBLE_EQ(last<DonutLift>()->spawn.period, 1500);

  // Distance 3 at 90 degrees: the second post three units up.
  SpawnEntry bolt = entry(93);
  bolt.value = 3;
  bolt.channel = 90;
  build(bolt);
  // One donut and two posts; this also keeps the index size() - 2 below from wrapping around.
  ASSERT_GE(go.machines.size(), 3u);
  const auto* first = static_cast<BoltPair*>(go.machines[go.machines.size() - 2]);
  const auto* second = static_cast<BoltPair*>(go.machines.back());
  // Works on a copy of the entry, as entryShiftWords needs a mutable one and may add an element
  // when there is none. The words are copied into the pair before that copy goes away.
  const auto shift = [](const BoltPair* p) {
    SpawnEntry e = p->entry;
    const std::int32_t* w = entryShiftWords(e);
    return std::make_pair(w[0], w[1]);
  };
  // The first post stands at offset (1, 0). The second adds the distance along the direction: 3 at
  // 90 degrees adds nothing to x and 3 to y, giving (1, 3).
  EXPECT_EQ(shift(first), std::make_pair(1, 0));
  EXPECT_EQ(shift(second), std::make_pair(1, 3));
  // The second post owns the pair: it draws the beam.
  EXPECT_TRUE(second->isOwner);
  EXPECT_TRUE(second->tileDrawable && second->endDrawable);
  // Both posts share one number: SetUp started the counter at 0, and a whole pair moves it by one.
  EXPECT_EQ(nextBoltPairId, 1);
  // Distance 6 at 0 degrees: offsets 1 and 7, the owner turned 450, its partner 630.
  struct BoltCase {
    int direction;
    float distance;
    std::pair<int, int> firstShift, secondShift;
  };
  // For the second row, 4 at -90 degrees adds 0 to x and -4 to y, so (1, 0) becomes (1, -4).
  const BoltCase boltCases[] = {
      {0, 6, {1, 0}, {7, 0}}, {-90, 4, {1, 0}, {1, -4}},  // a negative direction turns clockwise
  };
  for (const BoltCase& c : boltCases) {
    SpawnEntry b = entry(93);
    b.value = c.distance;
    b.channel = c.direction;
    build(b);
    const auto* one = static_cast<BoltPair*>(go.machines[go.machines.size() - 2]);
    const auto* owner = static_cast<BoltPair*>(go.machines.back());
    EXPECT_EQ(shift(one), c.firstShift) << c.direction;
    EXPECT_EQ(shift(owner), c.secondShift) << c.direction;
    // Less a full turn, 450 and 630 are 90 and 270, so the two posts are turned half a circle from
    // each other.
    if (c.direction == 0) {
      EXPECT_FLOAT_EQ(owner->angle, 450);
      EXPECT_FLOAT_EQ(one->angle, 630);
      EXPECT_EQ(owner->partner, one);
    }
  }

  // A statue of choice 2 shows stage record 2, its picture that stage's;
  // one past the stage limit is not built.
  runStages.stageRecords[2].stageId = 14;
  build(entry(45, 10, 5, 2));
  auto* statue = last<Statue>();
  ASSERT_TRUE(statue);
  EXPECT_EQ(statue->statueIndex, 14);
  EXPECT_TRUE(statue->showsPicture());
  EXPECT_EQ(listsOf(statue), std::set<int>{2});
  const std::size_t n = go.machines.size();
  build(entry(45, 10, 5, 6));
  EXPECT_EQ(go.machines.size(), n);
  // The stage records outlive the fixture, so the changed one is emptied again.
  runStages.stageRecords[2] = {};

  // A shrine takes the room's enemies but the hazards.
  EnemySpawn e;
  // The ids 5 and 12 go to the shrine in their old order, while 70 and 90 count as hazards and
  // stay in the room's entries.
  for (const int id : {5, 70, 12, 90}) {
    e.enemyId = id;
    enemies.push_back(e);
  }
  build(entry(22));
  auto* shrine = last<FightShrine>();
  ASSERT_TRUE(shrine);
  EXPECT_EQ(shrine->room, &room);
  ASSERT_EQ(shrine->captured.size(), 2u);
  EXPECT_EQ(shrine->captured[1].enemyId, 12);
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0].enemyId, 70);
}

TEST_F(ObjectPass, TutorialPromptsAndTheBonusTeleportersExit) {
  build(entry(84, 10, 5, 6));
  build(entry(84, 20, 5, 2));
  const auto* a = static_cast<TutorialPrompt*>(go.machines[0]);
  EXPECT_EQ(a->action, 10);  // message 6: the plus prompt
  EXPECT_TRUE(a->plusMode);
  EXPECT_EQ(static_cast<TutorialPrompt*>(go.machines[1])->action, 3);  // message 2
  // The prompt stands in the middle of its tile: (10, 5) plus half a tile each way.
  EXPECT_EQ(a->getPosition(), b2Vec2(10.5f, 5.5f));
  EXPECT_EQ(listsOf(a), std::set<int>{5});
  // The two prompts differ in list as well: the plus prompt is in list 5, the other in list 1.
  EXPECT_EQ(listsOf(go.machines[1]), std::set<int>{1});

  build(entry(8, 30, 5, 2));
  // Read from the built machine, because the room's exit is measured from where the machine ended
  // up, two units to its left.
  const b2Vec2 p = last<Machine>()->getPosition();
  EXPECT_TRUE(room.exitSet && room.exitValid);
  EXPECT_EQ(room.exit, (TilePoint{p.x - 2, p.y}));
}

// Each row names the animations of all doodads that an entry builds, but its effect id, list and
// shift belong to the last one. The entry's value picks the variant: kind 220 builds one doodad
// for 3 and two for 7, with the chain ahead of the clock.
TEST_F(ObjectPass, Decorations) {
  struct Case {
    int kind, v;
    std::vector<std::string> animations;  // of the doodads in list order
    int fx, list;
    b2Vec2 shift;  // of the last doodad from the entry's centre
  };
  const std::vector<Case> cases = {
      {142, 0, {"crystalblue5"}, 108, 1, {0, 0.5f}},
      {147, 1, {"crystalred4"}, 108, 5, {0, 1}},
      {220, 3, {"tallclockmiddleb"}, 111, 1, {0, 0.5f}},
      {220, 7, {"clockchain", "tallclockmiddleb"}, 111, 1, {0, 0.5f}},
      {277, 9, {""}, 114, 1, {0, 0}},
      {230, 0, {"gearshaftcross"}, 112, 1, {-0.5f, 0.5f}},
      {230, 21, {"gearshaftcross"}, 112, 1, {-0.5f, 0.5f}},
      {337, 17, {"tracegreenTdown"}, 115, 1, {0, 0}},
      {314, 1, {"shortceilingcapacitor01alt"}, 115, 1, {0, 0.25f}},
      {314, 2, {"shortceilingcapacitor02"}, 115, 1, {0, 1}},
      {290, 3, {""}, 114, 1, {0, 0}},
      {141, 0, {"cylindertop"}, 108, 1, {0, 0}},
      {141, 3, {"cylindertop"}, 108, 1, {0, 1}},
      {99, 0, {"", "lamp"}, 99, 1, {0, 1}},
      {247, 0, {"idle"}, 121, 2, {-0.5f, 12}},
      {105, 3, {"01floor"}, 107, 1, {0, 3}},
      {218, 0, {""}, 111, 1, {0, 0}},
  };
  // The stand-in art has none of the decorations' animations: each doodad takes
  // a drawable that shows whatever it is told to play (the fixture frees them).
  for (auto& prototype : fxRegistry.prototypes)
    prototype = std::make_unique<objects_testing::NamedDrawable>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.v);
    // The object list and the room's lists both start empty, so indexes count from 0 and listsOf
    // finds nothing from an earlier row.
    go.machines.clear();
    for (auto& l : room.objects) l.clear();
    build(entry(c.kind, 10, 5, c.v));
    ASSERT_EQ(go.machines.size(), c.animations.size());
    for (std::size_t i = 0; i < c.animations.size(); ++i) {
      auto* d = dynamic_cast<IdleDoodad*>(go.machines[i]);
      ASSERT_TRUE(d);
      ASSERT_TRUE(d->drawable);
      EXPECT_EQ(d->drawable->currentAnimationName(), c.animations[i]);
    }
    auto* d = static_cast<IdleDoodad*>(go.machines.back());
    EXPECT_EQ(d->fxId, c.fx);
    EXPECT_EQ(listsOf(d), std::set<int>{c.list});
    // Exact comparison works because the centre and the shifts are multiples of a quarter, which a
    // float holds without rounding.
    EXPECT_EQ(d->drawPosition() - b2Vec2(10.5f, 5.5f), c.shift);
  }
  // The table: three doodads, the last one not updated.
  go.machines.clear();
  build(entry(104));
  ASSERT_EQ(go.machines.size(), 3u);
  EXPECT_EQ(static_cast<IdleDoodad*>(go.machines[0])->animationIndex, 1);
  EXPECT_EQ(static_cast<IdleDoodad*>(go.machines[2])->animationIndex, 2);
  // The last doodad is the one left out of updating, so its switch must be 0.
  EXPECT_EQ(go.machines[2]->switchActive, 0);
  EXPECT_EQ(listsOf(go.machines[1]), std::set<int>{5});
  // Lab pieces carry their drawable flags and layers.
  build(entry(95));
  ASSERT_TRUE(last<IdleDoodad>()->drawable);
  EXPECT_TRUE(last<IdleDoodad>()->drawable->neverCull);
  EXPECT_TRUE(last<IdleDoodad>()->drawable->secondBatch);
  build(entry(302));
  EXPECT_EQ(last<IdleDoodad>()->drawOrder, 1);
  EXPECT_EQ(last<IdleDoodad>()->drawModeValue, 0);
}

}  // namespace
