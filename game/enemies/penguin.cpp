/*
 * Drives an enemy that waits, shows a tell and then slides in a straight line until it has slowed
 * down. think watches the player and the animation track and leaves a request in actionRequest;
 * act carries it out, choosing the heading for a tell or launching a slide, and clears it.
 * direction holds a heading still to be launched and is kNone once the slide is under way, which
 * is how think tells a start from an end. From level 1 a slide can be broken off for a short pause
 * and a turn onto the other axis.
 */
#include "game/enemies/penguin.h"

#include <algorithm>
#include <cmath>

#include "game/core/math_util.h"
#include "game/enemies/creeper.h"
#include "game/level/chunk_choice.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
}  // namespace

Penguin::Penguin(float x, float y, float w, float h, float placement, std::int16_t level)
    : EnemyUnit(b2_dynamicBody, 25, x, y, w, h, {placement, double(level)}, level) {
  // Scaled before anything below uses the size, so the fixtures and the art grow together: 3
  // becomes 3.75.
  if (level >= 2) {
    w *= 1.25f;
    h *= 1.25f;
  }
  width = w;
  height = h;
  motionFlags = 0x8000;
  angle = 0;
  team = 6;
  centredOrigin = true;  // it looks from its centre
  attackPower = level >= 2 ? 2000 : 1000;
  // Levels 0 to 3 give 3000, 5000, 10000 and 12000.
  setMaxHp(2000 * static_cast<std::int64_t>(level) + 3000 + (level >= 2 ? 3000 : 0), false);
  active = true;
  direction = kLeft;
  lastDirection = kNone;
  slideCount = 0;
  maxSlides = level >= 2 ? 5 : 3;
  paused = false;
  pauseStart = 0;
  pauseTime = 250;
  clearFixtures();
  if (body) {
    const float b = h / 2.5f;
    const auto add = [&](const std::vector<b2Vec2>& points, int tag, std::uint32_t mask, bool sensor) {
      b2PolygonShape shape;
      shape.Set(points.data(), static_cast<int>(points.size()));
      b2FixtureDef def;
      def.shape = &shape;
      def.friction = 0.2f;
      def.density = 1.0f;
      def.isSensor = sensor;
      b2Fixture* f = addFixture(body, def, tag, 0x1, mask);
      // Replaces the 0.2 from the definition, so contact does not brake the slide; think does the
      // slowing.
      f->SetFriction(0);
      f->SetRestitution(0);
    };
    add({{-w / 4, b}, {-w / 4, 0.1f - b}, {-w / 4.5f, -b}, {w / 4.5f, -b}, {w / 4, 0.1f - b}, {w / 4, b}}, 1,
        0x81a, false);
    // A sensor strip at the feet, reaching 0.1 below the solid shape.
    add({{-w / 4.5f, 0.1f - b},
         {-w / 4.5f, -b},
         {-w / 5.5f, -0.1f - b},
         {w / 5.5f, -0.1f - b},
         {w / 4.5f, -b},
         {w / 4.5f, 0.1f - b}},
        3, 0x81b, true);
  }
  gravitySetting = -1;
  if (body) body->SetGravityScale(0);  // it never falls
  // Higher difficulty shortens the wait: step 1 gives 2000 / 1.1, about 1818 ms.
  actionInterval = 2000 / (1 + 0.1 * difficultyStep());
  drawable = copyFx(level <= 0 ? 313 : level == 1 ? 314 : 315);
  if (drawable && level >= 1) drawable->setSkin("penguinBeta");
}

void Penguin::setup() {
  animState = kIdle;
  if (!drawable) return;
  drawable->playAnimationIndex(kIdle, false, 0);
  drawable->scaleX = 0.35f * width;
  drawable->scaleY = 0.35f * height;
}

void Penguin::update(double value) { updateFloorBit(*this, value); }

// Straightens and stops the body where it is. The animation and slideCount are left to the caller.
void Penguin::backToIdle() {
  if (body) body->SetTransform(body->GetPosition(), 0);
  setVelocity(b2Vec2(0, 0));
  angle = 0;
}

void Penguin::think(float tx, float ty, double clock) {
  const double dt = clock - lastThinkTime;
  lastThinkTime = clock;
  const bool ready = clock > getActionTime() + actionDelay();
  const int current = drawable ? drawable->currentAnimation(0) : 0;
  const b2Vec2 at = getPosition();
  // Whatever happens, a slide sequence ends 5000 ms after its last slide began.
  const bool gaveUp = current != kIdle && clock >= getActionTime() + 5000 / speedFactor;
  if (gaveUp) {
    animState = kIdle;
    if (drawable) drawable->playAnimationIndex(kIdle, false, 0);
    backToIdle();
  }
  if (!gaveUp && current == kIdle && b2Distance(at, b2Vec2(tx, ty)) <= 15) {
    const b2Vec2 eye = at + eyeOffset();
    if (rayClear(eye.x, eye.y, tx, ty)) {
      // It turns to a visible player even while the action delay is still running.
      facing = tx > at.x ? 0 : kPi;
      if (ready) {
        setActionTime(clock);
        actionRequest = kTellRequest;
      }
    }
  }
  // Read again because giving up above may just have switched the track to idle.
  const int now = drawable ? drawable->currentAnimation(0) : 0;
  // The pause must be excluded: a paused penguin stands still with a heading set, which would
  // otherwise count as a finished tell and launch at once.
  if (now == kSlide && !paused && body) {
    const b2Vec2 v = body->GetLinearVelocity();
    const float s = v.Length();
    if (s > 0) {
      // Takes off 10 units per second each second, about 0.17 in a 16.667 ms frame. The floor at 0
      // keeps the last step from reversing the slide.
      const auto k = static_cast<float>(dt / 1000 * 10 * speedFactor);
      body->SetLinearVelocity(std::max(0.0f, (s - k) / s) * v);
    }
    if (s < 1) {
      if (direction != kNone) {
        actionRequest = kSlideRequest;  // the tell has run into the slide
      } else if (clock >= getActionTime() + 1000) {
        playAnimation(kIdle);
        backToIdle();
        slideCount = 0;
      }
    } else if (kindWord >= 1 && slideCount < maxSlides) {
      // A redirect turns by 90 degrees towards a player lined up on the other axis.
      const bool across = lastDirection == kUp || lastDirection == kDown;
      const bool upDown = lastDirection == kLeft || lastDirection == kRight;
      int turn = kNone;
      if (tx > at.x && std::abs(ty - at.y) <= 0.5f && across)
        turn = kRight;
      else if (tx < at.x && std::abs(ty - at.y) <= 0.5f && across)
        turn = kLeft;
      else if (ty > at.y && std::abs(tx - at.x) <= 0.5f && upDown)
        turn = kUp;
      else if (ty < at.y && std::abs(tx - at.x) <= 0.5f && upDown)
        turn = kDown;
      if (turn != kNone) {
        setVelocity(b2Vec2(0, 0));
        pauseStart = clock;
        paused = true;
        // Kept through the pause as the heading that act launches afterwards.
        direction = turn;
        return;
      }
    }
  }
  if (paused && clock > pauseStart + pauseTime) {
    paused = false;
    actionRequest = kSlideRequest;
  }
}

int Penguin::act(float tx, float ty, double clock) {
  const b2Vec2 at = getPosition();
  if (actionRequest == kTellRequest) {
    actionRequest = 0;
    setVelocity(0, 0);
    const float dx = tx - at.x, dy = ty - at.y;
    // A tie goes to the vertical.
    if (std::abs(dy) >= std::abs(dx))
      direction = dy >= 0 ? kUp : kDown;
    else
      direction = dx > 0 ? kRight : kLeft;
    // Only a sideways tell sets facing; a vertical one keeps the old one.
    if (direction == kUp || direction == kDown) {
      animState = kTellUpDown;
    } else {
      animState = kTellAcross;
      facing = direction == kLeft ? kPi : 0;
    }
    if (drawable) drawable->playAnimationIndex(animState, false, 0);
    return 69;
  }
  if (actionRequest != kSlideRequest) return 0;
  // Redirected slides count too; think returns the count to 0 when a slide runs out.
  ++slideCount;
  const float v = (kindWord <= 0 ? 10.0f : kindWord == 1 ? 15.0f : 16.0f) * static_cast<float>(speedFactor);
  float bodyAngle = 0;
  b2Vec2 velocity(0, 0);
  // angle turns the drawn root bone in degrees, bodyAngle the fixtures in radians. Left and right
  // share one quarter turn of the body and differ only in the art.
  switch (direction) {
    case kLeft:
      angle = 270;
      bodyAngle = kPi / 2;
      velocity.Set(-v, 0);
      break;
    case kRight:
      angle = 90;
      bodyAngle = kPi / 2;
      velocity.Set(v, 0);
      break;
    case kUp:
      angle = 0;
      velocity.Set(0, v);
      break;
    case kDown:
      angle = 180;
      velocity.Set(0, -v);
      break;
    default: break;
  }
  if (body) body->SetTransform(body->GetPosition(), bodyAngle);
  setVelocity(velocity);
  facing = 0;
  animState = kSlide;
  if (drawable) drawable->playAnimationIndex(kSlide, false, 0);
  actionRequest = 0;
  // Must be saved before direction is cleared below: think needs the old axis for redirects, and a
  // heading left in direction would start another slide as soon as this one slowed below 1.
  lastDirection = direction;
  setActionTime(clock);
  direction = kNone;
  return 0;
}

std::vector<std::int32_t> Penguin::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

void Penguin::draw(double clock, int) {
  if (!visible) return;  // a killed penguin is not drawn
  const bool common = updateCommon(clock);
  const float fade = fadeAlpha(clock);
  if (drawable) {
    drawable->setBoneRotation("root", angle);
    replayChangedAnimation(animState);
  }
  flipped = facing == 0;
  // Only the slide to the left has angle 270, and it is drawn with the second flip.
  aiming = angle == 270;
  if (drawable) drawable->update(clock);
  // The pause shakes the drawing only, never the body.
  float dx = 0, dy = 0;
  if (paused) {
    // Two statements fix the order of the draws. Each result maps to -50..50 and then to at most
    // 0.25 units either way.
    const int r1 = crt::rand(), r2 = crt::rand();
    dy = static_cast<float>(r1 % 101 - 50) / 200;
    dx = static_cast<float>(r2 % 101 - 50) / 200;
  }
  if (drawable) {
    const b2Vec2 at = getPosition();
    drawable->draw(at.x + dx, at.y + dy, true, flipped, aiming, fade, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}
