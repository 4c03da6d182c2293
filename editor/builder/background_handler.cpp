#include "editor/builder/background_handler.h"

#include <cmath>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/backgrounds.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {

void objBackgroundHandler::draw() {
  if (!stretchBackground && !stretchBackgroundThumbnail) {
    forEachBackgroundLayer(gm::draw_sprite);
    return;
  }
  double x = viewX, y = viewY;
  double w = chunkWidth * sectionWidth * tileWidth * builderViewZoom;
  double h = chunkHeight * sectionHeight * tileHeight * builderViewZoom;
  if (stretchBackgroundThumbnail) {
    x = y = 0;
    const bool sized = chunkThumbnailSize.isArray() && chunkThumbnailSize.arrayLength() >= 2;
    w = sized ? chunkThumbnailSize.at(std::size_t{0}).asReal() : kChunkThumbnailWidth;
    h = sized ? chunkThumbnailSize.at(std::size_t{1}).asReal() : kChunkThumbnailHeight;
  }
  forEachBackgroundLayer([&](double sprite, double frame, double, double) {
    gm::draw_sprite_stretched(sprite, frame, x, y, w, h);
  });
}

void forEachBackgroundLayer(const std::function<void(double, double, double, double)>& draw) {
  if (gm::Value(backgroundDrawMode) != gm::Value(0)) return;
  const gm::Value set = getBackgroundInfoArray(selectedTheme, selectedPhase);
  const bool vertical = getBackgroundUsesVerticalScrolling(selectedTheme, selectedPhase) > 0.5;
  // Back layer first, so that layer 0 ends up in front.
  for (std::size_t i = set.arrayLength(); i-- > 0;) {
    const gm::Value& layer = set.at(i);
    const double factor = layer.at(std::size_t{2}).asReal();
    const double x = viewX * (vertical ? 1 : factor), y = viewY * (vertical ? factor : 1);
    draw(layer.at(std::size_t{0}).asReal(), layer.at(std::size_t{1}).asReal(), x, y);
  }
}

void setBackgroundDrawMode(const gm::Value& mode) {
  backgroundDrawMode = mode.isUndefined() ? std::fmod(backgroundDrawMode + 1, 3) : mode.asReal();
  const double element = gm::layer_background_get_id(gm::layer_get_id("Background"));
  if (gm::Value(backgroundDrawMode) == gm::Value(1)) gm::layer_background_blend(element, 0);
  if (gm::Value(backgroundDrawMode) == gm::Value(2)) gm::layer_background_blend(element, 4934475);
}

}  // namespace morvick
