/*
 * Runs a walking enemy whose state lies partly in flags and partly in the animation playing on two
 * skeleton tracks. think reads track 0 for the body's movement and track 1 for the fuse, and
 * leaves one request that act carries out and clears. Some changes skip act: think itself starts
 * getting up, the leap tell and the descent, and caps the fall. The leap and the burst both wait
 * for the skeleton: one for track 0 to run on from the tell, the other for track 1 to fall empty.
 * The sync methods send and restore those same two tracks.
 */
#include "game/enemies/creeper.h"
#include "game/core/text_helpers.h"

#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
constexpr std::int16_t kOwnGroup = -5;  // creepers never meet each other
}  // namespace

// Changes one bit and keeps the rest of each fixture's mask: 0xc5a becomes 0x85a for a value of 0
// or more, and a negative value turns it back into 0xc5a.
void updateFloorBit(sUnit& unit, double value) {
  if (!unit.body) return;
  for (b2Fixture* f = unit.body->GetFixtureList(); f; f = f->GetNext()) {
    const std::uint32_t mask = fixtureMask(f);
    setFixtureMask(f, value < 0 ? mask | 0x400u : mask & ~0x400u);
  }
}

Creeper::Creeper(float x, float y, float w, float h, float placement, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 27, x, y, w, h, {placement, double(level)}, level) {
  // The two factors multiply: a size of 2 becomes 2.5 at level 1 and 2.75 from level 2 on. The
  // polygons below use the scaled values.
  if (level > 0) {
    w *= 1.25f;
    h *= 1.25f;
  }
  if (level > 1) {
    w *= 1.1f;
    h *= 1.1f;
  }
  width = w;
  height = h;
  motionFlags = 0x8000;
  team = 6;
  attackPower = 1000;
  // Gives 2000, 4000, 8000 and 10000 for levels 0 to 3; the extra 2000 comes in at level 2.
  setMaxHp(2000 * static_cast<std::int64_t>(level) + 2000 + (level >= 2 ? 2000 : 0), false);
  active = true;
  leapTell = leaping = exploding = false;
  lastLeapTime = 0;
  clearFixtures();
  if (body) {
    const auto add = [&](const std::vector<b2Vec2>& points, int tag, std::uint32_t category,
                         std::uint32_t mask, bool sensor) {
      b2PolygonShape shape;
      shape.Set(points.data(), static_cast<int>(points.size()));
      b2FixtureDef def;
      def.shape = &shape;
      def.density = 1.0f;
      def.isSensor = sensor;
      b2Fixture* f = addFixture(body, def, tag, category, mask, kOwnGroup);
      f->SetFriction(0);
      f->SetRestitution(0);
    };
    // The solid body stands on y 0, with its lower corners cut off at a height of 0.1. The points
    // must stay convex and within Box2D's vertex limit.
    add({{-w / 2.2f, h}, {-w / 2.2f, 0.1f}, {-w / 2.5f, 0}, {w / 2.5f, 0}, {w / 2.2f, 0.1f}, {w / 2.2f, h}},
        1, 0x41, 0xc5a, false);
    // A sensor around the feet that reaches 0.1 below the solid body, so it overlaps the ground
    // the body stands on.
    add({{-w / 3.5f, 0.1f},
         {-w / 3.5f, 0},
         {-w / 4.5f, -0.1f},
         {w / 4.5f, -0.1f},
         {w / 3.5f, 0},
         {w / 3.5f, 0.1f}},
        3, 0x1, 0xc1b, true);
    body->SetFixedRotation(true);
  }
  actionInterval = 4000;
  // The random part runs from -0.5 to 0.5 in steps of 0.05, so level 0 walks at 2.5 to 3.5 and
  // higher levels at 6.5 to 7.5.
  walkSpeed = 3 + static_cast<float>(crt::rand() % 21 - 10) / 20 + (level > 0 ? 4.0f : 0.0f);
  direction = 0;
  if (body) body->SetGravityScale(level >= 2 ? 5.0f : 2.5f);
  // The wait before ignition counts from creation, not from time 0.
  setActionTime(gameClocks.gameClock);
  drawable = copyFx(level <= 0 ? 317 : level == 1 ? 318 : 319);
}

void Creeper::setup() {
  animState = kDormant;
  if (!drawable) return;
  drawable->playAnimationIndex(kDormant, false, 0);
  drawable->scaleX = 1.5f * width;
  drawable->scaleY = 1.5f * height;
  drawable->setTimeScale(0.002f, 0);
  drawable->playAnimationIndex(kOverlay, false, 1);
}

// Stamping the action time along with the request starts the wait anew. The request slot holds one
// value, so a call made after a walk request replaces it with the ignition. The sight test stands
// last and runs when the cheaper conditions have passed.
void Creeper::burstCheck(float tx, float ty, double clock, float d) {
  if (clock > getActionTime() + actionDelay() && d <= 6 && !exploding && canSee(tx, ty)) {
    setActionTime(clock);
    actionRequest = kIgniteRequest;
  }
}

void Creeper::think(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  const float d = b2Distance(at, b2Vec2(tx, ty));
  const int track0 = drawable ? drawable->currentAnimation(0) : 0;
  b2Vec2 v = body ? body->GetLinearVelocity() : b2Vec2(0, 0);
  // Far from every player it lies down again, unless it is in the air or lit.
  if (d > 30 && !leapTell && !leaping && !exploding) {
    // Stops the walk but keeps the vertical speed, so a creeper that is falling goes on falling.
    setVelocity(b2Vec2(0, v.y));
    actionRequest = 0;
    if (track0 != kDormant) playAnimation(kDormant);
    return;
  }
  // A leap is over once the landing has run back into the walk.
  if (leaping && track0 == kWalk) leaping = false;
  // Caps the fall: from level 2 the stronger gravity gets a higher limit, so -30 becomes -25
  // there, and -20 becomes -15 below it.
  const float limit = kindWord >= 2 ? -25.0f : -15.0f;
  if (v.y <= limit && body) {
    v.y = limit;
    body->SetLinearVelocity(v);
    body->SetAwake(true);
  }
  if (track0 == kDormant) {
    // A hit wakes it beyond 15, but not beyond 30, where the early return above comes first. In
    // the air it stays dormant until it is grounded.
    if ((d <= 15 || hp < maxHp) && grounded) {
      animState = kGetUp;
      if (drawable) drawable->playAnimationIndex(kGetUp, false, 0);
    }
    burstCheck(tx, ty, clock, d);
  } else {
    if (kindWord >= 2) {
      if (clock > lastLeapTime + 1000.0 && !leapTell && !leaping && d <= 15 && !exploding) {
        leapTell = true;
        animState = kLeapTell;
        if (drawable) drawable->playAnimationIndex(kLeapTell, false, 0);
        direction = at.x <= tx ? 1 : -1;
      } else if (leapTell && track0 == kLeap) {
        leapTell = false;
        leaping = true;
        actionRequest = kLeapRequest;
        lastLeapTime = static_cast<float>(clock);
      } else if (leaping && track0 == kLeap && v.y <= 0) {
        // leaping stays set through the descent and is cleared once track 0 is back at the walk,
        // which keeps a second leap and the walking code out until then.
        playAnimation(kDescent);
      }
      burstCheck(tx, ty, clock, d);
    }
    if (track0 == kWalk && !leapTell && !leaping && !exploding) {
      const auto pace = static_cast<float>(walkSpeed * speedFactor);
      if (std::abs(v.x) <= 0.2f) {
        actionRequest = kWalkRequest;
        direction = tx > at.x ? 1 : -1;
      } else if (v.x <= 0.8f * pace) {
        setVelocity(b2Vec2(static_cast<float>(direction) * pace, v.y));
      }
      burstCheck(tx, ty, clock, d);
    }
  }
  // The fuse has run out.
  if (exploding && drawable && drawable->currentAnimation(1) == kNothing) actionRequest = kBurstRequest;
}

int Creeper::act(float, float, double) {
  // A direction of 0, the value before the first walk or leap, leaves the facing as it is.
  if (direction == 1) facing = kPi;
  if (direction == -1) facing = 0;
  const b2Vec2 v = body ? body->GetLinearVelocity() : b2Vec2(0, 0);
  const int request = actionRequest;
  actionRequest = 0;
  switch (request) {
    case kWalkRequest:
      setVelocity(static_cast<float>(direction) * walkSpeed * static_cast<float>(speedFactor), v.y);
      return 0;
    case kBurstRequest:
      if (variant == 5) {
        animState = kWalk;
        if (drawable) {
          drawable->playAnimationIndex(kWalk, false, 0);
          // Track 1 must stop reading kNothing, or the next think would ask for the burst again.
          drawable->playAnimationIndex(kWalk, false, 1);
        }
      } else {
        hp = -1;  // the burst is the kill
      }
      // The result tells the caller what happened: 59 for ignition, 60 to 62 for a burst by level,
      // 63 for a leap and 0 for nothing to report.
      return kindWord <= 0 ? 60 : kindWord == 1 ? 61 : 62;
    case kIgniteRequest:
      if (drawable) {
        drawable->playAnimationIndex(kFuse, false, 1);
        drawable->setTimeScale(0.003f, 1);
      }
      exploding = true;
      return 59;
    case kLeapRequest:
      animState = kLeap;
      if (drawable) drawable->playAnimationIndex(kLeap, false, 0);
      setVelocity(static_cast<float>(direction) * 10, 25);
      return 63;
    default: return 0;
  }
}

std::vector<std::string> Creeper::syncNames() const {
  if (!drawable) return {"0", "0"};
  return {std::to_string(drawable->currentAnimation(0)), std::to_string(drawable->currentAnimation(1))};
}

void Creeper::applySyncNames(const std::vector<std::string>& names) {
  if (names.size() < 2 || !drawable) return;
  const int first = fieldInt(names[0].c_str()), second = fieldInt(names[1].c_str());
  // A track is restarted when its index differs; replaying it on each message would hold it at its
  // first frame. animState follows track 0, because draw hands it to replayChangedAnimation.
  if (first != drawable->currentAnimation(0)) {
    animState = first;
    drawable->playAnimationIndex(first, false, 0);
  }
  if (second != drawable->currentAnimation(1)) drawable->playAnimationIndex(second, false, 1);
}

void Creeper::draw(double clock, int) {
  if (!visible) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  if (drawable) {
    replayChangedAnimation(animState);
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, facing != 0, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}
