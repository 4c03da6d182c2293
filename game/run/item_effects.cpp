/*
 * Turns a taken item into a change of state, either on the player who took it or in globals shared
 * by the whole run. The flags set here stay set until another call clears them: slowedMechanisms
 * in clearRunItemEffects, slotLuck in syncMachineRunValues on a fresh run.
 */
#include "game/run/item_effects.h"

#include "game/core/game_globals.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"

void applyRunItemEffect(sPlayer& p, int itemId) {
  switch (itemId) {
    // Adds up, so two of them give 6; the other cases set a flag, which a second copy leaves as it
    // is.
    case kItemMoreEnemies: p.extraEnemies += 3; break;
    case kItemSlowMechanisms: runValues.slowedMechanisms = true; break;
    case kItemRoomItem: runValues.itemRoomFlag = true; break;
    case kItemSlotLuck: machineRunValues.slotLuck = true; break;
    case kItemMap: p.mapItem = true; break;
    case kCurseFrailty: p.damageLowersMaxHp = true; break;
    case kCurseTougherBosses: runMarks.tougherEnemiesCurse = true; break;
    default: break;
  }
}

void clearRunItemEffects() { runValues.slowedMechanisms = false; }

bool isSpecialItem(int id) {
  // Checked while id is still signed, since the cast would turn -1 into a huge index.
  if (id < 0 || id >= static_cast<int>(itemSpecialFlagA.size())) return false;
  const auto i = static_cast<std::size_t>(id);
  return itemSpecialFlagA[i] || itemSpecialFlagB[i];
}

std::int64_t hazardFactor() {
  switch (skullValue(kHazardModifier)) {
    case 1: return 3;
    case 2: return 6;
    case 3: return 9999;
    default: return 1;
  }
}

void syncMachineRunValues(bool freshRun) {
  machineRunValues.playsCharacter2or3 = runRules.runParty.character2or3;
  machineRunValues.playsOtherCharacter = runRules.runParty.otherCharacter;
  // A later level of the same run stops here and keeps its slot luck.
  if (!freshRun) return;
  machineRunValues.runStarted = true;
  machineRunValues.slotLuck = false;
}

void noteTokenGained() {
  if (currentLevel.levelNumber == 0) ++machineRunValues.hubTokens;
}
