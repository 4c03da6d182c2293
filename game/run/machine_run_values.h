// The run values that machines read; the run rules fill them at the run's
// start and as the run goes on.
#pragma once

struct MachineRunValues {
  bool slotLuck = false;  // an item's effect: every slot spin pays
  bool runStarted = false;
  bool finalStage = false;
  int hubTokens = 0;  // tokens gained in the hub
  bool playsCharacter2or3 = false, playsOtherCharacter = false;
};
inline MachineRunValues machineRunValues;

// Copies the party's characters in; a fresh run (`freshRun`) also marks the
// run started and drops the slot luck of an earlier run's item.
void syncMachineRunValues(bool freshRun);
// A token gained while the run is in the hub (level number 0) counts
// towards the hub's token price.
void noteTokenGained();
