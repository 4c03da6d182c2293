// The co-op command dispatcher with a live level behind it: one room loaded
// from a chunk as a test run loads it, a local player and a partner's in it
// with their characters' art, a unit and a machine, and the game's own world
// binding. An input's first byte says which side this game plays (odd: the
// host, even: the client); the rest is lines of command words (one a line).
// They are handled as received, then one frame of the world runs and is
// drawn into memory. A line, or the frame after it, that does not end within
// a bound is a hang: the watchdog aborts. Every input starts from the level
// as loaded and the run's values as they were, so a finding replays alone.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/level_request.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/core/run_globals.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/render_frame.h"
#include "game/frame/world_update.h"
#include "game/fx/fx_stand_ins.h"
#include "game/fx/texture_sizes.h"
#include "game/level/level_services.h"
#include "game/level/tile_art.h"
#include "game/net/chunk_service.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_warn_limit.h"
#include "game/net/net_world.h"
#include "game/player/player_services.h"
#include "game/render/render_context.h"
#include "game/render/spine_drawable.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "game/run/run_score.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "tools/fuzz-targets/fuzz_support.h"

namespace {

// Far above what one input takes on a loaded machine under the sanitizers.
constexpr auto kStepBound = std::chrono::seconds(20);

// Aborts the process when a step it watches runs past its bound.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) { thread_.detach(); }
  void begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++step_;
    running_ = true;
    changed_.notify_all();
  }
  void end() {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    changed_.notify_all();
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return running_; });
      const std::uint64_t step = step_;
      if (!changed_.wait_for(lock, kStepBound, [&] { return !running_ || step_ != step; })) {
        std::fprintf(stderr, "coop_commands: a line or its frame ran past %lld s\n",
                     static_cast<long long>(kStepBound.count()));
        std::abort();
      }
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t step_ = 0;
  bool running_ = false;
  std::thread thread_;
};

// A room of two cells across with a floor, as the level loads it.
std::string roomChunk() {
  std::string chunk =
      R"([{"chunk-width": 2, "chunk-height": 1, "xEnter": 0, "yEnter": 0, "xExit": 0, "yExit": 0}, )";
  for (int c = 0; c < 60; ++c)
    chunk += R"({"cat": "t", "id": "A", "x": )" + std::to_string(c * 16) +
             R"(, "y": 368, "tX": 16, "tY": 64, "coll": "s"}, )";
  chunk.resize(chunk.size() - 2);
  return chunk + "]";
}

sPlayer* addPlayer(float x, float y, int number, bool local) {
  auto* p = new sPlayer(physicsWorld, x, y, 0.1f, 1, -1, 0);
  players.push_back(std::unique_ptr<sPlayer>(p));
  buildPlayerBody(*p);
  p->spawnTime = 0;
  p->building = false;
  p->inLevel = true;
  p->index = number;
  p->local = local;
  // Its character's drawable, as a player joining the run gets it.
  p->setCharacter(0, 0, 0);
  p->setMaxHp(100000, false);
  p->setHp(100000);
  return p;
}

const char* const kChunkPath = "tmx/test/room.json";

// The art the frame draws with: a render context drawing into memory, a
// texture loader and the stand-in art of every effect. Made once, never
// destroyed: the drawables of every input use it.
void makeArt(const std::filesystem::path& folder) {
  d3d9::writeStandInEffectFile(RenderContext_DX9::kEffectPath);
  static auto& gamePlatform = *new render_testing::ContextPlatform;
  platform = &gamePlatform;
  RenderContext_DX9& context = gamePlatform.useContext(64, 48);
  textureLoader = new TextureLoader(&context);
  const std::string dims = writeFxStandIns(folder);
  TextureSizeTable.clear();
  readTextureSizeRecords(dims, TextureSizeTable);
  spineDraw::textureDims = &TextureSizeTable;
  spineDraw::installAtlasTextureHooks();
}

// The level: loaded at the start, and again when a line rebuilt it.
void loadLevel() {
  netSession.role = 0;
  currentLevel.levelLive = false;
  currentLevel.levelStage = 12;
  chunkServiceSetup.onlineChunkMode = 0;
  menuFlags.editorTestRun = true;
  levelRequest = LevelRequest();
  levelRequest.testChunkPath = kChunkPath;
  currentLevel.levelNumber = 0;
  currentLevel.themeNumber = 7;
  levelDesigner.pendingPiece = 0;
  levelDesigner.chooseStartStage();
  fetchOnlineChunks();
  levelDesigner.loadLevel(false, levelRequest.testChunkPath);
  if (!levelRoomState.currentRoom) std::abort();
  levelRoomState.currentRoom->buildTileGeometry();
  currentLevel.levelLive = true;
  currentLevel.levelStage = 0;
  gameClocks.frameStep = 1000.0 / 60;
}

// The objects of the lists the level load fills.
std::array<OwnedList<sObj>*, 7> levelLists() {
  WorldLists& w = worldLists;
  return {&w.looseObjects, &w.particularA, &w.particularB, &w.machines, &w.secondSpawns, &w.listH, &w.listI};
}

// The level as loaded: its rooms, the views of objects each holds and the
// objects of the level's lists. What a line adds goes with its input.
struct LoadedLevel {
  struct LoadedRoom {
    Room* room;
    std::array<std::vector<sObj*>, 7> objects;
    std::vector<sObj*> artObjects;
  };
  std::vector<LoadedRoom> rooms;
  std::size_t gridSize = roomGrid.size();
  std::unordered_set<const sObj*> objects;
  LoadedLevel() {
    for (const RoomCell& c : roomGrid) {
      if (!c.room) continue;
      LoadedRoom r{c.room, {}, c.room->artObjects};
      for (std::size_t k = 0; k < r.objects.size(); ++k) r.objects[k] = c.room->objects[k];
      rooms.push_back(std::move(r));
    }
    for (OwnedList<sObj>* list : levelLists())
      for (const sObj* o : *list) objects.insert(o);
  }
  // False when a line rebuilt the level (a new level, a level skeleton).
  bool standing() const {
    if (roomGrid.size() < gridSize) return false;
    std::size_t i = 0;
    for (const LoadedRoom& r : rooms) {
      while (i < gridSize && !roomGrid[i].room) ++i;
      if (i == gridSize || roomGrid[i].room != r.room) return false;
      ++i;
    }
    return true;
  }
};

// The level as loaded, for each input: what the last input made is gone, the
// two players are new, and the unit and the machine are made afresh.
void resetWorld(const LoadedLevel& level) {
  players.clear();
  for (auto* list : {&worldLists.playerShots, &enemyShots, &pendingEnemyShots, &pendingPlayerShots})
    list->clear();
  worldLists.pickups.clear();
  pendingPickups.clear();
  for (auto* list : {&worldLists.effectsBehind, &worldLists.effectsFront, &newEffects, &pendingSecondSpawns})
    list->clear();
  pendingNewUnits.clear();
  pendingMachineRemovals.clear();
  worldLists.unitTexts.clear();
  pendingUnitTexts.clear();
  linkMap1.clear();
  linkMap2.clear();
  roomGrid.keepFirst(level.gridSize);
  // The level's own objects that are still there stay; the rest go.
  std::unordered_set<const sObj*> kept;
  for (OwnedList<sObj>* list : levelLists()) {
    for (const sObj* o : list->views())
      if (!level.objects.count(o)) list->erase(o);
    for (const sObj* o : *list) kept.insert(o);
  }
  const auto keptOnly = [&kept](std::vector<sObj*> views) {
    views.erase(std::remove_if(views.begin(), views.end(), [&kept](const sObj* o) { return !kept.count(o); }),
                views.end());
    return views;
  };
  for (const LoadedLevel::LoadedRoom& r : level.rooms) {
    r.room->units.clear();
    for (std::size_t k = 0; k < r.objects.size(); ++k) r.room->objects[k] = keptOnly(r.objects[k]);
    r.room->artObjects = keptOnly(r.artObjects);
  }
  addPlayer(10, 10, 0, true);
  addPlayer(20, 10, 10, false);
  // Unit 3 and machine 3, which the seeds' lines name, made as the peer's
  // creation lines make them.
  NetEnemySpawn unit;
  unit.type = 23;
  unit.unitId = 3;
  unit.x = 15;
  unit.y = 10;
  if (!netWorld || !netWorld->spawnEnemy(unit)) std::abort();
  NetMachineSpawn machine;
  machine.minX = 5, machine.maxX = 7, machine.minY = 20, machine.maxY = 22;
  machine.kind = 1;
  machine.machineId = 3;
  netWorld->spawnMachine(machine);
}

// What a run keeps from line to line outside the level: put back for each input.
struct KeptRunValues {
  std::array<MaskedCounter, 6> counters = runCounters;
  RunMarks marks = runMarks;
  RunStatistics statistics = runStatistics;
  LevelRulesStamps stamps = levelRulesStamps;
  RunScore score = runScore;
  std::int32_t damageA = runDamageA, damageB = runDamageB;
  LevelFlow flow = levelFlow;
  void restore() const {
    runCounters = counters;
    runMarks = marks;
    runStatistics = statistics;
    levelRulesStamps = stamps;
    runScore = score;
    runDamageA = damageA;
    runDamageB = damageB;
    levelFlow = flow;
  }
};

// The game folder with its chunk and art, the lists and the binding: once.
const KeptRunValues& setUp() {
  const std::filesystem::path folder = fuzzing::scratchFolder() / "game";
  std::filesystem::create_directories(folder / "tmx/test");
  std::filesystem::current_path(folder);
  const std::string chunk = roomChunk();
  fuzzing::writeInput(folder / kChunkPath, reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size());
  makeArt(folder);
  FrameClock::restart();
  TileArt::registerTileArt();
  createWorldLists();
  chunkServiceSetup.onlineChunkMode = 0;
  netSession.role = 0;
  menuFlags.editorTestRun = true;
  levelRequest.testChunkPath = kChunkPath;
  fetchOnlineChunks();
  bindNetWorld();
  loadLevel();
  static const KeptRunValues values;
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed: its thread waits on it until the process is gone.
  static Watchdog& watchdog = *new Watchdog;
  static const KeptRunValues& runValues = setUp();
  // Never destroyed: the process's end frees the level with the world.
  static LoadedLevel* level = new LoadedLevel;
  if (!level->standing()) {
    players.clear();
    loadLevel();
    *level = LoadedLevel();
  }
  // Each input starts from the same level, clocks and run, as the host or
  // the client in a running level.
  const bool client = size > 0 && data[0] % 2 == 0;
  if (size > 0) ++data, --size;
  netSession.role = 0;
  resetWorld(*level);
  runValues.restore();
  netWarnLimiter.clear();
  gameClocks.gameClock = 10000;
  gameClocks.levelStartTime = 10000;
  currentLevel.levelLive = true;
  currentLevel.levelStage = 0;
  currentLevel.levelNumber = 1;
  netSession.role = client ? 2 : 1;
  netSession.syncPhase = NetSession::kSyncRunning;
  netSession.incomingLines.clear();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty() && netSession.incomingLines.size() < 256) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    netSession.incomingLines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  watchdog.begin();
  handleNetCommands();
  gameClocks.gameClock += gameClocks.frameStep;
  updateWorld();
  (void)renderFrame();
  watchdog.end();
  // The effects an input made go with it, as a level's clear frees them: the
  // lists let go of what is left at the process's end, which would read as lost.
  for (auto* list : {&worldLists.effectsBehind, &worldLists.effectsFront, &newEffects}) list->clear();
  netSession.outgoingLines.clear();
  netSession.outgoingUnreliable.clear();
  netSession.outgoingReliable.clear();
  netSession.outgoingLinesB.clear();
  return 0;
}
