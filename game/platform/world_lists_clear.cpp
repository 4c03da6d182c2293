// The clear and the release of the world lists, made here at the top where
// every kind of object they hold is known.
#include "game/menus/menu_container.h"
#include "game/objects/world_objects.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"

void WorldLists::clear() {
  looseObjects.clearFromBack();
  pendingMachines.clear();
  machines.clearFromBack();
  for (auto* list : {&effectsFront, &listH, &listI}) list->clearFromBack();
  pickups.clearFromBack();
  delete auxiliary;
  auxiliary = nullptr;
  chaseWall.reset();
  sceneTalkers.clear();
  attackPoints.clear();
  hud.clear();
}

void WorldLists::release() {
  clear();
  for (auto* list : {&looseObjects, &particularA, &particularB, &machines, &secondSpawns, &effectsBehind,
                     &effectsFront, &listH, &listI}) {
    list->clearFromBack();
    list->release();
  }
  pickups.release();
  playerShots.clearFromBack();
  playerShots.release();
  secondPlayers.clearFromBack();
  secondPlayers.release();
  players.clearFromBack();
  players.release();
  firstPlayer = nullptr;
  std::vector<sObj*>().swap(sceneTalkers);
  worldTexts = {};
  std::vector<FloatingText>().swap(unitTexts);
  menuContainer = {};
  hud = {};
  backgrounds = BackgroundSet();
}
