// Test fixtures of the game's platform: the game folder of the core's test
// support with the game's own platform and its device's effect file.
#pragma once
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/loop_state.h"
#include "game/core/platform.h"
#include "game/core/test_support.h"
#include "game/frame/world_test_support.h"
#include "game/fx/screen_quad.h"
#include "game/levelgen/machine_rules.h"
#include "game/platform/main_loop.h"
#include "game/platform/platform_dx9.h"
#include "game/render/fx_registry.h"
#include "game/render/render_context.h"
#include "game/render/sprite_sheet.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/d3d9/effect.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"
#include "platform/win32/test_folder.h"

namespace zarn::testing {

// The game's platform, with a render context without a window.
class TestPlatform : public ScriptedPlatform<Platform_Windows_DX9> {
 public:
  // A render context without a window, drawing into memory.
  RenderContext_DX9& useContext(int width = 64, int height = 48) {
    auto context = std::make_unique<RenderContext_DX9>();
    RenderContext_DX9& rc = *context;
    context->initDevice(nullptr, width, height, 0);
    renderContext_ = std::move(context);
    return rc;
  }
};

// The game folder, with the device's effect as the installed layout has it
// and an empty phase list per theme (the game ends without them).
class GameFolder : public GameFolderOf<TestPlatform> {
 public:
  GameFolder() {
    d3d9::writeStandInEffectFile(RenderContext_DX9::kEffectPath);
    for (const char* theme :
         {"vazazidor", "vadudivi", "bt", "tutorial", "zezeziduz", "revuraza", "rovarorev"})
      for (const char* list : {"/phaselist", "/phaselist_mm"})
        folder.write(std::string("game/tmx/") + theme + list, "");
  }
  // The start-up's screen quad is made on this folder's render context, which goes with it.
  ~GameFolder() { fullscreenQuadMesh.reset(); }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;
};

// The loop's clocks back at zero over a stepped clock of 60 frames a second.
inline void restartSteppedClocks() {
  win32::processClock().useSteppedTime(60);
  FrameClock::restart();
  gameClocks.lastFrameStamp = 0;
  gameClocks.frameCounter = 0;
  gameClocks.freezeBudget = 0;
  gameClocks.realClock = gameClocks.gameClock = 0;
  loopRequests.lastEditorCheck = 0;
}

// The loop's clocks, counters and frame step, and the process clock's mode,
// as a test found them, put back when it ends: restartSteppedClocks and the
// frames a test runs move them. The level transition's time goes back with
// the game clock it was taken from: a run machine's transition keeps the time
// the last one set, and one left ahead of the clock put back would hold the
// next test's level start until the clock caught up.
class LoopClocksRestore {
  win32::testing::ProcessClockRestore processClock_;
  platform_testing::Restore<double, double, double, int, double, double, double, double> kept_{
      gameClocks.gameClock,
      gameClocks.realClock,
      gameClocks.lastFrameStamp,
      gameClocks.frameCounter,
      gameClocks.freezeBudget,
      loopRequests.lastEditorCheck,
      loopRequests.levelTransitionTime,
      gameClocks.frameStep};
};

// A map put back to the keys it had: the keys added go, the keys taken come
// back, and an entry found stays where it is, so that a drawable reading its
// frames (a prototype kept or a burst made before) keeps them.
template <class Map>
class MapKeysRestore {
 public:
  explicit MapKeysRestore(Map& map) : map_(map), found_(map) {}
  ~MapKeysRestore() {
    std::erase_if(map_, [this](const auto& entry) { return !found_.contains(entry.first); });
    for (const auto& entry : found_) map_.try_emplace(entry.first, entry.second);
  }
  MapKeysRestore(const MapKeysRestore&) = delete;
  MapKeysRestore& operator=(const MapKeysRestore&) = delete;

 private:
  Map& map_;
  const Map found_;
};

// The effect registry as a test found it. A level loaded while a render
// context exists fills prototypes from that context; left behind, they would
// outlive it and give a later test's objects art (and death animations) that
// test never loaded. Declared after the game folder, so that the prototypes
// go before its context. A prototype the test freed is not brought back.
// Loading only adds sheets, so the sheets read go back by their keys.
class FxRegistryRestore {
 public:
  FxRegistryRestore() {
    for (std::size_t i = 0; i < present_.size(); ++i) present_[i] = fxRegistry.prototypes[i] != nullptr;
  }
  ~FxRegistryRestore() {
    for (std::size_t i = 0; i < present_.size(); ++i)
      if (!present_[i]) fxRegistry.release(static_cast<int>(i));
  }
  FxRegistryRestore(const FxRegistryRestore&) = delete;
  FxRegistryRestore& operator=(const FxRegistryRestore&) = delete;

 private:
  // The flags and the sheets read come back after the prototypes go.
  platform_testing::Restore<std::array<bool, kFxIdCount>, std::array<bool, kFxIdCount>> flags_{
      fxRegistry.keep, fxRegistry.requested};
  MapKeysRestore<std::map<std::string, std::shared_ptr<SheetDocument>>> documents_{
      spriteSheets.sheetDocuments};
  MapKeysRestore<std::map<std::string, std::map<std::string, std::vector<SpriteFrame>>>> frames_{
      spriteSheets.spriteMap};
  MapKeysRestore<std::map<std::string, std::map<std::string, StateInfo>>> states_{spriteSheets.stateInfoMap};
  std::array<bool, kFxIdCount> present_{};
};

// The levels built while it watches, as the game's log tells them: every
// level load writes "LOADLEVEL: <number>" as it builds the level.
class LevelLoads {
 public:
  int count() {
    int n = 0;
    for (const std::string& line : log_.lines()) n += line.starts_with("LOADLEVEL: ") ? 1 : 0;
    return n;
  }

 private:
  LogCapture log_;
};

// Frames of the main loop, each ending its frame of the stepped clock.
inline void runFrames(int n) {
  for (int i = 0; i < n; ++i) {
    runFrame();
    win32::processClock().endFrame();
  }
}

// Deletes the effects of the world's front list (the players' teleports
// leave theirs there).
inline void deleteFrontEffects() { worldLists.effectsFront.clear(); }

// Deletes the players of the world lists and the effects they left.
inline void deletePlayers() {
  worldLists.players.clear();
  worldLists.firstPlayer = nullptr;
  deleteFrontEffects();
}

}  // namespace zarn::testing
