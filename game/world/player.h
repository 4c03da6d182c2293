// The player object: a unit controlled from a keyboard or controller on this
// machine or by a co-op peer. Declared beside sUnit so that every layer that
// reads a player may: its virtual functions are made beside it (player.cpp),
// so its type links with the object model; its own behaviour is in
// game/player, called from above.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/core/controls.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"

class Room;

// The characters chosen on the character pages for the first and the second
// local player (6: none chosen).
inline int characterSelection = 0;
inline int secondCharacterSelection = 0;

class sPlayer : public sUnit {
 public:
  // A bodiless player at the origin.
  sPlayer() { kind = 3; }
  // A player of `character` at (x, y); `size` is the body's box size, the
  // first and the second local player pass 0.1, 1 and -1.
  sPlayer(b2World* world, float x, float y, float size, int valueA, int valueB, int character);
  // Stops the looping sounds it still owns.
  ~sPlayer() override;

  void draw(double clock, int flag) override;
  void setup() override;

  // Rebuilds the player for a character; the second local player passes 1 and 0.
  void setCharacter(int newCharacter, int valueA, int valueB);
  // Brings the player into view with its character's teleport-in.
  void teleportIn(int withEffect);
  bool isLocal() const { return local; }
  bool isAlive() const { return (!dead && inLevel) || keepAlive; }
  // True for 500 ms of game clock after the player spawned.
  bool recentlySpawned() const;

  // Starts a looping sound that the player owns and moves with it; the
  // handle, 0 when the sound system gave none.
  std::int32_t startLoopSound(std::int32_t index);
  // Stops and forgets one of its looping sounds; false when it has none of
  // that handle.
  bool stopLoopSound(std::int32_t handle);
  // Per frame: moves the looping sounds to the player and sets their
  // "weaponCharge" parameter from the charge time.
  void updateLoopSounds();

  std::int32_t index = 0;  // the player's number, also the owner id of its shots
  std::int64_t netId = 0;
  std::int32_t character = 0;
  std::int32_t pendingSwapCharacter = 6;  // 6: none
  bool local = true;
  bool present = true;
  bool keepAlive = false;
  bool inLevel = true;
  // Raised while the player is being built; its creator clears it after set-up.
  bool building = true;
  float size = 0.1f;
  std::int32_t valueA = 1, valueB = -1;
  double spawnTime = 0;
  double chargeTime = 0;  // ms the weapon has been charging
  std::vector<std::int32_t> loopSounds;

  // An entry of the player's pending list (kinds 0 and 1 are cleared when the
  // run ends).
  struct PendingEntry {
    int kind = 0;
    bool done = false;
  };
  void raiseMaxHealth(std::int64_t amount) {
    maxHealth += amount;
    health += amount;
  }
  void raiseMaxEnergy(std::int64_t amount) { maxEnergy += amount; }
  void lowerMaxHealth(std::int64_t amount) {
    maxHealth = std::max<std::int64_t>(1000, maxHealth - amount);
    health = std::min(health, maxHealth);
  }
  void lowerMaxEnergy(std::int64_t amount) {
    maxEnergy = std::max<std::int64_t>(0, maxEnergy - amount);
    energy = std::min(energy, maxEnergy);
  }
  // Fills the player's stat record again after its values changed.
  void collectStats() { ++statRefreshes; }
  // Adds an item to the inventory and applies it.
  void pickUpItem(int itemId) { items.push_back(itemId); }

  // Hit points and energy in thousandths of a displayed point.
  std::int64_t health = 100000, maxHealth = 100000;
  std::int64_t energy = 100000, maxEnergy = 100000;
  // Four stat values: two moved in steps of 100, two in steps of 20.
  std::array<std::int32_t, 4> stats{};
  std::int32_t currency = 0;
  // The two run values sent to a peer at a new game.
  std::int64_t runValueA = 0;
  std::int32_t runValueB = 0;
  std::array<std::int32_t, 11> weaponSlots{};
  std::vector<PendingEntry> pending;
  std::int32_t pendingValue = 0;  // cleared with the pending list
  std::int32_t soundHandle = 0;   // a positional sound the player holds, 0 none
  bool seenPage = false;          // the player has seen the current menu page
  // A level start clears it for every player; the player's placement in the
  // new level sets it again.
  bool levelPlaced = false;
  // Set on the waiting co-op players when a level starts without them.
  bool missedLevelStart = false;
  Room* room = nullptr;  // the room the player is in, none outside rooms
  float velocityX = 0, velocityY = 0;
  Controls controls;
  std::vector<int> items;
  int characterSets = 0, statRefreshes = 0;
};

// The players of the world lists in list order (the first is the first
// local player) and the co-op players waiting to join, by their short names.
inline std::vector<sPlayer*>& players = worldLists.players;
inline std::vector<sPlayer*>& secondPlayers = worldLists.secondPlayers;

// Deletes the co-op players waiting to join: the waiting list owns them.
inline void deleteSecondPlayers() {
  for (sPlayer* p : secondPlayers) delete p;
  secondPlayers.clear();
}

// Deletes every player but the first.
inline void keepOnlyFirstPlayer() {
  for (std::size_t i = 1; i < players.size(); ++i) delete players[i];
  if (players.size() > 1) players.resize(1);
}
