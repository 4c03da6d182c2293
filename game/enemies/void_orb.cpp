/*
 * Runs a drifting enemy that grows a damaging field around itself, and the door that lets such
 * enemies out one at a time. think works down a ladder of states, launched, gliding, switched off,
 * seeking and steering, where an early return keeps the later ones from acting. Switching the void
 * on stamps voidOnTime, and the field's fixtures follow after burstDelay. Door and orb point at
 * each other through targetRef and partnerRef; ending the tie means clearing targetRef and
 * stamping lastReleaseTime, from which the door's cooldown runs. Events for peers wait in
 * syncEvent and burstEvent until sent.
 */
#include "game/enemies/void_orb.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/enemies/hit_flash.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/run/run_rules.h"
#include "game/world/world_lists.h"

namespace {
constexpr std::int16_t kLaunchedLevel = 10;
constexpr int kFieldKind = 15, kMoveSound = 487;

b2Fixture* polygon(b2Body* body, const std::vector<b2Vec2>& points, int tagKind, std::uint32_t mask,
                   bool sensor, std::int16_t group = -6) {
  b2PolygonShape shape;
  shape.Set(points.data(), static_cast<int>(points.size()));
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = sensor ? 0.2f : 0;
  def.restitution = 0;
  def.density = 1;
  def.isSensor = sensor;
  return addFixture(body, def, tagKind, 0x1, mask, group);
}

std::vector<b2Vec2> octagon(float a, float b) {
  return {{-a, -b}, {-b, -a}, {b, -a}, {a, -b}, {a, b}, {b, a}, {-b, a}, {-a, b}};
}
}  // namespace

VoidOrb::VoidOrb(float x, float y, float w, float h, float placementValue, std::int16_t level, float scale)
    : EnemyUnit(b2_dynamicBody, 106, x, y, w, h, {placementValue, double(level), scale}, level) {
  setMaxHp(level == 2 ? 1500 : 500, false);
  clearFixtures();
  if (body) {
    const float W = width, H = height;
    polygon(body, {{-W / 5, H / 2.67f}, {-W / 5, -H / 3}, {W / 5, -H / 3}, {W / 5, H / 2.67f}}, -1,
            level == 0 ? 0x81b : 0x81a, false);
    polygon(body,
            {{W / 2.7f, 0.9f * H / 2.67f},
             {W / 2.7f, -0.15f * H},
             {W / 2.63f, -0.15f * H},
             {W / 2.63f, 0.9f * H / 2.67f}},
            11, 0x10, true);
    polygon(body,
            {{-W / 2.63f, 0.9f * H / 2.67f},
             {-W / 2.63f, -0.225f * H},
             {-W / 2.7f, -0.225f * H},
             {-W / 2.7f, 0.9f * H / 2.67f}},
            10, 0x10, true);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  drawable = copyFx(level == 1 ? 183 : 182);
  voidDrawable = copyFx(182);
  // A level 10 orb counts as launched from birth, with the origin as its target and a 30 s life,
  // until a further launch call replaces both.
  if (level == kLaunchedLevel) launch(0, 0, false);
}

VoidOrb::~VoidOrb() { stopAttachedSound(); }

void VoidOrb::setup() {
  if (!drawable || !voidDrawable) return;
  drawable->playAnimation("seek", false);
  voidDrawable->playAnimation("off", false);
}

VoidSpawner* VoidOrb::spawner() const { return static_cast<VoidSpawner*>(partnerRef); }

float VoidOrb::ownSpeedFactor() const { return kindWord == 1 ? 1.5f : kindWord == 2 ? 2.0f : 1.0f; }

void VoidOrb::launch(float targetX, float targetY, bool longLife) {
  launchTarget.Set(targetX, targetY);
  launched = true;
  invulnerable = true;
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      setFixtureMask(f, fixtureMask(f) & ~0x9u);
  expiryTime = gameClocks.gameClock + (longLife ? 60000 : 30000);
  squareAmplitudeX = squareAmplitudeY = cosineAmplitudeX = cosineAmplitudeY = 0;
  motionFlags &= ~0x2000;
  kindWord = kLaunchedLevel;
}

// burstDone is what keeps think and applySyncFields from stacking a second pair of fixtures, since
// nothing in here tests for an existing field. A launched orb gets a field of the same size but a
// shell half as large.
void VoidOrb::addBurst() {
  if (!body) return;
  burstDone = true;
  // Out of the orbs' own group, so that the shell stops other orbs as well.
  polygon(body, octagon(1.6f, 1.2f), kFieldKind, 0x2, true, 0);
  const float a = launched ? 0.8f : 1.6f, b = launched ? 0.6f : 1.2f;
  polygon(body, octagon(a, b), 1, 0x1, false, 0);
}

// The shell is recognised by a mask of exactly 0x1 and the field by its kind, while the core
// (0x81b or 0x81a) and the side sensors (0x10) stay. A lasting fixture given the mask 0x1 would be
// destroyed too.
void VoidOrb::removeBurst() {
  burstDone = false;
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == kFieldKind || fixtureMask(f) == 0x1) destroyFixture(body, f);
    f = next;
  }
}

void VoidOrb::switchVoidOn(double now, bool withSound) {
  syncEvent = 1;
  if (voidDrawable) voidDrawable->playAnimation("voidon", false);
  voidOn = true;
  voidOnTime = now;
  if (withSound) startAttachedSound(kMoveSound);
}

void VoidOrb::think(float tx, float ty, double now) {
  b2Vec2 at = getPosition();
  if (launched) {
    if (now > expiryTime) hp = -1;
    tx = launchTarget.x, ty = launchTarget.y;
    if (b2Distance(at, launchTarget) <= 0.5f) {
      setBodyVelocity(0, 0);
      return;
    }
  }
  if (gliding) {
    const double t = std::clamp((now - glideBegin) / glideDuration, 0.0, 1.0);
    // The speed falls in a straight line from 15 to 0 over 500 ms: 250 ms in, it is 7.5, which
    // makes the glide about 3.75 units long.
    const b2Vec2 v = static_cast<float>(glideSpeed * (1 - t)) * glideDirection;
    if (body) {
      if (v.LengthSquared() > 0) body->SetAwake(true);
      body->SetLinearVelocity(v);
    }
    found = true;
    if (now <= glideBegin + glideDuration) return;  // steering would cap the glide at once
    gliding = false;
    switchVoidOn(now, true);
  }
  // switchOff leaves pendingOn set, and status 2 holds it there. The first think after that status
  // ends switches the void on with a new voidOnTime, so the full delay passes again before the
  // field returns.
  if (pendingOn && status != 2) {
    pendingOn = false;
    switchVoidOn(now, true);
  }
  if (!found) {
    // Exactly 25 across or 12 up or down is still within reach. Once found is set, no code here
    // clears it, so distance no longer stops the pursuit.
    if (std::fabs(at.x - tx) > 25 || std::fabs(at.y - ty) > 12) {
      if (animationName() != "seek") playAnimationByName("seek");
      setBodyVelocity(0, 0);
      actionRequest = 0;
      return;
    }
    playAnimationByName("found");
    switchVoidOn(now, true);
    found = true;
  }
  if (voidOn && now > voidOnTime + burstDelay && !burstDone) {
    addBurst();
    burstEvent = 1;
  }
  moveAttachedSound();

  const float k = ownSpeedFactor();
  b2Vec2 v = velocity();
  // The cap works on the speed left from the last think, and the steering below may go over it:
  // with a time scale of 1.5 a level 0 orb is set to 4.5 and comes back to 3 at its next think.
  if (std::fabs(v.x) > 3 * k) setBodyVelocity(v.x > 0 ? 3 * k : -3 * k, v.y);
  v = velocity();
  const float a = launched ? 6.0f : static_cast<float>(speedFactor) * (kindWord == 1 ? 5.0f : 3.0f);
  const double interval = launched ? 0 : 1000;
  // A target up to one unit below the orb still counts as above it: at height 10, one at 9.5 pulls
  // upwards.
  const float dy = ty > at.y - 1 ? 1.0f : -1.0f;
  // An ordinary orb picks its horizontal push once a second; in between, each think adds a / 16 to
  // the vertical speed, which at a = 3 is 0.1875. A launched orb has no interval, so it steers
  // afresh at each think and keeps its speed of 6.
  if (now - decisionTime >= interval) {
    if (std::fabs(v.x) <= 1) {
      setVelocity(tx >= at.x ? a : -a, v.y);
    } else {
      setVelocity(tx > at.x ? a : -a, v.y + dy * a / 32);
      actionRequest = 0;
    }
    decisionTime = now;
  } else {
    if (launched)
      setBodyVelocity(v.x, dy * a);
    else
      setBodyVelocity(v.x, v.y + dy * a / 16);
    actionRequest = 0;
  }
  v = velocity();
  if (!launched && std::fabs(v.y) >= 3) setBodyVelocity(v.x, v.y > 0 ? 3.0f : -3.0f);
  v = velocity();
  facing = launched || v.x > 0 ? MathUtil::kPi : 0;
  at = getPosition();
  if (std::fabs(tx - at.x) <= 0.5f) setBodyVelocity(0, velocity().y);
  if (std::fabs(ty - at.y) <= 0.5f) setBodyVelocity(velocity().x, 0);
}

void VoidOrb::switchOff() {
  pendingOn = true;
  syncEvent = 2;
  if (voidDrawable) voidDrawable->playAnimation("voidoff", false);
  voidOn = false;
  voidOnTime = 0;
  stopAttachedSound();
  removeBurst();
}

// Hands the door back so that it can open again. The unit numbers are compared because the door
// may hold a different orb by now, and that one must stay tied.
void VoidOrb::stopSound() {
  stopAttachedSound();
  if (voidDrawable) voidDrawable->playAnimation("voidoff", false);
  if (sUnit* s = partnerRef; s && s->targetRef && s->targetRef->unitNumber == unitNumber) {
    s->targetRef = nullptr;
    s->lastReleaseTime = gameClocks.gameClock;
  }
}

void VoidOrb::draw(double now, int) {
  if (!visible || !active || dead) return;
  const bool common = updateCommon(now);
  const float alpha = fadeAlpha(now);
  const b2Vec2 at = getPosition();
  const bool mirrored = facing != 0;
  const bool tinted = applyHitFlashTint();
  spineDraw::quadBatching.drawLayer = gliding ? 0 : 2;
  // With the void off, the overlay is still drawn while voidoff is its current animation, so that
  // the closing shows.
  if (voidDrawable && (voidOn || voidDrawable->currentAnimationName() == "voidoff")) {
    voidDrawable->update(now);
    voidDrawable->draw(at.x, at.y, true, mirrored, false, alpha, false, false, false, 0, 0);
  }
  if (!launched && drawable) {
    drawable->update(now);
    drawable->draw(at.x, at.y, true, mirrored, false, alpha, false, false, false, 0, 0);
    drawable->setBoneRotation("root", 0);
  }
  spineDraw::quadBatching.drawLayer = 0;
  if (tinted) resetColorShift();
  if (common) drawCommon();
}

std::string VoidOrb::syncFields() {
  std::string out = syncInt(syncEvent) + syncInt(burstEvent);
  syncEvent = burstEvent = 0;
  return out;
}

void VoidOrb::applySyncFields(const std::vector<std::string>& fields) {
  const int event = fieldInt(fields[0].c_str()), burst = fieldInt(fields[1].c_str());
  if (event == 1) {
    playAnimationByName("found");
    if (voidDrawable) voidDrawable->playAnimation("voidon", false);
    voidOn = true;
    voidOnTime = gameClocks.gameClock;
  } else if (event == 2) {
    // switchOff notes an event of its own; putting the old value back keeps a received event from
    // being sent on. The branch above does not go through switchVoidOn, which would note one too.
    const std::int32_t kept = syncEvent;
    switchOff();
    syncEvent = kept;
  }
  // A repeated or made-up line must not grow the field again.
  if (burst == 1 && !burstDone) addBurst();
}

VoidSpawner::VoidSpawner(float x, float y, float w, float h, float placementValue, std::int16_t level,
                         std::int32_t code)
    : EnemyUnit(b2_kinematicBody, 110, x, y, w, h, {placementValue, double(level), double(code)}, level),
      directionCode(code) {
  attackPower = 0;
  invulnerable = true;
  angle = 0;
  setMaxHp(level == 1 ? 2000 : level == 2 ? 5000 : 1000, false);
  glideDirection = code == 1 ? b2Vec2(-1, 0) : code == 2 ? b2Vec2(1, 0) : b2Vec2(0, 1);
  // Every door's block is centred on the spawn point's x and the draw steps
  // half a tile left of it, so each door steps half a tile back right: else a
  // wall door shows its block half a tile beside the one a player meets.
  drawOffset = code == 0 ? b2Vec2(0.5f, -0.5f) : b2Vec2(0.5f, 0.5f);
  cooldown = difficultyLevel(false) >= 3 ? 2000 : 3000;
  clearFixtures();
  if (body) {
    const float dy = drawOffset.y;
    b2PolygonShape box;
    // The box rests on dy: for a block 2 high, a floor door (dy -0.5) covers -0.5 to 1.5 and a
    // wall door 0.5 to 2.5. The middles, 0.5 and 1.5, are the heights at which draw places the
    // art.
    box.SetAsBox(width / 2, height / 2, b2Vec2(0, dy + height / 2), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.friction = 0;
    def.restitution = 0;
    addFixture(body, def, -1, 0x10, 0x22, 0);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  actionInterval = 2000;
}

void VoidSpawner::setup() {
  if (drawable) return;
  makeDrawable(directionCode == 0 ? 189 : 190, "idle");
}

VoidOrb* VoidSpawner::currentOrb() const { return static_cast<VoidOrb*>(targetRef); }

std::string VoidSpawner::spawnCommand() {
  // The common line with the direction code in the twelfth place.
  return spawnLineWith({directionCode});
}

void VoidSpawner::think(float, float, double) {
  if (VoidOrb* orb = currentOrb(); orb && b2Distance(orb->getPosition(), getPosition()) > 35) {
    // Let go for good: the orb no longer frees this spawner when it dies,
    // and must not point at it once the spawner is gone.
    orb->partnerRef = nullptr;
    targetRef = nullptr;
    lastReleaseTime = gameClocks.gameClock;
  }
}

// The door's cycle is read from its animation. opentell starts it, and openidle, which is waited
// for and not played here, means release while opening is set and closing 500 ms later once it is
// cleared. With a cooldown of 3000, an orb let go at 10000 allows the next opentell after 13000 at
// the earliest.
int VoidSpawner::act(float, float, double now) {
  const b2Vec2 at = getPosition();
  const std::string current = animationName();
  if (now > getActionTime() + 1000 && now > lastReleaseTime + cooldown && !targetRef && !opening) {
    opening = true;
    playAnimationByName("opentell");
  } else if (current == "openidle" && opening) {
    queueSoundAt(491, at.x, at.y);
    opening = false;
    auto* orb = pendingNewUnits.push_back(std::make_unique<VoidOrb>(at.x, at.y + 1.5f, 2, 2, 0.1f, 0, 1.0f));
    orb->spawnTime = now - 2000;
    targetRef = orb;
    orb->partnerRef = this;
    orb->glideBegin = gameClocks.gameClock;
    orb->glideDirection = glideDirection;
    orb->gliding = true;
    setActionTime(now);
  } else if (current == "openidle" && !opening && now > getActionTime() + 500) {
    playAnimationByName("close");
    queueSoundAt(523, at.x, at.y);
  }
  return 0;
}

void VoidSpawner::draw(double now, int) {
  if (!drawable) return;
  drawable->update(now);
  const b2Vec2 at = getPosition();
  spineDraw::quadBatching.drawLayer = 1;
  drawable->draw(at.x - 0.5f + drawOffset.x, at.y + 1 + drawOffset.y, true, directionCode == 2, false, 1,
                 false, false, false, 0, 0);
  spineDraw::quadBatching.drawLayer = 0;
}
