#include "game/saves/saves.h"

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/saves/save_files.h"

bool loadOptions_Check() { return loadComplete(options.loadRequest); }

std::int32_t getPotentia() { return (gameMode == 5 ? potentiaCampaign : potentiaStandard).amount; }

void writeCampaignSave() { saveActivitySignal = 2; }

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
