// The player object: a unit controlled from a keyboard or controller on this
// machine or by a co-op peer. This is the part of it that the frame, the run
// start and the second local player need; the player's own code grows it.
#pragma once
#include <cstdint>
#include <vector>

#include "game/world/world_object.h"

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

  std::int32_t playerIndex = 0;  // also the owner id of its shots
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
};
