/*
 * Keeps the text and flags passed to the weak shell functions in process-long lists, next to weak
 * definitions of the shared game-state globals. Entries pile up across tests until reset() clears
 * them, so a test resets before it acts and then reads the lists.
 */
#include "game/platform/shell_links_stub.h"
#include "game/platform/shell_links.h"

namespace shell_stub {

std::vector<std::string>& loggedLines() {
  // Built on first call, so logging during static initialisation works too.
  static std::vector<std::string> lines;
  return lines;
}
std::vector<std::string>& debugLines() {
  static std::vector<std::string> lines;
  return lines;
}
std::vector<bool>& yieldCalls() {
  static std::vector<bool> calls;
  return calls;
}

namespace {
// Borrowed: reset() drops the pointer without destroying the devices.
InputDevices* input = nullptr;
}

void setInput(InputDevices* devices) { input = devices; }

// Values here must match the initialisers of the weak globals below.
void reset() {
  loggedLines().clear();
  debugLines().clear();
  yieldCalls().clear();
  musicYieldedToEditor = false;
  musicRequest = 0;
  levelProgress = bossProgress = 0;
  levelProgressChanged = bossProgressChanged = false;
  levelNumber = -1;
  themeNumber = 17;
  hubMusic = false;
  input = nullptr;
}

}  // namespace shell_stub

__attribute__((weak)) void logLine(std::string_view message) {
  shell_stub::loggedLines().emplace_back(message);
}
__attribute__((weak)) void DebugOverlay::addMessage(std::string_view text, double) {
  shell_stub::debugLines().emplace_back(text);
}
__attribute__((weak)) void yieldMusicToEditor(bool yield) {
  shell_stub::yieldCalls().push_back(yield);
  // A repeated call is recorded but requests nothing: true, true, false records three calls and
  // sets musicRequest to 1, then 2.
  if (musicYieldedToEditor == yield) return;
  musicRequest = yield ? 1 : 2;
  musicYieldedToEditor = yield;
}
__attribute__((weak)) InputDevices* platformInput() { return shell_stub::input; }

__attribute__((weak)) bool musicYieldedToEditor = false;
__attribute__((weak)) int musicRequest = 0;
__attribute__((weak)) std::uint32_t levelProgress = 0;
__attribute__((weak)) bool levelProgressChanged = false;
__attribute__((weak)) std::uint32_t bossProgress = 0;
__attribute__((weak)) bool bossProgressChanged = false;
__attribute__((weak)) int levelNumber = -1;
__attribute__((weak)) int themeNumber = 17;
__attribute__((weak)) bool hubMusic = false;
