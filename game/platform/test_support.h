// Test fixtures of the game's platform: a temporary working folder with its
// own local application-data and documents folders.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/core/test_support.h"
#include "game/platform/platform_dx9.h"
#include "game/player/player.h"
#include "game/render/render_context.h"
#include "game/world/world_lists.h"
#include "platform/d3d9/effect.h"
#include "platform/win32/test_folder.h"

namespace zarn::testing {

// A platform whose view of running programs the test sets.
class TestPlatform : public Platform_Windows_DX9 {
 public:
  bool isProcessRunning(std::u16string_view) override { return editorRunning; }
  // The test's devices in place of the platform's own.
  InputDevices* getInput() override {
    return inputOverride ? inputOverride : Platform_Windows_DX9::getInput();
  }
  void setNetwork(NetworkBase* network) { network_ = network; }
  void setDisplayModes(std::vector<DisplayMode> modes) { displayModes_ = std::move(modes); }
  // A render context without a window, drawing into memory.
  RenderContext_DX9& useContext(int width = 64, int height = 48) {
    auto context = std::make_unique<RenderContext_DX9>();
    RenderContext_DX9& rc = *context;
    context->initDevice(nullptr, width, height, 0);
    renderContext_ = std::move(context);
    return rc;
  }
  bool editorRunning = false;
  InputDevices* inputOverride = nullptr;
};

class GameFolder {
 public:
  GameFolder() : old_(std::filesystem::current_path()) {
    std::filesystem::create_directories(folder.path() / "game");
    std::filesystem::create_directories(folder.path() / "lad/Morvick/communication");
    setenv("LOCALAPPDATA", (folder.path() / "lad").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.path() / "docs").c_str(), 1);
    std::filesystem::current_path(folder.path() / "game");
    // The device's effect, as the installed layout has it.
    d3d9::writeStandInEffectFile(RenderContext_DX9::kEffectPath);
    platform = &testPlatform();
  }
  ~GameFolder() {
    platform = nullptr;
    std::filesystem::current_path(old_);
    unsetenv("LOCALAPPDATA");
    unsetenv("XDG_DOCUMENTS_DIR");
  }
  TestPlatform& testPlatform() {
    if (!platform_) platform_ = std::make_unique<TestPlatform>();
    return *platform_;
  }
  std::filesystem::path communication() const { return folder.path() / "lad/Morvick/communication"; }
  std::filesystem::path game() const { return folder.path() / "game"; }

  win32::testing::TestFolder folder;

 private:
  std::filesystem::path old_;
  std::unique_ptr<TestPlatform> platform_;
};

// Deletes the players of the world lists.
inline void deletePlayers() {
  for (sPlayer* p : worldLists.players) delete p;
  worldLists.players.clear();
  worldLists.firstPlayer = nullptr;
}

}  // namespace zarn::testing
