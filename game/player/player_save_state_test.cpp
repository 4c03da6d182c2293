// The saves' records taken from live players and the running game and put
// back: player details by variant, the run save's capture and apply through
// its files, and the campaign's capture, resume and co-op records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/core/test_support.h"
#include "game/enemies/familiar.h"
#include "game/level/level_services.h"
#include "game/player/player_tuning.h"
#include "game/run/item_effects.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/run/test_support.h"
#include "game/saves/campaign.h"
#include "game/saves/player_details.h"
#include "game/saves/run_save.h"
#include "game/saves/save_bytes.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"

// Readable failures: the fields of a record.
void PrintTo(const PlayerDetails& d, std::ostream* os) {
  *os << "character " << d.character << ", taken";
  for (auto id : d.takenItems) *os << ' ' << id;
  *os << ", owned";
  for (const auto& o : d.ownedItems) *os << ' ' << o.id << (o.active ? "+" : "-");
  *os << ", slot " << d.firstSlotItem << ", powers";
  for (auto v : d.powers) *os << ' ' << v;
  *os << ", stats";
  for (auto v : d.stats.values) *os << ' ' << v;
  *os << ", health " << d.health << ", energy " << d.energy << ", armour " << d.armour << ", charges";
  for (const auto& f : d.familiarCharges) *os << ' ' << f.charge << '/' << f.maxCharge << (f.used ? "u" : "");
  *os << ", used";
  for (bool u : d.familiarUsed) *os << ' ' << u;
}

namespace {

constexpr std::int64_t kBaseHealth = kPlayerBaseHealth;

// A list of players that owns them, as the world's list does.
struct PlayerList {
  sPlayer& add(int character, bool local = true) {
    auto* p = list.push_back(std::make_unique<sPlayer>());
    p->local = local;
    p->character = character;
    p->setCharacter(character, 1, 0);
    return *p;
  }
  Familiar& attach(sPlayer& p, int type) {
    auto* f = p.familiars.push_back(std::make_unique<Familiar>());
    f->type = static_cast<std::int16_t>(type);
    familiars.push_back(f);
    return *f;
  }
  OwnedList<sPlayer> list;  // each player takes its familiars
  std::vector<Familiar*> familiars;
};

// A played character-2 player: the start weapon in its first slot, general
// items, an instant item and two parts, powers, stat bonuses and three
// familiars, every list in the order a run gives it.
void playCharacter2(PlayerList& players, sPlayer& p) {
  p.applyItemList(14);
  p.pickUpItem(500, 0, 0, 0, 0);
  p.pickUpItem(433, 0, 0, 0, 0);
  p.pickUpItem(16, 8, 0, 0, 0);
  p.deactivateItem(16);
  p.pickUpItem(17, 8, 0, 0, 0);
  p.powerList[0] = 161;
  p.powerList[3] = 170;
  p.statBonus = {2000, 1000, 5, 6, 7, 8, 9};
  p.maxHp += 2000;
  p.maxEnergy += 1000;
  p.bonusStats = {5, 6, 7, 8};
  p.hp = 6000;  // below the raised maximum, so that it is kept as it is
  p.energy = 7000;
  p.shield = 2500;
  Familiar& fetcher = players.attach(p, 2);
  fetcher.maxCharge = 5, fetcher.charge = 3;
  players.attach(p, 6).used = true;
  players.attach(p, 1);  // not kept
  Familiar& second = players.attach(p, 9);
  second.maxCharge = 200, second.charge = 200, second.used = true;
}

PlayerDetails throughRunBlock(const PlayerDetails& d) {
  SaveWriter out;
  d.writeBlock(out, PlayerDetails::Form::Run);
  SaveReader in(out.bytes);
  PlayerDetails back;
  back.readBlock(in, PlayerDetails::Form::Run, kRunSaveVersion);
  return back;
}

TEST(PlayerRecords, ALivePlayerComesBackFromItsRunBlock) {
  PlayerList before;
  sPlayer& p = before.add(2);
  playCharacter2(before, p);
  const PlayerDetails d = PlayerDetails::fromPlayer(p, PlayerDetails::Form::Run);
  EXPECT_EQ(d.takenItems, (std::vector<std::int32_t>{14, 500, 433, 16, 17}));
  EXPECT_EQ(d.ownedItems, (std::vector<OwnedItem>{{16, false}, {17, true}}));
  EXPECT_EQ(d.firstSlotItem, 14);
  EXPECT_EQ(d.familiarCharges, (std::vector<FamiliarCharge>{{5, 3, false}, {200, 200, true}}));
  EXPECT_EQ(d.familiarUsed, std::vector<bool>{true});
  EXPECT_EQ(d.health, 6000);
  EXPECT_EQ(d.armour, 2500);
  // The campaign form leaves health, energy, armour and the familiars out.
  const PlayerDetails c = PlayerDetails::fromPlayer(p, PlayerDetails::Form::Campaign);
  EXPECT_EQ(c.health, 8000);
  EXPECT_TRUE(c.familiarCharges.empty() && c.familiarUsed.empty());
  EXPECT_EQ(c.takenItems, d.takenItems);

  // The file keeps no weapon (3) or part (8): the first slot and the owned
  // list give them back.
  const PlayerDetails read = throughRunBlock(d);
  EXPECT_EQ(read.takenItems, (std::vector<std::int32_t>{500, 433}));
  PlayerList after;
  sPlayer& q = after.add(read.character);
  after.attach(q, 2);
  after.attach(q, 6);
  after.attach(q, 1);
  after.attach(q, 9);
  read.applyTo(q, PlayerDetails::Variant::Run);
  PlayerDetails back = d;
  back.stats.values[6] = 0;  // the run block has six stats
  EXPECT_EQ(PlayerDetails::fromPlayer(q, PlayerDetails::Form::Run), back);
  EXPECT_EQ(q.maxHp, kBaseHealth + 2000);
  EXPECT_EQ(q.bonusStats, p.bonusStats);
  EXPECT_FALSE(after.familiars[1]->visible);  // a used familiar is hidden
  EXPECT_FALSE(after.familiars[3]->visible);
  EXPECT_TRUE(after.familiars[0]->visible);
  // The instant item is taken again without its effect running twice; the
  // owned parts are picked up again, which applies them.
  EXPECT_EQ(q.itemsSeen, (std::vector<int>{14, 500, 16, 17}));

  // Without a file the weapon and the part in the taken list are applied.
  PlayerList direct;
  sPlayer& r = direct.add(2);
  d.applyTo(r, PlayerDetails::Variant::Run);
  EXPECT_EQ(r.items, (std::vector<int>{14, 14, 500, 433, 16, 17, 16, 17}));
}

// Character 1's default item 30 is in its record too: a restored run owns it
// once, with the record's switch; a second copy taken in play stays.
TEST(PlayerRecords, ARestoredCharacterOneOwnsItsDefaultItemOnce) {
  const auto owned30 = [](const sPlayer& p) {
    std::vector<bool> active;
    for (const sPlayer::InventoryEntry& e : p.inventory)
      if (e.id == 30) active.push_back(e.active);
    return active;
  };
  struct Case {
    const char* name;
    int extraCopies;
    bool switchedOff;
    std::vector<bool> expected;
  };
  for (const Case& c :
       {Case{"the default alone", 0, false, {true}}, Case{"the default switched off", 0, true, {false}},
        Case{"a second copy taken", 1, false, {true, true}}}) {
    SCOPED_TRACE(c.name);
    PlayerList before;
    sPlayer& p = before.add(1);
    for (int i = 0; i < c.extraCopies; ++i) p.pickUpItem(30, itemCategory(30), 0, 0, 0);
    if (c.switchedOff) p.deactivateItem(30);
    const PlayerDetails read = throughRunBlock(PlayerDetails::fromPlayer(p, PlayerDetails::Form::Run));
    PlayerList after;
    sPlayer& q = after.add(read.character);  // setCharacter with the defaults
    read.applyTo(q, PlayerDetails::Variant::Run);
    EXPECT_EQ(owned30(q), c.expected);
    EXPECT_EQ(std::count(q.items.begin(), q.items.end(), 30), 1 + c.extraCopies);
  }
}

// A record's taken items come back as taking them in play does, but for
// their effect, which runs once (an instant item's not again): the peak
// statistics each taking may raise are raised.
TEST(PlayerRecords, TakenItemsComeBackWithTheirEffectOnceAndRaiseThePeaks) {
  const auto savedStatistics = saveRecords.statistics;
  const int savedBlock = saveRecords.statisticsBlock;
  const platform_testing::AtScopeEnd restore([&] {
    saveRecords.statistics = savedStatistics;
    saveRecords.statisticsBlock = savedBlock;
  });
  saveRecords.statisticsBlock = 0;
  for (StatRecord& r : saveRecords.statistics) r.value = 0;
  PlayerDetails d;
  d.character = 2;
  d.takenItems = {kItemMoreEnemies, 433};
  d.health = 3000;
  PlayerList players;
  sPlayer& p = players.add(2);
  const int enemiesBefore = p.extraEnemies;
  ASSERT_EQ(saveRecords.statistics[8].value, 0u);
  d.applyTo(p, PlayerDetails::Variant::Run);
  EXPECT_EQ(p.extraEnemies, enemiesBefore + 3);
  EXPECT_EQ(p.items, (std::vector<int>{d.firstSlotItem, kItemMoreEnemies, 433}));
  // The health peak is the health the player had when it took them.
  EXPECT_EQ(saveRecords.statistics[8].value, static_cast<std::uint32_t>(kBaseHealth / 1000));
  EXPECT_EQ(p.hp, 3000);
}

TEST(PlayerRecords, CharacterFourKeepsItsWeaponsInEightSlots) {
  PlayerList before;
  sPlayer& p = before.add(4);
  ASSERT_EQ(p.slotItems.size(), 8u);
  p.slotItems = {14, 41, 42, 43, 44, 45, 46, 47};
  p.powerList[0] = 150;
  const PlayerDetails d = PlayerDetails::fromPlayer(p, PlayerDetails::Form::Run);
  EXPECT_EQ(d.powers, (std::array<std::int32_t, 12>{150, 41, 42, 43, 44, 45, 46, 47, 47, 47, 47, 47}));
  PlayerList after;
  sPlayer& q = after.add(4);
  throughRunBlock(d).applyTo(q, PlayerDetails::Variant::Run);
  EXPECT_EQ(q.slotItems, p.slotItems);
  EXPECT_EQ(q.powerList, p.powerList);  // entries past the first stay empty
  EXPECT_TRUE(q.items.empty());
  EXPECT_EQ(PlayerDetails::fromPlayer(q, PlayerDetails::Form::Run), d);
}

TEST(PlayerRecords, TheThreeVariantsDifferAsTheirCallersNeed) {
  PlayerDetails d;
  d.character = 4;
  d.firstSlotItem = 50;
  d.powers = {150, 41, 42, 43, 44, 45, 46, 47, 0, 0, 0, 0};
  d.stats.values = {-200000, -5000, 1, 2, 3, 4, 0x100000007};
  d.familiarUsed = {true};
  struct Case {
    PlayerDetails::Variant variant;
    std::int64_t maxHp, hp;
    std::int32_t counter;
    bool slots, familiars;
  };
  const Case cases[] = {
      {PlayerDetails::Variant::Run, 0, 0, 0, true, true},
      {PlayerDetails::Variant::CampaignResume, 1000, 1000, 7, true, false},
      {PlayerDetails::Variant::CampaignCoop, 1000, 1000, 7, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.variant));
    PlayerList players;
    sPlayer& p = players.add(4);
    Familiar& f = players.attach(p, 6);
    d.applyTo(p, c.variant);
    EXPECT_EQ(p.maxHp, c.maxHp);
    EXPECT_EQ(p.hp, c.hp);
    // The record's energy, 8000, is over the lowered maximum and comes back as it.
    EXPECT_EQ(p.maxEnergy, kPlayerBaseEnergy - 5000);
    EXPECT_EQ(p.energy, kPlayerBaseEnergy - 5000);
    EXPECT_EQ(p.bonusCounter, c.counter);
    EXPECT_EQ(p.bonusStats, (std::array<std::int64_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(p.statBonus, d.stats.values);
    EXPECT_EQ(p.slotItem(3), c.slots ? 43 : 0);
    EXPECT_EQ(p.slotItem(0), 50);  // the slot path or the weapon given
    EXPECT_EQ(p.items, c.slots ? std::vector<int>{} : std::vector<int>{50});
    EXPECT_EQ(p.powerList[1], c.slots ? 0 : 41);
    EXPECT_EQ(f.used, c.familiars);
  }
  // A stat bonus from a damaged file saturates instead of overflowing.
  PlayerDetails huge;
  huge.stats.values[0] = INT64_MAX;
  PlayerList players;
  sPlayer& p = players.add(0);
  huge.applyTo(p, PlayerDetails::Variant::Run);
  EXPECT_EQ(p.maxHp, INT64_MAX);
}

// The run's live state and players, set from one value so that a restored
// game can be compared with the one that was saved.
class RunState : public ::testing::Test {
 protected:
  void SetUp() override {
    runSave.record = {};
    std::filesystem::create_directories(game.folder.path() / "docs/Zarn");
  }
  void TearDown() override {
    runSave.record = {};
    resetLive();
  }
  // The live run as a new process has it.
  static void resetLive() {
    runStages.stageHistory.clear();
    stageUses.clear();
    runValues.runItemCounters.fill(0);
    runValues.runItemFlags.fill(false);
    clearSkulls();
    runCourse.runSeed = 0;
    runCourse.rolledSeed = 0;
    runState.retryCount = 0;
    playMode.gameMode = 0;
    playMode.runPlayerCount = 1;
    currentLevel.levelNumber = -1;
    gameClocks.runClock = 0;
    runRules.runParty = {};
    saveRecords.statisticsBlock = 0;
    runValues.rerollCount = 0;
  }
  void playRun() {
    restoreFirstCounter(-5);
    restoreSecondCounter(1000);
    secondCounterExtra = 234;
    runCourse.runSeed = 5'1234567890LL;
    gameClocks.runClock = 3600123.75;
    runStages.stageHistory = {1, 10, 4};
    for (int i = 0; i < 4; ++i)
      runStages.stageRecords[i].stageId = 12 + i, runStages.stageRecords[i].theme = i;
    runValues.runItemCounters[0] = 300;
    runValues.runItemCounters[5] = 7;
    runValues.runItemFlags[3] = runValues.runItemFlags[600] = true;
    runState.retryCount = 200;
    playMode.gameMode = 3;
    playMode.runPlayerCount = 2;
    playCharacter2(players, players.add(2));
    sPlayer& second = players.add(5);
    second.applyItemList(14);
    second.pickUpItem(600, 0, 0, 0, 0);
    players.add(1, false);  // a co-op guest is not saved
  }

  zarn::testing::CoreFolder game;
  zarn::testing::LogCapture log;
  PlayerList players;
};

TEST_F(RunState, ASavedRunComesBackAfterARestart) {
  playRun();
  runSave.capture(players.list);
  const RunSaveRecord captured = runSave.record;
  EXPECT_TRUE(captured.pending);
  EXPECT_EQ(captured.playerCount, 2);
  EXPECT_EQ(captured.secondCounter, 1234);
  EXPECT_EQ(captured.seed, 5'1234567890ULL);
  EXPECT_EQ(captured.playTime, 3600123u);
  EXPECT_EQ(captured.stageChoices[3], (StageChoice{15, 3}));
  EXPECT_FALSE(log.contains("SAVEWARNING: playerCount != numPlayers"));
  ASSERT_TRUE(runSave.write());

  // A restart: nothing pending, the game as a new process finds it.
  resetLive();
  runSave.record = {};
  ASSERT_TRUE(runSave.startLoad());
  ASSERT_EQ(runSave.loadProbe(), 3);
  ASSERT_TRUE(runSave.load());
  PlayerList restored;
  restored.add(0);
  for (int type : {2, 6, 1, 9}) restored.attach(*restored.list[0], type);
  secondCounterExtra = 99;
  runSave.apply(restored.list);

  EXPECT_FALSE(runSave.record.pending);
  ASSERT_EQ(restored.list.size(), 2u);  // the second player is made
  EXPECT_EQ(firstCounterValue(), -5);
  EXPECT_EQ(secondCounterValue(), 1234);
  EXPECT_EQ(secondCounterExtra, 0);
  EXPECT_EQ(runCourse.runSeed, 5'1234567890LL);
  EXPECT_EQ(runCourse.rolledSeed, 1234567890u);
  EXPECT_TRUE(isSkullActive(0) && isSkullActive(2) && !isSkullActive(1));
  EXPECT_EQ(gameClocks.runClock, 3600123.0);
  EXPECT_EQ(playMode.runPlayerCount, 2);
  EXPECT_EQ(saveRecords.statisticsBlock, 2);
  EXPECT_TRUE(runRules.runParty.character2or3 && runRules.runParty.otherCharacter &&
              runRules.runParty.character5);
  EXPECT_FALSE(runRules.runParty.character4);
  EXPECT_EQ(currentLevel.levelNumber, 2);
  EXPECT_EQ(runStages.stageHistory, (std::vector<std::int32_t>{1, 10, 4}));
  EXPECT_EQ(stageUses, (std::map<int, std::int16_t>{{1, 1}, {4, 1}, {10, 1}}));
  EXPECT_EQ(runStages.stageRecords[2].stageId, 14);
  EXPECT_EQ(runValues.runItemCounters[0], 255);  // counters are capped at a byte
  EXPECT_EQ(runValues.runItemCounters[5], 7);
  EXPECT_TRUE(runValues.runItemFlags[3]);
  EXPECT_FALSE(runValues.runItemFlags[600]);  // flags past 511 are not stored
  EXPECT_EQ(runState.retryCount, 127);
  EXPECT_EQ(playMode.gameMode, 3);

  // Saved again, the run is the one that was saved, but for those losses.
  playMode.runPlayerCount = 2;
  runSave.capture(restored.list);
  RunSaveRecord expected = captured;
  // The rebuild took the familiars the player had before the load: only the
  // items that bring familiars make them again (none here), so their charges
  // have nothing to go to (PlayerRecords shows the charges coming back).
  EXPECT_TRUE(restored.list[0]->familiars.empty());
  expected.players[0].familiarCharges.clear();
  expected.players[0].familiarUsed.clear();
  expected.itemCounters[0] = 255;
  expected.itemFlags[600] = false;
  expected.modeValue = 127;
  expected.players[0].stats.values[6] = 0;
  EXPECT_EQ(runSave.record.players[0], expected.players[0]);
  EXPECT_EQ(runSave.record, expected);
}

TEST_F(RunState, ACountMismatchWarnsAndAnEmptyRecordGivesDefaultPlayers) {
  players.add(0);
  playMode.runPlayerCount = 2;
  runSave.capture(players.list);
  EXPECT_TRUE(log.contains("SAVEWARNING: playerCount != numPlayers"));
  EXPECT_EQ(runSave.record.playerCount, 1);

  // A co-op guest leaves the list; with a count of two and one record the
  // second player is made as character 0 with nothing else.
  PlayerList list;
  list.add(3);
  list.add(1, false);
  runSave.apply(list.list);
  ASSERT_EQ(list.list.size(), 1u);
  EXPECT_EQ(list.list[0]->character, 0);
  runSave.record.playerCount = 2;
  runSave.apply(list.list);
  ASSERT_EQ(list.list.size(), 2u);
  EXPECT_EQ(list.list[1]->character, 0);
  EXPECT_TRUE(list.list[1]->items.empty());
  EXPECT_EQ(currentLevel.levelNumber, -1);
}

// A damaged run file that still verifies (its check file made from the damaged
// bytes) is read and applied like any other: whatever the bytes say, applying
// it stays inside the game's tables and leaves one or two players.
TEST_F(RunState, ADamagedRecordThatVerifiesIsAppliedWithinBounds) {
  playRun();
  runSave.capture(players.list);
  const std::vector<std::uint8_t> golden = runSave.image();
  auto applyImage = [&](const std::vector<std::uint8_t>& bytes) {
    runSave.record = {};
    runSave.read(bytes);
    PlayerList restored;
    restored.add(0);
    runSave.apply(restored.list);
    ASSERT_GE(restored.list.size(), 1u);
    ASSERT_LE(restored.list.size(), 2u);
    ASSERT_FALSE(runSave.record.pending);
    resetLive();
  };
  for (std::size_t n = 0; n < golden.size(); n += 7) {
    SCOPED_TRACE(n);
    applyImage(std::vector<std::uint8_t>(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)));
  }
  for (std::size_t i = 0; i < golden.size(); i += 5) {
    SCOPED_TRACE(i);
    for (std::uint8_t mask : {std::uint8_t{0xFF}, std::uint8_t{0x80}}) {
      std::vector<std::uint8_t> flipped = golden;
      flipped[i] ^= mask;
      applyImage(flipped);
    }
  }
}

// A solo run's statistics block follows its player's character, and a
// character-4 record marks that character present.
TEST_F(RunState, ASoloRunTakesItsStatisticsBlockFromItsCharacter) {
  struct Case {
    int character, block;
    bool character4;
  };
  for (const Case c :
       {Case{1, 1, false}, Case{5, 3, false}, Case{4, 4, true}, Case{2, 0, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(c.character);
    runSave.record = {};
    runSave.record.playerCount = 1;
    runSave.record.players.resize(1);
    runSave.record.players[0].character = c.character;
    PlayerList restored;
    restored.add(3);
    runSave.apply(restored.list);
    EXPECT_EQ(restored.list[0]->character, c.character);
    EXPECT_EQ(saveRecords.statisticsBlock, c.block);
    EXPECT_EQ(runRules.runParty.character4, c.character4);
    resetLive();
  }
}

class CampaignState : public RunState {
 protected:
  void SetUp() override {
    RunState::SetUp();
    campaign.slots = {};
    campaign.currentSlot = 1;
    campaign.slotsHeld = false;
    campaign.slotFileMask = 0;
    campaignMap.cells.clear();
  }
  void TearDown() override {
    RunState::TearDown();
    campaign.slots = {};
    campaign.currentSlot = -1;
    campaign.slotsHeld = false;
    campaign.slotFileMask = 0;
    zarn::testing::clearUpgradeLevels();
    runValues.rerollCount = 0;
    campaignMap.cells.clear();
  }
};

TEST_F(CampaignState, ANewCampaignCapturedWrittenAndResumed) {
  zarn::testing::setUpgradeLevel(2, 3);
  zarn::testing::setUpgradeLevel(15, 2);
  CampaignSlot& slot = campaign.slots[1];
  slot.players.resize(2);
  slot.itemCounters[4] = 9;
  campaign.startNewInSlot();
  EXPECT_EQ(slot.currency, 15);
  EXPECT_EQ(slot.rerolls, 2);
  EXPECT_EQ(slot.seed, 3u);
  EXPECT_EQ(slot.itemCounters[4], 0);
  EXPECT_TRUE(slot.players.empty());
  EXPECT_EQ(slot.playersToCreate, 0);
  campaign.restoreCounters();
  EXPECT_EQ(firstCounterValue(), 15);
  EXPECT_EQ(secondCounterValue(), 0);
  EXPECT_EQ(runValues.rerollCount, 2);

  playRun();
  playMode.gameMode = 5;
  runValues.rerollCount = 1;
  for (int i = 0; i < 32; ++i) slot.mapRecords.push_back({i, 10 * i, 600 + i, i == 9});
  slot.mapRecordCount = 32;
  slot.playersToCreate = 2;
  campaign.captureRun(players.list);
  EXPECT_TRUE(campaign.slotsHeld);
  EXPECT_EQ(campaign.slotFileMask, 2);
  // Every player is kept, the guest too.
  ASSERT_EQ(slot.players.size(), 3u);
  EXPECT_TRUE(log.contains("SAVEWARNING: playerCount != numPlayers"));
  slot.players.pop_back();
  slot.playerCount = 2;
  EXPECT_EQ(slot.currency, -5);
  EXPECT_EQ(slot.secondCounter, 1234);
  EXPECT_EQ(slot.rerolls, 1);
  EXPECT_EQ(slot.gameMode, 5);

  const std::vector<std::uint8_t> file = campaign.image();
  const CampaignSlot saved = slot;
  slot = {};
  ASSERT_TRUE(campaign.read(file));
  resetLive();
  PlayerList restored;
  restored.add(0);
  campaign.resume(restored.list);
  EXPECT_FALSE(campaign.slotsHeld);
  ASSERT_EQ(restored.list.size(), 2u);
  EXPECT_EQ(currentLevel.levelNumber, 0);
  EXPECT_EQ(firstCounterValue(), -5);
  EXPECT_EQ(secondCounterValue(), 1234);
  EXPECT_EQ(runValues.rerollCount, 1);
  EXPECT_EQ(runCourse.runSeed, 5'1234567890LL);
  EXPECT_EQ(gameClocks.runClock, 3600123.0);
  EXPECT_EQ(playMode.gameMode, 5);
  EXPECT_EQ(runState.retryCount, 0);
  EXPECT_EQ(runValues.runItemCounters[0], 255);
  EXPECT_EQ(saveRecords.statisticsBlock, 2);
  EXPECT_EQ(restored.list[1]->character, 5);
  EXPECT_EQ(restored.list[1]->items, (std::vector<int>{14, 600}));
  // The map of 32 records has 4 columns: cell 10 is row 3, column 2.
  ASSERT_EQ(campaignMap.cells.size(), 32u);
  EXPECT_EQ(campaignMap.cellNumber(3, 2), 10);
  EXPECT_TRUE(campaignMap.cellCleared(3, 2));
  EXPECT_EQ(campaignMap.cellKind(3, 2), 609);

  // Captured again, the slot is the one that was saved, but for the capped counter.
  playMode.runPlayerCount = 2;
  campaign.captureRun(restored.list);
  CampaignSlot expected = saved;
  expected.itemCounters[0] = 255;
  expected.itemFlags[600] = false;
  expected.fileSeen = slot.fileSeen;
  EXPECT_EQ(slot.players[0], expected.players[0]);
  EXPECT_EQ(slot, expected);
}

TEST_F(CampaignState, AFileOlderThanRerollsTakesThemFromTheUpgrades) {
  zarn::testing::setUpgradeLevel(15, 4);
  campaign.slots[1].rerolls = 9;
  std::vector<std::uint8_t> file = campaign.image();
  file[3] = 81;
  file.pop_back();
  campaign.slots[1] = {};
  ASSERT_TRUE(campaign.read(file));
  EXPECT_EQ(campaign.slots[1].rerolls, 4);
}

TEST_F(CampaignState, CapturesKeepTheRecordsTheRulesKeep) {
  players.add(1);
  playMode.runPlayerCount = 1;
  CampaignSlot& slot = campaign.slots[1];
  PlayerDetails partner;
  partner.character = 3;
  slot.players = {PlayerDetails{}, partner};
  campaign.captureRun(players.list);  // a solo run keeps the partner's record
  ASSERT_EQ(slot.players.size(), 2u);
  EXPECT_EQ(slot.players[0].character, 1);
  EXPECT_EQ(slot.players[1], partner);

  slot.players.push_back(partner);
  log.clear();
  campaign.captureRun(players.list);
  EXPECT_TRUE(log.contains("CAMPAIGNERROR: campaign playerdetails > 2"));
  EXPECT_EQ(slot.players.size(), 3u);

  campaign.setCurrentSlot(3);
  campaign.slotsHeld = false;
  campaign.captureRun(players.list);
  EXPECT_TRUE(log.contains("MAJOR CAMPAIGN ERROR: AC is 3"));
  EXPECT_FALSE(campaign.slotsHeld);
}

// A campaign file damaged in a way its reader cannot see (any single byte)
// resumes within bounds; one stored as a new campaign (no players to create)
// still starts with its first player.
TEST_F(CampaignState, ADamagedSlotThatStillReadsResumesWithinBounds) {
  playRun();
  playMode.gameMode = 5;
  CampaignSlot& slot = campaign.slots[1];
  for (int i = 0; i < 12; ++i) slot.mapRecords.push_back({i, 10 * i, 600 + i, i == 2});
  slot.mapRecordCount = 12;
  slot.playersToCreate = 2;
  campaign.captureRun(players.list);
  const std::vector<std::uint8_t> golden = campaign.image();
  int resumed = 0;
  for (std::size_t i = 0; i < golden.size(); i += 3) {
    SCOPED_TRACE(i);
    std::vector<std::uint8_t> flipped = golden;
    flipped[i] ^= 0xFF;
    slot = {};
    if (!campaign.read(flipped)) continue;
    PlayerList restored;
    restored.add(0);
    campaign.resume(restored.list);
    campaign.applyToPlayers(restored.list);
    ASSERT_GE(restored.list.size(), 1u);
    ASSERT_LE(restored.list.size(), 2u);
    ++resumed;
    resetLive();
    campaignMap.cells.clear();
  }
  EXPECT_GT(resumed, 0);

  slot = {};
  ASSERT_TRUE(campaign.read(golden));
  slot.playersToCreate = 0;
  PlayerList fresh;
  fresh.add(0);
  campaign.resume(fresh.list);
  EXPECT_EQ(fresh.list.size(), 1u);
  EXPECT_EQ(playMode.runPlayerCount, 1);
}

TEST_F(CampaignState, AJoiningPartnerTakesTheSecondRecord) {
  CampaignSlot& slot = campaign.slots[1];
  PlayerDetails partner;
  partner.character = 4;
  partner.firstSlotItem = 50;
  partner.powers[1] = 41;
  partner.stats.values[6] = 3;
  slot.players = {PlayerDetails{}, partner};
  PlayerList list;
  sPlayer& first = list.add(2);
  first.pickUpItem(500, 0, 0, 0, 0);
  campaign.applyToPlayers(list.list);  // one player: nothing to do
  EXPECT_EQ(first.items, std::vector<int>{500});
  sPlayer& second = list.add(0);
  campaign.applyToPlayers(list.list);
  EXPECT_EQ(first.items, std::vector<int>{500});
  EXPECT_EQ(second.character, 4);
  // The co-op variant has no slot path for character 4.
  EXPECT_EQ(second.powerList[1], 41);
  EXPECT_EQ(second.slotItem(0), 50);
  EXPECT_EQ(second.bonusCounter, 3);
}

}  // namespace
