// A populated room drawn by a headless frame: an editor test level built
// from a small chunk of tiles, objects and enemies, its tile layers packed
// into the shared meshes, the objects drawn with the installed stand-in art,
// a filler backdrop beside the room, and the frame written to a picture in
// the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/render_frame.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/post_process.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "game/world/world_lists.h"
#include "platform/d3d9/device.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"

namespace {
namespace fs = std::filesystem;

constexpr int kWidth = 320, kHeight = 180;
const raster::Pixel kTile = raster::rgba(40, 200, 90);
const raster::Pixel kFiller = raster::rgba(90, 40, 160);
const raster::Pixel kBlack = raster::rgba(0, 0, 0);

class PopulatedRoomFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    win32::processClock().useSteppedTime(60);
    FrameClock::restart();  // the level's clocks count from the stepped clock's start
    screenState.screenWidth = kWidth, screenState.screenHeight = kHeight;
    rc = &render.testPlatform().useContext(kWidth, kHeight);
    gameGlobals.layoutScreen();
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    options.postEffects = 0;
    releaseRoomMeshes();
    createRoomMeshes();
  }
  // What the test made goes here; the guards below put back the state it
  // changed after this.
  void TearDown() override {
    clearLevelWorld(0);
    releaseRoomMeshes();
    loader->stop();
    textureLoader = nullptr;
    fxRegistry.unloadAll();  // the objects' art belongs to this test's context
    spineDraw::GameDrawable::resetBufferPools();
  }
  void drain() {
    while (loader->loadingCount > 0) loader->uploadFinished();
  }

  zarn::testing::LevelFolder level;
  render_testing::RenderFolder render;
  RenderContext_DX9* rc = nullptr;
  std::unique_ptr<TextureLoader> loader;

 private:
  win32::testing::ProcessClockRestore clock_;
  zarn::testing::ScreenRestore screen_;
  zarn::testing::CameraRestore camera_;
  zarn::testing::EditorTestRunRestore testRun_;
  zarn::testing::LevelClearRestore levelClear_;
  platform_testing::Restore<int, double, decltype(roomArt.levelFillerCells)> kept_{
      options.postEffects, gameClocks.gameClock, roomArt.levelFillerCells};
};

TEST_F(PopulatedRoomFrame, TheRoomsTilesObjectsAndFillersAreDrawnWhereTheyLie) {
  // The theme's tile sheet: every cell one colour; the theme's filler
  // backdrop another; the objects' art as the game installs it.
  fs::create_directories("img");
  ASSERT_TRUE(raster::save_png(raster::Image(576, 1024, kTile), "img/Rovarorev_TileSheet_Combined.png"));
  ASSERT_TRUE(raster::save_png(raster::Image(16, 16, kFiller), "img/fillerc.png"));
  fs::copy(fs::path(ZARN_GAME_DIR) / "data", "data",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // A room of one cell: a floor along the bottom (row 23 of 24) and a wall
  // on the left, a chest, a bat and a turret, a belt and a prompt.
  std::string chunk = zarn::testing::oneCellChunk();
  for (int r = 0; r < 23; ++r) chunk += zarn::testing::chunkTile(0, r);
  chunk +=
      R"({"cat": "e", "id": "BAT", "x": 160, "y": 160}, {"cat": "e", "id": "TURRET", "x": 320, "y": 320}, )"
      R"({"cat": "o", "id": "WOODCHEST", "x": 224, "y": 320}, {"cat": "o", "id": "RIGHTBELT", "x": 96, "y": 320}, )"
      R"({"cat": "o", "id": "TUTMSG", "x": 288, "y": 256}])";
  render.folder.write("tmx/test/room.zrlv", chunk);

  zarn::testing::loadEditorTestChunk("tmx/test/room.zrlv");
  drain();
  ASSERT_TRUE(levelRoomState.currentRoom);
  ASSERT_FALSE(roomGrid.empty());
  // Population made the room's objects and units.
  EXPECT_FALSE(levelRoomState.currentRoom->units.empty());
  EXPECT_FALSE(worldLists.machines.empty());
  levelRoomState.currentRoom->buildTileGeometry();
  allocateTileMeshes(roomGrid.cells());
  ASSERT_GT(sharedTileMeshes.totals[0], 0u);
  // A filler backdrop in the cell right of the room; the covers show with
  // the post effects on.
  roomArt.levelFillerCells = {{1, 0, 1}};
  options.postEffects = 2;

  // The camera on the room's middle: 27 units of height, 48 of width.
  cameraState.cameraPosition = cameraState.cameraBase = cameraState.cameraTarget = b2Vec2(15, 12);
  ASSERT_TRUE(renderFrame());
  const raster::Image& frame = rc->device()->presentedFrame();
  const fs::path out = fs::path(ZARN_GAME_DIR).parent_path() / "artefacts" / "populated_room.png";
  fs::create_directories(out.parent_path());
  ASSERT_TRUE(raster::save_png(frame, out.string()));
  EXPECT_GT(fs::file_size(out), 0u);

  // The floor is the lowest row of tile pixels, the wall the leftmost
  // column: both long runs, the room's middle open.
  int floorRow = -1, wallColumn = kWidth;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (frame.at(x, y) == kTile) floorRow = y, wallColumn = std::min(wallColumn, x);
  ASSERT_GT(floorRow, kHeight / 2);
  ASSERT_LT(wallColumn, kWidth / 2);
  int floor = 0, wall = 0;
  for (int x = 0; x < kWidth; ++x) floor += frame.at(x, floorRow) == kTile;
  for (int y = 0; y < kHeight; ++y) wall += frame.at(wallColumn, y) == kTile;
  EXPECT_GT(floor, 150);                                     // 30 units of 48 across
  EXPECT_GT(wall, 100);                                      // 23 units of 27 up
  EXPECT_EQ(frame.at(wallColumn - 3, kHeight / 2), kBlack);  // outside the room, no filler there
  // The filler fills the next cell, from 30 units right of the room's left.
  EXPECT_EQ(frame.at(kWidth - 2, kHeight / 2), kFiller);
  EXPECT_EQ(frame.at(kWidth - 2, 20), kFiller);
  // The objects stand in the open room, above the floor: pixels of neither
  // the tiles, the filler nor the empty background.
  int objectPixels = 0;
  for (int y = 0; y < floorRow; ++y)
    for (int x = wallColumn + 8; x < kWidth / 2 + 40; ++x) {
      const raster::Pixel p = frame.at(x, y);
      objectPixels += p != kBlack && p != kTile && p != kFiller;
    }
  EXPECT_GT(objectPixels, 50);
}

}  // namespace
