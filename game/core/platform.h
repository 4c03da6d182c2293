// The platform object: everything the game asks of the system goes through
// it (window, messages, folders, user files, display modes, the store and
// the editor link).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/input_devices.h"
#include "game/core/level_request.h"
#include "game/core/network_base.h"
#include "platform/win32/files.h"
#include "platform/win32/window.h"

class RenderContext;

struct DisplayMode {
  std::int32_t width = 0, height = 0;
  bool operator==(const DisplayMode&) const = default;
};

// One user-file operation; the caller keeps it and polls its state.
struct UserDataQuery {
  std::int32_t operation = 0;  // 0 save, otherwise load or delete
  std::int32_t result = 0;
  std::string fileName;
  std::vector<std::uint8_t> data;                         // its size is the length
  std::int32_t state = 0;                                 // 0 new, 1 working, 2 finished, 3 failed
  win32::OpenRefusal refusal = win32::OpenRefusal::None;  // why a load failed
};

class SystemDialog {
 public:
  virtual ~SystemDialog() = default;
};
class SystemDialog_Null : public SystemDialog {};

// The device script a headless run reads its input from (the
// input::ScriptedDevices::loadScript format); empty for none.
inline std::string headlessInputScript;

class PlatformBase {
 public:
  virtual ~PlatformBase() = default;
  virtual const char* getName() const = 0;
  virtual void pumpMessages() = 0;
  virtual bool quitRequested() const = 0;
  virtual bool hasFocus() const = 0;
  virtual bool fileExistsW(std::u16string_view path) const;
  virtual bool fileExists(std::string_view path) const = 0;
  virtual void listDirectory(std::string_view folder, std::vector<std::string>* out) const = 0;
  virtual void messageBox(std::string_view text, std::string_view caption) = 0;
  virtual bool isSteamRunning() const = 0;
  virtual int getBuildId() const = 0;
  virtual int getLanguage() const = 0;
  virtual InputDevices* getInput() = 0;
  virtual RenderContext* getRenderContext() = 0;
  virtual NetworkBase* getNetwork() = 0;
  virtual SystemDialog* getSystemDialog() = 0;
  virtual const std::vector<DisplayMode>& getDisplayModes() const = 0;
  virtual void getScreenSize(int* width, int* height) const = 0;
  virtual bool createWindow(DisplayMode size, int mode, DisplayMode& outSize) = 0;
  virtual bool setWindowMode(DisplayMode size, int mode, DisplayMode& outSize) = 0;
  virtual bool readEditorRequest(std::string_view requestName, bool online);
  virtual bool checkTestChunk();
  virtual void reportChunkPlayed(std::string_view word);
  virtual bool launchEditor(std::u16string_view path);
  virtual bool isProcessRunning(std::u16string_view moduleName);
  virtual bool setEditorMuted(bool muted);
  virtual void openOverlay(std::string_view dialog) = 0;
  virtual void openOverlayWebPage(std::string_view address) = 0;
  virtual void presentHook() = 0;
  virtual std::shared_ptr<UserDataQuery> saveUserFile(std::string_view name, const std::uint8_t* data,
                                                      std::int32_t length) = 0;
  virtual std::shared_ptr<UserDataQuery> loadUserFile(std::string_view name) = 0;
  virtual std::shared_ptr<UserDataQuery> deleteUserFile(std::string_view name) = 0;
  // True when the name, in the folder the loads read, is a regular file of
  // its own: a link (to anywhere), a folder or a FIFO there is not.
  virtual bool isPlainUserFile(std::string_view name) const = 0;
  // Writes two files so that a kill leaves each one old or new: both are
  // whole on disk before either replaces its old one, and the first is
  // renamed first.
  virtual std::shared_ptr<UserDataQuery> saveUserFilePair(std::string_view first,
                                                          const std::vector<std::uint8_t>& firstData,
                                                          std::string_view second,
                                                          const std::vector<std::uint8_t>& secondData) = 0;
  virtual std::shared_ptr<UserDataQuery> renameUserFile(std::string_view from, std::string_view to) = 0;
  // Runs once a frame and after each load, save or delete request; the
  // desktop platform has nothing to do in it.
  virtual void fileServiceTick() = 0;
};

class Platform_Windows : public PlatformBase {
 public:
  Platform_Windows();
  ~Platform_Windows() override;

  void pumpMessages() override;
  bool quitRequested() const override;
  bool hasFocus() const override;
  bool fileExistsW(std::u16string_view path) const override;
  bool fileExists(std::string_view path) const override;
  void listDirectory(std::string_view folder, std::vector<std::string>* out) const override;
  void messageBox(std::string_view text, std::string_view caption) override;
  bool isSteamRunning() const override { return storeRunning_; }
  int getBuildId() const override;
  int getLanguage() const override;
  InputDevices* getInput() override { return input_.get(); }
  RenderContext* getRenderContext() override { return renderContext_.get(); }
  NetworkBase* getNetwork() override { return network_; }
  SystemDialog* getSystemDialog() override { return systemDialog_.get(); }
  const std::vector<DisplayMode>& getDisplayModes() const override { return displayModes_; }
  void getScreenSize(int* width, int* height) const override;
  bool createWindow(DisplayMode size, int mode, DisplayMode& outSize) override;
  bool setWindowMode(DisplayMode size, int mode, DisplayMode& outSize) override;
  bool readEditorRequest(std::string_view requestName, bool online) override;
  bool checkTestChunk() override;
  void reportChunkPlayed(std::string_view word) override;
  bool launchEditor(std::u16string_view path) override;
  bool isProcessRunning(std::u16string_view moduleName) override;
  bool setEditorMuted(bool muted) override;
  void openOverlay(std::string_view dialog) override;
  void openOverlayWebPage(std::string_view address) override;
  void presentHook() override {}  // the frame needs nothing after it is shown
  std::shared_ptr<UserDataQuery> saveUserFile(std::string_view name, const std::uint8_t* data,
                                              std::int32_t length) override;
  std::shared_ptr<UserDataQuery> loadUserFile(std::string_view name) override;
  std::shared_ptr<UserDataQuery> deleteUserFile(std::string_view name) override;
  bool isPlainUserFile(std::string_view name) const override;
  std::shared_ptr<UserDataQuery> saveUserFilePair(std::string_view first,
                                                  const std::vector<std::uint8_t>& firstData,
                                                  std::string_view second,
                                                  const std::vector<std::uint8_t>& secondData) override;
  std::shared_ptr<UserDataQuery> renameUserFile(std::string_view from, std::string_view to) override;
  void fileServiceTick() override {}  // the user files are read and written at once

  // The pending test chunk is the level request's: the test run plays what
  // the request named.
  std::string editorChunkPath() const { return levelRequest.testChunkPath; }
  std::string editorTheme() const { return testTheme_; }
  bool setTestChunkFromName(std::string_view name);
  bool testPending() const { return testPending_; }
  void clearTestPending() { testPending_ = false; }
  const std::string& requestFilePath() const { return requestFilePath_; }
  const std::u16string& editorExeName() const { return editorExeName_; }

  // Ends the loop at the end of this frame (the frame limit of test runs).
  void requestQuit() { quit_ = true; }
  win32::Window* window() const { return window_.get(); }

 protected:
  virtual bool createRenderContext(DisplayMode size, int mode) = 0;
  void scanDisplayModes();

  std::unique_ptr<InputDevices_DirectInput> input_;
  // Shared only so that this class can release it without seeing its type:
  // Platform_Windows_DX9, at the top, makes it and the store's network object.
  std::shared_ptr<RenderContext> renderContext_;
  NetworkBase* network_ = nullptr;
  std::unique_ptr<NetworkBase> ownNetwork_;  // the store's, when it started
  std::unique_ptr<SystemDialog> systemDialog_;
  std::vector<DisplayMode> displayModes_;
  std::unique_ptr<win32::Window> window_;
  int desktopWidth_ = 0, desktopHeight_ = 0;
  bool quit_ = false;
  bool storeRunning_ = false;
  std::u16string editorExeName_;
  std::string requestFilePath_;
  bool testPending_ = false;
  std::string testTheme_;
  win32::MessagePump pump_;
};

// Milliseconds since the platform's start stamp.
class FrameClock {
 public:
  static std::int32_t nowMs();
  static void restart();
};

// The store language word (or, failing that, the locale name) as the game's
// language index; 0 without the store.
int languageIndex(bool storeRunning, std::string_view storeLanguage, std::string_view localeName);

// The distinct resolutions among a display's settings, in first-seen order
// (a resolution comes once per refresh rate), each finding logged.
std::vector<DisplayMode> distinctDisplayModes(const std::vector<win32::Size>& settings, win32::Size desktop);

std::u16string getUserDocumentsFolder();
std::u16string getLocalAppDataFolder();
void writeTextFile(std::string_view path, std::string_view text);
std::string platformFilePath(std::string_view path);
