#include "game/enemies/splode_wall.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

namespace {
b2FixtureDef wallFixture(const b2PolygonShape& shape, bool sensor) {
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1.0f;
  def.isSensor = sensor;
  return def;
}

// An axis-aligned box of the body's coordinates.
b2PolygonShape box(float left, float right, float bottom, float top) {
  const b2Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  b2PolygonShape shape;
  shape.Set(corners, 4);
  return shape;
}
}  // namespace

SplodeWall::SplodeWall(float x, float y, float w, float h, float placementValue, std::int16_t level,
                       ListView<sPlayer> list)
    : EnemyUnit(b2_dynamicBody, 10, x, y, w, h, {placementValue, double(level)}, level), players(list) {
  kindValue = placementValue;
  team = 6;
  attackPower = 1000;
  setMaxHp(500000, false);
  nextActionTime = gameClocks.gameClock;
  actionInterval = 100;
  active = true;
  centredOrigin = true;
  clearFixtures();
  if (body) {
    const b2PolygonShape core = box(-w / 5, w / 5, -h / 3, h / 2.67f);
    addFixture(body, wallFixture(core, false), -1, 0x1, 0);  // it meets nothing
    const b2PolygonShape right = box(w / 2.7f, w / 2.63f, -0.15f * h, 0.9f * h / 2.67f);
    addFixture(body, wallFixture(right, true), 11, 0x1, 0x10);
    const b2PolygonShape left = box(-w / 2.63f, -w / 2.7f, -0.225f * h, 0.9f * h / 2.67f);
    addFixture(body, wallFixture(left, true), 10, 0x1, 0x10);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
}

void SplodeWall::think(float tx, float ty, double clock) {
  setPosition(b2Vec2(tx, ty));
  if (clock > timeBase + getActionTime() + actionInterval) {
    setActionTime(timeBase + getActionTime() + actionInterval);
    actionRequest = 1;
    actionInterval = crt::rand() % 76 + 75;
  }
}

int SplodeWall::act(float, float, double) {
  if (actionRequest != 1) return 0;
  actionRequest = 0;
  const b2Vec2 at = getPosition();
  int n = 5;
  if (players) {
    // The front is 25 units behind the rearmost living player; with nobody
    // alive the fallen players count instead.
    float front = 999999;
    bool anyAlive = false, anyFallen = false;
    for (const sPlayer* p : players) {
      if (!p) continue;
      (p->isAlive() ? anyAlive : anyFallen) = true;
    }
    for (const sPlayer* p : players) {
      if (!p || !(p->x() - 25 < front)) continue;
      if (p->isAlive() || (!anyAlive && anyFallen)) front = p->x() - 25;
    }
    // Bounded before the conversion: a front far away must not overflow n.
    if (at.x - front > 20) n = static_cast<int>(std::min((at.x - front) * 0.25, 1.0e6));
  }
  // Each point of the burst takes two random draws; nothing bursts from the
  // points, but the draws keep the run's random sequence.
  const int count = std::clamp(n, 20, 80);
  for (int i = 0; i < 2 * count; ++i) (void)crt::rand();
  return 21;
}

void SplodeWall::draw(double clock, int) {
  if (firstDrawTime == 0) firstDrawTime = clock;
}
