// The run save: the golden image of the run file and its check file, the
// older versions it reads, damaged pairs, and writers killed mid-save.
#include "game/saves/run_save.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "game/core/data_checksum.h"
#include "game/core/test_support.h"
#include "game/saves/saves.h"
#include "platform/testing/restore.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, highest first: be(b, 1000, 2) adds 3 and 232. The expected images
// are built with this instead of SaveWriter, so an error in the writer cannot hide in both.
void be(Bytes& b, std::uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Several values are picked because they do not survive the file as they are: the seventh stat is
// not stored, the health of 500 reads back as 1000, and the charges 400 and 300 do not fit their
// single bytes. The stat of -2 shows the difference between the two-byte and eight-byte forms.
PlayerDetails firstPlayer() {
  PlayerDetails p;
  p.character = 2;
  p.stats.values = {1000, -2, 3, 4, 5, 6, 7};
  p.firstSlotItem = 30;
  p.powers[0] = 161;
  p.powers[11] = 164;
  p.health = 500;
  p.energy = 7000;
  p.armour = 250;
  p.takenItems = {432, 20};
  p.ownedItems = {{865, true}, {12, false}};
  p.familiarCharges = {{400, 300, true}};
  p.familiarUsed = {true, false};
  return p;
}

// Holds values at and beyond the limits of the file: counters of 300 and -1, a flag at 600 past
// the 512 stored ones, and a modeValue above 127. readBack() lists what becomes of them, so a
// change here needs one there and in runImage().
RunSaveRecord sampleRecord() {
  RunSaveRecord r;
  r.currency = -5;
  r.secondCounter = 123456;
  // This is 51234567890, more than 32 bits can hold, so a seed cut to four bytes would be noticed.
  r.seed = 5ull * 10000000000ull + 1234567890ull;
  r.playTime = 3600123;
  r.stageChoices = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
  r.itemCounters[0] = 300;
  r.itemCounters[1] = 7;
  r.itemCounters[929] = -1;
  r.stageHistory = {1, 4, 21};
  r.playerCount = 2;
  r.players = {firstPlayer(), PlayerDetails{}};
  r.itemFlags[0] = r.itemFlags[9] = r.itemFlags[511] = r.itemFlags[600] = true;
  r.modeValue = 200;
  r.gameMode = 3;
  return r;
}

// A player block by the run form's layout; version 71 and older keep the
// stats in two bytes.
void playerBlock(Bytes& b, const PlayerDetails& p, int version) {
  b.push_back(static_cast<std::uint8_t>(p.character));
  // Six of the seven stats are written. In two bytes -2 becomes FF FE, in eight bytes it keeps its
  // sign.
  for (int i = 0; i < 6; ++i)
    be(b, static_cast<std::uint64_t>(p.stats.values[static_cast<std::size_t>(i)]), version <= 71 ? 2 : 8);
  be(b, static_cast<std::uint64_t>(p.firstSlotItem), 2);
  for (auto v : p.powers) be(b, static_cast<std::uint64_t>(v), 2);
  be(b, static_cast<std::uint64_t>(p.health), 8);
  be(b, static_cast<std::uint64_t>(p.energy), 8);
  be(b, static_cast<std::uint64_t>(p.armour), 8);
  for (auto id : p.takenItems) be(b, static_cast<std::uint64_t>(id), 2);
  // Each list ends with as many "#" as one of its entries has bytes: two for the taken items,
  // three for the owned items and the charges, one for the used marks.
  b.push_back('#');
  b.push_back('#');
  for (const auto& o : p.ownedItems) {
    be(b, static_cast<std::uint64_t>(o.id), 2);
    b.push_back(o.active ? 1 : 0);
  }
  for (int i = 0; i < 3; ++i) b.push_back('#');
  for (const auto& f : p.familiarCharges) {
    // A charge is stored in one byte and stops at 255, so both 400 and 300 are written as 255.
    b.push_back(static_cast<std::uint8_t>(std::min(f.charge, 255)));
    b.push_back(static_cast<std::uint8_t>(std::min(f.maxCharge, 255)));
    b.push_back(f.used ? 1 : 0);
  }
  for (int i = 0; i < 3; ++i) b.push_back('#');
  for (bool u : p.familiarUsed) b.push_back(u ? 1 : 0);
  b.push_back('#');
}

// The run file of sampleRecord() by the layout, as a file of `version`.
Bytes runImage(int version) {
  const RunSaveRecord r = sampleRecord();
  Bytes b = {0, 0, 0, static_cast<std::uint8_t>(version)};
  be(b, static_cast<std::uint32_t>(r.currency), 4);
  be(b, static_cast<std::uint64_t>(r.secondCounter), 4);
  be(b, r.seed, 8);
  be(b, r.playTime, 8);
  for (auto c : r.stageChoices) {
    b.push_back(static_cast<std::uint8_t>(c.stage));
    b.push_back(static_cast<std::uint8_t>(c.theme));
  }
  // The expected bytes are written out instead of computed: 300 and -1 are both capped to 255, 7
  // stays, and the rest of the 1024 bytes is zero.
  Bytes counters(1024, 0);
  counters[0] = 255;
  counters[1] = 7;
  counters[929] = 255;
  b.insert(b.end(), counters.begin(), counters.end());
  for (auto s : r.stageHistory) b.push_back(static_cast<std::uint8_t>(s));
  b.push_back('#');
  b.push_back(2);
  for (const auto& p : r.players) playerBlock(b, p, version);
  // Flag 0 is bit 0 of byte 0 (0x01), flag 9 is bit 1 of byte 1 (0x02) and flag 511 is bit 7 of
  // byte 63 (0x80). Flag 600 has no place in the 64 bytes.
  if (version >= 73) {
    Bytes flags(64, 0);
    flags[0] = 0x01;
    flags[1] = 0x02;
    flags[63] = 0x80;
    b.insert(b.end(), flags.begin(), flags.end());
  }
  // The modeValue of 200 is capped to 127; the game mode of 3 follows as it is.
  if (version >= 74) {
    b.push_back(127);
    b.push_back(3);
  }
  return b;
}

// sampleRecord() as it reads back from its file: what the file loses.
RunSaveRecord readBack(int version) {
  RunSaveRecord r = sampleRecord();
  r.itemCounters[0] = 255;
  r.itemCounters[929] = 255;
  // Only the first 512 flags are in the file, so this one comes back unset.
  r.itemFlags[600] = false;
  if (version < 73) r.itemFlags = {};
  r.modeValue = version >= 74 ? 127 : 0;
  if (version < 74) r.gameMode = 0;
  PlayerDetails& p = r.players[0];
  // The seventh stat has no bytes in the player block.
  p.stats.values[6] = 0;
  if (version <= 71) p.stats.values[1] = 0xFFFE;  // two bytes read unsigned
  p.health = 1000;                                // at or below one unit reads as one unit
  p.familiarCharges = {{255, 255, true}};
  r.players[1].health = 8000;
  r.pending = true;
  return r;
}

// The run record is a global, so it is cleared around each test; one left pending would answer
// isThereSaveData() and load() without a look at the files the next test puts down.
class RunSaveFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    runSave.record = {};
    std::filesystem::create_directories(zarn());
  }
  void TearDown() override { runSave.record = {}; }
  std::filesystem::path zarn() const { return game.folder.path() / "docs/Zarn"; }
  void put(const char* name, const Bytes& b) {
    game.folder.write("docs/Zarn/" + std::string(name), std::string(b.begin(), b.end()));
  }
  Bytes get(const char* name) const {
    const std::string s = win32::testing::TestFolder::read(zarn() / name);
    return Bytes(s.begin(), s.end());
  }
  bool exists(const char* name) const { return std::filesystem::exists(zarn() / name); }

  zarn::testing::CoreFolder game;
  zarn::testing::LogCapture log;
};

TEST_F(RunSaveFiles, WritesTheGoldenPairAndReadsItBack) {
  runSave.record = sampleRecord();
  runSave.record.pending = true;
  // Starts at another value, so the 2 checked below must come from write().
  saveRecords.saveActivitySignal = 0;
  ASSERT_TRUE(runSave.write());
  EXPECT_EQ(saveRecords.saveActivitySignal, 2);
  const Bytes golden = runImage(75);
  ASSERT_EQ(get("kelt.run"), golden);
  std::uint32_t sum = 0;
  ASSERT_TRUE(computeDataChecksum(golden.data(), golden.size(), sum));
  EXPECT_EQ(get("kelt.rnx"),
            (Bytes{static_cast<std::uint8_t>(sum), static_cast<std::uint8_t>(sum >> 8),
                   static_cast<std::uint8_t>(sum >> 16), static_cast<std::uint8_t>(sum >> 24)}));
  EXPECT_EQ(runSave.record, [] {
    auto r = sampleRecord();
    r.pending = true;
    return r;
  }());  // writing changes nothing in the record

  // A pending record answers for the disk, even once the pair is gone.
  std::filesystem::remove(zarn() / "kelt.run");
  EXPECT_TRUE(isThereSaveData());
  // Returns true although the file is gone: a pending record is kept and nothing is read.
  EXPECT_TRUE(runSave.load());
  // From here on nothing is pending, so the two queries below have to look at the disk and log
  // what they miss.
  runSave.remove(true);
  EXPECT_FALSE(runSave.record.pending);
  EXPECT_FALSE(isThereSaveData());
  EXPECT_TRUE(log.contains("isThereSaveData: kelt.run not found."));
  EXPECT_FALSE(runSave.load());
  EXPECT_TRUE(log.contains("kelt.run not found."));

  // Just the run file is put back, after remove() deleted the pair. load() succeeds all the same,
  // as it does not ask for the check file.
  put("kelt.run", golden);
  runSave.record = {};
  EXPECT_TRUE(runSave.load());
  EXPECT_EQ(runSave.record, readBack(75));
}

// A pair that cannot be written is reported as not written; the saving marker
// still goes off, and the old check file stays.
TEST_F(RunSaveFiles, APairThatCannotBeWrittenIsNotReportedAsWritten) {
  runSave.record = sampleRecord();
  std::filesystem::create_directories(zarn() / "kelt.run");  // in the file's way
  // Recognisable old bytes: if the check file were replaced without its run file, they would be
  // gone.
  put("kelt.rnx", Bytes{1, 2, 3, 4});
  saveRecords.saveActivitySignal = 0;
  EXPECT_FALSE(runSave.write());
  EXPECT_EQ(saveRecords.saveActivitySignal, 2);
  EXPECT_EQ(get("kelt.rnx"), (Bytes{1, 2, 3, 4}));
  // The wording of the platform's message is left open; one line that mentions the file is enough.
  bool named = false;
  for (const std::string& line : log.lines()) named = named || line.find("kelt.run") != std::string::npos;
  EXPECT_TRUE(named) << "the log names the file";
}

TEST_F(RunSaveFiles, ReadsTheOlderVersions) {
  // The versions step over each change of the layout: 71 has two-byte stats, 72 has eight-byte
  // stats, 73 adds the item flags and 74 adds modeValue and gameMode. Version 75 is covered by the
  // golden pair.
  for (int version : {71, 72, 73, 74}) {
    SCOPED_TRACE(version);
    // Files older than 73 hold no flags and those older than 74 no game mode, so the record starts
    // from its defaults, which are what readBack() expects there.
    runSave.record = {};
    runSave.read(runImage(version));
    EXPECT_EQ(runSave.record, readBack(version));
  }
  // Stage bytes outside 1-21 are skipped; a player count of 0 or 3 is clamped.
  Bytes file = runImage(75);
  // The history follows 4 header bytes, 24 bytes of numbers, 8 of stage choices and 1024 of
  // counters. Its three stages are at 1060 to 1062, the "#" at 1063 and the player count at 1064,
  // which is history + 4.
  const std::size_t history = 1060;
  // 0 and 22 lie just outside the range on either side and replace the stages 1 and 4, so the 21
  // alone is left.
  file[history] = 0;
  file[history + 1] = 22;
  file[history + 4] = 3;
  runSave.read(file);
  EXPECT_EQ(runSave.record.stageHistory, std::vector<std::int32_t>{21});
  EXPECT_EQ(runSave.record.playerCount, 2);
  EXPECT_TRUE(log.contains("RUNSAVEWARNING: playerCount > 2"));
  file[history + 4] = 0;
  runSave.read(file);
  EXPECT_EQ(runSave.record.playerCount, 1);
  EXPECT_EQ(runSave.record.players, std::vector<PlayerDetails>(1));  // no block is read for it
  EXPECT_TRUE(log.contains("RUNSAVEWARNING: playerCount < 1"));
}

TEST_F(RunSaveFiles, DamagedFilesReadWithinTheirBytesAndAreNotOffered) {
  const Bytes golden = runImage(75);
  // Reads each prefix of the file, from no bytes to all of them. No result is compared; what
  // counts is that read() comes back from each without leaving its bytes.
  for (std::size_t n = 0; n <= golden.size(); ++n)
    runSave.read(Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)));
  for (std::size_t i = 0; i < golden.size(); ++i) {
    Bytes flipped = golden;
    // Inverting a byte also hits the ones that steer the reading. An inverted "#" lets the history
    // run on to a later "#" or to the end, and an inverted player count of 2 becomes 253, which is
    // clamped to 2.
    flipped[i] ^= 0xFF;
    runSave.read(flipped);
  }
  runSave.record = sampleRecord();
  runSave.write();
  const Bytes check = get("kelt.rnx");
  runSave.record = {};
  // The undamaged pair verifies first, so a failure in the cases below comes from their damage.
  EXPECT_TRUE(isThereSaveData());
  EXPECT_TRUE(log.contains("isThereSaveData: kelt.rnx verified!"));

  // One way to spoil a good pair, with the log line that must name the result.
  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* line;
  };
  const Case cases[] = {
      {"a changed byte",
       [&] {
         Bytes b = golden;
         // Byte 40 is the item counter with index 4, as the counters start at 36. The image stays
         // readable with a counter of 1 instead of 0, so just the checksum can tell.
         b[40] ^= 1;
         put("kelt.run", b);
       },
       "isThereSaveData: kelt.rnx failed verification!"},
      {"a cut run file", [&] { put("kelt.run", Bytes(golden.begin(), golden.end() - 1)); },
       "isThereSaveData: kelt.rnx failed verification!"},
      {"a short check file", [&] { put("kelt.rnx", Bytes(check.begin(), check.begin() + 3)); },
       "isThereSaveData: kelt.rnx failed verification!"},
      {"no check file", [&] { std::filesystem::remove(zarn() / "kelt.rnx"); },
       "isThereSaveData: kelt.rnx not found."},
      {"an empty run file with a zeroed check file",
       [&] {
         put("kelt.run", Bytes{});
         put("kelt.rnx", Bytes(4, 0));
       },
       "isThereSaveData: kelt.rnx failed verification!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are restored for each case, so the damage of one does not carry over into the
    // next.
    put("kelt.run", golden);
    put("kelt.rnx", check);
    c.damage();
    // Several cases expect the same line, so an earlier one has to be cleared away first.
    log.clear();
    EXPECT_FALSE(isThereSaveData());
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_TRUE(exists("kelt.run"));  // the pair stays on disk
    // The start-up does not make such a run pending either.
    runSave.startLoad();
    EXPECT_EQ(runSave.loadProbe(), 2);
    EXPECT_FALSE(runSave.record.pending);
  }
  // The same start-up path accepts the restored pair, which shows that the answers of 2 above were
  // not due to the path itself.
  put("kelt.run", golden);
  put("kelt.rnx", check);
  runSave.startLoad();
  EXPECT_EQ(runSave.loadProbe(), 3);
  EXPECT_TRUE(runSave.record.pending);
  EXPECT_EQ(runSave.record, readBack(75));
}

TEST_F(RunSaveFiles, AStartUpFinishesAPairWriteCutBetweenItsRenames) {
  runSave.record = sampleRecord();
  runSave.write();
  const Bytes oldRun = get("kelt.run"), oldCheck = get("kelt.rnx");
  // A different currency gives the second save its own image, so old and new files can be told
  // apart below.
  runSave.record.currency = 77;
  // The new files are made in memory, since write() would complete the pair and leave no half-done
  // state to test.
  const Bytes newRun = runSave.image();
  const auto newCheck = runSave.checkBytes(newRun);
  // The run file was renamed, the check file was not.
  put("kelt.run", newRun);
  put("kelt.rnx.pending", Bytes(newCheck.begin(), newCheck.end()));
  // kelt.run already holds the new bytes and matches the pending check file, so that file takes
  // the place of the old one.
  runSave.finishCutWrite();
  EXPECT_EQ(get("kelt.rnx"), Bytes(newCheck.begin(), newCheck.end()));
  EXPECT_FALSE(exists("kelt.rnx.pending"));
  // Cut before either rename: the old pair stays and the leftovers go.
  put("kelt.run", oldRun);
  put("kelt.rnx", oldCheck);
  put("kelt.run.pending", newRun);
  put("kelt.rnx.pending", Bytes(newCheck.begin(), newCheck.end()));
  // Here kelt.run is still the old one and does not match the pending check file. Nothing is
  // renamed and both leftovers are deleted.
  runSave.finishCutWrite();
  EXPECT_EQ(get("kelt.run"), oldRun);
  EXPECT_EQ(get("kelt.rnx"), oldCheck);
  EXPECT_FALSE(exists("kelt.run.pending"));
  EXPECT_FALSE(exists("kelt.rnx.pending"));
}

TEST_F(RunSaveFiles, WritersKilledAtRandomMomentsLeaveWholeFiles) {
  // The fixture resets just the run record. The other globals are put back here, also when a
  // failed ASSERT leaves the test early.
  const platform_testing::AtScopeEnd cleanUp([&] {
    unlockState = UnlockState{};
    progressBanks.memoriaStandard = {};
    campaign.slots = {};
    campaign.slotsHeld = false;
    campaign.currentSlot = -1;
  });
  unlockState = UnlockState{};
  unlockState.path = "Zarnv001.sav";
  runSave.record = sampleRecord();
  // One complete set of saves is on disk before the first child starts, so even a child killed
  // before its first write leaves files that load.
  runSave.write();
  saveUnlocks();
  campaign.slots = {};
  campaign.setCurrentSlot(0);
  campaign.slots[0].levels.resize(3);
  campaign.slots[0].levelCount = 3;
  writeCampaignSave();
  // The fixed seed repeats the same delays on each run, but where in a write a kill lands still
  // depends on the scheduling.
  std::mt19937 random(67);
  constexpr int kKills = 300;
  for (int k = 0; k < kKills; ++k) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child has no way out of its loop but the kill, so it does not run on into the parent's
    // checks or the next fork.
    if (child == 0) {
      for (std::int32_t i = 1;; ++i) {
        runSave.record.currency = i;
        // The lengths change from save to save, 0 to 199 stages here and 0 to 49 room pieces
        // below, so a mix of an old and a new file would also differ in size.
        runSave.record.stageHistory.assign(static_cast<std::size_t>(i % 200), 5);
        runSave.write();
        progressBanks.memoriaStandard.amount = i;
        saveUnlocks();
        campaign.slots[0].levels[0].pieces.assign(static_cast<std::size_t>(i % 50), RoomPiece{});
        writeCampaignSave();
      }
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    ::kill(child, SIGKILL);
    // Waiting for the child's end comes before the checks, as it must not be writing while the
    // files are read. It also frees the process entry, which matters over 300 forks.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Does what a start-up would do. After a kill between the two renames the pair would not match
    // without it.
    runSave.finishCutWrite();
    // The load() of the round before left the record pending, and that would answer the next line
    // without the disk.
    runSave.record = {};
    ASSERT_TRUE(isThereSaveData()) << "kill " << k;
    ASSERT_TRUE(runSave.load());
    EXPECT_EQ(runSave.record.players.size(), 2u);
    setUnlockSavePath();
    ASSERT_TRUE(loadUnlocks()) << "kill " << k;
    // The slots are emptied so that the check sees what loadAll() brings from the file. The next
    // child inherits this state through fork() and writes to levels[0], so the reloaded slot has
    // to hold its levels again.
    campaign.slots = {};
    campaign.slotsHeld = false;
    campaign.loadAll();
    ASSERT_TRUE(campaign.slots[0].fileSeen) << "kill " << k;
    EXPECT_EQ(campaign.slots[0].levels.size(), 3u);
    // Looks at the whole user folder, so a leftover of the unlock or campaign save fails the test
    // as well as one of the run pair.
    for (const auto& entry : std::filesystem::directory_iterator(zarn()))
      EXPECT_FALSE(entry.path().filename().string().ends_with(".pending")) << entry.path();
  }
}

}  // namespace
