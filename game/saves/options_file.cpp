// The options' values, their defaults and the options file "Zarn_opt001.opt".
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/net/chunk_service.h"
#include "game/saves/save_files.h"
#include "game/saves/saves.h"

namespace {

constexpr std::size_t kOptionsFileSize = 81;
constexpr int kLanguageCount = 10;

std::size_t slot(int id) { return static_cast<std::size_t>(id); }

// One part per stored option, in file order (id 62 has no byte), then the
// remembered character.
const std::vector<FilePart>& optionParts() {
  static const std::vector<FilePart> parts = [] {
    static std::array<std::string, 77> names;
    std::vector<FilePart> list;
    for (int id = 0; id <= 76; ++id) {
      if (id == 62) continue;
      names[list.size()] = "option " + std::to_string(id);
      list.push_back({names[list.size()], list.size() + 5});
    }
    list.push_back({"remembered character", kOptionsFileSize});
    return list;
  }();
  return parts;
}

int platformLanguage() {
  const int l = platform ? platform->getLanguage() : 0;
  return l >= 0 && l < kLanguageCount ? l : 0;
}

// The stored value of an option byte, by the option's read rule; false for
// the slots that are read and dropped.
bool readOptionByte(int id, std::uint8_t b, double& out) {
  switch (id) {
    case 0:
    case 2:
    case 3:
    case 15:
    case 16:
    case 17:
    case 18:
    case 27:
    case 32:
    case 54:
    case 55: out = b; return true;
    // Indexes into fixed lists: a value past the list is a damaged file.
    case 1: out = b <= 3 ? b : 1; return true;
    case 23: out = b < kLanguageCount ? b : platformLanguage(); return true;
    case 39: out = b <= 10 ? b : 8; return true;
    case 7:
    case 22: out = std::clamp<int>(b, 5, 95); return true;
    case 8:
    case 9: out = b / 100.0; return true;
    case 24: out = b != 0; return true;
    case 34: out = b > 3 ? 0 : b; return true;
    case 49: out = 0; return true;
    case 67: out = b > 2 ? 0 : b; return true;
    default:
      if (Options::isToggle(id)) {
        out = b == 1;
        return true;
      }
      return false;
  }
}

// The byte an option is stored as.
std::uint8_t optionByte(int id, double v) {
  if (Options::isToggle(id)) return v != 0;
  switch (id) {
    case 8:
    case 9: return static_cast<std::uint8_t>(static_cast<int>(v * 100));
    case 49: return 0;
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
    case 15:
    case 16:
    case 17:
    case 18:
    case 22:
    case 23:
    case 27:
    case 32:
    case 34:
    case 39:
    case 54:
    case 55:
    case 67: return static_cast<std::uint8_t>(static_cast<std::int64_t>(v));
    default: return 0;
  }
}

}  // namespace

void Options::publish() {
  resolutionIndex = static_cast<int>(applied[0]);
  displayMode = static_cast<int>(applied[1]);
  musicVolume = static_cast<std::int16_t>(applied[2]);
  soundVolume = static_cast<std::int16_t>(applied[3]);
  deadZone = {static_cast<std::int16_t>(applied[7]), static_cast<std::int16_t>(applied[22])};
  language = static_cast<int>(applied[23]);
  bloomLevel = static_cast<int>(applied[27]);
  distortion = applied[28] != 0;
  // The advanced page's boss fade switch: on draws the fade at a level's end.
  endFadeOff = applied[29] == 0;
  hideExplosions = applied[30] != 0;
  fastLoadScreen = applied[36] != 0;
  forceLevel = static_cast<int>(applied[62]);
  arcadeControls = {static_cast<std::uint8_t>(applied[6] != 0), static_cast<std::uint8_t>(applied[21] != 0)};
  invulnerable = applied[40] != 0;
  screenShakeScale = static_cast<float>(applied[8]);
  postEffects = effectsLevel = static_cast<int>(applied[16]);
  // The online-chunk setting decides whether a level asks the chunk service
  // at all, and for which chunks.
  chunkServiceSetup.onlineChunkMode = static_cast<int>(applied[67]);
  // The level load type of the debug page is the start-stage option: its
  // first eight values each start every level in one stage.
  if (static_cast<int>(applied[39]) != publishedLevelLoadType) {
    publishedLevelLoadType = static_cast<int>(applied[39]);
    stageOverrideChoice = publishedLevelLoadType;
    stageOverride = stageOverrideChoice >= 0 && stageOverrideChoice <= 7;
  }
}

void Options::setDisplayMode(int mode) {
  applied[1] = working[1] = mode;
  publish();
}

void Options::init(int width, int height) {
  desktopWidth = width;
  desktopHeight = height;
  applied[0] = 1000;
  rememberedCharacter = 0;
  displayModeFallback = false;
  resetPlayerControls(0);
  resetPlayerControls(1);
  working = applied;
  setPath(width, height);
}

void Options::setPath(int width, int height) {
  path = "Zarn_opt001.opt";
  desktopWidth = width;
  desktopHeight = height;
  loadRequest = startUserFileLoad(path);
}

bool Options::load() {
  assertLoadComplete(loadComplete(loadRequest), "loadOptions_Check()");
  const std::shared_ptr<UserDataQuery> request = std::move(loadRequest);
  if (!loadFound(request)) {
    logLine("Zarn_opt001.opt not found.  loading default options!" + refusalNote(request));
    setDefaults(true);
    return false;
  }
  logLine("Zarn_opt001.opt found!");
  const std::span<const std::uint8_t> bytes = loadedBytes(*request);
  SaveReader in(bytes);
  const std::uint8_t version = in.version();
  if (version == 0 && !in.isShort()) {
    logLine("Zarn_opt001.opt contains an old version save file (older than v001).  loading defaults...");
    setDefaults(true);
    return false;
  }
  // A file of another length keeps every option whose byte it holds; the
  // others take the defaults, as for a missing file.
  const auto& parts = optionParts();
  const std::size_t kept = partsWithin(parts, bytes.size());
  if (bytes.size() != kOptionsFileSize) reportUnevenFile(path, bytes, kOptionsFileSize, parts);
  if (kept == 0) {
    setDefaults(true);
    return false;
  }
  if (kept < parts.size())
    setDefaults(true);
  else
    applied[63] = applied[64] = 0;
  for (std::size_t i = 0; i + 1 < parts.size() && i < kept; ++i) {
    const int id = i < 62 ? static_cast<int>(i) : static_cast<int>(i) + 1;
    double v;
    const std::uint8_t b = in.u8();
    if (readOptionByte(id, b, v)) applied[slot(id)] = v;
  }
  if (platform && !platform->getDisplayModes().empty())
    applied[0] = std::min(applied[0], static_cast<double>(platform->getDisplayModes().size() - 1));
  if (version < 2) applied[63] = 1;
  applied[24] = 0;
  if (applied[1] == 0) fitResolution();
  if (kept == parts.size()) rememberedCharacter = in.u8();
  // A controls reset before the first edit syncs the saved volumes back
  // live; they must be the loaded ones, or it would mute the game.
  savedVolumes = {applied[2], applied[3]};
  publish();
  return true;
}

void Options::loadAndSync() {
  if (!load()) applied[0] = 1000;
  working = applied;
  working[62] = 1;
  bossTestRequested = false;
  publish();
}

void saveopt() {
  SaveWriter out;
  out.header(2);
  for (int id = 0; id <= 76; ++id)
    if (id != 62) out.u8(optionByte(id, options.applied[slot(id)]));
  out.u8(options.rememberedCharacter);
  writeUserFile(options.path, out, "ERROR: saveopt called but save path has not been set :(");
}

void Options::setDefaults(bool full) {
  static constexpr std::pair<int, double> kDefaults[] = {
      {2, 50}, {3, 50}, {8, 0.5}, {9, 1},    {10, 0},   {11, 0}, {12, 0}, {15, 0},
      {16, 2}, {24, 0}, {27, 2},  {28, 1},   {29, 0},   {30, 0}, {31, 0}, {32, 100},
      {33, 0}, {34, 0}, {35, 0},  {36, 0},   {39, 8},   {40, 0}, {41, 0}, {48, 0},
      {49, 0}, {51, 0}, {53, 0},  {54, 255}, {55, 255}, {63, 1}, {64, 1}, {67, 0}};
  for (const auto& [id, value] : kDefaults) applied[slot(id)] = value;
  if (full) {
    applied[1] = 1;
    applied[23] = platformLanguage();
  }
  savedVolumes = {50, 50};
  syncWorking();
}

void Options::resetPlayerControls(int player) {
  const bool second = player == 1;
  applied[slot(second ? 18 : 17)] = 0;
  for (int id : {4, 5, 6, 25}) applied[slot(second ? (id == 25 ? 26 : id + 15) : id)] = 0;
  applied[slot(second ? 22 : 7)] = 45;
  syncWorking();
}

void Options::syncWorking() {
  working = applied;
  working[2] = applied[2] = savedVolumes[0];
  working[3] = applied[3] = savedVolumes[1];
  publish();
}

bool Options::previewVolumes() {
  const bool changed = working[2] != applied[2] || working[3] != applied[3];
  applied[2] = working[2];
  applied[3] = working[3];
  publish();
  return changed;
}

void Options::setRememberedCharacter(int index) {
  rememberedCharacter = static_cast<std::uint8_t>(index);
  requestDeferredAction(2);
}

std::string Options::soundTestPath() const {
  const double i = applied[49];
  if (i < 0 || i >= static_cast<double>(soundTests.size())) return {};
  return soundTests[static_cast<std::size_t>(i)].chunkPath;
}

// In windowed mode the resolution steps down (from the first mode to the
// last) until a mode fits the desktop; with none fitting it stays.
void Options::fitResolution() {
  if (!platform) return;
  const auto& modes = platform->getDisplayModes();
  const double start = applied[0];
  const auto fits = [&](double index) {
    const auto& m = modes[static_cast<std::size_t>(index)];
    return m.width <= desktopWidth && m.height <= desktopHeight;
  };
  double index = start;
  for (int tries = 0; tries < 1000 && index >= 0 && index < static_cast<double>(modes.size()) && !fits(index);
       ++tries)
    index = index == 0 ? static_cast<double>(modes.size()) - 1 : index - 1;
  if (index >= 0 && index < static_cast<double>(modes.size()) && !fits(index)) index = start;
  applied[0] = index;
}
