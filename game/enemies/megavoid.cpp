/*
 * Runs a stationary orb whose field opens and closes on a timer that hits restart. think opens the
 * field and later restores its touch damage, and onEvent closes it; both leave an event number for
 * the peer, where applySyncFields repeats the change. attackPower at 0 is the mark shared between
 * closing and think that the touch damage is still owed. draw rebuilds the field's fixture from
 * the opening time, so its growth advances with the draws.
 */
#include "game/enemies/megavoid.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/hit_flash.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "platform/win32/crt.h"

namespace {
constexpr int kTellSound = 503, kOpenSound = 500, kCloseSound = 501;
// The touch a reopened field gives back: the plain one at every level, the
// first level's harder touch lasting only until the first hit.
constexpr std::int64_t kReopenedTouch = 1000;

// The growth compounds: a size of 2 becomes 2.3 at level 1 and 2.645 at level 2, and higher levels
// add no more.
float grown(float size, std::int16_t level) {
  if (level >= 1) size *= 1.15f;
  if (level >= 2) size *= 1.15f;
  return size;
}
}  // namespace

Megavoid::Megavoid(float x, float y, float w, float h, float placementValue, std::int16_t level,
                   double periodMs)
    : EnemyUnit(b2_kinematicBody, 107, x, y, grown(w, level), grown(h, level),
                {placementValue, double(level), periodMs}, level) {
  unitRank = 0;
  angle = -90;
  attackPower = level == 1 ? 2000 : 1000;
  setMaxHp(9999000, false);
  centredOrigin = true;
  period = periodMs == 0 ? 2000 : periodMs;
  if (body) {
    // Only its own box: the body's default fixture would collide with everything.
    clearFixtures();
    // addBox takes half sizes, and width and height already include the level's growth.
    addBox(width / 2, height / 2, 1, kTurretMask);
    body->SetGravityScale(0);
  }
  aimOffset.SetZero();
  drawable = copyFx(level == 1 ? 184 : 185);
  voidDrawable = copyFx(182);
}

void Megavoid::setup() {
  if (drawable) drawable->playAnimation("idle", false);
  if (voidDrawable) {
    voidDrawable->playAnimation("void", false);
    voidDrawable->scaleX = voidDrawable->scaleY = 2;
  }
}

std::vector<std::int32_t> Megavoid::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

// Touch damage is not restored here: think does that 250 ms later, so a player standing at the orb
// has a moment to leave.
void Megavoid::openField(double now, bool withSound) {
  open = true;
  openTime = now;
  if (drawable) drawable->playAnimation("turnon", false);
  if (voidDrawable) voidDrawable->playAnimation("voidon", false);
  if (withSound) queueSoundAt(kOpenSound, x(), y());
}

// Setting attackPower to 0 ends the touch damage and also tells think to give it back after the
// next opening.
void Megavoid::closeField(double now) {
  if (voidDrawable) voidDrawable->playAnimation("voidoff", false);
  if (drawable) drawable->playAnimation("turnoff", false);
  open = false;
  lastClose = now;
  queueSoundAt(kCloseSound, x(), y());
  attackPower = 0;
}

// With a period of 2000 and a close at 10000, the warning comes after 11000, the opening after
// 12000 and the touch damage after 12250. The check on the animation's name keeps the warning and
// its sound from restarting on every tick.
void Megavoid::think(float, float, double now) {
  if (!open && now > lastClose + period - 1000 && animationName() != "turnontell") {
    if (drawable) drawable->playAnimation("turnontell", false);
    queueSoundAt(kTellSound, x(), y());
  }
  if (!open && now > lastClose + period) {
    openField(now, true);
    syncEvent = 1;
  }
  if (open && attackPower == 0 && now > openTime + 250) {
    attackPower = kReopenedTouch;
    syncEvent = 2;
  }
}

void Megavoid::onEvent(int) {
  // Every hit restarts the wait, whether it closes the field or not.
  if (!open) {
    // The field is down already, so there is no second closing sound and no event for the peer.
    lastClose = gameClocks.gameClock;
    return;
  }
  closeField(gameClocks.gameClock);
  syncEvent = 3;
}

// The lower clamp holds the field at 0.8 for the first 100 ms; at 250 ms it reaches 2 and from 500
// ms it stays at 4.
float Megavoid::fieldExtent(double clock) const {
  const double t = std::clamp((clock - openTime) / 500, 0.2, 1.0);
  return fieldRadius * static_cast<float>(t);
}

void Megavoid::rebuildField(double clock) {
  destroyKindFixtures(kFieldKind);
  if (!body || !open || !active || dead) return;
  const float L = fieldExtent(clock), S = 0.75f * L;
  // Eight corners is Box2D's usual limit for one polygon. At full size L is 4 and S is 3, so the
  // corners run from (4, -3) counter-clockwise. They are relative to the body, so the fixture does
  // not follow the bob or the shake in draw.
  const std::vector<b2Vec2> points = {{L, -S}, {L, S}, {S, L}, {-S, L}, {-L, S}, {-L, -S}, {-S, -L}, {S, -L}};
  b2PolygonShape shape;
  shape.Set(points.data(), static_cast<int>(points.size()));
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1;
  addFixture(body, def, kFieldKind, 0x1, 0x2, 0);
}

void Megavoid::draw(double now, int) {
  if (!visible) return;
  if (unitRank == 3 && dead && now > deathTime + 3000) return;
  const bool common = updateCommon(now);
  const float alpha = fadeAlpha(now);
  b2Vec2 offset(0, static_cast<float>(std::cos(gameClocks.gameClock / 500) * 0.125));
  // The shake and the field's rebuild happen in the draw, where the rest of
  // the game expects them; the shake advances the shared random sequence.
  if (unitRank == 3 && dead && now > deathTime + 500) {
    // Two named values fix which draw from the sequence goes to x; as call arguments their order
    // would be unspecified. Each offset lies between -50/300 and 50/300, about a sixth of a unit,
    // and replaces the bob.
    const int r1 = crt::rand(), r2 = crt::rand();
    offset.Set(static_cast<float>(r1 % 101 - 50) / 300, static_cast<float>(r2 % 101 - 50) / 300);
  }
  rebuildField(gameClocks.gameClock);
  const b2Vec2 at = getPosition() + offset;
  const bool tinted = applyHitFlashTint();
  // The field and the orb go to different sprite batches.
  if (voidDrawable) {
    voidDrawable->update(now);
    spineDraw::quadBatching.drawLayer = 0;
    voidDrawable->draw(at.x, at.y, true, flipped, aiming, alpha, false, false, false, 0, 0);
  }
  if (drawable) {
    drawable->update(now);
    spineDraw::quadBatching.drawLayer = 1;
    drawable->draw(at.x, at.y, true, flipped, aiming, alpha, false, false, false, 0, 0);
  }
  spineDraw::quadBatching.drawLayer = 0;
  // Only a tint set by this draw is undone, so a colour shift already in force is left for its
  // owner.
  if (tinted) resetColorShift();
  if (common) drawCommon();
}

std::string Megavoid::syncFields() { return takeEventFields(syncEvent, syncEvent2); }

// openField and closeField set no event themselves, so a peer that calls them here does not echo
// the change. It stamps the times from its own game clock.
void Megavoid::applySyncFields(const std::vector<std::string>& fields) {
  switch (fieldInt(fields[0].c_str())) {
    case 1: openField(gameClocks.gameClock, true); break;
    case 2: attackPower = kReopenedTouch; break;
    case 3: closeField(gameClocks.gameClock); break;
    default: break;
  }
}
