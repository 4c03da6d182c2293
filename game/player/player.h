// The player object, as far as the menu commands, the return to the hub, the
// world lists and the helpers need it: its number, character, meters, action
// state and what it holds.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/platform/controls.h"
#include "game/platform/world_lists.h"
#include "game/world/world_object.h"

class Room;

class sPlayer : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
  // True for 500 ms of game clock after the player spawned.
  bool recentlySpawned() const;
  double spawnTime = 0;

  // An entry of the player's pending list (kinds 0 and 1 are cleared when the
  // run ends).
  struct PendingEntry {
    int kind = 0;
    bool done = false;
  };

  // Rebuilds the player for the character (body, loadout and stats).
  void setCharacter(int newCharacter, int, int) {
    character = newCharacter;
    ++characterSets;
  }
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

  int index = 0;  // the owner id of the player's shots
  int character = 0;
  bool present = true;
  bool local = true;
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
  Room* room = nullptr;           // the room the player is in, none outside rooms
  float velocityX = 0, velocityY = 0;
  Controls controls;
  std::vector<int> items;
  int characterSets = 0, statRefreshes = 0;
};

// The players in list order (the first is the first local player) and the
// second players list, both kept by the world lists, which own their players.
inline std::vector<sPlayer*>& players = worldLists.players;
inline std::vector<sPlayer*>& secondPlayers = worldLists.secondPlayers;

// Deletes every player but the first.
inline void keepOnlyFirstPlayer() {
  for (std::size_t i = 1; i < players.size(); ++i) delete players[i];
  if (players.size() > 1) players.resize(1);
}
