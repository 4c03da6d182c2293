// The co-op command dispatcher with a live level behind it: one room loaded
// from a chunk as a test run loads it, a local player and a partner's in it,
// and the game's own world binding. Each input is lines of command words
// (one a line); they are handled as received, then one frame of the world
// runs and the rooms in view are walked. A line, or the frame after it,
// that does not end within a bound is a hang: the watchdog aborts.
#include <unistd.h>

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

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/render_frame.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/level/tile_art.h"
#include "game/net/chunk_service.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/player/player_services.h"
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
  p->setMaxHp(100000, false);
  p->setHp(100000);
  return p;
}

// The level, loaded once: the players are put back where they started for each input.
void loadLevel() {
  const std::filesystem::path folder = fuzzing::scratchFolder() / "game";
  std::filesystem::create_directories(folder / "tmx/test");
  std::filesystem::current_path(folder);
  const std::string chunk = roomChunk();
  fuzzing::writeInput(folder / "tmx/test/room.json", reinterpret_cast<const std::uint8_t*>(chunk.data()),
                      chunk.size());
  FrameClock::restart();
  TileArt::registerTileArt();
  createWorldLists();
  chunkServiceSetup.onlineChunkMode = 0;
  netSession.role = 0;
  menuFlags.editorTestRun = true;
  levelRequest.testChunkPath = "tmx/test/room.json";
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
  addPlayer(10, 10, 0, true);
  addPlayer(20, 10, 10, false);
  bindNetWorld();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed: its thread waits on it until the process is gone.
  static Watchdog& watchdog = *new Watchdog;
  static const bool loaded = (loadLevel(), true);
  (void)loaded;
  // Each input starts from the same clocks and places, as the host in a running level.
  gameClocks.gameClock = 10000;
  gameClocks.levelStartTime = 10000;
  currentLevel.levelLive = true;
  currentLevel.levelStage = 0;
  currentLevel.levelNumber = 1;
  netSession.role = 1;
  netSession.syncPhase = NetSession::kSyncRunning;
  for (std::size_t i = 0; i < players.size(); ++i)
    if (sPlayer* p = players[i]) p->setPositionXY(10.0f + 10.0f * static_cast<float>(i), 10);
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
  (void)roomsInView();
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
