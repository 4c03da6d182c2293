// Meshes: a vertex buffer and a 16-bit index buffer drawn with one named
// effect pass. Buffers are kept in memory; drawing submits nothing yet.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/d3d9/types.h"

class RenderContext;

// The device's one vertex format: position, normal, texture coordinate.
using Vertex = d3d9::Vertex;

class Mesh {
 public:
  virtual ~Mesh() = default;
  // Null when already locked, or for quads when count is not a multiple of
  // 4 (the buffer is then discarded). With quadIndices the index buffer is
  // filled for count / 4 quads.
  virtual Vertex* lockVertices(int count, bool quadIndices) = 0;
  virtual bool unlockVertices() = 0;
  // Null when already locked, or when count is not a multiple of 3 (the
  // buffer is then discarded).
  virtual std::uint16_t* lockIndices(int count) = 0;
  virtual bool unlockIndices() = 0;
  // A negative count draws every triangle from `first` on.
  virtual bool draw(const char* pass, int triangleCount, int firstTriangle) = 0;
};

class Mesh_DX9 : public Mesh {
 public:
  explicit Mesh_DX9(RenderContext* context) : context_(context) {}
  Vertex* lockVertices(int count, bool quadIndices) override;
  bool unlockVertices() override;
  std::uint16_t* lockIndices(int count) override;
  bool unlockIndices() override;
  bool draw(const char* pass, int triangleCount, int firstTriangle) override;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint16_t>& indices() const { return indices_; }
  bool quadIndices() const { return quadIndices_; }

 private:
  RenderContext* context_;
  std::vector<Vertex> vertices_;
  bool verticesLocked_ = false;
  std::vector<std::uint16_t> indices_;
  bool indicesLocked_ = false;
  bool quadIndices_ = false;
};
