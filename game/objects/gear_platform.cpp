/*
 * Moves and draws a gear: up to four platforms or spiked pieces that circle a centre, which may
 * itself travel to and fro between two points. The constructor decodes the spawn entry into
 * pieces, path and periods. On each tick the centre and angle are derived from the game clock, the
 * kinematic bodies are placed directly, and riders are carried along by the same displacement.
 * Drawing reads the centre and body positions the tick left behind, so the tick has to come first.
 * Piece 0 is kept in body and pieces 1 to 3 in arms, and any of them may be absent.
 */
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/platforms.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/contact_listener.h"
#include "game/world/world_lists.h"

namespace {
constexpr float kDegrees = 0.017453292f;
}  // namespace

GearPlatform::GearPlatform(bool turnsClockwise, std::int32_t spawnFlags, SpawnEntry entry)
    : spawn(std::move(entry)) {
  kind = 126;
  takeGearId();
  world = physicsWorld;
  hazard = (spawnFlags & 0x1000000) != 0;
  clockwise = turnsClockwise;
  const OutlineBox box = outlineBox(spawn);
  const b2Vec2 c = spawnOrigin(spawn) + box.mean + spawnShift(spawn);
  // One number holds two values: the quotient by 90 is the travel direction in quarter turns, the
  // remainder the bits of the pieces. For example, 95 gives t = 1, upward along y, and mask 5,
  // which creates pieces 1 and 3.
  const auto param = static_cast<std::uint32_t>(spawn.param);
  const std::uint32_t t = param / 90;
  platformMask = static_cast<std::int32_t>(param % 90);
  if (t == 1) vertical = true;
  if (t == 2) directionSign = false;
  if (t == 3) directionSign = false, vertical = true;
  startPoint.Set(hazard ? c.x + 0.5f : c.x - 0.5f, c.y - 0.5f);
  centre = startPoint;
  travelDistance = spawn.value;
  stationary = travelDistance == 0;
  // endPoint follows this angle, while travel() goes by vertical and directionSign, so the two
  // must agree: t = 3 is 270 degrees here and a vertical path with negative sign there.
  const float a = static_cast<float>(t) * 90.0f * kDegrees;
  endPoint = startPoint + travelDistance * b2Vec2(std::cos(a), std::sin(a));
  travelTime = static_cast<float>(spawn.period);
  // A travel cycle without length has no phase: such a gear only turns.
  if (!(2.0 * travelTime + 2000.0 > 0)) stationary = true;
  // A period of 0 falls back to 8000 ms, which also keeps tick() from dividing by zero.
  rotationPeriod = spawn.period2 != 0 ? static_cast<float>(spawn.period2) : 8000.0f;
  piecePresent = {(platformMask & 2) != 0, (platformMask & 4) != 0, (platformMask & 8) != 0,
                  (platformMask & 1) != 0};
  for (int k = 0; k < 4; ++k) {
    if (!piecePresent[static_cast<std::size_t>(k)]) continue;
    const float angle = 90.0f * static_cast<float>(k) * kDegrees;
    // Seen from the centre, piece 0 is above, 1 to the left, 2 below and 3 to the right, each 6
    // units away. The first tick replaces these positions.
    const b2Vec2 at = k == 0 ? b2Vec2(c.x, c.y + 6) : c + b2Vec2(-6 * std::sin(angle), 6 * std::cos(angle));
    b2Body* piece = makeObjectBody(world, b2_kinematicBody, at, this);
    addOutlineFixture(piece, spawn, -box.mean, hazard ? 0.8f : 1.0f, 0.01f, hazard, -1, 0x10, 0xFFFFFFEF, -5);
    if (k == 0) {
      body = piece;
    } else {
      arms[static_cast<std::size_t>(k - 1)] = piece;
    }
  }
  takeChannel(*this, spawn.channel);
  motionFlags = spawnFlags;
  onSwitch(0);
  WheelArt art = makeWheelArt(hazard, 146, "idle", 0.45f);
  drawable = std::move(art.piece);
  connector = std::move(art.connector);
  wheel = std::move(art.wheel);
  floatValue50 = 9999;
}

WheelArt makeWheelArt(bool hazard, int hazardFx, const char* hazardState, float platformOffsetY) {
  WheelArt art;
  art.connector = copyFx(145);
  if (hazard) {
    art.piece = copyFx(hazardFx);
    playNamed(art.piece.get(), hazardState);
  } else {
    art.piece = copyFx(145);
    playNamed(art.piece.get(), "platform");
    // copyFx may yield nothing, so the piece is checked before its offsets are set. Only plain
    // platforms use platformOffsetY.
    if (art.piece) art.piece->offsetX = 0, art.piece->offsetY = platformOffsetY;
  }
  playNamed(art.connector.get(), hazard ? "hazardconnector" : "connector");
  art.wheel = copyFx(149);
  playNamed(art.wheel.get(), "idle");
  return art;
}

// Destroys pieces 1 to 3 only; body, which holds piece 0, is not touched here.
GearPlatform::~GearPlatform() {
  for (b2Body*& arm : arms)
    if (arm && world) world->DestroyBody(arm), arm = nullptr;
}

// Piece 0 may be missing from the mask, so the first existing arm stands in. With no pieces at all
// the result is null.
b2Body* GearPlatform::getBody() const {
  if (body) return body;
  for (b2Body* arm : arms)
    if (arm) return arm;
  return nullptr;
}

// A cycle is the way out, 1000 ms of rest, the way back and another 1000 ms of rest. With T = 3000
// it lasts 8000 ms: out until 3000, at endPoint until 4000, back until 7000, then at startPoint.
void GearPlatform::travel(double clock, bool anchoring) {
  const float T = travelTime;
  const double cycle = 2.0 * T + 2000.0;
  const auto phase = static_cast<float>(std::fmod(clock - motionOrigin, cycle));
  const float speed = travelDistance / (T / 1000);
  const float dt = static_cast<float>(gameClocks.frameStep);
  const auto along = [this](float step) {
    if (!vertical) return b2Vec2(step, 0);
    return b2Vec2(step * std::cos(1.5707964f), step * std::sin(1.5707964f));
  };
  bool moving = false;
  if (phase < T) {
    travelState = 1;
    const float s = directionSign ? 1.0f : -1.0f;
    // The anchoring call computes the centre from the phase, so a gear can start in mid-path;
    // later calls add one frame's step. With distance 6 and T = 3000, phase 1500 puts it 3 units
    // along.
    centre = anchoring ? startPoint + along(speed * s / 1000 * phase) : centre + along(speed * s / 1000 * dt);
    moving = true;
  } else if (phase < T + 1000) {
    if (travelState != 2) {
      travelState = 2;
      if (body) body->SetLinearVelocity(b2Vec2(0, 0));
      // Setting the exact end point discards the error that the summed frame steps have built up.
      centre = endPoint;
    }
  } else if (phase < 2 * T + 1000) {
    travelState = 3;
    const float s = directionSign ? -1.0f : 1.0f;
    centre = anchoring ? endPoint + along(speed * s / 1000 * (phase - (T + 1000)))
                       : centre + along(speed * s / 1000 * dt);
    moving = true;
  } else if (travelState != 4 && lastPhase < 2 * T + 1000) {
    travelState = 4;
    if (body) body->SetLinearVelocity(b2Vec2(0, 0));
    centre = startPoint;
  }
  if (moving) {
    if (moveSoundIdle) {
      // The handle is kept because the sound follows the centre until the gear rests. The member's
      // name hides the free function moveSound, hence the :: in the other branch.
      moveSound = startSound(439, centre.x, centre.y);
      moveSoundIdle = false;
      queueSoundAt(440, centre.x, centre.y);
    } else {
      ::moveSound(moveSound, centre.x, centre.y);
    }
  } else if (!moveSoundIdle) {
    stopSound(moveSound);
    moveSoundIdle = true;
    queueSoundAt(441, centre.x, centre.y);
  }
  lastPhase = phase;
}

void GearPlatform::tick() {
  const double clock = gameClocks.gameClock;
  if (rotationSound == 0) rotationSound = startSound(442, centre.x, centre.y);
  if (stationary) {
    centre = startPoint;
  } else {
    const bool anchoring = !anchored;
    if (anchoring) {
      const double cycle = 2.0 * travelTime + 2000.0;
      // Rounding down to a whole cycle keeps gears with equal cycles in step, whenever each first
      // ticks. With a cycle of 8000 and clock 20500 the origin is 16000 and the phase 4500.
      motionOrigin = std::floor(clock / cycle) * cycle;
      anchored = true;
    }
    travel(clock, anchoring);
  }
  if (centre.x != lastCentre.x || centre.y != lastCentre.y) lastCentre = centre;
  angleNow = static_cast<float>(std::fmod(clock - motionOrigin, rotationPeriod) / rotationPeriod * 360.0);
  if (wheel) wheel->setRootRotation(clockwise ? angleNow : -angleNow);
  if (hazard && drawable) drawable->setRootRotation(0);
  std::array<b2Vec2, 4> now{};
  for (int k = 0; k < 4; ++k) {
    b2Body* piece = pieceBody(k);
    // Has to be read before the next loop moves the bodies, because the riders are carried by the
    // difference between old and new positions.
    previousPiece[static_cast<std::size_t>(k)] = piece ? piece->GetPosition() : b2Vec2(0, 0);
  }
  const float g = clockwise ? -1.0f : 1.0f;
  for (int k = 0; k < 4; ++k) {
    b2Body* piece = pieceBody(k);
    if (!piece) continue;
    const float theta = g * (angleNow + 90.0f * static_cast<float>(k)) * kDegrees;
    // The rotation stays 0, so platforms remain level while circling. SetTransform gives a body no
    // velocity, so friction would not take riders along; carryGearRiders does that.
    piece->SetTransform(centre + b2Vec2(-armLength * std::sin(theta), armLength * std::cos(theta)), 0);
    now[static_cast<std::size_t>(k)] = piece->GetPosition();
  }
  std::array<bool, 4> present{};
  for (int k = 0; k < 4; ++k) present[static_cast<std::size_t>(k)] = pieceBody(k) != nullptr;
  carryGearRiders(gearId, previousPiece.data(), now.data(), present.data(), 4, false);
  if (!hazard) return;
  // A spiked piece sweeping through solid ground hurts nobody there.
  for (int k = 0; k < 4; ++k) {
    b2Body* piece = pieceBody(k);
    if (!piece) continue;
    const b2Vec2 p = piece->GetPosition();
    GearHazardCollisionQuery query(piece);
    b2AABB box;
    box.lowerBound.Set(p.x - 0.5f, p.y - 1.5f);
    box.upperBound.Set(p.x + 0.5f, p.y + 0.5f);
    piece->GetWorld()->QueryAABB(&query, box);
    // Decided afresh at each tick: a piece that has left the ground gets back the mask it was
    // created with.
    setBodyMask(piece, query.found ? 0 : 0xFFFFFFEF);
  }
}

// One call draws only half of a plain gear, and drawPass flips at the end: the wheel in one call,
// connectors and pieces in the next. A spiked gear draws its wheel in both.
void GearPlatform::draw(double clock, int) {
  if (!switchActive) return;
  spineDraw::quadBatching.drawLayer = 1;
  if (!drawPass || hazard) {
    spineDraw::quadBatching.drawLayer = 2;
    if (wheel) {
      wheel->update(clock);
      wheel->draw(centre.x, centre.y, true, false, false, 1.0f, false, true, false, 0, 0);
    }
  }
  if (drawPass) {
    if (connector) connector->update(clock);
    for (int k = 0; k < 4 && connector; ++k) {
      b2Body* piece = pieceBody(k);
      if (!piece) continue;
      const b2Vec2 d = normalised(piece->GetPosition() - centre);
      connector->setRootRotation(-directionDegrees(d));
      // One connector drawable serves all arms; it is turned to the arm's direction and drawn 3, 4
      // and 5 units from the centre.
      for (int i = 3; i <= 5; ++i) {
        const b2Vec2 at = centre + static_cast<float>(i) * d;
        connector->draw(at.x, at.y, true, false, false, 1.0f, false, true, false, 0, 0);
      }
    }
    if (drawable) {
      drawable->offsetX = 0, drawable->offsetY = 0.4f;
      spineDraw::quadBatching.drawLayer = 3;
      drawable->update(clock);
      const b2Vec2 shift = hazard ? b2Vec2(0.1f, -0.45f) : b2Vec2(0, -0.35f);
      for (int k = 0; k < 4; ++k)
        if (b2Body* piece = pieceBody(k)) {
          const b2Vec2 at = piece->GetPosition() + shift;
          drawable->draw(at.x, at.y, true, false, false, 1.0f, false, currentLevel.themeNumber != 3, false, 0,
                         0);
        }
    }
    spineDraw::quadBatching.drawLayer = 0;
  }
  spineDraw::quadBatching.drawLayer = 0;
  drawPass = !drawPass;
}
