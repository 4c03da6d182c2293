/*
 * Drives an ambush enemy through one timed cycle: wait, rise, tell, shoot, sink, wait. think()
 * watches the clock and the player's distance, moves the body and leaves a number in
 * actionRequest; act() carries it out and stamps stateTime, which think() then measures from. The
 * two must therefore run in turn. syncFields() and applySyncFields() carry just the start and end
 * of the cycle to another copy, which times the rest by its own clock.
 */
#include "game/enemies/trap_mole.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

TrapMole::TrapMole(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_kinematicBody, 93, x, y, w, h, {placementValue, double(level)}, level) {
  kindWord = 0;
  facing = 0;
  angle = 0;
  anchored = true;
  setMaxHp(100, false);
  clearFixtures();
  addBox(width, height, 1, kShotsAndGroundMask);
  gravitySetting = -1;
  actionInterval = 1000;
  fxRegistry.load(138);
  drawable = copyFx(164);
  // Has to follow addBox(): it clears the mask of the kind 1 box, which was just made with an open
  // one.
  hide();
}

void TrapMole::setup() {
  playAnimation(5);
  animState = 5;
}

void TrapMole::bury(double clock) {
  playAnimation(5);
  hide();
  fired = tellRequested = surfaced = sinking = false;
  setActionTime(clock);
}

void TrapMole::think(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  if (clock > getActionTime() + actionDelay() && !surfaced && b2Distance(at, b2Vec2(tx, ty)) < 5.0f) {
    surfaced = true;
    phaseStart = clock;
    playAnimation(3);
    animState = 3;
    expose();
    queueSoundAt(398, at.x, at.y);
    syncEvent = 1;
  }
  if (surfaced) {
    const double t = std::min(1.0, (clock - phaseStart) / 500);
    const auto e = static_cast<float>((1 - t) * (1 - t));
    // The body eases between home and one unit above it. Halfway through the rise t is 0.5 and e
    // is 0.25, so the offset is 0.75; sinking uses e itself and runs the same curve back to 0.
    setPosition(home + b2Vec2(0, sinking ? e : 1 - e));
    if (clock > phaseStart + 500 && !tellRequested) {
      tellRequested = true;
      actionRequest = 1;
      return;
    }
    if (tellRequested && clock > stateTime + 500 && !fired) {
      fired = true;
      actionRequest = 2;
      return;
    }
    if (clock > phaseStart + 2000 && fired && !sinking) {
      sinking = true;
      // Restarting the phase lets the 500 ms curve above run again, now downwards.
      phaseStart = clock;
      playAnimation(4);
      queueSoundAt(401, at.x, at.y);
      return;
    }
  }
  if (sinking && surfaced && clock > phaseStart + 500) {
    bury(clock);
    syncEvent = 2;
  }
}

int TrapMole::act(float, float, double clock) {
  if (actionRequest == 1) {
    actionRequest = 0;
    playAnimation(10);
    stateTime = clock;
  } else if (actionRequest == 2) {
    actionRequest = 0;
    playAnimation(11);
    stateTime = clock;
    for (int i = 0; i < 4; ++i) {
      const float a = 90.0f * static_cast<float>(i);
      fireWithFlash(220, b2Vec2(1, 0), a, 8.0f, clock, 138, a);
    }
    const b2Vec2 at = getPosition();
    queueSoundAt(399, at.x, at.y);
  }
  return 0;
}

void TrapMole::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  if (drawable) {
    replayChangedAnimation(animState);
    drawable->update(clock);
    // Drawn at the raised height throughout; the body's own movement does not shift the picture.
    const b2Vec2 at = home + b2Vec2(0, 1);
    drawable->draw(at.x, at.y, true, facing != 0, false, fadeAlpha(clock), false, false, false, 0, 0);
  }
  if (common) drawCommon();
}

std::string TrapMole::syncFields() {
  std::string out = syncInt(syncEvent) + syncInt(syncEvent2);
  // Cleared once written, so an event goes out in a single state line.
  syncEvent = syncEvent2 = 0;
  return out;
}

void TrapMole::applySyncFields(const std::vector<std::string>& fields) {
  const int event = fieldInt(fields[0].c_str());
  syncEvent2 = fieldInt(fields[1].c_str());
  if (event == 1) {
    surfaced = true;
    phaseStart = gameClocks.gameClock;
    expose();
    const b2Vec2 at = getPosition();
    queueSoundAt(398, at.x, at.y);
  } else if (event == 2) {
    bury(gameClocks.gameClock);
  }
}
