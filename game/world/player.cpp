// The object model's part of the player: what every reader of a player links
// (its virtual functions with its type information, body and loop sounds).
#include "game/world/player.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/render/drawable.h"
#include "game/world/speech_bubble.h"

sPlayer::sPlayer() {
  kind = 3;
  team = 0;
  character = 0;
  // A player's second visibility flag is its part in the level, from its
  // making on: the unit numbering clears it for units, not for players. The
  // co-op roster keeps it set for the players whose peer is in the session.
  secondVisible = true;
  hp = maxHp = kPlayerBaseHealth;
  energy = maxEnergy = kPlayerBaseEnergy;
}

sPlayer::sPlayer(b2World* physics, float x, float y, float boxSize, int a, int b, int newCharacter)
    : sUnit(physics, b2_dynamicBody, x, y, boxSize, boxSize), size(boxSize), valueA(a), valueB(b) {
  kind = 3;
  team = 0;
  character = newCharacter;
  secondVisible = true;  // in the level, as above
  // Hit points and energy in thousandths of a displayed point.
  hp = maxHp = kPlayerBaseHealth;
  energy = maxEnergy = kPlayerBaseEnergy;
}

sPlayer::~sPlayer() {
  for (const std::int32_t handle : loopSounds) ::stopSound(handle);
  // The views go before the familiars do, so that no freed familiar is left
  // held, even while the others are freed.
  attachedObjects.clear();
  familiars.clear();
}

// The echoes go to the player's drawables before they draw; the body and its
// two overlays draw where the player stands, mirrored as it faces, and its
// speech bubble shows above it. A hidden player (teleported out, grabbed)
// keeps only its bubble.
void sPlayer::draw(double clock, int) {
  applyEchoPasses();
  if (visible) {
    // A player set up for a later time fades in over 1.25 s, as units do.
    const float alpha =
        clock >= spawnTime ? 1.0f : static_cast<float>(std::clamp(1 - (spawnTime - clock) / 1250, 0.0, 1.0));
    const b2Vec2 at = getPosition();
    const auto drawOne = [&](spineDraw::GameDrawable& d) {
      d.update(clock);
      d.draw(at.x, at.y, true, isFlipped(), false, alpha, false, false, false, 0, 0);
    };
    if (drawable) drawOne(*drawable);
    for (auto& overlay : overlayDrawables)
      if (overlay) drawOne(*overlay);
  }
  if (speechBubble) speechBubble->draw(1.0f, x(), y() + 3);
}

void sPlayer::setup() {
  spawnTime = gameClocks.gameClock;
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

// Made here beside the type, since the attack spawners below the player's
// code switch it too.
void sPlayer::setAnimationState(int animation) {
  if (animation == 18 || animation == animationIndex) return;
  animationIndex = animation;
  if (!drawable) return;
  if (character == 1) {
    // The sheet character names its states; the numbers run to 6 (attack).
    static const char* const kNames[] = {"idle", "idle", "run", "jump", "fall", "fall", "attack"};
    if (animation >= 0 && animation < 7) drawable->playAnimation(kNames[animation], false);
  } else {
    // A new state plays from its start, also when a named animation (the
    // teleport's "out") has played over the same number since.
    drawable->playAnimationIndex(animation, false, 0);
  }
}

std::string sPlayer::partAnimationName(int part) const {
  if (character != 1 || part < 0 || part >= 5) return "na";
  const std::string& name = partAnimations[static_cast<std::size_t>(part)];
  return name.empty() ? "na" : name;
}

void sPlayer::removeKind15Fixtures() {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == 15) destroyFixture(body, f);
    f = next;
  }
}

void sPlayer::removeLinkFixtures() {
  removeKind15Fixtures();
  linkHold = false;
}

void sPlayer::setPendingRaijin(int newKind) {
  if (weaponDrawable) {
    if (newKind == 0 && pendingRaijin == 185) weaponDrawable->playAnimation("slash", false);
    if (newKind == 185) weaponDrawable->playAnimation("absorb", false);
  }
  pendingRaijin = newKind;
}

// The shield and the summon run on their drawables; what they do while they
// last is the player's code above.
void sPlayer::startShield() {
  if (powerDrawables[0]) powerDrawables[0]->playAnimation("echoshellshieldintro", false);
}

void sPlayer::startSummon() {
  if (powerDrawables[1]) powerDrawables[1]->playAnimation("shadowsummonintro", false);
}

void sPlayer::resetLinkScale() {
  if (linkDrawable) linkDrawable->scaleX = linkDrawable->scaleY = 1;
}
