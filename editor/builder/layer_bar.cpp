/*
 * Draws the bar of five layer toggles and flips a layer's flag when its icon is clicked. The bar
 * exists only in advanced mode and while it is not hidden; the hit test and the drawing repeat
 * that condition, and both take x as the bar's right edge. The flags live in the catalogue's
 * layerEnabled array, while the builder's shared state is told that the pointer is over the bar so
 * that the selected asset is not drawn meanwhile.
 */
#include "editor/builder/asset_bar.h"
#include "editor/builder/brush_menu.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {

bool mouseOnLayerBar(const objBuilderGlobal& b, double x, double y) {
  if (b.hideLayerBar || !gm::Value(editorSettings.advancedMode).truthy()) return false;
  return mouseInsideSection(x - gm::sprite_get_width(kLayerBarSprite), y, x,
                            y + gm::sprite_get_height(kLayerBarSprite));
}

void builderDrawLayerBar(double x, double y) {
  objBuilderGlobal* b = builder();
  if (!b || b->hideLayerBar || !gm::Value(editorSettings.advancedMode).truthy()) return;
  const DrawColourGuard drawColour(gm::c_white, 1);
  const double w = gm::sprite_get_width(kLayerBarSprite);
  gm::draw_sprite(kLayerBarSprite, 0, x, y);
  const bool overBar = mouseOnLayerBar(*b, x, y);
  if (overBar) b->mouseOnBrushMenu = true;
  // The flag may already have been true before this call, and the selected asset is held back then
  // too.
  if (b->mouseOnBrushMenu) b->canDrawSelectedAsset = false;
  const double iw = gm::sprite_get_width(kLayerIconsSprite), ih = gm::sprite_get_height(kLayerIconsSprite);
  static constexpr double kOffsets[5][2] = {{28, 15}, {10, 58}, {49, 58}, {10, 101}, {49, 101}};
  const bool pressed = gm::mouse_check_button_pressed(gm::mb_left);
  for (std::size_t i = 0; i < 5; ++i) {
    const double ix = x - w + kOffsets[i][0], iy = y + kOffsets[i][1];
    const bool hovered =
        overBar && builderSession.canUseEditor && mouseInsideSection(ix, iy, ix + iw - 1, iy + ih - 1);
    // A missing or too short array reads as off: the icon is gray unless hovered, and a click on
    // it changes nothing.
    const bool on = assetCatalogue.layerEnabled.isArray() && i < assetCatalogue.layerEnabled.arrayLength() &&
                    assetCatalogue.layerEnabled.at(i).truthy();
    const double colour = hovered ? b->assetIconSelectedCol : on ? b->assetIconCol : b->grayCol;
    gm::draw_sprite_ext(kLayerIconsSprite, static_cast<double>(i), ix, iy, 1, 1, 0, colour,
                        hovered ? b->assetIconSelectedAlpha : b->assetIconAlpha);
    if (hovered && pressed && assetCatalogue.layerEnabled.isArray() &&
        i < assetCatalogue.layerEnabled.arrayLength()) {
      assetCatalogue.layerEnabled.setAt(i, on ? 0 : 1);
      playSFX(kClickSound);
    }
  }
}

}  // namespace morvick
