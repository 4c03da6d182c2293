/*
 * Builds one shared quad mesh and draws it scaled and placed through the "World" matrix. create()
 * has to run first, since drawing without the mesh or a render context does nothing.
 */
#include "game/fx/screen_quad.h"

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"

void FullscreenQuad::create() {
  const Vertex corners[4] = {{-1, -1, 0, 0, 0, -1, 0, 0},
                             {-1, 1, 0, 0, 0, -1, 0, 1},
                             {1, 1, 0, 0, 0, -1, 1, 1},
                             {1, -1, 0, 0, 0, -1, 1, 0}};
  fullscreenQuadMesh = makeQuadMesh(corners);
}

void drawTexturedQuad(const std::string& technique, const char* textureParameter, float x, float y,
                      float scaleX, float scaleY, std::shared_ptr<Texture> texture) {
  if (texture) setEffectTexture(textureParameter ? textureParameter : "", texture);
  RenderContext* rc = platform ? platform->getRenderContext() : nullptr;
  if (!rc || !fullscreenQuadMesh) return;
  // Scaling comes first so that it leaves the position alone: x = 10 with scaleX = 2 covers 8 to
  // 12. In the other order the offset would be doubled too.
  const Matrix4 world = Matrix4::multiply(Matrix4::scaling(scaleX, scaleY, 1), Matrix4::translation(x, y, 0));
  rc->setMatrix("World", world.data());
  fullscreenQuadMesh->draw(technique.c_str(), -1, 0);
}

void drawQuad(float x, float y, float scaleX, float scaleY, const std::string& technique) {
  drawTexturedQuad(technique, nullptr, x, y, scaleX, scaleY, nullptr);
}
