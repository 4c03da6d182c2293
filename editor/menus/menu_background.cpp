// The menu room's animated scene: five picture layers with car strips
// between them, laid out for a design screen 1280 pixels wide.
#include <cmath>

#include "editor/builder/builder_view.h"
#include "editor/common/settings_values.h"
#include "editor/menus/obj_main_menu.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

constexpr double kDesignWidth = 1280;

// The floating remainder, with the dividend's sign; a zero-sized picture
// (nothing to wrap at) leaves the offset as it is.
double wrapOffset(double offset, double size) { return size > 0 ? std::fmod(offset, size) : offset; }

// The strips are placed from the view's left edge like the layers: the view
// keeps the position the builder left it at, which may lie left of room x 0,
// and a strip placed from room x 0 would leave that part of the road bare.
void drawStrip(double sprite, double startX, double width, double top, double s) {
  if (!(width > 0)) return;  // a zero-wide strip would never reach the edge
  for (double x = startX; x * s < builderView.builderViewWidth; x += width)
    gm::draw_sprite_ext(sprite, 0, builderView.viewX + x * s, top, s, s, 0, gm::c_white, 1);
}

}  // namespace

void objMainMenu::menuDrawBackground() {
  const gm::Value& resolution = editorSettings.resolutions.at(editorSettings.selectedResolution);
  const double s = resolution.at(std::size_t{0}).asReal() / kDesignWidth;
  const double layerScale = 2 * s, stripScale = s;
  const std::size_t n = bgSprite.size(), m = carSprite.size();

  for (std::size_t i = 0; i < n; ++i) {
    const double wrap = gm::sprite_get_height(bgSprite[i]) * layerScale / s;
    bgY[i] = wrapOffset(bgY[i] + bgYSpeed[i], wrap);
    if (gm::Value(bgYMax[i]) != gm::Value(-4)) bgY[i] = std::min(bgY[i], bgYMax[i]);
  }

  const auto stripTop = [&](std::size_t c) {
    return builderView.viewY + builderView.builderViewHeight - carY[c] * s;
  };
  const auto designWidth = [&](std::size_t c) { return gm::sprite_get_width(carSprite[c]) * stripScale / s; };
  for (std::size_t k = n; k-- > 0;) {
    const double y = bgY[k] * s;
    if (k < 2) {
      // Three copies keep a scrolling layer seamless.
      const double h = gm::sprite_get_height(bgSprite[k]) * layerScale;
      for (double dy : {-h, 0.0, h})
        gm::draw_sprite_ext(bgSprite[k], 0, builderView.viewX, builderView.viewY + y + dy, layerScale,
                            layerScale, 0, gm::c_white, 1);
    } else {
      gm::draw_sprite_ext(bgSprite[k], 0, builderView.viewX, builderView.viewY + y, layerScale, layerScale, 0,
                          gm::c_white, 1);
    }
    // Layer i is followed by strips 2(i - 1) and 2(i - 1) + 1, the first moving
    // right and the second left, and the third-last pair by the last strip.
    const long c = 2 * (static_cast<long>(k) - 1);
    if (c < 0 || c >= static_cast<long>(m) - 2) continue;
    const auto first = static_cast<std::size_t>(c);
    const double w = designWidth(first);
    carX[first] = wrapOffset(carX[first] + carXSpeed[first], w);
    drawStrip(carSprite[first], carX[first] - w, w, stripTop(first), stripScale);
    // The second strip wraps at the first one's width.
    carX[first + 1] -= carXSpeed[first + 1];
    if (w > 0)
      while (carX[first + 1] < -w - 100) carX[first + 1] += w;
    drawStrip(carSprite[first + 1], carX[first + 1], w, stripTop(first + 1), stripScale);
    if (c != static_cast<long>(m) - 3) continue;
    const double w3 = designWidth(first + 2);
    carX[first + 2] = wrapOffset(carX[first + 2] + carXSpeed[first + 2], w3);
    drawStrip(carSprite[first + 2], carX[first + 2] - w3, w3, stripTop(first + 2), stripScale);
  }
}

}  // namespace morvick
