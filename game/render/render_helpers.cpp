/*
 * Forwards texture requests and named effect parameters from the drawing code to the texture
 * loader and the platform's render context, both looked up at the time of the call. When the one a
 * call needs is absent, the call does nothing or answers false or null. A parameter keeps its
 * value after a draw, which is why the fade setters are paired with functions that put back 1.
 */
#include "game/render/render_helpers.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/texture_loader.h"

void loadTexture(std::shared_ptr<Texture>& out, const std::string& path, std::shared_ptr<Texture>* holder,
                 int levels) {
  // Without a loader both out and holder keep what they had.
  if (!textureLoader) return;
  textureLoader->requestTexture(out, path, levels, false);
  if (holder) *holder = out;
}

void loadTextureRaw(std::shared_ptr<Texture>& out, const std::string& path) {
  if (!textureLoader) return;
  textureLoader->requestTexture(out, path, -1, true);
}

namespace {
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }
void setEffectFloat(const char* name, float v) {
  if (auto* rc = context()) rc->setFloat(name, v);
}
}  // namespace

bool setEffectTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  auto* rc = context();
  return rc && rc->addNamedTexture(name, std::move(texture));
}

void setSamplerTexture(int slot, std::shared_ptr<Texture> texture) {
  static constexpr const char* kNames[] = {"samplerTex1", "samplerTex2", "samplerTex3"};
  // Slots count from 0 and names from 1: slot 2 gives samplerTex3, while 3 and -1 both give
  // samplerTex.
  setEffectTexture(slot >= 0 && slot < 3 ? kNames[slot] : "samplerTex", std::move(texture));
}

void setShaderMatrix(const char* name, const float* m) {
  if (auto* rc = context()) rc->setMatrix(name, m);
}
void setShaderBool(const char* name, bool v) {
  if (auto* rc = context()) rc->setBool(name, v);
}
void setShaderFloat(const char* name, float v) { setEffectFloat(name, v); }
void setShaderFloatArray(const char* name, const float* v, int count) {
  if (auto* rc = context()) rc->setFloatArray(name, v, count);
}
void setShaderInt(const char* name, int v) {
  if (auto* rc = context()) rc->setInt(name, v);
}
bool getShaderFloat2(const char* name, float out[2]) {
  auto* rc = context();
  if (!rc) return false;
  return rc->getFloatArray(name, out, 2);
}

std::unique_ptr<Mesh> makeQuadMesh(const Vertex vertices[4]) { return makeMesh(vertices, 4); }

std::unique_ptr<Mesh> makeMesh(const Vertex* vertices, int n) {
  RenderContext* rc = context();
  if (!rc || !vertices || n <= 0) return nullptr;
  std::unique_ptr<Mesh> mesh = rc->createMesh();
  // The true asks for quad indices as well, so n must be a multiple of four: 8 works, while 6
  // gives null here and the new mesh is freed on return.
  Vertex* out = mesh->lockVertices(n, true);
  if (!out) return nullptr;
  std::copy(vertices, vertices + n, out);
  mesh->unlockVertices();
  return mesh;
}

void setFadeAlpha(float v) { setEffectFloat("fadeAlpha", v); }
void resetFadeAlpha() { setFadeAlpha(1.0f); }
void setFadeColor(float v) { setEffectFloat("fadeColor", v); }
void resetFadeColor() { setFadeColor(1.0f); }
