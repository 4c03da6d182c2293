/*
 * Runs a fixed turret whose radar is a small state machine: sweep, lock, fire, cool down, sweep
 * again. The constructor turns the mount angle into fixtures, drawing offsets and the middle of
 * the arc; think then moves the pointer, tests the target with radarSees and times its states from
 * stateStart. Sweeping, seeing, shooting, drawing and syncing share pointerAngle, whose world
 * direction is 180 - pointerAngle. A remote copy sweeps while it is drawn and takes the host's
 * angle when the two drift apart. Call setup after construction: it starts the animations on the
 * art copied there.
 */
#include "game/enemies/patrol_turret.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {
// The remainder keeps the sign of its left operand, hence the added turn: mount 270 gives 180 -
// 270 = -90, which becomes 270.
int wrap360(int a) { return ((a % 360) + 360) % 360; }

// One pentagon fixture of the turret, by mount, for its body or its hit box.
std::vector<b2Vec2> pentagon(int mount, bool hit, float w, float h) {
  const float r = std::numbers::sqrt2_v<float>;
  const float k = hit ? 0.4f : 0.3f, e = hit ? 0.8f : 0.6f;
  const float pad = hit ? 0 : 0.05f;
  switch (mount) {
    case 0: {
      // The hit shape's tip gets one fixed unit on top of its share of the width: at w = 1.5 the
      // tips lie at 0.15 (body) and 1.45 (hit).
      const float apex = hit ? 0.3f * w + 1.0f : 0.1f * w;
      return {{-0.5f * w, -e * h - pad},
              {k * r * w - 0.5f * w, -k * r * h},
              {apex, 0},
              {k * r * w - 0.5f * w, k * r * h},
              {-0.5f * w, e * h + pad}};
    }
    case 90: {
      const float apex = hit ? 0.8f * h + 1.0f : 0.6f * h;
      return {{pad - e * w, 0}, {-k * r * w, k * r * h}, {0, apex}, {k * r * w, k * r * h}, {e * w - pad, 0}};
    }
    case 180: {
      const float apex = hit ? 0.2f * w - 1.0f : 0.4f * w;
      return {{w, -e * h - pad},
              {w - k * r * w, -k * r * h},
              {apex, 0},
              {w - k * r * w, k * r * h},
              {w, e * h + pad}};
    }
    default: {
      const float apex = hit ? 0.2f * h - 1.0f : 0.4f * h;
      return {{pad - e * w, h},
              {-k * r * w, h - k * r * h},
              {0, apex},
              {k * r * w, h - k * r * h},
              {e * w - pad, h}};
    }
  }
}
}  // namespace

PatrolTurret::PatrolTurret(float x, float y, float w, float h, float, float, std::int16_t level, bool remote,
                           int mount)
    : EnemyUnit(b2_dynamicBody, 116, x, y, w, h, {double(level), remote ? 1.0 : 0.0, double(mount)}, level),
      isRemote(remote),
      mountAngle(mount) {
  // Mount 180 at (10, 10) ends up at (9, 10.5); the drawing and radar offsets count from this
  // moved position.
  if (body && (mount == 0 || mount == 180))
    body->SetTransform(body->GetPosition() + b2Vec2(mount == 0 ? 0.0f : -1.0f, 0.5f), 0);
  angle = 0;
  setMaxHp(4000, false);
  hp = maxHp;
  // Mounts 0, 90, 180 and 270 give centres 180, 90, 0 and 270, so the centred pointer looks along
  // the mount angle.
  centreAngle = wrap360(180 - mountAngle);
  pointerAngle = static_cast<float>(centreAngle);
  clearFixtures();
  for (const bool hit : {false, true}) addPolygon(pentagon(mount, hit, width, height), 1, hit ? 0x8 : 0x12);
  struct Offsets {
    b2Vec2 base, area, pointer;
  };
  const Offsets offsets = mount == 0     ? Offsets{{0.25f, -1}, {2.25f, -3}, {-0.75f, -3}}
                          : mount == 90  ? Offsets{{0, 0}, {0, 0}, {0, -3}}
                          : mount == 180 ? Offsets{{0.5f, -1}, {-1.25f, -3}, {1.75f, -3}}
                                         : Offsets{{0, -0.4f}, {0, -4.25f}, {0, -1.25f}};
  baseOffset = offsets.base, areaOffset = offsets.area, pointerOffset = offsets.pointer;
  gravitySetting = -1;
  drawable = copyFx(199);
  areaDrawable = copyFx(199);
  pointerDrawable = copyFx(199);
  if (pointerDrawable) {
    // The pointer turns about its foot, 3 units below its middle, at the radar's origin.
    pointerDrawable->offsetX = 0;
    pointerDrawable->offsetY = 3.0f;
    pointerDrawable->setOffsetFirst();
  }
}

PatrolTurret::~PatrolTurret() = default;

void PatrolTurret::setup() {
  playAnimationByName("idle");
  for (auto* d : {areaDrawable.get(), pointerDrawable.get()})
    if (d) d->secondBatch = true;
  if (areaDrawable) areaDrawable->playAnimation("radararea", false);
  if (pointerDrawable) pointerDrawable->playAnimation("radarpointer", false);
}

std::string PatrolTurret::spawnCommand() {
  // The base line with the mount in its twelfth number, for the peer's copy.
  std::istringstream in(sUnit::spawnCommand());
  std::string word, out;
  for (int i = 0; in >> word; ++i) out += (i == 12 ? std::to_string(mountAngle) : word) + " ";
  return out;
}

void PatrolTurret::sweepStep() {
  const auto end = static_cast<float>(centreAngle + (sweepUp ? 80 : -80));
  // Each 1/60 s covers 7.5% of the gap plus half a degree: 80 degrees from the end, that is 6.5.
  // Without the constant half degree the pointer would only creep towards the end and never turn.
  pointerAngle += static_cast<float>(((end - pointerAngle) * 0.075 + (sweepUp ? 0.5 : -0.5)) *
                                     (gameClocks.frameStep / 1000) * 60);
  if (sweepUp ? pointerAngle >= end : pointerAngle <= end) {
    pointerAngle = end;
    sweepUp = !sweepUp;
  }
}

bool PatrolTurret::radarSees(float tx, float ty) const {
  const b2Vec2 origin = getPosition() + pointerOffset;
  const b2Vec2 d(tx - origin.x, ty - 2.5f - origin.y);
  if (d.Length() > radarRange) return false;
  // Whole degrees are cut, not rounded: the lock reaches a little further on
  // one side of the pointer than on the other.
  const auto world = static_cast<long>(std::atan2(d.y, d.x) * 180 / std::numbers::pi);
  const auto pointer = static_cast<long>(180 - pointerAngle);
  // Taking the remainder twice and then the shorter way round lets angles compare across the
  // 180/-180 seam: 170 against -175 is 15 apart, not 345.
  const long diff = ((world - pointer) % 360 + 360) % 360;
  return std::min(diff, 360 - diff) <= 10;
}

void PatrolTurret::think(float tx, float ty, double clock) {
  moveAttachedSound();
  const b2Vec2 at = getPosition();
  // States are 0 sweeping, 1 locked and 2 cooling down. One call makes at most one change, and the
  // pointer stands still outside state 0, so the shots follow the angle held at the lock.
  if (radarState == 2) {
    if (clock >= stateStart + cooldown) {
      radarState = 0;
      stateStart = clock;
      scanEvent = 1;
    }
  } else if (radarState == 1) {
    if (clock >= stateStart + lockDelay) {
      radarState = 2;
      stateStart = clock;
      playAnimationByName("shoot");
      queueSoundAt(541, at.x, at.y);
      for (int i = 0; i < 6; ++i) {
        // This equals 180 - pointerAngle - (i - 2) * 5: with the pointer at 90 the shots leave at
        // 100, 95, 90, 85, 80 and 75 degrees.
        const float a = 90 - (pointerAngle - 90 + static_cast<float>(i - 2) * 5);
        sBullet* shot = fire(223, b2Vec2(1, 0), a, 25.0f, clock);
        shot->setPosition(at + b2Vec2(0, 0.25f));
      }
    }
  } else {
    if (!attachedSound) startAttachedSound(543);
    sweepStep();
    // lastCheck changes only on a lock, so a radar that has seen nothing looks on every call.
    // After a lock at time t it sweeps again from about t + 500 but stays blind until t + 1000.
    if (clock >= lastCheck + checkInterval || lastCheck == 0) {
      if (radarSees(tx, ty)) {
        radarState = 1;
        stateStart = lastCheck = clock;
        playAnimationByName("shoottell");
        queueSoundAt(542, at.x, at.y);
        stopSound();
        scanEvent = 2;
      }
    }
  }
  syncValid = 1;
  // Sent as hundredths of a degree; the added 1000 keeps it positive, as mount 180 sweeps down to
  // -80. An angle of 90 travels as 109000.
  syncPointer = static_cast<std::int32_t>((pointerAngle + 1000) * 100);
}

std::string PatrolTurret::syncFields() {
  std::string out = syncInt(syncValid) + syncInt(syncPointer);
  // Clearing the flag makes a second line without a think in between carry 0, which
  // applySyncFields ignores.
  syncValid = syncPointer = scanEvent = 0;
  return out;
}

void PatrolTurret::applySyncFields(const std::vector<std::string>& fields) {
  if (fieldInt(fields[0].c_str()) != 1) return;
  const float host = static_cast<float>(fieldInt(fields[1].c_str())) / 100 - 1000;
  // Smaller differences are left alone, so the peer's own sweep is not jerked about by each line.
  if (std::fabs(host - pointerAngle) > 10) pointerAngle = host;
}

void PatrolTurret::draw(double clock, int) {
  if (!visible) return;
  if (isRemote && sweeping) sweepStep();
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  const b2Vec2 at = getPosition();
  // The art needs no turn at centre 90; the area and the base follow the mount, not the moving
  // pointer.
  const auto areaTurn = static_cast<float>(MathUtil::wrapDegrees(centreAngle - 90));
  const auto put = [&](spineDraw::GameDrawable* d, b2Vec2 offset, float turnDegrees) {
    if (!d) return;
    d->update(clock);
    const float turn = turnDegrees * std::numbers::pi_v<float> / 180;
    d->draw(at.x + offset.x, at.y + offset.y, true, false, false, alpha, false, false, true, turn, 0);
  };
  {
    // The hit flash tints the turret, never its radar.
    const EnemyFlashPause noFlash;
    // Both radar parts must be drawn before this block closes, because the flash pause ends with
    // it.
    put(areaDrawable.get(), areaOffset, areaTurn);
    put(pointerDrawable.get(), pointerOffset, pointerAngle - 90);
  }
  // The layer is shared drawing state, so it is put back to 0 once the base is drawn.
  spineDraw::quadBatching.drawLayer = 1;
  put(drawable.get(), baseOffset, areaTurn);
  spineDraw::quadBatching.drawLayer = 0;
  if (common) drawCommon();
}
