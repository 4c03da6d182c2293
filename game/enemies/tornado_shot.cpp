#include "game/enemies/tornado_shot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/shot_kinds.h"
#include "game/core/sound_system.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"

namespace {
constexpr int kEnemyLaunchSound = 459, kPlayerLaunchSound = 353, kEnemyEndSound = 460, kPlayerEndSound = 355;

// The kind's sensor is the only eight-cornered sensor of the body (its foot
// is a box).
b2Fixture* streamSensor(b2Body* body) {
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (f->IsSensor() && f->GetType() == b2Shape::e_polygon &&
        static_cast<const b2PolygonShape*>(f->GetShape())->m_count == 8)
      return f;
  return nullptr;
}

// Half the length of the sensor along the column (the body's y).
float halfLength(const b2Fixture* f) {
  const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
  float half = 0;
  for (int i = 0; i < shape->m_count; ++i) half = std::max(half, std::fabs(shape->m_vertices[i].y));
  return half;
}
}  // namespace

TornadoShot::TornadoShot(sUnit* owner, bool sideways, double spawnTime, int id, int variantArg)
    : sBullet(owner ? owner->world : nullptr, owner, kKind, id, variantArg, spawnTime), horizontal(sideways) {
  // The peer rebuilds the column's direction from the first value of its spawn line.
  peerValuesA[0] = horizontal ? 0 : 1;
  whirlCount = kMaxWhirls;
  if (variant != 0) {
    whirlCount = 3;
    outroName = "whirlvoidoutro";
  }
  for (int i = 0; i < whirlCount; ++i) {
    auto& w = whirls[static_cast<std::size_t>(i)];
    w = copyFx(variant != 0 ? 224 : 216);
    if (!w) continue;
    w->playAnimation(variant != 0 ? "whirlvoidintro" : "start", false);
    if (variant == 0 && !horizontal) w->setRootRotation(-90);
  }
  startTime = spawnTime;
  launchTime = spawnTime;
  angle = 0;
  // An augmented tornado weapon lays its whirls out in a line.
  animated = !(owner && owner->hasEquipped(kShotTornado, kShotGearOrb));
  drift.SetZero();
  const b2Vec2 at = getPosition();
  queueSoundAt(isEnemySide() ? kEnemyLaunchSound : kPlayerLaunchSound, at.x, at.y);
  // A shot that is not held strikes from its first update: as far as it shows.
  matchReach();
}

int TornadoShot::whirlsOut(double clock) const {
  const double spacing = animated ? 50 : 20;
  int out = 0;
  while (out < whirlCount && clock > launchTime + out * spacing) ++out;
  return out;
}

void TornadoShot::matchReach() {
  // Held it has no fixtures; ended it strikes no one (and builds nothing more).
  // A player's tornado keeps its whole column: what a player must see before
  // it hurts is a foe's stream.
  if (!body || held || animationIndex == 4 || !isEnemySide()) return;
  b2Fixture* sensor = streamSensor(body);
  if (sensor && !streamFilterKnown) {
    streamFilterKnown = true;
    streamCategory = fixtureCategory(sensor);
    streamMask = fixtureMask(sensor);
    streamGroup = fixtureGroup(sensor);
  }
  if (!streamFilterKnown) return;
  const int out = whirlsOut(gameClocks.gameClock);
  float half = height / 2;
  if (animated && out < whirlCount) {
    // Each whirl out lies 1.5 further along (three times that for the void
    // variant's upright column), and is as thick as the column.
    const float step = variant != 0 && !horizontal ? 4.5f : 1.5f;
    half = out == 0 ? 0 : std::min(half, step * static_cast<float>(out - 1) + width / 2);
  }
  if (sensor && std::fabs(halfLength(sensor) - half) < 1e-4f) return;
  if (sensor) destroyFixture(body, sensor);
  if (half <= 0 || width <= 0) return;
  const float w = width, h = 2 * half;
  const b2Vec2 points[8] = {{-w / 2, h / 3}, {-w / 2, -h / 3}, {-w / 3, -h / 2}, {w / 3, -h / 2},
                            {w / 2, -h / 3}, {w / 2, h / 3},   {w / 3, h / 2},   {-w / 3, h / 2}};
  b2PolygonShape shape;
  shape.Set(points, 8);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  def.friction = 0.2f;
  def.density = 1.0f;
  addFixture(body, def, -1, streamCategory, streamMask, streamGroup);
}

int TornadoShot::aimByInput(bool up, bool down, bool left, bool, bool upLeft, bool upRight, bool downLeft,
                            bool downRight, int) {
  int a = 0, code = 0;
  if (downLeft)
    a = 225, code = 3;
  else if (downRight)
    a = 315, code = 3;
  else if (upRight)
    a = 45, code = 2;
  else if (upLeft)
    a = 135, code = 2;
  else if (up)
    a = 90, code = 1;
  else if (left)
    a = 180;
  else if (down)
    a = 270, code = 4;
  animated = false;
  const double r = a * std::numbers::pi / 180;
  const b2Vec2 d(static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)));
  drift = 2.0f * d;
  if (body) body->SetTransform(body->GetPosition() + 12.0f * d, static_cast<float>(r + std::numbers::pi / 2));
  return code;
}

void TornadoShot::draw(double clock, int) {
  applyLight();
  const b2Vec2 at = getPosition();
  const double spacing = animated ? 50 : 20;
  bool firstEnded = false;
  for (int i = 0; i < whirlCount; ++i) {
    spineDraw::GameDrawable* w = whirls[static_cast<std::size_t>(i)].get();
    if (!w || !(clock > launchTime + i * spacing)) continue;
    const bool ended = w->update(clock - i * spacing);
    if (i == 0) firstEnded = ended;
    if (animated) {
      b2Vec2 o =
          horizontal ? b2Vec2(1.5f * static_cast<float>(i), 0) : b2Vec2(0, 1.5f * static_cast<float>(i));
      if (variant != 0) o.y *= 3;
      w->draw(at.x + o.x, at.y + o.y, true, flipped, aiming, 1, false, false, false, 0, 0);
      if (i > 0) w->draw(at.x - o.x, at.y - o.y, true, flipped, aiming, 1, false, false, false, 0, 0);
    } else {
      const b2Vec2 p = at + static_cast<float>(i - 5) * drift;
      w->draw(p.x, p.y, true, flipped, aiming, 1, false, false, false, 0, 0);
    }
  }
  resetColorShift();
  resetColorTint();
  if (firstEnded) markDead(clock);
}

void TornadoShot::die(int deathKind) {
  if (deathKind == animationIndex) return;
  animationIndex = 4;
  for (int i = 0; i < whirlCount; ++i)
    if (auto& w = whirls[static_cast<std::size_t>(i)]) w->playAnimation(outroName, false);
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      setFixtureMask(f, fixtureMask(f) & ~0x2u);
  if (loopSound) ::stopSound(loopSound);
  loopSound = 0;
  queueSound(isEnemySide() ? kEnemyEndSound : kPlayerEndSound);
}
