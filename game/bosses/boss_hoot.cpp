/*
 * Runs the owl boss as a loop of three steps: think picks one pendingAction from timers and
 * distance, act carries it out and clears it, and draw turns flags set by think into visible
 * state. Feathers and lightning take two actions, a tell that starts stateClock and a strike that
 * think releases once the delay is over. Movement follows the shared, x-sorted perchPoints list,
 * with perchIndex naming the perch last reached. Death runs from beginDeath through the fall
 * started in draw to landDeath.
 */
#include "game/bosses/boss_hoot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/enemies/tornado_shot.h"
#include "game/fx/fx.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_helpers.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;

// Positive angles turn counter-clockwise with y pointing up: (1, 0) turned by 90 degrees becomes
// (0, 1). The length is kept.
b2Vec2 turned(b2Vec2 v, float degrees) {
  const float r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// The list is static and shared by all owls, and perchIndex is a plain position in it, so a point
// inserted further left shifts what an owl's index refers to. Points with equal x may end up in
// either order, since std::sort is not stable.
void BossHoot::addPerchPoint(float x, float y) {
  if (perchPoints.capacity() < 40) perchPoints.reserve(40);
  perchPoints.push_back({x, y});
  std::sort(perchPoints.begin(), perchPoints.end(),
            [](const BossPoint& a, const BossPoint& b) { return a.x < b.x; });
}

double BossHoot::dropIntervalFor(int level) {
  // Level 8 must be tested before the wider ranges, which would otherwise claim it; level 9 goes
  // back to 500.
  if (level == 8) return 400;
  if (level > 4) return 500;
  if (level > 2) return 750;
  return 1000;
}

// Angles are in degrees from the line to the target. The middle one must be exactly 0, because act
// compares against 0 to pick the faster shot.
std::vector<float> BossHoot::fanAngles(int level) {
  if (level == 8) return {-20, -10, 0, 10, 20};
  if (level >= 5) return {-10, 0, 10};
  return {0};
}

BossHoot::BossHoot(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 159, x, y, w, h, std::move(args), 0) {
  // The parameter was moved into the base class, so the flag has to be read from the member.
  startAtFirstPerch = this->args.size() > 1 && this->args[1] != 0;
  unitRank = 3;
  const int s = bossLevel();
  setMaxHp(bossHealthAmount(15000, s, reducedBossHealth ? 0.75 : 0.5), true);
  // A higher boss level shortens the interval: level 8 gives 4000 / (8 x 0.125 + 1) = 2000 ms.
  actionInterval = 4000 / (s * 0.125 + 1);
  lingerTime = 60000;
  dropInterval = dropIntervalFor(currentLevel.levelNumber);
  // Whatever fixtures the base class made are replaced by one octagon. Destroying the head of the
  // list each time avoids stepping through a fixture that is already gone.
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    // The octagon is as wide as w but only 0.67 of h high: at 4.5 x 4.5 it reaches 2.25 to each
    // side and about 1.51 up and down. Eight points is Box2D's default limit for a polygon.
    const float a = w / 2, b = w / 4, c = 0.67f * h / 4, e = 0.67f * h / 2;
    const b2Vec2 points[] = {{-a, c}, {-a, -c}, {-b, -e}, {b, -e}, {a, -c}, {a, c}, {b, e}, {-b, e}};
    b2PolygonShape shape;
    shape.Set(points, 8);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0;
    def.restitution = 0;
    // A sensor reports contacts without being pushed by them, so ground does not stop the fall by
    // itself; touchGround has to detect it.
    def.isSensor = true;
    addFixture(body, def, 1, 0x1, 2059, 0);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  if (!startAtFirstPerch) addPerchPoint(x, y);
  drawable = copyFx(351);
}

void BossHoot::setup() { playAnimationByName("flyidle"); }

std::string BossHoot::animationName() const {
  return drawable ? drawable->currentAnimationName() : std::string();
}

std::vector<std::int32_t> BossHoot::getDrops(DropBonus) { return {kBossCurrencyPickup}; }

bool BossHoot::startIntro() {
  if (introState != kIntroNotStarted) return false;
  introState = kIntroRunning;
  playAnimationByName("calllightning");
  return true;
}

// The intro lasts until the art chains out of the lightning call. Without art the name is empty,
// so the intro ends at the first call.
bool BossHoot::introFinished() {
  if (introState == kIntroRunning && animationName() == "calllightning") return false;
  introState = kIntroDone;
  return true;
}

// The hit animation may replace that of a tell, but the attack still comes, since think goes by
// flags and clocks and not by the animation.
void BossHoot::onEvent(int) {
  playAnimationByName("hit");
  const b2Vec2 at = getPosition();
  queueSoundAt(465, at.x, at.y);
}

void BossHoot::beginDeath() {
  playAnimationByName("deathhit");
  stateClock = gameClocks.gameClock;
}

void BossHoot::landDeath() {
  // Several contacts may report the same landing; clearing the flag lets the first one count and
  // stops draw from setting the fall speed again.
  if (!deathFall) return;
  queueSound(236);
  deathFall = false;
  setBodyVelocity(0, 0);
  playAnimationByName("deathland");
}

// The contacts are gathered first and the landing done afterwards, so the body is not changed
// during the walk. 0x10 is the same bit that draw adds to the mask when the fall begins.
void BossHoot::touchGround() {
  if (!deathFall || !body) return;
  bool grounded = false;
  forTouchingContacts(body, [&](b2Contact&, b2Fixture&, b2Fixture& other) {
    grounded |= (fixtureCategory(&other) & 0x10) != 0;
  });
  if (grounded) landDeath();
}

namespace {
constexpr float kAtPerch = 0.01f;
}  // namespace

void BossHoot::think(float tx, float ty, double now) {
  const auto n = static_cast<int>(perchPoints.size());
  const int h = perchIndex;
  const double fraction = n > 0 ? static_cast<double>(n - h) / n : 0;
  // Perch 0 is left regardless of health, later ones when health drops below (n - h) / n: with
  // four perches, perch 1 is left below 75 percent and perch 2 below 50. The last perch fails h <
  // n - 1 and is final.
  if (h < n - 1 && n >= 1 && !flying &&
      (h == 0 || (hp > 0 && static_cast<double>(hp) < fraction * static_cast<double>(maxHp)))) {
    // The condition stays true on the following ticks, so the time is stored on the first one;
    // otherwise the 500 ms wait would keep starting over.
    if (!leaving) leaveTime = now;
    departureStarted = leaving = true;
    if (!musicRaised && hp < maxHp) {
      musicRaised = true;
      musicProgress.bossProgress = 1;
      musicProgress.bossProgressChanged = true;
    }
  }
  if (leaving && now > leaveTime + 500) {
    flying = true;
    leaving = false;
    // Protects the list access below. A departure begun above has a next perch, so this is reached
    // when leaving was set some other way or the list has shrunk since.
    if (h + 1 >= n) {
      logLine("ERROR: BossHoot cp out of index");
      return;
    }
    const BossPoint& next = perchPoints[static_cast<std::size_t>(h + 1)];
    flightTarget.Set(next.x, next.y);
    flightVelocity = 30 * unitVector(flightTarget - getPosition());
    playAnimationByName("flyactive");
    const b2Vec2 at = getPosition();
    queueSoundAt(466, at.x, at.y);
  }
  if (flying) {
    setBodyVelocity(flightVelocity.x, flightVelocity.y);
    // Box2D does not move a sleeping body.
    if (body && (flightVelocity.x != 0 || flightVelocity.y != 0)) body->SetAwake(true);
    const b2Vec2 at = getPosition();
    // Only a greater x or y counts as arrival: a lower or further-left perch
    // is reached at once. A perch where the owl already is has no direction
    // to fly in: it is reached at once too, or the owl would hang there
    // flying, never to attack or leave again.
    if (at.x > flightTarget.x || at.y > flightTarget.y || (flightTarget - at).Length() < kAtPerch) {
      // Snapping to the perch removes the overshoot of the last step.
      setPositionXY(flightTarget.x, flightTarget.y);
      flying = false;
      setBodyVelocity(0, 0);
      ++perchIndex;
      invulnerable = false;
      playAnimationByName("flyidle");
    }
  }
  // Ends the invulnerability that draw gives a departing owl; draw grants it again while
  // departureStarted keeps being set.
  invulnerable = false;
  const float d = (b2Vec2(tx, ty) - getPosition()).Length();
  if (d <= 15 && now > getActionTime() + 1000) {
    if (featherPending) {
      if (now > stateClock + 500) {
        pendingAction = kFeathers;
        return;
      }
    } else if (!flying) {
      pendingAction = kFeatherTell;
      return;
    }
  }
  // A fan already announced is fired even if the target has moved out of range, so the tell cannot
  // stay pending.
  if (featherPending && now > stateClock + 500) {
    pendingAction = kFeathers;
    return;
  }
  if (d > 15 && now > lastLightningTime + 5000 && pendingAction == kNone) {
    if (lightningPending) {
      if (now > stateClock + 1000) {
        pendingAction = kLightning;
        return;
      }
    } else if (!featherPending && !flying) {
      pendingAction = kLightningTell;
      return;
    }
  }
  if (lightningPending && now > stateClock + 1000) {
    pendingAction = kLightning;
    return;
  }
  // Drops come last and take a tick when no other action was chosen. Flight does not hold them
  // back.
  if (pendingAction == kNone && now > lastDropTime + dropInterval) pendingAction = kDrop;
}

int BossHoot::act(float tx, float ty, double now) {
  const std::int32_t action = pendingAction;
  // Cleared before the switch so that one decision is carried out once.
  pendingAction = kNone;
  const b2Vec2 at = getPosition();
  switch (action) {
    case kFeatherTell:
      featherPending = true;
      stateClock = now;
      playAnimationByName("feathershottell");
      queueSoundAt(471, at.x, at.y);
      break;
    case kFeathers: {
      setActionTime(now);
      featherPending = false;
      const b2Vec2 aim = b2Vec2(tx, ty) - at;
      for (const float a : fanAngles(currentLevel.levelNumber)) {
        auto ownedB = std::make_unique<sBullet>(world, this, 224, -1, 0, now);
        // The pointer stays usable after the move because the list now owns the same bullet.
        sBullet* b = ownedB.get();
        pendingEnemyShots.push_back(std::move(ownedB));
        b->setVelocity((a == 0 ? 15.0f : 12.0f) * unitVector(turned(aim, a)));
        // Must come before the flash is made, which copies the bullet's angle.
        b->faceVelocity();
        auto flash = std::make_unique<FX>(world, 0, 138, 0, this, b->getPosition());
        flash->angle = b->angle;
        worldLists.effectsFront.push_back(std::move(flash));
        queueSoundAt(470, at.x, at.y);
      }
      playAnimationByName("feathershotintro");
      break;
    }
    case kLightningTell:
      lightningPending = true;
      stateClock = now;
      lightningX.clear();
      for (int g = -1; g <= 1; ++g) {
        // Columns stand 9 apart, each shifted by -2 to 2: for a target at x = 40 they fall in 29
        // to 33, 38 to 42 and 47 to 51. Five markers per column show them from 10 below to 10
        // above the target.
        const float x = tx - 2 + static_cast<float>(crt::rand() % 5) + 9.0f * static_cast<float>(g);
        lightningX.push_back(x);
        for (int i = -2; i <= 2; ++i)
          worldLists.effectsFront.emplace_back<FX>(world, 0, 349, 0, nullptr, x,
                                                   ty + 5.0f * static_cast<float>(i));
      }
      // Stored with the columns so the strike hits the marked place, wherever the target has gone
      // by then.
      lightningY = ty;
      playAnimationByName("calllightningtellintro");
      queueSound(469);
      break;
    case kLightning:
      lightningPending = false;
      lastLightningTime = now;
      for (const float x : lightningX)
        for (const float dy : {0.0f, 16.5f, -16.5f}) {
          auto t = std::make_unique<TornadoShot>(this, false, now, -1, 0);
          t->setPositionXY(x, lightningY + dy);
          pendingEnemyShots.push_back(std::move(t));
        }
      playAnimationByName("calllightning");
      break;
    case kDrop: {
      lastDropTime = now;
      auto ownedB = std::make_unique<sBullet>(world, this, 223, -1, 0, now);
      sBullet* b = ownedB.get();
      pendingEnemyShots.push_back(std::move(ownedB));
      // Starts 5 to 34 right of the target and 20 above it. The direction goes one unit left for
      // two down, so on a straight path it has drifted 10 left at the target's height.
      b->setPositionXY(tx + 5 + static_cast<float>(crt::rand() % 30), ty + 20);
      b->setVelocity(5 * unitVector(b2Vec2(-0.5f, -1)));
      b->faceVelocity();
      break;
    }
    default: break;
  }
  return 0;
}

void BossHoot::draw(double now, int) {
  const bool common = updateCommon(now);
  if (startAtFirstPerch) {
    startAtFirstPerch = false;
    perchIndex = 0;
  }
  if (departureStarted) {
    departureStarted = false;
    invulnerable = true;
  }
  if (dead) {
    // Switching to the fall animation makes this test fail on later draws. That matters because
    // the mask bit is added and not or-ed: 2059 + 16 sets bit 16, but a second addition would
    // clear it and set 32.
    if (now > deathTime + 1000 && animationName() == "deathhit") {
      playAnimationByName("deathfall");
      deathFall = true;
      if (body)
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
          setFixtureMask(f, fixtureMask(f) + 16);
    }
    // Gravity is off for this body, so the fall needs its speed set on each draw until landDeath.
    if (deathFall) setBodyVelocity(0, -15);
  }
  setFadeAlpha(1);
  if (bossDrawn(*this, now, lingerTime) && drawable) {
    drawable->update(now);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, flying, false, 1.0f, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}

// The reserved values are zeroed after writing, so a value goes out in one line and not again in
// the next.
std::string BossHoot::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %s %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  animationName().c_str(), angle, syncFlagA ? 1 : 0, syncFlagB ? 1 : 0);
  line += crt::format(" %d %d %d %d %d", reserved[0], reserved[1], reserved[2], reserved[3], reserved[4]);
  std::fill(std::begin(reserved), std::end(reserved), 0);
  return line;
}

// Fields must be read in the order writeSync puts them. The cursor starts after the tag and unit
// number.
void BossHoot::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  syncFlagA = field.flag();
  syncFlagB = field.flag();
  for (std::int32_t& r : reserved) r = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  // An animation already playing is left alone; starting it again on each sync line would hold it
  // at its first frames.
  if (!head.animation.empty() && head.animation != animationName()) playAnimationByName(head.animation);
  angle = head.turn;
  onSyncApplied(0, 0);
}
