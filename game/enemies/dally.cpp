/*
 * Runs a one-time story encounter with a character nobody can touch. think only watches distance,
 * clock and animation and leaves a number in actionRequest; act takes it, moves her from waiting
 * to met to gone, and returns the code for the caller. specialCharacterFlag chooses between a
 * short reaction and a longer scene, and draw uses the time of the reveal for her walk and fade.
 */
#include "game/enemies/dally.h"

#include <algorithm>

#include "game/enemies/enemy_services.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_rules.h"

namespace {
// Without her art she is simply not drawn: the story still runs.
void show(Dally& d, int index) {
  d.animationIndex = index;
  if (d.drawable) d.drawable->playAnimationIndex(index, false, 0);
}
}  // namespace

Dally::Dally(float x, float y) : EnemyUnit(b2_staticBody, kTypeId, x, y, 2, 2, {0.1, 0}, 0) {
  width = height = 2;
  attackPower = 0;
  // A difficulty of 2 gives (2 x 0.25 + 1) x 100000 = 150000.
  setMaxHp(static_cast<std::int64_t>((difficultyLevel(false) * 0.25 + 1) * 100000), false);
  if (body) {
    body->SetFixedRotation(true);
    body->SetAngularVelocity(0);
    body->ResetMassData();
    // Players, their shots and everything else pass through her.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      f->SetFriction(0);
      f->SetRestitution(0);
      setFixtureFilter(f, 0, 0, 0);
    }
    body->SetGravityScale(0);
  }
  drawable = copyFx(368);
  if (drawable) {
    drawable->scaleX = drawable->scaleY = 1.5f;
    drawable->offsetX = 0, drawable->offsetY = -0.5f;
  }
  show(*this, kWait);
  motionFlags = 0x8000;
  flipped = false;
  visible = active = true;
}

void Dally::think(float tx, float ty, double clock) {
  const float d = b2Distance(getPosition(), b2Vec2(tx, ty));
  const bool special = specialCharacterFlag();
  if (d <= 8 && !met) {
    actionRequest = special ? 3 : 1;
    return;
  }
  if (met && !gone) {
    if (!special) {
      if (clock > eventTime + 1000) actionRequest = 2;
    } else if (!drawable || drawable->currentAnimation(0) != kScene) {
      // Missing art counts as a finished scene, so the reveal still comes.
      actionRequest = 4;
    }
    return;
  }
  if (gone && !special && drawable && drawable->currentAnimation(0) == kWait) show(*this, kAfter);
}

int Dally::act(float, float, double clock) {
  const std::int32_t request = actionRequest;
  // Cleared before it is handled, so one request acts once.
  actionRequest = 0;
  switch (request) {
    case 1:
    case 3:
      met = true;
      eventTime = clock;
      show(*this, request == 1 ? kReact : kScene);
      return request == 1 ? kReactCode : 0;
    case 2:
    case 4:
      gone = true;
      // Restarts the clock at the reveal; draw measures the walk from here.
      eventTime = clock;
      return kRevealCode;
    default: return 0;
  }
}

void Dally::draw(double clock, int) {
  if (!visible || !drawable) return;
  float alpha = 1;
  if (specialCharacterFlag() && gone) {
    const double t = clock - eventTime;
    // She drifts 30 units a second, up to 150, and fades between 2000 and 3750 ms: at 2875 ms
    // alpha is 1 - 875 / 1750 = 0.5.
    driftX = static_cast<float>(std::min(t * 30 / 1000, 150.0));
    if (t > 2000) alpha = static_cast<float>(std::max(0.0, 1 - (t - 2000) / 1750));
  }
  drawable->update(clock);
  const b2Vec2 at = getPosition();
  drawable->draw(at.x + driftX, at.y, true, flipped, false, alpha, false, false, false, 0, 0);
}
