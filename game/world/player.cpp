// The object model's part of the player: what every reader of a player links
// (its virtual functions with its type information, body and loop sounds).
#include "game/world/player.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"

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
  if (playerBehaviour.setup) playerBehaviour.setup(*this);
}

void sPlayer::update(double time) {
  if (playerBehaviour.update) playerBehaviour.update(*this, time);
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
