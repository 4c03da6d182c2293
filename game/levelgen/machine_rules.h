// The level rules' part that concerns machines: who stands at which, what
// using one does by kind, the paid uses, the teleporter pads and the chase
// gate trigger.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

class sPlayer;
class Machine;
class ChaseGateTrigger;
class Teleporter;

// A player's touch of a machine's use zone: the player at it (local players
// at usable machines; anyone at the fake teleporter and the chase trigger),
// the touch-fired kinds 39 and 40, and the interact reaction by kind.
void touchMachine(sPlayer& player, Machine& machine, const b2Fixture& touched);
// A paid use: charges the player (kind 1: 3, kind 3: 1, kind 35: 5, slots
// 10, tokens their price) and uses the machine; sound 161 when short.
bool machinePayment(sPlayer& player, Machine& machine);
// A player in a pad's sensor: both pads note the touch, and unless the
// player is cooling down it is sent to the pad's arrival point.
void teleporterRule(sPlayer& player, Teleporter& pad);
// The chase trigger's handler for a touch of fixture kind `value`.
void chaseGateActivate(ChaseGateTrigger& trigger, sPlayer& player, int value);
// The players that a waiting pad places at its arrival point once due.
struct TeleportArrival {
  int playerIndex = 0;
  b2Vec2 at{0, 0};
  double due = 0;
};
inline std::vector<TeleportArrival> teleportArrivals;
void placeTeleportArrivals();
