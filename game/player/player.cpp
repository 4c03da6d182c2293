// The player's own behaviour, called from the layers above it; the object
// model's part of sPlayer (its virtual functions, body and sounds) is made
// beside its declaration in game/world.
#include "game/world/player.h"

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/level/level_services.h"

void sPlayer::setCharacter(int newCharacter, int, int) {
  // The rebuild takes the character asked for; the character field is the
  // caller's to set.
  builtCharacter = newCharacter;
  pendingSwapCharacter = 6;
  ++characterSets;
}

void sPlayer::teleportIn(int) {
  visible = true;
  spawnTime = gameClock;
}

void sPlayer::teleportOut(bool) {
  visible = false;
  queueSound(343);
}

bool sPlayer::statusChanged() {
  const std::int64_t now[5] = {hp, energy, maxHp, maxEnergy, extraLives};
  bool changed = false;
  for (int i = 0; i < 5; ++i) {
    changed = changed || now[i] != sentValues[i];
    sentValues[i] = now[i];
  }
  return changed;
}

void sPlayer::startCharacterSwap(int newCharacter, float px, float py) {
  pendingSwapCharacter = newCharacter;
  swapTime = gameClock + 933.33;
  swapPoint.Set(px, py);
}

bool sPlayer::isInBossPiece() const { return room && room->chunkId >= 389 && room->chunkId <= 406; }
