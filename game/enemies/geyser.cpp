/*
 * Runs three kinds of fixed emitter through one cycle of tell, shooting and rest. think() decides
 * when a cycle starts, from the phase wrap or from a noise for the alarm, and start() plays the
 * tell. act() then waits for the "shoot" animation and puts the shots on the pending enemy list.
 * The firing flag links the two: while it is set, a phase wrap starts nothing new.
 */
#include "game/enemies/geyser.h"

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

namespace {
constexpr int kSpitter = 0, kAlarm = 2, kBeamer = 4;
const b2Vec2 kBeamerVelocity[4] = {{-25, 0}, {25, 0}, {0, 25}, {0, -25}};
const int kSpitShot[4] = {259, 260, 257, 258};
// Each pair flanks the facing direction: left gives (-8, -8) and (-8, 8), one down and one up.
const b2Vec2 kAlarmShots[4][2] = {
    {{-8, -8}, {-8, 8}}, {{8, -8}, {8, 8}}, {{8, 8}, {-8, 8}}, {{-8, -8}, {8, -8}}};

// The pending list owns the shot; the returned pointer is for adjusting it right after creation.
sBullet* emit(sUnit* owner, int bulletKind, double clock) {
  auto ownedShot = std::make_unique<sBullet>(owner->world, owner, bulletKind, -1, 0, clock);
  sBullet* shot = ownedShot.get();
  pendingEnemyShots.push_back(std::move(ownedShot));
  return shot;
}
}  // namespace

// Masking with 3 keeps the direction inside the four-entry tables, so 5 acts as 1, while the
// unmasked value goes to the base class.
Geyser::Geyser(float x, float y, float w, float h, float placementValue, std::int16_t level, std::int32_t dir,
               std::int32_t type, double period, double phase)
    : HazardEmitter(67, x, y, w, h, {placementValue, double(level), double(dir), double(type), period, phase},
                    level, period, phase),
      direction(dir & 3),
      geyserKind(type) {
  // The sensor is thinner along the firing axis: a width of 1 facing left becomes about 0.67. It
  // must be built before height is set to 0 below.
  makeSensor(direction <= 1 ? width / 1.5f : width, direction <= 1 ? height : height / 1.5f);
  if (geyserKind == kSpitter) {
    const b2Vec2 offsets[4] = {{0.5f, 0}, {-0.5f, 0}, {0, -0.5f}, {0, 0.5f}};
    drawOffset = offsets[direction];
  }
  // A kind outside the three gets no drawable, which draw() and think() allow for.
  const int fx = geyserKind == kSpitter ? 287 : geyserKind == kAlarm ? 161 : geyserKind == kBeamer ? 186 : 0;
  if (geyserKind == kBeamer) shotInterval = 125;
  if (fx) {
    makeDrawable(fx, "shoottellloop");
    if (geyserKind == kBeamer) playAnimationByName("idle");
  }
  // The kind's art adds its own turn to the direction's: an alarm facing left gets 270 + 90 = 360.
  const float roots[4] = {270, 90, 180, 0};
  float root = roots[direction];
  if (geyserKind == kSpitter) root += 180;
  if (geyserKind == kAlarm) root += 90;
  if (drawable) drawable->setRootRotation(root);
  height = 0;
}

std::string Geyser::spawnCommand() { return spawnLineWith({direction, geyserKind}); }

void Geyser::start(double now) {
  setActionTime(now);
  firing = true;
  fireTime = now;
  playAnimationByName("shoottell");
}

void Geyser::think(float, float, double now) {
  if (drawable) drawable->update(now);
  const bool open = warpGateOpen(now);
  if (geyserKind == kAlarm) {
    if (triggered) {
      // A noise heard while the gate is shut is lost.
      triggered = false;
      // A noise within a second of the last start is dropped too: after a start at 5000, one at
      // 5900 does nothing.
      if (open && now > getActionTime() + 1000) start(now);
    }
  } else if (!firing && open && cycleWrapped(now)) {
    start(now);
  }
  lastPhase = cyclePhase(now);
}

int Geyser::act(float, float, double now) {
  const b2Vec2 at = getPosition();
  // The beamer switches to "shoot" by time, 125 ms after its start; the other kinds wait for their
  // animation to get there.
  if (geyserKind == kBeamer && firing && now > getActionTime() + shotInterval &&
      now <= fireTime + burstLength) {
    if (animationName() != "shoot") playAnimationByName("shoot");
    if (!attachedSound) startAttachedSound(488);
  }
  if (firing && now > fireTime + burstLength) {
    firing = false;
    stopAttachedSound();
    if (geyserKind == kBeamer) queueSoundAt(490, at.x, at.y);
  }
  if (!firing || animationName() != "shoot") return 0;
  if (!burstStarted) {
    burstStarted = true;
    fireTime = now;
  }
  if (geyserKind == kSpitter) {
    // Clearing both flags at once limits the spitter to one shot per start, even while the "shoot"
    // animation plays on.
    burstStarted = firing = false;
    emit(this, kSpitShot[direction], gameClocks.gameClock);
    queueSoundAt(234, at.x, at.y);
  } else if (geyserKind == kBeamer) {
    if (now > getActionTime() + shotInterval) {
      setActionTime(now);
      if (now > fireTime + burstLength) {
        burstStarted = firing = false;
      } else {
        sBullet* shot = emit(this, 263, gameClocks.gameClock);
        shot->setBodyVelocity(kBeamerVelocity[direction].x, kBeamerVelocity[direction].y);
        shot->faceVelocity();
      }
    }
  } else if (geyserKind == kAlarm) {
    burstStarted = firing = false;
    for (const b2Vec2 v : kAlarmShots[direction]) {
      sBullet* shot = emit(this, 261, now);
      shot->setBodyVelocity(v.x, v.y);
      shot->faceVelocity();
    }
    queueSoundAt(395, at.x, at.y);
  }
  return 0;
}

void Geyser::draw(double clock, int) {
  if (!visible || !drawable) return;
  // The tint is shared draw state, so it is reset after the draw to keep it off later units.
  if (geyserKind == kBeamer) setColorTint(1, 1, 0, 0, 2);
  const b2Vec2 at = getPosition() + drawOffset;
  drawable->draw(at.x, at.y, true, false, false, fadeAlpha(clock), false, false, false, 0, 0);
  if (geyserKind == kBeamer) resetColorTint();
}
