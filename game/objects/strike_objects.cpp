// The strike protocol's objects: the activators players hit and the blocks
// that answer their room's strikes.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
constexpr float kVanishAt = 0.9166667f;  // 11/12 of the period

// A kinematic body at the entry's centre with the outline around it.
b2Body* centredBody(sObj& o, const SpawnEntry& e) {
  // Callers add their fixtures only when a body comes back, so an object can be built without a
  // physics world.
  if (!physicsWorld) return nullptr;
  o.body = makeObjectBody(physicsWorld, b2_kinematicBody, spawnCentre(e), &o);
  o.world = physicsWorld;
  return o.body;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

// Variant 1 answers orb strikes and stands until a strike of another colour; the rest answer
// strikes of their own group and vanish when their period is over. onStrike() only leaves requests
// in the flags, and tick() turns them into collision and animation changes.
StrikeBlock::StrikeBlock(int kindVariant, const SpawnEntry& source)
    : LevelPiece(0, source, 120), variant(kindVariant), group(source.param) {
  const OutlineBox box = outlineBox(entry);
  widthTiles = box.widthTiles;
  heightTiles = box.heightTiles;
  width = static_cast<float>(widthTiles);
  height = static_cast<float>(heightTiles);
  motionFlags = 1;
  const b2Vec2 at = spawnCentre(entry);
  storedX = spawnX = at.x;
  storedY = spawnY = at.y;
  // A new block collides with nothing until it appears.
  if (centredBody(*this, entry))
    addOutlineFixture(body, entry, -box.mean, 1.0f, 0.01f, false, -1, 0x10, 0, -6);
  period = switchChannel != 0 ? 3000 : entry.period;
  // The orb block of the first colour stands from the start.
  appearRequested = variant == 1 && group == 0;
  const int fx = variant == 1 ? 154 : 132;
  drawable = copyFx(fx);
  capA = copyFx(fx);
  capB = copyFx(fx);
  vertical = variant == 1 && heightTiles > widthTiles;
  playPieces("off");
}

StrikeBlock::~StrikeBlock() = default;

// Plays one state on the middle and both caps. For "off", a vertical orb block gets
// "verticalmiddle-hint", "verticaltop-hint" and "verticalbottom-hint", and a plain block
// "middleoff", "leftoff" and "rightoff".
void StrikeBlock::playPieces(const std::string& word) {
  std::string w = word;
  if (variant == 1) {
    if (word == "warn") return;
    w = word == "off" ? "-hint" : word == "vanish" ? "-disappear" : "-" + word;
  }
  // Stored before the test for art, because middleShows() falls back on it and tick() takes its
  // decisions from that name even when nothing can be drawn.
  middleName = (vertical ? "verticalmiddle" : "middle") + w;
  if (!drawable || !capA || !capB) return;
  drawable->playAnimation(middleName, false);
  capA->playAnimation((vertical ? "verticaltop" : "left") + w, false);
  capB->playAnimation((vertical ? "verticalbottom" : "right") + w, false);
}

std::string StrikeBlock::middleShows() const {
  return drawable ? drawable->currentAnimationName() : middleName;
}

void StrikeBlock::onStrike(std::int32_t a, bool orb) {
  const b2Vec2 at = getPosition();
  if (orb != (variant == 1)) return;
  if (!orb) {
    if (group != a) return;
    appearRequested = true;
    queueSoundAt(402, at.x, at.y);
    return;
  }
  // Strike 4 leaves 1, so group 1 appears and the other orb groups fade. The unsigned cast keeps
  // the remainder between 0 and 2, where a negative strike would otherwise give a negative one.
  if (group == static_cast<std::int32_t>(static_cast<std::uint32_t>(a) % 3)) {
    appearRequested = true;
    // tick() holds back an appearance while either flag is set, so a fade under way is called off
    // here.
    fading = vanishing = false;
    queueSoundAt(476, at.x, at.y);
  } else if (!fading) {
    fading = true;
    fadeStart = gameClocks.gameClock;
    appearRequested = false;
    queueSoundAt(475, at.x, at.y);
  }
}

// Returns 1 when the block has just become solid, 2 when it has just become passable and 0
// otherwise. While the switch is off, nothing moves on.
int StrikeBlock::tick() {
  const double t = gameClocks.gameClock;
  if (!switchActive) {
    if (initialOffPending) {
      initialOffPending = false;
      solid = false;
      setBodyMask(body, 0);
      playPieces("off");
    }
    return 0;
  }
  float progress = static_cast<float>((t - solidSince) / period);
  int result = 0;
  if (appearRequested && !fading && !vanishing) {
    appearRequested = false;
    playPieces("appear");
    solid = true;
    setBodyMask(body, 0xFFFFFFFF);
    solidSince = t;
    // The value above was measured from the previous appearance. Left as it was, it could exceed 1
    // and make the new block passable in the same tick.
    progress = 0;
    ++cycleCount;
    result = 1;
  }
  if (variant == 1) {
    if (fading) {
      // fading lasts until the next tick, which turns it into vanishing unless the block already
      // shows its hint or its exit. Searching for part of the name also finds the vertical
      // animations.
      fading = false;
      const std::string m = middleShows();
      if (!contains(m, "middle-disappear") && !contains(m, "middle-hint")) vanishing = true;
    }
    if (vanishing) {
      const std::string m = middleShows();
      // The exit animation starts more than 500 after the strike, but the block stays solid until
      // more than 650, so it still carries while it begins to disappear.
      if (!contains(m, "middle-hint") && !contains(m, "middle-disappear") && t > fadeStart + 500)
        playPieces("disappear");
      if (solid && t > fadeStart + 650) {
        solid = vanishing = false;
        setBodyMask(body, 0);
        result = 2;
      }
    }
    return result;
  }
  std::string m = middleShows();
  // With a period of 3000 the warning comes at 2250, the vanishing animation at 2750, and the
  // block becomes passable after 3000. The name tests keep each animation from starting again on
  // every tick.
  if (m != "middlevanish" && m != "middlewarn" && m != "middleoff" && progress >= 0.75f && progress < 1)
    playPieces("warn");
  // Read again because the warning may just have started. A long frame that jumps from 0.7 to 0.95
  // goes through both steps in one tick.
  m = middleShows();
  if (m != "middlevanish" && m != "middleoff" && progress >= kVanishAt && progress < 1) {
    playPieces("vanish");
    const b2Vec2 at = getPosition();
    queueSoundAt(403, at.x, at.y);
  }
  if (solid && progress > 1) {
    solid = false;
    setBodyMask(body, 0);
    result = 2;
  }
  return result;
}

int StrikeBlock::onSwitch(int c) {
  const int result = switchBlockOnChannel(*this, c, solid);
  if (result == 1) playPieces("off");
  return result;
}

void StrikeBlock::draw(double clock, int) {
  spineDraw::GameDrawable* pieces[3] = {drawable.get(), capA.get(), capB.get()};
  for (auto* d : pieces)
    if (d) d->setTimeScale(0.0005f, 0);
  const bool orb = variant == 1;
  // Group 2 is shift 3 on an orb block and 5 on a plain one. StrikeActivator::draw() uses the same
  // numbers, so the two must change together for an activator to match its blocks.
  const int shift = group == 1 ? 1 : group == 2 ? (orb ? 3 : 5) : group == 3 ? (orb ? 3 : 6) : 0;
  if (shift) setColorShift(shift);
  spineDraw::quadBatching.drawLayer = 1;
  for (auto* d : pieces)
    if (d) d->update(clock);
  if (entry.outline.size() >= 3) {
    const TilePoint p0 = entry.outline[0], p1 = entry.outline[1], p2 = entry.outline[2];
    const auto put = [](spineDraw::GameDrawable* d, float x, float y) {
      if (d) d->draw(x, y, false, false, false, 1.0f, false, true, false, 0, -1);
    };
    if (widthTiles >= heightTiles) {
      // The caps take the two end tiles. A block 4 wide draws its middle at 1.5 and 2.5 from the
      // left edge, and one 2 wide draws only caps.
      for (int i = 0; i <= widthTiles - 3; ++i)
        put(drawable.get(), p1.x + 1.5f + static_cast<float>(i), p1.y + 0.5f);
      put(capA.get(), p1.x + 0.5f, p1.y + 0.5f);
      put(capB.get(), p2.x - 0.5f, p1.y + 0.5f);
    } else {
      for (int i = 0; i <= heightTiles - 3; ++i)
        put(drawable.get(), p1.x + 0.5f, p1.y + 1.5f + static_cast<float>(i));
      put(capB.get(), p1.x + 0.5f, p1.y + 0.5f);
      put(capA.get(), p1.x + 0.5f, p0.y);
    }
  }
  spineDraw::quadBatching.drawLayer = 0;
  if (group != 0 || orb) resetColorShift();
}

StrikeActivator::StrikeActivator(int kindVariant, const SpawnEntry& source)
    : LevelPiece(0, source, 121), variant(kindVariant), group(kindVariant == 1 ? 0 : source.param) {
  motionFlags = 1;
  drawPos = spawnCentre(entry);
  storedX = spawnX = drawPos.x;
  storedY = spawnY = drawPos.y;
  if (centredBody(*this, entry)) {
    const b2Vec2 mean = outlineBox(entry).mean;
    // Two fixtures share the outline: the sensor takes mask bits 0x02 and 0x08, the solid one only
    // 0x08. What has category 0x02 is therefore noticed but not stopped.
    addOutlineFixture(body, entry, -mean, 1.0f, 0.01f, true, -1, 0x11, 0x0A, -1);
    addOutlineFixture(body, entry, -mean, 1.0f, 0.01f, false, -1, 0x11, 0x08, -1);
  }
  onSwitch(0);
  drawable = copyFx(135);
  animPrefix = variant == 1 ? "orbblock" : variant == 2 ? "windlauncher" : "strikeplatform";
  playPrefixed("idle");
}

bool StrikeActivator::hit() {
  if (gameClocks.gameClock > lastHitTime + 500) {
    queueSound(226);
    playPrefixed(variant == 2 ? "activatoractive" : "hit");
    // Moved only by a hit that counts, so striking during the cool-down doesn't prolong it.
    lastHitTime = gameClocks.gameClock;
    // The orb's colour goes round 0, 1, 2 and back to 0.
    if (variant == 1) index = (index + 1) % 3;
    return true;
  }
  // A platform or launcher struck again in its cool-down still signals, silently.
  return variant != 1;
}

void StrikeActivator::playPrefixed(const std::string& name) {
  if (drawable) drawable->playAnimation(animPrefix + name, false);
}

int StrikeActivator::onSwitch(int channel) { return switchOnChannel(*this, channel); }

void StrikeActivator::draw(double clock, int) {
  if (!switchActive) return;
  // Nothing else ends a launcher's active animation, so it returns to idle here once the cool-down
  // is over.
  if (variant == 2 && clock > lastHitTime + 500 && animationNameContains("active")) playPrefixed("idle");
  int shift = 0;
  if (variant == 1) shift = index == 1 ? 1 : index == 2 ? 3 : 0;
  if (variant == 0) shift = group == 1 ? 1 : group == 2 ? 5 : group == 3 ? 6 : 0;
  if (shift) setColorShift(shift);
  if (drawable) {
    drawable->update(clock);
    drawable->draw(drawPos.x, drawPos.y, false, false, false, 1.0f, false, true, false, 0, -1);
  }
  resetColorShift();
}
