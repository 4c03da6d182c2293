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

#include "game/platform/game_globals.h"
#include "game/platform/log.h"
#include "game/platform/platform.h"
#include "game/platform/sound_system.h"
#include "game/platform/sound_tables.h"
#include "game/platform/world_lists.h"
#include "game/player/player.h"
#include "game/render/render_context.h"
#include "platform/d3d9/effect.h"
#include "platform/win32/test_folder.h"

namespace zarn::testing {

// The event path the sound system plays for a sound table index.
inline std::string eventOf(int index) {
  const std::string p = sound_tables::kSoundPaths[index];
  return p.starts_with("event:/") ? p : "event:/" + p;
}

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

// Sends the game's log to "log.txt" in a temporary folder and reads back its
// messages (without the time stamps).
// The messages of a log file's text, without their time stamps; lines
// without the " | " separator are skipped.
inline std::vector<std::string> logMessages(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end - at >= 21 && text.compare(at + 18, 3, " | ") == 0)
      out.push_back(text.substr(at + 21, end - at - 21));
    at = end + 1;
  }
  return out;
}

class LogCapture {
 public:
  LogCapture() {
    closeLogs();
    openLogs(folder_.path());
  }
  ~LogCapture() { closeLogs(); }

  // The messages logged since the capture began or was last cleared.
  std::vector<std::string> lines() {
    closeLogs();
    const std::string text = win32::testing::TestFolder::read(folder_ / "log.txt");
    openLogs(folder_.path());
    std::vector<std::string> out;
    // The file's opening lines and the close lines of the reads themselves are not messages.
    for (std::string& m : logMessages(text))
      if (m != "debuglog close called -- closing file") out.push_back(std::move(m));
    return out;
  }
  bool contains(const std::string& message) {
    for (const auto& l : lines())
      if (l == message) return true;
    return false;
  }
  void clear() {
    closeLogs();
    std::filesystem::remove(folder_ / "log.txt");
    openLogs(folder_.path());
  }

 private:
  win32::testing::TestFolder folder_;
};

// The debug overlay's messages, oldest first.
inline std::vector<std::string> debugLines() {
  std::vector<std::string> out;
  for (const auto& m : debugOverlay.messages()) out.push_back(m.text);
  return out;
}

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

// Starts the sound system silent, recording its calls, on banks that hold
// looping events for the given sound numbers.
inline void startRecordingSound(const win32::testing::TestFolder& dir, std::initializer_list<int> sounds) {
  dir.write("snd/Desktop/Master.bank", "zarn-bank 1\nbus | bus:/Priority_4\nbus | bus:/SFX\n");
  dir.write("snd/Desktop/Master.strings.bank", "zarn-bank 1\n");
  dir.write("snd/Desktop/Music.bank", "zarn-bank 1\n");
  std::string sfx = "zarn-bank 1\n";
  for (const int n : sounds) sfx += "event | " + eventOf(n) + " | sample=tone:440:0.05 | loop\n";
  dir.write("snd/Desktop/SFX.bank", sfx);
  SoundSystem::resetState();
  SoundSystem::configure({.silent = true, .dataFolder = dir.path(), .realClockMs = [] { return 0.0; }});
  SoundSystem::init();
  if (SoundSystem::studio()) SoundSystem::studio()->clearCalls();
}

// Deletes the players of the world lists.
inline void deletePlayers() {
  for (sPlayer* p : worldLists.players) delete p;
  worldLists.players.clear();
  worldLists.firstPlayer = nullptr;
}

}  // namespace zarn::testing
