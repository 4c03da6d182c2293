// The unlock save and the statistics file: golden images built from their
// layouts, the older versions they still read, damaged files and the peaks.
#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/test_support.h"
#include "game/saves/saves.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void putBE(Bytes& b, std::size_t at, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
}

class ProgressFiles : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    unlockState = UnlockState{};
    tapeRecords = {};
    unlockSaveHubFlag = menuFlags.stage14Restart = false;
    progressBanks.memoriaStandard = progressBanks.memoriaCampaign = progressBanks.potentiaStandard =
        progressBanks.potentiaCampaign = Bank{};
    clearStatValues();
    saveRecords.statisticsBlock = 0;
    playMode.gameMode = 0;
    currentLevel.levelNumber = -1;
  }
  std::filesystem::path zarn() const { return game.folder.path() / "docs/Zarn"; }
  void put(const std::filesystem::path& file, const Bytes& b) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  Bytes get(const char* name) const {
    const std::string s = win32::testing::TestFolder::read(zarn() / name);
    return Bytes(s.begin(), s.end());
  }
  bool loadUnlockFile() {
    setUnlockSavePath();
    EXPECT_TRUE(loadUnlocks_Check());
    return loadUnlocks();
  }
  bool loadStatsFile() {
    setStatsPath();
    EXPECT_TRUE(loadStats_Check());
    return loadStats();
  }

  zarn::testing::CoreFolder game;
  zarn::testing::LogCapture log;
};

// A version-4 image of the values the test sets, by the layout's offsets.
Bytes unlockImage(std::uint8_t version) {
  Bytes b(1794, 0);
  b[3] = 4;
  putBE(b, 4, 1234, 4);
  putBE(b, 8, 56, 4);
  putBE(b, 16, 0xFFFFFFF6, 4);  // -10
  putBE(b, 20, 7, 4);
  b[36] = 1;
  b[37] = 3;     // the current level number
  b[38] = 0xFE;  // -2
  putBE(b, 39, 40000, 2);
  putBE(b, 41, 520, 2);
  b[43 + 1] = 0x81;    // discovered items 8 and 15
  b[43 + 63] = 0x80;   // discovered item 511
  b[107] = 0x02;       // progress flag 1
  b[111 + 31] = 0x80;  // unlock flag 255
  putBE(b, 143 + 4 * 5, 99, 4);
  putBE(b, 143 + 4 * 255, 0x80000000, 4);
  b[1167] = 1;
  b[1169] = 1;
  putBE(b, 1170, 22, 2);  // pair 0: second value, then first
  putBE(b, 1172, 11, 2);
  putBE(b, 1182, 44, 2);
  putBE(b, 1184, 33, 2);
  b[1186 + 2 * 3] = 1;  // standard upgrade 3 available at level 2
  b[1186 + 2 * 3 + 1] = 2;
  b[1186 + 2 * 127 + 1] = 0xFF;  // upgrade 127 not available, level -1
  b[1442 + 2] = 0x10;            // tape 20 collected
  putBE(b, 1506, 300, 4);
  putBE(b, 1510, 40, 4);
  putBE(b, 1518, 250, 4);
  putBE(b, 1522, 60, 4);
  b[1538 + 2 * 3] = 1;  // mode-5 upgrade 3 at level 5
  b[1538 + 2 * 3 + 1] = 5;
  b[3] = version;
  return b;
}

void setUnlockValues() {
  UnlockState& s = unlockState;
  progressBanks.memoriaStandard = {1234, 300};
  progressBanks.potentiaStandard = {56, 40};
  progressBanks.memoriaCampaign = {-10, 250};
  progressBanks.potentiaCampaign = {7, 60};
  s.reservedBankValue = 77;  // written as 0
  menuFlags.hubMusic = true;
  currentLevel.levelNumber = 3;
  s.levelEntry.set(9, -2, 40000, 520);
  s.discoveredItems[8] = s.discoveredItems[15] = s.discoveredItems[511] = true;
  s.progressFlags[1] = true;
  s.unlockFlags[255] = true;
  s.itemCounters[5] = 99;
  s.itemCounters[255] = static_cast<std::int32_t>(0x80000000);
  s.progressBytes = {true, false, true};
  s.valuePairs[0] = {11, 22};
  s.valuePairs[3] = {33, 44};
  s.standardUpgrades = {{3, 2, true}, {127, -1, false}, {200, 9, true}};
  s.campaignUpgrades = {{3, 5, true}};
  tapeRecords[20].unlocked = true;
}

TEST_F(ProgressFiles, UnlockSaveRoundTripsTheGoldenImage) {
  setUnlockValues();
  unlockState.path = "Zarnv001.sav";
  saveUnlocks();
  const Bytes golden = unlockImage(4);
  ASSERT_EQ(get("Zarnv001.sav"), golden);

  reset();
  unlockState.standardUpgrades = {{3, 0, false}, {127, 0, false}};
  unlockState.campaignUpgrades = {{3, 0, false}};
  ASSERT_TRUE(loadUnlockFile());
  const UnlockState& s = unlockState;
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 1234);
  EXPECT_EQ(progressBanks.memoriaCampaign.amount, -10);
  EXPECT_EQ(progressBanks.potentiaCampaign.tally, 60);
  EXPECT_EQ(s.reservedBankValue, 0);
  EXPECT_TRUE(menuFlags.hubMusic);
  EXPECT_EQ(s.levelEntry, (Int4{3, -2, 40000, 520}));
  EXPECT_TRUE(s.discoveredItems[15] && s.discoveredItems[511] && !s.discoveredItems[9]);
  EXPECT_TRUE(s.unlockFlags[255]);
  EXPECT_EQ(s.itemCounters[255], static_cast<std::int32_t>(0x80000000));
  EXPECT_EQ(s.valuePairs[3], (std::array<std::int32_t, 2>{33, 44}));
  EXPECT_EQ(s.standardUpgrades[0].level, 2);
  EXPECT_TRUE(s.standardUpgrades[0].available);
  EXPECT_EQ(s.standardUpgrades[1].level, -1);
  EXPECT_EQ(s.campaignUpgrades[0].level, 5);
  EXPECT_TRUE(tapeRecords[20].unlocked);
  EXPECT_TRUE(s.itemPoolFlags[280] && s.itemPoolFlags[427]);
}

// A save written while the game offered no upgrade holds 0, 0 for every id:
// the entries offered now keep their values. A save that says anything of
// them sets each flag and rank as it holds them.
TEST_F(ProgressFiles, AnUpgradeSectionOfNothingButZerosLeavesTheOfferedEntries) {
  struct Case {
    const char* name;
    bool saysSomething;  // id 3 saved on offer at rank 2
    bool offered0, offered3;
    std::int32_t rank3;
  };
  const Case cases[] = {{"every id 0, 0", false, true, true, 0}, {"id 3 bought", true, false, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = unlockImage(4);
    for (std::size_t at = 1186; at < 1186 + 256; ++at) file[at] = 0;
    if (c.saysSomething) {
      file[1186 + 2 * 3] = 1;
      file[1186 + 2 * 3 + 1] = 2;
    }
    put(zarn() / "Zarnv001.sav", file);
    unlockState.standardUpgrades = {{0, 0, true}, {3, 0, true}};
    ASSERT_TRUE(loadUnlockFile());
    const auto& list = unlockState.standardUpgrades;
    EXPECT_EQ(list[0].available, c.offered0);
    EXPECT_EQ(list[0].level, 0);
    EXPECT_EQ(list[1].available, c.offered3);
    EXPECT_EQ(list[1].level, c.rank3);
    EXPECT_EQ(list[1].bought, c.rank3 > 0);
  }
}

TEST_F(ProgressFiles, UnlockSaveOlderVersionsKeepWhatTheyLack) {
  struct Case {
    std::uint8_t version;
    std::size_t size;
    bool tapeFlags, tallies;
    std::int32_t campaignLevel;  // version 1-3: the standard upgrades set mode 5 too
  };
  const Case cases[] = {{1, 1442, false, false, 2},
                        {2, 1506, true, false, 2},
                        {3, 1538, true, true, 2},
                        {4, 1794, true, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    reset();
    Bytes file = unlockImage(c.version);
    file.resize(c.size);
    put(zarn() / "Zarnv001.sav", file);
    unlockState.standardUpgrades = {{3, 0, false}};
    unlockState.campaignUpgrades = {{3, 0, false}};
    progressBanks.memoriaStandard.tally = -1;
    tapeRecords[0].unlocked = true;
    ASSERT_TRUE(loadUnlockFile());
    EXPECT_EQ(tapeRecords[20].unlocked, c.tapeFlags);
    EXPECT_EQ(tapeRecords[0].unlocked, !c.tapeFlags);
    EXPECT_EQ(progressBanks.memoriaStandard.tally, c.tallies ? 300 : -1);
    EXPECT_EQ(unlockState.campaignUpgrades[0].level, c.campaignLevel);
  }
  // A fourth record value of 0 or 600 reads as 0.
  for (std::uint32_t v : {0u, 600u}) {
    Bytes file = unlockImage(4);
    putBE(file, 41, v, 2);
    put(zarn() / "Zarnv001.sav", file);
    ASSERT_TRUE(loadUnlockFile());
    EXPECT_EQ(unlockState.levelEntry.d, 0);
  }
}

// The tutorial-complete (hub) flag is the first-run byte: a save that has
// it shows the hub's and the menu's after-tutorial offers at the next start;
// a save without it, a damaged one or none does not.
TEST_F(ProgressFiles, TheHubFlagComesWithTheFirstRunByte) {
  const struct {
    const char* name;
    std::uint8_t byte36;
    std::size_t size;
    bool hub;
  } cases[] = {{"set", 1, 1794, true}, {"clear", 0, 1794, false}, {"cut short", 1, 36, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    menuFlags.hubMusic = !c.hub;
    Bytes file = unlockImage(4);
    file[36] = c.byte36;
    file.resize(c.size);
    put(zarn() / "Zarnv001.sav", file);
    loadUnlockFile();
    EXPECT_EQ(menuFlags.hubMusic, c.hub);
  }
  setUnlockDefaults();  // as the save wipe does
  EXPECT_FALSE(menuFlags.hubMusic);
  EXPECT_FALSE(unlockSaveHubFlag);
}

// The byte written: the flag, or a tutorial played again from the main menu
// (the restart request pending), which ends complete however it is left, so
// that closing the game while it plays keeps the completion.
TEST_F(ProgressFiles, TheFirstRunByteKeepsATutorialPlayedAgainComplete) {
  const struct {
    bool hub, restart;
    std::uint8_t byte36;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hub * 10 + c.restart);
    unlockSaveHubFlag = c.hub;
    menuFlags.stage14Restart = c.restart;
    unlockState.path = "Zarnv001.sav";
    saveUnlocks();
    const Bytes file = get("Zarnv001.sav");
    ASSERT_GT(file.size(), 36u);
    EXPECT_EQ(file[36], c.byte36);
    EXPECT_EQ(menuFlags.hubMusic, c.hub);  // one flag under both names; the write changes neither
  }
}

// Before a run has filled the last run's record (or a save was read into it),
// its character is 6, no character a run records; its item and chunk are 0.
TEST_F(ProgressFiles, ASaveBeforeAnyRunNamesNoCharacterInTheLastRunRecord) {
  unlockState.path = "Zarnv001.sav";
  saveUnlocks();
  const Bytes file = get("Zarnv001.sav");
  ASSERT_GT(file.size(), 42u);
  EXPECT_EQ(file[38], 6);
  EXPECT_EQ((Bytes{file.begin() + 39, file.begin() + 43}), (Bytes{0, 0, 0, 0}));
}

TEST_F(ProgressFiles, UnlockSaveFallbackDefaultsAndDamage) {
  // Only the documents folder's own file: it is read, and the next save
  // goes to the user folder (which exists: the platform reads the user
  // folder's names from it).
  std::filesystem::create_directories(zarn());
  put(zarn().parent_path() / "Zarnv001.sav", unlockImage(4));
  ASSERT_TRUE(loadUnlockFile());
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 1234);
  saveUnlocks();
  EXPECT_EQ(get("Zarnv001.sav").size(), 1794u);
  std::filesystem::remove(zarn().parent_path() / "Zarnv001.sav");

  // A file cut at any length takes the defaults, and keeps its banks once
  // they are whole in it (the rest of the cut files is shown elsewhere).
  playMode.gameMode = 5;
  for (std::size_t n = 0; n < 1794; n += 7) {
    Bytes file = unlockImage(4);
    file.resize(n);
    put(zarn() / "Zarnv001.sav", file);
    progressBanks.memoriaCampaign.amount = 5;
    progressBanks.memoriaStandard.amount = 6;
    const bool banks = n >= 24;
    EXPECT_EQ(loadUnlockFile(), banks) << n;
    EXPECT_EQ(progressBanks.memoriaCampaign.amount, banks ? -10 : 0);
    EXPECT_EQ(progressBanks.memoriaStandard.amount, banks ? 1234 : 6);  // else the other mode's bank stays
    EXPECT_TRUE(unlockState.loadoutBought[1] && unlockState.loadoutBought[41]);
  }
  Bytes old = unlockImage(4);
  old[3] = 0;
  put(zarn() / "Zarnv001.sav", old);
  log.clear();
  EXPECT_FALSE(loadUnlockFile());
  EXPECT_TRUE(
      log.contains("Zarnv001.sav contains an old version save file (older than v001).  loading defaults..."));
  // Flipped bytes load within the file.
  for (std::size_t i = 0; i < 1794; i += 13) {
    Bytes file = unlockImage(4);
    file[i] ^= 0x5A;
    put(zarn() / "Zarnv001.sav", file);
    loadUnlockFile();
  }
  unlockState.path.clear();
  log.clear();
  saveUnlocks();
  EXPECT_TRUE(log.contains("ERROR: save called but save path has not been set :("));
}

TEST_F(ProgressFiles, BanksAndLoadoutItems) {
  unlockState.loadoutPrices[7] = 50;
  setMemoria(50);
  EXPECT_TRUE(buyUnlockItem(7));
  EXPECT_EQ(getMemoria(), 0);
  EXPECT_FALSE(buyUnlockItem(7));  // bought already
  setMemoria(500);
  unlockState.loadoutPrices[8] = 501;
  EXPECT_FALSE(buyUnlockItem(8));
  EXPECT_FALSE(buyUnlockItem(400));
  playMode.gameMode = 5;
  setMemoria(9);
  setPotentia(8);
  EXPECT_EQ(progressBanks.memoriaCampaign.amount, 9);
  EXPECT_EQ(getPotentia(), 8);
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 500);

  for (int i : {0, 2, 3}) {
    unlockState.loadoutItems[static_cast<std::size_t>(i)].enabled = true;
    unlockState.loadoutUnlocked[static_cast<std::size_t>(i)] = true;
    unlockState.loadoutItems[static_cast<std::size_t>(i)].category = i == 3 ? 1 : 2;
    unlockState.loadoutItems[static_cast<std::size_t>(i)].requirement[1] = i;
  }
  std::vector<int> out;
  listLoadoutItems(out, 1, 2, 5);
  EXPECT_EQ(out, (std::vector<int>{0, 2}));
  out.clear();
  listLoadoutItems(out, 1, 1, 5);
  EXPECT_EQ(out, (std::vector<int>{0, 3}));  // item 0 comes anyway
  out.clear();
  listLoadoutItems(out, 1, 4, 2);
  EXPECT_EQ(out, (std::vector<int>{0, 2}));
  EXPECT_EQ(intPower(256, 3), 16777216);
  EXPECT_EQ(intPower(256, 2), 65536);
}

Bytes statsImage(std::uint8_t version, int blocks) {
  Bytes b(4 + static_cast<std::size_t>(blocks) * 200, 0);
  b[3] = version;
  for (int i = 0; i < blocks * 50; ++i) putBE(b, 4 + 4 * static_cast<std::size_t>(i), 1000u * i + 7, 4);
  return b;
}

TEST_F(ProgressFiles, StatisticsRoundTripTheirImageAndReadVersion90) {
  put(zarn() / "keltv90.stat", statsImage(91, 5));
  ASSERT_TRUE(loadStatsFile());
  EXPECT_EQ(saveRecords.statistics[249].value, 249007u);
  std::filesystem::remove(zarn() / "keltv90.stat");
  saveStats();
  EXPECT_EQ(get("keltv90.stat"), statsImage(91, 5));

  put(zarn() / "keltv90.stat", statsImage(90, 3));
  ASSERT_TRUE(loadStatsFile());
  EXPECT_EQ(saveRecords.statistics[149].value, 149007u);
  EXPECT_EQ(saveRecords.statistics[150].value, 0u);
  saveStats();
  Bytes expected = statsImage(91, 3);
  expected.resize(1004, 0);
  EXPECT_EQ(get("keltv90.stat"), expected);

  log.clear();
  put(zarn() / "keltv90.stat", statsImage(89, 5));
  EXPECT_FALSE(loadStatsFile());
  EXPECT_TRUE(
      log.contains("keltv90.stat contains an old version save file (older than v90).  loading defaults."));
  EXPECT_EQ(saveRecords.statistics[0].value, 0u);
  // A file cut short keeps its whole blocks; the others stay cleared.
  Bytes cut = statsImage(91, 5);
  cut.resize(700);
  log.clear();
  put(zarn() / "keltv90.stat", cut);
  EXPECT_TRUE(loadStatsFile());
  EXPECT_TRUE(log.contains(
      "SAVEWARNING: keltv90.stat is cut short at 700 of 1004 bytes: kept 3 of 5 parts (block 0 to block 2), "
      "not read from block 3 on; its bytes are kept in keltv90.stat.bad"));
  EXPECT_EQ(saveRecords.statistics[149].value, 149007u);
  EXPECT_EQ(saveRecords.statistics[150].value, 0u);
  std::filesystem::remove(zarn() / "keltv90.stat");
  log.clear();
  EXPECT_FALSE(loadStatsFile());
  EXPECT_TRUE(log.contains("keltv90.stat not found. loading defaults!"));
}

TEST_F(ProgressFiles, StatisticsNamesAndPeaks) {
  nameStats();
  EXPECT_EQ(saveRecords.statistics[14].name, u"???");
  EXPECT_EQ(saveRecords.statistics[4 * 50 + 14].name, u"???");
  EXPECT_EQ(saveRecords.statistics[21].name, u"");
  saveRecords.statisticsBlock = 2;
  StatRecord* block = &saveRecords.statistics[100];
  block[8].value = 12000;
  block[9].value = 12345;
  block[10].value = 5;
  recordPeakStats(5000000, 5000000, 3, 0, 0, 0, 4);
  EXPECT_EQ(block[8].value, 5000u);   // a value kept in thousandths is replaced
  EXPECT_EQ(block[9].value, 12345u);  // a larger plain value stays
  EXPECT_EQ(block[19].value, 3u);
  EXPECT_EQ(block[10].value, 5u);
  EXPECT_EQ(saveRecords.statistics[8].value, 0u);
}

}  // namespace
