/*
 * Tells whether the options load has finished, and reads the potentia and memoria amounts from the
 * campaign or standard bank by game mode.
 */
#include "game/saves/saves.h"

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/saves/save_files.h"

// Also true with no request held or after a failed load, so it doesn't show that a file was found.
bool loadOptions_Check() { return loadComplete(options.loadRequest); }

std::int32_t getPotentia() {
  return (playMode.gameMode == kGameModeCampaign ? progressBanks.potentiaCampaign
                                                 : progressBanks.potentiaStandard)
      .amount;
}
std::int32_t memoriaCount() {
  return (playMode.gameMode == kGameModeCampaign ? progressBanks.memoriaCampaign
                                                 : progressBanks.memoriaStandard)
      .amount;
}
