// The campaign slots, their file and the campaign map.
#include "game/saves/campaign.h"

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/saves/save_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, highest first: be(b, 40, 4) adds 00 00 00 28. A negative value has
// to be cast to the field's width or wider before it gets here.
void be(Bytes& b, std::uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The same with the lowest byte first. Files mix both orders: the header and player records use
// be, the level and map records use le.
void le(Bytes& b, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A slot whose values sit on the edges of the file format: negative numbers, a counter too large
// for its byte, an empty piece name, a level without pieces or items. campaignImage() spells out
// some of these numbers as literals, so a change here must be repeated there.
CampaignSlot sampleSlot() {
  CampaignSlot s;
  s.currency = 40;
  s.secondCounter = -3;
  s.rerolls = 2;
  s.seed = 3;
  s.playTime = 90000;
  s.itemCounters[4] = 1000;                  // stored as 255
  s.itemFlags[7] = s.itemFlags[700] = true;  // flag 700 is not stored
  s.playersToCreate = 2;
  CampaignLevel a;
  a.theme = 2;
  a.levelNumber = 1;
  a.badge = 1;
  // Bits 2 and 0 together, stored as the single byte 5.
  a.flags = 4 | 1;
  a.pieces = {{0, 3, "vazazidor_open_01", 17, {1, 2, 3, 4}}, {1, 5, "", 0, {}}};
  a.pieceCount = 2;
  a.items = {{372, true}, {20, false}};
  a.itemCount = 2;
  a.generationFlag1 = false;
  a.generationFlag2 = true;
  a.generationValue = -9;
  CampaignLevel b;
  // Stored as the byte FF and expected back as -1, so the theme byte has to be read as signed.
  b.theme = -1;
  s.levels = {a, b};
  s.levelCount = 2;
  // The image holds no byte for this, yet a load must give true again; item 372 of the first level
  // is the taken one.
  s.itemTaken = true;
  for (int i = 0; i < 8; ++i) s.mapRecords.push_back({i, 10 * i, 100 + i, i == 3});
  s.mapRecordCount = 8;
  PlayerDetails one;
  one.character = 4;
  // The negative seventh value shows both sign extension to 8 bytes and the loss of that value
  // before version 83.
  one.stats.values = {1, 2, 3, 4, 5, 6, -7};
  one.takenItems = {21};
  one.ownedItems = {{865, true}};
  PlayerDetails two;
  two.character = 1;
  two.powers[3] = 161;
  s.players = {one, two};
  s.playerCount = 2;
  return s;
}

// Appends one player's record. Neither item list has a count; each ends in '#' bytes as wide as
// one of its entries, two after the 2-byte ids and three after the id and active triples, so a
// reader can compare a whole entry with the end mark.
void campaignBlock(Bytes& b, const PlayerDetails& p, int version) {
  b.push_back(static_cast<std::uint8_t>(p.character));
  // Version 83 added the seventh value, so an older record is 8 bytes shorter and everything after
  // it moves up.
  for (int i = 0; i < (version < 83 ? 6 : 7); ++i)
    be(b, static_cast<std::uint64_t>(p.stats.values[static_cast<std::size_t>(i)]), 8);
  be(b, static_cast<std::uint64_t>(p.firstSlotItem), 2);
  for (auto v : p.powers) be(b, static_cast<std::uint64_t>(v), 2);
  for (auto id : p.takenItems) be(b, static_cast<std::uint64_t>(id), 2);
  b.insert(b.end(), {'#', '#'});
  for (const auto& o : p.ownedItems) {
    be(b, static_cast<std::uint64_t>(o.id), 2);
    b.push_back(o.active ? 1 : 0);
  }
  b.insert(b.end(), {'#', '#', '#'});
}

// The file of sampleSlot() by the layout, as written by `version`.
Bytes campaignImage(int version) {
  // The layout is built by hand here rather than through Campaign::image(), so a mistake made
  // alike in writing and reading still shows up as a difference.
  const CampaignSlot s = sampleSlot();
  Bytes b = {0, 0, 0, static_cast<std::uint8_t>(version)};
  be(b, 40, 4);
  be(b, static_cast<std::uint32_t>(-3), 4);
  be(b, 3, 8);
  be(b, 90000, 8);
  // One byte per counter, in an area longer than the 930 counters; the rest stays zero. Counter 4
  // holds 1000 in memory and is capped at 255.
  Bytes counters(2048, 0);
  counters[4] = 255;
  b.insert(b.end(), counters.begin(), counters.end());
  b.push_back(2);
  for (const CampaignLevel& l : s.levels) {
    b.push_back(static_cast<std::uint8_t>(l.theme));
    // Going through uint32 zero-extends, so the upper four of the eight bytes are 0 even for a
    // negative number.
    le(b, static_cast<std::uint32_t>(l.levelNumber), 8);
    b.push_back(static_cast<std::uint8_t>(l.badge));
    b.push_back(l.flags);
    if (version >= 84) {
      b.push_back(l.generationFlag1);
      b.push_back(l.generationFlag2);
    }
    if (version >= 85) le(b, static_cast<std::uint32_t>(l.generationValue), 4);
    le(b, l.pieces.size(), 8);
    for (const RoomPiece& p : l.pieces) {
      // The file order differs from the struct order: chunkValue comes after the four room values,
      // so the first piece is written as 0, 3, 1, 2, 3, 4, 17 and then its name.
      for (auto v : {p.index, p.roomKind, p.roomValues[0], p.roomValues[1], p.roomValues[2], p.roomValues[3],
                     p.chunkValue})
        le(b, static_cast<std::uint32_t>(v), 4);
      le(b, p.name.size(), 4);
      b.insert(b.end(), p.name.begin(), p.name.end());
    }
    le(b, l.items.size(), 8);
    for (const auto& item : l.items) {
      le(b, static_cast<std::uint32_t>(item.id), 4);
      b.push_back(item.taken);
    }
  }
  le(b, 8, 8);
  for (const auto& r : s.mapRecords) {
    le(b, static_cast<std::uint32_t>(r.index), 4);
    le(b, static_cast<std::uint32_t>(r.value), 4);
    le(b, static_cast<std::uint32_t>(r.kind), 4);
    b.push_back(r.cleared);
  }
  b.push_back(2);
  for (const auto& p : s.players) campaignBlock(b, p, version);
  if (version >= 73) {
    // One bit per flag, lowest bit first: flag 7 is bit 7 of byte 0, hence 0x80. The 64 bytes
    // cover flags 0 to 511, which is why flag 700 is lost.
    Bytes flags(64, 0);
    flags[0] = 0x80;
    b.insert(b.end(), flags.begin(), flags.end());
  }
  b.push_back(5);
  if (version >= 81) b.push_back(2);
  if (version >= 82) b.push_back(2);
  return b;
}

// sampleSlot() as its file of `version` reads back.
CampaignSlot readBack(int version) {
  // Starts from the full sample and undoes what the file cannot hold, then what the given version
  // did not have yet. fileSeen is left alone because it belongs to loading from disk; the tests
  // set it themselves.
  CampaignSlot s = sampleSlot();
  s.itemCounters[4] = 255;
  s.itemFlags[700] = false;
  if (version < 73) s.itemFlags = {};
  if (version < 81) s.playersToCreate = 1;
  // Zero holds only while campaignRerollDefault is unset; with a function there, older files take
  // its result.
  if (version < 82) s.rerolls = 0;
  if (version < 83) s.players[0].stats.values[6] = 0;
  for (CampaignLevel& l : s.levels) {
    if (version < 84) {
      l.generationFlag1 = true;
      l.generationFlag2 = false;
    }
    if (version < 85) l.generationValue = 0;
  }
  return s;
}

// The campaign, its map and the current level are globals, so they are put back before and after
// each test. Tests also call reset() midway to stand for a fresh program start: memory is emptied
// while the files in the test folder stay.
class CampaignFiles : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    campaign.slots = {};
    campaign.currentSlot = -1;
    campaign.slotsHeld = false;
    campaign.slotFileMask = 0;
    campaignMap.cells.clear();
    campaignMap.cellCounter = 0;
    campaignMap.campaignMapColumns = 3;
    currentLevel.levelNumber = -1;
  }
  std::filesystem::path zarn() const { return game.folder.path() / "docs/Zarn"; }
  void put(const char* name, const Bytes& b) {
    game.folder.write("docs/Zarn/" + std::string(name), std::string(b.begin(), b.end()));
  }
  Bytes get(const char* name) const {
    const std::string s = win32::testing::TestFolder::read(zarn() / name);
    return Bytes(s.begin(), s.end());
  }

  zarn::testing::CoreFolder game;
  zarn::testing::LogCapture log;
};

TEST_F(CampaignFiles, WritesTheGoldenFileAndLoadsItBack) {
  campaign.setCurrentSlot(2);
  campaign.slots[2] = sampleSlot();
  // Cleared first so that the 2 seen afterwards can only come from this save.
  saveRecords.saveActivitySignal = 0;
  ASSERT_TRUE(writeCampaignSave());
  EXPECT_EQ(saveRecords.saveActivitySignal, 2);
  ASSERT_EQ(get("zarn2_ver001.cmp"), campaignImage(85));

  reset();
  ASSERT_TRUE(campaign.loadAll());
  EXPECT_EQ(campaign.currentSlot, -1);
  EXPECT_TRUE(campaign.slotsHeld);
  // One bit per slot: slot 2 gives 1 << 2 = 4.
  EXPECT_EQ(campaign.slotFileMask, 4);
  CampaignSlot expected = readBack(85);
  expected.fileSeen = true;
  EXPECT_EQ(campaign.slots[2], expected);
  EXPECT_FALSE(campaign.slots[0].fileSeen);
  EXPECT_EQ(campaign.probeSlotFiles(), 4);  // answered from memory

  // The file deleted outside the game: the slot still counts after a resume
  // cleared the held mark, because its file was seen.
  std::filesystem::remove(zarn() / "zarn2_ver001.cmp");
  campaign.slotsHeld = false;
  EXPECT_EQ(campaign.probeSlotFiles(), 4);
  EXPECT_TRUE(log.contains("isThereSaveData: zarn2_ver001.cmp not found"));
  EXPECT_TRUE(log.contains("isThereSaveData: zarn0_ver001.cmp not found"));
}

// A slot file that cannot be written is reported as not written, and the log
// names it.
TEST_F(CampaignFiles, ASlotFileThatCannotBeWrittenIsNotReportedAsWritten) {
  campaign.setCurrentSlot(1);
  campaign.slots[1] = sampleSlot();
  // A directory of that name makes opening the file for writing fail, whatever rights the test
  // runs with.
  std::filesystem::create_directories(zarn() / "zarn1_ver001.cmp");  // in the file's way
  saveRecords.saveActivitySignal = 0;
  EXPECT_FALSE(writeCampaignSave());
  EXPECT_EQ(saveRecords.saveActivitySignal, 2) << "the saving marker goes off";
  bool named = false;
  for (const std::string& line : log.lines())
    named = named || line.find("zarn1_ver001.cmp") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(CampaignFiles, ReadsTheOlderVersions) {
  // Each version is the last one before some addition: 72 lacks the item flags, 80
  // playersToCreate, 81 the rerolls, 82 the seventh stat, 83 the two generation flags and 84 the
  // generation value.
  for (int version : {72, 80, 81, 82, 83, 84}) {
    SCOPED_TRACE(version);
    reset();
    put("zarn0_ver001.cmp", campaignImage(version));
    campaign.loadAll();
    CampaignSlot expected = readBack(version);
    expected.fileSeen = true;
    EXPECT_EQ(campaign.slots[0], expected);
  }
  // An empty player list is written as 0 and read as one default record.
  campaign.setCurrentSlot(1);
  campaign.slots[1] = {};
  writeCampaignSave();
  reset();
  campaign.loadAll();
  EXPECT_TRUE(log.contains("CampaignInfoWARNING: playerCount < 1"));
  EXPECT_EQ(campaign.slots[1].players, std::vector<PlayerDetails>(1));
}

TEST_F(CampaignFiles, DamagedFilesLeaveTheirSlotEmptyAndStayOnDisk) {
  const Bytes golden = campaignImage(85);
  // Cut at every length: the slot stays empty, with its line.
  for (std::size_t n = 0; n < golden.size(); ++n) {
    reset();
    // read() fills the current slot and names its file in the log, so the slot must be chosen
    // again after each reset.
    campaign.setCurrentSlot(1);
    log.clear();
    ASSERT_FALSE(campaign.read(std::span(golden.data(), n))) << "cut at " << n;
    // Comparing with a new slot proves that nothing parsed before the cut leaks into it.
    ASSERT_EQ(campaign.slots[1], CampaignSlot{}) << "cut at " << n;
    ASSERT_TRUE(log.contains("CAMPAIGN ERROR: damaged file zarn1_ver001.cmp")) << "cut at " << n;
    ASSERT_EQ(campaign.slotFileMask, 0) << "cut at " << n;
  }
  // On disk, a cut file is kept and its slot left empty.
  for (std::size_t n : {std::size_t{0}, std::size_t{4}, golden.size() / 2, golden.size() - 1}) {
    reset();
    put("zarn1_ver001.cmp", Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)));
    campaign.loadAll();
    EXPECT_EQ(campaign.slots[1].levels.size(), 0u) << "cut at " << n;
    EXPECT_EQ(campaign.slotFileMask, 0) << "cut at " << n;
    EXPECT_TRUE(std::filesystem::exists(zarn() / "zarn1_ver001.cmp"));
  }
  // A flipped byte may still make a valid file, so no result is checked; the load only has to come
  // back without crashing.
  for (std::size_t i = 0; i < golden.size(); i += 3) {
    reset();
    Bytes flipped = golden;
    flipped[i] ^= 0xFF;
    put("zarn1_ver001.cmp", flipped);
    campaign.loadAll();
  }
  // A count past the file's bytes: the slot stays as built, with a line.
  Bytes huge = golden;
  // Offset of the first level's piece count: version 4, header numbers 24, counters 2048, level
  // count 1, then theme 1, level number 8, badge 1, flags 1, two generation flags and a 4-byte
  // value, 2094 in all. It holds for version 84 and up only in this form at 85, where the last 4
  // bytes exist.
  const std::size_t pieceCount = 4 + 24 + 2048 + 1 + 1 + 8 + 1 + 1 + 1 + 1 + 4;
  // All eight bytes FF make 2^64 - 1, or -1 if taken as signed, so the bounds check must withstand
  // both.
  for (int k = 0; k < 8; ++k) huge[pieceCount + static_cast<std::size_t>(k)] = 0xFF;
  reset();
  put("zarn1_ver001.cmp", huge);
  log.clear();
  campaign.loadAll();
  EXPECT_TRUE(log.contains("CAMPAIGN ERROR: damaged file zarn1_ver001.cmp"));
  EXPECT_EQ(campaign.slots[1], CampaignSlot{});
  EXPECT_EQ(campaign.slotFileMask, 0);
  // Nor does the menu's probe offer it.
  EXPECT_FALSE(campaign.slotsHeld);
  log.clear();
  // With no slot held, the probe goes back to the disk and logs the damage a second time.
  EXPECT_EQ(campaign.probeSlotFiles(), 0);
  EXPECT_TRUE(log.contains("CAMPAIGN ERROR: damaged file zarn1_ver001.cmp"));
  EXPECT_TRUE(std::filesystem::exists(zarn() / "zarn1_ver001.cmp"));
}

TEST_F(CampaignFiles, SlotIndexesLevelItemsFlagsAndMessages) {
  for (int bad : {4, -2}) {
    campaign.setCurrentSlot(bad);
    EXPECT_EQ(campaign.currentSlot, -1);
  }
  // Index 3 can be selected, but current() returns null for it, so queries give their empty
  // answers and no file is named or written.
  campaign.setCurrentSlot(3);
  EXPECT_EQ(campaign.currentSlot, 3);
  log.clear();
  EXPECT_EQ(campaign.countLevelsWithBit2(), 0);
  EXPECT_FALSE(writeCampaignSave());
  EXPECT_EQ(campaign.slotFileName(), "");
  EXPECT_TRUE(log.contains("CAMPAIGN ERROR: 3"));

  campaign.setCurrentSlot(0);
  CampaignSlot& s = campaign.slots[0];
  s.levels.resize(10);
  s.levelCount = 10;
  campaign.addLevelItem(10, 5);  // the last level's items are not tracked
  EXPECT_TRUE(s.levels[9].items.empty());
  // Unlike the items, the flags do reach the last level; numbers 0 and 11 fall outside the ten
  // levels and are ignored.
  campaign.markLevelBit0(10);
  EXPECT_TRUE(campaign.levelBit0(10));
  campaign.markLevelBit0(11);
  campaign.markLevelBit0(0);
  EXPECT_FALSE(campaign.levelBit0(11));
  campaign.addLevelItem(3, 5);
  // Adding an id twice keeps one entry, and marking id 6, which was never added, changes nothing.
  campaign.addLevelItem(3, 5);
  EXPECT_EQ(s.levels[2].itemCount, 1);
  EXPECT_FALSE(campaign.anyItemTaken());
  campaign.markLevelItemTaken(3, 6);
  EXPECT_FALSE(campaign.anyItemTaken());
  campaign.markLevelItemTaken(3, 5);
  EXPECT_TRUE(campaign.isLevelItemTaken(3, 5));
  EXPECT_TRUE(campaign.anyItemTaken());
  s.levels.resize(3);
  s.levelCount = 3;
  currentLevel.levelNumber = 1;
  campaign.markCurrentLevelBit2();
  campaign.markLevelBit(3, 2);
  EXPECT_EQ(campaign.countLevelsWithBit2(), 2);
  s.levels[0].theme = 4;
  s.levels[0].badge = 2;
  // The level count, then theme and badge for each level: 4 2 for the first and the defaults 1 0
  // for the other two. Flags are not sent.
  EXPECT_EQ(campaign.buildLevelSyncMessage(), "mmsynclv 3 4 2 1 0 1 0 ");

  s.players = {PlayerDetails{}};
  // The number counts the players after the first, whose record is never sent.
  EXPECT_EQ(campaign.buildPlayerSyncMessage(), "mmsyncps 0");
  PlayerDetails two;
  two.character = 5;
  two.powers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  two.takenItems = {20, 21};
  two.ownedItems = {{865, true}};
  // Beyond 32 bits each way: each goes out as its low 32 bits, signed.
  two.stats.values = {1, -2, 3000000000, -3000000000, 5, 6, 0x100000007};
  s.players.push_back(two);
  // After the twelve powers come each list's count and ids. The active flag of 865 is not sent:
  // the 1 following it is already the first stat.
  EXPECT_EQ(campaign.buildPlayerSyncMessage(),
            "mmsyncps 1 5 1 2 3 4 5 6 7 8 9 10 11 12 2 20 21 1 865 1 -2 -1294967296 1294967296 5 6 7 ");
}

TEST_F(CampaignFiles, MapCellsArePlacedAndRebuiltFromTheSlot) {
  campaignMap.campaignMapColumns = 4;
  // Numbers start at 1 and fill row by row: the tenth cell lies in row 9 / 4 + 1 = 3 and column 9
  // % 4 + 1 = 2.
  for (int k = 0; k < 10; ++k) campaignMap.addCell(100 + k, k, false);
  const CampaignMapCell tenth = campaignMap.cellByNumber(10);
  EXPECT_EQ(tenth.row, 3);
  EXPECT_EQ(tenth.column, 2);
  EXPECT_EQ(tenth.kind, 109);
  EXPECT_TRUE(tenth.present);
  EXPECT_EQ(campaignMap.cellByNumber(0), CampaignMapCell{});
  EXPECT_EQ(campaignMap.cellByNumber(11), CampaignMapCell{});
  EXPECT_EQ(campaignMap.cellKind(3, 2), 109);
  EXPECT_EQ(campaignMap.cellNumber(1, 1), 1);
  EXPECT_EQ(campaignMap.cellKind(4, 1), 0);
  campaignMap.pushCell({true, false, 7, 0, 3, 2, 99});  // a second cell at one place
  // Marking must go on past the first match to reach cell 99, while cellNumber() answers with the
  // first match, 10.
  campaignMap.markCellCleared(3, 2);
  EXPECT_TRUE(campaignMap.cellByNumber(99).cleared);
  EXPECT_EQ(campaignMap.cellNumber(3, 2), 10);

  CampaignSlot slot;
  for (int i = 0; i < 48; ++i) slot.mapRecords.push_back({i, i, 200 + i, i == 1});
  slot.mapRecordCount = 48;
  // The columns are the record count divided by 8, here 6. The counter stands at 10 from the cells
  // above and must restart, or record 1 would become number 12 and land in row 2, column 6.
  campaignMap.rebuildFrom(slot);
  EXPECT_EQ(campaignMap.campaignMapColumns, 6);
  EXPECT_EQ(campaignMap.cells.size(), 48u);
  EXPECT_TRUE(campaignMap.cellCleared(1, 2));
  // 1-7 records give no columns and no cells; neither does a message of 0.
  slot.mapRecords.resize(5);
  slot.mapRecordCount = 5;
  // 5 / 8 gives 0 columns, and placing a cell would then divide by zero, so addCell() has to
  // refuse.
  campaignMap.rebuildFrom(slot);
  EXPECT_EQ(campaignMap.campaignMapColumns, 0);
  EXPECT_TRUE(campaignMap.cells.empty());
  campaignMap.addCell(1, 1, false);
  EXPECT_TRUE(campaignMap.cells.empty());
  EXPECT_EQ(campaignMap.buildSyncMessage(), "csresp 0 0 ");
  campaignMap.campaignMapColumns = 1;
  campaignMap.addCell(31, 5, false);
  campaignMap.addCell(32, 5, true);
  // The cell count comes first, then the columns, then kind and cleared for each cell; the value 5
  // is left out.
  EXPECT_EQ(campaignMap.buildSyncMessage(), "csresp 2 1 31 0 32 1 ");
}

}  // namespace
