// Meshes kept from frame to frame by long-lived objects. A mesh outlives the
// render context that made it only when a new context replaces the old one
// (a device made again); it then draws nothing, and its keeper makes a new
// one of the current context.
#pragma once
#include "game/render/mesh.h"

// Whether a kept mesh still draws: false for none, or for one whose context has ended.
inline bool meshDraws(const Mesh* mesh) {
  const auto* own = dynamic_cast<const Mesh_DX9*>(mesh);
  return mesh && (!own || own->attached());
}
