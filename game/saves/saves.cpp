#include "game/saves/saves.h"

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/saves/save_files.h"

namespace {
std::shared_ptr<UserDataQuery> runSaveRequest;
bool runSaveRequested = false;
}  // namespace

bool RunSave::startLoad() {
  if (!runSaveRequested) {
    runSaveRequested = true;
    runSaveRequest = startUserFileLoad("kelt.run");
  }
  return true;
}

int RunSave::loadProbe() {
  const auto& q = runSaveRequest;
  if (!q) return 0;
  if (q->state < 2) return 1;
  return q->state == 3 ? 2 : 3;
}

bool loadOptions_Check() { return loadComplete(options.loadRequest); }

std::int32_t getPotentia() { return (gameMode == 5 ? potentiaCampaign : potentiaStandard).amount; }

bool writeRunSave() {
  saveActivitySignal = 2;
  return true;
}
void writeCampaignSave() { saveActivitySignal = 2; }

void RunSave::remove(bool) {
  if (!platform) return;
  platform->deleteUserFile("kelt.run");
  platform->deleteUserFile("kelt.rnx");
}

bool isThereSaveData() {
  if (!platform) return false;
  return platform->loadUserFile("kelt.run")->state == 2;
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

bool RunSave::load() { return loadProbe() == 3; }
