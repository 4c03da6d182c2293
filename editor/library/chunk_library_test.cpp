// The builder's saves, timed backups and play-test hand-over, with the chunk
// files and the chunk library linked in.
#include "editor/library/chunk_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/sound_data.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/game_link_flags.h"
#include "editor/common/settings_values.h"
#include "editor/library/game_link.h"
#include "editor/library/server_thumbnails.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/testing/peak_memory.h"
#include "platform/testing/png_fixtures.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

class ChunkLibrary : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    // No sprites or sounds are bundled here; the lines are the fixture's, so that they outlive any test.
    gm::setConsoleSink([this](const std::string& line) { console_.push_back(line); });
    linkChunkFilesToBuilder();
    linkLibraryToBuilder();
    builderSession.chunkThumbnailSize = gm::Value::array({53, 29});
  }
  void TearDown() override {
    builderLinks = BuilderLinks{};
    chunkHeader.levelName.clear();
    editorSettings.backupFrequency = 5;
    gameLinkFlags.mutedByGame = gameLinkFlags.serverThumbnailGenerator = false;
    musicState.playingMusic = {-4, -4};
    gm::simulateWriteFailureAfter(std::nullopt);
    BuilderFixture::TearDown();
    gm::setConsoleSink({});
  }
  std::vector<std::string> console_;
  bool exists(const std::string& path) const { return std::filesystem::exists(data_ / path); }
  double firstEnemy() const {
    return gm::ds_map_find_value(assetCatalogue.enemyIDMap, recordValue(getAssetPropertiesMap(2, 0), "id"))
        .asReal();
  }
  // Steps until the shown message is no longer the given one (at most limit steps).
  static void stepWhileShown(gm::Runner& runner, const std::string& message, int limit = 200) {
    for (int i = 0; i < limit && shown() == message; ++i) runner.step();
  }
  static std::string shown() {
    std::string s;
    gm::with<objMessageBox>([&](objMessageBox& box) { s = box.message; });
    return s;
  }
};

// Every chunk's thumbnail loads when the list is made; a picture over twice the thumbnail's size, or one
// whose data does not fit its header, gives no sprite, a line naming the file, and costs no more memory
// than a picture of the limit.
TEST_F(ChunkLibrary, TheListLoadsEachThumbnailAndRefusesPictureBombs) {
  using testpng::Body;
  struct Row {
    const char* name;
    int width, height;
    long long rows;  // image rows in the data; 0: as many as the header gives
    Body body;
    const char* why;  // nullptr: loaded
  };
  const std::vector<Row> rows = {
      {"Thumb", 532, 298, 0, Body::Whole, nullptr},
      {"Limit", 1064, 596, 0, Body::Whole, nullptr},
      {"Wide", 1065, 596, 0, Body::Whole, "image too large"},
      {"High", 1064, 597, 0, Body::Whole, "image too large"},
      {"Huge", 16384, 16384, 0, Body::Whole, "image too large"},
      {"Liar", 532, 298, 470000, Body::Whole, "broken PNG"},  // its data inflates to a gigabyte
      {"Broken", 532, 298, 0, Body::CutShort, "broken PNG"},
  };
  std::filesystem::create_directories(data_ / "levelpieces");
  std::filesystem::create_directories(data_ / "chunkthumbnails");
  for (const Row& r : rows) {
    testpng::write((data_ / "levelpieces" / (std::string(r.name) + ".zrlv")).string(),
                   std::string(R"({"Data":[{"name":")") + r.name + R"(","theme":"VADUDIVI"}]})" + "\n");
    testpng::write((data_ / "chunkthumbnails" / (std::string(r.name) + ".png")).string(),
                   testpng::picture(r.width, r.height, r.rows, 0xff3366cc, r.body));
  }
  console_.clear();
  double list = -1;
  const platform_testing::AtScopeEnd freeList([&] { destroyLevelList(list); });
  const std::optional<long long> peak = platform_testing::peakGrowthKb([&] { list = getLevelList(); });
  if (peak) {
    EXPECT_LT(*peak, 64 * 1024) << "kB over the editor before";
  }
  ASSERT_EQ(gm::ds_list_size(list), double(rows.size()));
  for (double i = 0; i < gm::ds_list_size(list); ++i) {
    const double entry = gm::ds_list_find_value(list, i).asReal();
    const std::string name = gm::ds_map_find_value(entry, "name").asString();
    const double sprite = gm::ds_map_find_value(entry, "thumbnail").asReal();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return name == r.name; });
    ASSERT_NE(row, rows.end()) << name;
    SCOPED_TRACE(name);
    const std::string file = "chunkthumbnails/" + name + ".png";
    const bool said = std::any_of(console_.begin(), console_.end(), [&](const std::string& l) {
      return l.find(file) != std::string::npos && row->why && l.find(row->why) != std::string::npos;
    });
    if (row->why) {
      EXPECT_EQ(sprite, -1);
      EXPECT_TRUE(said);
    } else {
      ASSERT_GE(sprite, 0);
      EXPECT_EQ(gm::sprite_get_width(sprite), row->width);
      EXPECT_EQ(gm::sprite_get_height(sprite), row->height);
    }
  }
  if (!peak)
    GTEST_SKIP() << "the system keeps the peak memory from being started over: its bound is unchecked";
}

TEST_F(ChunkLibrary, BackupsComeAtTheSettingsIntervalAndASaveDropsThem) {
  gm::Runner& runner = enterBuilder();
  chunkHeader.levelName = "Cave";
  editorSettings.backupFrequency = 1;
  runner.step();  // a name: the period starts now
  objBuilderGlobal& b = *builder_;
  const double start = b.backupStartTime;
  EXPECT_NEAR(start, gm::current_time(), 20);
  // Skip most of the minute; the prompt comes in the first step at or past it.
  b.backupStartTime = start - 59000;
  long steps = 0;
  while (shown().empty() && steps < 200) {
    runner.step();
    ++steps;
  }
  ASSERT_EQ(shown(), "??creatingBackup")
      << gm::current_time() << " " << start << " " << b.backupStartTime << " " << builderSession.canUseEditor
      << " " << editorSettings.backupFrequency << " " << steps;
  EXPECT_GE(gm::current_time() - (start - 59000), 60000);
  EXPECT_LT(gm::current_time() - (start - 59000), 60000 + 1000.0 / 60 + 1e-6);
  EXPECT_FALSE(exists("backups/Cave.zrlv"));  // written once the box has come to rest
  // The period restarted with the prompt.
  const double prompted = b.backupStartTime;
  EXPECT_NEAR(prompted, gm::current_time(), 1);
  for (int i = 0; i < 60 && !exists("backups/Cave.zrlv"); ++i) runner.step();
  EXPECT_TRUE(exists("backups/Cave.zrlv"));
  EXPECT_TRUE(exists("chunkthumbnails/Cave.png"));
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(builderSession.canUseEditor);
  const std::string backup = slurp(data_ / "backups" / "Cave.zrlv");
  EXPECT_NE(backup.find("\"name\": \"Cave\""), std::string::npos) << backup;
  // The backup's own save does not move the period.
  EXPECT_NEAR(b.backupStartTime, prompted, 1);
  // The save writes the chunk and drops the backup.
  builderAttemptSave();
  runner.step(35);
  EXPECT_TRUE(exists("levelpieces/Cave.zrlv"));
  EXPECT_FALSE(exists("backups/Cave.zrlv"));
  EXPECT_NEAR(b.backupStartTime, gm::current_time(), 1);
  EXPECT_EQ(shown(), "");
  // Off: no backup, the period held at the current step.
  editorSettings.backupFrequency = 0;
  b.backupStartTime = 0;
  runner.step();
  EXPECT_NEAR(b.backupStartTime, gm::current_time(), 1);
}

TEST_F(ChunkLibrary, APlayIsSavedThenHandedToTheGame) {
  gm::Runner& runner = enterBuilder();
  chunkHeader.levelName = "Cave";
  testsupport::putStartEndFloors();
  builderAttemptPlay();
  runner.step(35);
  EXPECT_TRUE(exists("levelpieces/Cave.zrlv"));
  // The runtime writes a line feed as CR LF.
  EXPECT_EQ(slurp(data_ / "communication" / "ed_play.comm"), "levelpieces/Cave.zrlv\r\nBURNING_TEMPLE");
  EXPECT_EQ(shown(), "??communicatingWithGame");
  EXPECT_TRUE(builder_->communicating);
  EXPECT_FALSE(builder_->playLevelAfterSaving);
  // The game's answer.
  put(data_ / "communication" / "game_playresponse.comm", "loadsuccess");
  runner.step();
  EXPECT_EQ(shown(), "??playSuccessful");
  EXPECT_FALSE(builder_->communicating);
  EXPECT_FALSE(exists("communication/game_playresponse.comm"));
}

TEST_F(ChunkLibrary, AFailedWriteKeepsTheBackupAndSendsNoPlayRequest) {
  gm::Runner& runner = enterBuilder();
  chunkHeader.levelName = "Cave";
  testsupport::putStartEndFloors();
  put(data_ / "backups" / "Cave.zrlv", "the backup");
  builderAttemptPlay();
  gm::simulateWriteFailureAfter(0);
  runner.step(35);
  gm::simulateWriteFailureAfter(std::nullopt);
  EXPECT_EQ(shown(), "??couldNotSaveChunk");
  EXPECT_FALSE(exists("levelpieces/Cave.zrlv"));
  EXPECT_EQ(slurp(data_ / "backups" / "Cave.zrlv"), "the backup");
  EXPECT_FALSE(exists("communication/ed_play.comm"));
  EXPECT_FALSE(exists("chunkthumbnails/Cave.png"));
  EXPECT_FALSE(builder_->communicating);
  EXPECT_FALSE(builder_->playLevelAfterSaving);
}

TEST_F(ChunkLibrary, TheChunkToLoadOpensWithItsBackupOffered) {
  gm::Runner& runner = enterBuilder();
  chunkHeader.levelName = "Cave";
  const double enemy =
      gm::ds_map_find_value(assetCatalogue.enemyIDMap, recordValue(getAssetPropertiesMap(2, 0), "id"))
          .asReal();
  builderPlaceAsset(96, 64, 2, enemy);
  saveLevel("levelpieces/Cave.zrlv", true, true, false);
  put(data_ / "backups" / "Cave.zrlv", "{}");
  chunkHeader.levelName = "Other";
  builderSession.chunkToLoad = "levelpieces/Cave.zrlv";
  gm::room_goto(2);
  runner.step();
  EXPECT_EQ(builderSession.chunkToLoad, gm::Value(-4));
  EXPECT_EQ(chunkHeader.levelName, "Cave");
  ASSERT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);
  const objBuilderPlacedObject& o = *gm::instance_find<objBuilderPlacedObject>(0);
  EXPECT_EQ(o.x, 96);
  EXPECT_EQ(o.categorySelection, enemy);
  EXPECT_EQ(shown(), "??loadBackup");
  EXPECT_EQ(builder()->backupLocation, "backups/Cave.zrlv");
}

TEST_F(ChunkLibrary, AnAssetTheCatalogueLacksIsWrittenBackAsItWasRead) {
  enterBuilder();
  chunkHeader.levelName = "Cave";
  saveLevel("levelpieces/Cave.zrlv", true, true, false);
  // The saved chunk with one more entry, of an asset no table holds.
  std::string text = slurp(data_ / "levelpieces" / "Cave.zrlv");
  const std::size_t end = text.rfind(']');
  ASSERT_NE(end, std::string::npos);
  text.insert(end, R"(,{"id":"FROM_A_LATER_EDITOR","x":96,"y":64,"glow":7,"parts":[1,2]})");
  put(data_ / "levelpieces" / "Cave.zrlv", text);
  loadLevel("levelpieces/Cave.zrlv", false, false);
  ASSERT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);
  objBuilderPlacedObject& o = *gm::instance_find<objBuilderPlacedObject>(0);
  EXPECT_TRUE(gm::mapFromHandle(o.unrecognizedDataMap));
  o.x = 128;  // moved in the builder
  saveLevel("levelpieces/Cave.zrlv", true, true, false);
  const std::string saved = slurp(data_ / "levelpieces" / "Cave.zrlv");
  EXPECT_NE(saved.find("FROM_A_LATER_EDITOR"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"glow\": 7.0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"x\": 128.0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"parts\": [ 1.0, 2.0 ]"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("UNRECOGNIZED_ASSET"), std::string::npos) << saved;
}

// Such an entry is copied on load and on save: nesting as deep as a file allows must not exhaust the call
// stack.
TEST_F(ChunkLibrary, AnAssetTheCatalogueLacksMayNestToAnyDepth) {
  enterBuilder();
  chunkHeader.levelName = "Cave";
  saveLevel("levelpieces/Cave.zrlv", true, true, false);
  constexpr std::size_t kDepth = 20000;
  std::string deep;
  for (std::size_t i = 0; i < kDepth; ++i) deep += R"({"a":)";
  deep += "1" + std::string(kDepth, '}');
  std::string text = slurp(data_ / "levelpieces" / "Cave.zrlv");
  const std::size_t end = text.rfind(']');
  ASSERT_NE(end, std::string::npos);
  text.insert(end, R"(,{"id":"FROM_A_LATER_EDITOR","x":96,"y":64,"deep":)" + deep + "}");
  put(data_ / "levelpieces" / "Cave.zrlv", text);
  loadLevel("levelpieces/Cave.zrlv", false, false);
  ASSERT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);
  saveLevel("levelpieces/Cave.zrlv", true, true, false);
  const std::string saved = slurp(data_ / "levelpieces" / "Cave.zrlv");
  std::size_t levels = 0;
  for (std::size_t at = saved.find("\"a\""); at != std::string::npos; at = saved.find("\"a\"", at + 1))
    ++levels;
  EXPECT_EQ(levels, kDepth);
}

TEST_F(ChunkLibrary, TheResaveAllPassSavesEachChunkAndReopensTheOpenOne) {
  gm::Runner& runner = enterBuilder();
  for (const char* name : {"A", "B"}) {
    chunkHeader.levelName = name;
    saveLevel(std::string("levelpieces/") + name + ".zrlv", true, true, false);
  }
  put(data_ / "levelpieces" / "A.zrlv",
      slurp(data_ / "levelpieces" / "A.zrlv") + " ");  // a resave writes it anew
  chunkHeader.levelName = "Open";
  resaveAllChunks();
  // The folder's listing order is the file system's (tmpfs lists the newest first).
  const std::string first = chunkHeader.levelName;
  ASSERT_TRUE(first == "A" || first == "B") << first;
  EXPECT_EQ(builder_->alarm_get(2), 5);
  runner.step(5);
  EXPECT_EQ(chunkHeader.levelName, first == "A" ? "B" : "A");
  EXPECT_EQ(builder_->alarm_get(2), 5);
  runner.step(5);
  EXPECT_EQ(slurp(data_ / "levelpieces" / "A.zrlv").back(), '}');
  EXPECT_EQ(chunkHeader.levelName, "Open");
  EXPECT_FALSE(exists("resavetemp/Temp.zrlv"));
  EXPECT_EQ(shown(), "??resaveAllChunksSuccessful");
  EXPECT_EQ(builder_->alarm_get(2), -1);
}

TEST_F(ChunkLibrary, TheResavePassLeavesAChunkItCannotReadAsItIs) {
  gm::Runner& runner = enterBuilder();
  struct Case {
    const char* name;
    bool chunks;
  };
  for (const Case& c : {Case{"no chunks", false}, Case{"a chunk it refuses", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(data_ / "levelpieces");
    const std::string refused =
        R"({"Data":[{"name":"Wide","theme":"VADUDIVI","phase":"MOUTH","chunk-width":99,"chunk-height":2}]})";
    if (c.chunks) {
      chunkHeader.levelName = "A";
      saveLevel("levelpieces/A.zrlv", true, true, false);
      put(data_ / "levelpieces" / "Wide.zrlv", refused);
    }
    chunkHeader.levelName = "Open";
    resaveAllChunks();
    runner.step(12);
    EXPECT_EQ(chunkHeader.levelName, "Open");
    EXPECT_EQ(shown(), "??resaveAllChunksSuccessful");
    EXPECT_FALSE(exists("resavetemp/Temp.zrlv"));
    if (c.chunks) {
      EXPECT_EQ(slurp(data_ / "levelpieces" / "Wide.zrlv"), refused);
      EXPECT_NE(slurp(data_ / "levelpieces" / "A.zrlv").find("\"name\": \"A\""), std::string::npos);
    } else {
      EXPECT_FALSE(exists("levelpieces"));
    }
    destroyMessage();
  }
}

// The open chunk is never lost: a run whose parking write fails does not
// start (an older parked copy is not reopened in its place), and a parked
// copy that cannot be read back stays on disk.
TEST_F(ChunkLibrary, TheResavePassNeverLosesTheOpenChunk) {
  gm::Runner& runner = enterBuilder();
  chunkHeader.levelName = "A";
  saveLevel("levelpieces/A.zrlv", true, true, false);
  const std::string a = slurp(data_ / "levelpieces" / "A.zrlv");
  const std::string stale = R"({"Data":[{"name":"Stale"}]})";
  put(data_ / "resavetemp" / "Temp.zrlv", stale);
  chunkHeader.levelName = "Open";
  const double enemy =
      gm::ds_map_find_value(assetCatalogue.enemyIDMap, recordValue(getAssetPropertiesMap(2, 0), "id"))
          .asReal();
  builderPlaceAsset(96, 64, 2, enemy);

  gm::simulateWriteFailureAfter(0);
  resaveAllChunks();
  gm::simulateWriteFailureAfter(std::nullopt);
  EXPECT_EQ(shown(), "??resaveAllChunksCouldNotStart");
  runner.step(20);
  EXPECT_EQ(builder_->alarm_get(2), -1);
  EXPECT_EQ(chunkHeader.levelName, "Open");
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);
  EXPECT_EQ(slurp(data_ / "levelpieces" / "A.zrlv"), a);
  EXPECT_EQ(slurp(data_ / "resavetemp" / "Temp.zrlv"), stale);
  destroyMessage();

  resaveAllChunks();
  const std::string parked = slurp(data_ / "resavetemp" / "Temp.zrlv");
  EXPECT_NE(parked.find("\"name\": \"Open\""), std::string::npos) << parked;
  put(data_ / "resavetemp" / "Temp.zrlv", stale + "{");  // no longer readable
  runner.step(5);
  EXPECT_EQ(shown(), "??resaveAllChunksCouldNotReload");
  EXPECT_EQ(slurp(data_ / "resavetemp" / "Temp.zrlv"), stale + "{");
}

// Without the load link the run cannot read the next chunk: it ends with its
// message instead of saving the chunk in the builder over the others.
TEST_F(ChunkLibrary, TheResavePassEndsWhenItCannotLoad) {
  gm::Runner& runner = enterBuilder();
  for (const char* name : {"A", "B"}) {
    chunkHeader.levelName = name;
    saveLevel(std::string("levelpieces/") + name + ".zrlv", true, true, false);
  }
  const std::string a = slurp(data_ / "levelpieces" / "A.zrlv"), b = slurp(data_ / "levelpieces" / "B.zrlv");
  chunkHeader.levelName = "Open";
  resaveAllChunks();
  ASSERT_EQ(builder_->alarm_get(2), 5);
  struct LinkGuard {
    decltype(builderLinks.loadLevel) kept = builderLinks.loadLevel;
    ~LinkGuard() { builderLinks.loadLevel = kept; }
  } guard;
  builderLinks.loadLevel = nullptr;
  runner.step(20);
  EXPECT_EQ(shown(), "??resaveAllChunksCouldNotReload");
  EXPECT_EQ(builder_->alarm_get(2), -1);
  EXPECT_EQ(slurp(data_ / "levelpieces" / "A.zrlv"), a);
  EXPECT_EQ(slurp(data_ / "levelpieces" / "B.zrlv"), b);
  // The open chunk stays parked, to be loaded by hand.
  EXPECT_NE(slurp(data_ / "resavetemp" / "Temp.zrlv").find("\"name\": \"Open\""), std::string::npos);
}

TEST_F(ChunkLibrary, TheBatchModeRendersOneServerChunkAfterAnother) {
  gm::Runner& runner = enterBuilder();
  chunkHeader.levelName = "Served";
  saveLevel("serverchunks/x.zrlv", true, true, false);
  saveLevel("serverchunks/y.zrlv", true, true, false);
  put(data_ / "serverchunks" / "y.zrlv.othermachine.lock", "Locked");  // another machine renders y
  gameLinkFlags.serverThumbnailGenerator = true;
  gm::draw_enable_drawevent(false);
  runner.step(60);
  EXPECT_EQ(builder_->serverThumbnailFileName, "x.zrlv");
  EXPECT_FALSE(exists("serverchunks/x.zrlv"));
  EXPECT_TRUE(exists("serverchunks/y.zrlv"));
  runner.step(5);
  EXPECT_TRUE(exists("serverthumbnails/x.zrlv.png"));
  EXPECT_EQ(builder_->serverThumbnailTimer, 0);  // 9999 after the picture: the same step looked for more
  gameLinkFlags.serverThumbnailGenerator = false;
  gm::draw_enable_drawevent(true);
}

// HOSTNAME set (or unset) for one scope.
class HostName {
 public:
  explicit HostName(const char* host) {
    if (const char* old = std::getenv("HOSTNAME")) old_ = old;
    if (host) {
      setenv("HOSTNAME", host, 1);
    } else {
      unsetenv("HOSTNAME");
    }
  }
  ~HostName() {
    if (old_) {
      setenv("HOSTNAME", old_->c_str(), 1);
    } else {
      unsetenv("HOSTNAME");
    }
  }
  HostName(const HostName&) = delete;
  HostName& operator=(const HostName&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST_F(ChunkLibrary, TheBatchLocksAreNamedAfterTheHost) {
  const struct {
    const char* host;  // nullptr: unset
    const char* lock;
  } names[] = {{"w7", "x.zrlv.w7.lock"}, {nullptr, "x.zrlv..lock"}, {"a/b\\c", "x.zrlv.a_b_c.lock"}};
  for (const auto& c : names) {
    HostName host(c.host);
    EXPECT_EQ(serverLockFileName("x.zrlv"), c.lock) << (c.host ? c.host : "unset");
  }
  const std::string d = "serverchunks/";
  put(data_ / "serverchunks" / "x.zrlv", "chunk");
  put(data_ / "serverchunks" / "xy.zrlv", "chunk");
  EXPECT_FALSE(lockFileExists(d, "x.zrlv"));
  put(data_ / "serverchunks" / "x.zrlv.w7.lock", "Locked");
  const struct {
    const char* file;
    const char* own;
    bool found;
  } locks[] = {{"x.zrlv", "", true}, {"x.zrlv", "x.zrlv.w7.lock", false}, {"xy.zrlv", "", false}};
  for (const auto& c : locks) EXPECT_EQ(lockFileExists(d, c.file, c.own), c.found) << c.file << " " << c.own;
  put(data_ / "serverchunks" / "x.zrlv.w8.lock", "Locked");
  EXPECT_TRUE(lockFileExists(d, "x.zrlv", "x.zrlv.w7.lock"));
}

// A lock this host left behind still blocks its chunk; any error while a
// thumbnail is drawn goes into the chunk's ".error" file and the batch goes on.
TEST_F(ChunkLibrary, TheBatchModeHonoursItsOwnOldLockAndRecordsAnyError) {
  gm::Runner& runner = enterBuilder();
  HostName host("w7");
  chunkHeader.levelName = "Served";
  saveLevel("serverchunks/x.zrlv", true, true, false);
  saveLevel("serverchunks/z.zrlv", true, true, false);
  destroyMessage();
  put(data_ / "serverchunks" / "x.zrlv.w7.lock", "Locked");
  builderLinks.saveChunkThumbnail = [](const std::string&) { throw std::length_error("out of room"); };
  gameLinkFlags.serverThumbnailGenerator = true;
  gm::draw_enable_drawevent(false);
  runner.step(65);
  gm::draw_enable_drawevent(true);
  EXPECT_TRUE(exists("serverchunks/x.zrlv"));
  EXPECT_TRUE(exists("serverchunks/x.zrlv.w7.lock"));
  EXPECT_FALSE(exists("serverchunks/z.zrlv"));
  EXPECT_FALSE(exists("serverchunks/z.zrlv.w7.lock"));
  EXPECT_EQ(slurp(data_ / "serverthumbnails" / "z.zrlv.error"), "out of room");
  EXPECT_FALSE(exists("serverthumbnails/z.zrlv.png"));
  EXPECT_FALSE(exists("serverthumbnails/x.zrlv.png"));
}

TEST_F(ChunkLibrary, TheBackupOfferLoadsOrDeletesTheBackup) {
  gm::Runner& runner = enterBuilder();
  chunkHeader.levelName = "Cave";
  builderPlaceAsset(96, 64, 2, firstEnemy());
  saveLevel("backups/Cave.zrlv", true, true, false);
  destroyMessage();
  const std::string backup = slurp(data_ / "backups" / "Cave.zrlv");
  clearLevel();
  chunkHeader.levelName = "Other";
  // Yes: the backup is loaded under its own name and stays.
  askLoadBackup("Cave");
  EXPECT_EQ(shown(), "??loadBackup");
  loadBackupWithMessage();
  EXPECT_EQ(shown(), "??loadingChunk");
  stepWhileShown(runner, "??loadingChunk");
  EXPECT_EQ(chunkHeader.levelName, "Cave");
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);
  EXPECT_EQ(slurp(data_ / "backups" / "Cave.zrlv"), backup);
  destroyMessage();
  // No: the backup is deleted; a second delete finds nothing and does nothing.
  askLoadBackup("Cave");
  deleteBackup();
  EXPECT_FALSE(exists("backups/Cave.zrlv"));
  deleteBackup();
  destroyMessage();
  // A backup gone before its yes: the load fails with its message.
  put(data_ / "backups" / "Cave.zrlv", backup);
  askLoadBackup("Cave");
  std::filesystem::remove(data_ / "backups" / "Cave.zrlv");
  loadBackupWithMessage();
  stepWhileShown(runner, "??loadingChunk");
  EXPECT_EQ(shown(), "??couldNotLoadChunk");
  destroyMessage();
  // No offer for a name without a backup, an empty name or one that leads out.
  put(data_ / "x.zrlv", backup);
  for (const char* name : {"Gone", "", "../x"}) {
    askLoadBackup(name);
    EXPECT_EQ(shown(), "") << name;
  }
  // The backup step closes its box also when there is nothing to write.
  std::filesystem::remove_all(data_ / "backups");
  for (const char* name : {"", "../x"}) {
    drawMessage(0, "creating");
    chunkHeader.levelName = name;
    createBackup();
    EXPECT_EQ(shown(), "") << name;
    EXPECT_FALSE(exists("backups")) << name;
  }
}

// The run's message box stays and its folder walk goes on: a save, play,
// load page or exit then would cut the run short or report a partial run as done.
TEST_F(ChunkLibrary, NoShortcutActsWhileTheResaveRunGoes) {
  gm::Runner& runner = enterBuilder();
  testsupport::putStartEndFloors();
  const std::string names[] = {"A", "B", "C"};
  for (const std::string& name : names) {
    chunkHeader.levelName = name;
    saveLevel("levelpieces/" + name + ".zrlv", true, true, false);
    const auto file = data_ / "levelpieces" / (name + ".zrlv");
    put(file, slurp(file) + " ");  // a resave writes it anew
  }
  destroyMessage();
  chunkHeader.levelName = "Open";
  messageResaveAllChunks();
  for (int i = 0; i < 100 && builder_->alarm_get(2) <= 0; ++i) runner.step();
  ASSERT_GT(builder_->alarm_get(2), 0);
  runner.keyDown(gm::vk_control);
  for (const int key : {'S', 'O', 'P', 'M'}) {
    runner.keyPress(key);
    runner.step(2);
    EXPECT_EQ(shown(), "??resavingAllChunks") << static_cast<char>(key);
  }
  runner.keyUp(gm::vk_control);
  runner.keyPress(gm::vk_escape);
  runner.step(2);
  EXPECT_EQ(shown(), "??resavingAllChunks");
  stepWhileShown(runner, "??resavingAllChunks");
  EXPECT_EQ(shown(), "??resaveAllChunksSuccessful");
  EXPECT_EQ(chunkHeader.levelName, "Open");
  for (const std::string& name : names)
    EXPECT_EQ(slurp(data_ / "levelpieces" / (name + ".zrlv")).back(), '}');
}

// Each chunk goes back to its own file whatever name its header holds (its
// thumbnail under that name); an unnamed open chunk comes back as it was.
TEST_F(ChunkLibrary, TheResavePassKeepsFileNamesAndRestoresAnUnnamedChunk) {
  gm::Runner& runner = enterBuilder();
  chunkHeader.levelName = "B";
  saveLevel("levelpieces/B.zrlv", true, true, false);
  destroyMessage();
  const auto renamed = data_ / "levelpieces" / "Renamed.zrlv";
  std::filesystem::rename(data_ / "levelpieces" / "B.zrlv", renamed);
  std::filesystem::remove(data_ / "chunkthumbnails" / "B.png");
  const std::string text = slurp(renamed);
  put(renamed, text + " ");
  clearLevel();
  chunkHeader.levelName = "";
  builderPlaceAsset(96, 64, 2, firstEnemy());
  resaveAllChunks();
  for (int i = 0; i < 30 && shown() != "??resaveAllChunksSuccessful"; ++i) runner.step();
  EXPECT_EQ(shown(), "??resaveAllChunksSuccessful");
  EXPECT_EQ(slurp(renamed), text);
  EXPECT_FALSE(exists("levelpieces/B.zrlv"));
  EXPECT_TRUE(exists("chunkthumbnails/B.png"));
  EXPECT_EQ(chunkHeader.levelName, "");
  EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);
  EXPECT_FALSE(exists("resavetemp/Temp.zrlv"));
}

// Both of the game's files at one look: the mute is taken first, the unmute
// at the next look, and in the builder it starts the chunk theme's music.
TEST_F(ChunkLibrary, TheGamesMuteComesFirstAndItsUnmuteStartsTheThemeMusic) {
  const platform_testing::AtScopeEnd cleanUp([&] { editorSettings.musicVolume = 0; });
  enterBuilder();
  editorSettings.musicVolume = 0.5;
  editorSettings.musicMode = 0;
  const gm::Value tracks = gm::ds_map_find_value(musicState.levelThemeMusic, themeCatalogue.selectedTheme);
  ASSERT_TRUE(tracks.isArray());
  const double track = tracks.at(std::size_t{0}).asReal();
  gm::audio::registerSound(static_cast<int>(track), gm::audio::tone(440, 10));
  put(data_ / "communication" / "game_ed_mute.comm", "sup my dude");
  put(data_ / "communication" / "game_ed_unmute.comm", "sup my dude");
  communicatingWithGameSoundTimer = 59;
  handleCommunicateGameSound();
  EXPECT_TRUE(gameLinkFlags.mutedByGame);
  EXPECT_FALSE(exists("communication/game_ed_mute.comm"));
  EXPECT_TRUE(exists("communication/game_ed_unmute.comm"));
  for (int i = 0; i < 59; ++i) handleCommunicateGameSound();
  EXPECT_TRUE(gameLinkFlags.mutedByGame);
  handleCommunicateGameSound();
  EXPECT_FALSE(gameLinkFlags.mutedByGame);
  EXPECT_FALSE(exists("communication/game_ed_unmute.comm"));
  EXPECT_TRUE(gm::audio_is_playing(track));
}

}  // namespace
}  // namespace morvick
