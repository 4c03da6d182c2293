/*
 * Turns a press noted on the builder object into a drag and shows its icon under the mouse. In
 * each frame the handler empties the favourite slot the asset came from, if there is one, draws
 * the icon and ends the drag when the button is up. It must run after the favourites row, which
 * stores a drop only while draggingAsset is still set.
 */
#include "editor/builder/asset_bar.h"
#include "editor/builder/favorite_slots.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/favorites.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {}  // namespace

bool isDraggingAsset() {
  const objBuilderGlobal* b = builder();
  if (!b || !b->draggingAsset) return false;
  // The limit is exclusive: with the origin at 100, a mouse at 124 is no drag yet and at 125 it
  // is.
  const double d =
      gm::point_distance(gm::mouse_x(), gm::mouse_y(), b->draggingAssetOrigX, b->draggingAssetOrigY);
  return gm::Value(d) > gm::Value(24);
}

void builderHandleDraggingAssets() {
  objBuilderGlobal* b = builder();
  if (!b) return;
  if (!b->assetMenuOpen) b->draggingAsset = false;
  if (!isDraggingAsset()) return;
  if (b->draggingAssetFavoriteSlot != -4) {
    // From here on the favourite lives only under the mouse; measuring from
    // far away keeps the drag alive wherever the mouse goes.
    const double slot = b->draggingAssetFavoriteSlot;
    if (favoriteSlots.favorites.isArray() && slot >= 0 &&
        slot < static_cast<double>(favoriteSlots.favorites.arrayLength())) {
      favoriteSlots.favorites.setAt(static_cast<std::size_t>(slot), emptyFavoriteSlot());
      saveFavorite(slot);
      calculateValidFavoriteIndexes();
    }
    // With the slot number gone the slot is emptied once per drag, and the row takes the coming
    // release as a drop.
    b->draggingAssetFavoriteSlot = -4;
    b->draggingAssetOrigX = b->draggingAssetOrigY = -1000;
  }
  double sprite = -4, image = 0;
  if (favoriteIcon(b->draggingAssetCategory, b->draggingAssetCategorySelection, b->draggingAssetType, sprite,
                   image)) {
    const double x = gm::round(gm::mouse_x() - gm::sprite_get_width(sprite) / 2);
    const double y = gm::round(gm::mouse_y() - gm::sprite_get_height(sprite) / 2);
    gm::draw_sprite_ext(sprite, image, x, y, 1, 1, 0, gm::c_white, 0.75);
  }
  if (!gm::mouse_check_button(gm::mb_left)) b->draggingAsset = false;
}

}  // namespace morvick
