// The solid tiles of every theme and the cave's background and foreground
// pieces in a chunk file: one placed copy of each saves and reloads to the
// same entries, cells and objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/builder/builder_grid.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;
using testsupport::CatalogueChunk;
using testsupport::SavedEntries;

class SolidTilesChunk : public CatalogueChunk {
 protected:
  void TearDown() override {
    editorSettings.advancedMode = 0;
    CatalogueChunk::TearDown();
  }
  // The theme's whole solid-tile palette, as advanced mode offers it.
  std::vector<double> palette(double theme) {
    editorSettings.advancedMode = 1;
    useTheme(theme);
    std::vector<double> out;
    for (const Value& v : themePalette(assetCatalogue.themeTiles, theme).elements())
      out.push_back(v.asReal());
    return out;
  }
  // One copy of each, apart, so that each tile stands alone.
  static void placeEach(const std::vector<double>& indexes, double category = 0) {
    for (std::size_t k = 0; k < indexes.size(); ++k)
      builderPlaceAsset(64 + static_cast<double>(k % 12) * 192, 160 + static_cast<double>(k / 12) * 192,
                        category, indexes[k], false);
  }
  // What the chunk holds: every cell of both tile layers and every placed
  // object (with its frame when asked), sorted.
  static std::vector<std::string> contents(bool frames) {
    std::vector<std::string> out;
    for (double grid : {builderView.tileGrid, builderView.bgTileGrid}) {
      const gm::Grid* g = gm::gridFromHandle(grid);
      for (std::size_t c = 0; g && c < g->width(); ++c)
        for (std::size_t r = 0; r < g->height(); ++r)
          if (const Value& cell = g->at(c, r); cell.isArray()) {
            std::string text = grid == builderView.tileGrid ? "tile" : "back";
            for (std::size_t i : {0, 1, 2, 3, 4, 5, 10})
              text += " " + (i < cell.arrayLength() ? gm::string(cell.at(i)) : std::string("-"));
            out.push_back(text);
          }
    }
    gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) {
      out.push_back("object " + gm::string(o.category) + " " + gm::string(o.categorySelection) + " " +
                    gm::string(o.x) + " " + gm::string(o.y) +
                    (frames ? " " + gm::string(o.image_index) : ""));
    });
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SolidTilesChunk, EveryThemesSolidTilesSaveAndReloadToTheSameIDsAndPlaces) {
  std::size_t seen = 0;
  for (double theme = 0; theme < 6; ++theme) {
    SCOPED_TRACE(theme);
    const std::vector<double> indexes = palette(theme);
    seen += indexes.size();
    placeEach(indexes);
    runner_->step(2);
    const std::vector<std::string> before = contents(false);
    ASSERT_TRUE(saveLevel("levelpieces/A.zrlv", true, true, false));
    const SavedEntries saved(readBytes(file("levelpieces/A.zrlv")));
    ASSERT_TRUE(loadLevel("levelpieces/A.zrlv", true, false));
    runner_->step(3);
    EXPECT_EQ(contents(false), before);
    // Every record is written under its own ID.
    for (double i : indexes) {
      const std::string id = recordValue(getAssetPropertiesMap(0, i), "id").asString();
      EXPECT_TRUE(std::any_of(saved.entries.begin(), saved.entries.end(), [&](const auto& e) {
        return e.first == id;
      })) << id;
    }
    if (theme == 0) {
      const double stone = saved.of("BT_GRASSSTB");
      EXPECT_EQ(gm::ds_map_find_value(stone, "tc"), Value(0));
      EXPECT_EQ(gm::ds_map_find_value(stone, "tX"), Value(832));
      EXPECT_EQ(gm::ds_map_find_value(stone, "tY"), Value(144));
    }
    // Once read, the chunk saves and reads back to the same bytes and frames. Frames
    // are not compared before: a spike beside no solid is placed with frame 0 and read
    // with the frame of angle 0, the two searches for a solid answering "none" apart.
    const std::vector<std::string> read = contents(true);
    roundTrip();
    EXPECT_EQ(contents(true), read);
  }
  EXPECT_EQ(seen, 121u);
}

TEST_F(SolidTilesChunk, ASlopesFrameChoosesItsSheetPiece) {
  palette(5);
  const double index = getSelectionFromAssetID(0, "DV_BLUE_SLOPE_RIGHT");
  auto* slope = gm::instance<objBuilderPlacedObject>(builderPlaceAsset(160, 160, 0, index, false));
  ASSERT_NE(slope, nullptr);
  runner_->step(2);
  slope->image_index = 1;
  ASSERT_TRUE(saveLevel("levelpieces/Slope.zrlv", true, true, false));
  const SavedEntries saved(readBytes(file("levelpieces/Slope.zrlv")));
  const double entry = saved.of("DV_BLUE_SLOPE_RIGHT");
  EXPECT_EQ(gm::ds_map_find_value(entry, "tX"), Value(144));
  EXPECT_EQ(gm::ds_map_find_value(entry, "tY"), Value(0));
  EXPECT_EQ(gm::ds_map_find_value(entry, "tc"), Value(0));
}

TEST_F(SolidTilesChunk, EveryCavePieceSavesAndReloadsToTheSameIDsAndPlaces) {
  useTheme(1);
  std::vector<double> indexes;
  for (double i = 61; i <= 123; ++i) indexes.push_back(i);
  placeEach(indexes, 1);
  runner_->step(2);
  const std::vector<std::string> before = contents(false);
  // The wall (61) goes into the background layer's cells; the others stay objects.
  EXPECT_EQ(std::count_if(before.begin(), before.end(),
                          [](const std::string& s) { return s.starts_with("object 1 "); }),
            62);
  ASSERT_TRUE(saveLevel("levelpieces/Cave.zrlv", true, true, false));
  const SavedEntries saved(readBytes(file("levelpieces/Cave.zrlv")));
  for (double i : indexes) {
    const std::string id = recordValue(getAssetPropertiesMap(1, i), "id").asString();
    EXPECT_TRUE(std::any_of(saved.entries.begin(), saved.entries.end(), [&](const auto& e) {
      return e.first == id;
    })) << id;
  }
  ASSERT_TRUE(loadLevel("levelpieces/Cave.zrlv", true, false));
  runner_->step(3);
  EXPECT_EQ(contents(false), before);
  const std::vector<std::string> read = contents(true);
  roundTrip();
  EXPECT_EQ(contents(true), read);
}

}  // namespace
}  // namespace morvick
