// The unit quad that shader-only effects draw: one shared mesh placed in the
// world by a "World" matrix and drawn with a named technique.
#pragma once
#include <memory>
#include <string>

#include "game/render/mesh.h"

class Texture;

// Corners (-1, -1) to (1, 1); made once at start-up.
inline std::unique_ptr<Mesh> fullscreenQuadMesh;

class FullscreenQuad {
 public:
  static void create();
};

// The quad scaled about its centre and moved to (x, y): it covers
// (x - scaleX, y - scaleY) to (x + scaleX, y + scaleY). A texture, when
// given, is bound to the named parameter first.
void drawTexturedQuad(const std::string& technique, const char* textureParameter, float x, float y,
                      float scaleX, float scaleY, std::shared_ptr<Texture> texture);
void drawQuad(float x, float y, float scaleX, float scaleY, const std::string& technique);
