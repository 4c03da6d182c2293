/*
 * Runs a rolling boss by splitting each frame into a plan and its execution: think writes a
 * pendingAction, and act carries it out and, outside the wild flight, clears it. Walls come in
 * separately, through touchWalls after the physics step, which calls wallBounce once for each new
 * touch. The first think below half health calls turnWild, and from then on the pending action
 * stays on the flight until bounceCount reaches its limit and endWildFlight stuns the boss.
 * writeSync and readSync carry the position, the animation and the start and end of the flight to
 * a peer, which replays them through the same methods.
 */
#include "game/bosses/rolly_boss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/bosses/bosses.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// Takes the four edges in body coordinates and turns them into the half sizes and centre that
// Box2D wants: -2 to 2 becomes a half width of 2 around 0. A sensor reports contacts without
// pushing, and the mask holds 0x10, the category that touchWalls looks for.
void addSensorBox(b2Body* body, float left, float right, float bottom, float top, int tag) {
  b2PolygonShape box;
  box.SetAsBox((right - left) / 2, (top - bottom) / 2, b2Vec2((left + right) / 2, (bottom + top) / 2), 0);
  b2FixtureDef def;
  def.shape = &box;
  def.friction = 0.2f;
  def.density = 1;
  def.isSensor = true;
  addFixture(body, def, tag, 0x1, 0x810);
}
}  // namespace

// The base does not rise steadily with difficulty: 15000 at 1, 10000 from 2 to 4, 13500 from 5 to
// 7 and 12000 from 8. Only the last digit of the value counts, so a remote copy with 11 is halved
// like one with 1, and a digit of 3 or more changes nothing.
double RollyBoss::healthBase(int d, bool remoteCopy, int value) {
  double base = d >= 8 ? 12000 : d >= 5 ? 13500 : d == 1 ? 15000 : 10000;
  if (remoteCopy && value % 10 == 1) base /= 2;
  if (remoteCopy && value % 10 == 2) base /= 4;
  return base;
}

// Digits 0, 1 and 2 give 9, 6.3 and 4.41. Digit 6 still gives about 1.06, and from 7 on the floor
// of 1 applies.
float RollyBoss::placedSize(int value) {
  const float s = static_cast<float>(9 * std::pow(0.7, value % 10));
  return s <= 1 ? 1 : s;
}

RollyBoss::RollyBoss(int, float x, float y, float w, float h, std::vector<double> spawnArgs)
    : Rolly(x, y, w, h, spawnArgs.empty() ? 0.0f : static_cast<float>(spawnArgs[0]), 0x400, 0) {
  kind = 138;
  // The base class has already read the first argument by now. After the move the parameter must
  // not be read any more, so the lines below use the member, and absent entries count as 0.
  args = std::move(spawnArgs);
  motionFlags = 0x8400;
  spawnValue = this->args.size() > 1 ? static_cast<int>(this->args[1]) : 0;
  remote = this->args.size() > 2 && this->args[2] != 0;
  unitRank = 3;
  facing = 0;
  syncFlagA = true;  // mirrored
  animationIndex = kRoll;
  kindWord = static_cast<std::int16_t>(spawnValue);
  const int d = bossDifficulty();
  const int s = bossLevel();
  // A level of 5 gives 10 * 1.5 = 15.
  rollSpeed = 10.0f * (1.0f + 0.1f * static_cast<float>(s));
  bounceLimit = d <= 1 ? 10 : d <= 4 ? 15 : d <= 7 ? 20 : 25;
  wildSpeed = d <= 1 ? 20.0f : d <= 4 ? 25.0f : d <= 7 ? 30.0f : 35.0f;
  if (currentLevel.themeNumber == 14)
    setMaxHp(10000, true);
  else
    setMaxHp(bossHealthAmount(healthBase(d, remote, spawnValue), s, reducedBossHealth ? 0.75 : 0.5), true);
  actionInterval = 3000;
  lingerTime = 2000;
  if (body) {
    // Divisor for the sensor edges. For w = h = 9 it is 2.6: the left box spans x from -3.91 to
    // -3.10 and y from 1.15 to 5.77, and the top box spans y from 6.21 to 7.83.
    const float c = w < 2 ? 1.5f : 2.6f;
    const float midY = h / c, halfY = h / (1.5f * c);
    addSensorBox(body, -w / (c - 0.3f), -w / (c + 0.3f), midY - halfY, midY + halfY, 10);
    addSensorBox(body, w / (c + 0.3f), w / (c - 0.3f), midY - halfY, midY + halfY, 11);
    addSensorBox(body, -w / (1.5f * c), w / (1.5f * c), 2 * h / (c + 0.3f), 2 * h / (c - 0.3f), 9);
    // Without this the body would turn as it rolls and carry the left, right and top sensors away
    // from their sides.
    body->SetFixedRotation(true);
  }
  fxRegistry.load(267);
  drawable = copyFx(266);
  if (drawable) drawable->playAnimationIndex(kRoll, false, 0);
  // The capped part reaches 1 at difficulty 4, so the multiplier goes from 1.25 at difficulty 1 to
  // 2.
  damageMultipliers[158] = std::min(1.0f, 0.5f + 0.125f * static_cast<float>(d)) * 2;
  damageMultipliers[150] = 0.5f;
}

void RollyBoss::setup() {
  Rolly::setup();
  // Its art is the first tier's 9 tiles: a later, smaller tier is drawn its
  // own size, not the first one's.
  if (drawable) drawable->scaleX = drawable->scaleY = width / 9;
}

bool RollyBoss::startIntro() { return startBossIntro(*this); }
bool RollyBoss::introFinished() { return bossIntroFinished(*this, false); }

// A boss without a drawable cannot play its states and is marked dead instead.
void RollyBoss::showState(int state) {
  animationIndex = state;
  if (drawable)
    drawable->playAnimationIndex(state, false, 0);
  else
    markDead(0);
}

// Touches only the fixtures of kinds 1 and 3 and only this one bit: 0xc1a becomes 0x81a and back.
// The wall sensors keep their mask, so bounces still register during the flight.
void RollyBoss::setHurtMaskBit(bool on) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == 1 || fixtureKind(f) == 3)
      setFixtureMask(f, on ? fixtureMask(f) | 0x400u : fixtureMask(f) & ~0x400u);
}

void RollyBoss::wallBounce(int side) {
  if (wild && gameClocks.gameClock > wildStart + 2000) {
    ++bounceCount;
    // The sides flip the horizontal flag, top and feet the vertical one. The flags hold the
    // course, since act builds the flight velocity from them.
    if (side == 0 || side == 1)
      xFlag = !xFlag;
    else
      yFlag = !yFlag;
    // From 10 to 20 in steps of 0.1, drawn for each axis. The speed lasts until the next act of
    // the flight, which sets wildSpeed along the same directions.
    const float r1 = 10 + static_cast<float>(crt::rand() % 101) / 10;
    const float r2 = 10 + static_cast<float>(crt::rand() % 101) / 10;
    setVelocity(r1 * (xFlag ? -1.0f : 1.0f), r2 * (yFlag ? 1.0f : -1.0f));
    showState(yFlag ? kLoopUp : kLoopDown);
    return;
  }
  showState(bouncePending ? kWallHit : kJump);
  // Only the right side sends it left; any other side sends it right.
  rollDirection = side == 1 ? -1 : 1;
  const auto v = static_cast<float>(5 * speedFactor);
  setVelocity(v * static_cast<float>(rollDirection), v);
  drag = -0.8f;
  // The largest float below 2, as the original tuning has it.
  const float g = std::nextafter(2.0f, 0.0f);
  if (body) body->SetGravityScale(gravityFlipped ? -g : g);
}

void RollyBoss::onEvent(int kind) {
  if (kind != 158 || !wild || !(gameClocks.gameClock > wildStart + 2000)) return;
  // Filling the counter ends nothing here; the next act sees the limit reached and goes through
  // the normal end with its stun.
  bounceCount = bounceLimit;
  // A copy on a co-op client tells the host, which ends its own flight.
  if (remote) processedIds.push_back(unitNumber);
}

void RollyBoss::turnWild(bool yUp, bool xLeft, double now) {
  // Never cleared in this class, so think starts the flight only once even though health stays
  // below half.
  transformed = true;
  firstWildStep = true;
  invulnerable = true;
  wildStart = now;
  // Stays set for the whole flight, which makes think return early and act come back to the same
  // case.
  pendingAction = kWildFlight;
  bounceCount = 0;
  xFlag = xLeft;
  yFlag = yUp;
  wild = true;
  if (body) body->SetGravityScale(0);
  showState(yFlag ? kChargeUp : kChargeDown);
  syncFlagA = xFlag;
  setHurtMaskBit(false);
  // The code carries only up or down; a peer uses its own xFlag for the horizontal direction.
  wildStartCode = yFlag ? 2 : 1;
}

void RollyBoss::endWildFlight(double now) {
  pendingAction = kNoAction;
  wild = false;
  // Gravity comes back first, because the last branch below takes it away again to leave the boss
  // floating while stunned.
  if (body) body->SetGravityScale(gravityScale());
  setHurtMaskBit(true);
  setBodyVelocity(0, 0);
  if (status == 3) {
    // A stun already running starts over with the full 2000 ms.
    statusStart = now;
    statusDuration = 2000;
  } else if (status == 4) {
    setStatus(3, 2000);
    statusStart = now;
    showState(kRoll);
  } else if (status < 11 || status >= 15) {
    // Statuses 11 to 14 match none of the branches and run on with their own start and duration.
    setBodyVelocity(0, 0);
    setStatus(3, 2000);
    statusStart = now;
    if (body) body->SetGravityScale(0);
  }
  // Replaces the 2 that act has set in the same call, so the peer is told of the end.
  wildEvent = 1;
}

void RollyBoss::touchWalls() {
  unsigned sides = 0;
  forTouchingContacts(body, [&](b2Contact&, b2Fixture& own, b2Fixture& other) {
    if (!(fixtureCategory(&other) & 0x10)) return;
    switch (fixtureKind(&own)) {
      case 10: sides |= 1u; break;
      case 11: sides |= 2u; break;
      case 9:
        // Top and feet count only in flight; while rolling, the feet rest on the floor and would
        // bounce it there.
        if (wild) sides |= 4u;
        break;
      case 3:
        if (wild) sides |= 8u;
        break;
      default: break;
    }
  });
  // Bits set now but not after the last step. With 2 before and 6 now, only 4 is fresh, so a
  // lasting touch does not bounce again.
  const unsigned fresh = sides & ~touchingSides;
  touchingSides = sides;
  // Two fresh sides in a corner give two bounces, each with its own sound and shake.
  for (int side = 0; side < 4; ++side) {
    if (!(fresh & (1u << side))) continue;
    wallBounce(side);
    const b2Vec2 at = getPosition();
    queueSoundAt(261, at.x, at.y);
    const float s = options.screenShakeScale;
    // A bounce gives at least 5 * s and otherwise adds 2.5 * s: at a scale of 1, 0 becomes 5 and 4
    // becomes 6.5.
    cameraState.shakeAmount = std::max(5 * s, cameraState.shakeAmount + 2.5f * s);
  }
}

void RollyBoss::think(float, float, double now) {
  if (presetMove != 0 && !waiting && now >= spawnTime) {
    pendingAction = presetMove + 10;
    presetMove = 0;
  }
  if (!transformed && static_cast<double>(hp) < 0.5 * static_cast<double>(maxHp)) {
    turnWild(crt::rand() % 2 == 1, crt::rand() % 2 == 1, now);
  }
  // Anything below could overwrite the pending action and so break off the flight.
  if (pendingAction == kWildFlight) return;
  const b2Vec2 v = velocity();
  if (!grounded && animationIndex == kRoll) showState(kJump);
  if (grounded && animationIndex == kRoll && std::fabs(v.x) < 0.1f) {
    rollDirection = rollDirection != 0 ? -rollDirection : (crt::rand() % 2 ? 1 : -1);
    pendingAction = kRollOn;
  }
  if (pendingAction == kNoAction && animationIndex == kRoll && now > getActionTime() + actionDelay())
    pendingAction = crt::rand() & 3;  // kNoAction to kBounceStart
  if (animationIndex == kJump) {
    if (wallHit) {
      wallHit = false;
      pendingAction = wallSide ? kWallBounceRightward : kWallBounceLeftward;
      wallSide = false;
    } else if (grounded && !bouncePending && std::fabs(v.y) < 0.1f) {
      showState(kRoll);
      if (bossLevel() > 2) pendingAction = kShoot;
    }
  }
  if (animationIndex == kSpinIntro || animationIndex == kSpinLoop) {
    if (bouncePending) {
      bouncePending = false;
      // The spin was only prepared by act, which stopped the body; it takes off here, once the
      // tell has given way to the spin animation.
      setVelocity(static_cast<float>(bounceDirection) * rollSpeed, 0);
    } else if (std::fabs(velocity().x) <= 1) {
      if (bounceDirection == 0) bounceDirection = crt::rand() % 2 ? 1 : -1;
      setVelocity(static_cast<float>(bounceDirection) * rollSpeed, 0);
      rollDirection = bounceDirection;
    } else {
      // The speed grows by a factor of 1 + 2 * dt: a 20 ms frame multiplies it by 1.04.
      setVelocity(velocity().x * static_cast<float>(1 + 2 * gameClocks.frameStep / 1000), 0);
    }
  }
  if (animationIndex == kJump && bouncePending) {
    bouncePending = false;
    const auto f = static_cast<float>(speedFactor);
    setVelocity(static_cast<float>(rollDirection) * 5 * f, 25 * f);
  }
}

int RollyBoss::act(float, float, double now) {
  if (!wild) syncFlagA = rollDirection == -1;
  // Shooting and rolling on do not restart the interval, so they never put off the next random
  // move.
  if (pendingAction != kNoAction && pendingAction != kShoot && pendingAction != kRollOn) setActionTime(now);
  const auto f = static_cast<float>(speedFactor);
  const b2Vec2 v = velocity();
  switch (pendingAction) {
    case kRollOn:
      setVelocity(static_cast<float>(rollDirection) * 5 * f, v.y);
      pendingAction = kNoAction;
      break;
    case kPresetOne:
    case kPresetTwo:
      showState(kJumpTell);
      syncFlagA = pendingAction == kPresetOne;
      // Read later by think at a wall hit in the jump: false gives the leftward bounce, true the
      // rightward one.
      wallSide = pendingAction == kPresetTwo;
      pendingAction = kNoAction;
      break;
    case kWallBounceLeftward:
    case kWallBounceRightward:
      setVelocity(f * (pendingAction == kWallBounceLeftward ? -10.0f : 10.0f), f * 10);
      pendingAction = kNoAction;
      break;
    case kSpinStart:
      showState(kSpinTell);
      bounceDirection = rollDirection;
      setBodyVelocity(0, 0);
      if (body) body->SetGravityScale(0);
      bouncePending = true;
      bounceTime = now;
      pendingAction = kNoAction;
      break;
    case kLeap:
      showState(kJumpTell);
      // A boss already moving keeps its horizontal speed; one that stands leaves at 5 * f in its
      // rolling direction.
      setVelocity(std::fabs(v.x) > 0.1f ? v.x : f * static_cast<float>(rollDirection) * 5, f * 15);
      pendingAction = kNoAction;
      break;
    case kBounceStart:
      showState(kJumpTell);
      bounceDirection = rollDirection;
      setBodyVelocity(0, 0);
      bouncePending = true;
      bounceTime = now;
      pendingAction = kNoAction;
      break;
    case kShoot:
      pendingAction = kNoAction;
      if (now >= lastShotTime + 1000) {
        aimOffset.Set(0, width * 0.25f);
        lastShotTime = now;
      }
      break;
    case kPause: pendingAction = kNoAction; break;
    case kWildFlight:
      if (now <= wildStart + 2000) {
        // Held still again on every act of the first 2000 ms, with the pending action kept so that
        // the flight can follow.
        setBodyVelocity(0, 0);
        firstWildStep = false;
        break;
      }
      invulnerable = false;
      wildEvent = 2;
      // The check keeps the loop from starting over on each frame.
      if (animationIndex != (yFlag ? kLoopUp : kLoopDown)) showState(yFlag ? kLoopUp : kLoopDown);
      setVelocity((xFlag ? -1.0f : 1.0f) * wildSpeed, (yFlag ? 1.0f : -1.0f) * wildSpeed);
      if (bounceCount >= bounceLimit) {
        showState(kStun);
        if (drawable) drawable->update(now);
        endWildFlight(now);
      }
      break;
    default: break;
  }
  return 0;
}

void RollyBoss::draw(double now, int) {
  if (!visible || (dead && now > deathTime + 3000)) return;
  const bool common = updateCommon(now);
  // Fades in over the 1250 ms before spawnTime: 625 ms ahead gives 0.5.
  const float alpha =
      now >= spawnTime ? 1.0f : static_cast<float>(std::clamp(1 - (spawnTime - now) / 1250, 0.0, 1.0));
  // An animation can pass into the next by itself, as a tell into a jump. Reading the index back
  // here is how think and writeSync learn of it.
  if (drawable) animationIndex = drawable->currentAnimation(0);
  if (!remote) {
    if (velocityX() < 0) syncFlagA = true;
    if (velocityX() > 0) syncFlagA = false;
  }
  b2Vec2 offset(0, 0);
  // The shake moves only the drawing, never the body, and the stillness before the flight wins
  // over the stronger shake of the flight.
  if ((transformed && now < wildStart + 2000) || status == 3 || (dead && now > deathTime + 500))
    offset.Set(jitter(300), jitter(300));
  else if (wild)
    offset.Set(jitter(500), jitter(500));
  if (drawable) {
    drawable->update(now);
    const b2Vec2 at = getPosition() + offset;
    drawable->draw(at.x, at.y, true, syncFlagA, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}

std::string RollyBoss::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line = crt::format("pse %d %4.4f %4.4f %s %d %4.4f %d %d", unitNumber, p.x, p.y, "0",
                                 animationIndex, angle, syncFlagA ? 1 : 0, 0);
  line += crt::format(" %d %d", wildStartCode, wildEvent);
  // Sent once, then cleared. During the flight act sets the event to 2 again, so that one repeats
  // from line to line.
  wildStartCode = wildEvent = 0;
  return line;
}

void RollyBoss::readSync(char** cursor) {
  LineFields field(cursor);
  remote = true;
  const SyncHead head = readSyncHead(field);
  const int index = head.number();
  const bool mirror = field.flag();
  // Steps over the constant 0 that writeSync puts after the mirror flag; the fields must be read
  // in the order they are written.
  field.skip(1);
  const int startCode = field.integer();
  const int event = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  syncFlagA = mirror;
  if (index != animationIndex) showState(index);
  if (startCode == 1 || startCode == 2) turnWild(startCode == 2, xFlag, gameClocks.gameClock);
  if (event == 1) {
    showState(kRoll);
    if (drawable) drawable->update(gameClocks.gameClock);
    endWildFlight(gameClocks.gameClock);
    // endWildFlight has just set the event; clearing it keeps this copy from reporting the end as
    // its own.
    wildEvent = 0;
  }
  if (event == 2) invulnerable = false;
  angle = head.turn;
}
