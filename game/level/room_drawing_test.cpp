/*
 * The tests build small rooms, pack them into the shared tile meshes and check the vertices that
 * arrive there and the draw calls the device counts. The fixture begins a scene and makes fresh
 * meshes before each test. The meshes, sheet cache, camera boxes, theme and frame counters are
 * globals, so what one test leaves behind must be undone before the next. The device's count keeps
 * rising, so draws are measured as the difference from a count taken just before.
 */
#include "game/level/room_drawing.h"

#include <gtest/gtest.h>

#include "game/core/camera.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/test_support.h"
#include "game/world/world_object.h"
#include "platform/d3d9/device.h"
#include "platform/testing/restore.h"

namespace {

// Counts its draw calls instead of drawing, so that a test can tell which objects a pass let
// through. The type number and the margin are what the passes tell these objects apart by, besides
// their position.
class Drawn : public sObj {
 public:
  Drawn(int type, float x, float y, float margin = 50) : sObj(nullptr, b2_staticBody, x, y, 1, 1) {
    kind = type;
    floatValue50 = margin;
  }
  void draw(double, int) override { ++draws; }
  void setup() override {}
  int draws = 0;
};

class RoomDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    render.testPlatform().useContext().beginScene();
    // Dropping the old meshes first lets each test start without base meshes that a larger block
    // made earlier.
    releaseRoomMeshes();
    createRoomMeshes();
    // The texture may be null here: the layers draw as long as the cache has an entry under the
    // room's sheet name.
    tileArtIndex.tileSheetCache["main"] = {nullptr, 4, 4};
    cameraState.viewBoxCount = 1;
    currentLevel.themeNumber = 1;
  }
  void TearDown() override {
    // The meshes go while the render fixture is still alive, since members are destroyed only
    // after TearDown.
    releaseRoomMeshes();
    tileArtIndex.tileSheetCache.clear();
  }
  // A room whose base layer holds n vertices numbered from `first` in x.
  std::unique_ptr<Room> roomWithBase(int n, int first) {
    auto room = std::make_unique<Room>();
    room->geometry.mainSheet = "main";
    for (int i = 0; i < n; ++i) {
      // The number travels in x, so a test can follow each vertex through the packing. A float
      // holds whole numbers of this size exactly.
      Vertex v;
      v.x = static_cast<float>(first + i);
      room->geometry.vertices[kBaseLayer].push_back(v);
    }
    // The count is kept apart from the vector and has to match its size.
    room->geometry.vertexCounts[kBaseLayer] = n;
    return room;
  }
  // The cast is unchecked and relies on the render context making Mesh_DX9 objects.
  static const Mesh_DX9& dx(const std::unique_ptr<Mesh>& m) { return static_cast<const Mesh_DX9&>(*m); }
  int draws() { return static_cast<RenderContext_DX9*>(platform->getRenderContext())->device()->drawCount(); }

  zarn::testing::LevelFolder level;
  render_testing::RenderFolder render;
  platform_testing::Restore<int, int> view_{cameraState.viewBoxCount,
                                            currentLevel.themeNumber};  // as the test found them
};

// The sums sit around the limit: 64000 + 1000 fills one mesh exactly, 64000 + 1004 leaves 4
// vertices for a second, and 2000 + 68000 makes one room straddle the boundary, giving 65000 and
// 5000.
TEST_F(RoomDrawing, BaseLayerSplitsAt65000Vertices) {
  const struct {
    int a, b;
    std::size_t meshes;
  } cases[] = {{64000, 1000, 1}, {64000, 1004, 2}, {2000, 68000, 2}};
  for (const auto& c : cases) {
    auto ra = roomWithBase(c.a, 0), rb = roomWithBase(c.b, c.a);
    allocateTileMeshes({{0, 0, 1, 1, ra.get()}, {1, 0, 1, 1, rb.get()}});
    const auto& base = sharedTileMeshes.base;
    // At least, not exactly: the shared list keeps meshes that a larger block needed.
    ASSERT_GE(base.size(), c.meshes) << c.b;
    EXPECT_EQ(sharedTileMeshes.totals[kBaseLayer], static_cast<std::uint32_t>(c.a + c.b));
    // Every vertex once, in order, across the meshes.
    int next = 0;
    for (std::size_t m = 0; m < c.meshes; ++m) {
      const auto vertices = dx(base[m]).vertices();
      ASSERT_EQ(vertices.size(), m + 1 < c.meshes
                                     ? 65000u
                                     : static_cast<std::size_t>(c.a + c.b - 65000 * static_cast<int>(m)));
      // The running number goes on from one mesh to the next, so a vertex lost, doubled or swapped
      // at the boundary fails here.
      for (const Vertex& v : vertices) ASSERT_EQ(v.x, static_cast<float>(next++));
    }
    EXPECT_EQ(next, c.a + c.b);
    EXPECT_EQ(sharedTileMeshes.mainSheet, "main");
  }
}

TEST_F(RoomDrawing, LayersDrawPerMeshAndNotWithoutTheirSheet) {
  // 70000 vertices fill one mesh of 65000, which is 16250 quads, and leave 5000, which is 1250
  // quads. At two triangles a quad these are the two draws below.
  auto ra = roomWithBase(70000, 0);
  allocateTileMeshes({{0, 0, 1, 1, ra.get()}});
  int before = draws();
  drawTileLayer(kBaseLayer);
  EXPECT_EQ(draws() - before, 2);  // 32500 and 2500 triangles
  before = draws();
  drawTileLayer(kFrontLayer);  // empty
  // Kinds run from 0 to 4; a number outside them draws nothing.
  drawTileLayer(7);
  EXPECT_EQ(draws(), before);
  // The block still names its sheet, but the cache no longer has it, which is enough to stop the
  // draw.
  tileArtIndex.tileSheetCache.clear();
  drawTileLayer(kBaseLayer);
  EXPECT_EQ(draws(), before);
  // An empty block leaves no main sheet: nothing draws.
  tileArtIndex.tileSheetCache["main"] = {nullptr, 4, 4};
  allocateTileMeshes({});
  EXPECT_EQ(sharedTileMeshes.mainSheet, "");
  drawTileLayer(kBaseLayer);
  EXPECT_EQ(draws(), before);
}

TEST_F(RoomDrawing, EachLayerDrawsItsMeshAndTheBackLayersResetTheTint) {
  const platform_testing::AtScopeEnd cleanUp([&] { drawState = {}; });
  // Every layer of one room: the base and near layers in their split meshes,
  // the others in one mesh each.
  auto room = std::make_unique<Room>();
  room->geometry.mainSheet = "main";
  for (int k = 0; k < 5; ++k) {
    // Eight vertices make two quads, which go out in a single draw.
    room->geometry.vertices[k].resize(8);
    room->geometry.vertexCounts[k] = 8;
  }
  allocateTileMeshes({{0, 0, 1, 1, room.get()}});
  // The round with the sheet must come first, because the cache is not filled again after it is
  // cleared.
  for (const bool sheet : {true, false}) {
    if (!sheet) tileArtIndex.tileSheetCache.clear();
    for (int kind = 0; kind < 5; ++kind) {
      SCOPED_TRACE(testing::Message() << kind << (sheet ? " with" : " without") << " its sheet");
      // Set again before each layer; otherwise a reset by one layer would hide what the next one
      // does.
      drawState.tintOn = true;
      drawState.colorMode = 1;
      const int before = draws();
      drawTileLayer(kind);
      EXPECT_EQ(draws() - before, sheet ? 1 : 0);
      // This holds in both rounds: the three back layers reset the tint even when their sheet is
      // missing and they draw nothing.
      EXPECT_EQ(drawState.tintOn, kind < 2);  // far, near and parallax reset it
    }
  }
}

TEST_F(RoomDrawing, ASmallerBlockKeepsTheExtraMeshesAndAFailedLockSkipsOnlyItsLayer) {
  auto big = roomWithBase(70000, 0);
  allocateTileMeshes({{0, 0, 1, 1, big.get()}});
  ASSERT_EQ(sharedTileMeshes.base.size(), 2u);
  auto small = roomWithBase(8, 100);
  // Six front vertices make no whole quads: that lock fails.
  small->geometry.vertices[kFrontLayer].resize(6);
  small->geometry.vertexCounts[kFrontLayer] = 6;
  small->geometry.vertices[kFarLayer].resize(4);
  small->geometry.vertexCounts[kFarLayer] = 4;
  allocateTileMeshes({{0, 0, 1, 1, small.get()}});
  EXPECT_EQ(sharedTileMeshes.base.size(), 2u);
  // Vertex 7 of the small room is numbered 100 + 7, which shows that the first mesh was filled
  // anew and holds none of the big block's vertices there.
  EXPECT_EQ(dx(sharedTileMeshes.base[0]).vertices()[7].x, 107);
  EXPECT_TRUE(dx(sharedTileMeshes.front).vertices().empty());
  // The failed front lock does not cost the far layer its four vertices.
  EXPECT_EQ(dx(sharedTileMeshes.far).vertices().size(), 4u);
}

TEST_F(RoomDrawing, FillerQuads) {
  // Two cells of kind 1 give 8 vertices and one of kind 2 gives 4; kind 3 has no mesh and is
  // skipped.
  buildFillerMeshes({{2, -1, 1}, {0, 0, 3}, {1, 1, 2}, {3, 0, 1}});
  EXPECT_EQ(sharedTileMeshes.fillerCounts[0], 8);
  EXPECT_EQ(sharedTileMeshes.fillerCounts[1], 4);
  const auto v = dx(sharedTileMeshes.fillers[0]).vertices();
  ASSERT_EQ(v.size(), 8u);
  // A cell is 30 wide and 24 high, so column 2, row -1 starts at 60, -24 and reaches to 90, 0.
  EXPECT_EQ(v[0].x, 60);
  EXPECT_EQ(v[0].y, -24);
  EXPECT_EQ(v[0].v, 1);
  EXPECT_EQ(v[1].y, 0);
  EXPECT_EQ(v[2].x, 90);
  EXPECT_EQ(v[3].u, 1);
  EXPECT_EQ(v[3].v, 1);
  const int before = draws();
  drawFillers();
  // One draw for each kind that has cells, however many cells it has.
  EXPECT_EQ(draws() - before, 2);
  buildFillerMeshes({{0, 0, 3}});
  EXPECT_EQ(sharedTileMeshes.fillerCounts[0] + sharedTileMeshes.fillerCounts[1], 0);
  drawFillers();
  EXPECT_EQ(draws() - before, 2);
}

TEST_F(RoomDrawing, ObjectPassesCullByMargin) {
  cameraState.viewBoxes[0] = {20, 0, 0, 30};  // top, left, bottom, right
  // With margin 10 the cut lies 50 to the left of the box's left edge at 0: an object at exactly
  // -50 is left out, one at -49.999 is drawn. Type 180 is drawn wherever it stands, and a margin
  // of 9999 brings in the object at 200.
  cameraState.viewBoxCount = 1;
  Room room;
  Drawn farLeft(5, -50, 10), nearLeft(5, -49.999f, 10), fixed(180, -500, 10), farRight(5, 200, 10, 9999);
  Drawn second(5, 300, 10);
  for (Drawn* d : {&farLeft, &nearLeft, &fixed, &farRight, &second}) room.addObject(d, 1);
  room.addObject(&fixed, 5);
  room.drawObjectList1();
  EXPECT_EQ(farLeft.draws, 0);
  EXPECT_EQ(nearLeft.draws, 1);
  EXPECT_EQ(fixed.draws, 1);
  EXPECT_EQ(farRight.draws, 1);
  EXPECT_EQ(second.draws, 0);
  // The second box spans 290 to 320 and so takes in the object at 300; being in one box is enough.
  cameraState.viewBoxes[1] = {20, 290, 0, 320};
  cameraState.viewBoxCount = 2;
  room.drawObjectList1();
  EXPECT_EQ(second.draws, 1);
  room.drawObjectList5();
  // One draw from each of the three passes: two boxes in view do not make an object draw twice.
  EXPECT_EQ(fixed.draws, 3);
}

TEST_F(RoomDrawing, ThemeOneDrawsListThreeEveryPass) {
  Room room;
  Drawn back(5, 0, 0), glass(17, 0, 0), other(5, 0, 0);
  room.addObject(&back, 3);
  room.addObject(&glass, 2);
  room.addObject(&other, 2);
  currentLevel.themeNumber = 1;
  // Over passes 0 to 5, list 3 draws each time, while list 2 is divided by type: type 17 appears
  // in five passes and the other object in one.
  for (int pass = 0; pass < 6; ++pass) room.drawObjectLists3and2(pass);
  EXPECT_EQ(back.draws, 6);
  EXPECT_EQ(glass.draws, 5);
  EXPECT_EQ(other.draws, 1);
  currentLevel.themeNumber = 5;
  // Under theme 5 a single pass 0 draws both kinds of list 2 objects.
  room.drawObjectLists3and2(0);
  EXPECT_EQ(glass.draws, 6);
  EXPECT_EQ(other.draws, 2);
}

}  // namespace

TEST_F(RoomDrawing, HighLayersDrawTheElementsTheFrameCountersPick) {
  const platform_testing::AtScopeEnd cleanUp([&] { highTileAnimation = {}; });
  Room room;
  // Element sizes per group and the elements that hold a quad.
  const auto fill = [&](int group, std::size_t elements, std::initializer_list<std::size_t> drawn) {
    auto& list = room.geometry.meshGroups[group];
    list.resize(elements);
    for (const std::size_t e : drawn) {
      SheetMesh m;
      m.mesh = platform->getRenderContext()->createMesh();
      m.mesh->lockVertices(4, true);
      m.mesh->unlockVertices();
      m.quadCount = 1;
      m.sheetName = "main";
      list[e].push_back(std::move(m));
    }
  };
  fill(0, 100, {4, 95});
  fill(3, 10, {4});
  fill(1, 10, {9});
  fill(2, 10, {8});
  struct Case {
    std::uint32_t a, b;
    int draws;
  };
  // Groups 0 and 3 at (A - 1) mod 100; group 1 below B = 200, else group 2, at (B - 1) mod 100.
  for (const Case& c :
       {Case{5, 10, 3}, Case{0, 10, 2}, Case{5, 209, 3}, Case{5, 210, 2}, Case{6, 9, 0}, Case{105, 110, 3}}) {
    // A = 5 picks element 4 in groups 0 and 3, and B = 10 picks element 9 in group 1: three draws.
    // A = 0 wraps to 4294967295, whose remainder by 100 is 95: group 0 draws there, but group 3
    // has no such element. B = 209 picks element 8 of group 2.
    highTileAnimation.counterA = c.a, highTileAnimation.counterB = c.b;
    const int before = draws();
    drawHighTileLayers(room);
    EXPECT_EQ(draws() - before, c.draws) << c.a << ", " << c.b;
  }
  // A sheet no longer cached draws nothing.
  tileArtIndex.tileSheetCache.clear();
  highTileAnimation.counterA = 5, highTileAnimation.counterB = 10;
  const int before = draws();
  drawHighTileLayers(room);
  EXPECT_EQ(draws(), before);
  // The second counter runs through 400 frames; the first counts on.
  highTileAnimation.counterB = 399;
  advanceHighTileAnimation();
  EXPECT_EQ(highTileAnimation.counterA, 6u);
  EXPECT_EQ(highTileAnimation.counterB, 0u);
}

TEST_F(RoomDrawing, FillerMeshesFollowTheLevelsCellsAndArtNeedsItsChunksTexture) {
  const platform_testing::AtScopeEnd cleanUp([&] { chunkArtTextures.clear(); });
  refreshFillerMeshes({{0, 1, 1}, {1, 1, 2}});
  EXPECT_EQ(sharedTileMeshes.fillerCounts[0], 4);
  EXPECT_EQ(sharedTileMeshes.fillerCounts[1], 4);
  // The same cells with another kind move to that kind's mesh.
  refreshFillerMeshes({{0, 1, 2}, {1, 1, 2}});
  EXPECT_EQ(sharedTileMeshes.fillerCounts[0], 0);
  EXPECT_EQ(sharedTileMeshes.fillerCounts[1], 8);
  refreshFillerMeshes({{0, 1, 1}, {1, 2, 2}});
  EXPECT_EQ(sharedTileMeshes.fillerCounts[0], 4);
  EXPECT_EQ(sharedTileMeshes.fillerCounts[1], 4);
  // An empty list must clear the meshes, or the old backdrops would stay.
  refreshFillerMeshes({});
  EXPECT_EQ(sharedTileMeshes.fillerCounts[1], 0);

  Room room;
  room.chunkName = "tmx/a.zrlv";
  Drawn art(5, 0, 0);
  room.artObjects = {&art};
  drawRoomArt(room);
  EXPECT_EQ(art.draws, 0);
  // The texture needs no content: its entry under the room's chunk name is what lets the art draw.
  chunkArtTextures["tmx/a.zrlv"] = platform->getRenderContext()->createTexture();
  drawRoomArt(room);
  EXPECT_EQ(art.draws, 1);
  room.chunkName = "tmx/b.zrlv";
  drawRoomArt(room);
  EXPECT_EQ(art.draws, 1);
}
