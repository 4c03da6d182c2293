/*
 * Gives Box2D fixtures 32-bit filter words through pooled tags, and builds on them the life of a
 * world object from its body to its death. A fixture takes its tag in addFixture, and the tag must
 * return through releaseFixtureTag before Box2D frees the fixture. Death starts in die, which
 * picks an animation, and ends in markDead, which clears the masks through the same filter
 * helpers. Pattern motion turns the clock into a velocity and leaves it to Box2D to integrate the
 * position. An object without a body answers with its stored point and zero velocity.
 */
#include "game/world/world_object.h"

#include <cmath>
#include <deque>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/world/speech_bubble.h"

namespace {
// Tags live in a pool with stable addresses: a fixture that Box2D frees
// without telling us costs a slot, never a dangling tag.
struct TagPool {
  std::deque<FixtureTag> tags;
  std::vector<FixtureTag*> free;
  std::size_t inUse = 0;
  FixtureTag* take() {
    ++inUse;
    if (!free.empty()) {
      FixtureTag* t = free.back();
      free.pop_back();
      return t;
    }
    return &tags.emplace_back();
  }
  void give(FixtureTag* t) {
    --inUse;
    *t = {};
    free.push_back(t);
  }
};
TagPool& tagPool() {
  static TagPool pool;
  return pool;
}
constexpr double kNever = 10'000'000'000.0;
// The physics the game was made for gives a dynamic body whose fixtures
// carry no density a mass of 1, so gravity and impulses still move it; ours
// would leave it at 0, and such a body would never fall.
void keepDynamicMass(b2Body* body) {
  if (body->GetType() != b2_dynamicBody || body->GetMass() > 0) return;
  // With a rotational inertia of 0 the body falls and takes impulses, but torque does not turn it.
  const b2MassData unit{1.0f, b2Vec2(0, 0), 0.0f};
  body->SetMassData(&unit);
}
}  // namespace

b2Fixture* addFixture(b2Body* body, const b2FixtureDef& def, std::int32_t kind, std::uint32_t category,
                      std::uint32_t mask, std::int16_t group) {
  if (!body) return nullptr;
  FixtureTag* tag = tagPool().take();
  *tag = {kind, category, mask, group};
  b2FixtureDef d = def;
  // Box2D's own words stay open: the world's contact filter decides with ours.
  d.filter.categoryBits = 0xFFFF;
  d.filter.maskBits = 0xFFFF;
  d.filter.groupIndex = 0;
  d.userData.pointer = reinterpret_cast<std::uintptr_t>(tag);
  b2Fixture* made = body->CreateFixture(&d);
  // Must follow CreateFixture, which is where the body's mass is worked out from the densities.
  keepDynamicMass(body);
  return made;
}

void releaseFixtureTag(b2Fixture* fixture) {
  auto* tag = reinterpret_cast<FixtureTag*>(fixture->GetUserData().pointer);
  if (!tag) return;
  // Clearing the pointer makes a second release harmless. ~sObj releases the tags and then
  // destroys the body, where the destruction listener may come here again; without this the tag
  // would enter the free list twice and end up shared by two fixtures.
  fixture->GetUserData().pointer = 0;
  tagPool().give(tag);
}

void destroyFixture(b2Body* body, b2Fixture* fixture) {
  if (!body || !fixture) return;
  // Box2D reports fixtures to the destruction listener when their body goes, not when one is
  // destroyed singly, so the tag is given back here while the fixture still exists. End-contact
  // callbacks raised by the next call therefore see a fixture of kind -1.
  releaseFixtureTag(fixture);
  body->DestroyFixture(fixture);
  // Removing a fixture recomputes the mass, which drops to 0 again if no fixture with density is
  // left.
  keepDynamicMass(body);
}

void setFixtureFilter(b2Fixture* fixture, std::uint32_t category, std::uint32_t mask, std::int16_t group) {
  if (!fixture) return;
  if (auto* tag = reinterpret_cast<FixtureTag*>(fixture->GetUserData().pointer)) {
    tag->categoryBits = category;
    tag->maskBits = mask;
    tag->groupIndex = group;
    fixture->Refilter();
    return;
  }
  // A fixture without a tag keeps Box2D's own 16-bit words.
  b2Filter f;
  // The casts keep the low 16 bits: a category of 0x10001 becomes 1.
  f.categoryBits = static_cast<std::uint16_t>(category);
  f.maskBits = static_cast<std::uint16_t>(mask);
  f.groupIndex = group;
  fixture->SetFilterData(f);
}

void setFixtureMask(b2Fixture* fixture, std::uint32_t mask) {
  if (!fixture) return;
  setFixtureFilter(fixture, fixtureCategory(fixture), mask, fixtureGroup(fixture));
}

std::size_t fixtureTagsInUse() { return tagPool().inUse; }

float squareWave(double t, double period, double window) {
  if (window > 0) {
    // The edges repeat every half period, so the window's start is folded into one half and two
    // edges cover the whole wave. At an edge the window is split and the parts are weighted by
    // length. With period 10, window 1 and t 4.5, r is 3.5 and the edge 4 gives d = w = 0.5; the
    // parts are 0 and -1.25, so the result is -0.625.
    const float r = static_cast<float>(std::fmod(t - window, period / 2));
    for (const double edge : {0.4 * period, period / 2}) {
      if (edge > r && edge <= r + window) {
        const double d = edge - r, w = window - d;
        return static_cast<float>(squareWave(t, period, w) * w / window +
                                  squareWave(t - window, period, 0) * d / window);
      }
    }
  }
  const double m = std::fmod(t, period);
  if (m < 0.4 * period) return -1.25f;
  if (m < 0.5 * period) return 0;
  if (m < 0.9 * period) return 1.25f;
  return 0;
}

// The order of the arguments matters: a 0 in a gives false whatever b is. From 100 to 399 the
// hundreds are compared, so 120 and 135 belong together while 120 and 210 do not. Other values of
// a give true, even when b is equal.
bool groupsDiffer(unsigned a, unsigned b) {
  if (a == 0) return false;
  if (a >= 100 && a < 400) return a / 100 != b / 100;
  return true;
}

void preloadEnemyEffects(int enemyKind) {
  // Built on the first call and then kept. A kind with no entry, such as 7, loads nothing.
  static const std::map<int, std::vector<int>> effects = {
      {5, {263, 264, 265}},           {6, {278, 279}},           {8, {271, 272, 273}},
      {11, {271, 272, 273}},          {12, {268, 269, 270}},     {13, {282, 283, 284, 58}},
      {18, {288, 289, 290}},          {21, {295, 296, 297, 56}}, {23, {302, 303, 304}},
      {24, {306, 307, 308, 262, 85}}, {25, {313, 314, 315}},     {27, {317, 318, 319}},
      {30, {325, 326, 327, 328}},     {32, {330, 331, 332}},     {33, {333, 334, 335}},
  };
  const auto it = effects.find(enemyKind);
  if (it == effects.end()) return;
  for (const int id : it->second) fxRegistry.load(id);
}

sObj::sObj() { reset(); }

sObj::sObj(b2World* physics, b2BodyType type, float px, float py, float boxWidth, float boxHeight) {
  reset();
  spawnX = px, spawnY = py;
  width = boxWidth, height = boxHeight;
  world = physics;
  if (!world) {
    storedX = px, storedY = py;
    return;
  }
  b2BodyDef def;
  def.type = type;
  def.position.Set(px, py);
  def.angle = 0;
  def.allowSleep = false;
  def.awake = true;
  def.enabled = true;
  body = world->CreateBody(&def);
  b2PolygonShape box;
  // SetAsBox takes half extents, so a 1 by 2 box passes 0.5 and 1; at density 1 it has a mass of
  // 2.
  box.SetAsBox(boxWidth / 2, boxHeight / 2);
  box.m_radius = 0.01f;
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.friction = 0.2f;
  fixture.restitution = 0;
  fixture.density = 1.0f;
  fixture.isSensor = false;
  addFixture(body, fixture, -1, 1, 0xFFFFFFFF, 0);
  body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

sObj::~sObj() {
  auxiliaryObject.reset();
  // Both pointers are null once the physics world has been replaced, and then there is nothing
  // left to destroy.
  if (body && world) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) releaseFixtureTag(f);
    world->DestroyBody(body);
  }
  body = nullptr;
  drawable.reset();
  mesh.reset();
  soundEvent.reset();
  speechBubble.reset();
  stopAttachedSound();
}

void sObj::reset() {
  angle = 0;
  for (auto& w : words) w = 0;
  squareAmplitudeX = squareAmplitudeY = 0;
  word4 = 0;
  cosineAmplitudeX = cosineAmplitudeY = 0;
  grounded = contactFlag = false;
  // The period is a divisor in squareWave's fmod, so a 0 is replaced in the shared setting itself.
  // Each object copies the value here; a later change reaches only objects reset after it.
  if (patternPeriod == 0) patternPeriod = 10;
  squarePeriod = patternPeriod;
  cosinePeriod = 6.2831855f;
  motionOrigin = 0;
  dead = false;
  deathTime = 0;
  visible = secondVisible = true;
  floatValue50 = 50.0f;
  stopOnDeath = false;
  name.clear();
  movingFlag = 0;
  attachedSound = 0;
  text2.clear();
  deathAnimation3.clear();
  deathAnimation4.clear();
  switchChannel = 0;
  switchActive = 1;
  animationIndex = 0;
  syncFlagA = syncFlagB = false;
  state = -1;
  int6 = 6;
  touchingPlayerId = -1;
  touchingPlayerCharacter = 6;
  lingerTime = 5000.0;
}

b2Vec2 sObj::getPosition() const { return body ? body->GetPosition() : b2Vec2(storedX, storedY); }

void sObj::setPosition(b2Vec2 p) {
  if (body) body->SetTransform(p, 0);
}

b2Vec2 sObj::velocity() const { return body ? body->GetLinearVelocity() : b2Vec2(0, 0); }

void sObj::setBodyVelocity(float vx, float vy) {
  if (!body || body->GetType() == b2_staticBody) return;
  if (vx * vx + vy * vy > 0) body->SetAwake(true);
  body->SetLinearVelocity(b2Vec2(vx, vy));
}

bool sObj::animationNameContains(const std::string& text) const {
  return drawable && drawable->currentAnimationName().find(text) != std::string::npos;
}

void sObj::delayAnimation(float t) {
  if (drawable) drawable->setTrackTime(-t, 0);
}

std::int32_t sObj::currentAnimationIndex() const { return drawable ? drawable->currentAnimation(0) : 0; }

void sObj::playAnimation(int index) {
  animationIndex = index;
  if (drawable) {
    drawable->playAnimationIndex(index, false, 0);
  } else {
    markDead(0);
  }
}

void sObj::playAnimationByName(const std::string& animation) {
  if (drawable) {
    drawable->playAnimation(animation, false);
  } else {
    markDead(0);
  }
}

// The velocity is left alone, so a moving body drifts on without gravity unless the caller stops
// it.
void sObj::markDead(double time) {
  dead = true;
  deathTime = time;
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0);
  body->SetGravityScale(0);
}

void sObj::die(int deathKind) {
  // Kinds 4 and 3 prefer a named animation. On an object already dead, kind 4 with such an
  // animation does nothing, while kind 3 falls through to the numbered animation below.
  if (deathKind == 4 && !deathAnimation4.empty() && drawable) {
    if (drawable->currentAnimationName() != deathAnimation4 && !dead) {
      playAnimationByName(deathAnimation4);
      markDead(kNever);
      if (stopOnDeath) setBodyVelocity(0, 0);
    }
    return;
  }
  if (deathKind == 3 && !deathAnimation3.empty() && drawable && !dead) {
    if (drawable->currentAnimationName() != deathAnimation3) {
      playAnimationByName(deathAnimation3);
      markDead(kNever);
    }
    return;
  }
  // A repeated kind is ignored, so the animation does not restart. The index is 0 after reset, so
  // kind 0 also stops here until another index has been set.
  if (animationIndex == deathKind) return;
  animationIndex = deathKind;
  // If the animation starts, the death time is put out of reach so that it can play; otherwise the
  // object is dead from time 0.
  if (drawable && drawable->playAnimationIndex(deathKind, false, 0)) {
    markDead(kNever);
  } else {
    markDead(0);
  }
}

void sObj::stopMotion() {
  // Only motion marked by movingFlag is stopped; an object moving for other reasons keeps its
  // velocity.
  if (!movingFlag) return;
  movingFlag = 0;
  if (body) body->SetLinearVelocity(b2Vec2(0, 0));
}

void sObj::applyPatternMotion(double t, double step) {
  if ((motionFlags & 1) || motionFlags == 0x8000) return;
  b2Vec2 v = velocity();
  // The wave is averaged over the step, so velocity times step gives the exact travel even when an
  // edge falls inside it.
  if (motionFlags & 0x10) v.x = squareWave(t - motionOrigin, squarePeriod, step) * squareAmplitudeX;
  if (motionFlags & 0x20) v.y = squareWave(t - motionOrigin, squarePeriod, step) * squareAmplitudeY;
  const double phase = 2 * M_PI * std::fmod(t, cosinePeriod) / cosinePeriod;
  // The cosine runs on the plain clock, not from motionOrigin, and replaces a square wave on the
  // same axis. Vertically it swings around squareAmplitudeY: half way through the period the speed
  // is squareAmplitudeY minus cosineAmplitudeY.
  if (motionFlags & 0x1000) v.x = static_cast<float>(std::cos(phase) * cosineAmplitudeX);
  if (motionFlags & 0x2000) v.y = static_cast<float>(std::cos(phase) * cosineAmplitudeY + squareAmplitudeY);
  if (motionFlags >= 2) setBodyVelocity(v.x, v.y);
}

void sObj::startAttachedSound(int sound) {
  // There is one sound handle per object, so the old sound must stop before its handle is
  // overwritten.
  stopAttachedSound();
  const b2Vec2 p = getPosition();
  attachedSound = startSound(sound, p.x, p.y);
}

void sObj::moveAttachedSound() {
  if (!attachedSound) return;
  const b2Vec2 p = getPosition();
  moveSound(attachedSound, p.x, p.y);
}

void sObj::stopAttachedSound() {
  if (!attachedSound) return;
  stopSound(attachedSound);
  attachedSound = 0;
}

SpeechBubble& sObj::say(const std::u16string& text) {
  if (!speechBubble)
    speechBubble = std::make_unique<SpeechBubble>(text);
  else
    speechBubble->setText(text);
  return *speechBubble;
}

bool sObj::isBubbleTyping() const { return speechBubble && speechBubble->typing(); }

bool sObj::isBubbleTyped() const { return speechBubble && speechBubble->waiting(); }

void sObj::finishBubble() {
  if (speechBubble) speechBubble->revealed = speechBubble->total;
}

void sObj::closeBubble() {
  if (!speechBubble) return;
  // The bubble is only marked and stamped here, not freed, so references from say stay valid.
  speechBubble->closing = true;
  speechBubble->closedAt = gameClocks.gameClock;
}
