/*
 * Builds and runs the roller, and offers its octagon, fixture and floor-bit helpers to other
 * enemies. think watches the player, the speed and the clock and leaves at most one new request in
 * actionRequest; act carries it out and clears it, so act has to follow think. A hop spans several
 * frames: act stops the roller and starts the curl, and a later think launches it once animState
 * shows the hop pose.
 */
#include "game/enemies/rolly.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

namespace {
// The same value has two separate uses: a constructor flag that leaves the drawable unset, and a
// bit in fixture collision masks.
constexpr std::uint32_t kOwnArt = 0x400, kFloorBit = 0x400;
constexpr int kRollPose = 1, kBossPose = 26, kCurl = 3, kHop = 4;
constexpr int kTurn = 1, kHopRequest = 2, kShoot = 3;
using MathUtil::kPi;
}  // namespace

// The origin is at the middle of the foot. For w = h = 2 and k = 2 the shape spans x from -1 to 1
// and y from 0 to 2; a raise of 1 moves only the upper four points, so the top goes to 3.
std::vector<b2Vec2> rollerOctagon(float w, float h, float k, float raise) {
  return {{-w / k, h / k + h / (1.5f * k) + raise},
          {-w / k, h / k - h / (1.5f * k)},
          {-w / (1.5f * k), 0},
          {w / (1.5f * k), 0},
          {w / k, h / k - h / (1.5f * k)},
          {w / k, h / k + h / (1.5f * k) + raise},
          {w / (1.5f * k), 2 * h / k + raise},
          {-w / (1.5f * k), 2 * h / k + raise}};
}

// Reaches 0.1 below the foot of the octagon, so it can overlap ground that the hull only rests on.
std::vector<b2Vec2> rollerFeet(float w) {
  return {{-w / 3.5f, 0.1f}, {-w / 3.5f, 0}, {-w / 4.5f, -0.1f},
          {w / 4.5f, -0.1f}, {w / 3.5f, 0},  {w / 3.5f, 0.1f}};
}

void addRollerFixture(b2Body* body, const std::vector<b2Vec2>& points, int tag, std::uint32_t mask,
                      bool sensor, std::uint32_t category, std::int16_t group) {
  // A Box2D polygon needs at least three points and has a fixed upper limit; outside that range no
  // fixture is added and the caller is not told.
  if (!body || points.size() < 3 || points.size() > b2_maxPolygonVertices) return;
  b2PolygonShape shape;
  shape.Set(points.data(), static_cast<int>(points.size()));
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = 0.2f;
  def.density = 1.0f;
  def.isSensor = sensor;
  addFixture(body, def, tag, category, mask, group);
}

void toggleFloorBit(sUnit& u, double arg) {
  if (!u.body) return;
  for (b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) {
    const std::uint32_t mask = fixtureMask(f);
    // Only this bit changes: a mask of 0xc12 becomes 0x812 without it, and 0x2 becomes 0x402 with
    // it.
    setFixtureMask(f, arg < 0 ? mask | kFloorBit : mask & ~kFloorBit);
  }
}

Rolly::Rolly(float x, float y, float w, float h, float placement, std::uint32_t flags, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 5, x, y, w, h, {placement, double(flags), double(level)}, level) {
  motionFlags = static_cast<std::int32_t>(flags);
  width = w;
  height = h;
  team = 6;
  active = true;
  // 0 means no direction yet; the first stop that think sees turns it into -1, to the left.
  rollDirection = 0;
  if (level == 1) speedFactor *= 1.25;
  if (level == 2) speedFactor *= 1.5;
  setMaxHp(static_cast<std::int64_t>(level) * 3000 + 2000, false);
  hp = maxHp;
  attackPower = level <= 1 ? 1000 : 2000;
  actionInterval = speedFactor * 2000;
  gravitySetting = -0.7f;
  clearFixtures();
  if (body) {
    const float k = level == 0 ? 2.0f : w < 2 ? 1.5f : 2.6f;
    addRollerFixture(body, rollerOctagon(w, h, k, 0), 1, 0xc12, false);
    addRollerFixture(body, rollerOctagon(w, h, k, 1), 1, 0x8, false);
    addRollerFixture(body, rollerFeet(w), 3, 0xc1b, true);
    body->SetGravityScale(gravityFlipped ? -3.0f : 3.0f);
  }
  // Level 2 and above have no sheet of their own: they show the level-1 one
  // without its colour shift.
  if (!(flags & kOwnArt)) drawable = copyFx(level <= 0 ? 263 : 264);
}

void Rolly::setup() {
  animState = unitRank == 3 ? kBossPose : kRollPose;
  // The constructor leaves drawable null under flag 0x400, but animState is set either way.
  if (!drawable) return;
  drawable->playAnimationIndex(animState, false, 0);
  drawable->scaleX = drawable->scaleY = 1;
  drawable->setTimeScale((1 + 0.0002f * static_cast<float>(kindWord)) * 0.001f, 0);
}

void Rolly::update(double arg) { toggleFloorBit(*this, arg); }

void Rolly::think(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  if (!awake) {
    // Both limits are inclusive, and both must hold: a player 30 across and 12 up wakes it, one
    // straight above at 12.5 does not.
    if (std::abs(at.x - tx) <= 30 && std::abs(at.y - ty) <= 12) {
      startAttachedSound(367);
    } else {
      setVelocity(0, 0);
      return;
    }
  }
  awake = true;
  const float level = kindWord, low = level + 4.9f, high = level + 5.1f;
  // Landing is tested before the launch below. The launch clears hopping while the hop pose still
  // shows, so in the other order a roller still grounded would land in the frame it takes off.
  if (grounded && (animState == kCurl || animState == kHop) && !hopping) {
    if (drawable) drawable->playAnimationIndex(kRollPose, false, 0);
    queueSoundAt(366, at.x, at.y);
    if (!attachedSound) startAttachedSound(367);
  }
  if (hopping && animState == kHop) {
    setVelocity(hopVelocity.x, hopVelocity.y);
    hopping = false;
  }
  b2Vec2 v = body ? body->GetLinearVelocity() : b2Vec2(0, 0);
  if (v.y < -16 && body) {
    v.y = -16;
    body->SetLinearVelocity(v);
  }
  // A curling roller stands at zero speed, which the check below would take for a stop at a wall.
  if (hopping) return;
  bool shooting = false;
  if (std::abs(v.x) <= 0.2f) {
    // A turn is the frame's one request: a shot or a hop in its place would
    // leave the roller pushing on into the wall it stopped at.
    rollDirection = rollDirection == 0 ? -1 : -rollDirection;
    actionRequest = kTurn;
    return;
  }
  // Keeps the speed within 0.1 of level + 5: at level 0, 0.3 is raised to 4.9 and 9 is cut to 5.1.
  if (body && std::abs(v.x) <= low) {
    body->SetLinearVelocity(b2Vec2(low * static_cast<float>(rollDirection), v.y));
  } else if (body && std::abs(v.x) >= high) {
    body->SetLinearVelocity(b2Vec2(high * static_cast<float>(rollDirection), v.y));
  }
  if (kindWord == 1 && clock > lastShot + 150.0 && grounded) {
    actionRequest = kShoot;
    lastShot = static_cast<float>(clock);
    shooting = true;
  }
  // actionRequest holds one request, so a hop due in the same frame as a shot waits; its action
  // time is untouched and it stays due.
  if (!shooting && grounded && clock > getActionTime() + actionDelay()) {
    setActionTime(clock);
    actionRequest = kHopRequest;
  }
  if (actionRequest != kTurn) moveAttachedSound();
}

int Rolly::act(float, float, double clock) {
  if (rollDirection == 1) facing = kPi;
  if (rollDirection == -1) facing = 0;
  const b2Vec2 v = body ? body->GetLinearVelocity() : b2Vec2(0, 0);
  const b2Vec2 at = getPosition();
  switch (actionRequest) {
    case kTurn:
      // Starts at the middle of the speed band, 7 at level 2, so the next think need not correct
      // it.
      setVelocity((static_cast<float>(kindWord) + 5) * static_cast<float>(rollDirection), v.y);
      break;
    case kHopRequest:
      // Keeps the rolling speed for the launch before the next line stops the body for the curl.
      hopVelocity.Set(v.x, 15);
      setVelocity(0, 0);
      if (drawable) drawable->playAnimationIndex(kCurl, false, 0);
      hopping = true;
      stopAttachedSound();
      queueSoundAt(365, at.x, at.y);
      break;
    case kShoot:
      pendingEnemyShots.emplace_back<sBullet>(world, this, 202, unitNumber, 0, clock);
      queueSoundAt(233, at.x, at.y);
      break;
    default: break;
  }
  // Without this, the same turn, hop or shot would be carried out again on the next call.
  actionRequest = 0;
  return 0;
}

void Rolly::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  replayChangedAnimation(animState);
  const b2Vec2 v = body ? body->GetLinearVelocity() : b2Vec2(0, 0);
  if (v.x < 0) facing = 0;
  if (v.x > 0) facing = kPi;
  if (drawable) {
    if (kindWord == 1) setColorShift(1);
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, facing != 0, false, alpha, false, false, false, 0, 0);
    // The shift is switched on outside the drawable, so it is switched off again before drawCommon
    // and later draws.
    if (kindWord == 1) setColorShift(0);
  }
  if (common) drawCommon();
}
