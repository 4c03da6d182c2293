// A room harness for object tests: a one-cell chunk with a floor along its
// bottom row, written to a temporary game folder and loaded as the forced
// chunk of an editor test run, offline and without a peer, then stepped
// headless through the world update at 60 frames a second.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/loop_state.h"
#include "game/core/menu_state.h"
#include "game/enemies/enemy_pattern.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/level_passes.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/player/player_services.h"
#include "game/render/draw_state.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace zarn::testing {

// One solid tile of a chunk at a cell (column, row from the top), 16 pixels
// a cell, with the comma that goes on to the next entry.
inline std::string chunkTile(int column, int row) {
  return R"({"cat": "t", "id": "A", "x": )" + std::to_string(column * 16) + R"(, "y": )" +
         std::to_string(row * 16) + R"(, "tX": 16, "tY": 64, "coll": "s"}, )";
}

// The opening of a chunk of cells across by down (30 by 24 cells each): its
// properties and a floor along the bottom row. The caller adds its entries
// and the closing "]".
inline std::string chunkOfCells(int across, int down) {
  std::string chunk = R"([{"chunk-width": )" + std::to_string(across) + R"(, "chunk-height": )" +
                      std::to_string(down) + R"(, "xEnter": 0, "yEnter": 0, "xExit": 0, "yExit": 0}, )";
  for (int c = 0; c < 30 * across; ++c) chunk += chunkTile(c, 24 * down - 1);
  return chunk;
}

// The opening of a one-cell chunk: its properties and a floor along the
// bottom row (row 23 of 24).
inline std::string oneCellChunk() { return chunkOfCells(1, 1); }

// A whole one-cell chunk of its floor alone.
inline std::string floorOnlyChunk() {
  std::string chunk = oneCellChunk();
  chunk.resize(chunk.size() - 2);  // the last entry's ", "
  return chunk + "]";
}

// A foe that stands still and hurts by touch alone: a box of the unit
// category that meets players. Of the turret's type number, which the death
// page names.
class StillFoe : public EnemyUnit {
 public:
  StillFoe(float x, float y) : EnemyUnit(b2_staticBody, 13, x, y, 1, 1, {}, 0) {
    spawnTime = 0;
    addBox(0.5f, 0.5f, 1, 0x2);
  }
  void draw(double, int) override {}
  void setup() override {}
};

// Loads the chunk file at `path` (relative to the game folder) as a level
// does for an editor test run, offline and without a peer, in the theme
// given (7 when 0); the level's room is then currentRoom.
inline void loadEditorTestChunk(const std::string& path, int theme = 0) {
  chunkServiceSetup.onlineChunkMode = 0;
  netSession.role = 0;
  menuFlags.editorTestRun = true;
  levelRequest.testChunkPath = path;
  currentLevel.levelNumber = 0;
  currentLevel.themeNumber = theme != 0 ? theme : 7;
  levelDesigner.pendingPiece = 0;
  levelDesigner.chooseStartStage();
  if (theme != 0) {  // also a theme the test run would not pick (the bat's 14)
    currentLevel.themeNumber = theme;
    levelValues.levelKind = theme;
  }
  fetchOnlineChunks();
  levelDesigner.loadLevel(false, levelRequest.testChunkPath);
}

// What an editor test run's load sets beyond the level's own state (the
// test-run and report flags, the forced chunk, the online mode, the role and
// the pending piece), put back as a test found it when the guard ends. A
// fixture declares it as a member, so that it ends after its tear-down.
class EditorTestRunRestore {
  platform_testing::Restore<bool, bool, std::string, int, int, int> kept_{
      menuFlags.editorTestRun,           menuFlags.editorReport, levelRequest.testChunkPath,
      chunkServiceSetup.onlineChunkMode, netSession.role,        levelDesigner.pendingPiece};
};

// The first object of a type in a room's object lists that is a T.
template <class T>
T* findRoomObject(Room* room, int type) {
  for (auto& list : room->objects)
    for (sObj* o : list)
      if (o && o->kind == type)
        if (auto* t = dynamic_cast<T*>(o)) return t;
  return nullptr;
}

class ChunkRoom : public ::testing::Test {
 protected:
  // Writes the chunk under tmx/test/, loads it (in the theme given, as
  // loadEditorTestChunk takes it), builds its tiles' geometry and starts the
  // level live; call it under ASSERT_NO_FATAL_FAILURE.
  void loadRoom(const std::string& fileName, const std::string& chunk, int theme = 0) {
    netSession.outgoingLines.clear();
    const std::string path = "tmx/test/" + fileName;
    level.folder.write(path, chunk);
    loadEditorTestChunk(path, theme);
    ASSERT_TRUE(levelRoomState.currentRoom);
    room = levelRoomState.currentRoom;
    room->buildTileGeometry();
    currentLevel.levelLive = true;
    currentLevel.levelStage = 0;
    gameClocks.runStartClock = 0;
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = 1000.0 / 60;
  }
  // The guards below put back the level and the test run after this.
  void TearDown() override {
    netSession.outgoingLines.clear();
    clearLevelWorld(0);
    clearWorld();
  }
  // A player in the level with more hit points than any test takes.
  sPlayer* addPlayer(float x, float y) {
    auto* p = new sPlayer(physicsWorld, x, y, 0.1f, 1, -1, 0);
    p->spawnTime = 0;
    players.push_back(std::unique_ptr<sPlayer>(p));
    buildPlayerBody(*p);
    p->building = false;
    p->inLevel = true;
    p->setMaxHp(100000, false);
    p->setHp(100000);
    return p;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      gameClocks.gameClock += gameClocks.frameStep;
      updateWorld();
    }
  }

  LevelFolder level;
  Room* room = nullptr;

 private:
  EditorTestRunRestore testRun_;
  LevelClearRestore levelClear_;
  LevelPopulationRestore population_;
  platform_testing::Restore<bool, int, double, double, double> live_{
      currentLevel.levelLive, currentLevel.levelStage, gameClocks.runStartClock, gameClocks.gameClock,
      gameClocks.frameStep};
  // The frames move the camera, teleport the players in, poll the editor and
  // work the roles out.
  CameraRestore camera_;
  platform_testing::Restore<bool, double> frames_{gameGlobals.teleportInPending,
                                                  loopRequests.lastEditorCheck};
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::clientCached>>
      roles_;
  // A boss gate opened in the room counts into the run's opened gates, which
  // the next level's start resets, and the player pass reads.
  platform_testing::Restore<int> gatesOpened_{runState.bossGatesOpened};
  // Kills and hits queue screen shake that only a rendered frame takes up;
  // these frames render none, so it would shake the next test's first frame.
  platform_testing::Restore<double> shake_{pendingScreenShake};
};

}  // namespace zarn::testing
