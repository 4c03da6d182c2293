// Meshes: a vertex buffer and a 16-bit index buffer drawn with one named
// effect pass; render targets; and the 4 x 4 matrix of the effect.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/d3d9/types.h"

namespace d3d9 {
class VertexBuffer;
class IndexBuffer;
class Surface;
class DepthStencil;
}  // namespace d3d9

class RenderContext;
class RenderContext_DX9;
class Texture;
class Texture_DX9;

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
  // False once the context that made the mesh has ended: it then draws nothing.
  virtual bool attached() const { return true; }
};

class Mesh_DX9 : public Mesh {
 public:
  explicit Mesh_DX9(RenderContext* context);
  ~Mesh_DX9() override;
  Mesh_DX9(const Mesh_DX9&) = delete;
  Mesh_DX9& operator=(const Mesh_DX9&) = delete;
  Vertex* lockVertices(int count, bool quadIndices) override;
  bool unlockVertices() override;
  std::uint16_t* lockIndices(int count) override;
  bool unlockIndices() override;
  bool draw(const char* pass, int triangleCount, int firstTriangle) override;

  // The buffers' contents (for checks).
  std::span<const Vertex> vertices() const;
  std::vector<std::uint16_t> indices() const;
  bool quadIndices() const { return quadIndices_; }
  int vertexCount() const { return vertexCount_; }
  int indexCount() const { return indexCount_; }
  // The context went first: the mesh keeps its buffers and draws nothing.
  void detach() { context_ = nullptr; }
  bool attached() const override { return context_ != nullptr; }

 private:
  RenderContext_DX9* context_;
  std::unique_ptr<d3d9::VertexBuffer> vertexBuffer_;
  int vertexCount_ = 0;
  Vertex* vertexLock_ = nullptr;
  std::unique_ptr<d3d9::IndexBuffer> indexBuffer_;
  int indexCount_ = 0;
  std::uint16_t* indexLock_ = nullptr;
  bool quadIndices_ = false;
};

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual bool create(int width, int height, int format) = 0;
  virtual std::shared_ptr<Texture> getTexture() = 0;
  virtual void onDeviceLost() = 0;
  virtual void onDeviceReset() = 0;
};

class RenderTarget_DX9 : public RenderTarget {
 public:
  explicit RenderTarget_DX9(RenderContext_DX9* context);
  ~RenderTarget_DX9() override;
  RenderTarget_DX9(const RenderTarget_DX9&) = delete;
  RenderTarget_DX9& operator=(const RenderTarget_DX9&) = delete;
  bool create(int width, int height, int format) override;
  std::shared_ptr<Texture> getTexture() override { return texture_; }
  void onDeviceLost() override;
  void onDeviceReset() override;

  d3d9::Surface* colourSurface() const { return surface_; }
  d3d9::Surface* depthStencilSurface() const;
  void detach() { context_ = nullptr; }

 private:
  void makeDepthStencil(int width, int height);
  RenderContext_DX9* context_;
  std::shared_ptr<Texture> texture_;
  Texture_DX9* textureObject_ = nullptr;
  d3d9::Surface* surface_ = nullptr;
  std::unique_ptr<d3d9::DepthStencil> depthStencil_;
};

// 16 floats, row-major, used with row vectors (translation in 12, 13, 14).
struct Matrix4 {
  std::array<float, 16> m;
  Matrix4() : m(d3d9::identityMatrix()) {}
  static Matrix4 zero() {
    Matrix4 out;
    out.m.fill(0);
    return out;
  }
  float& at(int r, int c) { return m[std::size_t(4 * r + c)]; }
  float at(int r, int c) const { return m[std::size_t(4 * r + c)]; }
  const float* data() const { return m.data(); }
  void setIdentity() { m = d3d9::identityMatrix(); }
  static Matrix4 translation(float x, float y, float z);
  static Matrix4 scaling(float sx, float sy, float sz);
  static Matrix4 rotationZ(float angle);
  void rotateZ(float angle) { *this = multiply(*this, rotationZ(angle)); }
  static Matrix4 multiply(const Matrix4& a, const Matrix4& b);
  // Left-handed camera matrices.
  static Matrix4 lookAtLH(const float eye[3], const float at[3], const float up[3]);
  static Matrix4 perspectiveFovLH(float fovY, float aspect, float zn, float zf);
};
