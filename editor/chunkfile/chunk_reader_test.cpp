// Reading chunk files into the builder: what a file that cannot be read
// leaves, the header's defaults, the names a file may give, the entries of
// unknown assets and the values a file may hold that no writer writes.
#include "editor/chunkfile/chunk_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/builder/builder_links.h"
#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/game_link_flags.h"
#include "editor/common/local_profile.h"
#include "platform/gamemaker/filesystem.h"

namespace morvick {
namespace {

using testsupport::ChunkFileTest;

const std::string kHeader =
    R"({ "difficulty": 1.0, "yEnter": 0.0, "phase": "OPEN", "author": "", "authorIcon": 0.0, "yExit": 0.0, )"
    R"("chunk-width": 1.0, "xEnter": 0.0, "xExit": 0.0, "chunk-height": 1.0, "theme": "BURNING_TEMPLE", "name": "In" })";

class ChunkReader : public ChunkFileTest {
 protected:
  // An open chunk with one object, which a refused file must leave as it is.
  void openChunk() {
    newChunk("Open", 2, 1);
    place(3, 14, 64, 64);
    destroyMessage();
  }
  bool load(const std::string& line, bool closeMessage = true) {
    put(file("levelpieces/In.zrlv"), line);
    console_.clear();
    return loadLevel("levelpieces/In.zrlv", closeMessage, false);
  }
  std::string saved() {
    EXPECT_TRUE(saveLevel("levelpieces/Out.zrlv", true, true, false));
    return readBytes(file("levelpieces/Out.zrlv"));
  }
  bool consoleHas(const std::string& text) const {
    for (const std::string& line : console_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  static std::string header(const std::string& from, const std::string& to) {
    std::string h = kHeader;
    h.replace(h.find(from), from.size(), to);
    return h;
  }
};

TEST_F(ChunkReader, AFileThatCannotBeReadIsRefusedWithOneMessageAndTheOpenChunkStays) {
  struct Case {
    std::string line, why;
  };
  const Case cases[] = {
      {"", "no chunk document"},
      {"not json", "no chunk document"},
      {"{ \"Data\": [ ] }", "no header"},
      {"{ \"Data\": 5 }", "no chunk document"},
      {"{ \"Data\": [ 5 ] }", "no object"},
      {"{ \"Data\": [ { \"id\": \"LAVA_EC\", \"x\": 0, \"y\": 0 }, " + kHeader + " ] }", "no header"},
      {"{ \"Data\": [ " + kHeader + ", " + kHeader + " ] }", "second header"},
      {"{ \"Data\": [ " + header("\"theme\": \"BURNING_TEMPLE\", ", "") + " ] }", "no theme"},
      {"{ \"Data\": [ " + header("BURNING_TEMPLE", "NOWHERE") + " ] }", "no theme"},
      {"{ \"Data\": [ " + header("\"phase\": \"OPEN\", ", "") + " ] }", "no phase"},
      {"{ \"Data\": [ " + header("\"chunk-width\": 1.0, ", "") + " ] }", "chunk size"},
      {"{ \"Data\": [ " + header("\"chunk-width\": 1.0", "\"chunk-width\": \"1\"") + " ] }", "chunk size"},
      {"{ \"Data\": [ " + header("\"chunk-width\": 1.0", "\"chunk-width\": -3.0") + " ] }", "chunk size"},
      {"{ \"Data\": [ " + header("\"chunk-width\": 1.0", "\"chunk-width\": 2.5") + " ] }", "chunk size"},
      {"{ \"Data\": [ " + header("\"chunk-width\": 1.0", "\"chunk-width\": 11.0") + " ] }", "chunk size"},
      {"{ \"Data\": [ " + header("\"chunk-height\": 1.0", "\"chunk-height\": 1e999") + " ] }",
       "out of range"},
      {"{ \"Data\": [ " + header("\"yEnter\": 0.0, ", "") + " ] }", "\"yEnter\""},
      {"{ \"Data\": [ " + header("\"difficulty\": 1.0", "\"difficulty\": null") + " ] }", "\"difficulty\""},
      {"{ \"Data\": [ " + header("\"author\": \"\"", "\"author\": 7") + " ] }", "\"author\""},
      {"{ \"Data\": [ " + header("\"name\": \"In\"", "\"name\": 7") + " ] }", "chunk name"},
      {"{ \"Data\": [ " + kHeader + ", { \"x\": 0, \"y\": 0 } ] }", "no asset ID"},
      {"{ \"Data\": [ " + kHeader + ", { \"id\": \"LAVA_EC\", \"cat\": \"o\", \"y\": 0 } ] }", "no position"},
      {"{ \"Data\": [ " + kHeader + ", { \"id\": \"X\", \"x\": 1e999, \"y\": 0 } ] }", "out of range"},
      {"{ \"Data\": [ " + kHeader + ", { \"id\": \"TEST_SOLID\", \"cat\": \"t\", \"tXY\": 3 } ] }",
       "no pieces"},
      {"{ \"Data\": [ " + kHeader +
           ", { \"id\": \"TEST_SOLID\", \"cat\": \"t\", \"tXY\": { \"16\": [ ] } } ] }",
       "no position"},
      {"{ \"Data\": [ " + kHeader +
           ", { \"id\": \"TEST_SOLID\", \"cat\": \"t\", \"tXY\": { \"a,b\": [ ] } } ] }",
       "no position"},
      {"{ \"Data\": [ " + kHeader +
           ", { \"id\": \"TEST_SOLID\", \"cat\": \"t\", \"tXY\": { \"16,64\": [ [ 16 ] ] } } ] }",
       "no point"},
      {"{ \"Data\": [ " + kHeader +
           ", { \"id\": \"TEST_SOLID\", \"cat\": \"t\", \"inst\": [ [ 1, 2, 3 ] ] } ] }",
       "tile list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    openChunk();
    EXPECT_FALSE(load(c.line));
    EXPECT_EQ(shownMessage(), "??couldNotLoadChunk");
    EXPECT_TRUE(consoleHas(c.why)) << (console_.empty() ? "" : console_.back());
    EXPECT_EQ(levelName, "Open");
    EXPECT_EQ(chunkWidth, 2);
    EXPECT_EQ(placedObjects(), 1);
  }
  // Without the message box (the batch and resave flows) nothing is shown.
  openChunk();
  EXPECT_FALSE(load("not json", false));
  EXPECT_EQ(shownMessage(), "");
}

TEST_F(ChunkReader, AMissingOrUnreadableFileLeavesTheOpenChunk) {
  openChunk();
  EXPECT_FALSE(loadLevel("levelpieces/Missing.zrlv", true, false));
  EXPECT_EQ(shownMessage(), "??couldNotLoadChunk");
  put(file("levelpieces/In.zrlv"), "{ \"Data\": [ " + kHeader + " ] }");
  destroyMessage();
  gm::simulateReadFailure(true);
  EXPECT_FALSE(loadLevel("levelpieces/In.zrlv", true, false));
  gm::simulateReadFailure(false);
  EXPECT_EQ(shownMessage(), "??couldNotLoadChunk");
  EXPECT_EQ(levelName, "Open");
  EXPECT_EQ(placedObjects(), 1);
  // So a later save still writes the open chunk, not an empty one.
  EXPECT_NE(saved().find("STRIKEBLOCK"), std::string::npos);
}

TEST_F(ChunkReader, AHeaderWithoutTheOptionalKeysTakesTheirDefaults) {
  profileName = "Local";
  profileIcon = 4;
  std::string h = kHeader;
  for (const char* key :
       {"\"xEnter\": 0.0, ", "\"xExit\": 0.0, ", "\"author\": \"\", ", "\"authorIcon\": 0.0, "})
    h.erase(h.find(key), std::string(key).size());
  h.replace(h.find("\"chunk-width\": 1.0"), 18, "\"chunk-width\": 7.0");
  ASSERT_TRUE(load("[ " + h + " ]"));  // a bare list is a document too
  EXPECT_EQ(startChunkHor, 0);
  EXPECT_EQ(endChunkHor, 6);
  EXPECT_EQ(chunkAuthorName, "Local");
  EXPECT_EQ(chunkAuthorIcon, 4);
  profileName.clear();
  profileIcon = 0;
  // Only the first line is read.
  ASSERT_TRUE(
      load("{\"Data\":[" + header("\"name\": \"In\"", "\"name\": \"First\"") + "]}\n{ \"Data\": [ ] }"));
  EXPECT_EQ(levelName, "First");
}

TEST_F(ChunkReader, AChunkNameFromAFileLosesWhatANameFieldRefuses) {
  ASSERT_TRUE(
      load("{ \"Data\": [ " + header("\"name\": \"In\"", R"("name": "..\/..\/x\\y:*?\u0001z")") + " ] }"));
  EXPECT_EQ(levelName, "....xyz");
  EXPECT_TRUE(consoleHas("is read as"));
  const std::string longName(100, 'a');
  ASSERT_TRUE(load("{ \"Data\": [ " + header("\"name\": \"In\"", "\"name\": \"" + longName + "\"") + " ] }"));
  EXPECT_EQ(levelName, std::string(80, 'a'));
  EXPECT_EQ(chunkNameFromFile("Über Höhle"), "Über Höhle");
}

TEST_F(ChunkReader, EntriesOfUnknownAssetsAreKeptWholeAndUnknownKeysOfKnownOnesAreDropped) {
  const std::string unknown =
      R"({ "cat": "o", "zz": "k", "x": 32.0, "extra": { "a": [ 1.0, 2.0 ] }, "id": "FUTURE_THING", "y": 48.0 })";
  const std::string oddLetter = R"({ "cat": "q", "x": 64.0, "id": "STRIKEBLOCK", "y": 48.0 })";
  const std::string known = R"({ "cat": "o", "zz": "k", "x": 144.0, "id": "STRIKEBLOCK", "y": 128.0 })";
  ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + ", " + unknown + ", " + oddLetter + ", " + known + " ] }"));
  runner_->step(3);
  const std::string text = saved();
  EXPECT_NE(text.find(unknown), std::string::npos) << text;
  EXPECT_NE(text.find(oddLetter), std::string::npos) << text;
  EXPECT_NE(text.find(R"({ "cat": "o", "x": 144.0, "id": "STRIKEBLOCK", "y": 128.0 })"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("\"zz\": \"k\", \"x\": 144.0"), std::string::npos);
}

TEST_F(ChunkReader, UnknownAssetsThatFindNoPlaceAreReportedOncePerLoad) {
  const std::string outside = R"({ "cat": "o", "x": -1000.0, "id": "GONE", "y": 48.0 })";
  ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + ", " + outside + " ] }"));
  EXPECT_TRUE(
      consoleHas("Asset with ID GONE could not be placed on the editor grid. Make sure that it's placed "
                 "in-bounds."));
  std::string many = "{ \"Data\": [ " + kHeader;
  for (int i = 0; i < 500; ++i) many += ", " + outside;
  ASSERT_TRUE(load(many + " ]}"));
  int reports = 0;
  for (const std::string& line : console_) reports += line.find("could not be placed") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(consoleHas("500 assets could not be placed"));
  // The batch mode, which nobody watches, only logs it.
  EXPECT_TRUE(consoleHas("show_message: "));
  serverThumbnailGenerator = true;
  ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + ", " + outside + " ] }", false));
  serverThumbnailGenerator = false;
  EXPECT_TRUE(consoleHas("Asset with ID GONE"));
  EXPECT_FALSE(consoleHas("show_message: "));
}

TEST_F(ChunkReader, ValuesNoWriterWritesAreBounded) {
  struct Case {
    std::string entry;
    std::function<void(objBuilderPlacedObject&)> check;
  };
  const Case cases[] = {
      // The teleporter's stored type 0 would be the index -1.
      {R"({ "cat": "o", "x": 64.0, "id": "BONUSTELEPORTER", "type": 0.0, "y": 64.0 })",
       [](objBuilderPlacedObject& o) {
         EXPECT_EQ(o._type, gm::Value(0));
         EXPECT_EQ(o.sprite_index, 700);
       }},
      {R"({ "cat": "o", "x": 64.0, "id": "BONUSTELEPORTER", "type": 4.0, "y": 64.0 })",
       [](objBuilderPlacedObject& o) { EXPECT_EQ(o._type, gm::Value(1)); }},
      {R"({ "cat": "o", "x": 64.0, "id": "BONUSTELEPORTER", "type": "two", "y": 64.0 })",
       [](objBuilderPlacedObject& o) { EXPECT_EQ(o._type, gm::Value(0)); }},
      // A travel time of 0 divides nothing.
      {R"({ "cat": "o", "x": 48.0, "id": "LINPLAT", "distance": 64.0, "movesRight": 1.0, "period": 0.0, "y": 64.0 })",
       [](objBuilderPlacedObject& o) {
         EXPECT_EQ(o._speed, gm::Value(0));
         EXPECT_EQ(o.anchorX, 128);
       }},
      {R"({ "cat": "o", "x": 64.0, "id": "GEARPLAT", "distance": 0.0, "moveAngle": 90.0, "y": 64.0 })",
       [](objBuilderPlacedObject& o) {
         EXPECT_EQ(o._speed, gm::Value(0));
         EXPECT_EQ(o.anchorY, 64);
       }},
      {R"({ "cat": "o", "x": 64.0, "id": "GEARPLAT", "platforms": 1e300, "y": 64.0 })",
       [](objBuilderPlacedObject& o) { EXPECT_EQ(o.fourPlatforms, gm::Value(o.fourPlatforms)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + ", " + c.entry + " ] }"));
    objBuilderPlacedObject* o = gm::instance_find<objBuilderPlacedObject>(0);
    ASSERT_NE(o, nullptr);
    c.check(*o);
    runner_->step(2);
    saved();  // the record's arrays are read within their bounds
  }
  // An empty type list, and an alternative past the record's arrays, are saved without a fault.
  record(3, 45, "TEST_NO_TYPES", {{"type", gm::Value::array()}});
  record(3, 46, "TEST_ALTS", {{"alt", 0}, {"tileX", gm::Value::array({16})}});
  ASSERT_TRUE(load("{ \"Data\": [ " + kHeader +
                   R"(, { "cat": "o", "x": 64.0, "id": "TEST_NO_TYPES", "type": 3.0, "y": 64.0 })" +
                   R"(, { "cat": "o", "x": 96.0, "id": "TEST_ALTS", "alt": 9.0, "y": 64.0 } ] })"));
  const std::string text = saved();
  EXPECT_NE(text.find(R"("id": "TEST_NO_TYPES", "type": 0.0)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("tX": -4.0, "cat": "o", "alt": 9.0)"), std::string::npos) << text;
}

TEST_F(ChunkReader, ASaveThatCannotWriteItsFileSaysSoAndAsksNoPlayTest) {
  static int playRequests = 0;
  playRequests = 0;
  builderLinks.communicatePlayLevel = [](const std::string&, double) { ++playRequests; };
  openChunk();
  ASSERT_TRUE(saveLevel("levelpieces/Open.zrlv", true, true, false));
  const std::string before = readBytes(file("levelpieces/Open.zrlv"));
  place(3, 16, 128, 128);
  builder_->playLevelAfterSaving = true;
  gm::simulateWriteFailureAfter(10);
  EXPECT_FALSE(saveLevel("levelpieces/Open.zrlv", true, true, true));
  gm::simulateWriteFailureAfter(std::nullopt);
  EXPECT_EQ(shownMessage(), "??couldNotSaveChunk");
  EXPECT_EQ(readBytes(file("levelpieces/Open.zrlv")), before);
  EXPECT_EQ(playRequests, 0);
  EXPECT_FALSE(builder_->playLevelAfterSaving);
  EXPECT_FALSE(builder_->communicating);
  builderLinks.communicatePlayLevel = nullptr;
}

}  // namespace
}  // namespace morvick
