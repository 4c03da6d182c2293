// The world update of a frame: fixed physics steps, the level rules, the
// boss sequence, scene actions, players, the room block with its units,
// shots and objects, and the end-of-update checks; and the check for a play
// request of the chunk editor.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "game/core/loop_state.h"
#include "game/core/run_globals.h"
#include "game/frame/delayed_event.h"
#include "game/level/level_services.h"

class Revive;
class Room;
class sObj;
class sUnit;
class sPlayer;
class sBullet;
class Shopkeep;

void updateWorld();

// The player's loadout line ("ccw"): its user id, weapon slot 0, the first
// three entries of its power list (the power slots its HUD panel shows) and
// its maxima. sendPlayerStatus queues the local player's.
std::string loadoutLine(const sPlayer& player);
void sendPlayerStatus();

// The fixed step: 16.6667 ms, half as long again while run modifier 4 is on.
double physicsFixedStep();
// Adds the frame step to the accumulator (at least 1 ms in all) and, while a
// player is alive, simulates it in fixed steps while two or more remain,
// then the remainder once.
void stepPhysics(bool anyPlayerAlive);
// The step lengths (seconds) handed to the world, for tests; null: none kept.
inline std::vector<float>* physicsStepLog = nullptr;

// Adds the rooms around a player (and the camera) to the room block.
void extendRoomBlock(const sPlayer& player);

// Acts on the events the skeleton drawables recorded since the last frame
// ("stomp", "crack": spineDraw::skeletonEventFeed) and empties their list.
void runAnimationEvents();

// Names of the stages as they run, for tests; null: none kept.
inline std::vector<std::string>* worldStageTrace = nullptr;

// One poll for a play request of the editor: "ed_play.comm" first, then
// "ed_play_online.comm"; an answered request starts a test run.
void EditorPlayHandshake(bool useRealClock);
// Starts a test run from the platform's pending test chunk or the chunk
// selected in the menu's test-chunk list; nothing without either.
void startTestChunkRun();
// Starts the test run of an answered editor request.
void startEditorRequestRun();
struct EditorTestState {
  bool testChunkFromList = false;  // the test run came from the menu list
  // Two bytes a test start sets and clears beside the test-run flag.
  bool editorTestStarted = false, editorTestFresh = false;
};
inline EditorTestState editorTestState;

// The menu step, which the end of the update runs while a menu page is open;
// set by the main loop.
inline void (*worldMenuStep)() = nullptr;
// The players' input step of a frame.
inline void (*worldReadPlayerInput)() = nullptr;

// The stages (in the order the update runs them).
void runBossSequence();
void runSceneActions();
struct SceneCommand;
// Carries out one due scene command on the game's objects.
void runSceneCommand(const SceneCommand& command);
void expireEffects();
void lockOutOfBossRoom();
void runWarpOut();
// A client's report of the currency its energy use cost since the last one ("memen").
void reportEnergyCost();
void runFirstPlayerPass(bool timerExpired);
// A revive machine (id 9001) at the revive point of the room after the
// downed player's boss room; null when that room has none.
Revive* placeReviveAfterBossRoom(Room* downedIn);
void runFamiliars(sPlayer& owner);
void runSecondPlayerPass();
void runLateChecks();
void runMachineRequest();
// The entry state of a daily machine kind's challenge (0 not looked up yet,
// 1 no entry today, 2 an entry today): 54 the daily, 55 the hard daily.
int& challengeEntryState(int machineKind);
// The machines of a daily kind show its entry state: played or open.
void refreshChallengeMachines(int machineKind);
// A daily machine's waiting request takes the board's answer once it came.
void takeDailyLookupAnswer();
// A daily kind started today by a party of this size (the run start's
// record, against the server's day) is played: its state 2, its machines
// show it.
void markChallengesStartedToday();
// The hub's challenge machines are built anew showing no connection: those
// whose entry state today is already known show it.
void showKnownChallengeStates();
void checkGameOver();
void updateRoomBlockChange(const std::vector<Room*>& previousBlock);
void runEnemyPass();
// The shopkeeper's frame: its talking against the first player, the blip,
// and the hop to a spot that player walks up to.
void runShopkeeper(Shopkeep& shop);
void runPostEnemyUpkeep();
void runShotPass();
void runObjectSection();
void runEndOfUpdate();
void unitStep(sUnit& unit, double levelTime);
// When set, called with each unit between its think and its act, so that a
// test can see what the unit asked for in the frame.
inline void (*afterUnitThink)(const sUnit& unit) = nullptr;

// Kill handling: the full kill, the short kill of a unit that persists at
// zero hit points, and the drops turned into pickups.
void killUnit(sUnit& unit, std::vector<std::int32_t>& drops);
void killPersistingUnit(sUnit& unit, std::vector<std::int32_t>& drops);
void spawnDrops(sUnit& unit, std::vector<std::int32_t>& drops, int spreadStart);

// What a room switch line asks of the switch arena: its two channels name
// the hazard groups to send in. Served (and cleared) by the end of a world
// update on any machine but a client, which takes the host's units instead.
struct RoomSpawnRequest {
  bool set = false;
  std::int32_t first = 0, second = 0;
  // The arena stands switched on: set with the request, cleared by a
  // shockwave, which switches the room's objects off but leaves the request.
  bool switchedOn = false;
};

// What the world update keeps from one step to the next: the physics time
// left over, the players' state it found, and the room block's wide flags.
struct WorldPass {
  // Game time not yet simulated by the physics world (ms).
  double physicsAccumulator = 0;
  bool anyPlayerAlive = false;
  bool wideBlockLeft = false, wideBlockRight = false;
  // A unit the level rules keep outside every room.
  sUnit* standaloneTrigger = nullptr;
  // The count of live players present, taken by the first player pass.
  int livingPresentPlayers = 0;
  double gameOverTime = 0;
};
inline WorldPass worldPass;

// What the world's stages queue for later ones, and the sounds it started.
struct WorldQueues {
  // Handles of the positional sounds the world started; a return to the hub
  // stops them.
  std::vector<std::int32_t> worldSoundHandles;
  // Points where a kill drop asked for an enemy; the post-enemy upkeep spawns them.
  std::vector<b2Vec2> deferredSpawnPoints;
  // Where players were heard this frame (the shot noises are worldLists.attackPoints).
  std::vector<b2Vec2> playerNoises;
  std::vector<DelayedEvent> delayedEvents;
  RoomSpawnRequest roomSpawnRequest;
};
inline WorldQueues worldQueues;
