// The level rules' part that concerns arena doors and barriers: players
// pushing boss gates open, the peers' gate lines, force walls and the
// endgame zone.
#pragma once
#include <cstdint>

#include "game/core/unit_kinds.h"
#include "game/objects/boss_gate.h"
#include "game/world/world_lists.h"

class sPlayer;

// Every boss gate of the level (object type 176, filed among the loose
// objects or the machines).
template <class F>
void forEachBossGate(F&& f) {
  for (auto* list : {&worldLists.looseObjects, &worldLists.machines})
    for (sObj* o : *list)
      if (o && o->kind == kObjBossGate)
        if (auto* gate = dynamic_cast<BossGate*>(o)) f(*gate);
}

// Each frame: boss gates (flag 0x1) that every living player pushes open; a
// client reports its own player's pushing with "br %d 1" and "br %d 0", the
// host answers "bo %d %d".
void activatebossgate();
// Opens the pushed gate, else the leftmost gate of the kind and pair id,
// else the leftmost of all; false when there is none.
bool openPushedBossGate(std::int32_t kind, std::int32_t param);
// The host's "bo" line on a client: the gate pair to open, taken by the
// client's next boss-gate pass.
void readBossGateOpen(std::int32_t kind, std::int32_t param);
// A player's contacts with force walls (a hit effect and a text at most
// once a second) and the endgame zone (the run ends once).
void touchBarriers(sPlayer& player);
// The "minilock" line and the chase trigger: closes (non-zero) or opens
// every miniboss gate of the level.
void lockMinibossGates(int value);
// The peer's "minilock" line: the lock, and with 0 in theme 6 the level's
// progress step 3 (its music section).
void receiveMinibossLock(int value);

// Once the level is loaded: the entrance gates (kind 30, pair id 0) open;
// each closes 3000 ms later behind the players.
void openEntranceGates();
// After the boss's defeat every gate of flag 0x40000 opens for good.
void openDefeatedBossGates();

// The state of the pushing: the gate the local players push, whether the
// client reported pushing and when.
struct BossGatePush {
  BossGate* pushed = nullptr;
  bool reported = false;
  int reportedPlayer = 0;  // whose pushing was reported
  double reportTime = -1e9;
  bool skullSoundPlayed = false;
  // The host's "bo": the gate pair a client opens on its next pass.
  bool openRequested = false;
  std::int32_t requestedKind = 0, requestedParam = 0;
};
inline BossGatePush bossGatePush;
