/*
 * Ties the game to Windows: the frame clock, input devices, window and render context, display
 * modes, user files and the store client. The constructor chooses the input devices, scans the
 * display modes, restarts the clock and then starts the store, whose outcome in storeRunning_
 * decides whether later methods call the store at all. After that, pumpMessages is the recurring
 * step that turns window messages into quit requests and device rescans and runs the store's
 * callbacks. The user file methods finish their work before they return, so the query object they
 * hand back already carries its result and state.
 */
#include "game/core/platform.h"

#include <algorithm>
#include <filesystem>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "platform/input/scripted_devices.h"
#include "platform/store/store.h"
#include "platform/win32/clock.h"
#include "platform/win32/crt.h"
#include "platform/win32/files.h"
#include "platform/win32/folders.h"
#include "platform/win32/message_box.h"
#include "platform/win32/user_files.h"

namespace {
std::int64_t clockStart = 0;
// Counts per second. The starting 1 keeps nowMs from dividing by zero if it is called before the
// first restart.
std::int64_t clockFrequency = 1;
}  // namespace

// The start is subtracted before the conversion to double, so a large counter value costs no
// precision. At a frequency of 10,000,000, a difference of 25,000,000 counts gives 2500; fractions
// of a millisecond are cut off. An int32 holds a little over 24 days of milliseconds.
std::int32_t FrameClock::nowMs() {
  const auto& c = win32::processClock();
  return static_cast<std::int32_t>(static_cast<double>(c.counter() - clockStart) / clockFrequency * 1000.0);
}

// Moves time zero to now, so readings taken before a restart cannot be compared with later ones.
void FrameClock::restart() {
  clockStart = win32::processClock().counter();
  clockFrequency = win32::processClock().frequency();
}

// The base platform has no files, no editor and no overlay of its own; the
// desktop platform overrides these.
bool PlatformBase::fileExistsW(std::u16string_view) const { return false; }
bool PlatformBase::readEditorRequest(std::string_view, bool) { return false; }
bool PlatformBase::checkTestChunk() { return false; }
void PlatformBase::reportChunkPlayed(std::string_view) {}
bool PlatformBase::launchEditor(std::u16string_view) { return false; }
bool PlatformBase::isProcessRunning(std::u16string_view) { return false; }
bool PlatformBase::setEditorMuted(bool) { return false; }

Platform_Windows::Platform_Windows() {
  systemDialog_ = std::make_unique<SystemDialog_Null>();
  // Headless runs read scripted devices: no window, so no system devices.
  if (win32::headless()) {
    auto scripted = std::make_unique<input::ScriptedDevices>();
    std::string error;
    // A script that fails to load costs only a warning: the run goes on with the scripted devices,
    // not the system's.
    if (!headlessInputScript.empty() && !scripted->loadScript(headlessInputScript, error))
      logf("WARNING: input script not used: %s", error.c_str());
    input_ = std::make_unique<InputDevices_DirectInput>(std::move(scripted));
  } else {
    std::unique_ptr<input::Devices> sdl = input::createSdlDevices();
    // Taken before the move below empties sdl, because the event hook needs the devices after this
    // scope ends. The pointer relies on input_ holding them, so input_ must not be replaced while
    // the hook is set.
    input::Devices* devices = sdl.get();
    input_ = std::make_unique<InputDevices_DirectInput>(std::move(sdl));
    // The devices see the window's events: the wheel, and key presses too
    // short for a frame's poll to find held.
    pump_.setEventHook([devices](const SDL_Event& e) { devices->handleEvent(e); });
  }
  scanDisplayModes();
  // Time zero lies before the store starts, so the time its start takes counts in nowMs.
  FrameClock::restart();
  // A store user given by the environment meets others through its broker.
  if (auto settings = store::settingsFromEnvironment()) store::setClient(*settings);
  storeRunning_ = store::init();
  // Logs only when the broker has left an error text; a running store with no broker connection
  // and no error stays quiet.
  if (storeRunning_ && !store::brokerConnected() && !store::brokerError().empty()) {
    if (store::brokerRetrying())
      logf("STORE: no lobbies yet: %s; saying hello again every %d seconds", store::brokerError().c_str(),
           static_cast<int>(store::kKeepAliveMs / 1000));
    else
      logf("STORE: no lobbies: %s", store::brokerError().c_str());
  }
}

// The order matters. The hook goes first because it points into the devices that input_ owns, the
// render context goes before its window, and the store is shut down last, and only if its init
// succeeded.
Platform_Windows::~Platform_Windows() {
  pump_.setEventHook(nullptr);
  input_.reset();
  renderContext_.reset();
  window_.reset();
  // The store's objects unregister their callbacks before the store goes.
  network_ = nullptr;
  ownNetwork_.reset();
  if (storeRunning_) store::shutdown();
}

// Keeps the first entry of each size, in the order given. 800x600, 1024x768, 800x600 gives two
// modes, while ic ends at 3 because it counts duplicates too. The desktop size affects only the
// log.
std::vector<DisplayMode> distinctDisplayModes(const std::vector<win32::Size>& settings, win32::Size desktop) {
  std::vector<DisplayMode> modes;
  logLine("OPTRESO: beginning resolutionfind");
  int ic = 0;
  for (const auto& s : settings) {
    const DisplayMode mode{s.width, s.height};
    if (std::find(modes.begin(), modes.end(), mode) != modes.end()) {
      logf("OPTRESO: ic %d: duplicate resolution detected, %dx%d", ic, mode.width, mode.height);
    } else {
      if (mode.width == desktop.width && mode.height == desktop.height)
        logf("OPTRESO: ic %d: found our current reso, %dx%d, resolutions size is %d", ic, mode.width,
             mode.height, static_cast<int>(modes.size()));
      modes.push_back(mode);
      logf("OPTRESO: ic %d: new resolution detected, %dx%d, new resolutions size is %d", ic, mode.width,
           mode.height, static_cast<int>(modes.size()));
    }
    ++ic;
  }
  logf("OPTRESO: reso concluded, ic is %d, reso size is %d", ic, static_cast<int>(modes.size()));
  return modes;
}

void Platform_Windows::scanDisplayModes() {
  const win32::Size desktop = win32::desktopSize();
  desktopWidth_ = desktop.width;
  desktopHeight_ = desktop.height;
  const auto devices = win32::displayDevices();
  int chosen = -1;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const auto& d = devices[i];
    logf("display device index %d, flags %d, name %s %s", static_cast<int>(i), d.flags, d.name.substr(0, 64),
         d.description.substr(0, 256));
  }
  // A separate walk from the logging one, since this one stops at the first device with the
  // primary flag and the log should list them all. If none has it, chosen stays -1 and the mode
  // list ends up empty.
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (devices[i].flags & win32::kPrimaryDisplay) {
      chosen = static_cast<int>(i);
      logf("display device chosen at index %d, flags %d", chosen, devices[i].flags);
      break;
    }
  }
  displayModes_ = distinctDisplayModes(
      chosen >= 0 ? win32::displaySettings(chosen) : std::vector<win32::Size>{}, desktop);
}

void Platform_Windows::pumpMessages() {
  pump_.pump();
  // Only ever set here, so a quit request sticks once it has been seen.
  if (pump_.quitRequested()) quit_ = true;
  // The pump is asked first, so a pending device change is taken even when there is no input_ to
  // rescan.
  if (pump_.takeDevicesChanged() && input_) input_->requestRescan();
  if (!storeRunning_) return;
  // Callbacks run before the network update, so the update can already see what they changed in
  // this pump.
  store::runCallbacks();
  if (network_) network_->update();
}

// Asking the pump as well makes a quit visible before the next pumpMessages copies it into quit_.
bool Platform_Windows::quitRequested() const { return quit_ || pump_.quitRequested(); }

bool Platform_Windows::hasFocus() const { return window_ && window_->hasFocus(); }

bool Platform_Windows::fileExistsW(std::u16string_view path) const {
  return win32::fileExists(crt::narrow(path));
}

bool Platform_Windows::fileExists(std::string_view path) const { return win32::fileExists(path); }

// Appends to what the caller's list already holds, without clearing it; a null list is ignored.
void Platform_Windows::listDirectory(std::string_view folder, std::vector<std::string>* out) const {
  if (!out) return;
  for (auto& entry : win32::listDirectory(folder)) out->push_back(std::move(entry));
}

// Without a window the box gets a null owner, so messages can be shown before createWindow or
// after it failed.
void Platform_Windows::messageBox(std::string_view text, std::string_view caption) {
  win32::messageBox(text, caption, window_ ? window_->handle() : nullptr);
}

// Matches the store's word exactly first, then the first two letters of the locale, and falls back
// to 0. An empty word with locale "pt-BR" matches no word, is cut to "pt" and gives 4. Several
// words may share an index: both Chinese words give 7.
int languageIndex(bool storeRunning, std::string_view word, std::string_view locale) {
  if (!storeRunning) return 0;
  static constexpr std::pair<std::string_view, int> kWords[] = {
      {"spanish", 1}, {"french", 2},   {"german", 3},   {"portuguese", 4}, {"brazilian", 4}, {"italian", 5},
      {"russian", 6}, {"schinese", 7}, {"tchinese", 7}, {"japanese", 8},   {"koreana", 9}};
  for (const auto& [w, i] : kWords)
    if (word == w) return i;
  static constexpr std::pair<std::string_view, int> kLocales[] = {
      {"es", 1}, {"fr", 2}, {"de", 3}, {"pt", 4}, {"it", 5}, {"ru", 6}, {"zh", 7}, {"ja", 8}, {"ko", 9}};
  // Taking from position 0 is valid for short strings too: an empty locale gives an empty prefix,
  // which matches nothing.
  const std::string_view prefix = locale.substr(0, 2);
  for (const auto& [l, i] : kLocales)
    if (prefix == l) return i;
  return 0;
}

int Platform_Windows::getLanguage() const {
  // Tested here as well as in languageIndex because the arguments below are evaluated before that
  // call, which would ask the store for its language while it is not running.
  if (!storeRunning_) return 0;
  return languageIndex(true, store::currentGameLanguage(), win32::userLocaleName().substr(0, 85));
}

int Platform_Windows::getBuildId() const { return storeRunning_ ? store::appBuildId() : 0; }

void Platform_Windows::openOverlay(std::string_view dialog) {
  if (storeRunning_) store::activateOverlay(dialog);
}

void Platform_Windows::openOverlayWebPage(std::string_view address) {
  if (storeRunning_) store::activateOverlayToWebPage(address);
}

void Platform_Windows::getScreenSize(int* width, int* height) const {
  if (width) *width = desktopWidth_;
  if (height) *height = desktopHeight_;
}

// When no window comes, outSize keeps the requested size; once there is one, it holds the client
// size actually obtained, which is also the size the render context is made for.
bool Platform_Windows::createWindow(DisplayMode size, int mode, DisplayMode& outSize) {
  outSize = size;
  win32::Size client;
  // The new window is made while the old one still exists; the old one goes at the assignment to
  // window_.
  auto window = win32::Window::create(buildTexts.windowTitle, {size.width, size.height}, mode, client);
  // The old context goes before the window it was made on, and with it when
  // no new window came (it has nothing left to draw on).
  renderContext_.reset();
  window_ = std::move(window);
  if (!window_) return false;
  outSize = {client.width, client.height};
  // A window without a render context is not kept, so hasFocus and setWindowMode answer false
  // afterwards.
  if (!createRenderContext(outSize, mode)) {
    window_.reset();
    return false;
  }
  // Shown only once the render context can draw on it.
  window_->show();
  return true;
}

// Logs each step that failed, but only a failed repaint makes the answer false. Without a window
// it returns false and outSize stays as requested.
bool Platform_Windows::setWindowMode(DisplayMode size, int mode, DisplayMode& outSize) {
  outSize = size;
  if (!window_) return false;
  using Step = win32::Window::ModeStep;
  win32::Size client;
  bool repainted = true;
  for (const Step failed : window_->setMode({size.width, size.height}, mode, client)) {
    switch (failed) {
      case Step::Style: logLine("ERROR: SetWindowLongPtr failed!"); break;
      case Step::Resize1: logLine("ERROR: SetWindowPos 1 failed!"); break;
      case Step::Resize2: logLine("ERROR: SetWindowPos 2 failed!"); break;
      case Step::ClientRect1: logLine("ERROR: GetClientRect 1 failed!"); break;
      case Step::ClientRect2: logLine("ERROR: GetClientRect 2 failed!"); break;
      case Step::Repaint:
        logLine("ERROR: UpdateWindow failed!");
        repainted = false;
        break;
    }
  }
  outSize = {client.width, client.height};
  return repainted;
}

namespace {
// A save that reaches no disk says so: the player would otherwise learn of it
// only when the progress is gone.
void logUnsaved(win32::UserFileResult r, std::string_view name, const std::string& why) {
  if (r != win32::UserFileResult::Ok) logLine("ERROR: " + std::string(name) + " not saved: " + why);
}

// Replaces the in-progress state of 1 that the callers set. Result and state both come from the
// same r, so they cannot disagree.
std::shared_ptr<UserDataQuery> finished(std::shared_ptr<UserDataQuery> q, win32::UserFileResult r) {
  q->result = static_cast<std::int32_t>(r);
  q->state = win32::userFileState(r);
  return q;
}
}  // namespace

std::shared_ptr<UserDataQuery> Platform_Windows::saveUserFile(std::string_view name, const std::uint8_t* data,
                                                              std::int32_t length) {
  auto q = std::make_shared<UserDataQuery>();
  q->operation = 0;
  q->fileName = std::string(name);
  // The bytes are copied, so the caller's buffer need not outlive the call. Null data or a length
  // of zero or less leaves the query's data empty, and the save still runs with that.
  if (data && length > 0) q->data.assign(data, data + length);
  q->state = 1;
  // Written to a temporary file and renamed over the old one: a failed write
  // keeps the old save and is reported as a failure.
  std::string why;
  const auto r = win32::saveUserFile(win32::UserFolders::fromEnvironment(), name, q->data, &why);
  logUnsaved(r, name, why);
  return finished(q, r);
}

std::shared_ptr<UserDataQuery> Platform_Windows::loadUserFile(std::string_view name) {
  auto q = std::make_shared<UserDataQuery>();
  q->operation = 1;
  q->fileName = std::string(name);
  q->state = 1;
  // The bytes land in the query's data and the reason for a refusal in its refusal text. Nothing
  // is logged here, so the caller has to look at the result.
  const auto r = win32::loadUserFile(win32::UserFolders::fromEnvironment(), name, q->data, &q->refusal);
  return finished(q, r);
}

std::shared_ptr<UserDataQuery> Platform_Windows::deleteUserFile(std::string_view name) {
  auto q = std::make_shared<UserDataQuery>();
  q->operation = 1;
  q->fileName = std::string(name);
  q->state = 1;
  return finished(q, win32::deleteUserFile(win32::UserFolders::fromEnvironment(), name));
}

// Both files go down in one call and share one result. The query and the log line carry only the
// first name, whichever file the failure concerns.
std::shared_ptr<UserDataQuery> Platform_Windows::saveUserFilePair(
    std::string_view first, const std::vector<std::uint8_t>& firstData, std::string_view second,
    const std::vector<std::uint8_t>& secondData) {
  auto q = std::make_shared<UserDataQuery>();
  q->fileName = std::string(first);
  q->state = 1;
  const win32::UserFileImage files[] = {{first, firstData}, {second, secondData}};
  std::string why;
  const auto r = win32::saveUserFiles(win32::UserFolders::fromEnvironment(), files, &why);
  logUnsaved(r, first, why);
  return finished(q, r);
}

bool Platform_Windows::isPlainUserFile(std::string_view name) const {
  // The folder the loads read: the documents folder's, else the local one.
  const win32::UserFolders folders = win32::UserFolders::fromEnvironment();
  // With an error code the filesystem calls report trouble as a plain negative instead of
  // throwing, so an unreadable documents folder falls through to the local one.
  std::error_code ec;
  const std::filesystem::path folder =
      !folders.documents.empty() && std::filesystem::is_directory(folders.documents, ec)
          ? folders.documents
          : folders.localAppData;
  // Joined to an empty folder, the name would become a path relative to the current directory.
  if (folder.empty()) return false;
  // symlink_status does not follow links, so a link to a regular file answers false, as do a
  // folder and a missing file.
  return std::filesystem::symlink_status(folder / win32::translatePath(name), ec).type() ==
         std::filesystem::file_type::regular;
}

std::shared_ptr<UserDataQuery> Platform_Windows::renameUserFile(std::string_view from, std::string_view to) {
  auto q = std::make_shared<UserDataQuery>();
  q->operation = 1;
  // The query carries the new name, not the one the file had.
  q->fileName = std::string(to);
  q->state = 1;
  return finished(q, win32::renameUserFile(win32::UserFolders::fromEnvironment(), from, to));
}

std::u16string getUserDocumentsFolder() {
  const auto docs = win32::documentsFolder();
  // An unknown documents folder gives an empty string; joining anyway would give the relative path
  // "Zarn".
  return docs.empty() ? u"" : crt::widen((docs / "Zarn").string());
}

// Unlike the documents folder above, this one comes back with no game subfolder added.
std::u16string getLocalAppDataFolder() { return crt::widen(win32::localAppDataFolder().string()); }

void writeTextFile(std::string_view path, std::string_view text) { win32::writeTextFile(path, text); }

// Paths need no translation on this platform, so the text is returned unchanged.
std::string platformFilePath(std::string_view path) { return std::string(path); }
