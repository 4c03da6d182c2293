#include "game/saves/saves.h"

#include <vector>

#include "game/core/controls.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "platform/win32/crt.h"
#include "platform/win32/files.h"

namespace {
bool runSaveDealtWith = false;
TextTable pendingTexts, liveTexts;

std::shared_ptr<UserDataQuery> load(const char* name) {
  return platform ? platform->loadUserFile(name) : nullptr;
}
}  // namespace

void Options::setDefaults(int, int) {
  windowMode = windowModeShown = 0;
  resolutionIndex = 0;
  volumePriority = volumeSfx = 100;
  deadZone = {50, 50};
  centredAxis = {};
  slotLayout = {};
  saveLoads.opt = load("Zarn_opt001.opt");
}

namespace {
void setDefaultBindings(int player) {
  auto& bindings = keyBindings.players[player == 1 ? 1 : 0];
  for (int a = 0; a < KeyBindings::kActions; ++a)
    bindings[a] = {kDefaultKeyBindings[a][0], kDefaultKeyBindings[a][1]};
}
}  // namespace

bool Options::bindInput(int action, int device, int code, int player) {
  constexpr int kEscape = 1, kPauseAction = 14;
  if (action < 0 || action >= KeyBindings::kActions) return false;
  if (device == 0 ? (code <= 0 || code > 255 || (code == kEscape && action != kPauseAction))
                  : (code < 0 || code > 31))
    return false;
  keyBindings.players[player == 1 ? 1 : 0][static_cast<std::size_t>(action)][device == 0 ? 0 : 1] = code;
  requestDeferredAction(1);
  return true;
}

void Options::resetPadSettings(int player) {
  const std::size_t p = player == 1 ? 1 : 0;
  deadZone[p] = 50;
  centredAxis[p] = 0;
  slotLayout[p] = 0;
  requestDeferredAction(2);
}

void Options::resetKeyBindings(int player) {
  setDefaultBindings(player);
  requestDeferredAction(1);
}

bool startRunSaveLoad() {
  if (!runSaveDealtWith) {
    runSaveDealtWith = true;
    saveLoads.runSave = load("kelt.run");
    if (platform) platform->syncUserStorage();
  }
  return true;
}

void startUnlockSaveLoad() {
  saveLoads.unlock = load("Zarnv001.sav");
  saveLoads.unlockParent = load("../Zarnv001.sav");
}

void startStatsLoad() { saveLoads.stats = load("keltv90.stat"); }
void startBindsLoad() { saveLoads.binds = load("keltv103.key"); }

int probeRunSave() {
  const auto& q = saveLoads.runSave;
  if (!q) return 0;
  if (q->state < 2) return 1;
  return q->state == 3 ? 2 : 3;
}

void applyUnlockSave() {}
// The bindings file is not read yet: both players start on the defaults.
void loadBinds_Check() {
  setDefaultBindings(0);
  setDefaultBindings(1);
}
void loadStats_Check() {}

void writeUnlockSave() { saveIndicator = 2; }
void saveBinds() { saveIndicator = 2; }
void saveopt() { saveIndicator = 2; }
void writeStats() { saveIndicator = 2; }
bool writeRunSave() {
  saveIndicator = 2;
  return true;
}
void writeCampaignSave() { saveIndicator = 2; }

void RunSave::remove(bool) {
  if (!platform) return;
  platform->deleteUserFile("kelt.run");
  platform->deleteUserFile("kelt.rnx");
}

bool isThereSaveData() {
  if (!platform) return false;
  return platform->loadUserFile("kelt.run")->state == 2;
}

void registerTextKeys() {}

void loadTextTable(const std::string& path, int language) {
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(win32::resolvePath(platformFilePath(path)).string(), bytes,
                       win32::kMaxDataFileBytes)) {
    logLine("ERROR: os file read failed.  exiting :(");
    fatalExit();
  }
  readTextTable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), language,
                pendingTexts, textTableList);
}

void readTextTable(std::string_view text, int language, TextTable& texts, std::vector<std::string>& keys) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool header = true;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    if (i == start) continue;
    const std::string_view line = text.substr(start, i - start);
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string_view> cells;
    std::size_t c = 0;
    while (c < line.size()) {
      while (c < line.size() && line[c] == '|') ++c;
      const std::size_t s = c;
      while (c < line.size() && line[c] != '|') ++c;
      if (c > s) cells.push_back(line.substr(s, c - s));
    }
    if (cells.empty()) continue;
    const std::size_t cell = 1 + static_cast<std::size_t>(language);
    std::string value;
    if (cell < cells.size()) {
      bool pendingBreak = false;
      for (char ch : cells[cell]) {
        if (ch == '#') {
          pendingBreak = !value.empty();
          continue;
        }
        if (pendingBreak) value += '\n';
        pendingBreak = false;
        value += ch;
      }
    }
    texts[std::string(cells[0])] = crt::widen(value);
    keys.emplace_back(cells[0]);
  }
}

void TextTables::rebuildLookups() { liveTexts = pendingTexts; }

void DebugMenu::buildTexts(Options& o, int, int) {
  ++builds;
  texts.clear();
  for (const auto& key : o.debugMenuList) texts.push_back(crt::widen(key));
}

int Campaign::countLevelsWithBit2() {
  if (currentSlot < 0 || currentSlot > 2) return 0;
  int n = 0;
  for (const std::uint32_t flags : slots[static_cast<std::size_t>(currentSlot)].levelFlags)
    n += (flags & 4u) != 0;
  return n;
}

void Campaign::markLevelBit0(int level) {
  if (currentSlot < 0 || currentSlot > 2 || level < 0) return;
  auto& flags = slots[static_cast<std::size_t>(currentSlot)].levelFlags;
  if (flags.size() <= static_cast<std::size_t>(level)) flags.resize(static_cast<std::size_t>(level) + 1);
  flags[static_cast<std::size_t>(level)] |= 1u;
}

bool Campaign::levelBit(int level, unsigned bit) {
  if (currentSlot < 0 || currentSlot > 2 || level < 0) return false;
  const auto& flags = slots[static_cast<std::size_t>(currentSlot)].levelFlags;
  return static_cast<std::size_t>(level) < flags.size() &&
         (flags[static_cast<std::size_t>(level)] >> bit & 1u);
}

void Campaign::markLevelBit1(int level) {
  if (currentSlot < 0 || currentSlot > 2 || level < 0) return;
  auto& flags = slots[static_cast<std::size_t>(currentSlot)].levelFlags;
  if (flags.size() <= static_cast<std::size_t>(level)) flags.resize(static_cast<std::size_t>(level) + 1);
  flags[static_cast<std::size_t>(level)] |= 2u;
}

bool RunSave::load() { return probeRunSave() == 3; }

std::u16string textById(int id) { return textByKey(std::to_string(id)); }

std::u16string textByKey(std::string_view key) {
  const auto it = liveTexts.find(key);
  return it == liveTexts.end() ? u"ERRSTR" : it->second;
}
