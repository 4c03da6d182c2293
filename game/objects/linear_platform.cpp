/*
 * Slides a platform along x between its spawn place and a point a set distance away, resting at
 * both ends. The constructor turns the spawn entry into a travel time, a wait time and an allowed
 * x range. Each tick then finds its place in a repeating cycle from the global game clock, moves
 * the body and carries riders by the same displacement. A switch can send it back to its start
 * through resetToStart, after which tick lines up a new cycle.
 */
#include <cmath>

#include "game/core/game_globals.h"
#include "game/objects/platforms.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

LinearPlatform::LinearPlatform(std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 183;
  takePlatformId();
  world = physicsWorld;
  const bool oneWay = (spawnFlags & 0x40000000) != 0;
  // The body sits at the origin while the fixture holds the outline at its spawn place, so the
  // body's position is the displacement from the start.
  body = makeObjectBody(world, b2_kinematicBody, b2Vec2(0, 0), this);
  addOutlineFixture(body, spawn, spawnOrigin(spawn) + spawnShift(spawn), 1, b2_polygonRadius, false, -1,
                    oneWay ? 0x400 : 0x10, 0xFFFFFFFF, -1);
  if (oneWay && !spawn.outline.empty()) height = spawn.outline[0].y;
  travelTime = spawn.period / levelSpeedFactor();
  waitTime = spawn.period2;
  movesRight = spawn.flag != 0;
  distance = spawn.value;
  // With distance 8 and movesRight false, the end is (-8, 0) and the range runs from -8 to 0.
  endPosition.Set(movesRight ? distance : -distance, 0);
  lowestX = movesRight ? 0 : -distance;
  highestX = movesRight ? distance : 0;
  widthTiles = outlineBox(spawn).widthTiles;
  state = 4;
  visible = true;
  takeChannel(*this, spawn.channel);
  motionFlags = spawnFlags;
  drawable = copyFx(40);
  leftEnd = copyFx(40);
  rightEnd = copyFx(40);
  playIndex(drawable.get(), 25);
  playIndex(leftEnd.get(), 24);
  playIndex(rightEnd.get(), 26);
}

// The right end's index comes first, the reverse of the reading order of the ends on screen.
void LinearPlatform::playEnds(int right, int left) {
  playIndex(rightEnd.get(), right);
  playIndex(leftEnd.get(), left);
}

void LinearPlatform::resetToStart() {
  if (body) {
    body->SetTransform(startPosition, 0);
    if (body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2(0, 0));
  }
  // Clearing this makes the next active tick choose a new cycle start.
  started = false;
  state = 4;
  cycleStart = 0;
}

void LinearPlatform::tick(Room*) {
  if (!body || !switchActive) return;
  const double t = gameClocks.gameClock, P = travelTime, W = waitTime, C = 2 * P + 2 * W;
  const b2Vec2 before = getPosition();
  if (!started) {
    started = true;
    // Motion begins at the next whole multiple of the cycle, so platforms with equal times run in
    // step whenever they were switched on. With P 2000 and W 500 the cycle is 5000, and a first
    // tick at 7300 waits until 10000.
    cycleStart = C > 0 ? (std::floor(t / C) + 1) * C : t;
  }
  if (cycleStart > t || !(C > 0)) return;
  const double u = std::fmod(t - cycleStart, C);
  const float sign = movesRight ? 1.0f : -1.0f;
  // Units per second, as P is in milliseconds: distance 8 over 2000 ms gives 4, or 0.064 in a 16
  // ms frame.
  const float vx = P > 0 ? static_cast<float>(distance / (P / 1000)) : 0.0f;
  if (u < P) {
    if (state != 1) {
      state = 1;
      movesRight ? playEnds(24, 26) : playEnds(26, 24);
    }
    setPosition(b2Vec2(before.x + sign * vx * static_cast<float>(gameClocks.frameStep / 1000), before.y));
  } else if (u < P + W) {
    if (state != 2) {
      state = 2;
      setBodyVelocity(0, 0);
      // Travel adds up frame by frame, so the snap to the exact end removes the drift.
      setPosition(endPosition);
      movesRight ? playEnds(27, 28) : playEnds(28, 27);
    }
  } else if (u < 2 * P + W) {
    if (state != 3) {
      state = 3;
      movesRight ? playEnds(26, 24) : playEnds(24, 26);
    }
    setPosition(b2Vec2(before.x - sign * vx * static_cast<float>(gameClocks.frameStep / 1000), before.y));
  } else if (state != 4 && previousCycleTime < 2 * P + W) {
    // The rest at the start also uses state 2. The previousCycleTime test, not the state, keeps
    // this branch to the first tick of the rest.
    state = 2;
    setBodyVelocity(0, 0);
    setPosition(startPosition);
    movesRight ? playEnds(28, 27) : playEnds(27, 28);
  }
  previousCycleTime = u;
  const float x = getPosition().x;
  if (x < lowestX) {
    body->SetTransform(b2Vec2(lowestX, 0), 0);
  } else if (x > highestX) {
    body->SetTransform(b2Vec2(highestX, 0), 0);
  }
  // This comes after the snap and the clamp, so riders move by what the platform really moved.
  carryRiders(getPosition() - before);
}

int LinearPlatform::onSwitch(int c) {
  // It reacts like the other platforms but reports nothing.
  switchOnChannel(*this, c, 0xFFFFFFFF, [this] { resetToStart(); });
  return 0;
}

void LinearPlatform::draw(double clock, int) {
  if (!switchActive || spawn.outline.size() < 3) return;
  const b2Vec2 p = getPosition();
  const float left = spawn.outline[1].x, right = spawn.outline[2].x, bottom = spawn.outline[1].y;
  const bool batch = currentLevel.themeNumber != 3;
  spineDraw::quadBatching.drawLayer = 1;
  if (drawable) {
    drawable->update(clock);
    // The ends take one tile each: a width of 5 leaves three middle tiles, centred 1.5, 2.5 and
    // 3.5 from the left edge.
    for (int i = 0; i <= widthTiles - 3; ++i)
      drawable->draw(p.x + left + static_cast<float>(i) + 1.5f, p.y + bottom + 0.5f, true, false, false, 1.0f,
                     false, batch, false, 0, 0);
  }
  if (leftEnd) {
    leftEnd->update(clock);
    leftEnd->draw(p.x + left + 0.5f, p.y + bottom + 0.5f, true, false, false, 1.0f, false, batch, false, 0,
                  0);
  }
  if (rightEnd) {
    rightEnd->update(clock);
    rightEnd->draw(p.x + right - 0.5f, p.y + bottom + 0.5f, true, true, false, 1.0f, false, batch, false, 0,
                   0);
  }
  // A recorded touch lasts until the next draw, so contact has to set it anew.
  touchingPlayerId = -1;
  spineDraw::quadBatching.drawLayer = 0;
}
