// The player's own behaviour, called from the layers above it; the object
// model's part of sPlayer (its virtual functions, body and sounds) is made
// beside its declaration in game/world.
#include "game/world/player.h"

#include "game/core/game_globals.h"

void sPlayer::setCharacter(int newCharacter, int, int) {
  character = newCharacter;
  pendingSwapCharacter = 6;
  ++characterSets;
}

void sPlayer::teleportIn(int) {
  visible = true;
  spawnTime = gameClock;
}
