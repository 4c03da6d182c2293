/*
 * Drives a boss as a state machine advanced by think. runState works through the current bossState
 * and calls chooseNextState when it is over; the next think copies nextState into bossState and
 * restarts stateClock. Commands reach the shapes through sendShape, which searches the list held
 * in shapes, so that list has to be refreshed first. At 35 % health a recall suspends the machine
 * until the shapes are home and absorbed, and the powers gained there open the marker attacks and
 * the shield. The slots and the shield's centre are shared beyond one boss.
 */
#include "game/bosses/cyber_boss.h"

#include <algorithm>
#include <cmath>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/enemy_pattern.h"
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

float sinDeg(float d) { return std::sin(d * kPi / 180); }
float cosDeg(float d) { return std::cos(d * kPi / 180); }

// Removes entry i and returns a copy, which keeps one slot from going to two units. The index must
// be below the size, so callers test for an empty list first.
template <class T>
T takeAt(std::vector<T>& list, std::size_t i) {
  T out = list[i];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  return out;
}

// The order in which the kinds are sent: the cross, the sphere, the triangle.
constexpr int kSendOrder[] = {BossCyberShape::kCross, BossCyberShape::kSphere, BossCyberShape::kTriangle};
}  // namespace

// The index is the list's size before the push, so the first slot gets 0 and the next 1. Removing
// a single entry would make the next push repeat an index in use, and freeSlots tells slots apart
// by it.
void BossCyber::registerShapeSlot(float x, float y) {
  shapeSlots.push_back({x, y, static_cast<std::int32_t>(shapeSlots.size()), false});
}

BossCyber::BossCyber(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 164, x, y, w, h, std::move(args), 0) {
  setMaxHp(bossHealthAmount(30000, bossLevel()), true);
  unitRank = 3;
  lingerTime = 7000;
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    b2PolygonShape solid;
    solid.SetAsBox(w / 2, h / 2, b2Vec2(0, h / 2), 0);
    b2FixtureDef def;
    def.shape = &solid;
    def.friction = 0;
    def.restitution = 0;
    def.density = 1;
    addFixture(body, def, 1, 0x1, 8, -6);
    b2PolygonShape inner;
    inner.SetAsBox(w / 2.5f, 0.3f * h, b2Vec2(0, 0.5f * h), 0);
    b2FixtureDef sensor = def;
    sensor.shape = &inner;
    sensor.isSensor = true;
    addFixture(body, sensor, 1, 0x1, 2, 0);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  registerShapeSlot(x, y);
  currentSlot = shapeSlots.back();
  drawable = copyFx(356);
  floatDrawable = copyFx(356);
  shieldDrawable = copyFx(356);
}

BossCyber::~BossCyber() {
  markers.clear();
  stopAttachedSound();
  // The shield's centre is a global that outlives the boss. Left in place, it would keep marking a
  // shielded area with no boss in it, so it is moved far away.
  if (spherePower) absorbShieldCentre.Set(-9999, -9999);
}

void BossCyber::setup() {
  playAnimationByName("idle");
  if (floatDrawable) floatDrawable->playAnimation("floatfx", false);
  if (shieldDrawable) {
    shieldDrawable->playAnimation("absorbshieldfx", false);
    shieldDrawable->scaleX = shieldDrawable->scaleY = 1;
  }
}

std::vector<std::int32_t> BossCyber::getDrops(DropBonus) { return {kBossCurrencyPickup}; }

bool BossCyber::startIntro() {
  if (introState != kIntroNotStarted) return false;
  introState = kIntroRunning;
  playAnimationByName("intro");
  setActionTime(gameClocks.gameClock);
  queueSound(552);
  return true;
}

// The end of the intro is read from the art: it is over as soon as the current animation's name no
// longer contains "intro". Once set, kIntroDone stays, even when a later name such as
// "movetellintro" contains the word again.
bool BossCyber::introFinished() {
  if (!animationNameContains("intro")) introState = kIntroDone;
  return introState == kIntroDone;
}

void BossCyber::beginDeath() {
  playAnimationByName("deathintro");
  stateClock = gameClocks.gameClock;
}

void BossCyber::stopSound() {
  if (shieldDrawable && spherePower) shieldBreakTime = gameClocks.gameClock;
  markers.clear();
}

// Adds to both lists together, because dropLostShapes pairs shapes[i] with shapesMade[i]. A push
// to one list alone would match a shape against another's number.
void BossCyber::holdShape(BossCyberShape* s) {
  shapes.push_back(s);
  shapesMade.push_back(s->madeNumber);
}

// Rebuilds the list from the room that contains the boss, and leaves it empty when there is no
// such room. Shapes without health are not filtered out here, so callers that need living ones
// test hp.
void BossCyber::refreshShapes() {
  shapes.clear();
  shapesMade.clear();
  const b2Vec2 at = getPosition();
  Room* room = roomAtPoint(at.x, at.y);
  if (!room) return;
  std::vector<sUnit*> found;
  room->collectUnitsOfKind(&found, 166);
  for (sUnit* u : found)
    if (auto* s = dynamic_cast<BossCyberShape*>(u)) holdShape(s);
}

void BossCyber::dropLostShapes() {
  // The spin keeps the shapes of the gather for six seconds without asking
  // the room again; one killed meanwhile is freed after its corpse time, and
  // another unit may be made where it stood. So a held shape is kept only
  // while a room lists it alive, found by its kind and made number: the
  // held pointer itself is never read nor trusted.
  std::vector<BossCyberShape*> kept;
  std::vector<std::uint64_t> keptMade;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const std::uint64_t made = i < shapesMade.size() ? shapesMade[i] : 0;
    BossCyberShape* listed = nullptr;
    for (const RoomCell& c : roomGrid) {
      if (!c.room) continue;
      for (sUnit* u : c.room->units)
        if (u && u->kind == kUnitBossCyberShape && u->madeNumber == made)
          listed = dynamic_cast<BossCyberShape*>(u);
      if (listed) break;
    }
    if (!listed || listed->dead || listed->hp <= 0) continue;
    kept.push_back(listed);
    keptMade.push_back(made);
  }
  shapes = std::move(kept);
  shapesMade = std::move(keptMade);
}

// Refreshes shapes as a side effect, which the gather relies on when it then walks the list. With
// no shapes left the answer is false, so a state waiting for arrivals ends instead of hanging.
bool BossCyber::anyShapeMoving() {
  refreshShapes();
  return std::any_of(shapes.begin(), shapes.end(), [](const BossCyberShape* s) { return s->moving; });
}

bool BossCyber::shapeAlive(int shapeKind) {
  refreshShapes();
  return std::any_of(shapes.begin(), shapes.end(),
                     [&](const BossCyberShape* s) { return s->shapeKind == shapeKind && s->hp > 0; });
}

bool BossCyber::anyShapeAlive() {
  refreshShapes();
  return std::any_of(shapes.begin(), shapes.end(), [](const BossCyberShape* s) { return s->hp > 0; });
}

// Commands the first held shape of the kind and does nothing when there is none. It does not look
// at health, so callers ask shapeAlive first, which also refreshes the list searched here.
void BossCyber::sendShape(int shapeKind, const ShapeSlot& slot) {
  for (BossCyberShape* s : shapes)
    if (s->shapeKind == shapeKind) {
      s->moveTo(slot);
      return;
    }
}

void BossCyber::teleportEffect(float px, float py) {
  worldLists.effectsFront.emplace_back<FX>(world, 0, 349, 0, nullptr, px, py);
  queueSoundAt(553, px, py);
  // The delayed list is due on the real clock, not the game's.
  queueDelayedSound(554, px, py, gameClocks.realClock + 1000);
}

void BossCyber::faceTowards(float px) { facing = px > x() ? kPi : 0; }

// A slot is left out by place as well as by index. After a spin currentSlot has index 999 instead
// of a number from the list, so a slot within 0.5 of the boss on both axes is recognised by its
// coordinates.
std::vector<ShapeSlot> BossCyber::freeSlots() const {
  std::vector<ShapeSlot> out;
  for (const ShapeSlot& s : shapeSlots) {
    if (std::fabs(s.x - currentSlot.x) < 0.5f && std::fabs(s.y - currentSlot.y) < 0.5f) continue;
    if (s.index == currentSlot.index) continue;
    out.push_back(s);
  }
  return out;
}

void BossCyber::chooseNextState() {
  switch (bossState) {
    case kMove: {
      if (anyShapeAlive()) {
        // Rolls again while the pick equals the previous one; the cap of 100 keeps the loop
        // finite. lastChoice starts at 0, so the first pick is 1 or 2, a throw or a gather,
        // barring a hundred rolls that all give 0.
        int r = crt::rand() % 3;
        for (int i = 0; i < 100 && r == lastChoice; ++i) r = crt::rand() % 3;
        nextState = r == 0 ? kShapeAttack : r == 1 ? kThrow : kShieldGather;
        lastChoice = r;
      } else {
        int r = crt::rand() % 2;
        for (int i = 0; i < 100 && r == lastChoice; ++i) r = crt::rand() % 2;
        nextState = r == 0 ? kCrossMarkers : kTriangleMarkers;
        lastChoice = r;
        // A power that was not absorbed makes this another move, but lastChoice keeps the roll.
        // With the cross alone, 1 gives a move, the next roll is then 0 and gives the cross
        // markers, so the two alternate.
        if (nextState == kTriangleMarkers && !trianglePower) nextState = kMove;
        if (nextState == kCrossMarkers && !crossPower) nextState = kMove;
      }
      break;
    }
    case kShapeAttack:
    case kShieldSpin:
    case kThrow:
    case kCrossMarkers:
    case kTriangleMarkers:
      nextState = kMove;
      playAnimationByName("movetellintro");
      break;
    case kShieldGather:
      nextState = kShieldSpin;
      startAttachedSound(555);
      break;
    default: break;
  }
  readyToSwitch = true;
}

void BossCyber::absorbShapes() {
  for (BossCyberShape* s : shapes) {
    if (s->hp <= 0) continue;
    s->setHp(-1);
    if (s->shapeKind == BossCyberShape::kCross) crossPower = true;
    if (s->shapeKind == BossCyberShape::kTriangle) trianglePower = true;
    // The test on spherePower keeps the shield fixture from being added twice. The ring has eight
    // corners, Box2D's default limit for a polygon, and spans 12 by 12 units, centred 1.5 above
    // the body's position.
    if (s->shapeKind == BossCyberShape::kSphere && !spherePower) {
      spherePower = true;
      shieldGainTime = gameClocks.gameClock;
      if (body) {
        const b2Vec2 ring[] = {{6, 5.5f},   {6, -2.5f}, {4, -4.5f}, {-4, -4.5f},
                               {-6, -2.5f}, {-6, 5.5f}, {-4, 7.5f}, {4, 7.5f}};
        b2PolygonShape shape;
        shape.Set(ring, 8);
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = 0;
        def.density = 1;
        addFixture(body, def, 16, 0x1, 8);
      }
    }
  }
}

void BossCyber::fireBullet(b2Vec2 at, b2Vec2 direction, float degrees, float speed, bool keepGoing,
                           double now) {
  auto ownedB = std::make_unique<sBullet>(world, this, 219, -1, 0, now);
  sBullet* b = ownedB.get();
  pendingEnemyShots.push_back(std::move(ownedB));
  b->setPosition(at);
  b->setVelocity(speed * turnedBy(direction, degrees));
  b->faceVelocity();
  if (keepGoing) b->stopOnDeath = false;
}

void BossCyber::stepMarkers(float tx, float ty, double now) {
  const bool idle = animationNameContains("idle");
  for (std::size_t i = 0; i < markers.size();) {
    CyberMarker& m = markers[i];
    const b2Vec2 at(m.x, m.y);
    // A marker goes off 2000 ms after its fireTime, and fireTime is itself staggered. Erasing
    // moves the next marker to index i, so the loop continues without counting up.
    if (now > m.fireTime + 2000) {
      if (m.kind == 0) {
        // Four diagonal fans of five bullets, 20 in all, with 2.5 degrees between neighbours: base
        // 45 gives 40, 42.5, 45, 47.5 and 50.
        for (const float base : {45.0f, 135.0f, 225.0f, 315.0f})
          for (int k = 0; k < 5; ++k)
            fireBullet(at, {1, 0}, base + static_cast<float>(k - 2) * 2.5f, 5, true, now);
      } else {
        b2Vec2 d(tx - m.x, ty - m.y);
        if (d.Length() >= 1.19e-7f) d.Normalize();
        for (const float degrees : {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f})
          fireBullet(at, d, degrees, 15, false, now);
      }
      markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (now > m.fireTime + 1000 && idle && m.drawable)
      m.drawable->playAnimation(m.kind == 0 ? "crosstell" : "triangletell", false);
    ++i;
  }
}

void BossCyber::think(float tx, float ty, double now) {
  const b2Vec2 at = getPosition();
  absorbShieldCentre = spherePower ? at : b2Vec2(-9999, -9999);
  if (static_cast<double>(maxHp) * 0.35 >= static_cast<double>(hp) && !recallDone) {
    recalling = recallDone = true;
    // The shapes it holds (a spin's orbit may carry one below the room's
    // height band, where the room query misses it) and any the room lists.
    dropLostShapes();
    // refreshShapes empties shapes, so the held ones are copied first. Their pointers may be used
    // because dropLostShapes has just found each of them in a room's list.
    std::vector<BossCyberShape*> held = shapes;
    refreshShapes();
    for (BossCyberShape* s : held)
      if (std::find(shapes.begin(), shapes.end(), s) == shapes.end()) holdShape(s);
    const ShapeSlot home{at.x, at.y + 1, 999, false};
    for (BossCyberShape* s : shapes)
      if (s->hp > 0) {
        s->moveTo(home);
        teleportEffect(home.x, home.y);
      }
  }
  if (recalling) {
    // The shapes sent home are watched, not looked up again: one still on
    // its way up from below the band would be missed and never absorbed.
    dropLostShapes();
    // none_of is true for an empty list, so with no shapes alive the recall ends in this same
    // think and grants nothing.
    if (std::none_of(shapes.begin(), shapes.end(), [](const BossCyberShape* s) { return s->moving; })) {
      absorbShapes();
      recalling = false;
    }
    // Markers and the state machine stand still during the recall, yet stateClock is not shifted.
    // The interrupted state then sees a larger elapsed time: a spin recalled at 2000 ms and held
    // for 1500 resumes at 3500.
    return;
  }
  stepMarkers(tx, ty, now);
  // nextState 0 means that nothing has been chosen; kSpawn shares that value, so it cannot be
  // entered again this way. Clearing commandIssued lets the new state begin with its own opening
  // step.
  if (nextState != 0 && readyToSwitch) {
    bossState = nextState;
    nextState = 0;
    readyToSwitch = commandIssued = false;
    stateClock = now;
  }
  runState(tx, ty, now);
}

void BossCyber::runState(float tx, float ty, double now) {
  const b2Vec2 at = getPosition();
  // Milliseconds since stateClock. The move and marker states restart that clock when they give
  // their command; the attack and the throw do not, so their limits of 2000 and 3000 include the
  // tell.
  const double r = now - stateClock;
  switch (bossState) {
    case kSpawn:
      if (shapesSpawned) break;
      shapesSpawned = true;
      for (int i = 0; i < 3; ++i) {
        // Places the shapes on a circle of radius 3 around a point 1.5 above the boss: 0 degrees
        // gives (0, 4.5) from its position, 120 gives about (-2.6, 0) and 240 about (2.6, 0).
        const float a = 120.0f * static_cast<float>(i);
        auto* s = pendingNewUnits.push_back(
            std::make_unique<BossCyberShape>(166, at.x - 3 * sinDeg(a), at.y + 1.5f + 3 * cosDeg(a), 2, 2,
                                             std::vector<double>{static_cast<double>(i)}));
        s->spawnTime = now - 1000;
      }
      setActionTime(now);
      nextState = kMove;
      break;
    case kMove: {
      if (!moving && !commandIssued) {
        if (r > 1000) {
          moving = commandIssued = true;
          stateClock = now;
          startAttachedSound(556);
          playAnimationByName("movecommandintro");
          // The boss picks first and the shapes pick from what remains, so no slot is given twice.
          // When slots run out, the shapes later in kSendOrder stay where they are.
          std::vector<ShapeSlot> candidates = freeSlots();
          if (!candidates.empty()) {
            targetSlot = takeAt(candidates, static_cast<std::size_t>(crt::rand()) % candidates.size());
            teleportEffect(targetSlot.x, targetSlot.y);
            facing = targetSlot.x > currentSlot.x ? kPi : 0;
          } else {
            targetSlot = currentSlot;  // nowhere free: it stays where it is
          }
          refreshShapes();
          for (const int kind : kSendOrder) {
            if (candidates.empty() || !shapeAlive(kind)) continue;
            const ShapeSlot slot =
                takeAt(candidates, static_cast<std::size_t>(crt::rand()) % candidates.size());
            sendShape(kind, slot);
            teleportEffect(slot.x, slot.y);
          }
        } else if (!animationNameContains("movetell")) {
          playAnimationByName("movetellintro");
        }
        break;
      }
      if (r <= 1500) break;
      refreshShapes();
      if (moving) {
        b2Vec2 d(targetSlot.x - currentSlot.x, targetSlot.y - currentSlot.y);
        const float length = d.Length();
        if (length >= 1.19e-7f) d *= 1 / length;
        moveAttachedSound();
        // Arrival is judged by passing the target on either axis in the direction of travel,
        // because a step at speed 15 can jump over the exact point. An axis without travel does
        // not count: from (15, 5) to (25, 5) the glide ends at x >= 25.
        const bool passedX = (d.x > 0 && at.x >= targetSlot.x) || (d.x < 0 && at.x <= targetSlot.x);
        const bool passedY = (d.y > 0 && at.y >= targetSlot.y) || (d.y < 0 && at.y <= targetSlot.y);
        if (passedX || passedY || length < 1) {
          setPositionXY(targetSlot.x, targetSlot.y);
          moving = false;
          setBodyVelocity(0, 0);
          currentSlot = targetSlot;
          playAnimationByName("moveoutro");
          faceTowards(tx);
          stopAttachedSound();
        } else {
          setBodyVelocity(15 * d.x, 15 * d.y);
        }
      }
      if (!moving && !anyShapeMoving()) {
        stateClock = now;
        readyToSwitch = true;
        chooseNextState();
      }
      break;
    }
    case kShapeAttack:
      if (!commandIssued) {
        if (r > 1000) {
          refreshShapes();
          for (BossCyberShape* s : shapes) s->attackAt(tx, ty);
          commandIssued = true;
          playAnimationByName("attackcommandintro");
        } else if (!animationNameContains("attacktell")) {
          playAnimationByName("attacktellintro");
        }
      } else if (r > 2000) {
        playAnimationByName("attackoutro");
        readyToSwitch = true;
        chooseNextState();
      }
      break;
    case kShieldGather:
      if (!commandIssued) {
        if (r > 1000) {
          for (const int kind : kSendOrder) {
            if (!shapeAlive(kind)) continue;
            // This is the spin's formula at time zero: the cross, at angle 0, goes 6 above the
            // boss. Using the same 120 degrees per kind lets the orbit start without a jump.
            const float a = 120.0f * static_cast<float>(kind);
            const ShapeSlot slot{at.x - 5 * sinDeg(a), at.y + 1 + 5 * cosDeg(a), 999, false};
            sendShape(kind, slot);
            teleportEffect(slot.x, slot.y);
          }
          commandIssued = true;
          playAnimationByName("shieldcommandintro");
        } else if (!animationNameContains("shieldtell")) {
          playAnimationByName("shieldtellintro");
        }
      } else if (!anyShapeMoving()) {
        readyToSwitch = true;
        chooseNextState();
        stateClock = now;
        for (BossCyberShape* s : shapes) {
          s->orbiting = true;
          s->commandTime = now;
          s->setPositionXY(s->targetSlot.x, s->targetSlot.y);
        }
      }
      break;
    case kShieldSpin:
      // The shapes the gather set orbiting, not a new look at the room: its
      // height band would lose one the orbit carries low, left orbiting.
      dropLostShapes();
      if (r <= 6000) {
        b2Vec2 d(tx - at.x, ty - at.y);
        if (d.Length() > 0) d.Normalize();
        setBodyVelocity(5 * d.x, 5 * d.y);
        for (BossCyberShape* s : shapes) {
          // 240 degrees a second, so the six seconds make 1440 degrees, four full turns. A quarter
          // second in, the cross is at 60 degrees.
          const auto a = static_cast<float>((now - s->commandTime) * 240 / 1000 + 120 * s->shapeKind);
          s->setPositionXY(at.x - 5 * sinDeg(a), at.y + 1 + 5 * cosDeg(a));
        }
        moveAttachedSound();
      } else {
        for (BossCyberShape* s : shapes) s->stopOrbit();
        currentSlot = {at.x, at.y, 999, facing != 0};
        readyToSwitch = true;
        chooseNextState();
        setBodyVelocity(0, 0);
        playAnimationByName("shieldoutro");
        stopAttachedSound();
      }
      break;
    case kThrow:
      if (!commandIssued) {
        if (r > 1000) {
          std::vector<ShapeSlot> candidates;
          for (const ShapeSlot& s : shapeSlots)
            if ((std::fabs(s.x - currentSlot.x) < 0.5f || std::fabs(s.y - currentSlot.y) < 0.5f) &&
                s.index != currentSlot.index)
              candidates.push_back(s);
          playAnimationByName("throwcommandintro");
          refreshShapes();
          throwAim.Set(tx, ty + 1);
          for (const int kind : kSendOrder) {
            if (candidates.empty() || !shapeAlive(kind)) continue;
            // Takes the remaining slot nearest to the aim; ties keep the earlier one. The cross is
            // served first, so it gets the closest.
            std::size_t best = 0;
            for (std::size_t i = 1; i < candidates.size(); ++i)
              if ((b2Vec2(candidates[i].x, candidates[i].y) - throwAim).Length() <
                  (b2Vec2(candidates[best].x, candidates[best].y) - throwAim).Length())
                best = i;
            const ShapeSlot slot = takeAt(candidates, best);
            sendShape(kind, slot);
            teleportEffect(slot.x, slot.y);
          }
          commandIssued = true;
        } else if (!animationNameContains("throwtell")) {
          playAnimationByName("throwtellintro");
        }
      } else if (r > 3000 && !anyShapeMoving()) {
        playAnimationByName("throwoutro");
        readyToSwitch = true;
        chooseNextState();
      }
      break;
    case kCrossMarkers:
    case kTriangleMarkers:
      if (!commandIssued) {
        commandIssued = true;
        stateClock = now;
        std::vector<ShapeSlot> candidates = freeSlots();
        const int kind = bossState == kCrossMarkers ? 0 : 1;
        // Lays up to five markers on different slots, the latest to fire first. With two free
        // slots n runs 4 and 3, so they go off 4000 and 3500 ms after the command.
        for (int n = 4; n >= 0 && !candidates.empty(); --n) {
          const ShapeSlot slot =
              takeAt(candidates, static_cast<std::size_t>(crt::rand()) % candidates.size());
          teleportEffect(slot.x, slot.y);
          CyberMarker m;
          m.x = slot.x;
          m.y = slot.y;
          m.kind = kind;
          m.fireTime = gameClocks.gameClock + n * 500;
          m.drawable = copyFx(356);
          // The cross starts its idle with the call's switch on, the triangle without.
          if (m.drawable) m.drawable->playAnimation(kind == 0 ? "crossidle" : "triangleidle", kind == 0);
          markers.push_back(std::move(m));
        }
      } else if (r > 4000) {
        readyToSwitch = true;
        chooseNextState();
        stateClock = now;
      }
      break;
    default: break;
  }
}

void BossCyber::draw(double now, int) {
  if (!isActive() && !dead) return;
  if (!bossDrawn(*this, now, 6000) || introState == kIntroNotStarted) return;
  const bool common = updateCommon(now);
  b2Vec2 offset(0, 0);
  if (dead && now > deathTime + 2000) {
    if (drawable && drawable->currentAnimationName() == "death") playAnimationByName("deathoutro");
  } else if (dead && now > deathTime + 500) {
    offset.Set(jitter(), jitter());
  }
  const auto alpha = static_cast<float>(now > spawnTime ? 1.0 : 1.0 - (spawnTime - now) / 1250);
  const b2Vec2 at = getPosition() + offset;
  const bool tinted = applyHitFlashTint();
  if (spherePower && shieldDrawable) {
    float scale = 1, shieldAlpha = alpha;
    // The shield grows from nothing to full size in 250 ms. When it breaks it swells by up to a
    // tenth and fades by the same share.
    if (now < shieldGainTime + 250) {
      scale = static_cast<float>(std::min((now - shieldGainTime) / 250, 1.0));
    } else if (shieldBreakTime > 0 && now < shieldBreakTime + 250) {
      const auto g = static_cast<float>(std::min((now - shieldBreakTime) / 250, 1.0));
      scale = 1 + g / 10;
      shieldAlpha = 1 - g / 10;
    }
    shieldDrawable->scaleX = shieldDrawable->scaleY = scale;
    // Holds the hit flash off for the shield's draw and lets it come back when this block closes,
    // so the body drawn below still flashes.
    const EnemyFlashPause noFlash;
    shieldDrawable->update(now);
    shieldDrawable->draw(at.x, at.y - 4.5f, true, false, false, shieldAlpha, false, false, false, 0, 0);
  }
  if (drawable) {
    drawable->update(now);
    drawable->draw(at.x, at.y - 1, true, facing != 0, false, alpha, false, false, false, 0, 0);
  }
  if (introState == kIntroDone && hp > 0 && floatDrawable) {
    floatDrawable->update(now);
    floatDrawable->draw(at.x, at.y - 1.5f, true, facing != 0, false, alpha, false, false, false, 0, 0);
  }
  // Reset before the markers are drawn, or they would take on the boss's hit tint.
  if (tinted) resetColorShift();
  if (common) drawCommon();
  for (CyberMarker& m : markers)
    if (m.drawable) {
      m.drawable->update(now);
      m.drawable->draw(m.x + offset.x, m.y + offset.y - 1.5f, true, false, false, 1.0f, false, false, false,
                       0, 0);
      resetColorTint();
    }
}
