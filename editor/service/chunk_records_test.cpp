// The vote and played records: what their files hold after each save and
// what a start reads back from files of any shape.
#include "editor/service/chunk_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/value.h"

namespace morvick {
namespace {

using gm::Value;

// Runs the tests on files under the sandbox's data_ folder. The two record handles are globals, so
// they are reset after each test; otherwise one test's map would reach the next.
class ChunkRecords : public gm::testsupport::SandboxTest {
 protected:
  void TearDown() override {
    for (double* m : {&localChunkRecords.chunkVotes, &localChunkRecords.chunksPlayed}) {
      // A test may end with a handle at -1, so a map is destroyed only if the handle still has
      // one.
      if (gm::mapFromHandle(*m)) gm::ds_map_destroy(*m);
      *m = -1;
    }
    SandboxTest::TearDown();
  }
  std::string votesFile() const { return slurp(data_ / "stats" / "ChunkVotes.sav"); }
  std::string playedFile() const { return slurp(data_ / "stats" / "ChunksPlayed.sav"); }
};

// Follows a first start: both loads find no file and give empty maps, and the first save creates
// the folder as well as the file.
TEST_F(ChunkRecords, TheFirstVoteMakesTheFolderAndAOneMemberFile) {
  ASSERT_FALSE(std::filesystem::exists(data_ / "stats"));
  localChunkRecords.chunkVotes = loadChunkVotesMap();
  localChunkRecords.chunksPlayed = loadChunksPlayedMap();
  EXPECT_EQ(gm::ds_map_size(localChunkRecords.chunkVotes), 0);
  EXPECT_EQ(gm::ds_map_size(localChunkRecords.chunksPlayed), 0);
  // The number's type decides its spelling in the file: an int64 is written as 1, a real as 1.0,
  // as the played record shows below.
  gm::ds_map_set(localChunkRecords.chunkVotes, "a1B2c3D4", Value::int64(1));
  saveChunkVotesMap();
  EXPECT_EQ(votesFile(), R"({ "a1B2c3D4": 1 })");
  gm::ds_map_set(localChunkRecords.chunkVotes, "a1B2c3D4", Value::int64(0));
  saveChunkVotesMap();
  EXPECT_EQ(votesFile(), R"({ "a1B2c3D4": 0 })") << "a withdrawn vote keeps its member";
  // Has to stand before the played record is saved; it shows that saving votes writes just the
  // votes file.
  EXPECT_FALSE(std::filesystem::exists(data_ / "stats" / "ChunksPlayed.sav"));
  gm::ds_map_set(localChunkRecords.chunksPlayed, "Zx9Yw8Vu", 1.0);
  saveChunksPlayedMap();
  EXPECT_EQ(playedFile(), R"({ "Zx9Yw8Vu": 1.0 })");
}

TEST_F(ChunkRecords, ARecordReadsBackWithItsKeysAndValuesThatCompareEqual) {
  localChunkRecords.chunkVotes = gm::ds_map_create();
  gm::ds_map_set(localChunkRecords.chunkVotes, "a1B2c3D4", Value::int64(1));
  gm::ds_map_set(localChunkRecords.chunkVotes, "Zx9Yw8Vu", Value::int64(-1));
  gm::ds_map_set(localChunkRecords.chunkVotes, "Q7r6S5t4", Value::int64(0));
  saveChunkVotesMap();
  // A load makes a new map, so the old one is destroyed first; overwriting the handle would leave
  // it behind.
  gm::ds_map_destroy(localChunkRecords.chunkVotes);
  localChunkRecords.chunkVotes = loadChunkVotesMap();
  ASSERT_EQ(gm::ds_map_size(localChunkRecords.chunkVotes), 3);
  // The expected values are plain reals, though int64 values were saved: callers can compare a
  // vote without regard to its number type.
  EXPECT_EQ(gm::ds_map_find_value(localChunkRecords.chunkVotes, "a1B2c3D4"), Value(1));
  EXPECT_EQ(gm::ds_map_find_value(localChunkRecords.chunkVotes, "Zx9Yw8Vu"), Value(-1));
  EXPECT_EQ(gm::ds_map_find_value(localChunkRecords.chunkVotes, "Q7r6S5t4"), Value(0));
  EXPECT_FALSE(gm::ds_map_exists(localChunkRecords.chunkVotes, "a1b2c3d4")) << "keys keep their letter case";

  // Values read as 1.0 still count as 1, and a new vote joins them.
  put(data_ / "stats" / "ChunkVotes.sav", R"({ "a1B2c3D4": 1.0, "Zx9Yw8Vu": -1.0 })");
  gm::ds_map_destroy(localChunkRecords.chunkVotes);
  localChunkRecords.chunkVotes = loadChunkVotesMap();
  EXPECT_TRUE(gm::ds_map_find_value(localChunkRecords.chunkVotes, "a1B2c3D4") == Value(1));
  EXPECT_TRUE(gm::ds_map_find_value(localChunkRecords.chunkVotes, "Zx9Yw8Vu") == Value(-1));
  gm::ds_map_set(localChunkRecords.chunkVotes, "Q7r6S5t4", Value::int64(1));
  saveChunkVotesMap();
  gm::ds_map_destroy(localChunkRecords.chunkVotes);
  localChunkRecords.chunkVotes = loadChunkVotesMap();
  EXPECT_EQ(gm::ds_map_size(localChunkRecords.chunkVotes), 3);
}

// Loads each file and saves it straight back, so the text written shows what the map held.
TEST_F(ChunkRecords, FilesOfAnyShapeStartARecord) {
  struct Case {
    const char* what;
    const char* file;
    const char* savedBack;
  };
  // An empty file still decodes to a map, with one member named default, whereas the line cut off
  // makes none and falls back to a new empty map. In the second case the 1 comes back as 1.0,
  // since the number was read as a real.
  const Case cases[] = {
      {"empty", "", R"({ "default": "" })"},
      {"several lines: only the first counts", "{ \"ab12cd34\": 1 }\r\n{ \"ef56gh78\": -1 }\n",
       R"({ "ab12cd34": 1.0 })"},
      {"an empty object", "{ }", "{ }"},
      {"cut off in a member: an empty record", "{ \"ab12cd34\": ", "{ }"},
  };
  for (const Case& c : cases) {
    put(data_ / "stats" / "ChunkVotes.sav", c.file);
    localChunkRecords.chunkVotes = loadChunkVotesMap();
    // Stops the test here, because a save with a dead handle writes nothing and the comparison
    // would then see the input file.
    ASSERT_NE(gm::mapFromHandle(localChunkRecords.chunkVotes), nullptr) << c.what;
    saveChunkVotesMap();
    EXPECT_EQ(votesFile(), c.savedBack) << c.what;
    gm::ds_map_destroy(localChunkRecords.chunkVotes);
    localChunkRecords.chunkVotes = -1;
  }
}

TEST_F(ChunkRecords, AFileThatCannotBeWrittenStaysAsItWas) {
  put(data_ / "stats" / "ChunksPlayed.sav", R"({ "ab12cd34": 1.0 })");
  localChunkRecords.chunksPlayed = loadChunksPlayedMap();
  gm::ds_map_set(localChunkRecords.chunksPlayed, "ef56gh78", 1.0);
  // The file has to go first, so that a folder can take its name; a folder at that path cannot be
  // opened for writing.
  std::filesystem::remove(data_ / "stats" / "ChunksPlayed.sav");
  std::filesystem::create_directories(data_ / "stats" / "ChunksPlayed.sav");
  saveChunksPlayedMap();
  EXPECT_TRUE(std::filesystem::is_directory(data_ / "stats" / "ChunksPlayed.sav"));
  // The count is the loaded ab12cd34 plus the added ef56gh78: a failed save leaves the map
  // untouched.
  EXPECT_EQ(gm::ds_map_size(localChunkRecords.chunksPlayed), 2) << "the record keeps the change";

  // A write that breaks off leaves the last whole file, never a part.
  std::filesystem::remove(data_ / "stats" / "ChunksPlayed.sav");
  put(data_ / "stats" / "ChunksPlayed.sav", R"({ "ab12cd34": 1.0 })");
  // Makes the next write break off early. The call with nullopt turns this off again, or the last
  // save of the test would fail as well.
  gm::simulateWriteFailureAfter(5);
  saveChunksPlayedMap();
  gm::simulateWriteFailureAfter(std::nullopt);
  EXPECT_EQ(playedFile(), R"({ "ab12cd34": 1.0 })");
  // The added member is still in the map, so a plain repeat of the save brings the file up to
  // date.
  saveChunksPlayedMap();
  EXPECT_NE(playedFile().find("ef56gh78"), std::string::npos) << "the next save writes it";
}

TEST_F(ChunkRecords, TheOperationsAreCallableByTheirOwnNames) {
  // Must run before the calls below, since the script values are filled here.
  bindChunkRecordScripts();
  localChunkRecords.chunkVotes = gm::ds_map_create();
  gm::ds_map_set(localChunkRecords.chunkVotes, "a1B2c3D4", Value::int64(-1));
  // The save takes no arguments: it finds its map through localChunkRecords, which is why the
  // handle is set first.
  EXPECT_TRUE(scripts::saveChunkVotesMap().isUndefined());
  EXPECT_EQ(votesFile(), R"({ "a1B2c3D4": -1 })");
  localChunkRecords.chunksPlayed = gm::ds_map_create();
  gm::ds_map_set(localChunkRecords.chunksPlayed, "Zx9Yw8Vu", 1.0);
  scripts::saveChunksPlayedMap();
  EXPECT_EQ(playedFile(), R"({ "Zx9Yw8Vu": 1.0 })");
  // The pairs hold pointers to the script values, so the loop calls the globals themselves. Each
  // key was saved above, which shows that each load reads its own file.
  for (const auto& [load, key] : {std::pair{&scripts::loadChunkVotesMap, "a1B2c3D4"},
                                  std::pair{&scripts::loadChunksPlayedMap, "Zx9Yw8Vu"}}) {
    const double map = (*load)().asReal();
    ASSERT_TRUE(gm::mapFromHandle(map)) << key;
    EXPECT_TRUE(gm::ds_map_exists(map, key));
    // These maps are separate from the two in localChunkRecords, which TearDown destroys, so the
    // test must free them itself.
    gm::ds_map_destroy(map);
  }
}

}  // namespace
}  // namespace morvick
