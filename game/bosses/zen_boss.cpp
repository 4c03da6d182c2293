/*
 * Runs a boss that fights through a chain of timed states and, once its health falls to 60
 * percent, a phase with shield and statues. think moves the state machine: a state sets done, a
 * next state is chosen, and it is entered when stateClock has passed. Shots and most action sounds
 * go through the single pendingAction slot, which act empties and may fill again. In the statue
 * phase waves of pattern shots alternate with windows in which the shield is down. draw shows the
 * body and shield, while writeSync and readSync carry position, pose and one-time shield and
 * statue codes to a peer.
 */
#include "game/bosses/zen_boss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/enemies/hit_flash.h"
#include "game/enemies/shield_statue.h"
#include "game/fx/fx.h"
#include "game/level/level_services.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;

// The shake is at least a and grows by b with each call: with 10 and 5 at scale 1 it goes from 0
// to 10, then 15, then 20. A scale of 0 adds nothing.
void raiseShake(float a, float b) {
  const float s = options.screenShakeScale;
  cameraState.shakeAmount = std::max(a * s, cameraState.shakeAmount + b * s);
}

// Takes two opposite corners relative to the body and turns them into the half sizes and centre
// Box2D wants: (-3, 0) to (3, 6) becomes half sizes 3 and 3 around (0, 3).
void addBox(b2Body* body, b2Vec2 low, b2Vec2 high, bool sensor, std::int32_t kind, std::uint32_t mask) {
  b2PolygonShape box;
  box.SetAsBox((high.x - low.x) / 2, (high.y - low.y) / 2, 0.5f * (low + high), 0);
  b2FixtureDef def;
  def.shape = &box;
  def.density = 1;
  def.friction = 0;
  def.restitution = 0;
  def.isSensor = sensor;
  addFixture(body, def, kind, 0x1, mask, 0);
}
}  // namespace

BossZen::BossZen(int, float x, float y, float w, float h, std::vector<double> spawnArgs)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 157, x, y, w, h, std::move(spawnArgs), 0) {
  name = "ZEN";
  unitRank = 3;
  const int s = bossLevel();
  setMaxHp(bossHealthAmount(30000, s), true);
  actionInterval = 3000 / (s * 0.3 + 1);
  lingerTime = 7000;
  // Both points are fixed at spawn. A spawn at (50, 10) gives pointA (52, 10), the lower right
  // corner of the shot patterns, and pointB (41, 15), where the boss hovers in the statue phase.
  pointA.Set(x + 2, y);
  pointB.Set(x - 9, y + 5);
  // Fixtures the body already has are removed first, so only the boxes below count. Destroying the
  // head of the list until it is empty avoids stepping from a fixture that is gone.
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    addBox(body, {-3, 0}, {3, 6}, false, 1, 2072);
    addBox(body, {-2.4f, 1.2f}, {2.4f, 4.8f}, true, 1, 2);
    addBox(body, {-1.5f, -0.06f}, {1.5f, 0.6f}, true, 3, 16);
    body->SetFixedRotation(true);
    // Gravity is off by default; the leaping and falling states switch it to 3 and set it back to
    // 0 when they end, which is what lets the boss hang in the air between them.
    body->SetGravityScale(0);
  }
  drawable = copyFx(346);
  shield = copyFx(348);
  buildPatternTable();
}

BossZen::~BossZen() {
  // A handle of 0 means no loop is playing. A loop still running must be stopped here, as its
  // handle goes away with the boss.
  if (shieldLoop) ::stopSound(shieldLoop);
  if (hoverLoop) ::stopSound(hoverLoop);
}

void BossZen::setup() {
  show(100);
  if (drawable) drawable->scaleX = drawable->scaleY = 1;
  if (shield) {
    shield->playAnimationIndex(1, false, 0);
    shield->scaleX = shield->scaleY = 1;
  }
}

// A boss without a drawable is marked dead here, so it cannot stay in the fight unseen.
void BossZen::show(int index) {
  animationIndex = index;
  if (drawable)
    drawable->playAnimationIndex(index, false, 0);
  else
    markDead(0);
}

std::vector<std::int32_t> BossZen::getDrops(DropBonus) { return {kBossCurrencyPickup}; }

void BossZen::buildPatternTable() {
  table.clear();
  // The patterns fill a field 22 wide and 16 high, with pointA at its lower right corner.
  const float l = pointA.x - 22, t = pointA.y + 16, bottom = pointA.y;
  const auto add = [&](int g, float x, float y, float vx, float vy) { table.push_back({g, vx, vy, x, y}); };
  // Groups 0 to 3 fall from the top edge. Steps of 4.4 put six shots at 0, 4.4 and so on up to 22,
  // the full width; groups 2 and 3 use steps of 2.2 and cover the left and the right half.
  for (int i = 0; i < 6; ++i) add(0, l + 4.4f * static_cast<float>(i), t, 0, -10);
  for (int j = 0; j < 3; ++j)
    add(1, l + 10.5f * static_cast<float>(j), t, 0, -10),
        add(1, l + 10.5f * static_cast<float>(j) + 1, t, 0, -10);
  for (int i = 0; i < 6; ++i) add(2, l + 2.2f * static_cast<float>(i), t, 0, -10);
  for (int i = 0; i < 6; ++i) add(3, l + 11 + 2.2f * static_cast<float>(i), t, 0, -10);
  for (int i = 0; i < 6; ++i) add(4, l + 4.4f * static_cast<float>(i), bottom, 0, 10);
  for (int j = 0; j < 3; ++j)
    add(5, l + 10.5f * static_cast<float>(j), bottom, 0, 10),
        add(5, l + 10.5f * static_cast<float>(j) + 1, bottom, 0, 10);
  for (int i = 0; i < 6; ++i) add(6, l + 2.2f * static_cast<float>(i), bottom, 0, 10);
  for (int i = 0; i < 6; ++i) add(7, l + 11 + 2.2f * static_cast<float>(i), bottom, 0, 10);
  // The side groups come in rows 2 apart. Group 8 covers heights 16 to 10 above pointA and group 9
  // heights 10 to 4; groups 10 and 11, from the right, cover 12 to 6 and 6 to 0.
  for (int j = 0; j < 4; ++j) add(8, l, t - 2 * static_cast<float>(j), 10, 0);
  for (int j = 0; j < 4; ++j) add(9, l, t - 6 - 2 * static_cast<float>(j), 10, 0);
  for (int j = 0; j < 4; ++j) add(10, pointA.x, pointA.y + 12 - 2 * static_cast<float>(j), -10, 0);
  for (int j = 0; j < 4; ++j) add(11, pointA.x, pointA.y + 6 - 2 * static_cast<float>(j), -10, 0);
  // Must agree with the range aimPattern draws from, which is 12 groups counted from 0.
  highestGroup = 11;
}

// The shots are copied, so a later rebuild of the table leaves the selection as it was. A group
// number not in the table gives an empty selection.
void BossZen::selectGroup(int g) {
  selected.clear();
  for (const PatternShot& p : table)
    if (p.group == g) selected.push_back(p);
}

// Fires the group aimPattern selected, from the same spots its markers showed. The list of pending
// shots takes ownership before the shot is set up; the raw pointer stays good because the list
// holds pointers, not the bullets themselves.
void BossZen::firePattern(double now) {
  for (const PatternShot& p : selected) {
    auto ownedB = std::make_unique<sBullet>(world, this, 256, -1, 0, now);
    sBullet* b = ownedB.get();
    pendingEnemyShots.push_back(std::move(ownedB));
    b->setPositionXY(p.x, p.y);
    b->setVelocity(p.vx, p.vy);
    b->faceVelocity();
  }
  queueSound(376);
}

// The level's statues, wherever they stand: an arena can span several rooms.
// A copy of the list, so that a walk stays valid when a statue joins or
// leaves the list while it runs; it keeps no statue alive, and the calls the
// boss makes on them (activate, setHp) delete none.
std::vector<ShieldStatue*> BossZen::statues() { return ShieldStatue::statues; }

// One statue that is active and not dead is enough for a no. Once think has set statuesAreDown the
// answer is false again, so the states read that flag and not this result.
bool BossZen::statuesDown() {
  if (statuesAreDown) return false;
  for (ShieldStatue* s : statues())
    if (s->active && !s->dead) return false;
  return true;
}

// Works once: later calls find introState changed and return false. The action time set here is
// what introFinished measures its first second from.
bool BossZen::startIntro() {
  if (introState != kIntroNotStarted) return false;
  introState = kIntroRunning;
  show(100);
  setActionTime(gameClocks.gameClock);
  return true;
}

// Has to be called repeatedly, as each call moves the intro on by at most one pose: 100 to 104,
// with more than a second on each of the first four.
bool BossZen::introFinished() {
  const int index = currentAnimationIndex();
  const double now = gameClocks.gameClock;
  if (index == 100 && now > getActionTime() + 1000) {
    show(101);
    setActionTime(now);
  } else if ((index == 101 || index == 102) && now > getActionTime() + 1000) {
    show(index + 1);
    // Going to pose 102 plays sound 332 and going to 103 plays 333.
    queueSound(index + 1 + 230);
    setActionTime(now);
  } else if (index == 103 && now > getActionTime() + 1000) {
    show(104);
  }
  // The index is read again because show may have changed it above. An intro that is not running,
  // or has left poses 100 to 104, counts as done.
  const int shown = currentAnimationIndex();
  if (introState == kIntroRunning && shown >= 100 && shown <= 104) return false;
  introState = kIntroDone;
  mirroredIntro = true;
  return true;
}

// Counts once per window: armed is false when the shield goes down and true after the first event.
// Each counted event also makes the next round of waves longer, by one wave and by one volley in
// each wave.
void BossZen::onEvent(int) {
  if (state != kVulnerable || armed) return;
  ++hits, ++waveLimit, ++subWaveLimit;
  armed = true;
  stateClock = gameClocks.gameClock;
  queueSound(337);
  show(31);
  if (statuesAreDown) hits = 100;
}

void BossZen::stopSound() {
  queueDelayedSound(378, gameClocks.realClock + 3000);
  // The :: is needed, since the plain name would mean this method, which takes no handle.
  if (shieldLoop) ::stopSound(shieldLoop);
  if (hoverLoop) ::stopSound(hoverLoop);
  shieldLoop = hoverLoop = 0;
}

// shieldSync is a code that writeSync sends once. The loop sound is not started here but by act,
// when it takes kShieldUp.
void BossZen::raiseShield(double now) {
  invulnerable = true;
  shieldTime = now;
  if (shield) shield->playAnimationIndex(1, false, 0);
  shieldSync = 1;
}

void BossZen::lowerShield(double now) {
  invulnerable = false;
  shieldTime = now;
  // Clearing armed lets onEvent count the first event of the new window.
  armed = false;
  if (shieldLoop) ::stopSound(shieldLoop);
  shieldLoop = 0;
  if (shield) shield->playAnimationIndex(4, false, 0);
  shieldSync = 2;
}

float BossZen::towardTarget(float tx) const { return tx > x() ? 10.0f : -10.0f; }

void BossZen::aimPattern(double now) {
  buildPatternTable();
  previousGroup = group;
  // Draws again while the group equals the previous one, up to 99 times, so the same pattern
  // practically never comes twice running.
  int g = crt::rand() % 12;
  for (int tries = 1; g == previousGroup && tries < 100; ++tries) g = crt::rand() % 12;
  group = g;
  selectGroup(group);
  // The markers below stand at the starting points for two pattern intervals before the shots may
  // be fired.
  patternTimer = now + 2 * patternInterval;
  queueSound(375);
  for (const PatternShot& p : selected)
    worldLists.effectsFront.emplace_back<FX>(world, 0, 349, 0, nullptr, p.x, p.y);
}

void BossZen::think(float tx, float, double now) {
  const double step = gameClocks.frameStep / 1000;
  // Happens once. With 30000 maximum health it triggers at 18000 or less. enraged takes effect at
  // once, while enrageRequested waits until the current state is done.
  if (!enraged && !enrageRequested && 0.6 * static_cast<double>(maxHp) >= static_cast<double>(hp))
    enrageRequested = enraged = true;
  if (enraged && !statuePhase && state != kMeditate && volleyStage == 0 && now > patternTimer &&
      currentLevel.levelNumber >= 2)
    volleyStage = 1;
  const int index = currentAnimationIndex();
  const b2Vec2 v = velocity();
  const float facingSign = facing == kPi ? 1.0f : -1.0f;
  switch (state) {
    case kJump:
      if (index == 124 && now > getActionTime() + 500) {
        show(3);
        queueSound(342);
      } else if (index == 3 && armed) {
        // armed marks the one push off the ground. Without clearing it, the leap would be started
        // again in each frame and the top never reached.
        armed = false;
        setBodyVelocity(towardTarget(tx), 25);
        pendingAction = kTakeOff;
        if (body) body->SetGravityScale(3);
      } else if (index == 3 && (!body || v.y <= 0.1f) && !done) {
        // The top of the leap, where the upward speed is down to 0.1 or less. The boss stops and
        // hangs there without gravity, and grounded = false makes the next choice one of the moves
        // from the air.
        setBodyVelocity(0, 0);
        show(1);
        grounded = false;
        done = true;
        stateClock = now;
        if (body) body->SetGravityScale(0);
        pendingAction = kLanded;
      }
      break;
    case kFall:
    case kGlideDown:
      if (this->sObj::grounded && armed && !done) {
        grounded = done = true;
        stateClock = now;
        show(5);
        setBodyVelocity(0, 0);
        if (body) body->SetGravityScale(0);
        pendingAction = kLanded;
        queueSound(385);
      } else if (state == kFall && std::fabs(v.x) < 0.5f && std::fabs(v.y) < 0.5f && !done) {
        // Coming to rest without touching the ground would leave kFall with no end, so a small
        // push to a random side and downwards gets the boss moving again.
        setBodyVelocity(crt::rand() % 2 == 0 ? 1.0f : -1.0f, -1);
      }
      break;
    case kSlam:
      if (armed && now > stateClock + 1000) {
        // armed separates the hover from the drop, so ground contact during the one-second hover
        // does not count as the landing.
        armed = false;
        setBodyVelocity(0, -25);
        queueSound(384);
        if (hoverLoop) ::stopSound(hoverLoop);
        hoverLoop = 0;
      } else if (!armed && this->sObj::grounded && !done) {
        grounded = done = true;
        stateClock = now;
        show(5);
        setBodyVelocity(0, 0);
        if (body) body->SetGravityScale(0);
        pendingAction = kSlamRow;
        queueSound(385);
      }
      break;
    case kShoot:
      if (index == 12 && armed && !done) {
        armed = false;
        pendingAction = kHalfRing;
        done = true;
        stateClock = now;
      }
      break;
    case kMeditate: {
      const b2Vec2 to = pointB - getPosition();
      // Speeds up by 10 units per second each second, to at most 5. When this frame's step would
      // reach pointB the boss is set right on it, as it would otherwise overshoot and swing around
      // the point.
      const float speed = std::min(v.Length() + static_cast<float>(10 * step), 5.0f);
      const float left = to.Length();
      if (speed * step >= left && !done) {
        setPositionXY(pointB.x, pointB.y);
        setBodyVelocity(0, 0);
        done = true;
        stateClock = now;
      } else if (left > 0) {
        setVelocity(speed / left * to);
      }
      break;
    }
    case kWaves: {
      // A wave's time is two intervals for the first aiming plus one for each volley.
      const double d = (subWaveLimit + 2) * patternInterval;
      if (!done &&
          ((wavesDone == 0 && now > waveTimer + 1000) || (now > waveTimer + d && now > patternTimer + 500) ||
           (wavesDone == waveLimit && subWavesDone == subWaveLimit))) {
        // Goes one past the limit to end the state. With waveLimit 1 the first wave makes it 1 and
        // queues the aiming; when its volleys are fired it becomes 2 and the state is done.
        ++wavesDone;
        subWavesDone = 0;
        patternTimer = now;
        waveTimer += d;
        if (waveLimit >= wavesDone) {
          pendingAction = kPatternAim;
        } else {
          done = true;
          stateClock = now;
        }
      }
      if (statuesAreDown && !done) {
        done = true;
        stateClock = now;
        hits = 100;
      }
      break;
    }
    case kStatuesFall:
      if (index == 33 && now > stateClock + 800) {
        show(34);
        stateClock = now;
      } else if (index == 30 && now > stateClock + 1200 && !done) {
        stateClock = now;
        done = true;
      }
      break;
    case kClimbingDash:
      if (index == 72 && now > stateClock + 500) {
        show(73);
        setBodyVelocity(facingSign * 10, 5);
        if (body) body->SetGravityScale(0);
        queueSound(377);
        stateClock = now;
      } else if (index == 73 || index == 74) {
        if (now > stateClock + 600) {
          show(75);
          setBodyVelocity(0, 0);
          grounded = false;
          // The state ends when act takes this action and sets done, so the half ring is fired
          // before the next state is chosen.
          pendingAction = kDashLanded;
        } else {
          // The climb steepens: from 5 the upward speed gains 50 per second, reaching about 35
          // after the 600 ms.
          setBodyVelocity(v.x, v.y + static_cast<float>(50 * step));
        }
      }
      break;
    case kTripleDash: {
      // When enraged the pauses are shorter: 1000 ms becomes 667, 500 becomes 333 and 750 becomes
      // 500.
      const double w = enraged ? 1.5 : 1;
      const auto slow = [&] {
        const b2Vec2 cur = velocity();
        // Braking takes 20 per second off the speed, so a dash begun at 6 stands still after 0.3
        // seconds, having covered about 0.9 units. The test for zero avoids a division by zero.
        const float s = cur.Length();
        if (s > 0) setVelocity(std::max(0.0f, s - static_cast<float>(20 * step)) / s * cur);
      };
      if (index == 129 && now > stateClock + 1000 / w) {
        show(130), stateClock = now, armed = true, setBodyVelocity(facingSign * 6, 0), queueSound(379);
      } else if (index == 130) {
        // Clearing armed keeps it to one fan per dash, 100 ms after the start.
        if (armed && now > stateClock + 100) pendingAction = kFanFirst, armed = false;
        if (now > stateClock + 500) show(131), stateClock = now, setBodyVelocity(0, 0), queueSound(388);
        slow();
      } else if (index == 131 && now > stateClock + 500 / w) {
        show(132), armed = true, stateClock = now, setBodyVelocity(facingSign * 6, 0), queueSound(380);
      } else if (index == 132) {
        if (armed && now > stateClock + 100) pendingAction = kFanSecond, armed = false;
        if (now > stateClock + 500) show(133), stateClock = now, queueSound(388);
        slow();
      } else if (index == 133 && now > stateClock + 500 / w) {
        show(134), armed = true, stateClock = now, setBodyVelocity(facingSign * 6, 0), queueSound(381);
      } else if (index == 134) {
        if (armed && now > stateClock + 100) pendingAction = kFanThird, armed = false;
        slow();
        if (now > stateClock + 750 / w) show(135), stateClock = now;
      } else if (index == 135) {
        setBodyVelocity(0, 0);
        if (now > stateClock + 1000 && !done) done = true, stateClock = now;
      }
      break;
    }
    case kVulnerable:
      // The window lasts 3 seconds, or half a second after a counted event. A window without one
      // still raises hits, but leaves the wave limits alone.
      if ((now > shieldTime + 3000 || (armed && now > stateClock + 500)) && !done) {
        done = true;
        stateClock = now;
        if (!armed) ++hits;
        if (hits < 100) {
          raiseShield(now);
          pendingAction = kShieldUp;
        }
      }
      break;
    default: break;
  }
  if (statuesDown()) statuesAreDown = true;
  // The choice is made once, and done stays true until the next state is entered, so the steps
  // above that test done do not run again during a delay.
  if (done && nextState == kNoState) {
    if (enrageRequested) {
      enrageRequested = false;
      nextState = kMeditate;
    } else if (statuePhase) {
      if (state == kMeditate || (state == kVulnerable && hits < hitLimit)) {
        if (!invulnerable) raiseShield(now);
        nextState = kWaves;
      } else if (state == kWaves) {
        lowerShield(now);
        // Enough hits skip the window and go straight to the statues' fall.
        if (hits >= hitLimit) {
          show(32);
          nextState = kStatuesFall;
        } else {
          nextState = kVulnerable;
        }
      } else if (state == kVulnerable) {
        show(32);
        nextState = kStatuesFall;
      } else if (state == kStatuesFall) {
        nextState = kFall;
        statuePhase = false;
        waveLimit = subWaveLimit = 1;
        lowerShield(now);
      }
    } else {
      // Outside the statue phase the boss turns only here, between states, so a dash keeps its
      // direction even if the target passes it.
      facing = tx > x() ? kPi : 0;
      previousState = state;
      if (grounded) {
        static const int kGround[] = {kShoot, kJump, kClimbingDash, kTripleDash};
        // A fall counts as a jump, so the boss does not leap straight up again after landing from
        // one. Ten redraws make a repeat unlikely but not impossible.
        const int prev = previousState == kFall ? kJump : previousState;
        int next = kGround[crt::rand() % 4];
        for (int tries = 0; next == prev && tries < 10; ++tries) next = kGround[crt::rand() % 4];
        nextState = next;
      } else if (previousState == kClimbingDash) {
        nextState = kFall;
      } else {
        const int prev = previousState == kJump ? kFall : previousState;
        int next = crt::rand() % 2 == 0 ? kGlideDown : kSlam;
        for (int tries = 0; next == prev && tries < 10; ++tries)
          next = crt::rand() % 2 == 0 ? kGlideDown : kSlam;
        nextState = next;
      }
    }
    if (nextState != kNoState) {
      stateClock = now;
      // Before it is enraged the boss rests a second before most states. The ways down are exempt,
      // so it does not hang in the air any longer.
      if (nextState != kGlideDown && nextState != kFall && nextState != kSlam && !enraged) stateClock += 1000;
    }
  }
  if (done && nextState != kNoState && now > stateClock) {
    state = nextState;
    nextState = kNoState;
    done = false;
    // Each state starts armed, which stands for its one-time step still being due; kVulnerable
    // clears it below, as there it means an event was already counted.
    armed = true;
    stateClock = now;
    const b2Vec2 at = getPosition();
    switch (state) {
      case kStart: done = true; break;
      case kJump: show(124), setActionTime(now), queueSound(342); break;
      case kFall:
        if (body) body->SetGravityScale(3);
        show(4);
        break;
      case kGlideDown:
        setBodyVelocity(towardTarget(tx), 0);
        if (body) body->SetGravityScale(3);
        show(4);
        break;
      case kSlam:
        if (body) body->SetGravityScale(0);
        show(4);
        hoverLoop = startSound(383, at.x, at.y);
        queueSound(382);
        break;
      case kShoot: show(10), queueSound(386), pendingAction = kShootTell; break;
      case kClimbingDash: queueSound(335), show(71); break;
      case kTripleDash: queueSound(338), show(129), queueSound(388); break;
      case kMeditate:
        queueSound(334);
        enraged = statuePhase = true;
        show(28);
        raiseShield(now);
        for (ShieldStatue* s : statues()) s->activate(pointB.x, pointB.y + 2);
        statueSync = 1;
        pendingAction = kShieldUp;
        break;
      case kWaves:
        wavesDone = 0;
        waveTimer = now;
        break;
      case kVulnerable:
        pendingAction = kShieldDown;
        armed = false;
        break;
      case kStatuesFall:
        queueSound(330);
        for (ShieldStatue* s : statues()) s->setHp(-1);
        break;
      default: break;
    }
  }
}

// Five shots at 0, 45, 90, 135 and 180 degrees with speed 16, mirrored downwards when up is false.
// The one at 45 degrees flies at about (11.3, 11.3). They expire after 2.5 seconds, some 40 units
// away.
void BossZen::halfRing(double now, bool up, b2Vec2 offset) {
  aimOffset = offset;
  const b2Vec2 at = getPosition();
  for (int k = 0; k < 5; ++k) {
    const float a = 45.0f * static_cast<float>(k) * kPi / 180;
    auto ownedB = std::make_unique<sBullet>(world, this, 256, -1, 0, now);
    sBullet* b = ownedB.get();
    pendingEnemyShots.push_back(std::move(ownedB));
    b->setPositionXY(at.x + offset.x, at.y + offset.y);
    b->setVelocity(16 * std::cos(a), (up ? 16.0f : -16.0f) * std::sin(a));
    b->faceVelocity();
    b->expiryTime = now + 2500;
    const b2Vec2 p = b->getPosition();
    worldLists.effectsFront.emplace_back<FX>(world, 0, 230, 0, nullptr,
                                             p.x + static_cast<float>(crt::rand() % 11 - 5) / 10,
                                             p.y + static_cast<float>(crt::rand() % 11 - 5) / 10);
  }
}

int BossZen::act(float, float, double now) {
  const std::int32_t action = pendingAction;
  // The slot is emptied before the action runs, because some cases queue a follow-up in it that
  // must not be wiped.
  pendingAction = kNoAction;
  const b2Vec2 at = getPosition();
  switch (action) {
    case kLanded: return 188;
    case kSlamRow:
      queueSound(341);
      queueSoundAt(233, at.x, at.y);
      for (int i = -3; i <= 3; ++i) {
        if (i == 0) continue;
        auto ownedB = std::make_unique<sBullet>(world, this, 256, -1, 0, now);
        sBullet* b = ownedB.get();
        pendingEnemyShots.push_back(std::move(ownedB));
        b->setPositionXY(at.x + 3.0f * static_cast<float>(i), at.y);
        b->setVelocity(0, 12);
        b->faceVelocity();
        b->expiryTime = now + 2500;
        // The six shots stand 3, 6 and 9 units to each side, and their hold times of 333, 666 and
        // 999 grow with the distance.
        b->hold(std::abs(i) * 333, true);
        worldLists.effectsFront.emplace_back<FX>(world, 0, 349, 0, nullptr, b->getPosition());
      }
      raiseShake(10, 5);
      queueSound(160);
      return 0;
    case kHalfRing:
      queueSound(387);
      queueSoundAt(233, at.x, at.y);  // the landing's ring has its own sound instead
      halfRing(now, grounded, grounded ? b2Vec2(0, 2) : b2Vec2(0, 5));
      return 0;
    case kPatternSubWave:
      if (now > patternTimer) {
        ++subWavesDone;
        // Another volley aims afresh, with a new group and new markers. Until the timer has
        // passed, the action below puts itself back into the slot.
        if (subWavesDone < subWaveLimit) pendingAction = kPatternAim;
        patternTimer += patternInterval;
        firePattern(now);
      } else {
        pendingAction = kPatternSubWave;
      }
      return 0;
    case kShieldUp:
      queueSoundAt(372, at.x, at.y);
      if (!shieldLoop) shieldLoop = startSound(374, at.x, at.y);
      return 0;
    case kShieldDown:
      queueSoundAt(373, at.x, at.y);
      if (shieldLoop) ::stopSound(shieldLoop);
      shieldLoop = 0;
      return 0;
    case kPatternAim:
      pendingAction = kPatternSubWave;
      aimPattern(now);
      return 0;
    case kDashLanded:
      done = true;
      raiseShake(10, 5);
      queueSoundAt(389, at.x, at.y);
      halfRing(now, false, b2Vec2(0, 4));
      return 0;
    case kFanFirst:
    case kFanSecond:
    case kFanThird:
      aimOffset.Set(facing == kPi ? 2.0f : -2.0f, 2);
      facingFlag = facing == kPi;  // the fan's side: the one it faces
      // Gives 182, 183 or 184 for the three dashes, which relies on the fan codes following one
      // another.
      return 182 + (action - kFanFirst);
    default: break;
  }
  // The volley after the statue phase moves on only in a frame with no other action.
  if (action != kNoAction) return 0;
  if (volleyStage == 1) {
    volleyStage = 2;
    aimPattern(now);
    return 193;
  }
  if (volleyStage == 2 && now > patternTimer) {
    volleyStage = 0;
    // Spaces the volleys: think starts the next one only when this later time has passed.
    patternTimer += 3000;
    firePattern(now);
  }
  return 0;
}

void BossZen::draw(double now, int) {
  if (!bossDrawn(*this, now, 6000)) return;
  const bool common = updateCommon(now);
  replayChangedIndex(*this);
  const int current = animationIndex;
  b2Vec2 shake(0, 0);
  if (dead && now > deathTime + 500) {
    if (now < deathTime + 2000)
      shake.Set(jitter(), jitter());
    else if (current == 107)
      show(109);
  }
  // Intro poses are flipped the other way round from the rest, and pose 1 too for as long as
  // mirroredIntro holds.
  bool mirrored = facing != 0;
  if (current >= 100 && current <= 104) mirrored = facing == 0;
  if (current == 1 && mirroredIntro) mirrored = facing == 0;
  if (current == 1 && currentLevel.levelStage < kLevelStageBossFight) {
    mirroredIntro = false;
    mirrored = false;
  }
  const b2Vec2 at = getPosition() + shake + b2Vec2(0, -1.5f);
  const bool tinted = applyHitFlashTint();
  if (drawable) {
    drawable->update(now);
    drawable->draw(at.x, at.y, true, mirrored, false, 1, false, false, false, 0, 0);
  }
  // The shield is drawn for 250 ms after it goes down, so that the start of its closing animation
  // can be seen.
  if (shield && (invulnerable || now < shieldTime + 250)) {
    shield->update(now);
    shield->draw(at.x, at.y, true, facing != 0, false, 1, false, false, false, 0, 0);
  }
  if (tinted) resetColorShift();
  if (common) drawCommon();
}

std::string BossZen::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %d %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  drawable ? currentAnimationIndex() : 0, angle, syncFlagA ? 1 : 0, syncFlagB ? 1 : 0);
  line += crt::format(" %d %d", shieldSync, statueSync);
  // Cleared once written, so a peer gets each code in one line and does not restart the shield
  // animation or its sound.
  shieldSync = statueSync = 0;
  return line;
}

// Fields must be read in the order writeSync puts them: the common head, two flags, then the
// shield and statue codes.
void BossZen::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const int index = head.number();
  syncFlagA = field.flag();
  syncFlagB = field.flag();
  const int shieldCode = field.integer();
  const int statueCode = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  // Only a changed index is played, as showing the same one with each line would keep restarting
  // the animation.
  if (index != currentAnimationIndex()) show(index);
  angle = head.turn;
  onSyncApplied(0, 0);
  const b2Vec2 at = getPosition();
  // Repeats what raising the shield does on the host, including the sounds act plays there, but
  // sets no code of its own to send on.
  if (shieldCode == 1) {
    invulnerable = true;
    shieldTime = gameClocks.gameClock;
    if (shield) shield->playAnimationIndex(1, false, 0);
    queueSoundAt(372, at.x, at.y);
    if (!shieldLoop) shieldLoop = startSound(374, at.x, at.y);
  } else if (shieldCode == 2) {
    invulnerable = false;
    shieldTime = gameClocks.gameClock;
    if (shieldLoop) ::stopSound(shieldLoop);
    shieldLoop = 0;
    if (shield) shield->playAnimationIndex(4, false, 0);
  }
  if (statueCode == 1)
    for (ShieldStatue* s : statues()) s->activate(pointB.x, pointB.y + 2);
}
