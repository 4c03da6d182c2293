/*
 * Runs a block that comes and goes on a fixed period by switching the collision mask of its
 * kinematic body. tick places the game clock within the period and starts the matching animation,
 * and the block turns solid once the drawable reports animation 10. Since draw is what updates the
 * drawable here, becoming solid depends on drawing as well as on ticking.
 */
#include <cmath>

#include "game/core/game_globals.h"
#include "game/objects/blocks.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/world/world_lists.h"

PathBlock::PathBlock(std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 186;
  world = physicsWorld;
  const OutlineBox box = outlineBox(spawn);
  widthTiles = box.widthTiles;
  heightTiles = box.heightTiles;
  height = static_cast<float>(heightTiles);
  width = static_cast<float>(widthTiles);
  home = spawnOrigin(spawn) + box.mean + spawnShift(spawn);
  body = makeObjectBody(world, b2_kinematicBody, home, this);
  addOutlineFixture(body, spawn, -box.mean, 1, 0.01f, false, -1, 0x10, 0, 2);
  passShots = spawn.param != 0;
  offsetQuarters = spawn.value;
  period = spawn.period;
  visible = true;
  takeChannel(*this, spawn.channel);
  // A block on a channel ignores its entry's period. With 3000 it starts to appear at 1250 ms,
  // idles from 1500, starts to vanish at about 1812 and is passable at about 2512.
  if (switchChannel != 0) period = 3000;
  motionFlags = spawnFlags;
  motionOrigin = 0;
  setup();
  drawable = copyFx(136);
  if (drawable) {
    drawable->playAnimationIndex(4, false, 0);
    drawable->setTimeScale(0.0005f, 0);
  }
}

PathBlock::~PathBlock() = default;

std::unique_ptr<Mesh> PathBlock::outlineQuad(const SpawnEntry& e) {
  if (e.outline.size() < 4) return nullptr;
  // Corners 0-3 go out to the upper left, lower left, lower right and upper right.
  constexpr float kOut = 0.515625f;
  const float dx[4] = {-kOut, -kOut, kOut, kOut}, dy[4] = {kOut, -kOut, -kOut, kOut};
  const float us[4] = {0, 0, 1, 1}, vs[4] = {1, 0, 0, 1};
  float xs[4], ys[4];
  for (int i = 0; i < 4; ++i) {
    xs[i] = e.outline[static_cast<std::size_t>(i)].x + dx[i];
    ys[i] = e.outline[static_cast<std::size_t>(i)].y + dy[i];
  }
  return makeFlatQuad(xs, ys, us, vs, -1);
}

int PathBlock::tick(Room*) {
  const double now = gameClocks.gameClock;
  if (!switchActive) {
    if (initialOffPending) {
      initialOffPending = false;
      solid = false;
      setBodyMask(body, 0);
      playIndex(drawable.get(), 3);
    }
    return 0;
  }
  if (!started) {
    started = true;
    motionOrigin = now;
  }
  // A block without a period never comes.
  if (!(period > 0)) return 0;
  // The offset counts quarter periods. With a period of 4000 and an offset of 1, t is -500 at 500
  // ms; fmod keeps the sign, so no window matches until the offset has passed.
  const auto t = static_cast<float>(std::fmod((now - motionOrigin) - offsetQuarters * period * 0.25, period));
  const auto P = static_cast<float>(period);
  // Without a drawable this stays 0, so the block never turns solid.
  const int current = drawable ? drawable->currentAnimation(0) : 0;
  int result = 0;
  if (current != 2 && current != 10 && t >= P * 0.41666666f && t < P * 0.5f) playIndex(drawable.get(), 2);
  if (current == 10 && !solid) {
    solid = true;
    result = 1;
    setBodyMask(body, solidMask());
  }
  if (solid && current != 1 && t >= P * 0.5f && t < P * 0.60415f) playIndex(drawable.get(), 1);
  // The block stays solid for 700 ms after vanishing starts. Clearing solid also keeps animation 4
  // from being started again in the rest of the period.
  if (solid && t >= P * 0.60415f + 700) {
    solid = false;
    setBodyMask(body, 0);
    return 2;
  }
  if (current != 4 && solid && t >= P * 0.60415f) playIndex(drawable.get(), 4);
  return result;
}

int PathBlock::onSwitch(int c) {
  const int result = switchBlockOnChannel(*this, c, solid);
  if (result == 1) playIndex(drawable.get(), 3);
  return result;
}

void PathBlock::draw(double clock, int) {
  if (!drawable) return;
  drawable->update(clock);
  const b2Vec2 p = getPosition();
  drawable->draw(p.x, p.y, true, false, false, 1.0f, false, !alphaTestSwitch, false, 0, 0);
}
