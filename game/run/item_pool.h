// The item pools built from the pickup kinds and the unlock state.
#pragma once
#include <array>
#include <string>

#include "game/run/run_rules.h"

// The icon file of each item id; empty for ids without a kind.
inline std::array<std::string, 930> itemIconNames;
// Rebuilds every pool, the level pool, the prototype pools and lists A and B
// from the unlock state and the active run modifiers.
void rebuildItemPool();
// Sets `arsenalComplete` and unlocks "ACH_ARSENAL" once every item of list B
// has been discovered.
void checkCompleteCollection();
// A player picked up or bought the item: its discovered flag, which the
// unlock save stores (ids 1-511; the others have none).
void markItemDiscovered(int id);
// The save wipe: no item discovered or collected and no foe met, the pool
// counters cleared.
void resetItemPool();
