/*
 * Turns each polygon it is handed into one draw of its own: the corners go into the locked mesh,
 * the matrices, colour state and texture are set, and the mesh is drawn. Solid polygons are first
 * cut into four-point pieces that pass through the same path. The colour state lives in the global
 * drawState, which is why it is reset once the shape is out.
 */
#include "game/frame/physics_debug_draw.h"

#include <array>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"

namespace {
constexpr std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Keeps only the red channel of the (white) debug texture.
constexpr std::array<float, 16> kRedShift = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
}  // namespace

DDraw::DDraw() {
  if (!texture) loadTexture(texture, "img/dd.dds");
  if (RenderContext* rc = platform ? platform->getRenderContext() : nullptr) mesh_ = rc->createMesh();
}

// Defined here, where mesh.h is included, because unique_ptr needs the complete Mesh to delete it.
DDraw::~DDraw() = default;

void DDraw::setMesh(std::unique_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

void DDraw::release() {
  // The object must come from new, and the caller must not touch it after the last release.
  if (--refCount <= 0) delete this;
}

void DDraw::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color&) {
  if (!mesh_ || count <= 0) return;
  Vertex* out = mesh_->lockVertices(count, true);
  if (!out) return;
  // All corners sample the texture's centre, so the shape comes out in one flat colour.
  for (int32 i = 0; i < count; ++i) out[i] = {vertices[i].x, vertices[i].y, 0, 0, 0, -1, 0.5f, 0.5f};
  mesh_->unlockVertices();
  // Box2D passes vertices already in world coordinates, so a World matrix left by an earlier draw
  // would displace them.
  setShaderMatrix("World", kIdentity.data());
  // Every debug shape is red whatever colour the world asks for; after it
  // no colour shift is in force.
  drawState.shiftMatrix = kRedShift;
  drawState.colorMode = DrawState::kColorShift;
  setShaderMatrix("ColorShift", drawState.shiftMatrix.data());
  setSamplerTexture(0, texture);
  mesh_->draw(drawTechniqueName().c_str(), -1, 0);
  resetColorShift();
}

void DDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) {
  if (count == 4) {
    DrawPolygon(vertices, count, colour);
    return;
  }
  for (int32 k = 1; k + 1 < count; ++k) {
    const b2Vec2 quad[4] = {vertices[0], vertices[0], vertices[k], vertices[k + 1]};
    DrawPolygon(quad, 4, colour);
  }
}
