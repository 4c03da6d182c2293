// Reading chunk files into the builder: what a file that cannot be read
// leaves, the header's defaults, the names a file may give, the entries of
// unknown assets and the values a file may hold that no writer writes.
#include "editor/chunkfile/chunk_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/builder/builder_links.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound_data.h"
#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/chunk_names.h"
#include "editor/common/game_link_flags.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/json.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using testsupport::ChunkFileTest;

// The freefall phase of Zezeziduz, the one with upward wind, without its "upwind" key.
const std::string kWind =
    R"({ "difficulty": 2.0, "yEnter": 0.0, "phase": "FREEFALL", "author": "", "authorIcon": 0.0, "yExit": 1.0, )"
    R"("chunk-width": 3.0, "xEnter": 1.0, "xExit": 1.0, "chunk-height": 2.0, "theme": "ZEZEZIDUZ", "name": "Wind" })";
std::string wind(const std::string& from, const std::string& to) {
  std::string h = "{ \"upwind\": 0.0, " + kWind.substr(2);
  h.replace(h.find(from), from.size(), to);
  return h;
}

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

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
  // The placed object of a chunk of the one entry, or none when the file is refused.
  objBuilderPlacedObject* loadEntry(const std::string& entry) {
    if (!load("{ \"Data\": [ " + kHeader + ", " + entry + " ] }")) return nullptr;
    return gm::instance_find<objBuilderPlacedObject>(0);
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
      {"{ \"Data\": [ " + kWind + " ] }", "\"upwind\""},
      {"{ \"Data\": [ " + wind("\"upwind\": 0.0", "\"upwind\": [ 1.0 ]") + " ] }", "\"upwind\""},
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
    EXPECT_EQ(chunkHeader.levelName, "Open");
    EXPECT_EQ(chunkHeader.chunkWidth, 2);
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
  EXPECT_EQ(chunkHeader.levelName, "Open");
  EXPECT_EQ(placedObjects(), 1);
  // So a later save still writes the open chunk, not an empty one.
  EXPECT_NE(saved().find("STRIKEBLOCK"), std::string::npos);
}

TEST_F(ChunkReader, AHeaderWithoutTheOptionalKeysTakesTheirDefaults) {
  localProfile.profileName = "Local";
  localProfile.profileIcon = 4;
  std::string h = kHeader;
  for (const char* key :
       {"\"xEnter\": 0.0, ", "\"xExit\": 0.0, ", "\"author\": \"\", ", "\"authorIcon\": 0.0, "})
    h.erase(h.find(key), std::string(key).size());
  h.replace(h.find("\"chunk-width\": 1.0"), 18, "\"chunk-width\": 7.0");
  ASSERT_TRUE(load("[ " + h + " ]"));  // a bare list is a document too
  EXPECT_EQ(builderSession.startChunkHor, 0);
  EXPECT_EQ(builderSession.endChunkHor, 6);
  EXPECT_EQ(chunkHeader.chunkAuthorName, "Local");
  EXPECT_EQ(chunkHeader.chunkAuthorIcon, 4);
  localProfile.profileName.clear();
  localProfile.profileIcon = 0;
  // Only the first line is read.
  ASSERT_TRUE(
      load("{\"Data\":[" + header("\"name\": \"In\"", "\"name\": \"First\"") + "]}\n{ \"Data\": [ ] }"));
  EXPECT_EQ(chunkHeader.levelName, "First");
}

// After the header the phase data's fixed points apply, then the row correction.
TEST_F(ChunkReader, FixedPointsThenTheRowCorrectionFollowTheHeader) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    gm::ds_map_destroy(themeCatalogue.debugPhaseDataMap);
    themeCatalogue.debugPhaseDataMap = -1;
  });
  themeCatalogue.debugPhaseDataMap =
      gm::json_decode(R"({"VAZAZIDOR": {"PUZZLE": {"fixedStartEnd": true, "startX": 7, "endY": 0}}})");
  std::string h = header("\"theme\": \"BURNING_TEMPLE\"", "\"theme\": \"VAZAZIDOR\"");
  h = h.replace(h.find("\"OPEN\""), 6, "\"PUZZLE\"");
  h = h.replace(h.find("\"chunk-height\": 1.0"), 19, "\"chunk-height\": 3.0");
  h = h.replace(h.find("\"chunk-width\": 1.0"), 18, "\"chunk-width\": 5.0");
  h = h.replace(h.find("\"yExit\": 0.0"), 12, "\"yExit\": 2.0");
  ASSERT_TRUE(load("{ \"Data\": [ " + h + " ] }"));
  EXPECT_EQ(builderSession.startChunkHor, 4);  // fixed outside the chunk, kept at its edge
  EXPECT_EQ(builderSession.startChunkVer, 1);  // row 0 is forbidden here
  EXPECT_EQ(builderSession.endChunkVer, 1);    // fixed to row 0, then corrected
  // A row above the chunk is moved to its top and then off the forbidden
  // row, and the log names the row it ends on.
  std::string above = h;
  above = above.replace(above.find("\"yEnter\": 0.0"), 13, "\"yEnter\": -2.0");
  ASSERT_TRUE(load("{ \"Data\": [ " + above + " ] }"));
  EXPECT_EQ(builderSession.startChunkVer, 1);
  EXPECT_TRUE(consoleHas("its start section (7, -2) lies outside the 5 x 3 chunk and is moved to (4, 1)"))
      << (console_.empty() ? std::string("(nothing logged)") : console_.back());
  // A chunk one section tall keeps its rows inside the chunk.
  h = h.replace(h.find("\"chunk-height\": 3.0"), 19, "\"chunk-height\": 1.0");
  h = h.replace(h.find("\"yExit\": 2.0"), 12, "\"yExit\": 0.0");
  ASSERT_TRUE(load("{ \"Data\": [ " + h + " ] }"));
  EXPECT_EQ(builderSession.startChunkVer, 0);
  EXPECT_EQ(builderSession.endChunkVer, 0);
}

TEST_F(ChunkReader, AChunkNameFromAFileLosesWhatANameFieldRefuses) {
  ASSERT_TRUE(load("{ \"Data\": [ " +
                   header("\"name\": \"In\"", R"("name": "..\/..\/x\\y:*?\u0001z\nThe chunk file")") +
                   " ] }"));
  EXPECT_EQ(chunkHeader.levelName, "....xyzThe chunk file");
  // The console line shows the file's name with its control characters escaped: one line, no fake one.
  ASSERT_TRUE(consoleHas("is read as"));
  for (const std::string& line : console_) {
    EXPECT_EQ(line.find_first_of("\n\x01"), std::string::npos) << line;
    if (line.find("is read as") != std::string::npos) {
      EXPECT_NE(line.find("\\x01z\\x0aThe"), std::string::npos) << line;
    }
  }
  const std::string longName(100, 'a');
  ASSERT_TRUE(load("{ \"Data\": [ " + header("\"name\": \"In\"", "\"name\": \"" + longName + "\"") + " ] }"));
  EXPECT_EQ(chunkHeader.levelName, std::string(80, 'a'));
  EXPECT_EQ(chunkNameFromFile("Über Höhle"), "Über Höhle");
  // Eighty characters, not bytes: a name of two-byte letters is cut between letters.
  std::string umlauts;
  for (int i = 0; i < 90; ++i) umlauts += "Ü";
  EXPECT_EQ(chunkNameFromFile(umlauts), umlauts.substr(0, 160));
  // The one test of a refused character agrees with the list that name fields use.
  const gm::Value refused = getLevelNameDisallowedCharacters();
  for (int c = 0; c < 256; ++c) {
    bool listed = false;
    for (const gm::Value& r : refused.elements())
      listed |= r.asString() == std::string(1, static_cast<char>(c));
    EXPECT_EQ(isLevelNameDisallowedCharacter(static_cast<char>(c)), listed) << c;
  }
}

TEST_F(ChunkReader, TheUpwardWindIsReadOnlyWhereThePhaseHasIt) {
  const platform_testing::AtScopeEnd cleanUp([&] { chunkHeader.chunkUsesUpwardWind = false; });
  chunkHeader.chunkUsesUpwardWind = false;
  ASSERT_TRUE(load("{ \"Data\": [ " + wind("\"upwind\": 0.0", "\"upwind\": 1.0") + " ] }"));
  EXPECT_TRUE(chunkHeader.chunkUsesUpwardWind);
  ASSERT_TRUE(load("{ \"Data\": [ " + wind("\"upwind\": 0.0", "\"upwind\": 0.0") + " ] }"));
  EXPECT_FALSE(chunkHeader.chunkUsesUpwardWind);
  // Elsewhere the key is passed over and the wind stays as it was.
  chunkHeader.chunkUsesUpwardWind = true;
  ASSERT_TRUE(load("{ \"Data\": [ { \"upwind\": 0.0, " + kHeader.substr(2) + " ] }"));
  EXPECT_TRUE(chunkHeader.chunkUsesUpwardWind);
}

TEST_F(ChunkReader, AHeaderWithTheSameThemeAndPhaseKeepsTheCatalogue) {
  // A rebuild chooses the first category again.
  assetCatalogue.selectedCategory = 2;
  ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + " ] }"));
  EXPECT_EQ(assetCatalogue.selectedCategory, 2);
  ASSERT_TRUE(load("{ \"Data\": [ " + header("\"phase\": \"OPEN\"", "\"phase\": \"My Own\"") + " ] }"));
  EXPECT_EQ(assetCatalogue.selectedCategory, 0);
  EXPECT_EQ(chunkHeader.customPhaseName, "My Own");
}

TEST_F(ChunkReader, TheThemesMusicStartsOnlyInTheOneTrackPerThemeMode) {
  const double music = gm::ds_map_create();
  gm::ds_map_set(music, 0.0, gm::Value::array({77, 78}));
  const double before = musicState.levelThemeMusic, volume = editorSettings.musicVolume;
  const platform_testing::AtScopeEnd cleanUp([&] {
    editorSettings.musicMode = 0;
    musicState.playingMusic = {-4, -4};
    musicState.levelThemeMusic = before;
    editorSettings.musicVolume = volume;
    gm::ds_map_destroy(music);
  });
  musicState.levelThemeMusic = music;
  editorSettings.musicVolume = 0.5;
  for (const double mode : {0.0, 1.0}) {
    editorSettings.musicMode = mode;
    musicState.playingMusic = {-4, -4};
    ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + " ] }"));
    EXPECT_EQ(musicState.playingMusic[1] != -4, mode == 0) << mode;
  }
}

TEST_F(ChunkReader, ALoadClearsTheSelectionAndOffersABackupOnlyForANamedChunk) {
  const platform_testing::AtScopeEnd cleanUp([&] { builderLinks.askLoadBackup = nullptr; });
  static std::vector<std::string> offered;
  offered.clear();
  builderLinks.askLoadBackup = [](const std::string& name) { offered.push_back(name); };
  for (const char* name : {"", "Named"}) {
    put(file("levelpieces/In.zrlv"),
        "{ \"Data\": [ " + header("\"name\": \"In\"", std::string("\"name\": \"") + name + "\"") + " ] }");
    builder_->selectedObject = 5;
    ASSERT_TRUE(loadLevel("levelpieces/In.zrlv", true, true));
    EXPECT_EQ(builder_->selectedObject, 0);
    EXPECT_EQ(builder_->selectedObjectID, -4);
  }
  EXPECT_EQ(offered, std::vector<std::string>{"Named"});
}

TEST_F(ChunkReader, EntriesOfUnknownAssetsAreKeptWholeAndUnknownKeysOfKnownOnesAreDropped) {
  const std::string unknown =
      R"({ "cat": "o", "zz": "k", "x": 32.0, "extra": { "a": [ 1.0, 2.0 ] }, "id": "FUTURE_THING", "y": 48.0 })";
  const std::string oddLetter = R"({ "cat": "q", "x": 64.0, "id": "STRIKEBLOCK", "y": 48.0 })";
  const std::string known = R"({ "cat": "o", "zz": "k", "x": 144.0, "id": "STRIKEBLOCK", "y": 128.0 })";
  // Tile groups and tile lists of unknown assets, in any form, and a later map with "name" and an asset ID.
  const std::string group =
      R"({ "cat": "t", "tXY": { "16,64": [ [ 96.0, 96.0 ], [ 112.0, 96.0 ] ] }, "id": "FUTURE_TILE" })";
  const std::string list = R"({ "inst": [ [ 48.0, 160.0, 16.0, 64.0 ] ], "cat": "b", "id": "FUTURE_BACK" })";
  const std::string odd = R"({ "cat": "t", "tXY": 3.0, "x": 80.0, "id": "FUTURE_ODD", "y": 80.0 })";
  const std::string named = R"({ "cat": "o", "x": 240.0, "id": "FUTURE_NAMED", "y": 48.0, "name": "n" })";
  ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + ", " + unknown + ", " + oddLetter + ", " + known + ", " +
                   group + ", " + list + ", " + odd + ", " + named + " ] }"));
  EXPECT_EQ(placedObjects(), 7);
  runner_->step(3);
  const std::string text = saved();
  for (const std::string* kept : {&unknown, &oddLetter, &group, &list, &odd, &named})
    EXPECT_NE(text.find(*kept), std::string::npos) << *kept << "\n" << text;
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
  // Tile groups and lists of unknown assets with no position inside count too; an ID's line breaks are
  // escaped.
  ASSERT_TRUE(load(
      "{ \"Data\": [ " + kHeader + R"(, { "cat": "t", "tXY": { "0,0": [ [ -900.0, 16.0 ] ] }, "id": "G1" })" +
      R"(, { "cat": "t", "inst": [ ], "id": "G2" }, { "cat": "t", "tXY": { }, "id": "G3" } ] })"));
  EXPECT_TRUE(consoleHas("3 assets could not be placed"));
  ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + R"(, { "cat": "t", "tXY": { }, "id": "G\nH" } ] })"));
  EXPECT_TRUE(consoleHas("Asset with ID G\\x0aH could not"));
  std::string many = "{ \"Data\": [ " + kHeader;
  for (int i = 0; i < 500; ++i) many += ", " + outside;
  ASSERT_TRUE(load(many + " ]}"));
  int reports = 0;
  for (const std::string& line : console_) reports += line.find("could not be placed") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(consoleHas("500 assets could not be placed"));
  // The batch mode, which nobody watches, only logs it.
  EXPECT_TRUE(consoleHas("show_message: "));
  gameLinkFlags.serverThumbnailGenerator = true;
  ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + ", " + outside + " ] }", false));
  gameLinkFlags.serverThumbnailGenerator = false;
  EXPECT_TRUE(consoleHas("Asset with ID GONE"));
  EXPECT_FALSE(consoleHas("show_message: "));
}

TEST_F(ChunkReader, ValuesNoWriterWritesAreBounded) {
  const auto presetPlatforms = [](objBuilderPlacedObject& o) {
    const gm::Value preset =
        recordValue(getAssetPropertiesMap(o.category, o.categorySelection), "fourPlatforms");
    ASSERT_TRUE(preset.isArray() && o.fourPlatforms.isArray());
    ASSERT_EQ(o.fourPlatforms.arrayLength(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(o.fourPlatforms.at(i), preset.at(i)) << i;
  };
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
      // Platforms beyond any whole number, missing or not a number: the asset's own.
      {R"({ "cat": "o", "x": 64.0, "id": "GEARPLAT", "platforms": 1e300, "y": 64.0 })", presetPlatforms},
      {R"({ "cat": "o", "x": 64.0, "id": "GEARPLAT", "y": 64.0 })", presetPlatforms},
      {R"({ "cat": "o", "x": 64.0, "id": "GEARPLAT", "platforms": "all", "y": 64.0 })", presetPlatforms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    objBuilderPlacedObject* o = loadEntry(c.entry);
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

TEST_F(ChunkReader, ValuesTheBuilderCannotTakeAreKeptWhereTheyCanBeAndNamedInTheLog) {
  struct Case {
    const char* name;
    std::string line;
    std::string logged;  // the one line naming the file and what went
    std::function<void()> check;
  };
  const std::string wide = header(R"("chunk-width": 1.0, "xEnter": 0.0, "xExit": 0.0)",
                                  R"("chunk-width": 3.0, "xEnter": 7.0, "xExit": -2.0)");
  const Case cases[] = {
      {"start and end columns outside the chunk", "{ \"Data\": [ " + wide + " ] }",
       "The chunk file levelpieces/In.zrlv: its start section (7, 0) lies outside the 3 x 1 chunk and is "
       "moved to "
       "(2, 0); its end section (-2, 0) lies outside the 3 x 1 chunk and is moved to (0, 0)",
       [] {
         EXPECT_EQ(builderSession.startChunkHor, 2);
         EXPECT_EQ(builderSession.endChunkHor, 0);
       }},
      {"rows outside the chunk", "{ \"Data\": [ " + header(R"("yEnter": 0.0)", R"("yEnter": 5.0)") + " ] }",
       "The chunk file levelpieces/In.zrlv: its start section (0, 5) lies outside the 1 x 1 chunk and is "
       "moved to "
       "(0, 0)",
       [] { EXPECT_EQ(builderSession.startChunkVer, 0); }},
      {"an enemy far outside the chunk",
       "{ \"Data\": [ " + kHeader +
           R"(, { "cat": "e", "x": 1e308, "id": "TEST_WALKER", "y": 64.0 }, { "cat": "e", "x": 64.0, "id": "TEST_WALKER", "y": 64.0 } ] })",
       "The chunk file levelpieces/In.zrlv: 1 object could not be placed and is left out (\"TEST_WALKER\" at "
       "1e+308, 64)",
       [] { EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1); }},
      {"an author with bytes that are no UTF-8",
       "{ \"Data\": [ " +
           header(R"("author": "")",
                  "\"author\": \"b\xFFo\xC3\x28"
                  "b\xC3\xA9\"") +
           " ] }",
       "The chunk file levelpieces/In.zrlv: the author's name holds bytes that are no UTF-8 text, left out: "
       "\"bo(b\xC3\xA9\"",
       [] { EXPECT_EQ(chunkHeader.chunkAuthorName, "bo(b\xC3\xA9"); }},
      {"a long author with bytes that are no UTF-8",
       "{ \"Data\": [ " +
           header(R"("author": "")", "\"author\": \"b\xFF" + repeated("\xC3\xA9", 250) + "\"") + " ] }",
       "The chunk file levelpieces/In.zrlv: the author's name holds bytes that are no UTF-8 text, left out: "
       "\"b" +
           repeated("\xC3\xA9", 199) + "...\"",
       [] { EXPECT_EQ(chunkHeader.chunkAuthorName, "b" + repeated("\xC3\xA9", 250)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(c.line)) << (console_.empty() ? std::string("(nothing logged)") : console_.back());
    c.check();
    EXPECT_EQ(std::count_if(
                  console_.begin(), console_.end(),
                  [](const std::string& l) { return l.find("levelpieces/In.zrlv") != std::string::npos; }),
              1);
    EXPECT_TRUE(consoleHas(c.logged))
        << (console_.empty() ? std::string("(nothing logged)") : console_.back());
  }
  // A file the builder takes whole says nothing.
  ASSERT_TRUE(load("{ \"Data\": [ " + kHeader + " ] }"));
  EXPECT_FALSE(consoleHas("levelpieces/In.zrlv"));
  // Nor does one whose sections outside the chunk the fixed points replace.
  ASSERT_TRUE(load("{ \"Data\": [ " +
                   wind(R"("xEnter": 1.0, "xExit": 1.0)", R"("xEnter": 9.0, "xExit": -4.0)") + " ] }"));
  EXPECT_EQ(builderSession.startChunkHor, 1);
  EXPECT_EQ(builderSession.endChunkHor, 1);
  EXPECT_FALSE(consoleHas("levelpieces/In.zrlv"))
      << (console_.empty() ? std::string("(nothing logged)") : console_.back());
  // Where the phase data lets a freefall chunk be one section wide, its
  // fixed column 1 lies outside it.
  const platform_testing::AtScopeEnd cleanUp([&] {
    gm::ds_map_destroy(themeCatalogue.debugPhaseDataMap);
    themeCatalogue.debugPhaseDataMap = -1;
  });
  themeCatalogue.debugPhaseDataMap = gm::json_decode(R"({"ZEZEZIDUZ": {"FREEFALL": {"minWidth": 1}}})");
  ASSERT_TRUE(load("{ \"Data\": [ " +
                   wind(R"("chunk-width": 3.0, "xEnter": 1.0, "xExit": 1.0)",
                        R"("chunk-width": 1.0, "xEnter": 0.0, "xExit": 0.0)") +
                   " ] }"))
      << (console_.empty() ? std::string("(nothing logged)") : console_.back());
  EXPECT_EQ(builderSession.startChunkHor, 0);
  EXPECT_EQ(builderSession.endChunkHor, 0);
  EXPECT_EQ(builderSession.endChunkVer, 1);
  EXPECT_TRUE(consoleHas(
      "The chunk file levelpieces/In.zrlv: its start section (1, 0) lies outside the 1 x 2 chunk and "
      "is moved to (0, 0); its end section (1, 1) lies outside the 1 x 2 chunk and is moved to (0, 1)"))
      << (console_.empty() ? std::string("(nothing logged)") : console_.back());
}

// The same files the game's room reader refuses.
TEST_F(ChunkReader, AChunkThatGivesAKeyTwiceIsRefusedWithTheFileAndTheKey) {
  openChunk();
  for (const char* name : {"repeated_width.zrlv", "repeated_data.zrlv", "repeated_data_first_full.zrlv"}) {
    SCOPED_TRACE(name);
    const std::string text =
        readBytes(std::filesystem::path(ZARN_SOURCE_DIR) / "testdata" / "refused-chunks" / name);
    EXPECT_FALSE(load(text));
    const std::string key = std::string(name) == "repeated_width.zrlv" ? "chunk-width" : "Data";
    EXPECT_TRUE(consoleHas("The chunk file levelpieces/In.zrlv is not read: it gives the key \"" + key +
                           "\" twice in one object"))
        << (console_.empty() ? std::string("(nothing logged)") : console_.back());
    EXPECT_EQ(chunkHeader.levelName, "Open") << "the open chunk stays";
    EXPECT_EQ(gm::instance_number<objBuilderPlacedObject>(), 1);
    destroyMessage();
  }
}

// A value of any length from the file makes a short log line: its first 200
// characters and "...", never the whole of it.
TEST_F(ChunkReader, LogLinesShowTheBeginningOfALongValue) {
  const std::string longName = repeated("\xC3\xA9", 100000);  // 100,000 characters
  const std::string shown = repeated("\xC3\xA9", 200) + "...";
  const struct {
    const char* name;
    std::string line;
    bool loads;
    std::string logged;
  } cases[] = {
      {"a chunk name cut to its length",
       "{ \"Data\": [ " + wind(R"("name": "Wind")", "\"name\": \"" + longName + "\"") + " ] }", true,
       "The chunk name \"" + shown + "\" is read as \"" + repeated("\xC3\xA9", 80) + "\""},
      {"a key given twice",
       "{ \"Data\": [ " + kHeader.substr(0, kHeader.size() - 1) + ", \"" + longName + "\": 1, \"" + longName +
           "\": 2 } ] }",
       false,
       "The chunk file levelpieces/In.zrlv is not read: it gives the key \"" + shown +
           "\" twice in one object"},
      {"an object that cannot be placed",
       "{ \"Data\": [ " + kHeader + R"(, { "cat": "e", "x": 1e308, "id": ")" + longName +
           R"(", "y": 64.0 } ] })",
       true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    console_.clear();
    EXPECT_EQ(load(c.line), c.loads);
    if (!c.logged.empty()) {
      EXPECT_TRUE(consoleHas(c.logged));
    }
    for (const std::string& line : console_) EXPECT_LT(line.size(), 1000u) << line.substr(0, 300);
    destroyMessage();
  }
}

TEST_F(ChunkReader, ASaveThatCannotWriteItsFileSaysSoAndAsksNoPlayTest) {
  const platform_testing::AtScopeEnd cleanUp([&] { builderLinks.communicatePlayLevel = nullptr; });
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
  // Without the message box (the resave loop) the console says so and no box appears.
  destroyMessage();
  console_.clear();
  gm::simulateWriteFailureAfter(10);
  EXPECT_FALSE(saveLevel("levelpieces/Open.zrlv", false, true, false));
  gm::simulateWriteFailureAfter(std::nullopt);
  EXPECT_EQ(shownMessage(), "");
  EXPECT_TRUE(consoleHas("levelpieces/Open.zrlv could not be written"));
  // A save that works drops the backup with dropBackup and then asks for the waiting play-test.
  put(file("backups/Open.zrlv"), "old");
  builder_->playLevelAfterSaving = true;
  ASSERT_TRUE(saveLevel("levelpieces/Open.zrlv", true, true, true));
  EXPECT_FALSE(std::filesystem::exists(file("backups/Open.zrlv")));
  EXPECT_EQ(playRequests, 1);
  EXPECT_TRUE(builder_->communicating);
  EXPECT_FALSE(builder_->playLevelAfterSaving);
}

TEST_F(ChunkReader, ObjectsOfEqualDepthAndRowKeepTheirOrderAcrossSaveAndLoad) {
  newChunk("Row", 2, 1);
  // Three of one depth in one row, and two more of it in the row above.
  for (double x : {64, 160, 256}) place(3, 14, x, 128);
  for (double x : {96, 192}) place(3, 14, x, 96);
  const std::string first = saved();
  for (int round = 0; round < 2; ++round) {
    put(file("levelpieces/In.zrlv"), first);
    ASSERT_TRUE(loadLevel("levelpieces/In.zrlv", true, false));
    runner_->step(2);
    EXPECT_EQ(saved(), first);
  }
  // Placing by hand still puts a new object behind its equals, as before.
  EXPECT_FALSE(builderSession.depthListTiesFirst);
}

// A list or map where an option value belongs cannot be kept as it is: the
// option gets what a placement gives it, so the saved file still holds a value
// of the option and means what it did.
TEST_F(ChunkReader, AListOrMapWhereAnOptionValueBelongsGetsThePlacedDefault) {
  struct Case {
    std::string entry;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {R"({ "cat": "e", "x": 64.0, "id": "TEST_WALKER", "speed": [ 4.0 ], "y": 64.0 })", {R"("speed": 1.0)"}},
      {R"({ "cat": "o", "x": 64.0, "id": "TEST_TIMER", "direction": { "a": 1.0 }, "peak": [ ], "rotationSpeed": [ 1.0 ], "y": 64.0 })",
       {R"("rotationSpeed": 1.0)", R"("direction": 1.0)"}},
      {R"({ "clockwise": [ 1.0 ], "cat": "o", "x": 64.0, "id": "GEARPLAT", "y": 64.0 })",
       {R"("clockwise": 1.0)"}},
      {R"({ "cat": "o", "x": [ 64.0 ], "id": "STRIKEBLOCK", "y": 64.0 })", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const bool read = load("{ \"Data\": [ " + kHeader + ", " + c.entry + " ] }");
    if (c.kept.empty()) {
      // A position is no option: the file is refused.
      EXPECT_FALSE(read);
      EXPECT_TRUE(consoleHas("no position"));
      continue;
    }
    ASSERT_TRUE(read);
    EXPECT_TRUE(consoleHas("are lists or maps and keep their placed values"));
    runner_->step(2);
    const std::string text = saved();
    for (const std::string& kept : c.kept)
      EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
    // No handle's number, no nested value, and no null in place of a dropped value, is written back.
    EXPECT_EQ(text.find("[ 4.0 ]"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"a\""), std::string::npos) << text;
    for (const std::string& kept : c.kept) {
      const std::string key = kept.substr(0, kept.find(':'));
      EXPECT_EQ(text.find(key + ": null"), std::string::npos) << key << "\n" << text;
    }
  }
}

// A hand-written entry, or one saved before its asset gained an option, may
// lack an option's key: the object takes the asset's preset, as a new
// placement does, so that its row in the options window shows a value to
// change and the next save writes a number. The load's console line counts
// the missing keys, so that a misspelt key does not pass unseen; a file the
// editor wrote itself, which holds every key, loads without that line.
TEST_F(ChunkReader, AnOptionKeyTheEntryLacksTakesTheAssetsPreset) {
  record(2, 41, "TEST_TURRET",
         {{"eightDirections", 180},
          {"rotationSpeed", 3},
          {"speed", 2},
          {"number", gm::Value::array({1, 4, 9})},
          {"clockwise", gm::Value::array({0, 1})},
          {"peak", gm::Value::array({1, 3, 2})},
          {"durationDefault", 500},
          {"duration", 1},
          {"waitTime", 1},
          {"waitTimeDefault", 250},
          {"depth", 930}});
  // The file's own "eightDirections" is no key of the format: it is dropped, not read.
  objBuilderPlacedObject* o =
      loadEntry(R"({ "cat": "e", "x": 64.0, "eightDirections": 45.0, "id": "TEST_TURRET", "y": 64.0 })");
  ASSERT_NE(o, nullptr);
  struct Case {
    const char* option;
    gm::Value objBuilderPlacedObject::*variable;
    double preset;
  };
  const Case cases[] = {
      {"eightDirections", &objBuilderPlacedObject::eightDirections, 180},
      {"rotationSpeed", &objBuilderPlacedObject::rotationSpeed, 3},
      {"speed", &objBuilderPlacedObject::_speed, 2},
      {"number", &objBuilderPlacedObject::number, 4},
      {"clockwise", &objBuilderPlacedObject::clockwise, 0},
      {"peak", &objBuilderPlacedObject::peak, 2},
      {"duration", &objBuilderPlacedObject::duration, 500},
      {"waitTime", &objBuilderPlacedObject::waitTime, 250},
  };
  for (const Case& c : cases) EXPECT_EQ((*o).*c.variable, gm::Value(c.preset)) << c.option;
  EXPECT_TRUE(
      consoleHas("8 option keys are missing from the chunk file's entries and take their assets' "
                 "presets (the first is \"direction\")"))
      << (console_.empty() ? "" : console_.back());
  runner_->step(2);
  const std::string text = saved();
  for (const char* written :
       {R"("direction": 180.0)", R"("rotationSpeed": 3.0)", R"("speed": 2.0)", R"("number": 4.0)",
        R"("clockwise": 0.0)", R"("peak": 2.0)", R"("period": 500.0)", R"("offset": 250.0)"})
    EXPECT_NE(text.find(written), std::string::npos) << written << "\n" << text;
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  EXPECT_EQ(text.find("45.0"), std::string::npos) << text;
  ASSERT_TRUE(load(text));
  EXPECT_FALSE(consoleHas("missing from the chunk file's entries")) << text;
}

// A four-platform object's turning sense travels under "clockwise" only
// when its record gives it one, a rotation direction above 0: the reader
// takes the stored sense back then, and the writer writes it then alone. A
// record whose direction is 0, below it or missing gives the object no
// sense to keep, so the saved entry holds none (never an unset value).
TEST_F(ChunkReader, AFourPlatformObjectsTurningSenseIsWrittenExactlyWhenItIsRead) {
  struct Case {
    const char* id;
    gm::Value direction;  // undefined: the record lacks the key
    bool kept;
  };
  const Case cases[] = {
      {"TEST_GEAR_TURNS", 1, true},
      {"TEST_GEAR_ZERO", 0, false},
      {"TEST_GEAR_BELOW", -1, false},
      {"TEST_GEAR_NONE", gm::Value(), false},
  };
  double index = 47;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    record(3, index++, c.id, {{"fourPlatforms", gm::Value::array({1, 1, 1, 1})}, {"depth", 930}});
    if (!c.direction.isUndefined())
      gm::ds_map_set(getAssetPropertiesMap(3, index - 1), "fourPlatformsRotationDirection", c.direction);
    objBuilderPlacedObject* o =
        loadEntry(std::string(R"({ "cat": "o", "x": 64.0, "platforms": 5.0, "id": ")") + c.id +
                  R"(", "clockwise": 2.0, "y": 64.0 })");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->clockwise == gm::Value(2), c.kept);
    runner_->step(2);
    const std::string text = saved();
    EXPECT_EQ(text.find(R"("clockwise")") != std::string::npos, c.kept) << text;
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    if (c.kept) {
      EXPECT_NE(text.find(R"("clockwise": 2.0)"), std::string::npos) << text;
    }
  }
}

// Two options may be saved under one key of the entry (a duration and a
// frequency both under "period"): the missing key is one key to the person
// who reads the line, so it is counted once, and a single one reads so.
TEST_F(ChunkReader, AMissingKeyTwoOptionsShareIsCountedOnce) {
  record(2, 41, "TEST_CLOCK", {{"duration", 1}, {"durationDefault", 500}, {"frequency", 1}, {"depth", 930}});
  ASSERT_NE(loadEntry(R"({ "cat": "e", "x": 64.0, "id": "TEST_CLOCK", "y": 64.0 })"), nullptr);
  EXPECT_TRUE(
      consoleHas("1 option key is missing from the chunk file's entries and takes its asset's preset "
                 "(\"period\")"))
      << (console_.empty() ? "" : console_.back());
  // Two entries that each lack the key are two keys missing.
  ASSERT_NE(loadEntry(R"({ "cat": "e", "x": 64.0, "id": "TEST_CLOCK", "y": 64.0 }, )"
                      R"({ "cat": "e", "x": 128.0, "id": "TEST_CLOCK", "y": 64.0 })"),
            nullptr);
  EXPECT_TRUE(
      consoleHas("2 option keys are missing from the chunk file's entries and take their assets' presets "
                 "(the first is \"period\")"))
      << (console_.empty() ? "" : console_.back());
}

TEST_F(ChunkReader, OptionKeysOfHandWrittenEntries) {
  newChunk("Placed", 1, 1);
  const objBuilderPlacedObject& unread = place(3, 18, 64, 64);
  const double placedAnchorX = unread.anchorX, placedAnchorY = unread.anchorY;
  struct Case {
    std::string entry;
    std::function<void(objBuilderPlacedObject&)> check;
  };
  const auto anchorAt = [](double x, double y) {
    return [x, y](objBuilderPlacedObject& o) {
      EXPECT_EQ(o.anchorX, x);
      EXPECT_EQ(o.anchorY, y);
    };
  };
  const Case cases[] = {
      // Anchor of the third kind: a distance with neither angle nor direction is the object itself.
      {R"({ "cat": "o", "x": 64.0, "distance": 48.0, "id": "GEARPLAT", "y": 64.0 })", anchorAt(64, 64)},
      {R"({ "cat": "o", "x": 64.0, "distance": 48.0, "moveAngle": 45.0, "id": "GEARPLAT", "y": 64.0 })",
       anchorAt(placedAnchorX, placedAnchorY)},
      {R"({ "cat": "o", "x": 64.0, "distance": 32.0, "movesRight": 0.0, "id": "GEARPLAT", "y": 64.0 })",
       anchorAt(32, 64)},
      {R"({ "cat": "o", "x": 64.0, "distance": 32.0, "movesDown": 1.0, "id": "GEARPLAT", "y": 64.0 })",
       anchorAt(64, 96)},
      // The first kind without a distance, and a distance with a direction below 1.
      {R"({ "cat": "o", "x": 96.0, "id": "LINPLAT", "y": 64.0 })", anchorAt(112, 64)},
      {R"({ "cat": "o", "x": 80.0, "distance": 64.0, "movesRight": 0.0, "period": 2000.0, "id": "LINPLAT", "y": 64.0 })",
       [](objBuilderPlacedObject& o) {
         EXPECT_EQ(o.anchorX, 96 - 64);
         EXPECT_EQ(o._speed, gm::Value(2));
       }},
      {R"({ "cat": "o", "x": 64.0, "distance": 48.0, "moveAngle": 90.0, "period": 3000.0, "id": "GEARPLAT", "y": 64.0 })",
       [](objBuilderPlacedObject& o) {
         EXPECT_EQ(o.anchorY, 16);
         EXPECT_EQ(o._speed, gm::Value(6));
       }},
      {R"({ "cat": "o", "x": 48.0, "id": "BELT", "width": 2.5, "y": 64.0 })",
       [](objBuilderPlacedObject& o) {
         EXPECT_EQ(o.maskWidth, 2);  // a half goes to the even neighbour
         EXPECT_EQ(o.x, 64);
       }},
      {R"({ "cat": "o", "x": 64.0, "platforms": 5.0, "id": "GEARPLAT", "y": 64.0 })",
       [](objBuilderPlacedObject& o) {
         for (std::size_t i = 0; i < 4; ++i)
           EXPECT_EQ(o.fourPlatforms.at(i), gm::Value(i % 2 == 0 ? 1 : 0)) << i;
       }},
      {R"({ "cat": "o", "x": 64.0, "offset": 250.0, "id": "TEST_TIMER", "y": 64.0, "path": [ [ 0.0, 0.0 ], [ 32.0 ], [ "a", 1.0 ], [ 32.0, 48.0, 7.0 ] ] })",
       [](objBuilderPlacedObject& o) {
         EXPECT_EQ(o.waitTime, gm::Value(250));
         ASSERT_EQ(gm::ds_list_size(o.path), 2);
         const gm::Value second = gm::ds_list_find_value(o.path, 1);
         ASSERT_EQ(second.arrayLength(), 2u);
         EXPECT_EQ(second.at(std::size_t{0}), gm::Value(32));
         EXPECT_EQ(second.at(std::size_t{1}), gm::Value(48));
       }},
      // Outside the chunk the object is tried again at the nearest tile corner.
      {R"({ "cat": "o", "x": -8.0, "id": "STRIKEBLOCK", "y": 100.0 })",
       [](objBuilderPlacedObject& o) {
         EXPECT_EQ(o.x, 0);
         EXPECT_EQ(o.y, 96);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    objBuilderPlacedObject* o = loadEntry(c.entry);
    ASSERT_NE(o, nullptr);
    c.check(*o);
  }
}

TEST_F(ChunkReader, TheTileLayersAreWrittenBeforeTheFirstObjectAtOrAboveTheirDepth) {
  record(3, 48, "AT_BACK", {{"depth", 1100}});
  record(3, 49, "BETWEEN", {{"depth", 1050}});
  record(3, 50, "AT_SOLID", {{"depth", 1000}});
  newChunk("Depths", 1, 1);
  place(3, 50, 64, 64);
  place(3, 49, 128, 64);
  place(3, 48, 192, 64);
  place(3, 41, 256, 64);  // 1200, behind both layers
  tile(1, kBack, 96, 160);
  tile(0, kSolid, 160, 160);
  const std::string text = saved();
  std::vector<std::size_t> at;
  for (const char* id : {"TEST_COVER", "TEST_BACK", "AT_BACK", "BETWEEN", "TEST_SOLID", "AT_SOLID"}) {
    at.push_back(text.find(std::string("\"") + id + "\""));
    ASSERT_NE(at.back(), std::string::npos) << id;
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
}

}  // namespace
}  // namespace morvick
