// Pools of lava and acid.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/fx/screen_quad.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// Loaded by the first pool and kept for the program's life.
std::shared_ptr<Texture> lavaTexture, noiseTexture;
bool lavaTexturesLoaded = false;

void drawRow(spineDraw::GameDrawable* d, float left, double y, int count, bool batched) {
  if (!d) return;
  for (int i = 0; i < count; ++i)
    d->draw(left + static_cast<float>(i) + 0.5f, static_cast<float>(y), true, false, false, 1.0f, false,
            batched, false, 0, -1);
}
}  // namespace

Lava::Lava(std::uint32_t flags, const SpawnEntry& source) : TypedPiece(flags, source) {
  std::int32_t minX = 10000000, minY = 10000000, maxX = -10000000, maxY = -10000000;
  float sumX = 0;
  for (const TilePoint& p : entry.outline) {
    // The bounds are cut towards zero to whole tiles, so 7.8 counts as 7; the mean below uses the
    // exact values.
    if (static_cast<float>(minX) > p.x) minX = static_cast<std::int32_t>(p.x);
    if (p.x > static_cast<float>(maxX)) maxX = static_cast<std::int32_t>(p.x);
    if (static_cast<float>(minY) > p.y) minY = static_cast<std::int32_t>(p.y);
    if (p.y > static_cast<float>(maxY)) maxY = static_cast<std::int32_t>(p.y);
    sumX += p.x;
  }
  const float centreX = entry.outline.empty() ? 0 : sumX / static_cast<float>(entry.outline.size());
  poolWidth = std::abs(maxX - minX);
  poolHeight = std::abs(maxY - minY);
  width = static_cast<float>(poolWidth);
  height = static_cast<float>(poolHeight);
  // The pool's origin is its mean x at its lowest y, so the meshes and fixtures are built upwards
  // from the middle of the floor.
  const b2Vec2 base(centreX, static_cast<float>(minY));
  const b2Vec2 at = spawnOrigin(entry) + base + spawnShift(entry);
  storedX = spawnX = at.x;
  storedY = spawnY = at.y;
  if (physicsWorld && !entry.outline.empty()) {
    body = makeObjectBody(physicsWorld, b2_kinematicBody, at, this);
    world = physicsWorld;
    std::vector<b2Vec2> points;
    for (std::size_t i = 0; i < std::min<std::size_t>(entry.outline.size(), b2_maxPolygonVertices); ++i)
      points.push_back(b2Vec2(entry.outline[i].x, entry.outline[i].y) - base);
    // Made before the loop below, which raises the same points in place; swapping the two would
    // lift this fixture as well.
    addPointsFixture(body, points.data(), points.size(), false, -1, 0x10, 0xFFFFFFFF, 0);
    body->SetGravityScale(0);
    // One unit higher: what the level rules find a player in.
    for (b2Vec2& p : points) p.y += 1.0f;
    addPointsFixture(body, points.data(), points.size(), false, -1, 0x800, 0xFFFFFFFF, 0);
  }
  visible = true;
  // Each pool gets its own waves: the period falls between 0.75 and 1.25, the amplitude between
  // 0.35 and 0.85.
  wavePeriod = 1.0f + static_cast<float>(crt::rand() % 101) / 200 - 0.25f;
  waveAmplitude = 0.6f + static_cast<float>(crt::rand() % 101) / 200 - 0.25f;
  // The speed runs from 0.25 to 1.0 before the coin toss that may reverse it, so it is not zero.
  waveSpeed = static_cast<float>(crt::rand() % 31) / 40 + 0.25f;
  if (crt::rand() % 2 == 1) waveSpeed = -waveSpeed;
  colourMode = currentLevel.themeNumber == 2 || currentLevel.themeNumber == 5 ? 2 : 0;
  surfaceHalf = true;
  // The quad is sized from poolWidth and poolHeight, so this has to follow their calculation.
  Lava::setup();
  if (!lavaTexturesLoaded) {
    // Set first, so later pools do not load the files again even if this load fails.
    lavaTexturesLoaded = true;
    loadTexture(lavaTexture, "img/lava4.png");
    loadTexture(noiseTexture, "img/perlin.dds");
  }
  // Three copies of one sheet, because top, middle and bottom play different animations at the
  // same time.
  top = copyFx(259);
  middle = copyFx(259);
  bottom = copyFx(259);
  if (top) top->playAnimation("top", false);
  if (middle) {
    middle->playAnimation("middle", false);
    middle->neverCull = true;
  }
  if (bottom) bottom->playAnimation("bottom", false);
  // Pools lower than 4 have no room between the top and bottom rows. From there on a single sprite
  // is stretched to fill it: 10 wide and 6 high gives scales of 10 and 3.
  hasMiddle = poolHeight >= 4;
  if (hasMiddle && middle) {
    middle->scaleX = static_cast<float>(poolWidth);
    middle->scaleY = static_cast<float>(poolHeight - 3);
  }
}

Lava::~Lava() = default;

// The quad reaches past the pool by the margin on each side, and both the size and the texture
// edges are pulled in by a sixteenth. A width of 10 with a margin of 1 gives X = 6 * 0.9375 =
// 5.625.
void Lava::setup() {
  const float X = (static_cast<float>(poolWidth) * 0.5f + static_cast<float>(margin)) * 0.9375f;
  const float yb = -(static_cast<float>(margin) * 0.9375f);
  const float yt = (static_cast<float>(poolHeight) + static_cast<float>(margin)) * 0.9375f;
  const float xs[4] = {-X, -X, X, X}, ys[4] = {yb, yt, yt, yb};
  const float us[4] = {0.0625f, 0.0625f, 0.9375f, 0.9375f}, vs[4] = {0.9375f, 0.0625f, 0.0625f, 0.9375f};
  bodyQuad = makeFlatQuad(xs, ys, us, vs, -1);
}

// Pools in colour mode 2 are still queued by draw but add no distortion here.
void Lava::drawDistortion() {
  if (colourMode == 2) return;
  const b2Vec2 at = getPosition();
  drawTexturedQuad("Distort_Noise", "noiseTexture", at.x,
                   at.y + (static_cast<float>(poolHeight) + 4.3f - 1.0f),
                   static_cast<float>(poolWidth) * 0.5f, 4.3f, noiseTexture);
}

// One call draws only half of the pool: the moving surface first, then the body on the next call.
// The two passes must therefore come in pairs, or the halves would swap places from one frame to
// the next.
void Lava::draw(double clock, int) {
  setShaderFloat("maxHeight", static_cast<float>(poolHeight));
  setShaderFloat("maxWidth", static_cast<float>(poolWidth));
  setShaderFloat("wavePer", wavePeriod);
  setShaderFloat("waveAmp", waveAmplitude);
  setShaderFloat("waveSpd", waveSpeed);
  if (colourMode == 2) setColorShift(1);
  if (currentLevel.themeNumber == 6) setColorShift(17);
  const b2Vec2 at = getPosition();
  const Matrix4 place = Matrix4::translation(at.x, at.y, 0);
  setShaderMatrix("World", place.data());
  spineDraw::quadBatching.drawLayer = 0;
  if (entry.outline.size() >= 3) {
    // The points are read as upper left, lower left and lower right: p0 and p1 give the left side,
    // p1 the floor, and p2 the right side.
    const TilePoint p0 = entry.outline[0], p1 = entry.outline[1], p2 = entry.outline[2];
    if (surfaceHalf) {
      // The override affects the sprites drawn while it is set, so it is cleared once the surface
      // is done.
      drawPassState.spriteTechniqueOverride = "Lava2";
      if (hasMiddle && middle) {
        middle->update(clock);
        // For a pool 6 high with its floor at y 0, the middle is centred at 1.5 + 1 = 2.5 and the
        // top row lies at 5.5.
        middle->draw((p2.x + p1.x) * 0.5f, (p1.y + 1.5f) + static_cast<float>(poolHeight - 4) * 0.5f, true,
                     false, false, 1.0f, false, true, false, 0, -1);
      }
      if (top) top->update(clock);
      drawRow(top.get(), p0.x, static_cast<double>(poolHeight) + p1.y - 0.5, poolWidth, true);
      drawPassState.spriteTechniqueOverride.clear();
    } else {
      // A pool lower than 3 skips the bottom row and shows only the body quad in this pass.
      if (poolHeight >= 3) {
        if (bottom) bottom->update(clock);
        drawRow(bottom.get(), p0.x, p1.y + 0.5, poolWidth, false);
      }
      drawPassState.spriteTechniqueOverride.clear();
      setShaderMatrix("World", place.data());
      setSamplerTexture(0, lavaTexture);
      if (bodyQuad) bodyQuad->draw("Lava1", -1, 0);
    }
  }
  // Flipped even when the outline is too short to draw, so the pass order does not depend on the
  // outline.
  surfaceHalf = !surfaceHalf;
  spineDraw::quadBatching.drawLayer = 0;
  resetColorShift();
  // The list receives the bare object pointer, so the pool has to stay alive until the list has
  // been used.
  frameRender.distortionObjects.push_back(this);
}
