// A populated room drawn by a headless frame: an editor test level built
// from a small chunk of tiles, objects and enemies, its tile layers packed
// into the shared meshes, the objects drawn with the installed stand-in art,
// a filler backdrop beside the room, and the frame written to a picture in
// the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/render_frame.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/player/player_services.h"
#include "game/render/background_set.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/post_process.h"
#include "game/render/render_state.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "game/run/item_effects.h"
#include "game/run/run_rules.h"
#include "game/run/test_support.h"
#include "game/world/player.h"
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
  // The test chunk's level live at 60 frames a second, with a player standing
  // on its floor at x 15 and the camera held where it sees the five cells
  // from -1 to 3 along row 0.
  sPlayer* liveLevelWithAPlayer() {
    options.postEffects = 2;
    currentLevel.levelLive = true;
    currentLevel.levelStage = 0;
    gameClocks.runStartClock = 0;
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = 1000.0 / 60;
    auto* player = new sPlayer(physicsWorld, 15, 2, 0.1f, 1, -1, 0);
    players.push_back(std::unique_ptr<sPlayer>(player));
    buildPlayerBody(*player);
    player->spawnTime = 0;
    player->building = false;
    player->inLevel = true;
    camera.zoom = camera.defaultZoom = 100;
    cameraState.lockActive = true;
    cameraState.lockPosition = b2Vec2(45, 12);
    return player;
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
  zarn::testing::LevelPopulationRestore population_;
  platform_testing::Restore<int, double, std::vector<FillerCell>, std::vector<FillerCell>, bool> kept_{
      options.postEffects, gameClocks.gameClock, roomArt.levelFillerCells, roomArt.frameCovers,
      renderFlags.extras};
};

// A title droplet band that counts its draws.
class CountedDroplet : public BackgroundExtra {
 public:
  explicit CountedDroplet(int& draws) : draws_(draws) {}
  void draw(double, float, float) override { ++draws_; }

 private:
  int& draws_;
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
  // A filler backdrop in the cell right of the room, which has been entered;
  // the covers show with the post effects on.
  roomArt.levelFillerCells = {{1, 0, 1}};
  levelRoomState.currentRoom->visited = true;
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

// The filler backdrop beside an entered room and the title's droplet bands
// are the frame's extras: both show whatever the post effects, and neither
// once the extras flag is cleared.
TEST_F(PopulatedRoomFrame, TheFillersAndTheTitlesDropletsShowWhileTheExtrasAreOn) {
  using Maker = std::function<std::unique_ptr<BackgroundExtra>(int, int, int, float, float)>;
  const platform_testing::Restore<Maker, std::int32_t> title{BackgroundSet::makeTitleDroplet,
                                                             playMode.campaignLevelIndex};
  const platform_testing::AtScopeEnd background([] { worldLists.backgrounds = BackgroundSet(); });
  fs::create_directories("img");
  ASSERT_TRUE(raster::save_png(raster::Image(16, 16, kFiller), "img/fillerc.png"));
  render.folder.write("tmx/test/room.zrlv", zarn::testing::floorOnlyChunk());
  zarn::testing::loadEditorTestChunk("tmx/test/room.zrlv");
  drain();
  ASSERT_TRUE(levelRoomState.currentRoom);
  levelRoomState.currentRoom->visited = true;
  roomArt.levelFillerCells = {{1, 0, 1}};
  // The title's background, once a campaign has begun, with its six bands.
  int dropletDraws = 0;
  BackgroundSet::makeTitleDroplet = [&](int, int, int, float, float) -> std::unique_ptr<BackgroundExtra> {
    return std::make_unique<CountedDroplet>(dropletDraws);
  };
  playMode.campaignLevelIndex = 1;
  render.folder.write("data/bg/zezeziduz_title.bg", "p|0|open|v|0\n");
  worldLists.backgrounds.load(12, nullptr);
  ASSERT_EQ(worldLists.backgrounds.extras.size(), 6u);
  cameraState.cameraPosition = cameraState.cameraBase = cameraState.cameraTarget = b2Vec2(15, 12);
  for (const auto& [postEffects, extras] :
       {std::pair{0, true}, {2, true}, {0, false}, {2, false}, {0, true}}) {
    SCOPED_TRACE(::testing::Message() << "post effects " << postEffects << ", extras " << extras);
    options.postEffects = postEffects;
    renderFlags.extras = extras;
    dropletDraws = 0;
    ASSERT_TRUE(renderFrame());
    const bool shown = extras;
    // The cell right of the room, at the frame's right edge.
    EXPECT_EQ(rc->device()->presentedFrame().at(kWidth - 2, kHeight / 2) == kFiller, shown);
    EXPECT_EQ(dropletDraws, shown ? 6 : 0);
  }
}

// The filler backdrop covers the empty cells beside the rooms the players
// have been in. Before anyone has entered a room no cover shows; a played
// frame with the player in the level's room shows the cover beside it and
// not the one beside a room not yet entered, unless the player carries the
// map, which reveals the rooms around the one entered; once the player is in
// the second room its cover shows too.
TEST_F(PopulatedRoomFrame, TheBackdropShowsBesideTheRoomsThePlayersHaveEntered) {
  fs::create_directories("img");
  ASSERT_TRUE(raster::save_png(raster::Image(16, 16, kFiller), "img/fillerc.png"));
  std::string chunk = zarn::testing::oneCellChunk();
  chunk.resize(chunk.size() - 2);  // the floor's last tile ends the entries
  render.folder.write("tmx/test/room.zrlv", chunk + "]");
  const platform_testing::Restore<bool, int, double, double, bool> level{
      currentLevel.levelLive, currentLevel.levelStage, gameClocks.runStartClock, gameClocks.frameStep,
      gameGlobals.teleportInPending};
  const platform_testing::AtScopeEnd cleared([] { zarn::testing::clearWorld(); });
  // The colour of the frame at a world point, through the frame's camera.
  const auto shown = [&](float x, float y) {
    const Matrix4& m = worldCamera.worldViewProjection;
    const float p[4] = {x, y, 0, 1};
    float r[4] = {};
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) r[c] += p[k] * m.at(k, c);
    const int sx = static_cast<int>((r[0] / r[3] + 1) / 2 * kWidth);
    const int sy = static_cast<int>((1 - r[1] / r[3]) / 2 * kHeight);
    EXPECT_TRUE(sx >= 0 && sx < kWidth && sy >= 0 && sy < kHeight) << x << ", " << y << " off the frame";
    return rc->device()->presentedFrame().at(std::clamp(sx, 0, kWidth - 1), std::clamp(sy, 0, kHeight - 1));
  };
  // Whether the covers of the cells (-1, 0), left of the level's room, and
  // (c + 1, 0), right of the second room at (c, 0), show in the frame.
  const auto covers = [&](int second) {
    return std::pair{shown(-15, 12) == kFiller,
                     shown(static_cast<float>(second + 1) * 30 + 15, 12) == kFiller};
  };
  const struct {
    const char* what;
    int second;  // the second room's column
    bool map;
    bool farCoverFirst;  // the second room's cover, with the player in the first room
  } cases[] = {
      {"a room further on", 2, false, false},
      {"the room beside", 1, false, false},
      {"the room beside, seen on the map", 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zarn::testing::clearWorld();
    zarn::testing::loadEditorTestChunk("tmx/test/room.zrlv");
    drain();
    ASSERT_TRUE(levelRoomState.currentRoom);
    auto* second = new Room();
    second->column = c.second, second->width = second->height = 1;
    registerRoom(c.second, 0, 1, 1, second, true);
    roomArt.levelFillerCells = {{-1, 0, 1}, {c.second + 1, 0, 1}};
    sPlayer* player = liveLevelWithAPlayer();
    player->mapItem = c.map;
    const auto play = [&] {
      gameClocks.gameClock += gameClocks.frameStep;
      updateWorld();
      ASSERT_TRUE(renderFrame());
    };

    ASSERT_TRUE(renderFrame());
    EXPECT_EQ(covers(c.second), std::pair(false, false)) << "no room entered yet";
    ASSERT_NO_FATAL_FAILURE(play());
    ASSERT_EQ(player->room, levelRoomState.currentRoom);
    EXPECT_EQ(covers(c.second), std::pair(true, c.farCoverFirst)) << "in the level's room";
    player->setPositionXY(static_cast<float>(c.second) * 30 + 15, 12);
    ASSERT_NO_FATAL_FAILURE(play());
    ASSERT_EQ(player->room, second);
    EXPECT_EQ(covers(c.second), std::pair(true, true)) << "in the second room";
  }
}

// The map item, taken from the floor of the level's room, shows the room
// beyond the next one as soon as the player walks into the next: with three
// rooms in a row (columns 0 to 2) the cover right of the third appears while
// the player stands in the second. A player who walks past it does not see
// that cover until the third room is entered.
TEST_F(PopulatedRoomFrame, TheMapItemTakenFromTheFloorShowsTheRoomsBesideTheNextRoomEntered) {
  fs::create_directories("img");
  ASSERT_TRUE(raster::save_png(raster::Image(16, 16, kFiller), "img/fillerc.png"));
  std::string chunk = zarn::testing::oneCellChunk();
  chunk.resize(chunk.size() - 2);  // the floor's last tile ends the entries
  render.folder.write("tmx/test/room.zrlv", chunk + "]");
  const platform_testing::Restore<bool, int, double, double, bool> level{
      currentLevel.levelLive, currentLevel.levelStage, gameClocks.runStartClock, gameClocks.frameStep,
      gameGlobals.teleportInPending};
  const platform_testing::AtScopeEnd cleared([] { zarn::testing::clearWorld(); });
  // The item kinds, as the start-up builds them: the map is an item.
  const zarn::testing::PickupKindsGuard kinds;
  buildPickupKinds();
  const auto shown = [&](float x, float y) {
    const Matrix4& m = worldCamera.worldViewProjection;
    const float p[4] = {x, y, 0, 1};
    float r[4] = {};
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) r[c] += p[k] * m.at(k, c);
    const int sx = static_cast<int>((r[0] / r[3] + 1) / 2 * kWidth);
    const int sy = static_cast<int>((1 - r[1] / r[3]) / 2 * kHeight);
    EXPECT_TRUE(sx >= 0 && sx < kWidth && sy >= 0 && sy < kHeight) << x << ", " << y << " off the frame";
    return rc->device()->presentedFrame().at(std::clamp(sx, 0, kWidth - 1), std::clamp(sy, 0, kHeight - 1));
  };
  // The cover of the cell right of the third room.
  const auto farCover = [&] { return shown(3 * 30 + 15, 12) == kFiller; };
  const struct {
    const char* what;
    bool takes;  // the player presses interact on the map item
  } cases[] = {{"walked past", false}, {"taken", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zarn::testing::clearWorld();
    zarn::testing::loadEditorTestChunk("tmx/test/room.zrlv");
    drain();
    ASSERT_TRUE(levelRoomState.currentRoom);
    Room* rooms[2] = {};
    for (int i = 0; i < 2; ++i) {
      rooms[i] = new Room();
      rooms[i]->column = i + 1, rooms[i]->width = rooms[i]->height = 1;
      registerRoom(i + 1, 0, 1, 1, rooms[i], true);
    }
    roomArt.levelFillerCells = {{-1, 0, 1}, {3, 0, 1}};
    sPlayer* player = liveLevelWithAPlayer();
    // The map item lies at the player's feet.
    auto* map = new Pickup(physicsWorld, kItemMap, 15, 2);
    worldLists.pickups.push_back(std::unique_ptr<Pickup>(map));
    const auto play = [&] {
      gameClocks.gameClock += gameClocks.frameStep;
      updateWorld();
      ASSERT_TRUE(renderFrame());
    };

    for (int i = 0; i < 30 && !map->dead; ++i) {
      player->setPositionXY(15, 2);
      if (c.takes) player->interactPressed = true;
      ASSERT_NO_FATAL_FAILURE(play());
    }
    // The covers' picture, asked for by the first cover drawn, is in before
    // the walk on.
    drain();
    ASSERT_TRUE(renderFrame());
    ASSERT_EQ(player->room, levelRoomState.currentRoom);
    EXPECT_EQ(map->dead, c.takes);
    EXPECT_FALSE(farCover()) << "in the level's room";
    player->setPositionXY(45, 12);
    ASSERT_NO_FATAL_FAILURE(play());
    ASSERT_EQ(player->room, rooms[0]);
    EXPECT_EQ(farCover(), c.takes) << "in the second room";
    player->setPositionXY(75, 12);
    ASSERT_NO_FATAL_FAILURE(play());
    ASSERT_EQ(player->room, rooms[1]);
    EXPECT_TRUE(farCover()) << "in the third room";
  }
}

}  // namespace
