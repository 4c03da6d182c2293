// Test helpers of the world update's tests: the world's lists emptied and
// their objects deleted between tests.
#pragma once
#include "game/core/game_globals.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "game/objects/world_objects.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace zarn::testing {

// A live level for one world update's test, from its fixture's set-up to
// past its tear-down: the world's lists made and the level live at `level`
// on `clock` with a frame of 1/60 s. It puts back the level's globals it
// sets, and the teleport-in flag, which the passes clear and tests set.
class LiveLevel {
 public:
  LiveLevel(int level, double clock) {
    createWorldLists();
    levelLive = true;
    levelStage = 0;
    levelNumber = level;
    gameClock = clock;
    frameStep = 1000.0 / 60;
  }
  LiveLevel(const LiveLevel&) = delete;
  LiveLevel& operator=(const LiveLevel&) = delete;

 private:
  platform_testing::Restore<bool, int, int, double, double, bool> kept_{
      levelLive, levelStage, levelNumber, gameClock, frameStep, GameGlobals::teleportInPending};
};

// A built player in the world's list for the co-op binding's tests: number
// `number` (placed apart by it), local or a peer's, with 100 hit points.
inline sPlayer* addListedPlayer(int number, bool isLocal) {
  auto* p = new sPlayer(physicsWorld, 5.0f + static_cast<float>(number), 10, 0.1f, 1, -1, 0);
  p->index = number;
  p->local = isLocal;
  p->building = false;
  p->setMaxHp(100000, false);
  p->setHp(100000);
  worldLists.players.push_back(p);
  return p;
}

// Deletes the players, shots, pickups, effects, loose objects and pending
// units of the world and empties the texts, links, rooms and lines a world
// update leaves behind.
inline void clearWorld() {
  for (sPlayer* p : players) delete p;
  players.clear();
  for (auto* list : {&worldLists.playerShots, &enemyShots}) list->clear();
  worldLists.pickups.clear();
  for (auto* list : {&worldLists.effectsFront, &worldLists.effectsBehind}) list->clear();
  for (sObj* o : worldLists.looseObjects) delete o;
  worldLists.looseObjects.clear();
  for (sUnit* u : pendingNewUnits) delete u;
  pendingNewUnits.clear();
  delete worldLists.chaseWall;
  worldLists.chaseWall = nullptr;
  worldLists.unitTexts.clear();
  pendingUnitTexts.clear();
  delayedEvents.clear();
  linkMap1.clear();
  linkMap2.clear();
  roomGrid.clear();
  roomBlock.clear();
  previousRoomBlock.clear();
  levelNumber = -1;
  levelStage = 12;
  gameClock = 0;
  NetSession::role = 0;
  NetSession::outgoingLines.clear();
}

}  // namespace zarn::testing
