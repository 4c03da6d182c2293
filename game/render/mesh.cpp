/*
 * Keeps vertex and index buffers for drawing, render targets that survive a device reset, and the
 * matrices for placing and viewing. A mesh is filled between a lock and its unlock, then draw
 * binds both buffers and hands a range of triangles to the context. Meshes and targets hold a
 * plain pointer to their context, which may be null, and take themselves out of its sets when
 * destroyed. The matrices treat points as row vectors, so translation sits in the fourth row.
 */
#include "game/render/mesh.h"

#include <cmath>

#include "game/render/render_context.h"
#include "game/render/texture.h"
#include "platform/d3d9/device.h"

Mesh_DX9::Mesh_DX9(RenderContext* context) : context_(static_cast<RenderContext_DX9*>(context)) {
  if (context_) context_->meshes_.insert(this);
}

Mesh_DX9::~Mesh_DX9() {
  // The context holds plain pointers to its meshes, so one that stayed listed would dangle.
  if (context_) context_->meshes_.erase(this);
}

// Returns null while a vertex lock is open or for a negative count. With quadIndices the count
// must be a multiple of 4; otherwise the vertex buffer is dropped, and draw then does nothing.
Vertex* Mesh_DX9::lockVertices(int count, bool quadIndices) {
  if (vertexLock_ || count < 0) return nullptr;
  if (quadIndices && count % 4 != 0) {
    vertexBuffer_.reset();
    vertexCount_ = 0;
    return nullptr;
  }
  // A large enough buffer is reused and vertexCount_ stays at its size: locking 8 vertices after
  // 12 leaves it at 12. The triangles drawn depend on the index count instead.
  if (vertexBuffer_ && vertexCount_ < count) vertexBuffer_.reset();
  if (!vertexBuffer_) {
    vertexBuffer_ = std::make_unique<d3d9::VertexBuffer>(static_cast<std::size_t>(count));
    vertexCount_ = count;
  }
  if (quadIndices) {
    std::uint16_t* out = lockIndices(count / 4 * 6);
    if (!out) return nullptr;
    for (int k = 0; k < count / 4; ++k) {
      // Each quad becomes two triangles sharing a diagonal: quad 1 gets 4 5 6 and 6 7 4. Indices
      // have 16 bits, so they reach vertex 65535, the last of 16384 quads.
      const auto base = static_cast<std::uint16_t>(4 * k);
      std::uint16_t* q = out + 6 * k;
      q[0] = base, q[1] = static_cast<std::uint16_t>(base + 1), q[2] = static_cast<std::uint16_t>(base + 2);
      q[3] = static_cast<std::uint16_t>(base + 2), q[4] = static_cast<std::uint16_t>(base + 3), q[5] = base;
    }
    unlockIndices();
  }
  // Must follow lockIndices, which clears this flag.
  quadIndices_ = quadIndices;
  // The vertex lock is taken last, so a refused index lock returns without leaving one open.
  vertexLock_ = vertexBuffer_->lock();
  return vertexLock_;
}

bool Mesh_DX9::unlockVertices() {
  if (!vertexLock_) return false;
  vertexBuffer_->unlock();
  vertexLock_ = nullptr;
  return true;
}

std::uint16_t* Mesh_DX9::lockIndices(int count) {
  if (indexLock_ || count < 0) return nullptr;
  if (count % 3 != 0) {
    indexBuffer_.reset();
    indexCount_ = 0;
    return nullptr;
  }
  // indexCount_ is the latest request, not the capacity: after locks of 12 and 6, a lock of 9
  // makes a new buffer. It therefore never exceeds the buffer's size, which indices() relies on.
  if (!indexBuffer_ || count > indexCount_)
    indexBuffer_ = std::make_unique<d3d9::IndexBuffer>(static_cast<std::size_t>(count));
  indexCount_ = count;
  quadIndices_ = false;
  indexLock_ = indexBuffer_->lock();
  return indexLock_;
}

bool Mesh_DX9::unlockIndices() {
  if (!indexLock_) return false;
  indexBuffer_->unlock();
  indexLock_ = nullptr;
  return true;
}

// A negative triangleCount means all triangles from firstTriangle on: with 12 indices and
// firstTriangle 1, three are drawn from index 3. A positive count is passed on unclamped, so the
// caller keeps it in range. True is returned even when there is nothing to draw.
bool Mesh_DX9::draw(const char* pass, int triangleCount, int firstTriangle) {
  if (triangleCount < 0) triangleCount = indexCount_ / 3 - firstTriangle;
  if (triangleCount <= 0) return true;
  if (!context_ || !vertexBuffer_ || !indexBuffer_) return true;
  d3d9::Device* device = context_->device();
  const int index = context_->findPass(pass ? pass : "");
  if (device) {
    device->setStreamSource(vertexBuffer_.get());
    device->setIndices(indexBuffer_.get());
  }
  context_->markParamsDirty();
  context_->selectPass(index);
  context_->drawIndexed(vertexCount_, firstTriangle * 3, triangleCount);
  return true;
}

// A view into the mesh's own buffer, which ends when lockVertices replaces that buffer.
std::span<const Vertex> Mesh_DX9::vertices() const {
  if (!vertexBuffer_) return {};
  return vertexBuffer_->vertices().first(static_cast<std::size_t>(vertexCount_));
}

std::vector<std::uint16_t> Mesh_DX9::indices() const {
  if (!indexBuffer_) return {};
  const auto v = indexBuffer_->indices();
  return {v.begin(), v.begin() + indexCount_};
}

RenderTarget_DX9::RenderTarget_DX9(RenderContext_DX9* context) : context_(context) {}

RenderTarget_DX9::~RenderTarget_DX9() {
  // Unbound before its surfaces go, so that the context is not left drawing into a destroyed
  // target.
  if (context_ && context_->getRenderTarget() == this) context_->setRenderTarget(nullptr);
  texture_.reset();
  depthStencil_.reset();
  surface_ = nullptr;
  if (context_) context_->renderTargets_.erase(this);
}

d3d9::Surface* RenderTarget_DX9::depthStencilSurface() const {
  return depthStencil_ ? depthStencil_->surface() : nullptr;
}

void RenderTarget_DX9::makeDepthStencil(int width, int height) {
  depthStencil_.reset();
  // Only while a target is bound over a device that has a depth-stencil
  // surface of its own (the game's device has none).
  if (!context_ || !context_->savedDepthStencil_ || !context_->device()) return;
  depthStencil_ =
      context_->device()->createDepthStencil(width, height, context_->savedDepthStencil_->format());
}

bool RenderTarget_DX9::create(int width, int height, int format) {
  if (!context_) return false;
  texture_ = context_->createTexture();
  // A second, non-owning pointer to texture_ with its concrete type; the two are set and cleared
  // together.
  textureObject_ = static_cast<Texture_DX9*>(texture_.get());
  textureObject_->renderTarget = true;
  if (!textureObject_->create(width, height, 1, format)) {
    texture_.reset();
    textureObject_ = nullptr;
    return false;
  }
  surface_ = textureObject_->deviceTexture()->surface(0);
  makeDepthStencil(width, height);
  textureObject_->markLoaded();
  return true;
}

// Drops surface_ because it belongs to the device texture, but keeps the texture object, from
// which onDeviceReset rebuilds.
void RenderTarget_DX9::onDeviceLost() {
  surface_ = nullptr;
  if (depthStencil_) depthStencil_->onDeviceLost();
  if (textureObject_) textureObject_->onDeviceLost();
}

void RenderTarget_DX9::onDeviceReset() {
  if (!context_ || !textureObject_) return;
  // The texture comes back first: the new surface is taken from it, and its size sets that of the
  // depth-stencil.
  textureObject_->onDeviceReset();
  if (d3d9::Texture* t = textureObject_->deviceTexture()) {
    surface_ = t->surface(0);
    int width = 0, height = 0;
    textureObject_->getSize(width, height);
    makeDepthStencil(width, height);
  }
}

Matrix4 Matrix4::translation(float x, float y, float z) {
  Matrix4 out;
  out.at(3, 0) = x, out.at(3, 1) = y, out.at(3, 2) = z;
  return out;
}

Matrix4 Matrix4::scaling(float sx, float sy, float sz) {
  Matrix4 out;
  out.at(0, 0) = sx, out.at(1, 1) = sy, out.at(2, 2) = sz;
  return out;
}

Matrix4 Matrix4::rotationZ(float angle) {
  Matrix4 out;
  const float c = std::cos(angle), s = std::sin(angle);
  // With row vectors a positive angle turns +x towards -y: a quarter turn takes (1, 0) to (0, -1).
  out.at(0, 0) = c, out.at(0, 1) = -s, out.at(1, 0) = s, out.at(1, 1) = c;
  return out;
}

Matrix4 Matrix4::multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 out;
  out.m = d3d9::multiply(a.m, b.m);
  return out;
}

Matrix4 Matrix4::lookAtLH(const float eye[3], const float at[3], const float up[3]) {
  auto norm = [](float v[3]) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector is left as it is instead of being divided by zero. That happens when eye
    // equals at, or up is parallel to the view; the axes are then zero and the view is degenerate.
    if (l > 0) v[0] /= l, v[1] /= l, v[2] /= l;
  };
  auto cross = [](const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1], out[1] = a[2] * b[0] - a[0] * b[2],
    out[2] = a[0] * b[1] - a[1] * b[0];
  };
  auto dot = [](const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  float z[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
  norm(z);
  float x[3];
  cross(up, z, x);
  norm(x);
  float y[3];
  cross(z, x, y);
  Matrix4 out;
  // The axes stand in the columns, and the last row moves the eye to the origin. With eye (0, 0,
  // -5), at the origin and up +y, the axes are the world's and the last row is 0, 0, 5, 1, so the
  // origin lies at depth 5.
  out.m = {x[0], y[0], z[0], 0, x[1],         y[1],         z[1],         0,
           x[2], y[2], z[2], 0, -dot(x, eye), -dot(y, eye), -dot(z, eye), 1};
  return out;
}

Matrix4 Matrix4::perspectiveFovLH(float fovY, float aspect, float zn, float zf) {
  const float yScale = 1.0f / std::tan(fovY / 2), xScale = yScale / aspect;
  // Starts from zero because element (3, 3) must be 0: w is then the view depth alone.
  Matrix4 out = zero();
  out.at(0, 0) = xScale, out.at(1, 1) = yScale, out.at(2, 2) = zf / (zf - zn), out.at(2, 3) = 1;
  // Maps zn to depth 0 and zf to 1 after the division by w. With zn 1 and zf 101 the terms are
  // 1.01 and -1.01: depth 1 gives 0, and depth 101 gives 101 / 101. zn and zf must differ.
  out.at(3, 2) = -zn * zf / (zf - zn);
  return out;
}
