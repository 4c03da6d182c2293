#include "game/player/player.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/level/level_services.h"

sPlayer::sPlayer(b2World* physics, float x, float y, float boxSize, int a, int b, int newCharacter)
    : sUnit(physics, b2_dynamicBody, x, y, boxSize, boxSize), size(boxSize), valueA(a), valueB(b) {
  kind = 3;
  character = newCharacter;
  // Hit points and energy in thousandths of a displayed point.
  hp = maxHp = 100000;
  energy = maxEnergy = 100000;
}

sPlayer::~sPlayer() {
  for (const std::int32_t handle : loopSounds) ::stopSound(handle);
}

void sPlayer::draw(double, int) {}

void sPlayer::setup() {
  spawnTime = gameClock;
  inLevel = true;
}

void sPlayer::setCharacter(int newCharacter, int, int) {
  character = newCharacter;
  pendingSwapCharacter = 6;
  ++characterSets;
}

void sPlayer::teleportIn(int) {
  visible = true;
  spawnTime = gameClock;
}

std::int32_t sPlayer::startLoopSound(std::int32_t index) {
  const b2Vec2 at = getPosition();
  const std::int32_t handle = startSound(index, at.x, at.y);
  if (handle != 0) loopSounds.push_back(handle);
  return handle;
}

bool sPlayer::stopLoopSound(std::int32_t handle) {
  const auto it = std::find(loopSounds.begin(), loopSounds.end(), handle);
  if (it == loopSounds.end()) return false;
  loopSounds.erase(it);
  ::stopSound(handle);
  return true;
}

void sPlayer::updateLoopSounds() {
  const b2Vec2 at = getPosition();
  for (const std::int32_t handle : loopSounds) {
    moveSound(handle, at.x, at.y);
    setSoundParameter(handle, "weaponCharge", static_cast<float>(chargeTime / 1000.0));
  }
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
