// Test helpers of the game's bottom library: the sound table's event paths,
// the log's messages, the debug overlay's lines, a recording sound system, and
// a platform in a temporary game folder.
#pragma once
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/owned_list.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/sound_tables.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"
#include "platform/win32/test_folder.h"

namespace zarn::testing {

// One record's value in a statistics file's bytes, as the file keeps it: a
// four-byte head, then 50 records a block, each four bytes, high byte first.
inline std::uint32_t statisticInFile(const std::string& file, int block, int record) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v = v << 8 |
        static_cast<std::uint8_t>(file.at(static_cast<std::size_t>(4 + 4 * (block * 50 + record) + i)));
  return v;
}

// Puts objects a test made into an owning list, in order, after freeing what
// the list held: the list frees them when it is cleared. An object the list
// already held is handed over again, not freed.
template <class T, class... U>
void ownAll(OwnedList<T>& list, U*... objects) {
  (static_cast<void>(list.take(objects).release()), ...);
  list.clear();
  (list.push_back(std::unique_ptr<U>(objects)), ...);
}

// Shows objects a test owns (on its stack, say) in an owning list, in order,
// after letting go of what the list showed: the test lets go of them with
// the list's letGo before they go.
template <class T, class... U>
void showAll(OwnedList<T>& list, U*... objects) {
  list.letGo();
  (list.push_back(std::unique_ptr<U>(objects)), ...);
}

// The event path the sound system plays for a sound table index.
inline std::string eventOf(int index) {
  const std::string p = sound_tables::kSoundPaths[index];
  return p.starts_with("event:/") ? p : "event:/" + p;
}

// The screen and display sizes and the layout made from them (the screen's
// regions and the viewport), as a test found them, put back when the guard
// ends: a test that sets a size of its own and lays the screen out leaves
// nothing of it for the next.
class ScreenRestore {
  platform_testing::Restore<int, int, int, int, std::array<ScreenRegion, 18>, Viewport> kept_{
      screenState.screenWidth,   screenState.screenHeight, screenState.displayWidth,
      screenState.displayHeight, gameGlobals.regions,      gameGlobals.viewport};
};

// The camera's state (its points, snap, shake, look offset, lock, zoom, box
// and view mode) as a test found it, put back when the guard ends.
class CameraRestore {
  platform_testing::Restore<int, b2Vec2, b2Vec2, b2Vec2, bool, float, b2Vec2, b2Vec2, b2Vec2, b2Vec2, bool>
      view_{cameraState.cameraViewMode, cameraState.cameraTarget, cameraState.cameraBase,
            cameraState.cameraPosition, cameraState.snapFlag,     cameraState.shakeAmount,
            cameraState.shakeOffset,    cameraState.shakeGoal,    cameraState.lookOffset,
            cameraState.lookVelocity,   cameraState.lookHold};
  platform_testing::Restore<bool, bool, double, b2Vec2, b2Vec2, int> lock_{
      cameraState.lockActive,   cameraState.lockPending,  cameraState.lockTime,
      cameraState.lockPosition, cameraState.lockVelocity, cameraState.viewBoxCount};
  platform_testing::Restore<float, float, float, float, float, float, bool, bool> zoom_{
      camera.zoom,     camera.defaultZoom, camera.previousZoom, camera.eyeDistance,
      camera.boxWidth, camera.boxHeight,   camera.leftEdge,     camera.rightEdge};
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

// The process clock stepped in microseconds and set to the millisecond a
// test names, so that FrameClock::nowMs() reads exactly that; the clock's
// mode goes back when the guard ends, and the frame clock then counts from
// the clock as it is again (its stepped rate would read real microseconds
// as milliseconds).
class SteppedMilliseconds {
 public:
  SteppedMilliseconds() {
    win32::processClock().useSteppedTime(1000);  // 1000 ticks a frame: a tick a microsecond
    FrameClock::restart();
  }
  // Half a millisecond past `ms`, so that the reading's rounding cannot fall
  // to the millisecond before.
  void set(std::int64_t ms) {
    win32::Clock::Mode m = win32::processClock().mode();
    m.steppedTicks = ms * 1000 + 500;
    win32::processClock().setMode(m);
  }

 private:
  struct Rebase {
    ~Rebase() { FrameClock::restart(); }
  };
  Rebase rebase_;  // declared first: it goes after the clock's mode is back
  win32::testing::ProcessClockRestore restore_;
};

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

// The event path of a music number that has one.
inline std::string musicEventOf(int n) {
  const std::string p = sound_tables::kMusicPaths[static_cast<std::size_t>(n)];
  return p.starts_with("event:/") ? p : "event:/" + p;
}

// Starts the sound system silent, recording its calls, on banks that hold
// looping events for the given sound numbers and music numbers.
inline void startRecordingSound(const win32::testing::TestFolder& dir, std::initializer_list<int> sounds,
                                std::initializer_list<int> music = {}) {
  dir.write("snd/Desktop/Master.bank", "zarn-bank 1\nbus | bus:/Priority_4\nbus | bus:/SFX\n");
  dir.write("snd/Desktop/Master.strings.bank", "zarn-bank 1\n");
  std::string tracks = "zarn-bank 1\n";
  for (const int n : music) tracks += "event | " + musicEventOf(n) + " | sample=tone:220:0.05 | loop\n";
  dir.write("snd/Desktop/Music.bank", tracks);
  std::string sfx = "zarn-bank 1\n";
  for (const int n : sounds) sfx += "event | " + eventOf(n) + " | sample=tone:440:0.05 | loop\n";
  dir.write("snd/Desktop/SFX.bank", sfx);
  SoundSystem::resetState();
  SoundSystem::configure({.silent = true, .dataFolder = dir.path(), .realClockMs = [] { return 0.0; }});
  SoundSystem::init();
  if (SoundSystem::studio()) SoundSystem::studio()->clearCalls();
}

// A platform whose view of running programs and input devices the test sets;
// Base is the platform class it stands in for.
template <class Base>
class ScriptedPlatform : public Base {
 public:
  bool isProcessRunning(std::u16string_view) override { return editorRunning; }
  // The test's devices in place of the platform's own.
  InputDevices* getInput() override { return inputOverride ? inputOverride : Base::getInput(); }
  void setNetwork(NetworkBase* network) { this->network_ = network; }
  void setDisplayModes(std::vector<DisplayMode> modes) { this->displayModes_ = std::move(modes); }
  bool editorRunning = false;
  InputDevices* inputOverride = nullptr;
};

// The Windows platform without a render context, for code below the renderer.
class CorePlatform : public ScriptedPlatform<Platform_Windows> {
 public:
  const char* getName() const override { return "Windows"; }

 protected:
  bool createRenderContext(DisplayMode, int) override { return true; }
};

// A temporary working folder "game" beside its own local application-data and
// documents folders, with a platform P as the game's platform.
template <class P>
class GameFolderOf {
 public:
  GameFolderOf()
      : old_(std::filesystem::current_path()),
        oldPlatform_(platform),
        oldLocalAppData_(environmentValue("LOCALAPPDATA")),
        oldDocuments_(environmentValue("XDG_DOCUMENTS_DIR")) {
    std::filesystem::create_directories(folder.path() / "game");
    std::filesystem::create_directories(folder.path() / "lad/Morvick/communication");
    std::filesystem::create_directories(folder.path() / "docs");  // the user's documents folder
    setenv("LOCALAPPDATA", (folder.path() / "lad").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.path() / "docs").c_str(), 1);
    std::filesystem::current_path(folder.path() / "game");
    platform = &testPlatform();
  }
  // Puts back what it found (the platform, the working folder, the two
  // folders' variables, the pending test chunk): a folder made inside another
  // test's world leaves that world whole.
  ~GameFolderOf() {
    platform = oldPlatform_;
    std::filesystem::current_path(old_);
    restoreEnvironment("LOCALAPPDATA", oldLocalAppData_);
    restoreEnvironment("XDG_DOCUMENTS_DIR", oldDocuments_);
  }
  GameFolderOf(const GameFolderOf&) = delete;
  GameFolderOf& operator=(const GameFolderOf&) = delete;
  P& testPlatform() {
    if (!platform_) platform_ = std::make_unique<P>();
    return *platform_;
  }
  std::filesystem::path communication() const { return folder.path() / "lad/Morvick/communication"; }
  std::filesystem::path game() const { return folder.path() / "game"; }

  win32::testing::TestFolder folder;

 private:
  static std::optional<std::string> environmentValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void restoreEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

  std::filesystem::path old_;
  PlatformBase* oldPlatform_;
  // The platform's pending test chunk lives in the level request.
  platform_testing::Restore<std::string> testChunk_{levelRequest.testChunkPath};
  std::optional<std::string> oldLocalAppData_, oldDocuments_;
  std::unique_ptr<P> platform_;
};

using CoreFolder = GameFolderOf<CorePlatform>;

}  // namespace zarn::testing
