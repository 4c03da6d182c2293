/*
 * Builds a conveyor belt from a spawn entry and draws it as a row of middle tiles between two end
 * pieces. The constructor sets up the body, speed, channel and three drawables; draw then works
 * from the outline's corners and shows nothing while the belt is switched off.
 */
#include "game/core/game_globals.h"
#include "game/objects/platforms.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"

Belt::Belt(std::uint8_t dir, std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 188;
  world = physicsWorld;
  const OutlineBox box = outlineBox(spawn);
  // The body sits at the middle of the outline; the fixture is shifted back by the same mean, so
  // the shape still lies where the outline was placed.
  spawnPosition = spawnOrigin(spawn) + box.mean + spawnShift(spawn);
  widthTiles = box.widthTiles;
  body = makeObjectBody(world, b2_kinematicBody, spawnPosition, this);
  // A belt does not collide with other platform surfaces.
  addOutlineFixture(body, spawn, -box.mean, 1, b2_polygonRadius, false, -1, 0x10, 0xFFFFFFEF, 0);
  visible = true;
  speed = runValues.beltSlowing ? 0.66667f : 1.0f;
  motionFlags = spawnFlags;
  direction = dir;
  takeChannel(*this, spawn.channel);
  motionOrigin = 0;
  onSwitch(0);
  // Separate copies, because the three parts play different animations.
  drawable = copyFx(26);
  leftEnd = copyFx(26);
  rightEnd = copyFx(26);
  playNamed(drawable.get(), animName("middle"));
  playNamed(leftEnd.get(), animName("leftend"));
  playNamed(rightEnd.get(), animName("rightend"));
}

void Belt::draw(double clock, int) {
  // Corners 1 and 2 are read below, so at least three points are needed.
  if (!switchActive || spawn.outline.size() < 3) return;
  const float left = spawn.outline[1].x, right = spawn.outline[2].x, bottom = spawn.outline[1].y;
  const bool batch = currentLevel.themeNumber != 3;
  for (spineDraw::GameDrawable* d : {drawable.get(), leftEnd.get(), rightEnd.get()})
    if (d) d->setTimeScale(0.0019f, 0);
  spineDraw::quadBatching.drawLayer = 1;
  if (drawable) {
    drawable->update(clock);
    // The ends take one tile each: a width of 5 draws middles at left + 1.5, 2.5 and 3.5, a width
    // of 2 none.
    for (int i = 0; i <= widthTiles - 3; ++i)
      drawable->draw(left + static_cast<float>(i) + 1.5f, bottom + 0.5f, true, false, false, 1.0f, false,
                     batch, false, 0, 0);
  }
  if (leftEnd) {
    leftEnd->update(clock);
    leftEnd->draw(left + 0.5f, bottom + 0.5f, true, false, false, 1.0f, false, batch, false, 0, 0);
  }
  if (rightEnd) {
    rightEnd->update(clock);
    rightEnd->draw(right - 0.5f, bottom + 0.5f, true, false, false, 1.0f, false, batch, false, 0, 0);
  }
  // The layer is shared state, so it is put back for whatever draws next.
  spineDraw::quadBatching.drawLayer = 0;
}
