/*
 * Runs an enemy that sleeps until activate is called and then repeats two ring shots and a
 * teleport. state is the phase in progress and nextState the one waiting for the action delay;
 * kDormant in nextState means that nothing is waiting. think watches the clock and the animation
 * names and leaves a request, which act carries out. The flags shotPending, pointPending and
 * teleportChosen make sure a long animation triggers its step once. syncEvent and activatedEvent
 * carry the teleport and the awakening to peers. shooterCounter, shared between shooters, gives
 * each its serial for tint, sound and drops.
 */
#include "game/enemies/crystal_shooter.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/enemies/hit_flash.h"
#include "game/fx/fx.h"
#include "game/fx/vfx.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/run/run_rules.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// Given to the fixtures on waking and after each teleport; asleep or in mid-teleport their mask is
// 0.
constexpr std::uint32_t kAwakeMask = 0x81a;
constexpr int kRingShot = 225;
// The third and fourth shooters' own colour matrices, in storage order.
constexpr std::array<float, 16> kTintTwo{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr std::array<float, 16> kTintThree{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A draw mod n, with no spread for a side under one unit (the remainder by
// 0 would be undefined): the point stays on the area's edge there.
int spreadOver(int n) { return n > 0 ? crt::rand() % n : 0; }
}  // namespace

CrystalShooter::CrystalShooter(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_kinematicBody, 95, x, y, w, h, {placementValue, double(level)}, level) {
  serial = shooterCounter++;
  // The second factor adds to the first, so level 2 ends at 1.3225 times the given size.
  if (level >= 1) width *= 1.15f, height *= 1.15f;
  if (level >= 2) width *= 1.15f, height *= 1.15f;
  angle = -90;
  aiming = false;
  const int L = difficultyLevel(false);
  // The multiplier m starts above level 4. L 4 gives 2 times 30000, or 60000; L 6 gives 75000
  // times 1.8, about 135000. With the hub flag, L 4 comes to 45000.
  const double f = runRules.hubRunFlag ? 0.25 : 0.5, m = L <= 4 ? 1.0 : (L - 4) * 0.4 + 1;
  setMaxHp(static_cast<std::int64_t>((L * 0.5 * f + 1) * 30000 * m), false);
  centredOrigin = true;
  unitRank = 2;
  knockOutSound = serial % 2 == 0 ? 407 : 406;
  clearFixtures();
  addBox(width / 4, height / 4, 1, 0);  // a dormant shooter meets nothing
  gravitySetting = -1;
  aimOffset.SetZero();
  actionInterval = 1000;
  drawable = copyFx(163);
  fxRegistry.load(58);
  invulnerable = true;
  playAnimationByName("idle");
}

void CrystalShooter::setAllMasks(std::uint32_t mask) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, mask);
}

// Sets nextState, not state, so the first ring still waits out the action delay from now. From
// this moment the shooter can be hurt and is drawn.
void CrystalShooter::activate() {
  nextState = kFirstRing;
  setActionTime(gameClocks.gameClock);
  invulnerable = false;
  setAllMasks(kAwakeMask);
  activatedEvent = 1;
}

// Draws whole-unit offsets from the corner at indices 0 and 3, up to 101 times, until the point is
// at least 5 from each point in the list. If no draw fits, the last one is used although it is too
// close, so the search always ends. A side of 7.9 is cut to 7 and gives offsets 0 to 6.
b2Vec2 CrystalShooter::choosePoint() const {
  const int w = static_cast<int>(std::fabs(spawnArea[2] - spawnArea[0]));
  const int h = static_cast<int>(std::fabs(spawnArea[1] - spawnArea[3]));
  b2Vec2 p(0, 0);
  for (int draw = 0; draw < 101; ++draw) {
    p.y = spawnArea[3] + static_cast<float>(spreadOver(h));
    p.x = spawnArea[0] + static_cast<float>(spreadOver(w));
    const bool tooClose = std::any_of(chosenTeleportPoints.begin(), chosenTeleportPoints.end(),
                                      [&](b2Vec2 q) { return b2Distance(p, q) < 5.0f; });
    if (!tooClose) break;
  }
  return p;
}

void CrystalShooter::think(float, float, double clock) {
  if (state == kDormant && nextState == kDormant) return;
  const std::string current = animationName();
  if (state == kFirstRing) {
    if (current == "shoot" && shotPending) {
      actionRequest = 2;
      nextState = kSecondRing;
      shotPending = false;
      // Set in the first ring for use in the second, where it lets one point be chosen and one
      // ring be fired.
      pointPending = true;
    }
  } else if (state == kSecondRing) {
    // Runs one think after the point was chosen, because the request slot was taken by the ring
    // then. Request 13 shows the effect at the target before the shooter leaves.
    if (teleportChosen) {
      teleportChosen = false;
      nextState = kTeleport;
      actionRequest = 13;
      chosenTeleportPoints.clear();
    } else if (current == "shoot" && pointPending) {
      actionRequest = 12;
      pointPending = false;
      teleportTarget = choosePoint();
      chosenTeleportPoints.push_back(teleportTarget);
      teleportChosen = true;
    }
  } else if (state == kTeleport) {
    // The latest time is tested first, so each branch covers one stretch: the mask is cleared
    // after 250 ms, the move comes after 750, and the phase ends after 1000. stateTime was set by
    // request 21.
    const double t = stateTime;
    if (clock > t + 1000) {
      stateTime = clock;
      nextState = kFirstRing;
      shotPending = true;
    } else if (clock > t + 750) {
      setPosition(teleportTarget);
      setAllMasks(kAwakeMask);
      // This branch runs on each think for a quarter of a second; the test for idle keeps the
      // animation and its sound from starting again each time.
      if (current == "idle") {
        playAnimationByName("teleportinstart");
        queueSound(404);
      }
      syncEvent = 1;
    } else if (clock > t + 250) {
      setAllMasks(0);
      syncEvent = 2;
    }
  }
  // Moves the waiting phase in once the delay is over. Clearing nextState keeps the phase from
  // being entered again on the next think.
  if (nextState != kDormant && clock > getActionTime() + actionDelay()) {
    state = nextState;
    nextState = kDormant;
    if (state == kFirstRing) {
      actionRequest = 1;
    } else if (state == kSecondRing) {
      actionRequest = 11;
    } else if (state == kTeleport) {
      actionRequest = 21;
      playAnimationByName("teleportout");
      queueSound(408);
    }
  }
  // Smoke waits for an empty request slot, so it cannot push out a shot or a teleport. The first
  // pulse starts the sound, and later ones move it along while it is attached.
  if (static_cast<double>(hp) < 0.6 * static_cast<double>(maxHp) && actionRequest == 0 &&
      state != kTeleport && clock > lastPulse + pulseInterval) {
    if (lastPulse == 0 || attachedSound == 0)
      startAttachedSound(405);
    else
      moveAttachedSound();
    lastPulse = clock;
    actionRequest = 31;
    pulseInterval = 100 + crt::rand() % 100;
    const double share = static_cast<double>(hp) / static_cast<double>(maxHp);
    // At half health the level is 1, at 35 percent it is 3 and at 10 percent 5.
    smokeLevel = share < 0.2 ? 5.0f : share < 0.4 ? 3.0f : 1.0f;
  }
}

int CrystalShooter::act(float tx, float ty, double clock) {
  const int request = actionRequest;
  actionRequest = 0;
  const b2Vec2 at = getPosition();
  switch (request) {
    case 1:
    case 11:
      playAnimationByName("shoottell");
      targetPoint.Set(tx, ty);
      setActionTime(clock);
      shotPending = true;
      break;
    case 2:
    case 12:
      setActionTime(clock);
      aimOffset.SetZero();
      for (int i = 0; i < 12; ++i) {
        // Up to level number 2 the odd steps are left out, which gives 6 shots 60 degrees apart;
        // beyond that there are 12, 30 apart.
        if (i % 2 == 1 && currentLevel.levelNumber <= 2) continue;
        fire(kRingShot, b2Vec2(1, 0), 30.0f * static_cast<float>(i), 8.0f, clock);
      }
      queueSoundAt(409, at.x, at.y);
      break;
    case 13: worldLists.effectsFront.emplace_back<FX>(world, 0, 349, 0, nullptr, teleportTarget); break;
    case 21: stateTime = clock; break;
    case 31: {
      // Adds 0 to 2 in tenths to the smoke level; the place is shifted by up to 1 sideways and by
      // 0 to 2 upwards.
      const float strength = smokeLevel + static_cast<float>(crt::rand() % 21) / 10;
      const float dx = static_cast<float>(crt::rand() % 11 - 5) / 5;
      const float dy = static_cast<float>(crt::rand() % 11 - 5) / 5 + 1;
      vfx.addSmoke(at.x + dx, at.y + dy, strength, 0);
      addScreenShake(static_cast<double>(smokeLevel) * 0.25);
      break;
    }
    default: break;
  }
  return 0;
}

std::vector<std::int32_t> CrystalShooter::getDrops(DropBonus) {
  if (limitDrops) return {};
  std::vector<std::int32_t> drops(static_cast<std::size_t>(3 + dropSeed % 3), 5);
  // The counter equals serial + 1 for the shooter created last, so that one alone adds the 7,
  // whatever the order in which they fall.
  if (shooterCounter == serial + 1) drops.push_back(7);
  return drops;
}

// Follows the same times as the teleport in think: 125 ms in, the value is 0.5, from 250 to 750 it
// is 0, and at 875 it is back at 0.5. The position changes after 750, so the jump itself happens
// while nothing can be seen.
float CrystalShooter::teleportAlpha(double clock) const {
  if (state != kTeleport) return 1;
  const double t = stateTime;
  if (clock < t) return 1;
  if (clock < t + 250) return static_cast<float>(1 - (clock - t) / 250);
  if (clock < t + 750) return 0;
  if (clock < t + 1000) return static_cast<float>((clock - t - 750) / 250);
  return 1;
}

void CrystalShooter::applyTint() const {
  switch (serial % 4) {
    case 1: setColorShift(1); break;
    case 2: setCustomColorShift(kTintTwo); break;
    case 3: setCustomColorShift(kTintThree); break;
    default: break;
  }
}

void CrystalShooter::draw(double clock, int) {
  if (!visible || (state == kDormant && nextState == kDormant)) return;
  const bool common = updateCommon(clock);
  // The smaller value wins, so a shooter that is fading out for another reason does not light up
  // again in a teleport.
  const float alpha = std::min(fadeAlpha(clock), teleportAlpha(clock));
  // A hit shooter flashes whatever its tint; the tint waits for the flash to end.
  applyHitFlashTint();
  applyTint();  // the reset below clears either
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, flipped, aiming, alpha, false, false, false, 0, 0);
  }
  resetColorShift();
  if (common) drawCommon();
}

std::string CrystalShooter::syncFields() {
  std::string out = syncInt(syncEvent) + syncInt(activatedEvent);
  // Cleared once written, so each event goes out in one state line and is not repeated.
  syncEvent = activatedEvent = 0;
  return out;
}

void CrystalShooter::applySyncFields(const std::vector<std::string>& fields) {
  // Reads two fields without checking the count, so the caller must pass at least the two that
  // syncFields writes, in the same order.
  const int event = fieldInt(fields[0].c_str()), activated = fieldInt(fields[1].c_str());
  if (!body) return;
  if (event == 1) {
    setAllMasks(kAwakeMask);
    if (animationName() == "idle") {
      playAnimationByName("teleportinstart");
      queueSound(404);
    }
  } else if (event == 2) {
    setAllMasks(0);
  } else if (activated == 1) {
    activate();
    activatedEvent = 0;  // the peer announces nothing back
  }
}
