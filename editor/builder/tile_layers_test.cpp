// The tile layers: cells and grids, placing, deleting, hiding, the
// occupancy test, and the drawing pass rendered into a picture.
#include "editor/builder/tile_layers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/graphics_internal.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

#define EXPECT_SAME(a, b) EXPECT_EQ(gm::string(Value(a)), gm::string(Value(b)))

constexpr int kSheet = 720;
constexpr std::uint32_t kBackground = 0x202020;

// Each 16 x 16 piece of the sheet has a colour of its own.
std::uint32_t pieceColour(int tileX, int tileY) {
  return static_cast<std::uint32_t>(40 + tileX / 16 * 9) << 16 |
         static_cast<std::uint32_t>(40 + tileY / 16 * 9) << 8 | 200;
}

class TileLayers : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    raster::Image sheet(224, 320, 0);
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 224; ++x) {
        const std::uint32_t c = pieceColour(x / 16 * 16, y / 16 * 16);
        // The first row's last piece is half transparent.
        const int alpha = x >= 208 && y < 16 ? 128 : 255;
        sheet.at(x, y) = raster::rgba(c >> 16 & 255, c >> 8 & 255, c & 255, static_cast<std::uint8_t>(alpha));
      }
    std::filesystem::create_directories(program_ / "Sprites");
    ASSERT_TRUE(raster::save_png(sheet, program_ / "Sprites" / (std::to_string(kSheet) + ".png")));
    put(program_ / "Sprites" / "sprites.txt", std::to_string(kSheet) + " 1 224 320 0 0\n");
    gm::sprites::reset();
    enterBuilder();
    solid = std::make_unique<testsupport::TestRecord>(0, 900, Keys{{"autotilable", 1}, {"sprite", kSheet}});
    back = std::make_unique<testsupport::TestRecord>(
        1, 900, Keys{{"autotilable", 1}, {"sprite", kSheet}, {"isBackgroundTile", 0}});
    cover = std::make_unique<testsupport::TestRecord>(
        3, 900, Keys{{"hideBGTilesAbove", 1}, {"maskWidth", 2}, {"maskHeight", 2}});
    chunkHeader.chunkWidth = chunkHeader.chunkHeight = 1;
    initBuilderGrid();
  }
  void TearDown() override {
    gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
    solid.reset();
    back.reset();
    cover.reset();
    BuilderFixture::TearDown();
  }
  using Keys = std::initializer_list<std::pair<const char*, Value>>;
  double placeObject(double x, double y) {
    double id = -4;
    gm::with(*builder_, [&](gm::Instance&) { id = builderPlaceAsset(x, y, 3, 900); });
    return id;
  }
  raster::Image render(bool background, bool marks) {
    return renderAsBuilder(kWidth, kHeight, kBackground, [&] { builderDrawTiles(background, marks); });
  }
  static std::uint32_t rgb(const raster::Image& image, int x, int y) {
    const raster::Pixel p = image.at(x, y);
    return static_cast<std::uint32_t>(raster::red(p)) << 16 |
           static_cast<std::uint32_t>(raster::green(p)) << 8 | raster::blue(p);
  }
  static constexpr int kWidth = 480, kHeight = 384;
  std::unique_ptr<testsupport::TestRecord> solid, back, cover;
};

TEST_F(TileLayers, CellsGoToTheirRecordsGrid) {
  // "isBackgroundTile" counts by its presence, even with the value 0.
  builderPlaceTile(63, 47, 1, 900, back->map);
  EXPECT_TRUE(getCorrectTileGrid(3.9, 2.2, back->map).isArray());
  EXPECT_SAME(getCorrectTileGrid(3, 2, solid->map), -4);
  const Value cell = getCorrectTileGrid(63.0 / 16, 47.0 / 16, back->map);
  EXPECT_SAME(cell, Value::array({63, 47, 1, 900, 176, 304, kSheet, 0, 0, 0, 0, 0, 0, 0}));
  // Undo copies keep every element and do not follow the grid.
  const Value undo = getTileUndoArray(3, 2, true);
  setCorrectTileGrid(3, 2, -4, back->map);
  EXPECT_SAME(undo, Value::array({7, 63, 47, 1, 900, 176, 304, kSheet, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_SAME(getCorrectTileGrid(3, 2, back->map), -4);
  // Outside the grid: read as taken, never written.
  for (const auto& [c, r] : {std::pair{-1.0, 0.0}, {0.0, -1.0}, {39.0, 0.0}, {0.0, 33.0}, {1e12, 1e12}}) {
    EXPECT_TRUE(getCorrectTileGrid(c, r, solid->map).isUndefined());
    setCorrectTileGrid(c, r, 1, solid->map);
    deleteTile(c, r, false);
  }
}

TEST_F(TileLayers, HiddenBackgroundTilesFollowTheObjectsThatCoverThem) {
  // Tiles inside the 2 x 2 box of an object at (32, 32): rows 3 and 4 (bottom edges 48 and 64).
  for (double c : {1, 2, 3, 4})
    for (double r : {2, 3, 4, 5}) builderPlaceTile(c * 16, r * 16, 1, 900, back->map);
  const double first = placeObject(32, 32);
  const auto hidden = [](double c, double r) {
    return gm::ds_grid_get(builderView.bgTileGrid, c, r).at(std::size_t{10}).asReal();
  };
  for (double c : {1, 2, 3, 4})
    for (double r : {2, 3, 4, 5})
      EXPECT_EQ(hidden(c, r), (c == 2 || c == 3) && (r == 3 || r == 4) ? -1 : 0) << c << "," << r;
  // A new tile under it is hidden from the start; a solid tile never is.
  deleteTile(2, 3, true);
  builderPlaceTile(32, 48, 1, 900, back->map);
  EXPECT_EQ(hidden(2, 3), -1);
  builderPlaceTile(32, 48, 0, 900, solid->map);
  EXPECT_EQ(gm::ds_grid_get(builderView.tileGrid, 2, 3).at(std::size_t{10}).asReal(), 0);
  // A second cover over part of it: showing the first keeps what the second still covers.
  const double second = placeObject(48, 48);
  showHiddenTiles(32, 64, 32, 64, first);
  EXPECT_EQ(hidden(2, 3), 0);
  EXPECT_EQ(hidden(3, 4), -1);  // under the second
  EXPECT_EQ(hidden(3, 5), -1);
  showHiddenTiles(48, 80, 48, 80, second);
  EXPECT_EQ(hidden(3, 4), -1);  // the first still stands there
  gm::instance_destroy(*gm::instance<objBuilderPlacedObject>(first));
  showHiddenTiles(48, 80, 48, 80, second);
  EXPECT_EQ(hidden(3, 4), 0);
}

TEST_F(TileLayers, TheHidingProbeRoundsAHalfToTheEvenPixel) {
  placeObject(32, 32);  // its box [32, 64] x [32, 64], edges included
  struct Case {
    double x, y;
    bool hidden;
  };
  // The probe is (x + 8, y - 8): 64.5 rounds to the box's edge 64, 65.5 to 66.
  for (const Case& c : {Case{56.5, 48, true}, Case{57.5, 48, false}, Case{40, 72.5, true},
                        Case{40, 73.5, false}, Case{23.5, 48, true}, Case{22.5, 48, false}})
    EXPECT_EQ(tileShouldBeHidden(c.x, c.y, back->map), c.hidden) << c.x << "," << c.y;
  EXPECT_FALSE(tileShouldBeHidden(56, 48, solid->map));  // only background tiles hide
}

int tutorialTiles = 0;

TEST_F(TileLayers, TheTutorialCountsTilesPlacedAndDeletedWhileTheBuilderAsks) {
  builderLinks.tutorialCountTiles = [](double change) { tutorialTiles += static_cast<int>(change); };
  tutorialTiles = 0;
  const double options = gm::ds_map_create();
  gm::ds_map_set(options, "tileX", 32);
  builderPlaceTile(16, 48, 0, 900, solid->map);
  deleteTile(1, 3, false);
  EXPECT_EQ(tutorialTiles, 0);  // not asked
  builder_->tutorialCountTiles = true;
  struct Case {
    const char* name;
    std::function<void()> act;
    int change;
  };
  const Case cases[] = {
      {"an autotiled tile", [&] { builderPlaceTile(16, 48, 0, 900, solid->map); }, 1},
      {"a given piece", [&] { builderPlaceTile(32, 48, 0, 900, solid->map, true, options); }, 1},
      {"a background tile", [&] { builderPlaceTile(16, 48, 1, 900, back->map); }, 1},
      {"a taken cell", [&] { builderPlaceTile(16, 48, 0, 900, solid->map); }, 0},
      {"outside the grid", [&] { builderPlaceTile(-16, 48, 0, 900, solid->map); }, 0},
      {"a deleted tile", [&] { deleteTile(1, 3, false); }, -1},
      {"an empty cell", [&] { deleteTile(1, 3, false); }, 0},
      {"outside the grid", [&] { deleteTile(-1, 3, false); }, 0},
      {"deleted by the builder", [&] { gm::with(*builder_, [](gm::Instance&) { deleteTile(1, 3, true); }); },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = tutorialTiles;
    c.act();
    EXPECT_EQ(tutorialTiles - before, c.change);
  }
  builder_->tutorialCountTiles = false;
  deleteTile(2, 3, false);
  EXPECT_EQ(tutorialTiles, 1);
  builderLinks.tutorialCountTiles = nullptr;
  gm::ds_map_destroy(options);
}

TEST_F(TileLayers, TheDrawingPassDrawsShownTilesWithTheirStripsAndMarks) {
  // A ledge of three tiles (top pieces: strips above them), a 2 x 2 block, a
  // hidden background tile and an object entry cell, which are not drawn.
  for (double x : {160, 176, 192}) builderPlaceTile(x, 160, 0, 900, solid->map);
  for (double x : {32, 48})
    for (double y : {320, 336}) builderPlaceTile(x, y, 0, 900, solid->map);
  gm::ds_grid_set(builderView.tileGrid, 20, 20,
                  Value::array({320, 320, 0, 900, 64, 128, kSheet, 0, 0, 0, 1, 0, 0, 0}));
  Value selected = gm::ds_grid_get(builderView.tileGrid, 3, 21);
  selected.setAt(7, 1);
  gm::ds_grid_set(builderView.tileGrid, 3, 21, selected);
  const raster::Image image = render(false, true);
  std::filesystem::create_directories(data_);
  ASSERT_TRUE(raster::save_png(image, data_ / "tiles.png"));
  // Each tile one tile above its position; the ledge's pieces and strips.
  EXPECT_EQ(rgb(image, 164, 148), pieceColour(0, 288));
  EXPECT_EQ(rgb(image, 180, 148), pieceColour(48, 288));
  EXPECT_EQ(rgb(image, 196, 148), pieceColour(128, 288));
  EXPECT_EQ(rgb(image, 164, 132), pieceColour(0, 256));
  EXPECT_EQ(rgb(image, 164, 116), pieceColour(0, 224));
  EXPECT_EQ(rgb(image, 196, 116), pieceColour(128, 224));
  EXPECT_EQ(rgb(image, 164, 164), kBackground);
  // The block: its top row takes the top pieces with strips, its bottom row not.
  EXPECT_EQ(rgb(image, 36, 308), pieceColour(0, 64));
  EXPECT_EQ(rgb(image, 36, 292), pieceColour(0, 32));
  EXPECT_EQ(rgb(image, 36, 276), pieceColour(0, 0));
  EXPECT_EQ(rgb(image, 36, 324), pieceColour(0, 208));
  // The selected tile (48, 336): drawn over its fill, framed 2 pixels outside.
  EXPECT_EQ(rgb(image, 56, 328), pieceColour(144, 208));
  EXPECT_EQ(rgb(image, 64, 328), 0xBE9814);
  EXPECT_EQ(rgb(image, 65, 328), 0xBE9814);
  EXPECT_EQ(rgb(image, 66, 328), kBackground);
  // The object entry cell is not drawn.
  EXPECT_EQ(rgb(image, 324, 308), kBackground);
  // A hidden background tile is not drawn; a shown one is.
  builderPlaceTile(96, 96, 1, 900, back->map);
  builderPlaceTile(128, 96, 1, 900, back->map);
  hideTiles(96, 112, 80, 96);
  const raster::Image bg = render(true, false);
  EXPECT_EQ(rgb(bg, 100, 84), kBackground);
  EXPECT_EQ(rgb(bg, 132, 84), pieceColour(160, 288));
  // Switched off in advanced mode: hidden in mode 2, half transparent in mode 1.
  const Value layers = assetCatalogue.layerEnabled;
  const platform_testing::AtScopeEnd cleanUp([&] {
    assetCatalogue.layerEnabled = layers;
    editorSettings.advancedMode = 0;
  });
  editorSettings.advancedMode = 1;
  assetCatalogue.layerEnabled = Value::array({1, 0, 1, 1, 1});
  editorSettings.disabledLayerMode = 2;
  EXPECT_EQ(rgb(render(true, false), 132, 84), kBackground);
  editorSettings.disabledLayerMode = 1;
  EXPECT_NE(rgb(render(true, false), 132, 84), pieceColour(160, 288));
  EXPECT_NE(rgb(render(true, false), 132, 84), kBackground);
}

TEST_F(TileLayers, TheDrawingPassGreysASwitchedOffLayerAndLeavesTheDrawStateAsItFoundIt) {
  builderPlaceTile(96, 96, 0, 900, solid->map);
  Value selected = gm::ds_grid_get(builderView.tileGrid, 6, 6);
  selected.setAt(7, 1);  // its marks set colours and alpha of their own
  gm::ds_grid_set(builderView.tileGrid, 6, 6, selected);
  const auto drawKeepingState = [&] {
    gm::draw_set_colour(0x123456);
    gm::draw_set_alpha(0.25);
    builderDrawTiles(false, true);
    EXPECT_EQ(gm::draw_get_colour(), 0x123456);
    EXPECT_EQ(gm::draw_get_alpha(), 0.25);
    EXPECT_EQ(gm::shader_current(), -1);
  };
  const raster::Image shown = renderAsBuilder(kWidth, kHeight, kBackground, drawKeepingState);
  const std::uint32_t colour = rgb(shown, 100, 84);
  ASSERT_NE(colour, kBackground);
  ASSERT_NE(colour >> 16 & 255, colour & 255);
  // Switched off in advanced mode 0: drawn in grey tones; the other layer not.
  const Value layers = assetCatalogue.layerEnabled;
  const platform_testing::AtScopeEnd cleanUp([&] {
    assetCatalogue.layerEnabled = layers;
    editorSettings.advancedMode = 0;
  });
  editorSettings.advancedMode = 1;
  assetCatalogue.layerEnabled = Value::array({0, 1, 1, 1, 1});
  editorSettings.disabledLayerMode = 0;
  const raster::Image grey = renderAsBuilder(kWidth, kHeight, kBackground, drawKeepingState);
  const std::uint32_t g = rgb(grey, 100, 84);
  EXPECT_NE(g, kBackground);
  EXPECT_EQ(g >> 16 & 255, g & 255);
  EXPECT_EQ(g >> 8 & 255, g & 255);
  assetCatalogue.layerEnabled = Value::array({1, 0, 1, 1, 1});
  EXPECT_EQ(rgb(renderAsBuilder(kWidth, kHeight, kBackground, drawKeepingState), 100, 84), colour);
}

// A tile cell of the test sheet's asset at the position (x, y).
Value tileCell(double x, double y, double category, double tileX = 0, double selected = 1) {
  return Value::array({x, y, category, 900, tileX, 0, kSheet, selected, 0, 0, 0, 0, 0, 0});
}

// A pasted tile entry with the top-left corner of its square at (x, y).
Value pastedEntry(double layer, double x, double y, double tileX, double selected = 1) {
  return Value::array({layer, 0, x / 16, y / 16, x, y, layer, 900, tileX, 0, kSheet, selected, 0, 0, 0, 0});
}

TEST_F(TileLayers, WhileTheSelectionIsDraggedTheOccupancyTestSeesItsTilesWhereTheyAreHeld) {
  const double lead = placeObject(400, 304);
  gm::ds_grid_set(builderView.tileGrid, 4, 3, tileCell(64, 48, 0));        // selected
  gm::ds_grid_set(builderView.tileGrid, 6, 3, tileCell(96, 48, 0, 0, 0));  // where it is dragged to
  gm::ds_grid_set(builderView.bgTileGrid, 10, 3, tileCell(160, 48, 1));    // selected
  const double list = builder_->multiSelectAssetList, origins = builder_->multiSelectAssetOrigCoords;
  gm::ds_list_clear(list);
  gm::ds_list_clear(origins);
  for (const Value& e : {Value(lead), Value::array({0, 1, 4, 3}), Value::array({1, 1, 10, 3}),
                         pastedEntry(0, 96, 32, 48), pastedEntry(1, 208, 64, 64)})
    gm::ds_list_add(list, e);
  gm::ds_list_add(origins, Value::array({400, 304}));
  builder_->selectedMultiAssets = true;
  const auto x0 = [](const Value& cell) { return cell.isArray() ? cell.at(std::size_t{0}) : cell; };

  // Not dragged: plain lookups, whatever the selection holds.
  EXPECT_SAME(x0(checkTile(64, 48)), 64);
  EXPECT_SAME(x0(checkTile(96, 48)), 96);
  EXPECT_SAME(checkTile(208, 80, true), -4);
  EXPECT_FALSE(tileIsBeingMoved(4, 3, false));

  builder_->movingObject = true;  // at the drag's start, no offset yet
  EXPECT_SAME(x0(checkTile(64, 48)), 64);
  EXPECT_SAME(x0(checkTile(160, 48, true)), 160);

  gm::instance<objBuilderPlacedObject>(lead)->x += 32;  // dragged by (+32, 0)
  // A vacated cell reads empty; a pasted tile wins over the dragged tile,
  // which wins over the tile beneath it.
  EXPECT_SAME(checkTile(64, 48), -4);
  EXPECT_SAME(checkTile(96, 48), Value::array({96, 32, 0, 900, 48, 0, kSheet, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_SAME(x0(checkTile(96, 48, false, false)), 64);
  EXPECT_SAME(checkTile(96, 32), -4);  // a pasted tile stands one row below its stored y
  EXPECT_SAME(checkTile(96, 48, true), -4);
  // The background layer's own tiles, pasted and dragged.
  EXPECT_SAME(checkTile(160, 48, true), -4);
  EXPECT_SAME(x0(checkTile(192, 48, true)), 160);
  EXPECT_SAME(checkTile(192, 48), -4);
  EXPECT_SAME(x0(checkTile(208, 80, true)), 208);
  EXPECT_SAME(checkTile(208, 80, true, false), -4);
  EXPECT_SAME(checkTile(208, 80), -4);
  // A dragged tile whose old cell has emptied hides what stands where it is held.
  const Value kept = gm::ds_grid_get(builderView.tileGrid, 4, 3);
  gm::ds_grid_set(builderView.tileGrid, 4, 3, -4);
  EXPECT_SAME(checkTile(96, 48, false, false), -4);
  gm::ds_grid_set(builderView.tileGrid, 4, 3, kept);

  struct Moved {
    double column, row;
    bool background, moved, selected;
  };
  for (const Moved& m : {Moved{4, 3, false, true, true}, Moved{4, 3, true, false, true},
                         Moved{10, 3, true, true, true}, Moved{10, 3, false, false, true},
                         Moved{6, 2, false, false, false}, Moved{6, 3, false, false, false}}) {
    EXPECT_EQ(tileIsBeingMoved(m.column, m.row, m.background), m.moved) << m.column << "," << m.row;
    EXPECT_EQ(isTileMultiSelected(m.column, m.row), m.selected) << m.column << "," << m.row;
  }
  builder_->movingObject = false;
  EXPECT_FALSE(tileIsBeingMoved(4, 3, false));
  EXPECT_TRUE(isTileMultiSelected(10, 3));
  builder_->movingObject = true;

  // Without a leading object the tiles' old cells read empty and the tiles
  // are found nowhere else, pasted ones neither.
  for (bool destroyed : {true, false}) {
    if (destroyed) {
      gm::instance_destroy(*gm::instance<objBuilderPlacedObject>(lead));
    } else {
      gm::ds_list_delete(list, 0);  // a selection of tiles only
      gm::ds_list_clear(origins);
    }
    EXPECT_SAME(checkTile(64, 48), -4);
    EXPECT_SAME(x0(checkTile(96, 48)), 96);
    EXPECT_SAME(checkTile(192, 48, true), -4);
    EXPECT_SAME(checkTile(208, 80, true), -4);
  }
  gm::ds_list_clear(list);
  EXPECT_FALSE(isTileMultiSelected(4, 3));
  builder_->movingObject = builder_->selectedMultiAssets = false;
}

TEST_F(TileLayers, TheSelectionWalkDrawsDraggedTilesBeyondTheWindowAndPastedTiles) {
  // The window of a 160 x 128 view at the chunk's corner reaches to x 176 and y 176.
  constexpr double kHalf = 208;  // a piece drawn at half alpha: a second drawing would show
  gm::ds_grid_set(builderView.tileGrid, 4, 3, tileCell(64, 48, 0, kHalf));  // in the window, dragged (+32, 0)
  Value far = tileCell(320, 64, 0, kHalf);                                  // beyond it, dragged into view
  far.setAt(8, -192);
  gm::ds_grid_set(builderView.tileGrid, 20, 4, far);
  Value dragged = gm::ds_grid_get(builderView.tileGrid, 4, 3);
  dragged.setAt(8, 32);
  gm::ds_grid_set(builderView.tileGrid, 4, 3, dragged);
  Value farBg = tileCell(336, 64, 1, 32);
  farBg.setAt(8, -224);
  gm::ds_grid_set(builderView.bgTileGrid, 21, 4, farBg);
  const double list = builder_->multiSelectAssetList, origins = builder_->multiSelectAssetOrigCoords;
  gm::ds_list_clear(list);
  gm::ds_list_clear(origins);
  for (const Value& e :
       {Value(placeObject(400, 304)), Value::array({0, 1, 4, 3}), Value::array({0, 1, 20, 4}),
        Value::array({1, 1, 21, 4}), pastedEntry(0, 16, 96, 32, 0), pastedEntry(1, 48, 96, 64)})
    gm::ds_list_add(list, e);
  gm::ds_list_add(origins, Value::array({400, 304}));
  builder_->selectedMultiAssets = builder_->movingObject = true;
  const auto draw = [&](bool background, bool marks) {
    return renderAsBuilder(160, 128, kBackground, [&] { builderDrawTiles(background, marks); });
  };

  const raster::Image solidLayer = draw(false, true);
  EXPECT_EQ(rgb(solidLayer, 68, 36), kBackground);  // the dragged tile's own cell
  // Drawn once each, over a fill: by the grid walk and by the selection walk.
  EXPECT_NE(rgb(solidLayer, 100, 36), kBackground);
  EXPECT_EQ(rgb(solidLayer, 100, 36), rgb(solidLayer, 132, 52));
  EXPECT_EQ(rgb(solidLayer, 126, 52), 0xBE9814);  // its frame
  // The pasted tile, unselected, still gets its fill and frame.
  EXPECT_EQ(rgb(solidLayer, 20, 100), pieceColour(32, 0));
  EXPECT_EQ(rgb(solidLayer, 14, 100), 0xBE9814);
  // The background layer's entries are not drawn with the solid layer.
  EXPECT_EQ(rgb(solidLayer, 116, 52), kBackground);
  EXPECT_EQ(rgb(solidLayer, 52, 100), kBackground);

  const raster::Image bgLayer = draw(true, false);
  EXPECT_EQ(rgb(bgLayer, 116, 52), pieceColour(32, 0));
  EXPECT_NE(rgb(bgLayer, 52, 100), kBackground);  // the pasted tile over its fill
  EXPECT_EQ(rgb(bgLayer, 46, 100), kBackground);  // no frame without marks
  EXPECT_EQ(rgb(bgLayer, 20, 100), kBackground);

  // A hidden layer: no grid walk and no frames, but the selection walk's tiles with their fills.
  editorSettings.advancedMode = 1;
  assetCatalogue.layerEnabled = Value::array({0, 1, 1, 1, 1});
  editorSettings.disabledLayerMode = 2;
  const raster::Image hidden = draw(false, true);
  EXPECT_EQ(rgb(hidden, 100, 36), kBackground);
  EXPECT_EQ(rgb(hidden, 132, 52), rgb(solidLayer, 132, 52));
  EXPECT_EQ(rgb(hidden, 20, 100), pieceColour(32, 0));
  EXPECT_EQ(rgb(hidden, 126, 52), kBackground);
  EXPECT_EQ(rgb(hidden, 14, 100), kBackground);
  assetCatalogue.layerEnabled = Value::array({1, 1, 1, 1, 1});
  editorSettings.advancedMode = 0;

  builder_->selectedMultiAssets = false;  // no selection: only the grid walk
  const raster::Image plain = draw(false, true);
  EXPECT_NE(rgb(plain, 100, 36), kBackground);
  EXPECT_EQ(rgb(plain, 132, 52), kBackground);
  EXPECT_EQ(rgb(plain, 20, 100), kBackground);
  builder_->movingObject = false;
  gm::ds_list_clear(list);
  gm::ds_list_clear(origins);
}

TEST_F(TileLayers, PerspectivePieces) {
  for (const auto& [x, y] : {std::pair{0.0, 64.0}, {176.0, 80.0}, {96.0, 288.0}, {160.0, 304.0}, {8.0, 64.0}})
    EXPECT_TRUE(tileShouldDrawPerspectiveTiles(x, y)) << x << "," << y;
  for (const auto& [x, y] : {std::pair{192.0, 64.0}, {0.0, 96.0}, {0.0, 48.0}, {-16.0, 64.0}})
    EXPECT_FALSE(tileShouldDrawPerspectiveTiles(x, y)) << x << "," << y;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {176.0, 48.0}, {191.0, 63.0}, {0.0, 224.0}})
    EXPECT_TRUE(tileIsPerspectiveTile(x, y)) << x << "," << y;
  for (const auto& [x, y] : {std::pair{192.0, 0.0}, {0.0, 64.0}, {0.0, 288.0}, {0.0, 200.0}})
    EXPECT_FALSE(tileIsPerspectiveTile(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace morvick
