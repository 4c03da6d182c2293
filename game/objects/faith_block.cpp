// Faith blocks: the room's faith group decides which colour stands; the
// reveal's end and leaving the room put every block back.
#include <algorithm>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/level_object.h"
#include "game/objects/object_services.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

FaithBlock::FaithBlock(std::uint32_t flagWord, const SpawnEntry& source)
    : spawn(source), group(source.param) {
  kind = 130;
  const OutlineBox box = outlineBox(spawn);
  widthTiles = box.widthTiles;
  heightTiles = box.heightTiles;
  width = static_cast<float>(widthTiles);
  height = static_cast<float>(heightTiles);
  home = spawnCentre(spawn);
  storedX = spawnX = home.x;
  storedY = spawnY = home.y;
  if (physicsWorld) {
    body = makeObjectBody(physicsWorld, b2_kinematicBody, home, this);
    world = physicsWorld;
    // Passable until its group appears.
    addOutlineFixture(body, spawn, -box.mean, 1.0f, 0.01f, false, -1, 0x10, 0, -6);
  }
  takeChannel(*this, spawn.channel);
  motionFlags = static_cast<std::int32_t>(flagWord);
  appearRequested = group == 0;
  drawable = copyFx(153);
  capA = copyFx(153);
  capB = copyFx(153);
  playPieces("hint");
}

FaithBlock::~FaithBlock() = default;

void FaithBlock::playPieces(const std::string& w) {
  if (!drawable || !capA || !capB) return;
  // Group 0 uses the pieces numbered 1, group 1 those numbered 2 and group 2 those numbered 3. A
  // tall block of group 2 given "hint" thus plays "verticaltop3hint" and "verticalmiddle3hint",
  // while its bottom cap has no number and plays "verticalbottomhint". A block as high as it is
  // wide takes the horizontal names.
  const std::string n = group == 1 ? "2" : group == 2 ? "3" : "1";
  if (heightTiles > widthTiles) {
    capA->playAnimation("verticalbottom" + w, false);
    capB->playAnimation("verticaltop" + n + w, false);
    drawable->playAnimation("verticalmiddle" + n + w, false);
  } else {
    capA->playAnimation("left" + w, false);
    capB->playAnimation("right" + w, false);
    drawable->playAnimation("middle" + n + w, false);
  }
}

// Must run after the blocks have ticked: each block finds the expired reveal by the same
// comparison, but only while the flag is still set. Cleared earlier, the blocks would miss their
// reset.
void FaithBlock::expireReveal() {
  if (faithReveal.faithRevealActive && gameClocks.gameClock > faithReveal.faithRevealEnd)
    faithReveal.faithRevealActive = false;
}

// A request that tick has not yet taken keeps its first start time, and a block that is not solid
// has nothing to take away.
void FaithBlock::askToVanish(double t) {
  if (disappearRequested || !solid) return;
  disappearRequested = true;
  disappearStart = t;
}

// Only moves the body and leaves requests; the solid state, animation and sound change in a later
// tick.
void FaithBlock::resetToHome() {
  if (body) body->SetTransform(home, 0);
  // A push-out left pending from before the room was left would move the players who come back.
  pushOutPending = false;
  motionOrigin = 0;
  if (group == 0)
    appearRequested = true;
  else
    askToVanish(gameClocks.gameClock);
}

void FaithBlock::selectGroup(std::int32_t selected) {
  if (group == selected)
    appearRequested = true;
  else
    askToVanish(gameClocks.gameClock);
}

int FaithBlock::tick() {
  const double t = gameClocks.gameClock;
  const b2Vec2 at = getPosition();
  if (!switchActive) {
    if (initialOffPending) {
      initialOffPending = false;
      solid = false;
      setBodyMask(body, 0);
      playPieces("disappear");
    }
    // Both requests are left as they are, so one made while the block is off waits here until it
    // is on.
    return 0;
  }
  if (faithReveal.faithRevealActive && t > faithReveal.faithRevealEnd) {
    // Repeats on each tick until expireReveal clears the flag; only then are the new requests
    // taken.
    resetToHome();
    return 0;
  }
  if (appearRequested) {
    appearRequested = false;
    // A block chosen again during its wait to vanish stays standing.
    vanishing = false;
    playPieces("appear");
    queueSoundAt(492, at.x, at.y);
    solid = true;
    setBodyMask(body, 0xFFFFFFFF);
    motionOrigin = t;
  }
  if (disappearRequested) {
    disappearRequested = false;
    vanishing = true;
    playPieces("disappear");
  }
  // The comparison is strict: a block asked to go at 10000 is still solid at 10250 and passable at
  // 10251. Mask 0 makes the fixture touch nothing.
  if (vanishing && solid && t > disappearStart + 250) {
    solid = vanishing = false;
    queueSoundAt(493, at.x, at.y);
    setBodyMask(body, 0);
  }
  return 0;
}

int FaithBlock::onSwitch(int c) {
  // Switched off it stays as it looks: no animation.
  return switchBlockOnChannel(*this, c, solid);
}

void FaithBlock::draw(double clock, int) {
  spineDraw::GameDrawable* pieces[3] = {drawable.get(), capA.get(), capB.get()};
  for (auto* d : pieces)
    if (d) d->setTimeScale(0.0005f, 0);
  if (group == 1) setColorShift(1);
  if (group == 2) setColorShift(3);
  // The middle piece's animation name decides the opacity, so a block is faint from its
  // construction until "appear" or "disappear" replaces the hint.
  const bool hint = drawable && drawable->currentAnimationName().find("hint") != std::string::npos;
  lastOpacity = hint ? 0.3f : 1.0f;
  spineDraw::quadBatching.drawLayer = 1;
  if (drawable) drawable->update(clock);
  // The middle piece is drawn several times a frame, so it is updated once beforehand and passed
  // with update false; otherwise its animation would be advanced again for every tile. Each cap is
  // drawn once and updates here.
  const auto put = [&](spineDraw::GameDrawable* d, float x, float y, bool update) {
    if (!d) return;
    if (update) d->update(clock);
    d->draw(x, y, false, false, false, lastOpacity, false, true, false, 0, -1);
  };
  if (spawn.outline.size() >= 3) {
    const TilePoint p0 = spawn.outline[0], p1 = spawn.outline[1], p2 = spawn.outline[2];
    if (heightTiles > widthTiles) {
      // The two end tiles belong to the caps. With height 4 and p1.y at 5, i runs over 0 and 1 and
      // the middles land at 6.5 and 7.5; with height 2 there are none.
      for (int i = 0; i <= heightTiles - 3; ++i)
        put(drawable.get(), p1.x + 0.5f, p1.y + 1.5f + static_cast<float>(i), false);
      put(capA.get(), p1.x + 0.5f, p1.y + 0.5f, true);
      put(capB.get(), p1.x + 0.5f, p0.y, true);
    } else {
      for (int i = 0; i <= widthTiles - 3; ++i)
        put(drawable.get(), p1.x + 1.5f + static_cast<float>(i), p1.y + 0.5f, false);
      put(capA.get(), p1.x + 0.5f, p1.y + 0.5f, true);
      put(capB.get(), p2.x - 0.5f, p1.y + 0.5f, true);
    }
  }
  spineDraw::quadBatching.drawLayer = 0;
  // Group 0 set no shift, so it has none to undo.
  if (group != 0) resetColorShift();
}
