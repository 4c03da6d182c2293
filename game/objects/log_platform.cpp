/*
 * Runs a column of logs that drop from a top point, vanish at the bottom and come round again
 * above the top. The constructor makes one kinematic body per log, with the platform's own body as
 * log 0. Each tick places every log from the game clock alone, switches it between solid and
 * sensor, and hands the old and new positions to the rider code. Drawing alternates between the
 * logs and the entrance and exit markers from one call to the next.
 */
#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/objects/platforms.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

LogPlatform::LogPlatform(int /*randomBit*/, std::int32_t spawnFlags, SpawnEntry entry)
    : spawn(std::move(entry)) {
  kind = 128;
  takeGearId();
  world = physicsWorld;
  const OutlineBox box = outlineBox(spawn);
  columnWidth = box.widthTiles;
  markerWidth = columnWidth + 1;
  top = spawnOrigin(spawn) + box.mean + spawnShift(spawn);
  body = makeObjectBody(world, b2_kinematicBody, b2Vec2(top.x, top.y + 6), this);
  fallLength = spawn.value != 0 ? spawn.value : 18.0f;
  // The parameter is read as unsigned, so a negative value becomes a huge speed; 0 selects 5.
  const auto speedWord = static_cast<std::uint32_t>(spawn.param);
  fallSpeed = speedWord != 0 ? static_cast<float>(speedWord) : 5.0f;
  logInterval = spawn.period != 0 ? static_cast<float>(spawn.period) : 2000.0f;
  // The defaults give 18 / 5 = 3.6, rounded up to 4 logs. The upper limit of 12 matches the arrays
  // that tick fills.
  logCount = static_cast<std::int32_t>(std::clamp(std::ceil(fallLength / fallSpeed), 4.0f, 12.0f));
  for (int k = 1; k < logCount; ++k) {
    // Quarter turns in radians: log 1 starts to the left of the top point, log 2 below it. These
    // places hold until tick puts the logs in the column.
    const float a = 90.0f * static_cast<float>(k) * 0.017453292f;
    logs[static_cast<std::size_t>(k - 1)] =
        makeObjectBody(world, b2_kinematicBody, top + ringRadius * b2Vec2(-std::sin(a), std::cos(a)), this);
  }
  for (int k = 0; k < logCount; ++k)
    addOutlineFixture(logBody(k), spawn, -box.mean, 1, 0.01f, false, -1, 0x10, 0xFFFFFFEF, 0);
  visible = true;
  motionOrigin = 0;
  takeChannel(*this, spawn.channel);
  motionFlags = spawnFlags;
  onSwitch(0);
  drawable = copyFx(150);
  leftPiece = copyFx(150);
  rightPiece = copyFx(150);
  playNamed(drawable.get(), "middle");
  playNamed(leftPiece.get(), "left");
  playNamed(rightPiece.get(), "right");
  const char* names[6] = {"entranceleft", "entrancemiddle", "entranceright",
                          "exitleft",     "exitmiddle",     "exitright"};
  // The order matters to draw, which takes markers 0 to 2 as the entrance and 3 to 5 as the exit.
  for (std::size_t i = 0; i < markers.size(); ++i) {
    markers[i] = copyFx(150);
    playNamed(markers[i].get(), names[i]);
  }
}

LogPlatform::~LogPlatform() {
  for (b2Body*& log : logs)
    if (log && world) world->DestroyBody(log), log = nullptr;
}

// Milliseconds of each cycle a log spends unseen above the top. At speed 5, length 18 and a cycle
// of 8000, it travels 40, so (40 - 18) / 5 * 1000 = 4400 are hidden and 3600 visible.
float LogPlatform::hiddenTime() const {
  const float travelled = fallSpeed * cycleTime() / 1000;
  return (travelled - fallLength) / fallSpeed * 1000;
}

b2Fixture* LogPlatform::tick() {
  const double now = gameClocks.gameClock;
  const float T = cycleTime();
  const float D = fallSpeed * T / 1000;
  const float H = hiddenTime();
  markerAnchor = top;
  if (!anchored) {
    // Rounding down to a whole cycle keeps platforms with equal cycles in step.
    motionOrigin = T > 0 ? std::floor(now / T) * T : now;
    anchored = true;
  }
  if (!(T > 0)) return nullptr;
  std::array<b2Vec2, 12> after{};
  std::array<bool, 12> present{};
  for (int k = 0; k < logCount; ++k) {
    b2Body* log = logBody(k);
    if (!log) continue;
    // Log k runs k intervals late. Early on the phase can be negative, which counts as hidden and
    // places the log still higher above the top.
    const double phase =
        std::fmod(now - motionOrigin - static_cast<double>(static_cast<float>(k) * logInterval), T);
    const bool hidden = phase <= H;
    // The log is touched when its state changes, not on each tick.
    if (b2Fixture* f = log->GetFixtureList(); f && f->IsSensor() != hidden) {
      log->SetAwake(true);
      f->SetSensor(hidden);
    }
    previousLog[static_cast<std::size_t>(k)] = log->GetPosition();
    // With the numbers given at hiddenTime, phase 4400 puts the log exactly at the top and phase
    // 8000 puts it 18 below. It then jumps to 22 above, where it is a sensor again.
    log->SetTransform(b2Vec2(top.x, top.y + (D - fallLength) - static_cast<float>(phase / 1000) * fallSpeed),
                      0);
    after[static_cast<std::size_t>(k)] = log->GetPosition();
    present[static_cast<std::size_t>(k)] = true;
  }
  carryGearRiders(gearId, previousLog.data(), after.data(), present.data(), logCount, true);
  return nullptr;
}

void LogPlatform::draw(double clock, int) {
  if (!switchActive) return;
  if (drawable) drawable->update(clock);
  for (spineDraw::GameDrawable* d : {drawable.get(), leftPiece.get(), rightPiece.get()})
    if (d) d->offsetX = 0, d->offsetY = 0.4f;
  const auto row = [clock](spineDraw::GameDrawable* left, spineDraw::GameDrawable* middle,
                           spineDraw::GameDrawable* right, float x, float y, int w) {
    // The row is centred on x: a width of 4 puts the ends at -1.5 and 1.5 and the middles at -0.5
    // and 0.5.
    const float half = static_cast<float>(w) / 2;
    if (middle && w > 2) {
      for (int i = 0; i <= w - 3; ++i)
        middle->draw(x + 1.5f - half + static_cast<float>(i), y, true, false, false, 1.0f, false, true, false,
                     0, 0);
    }
    if (left) {
      left->update(clock);
      left->draw(x + 0.5f - half, y, true, false, false, 1.0f, false, true, false, 0, 0);
    }
    if (right) {
      right->update(clock);
      right->draw(x + half - 0.5f, y, true, false, false, 1.0f, false, true, false, 0, 0);
    }
  };
  if (drawPass) {
    spineDraw::quadBatching.drawLayer = 2;
    for (int k = 0; k < logCount; ++k) {
      b2Body* log = logBody(k);
      const b2Fixture* f = log ? log->GetFixtureList() : nullptr;
      // A sensor log is in the hidden part of its cycle, so it is not drawn.
      if (!f || f->IsSensor()) continue;
      const b2Vec2 p = log->GetPosition();
      row(leftPiece.get(), drawable.get(), rightPiece.get(), p.x, p.y - 0.5f, columnWidth);
    }
    spineDraw::quadBatching.drawLayer = 0;
  } else {
    row(markers[0].get(), markers[1].get(), markers[2].get(), markerAnchor.x, markerAnchor.y, markerWidth);
    row(markers[3].get(), markers[4].get(), markers[5].get(), markerAnchor.x, markerAnchor.y - fallLength,
        markerWidth);
  }
  // One call draws the logs and the next the markers, so both show only if draw is called twice
  // per frame. A switched-off platform returns early and keeps its turn.
  drawPass = !drawPass;
}
