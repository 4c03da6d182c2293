/*
 * Gives the HUD pieces a shared pixel coordinate system, option readings, checked draws and a key
 * glyph lookup. Quads from hudQuad are in screen pixels, so setHudMatrices has to come before
 * their draw. Options are read afresh on each call and nothing is cached here.
 */
#include "game/hud/hud_common.h"

#include <algorithm>

#include "game/core/log.h"
#include "game/core/options.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/ui_element.h"

namespace {
double applied(int id) { return options.applied[static_cast<std::size_t>(id)]; }
}  // namespace

void setHudMatrices(int w, int h, bool withOffset) {
  const Matrix4 identity;
  Matrix4 world = Matrix4::zero();
  // At least 1, so that a window of zero size does not divide by zero.
  const float fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
  // Maps pixels to clip space with y turned over: on 1920x1080, pixel (0, 0) goes to (-1, 1) and
  // (960, 540) to (0, 0).
  world.at(0, 0) = 2 / fw;
  world.at(1, 1) = -2 / fh;
  world.at(2, 2) = 1;
  world.at(3, 0) = -1;
  world.at(3, 1) = 1 - (withOffset ? 2 * textEffects.uiOffsetY / fh : 0);
  world.at(3, 3) = 1;
  setShaderMatrix("View", identity.data());
  setShaderMatrix("Projection", identity.data());
  setShaderMatrix("World", world.data());
}

float hudScaleOption() {
  const double v = applied(9);
  // Zero or a negative value counts as unset and gives 1.
  return v > 0 ? static_cast<float>(v) : 1.0f;
}
float hudOpacityFactor() { return static_cast<float>(std::clamp(applied(32), 0.0, 100.0) / 100.0); }
bool showRunTimeOption() { return applied(10) != 0; }
int powerSelectMode(int player) { return static_cast<int>(applied(player == 1 ? 18 : 17)); }

void drawHudMesh(Mesh* mesh, const char* technique, const char* failure) {
  if (mesh && !drawMesh(mesh, technique)) {
    logLine(failure);
    fatalExit();
  }
}

void drawHudQuad(Mesh* mesh, const std::shared_ptr<Texture>& texture, const char* failure) {
  if (!mesh) return;
  setSamplerTexture(0, texture);
  drawHudMesh(mesh, "", failure);
}

std::unique_ptr<Mesh> hudQuad(float x0, float y0, float x1, float y1) {
  return screenQuad(x0, y0, x1, y1, 0, 0, 1, 1);
}

std::shared_ptr<Texture> actionGlyph(int player, int action, int device, bool questionWhenEmpty) {
  const int p = player == 1 ? 1 : 0;
  std::shared_ptr<Texture> glyph;
  if (action >= 0 && action < KeyBindings::kActions) {
    const int code = keyBindings.code(p, action, device);
    // The table holds 256 keyboard entries and then the pad's, so pad code 3 is entry 259.
    const int limit = device == 0 ? 256 : static_cast<int>(uiTextures.keyGlyphs.size()) - 256;
    // Codes beyond the table have no glyph.
    if (code >= 0 && code < limit)
      glyph = uiTextures.keyGlyphs[static_cast<std::size_t>(code + 256 * (device == 0 ? 0 : 1))];
  }
  if (!glyph && questionWhenEmpty) glyph = uiTextures.questionGlyph;
  return glyph;
}

std::shared_ptr<Texture> actionGlyph(int player, int action, bool questionWhenEmpty) {
  return actionGlyph(player, action, inputDeviceOption(player == 1 ? 1 : 0) != 0 ? 1 : 0, questionWhenEmpty);
}
