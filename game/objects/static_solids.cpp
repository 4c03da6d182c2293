/*
 * Builds level solids from spawn entries: a kinematic platform, a static polygon whose flags
 * choose its collision, and a block that can turn solid and passable. Every constructor places its
 * outline by the entry's origin and shift, and those that make a body pass themselves along with
 * it. A polygon that isn't an object gets no body and serves only as a picture. The phase block
 * starts passable; solidify(), dissolve() and onSwitch() then change its collision mask and solid
 * state together, and draw() picks the colours from that state.
 */
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/level/tile_art.h"
#include "game/objects/blocks.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

Statplat::Statplat(std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 1;
  world = physicsWorld;
  const OutlineBox box = outlineBox(spawn);
  body = makeObjectBody(world, b2_kinematicBody, spawnOrigin(spawn) + box.mean + spawnShift(spawn), this);
  // The body stands at the mean of the outline's box, so the outline is moved back by that mean to
  // end up where the entry put it. The mask leaves out 0x10, the platform's own category, so it
  // doesn't collide with terrain.
  addOutlineFixture(body, spawn, -box.mean, 1, b2_polygonRadius, false, -1, 0x10, 0xFFFFFFEF, 0);
  motionFlags = spawnFlags;
  takeChannel(*this, spawn.channel);
  visible = true;
  onSwitch(0);
}

namespace {
// A fan of the outline as quads (0, i, i + 1, i + 2), the last one closed
// on its own third corner, so that the quad index order draws the fan's
// triangles; the texture spans the outline's box.
std::unique_ptr<Mesh> outlineMesh(const std::vector<TilePoint>& outline) {
  if (outline.size() < 3) return nullptr;
  float minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
  for (const TilePoint& p : outline) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // An outline without width or height would divide by zero below, so its extent counts as 1.
  const float w = maxX > minX ? maxX - minX : 1, h = maxY > minY ? maxY - minY : 1;
  const auto vertex = [&](const TilePoint& p) {
    Vertex v{};
    v.x = p.x, v.y = p.y, v.z = 0;
    v.nx = 0, v.ny = 0, v.nz = -1;
    // Height is measured down from the top, so v is 0 at maxY and 1 at minY.
    v.u = (p.x - minX) / w, v.v = (maxY - p.y) / h;
    return v;
  };
  std::vector<Vertex> quads;
  const std::size_t n = outline.size();
  // Each quad covers two triangles of the fan, hence the step of 2. Five corners give (0, 1, 2, 3)
  // and (0, 3, 4, 4), the second with its last corner repeated; six give (0, 1, 2, 3) and (0, 3,
  // 4, 5).
  for (std::size_t i = 1; i + 1 < n; i += 2) {
    quads.push_back(vertex(outline[0]));
    quads.push_back(vertex(outline[i]));
    quads.push_back(vertex(outline[i + 1]));
    quads.push_back(vertex(outline[std::min(i + 2, n - 1)]));
  }
  return makeMesh(quads.data(), static_cast<int>(quads.size()));
}
}  // namespace

sPolygon::sPolygon(std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 1;
  world = physicsWorld;
  motionFlags = spawnFlags;
  const b2Vec2 shift = spawnOrigin(spawn) + spawnShift(spawn);
  // The mesh keeps the outline's own coordinates, and draw() adds the position through the World
  // matrix.
  if (!spawn.isObject) {
    storedX = shift.x, storedY = shift.y;
    // Only a bodiless piece stays visible, so only it needs its mesh.
    if (textureHolder() >= 0) mesh = outlineMesh(spawn.outline);
    return;
  }
  const auto flags = static_cast<std::uint32_t>(spawnFlags);
  std::uint32_t category = 0x10, mask = 0xFFFFFFFF;
  float friction = 0.3f;
  bool sensor = false;
  // The first matching bit wins, so 0x10000000 takes precedence over 0x40000000, and that over
  // 0x80000000.
  if (flags & 0x10000000) {
    category = 0x200;
  } else if (flags & 0x40000000) {
    category = 0x400;
    if (!spawn.outline.empty()) height = spawn.outline[0].y;
  } else if (flags & 0x80000000) {
    // A room seal is the solid of every chunk tile and the wall between
    // rooms: it also takes the terrain bit, which shots' feet, the units'
    // wall and floor sensors and the sight and floor probes look for, so
    // that nothing flies, sees or walks through a chunk's walls.
    category = 0x800 | 0x10;
  }
  if (flags & 0x40000) mask = 0x10;
  // Any one of these bits is enough. They include 0x10000000, so a piece of category 0x200 is a
  // sensor, and 0x100000, the bit that textureHolder() asks for.
  if (flags & 0x3030004a) sensor = true, friction = 0;
  if (flags & 0x2000000) friction = 0;
  body = makeObjectBody(world, b2_staticBody, b2Vec2(0, 0), this);
  b2PolygonShape shape;
  // The body stays at the world's origin and the shift goes into the shape instead. If no polygon
  // can be made, the body is left without a fixture.
  if (body && outlinePolygon(spawn, shift, 1, shape, b2_polygonRadius)) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction;
    def.density = 1.0f;
    def.isSensor = sensor;
    // Players get a fixture of their own, without friction, so that they
    // slide down terrain walls instead of sticking to them.
    const bool split = (mask & 0x2) && mask != 0x2 && (category & 0x10) && !sensor;
    addFixture(body, def, -1, category, split ? mask & ~0x2u : mask, 0);
    if (split) {
      def.friction = 0;
      addFixture(body, def, -1, category, 0x2, 0);
    }
  }
  if (body) body->SetGravityScale(1);
  visible = false;
}

sPolygon::~sPolygon() = default;

// Gives an index from 0 to 3 into the polygon textures, or -1 for a piece without the texture bit
// or with an id outside those four.
int sPolygon::textureHolder() const {
  if (!(static_cast<std::uint32_t>(motionFlags) & 0x100000)) return -1;
  // The top three bits are a map file's flip flags.
  const std::uint32_t id = spawn.tiledId & 0x1FFFFFFF;
  return id >= kFirstPolygonTextureId && id < kFirstPolygonTextureId + 4
             ? static_cast<int>(id - kFirstPolygonTextureId)
             : -1;
}

void sPolygon::draw(double, int) {
  const int holder = textureHolder();
  if (!visible || holder < 0 || !mesh) return;
  setSamplerTexture(0, tileArtTables.polygonTextureHolders[holder]);
  const b2Vec2 at = getPosition();
  setShaderMatrix("World", Matrix4::translation(at.x, at.y, 0).data());
  mesh->draw("", -1, 0);
}

PhaseBlock::PhaseBlock(std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 185;
  world = physicsWorld;
  const OutlineBox box = outlineBox(spawn);
  position = spawnOrigin(spawn) + box.mean + spawnShift(spawn);
  body = makeObjectBody(world, b2_kinematicBody, position, this);
  // The mask of 0 lets everything through until solidify() fills it.
  addOutlineFixture(body, spawn, -box.mean, 1, b2_polygonRadius, false, -1, 0x10, 0, 2);
  visible = true;
  widthTiles = box.widthTiles;
  heightTiles = box.heightTiles;
  width = static_cast<float>(widthTiles);
  height = static_cast<float>(heightTiles);
  const std::int32_t w = widthTiles, h = heightTiles;
  // Width by height, 3 by 1 is class 2, 2 by 2 is class 4, 1 by 4 is class 5, and whatever fits
  // none of these, such as 3 by 3, is class 6.
  if (h == 1 && w >= 1 && w <= 4) {
    sizeClass = w - 1;
  } else if (w == 2 && h == 2) {
    sizeClass = 4;
  } else if (w == 1 && h >= 3 && h <= 6) {
    sizeClass = 5;
  } else {
    sizeClass = 6;
  }
  takeChannel(*this, spawn.channel);
  // A block on a channel runs on a fixed period and ignores the one in its entry.
  period = switchChannel != 0 ? 3000 : spawn.period;
  highlighted = spawn.param != 0;
  motionFlags = spawnFlags;
  setup();
  drawable = copyFx(39);
  if (!drawable) return;
  drawable->playAnimationIndex(animClass() * 4 + 1, false, 0);
  if (period > 0) drawable->setTimeScale(static_cast<float>(4 / period), 0);
  drawable->scaleX = drawable->scaleY = 5.7f;
  if (sizeClass >= 5) {
    drawable->scaleX = static_cast<float>(w) * 2.85f;
    drawable->scaleY = static_cast<float>(h) * 2.85f;
  }
  // Class 5 has a fixed width and stretches with its height only: four tiles give a scale of 4.8.
  if (sizeClass == 5) drawable->scaleX = 6, drawable->scaleY = static_cast<float>(h) / 5 * 6;
}

PhaseBlock::~PhaseBlock() = default;

// Returns whether anything changed. A block on a channel refuses while its switch is off.
bool PhaseBlock::solidify() {
  if (solid || (switchChannel != 0 && !switchActive)) return false;
  solid = solidSince = true;
  playIndex(drawable.get(), animClass() + 25);
  setBodyMask(body, 0xFFFFFFFF);
  return true;
}

bool PhaseBlock::dissolve() {
  if (!solid) return false;
  solid = solidSince = false;
  playIndex(drawable.get(), animClass() + 31);
  setBodyMask(body, 0);
  return true;
}

int PhaseBlock::onSwitch(int c) {
  const int k = switchChannel;
  // The results are 0 for a channel that doesn't concern this block, 2 for switched on and 1 for
  // switched off by another channel of its group. Switching on only permits solidify(); it doesn't
  // make the block solid.
  if (k == 0 || groupsDiffer(static_cast<unsigned>(c), static_cast<unsigned>(k))) return 0;
  if (c == k) {
    switchActive = 1;
    return 2;
  }
  switchActive = 0;
  // Cleared here as well because dissolve() returns early for a block that isn't solid.
  setBodyMask(body, 0);
  playIndex(drawable.get(), animClass() * 4 + 4);
  solidSince = false;
  dissolve();
  return 1;
}

void PhaseBlock::draw(double clock, int) {
  if (!drawable) return;
  const bool stage7 = currentStageId() == 7;
  bool tinted = false, shifted = false;
  // Only one colour applies: the highlight comes before the solid tint, and that before the
  // stage's shift. The two flags make sure that only what was set gets reset.
  if (highlighted) {
    setColorTint(1, 1, 0.2f, 1, 2), tinted = true;
  } else if (solid) {
    setColorTint(1, 0, 1, 1, 2), tinted = true;
  } else if (stage7) {
    setColorShift(13), shifted = true;
  }
  drawable->update(clock);
  const b2Vec2 p = getPosition();
  drawable->draw(p.x, p.y, true, false, false, 1.0f, !solid && !stage7, true, false, 0, 0);
  if (tinted) resetColorTint();
  if (shifted) resetColorShift();
}
