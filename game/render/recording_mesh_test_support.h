// A vertex buffer that notes where what it draws lands, for tests that
// compare what is drawn with the body it stands for.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include <box2d/box2d.h>

#include "game/render/drawable.h"
#include "game/render/drawn_box_test_support.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"

namespace zarn::testing {

// Its vertices moved by the World matrix set when it is drawn go into `drawn`;
// each quad it draws, its corners where they land, into `quads` too.
using Quad = std::array<b2Vec2, 4>;
class RecordingMesh : public Mesh_DX9 {
 public:
  RecordingMesh(RenderContext_DX9* rc, DrawnBox& drawn, std::vector<Quad>* quads = nullptr)
      : Mesh_DX9(rc), rc_(rc), drawn_(drawn), quads_(quads) {}
  bool draw(const char* pass, int count, int first) override {
    float m[16];
    rc_->getMatrix("World", m);
    Quad quad;
    int corner = 0;
    for (const Vertex& v : vertices()) {
      const b2Vec2 at(v.x * m[0] + v.y * m[4] + m[12], v.x * m[1] + v.y * m[5] + m[13]);
      drawn_.add(at.x, at.y);
      quad[corner++] = at;
      if (corner == 4) {
        if (quads_ && quadIndices()) quads_->push_back(quad);
        corner = 0;
      }
    }
    return Mesh_DX9::draw(pass, count, first);
  }

 private:
  RenderContext_DX9* rc_;
  DrawnBox& drawn_;
  std::vector<Quad>* quads_;
};

// An object's own mesh in place of the one it drew with (its corners kept),
// recording into `drawn`; a mesh of another kind, or none, stays.
inline void recordOwnMesh(std::unique_ptr<Mesh>& mesh, RenderContext_DX9* rc, DrawnBox& drawn) {
  const auto* old = dynamic_cast<const Mesh_DX9*>(mesh.get());
  if (!old) return;
  auto recorder = std::make_unique<RecordingMesh>(rc, drawn);
  const std::span<const Vertex> corners = old->vertices();
  if (Vertex* v = recorder->lockVertices(static_cast<int>(corners.size()), old->quadIndices())) {
    std::copy(corners.begin(), corners.end(), v);
    recorder->unlockVertices();
  }
  mesh = std::move(recorder);
}

// The drawables given recorders, each with the culling it had: the recorders
// go and each drawable still alive culls as it did.
using RecordedDrawables = std::map<spineDraw::GameDrawable*, bool>;
inline void putBack(RecordedDrawables& recorded) {
  for (auto [d, cull] : recorded) {
    if (!spineDraw::drawableRegistry.count(d)) continue;
    d->freeVertexBuffers();
    d->neverCull = cull;
  }
  recorded.clear();
}

}  // namespace zarn::testing
