/*
 * Runs a pair of spawners that appear, send swaying arcs from the start point to the end point,
 * vanish and rest, over and over. think() holds the cycle in phase and phaseStart, and sendArc()
 * builds a single shot. The constructor derives the end point, interval and travel time that both
 * rely on. Changes of animation are also noted as events, 1 for appearing and 2 for vanishing,
 * which the sync methods carry to a peer.
 */
#include "game/enemies/glitch_arc.h"
#include "game/core/text_helpers.h"

#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

namespace {
constexpr int kAppearSound = 535, kArcLoopSound = 533, kDisappearSound = 532;

// The match is exact: 360 or -90 is not taken as an axis, and such an arc sends nothing.
bool isAxisAngle(std::int32_t a) { return a == 0 || a == 90 || a == 180 || a == 270; }
bool horizontalArc(std::int32_t a) { return a == 0 || a == 180; }
}  // namespace

GlitchArc::GlitchArc(float x, float y, float w, float h, std::int16_t level, std::int32_t angleDeg,
                     std::int32_t distance, std::int32_t amplitude, std::int32_t count, float speed)
    : EnemyUnit(b2_dynamicBody, 135, x, y, w, h,
                {double(level), double(angleDeg), double(distance), double(amplitude), double(count), speed},
                level),
      arcSpeed(speed),
      arcAngle(angleDeg),
      arcDistance(distance),
      arcCount(count) {
  attackPower = 0;
  setMaxHp(2000, false);
  hp = maxHp;
  // The body is moved up by 1 before its position is read, so the end point is measured from the
  // moved place.
  if (body) body->SetTransform(b2Vec2(x, y + 1), 0);
  const b2Vec2 at = getPosition();
  const auto d = static_cast<float>(arcDistance);
  endPoint = at;
  if (arcAngle == 0) endPoint += b2Vec2(d, 0);
  if (arcAngle == 90) endPoint += b2Vec2(0, d);
  if (arcAngle == 180) endPoint += b2Vec2(-d, 0);
  if (arcAngle == 270) endPoint += b2Vec2(0, -d);
  waveAmplitude = static_cast<float>(amplitude);
  if (horizontalArc(arcAngle)) waveAmplitude = -waveAmplitude;
  // Without a positive speed the interval and the travel would be infinite,
  // and off the four axes or over no distance the travel is 0 or less and
  // the sway divides by it: such an arc sends nothing and only cycles.
  if (arcSpeed > 0) {
    // A speed of 4 gives an interval of 250 ms, and a distance of 10 then takes 2500 ms.
    arcInterval = 1000 / arcSpeed;
    travelTime = isAxisAngle(arcAngle) ? arcDistance / arcSpeed * 1000 : 0;
  }
  arcsPossible = arcSpeed > 0 && isAxisAngle(arcAngle) && travelTime > 0;
  // With no fixtures the body collides with nothing, and without gravity it stays where it was
  // put.
  clearFixtures();
  if (body) body->SetGravityScale(0);
  drawable = copyFx(158);
  endDrawable = copyFx(158);
}

void GlitchArc::setup() {
  if (drawable) drawable->playAnimation("spawnerintro", false);
  if (endDrawable) endDrawable->playAnimation("spawnerintro", false);
}

std::string GlitchArc::spawnCommand() { return spawnLineWith({arcAngle, arcDistance}); }

// Covers the hold, the sending of the last arc and its flight: speed 4, distance 10 and three arcs
// give the hold time plus 500 + 2500 ms. The early return avoids using an interval that was never
// derived.
double GlitchArc::arcPhaseLength() const {
  if (arcSpeed <= 0) return arcHoldTime;
  return arcHoldTime + (arcCount - 1) * arcInterval + travelTime;
}

void GlitchArc::sendArc() {
  auto ownedShot = std::make_unique<sBullet>(world, this, horizontalArc(arcAngle) ? 277 : 278, -1, 0,
                                             gameClocks.gameClock);
  sBullet* shot = ownedShot.get();
  pendingEnemyShots.push_back(std::move(ownedShot));
  // S is twice the travel time in seconds, so a flight covers half a cosine period: 2500 ms gives
  // 5. The division below needs a travel time above 0, which think() ensures through arcsPossible.
  const double T = travelTime, S = T * 2 / 1000;
  const auto a = static_cast<float>(waveAmplitude / (S / 6.33));
  shot->expiryTime = gameClocks.gameClock + T;
  shot->lifetime = static_cast<float>(T);
  shot->cosinePeriod = static_cast<float>(S);
  shot->cosineAmplitudeX = horizontalArc(arcAngle) ? 0 : a;
  shot->cosineAmplitudeY = horizontalArc(arcAngle) ? a : 0;
  shot->squareAmplitudeY = 0;
  shot->motionOrigin = gameClocks.gameClock;
  const float v = arcSpeed;
  if (arcAngle == 0)
    shot->setBodyVelocity(v, 0);
  else if (arcAngle == 90)
    shot->setBodyVelocity(0, v);
  else if (arcAngle == 180)
    shot->setBodyVelocity(-v, 0);
  else
    shot->setBodyVelocity(0, -v);
  // A peer builds the arc from the second values: lifetime, then the sway x 100.
  shot->peerValuesB = {static_cast<std::int32_t>(T), static_cast<std::int32_t>(shot->cosineAmplitudeX * 100),
                       static_cast<std::int32_t>(shot->cosineAmplitudeY * 100), 0};
}

// Phase 0 shows the two ends, phase 1 sends the arcs and phase 2 rests.
void GlitchArc::think(float, float, double now) {
  const b2Vec2 at = getPosition();
  if (phase == 0) {
    // A phaseStart of 0 marks a cycle not yet begun; the end of the rest sets it back to 0 so that
    // this block runs again.
    if (phaseStart == 0) {
      phaseStart = now;
      if (drawable) drawable->playAnimation("spawnerintro", false);
      startVisible = true;
      syncEvent = 1;
      queueSoundAt(kAppearSound, at.x, at.y);
    }
    if (!endShown && now >= phaseStart + endDelay) {
      endShown = true;
      if (endDrawable) endDrawable->playAnimation("spawnerintro", false);
      endVisible = true;
      syncEvent2 = 1;
      queueSoundAt(kAppearSound, endPoint.x, endPoint.y);
    }
    if (now >= phaseStart + appearTime) {
      phaseStart = now;
      phase = 1;
      arcsSent = 0;
      endShown = false;
      if (!attachedSound) {
        // One loop sound serves both ends, so it is placed halfway between them.
        const b2Vec2 mid = 0.5f * (at + endPoint);
        attachedSound = startSound(kArcLoopSound, mid.x, mid.y);
      }
    }
  } else if (phase == 1) {
    // Send times count from the start of the phase, so delays do not add up: at 250 ms apart, arcs
    // fall due at 0, 250 and 500. A late frame sends one arc, and later frames catch up.
    if (arcsPossible && arcsSent < arcCount && now >= phaseStart + arcsSent * arcInterval) {
      ++arcsSent;
      sendArc();
    }
    if (now >= phaseStart + arcPhaseLength()) {
      phaseStart = now;
      phase = 2;
      if (drawable) drawable->playAnimation("spawneroutro", false);
      if (endDrawable) endDrawable->playAnimation("spawneroutro", false);
      syncEvent = syncEvent2 = 2;
      queueSoundAt(kDisappearSound, at.x, at.y);
      queueSoundAt(kDisappearSound, endPoint.x, endPoint.y);
      stopAttachedSound();
    }
  } else if (now >= phaseStart + restTime) {
    phase = 0;
    phaseStart = 0;
  }
}

void GlitchArc::draw(double now, int) {
  if (!visible) return;
  const bool common = updateCommon(now);
  const float alpha = fadeAlpha(now);
  const b2Vec2 at = getPosition();
  if (startVisible && drawable) {
    drawable->update(now);
    drawable->draw(at.x, at.y, true, false, false, alpha, false, false, false, 0, 0);
  }
  // The end has its own flag because it appears later than the start. Neither flag is cleared
  // after the outro, so the drawing goes on through it.
  if (endVisible && endDrawable) {
    endDrawable->update(now);
    endDrawable->draw(endPoint.x, endPoint.y, true, false, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}

std::string GlitchArc::syncFields() { return takeEventFields(syncEvent, syncEvent2); }

// Needs at least two fields, start first and then end. Event 1 also marks the end as shown; other
// values than 1 and 2 change nothing.
void GlitchArc::applySyncFields(const std::vector<std::string>& fields) {
  const auto apply = [](int event, spineDraw::GameDrawable* d, bool& shown) {
    if (event == 1) {
      if (d) d->playAnimation("spawnerintro", false);
      shown = true;
    } else if (event == 2 && d) {
      d->playAnimation("spawneroutro", false);
    }
  };
  apply(fieldInt(fields[0].c_str()), drawable.get(), startVisible);
  apply(fieldInt(fields[1].c_str()), endDrawable.get(), endVisible);
}
