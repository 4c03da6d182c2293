#include "game/world/world_lists.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "game/world/world_object.h"

WorldLists worldLists;
b2World* physicsWorld = nullptr;
OwnedList<sBullet> enemyShots;
OwnedList<sBullet> pendingEnemyShots, pendingPlayerShots;
std::vector<FloatingText> pendingUnitTexts;
OwnedList<Pickup> pendingPickups;
OwnedList<sObj> newEffects, pendingSecondSpawns;
std::vector<sObj*> pendingMachineRemovals;
std::vector<PendingMachine> pendingMachines;
std::vector<sObj*> sceneTalkers;

namespace {
// The lists that live as long as the process let go of their objects at its
// end rather than free them: the normal quit empties them first, and an exit
// that skips the level clear (a fatal error mid-level) must not run object
// destructors after the physics world and the sound system are gone. Made
// after the lists, so it goes before them.
struct LetGoAtExit {
  ~LetGoAtExit() {
    WorldLists& w = worldLists;
    for (auto* list : {&w.looseObjects, &w.particularA, &w.particularB, &w.machines}) list->letGo();
    for (auto* list : {&w.secondSpawns, &w.effectsBehind, &w.effectsFront, &w.listH, &w.listI, &newEffects,
                       &pendingSecondSpawns})
      list->letGo();
    for (auto* list : {&w.playerShots, &enemyShots, &pendingEnemyShots, &pendingPlayerShots}) list->letGo();
    for (auto* list : {&w.pickups, &pendingPickups}) list->letGo();
    for (auto* list : {&w.players, &w.secondPlayers}) list->letGo();
    pendingNewUnits.letGo();
    static_cast<void>(w.chaseWall.release());
  }
} letGoAtExit;
}  // namespace

namespace {
template <class T>
void reserveAtLeast(std::vector<T>& list, std::size_t n) {
  if (list.capacity() < n) list.reserve(n);
}

template <class T>
void reserveAtLeast(OwnedList<T>& list, std::size_t n) {
  if (list.capacity() < n) list.reserve(n);
}

template <class T>
void appendAll(OwnedList<T>& to, OwnedList<T>& from) {
  to.appendAll(from);
}

template <class T>
void appendAll(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), from.begin(), from.end());
  from.clear();
}

void moveEffects(OwnedList<sObj>& pending, OwnedList<sObj>& to, std::vector<std::string>& lines) {
  for (sObj* o : pending) {
    std::string line = o->spawnCommand();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  to.appendAll(pending);
}

// Takes every body of the old world away from its object before the world
// goes: an object left with no body keeps its last place, and nothing keeps
// a pointer into the freed world. The tags go back to their pool, which the
// world's own destruction would not do.
void detachBodies(b2World& world) {
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) releaseFixtureTag(f);
    sObj* o = bodyObject(b);
    if (!o) continue;
    if (o->body == b) {
      const b2Vec2 p = b->GetPosition();
      o->storedX = p.x, o->storedY = p.y;
      o->body = nullptr;
    }
    if (auto* u = dynamic_cast<sUnit*>(o); u && u->freezeBody == b) u->freezeBody = nullptr;
    if (o->world == &world) o->world = nullptr;
  }
}

// The lists exist before the game entry.
const bool worldListsMade = (createWorldLists(), true);
}  // namespace

WorldLists::WorldLists() = default;
WorldLists::~WorldLists() = default;

void createWorldLists() {
  WorldLists& w = worldLists;
  // These were only emptied here, their objects left as they were.
  for (auto* list : {&w.looseObjects, &w.particularA, &w.particularB, &w.machines}) list->letGo();
  w.pickups.letGo();
  w.playerShots.letGo();
  // Whatever an earlier world left in the owning lists goes with it.
  for (auto* list : {&w.secondSpawns, &w.effectsBehind, &w.effectsFront, &w.listH, &w.listI}) list->clear();
  // The player lists too were only emptied.
  w.players.letGo();
  w.secondPlayers.letGo();
  w.worldTexts = {};
  w.unitTexts.clear();
  w.hud = {};
  w.auxiliary = nullptr;
  w.firstPlayer = nullptr;
  // A second call replaces the world rather than losing it.
  if (physicsWorld) detachBodies(*physicsWorld);
  delete physicsWorld;
  physicsWorld = new b2World(b2Vec2(0, -9.8f));
  physicsWorld->SetContactListener(&w.contactListener);
  physicsWorld->SetContactFilter(&w.contactFilter);
  physicsWorld->SetDestructionListener(&w.fixtureTagReaper);
  w.backgrounds = BackgroundSet();
  reserveAtLeast(w.playerShots, 5000);
  reserveAtLeast(enemyShots, 5000);
  reserveAtLeast(pendingEnemyShots, 500);
  reserveAtLeast(pendingPlayerShots, 500);
  reserveAtLeast(w.players, 4);
  reserveAtLeast(w.secondPlayers, 4);
  reserveAtLeast(w.unitTexts, 64);
}

void WorldLists::mergePending(std::vector<std::string>* spawnLines) {
  if (!spawnLines) return;
  appendAll(enemyShots, pendingEnemyShots);
  appendAll(playerShots, pendingPlayerShots);
  appendAll(unitTexts, pendingUnitTexts);
  appendAll(pickups, pendingPickups);
  for (sObj* o : pendingMachineRemovals) {
    std::erase_if(pendingMachines, [o](const PendingMachine& m) { return m.machine == o; });
    machines.erase(o);
  }
  pendingMachineRemovals.clear();
  moveEffects(newEffects, effectsFront, *spawnLines);
  moveEffects(pendingSecondSpawns, secondSpawns, *spawnLines);
}
