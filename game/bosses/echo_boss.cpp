/*
 * Runs the boss as a state machine split over two calls. think() lets thinkState() advance the
 * current state and, once done is set, picks nextState, waits out the delays and starts it by
 * leaving a pendingAction. act() takes that action, and the opening actions also restart
 * stateClock, from which thinkState() and draw() measure their timings. think() and act() must
 * therefore alternate, or a state runs on without its set-up. side names the surface the boss is
 * on or heading for, and orient() turns it into angle and flips.
 */
#include "game/bosses/echo_boss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/enemies/hit_flash.h"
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

// low and high are corners relative to the body's origin. Box2D wants half sizes and a centre:
// (-1.5, 0) to (1.5, 3) becomes 1.5 by 1.5 around (0, 1.5).
void addBox(b2Body* body, b2Vec2 low, b2Vec2 high, bool sensor, std::int32_t kind, std::uint32_t mask,
            std::int16_t group) {
  b2PolygonShape box;
  box.SetAsBox((high.x - low.x) / 2, (high.y - low.y) / 2, 0.5f * (low + high), 0);
  b2FixtureDef def;
  def.shape = &box;
  def.density = 1;
  def.friction = 0;
  def.restitution = 0;
  def.isSensor = sensor;
  addFixture(body, def, kind, 0x1, mask, group);
}

// A random value below n; none for an empty range.
int below(int n) { return n > 0 ? crt::rand() % n : 0; }
}  // namespace

// The number of rolls after which thinkState() ends the rage: 5 at difficulty 1, 15 above 5, and 7
// for everything else, values below 1 included.
int BossEcho::rollLimitFor(int difficulty) {
  if (difficulty == 1) return 5;
  if (difficulty > 5) return 15;
  return 7;
}

BossEcho::BossEcho(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 158, x, y, w, h, std::move(args), 0) {
  unitRank = 3;
  setMaxHp(bossHealthAmount(30000, bossLevel()), true);
  actionInterval = 2000;
  lingerTime = 7000;
  rollLimit = rollLimitFor(bossDifficulty());
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    addBox(body, {-1.5f, 0}, {1.5f, 3}, false, 1, 2072, -6);
    addBox(body, {-1.2f, 0.6f}, {1.2f, 2.4f}, true, 1, 2, 0);
    addBox(body, {-0.75f, -0.03f}, {0.75f, 0.3f}, true, 3, 16, 0);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  drawable = copyFx(350);
}

BossEcho::~BossEcho() { stopAttachedSound(); }

void BossEcho::setup() { playAnimationByName("introsleep"); }

std::string BossEcho::animationName() const {
  return drawable ? drawable->currentAnimationName() : std::string();
}

std::vector<std::int32_t> BossEcho::getDrops(DropBonus) { return {kBossCurrencyPickup}; }

bool BossEcho::startIntro() {
  if (introState != kIntroNotStarted) return false;
  introState = kIntroRunning;
  playAnimationByName("introsleep");
  setActionTime(gameClocks.gameClock);
  queueSound(426);
  return true;
}

// Polled until it returns true, which happens once, as introState then leaves kIntroRunning. The
// animation name serves as the state: sleep for 2000, one nudge for 1000, sleep for 2000 again,
// then wake up. introwakeup and introgetup have no branch, so the sequence goes on only when the
// name has become introrub or idle.
bool BossEcho::introFinished() {
  const std::string now = animationName();
  const double at = getActionTime();
  if (now == "introsleep") {
    if (gameClocks.gameClock > at + 2000) {
      setActionTime(gameClocks.gameClock);
      if (firstNudgePending) {
        firstNudgePending = false;
        playAnimationByName("intronudge");
      } else {
        playAnimationByName("introwakeup");
      }
    }
  } else if (now == "intronudge") {
    if (gameClocks.gameClock > at + 1000) {
      setActionTime(gameClocks.gameClock);
      playAnimationByName("introsleep");
    }
  } else if (now == "introrub") {
    if (gameClocks.gameClock > at + 2000) {
      setActionTime(gameClocks.gameClock);
      playAnimationByName("introgetup");
    }
  } else if (now == "idle" && introState == kIntroRunning) {
    introState = kIntroDone;
    return true;
  }
  return false;
}

void BossEcho::beginDeath() {
  playAnimationByName("deathintro");
  stateClock = gameClocks.gameClock;
  side = kFloor;
  orient();
}

// Works from side alone. Both walls use the same angle of -90, and facing tells left from right.
// It also raises orientationChanged, so that the next writeSync() line reports the turn.
void BossEcho::orient() {
  angle = 0;
  facing = 0;
  verticalFlip = side == kCeiling;
  if (side == kLeft) {
    facing = kPi;
    angle = -90;
  } else if (side == kRight) {
    facing = 0;
    angle = -90;
  }
  orientationChanged = 1;
  syncSide = side;
}

// Rooms lie on a grid of 30 by 24 units: column 2, row 1 starts at (60, 24). Where there is no
// room the result is the world origin, and act() then places its rocks and roll targets from
// there.
b2Vec2 BossEcho::roomOrigin() const {
  const b2Vec2 at = getPosition();
  if (const Room* r = roomAt(at.x, at.y))
    return {static_cast<float>(r->column) * 30.0f, static_cast<float>(r->row) * 24.0f};
  return {0, 0};
}

void BossEcho::setMasks(std::uint32_t mask) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, mask);
}

// Looks for a side other than the current one and a point on it more than 3 units from (tx, ty).
// Once the budget is spent the last draw is taken as it is, so the loops end even in a tiny arena.
// Offsets are whole units: a width of 20 gives left + 0 to left + 19.
void BossEcho::chooseTeleportPoint(float tx, float ty) {
  const float left = arena[0], top = arena[1], right = arena[2], bottom = arena[3];
  const int w = static_cast<int>(std::fabs(right - left)), h = static_cast<int>(std::fabs(top - bottom));
  // The side and the point share one budget of 100 draws.
  int budget = 100;
  int r = crt::rand() % 4;
  --budget;
  while (r == side && budget > 0) {
    r = crt::rand() % 4;
    --budget;
  }
  const auto pointOn = [&](int s) -> b2Vec2 {
    switch (s) {
      case kLeft: return {left, bottom + static_cast<float>(below(h))};
      case kRight: return {right, bottom + static_cast<float>(below(h))};
      case kCeiling: return {left + static_cast<float>(below(w)), top};
      default: return {left + static_cast<float>(below(w)), bottom};
    }
  };
  b2Vec2 p = pointOn(r);
  --budget;
  while ((p - b2Vec2(tx, ty)).Length() <= 3 && budget > 0) {
    p = pointOn(r);
    --budget;
  }
  teleportPoint = p;
  // side already names the destination here, while the body stays put until phase 2 of the
  // teleport, where orient() applies it.
  side = r;
  queueSound(417);
  teleportStarted = 1;
}

void BossEcho::thinkState(double now) {
  const b2Vec2 at = getPosition();
  switch (state) {
    case kWave:
      if (now > stateClock + 500) {
        playAnimationByName("wavesummonexit");
        pendingAction = kSummonRelease;
        done = true;
        stateClock = now;
      }
      break;
    case kSlam: {
      const float away = side == kFloor ? 1.0f : -1.0f;
      if (!slamStarted) {
        // act() puts the tell animation on, so it must have run since think() started the slam;
        // otherwise this test passes at once and the tell is skipped.
        if (animationName() != "groundslamjumptell") {
          slamStarted = true;
          slamFalling = false;
          setBodyVelocity(0, 15 * away);
          stateClock = now;
        }
        break;
      }
      const double t = now - stateClock;
      if (t < 500) {
        setBodyVelocity(0, static_cast<float>(15 * (1 - t / 500)) * away);
      } else if (t < 1000) {
        setBodyVelocity(0, 0);
        if (!slamFalling) {
          slamFalling = true;
          playAnimationByName("groundslamfall");
        }
      } else if (t < 1250) {
        setBodyVelocity(0, -30 * away);
      } else {
        pendingAction = kSlamLand;
        done = true;
        stateClock = now;
        playAnimationByName("groundslamland");
        slamStarted = false;
      }
      break;
    }
    case kThrow:
      if (now > stateClock + 1000) {
        playAnimationByName("throw");
        pendingAction = kThrowShot;
        done = true;
        stateClock = now;
      }
      break;
    case kTeleport: {
      const double d = teleportDuration;
      // With a duration of 1000 the steps fall after 250, 750 and 1000, at most one per call.
      // draw() fades over the same quarters, so the boss is invisible when it loses its masks and
      // when it changes place.
      if (teleportPhase == 0 && now > stateClock + d / 4) {
        teleportPhase = 1;
        setMasks(0);
      } else if (teleportPhase == 1 && now > stateClock + 3 * d / 4) {
        teleportPhase = 2;
        setPositionXY(teleportPoint.x, teleportPoint.y);
        setMasks(2074);
        orient();
        queueSound(425);
      } else if (teleportPhase == 2 && now > stateClock + d) {
        teleportPhase = 3;
        done = true;
        stateClock = now;
      }
      break;
    }
    case kRoll: {
      setVelocity(rollVelocity);
      moveAttachedSound();
      // The margin ends the roll just short of the target: moving right to 40, it counts from
      // beyond 39.8. A velocity component of zero never passes, so only the rolling axis decides.
      const auto passed = [&](float v, float p, float target) {
        return (v > 0 && p > target - 0.2f) || (v < 0 && p < target + 0.2f);
      };
      if (passed(rollVelocity.x, at.x, rollTarget.x) || passed(rollVelocity.y, at.y, rollTarget.y) ||
          now > stateClock + 5000) {
        setPositionXY(rollTarget.x, rollTarget.y);
        setBodyVelocity(0, 0);
        done = true;
        // Setting nextState here bypasses the choice in think(), and with it the check that starts
        // the rage.
        nextState = kTeleport;
        rollTarget.SetZero();
        rollVelocity.SetZero();
        stateClock = now;
        playAnimationByName("rolloutro");
        orient();
        queueSound(422);
        stopSound();
        // Rolls count only during the rage. The interval does not return to its first value: 2000
        // became 500 when the rage began and is 1000 from here on. Clearing summoned makes a wave
        // follow the next teleport.
        if (rageActive && ++rollsInRage >= rollLimit) {
          teleportDuration = 1000;
          rageActive = false;
          damageReduction = 0;
          summoned = false;
          actionInterval *= 2;
          rageChange = 2;
        }
      }
      break;
    }
    default: break;
  }
}

void BossEcho::think(float tx, float ty, double now) {
  if (state == 0 && nextState == 0) return;
  if (state == kStart) state = kTeleport;
  if (!done) thinkState(now);
  if (done && nextState == 0 && pendingAction == kNone && now > stateClock + 500) {
    // The rage starts at most once, as rageTriggered stays set after it ends. With a maxHp of
    // 30000 it begins below 18000.
    if (!rageTriggered && static_cast<double>(hp) < 0.6 * static_cast<double>(maxHp)) {
      teleportDuration = 500;
      rageTriggered = rageActive = true;
      damageReduction = 0.5f;
      actionInterval *= 0.25;
      rageChange = 1;
    }
    if (rageActive) {
      nextState = state == kTeleport ? kRoll : kTeleport;
    } else if (state == kStart || state == kRoll) {
      nextState = kTeleport;
    } else if (state == kTeleport) {
      if (!summoned) {
        summoned = true;
        nextState = kWave;
      } else {
        nextState = side == kFloor || side == kCeiling ? kSlam : kThrow;
      }
    } else {
      nextState = crt::rand() % 2 == 1 ? kRoll : kTeleport;
    }
  }
  // Starting is separate from choosing, so a chosen state can wait here over many calls. act()
  // sets the action time only for the slam and the wave's release; after other states the delay
  // runs from an older time and may be over already.
  if (nextState != 0 && done && now > getActionTime() + actionDelay() &&
      now > stateClock + teleportDuration) {
    state = nextState;
    nextState = 0;
    done = false;
    stateClock = now;
    teleportPhase = 0;
    switch (state) {
      case kWave: pendingAction = kSummonStart; break;
      case kSlam: pendingAction = kSlamStart; break;
      case kRoll: pendingAction = kRollStart; break;
      case kThrow: pendingAction = kThrowTell; break;
      default:
        pendingAction = kTeleportStart;
        if (rageActive) stateClock -= 500;
        chooseTeleportPoint(tx, ty);
        break;
    }
  }
}

// Clears the pending action before carrying it out, so each one runs once. The result is 194 for
// the wave's release, with childValues and childCount filled beforehand, and 0 otherwise.
int BossEcho::act(float tx, float ty, double now) {
  const std::int32_t action = pendingAction;
  pendingAction = kNone;
  const b2Vec2 at = getPosition();
  const b2Vec2 room = roomOrigin();
  switch (action) {
    case kSummonStart:
      playAnimationByName("wavesummonintro");
      aim.Set(tx, ty);
      stateClock = now;
      queueSound(160);
      return 0;
    case kSummonRelease: {
      setActionTime(now);
      queueSound(160);
      static const std::int32_t kWaves[4][2] = {{0, 2}, {1, 3}, {0, 1}, {2, 3}};
      waves.assign(std::begin(kWaves[side & 3]), std::end(kWaves[side & 3]));
      childValues = waves;
      childCount = static_cast<std::int32_t>(waves.size());
      queueSound(413);
      return 194;
    }
    case kSlamStart:
      playAnimationByName("groundslamjumptell");
      aim.Set(tx, ty);
      setActionTime(now);
      stateClock = now;
      queueSound(160);
      return 0;
    case kSlamLand: {
      setActionTime(now);
      int offsets[6];
      // Six lanes, each four units wide: 19 to 22, 23 to 26 and so on up to 39 to 42. After the
      // shuffle the rocks take entries 1 to 5, so one random lane stays free and the hold times,
      // 1300 down to 500, are spread over the lanes at random.
      for (int k = 0; k < 6; ++k) offsets[k] = crt::rand() % 4 + 4 * k + 19;
      for (int i = 5; i > 0; --i) std::swap(offsets[i], offsets[crt::rand() % (i + 1)]);
      for (int j = 1; j <= 5; ++j) {
        auto ownedRock = std::make_unique<sBullet>(world, this, 275, -1, 0, now);
        sBullet* rock = ownedRock.get();
        pendingEnemyShots.push_back(std::move(ownedRock));
        rock->setPositionXY(room.x + static_cast<float>(offsets[j]), room.y + 45);
        rock->setVelocity(0, -12);
        rock->hold(1500 - 200 * j, true);
      }
      queueSound(416);
      return 0;
    }
    case kTeleportStart:
      stateClock = now;
      worldLists.effectsFront.emplace_back<FX>(world, 0, 349, 0, nullptr, teleportPoint.x,
                                               teleportPoint.y + 2);
      return 0;
    case kRollStart: {
      const float speed = rageActive ? 20.0f : 10.0f;
      playAnimationByName("rollintro");
      stateClock = now;
      // side switches to the opposite surface at once, though the boss gets there only when
      // thinkState() ends the roll and calls orient().
      switch (side) {
        case kLeft:
          rollVelocity.Set(speed, 0), rollTarget.Set(room.x + 40, at.y);
          side = kRight;
          break;
        case kRight:
          rollVelocity.Set(-speed, 0), rollTarget.Set(room.x + 20, at.y);
          side = kLeft;
          break;
        case kCeiling:
          rollVelocity.Set(0, -speed), rollTarget.Set(at.x, room.y + 28);
          side = kFloor;
          break;
        default:
          rollVelocity.Set(0, speed), rollTarget.Set(at.x, room.y + 46);
          side = kCeiling;
          break;
      }
      startAttachedSound(423);
      queueSound(421);
      return 0;
    }
    case kThrowTell:
      stateClock = now;
      playAnimationByName("throwtellintro");
      return 0;
    case kThrowShot: {
      // A target 31.5 units above the boss would give no flight time: the
      // lob then takes at least a tenth of a second.
      const float t = std::max((at.y + 1.5f - ty + 30) / 23.52f, 0.1f);
      const float vx = (tx - at.x) / t;
      aimOffset.Set(0, 1.5f);
      // Leaving out 0 means that no shot takes vx itself: a vx of 10 gives 2, 6, 14 and 18.
      for (const int i : {-2, -1, 1, 2}) {
        auto ownedB = std::make_unique<sBullet>(world, this, 273, -1, 0, now);
        sBullet* b = ownedB.get();
        pendingEnemyShots.push_back(std::move(ownedB));
        b->setVelocity(vx + 4.0f * static_cast<float>(i), 15);
      }
      queueSoundAt(390, at.x, at.y);
      return 0;
    }
    default: return 0;
  }
}

void BossEcho::draw(double now, int) {
  if (!bossDrawn(*this, now, 6000)) return;
  const bool common = updateCommon(now);
  replayChangedIndex(*this);
  b2Vec2 shake(0, 0);
  // The dead boss shakes from 500 to 2000 after deathTime. Then deathtransition is started once,
  // because the name no longer matches deathintro afterwards.
  if (dead && now > deathTime + 500) {
    if (now < deathTime + 2000)
      shake.Set(jitter(), jitter());
    else if (animationName() == "deathintro")
      playAnimationByName("deathtransition");
  }
  float alpha =
      spawnTime > now ? static_cast<float>(std::clamp(1 - (spawnTime - now) / 1250, 0.0, 1.0)) : 1.0f;
  const double d = teleportDuration;
  if ((state == kTeleport && teleportPhase < 3) || remoteFade) {
    // For a duration of 1000, alpha is 1 at 0, 0.5 at 125, 0 from 250 to 750, 0.5 at 875 and 1 at
    // 1000. A stateClock still ahead of now leaves the spawn fade in place.
    const double t = now - stateClock;
    if (t >= 3 * d / 4)
      alpha = static_cast<float>(std::min((now - (stateClock + 3 * d / 4)) / (d / 4), 1.0));
    else if (t >= 0)
      alpha = static_cast<float>(1 - std::min(t / (d / 4), 1.0));
    if (remoteFade && now > stateClock + d) remoteFade = false;
  }
  if (drawable) {
    // A hit shows over the rage's colour; without either the matrix is neutral.
    const bool tinted = applyHitFlashTint();
    if (rageActive)
      setColorShift(1);
    else if (!tinted)
      setColorShift(0);
    drawable->update(now);
    const b2Vec2 at = getPosition();
    const b2Vec2 p = verticalFlip ? at + b2Vec2(shake.x, 4) : at + shake + b2Vec2(0, -1);
    // The art turns by radians; angle is kept in degrees (the sync line carries it so).
    drawable->draw(p.x, p.y, true, facing != 0, verticalFlip, alpha, false, false, angle != 0,
                   angle * kPi / 180, 0);
  }
  // Back to neutral, so that the rage's colour does not carry over into drawCommon().
  setColorShift(0);
  if (common) drawCommon();
}

std::string BossEcho::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %s %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  animationName().c_str(), angle, syncFlagA ? 1 : 0, verticalFlip ? 1 : 0);
  line += crt::format(" %d %d %d %d", teleportStarted, orientationChanged, syncSide, rageChange);
  // These report one-time events and are cleared once written, so the next line does not repeat
  // them and a line that is dropped loses them.
  teleportStarted = orientationChanged = syncSide = rageChange = 0;
  return line;
}

// Reads the fields in the order in which writeSync() writes them, so a new field has to be added
// to both at the same place.
void BossEcho::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  syncFlagA = field.flag();
  verticalFlip = field.flag();
  const int teleport = field.integer();
  const int oriented = field.integer();
  const int newSide = field.integer();
  const int rage = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  if (!head.animation.empty() && head.animation != animationName()) playAnimationByName(head.animation);
  angle = head.turn;
  onSyncApplied(0, 0);
  if (teleport == 1) {
    remoteFade = true;
    stateClock = gameClocks.gameClock;
  }
  // orient() comes after the fields above, so the angle, facing and flip it derives from the side
  // replace those taken from the line.
  if (oriented == 1) {
    side = newSide & 3;
    orient();
  }
  if (rage == 1) rageActive = true;
  if (rage == 2) rageActive = false;
}
