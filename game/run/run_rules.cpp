#include "game/run/run_rules.h"

#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "platform/win32/files.h"

namespace {
void requireFile(const char* path, const char* message) {
  std::vector<std::uint8_t> bytes;
  if (win32::readFile(win32::resolvePath(path).string(), bytes)) return;
  logLine(message);
  fatalExit();
}
}  // namespace

void loadItemTextsPrimary(int) { requireFile("data/c.bin", "ERROR: pickup file read failed.  exiting :("); }
void loadItemTextsSecondary(int) { requireFile("data/c.bin", "ERROR: pickup file read failed.  exiting :("); }
void loadRunModifierNames(int) { requireFile("data/sku.bin", "ERROR: sku file read failed.  exiting :("); }

bool isSkullActive(int index) { return index >= 0 && index < 64 && (skullMask >> index) & 1u; }
std::uint64_t activeSkullMask() { return skullMask; }
void setSkullsFromMask(std::uint64_t mask) { skullMask = mask & ((1u << 17) - 1); }
void clearSkulls() { skullMask = 0; }

void Skull::syncServiceDate(bool weekly) {
  std::int64_t time = 0;
  if (!getServerTime(time)) return;
  std::tm date = gmtimeCopy(time);
  // The weekly set changes on Wednesdays.
  for (int steps = 0; weekly && date.tm_wday != 3 && steps < 28; ++steps) {
    time -= 6 * 3600;
    date = gmtimeCopy(time);
  }
  serviceDate = date;
}

void initNumericTables() {}
void buildPickupKinds() {}
void buildSkullTable() {}
void loadMemoryIndexIcons() {}
void clearLevelWorld(int) {}

int difficultyLevel() {
  int level = levelNumber + (isSkullActive(14) ? 2 : 0);
  if (isGameMode6to9or11() && level < 2) level = 2;
  return level;
}

bool isGameMode4Flagged() { return gameMode == 4 && mode4Value != 0; }
