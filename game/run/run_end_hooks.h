// The hooks the run's end calls above the run rules.
#pragma once

class sPlayer;

// What the run's end needs of the code above the run rules; the level
// generation sets them.
struct RunRuleHooks {
  void (*teleportOut)(sPlayer& player) = nullptr;  // with the "out" animation
  // The won run's handler (its results page); the program's top sets it.
  void (*wonRun)() = nullptr;
};
inline RunRuleHooks runRuleHooks;
