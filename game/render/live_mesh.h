// Meshes kept from frame to frame by long-lived objects. A mesh outlives the
// render context that made it only when a new context replaces the old one
// (a device made again); it then draws nothing, and its keeper makes a new
// one of the current context.
#pragma once
#include "game/render/mesh.h"

// Whether a kept mesh still draws: false for none, or for one whose context has ended.
// Asked of the mesh itself: the pools ask it for every mesh they hand out.
inline bool meshDraws(const Mesh* mesh) { return mesh && mesh->attached(); }

// Whether a kept mesh was made but its context has ended since: its keeper
// makes it again before drawing (one never made stays unmade).
inline bool meshOfEndedContext(const Mesh* mesh) { return mesh && !mesh->attached(); }
