// The key bindings and their file "keltv103.key": 68 bytes, no header.
#include <string>

#include "game/core/controls.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/saves/save_files.h"
#include "game/saves/saves.h"

namespace {

constexpr std::size_t kBindingsFileSize = 68;

// The file's order: each player's 15 first actions per device, then each
// player's two last ones per device.
template <typename F>
void forEachStoredCode(F&& each) {
  for (int p = 0; p < 2; ++p)
    for (int d = 0; d < 2; ++d)
      for (int a = 0; a < 15; ++a) each(p, a, d);
  for (int p = 0; p < 2; ++p)
    for (int d = 0; d < 2; ++d)
      for (int a = 15; a < 17; ++a) each(p, a, d);
}

}  // namespace

void setKeyBindsPath() {
  keyBindings.path = "keltv103.key";
  keyBindings.loadRequest = startUserFileLoad(keyBindings.path);
}

bool loadBinds_Check() { return loadComplete(keyBindings.loadRequest); }

bool loadBinds() {
  assertLoadComplete(loadBinds_Check(), "loadBinds_Check()");
  const std::shared_ptr<UserDataQuery> request = std::move(keyBindings.loadRequest);
  if (!loadFound(request)) {
    logLine("keltv103.key not found.  loading default keys!" + refusalNote(request));
    setDefaultKeyBinds(0);
    setDefaultKeyBinds(1);
    return false;
  }
  logLine("keltv73alpha.opt found!");
  SaveReader in(loadedBytes(*request));
  const std::size_t size = request->data.size();
  // A file cut short is bad like one with a zero key.
  bool bad = size < kBindingsFileSize;
  std::string why = bad ? "keltv103.key is cut short at " + std::to_string(size) + " bytes" : std::string();
  std::size_t at = 0;
  int strayButton = -1;  // the offset of the first controller code no button has
  forEachStoredCode([&](int p, int a, int d) {
    // Once the first player's part is bad the rest is not looked at.
    if (bad) return;
    const std::uint8_t code = in.u8();
    if (d == 0 && code == 0) {
      bad = true;
      why = "keltv103.key has keyboard code 0 at byte " + std::to_string(at);
      return;
    }
    if (d == 1 && code >= kControllerButtonCount && strayButton < 0) strayButton = static_cast<int>(at);
    ++at;
    keyBindings
        .players[static_cast<std::size_t>(p)][static_cast<std::size_t>(a)][static_cast<std::size_t>(d)] =
        code;
  });
  if (bad) {
    logLine("keltv73alpha.key contains bad keys. (maybe the version changed?) loading default keys! (" + why +
            ")");
    setDefaultKeyBinds(0);
    setDefaultKeyBinds(1);
    return true;
  }
  // Damage the file format lets through is loaded as it is, and said.
  if (strayButton >= 0)
    logLine("keltv103.key has controller codes no button has (the first at byte " +
            std::to_string(strayButton) + "); loaded as they are, rebind them on the controls page");
  if (size > kBindingsFileSize) logLine("keltv103.key is longer than 68 bytes; its first 68 bytes are read");
  return true;
}

void saveKeyBinds() {
  SaveWriter out;
  forEachStoredCode(
      [&](int p, int a, int d) { out.u8(static_cast<std::uint32_t>(keyBindings.code(p, a, d))); });
  writeUserFile(keyBindings.path, out, "ERROR: save called but save path has not been set :(");
}

void setDefaultKeyBinds(int player) {
  auto& bindings = keyBindings.players[player == 1 ? 1 : 0];
  for (int a = 0; a < KeyBindings::kActions; ++a)
    bindings[static_cast<std::size_t>(a)] = {kDefaultKeyBindings[a][0], kDefaultKeyBindings[a][1]};
  requestDeferredAction(1);
}

bool rebindKey(int action, int device, int code, int player) {
  if (action < 0 || action >= KeyBindings::kActions) return false;
  // The file keeps one byte per code and rejects a zero key, so such a code
  // would cost every binding at the next start.
  if (code < 0 || code > 255 || (device == 0 && code == 0)) return false;
  auto& table = keyBindings.players[player == 1 ? 1 : 0];
  const std::size_t d = device == 0 ? 0 : 1;
  const auto at = [&](int a) -> std::int32_t& { return table[static_cast<std::size_t>(a)][d]; };
  const std::int32_t old = at(action);
  const auto movementHolds = [&] {
    for (int a = 0; a < 4; ++a)
      if (at(a) == code) return true;
    return false;
  };
  if (action == 12 || action == 13 || action == 16) {
    if (movementHolds()) return false;
    if (at(12) == code && action != 12) at(12) = old;
    if (at(13) == code && action != 13) at(13) = old;
  } else {
    if (action < 4 && (at(12) == code || at(13) == code || at(14) == code)) return false;
    for (int a = 0; a <= 10; ++a)
      if (a != action && at(a) == code) at(a) = old;
    if (action != 14 && at(14) == code) at(14) = old;
    if (action != 15 && at(15) == code) at(15) = old;
  }
  at(action) = code;
  requestDeferredAction(1);
  return true;
}

KeyBindings& keyBindingTable() { return keyBindings; }
