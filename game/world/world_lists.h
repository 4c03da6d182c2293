// The world lists: the global object lists of the world, the contact
// listener, the HUD and the level backgrounds, and beside them the physics
// world, the enemy shots and the pending lists into which new objects go
// while the world update walks the lists. The lists own their objects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/owned_list.h"
#include "game/render/background_set.h"
#include "game/world/contact_listener.h"
#include "game/world/floating_text.h"
#include "game/world/player_hud.h"

class b2World;
class sObj;
class sUnit;
class sPlayer;
class sBullet;
class Pickup;
class Room;

struct WorldLists {
  // The nine object lists.
  OwnedList<sObj> looseObjects;  // objects that belong to no room
  OwnedList<sObj> particularA, particularB;
  OwnedList<sObj> machines;
  OwnedList<sObj> secondSpawns;
  OwnedList<sObj> effectsBehind, effectsFront;
  OwnedList<sObj> listH, listI;
  sObj* auxiliary = nullptr;
  // The chase wall of the deadline state, outside every room's unit list:
  // the level rules make it, the frame steps it and the level clear frees it.
  std::unique_ptr<sUnit> chaseWall;

  OwnedList<sPlayer> players, secondPlayers;
  sPlayer* firstPlayer = nullptr;
  OwnedList<Pickup> pickups;
  OwnedList<sBullet> playerShots;
  // This frame's shot noises: where player shots were fired and attacks or
  // powers started; the unit step reads them, the world update empties them.
  std::vector<std::pair<float, float>> attackPoints;
  FloatingTextList worldTexts;
  std::vector<FloatingText> unitTexts;  // over units

  CListener contactListener;
  // Made where the unit's type is known.
  WorldLists();
  ~WorldLists();

  WorldContactFilter contactFilter;
  FixtureTagReaper fixtureTagReaper;
  PlayerHud hud;
  BackgroundSet backgrounds;

  // Appends the pending lists to their lists and the spawn lines of the
  // moved effects to `spawnLines`; nothing without an output list.
  void mergePending(std::vector<std::string>* spawnLines);

  // When a level world goes: deletes the loose objects, the machines, the
  // effects in front, the last two lists, the pickups and the auxiliary
  // object, empties the scene's talkers and clears the player HUD. Made in
  // game/platform, which sees every kind of object the lists hold.
  void clear();
  // At process end: the clear, then every other object of the lists, the
  // menu container, the HUD and the level backgrounds.
  void release();
};
extern WorldLists worldLists;
// The objects that speak in the running scene (the lists own them).
extern std::vector<sObj*> sceneTalkers;

// The physics world, made before the game entry; shutdown destroys it.
extern b2World* physicsWorld;
extern OwnedList<sBullet> enemyShots;
extern OwnedList<sBullet> pendingEnemyShots, pendingPlayerShots;
// Units made during play, waiting for a room (the world update moves each
// into the room that holds it).
inline OwnedList<sUnit> pendingNewUnits;
extern std::vector<FloatingText> pendingUnitTexts;
extern OwnedList<Pickup> pendingPickups;
extern OwnedList<sObj> newEffects, pendingSecondSpawns;
// Machines to delete at the next merge.
extern std::vector<sObj*> pendingMachineRemovals;
// A peer's machine whose centre lies in no room yet, with the cell of that
// centre and the room list it belongs in: the room built on that cell takes
// it as it registers, so that it is updated and drawn from then on.
struct PendingMachine {
  sObj* machine = nullptr;
  std::int32_t column = 0, row = 0;
  int listId = 1;
  Room** roomOf = nullptr;  // a machine that keeps its room learns it here
};
extern std::vector<PendingMachine> pendingMachines;

// Builds the world lists and the physics world (gravity (0, -9.8)).
void createWorldLists();
