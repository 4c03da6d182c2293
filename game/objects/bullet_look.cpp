// A bullet's look and orientation: its drawable by kind, the colour of its
// kind, side and power, turning it to its flight or a direction, placing a
// beam's drawable, and aiming a fresh player shot by the direction inputs.
#include <algorithm>
#include <cmath>
#include <map>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/objects/bullet.h"
#include "game/objects/bullet_drawables.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/world/world_object.h"

namespace {
using MathUtil::kPi;
constexpr float kEpsilon = 1.1920929e-7f;

// Keyed by bullet kind and empty until baseDirectionTable() has run; a lookup before then misses
// and the caller's fallback applies.
std::map<int, b2Vec2>& directions() {
  static std::map<int, b2Vec2> table;
  return table;
}

float degrees(float radians) { return radians * 180 / kPi; }
}  // namespace

// Fills the table once; a later call finds it non-empty and returns. A base direction is the
// heading at which a kind's art needs no turn.
void baseDirectionTable() {
  auto& t = directions();
  if (!t.empty()) return;
  for (const int k : {28, 29, 65, 164, 173, 176, 218, 220, 221, 232, 233, 262, 271, 488}) t[k] = b2Vec2(1, 0);
  for (const int k : {150, 151, 152, 153, 156, 160, 170, 174, 223, 224, 238, 242, 256}) t[k] = b2Vec2(-1, 0);
  for (const int k : {240, 263}) t[k] = b2Vec2(0, -1);
  // (1, 1) matches no branch in turnToward, so this kind gets the bare arcsine with no quarter or
  // half turn added.
  t[261] = b2Vec2(1, 1);
}

// Turns the hue by h degrees and scales saturation by s and brightness by v, around the luma
// weights 0.299, 0.587 and 0.114. With h = 0, s = 1, v = 1 the colour comes back almost unchanged;
// with s = 0 each channel becomes v times the luma. Results are not clamped to 0..1.
void hueShiftColour(float r, float g, float b, float h, float s, float v, float out[3]) {
  const float u = std::cos(h * kPi / 180), w = std::sin(h * kPi / 180);
  const float vsu = v * s * u, vsw = v * s * w;
  out[0] = (0.299f * v + 0.701f * vsu + 0.168f * vsw) * r + (0.587f * v - 0.587f * vsu + 0.330f * vsw) * g +
           (0.114f * v - 0.114f * vsu - 0.497f * vsw) * b;
  out[1] = (0.299f * v - 0.299f * vsu - 0.328f * vsw) * r + (0.587f * v + 0.413f * vsu + 0.035f * vsw) * g +
           (0.114f * v - 0.114f * vsu + 0.292f * vsw) * b;
  out[2] = (0.299f * v - 0.300f * vsu + 1.25f * vsw) * r + (0.587f * v - 0.588f * vsu - 1.05f * vsw) * g +
           (0.114f * v + 0.886f * vsu - 0.203f * vsw) * b;
}

void sBullet::setup() {
  if (kind == kShotCloudPlatform) return;  // the cloud makes its own drawables
  buildKindDrawable(*this);
  // A kind left without a drawable gets a textured quad and returns here, so the start animation
  // and sizeFactor do not apply to it.
  if (!drawable) {
    // Corners (1, -1), (-1, -1), (-1, 1), (1, 1); u and v run against x and y.
    d3d9::Vertex corners[4];
    const float xs[4] = {1, -1, -1, 1}, ys[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      corners[i].x = xs[i], corners[i].y = ys[i];
      corners[i].u = (1 - xs[i]) / 2, corners[i].v = (1 - ys[i]) / 2;
    }
    quadMesh = makeQuadMesh(corners);
    unitValue = 21;
    const auto flags = static_cast<std::uint32_t>(motionFlags);
    // Later tests win: flags 0x600 give 18 and then 17, and 0x2 or 0x1000 puts the value back to
    // 21 whatever came before.
    if (flags & 0x200) unitValue = 18;
    if (flags & 0x404) unitValue = 17;
    if (flags & 0x1002) unitValue = 21;
    return;
  }
  if (!deathAnimation3.empty() || !deathAnimation4.empty() || !startAnimation.empty()) {
    if (!startAnimation.empty()) drawable->playAnimation(startAnimation, false);
  }
  // sizeFactor is a relative change on top of the scale already set: 0.5 makes the drawable 1.5
  // times as large, and 0 leaves it alone.
  if (sizeFactor != 0) {
    drawable->scaleX *= 1 + sizeFactor;
    drawable->scaleY *= 1 + sizeFactor;
  }
}

// Sets shared draw state that draw() resets after the bullet and its extra layers, so the two must
// stay paired.
void sBullet::applyLight() {
  if (lightMode == 2) setColorShift(lightMatrix);
  if (lightMode == 1) setColorTint(lightR, lightG, lightB, 0.5f, 2);
}

namespace {
// The shared turn of faceVelocity and aim: the angle of the unit direction
// n against the kind's base direction, and the mirror flags.
void turnToward(sBullet& b, b2Vec2 n, b2Vec2 base) {
  // Rounding can push a unit component just past 1, where asin would give NaN, hence the clamp.
  // The arcsine drops the sign of y: (0.6, 0.8) and (0.6, -0.8) both give about 36.9 degrees, and
  // the aiming flag below tells them apart.
  float a = degrees(std::asin(std::clamp(n.x, -1.0f, 1.0f)));
  if (base == b2Vec2(1, 0)) {
    a -= 90;
  } else if (base == b2Vec2(-1, 0)) {
    a += 90;
  } else if (base == b2Vec2(0, -1)) {
    a += 180;
  }
  b.angle = a;
  b.flipped = true;
  b.aiming = n.y < 0;
  // The body takes radians while angle stays in degrees for the drawable.
  if (b.body)
    b.body->SetTransform(b.body->GetPosition(),
                         (b.kind == kShotAimedPulse && !b.aiming ? -a : a) * kPi / 180);
}

// A vector too short to normalise is returned as it is, which avoids a division by zero; a zero
// vector then leaves just the base direction's offset as the angle.
b2Vec2 unitOrSame(b2Vec2 v) { return v.Length() >= kEpsilon ? (1 / v.Length()) * v : v; }

b2Vec2 baseDirection(int kind, b2Vec2 fallback) {
  const auto it = directions().find(kind);
  return it != directions().end() ? it->second : fallback;
}
}  // namespace

void sBullet::faceVelocity() {
  if (isTornadoChild()) return;
  // The table wins over the fallback, and the test below wins over both. For the basic family the
  // fallback is the opposite of the one in aim(), which puts the two angles 180 degrees apart.
  b2Vec2 base = baseDirection(
      kind, kind >= kShotBasicFamilyFirst && kind <= kShotBasicFamilyLast ? b2Vec2(1, 0) : b2Vec2(0, 1));
  if ((kind == kShotBeamHorizontal && (static_cast<std::uint32_t>(motionFlags) & 0x8000000)) ||
      kind == kShotFallingStone)
    base = b2Vec2(0, 1);
  const b2Vec2 n = unitOrSame(velocity());
  turnToward(*this, n, base);
  if (drawable && drawable->kind == 1) {
    // Comes after turnToward has turned the body, so the extra 45 degrees affect the drawable and
    // its offset but not the body.
    if (kind == kShotGeyserDrop) angle -= 45;
    flipped = false;
    // Carries the drawable's offset round with the angle: at 90 degrees (1, 0) becomes (0, 1),
    // then (0, -1) if the bullet is rising. The offset is overwritten, so another call turns the
    // already turned value.
    const float t = angle * kPi / 180;
    const float ox = drawable->offsetX, oy = drawable->offsetY;
    drawable->offsetX = ox * std::cos(t) - oy * std::sin(t);
    drawable->offsetY = ox * std::sin(t) + oy * std::cos(t);
    if (n.y > 0) drawable->offsetY = -drawable->offsetY;
  }
}

void sBullet::aim(float dx, float dy) {
  const b2Vec2 base = baseDirection(
      kind, kind >= kShotBasicFamilyFirst && kind <= kShotBasicFamilyLast ? b2Vec2(-1, 0) : b2Vec2(0, 1));
  const b2Vec2 n = unitOrSame(b2Vec2(dx, dy));
  turnToward(*this, n, base);
  // Stretches the tornado along its heading, from 3 to 8 on each axis: level gives 8 by 3, and
  // (0.6, 0.8) gives 6 by 7.
  if (kind == kShotTornado && drawable) {
    drawable->scaleX = 5 * std::fabs(n.x) + 3;
    drawable->scaleY = 5 * std::fabs(n.y) + 3;
  }
}

void sBullet::alignDrawable() {
  const float s = kind == kShotSpreadLarge ? 1.5f : 1.0f;
  // Compares kinds by number, so the order of the kind constants matters here.
  const float r = kind >= kShotSpreadMedium ? 2.5f : 0.35f;
  if (!drawable) return;
  drawable->scaleX = drawable->scaleY = s;
  // Angle 0 gives -180, which puts the offset at (-r, 0); a bullet moving left has that mirrored
  // to (r, 0). The angle field itself is not changed.
  const float a = -(angle + 180);
  if (body) body->SetTransform(body->GetPosition(), a * kPi / 180);
  drawable->setRootRotation(a);
  drawable->offsetX = r * std::cos(a * kPi / 180);
  drawable->offsetY = -r * std::sin(a * kPi / 180);
  if (velocity().x < 0) drawable->offsetX = -drawable->offsetX;
}

// Returns 0 for level, 1 for up, 2 for a rising diagonal, 3 for a falling diagonal and 4 for down.
// It also returns 0 when no input counts, and then the bullet is left untouched.
int sBullet::aimByInput(bool up, bool down, bool left, bool right, bool upLeft, bool upRight, bool downLeft,
                        bool downRight, int spreadStep) {
  // Mode 2 folds diagonals into straight up or down and ignores left or right alone; mode 1 takes
  // all eight directions.
  const int mode = kind == kShotScatter || kind == kShotScatterShort || kind == kShotPowerPierce ? 2
                   : kind == kShotStun                                                           ? 3
                                                                                                 : 1;
  const bool diagonals = mode != 2;
  if (mode == 3) {
    // Up or down counts only in a pressed pair, the diagonal inputs not at
    // all; left or right alone still aims level.
    const bool ur = up && right, ul = up && left, dr = down && right, dl = down && left;
    up = down = false;
    upLeft = ul, upRight = ur, downLeft = dl, downRight = dr;
  }
  float direction = 0;
  int code = 0;
  // Diagonals are tested before the straight directions because down with left also satisfies
  // plain down. Down is tested before up, so it wins when both are held.
  if (diagonals && ((down && left) || downLeft)) {
    direction = 5 * kPi / 4, code = 3;
  } else if (diagonals && (downRight || (down && right))) {
    direction = -kPi / 4, code = 3;
  } else if (down || (!diagonals && (downLeft || downRight))) {
    direction = 3 * kPi / 2, code = 4;
  } else if (diagonals && (upRight || (up && right))) {
    direction = kPi / 4, code = 2;
  } else if (diagonals && (upLeft || (up && left))) {
    direction = 3 * kPi / 4, code = 2;
  } else if (up || (!diagonals && (upLeft || upRight))) {
    direction = kPi / 2, code = 1;
  } else if (diagonals && right) {
    direction = 0, code = 0;
  } else if (diagonals && left) {
    direction = kPi, code = 0;
  } else {
    return 0;
  }
  // Each spread step turns the shot by 45 degrees.
  float phi = direction + static_cast<float>(spreadStep) * kPi / 4;
  if (isKindSetB()) phi -= kPi / 2;
  if (kind == kShotScatter) {
    // The heading is taken from the updated angle, so the angle held beforehand shapes the
    // velocity too. Starting at 180 with phi at 90 degrees, angle becomes 90 and phi -90, which
    // sends the shot up.
    angle -= degrees(phi);
    phi = -angle * kPi / 180;
  } else if (kind == kShotScatterShort) {
    phi = -phi;
  } else if (kind == kShotSteeredRocket || kind == kShotGearOrb) {
    angle = degrees(phi);
    phi = -phi;
  } else {
    flipped = true;
    angle -= degrees(phi);
    phi = -phi;
  }
  // Must run before startVelX loses its sign below, since the sign picks the side of the shift.
  if (kind == kShotScatter || kind == kShotScatterShort) {
    const bool downward = down || downLeft || downRight, upward = up || upLeft || upRight;
    if (downward) {
      setPosition(getPosition() + b2Vec2(startVelX > 0 ? -0.6f : 0.6f, -1.5f));
    } else if (upward) {
      setPosition(getPosition() + b2Vec2(startVelX > 0 ? -1.0f : 1.0f, 1.5f));
    }
  }
  const float auxLength = b2Vec2(auxX, auxY).Length();
  // The heading now comes from phi alone; a negative speed would turn the shot round.
  startVelX = std::fabs(startVelX);
  const float vx = startVelX, vy = startVelY;
  // Rotates by -phi, which is why phi was negated above. Speed (10, 0) aimed up and right has phi
  // at -45 degrees and becomes about (7.07, 7.07). The copies vx and vy are needed because
  // startVelX is overwritten first.
  startVelX = vx * std::cos(phi) + vy * std::sin(phi);
  startVelY = vy * std::cos(phi) - vx * std::sin(phi);
  if (kind == kShotEnemyRocket || kind == kShotSteeredRocket)
    auxX = -auxLength * std::cos(phi), auxY = auxLength * std::sin(phi);
  setBodyVelocity(startVelX, startVelY);
  // Negating phi again gives the true heading, along which the wave is moved 6 units.
  if (kind == kShotClearWave) setPosition(getPosition() + 6 * b2Vec2(std::cos(-phi), std::sin(-phi)));
  return code;
}

// Reads drawable without a null check; drawOrientation() tests it before calling.
void sBullet::beamRules(double clock) {
  const double elapsed = clock - startTime;
  if (isPlayerSide()) {
    // Brakes to a stop in 500 ms, then flies back.
    if (drawable->currentAnimation(0) != 4) {
      // The factor is not clamped: 0.5 at 250 ms, 0 at 500 and -0.5 at 750, so the return flight
      // speeds up until animation 4 starts.
      const float f = static_cast<float>(1 - elapsed / 500);
      setBodyVelocity(startVelX * f, startVelY * f);
      storedVelocity.Set(startVelX * f, startVelY * f);
    }
    if (animationIndex != 4) return;
    flipped = false;
    const float vx = storedVelocity.x, vy = storedVelocity.y;
    // These defaults serve level flight to the right and a stored velocity of zero.
    float a = 180, ox = -0.3f, oy = 0;
    if (vx > 0 && vy > 0) {
      a = 225, ox = -0.3f, oy = -0.5f;
    } else if (vx > 0 && vy < 0) {
      a = 135, ox = -0.3f, oy = 0;
    } else if (vx == 0 && vy < 0) {
      a = 90, ox = 0, oy = 0;
    } else if (vx == 0 && vy > 0) {
      a = 270, ox = 0, oy = -0.5f;
    } else if (vx < 0 && vy > 0) {
      a = 315, ox = 0.3f, oy = -0.5f;
    } else if (vx < 0 && vy == 0) {
      a = 360, ox = 0.3f, oy = 0;
    } else if (vx < 0 && vy < 0) {
      a = 405, ox = 0.3f, oy = 0;
    }
    // angle is stored as well because draw() sets the root rotation from it right after this.
    angle = a;
    drawable->setRootRotation(a);
    drawable->offsetX = ox, drawable->offsetY = oy;
    return;
  }
  if (!isEnemySide()) return;
  const bool opening = drawable->currentAnimation(0) == 4;
  if (elapsed < 500 || opening) {
    // Grows in place before it sets off.
    setBodyVelocity(0, 0);
    secondPhase = false;
    if (!opening) {
      // Scale runs from 0.2 of full size at the start through 0.6 at 250 ms to 1 at 500.
      const float f = static_cast<float>(0.2 + 0.8 * elapsed / 500);
      drawable->scaleX = width * f, drawable->scaleY = height * f;
    }
    return;
  }
  // Launch speed, full size and the mask change are applied once; later frames leave here.
  if (secondPhase) return;
  drawable->scaleX = width, drawable->scaleY = height;
  setBodyVelocity(startVelX, startVelY);
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureMask(f) & 8) {
        setFixtureMask(f, fixtureMask(f) | 2);  // now it strikes players
        break;
      }
  secondPhase = true;
}

void sBullet::drawOrientation(double clock) {
  if (drawable && (kind == kShotSteeredRocket ||
                   (kind == kShotEnemyRocket && drawable->currentAnimationName() != "outro"))) {
    beamRules(clock);
    return;
  }
  if (kind == kShotGear) {
    angle += static_cast<float>(gameClocks.frameStep);
    return;
  }
  const bool setB = isKindSetB();
  // A kind in set B with a non-zero aux vector keeps the angle it already has.
  if (!drawable || !turnWithVelocity || (setB && (auxX != 0 || auxY != 0))) return;
  const b2Vec2 v = velocity();
  const float speed = v.Length();
  // A bullet at rest keeps its last angle, and the division below is avoided.
  if (speed == 0) return;
  // Taking |v.x| folds left and right together: (3, 4) gives about -53.1 degrees, (3, -4) gives
  // 53.1. For the kinds handled at the end, flipped carries the side.
  float u = -degrees(std::acos(std::clamp(std::fabs(v.x) / speed, 0.0f, 1.0f)));
  if (v.y < 0) u = -u;
  angle = u;
  const bool turned = kind == kShotBouncer || kind == kShotBouncerLarge || kind == kShotBouncerSecond ||
                      kind == kShotFallingStone || setB;
  if (turned) angle = u + 180;
  if (kind == kShotWaveVertical || kind == kShotWaveHorizontal) angle = 270 - u;
  if (turned || kind == kShotWaveVertical || kind == kShotWaveHorizontal) {
    flipped = v.x > 0;
    if (setB || kind == kShotBouncer) flipped = !flipped;
  }
}

void sBullet::draw(double clock, int) {
  // A hidden bullet skips everything below, including its animation update and the markDead() that
  // follows a finished animation.
  if ((static_cast<std::uint32_t>(motionFlags) & 0x4) || (held && !visibleWhileHeld)) return;
  drawOrientation(clock);
  if (kind == kShotFallingGear && body && body->GetLinearVelocity().y < -16)
    setBodyVelocity(body->GetLinearVelocity().x, -16);
  if (!drawable) return;
  colourTreatment(clock);
  applyLight();
  drawable->setRootRotation(kind == kShotSwirl || kind == kShotSwirlSecond ? angle - 90 : angle);
  // The result is held until the end, so the last frame is still drawn and the shared state reset
  // before the bullet is marked dead.
  const bool finished = drawable->update(clock);
  const b2Vec2 at = getPosition();
  drawable->draw(at.x, at.y, true, flipped, aiming, 1, false, false, false, 0, 0);
  // The extra layers share the bullet's position and mirror flags so they stay on top of it; the
  // layer goes back to 0 afterwards for whatever is drawn next.
  if (extraA || iceDrawable) spineDraw::quadBatching.drawLayer = 1;
  if (extraA) {
    extraA->update(clock);
    extraA->draw(at.x, at.y, true, flipped, aiming, 1, false, true, false, 0, 0);
  }
  if (iceDrawable) {
    iceDrawable->update(clock);
    iceDrawable->draw(at.x, at.y, true, flipped, aiming, 1, false, true, false, 0, 0);
  }
  spineDraw::quadBatching.drawLayer = 0;
  resetColorShift();
  resetColorTint();
  if (finished) markDead(clock);
}
