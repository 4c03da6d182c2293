#include "game/render/mesh.h"

Vertex* Mesh_DX9::lockVertices(int count, bool quadIndices) {
  if (verticesLocked_ || count < 0) return nullptr;
  if (quadIndices && count % 4 != 0) {
    vertices_.clear();
    return nullptr;
  }
  // Buffers grow, never shrink.
  if (static_cast<std::size_t>(count) > vertices_.size()) vertices_.resize(static_cast<std::size_t>(count));
  if (quadIndices) {
    std::uint16_t* out = lockIndices(count / 4 * 6);
    if (!out) return nullptr;
    for (int k = 0; k < count / 4; ++k) {
      const auto base = static_cast<std::uint16_t>(4 * k);
      const std::uint16_t quad[6] = {base,
                                     static_cast<std::uint16_t>(base + 1),
                                     static_cast<std::uint16_t>(base + 2),
                                     static_cast<std::uint16_t>(base + 2),
                                     static_cast<std::uint16_t>(base + 3),
                                     base};
      for (int i = 0; i < 6; ++i) out[6 * k + i] = quad[i];
    }
    unlockIndices();
  }
  quadIndices_ = quadIndices;
  verticesLocked_ = true;
  return vertices_.data();
}

bool Mesh_DX9::unlockVertices() {
  if (!verticesLocked_) return false;
  verticesLocked_ = false;
  return true;
}

std::uint16_t* Mesh_DX9::lockIndices(int count) {
  if (indicesLocked_ || count < 0) return nullptr;
  if (count % 3 != 0) {
    indices_.clear();
    return nullptr;
  }
  indices_.resize(static_cast<std::size_t>(count));
  quadIndices_ = false;
  indicesLocked_ = true;
  return indices_.data();
}

bool Mesh_DX9::unlockIndices() {
  if (!indicesLocked_) return false;
  indicesLocked_ = false;
  return true;
}

bool Mesh_DX9::draw(const char*, int, int) { return true; }
