// The option pages' side of the options: entry tables, stepping the working
// copy, and applying it with the change code the menu turns into a command.
#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/saves/saves.h"

namespace {
struct Range {
  double low, high, step;
  bool wrap;
};

int changeCode(int id) {
  switch (id) {
    case 0:
    case 1: return 8;
    case 2:
    case 3: return 5;
    case 4:
    case 19: return 9;
    case 6:
    case 21: return 11;
    case 7:
    case 22: return 6;
    case 9:
    case 15:
    case 32:
    case 34: return 13;
    case 17:
    case 18: return 12;
    case 23: return 32;
    case 25:
    case 26: return 37;
    case 49: return 27;
    case 51: return 28;
    case 53: return 29;
    case 54:
    case 55: return 30;
    default: return 0;
  }
}

bool rangeOf(int id, Range& r) {
  switch (id) {
    case 1: r = {0, 3, 1, true}; return true;
    case 2: r = {0, 200, 10, false}; return true;
    case 3: r = {0, 100, 10, false}; return true;
    case 7:
    case 22: r = {5, 95, 10, false}; return true;
    case 8: r = {0, 1, 0.1, false}; return true;
    case 9: r = {0.3, 2.5, 0.1, false}; return true;
    case 15:
    case 17:
    case 18:
    case 27:
    case 67: r = {0, 2, 1, true}; return true;
    case 16: r = {0, 2, 2, true}; return true;
    case 32: r = {0, 100, 10, false}; return true;
    case 34: r = {0, 3, 1, true}; return true;
    case 39: r = {0, 10, 1, true}; return true;
    case 62: r = {1, 10, 1, false}; return true;
    default: return false;
  }
}

double stepWrapped(double v, int sign, double count) {
  if (count <= 0) return v;
  double n = std::fmod(v + sign, count);
  if (n < 0) n += count;
  return n;
}
}  // namespace

bool Options::isToggle(int id) {
  switch (id) {
    case 4:
    case 5:
    case 6:
    case 10:
    case 11:
    case 12:
    case 19:
    case 20:
    case 21:
    case 24:
    case 25:
    case 26:
    case 28:
    case 29:
    case 30:
    case 31:
    case 33:
    case 35:
    case 36:
    case 40:
    case 41:
    case 48:
    case 63:
    case 64:
    case 65: return true;
    default: return false;
  }
}

void Options::buildMenuEntries() {
  auto entry = [](std::string_view key, int id, int widget, int parameter, int column, int row) {
    return OptionEntry{textByKey(key), id, widget, parameter, column, row};
  };
  mainEntries = {entry("ossreso", 0, 4, 0, 0, 0),       entry("ossdisplaymode", 1, 1, 0, 0, 1),
                 entry("ossgfxq", 16, 1, 0, 0, 2),      entry("osslanguage", 23, 1, 0, 0, 3),
                 entry("ossmusic", 2, 2, 0, 1, 0),      entry("osssound", 3, 2, 0, 1, 1),
                 entry("ossccp1", 77, 0, 3, 2, 0),      entry("ossccp2", 78, 0, 4, 2, 1),
                 entry("osshidenums", 11, 1, 0, 2, 2),  entry("osshideitem", 12, 1, 0, 2, 3),
                 entry("osshdt", 15, 1, 0, 2, 4),       entry("ossshake", 8, 3, 0, 3, 0),
                 entry("ossruntime", 10, 1, 0, 3, 1),   entry("ossdefaults", 13, 0, 16, 3, 2),
                 entry("ossnukesave", 14, 0, 31, 3, 3), entry("ossadvancedoptions", 81, 0, 52, 3, 4),
                 entry("menu_unstuck", 68, 0, 39, 3, 5)};
  for (int p = 0; p < 2; ++p)
    controlEntries[p] = {
        entry("ossquickdrop", p ? 19 : 4, 1, 0, 0, 0), entry("ossdoubletapdash", p ? 20 : 5, 1, 0, 0, 1),
        entry("osspowersel", p ? 18 : 17, 3, 0, 0, 2), entry("ossdeadzone", p ? 22 : 7, 2, 0, 0, 3),
        entry("ossarcadetest", p ? 21 : 6, 1, 0, 0, 4)};
  static constexpr std::pair<const char*, int> kAdvanced[] = {
      {"ossgfxbloom", 27},        {"ossgfxdistort", 28},     {"ossgfxbossfade", 29},
      {"osshidesplosions", 30},   {"osshideenemyparts", 31}, {"osshideforegrounds", 33},
      {"ossloadscreenspeed", 36}, {"ossmutevoices", 35},     {"ossdisabledracoupcharge", 63},
      {"ossautocharge", 64}};
  advancedEntries.clear();
  int row = 0;
  for (const auto& [key, id] : kAdvanced) advancedEntries.push_back(entry(key, id, 2, 0, 0, row++));
  advancedEntries.push_back(entry("ossuiopacity", 32, 2, 0, 0, 11));
  advancedEntries.push_back(entry("ossuis", 9, 2, 0, 0, 12));
  advancedEntries.push_back(entry("osscontrollericontype", 34, 2, 0, 0, 13));
  advancedEntries.push_back(entry("ossmakermode", 67, 2, 0, 0, 14));
}

void Options::setDefaults(bool full) {
  const double language = working[23], display = working[1];
  working.fill(0);
  working[0] = 1000;
  working[2] = working[3] = 50;
  working[7] = working[22] = 45;
  working[8] = 0.5;
  working[9] = 1.0;
  working[16] = working[27] = 2;
  working[28] = 1;
  working[32] = 100;
  working[39] = 8;
  working[54] = working[55] = 255;
  working[62] = 1;
  working[63] = working[64] = 1;
  if (!full) {
    working[23] = language;
    working[1] = display;
  } else {
    working[1] = 1;
  }
}

void Options::adjust(int id, int direction) {
  if (id < 0 || id >= kOptionIds) return;
  double& w = working[static_cast<std::size_t>(id)];
  const int sign = direction == 0 || direction == 3 ? -1 : 1;
  if (isToggle(id)) {
    w = w != 0 ? 0 : 1;
    return;
  }
  if (id == 0) {
    const auto count = platform ? platform->getDisplayModes().size() : 0;
    if (count == 0) {
      logLine("ERROR: NO RESOLUTIONS DETECTED");
      return;
    }
    w = stepWrapped(std::min(w, static_cast<double>(count - 1)), sign, static_cast<double>(count));
    return;
  }
  if (id == 23) {
    w = stepWrapped(w, sign, static_cast<double>(languageNames.size()));
    return;
  }
  if (id == 54 || id == 55) {
    w = stepWrapped(w, sign, static_cast<double>(controllerCount() + 1));
    return;
  }
  Range r;
  if (!rangeOf(id, r)) return;
  if (r.wrap) {
    const double n = std::round((r.high - r.low) / r.step) + 1;
    w = r.low + stepWrapped(std::round((w - r.low) / r.step), sign, n) * r.step;
  } else {
    w = std::clamp(std::round((w + sign * r.step) * 1000) / 1000, r.low, r.high);
  }
}

int Options::apply() {
  int code = 0;
  for (int id = 0; id < kOptionIds; ++id) {
    const auto i = static_cast<std::size_t>(id);
    if (working[i] == applied[i]) continue;
    applied[i] = working[i];
    if (code == 0) code = changeCode(id);
  }
  resolutionIndex = static_cast<int>(applied[0]);
  windowMode = static_cast<int>(applied[1]);
  volumePriority = static_cast<std::int16_t>(applied[2]);
  volumeSfx = static_cast<std::int16_t>(applied[3]);
  language = static_cast<int>(applied[23]);
  return code;
}
