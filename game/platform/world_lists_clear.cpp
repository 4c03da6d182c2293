// The clear and the release of the world lists, made here at the top where
// every kind of object they hold is known.
#include "game/menus/menu_container.h"
#include "game/objects/world_objects.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"

namespace {
// Deletes from the back; each object leaves the list before its destructor
// runs, so a destructor that looks at the list no longer finds itself.
template <class T>
void deleteFromBack(std::vector<T*>& list) {
  while (!list.empty()) {
    T* o = list.back();
    list.pop_back();
    delete o;
  }
}

template <class T>
void freeList(std::vector<T*>& list) {
  deleteFromBack(list);
  std::vector<T*>().swap(list);
}
}  // namespace

void WorldLists::clear() {
  looseObjects.clearFromBack();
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
  freeList(secondPlayers);
  freeList(players);
  firstPlayer = nullptr;
  std::vector<sObj*>().swap(sceneTalkers);
  worldTexts = {};
  std::vector<FloatingText>().swap(unitTexts);
  menuContainer = {};
  hud = {};
  backgrounds = BackgroundSet();
}
