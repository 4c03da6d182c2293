// Prefabs: the file the save writes from the copy buffer, the name check, the
// shortcuts with their prompts, and the load back into the copy buffer with
// positions relative to the group, or its refusal of a bad file.
#include "editor/builder/prefabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "editor/builder/asset_panels_test_support.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_shortcuts.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "editor/common/debug_print.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/sprite.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// Runs prefab saves and loads against real files in the test's data folder, with
// builderSession.copiedAssetList as the buffer on both sides. A test registers assets with record,
// fills the buffer by hand or through a real copy, calls savePrefab or loadPrefab (or sends the
// shortcut), then reads the file, the picture or the buffer. Console lines go to console_, where
// refused() looks for the load's error message. The buffer, the view and the debug flag outlive a
// single test, so set-up and tear-down, along with scope guards in some tests, put them back.
class PrefabTest : public testsupport::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // The prefab shortcuts do nothing outside debug mode, so the shortcut test depends on this
    // flag; it turns the flag off itself for its last step.
    debug = true;
    // Gives the session the set of characters that names may not contain, which the tests of
    // refused names rely on.
    chunkHeader.levelNameDisallowedCharacters = getLevelNameDisallowedCharacters();
    // The list belongs to the session and may still exist from an earlier test, so one is made
    // only when the handle names no list. The clear below then gives an empty buffer in either
    // case.
    if (!gm::listFromHandle(builderSession.copiedAssetList))
      builderSession.copiedAssetList = gm::ds_list_create();
    clearCopiedAssetList();
    // The sink captures this fixture, so it must not stay installed after the fixture is gone.
    gm::setConsoleSink([this](const std::string& line) { console_.push_back(line); });
  }
  // Detaches the sink first, while console_ still exists, then empties the shared buffer and drops
  // debug mode before the base fixture takes its own state down.
  void TearDown() override {
    gm::setConsoleSink({});
    clearCopiedAssetList();
    debug = false;
    PanelFixture::TearDown();
  }
  // Takes the file name with its extension, because both the .pfab and the .png are looked up
  // here; write() below takes the bare name and adds .pfab itself.
  std::filesystem::path prefab(const std::string& file) const { return data_ / "prefabs" / file; }
  // Creates the folder first, since a load test may write its file without any save having run
  // before it.
  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(data_ / "prefabs");
    testsupport::PanelFixture::put(prefab(name + ".pfab"), text);
  }
  // An object snapshot with a fresh options map, as a copy makes it.
  static Value snapshot(double instance, double x, double y, double category, double index,
                        std::initializer_list<std::pair<const char*, Value>> options = {}) {
    // The snapshot holds the map's handle, not its contents, so a test can still add to the map
    // through element 5 after the snapshot is built.
    const double map = gm::ds_map_create();
    for (const auto& [k, v] : options) gm::ds_map_add(map, k, v);
    return Value::array({instance, x, y, category, index, map});
  }
  // A tile entry has two elements: a cell of 14 values and the layer flag, 1 for a background tile
  // and 0 for a solid one. In the cell, 0 and 1 are the position, 4 and 5 the piece's place on the
  // sheet, 6 the sprite and 10 the hide flag. An object entry has six elements, which is how the
  // two differ in the buffer.
  static Value tile(double x, double y, double layer) {
    return Value::array({Value::array({x, y, 0, 3, 16, 32, 200, 1, 0, 0, 0, 0, 0, 0}), layer});
  }
  static Value entry(double i) { return gm::ds_list_find_value(builderSession.copiedAssetList, i); }
  // Reports whether the load's message was shown since the last call, then forgets the lines.
  // Without the clear, one refusal would make each later check in a loop pass as well.
  bool refused() {
    bool shown = false;
    for (const auto& l : console_) shown |= l == "show_message: Prefab file does not exist or it is corrupt.";
    console_.clear();
    return shown;
  }
  std::vector<std::string> console_;
};

TEST_F(PrefabTest, SaveWritesOneJsonLineWithIdsAndCategoryLetters) {
  // The category letter of these objects follows from depth: 1100 and 1000 give "b", 500 gives
  // "m", 0 and -10 give "f". The value 1000 pins the edge of "b", and 0 the edge of "f".
  const double depths[] = {1100, 1000, 500, 0, -10};
  // Category 1, indices 10 to 14, one asset for each depth; the ID ends in k, so the file's
  // entries can be matched to their depths.
  for (int k = 0; k < 5; ++k) record(1, 10 + k, "DECO" + std::to_string(k), {{"depth", depths[k]}});
  record(2, 5, "BEE", {{"speed", 1}});
  gm::ds_list_add(builderSession.copiedAssetList, tile(32, 48, 1));
  for (int k = 0; k < 5; ++k)
    gm::ds_list_add(builderSession.copiedAssetList, snapshot(100005 + k, 16 * k, 32, 1, 10 + k));
  const double path = gm::ds_list_create();
  gm::ds_list_add(path, Value::array({80, 100}));
  Value bee = snapshot(100020, 64, 96, 2, 5, {{"speed", 3}});
  // Adding the path as a list marks it as nested, so the encoder writes its points rather than a
  // bare handle number. The mark also ties the list's life to the map's.
  gm::ds_map_add_list(bee.at(std::size_t{5}).asReal(), "path", path);
  gm::ds_list_add(builderSession.copiedAssetList, bee);
  gm::ds_list_add(builderSession.copiedAssetList, tile(32, 48, 0));
  savePrefab(builderSession.copiedAssetList, "group");

  const std::string text = slurp(prefab("group.pfab"));
  // Not even a closing newline is allowed; the load refuses a file whose JSON is spread over two
  // lines.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const double doc = gm::json_decode(text);
  ASSERT_TRUE(gm::ds_map_is_list(doc, "Data"));
  const double data = gm::ds_map_find_value(doc, "Data").asReal();
  ASSERT_EQ(gm::ds_list_size(data), 8);
  // Element j of entry i in the decoded file. Decoded arrays are ds lists, so the entry comes back
  // as a handle and needs a second lookup, unlike the arrays in the buffer.
  const auto at = [&](double i, double j) {
    return gm::ds_list_find_value(gm::ds_list_find_value(data, i).asReal(), j);
  };
  EXPECT_EQ(at(0, 1), Value(1));  // the background tile, then objects in buffer order
  EXPECT_EQ(gm::ds_list_size(at(0, 0).asReal()), 14);
  const char* letters[] = {"b", "b", "m", "f", "f"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(depths[k]);
    EXPECT_EQ(at(1 + k, 0), Value(100005 + k));
    EXPECT_EQ(at(1 + k, 1), Value(16 * k));
    // The buffer holds index 10 + k here, while the file holds the asset's ID, so a prefab does
    // not depend on the asset's place in the catalogue.
    EXPECT_EQ(at(1 + k, 3), Value("DECO" + std::to_string(k)));
    EXPECT_EQ(at(1 + k, 4), Value(letters[k]));
  }
  // Entry 6 is the bee: one tile and five decorations come before it. Its category 2 is written as
  // "e".
  EXPECT_EQ(at(6, 4), Value("e"));
  const double options = at(6, 5).asReal();
  EXPECT_EQ(gm::ds_map_find_value(options, "speed"), Value(3));
  ASSERT_TRUE(gm::ds_map_is_list(options, "path"));
  // The solid tile was added last and stays last, so tiles are not gathered ahead of the objects.
  EXPECT_EQ(at(7, 1), Value(0));
  // Destroys the decoded tree with its nested lists. It is separate from the buffer, whose own
  // handles are checked next.
  gm::ds_map_destroy(doc);
  // The buffer is as it was: the same options map, its path still there for a paste.
  EXPECT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 8);
  EXPECT_EQ(entry(6).at(std::size_t{3}), Value(2));
  // The same handle as before the save, so the options map was neither replaced nor swapped for a
  // copy in the buffer.
  EXPECT_EQ(entry(6).at(std::size_t{5}), bee.at(std::size_t{5}));
  EXPECT_EQ(gm::ds_map_find_value(bee.at(std::size_t{5}).asReal(), "path"), Value(path));
  // The list must still exist with its one point. A handle alone could outlive the list it named,
  // so the size is checked too.
  EXPECT_EQ(gm::ds_list_size(path), 1);
}

// The save gives the file copies of the paths: the buffer's own still paste.
TEST_F(PrefabTest, AfterASaveTheBuffersPathsStillPaste) {
  // A guard rather than lines at the end, because a failed ASSERT leaves the test early and the
  // builder would keep its moving and selected state.
  const platform_testing::AtScopeEnd cleanUp([&] {
    builder_->movingObject = false;
    builder_->selectedObject = 0;
  });
  record(3, 8, "BELT", {{"path", 1}});
  // GameMaker's "noone" value, so the check below can tell whether the placing gave an instance.
  double original = -4;
  // The builder functions act on the current instance, so each call runs inside a with on the
  // builder.
  gm::with(*builder_, [&](gm::Instance&) { original = builderPlaceAsset(64, 64, 3, 8); });
  ASSERT_NE(original, -4);
  auto* o = gm::instance<objBuilderPlacedObject>(original);
  gm::ds_list_add(o->path, Value::array({64, 64}));
  gm::ds_list_add(o->path, Value::array({96, 64}));
  builder_->selectedObject = 1;
  builder_->selectedObjectID = original;
  gm::with(*builder_, [](gm::Instance&) { copySelectedAssets(); });
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
  savePrefab(builderSession.copiedAssetList, "walker");
  ASSERT_TRUE(std::filesystem::exists(prefab("walker.pfab")));
  // The first round pastes after one save, the second after a paste and a further save. A save
  // that gave away the buffer's lists could pass once and fail on the repeat.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Reset so that the check after the paste proves this round began a move, not the one before.
    builder_->movingObject = false;
    gm::with(*builder_, [](gm::Instance&) { pasteCopiedAssets(); });
    ASSERT_TRUE(builder_->movingObject);
    const double copyOf = gm::ds_list_find_value(builder_->multiSelectAssetList, 0).asReal();
    ASSERT_NE(copyOf, original);
    const auto* pasted = gm::instance<objBuilderPlacedObject>(copyOf);
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(gm::ds_list_size(pasted->path), 2);
    // The second point's x is checked as well as the count, so a path of the right length with
    // lost points would fail.
    EXPECT_EQ(gm::ds_list_find_value(pasted->path, 1).at(std::size_t{0}), Value(96));
    savePrefab(builderSession.copiedAssetList, "walker");  // and again after a paste
  }
}

// An asset the catalogue does not know keeps the chunk-file entry it was read
// from through a save and a load, nested values and all, as undo and paste do.
TEST_F(PrefabTest, AnUnknownAssetKeepsItsChunkFileEntryThroughTheFile) {
  const double power = gm::ds_list_create();
  gm::ds_list_add(power, 4);
  gm::ds_list_add(power, 5);
  // Stands for a chunk-file entry with an ID that no record has, plus a plain number and, added
  // below, a nested list.
  const double read = dsMapCreateKeys({Value::array({"id", "FROM_A_NEWER_EDITOR"}), Value::array({"x", 64}),
                                       Value::array({"y", 64}), Value::array({"level", 9})});
  gm::ds_map_add_list(read, "power", power);
  double original = -4;
  // Category and index -1 mark an object without a catalogue asset.
  gm::with(*builder_, [&](gm::Instance&) { original = builderPlaceAsset(64, 64, -1, -1); });
  ASSERT_NE(original, -4);
  keepUnrecognizedEntry(*gm::instance<objBuilderPlacedObject>(original), read);
  // The source map goes away before the copy is made, together with its nested list. The object
  // must therefore hold its own deep copy for the later checks to pass.
  gm::ds_map_destroy(read);
  builder_->selectedObject = 1;
  builder_->selectedObjectID = original;
  gm::with(*builder_, [](gm::Instance&) { copySelectedAssets(); });
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
  savePrefab(builderSession.copiedAssetList, "unknown");
  // The kept entry has to be written out as nested data. A digit right after the key would mean
  // that a bare number had been written in its place.
  EXPECT_EQ(slurp(prefab("unknown.pfab")).find("\"unrecognizedDataMap\": 1"), std::string::npos);
  clearCopiedAssetList();

  loadPrefab(builderSession.copiedAssetList, "unknown");
  EXPECT_FALSE(refused());
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
  // The ID leads to no record on load, so category and index come back as -1, the same values the
  // object was placed with.
  EXPECT_EQ(entry(0).at(std::size_t{3}), Value(-1));
  EXPECT_EQ(entry(0).at(std::size_t{4}), Value(-1));
  builder_->movingObject = false;
  gm::with(*builder_, [](gm::Instance&) { pasteCopiedAssets(); });
  ASSERT_TRUE(builder_->movingObject);
  const auto* pasted = gm::instance<objBuilderPlacedObject>(
      gm::ds_list_find_value(builder_->multiSelectAssetList, 0).asReal());
  ASSERT_NE(pasted, nullptr);
  // The original instance still exists with its own kept entry, so the checks below mean something
  // only if this is a new object.
  ASSERT_NE(pasted->id(), original);
  const double kept = pasted->unrecognizedDataMap;
  ASSERT_TRUE(gm::mapFromHandle(kept));
  EXPECT_EQ(gm::ds_map_find_value(kept, "id"), Value("FROM_A_NEWER_EDITOR"));
  EXPECT_EQ(gm::ds_map_find_value(kept, "level"), Value(9));
  ASSERT_TRUE(gm::ds_map_is_list(kept, "power"));
  // The second element of the nested list, 5, shows that the list's contents made the trip and not
  // merely its handle.
  EXPECT_EQ(gm::ds_list_find_value(gm::ds_map_find_value(kept, "power").asReal(), 1), Value(5));
  builder_->movingObject = false;
  builder_->selectedObject = 0;
}

// The picture's size in pixels, or (0, 0) when there is none.
std::pair<int, int> pictureSize(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return {0, 0};
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto image =
      raster::decode_image({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  // A picture that cannot be decoded gives the same (0, 0) as a missing one, so a size check fails
  // for both.
  return image ? std::pair{image->width(), image->height()} : std::pair{0, 0};
}

TEST_F(PrefabTest, PictureIsTheCroppedGroupInPaintersOrderAndTheViewComesBack) {
  // Two tiles 16 apart in a row: 32 x 16.
  gm::ds_list_add(builderSession.copiedAssetList, tile(32, 48, 0));
  gm::ds_list_add(builderSession.copiedAssetList, tile(48, 48, 1));
  // Zoom, view and selection get values unlike one another and unlike the defaults, so a field
  // that is not put back after the picture shows up below. With zoom 2 the picture must still be
  // 32 pixels wide, not 64 or 16.
  builderView.builderViewZoom = 2;
  builderView.viewX = 40, builderView.viewY = 24, builderView.viewWidth = 640, builderView.viewHeight = 360;
  builderView.builderViewWidth = 1100, builderView.builderViewHeight = 600;
  builder_->selectedMultiAssets = true;
  builder_->selectedObject = 1;
  savePrefab(builderSession.copiedAssetList, "row");
  EXPECT_EQ(pictureSize(prefab("row.png")), std::pair(32, 16));
  EXPECT_EQ(builderView.builderViewZoom, 2);
  EXPECT_EQ(builderView.viewX, 40);
  EXPECT_EQ(builderView.viewY, 24);
  EXPECT_EQ(builderView.viewWidth, 640);
  EXPECT_EQ(builderView.viewHeight, 360);
  EXPECT_EQ(builderView.builderViewWidth, 1100);
  EXPECT_EQ(builderView.builderViewHeight, 600);
  EXPECT_TRUE(builder_->selectedMultiAssets);
  EXPECT_EQ(builder_->selectedObject, 1);
  builder_->selectedObject = 0;
  builderView.builderViewWidth = 1280, builderView.builderViewHeight = 720;
  // A hidden tile widens the bounds and is not drawn: only the visible tile's
  // pixels are painted (the sheet is opaque green).
  ASSERT_TRUE(
      raster::save_png(raster::Image(288, 48, raster::rgba(0, 255, 0)), program_ / "Sprites" / "250.png"));
  // Drops the sprites loaded so far, so that the sheet just written to disk is the one drawn.
  gm::sprites::reset();
  // Builds on tile() and replaces the cell as a whole: the cell is taken out, changed and set back
  // into the entry.
  const auto sheetTile = [](double x, double hide) {
    Value t = tile(x, 48, 0);
    Value cell = t.at(std::size_t{0});
    cell.setAt(4, 0);  // the piece at the sheet's corner
    cell.setAt(5, 0);
    cell.setAt(6, 250);
    cell.setAt(10, hide);
    t.setAt(0, cell);
    return t;
  };
  clearCopiedAssetList();
  gm::ds_list_add(builderSession.copiedAssetList, sheetTile(32, 0));
  gm::ds_list_add(builderSession.copiedAssetList, sheetTile(80, -1));
  savePrefab(builderSession.copiedAssetList, "hidden");
  // The bounds run from 32 to 80 + 16 = 96, so the width is 64 although the right-hand tile is
  // hidden.
  EXPECT_EQ(pictureSize(prefab("hidden.png")), std::pair(64, 16));
  {
    const std::string bytes = slurp(prefab("hidden.png"));
    const auto image =
        raster::decode_image({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(image);
    EXPECT_EQ(raster::green(image->at(8, 8)), 255);  // the visible tile
    // The hidden tile would cover x 48 to 63 of the picture; 56 is its middle, and it must stay
    // transparent.
    EXPECT_EQ(raster::alpha(image->at(56, 8)), 0);   // the hidden one, at 80 - 32
  }
  // A snapshot whose instance number names another asset now (a loaded prefab's) is left out.
  record(3, 8, "BELT");
  objBuilderPlacedObject& stale = gm::instance_create_depth<objBuilderPlacedObject>(0, 0, 0);
  const platform_testing::AtScopeEnd cleanUp([&] {
    gm::instance_destroy(stale);
    builderView.builderViewZoom = 1;
    builder_->selectedMultiAssets = false;
  });
  const double other = stale.id();  // an asset of category 2, not the snapshot's
  clearCopiedAssetList();
  gm::ds_list_add(builderSession.copiedAssetList, tile(32, 48, 0));
  gm::ds_list_add(builderSession.copiedAssetList, snapshot(other, 400, 400, 3, 8));
  savePrefab(builderSession.copiedAssetList, "stale");
  // Had the stale snapshot at (400, 400) counted towards the bounds, the picture would be far
  // larger than the single 16 x 16 tile.
  EXPECT_EQ(pictureSize(prefab("stale.png")), std::pair(16, 16));
}

// Objects deeper than the background tiles lie behind them; nearer than the solid tiles, in front.
TEST_F(PrefabTest, PictureDrawsBackToFront) {
  // Opaque stand-ins: the deep object blue, the near one white, background tiles green, solid tiles red.
  const std::pair<int, raster::Pixel> colours[] = {{23, raster::rgba(0, 0, 255)},
                                                   {24, raster::rgba(255, 255, 255)},
                                                   {250, raster::rgba(0, 255, 0)},
                                                   {26, raster::rgba(255, 0, 0)}};
  for (const auto& [sprite, colour] : colours)
    ASSERT_TRUE(raster::save_png(raster::Image(sprite == 250 ? 288 : 15360, 48, colour),
                                 program_ / "Sprites" / (std::to_string(sprite) + ".png")));
  gm::sprites::reset();
  // A larger depth lies further back. 1200 and 900 put the two objects on either side of the tiles
  // they overlap.
  record(1, 20, "DEEP", {{"depth", 1200}, {"sprite", 23}});
  record(1, 21, "NEAR", {{"depth", 900}, {"sprite", 24}});
  double deep = -4, close = -4;
  // Real instances are placed because the picture leaves out a snapshot whose instance number does
  // not match its asset.
  gm::with(*builder_, [&](gm::Instance&) {
    deep = builderPlaceAsset(64, 48, 1, 20);
    close = builderPlaceAsset(80, 48, 1, 21);
  });
  ASSERT_NE(deep, -4);
  ASSERT_NE(close, -4);
  // Tiles sit at y 64 while the objects start at y 48, so the lower half of each 32-pixel-high
  // column holds both a tile and an object.
  const auto sheetTile = [](double x, double layer, double sprite) {
    Value t = tile(x, 64, layer);
    Value cell = t.at(std::size_t{0});
    cell.setAt(4, 0);  // the piece at the sheet's corner
    cell.setAt(5, 0);
    cell.setAt(6, sprite);
    t.setAt(0, cell);
    return t;
  };
  // Buffer order says nothing of depth: the solid tile and the near object come first.
  gm::ds_list_add(builderSession.copiedAssetList, sheetTile(80, 0, 26));
  gm::ds_list_add(builderSession.copiedAssetList, snapshot(close, 80, 48, 1, 21));
  gm::ds_list_add(builderSession.copiedAssetList, sheetTile(64, 1, 250));
  gm::ds_list_add(builderSession.copiedAssetList, snapshot(deep, 64, 48, 1, 20));
  savePrefab(builderSession.copiedAssetList, "layers");
  const std::string bytes = slurp(prefab("layers.png"));
  const auto image =
      raster::decode_image({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  ASSERT_TRUE(image);
  // The group spans x 64 to 96 and y 48 to 80, hence 32 x 32.
  ASSERT_EQ(image->width(), 32);
  ASSERT_EQ(image->height(), 32);
  const auto rgb = [&](int x, int y) {
    const raster::Pixel p = image->at(x, y);
    return std::tuple{int(raster::red(p)), int(raster::green(p)), int(raster::blue(p))};
  };
  // Picture point (8, 24) is (72, 72) in the level, where the deep object and the background tile
  // overlap. Blue here would mean buffer order or a wrong depth order had won.
  EXPECT_EQ(rgb(8, 24), std::tuple(0, 255, 0));       // the background tile over the deep object
  // Point (24, 24) is (88, 72), shared by the near object and the solid tile. The tile comes first
  // in the buffer, so this half alone would pass without sorting; the pair at x 64 would not.
  EXPECT_EQ(rgb(24, 24), std::tuple(255, 255, 255));  // the near object over the solid tile
}

TEST_F(PrefabTest, ANameWithASlashBackslashOrColonWritesNothing) {
  gm::ds_list_add(builderSession.copiedAssetList, tile(0, 0, 0));
  for (const char* name : {"a/b", "..\\up", "c:d", "../../settings/x"}) {
    SCOPED_TRACE(name);
    savePrefab(builderSession.copiedAssetList, name);
    // Not even the folder may appear, so a refused name has to be turned away before anything is
    // created on disk.
    EXPECT_FALSE(std::filesystem::exists(data_ / "prefabs")) << name;
    EXPECT_FALSE(std::filesystem::exists(data_ / "settings" / "x.pfab"));
  }
  // An existing file of the name is replaced.
  savePrefab(builderSession.copiedAssetList, "same");
  clearCopiedAssetList();
  savePrefab(builderSession.copiedAssetList, "same");
  // The second save runs with an empty buffer: the old tile must be gone, and an empty group still
  // gives a valid file with an empty list.
  EXPECT_EQ(slurp(prefab("same.pfab")), "{ \"Data\": [ ] }");
}

TEST_F(PrefabTest, ShortcutsAskForTheNameAndSaveOrLoad) {
  record(2, 5, "BEE");
  gm::ds_list_add(builderSession.copiedAssetList, snapshot(7, 100, 60, 2, 5));
  gm::Runner& r = *runner_;
  const auto shortcut = [&](char key) {
    // Starts a new input frame, so the keys set next count as pressed in this frame. They are
    // released after the call, so that the next shortcut is a fresh press.
    gm::input::newFrame();
    gm::input::key(gm::vk_control, true);
    gm::input::key(gm::vk_shift, true);
    gm::input::key(key, true);
    gm::with(*builder_, [](gm::Instance&) { builderHandleShortcuts(); });
    gm::input::key(key, false);
    gm::input::key(gm::vk_shift, false);
    gm::input::key(gm::vk_control, false);
  };
  // The reply is queued before the shortcut, because the name prompt takes it while the shortcut
  // is being handled.
  r.answer("bee");
  shortcut('C');  // nothing selected: the buffer keeps what it had
  EXPECT_TRUE(std::filesystem::exists(prefab("bee.pfab")));
  EXPECT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
  // Emptied so that the entry found after the load can only have come from the file.
  clearCopiedAssetList();
  r.answer("bee");
  shortcut('V');
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
  EXPECT_EQ(entry(0).at(std::size_t{0}), Value(7));  // the stored instance number, carried over
  // BEE has no mask offsets here, so the object's own x of 100 is the group's left edge and the
  // stored position becomes 0.
  EXPECT_EQ(entry(0).at(std::size_t{1}), Value(0));
  EXPECT_EQ(entry(0).at(std::size_t{4}), Value(5));
  EXPECT_FALSE(refused());
  // Outside debug mode neither shortcut does anything.
  debug = false;
  // A reply is ready even so, so the missing file is due to debug mode being off and not to an
  // unanswered prompt.
  r.answer("other");
  shortcut('C');
  EXPECT_FALSE(std::filesystem::exists(prefab("other.pfab")));
}

TEST_F(PrefabTest, LoadMakesPositionsRelativeToTheGroup) {
  // The offsets put the mask's corner up and to the left of the object's position; the group's
  // corner is measured from there.
  record(2, 5, "BEE", {{"maskOriginXOffset", -8}, {"maskOriginYOffset", -16}});
  record(3, 8, "BELT");
  // One object at (100, 60) with mask offsets (-8, -16): origin (92, 44).
  write("one", R"({ "Data": [ [ 42, 100, 60, "BEE", "e", { } ] ] })");
  loadPrefab(builderSession.copiedAssetList, "one");
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
  // 100 - 92 = 8 and 60 - 44 = 16: the object keeps its distance from the mask corner instead of
  // landing on 0.
  EXPECT_EQ(entry(0).at(std::size_t{1}), Value(8));
  EXPECT_EQ(entry(0).at(std::size_t{2}), Value(16));
  EXPECT_EQ(entry(0).at(std::size_t{3}), Value(2));
  // A tile at (32, 48) and an object at (64, 96): origin (32, 48).
  write("two", R"({ "Data": [ [ [ 32, 48, 0, 3, 16, 32, 200, 1, 0, 0, 0, 0, 0, 0 ], 1 ], )"
               R"([ 1, 64, 96, "BELT", "o", { } ] ] })");
  loadPrefab(builderSession.copiedAssetList, "two");
  // Two entries, not three: a load replaces what the earlier one left in the buffer.
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 2);
  EXPECT_EQ(entry(0).at(std::size_t{0}).at(std::size_t{0}), Value(0));
  EXPECT_EQ(entry(0).at(std::size_t{0}).at(std::size_t{1}), Value(0));
  EXPECT_EQ(entry(0).at(std::size_t{1}), Value(1));
  // 64 - 32 = 32 across and 96 - 48 = 48 down, measured from the tile, which holds the top-left
  // corner.
  EXPECT_EQ(entry(1).at(std::size_t{1}), Value(32));
  EXPECT_EQ(entry(1).at(std::size_t{2}), Value(48));
  // Origin (64, 96): the anchor and the path move, the diagonal stretch does not; unknown IDs give -1.
  write("moving", R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { "anchorPointType": [ 200, 120 ], )"
                  R"("path": [ [ 80, 100 ], [ 160, 100 ] ], "stretchableDiagonal": [ 3, 2 ] } ], )"
                  R"([ 2, 300, 300, "GONE", "m", { } ] ] })");
  loadPrefab(builderSession.copiedAssetList, "moving");
  ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 2);
  const double options = gm::real(entry(0).at(std::size_t{5}));
  const Value anchor = gm::ds_map_find_value(options, "anchorPointType");
  // 200 - 64 = 136 and 120 - 96 = 24. The second object at (300, 300) lies to the right and below,
  // so it does not move the origin.
  EXPECT_EQ(anchor.at(std::size_t{0}), Value(136));
  EXPECT_EQ(anchor.at(std::size_t{1}), Value(24));
  ASSERT_TRUE(gm::ds_map_is_list(options, "path"));
  const double path = gm::ds_map_find_value(options, "path").asReal();
  ASSERT_EQ(gm::ds_list_size(path), 2);
  // The path's last point goes from (160, 100) to (96, 4), shifted by the same origin as the
  // object itself.
  EXPECT_EQ(gm::ds_list_find_value(path, 1).at(std::size_t{0}), Value(96));
  EXPECT_EQ(gm::ds_list_find_value(path, 1).at(std::size_t{1}), Value(4));
  // The stretch is a pair of amounts and not a place in the level, so subtracting the origin would
  // spoil it.
  const Value diagonal = gm::ds_map_find_value(options, "stretchableDiagonal");
  EXPECT_EQ(diagonal.at(std::size_t{0}), Value(3));
  EXPECT_EQ(diagonal.at(std::size_t{1}), Value(2));
  EXPECT_EQ(entry(1).at(std::size_t{3}), Value(1));  // "m": category 1
  EXPECT_EQ(entry(1).at(std::size_t{4}), Value(-1));
  // An empty group empties the buffer.
  write("empty", R"({ "Data": [ ] })");
  loadPrefab(builderSession.copiedAssetList, "empty");
  EXPECT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 0);
  // No earlier call has cleared the console in this test, so this covers the loads above as well
  // as the empty group, which is valid and not an error.
  EXPECT_FALSE(refused());
}

TEST_F(PrefabTest, ABadFileShowsTheMessageAndKeepsTheBuffer) {
  record(3, 8, "BELT");
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
  } cases[] = {
      {"missing", nullptr},
      {"notjson", "this is no prefab"},
      {"dataNumber", R"({ "Data": 5 })"},
      {"twoLines", "{ \"Data\":\n[ ] }"},
      {"a:b", R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { } ] ] })"},
      {"entryNumber", R"({ "Data": [ 5 ] })"},
      {"fiveElements", R"({ "Data": [ [ 1, 64, 96, "BELT", "o" ] ] })"},
      {"badLetter", R"({ "Data": [ [ 1, 64, 96, "BELT", "z", { } ] ] })"},
      {"optionsNotObject", R"({ "Data": [ [ 1, 64, 96, "BELT", "o", 3 ] ] })"},
      {"shortCell", R"({ "Data": [ [ [ 32 ], 0 ] ] })"},
      {"badAnchor", R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { "anchorPointType": 5 } ] ] })"},
      {"nestedObject", R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { "speed": { } } ] ] })"},
      {"badPath", R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { "path": [ 5 ] } ] ] })"},
      {"goodThenBad", R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { } ], [ 2, "x", 96, "BELT", "o", { } ] ] })"},
      // Nested lists and maps only where the writer puts them: the cell, the options, the path and the
      // anchor.
      {"nestedTileFlag", R"({ "Data": [ [ [ 32, 48, 0, 3, 16, 32, 200, 1, 0, 0, 0, 0, 0, 0 ], [ 1 ] ] ] })"},
      {"nestedInCell", R"({ "Data": [ [ [ 32, 48, 0, 3, 16, 32, { }, 1, 0, 0, 0, 0, 0, 0 ], 1 ] ] })"},
      {"tileExtraList", R"({ "Data": [ [ [ 32, 48, 0, 3, 16, 32, 200, 1, 0, 0, 0, 0, 0, 0 ], 1, [ ] ] ] })"},
      {"instanceMap", R"({ "Data": [ [ { }, 64, 96, "BELT", "o", { } ] ] })"},
      {"objectExtraList", R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { }, [ 2 ] ] ] })"},
      {"nestedOptionArray",
       R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { "stretchableDiagonal": [ [ 3 ], 2 ] } ] ] })"},
      {"nestedPathPoint",
       R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { "path": [ [ 80, 100, [ 1 ] ] ] } ] ] })"},
      {"nestedAnchor",
       R"({ "Data": [ [ 1, 64, 96, "BELT", "o", { "anchorPointType": [ 200, 120, { } ] } ] ] })"},
  };
  // The buffer starts with one entry that has an options map, so a refused load has something to
  // lose.
  gm::ds_list_add(builderSession.copiedAssetList, snapshot(9, 1, 2, 3, 8, {{"speed", 2}}));
  const Value kept = entry(0);
  // In "goodThenBad" the first entry is valid and the second has text for its x, so the whole file
  // has to be checked before the buffer is touched. A load that filled the buffer as it read would
  // fail there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text) write(c.name, c.text);  // "a:b" too: the file is there, and good
    loadPrefab(builderSession.copiedAssetList, c.name);
    EXPECT_TRUE(refused());
    ASSERT_EQ(gm::ds_list_size(builderSession.copiedAssetList), 1);
    EXPECT_EQ(entry(0), kept);
    // Equal entries only prove that the handle is the same; reading the speed shows that the map
    // behind it was not destroyed or emptied.
    EXPECT_EQ(gm::ds_map_find_value(gm::real(kept.at(std::size_t{5})), "speed"), Value(2));
  }
}

}  // namespace
}  // namespace morvick
