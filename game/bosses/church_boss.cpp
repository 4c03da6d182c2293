/*
 * Runs a boss fight as a timed state machine on the game clock, in milliseconds. When stateChanged
 * is set, think turns nextState into the running state and hands it to runState, whose attacks
 * queue shots and then ask for a successor. At low health the change leads to escape instead;
 * glassStep then lights the arena windows until none is left, and startSlam and land bring the
 * boss back. These phases share stateTime as their timer. One-shot event fields carry the escape,
 * slam and catch through writeSync to a peer, where readSync replays them.
 */
#include "game/bosses/church_boss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/bosses/church_glass.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/enemies/enemy_pattern.h"
#include "game/enemies/void_orb.h"
#include "game/fx/shatter_effect.h"
#include "game/level/level_services.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/contact_listener.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
// Equals 0x818 | 0x2, the masks the constructor gives the solid box and the sensor;
// setFixtureMaskOn writes this union to both.
constexpr std::uint32_t kHittableMask = 2074;

// Gives an empty name without a drawable, so name comparisons just fail.
std::string currentName(const sObj& o) {
  return o.drawable ? o.drawable->currentAnimationName() : std::string();
}

// a is a floor and b an increment: at a screenShakeScale of 1, raiseShake(20, 10) turns 0 into 20
// and 15 into 25.
void raiseShake(float a, float b) {
  const float s = options.screenShakeScale;
  cameraState.shakeAmount = std::max(a * s, cameraState.shakeAmount + b * s);
}

void setProgress(std::uint32_t value) {
  musicProgress.bossProgress = value;
  musicProgress.bossProgressChanged = true;
}

// Does nothing without a room or while the hook is unset, as it is initially.
void advanceWindows(Room* room) {
  if (room && advanceArenaWindows) advanceArenaWindows(*room);
}

// A zero vector becomes (1, 0) instead of dividing by zero, so a shot at a target exactly on its
// origin still has a direction.
b2Vec2 unit(b2Vec2 v) {
  const float l = v.Length();
  return l > 0 ? b2Vec2(v.x / l, v.y / l) : b2Vec2(1, 0);
}
}  // namespace

BossChurch::BossChurch(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 162, x, y, w, h, std::move(args), 0) {
  unitRank = 3;
  facing = 0;
  setMaxHp(bossHealthAmount(30000, bossLevel()), true);
  lingerTime = 7000;
  actionInterval = 2000;
  tallyValue = 1000;
  // Replaces the fixtures the base constructor made. The loop takes the list head each time
  // because a destroyed fixture can't be followed to the next.
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    b2PolygonShape solid;
    // Centred at h / 2, so the body origin is the middle of the bottom edge; a 3 x 3 boss reaches
    // from y 0 to 3 above it.
    solid.SetAsBox(w / 2, h / 2, b2Vec2(0, h / 2), 0);
    b2FixtureDef def;
    def.shape = &solid;
    def.friction = 0;
    def.restitution = 0;
    def.density = 1;
    addFixture(body, def, 1, 0x1, 0x818, -6);
    b2PolygonShape inner;
    inner.SetAsBox(w / 2.5f, 0.3f * h, b2Vec2(0, 0.5f * h), 0);
    b2FixtureDef sensor;
    sensor.shape = &inner;
    sensor.density = 1;
    sensor.isSensor = true;
    addFixture(body, sensor, 1, 0x1, 0x2, 0);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  drawable = copyFx(355);
}

// Ends the dash sound if the boss goes away in mid-dash, before runState has stopped it.
BossChurch::~BossChurch() { stopAttachedSound(); }

void BossChurch::setup() { playAnimationByName("introground"); }

std::vector<std::int32_t> BossChurch::getDrops(DropBonus) { return {kBossCurrencyPickup}; }

// True just for the call that starts the intro. The action time set here is the timer of
// introFinished's first step.
bool BossChurch::startIntro() {
  if (introState != kIntroNotStarted) return false;
  introState = kIntroRunning;
  playAnimationByName("introground");
  setActionTime(gameClocks.gameClock);
  return true;
}

// Polled until it returns true; each step needs more than 1000 ms since the last. Nothing here
// plays introwingburst: the drawable has to run on to it from introraise, so it must be updated
// between polls.
bool BossChurch::introFinished() {
  const double now = gameClocks.gameClock;
  if (introState == kIntroRunning && getActionTime() + 1000 < now) {
    const std::string name = currentName(*this);
    if (name == "introground") {
      setActionTime(now);
      playAnimationByName("introraise");
      queueSound(512);
    } else if (name == "introwingburst") {
      setActionTime(now);
      playAnimationByName("introwingslaugh");
    } else if (name.find("introwingslaugh") != std::string::npos) {
      setActionTime(now);
      playAnimationByName("idle");
      introState = kIntroDone;
    }
  }
  return introState == kIntroDone;
}

void BossChurch::beginDeath() {
  playAnimationByName("deathtransition");
  stateTime = gameClocks.gameClock;
  pendingEnemyShots.emplace_back<sBullet>(world, this, 229, -1, 0, gameClocks.gameClock);
}

void BossChurch::setFixtureMaskOn(bool on) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, on ? kHittableMask : 0);
}

// While the windows fight, the body may hang above every room, so the lookup uses the point where
// the escape began.
Room* BossChurch::arenaRoom() const {
  const b2Vec2 at = glassPhase ? escapePoint : getPosition();
  return roomAtPoint(at.x, at.y);
}

// Rebuilt by each glassStep before use, since the list holds plain pointers it doesn't own and a
// window may have gone in the meantime.
void BossChurch::refreshWindows() {
  windows.clear();
  Room* room = arenaRoom();
  if (!room) return;
  std::vector<sUnit*> found;
  room->collectUnitsOfKind(&found, 163);
  for (sUnit* u : found)
    if (auto* w = dynamic_cast<BossChurchGlass*>(u)) windows.push_back(w);
}

// The escape point's room is tried first, as the boss itself may be outside. Room cells measure 30
// x 24, so a single cell at column 0, row 0 has its centre at (15, 12).
std::optional<b2Vec2> BossChurch::arenaPoint() const {
  const Room* room = roomAtPoint(escapePoint.x, escapePoint.y);
  if (!room) room = roomAtPoint(x(), y());
  if (!room) return std::nullopt;
  if (room->hasRoomCentre) return b2Vec2(room->roomCentre.x, room->roomCentre.y);
  return b2Vec2((static_cast<float>(room->column) + static_cast<float>(room->width) / 2) * 30,
                (static_cast<float>(room->row) + static_cast<float>(room->height) / 2) * 24);
}

void BossChurch::shatterBurst() {
  advanceWindows(arenaRoom());
  const b2Vec2 at = getPosition();
  for (const int kind : {22, 21, 23, 24}) {
    auto effect = std::make_unique<ShatterEffect>();
    effect->spawnPieces(kind, at.x, at.y, 0, 0);
    worldLists.effectsFront.push_back(std::move(effect));
  }
}

bool BossChurch::wallAhead(double now) const {
  if (now <= stateTime + 200 || !world) return false;
  const b2Vec2 at = getPosition();
  const b2Vec2 d = throwDirection;
  WallCollisionQuery query(body);
  b2AABB box;
  box.lowerBound.Set(at.x - 1.5f + 0.15f * d.x, at.y + 0.15f * d.y);
  box.upperBound.Set(at.x + 1.5f + 0.15f * d.x, at.y + 3 + 0.15f * d.y);
  world->QueryAABB(&query, box);
  return query.found;
}

// With throwLimit 2 the cycle is throw, dash, two random attacks, throw; escape raises the limit
// by 2, and so the run to four attacks. The dash itself doesn't count.
void BossChurch::chooseNextState() {
  bool random = attackState == kDash;
  if (attackState == kSummon || attackState == kLaser || attackState == kFan) {
    if (++attacksSinceThrow >= throwLimit) {
      nextState = kThrow;
      attacksSinceThrow = 0;
    } else {
      random = true;
    }
  } else if (!random) {
    nextState = kThrow;
    attacksSinceThrow = 0;
  }
  if (random) {
    static constexpr int kChoices[] = {kFan, kSummon, kLaser};
    nextState = kChoices[crt::rand() % 3];
  }
  // The fan doesn't reset this on entry, so a leftover count would cut its volleys short.
  volleys = 0;
  stateChanged = true;
}

void BossChurch::setScale(float s) {
  drawScale = s;
  if (drawable) drawable->scaleX = drawable->scaleY = s;
}

// Leaves stateChanged set, which together with glassPhase sends each following think call to
// glassStep. The point is stored before glassPhase is raised because arenaRoom relies on it from
// then on.
void BossChurch::escape(double now) {
  escapePoint = getPosition();
  escaped = glassPhase = true;
  advanceWindows(arenaRoom());
  throwLimit += 2;
  invulnerable = true;
  tallyValue = 0;
  setBodyVelocity(0, 30);
  playAnimationByName("escape");
  setFixtureMaskOn(false);
  refreshWindows();
  nextState = kStart;
  setActionTime(now);
  setProgress(1);
  slamEvent = 3;
  queueSound(522);
}

// Used by host and peer alike. The host's caller sets slamStartEvent, so a peer replaying the slam
// doesn't announce it again. The time marks of the flight in think count from the stateTime set
// here.
void BossChurch::startSlam(double now) {
  setFixtureMaskOn(true);
  glassPhase = false;
  slamFlying = true;
  visible = true;
  stateTime = now;
  playAnimationByName("glassslamfly");
  frontLayer = true;
  setProgress(2);
}

void BossChurch::glassStep(double now) {
  // It rises out of the arena for a second, then waits out of sight.
  if (now < getActionTime() + 1000)
    setBodyVelocity(0, 30);
  else
    setBodyVelocity(0, 0);
  refreshWindows();
  // A colour absent now but not yet marked gone was lost since the last call. Several lost at once
  // are handled in index order: if all three vanish together, green counts as last and gives
  // orbPower.
  bool present[3] = {};
  for (const BossChurchGlass* w : windows) present[w->colour] = true;
  for (int c = 0; c < 3; ++c) {
    if (present[c] || windowGone[c]) continue;
    // The colour broken last gives its power.
    if (windowGone[(c + 1) % 3] && windowGone[(c + 2) % 3]) {
      if (c == kRed) scythePower = true;
      if (c == kBlue) {
        fanPower = true;
        volleyLimit += 2;
      }
      if (c == kGreen) orbPower = true;
    }
    windowGone[c] = true;
  }
  if (windows.empty()) {
    startSlam(now);
    slamStartEvent = 1;
    return;
  }
  if (now <= stateTime + 4000) return;
  // Some window is left here, so the search ends on a living colour. The third step is lastColour
  // itself, for when it is the sole survivor. From 0 with 0 and 2 left, 1 is passed over and 2 is
  // lit.
  int next = lastColour;
  for (int step = 1; step <= 3; ++step) {
    next = (lastColour + step) % 3;
    if (present[next]) break;
  }
  lastColour = next;
  for (BossChurchGlass* w : windows) w->activate(next, now);
  stateTime = now;
}

// Clearing frontLayer keeps think from landing twice, as its landing branch asks for it.
void BossChurch::land() {
  frontLayer = false;
  shatterBurst();
  playAnimationByName("glassslamintro");
  setScale(1.0f);
  invulnerable = false;
  tallyValue = 1000;
  raiseShake(20, 10);
  const b2Vec2 at = getPosition();
  queueSoundAt(514, at.x, at.y);
}

// The list takes ownership first; b stays valid because moving the unique_ptr doesn't move the
// bullet.
void BossChurch::fire(int kind, b2Vec2 direction, float degrees, float speed, double now) {
  auto ownedB = std::make_unique<sBullet>(world, this, kind, -1, 0, now);
  sBullet* b = ownedB.get();
  pendingEnemyShots.push_back(std::move(ownedB));
  b->setVelocity(speed * turnedBy(direction, degrees));
  b->faceVelocity();
}

void BossChurch::think(float tx, float ty, double now) {
  if (attackState == kStart && nextState == kStart && !glassPhase && !slamFlying) return;
  if (slamFlying) {
    if (now > stateTime + 4000) {
      slamFlying = false;
      nextState = kThrow;
      stateChanged = true;
      stateTime = now + 1000;
    } else if (now > stateTime + 3000 && frontLayer) {
      land();
      // Without an arena the boss lands and flies where it is.
      if (const auto a = arenaPoint()) setPositionXY(a->x, a->y - 2);
      slamEvent = 1;
    } else if (now > stateTime + 1000 && currentName(*this) == "glassslamfly") {
      // Squared time makes the fall start slowly. As t goes from 0 to 1, the height relative to
      // the arena point runs from +6 down to -3 at t = 0.9 and back up to -2, which is where the
      // landing puts the boss.
      const double f = (now - stateTime - 1000) / 2000;
      const auto t = static_cast<float>(f * f);
      if (const auto a = arenaPoint()) setPositionXY(a->x, a->y + std::fabs(0.9f - t) * 10 - 3);
      setScale(0.3f + 0.7f * t);
      setBodyVelocity(0, 0);
      slamEvent = 2;
      // Sent in hundredths, as the line carries it as an integer: 0.5 goes out as 50.
      slamScale = static_cast<std::int32_t>(drawScale * 100);
    }
    return;
  }
  if ((nextState != kStart || glassPhase) && stateChanged) {
    // Health is looked at only when a state change is due, so a running attack is finished first.
    // With maxHp 100000 the escape comes at 55000 or less, and escaped limits it to once.
    if (!escaped && static_cast<double>(hp) <= 0.55 * static_cast<double>(maxHp)) {
      escape(now);
    } else if (glassPhase) {
      glassStep(now);
    } else {
      previousState = attackState;
      attackState = nextState;
      nextState = kStart;
      stateChanged = false;
      // Lasts for one runState call, in which the state picks its side and its tell.
      entered = true;
      stepA = stepB = false;
      stateTime = now;
    }
  }
  if (!glassPhase && !slamFlying && !stateChanged) runState(tx, ty, now);
}

void BossChurch::runState(float tx, float ty, double now) {
  const b2Vec2 at = getPosition();
  const bool entry = entered;
  entered = false;
  switch (attackState) {
    case kThrow: {
      if (entry) {
        aimOffset.Set(0, 1.5f);
        playAnimationByName("scythethrowtellintro");
        stateTime = now;
        mirrored = tx >= at.x;
      }
      if (now - stateTime > 1000) {
        playAnimationByName("scythethrow");
        throwDirection = unit(b2Vec2(tx, ty) - at);
        fire(228, throwDirection, 0, scythePower ? 36.0f : 18.0f, now);
        // Set directly, not through chooseNextState: the dash reuses throwDirection and so follows
        // the scythe.
        nextState = kDash;
        stateChanged = true;
        queueSoundAt(518, at.x, at.y);
      }
      break;
    }
    case kDash: {
      const double r = now - stateTime;
      if (!stepA && r > 750) {
        stepA = true;
        playAnimationByName("scythethrowdashintro");
        mirrored = throwDirection.x >= 0;
      }
      if (!stepB) {
        if (r > 1000) {
          stepB = true;
          setBodyVelocity(throwDirection.x * (scythePower ? 40.0f : 25.0f),
                          throwDirection.y * (scythePower ? 40.0f : 25.0f));
          // Restarts the timer at launch, so that wallAhead's grace period counts from here.
          stateTime = now;
          playAnimationByName("scythethrowdash");
          startAttachedSound(511);
        }
        break;
      }
      const float speed = scythePower ? 40.0f : 25.0f;
      // Set again on each call, so the dash keeps its speed whatever contacts or damping did to
      // it.
      setBodyVelocity(throwDirection.x * speed, throwDirection.y * speed);
      moveAttachedSound();
      if (!wallAhead(now)) break;
      stopAttachedSound();
      setBodyVelocity(0, 0);
      playAnimationByName("scythethrowgrabintro");
      if (drawable) drawable->queueAnimation("scythethrowgrabrelease", now + 500);
      scytheRemovalSignal = true;
      scytheCatchEvent = 1;
      chooseNextState();
      stateTime = now + 2000;
      // The five shots go back from the wall: after a dash to the right they head for 120 to 240
      // degrees in steps of 30.
      const b2Vec2 back(-throwDirection.x, -throwDirection.y);
      for (const float degrees : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f})
        fire(230, back, degrees, scythePower ? 15.0f : 10.0f, now);
      break;
    }
    case kSummon: {
      const double r = now - stateTime;
      if (entry && currentName(*this) != "voidsummontellintro" && currentName(*this) != "voidsummontell")
        playAnimationByName("voidsummontellintro");
      if (!stepA && r > 1500) {
        stepA = true;
        playAnimationByName("voidsummonthrow");
        auto* orb = pendingNewUnits.push_back(std::make_unique<VoidOrb>(at.x, at.y, 2, 2, 0, 0, 1.0f));
        orb->launch(tx, ty, orbPower);
        // Started now as well: one that arrived with no start would flash.
        orb->flashUntil = orb->spawnTime = now;
      }
      if (r > 2500) chooseNextState();
      break;
    }
    case kLaser: {
      const double r = now - stateTime;
      const auto tell = [&] {
        if (!animationNameContains("lasertell")) playAnimationByName("lasertellintro");
      };
      if (entry) {
        tell();
        mirrored = tx > at.x;
      }
      const b2Vec2 offset(mirrored ? 1.5f : -1.5f, 2.0f);
      const b2Vec2 muzzle = at + offset;
      const b2Vec2 to = b2Vec2(tx, ty) - muzzle;
      // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN.
      float a = std::acos(std::clamp(unit(to).x, -1.0f, 1.0f)) * 180 / kPi;
      if (ty < at.y) a = 360 - a;
      const auto laser = [&](float degrees) {
        auto beam = std::make_unique<ClockLaser>(world, this, now);
        beam->setPosition(muzzle);
        beam->setAngle(degrees);
        beam->hold(1000, true);
        pendingEnemyShots.push_back(std::move(beam));
      };
      if (!stepA && r > 500) {
        stepA = true;
        playAnimationByName("lasershoot");
        aimOffset = offset;
        setActionTime(now);
        laser(a);
        secondLaser = true;
      }
      if (secondLaser && r > 1500 && r <= 2500) tell();
      // The aim is taken afresh on each call, so this pair spreads 15 degrees to either side of
      // the current aim, not of the first beam.
      if (secondLaser && r > 2500) {
        playAnimationByName("lasershoot");
        laser(a - 15);
        laser(a + 15);
        secondLaser = false;
      }
      if (r > 4000) chooseNextState();
      break;
    }
    case kFan: {
      const double r = now - stateTime;
      if (r > 500 && volleys < volleyLimit && currentName(*this) != "projectiletellintro" &&
          currentName(*this) != "projectiletell" && r <= 1000) {
        playAnimationByName("projectiletell");
        mirrored = tx >= at.x;
      }
      // Each volley restarts the timer: with a limit of 3 they come just after 1000, 2000 and 3000
      // ms, and the next state after about 5000.
      if (r > 1000 && volleys < volleyLimit) {
        aimOffset.Set(mirrored ? 2.0f : -2.0f, 2.5f);
        playAnimationByName("projectilethrow");
        const b2Vec2 aim = unit(b2Vec2(tx, ty) - (at + aimOffset));
        const float speed = fanPower ? 7.0f : 10.0f;
        // Odd volleys fly midway between the directions of the even ones, so a gap in one volley
        // is covered by the next.
        if (volleys % 2 == 0)
          for (const float degrees : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f})
            fire(230, aim, degrees, speed, now);
        else
          for (const float degrees : {-45.0f, -15.0f, 15.0f, 45.0f}) fire(230, aim, degrees, speed, now);
        queueSoundAt(515, at.x, at.y);
        ++volleys;
        stateTime = now;
      } else if (r > 2000 && volleys >= volleyLimit) {
        chooseNextState();
      }
      break;
    }
    default: break;
  }
}

void BossChurch::draw(double now, int) {
  if (!bossDrawn(*this, now, 6000)) return;
  const bool common = updateCommon(now);
  if (drawable) {
    const int current = drawable->currentAnimation(0);
    if (current != 0 && current != animationIndex) {
      animationIndex = current;
      drawable->playAnimationIndex(current, false, 0);
    }
  }
  b2Vec2 offset(0, 0);
  // Shakes the drawing, not the body, from 500 to 2000 ms after death.
  if (dead && now > deathTime + 2000) {
    if (animationNameContains("deathintro")) playAnimationByName("deathtransition");
  } else if (dead && now > deathTime + 500) {
    offset.Set(jitter(), jitter());
  }
  // Fades in towards spawnTime: 625 ms before it, alpha is 0.5.
  const double alpha = now > spawnTime ? 1.0 : 1.0 - (spawnTime - now) / 1250;
  if (drawable) {
    drawable->update(now);
    const b2Vec2 at = getPosition() + offset + b2Vec2(0, -1);
    drawable->draw(at.x, at.y, true, mirrored, secondDraw, static_cast<float>(alpha), false, false, false, 0,
                   0);
  }
  if (glassPhase || flashUntil > now) setColorShift(0);
  if (common) drawCommon();
}

// readSync takes the fields in this same order, so both must change together. The events are
// zeroed once written; sent again, they would make the peer repeat the slam or escape.
std::string BossChurch::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %s %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  currentName(*this).c_str(), angle, mirrored ? 1 : 0, secondDraw ? 1 : 0);
  line +=
      crt::format(" %d %d %d %d %d", slamStartEvent, reservedEvent, slamEvent, slamScale, scytheCatchEvent);
  slamStartEvent = reservedEvent = slamEvent = slamScale = scytheCatchEvent = 0;
  return line;
}

void BossChurch::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const bool mirror = field.flag();
  const bool second = field.flag();
  const int slamStart = field.integer();
  field.skip(1);  // reserved
  const int slam = field.integer();
  const int scale = field.integer();
  const int caught = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  // Played only when the name differs; otherwise each line would restart the running animation.
  if (!head.animation.empty() && head.animation != currentName(*this)) playAnimationByName(head.animation);
  mirrored = mirror;
  secondDraw = second;
  angle = head.turn;
  onSyncApplied(0, 0);
  const double now = gameClocks.gameClock;
  if (slamStart == 1) startSlam(now);
  if (slam == 1) {
    advanceWindows(arenaRoom());
    land();
  }
  if (slam == 2) {
    setScale(static_cast<float>(scale) / 100);
    setBodyVelocity(0, 0);
  }
  if (slam == 3) {
    advanceWindows(arenaRoom());
    invulnerable = true;
    tallyValue = 0;
    playAnimationByName("escape");
    setFixtureMaskOn(false);
    setProgress(1);
  }
  if (caught == 1) scytheRemovalSignal = true;
}
