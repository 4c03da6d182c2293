// A room harness for enemy tests: one room of the level grid with a floor,
// the enemy made by the level's spawner from its enemy id (or a one-room
// chunk holding the enemy's entry, loaded as an editor test run), a
// scripted player placed every frame and firing on cue, the world stepped
// headless at 60 frames a second, and a record of every frame.
#pragma once
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/bosses/cyber_boss.h"
#include "game/core/game_globals.h"
#include "game/core/loop_state.h"
#include "game/core/menu_state.h"
#include "game/core/sound_system.h"
#include "game/enemies/crystal_shooter.h"
#include "game/enemies/enemy_pattern.h"
#include "game/frame/chunk_room_harness.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/fx/fx_test_support.h"
#include "game/fx/vfx.h"
#include "game/hud/boss_intro.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_passes.h"
#include "game/net/net_session.h"
#include "game/objects/bullet.h"
#include "game/objects/gate_rules.h"
#include "game/player/player_services.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace zarn::testing {

// What one frame showed of the unit and the player.
struct EnemyFrame {
  double clock = 0;
  std::string animation;
  int animationIndex = 0;
  b2Vec2 position{0, 0};
  int actionRequest = 0;  // what its think asked its act for (0 when it did not think or has none)
  bool thought = false;   // its think ran this frame
  std::int64_t hp = 0;
  std::vector<sBullet*> newShots;    // the unit's bullets made this frame
  std::vector<sBullet*> allShots;    // every enemy bullet made this frame (several units' tests)
  std::vector<sUnit*> newUnits;      // units that entered a room's list or the new-unit list this frame
  std::vector<SoundRequest> sounds;  // sounds queued this frame
  std::int64_t playerHp = 0;
  bool listed = true;  // still in its room's unit list
};

class EnemyRoom : public fx_testing::WithArt {
 protected:
  static constexpr double kFrame = 1000.0 / 60;

  void SetUp() override {
    fx_testing::WithArt::SetUp();
    createWorldLists();
    // Each test is a fresh level: no overlay and no state clock of an earlier fight.
    bossIntroOverlay.clearForLevel();
    currentLevel.levelLive = true;
    currentLevel.levelStage = 0;
    gameClocks.stageClock = 0;
    currentLevel.levelNumber = 1;
    gameClocks.gameClock = 10000;
    gameClocks.runStartClock = 0;
    gameClocks.frameStep = kFrame;
    levelRoomState.roomBlock.clear();
    levelRoomState.previousRoomBlock.clear();
    // Nor the bar fill's last tick: one later than this test's clock
    // silences its fill.
    bossStageTimes = {};
    room = new Room();
    roomGrid.show({0, 0, 1, 1, room});
    floor = addBox(15, 0.5f, 15, 0.5f);
    // The same draws whatever ran before.
    crt::srand(1);
  }
  void TearDown() override {
    afterUnitThink = nullptr;
    planOf = nullptr;
    if (chunkPath.empty()) {
      room->units.clear();
      clearWorld();
      delete room;
    } else {
      clearLevelWorld(0);  // the level's rooms own their units
      clearWorld();
      levelValues.levelKind = savedLevelKind;
      TileArt::clearAll();
      std::filesystem::remove(chunkPath);
    }
    for (b2Body* b : bodies) physicsWorld->DestroyBody(b);
    bodies.clear();
    // A boss's intro and the units' batched draws hold art that the art
    // reset below frees: neither outlives the test.
    bossIntroOverlay.clearForLevel();
    bossIntroOverlay.release();
    spineDraw::drawBatches.clear();
    // A kill's burst stays queued in the effects after the test that made it.
    vfx = VFX();
    explosionLumps.clear();
    // Nothing plays the sounds its frames queued: they would be counted as
    // the next test's.
    SoundSystem::resetState();
    fx_testing::WithArt::TearDown();
  }
  b2Body* addBox(float cx, float cy, float hw, float hh) {
    b2BodyDef def;
    def.position.Set(cx, cy);
    b2Body* body = physicsWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(hw, hh);
    b2FixtureDef fixture;
    fixture.shape = &box;
    addFixture(body, fixture, -1, 0x10, 0xFFFFFFFF);
    bodies.push_back(body);
    return body;
  }
  // The enemy as the level's spawner makes it (the placement's level in `elite`).
  sUnit* spawn(int enemyId, float x, float y, std::uint16_t elite = 0, float paramA = 0, float paramB = 0,
               int intA = 0, int intB = 0, int intC = 0) {
    unit = spawnEnemy(worldLists, enemyId, x, y, paramA, paramB, intA, intB, intC, elite, false);
    return unit;
  }
  // One enemy entry of a generated chunk: its chunk name at a cell (column,
  // row from the top; 16 pixels a cell), with further "key": value pairs.
  struct ChunkEntry {
    std::string name;
    int column = 0, row = 0;
    std::string fields;
    std::string category = "e";  // "o" for a level object
  };
  // The enemy as a level makes it from a chunk: a one-room chunk with a floor
  // along its bottom row and the enemy's entry under its chunk name, generated
  // as the forced chunk of an editor test run. It replaces the stand-in room;
  // the unit is the room's first.
  sUnit* loadChunkRoom(const std::string& chunkName, int column, int row, const std::string& fields = "") {
    return loadChunkRoom(std::vector<ChunkEntry>{{chunkName, column, row, fields}});
  }
  // Removes the stand-in room, its units and floor bodies, and the level
  // state, before a chunk's level replaces them. An earlier chunk's level
  // is the grid's, not the test's: it goes as a run's level goes before
  // the next, with a level clear.
  void dropStandInRoom() {
    if (chunkPath.empty()) {
      room->units.clear();
      delete room;
    } else {
      clearLevelWorld(0);
      std::filesystem::remove(chunkPath);
    }
    room = nullptr;
    unit = nullptr;
    roomGrid.clear();
    for (b2Body* b : bodies) physicsWorld->DestroyBody(b);
    bodies.clear();
    floor = nullptr;
    if (tileArtIndex.decorKinds.empty()) TileArt::registerTileArt();
    resetLevelState();
  }
  // The same with several entries, in a chunk file of the given name (the
  // loader reads "bosschunk" and "miniboss" from it) loaded in a theme (0:
  // the one the test run picks), in a chunk of cells across by down, with
  // further tiles (chunkTile entries) besides its floor.
  sUnit* loadChunkRoom(const std::vector<ChunkEntry>& entries,
                       const std::string& fileName = "enemy_room.zrlv", int theme = 0, int across = 1,
                       int down = 1, const std::string& tiles = "") {
    if (chunkPath.empty()) savedLevelKind = levelValues.levelKind;
    dropStandInRoom();
    // A level's rooms all stand when it is populated: those beside the
    // chunk's room are in the grid before its level is loaded.
    for (const RoomCell& c : roomsBeside) roomGrid.show(c);
    std::string chunk = chunkOfCells(across, down) + tiles;
    if (!chunkPhase.empty()) chunk.insert(2, R"("phase": ")" + chunkPhase + R"(", )");
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const ChunkEntry& e = entries[i];
      chunk += R"({"cat": ")" + e.category + R"(", "id": ")" + e.name + R"(", "x": )" +
               std::to_string(e.column * 16) + R"(, "y": )" + std::to_string(e.row * 16) +
               (e.fields.empty() ? "" : ", " + e.fields) + "}";
      chunk += i + 1 < entries.size() ? ", " : "";
    }
    chunk += "]";
    chunkPath = "tmx/test/" + fileName;
    std::filesystem::create_directories("tmx/test");
    std::ofstream(chunkPath) << chunk;
    loadEditorTestChunk(chunkPath, theme);
    room = levelRoomState.currentRoom;
    if (!room) {
      ADD_FAILURE() << "the chunk made no room";
      return nullptr;
    }
    room->buildTileGeometry();
    currentLevel.levelNumber = 1;
    currentLevel.levelLive = true;
    currentLevel.levelStage = 0;
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = kFrame;
    unit = room->units.empty() ? nullptr : room->units.front();
    return unit;
  }
  // A player held at a point (scripted each frame), without gravity, with
  // more hit points than the fights here take.
  sPlayer* addPlayer(float x, float y) {
    player = new sPlayer(physicsWorld, x, y, 0.1f, 1, -1, 0);
    player->spawnTime = 0;
    player->hp = player->maxHp = 100000;
    players.push_back(std::unique_ptr<sPlayer>(player));
    buildPlayerBody(*player);
    player->building = false;
    if (player->body) player->body->SetGravityScale(0);
    playerAt = {x, y};
    return player;
  }
  // A crystal shooter at (15, 10) woken by the mini-boss lock, and a player
  // at (8, 10) that outlasts its rings (null when no shooter was made).
  CrystalShooter* wokenCrystalShooter() {
    auto* shooter = dynamic_cast<CrystalShooter*>(spawn(95, 15, 10));
    if (!shooter) return nullptr;
    addPlayer(8, 10);
    player->hp = player->maxHp = 1000000;
    lockMinibossGates(1);
    return shooter;
  }
  // A player shot of the kind from the player's position.
  sBullet* playerShot(int kind, b2Vec2 velocity) {
    auto ownedB =
        std::make_unique<sBullet>(physicsWorld, player, kind, player->index, 0, gameClocks.gameClock);
    sBullet* b = ownedB.get();
    b->setPosition(player->getPosition());
    b->setVelocity(velocity);
    worldLists.playerShots.push_back(std::move(ownedB));
    return b;
  }
  // Steps n frames; `script` runs before each (place the player, fire on cue).
  void frames(int n, const std::function<void(int)>& script = {}) {
    current = this;
    afterUnitThink = [](const sUnit& u) {
      if (&u != current->unit) return;
      current->thought = true;
      if (current->planOf)
        current->request = current->planOf(u);
      else if (const auto* e = dynamic_cast<const EnemyUnit*>(&u))
        current->request = e->actionRequest;
    };
    for (int i = 0; i < n; ++i) {
      if (player && player->body) {
        player->body->SetTransform(playerAt, 0);
        player->body->SetLinearVelocity(b2Vec2(0, 0));
      }
      if (script) script(static_cast<int>(record.size()));
      // By address and make number: a shot or unit made this frame where one
      // freed this frame stood has the old one's address.
      std::set<std::pair<const sObj*, std::uint64_t>> before, unitsBefore;
      for (const sBullet* b : enemyShots) before.emplace(b, b->madeNumber);
      for (const sUnit* u : allUnits()) unitsBefore.emplace(u, u->madeNumber);
      const std::size_t soundsBefore = SoundSystem::queued().size();
      request = 0;
      thought = false;
      gameClocks.gameClock += gameClocks.frameStep;  // kFrame unless a test steps at another rate
      updateWorld();
      // A frame without a living player is the game over: the level stops
      // stepping physics and its rules (no contacts, no touches) for good,
      // which would quietly void what a test checks after it.
      if (!currentLevel.levelLive && !levelMayEnd) {
        ADD_FAILURE() << "the level ended at frame " << record.size()
                      << " (no living player): add the player before stepping";
        levelMayEnd = true;
      }
      // The render pass moves the units' drawables on; headless, the harness draws them.
      for (sUnit* u : room->units)
        if (u) u->draw(gameClocks.gameClock, 1);
      if (worldLists.chaseWall) worldLists.chaseWall->draw(gameClocks.gameClock, 1);
      EnemyFrame f;
      f.clock = gameClocks.gameClock;
      f.listed = std::find(room->units.begin(), room->units.end(), unit) != room->units.end();
      if (f.listed && unit) {
        f.animation = unit->drawable ? unit->drawable->currentAnimationName() : "";
        f.animationIndex = unit->drawable ? unit->drawable->currentAnimation(0) : 0;
        f.position = unit->getPosition();
        f.actionRequest = request;
        f.thought = thought;
        f.hp = unit->hp;
      }
      for (sBullet* b : enemyShots) {
        if (before.count({b, b->madeNumber})) continue;
        f.allShots.push_back(b);
        if (unit && b->ownerId == unit->unitNumber) f.newShots.push_back(b);
      }
      for (sUnit* u : allUnits())
        if (!unitsBefore.count({u, u->madeNumber})) f.newUnits.push_back(u);
      const auto& sounds = SoundSystem::queued();
      f.sounds.assign(
          sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore > sounds.size() ? 0 : soundsBefore),
          sounds.end());
      f.playerHp = player ? player->hp : 0;
      record.push_back(std::move(f));
    }
  }
  // Every unit of the level's rooms and of the new-unit list.
  static std::set<sUnit*> allUnits() {
    std::set<sUnit*> out(pendingNewUnits.begin(), pendingNewUnits.end());
    for (const RoomCell& c : roomGrid)
      if (c.room) out.insert(c.room->units.begin(), c.room->units.end());
    return out;
  }
  // Drops made by the kill (pickups in the world's list).
  std::size_t pickups() const { return worldLists.pickups.size(); }

  Room* room = nullptr;
  b2Body* floor = nullptr;
  std::vector<b2Body*> bodies;
  sUnit* unit = nullptr;
  sPlayer* player = nullptr;
  b2Vec2 playerAt{0, 0};
  std::vector<EnemyFrame> record;
  bool levelMayEnd = false;           // the test steps without a living player on purpose
  std::string chunkPath;              // the chunk of loadChunkRoom, removed after the test
  std::vector<RoomCell> roomsBeside;  // rooms of the level beside the chunk's, owned by the test
  std::string chunkPhase;             // the phase loadChunkRoom's chunk names in its header, if any
  int request = 0;                    // the unit's request in the current frame
  bool thought = false;               // the unit's think ran in the current frame
  // What the unit planned for its act, when its class keeps the plan in a field of its own.
  std::function<int(const sUnit&)> planOf;
  int savedLevelKind = 0;  // the theme kind before the chunk's test run changed it
  static inline EnemyRoom* current = nullptr;
  // A chunk room resets the level state, the direct start (the
  // tutorial-complete flag) with it, and loads as an editor test run, whose
  // level the tear-down clears; the stage, clocks and flags are set above
  // and by the frames. Each test puts back what it found.
  LevelStateRestore levelState_;
  EditorTestRunRestore testRun_;
  LevelClearRestore levelClear_;
  LevelPopulationRestore population_;
  platform_testing::Restore<bool, int, double, int, double, double, double, bool, bool, int> frame_{
      currentLevel.levelLive,   currentLevel.levelStage,   gameClocks.stageClock,
      currentLevel.levelNumber, gameClocks.gameClock,      gameClocks.runStartClock,
      gameClocks.frameStep,     currentLevel.gameOverFlag, currentLevel.levelTransition,
      gameClocks.frameCounter};
  // The frames move the camera, teleport the players in, poll the editor and
  // work the roles out.
  CameraRestore camera_;
  platform_testing::Restore<bool, double> frames_{gameGlobals.teleportInPending,
                                                  loopRequests.lastEditorCheck};
  // Kills and hits queue screen shake that only a rendered frame takes up;
  // these frames render none, so it would shake the next test's first frame
  // and its camera with it.
  platform_testing::Restore<double> shake_{pendingScreenShake};
  // The boss states' times, the bar fill's last tick among them.
  platform_testing::Restore<BossStageTimes> bossTimes_{bossStageTimes};
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::clientCached>>
      roles_;
  // A cyber boss the spawner makes adds its slot to the level's list, which
  // only a level clear empties: the stand-in room has none.
  platform_testing::Restore<std::vector<ShapeSlot>> shapeSlots_{BossCyber::shapeSlots};
};

// The harness for a boss's fight: the arena entered and the level states
// stepped through the intro and the bar.
class BossRoom : public EnemyRoom {
 protected:
  // Steps until the level state leaves `stage`, at most `limit` frames; the
  // frames it took.
  int until(int stage, int limit) {
    int n = 0;
    while (currentLevel.levelStage == stage && n < limit) {
      levelRoomState.roomBlock = {room};
      frames(1);
      ++n;
    }
    return n;
  }
  void enterArena() {
    levelRoomState.roomBlock = {room};
    currentLevel.levelStage = 6;
    gameClocks.stageClock = gameClocks.gameClock;
  }
  // The room's boss in its fight (level state 8) with a player at (5, 3)
  // that outlasts it; null, with the failure, when the unit is no `Boss`
  // or the fight did not start.
  template <class Boss>
  Boss* inItsFight() {
    addPlayer(5, 3);
    player->hp = player->maxHp = 1000000;
    auto* boss = dynamic_cast<Boss*>(unit);
    if (!boss) {
      ADD_FAILURE() << "the room's first unit is not the boss";
      return nullptr;
    }
    enterArena();
    until(6, 1000);
    until(7, 1000);
    if (currentLevel.levelStage != 8) {
      ADD_FAILURE() << "the fight did not start (level state " << currentLevel.levelStage << ")";
      return nullptr;
    }
    return boss;
  }
};

}  // namespace zarn::testing
