/*
 * Checks how a room turns its tile quads into vertices and meshes. The fixture puts two sheets in
 * the tile art cache and points one room at one layout. Tests either fill the layout's lists and
 * run buildTileGeometry, or call emitTileQuad and computeColumnAnchors directly with a frame from
 * sheetFrameOf. The theme number is shared level state that changes which tiles are drawn, so
 * tests set it before they build.
 */
#include "game/level/room_geometry.h"

#include <gtest/gtest.h>

#include "game/level/level_services.h"
#include "game/level/test_support.h"

namespace {

// A unit square with its corners in the order top left, bottom left, bottom right, top right, with
// y pointing up: (3, 4) gives (3, 5), (3, 4), (4, 4), (4, 5). The flip table and the vertex order
// below count corners this way.
SpawnEntry quad(float x, float y, std::uint32_t id) {
  SpawnEntry q;
  q.outline = {{x, y + 1}, {x, y}, {x + 1, y}, {x + 1, y + 1}};
  q.tiledId = id;
  return q;
}

class RoomGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tileArtIndex.tileSheetCache["main"] = {nullptr, 7, 10};
    tileArtIndex.tileSheetCache["second"] = {nullptr, 2, 2};
    layout.sheetNames = {"main"};
    room.layout = &layout;
    room.width = 4;
  }
  // The layout belongs to the fixture and the room merely points at it, so the pointer is cleared
  // before the members are destroyed.
  void TearDown() override { room.layout = nullptr; }
  // The returned list stays owned by the layer entry. It lives on the heap, so its address holds
  // when the vector of layers grows.
  QuadList* list(std::vector<LayerQuads>& layers, std::vector<SpawnEntry> quads, int group = 0) {
    layers.push_back({std::make_unique<QuadList>(std::move(quads)), group});
    return layers.back().quads.get();
  }
  zarn::testing::LevelFolder level;
  TileLayout layout;
  Room room;
};

TEST_F(RoomGeometryTest, SheetFramesRoundUpToPowersOfTwo) {
  const SheetFrame f = sheetFrameOf(10, 7);
  // 10 columns of 24 texels take 240, rounded up to 256; 7 rows take 168, also rounded up to 256.
  EXPECT_FLOAT_EQ(f.widthCells, 256.0f / 24);
  EXPECT_FLOAT_EQ(f.heightCells, 256.0f / 24);
  // This comes to 4 / 256, an inset of four texels.
  EXPECT_FLOAT_EQ(f.insetU, 4 / (256.0f / 24) / 24);
  EXPECT_FLOAT_EQ(sheetFrameOf(0, 0).widthCells, 32.0f / 24);  // no cells maps as one
}

TEST_F(RoomGeometryTest, FlipsExchangeCornersInOrder) {
  const SheetFrame f = sheetFrameOf(10, 7);
  // The edges of cell 0 with the inset taken off both sides: l is 4 / 256 and r is (24 - 4) / 256.
  const float l = f.insetU, r = 1 / f.widthCells - f.insetU, t = f.insetV, b = 1 / f.heightCells - f.insetV;
  // Corners 0 to 3 as (u, v) after each set of flips.
  const struct {
    std::uint32_t flags;
    float u[4], v[4];
  } cases[] = {
      {0, {l, l, r, r}, {t, b, b, t}},
      {0x20000000u, {l, r, r, l}, {t, t, b, b}},  // diagonal: corners 1 and 3
      {0x80000000u, {r, r, l, l}, {t, b, b, t}},  // horizontal
      {0x40000000u, {l, l, r, r}, {b, t, t, b}},  // vertical
      {0xE0000000u, {r, l, l, r}, {b, b, t, t}},  // diagonal, then horizontal, then vertical
  };
  currentLevel.themeNumber = 7;
  for (const auto& c : cases) {
    std::vector<Vertex> out;
    // Id 1 is cell 0, so the expected coordinates need no column or row offset; the flip flags
    // share the word with the id.
    ASSERT_TRUE(room.emitTileQuad(out, false, 0, quad(3, 4, 1 | c.flags), f));
    ASSERT_EQ(out.size(), 4u);
    // Emitted as corners 2, 1, 0, 3.
    const int corner[4] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(out[i].u, c.u[corner[i]]) << c.flags << " " << i;
      EXPECT_FLOAT_EQ(out[i].v, c.v[corner[i]]) << c.flags << " " << i;
      EXPECT_EQ(out[i].nz, -1);
    }
    // The first vertex is corner 2, at (4, 4), and the third is corner 0, at (3, 5).
    EXPECT_EQ(out[0].x, 4);
    EXPECT_EQ(out[2].y, 5);
  }
  std::vector<Vertex> one;
  // With the second argument true a quad gives a single vertex, which carries the top left texture
  // corner of its cell.
  EXPECT_TRUE(room.emitTileQuad(one, true, 0, quad(3, 4, 12), f));
  ASSERT_EQ(one.size(), 1u);
  // Id 12 is cell 11: column 1, row 1.
  EXPECT_FLOAT_EQ(one[0].u, 1 / f.widthCells + f.insetU);
  EXPECT_FLOAT_EQ(one[0].v, 1 / f.heightCells + f.insetV);
}

TEST_F(RoomGeometryTest, HeldBackTilesAndDepths) {
  // Theme 1 holds back tile 23, so just tile 5 reaches the base layer, with four vertices.
  list(layout.baseLayers, {quad(0, 0, 23), quad(1, 0, 5)});
  list(layout.nearBackgroundLayers, {quad(0, 0, 5)}, 2);
  list(layout.farBackgroundLayers, {quad(0, 0, 23)}, 3);
  currentLevel.themeNumber = 1;
  room.buildTileGeometry();
  EXPECT_EQ(room.geometry.vertexCounts[kBaseLayer], 4);
  EXPECT_EQ(room.geometry.vertices[kBaseLayer].size(), 4u);
  EXPECT_EQ(room.geometry.vertices[kNearLayer][0].z, 5.0f);
  EXPECT_EQ(room.geometry.vertexCounts[kFarLayer], 0);
  EXPECT_EQ(room.geometry.mainSheet, "main");
  int timings = 0;
  for (const std::string& l : level.log.lines()) timings += l.rfind("SRBT ", 0) == 0 && l.ends_with("ms");
  EXPECT_EQ(timings, 1);
  // The same tile in another theme is drawn.
  currentLevel.themeNumber = 5;
  room.buildTileGeometry();
  // Two quads of four vertices. A rebuild replaces the earlier list; adding to it would give 12.
  EXPECT_EQ(room.geometry.vertexCounts[kBaseLayer], 8);
}

TEST_F(RoomGeometryTest, ColumnAnchorsAndTheParallaxShift) {
  room.width = 2;
  room.height = 1;
  // Rows 6, 12 and 18 mark columns: runs 10-13 and 40.
  std::vector<LayerQuads> layers;
  // (A quad's first corner is its top left: y + 1.)
  list(layers,
       {quad(10, 5, 1), quad(11, 11, 1), quad(12, 17, 1), quad(13, 5, 1), quad(40, 5, 1), quad(20, 6, 1)});
  room.computeColumnAnchors(layers);
  // A room two cells wide has 2 x 30 columns, with one anchor for each.
  ASSERT_EQ(room.geometry.columnAnchors.size(), 60u);
  EXPECT_EQ(room.geometry.columnAnchors[0], 12.0f);
  // The run 10 to 13 spans 10 to 14, so its middle is 12; the single column 40 gives 40.5. Column
  // 26 is 14 away from the first and 14.5 from the second, while column 27 is nearer the second.
  EXPECT_EQ(room.geometry.columnAnchors[26], 12.0f);
  EXPECT_EQ(room.geometry.columnAnchors[27], 40.5f);
  EXPECT_EQ(room.geometry.columnAnchors[59], 40.5f);
  std::vector<LayerQuads> empty;
  room.computeColumnAnchors(empty);
  // Without a marked column the anchors are still sized to the room, but all are zero.
  EXPECT_EQ(room.geometry.columnAnchors, std::vector<float>(60, 0.0f));

  currentLevel.themeNumber = 5;
  room.geometry.columnAnchors.assign(120, 100.0f);
  const SheetFrame f = sheetFrameOf(10, 7);
  // At x 50 the anchor lies 50 to the right: groups 3 and 2 move away from it, group 1 moves
  // towards it, and group 0 stays. Quads at x 0 and at 130, past the last of the 120 anchors, are
  // not shifted.
  const struct {
    int group;
    float x, shifted;
  } cases[] = {{3, 50, 50 - 16}, {2, 50, 50 - 8}, {1, 50, 50 + 10}, {0, 50, 50}, {3, 0, 0}, {3, 130, 130}};
  for (const auto& c : cases) {
    std::vector<Vertex> out;
    room.emitTileQuad(out, true, c.group, quad(c.x, 0, 1), f);
    EXPECT_FLOAT_EQ(out[0].x, c.shifted) << c.group << " " << c.x;
  }
}

TEST_F(RoomGeometryTest, HighLayersPickTheirSheets) {
  currentLevel.themeNumber = 7;
  layout.sheetNames = {"main", "second"};
  // "main" holds ids 1-70, "second" 71-74; id 80 lies beyond both.
  layout.pointLayers.push_back(
      std::make_unique<QuadList>(QuadList{quad(0, 0, 80), quad(0, 0, 72), quad(0, 0, 3)}));
  layout.tilelLayers.push_back(
      std::make_unique<QuadList>(QuadList{quad(0, 0, 73), quad(1, 0, 74), quad(0, 0, 80)}));
  room.buildTileGeometry();
  ASSERT_EQ(room.geometry.meshGroups[1].size(), 1u);
  const auto& meshes = room.geometry.meshGroups[1][0];
  ASSERT_EQ(meshes.size(), 2u);
  // A sheet without quads keeps its slot, so the index of a mesh matches the index of its sheet.
  // Id 80 is counted in neither.
  EXPECT_EQ(meshes[0].quadCount, 0);
  EXPECT_EQ(meshes[0].mesh, nullptr);
  EXPECT_EQ(meshes[1].quadCount, 2);
  EXPECT_EQ(meshes[1].sheetName, "second");
}

TEST_F(RoomGeometryTest, AMissingSheetStopsTheBuild) {
  list(layout.baseLayers, {quad(0, 0, 1)});
  layout.sheetNames = {"absent"};
  room.buildTileGeometry();
  EXPECT_EQ(room.geometry.vertexCounts[kBaseLayer], 0);
  EXPECT_TRUE(room.geometry.vertices[kBaseLayer].empty());
  // The first build has already stored the main sheet's name although the sheet was not found, and
  // the second leaves that name in place.
  layout.sheetNames.clear();
  room.buildTileGeometry();
  EXPECT_EQ(room.geometry.mainSheet, "absent");  // a layout without sheets builds nothing
}

}  // namespace
