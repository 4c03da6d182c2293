// The bullet's life: construction, the kind's fixtures, holding, the frame's
// update skeleton, the co-op spawn line, the end at a contact and the
// destructor.
#include "game/objects/bullet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_session.h"
#include "game/render/drawable.h"
#include "game/render/mesh.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
constexpr float kEpsilon = 1.1920929e-7f;

// A w by h box with its corners cut by a sixth of each side: for w = 6 and h = 3 the top edge runs
// from -2 to 2 and the right edge from -1 to 1. Eight points are Box2D's default limit for a
// polygon.
b2PolygonShape octagon(float w, float h) {
  const b2Vec2 points[8] = {{-w / 2, h / 3}, {-w / 2, -h / 3}, {-w / 3, -h / 2}, {w / 3, -h / 2},
                            {w / 2, -h / 3}, {w / 2, h / 3},   {w / 3, h / 2},   {-w / 3, h / 2}};
  b2PolygonShape shape;
  shape.Set(points, 8);
  return shape;
}

b2PolygonShape polygon(const b2Vec2* points, int n) {
  b2PolygonShape shape;
  shape.Set(points, n);
  return shape;
}

// The side filter: both sides, enemy, player, none.
void sideFilter(std::uint32_t flags, std::uint32_t& category, std::uint32_t& mask) {
  // The masks make opposite sides meet and shots of one side pass each other: the enemy mask 10 is
  // 8 + 2 and lacks its own category 4, the player mask 5 is 4 + 1 and lacks 8. Without a side
  // both values are 0, and callers test the category for that.
  const bool player = flags & kPlayerSideBit, enemy = flags & kEnemySideBit;
  category = player && enemy ? 12 : enemy ? 4 : player ? 8 : 0;
  mask = player && enemy ? 15 : enemy ? 10 : player ? 5 : 0;
}

// Keeps only a pointer to the shape, so the shape has to live until addFixture returns; Box2D then
// works on its own copy.
b2FixtureDef fixtureDef(const b2Shape* shape, bool sensor, float friction = 0.2f, float restitution = 0) {
  b2FixtureDef def;
  def.shape = shape;
  def.isSensor = sensor;
  def.friction = friction;
  def.restitution = restitution;
  def.density = 1.0f;
  return def;
}

// The owner's attack serial: a player's current attack, a bullet's own.
std::int32_t attackSerialOf(const sUnit* owner) {
  if (const auto* p = dynamic_cast<const sPlayer*>(owner)) return p->attackSerial;
  if (const auto* b = dynamic_cast<const sBullet*>(owner)) return b->attackId;
  return 0;
}

// Every bullet homing on or returning to a unit that goes away forgets it.
void forgetTarget(sObj* gone) {
  // The pending lists are searched too, since a shot waiting there may already have its target.
  for (auto* list : {&worldLists.playerShots, &enemyShots, &pendingEnemyShots, &pendingPlayerShots})
    for (sBullet* b : *list)
      if (b && b->target == gone) b->target = nullptr;
}
// Registers the listener once, while the program's globals are initialised; the comma expression
// then yields true.
const bool targetsUnlinked = (unlinkListeners.push_back(&forgetTarget), true);
}  // namespace

void ensureBulletStandIn() {
  if (!unitStandin) unitStandin = std::make_unique<UnitStandin>();
}

sBullet::sBullet() { sObj::kind = kBulletTypeId; }

sBullet::sBullet(b2World* physics, sUnit* owner, int bulletKind, int id, int variantArg, double spawnTime)
    : sUnit(physics, bulletKind == kShotCrystalBlock ? b2_kinematicBody : b2_dynamicBody,
            owner ? owner->x() : 0, owner ? owner->y() : 0, 1, 1) {
  (void)targetsUnlinked;
  // The qualified name sets the object type. Plain kind is another value in this class, the one
  // compared with the kShot constants.
  sObj::kind = kBulletTypeId;
  sizeClass = 4;
  ownerId = id;
  // From here on owner is never null, so the position, unit number and kind below can be read
  // without a check.
  if (!owner) {
    ensureBulletStandIn();
    owner = unitStandin.get();
  }
  if (ownerId == -1) ownerId = owner->unitNumber;
  // A shot set off by another shot strikes for the unit that fired the first.
  const auto* parent = dynamic_cast<const sBullet*>(owner);
  shooterKind = parent ? parent->shooterKind : owner->kind;
  attackId = attackSerialOf(owner);
  variant = variantArg;
  applyKindParameters(owner, bulletKind, spawnTime);
  phaseTime = 0;
  expiryTime = spawnTime + lifetime;
  flipped = startVelX > 0;
  aiming = false;
  contactFlag = false;
  // Comes before buildFixtures, which adds bit 0x10 for platforms and rollers; assigned later, it
  // would wipe that bit.
  motionFlags = static_cast<std::int32_t>(kindFlags);
  hitList.reserve(16);
  if (body) {
    const b2Vec2 at = owner->getPosition() + b2Vec2(offsetX, offsetY);
    body->SetTransform(at, 0);
    if (body->GetType() != b2_staticBody) {
      if (startVelX != 0 || startVelY != 0) body->SetAwake(true);
      body->SetLinearVelocity(b2Vec2(startVelX, startVelY));
    }
  }
  if (isPlayerSide()) worldLists.attackPoints.emplace_back(x(), y());
  holdTime = 0;
  held = visibleWhileHeld = false;
  // These kinds start held with no time left, so the first flightStep with a positive step
  // releases them and builds their fixtures. The flag has to be set before buildFixtures, which
  // leaves a held bullet bare.
  if (((kind == kShotTornado || kind == kShotClockLaser) && isEnemySide()) || kind == kShotEchoDelayed)
    held = true;
  buildFixtures();
  if (body && (kind == kShotBouncer || kind == kShotBouncerLarge || kind == kShotBouncerSecond ||
               kind == kShotFallingStone || kind == kShotFallingGear)) {
    // These bounce off walls.
    const float hw = width / 6, hh = height / 6;
    // SetAsBox takes half extents, so the solid box is a third of the bullet's size: width 3 gives
    // -0.5 to 0.5. It is added after buildFixtures because that call starts by removing the
    // fixtures there are. Restitution 1 keeps the speed at a bounce.
    b2PolygonShape box;
    box.SetAsBox(hw, hh);
    std::uint32_t category = 0, mask = 0;
    sideFilter(kindFlags, category, mask);
    addFixture(body, fixtureDef(&box, false, 0.2f, 1.0f), -1, category, category ? 0x810 : 0, 0);
  }
  if (body && isShieldKind()) {
    const b2PolygonShape shape = octagon(width, height);
    addFixture(body, fixtureDef(&shape, false, 1000, 0), -1, kind == kShotGear ? 8 : 4, 0x410, 0);
  }
  attackPower = kindDamage;
  hitSomething = false;
  startLoopSound();
  if (body) body->SetGravityScale(gravityScale);
  setup();
  if (body) {
    // Nearly massless, so bullets push nothing.
    b2MassData mass;
    // Comes after the fixtures, because Box2D works the mass out again whenever one with density
    // is added. The old mass is read first: the inertia is still built from it, while the mass
    // itself shrinks.
    body->GetMassData(&mass);
    const float current = mass.mass;
    mass.mass = kind == kShotEnemyRocket || kind == kShotSteeredRocket ? 0.1f : 1e-7f;
    mass.I = mass.center.LengthSquared() * current + mass.I;
    body->SetMassData(&mass);
  }
}

sBullet::~sBullet() {
  if (loopSound) ::stopSound(loopSound);
  loopSound = 0;
  if (attachedBody && world) {
    // The tags go first, since DestroyBody frees the fixtures they belong to. Box2D does not allow
    // destroying a body during a step, so a bullet with an attached body must not be deleted from
    // a contact callback.
    for (b2Fixture* f = attachedBody->GetFixtureList(); f; f = f->GetNext()) releaseFixtureTag(f);
    world->DestroyBody(attachedBody);
  }
  attachedBody = nullptr;
}

// Builds the fixtures anew from the present kind, size, side and angle, once in the constructor
// and again when a hold ends. A size, side or angle changed in between does not reach the fixtures
// by itself.
void sBullet::buildFixtures() {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    destroyFixture(body, f);
    f = next;
  }
  if (held || kind == kShotDrift) return;
  const float w = width, h = height;
  std::uint32_t category = 0, mask = 0;
  sideFilter(kindFlags, category, mask);
  if (kind != kShotCrystalBlock && w > 0 && h > 0) {
    b2PolygonShape shape;
    if (kind == kShotClockLaser) {
      // A beam that starts at the bullet's origin along its angle.
      const float a = angle * static_cast<float>(M_PI) / 180;
      const b2Rot r(a);
      const b2Vec2 corners[4] = {b2Mul(r, b2Vec2(w, -h / 2)), b2Mul(r, b2Vec2(w, h / 2)),
                                 b2Mul(r, b2Vec2(0, h / 2)), b2Mul(r, b2Vec2(0, -h / 2))};
      shape = polygon(corners, 4);
    } else {
      shape = octagon(w, h);
    }
    std::uint32_t m = mask;
    std::int16_t group = 0;
    if (kind == kShotTornado) {
      m |= 0x10;
    } else if (kind == kShotVoidPull && variant >= 2) {
      m |= 0x2000;
    } else {
      // The order counts: a later line replaces the group an earlier one set, so a kind that fits
      // several keeps the last.
      if (kind == kShotAimedPulse) group = 2;
      if (kind == kShotSteeredRocket || kind == kShotEnemyRocket) m |= 0x20;
      if (isTornadoChild()) group = 3;
      if (isEnemySide() && isKindSetD()) group = 3;
      if (kind == kShotStun || kind == kShotStunFragment) group = 1;
      if (kind == kShotClearWave || kind == kShotSummonClearWave) group = 4;
      if (kind == kShotBouncer) group = -1;
      if (kind == kShotClockPellet || kind == kShotFallingGear) group = -5;
    }
    if (kind == kShotEnemyRocket) group = -7;
    if (kind == kShotCloseSwipe) m = 1;
    // Replaces the whole mask, including the 0x20 added above: for an enemy-side rocket 10 | 0x20
    // becomes 8.
    if (kind == kShotSteeredRocket && isEnemySide()) m = 8;
    if (kind == kShotDeathScythe) m &= ~0x2u;
    addFixture(body, fixtureDef(&shape, true), -1, category, m, group);
    // A second, solid fixture of the same shape, so the orb is stopped by category 16 while its
    // sensor still reports hits.
    if (kind == kShotGearOrb) addFixture(body, fixtureDef(&shape, false), -1, 8, 16, 0);
  }
  if (kind == kShotCloudPlatform || kind == kShotCrystalRoller) {
    buildAttachedBody(16, 2, h / 2);
    storedVelocity.x = startVelX;
    motionFlags |= 0x10;
  }
  if (isTornadoChild()) {
    // A wider ring around the shot: with w = h = 2 it reaches 2.5 from the centre each way, where
    // the main octagon reaches 1.
    const b2Vec2 points[8] = {{-1.25f * w, h}, {-1.25f * w, -h}, {-w, -1.25f * h}, {w, -1.25f * h},
                              {1.25f * w, -h}, {1.25f * w, h},   {w, 1.25f * h},   {-w, 1.25f * h}};
    const b2PolygonShape ring = polygon(points, 8);
    addFixture(body, fixtureDef(&ring, true), -1, isEnemySide() ? 4u : isPlayerSide() ? 8u : 1u, 0, 3);
  }
  // The terrain fixture.
  if (kind == kShotCloseSwipe || kind == kShotEnemyBlast || kind == kShotClockLaser ||
      (kind == kShotVoidPull && isEnemySide()))
    return;
  if (kind == kShotSpear) {
    const b2PolygonShape shape = octagon(w, h);
    // Full size, unlike the small foot other kinds get, and solid only if terrain blocks the
    // spear.
    addFixture(body, fixtureDef(&shape, !blockedByTerrain), -1, 8, 16, 0);
    return;
  }
  if (kind == kShotCrystalBlock) {
    // A moving piece of terrain: everything but player-side bullets meets it.
    b2PolygonShape box;
    box.SetAsBox(w / 2, h / 2);
    // The mask leaves out just bit 8, the player-side bullets' category.
    addFixture(body, fixtureDef(&box, false), -1, 16, 0xFFFFFFF7u, 0);
    return;
  }
  // A bullet without a size has no shape to stand on (a flat polygon is no shape).
  if (w <= 0 || h <= 0) return;
  // The foot is a third of the bullet's width and reaches down a third of its height, at most one
  // unit: height 1.5 gives -0.5, height 6 stops at -1. It ends at the centre, except for
  // kShotCrossUp, where it also extends upward.
  const float b = std::max(-1.0f, -h / 3);
  const float c = kind == kShotCrossUp ? std::min(h / 3, 1.0f) : 0;
  const b2Vec2 foot[4] = {{-w / 6, c}, {-w / 6, b}, {w / 6, b}, {w / 6, c}};
  const b2PolygonShape shape = polygon(foot, 4);
  const std::int16_t group = kind == kShotClockPellet || kind == kShotFallingGear ? -5
                             : kind == kShotBouncer                               ? -1
                             : kind == kShotEnemyRocket                           ? -7
                                                                                  : 0;
  addFixture(body, fixtureDef(&shape, kind == kShotEnemyPellet || !blockedByTerrain), 3, category,
             category ? 16u : 0u, group);
}

void sBullet::buildAttachedBody(std::uint32_t category, std::uint32_t mask, float top) {
  // Built once; a later buildFixtures call finds the body in place and leaves it alone.
  if (!world || !body || attachedBody) return;
  b2BodyDef def;
  def.type = b2_kinematicBody;
  def.position = body->GetPosition();
  def.angle = 0;
  def.awake = true;
  def.allowSleep = false;
  def.enabled = true;
  def.linearVelocity = body->GetLinearVelocity();
  // Converted to sObj* before it becomes an integer, so that code reading it back as sObj* gets
  // the right address.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<sObj*>(this));
  attachedBody = world->CreateBody(&def);
  const float w = width, h = height;
  const b2Vec2 box[4] = {{-w / 2, top}, {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, top}};
  const b2PolygonShape shape = polygon(box, 4);
  addFixture(attachedBody, fixtureDef(&shape, false), -1, category, mask, 0);
}

// Counts down a hold first and does nothing else while it lasts. In the step that ends it the
// bullet goes straight on to fly.
void sBullet::flightStep(double step, float ownerX, float ownerY) {
  if (held) {
    holdTime -= step;
    if (holdTime > 0) return;
    startTime = gameClocks.gameClock;
    // Cleared before buildFixtures, which would otherwise leave the bullet without fixtures.
    held = false;
    buildFixtures();
    // Only these kinds get the stored velocity back here.
    if ((kind == kShotKunai || kind == kShotZenOrb || kind == kShotEchoDelayed) && body)
      body->SetLinearVelocity(storedVelocity);
    if (kind == kShotTornado && secondPhase) aim(1, 0);
    if (kind == kShotEchoDelayed) queueSoundAt(414, x(), y());
  }
  matchReach();
  flightBehaviour(step, ownerX, ownerY);
  if (motionFlags & (0x1000 | 0x2000))
    applyPatternMotion((gameClocks.gameClock - motionOrigin) / 1000, step / 1000 / 1000);
  const b2Vec2 v = velocity();
  // A bullet that has almost stopped keeps its last real direction.
  if (v.Length() > 0.01f) lastVelX = v.x, lastVelY = v.y;
  if (loopSound) moveSound(loopSound, x(), y());
}

// The expiry moves back by the same time, so a hold costs no lifetime. The velocity is stored
// before the body is stopped; a second call while held would store the zero.
void sBullet::hold(double ms, bool visible) {
  visibleWhileHeld = visible;
  held = true;
  holdTime = ms;
  expiryTime += ms;
  storedVelocity = velocity();
  storedSpin = 0;
  if (body) body->SetLinearVelocity(b2Vec2(0, 0));
}

// Writes the shot as one line of text for the other players. Fields are told apart only by their
// place, so their order and number are part of the format.
std::string sBullet::spawnCommand() {
  const bool playerLine = isPlayerSide() && kind != kShotCloudPlatform;
  const b2Vec2 at = getPosition();
  // A held bullet's body stands still, so the velocity it will fly with is sent.
  const b2Vec2 v = held ? storedVelocity : velocity();
  // 99999 stands for no target. A player-side line names the target by unit number, the other by
  // player index, or -1 if the target is no player.
  double targetValue = 99999;
  if (target) {
    if (playerLine) {
      targetValue = target->unitNumber;
    } else {
      const auto* p = dynamic_cast<const sPlayer*>(target);
      targetValue = p ? p->index : -1;
    }
  }
  // Numbers get four decimals, so 1.5 becomes "1.5000 ". The casts to unsigned turn a variant of
  // -1 into 4294967295. The held field adds 1 for held and 2 for visible, so a visible held bullet
  // sends 3.
  const double numbers[14] = {static_cast<double>(ownerId),
                              at.x,
                              at.y,
                              v.x,
                              v.y,
                              static_cast<double>(kind),
                              targetValue,
                              angle,
                              powered ? 1.0 : 0.0,
                              static_cast<double>(attackId),
                              static_cast<double>(static_cast<std::uint32_t>(variant)),
                              static_cast<double>(static_cast<std::uint32_t>(unitNumber)),
                              static_cast<double>((held ? 1 : 0) + (visibleWhileHeld ? 2 : 0)),
                              std::trunc(holdTime)};
  std::string line = playerLine ? "ap " : "ae ";
  char field[64];
  for (const double n : numbers) {
    std::snprintf(field, sizeof field, "%4.4f ", n);
    line += field;
  }
  for (const std::int32_t n : peerValuesA) {
    std::snprintf(field, sizeof field, "%04d ", n);
    line += field;
  }
  for (const std::int32_t n : peerValuesB) {
    std::snprintf(field, sizeof field, "%04d ", n);
    line += field;
  }
  return line;
}

// Returns with the bullet still alive if it pierces, is not blocked by terrain and is not forced;
// the impact of the kinds tested first has happened by then.
void sBullet::expire(bool forced) {
  if ((kind == kShotSpear || kind == kShotHammer || kind == kShotScythe || kind == kShotDeathScythe ||
       kind == kShotGlassShard) &&
      !secondPhase)
    impact();
  if (pierces && !blockedByTerrain && !forced) return;
  die(4);
  contactFlag = true;
  setBodyVelocity(0, 0);
  storedVelocity.SetZero();
  storedSpin = 0;
  queueHitSound();
  if (sizeClass == 0 && (kind == kShotStun || kind == kShotStunFragment) && drawable)
    drawable->scaleX = drawable->scaleY = 4;
  const b2Vec2 at = getPosition();
  if (kind == kShotBasic || kind == kShotSpreadSmall || kind == kShotForkUp || kind == kShotForkDown) {
    queueSoundAt(9, at.x, at.y);
  } else if (isKindSetA()) {
    queueSoundAt(10, at.x, at.y);
  }
  if (followUpKind) {
    // With this bullet as owner, the next one starts from its position and takes over its shooter
    // kind and attack serial. The plain pointer is kept because ownership moves to the list before
    // the message is written.
    auto ownedNext = std::make_unique<sBullet>(world, this, followUpKind, ownerId, 0, gameClocks.gameClock);
    sBullet* next = ownedNext.get();
    pendingEnemyShots.push_back(std::move(ownedNext));
    netSession.queueMessage(next->spawnCommand());
    // Cleared so that a second call spawns nothing more.
    followUpKind = 0;
  }
}

void sBullet::die(int deathKind) {
  sObj::die(deathKind);
  if (loopSound) ::stopSound(loopSound);
  // Zeroed so that the destructor does not stop the same handle again.
  loopSound = 0;
}

// contactFlag is set even when flag is false. Lowering the flag forgets the units hit, except for
// the four kinds named, whose list stays and still answers inHitList.
void sBullet::setHitFlag(bool flag) {
  hitSomething = flag;
  contactFlag = true;
  if (!flag && kind != kShotWaveMedium && kind != kShotWaveLarge && kind != kShotFreezeWave &&
      kind != kShotPowerPierce)
    hitList.clear();
}

void sBullet::recordHit(std::int32_t unitId) {
  hitSomething = true;
  contactFlag = true;
  hitList.push_back(unitId);
}

bool sBullet::inHitList(std::int32_t unitId) const {
  return std::find(hitList.begin(), hitList.end(), unitId) != hitList.end();
}

void sBullet::startLoopSound() {
  int sound = 0;
  switch (kind) {
    case 31: sound = 35; break;
    case 151:
    case 170: sound = 358; break;
    case 175: sound = isEnemySide() ? 458 : 354; break;
    case 185: sound = 62; break;
    case 227: sound = 508; break;
    case 228: sound = 517; break;
    default: break;
  }
  // 0 means no loop. Uses the bullet's position, so the constructor calls it after placing the
  // body.
  loopSound = sound ? startSound(sound, x(), y()) : 0;
}

void sBullet::syncAttachedBody() {
  if (!attachedBody || !body) return;
  const b2Vec2 v = body->GetLinearVelocity();
  // The velocity is passed on as well as the position: Box2D moves things resting on a kinematic
  // body by its velocity, and setting the position alone would not carry them.
  attachedBody->SetLinearVelocity(v);
  if (v.x != 0 || v.y != 0) attachedBody->SetAwake(true);
  attachedBody->SetTransform(body->GetPosition(), angle * static_cast<float>(M_PI) / 180);
}

// Moves the bullet one frame towards the point and returns 1, or returns 0 if it is out of reach
// or already there. Level 0 pulls at 5 units a second, level 1 at 7.5, level 2 and up at 10, and
// the reach is twice the speed: 10, 15 or 20 units.
int sBullet::pullToward(float px, float py, int level) {
  const float speed = 5 + 2.5f * static_cast<float>(std::min(level, 2));
  const b2Vec2 to(px - x(), py - y());
  const float d = to.Length();
  if (d > 2 * speed) return 0;
  // Keeps the division by d below from dividing by zero.
  if (d < kEpsilon) return 0;
  // At level 0 a 16 ms frame moves it 5 * 16 / 1000 = 0.08 units.
  setPosition(getPosition() + (speed * static_cast<float>(gameClocks.frameStep) / 1000 / d) * to);
  return 1;
}
