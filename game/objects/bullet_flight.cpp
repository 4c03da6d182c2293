// The kinds that steer themselves: homing and locking on, boomerangs,
// tornado children circling their owner, flying to a point, delayed
// launches, child bullets, capped falls and kept speeds.
#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
// Lengths below this count as zero, so no direction is worked out by dividing by almost nothing.
constexpr float kEpsilon = 1.1920929e-7f;

// Brings an angle into 0 to 360 degrees. fmod keeps the sign of its input, so -90 stays -90 there
// and needs the added 360 to become 270.
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360 : a;
}

// A vector with almost no length has no direction to keep, so the result is zero and a stopped
// shot stays stopped whatever length is asked for.
b2Vec2 withLength(b2Vec2 v, float length) {
  const float l = v.Length();
  return l < kEpsilon ? b2Vec2(0, 0) : (length / l) * v;
}

// Without a drawable the answer is -1, which matches no animation number, so such a shot counts as
// playing none of those tested for.
int currentAnimation(spineDraw::GameDrawable* d) { return d ? d->currentAnimation(0) : -1; }
}  // namespace

void sBullet::trigger(bool right) {
  if (!body) return;
  triggered = true;
  if (kind == kShotBomb) {
    // Keeps the direction of flight and sets the speed to 30; a bomb at rest stays at rest.
    setVelocity(withLength(velocity(), 30));
    modifierFlags = 0;
  } else if (kind == kShotTornado) {
    setBodyVelocity(right ? 5.0f : -5.0f, 0);
    lifetime = 1000;
    // The 1000 ms count from the trigger, not from the launch, so expiry and lifetime are set
    // together.
    expiryTime = gameClocks.gameClock + 1000;
  } else if (kind == kShotGearOrb) {
    drawable = copyFx(224);
    if (drawable) drawable->playAnimation("gearmortar", false);
  }
}

// Runs one step of `step` milliseconds. Steering comes first and depends on whether there is a
// target; the rules after it go by kind, with or without one. The owner's position matters only to
// tornado children.
void sBullet::flightBehaviour(double step, float ownerX, float ownerY) {
  const double now = gameClocks.gameClock;
  const bool slowHomer = kind == kShotSlowHomer || kind == kShotSwirl || kind == kShotSwirlSecond;
  // A boomerang with a target takes neither this branch nor the one for shots without a target;
  // its return is worked out at the end.
  if (target && !isBoomerangKind()) {
    // Slow homers steer for as long as they have a target, the others only until their second
    // phase.
    if (slowHomer || !secondPhase) {
      const b2Vec2 at = getPosition();
      const b2Vec2 aimPoint = target->getAimPoint(at.x, at.y);
      const b2Vec2 d = aimPoint - at;
      const float len = d.Length();
      // The arcsine gives only -90 to 90 degrees, so a target to the left is mirrored below: up
      // and left at 45 degrees becomes 135. The clamp keeps a quotient rounded past 1 from giving
      // NaN.
      float h = (len < kEpsilon ? std::asin(std::clamp(d.y, -1.0f, 1.0f))
                                : std::asin(std::clamp(d.y / len, -1.0f, 1.0f))) *
                180 / kPi;
      if (at.x > aimPoint.x) h = 180 - h;
      h = wrap360(h);
      const float rate = kind == kShotSwirl || kind == kShotSwirlSecond ? 120.0f
                         : slowHomer                                    ? 180.0f
                                                                        : 720.0f;
      // A frame counts as 50 ms at most, so a hitch cannot swing the shot right round: at 720
      // degrees a second the turn is at most 36 degrees.
      const float turn = static_cast<float>(std::min(step, 50.0)) * rate / 1000;
      float a = angle;
      // The way to the heading in both directions; from 350 to 10 it is 20 up or 340 down, and the
      // shorter one is taken.
      const float up = wrap360(h - a), down = wrap360(a - h);
      // A heading within this step's turn is taken exactly, so the shot does not swing to and fro
      // across it. For the two lock-on kinds this is the moment of locking.
      if (std::min(up, down) < turn) {
        a = h;
        if (kind == kShotLockingHomer || kind == kShotHomingFan) {
          secondPhase = true;
          if (kind == kShotLockingHomer || !powered) setBodyVelocity(0, 0);
          phaseTime = static_cast<float>(now);
        }
      } else {
        a += up <= down ? turn : -turn;
      }
      // The homing fan never has its speed changed here, and a locking homer no longer once it has
      // locked, so its stop is kept.
      if (!(secondPhase && (kind == kShotLockingHomer || kind == kShotHomingFan)) && kind != kShotHomingFan) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360;
        const b2Vec2 v = velocity();
        const float speed = v.Length();
        if (slowHomer) {
          setVelocity(speed * b2Vec2(std::cos(a * kPi / 180), std::sin(a * kPi / 180)));
        } else {
          // Only the angle turns; the shot brakes along its old course by 150 units per second
          // each second, down to zero.
          setVelocity(withLength(v, std::max(0.0f, speed - static_cast<float>(step / 1000 * 150))));
        }
      }
      angle = a;
      if (body) body->SetTransform(body->GetPosition(), a * kPi / 180);
    }
    // After the lock the shot waits 250 ms, or 100 for the fan, then gathers speed along the
    // locked angle.
    if ((kind == kShotLockingHomer || kind == kShotHomingFan) && secondPhase) {
      const double wait = kind == kShotHomingFan ? 100 : 250;
      if (now - phaseTime > wait) {
        if (drawable && currentAnimation(drawable.get()) == 1) drawable->playAnimationIndex(6, false, 0);
        const float grow = static_cast<float>(step / 1000) * (kind == kShotHomingFan ? 120.0f : 100.0f);
        const float a = angle * kPi / 180;
        setVelocity(velocity() + grow * b2Vec2(std::cos(a), std::sin(a)));
      }
    }
  } else if (!target) {
    // A fan shot without a target starts to fall. The animation test makes this happen once.
    if (kind == kShotHomingFan && drawable && currentAnimation(drawable.get()) != 8) {
      drawable->playAnimationIndex(8, false, 0);
      if (body) body->SetGravityScale(1);
    }
    const int playing = currentAnimation(drawable.get());
    if (isTornadoChild() && playing != 4 && playing != 3) {
      if (kind == kShotClearWave) {
        // One turn a second at radius 3 around a point one unit above the owner. The angle falls
        // while its negative places the body, so it circles counterclockwise.
        angle -= static_cast<float>(step / 1000 * 360);
        const float a = -angle * kPi / 180;
        const b2Vec2 at(ownerX + 3 * std::cos(a), ownerY + 1 + 3 * std::sin(a));
        if (body) body->SetTransform(at, a);
      } else if (body) {
        body->SetTransform(b2Vec2(ownerX, ownerY + 1), 0);
      }
    }
    // auxX and auxY hold the point to fly to, and (0, 0) means there is none. The shot first
    // brakes by 100 units per second each second, then is pulled towards the point at the same
    // rate.
    if (isKindSetB() && (auxX != 0 || auxY != 0)) {
      if (body) body->SetGravityScale(0);
      const b2Vec2 v = velocity();
      if (!secondPhase) {
        blockedByTerrain = false;
        const float speed = std::max(0.0f, v.Length() - static_cast<float>(step * 100 / 1000));
        setVelocity(withLength(v, speed));
        if (speed <= 1) {
          secondPhase = true;
          if (body)
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
              setFixtureMask(f, fixtureMask(f) & ~0x10u);
        }
      } else {
        const b2Vec2 toward = withLength(b2Vec2(auxX, auxY) - getPosition(), 1);
        setVelocity(v + static_cast<float>(step * 100 / 1000) * toward);
      }
      faceVelocity();
    }
  }

  // Whatever the branch above.
  if ((kind == kShotSlowOrb || kind == kShotSlowOrbLong) && !dead) {
    if (touchingId != -1 && !secondPhase) {
      secondPhase = true;
      playAnimation(5);
    } else if (touchingId == -1 && secondPhase) {
      secondPhase = false;
      playAnimation(9);
    }
    // The touch must be reported again before the next step, or the shot counts as let go and
    // plays animation 9.
    touchingId = -1;
  }
  // The launch velocity waits in auxX and auxY until 100 ms after phaseTime; clearing the phase
  // makes the launch happen once.
  if ((kind == kShotAimedDown || kind == kShotAimedDownPowered) && secondPhase && now - phaseTime > 100) {
    secondPhase = false;
    setBodyVelocity(auxX, auxY);
    auxX = auxY = 0;
    faceVelocity();
  }
  if ((kind == kShotSlowOrb || kind == kShotSlowOrbLong || kind == kShotCloudPlatform) && auxX < 1 && dead) {
    // The riding surface falls away once.
    auxX = 2;
    if (attachedBody) {
      for (b2Fixture* f = attachedBody->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0);
      attachedBody->SetGravityScale(0);
    }
  } else if ((kind == kShotFallingStone || kind == kShotFallingGear) && !blockedByTerrain) {
    // The shot passes terrain until it is less than 10 above floorLevel. That step ends here, so
    // the rules below resume with the next one.
    if (y() < floorLevel + 10) {
      blockedByTerrain = true;
      return;
    }
  }
  if (kind == kShotSpear && now > expiryTime && drawable) drawable->playAnimation("destroy", false);
  if (kind == kShotBomb && secondPhase && now > getActionTime() + 100) {
    // Moves on by 100 rather than to the present time, so a late bomb catches up one volley per
    // step: 250 ms behind gives two volleys in two steps.
    setActionTime(getActionTime() + 100);
    for (int i = 0; i < 3; ++i) {
      auto child = std::make_unique<sBullet>(world, this, 170, -1, 0, now);
      child->secondPhase = true;
      // A whole angle from -45 to 45 degrees off straight up, at speed 18.
      const float a = static_cast<float>(crt::rand() % 91 - 45) * kPi / 180;
      child->setBodyVelocity(-18 * std::sin(a), 18 * std::cos(a));
      child->faceVelocity();
      pendingEnemyShots.push_back(std::move(child));
    }
  }
  spineDraw::GameDrawable* ice = iceDrawable.get();
  if (ice && (kind == kShotCrystalBlock || kind == kShotCrystalRoller || status == 2)) {
    const int playing = ice->currentAnimation(0);
    // The last 500 ms are tested first and play animation 11; the 500 before them play 10. Testing
    // what already plays keeps either from restarting each step.
    if (now > expiryTime - 500) {
      if (playing != 11) ice->playAnimationIndex(11, false, 0);
    } else if (now > expiryTime - 1000 && playing != 10 && playing != 11) {
      ice->playAnimationIndex(10, false, 0);
    }
  }
  if ((kind == kShotFallingStone || kind == kShotFallingGear) && body && body->GetLinearVelocity().y <= -25)
    setBodyVelocity(body->GetLinearVelocity().x, -25);
  if (kind == kShotGearOrb && body) {
    const float speed = velocity().Length();
    const float launch = b2Vec2(startVelX, startVelY).Length();
    if (speed < 0.5f) {
      // Takes the whole lifetime off the expiry, so the orb ends early; zeroing lifetime keeps a
      // second step from taking it off again.
      expiryTime -= lifetime;
      lifetime = 0;
    } else if (launch >= speed) {
      // Speed lost on the way is given back, while an orb faster than its launch is left alone.
      setVelocity(withLength(velocity(), launch));
    }
  }

  // Boomerangs return to their owner once 300 ms are out.
  if (isBoomerangKind() && !dead && target && now >= startTime + 300) {
    const b2Vec2 r = target->getPosition() + b2Vec2(0, 1);
    const double t = now - startTime - 300;
    // Over 300 ms the velocity turns from pointing away from the owner (q = 0) to pointing
    // straight at it (q = pi). The sign set below makes level shots swing downwards whether they
    // were thrown left or right.
    float q = static_cast<float>(std::min(t, 300.0) / 300) * kPi;
    if (auxX > 0) q = -q;
    const b2Vec2 from = getPosition() - r;
    const b2Vec2 turned(from.x * std::cos(q) - from.y * std::sin(q),
                        from.x * std::sin(q) + from.y * std::cos(q));
    // auxX and auxY hold the launch velocity, whose length stays the speed all the way back.
    setVelocity(withLength(turned, b2Vec2(auxX, auxY).Length()));
    blockedByTerrain = false;
    if (b2Distance(getPosition(), r) < 0.5f) {
      die(4);
      setBodyVelocity(0, 0);
    }
  }
}
