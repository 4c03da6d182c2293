// The level rules' part that concerns machines: who stands at which, what
// using one does by kind, the paid uses, the teleporter pads and the chase
// gate trigger.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "game/core/menu_state.h"

class sPlayer;
class Machine;
class ChaseGateTrigger;
class Teleporter;
class sUnit;
class NetMachine;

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
// Starts a player's exit through a warp machine unless one is under way: the
// players will be moved to the machine's warp point (to the player's own
// position without a machine), and the player's position marks the warp.
void startWarpOut(sPlayer* player, Machine* machine);
// The co-op view of a machine object, made on first use; set by the co-op
// binding. Without it a machine's view is looked up by its id.
inline NetMachine* (*netMachineView)(Machine& machine) = nullptr;
// The mini tutorial's start: on the run's first stage (stage 0) while the
// tutorial is not complete, the miniboss gates close and its scene loads;
// whether it started.
bool startMiniTutorial();
// The mini tutorial plays only while the tutorial itself is not complete.
inline bool& miniTutorialComplete = menuFlags.hubMusic;
// The level-end step: in the campaign (not on a co-op client) a finished
// level marks its bit 2, then the running campaign is captured and saved.
void levelEndStep();
// The chase trigger's handler for a touch of fixture kind `value`.
void chaseGateActivate(ChaseGateTrigger& trigger, sPlayer& player, int value);
// The players on a waiting pad's sequence: set down at the arrival point
// once due, then held in the sequence for another 1000 ms, in which no
// waiting pad starts another for them.
struct TeleportArrival {
  int playerIndex = 0;
  b2Vec2 at{0, 0};
  double due = 0;
  bool placed = false;
};
// The exit pads' waits: the players' arrivals, and the end of the exit
// pad's notice, which stays up for 1900 ms (game-clock end; 0 none).
struct MachineTeleports {
  std::vector<TeleportArrival> teleportArrivals;
  double exitNoticeEnd = 0;
};
inline MachineTeleports machineTeleports;
// Each frame: sets down the players whose wait is over, ends the sequences
// whose second wait is over, and takes the exit pad's notice down when its
// time has run.
void placeTeleportArrivals();
// The exit pad's notice time.
inline constexpr double kExitNoticeMs = 1900;

// A unit's contacts: the chaser (type 15) marks each chase trigger it
// touches, which on stage 1 fires only after it.
void chaserContactRule(sUnit& unit);

// The peers' machine lines, called by the co-op dispatcher with the line's
// fields. A line naming a machine or player that does not exist does nothing.
// The machine with that id among the level's machines and loose objects.
Machine* findMachine(std::int32_t machineId);
// "amr" on the host for a fight shrine: it starts its fight as if the host's
// own player used it. A used machine does nothing. (The choice balls' lines
// are answered and applied by the co-op dispatcher itself.)
void answerMachineRequest(int playerIndex, std::int32_t machineId);
// "cgater" on the host: the level's first chase trigger for the client's player.
void receiveChaseGateTouch(int playerIndex, int value);
// "ama": the host used the machine; a shrine starts its fight, and a set
// used flag marks the machine used.
void receiveMachineUse(int playerIndex, std::int32_t machineId, int usedFlag);
// "fights": the peer's fight shrine of that id ends.
void receiveShrineEnd(std::int32_t machineId);
// "warpso": one player moved to the point; nothing is sent back.
void receivePlayerWarp(float x, float y, int playerIndex);
// "cbshow" on a client, "cbshowr" on the host (`answer`): every choice ball
// shows, with sound 576 each; the host answers "cbshow". Nothing on the host
// once the level's ball was used.
void showChoiceBalls(bool answer);
