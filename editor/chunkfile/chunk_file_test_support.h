// Test support for the chunk files: the builder room with catalogue records
// of the tests' own under the indexes the chunk files know (the stretchable
// level objects, the platforms, the teleporter) and under free ones, each
// findable by its ID.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runtime.h"

namespace morvick::testsupport {

// Gives the chunk tests a builder room, a catalogue with records made up here, and shortcuts to
// place assets and read files back. SetUp enters the builder and then registers the records; each
// goes into a map of its own and, by its ID, into the catalogue's shared ID map, from which
// TearDown takes it out again. Tests start a chunk with newChunk, fill it with place and tile, and
// look at the saved text through SavedEntries. CatalogueChunk goes on to save, load and save once
// more, comparing the bytes of both files.
class ChunkFileTest : public BuilderFixture {
 public:
  using Value = gm::Value;

  void SetUp() override {
    BuilderFixture::SetUp();
    // Set before the builder is entered, so that console_ also holds what is logged on the way in.
    gm::setConsoleSink([this](const std::string& line) { console_.push_back(line); });
    enterBuilder();
    addRecords();
  }
  void TearDown() override {
    // The ID maps are the catalogue's and not the fixture's, so only the IDs added here are taken
    // out; a handle that names no map is skipped.
    for (const auto& [category, id] : ids_) {
      const double map = idMap(category);
      if (gm::mapFromHandle(map)) gm::ds_map_delete(map, id);
    }
    records_.clear();
    chunkHeader.levelName.clear();
    chunkHeader.customPhaseName.clear();
    BuilderFixture::TearDown();
    // The sink holds this fixture, so it must not outlive it; reset last, it still collects the
    // lines of the base teardown.
    gm::setConsoleSink({});
  }

  // The order is that of the category numbers: 0 tiles, 1 background tiles, 2 enemies, 3 level
  // objects. Nothing checks the range, so only these four may be passed.
  static double idMap(double category) {
    const double maps[] = {assetCatalogue.tileIDMap, assetCatalogue.BGFGTileIDMap, assetCatalogue.enemyIDMap,
                           assetCatalogue.levelObjectIDMap};
    return maps[static_cast<int>(category)];
  }
  void record(double category, double index, const char* id,
              std::initializer_list<std::pair<const char*, Value>> keys) {
    std::vector<std::pair<const char*, Value>> all(keys);
    // Added after the given keys, so this ID wins over an "id" among them.
    all.emplace_back("id", id);
    records_.push_back(std::make_unique<TestRecord>(category, index,
                                                    std::initializer_list<std::pair<const char*, Value>>{}));
    // An initializer_list cannot be made from the vector, so the record starts empty and gets its
    // keys here.
    for (const auto& [key, value] : all) gm::ds_map_set(records_.back()->map, key, value);
    gm::ds_map_set(idMap(category), id, index);
    ids_.emplace_back(category, id);
  }
  // The reader takes the sprite from element 3 and the frame from element 4, and ignores a
  // descriptor of fewer than five elements.
  static Value descriptor(double sprite, double frame) {
    return Value::array({"variant", 0, 0, sprite, frame});
  }

  // The tile records' indexes lie past the catalogue's own, which tests of the whole catalogue place.
  static constexpr double kSolid = 140, kBack = 340;

  // Several indexes matter to the reader, not just the keys: 1 shifts the stored type, and 9 and
  // 18 compute the speed from the travel time. Moving such a record to another index changes how
  // its entries are read.
  void addRecords() {
    using V = Value;
    record(0, kSolid, "TEST_SOLID", {{"autotilable", 1}, {"tileLookup", 1}, {"collisionType", "s"}});
    record(1, kBack, "TEST_BACK",
           {{"autotilable", 1}, {"isBackgroundTile", 1}, {"tileLookup", 0}, {"depth", 1100}});
    record(3, 41, "TEST_COVER", {{"hideBGTilesAbove", 1}, {"depth", 1200}});
    record(3, 8, "BELT", {{"stretchableHor", 1}, {"depth", 960}});
    record(3, 11, "LAVA", {{"stretchableDiagonal", 1}, {"depth", 950}});
    record(3, 14, "STRIKEBLOCK", {{"depth", 940}});
    record(3, 16, "LAVA_EC", {{"depth", 930}});
    record(3, 25, "WINDLAUNCHER", {{"depth", 920}});
    record(3, 27, "WINDLAUNCHERSTRIKE", {{"depth", 910}});
    // Index 9 gets its speed from the anchor's distance in tiles over the period in seconds: 3
    // tiles in 1500 ms give 3 / 1.5 = 2.
    record(3, 9, "LINPLAT", {{"anchorPointType", 1}, {"speed", 1}, {"depth", 990}});
    // Here the tiles per second are multiplied by 6: 2 tiles in 4000 ms give 2 / 4 * 6 = 3. Anchor
    // type 3 lets the anchor lie in any of four directions.
    record(3, 18, "GEARPLAT",
           {{"anchorPointType", 3},
            {"speed", 1},
            {"fourPlatforms", V::array({1, 1, 1, 1})},
            {"fourPlatformsRotationDirection", 1},
            {"depth", 980}});
    record(3, 22, "LOGPLAT", {{"anchorPointType", 2}, {"speed", 1}, {"frequency", 1}, {"depth", 970}});
    // Stored types of index 1 count from one: a stored 2 becomes type 1, sprite 701 with frame 1,
    // and a stored 0 is raised to type 0.
    record(3, 1, "BONUSTELEPORTER",
           {{"type", V::array({descriptor(700, 0), descriptor(701, 1)})}, {"depth", 960}});
    record(3, 42, "TEST_TIMER",
           {{"rotationSpeed", 1},
            {"duration", 1},
            {"waitTime", 1},
            {"number", 1},
            {"clockwise", 1},
            {"eightDirections", 1},
            {"bonusTeleporter", 1},
            {"path", 1},
            {"peak", 1},
            {"hidden", 1},
            {"alt", 1},
            {"depth", 950}});
    // "frequency" and "timeOffset" are read from the same entry keys as "duration" and "waitTime"
    // of TEST_TIMER, so one record with all four could not hold different values for them.
    record(3, 43, "TEST_PULSE",
           {{"frequency", 1},
            {"timeOffset", 1},
            {"distance", 1},
            {"fourDirections", 0},
            {"stretchableVer", 1},
            {"depth", 940}});
    // Both types share sprite 702 and differ only in the frame, 0 or 2.
    record(2, 40, "TEST_WALKER",
           {{"alwaysSpawn", 1},
            {"type", V::array({descriptor(702, 0), descriptor(702, 2)})},
            {"verDirection", 1},
            {"verDirectionAllowRandom", 0},
            {"tileLookup", V::array({5, 6})},
            {"tileX", V::array({0, 48})},
            {"speed", 1},
            {"depth", 930}});
    // Without "autotilable" it is read as an object and not as tiles; "autotilableHor" makes the
    // reader set its alarm 0.
    record(3, 44, "TEST_ROPE",
           {{"autotilableHor", V::array({1, 2})}, {"imgIndex", 3}, {"tileY", 32}, {"depth", 920}});
  }

  // A new chunk of the first theme's first phase with that name and size.
  static void newChunk(const std::string& name, double width = 1, double height = 1) {
    clearLevel(false);
    themeCatalogue.selectedTheme = 0;
    themeCatalogue.selectedPhase = 0;
    chunkHeader.levelName = name;
    chunkHeader.chunkWidth = width;
    chunkHeader.chunkHeight = height;
    builderSession.startChunkHor = builderSession.startChunkVer = builderSession.endChunkVer = 0;
    // Columns count from 0: a chunk 5 sections wide ends in column 4.
    builderSession.endChunkHor = width - 1;
    chunkHeader.difficulty = 1;
    chunkHeader.chunkAuthorName.clear();
    chunkHeader.chunkAuthorIcon = 0;
    chunkHeader.chunkUsesUpwardWind = false;
    // Last, because the grids are built for the chunk size set above.
    initBuilderGrid();
  }
  static objBuilderPlacedObject& place(double category, double index, double x, double y) {
    // The position must be one the builder takes: unlike the load, this does not try the nearest
    // tile corner.
    auto* o = gm::instance<objBuilderPlacedObject>(builderPlaceAsset(x, y, category, index, false));
    EXPECT_NE(o, nullptr) << category << " " << index;
    return *o;
  }
  static void tile(double category, double index, double x, double y) {
    builderPlaceTile(x, y, category, index, getAssetPropertiesMap(category, index));
  }

  std::filesystem::path file(const std::string& relative) const { return data_ / relative; }
  // Binary mode keeps line breaks as they are in the file; a file that cannot be opened reads as
  // "".
  static std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::filesystem::path golden(const std::string& name) {
    return std::filesystem::path(ZARN_SOURCE_DIR) / "testdata" / "chunks" / name;
  }
  // With several boxes open the last one visited counts; with none the text is "".
  static std::string shownMessage() {
    std::string s;
    gm::with<objMessageBox>([&](objMessageBox& box) { s = box.message; });
    return s;
  }
  static double placedObjects() { return gm::instance_number<objBuilderPlacedObject>(); }

  std::vector<std::string> console_;

 private:
  std::vector<std::unique_ptr<TestRecord>> records_;
  std::vector<std::pair<double, std::string>> ids_;
};

// Entries of the saved file by their "id": the decoded document and the maps.
struct SavedEntries {
  // Owns the nested lists and maps too, so the handles in entries are good only while this object
  // lives.
  double document;
  std::vector<std::pair<std::string, double>> entries;
  explicit SavedEntries(const std::string& text) : document(gm::json_decode(text)) {
    const double list = gm::ds_map_find_value(document, "Data").asReal();
    // Starts at 1 because element 0 is the header.
    for (double i = 1; i < gm::ds_list_size(list); ++i) {
      const double e = gm::ds_list_find_value(list, i).asReal();
      entries.emplace_back(gm::ds_map_find_value(e, "id").asString(), e);
    }
  }
  ~SavedEntries() { gm::ds_map_destroy(document); }
  // A copy would destroy the same document a second time.
  SavedEntries(const SavedEntries&) = delete;
  SavedEntries& operator=(const SavedEntries&) = delete;
  double of(const std::string& id) const {
    // Of several entries with one ID the first is returned.
    for (const auto& [name, map] : entries)
      if (name == id) return map;
    ADD_FAILURE() << "no entry " << id;
    return -1;
  }
};

// Chunks of the whole catalogue of a theme.
class CatalogueChunk : public ChunkFileTest {
 protected:
  static double index(const char* id) { return getSelectionFromAssetID(1, id); }
  void useTheme(double theme) {
    newChunk("Catalogue", 5, 3);
    // After newChunk, which selects the first theme; initCategories then brings the categories in
    // line with this one.
    themeCatalogue.selectedTheme = theme;
    themeCatalogue.selectedPhase = 0;
    initCategories();
  }
  // Saves, reloads after the deferred work and saves again: the same bytes.
  std::string roundTrip() {
    runner_->step(2);
    EXPECT_TRUE(saveLevel("levelpieces/A.zrlv", true, true, false));
    const std::string first = readBytes(file("levelpieces/A.zrlv"));
    EXPECT_TRUE(loadLevel("levelpieces/A.zrlv", true, false));
    // The load leaves work to alarms, such as that of the autotiled objects; these steps let it
    // run before the second save.
    runner_->step(3);
    EXPECT_TRUE(saveLevel("levelpieces/B.zrlv", true, true, false));
    // Equal bytes show only that load and save agree with each other, so the text is returned for
    // checks of what it holds.
    EXPECT_EQ(readBytes(file("levelpieces/B.zrlv")), first);
    return first;
  }
};

}  // namespace morvick::testsupport
