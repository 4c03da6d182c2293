/*
 * Draws the usable favourites as a centred strip at the bottom edge of the view and lets a press
 * choose one. The list of valid slot numbers gives the width and the order, and each number leads
 * to its slot in favoriteSlots. The hit test repeats the layout sums of the drawing, so a change
 * to one has to be made in both. A press writes the category, its selected index and the type, and
 * then resets the builder for the new asset.
 */
#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/favorite_slots.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/favorites.h"
#include "editor/catalogue/sound.h"
#include "editor/common/draw_colour_guard.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

constexpr double kNone = -4, kSlot = 48, kGap = 4;

}  // namespace

// Covers the gaps and both ends as well as the slots, and does not ask canUseEditor: a gap chooses
// nothing but still counts as the bar.
bool mouseOnFavoritesBar(const objBuilderGlobal& b) {
  if (b.hideFavoritesBar) return false;
  const std::size_t n =
      favoriteSlots.validFavoriteIndexes.isArray() ? favoriteSlots.validFavoriteIndexes.arrayLength() : 0;
  // Also keeps the unsigned n - 1 below from wrapping.
  if (n == 0) return false;
  const double width = kSlot * static_cast<double>(n) + kGap * static_cast<double>(n - 1);
  const double barX = gm::round(builderView.viewX + builderView.builderViewWidth / 2 - width / 2);
  const double end = gm::sprite_get_width(kFavoritesBarEndSprite);
  const double barY = gm::round(builderView.viewY + builderView.builderViewHeight -
                                gm::sprite_get_height(kFavoritesBarEndSprite));
  return mouseInsideSection(barX - end, barY, barX + width + end,
                            builderView.viewY + builderView.builderViewHeight);
}

void builderDrawFavoritesBar() {
  objBuilderGlobal* b = builder();
  if (!b || b->hideFavoritesBar) return;
  const std::size_t n =
      favoriteSlots.validFavoriteIndexes.isArray() ? favoriteSlots.validFavoriteIndexes.arrayLength() : 0;
  if (n == 0) return;
  const DrawColourGuard drawColour(b->assetIconCol, b->assetIconAlpha);
  // One gap fewer than slots: seven take 48 * 7 + 4 * 6 = 360, so in a view at 0 and 1280 wide the
  // first starts at 460.
  const double width = kSlot * static_cast<double>(n) + kGap * static_cast<double>(n - 1);
  const double barX = gm::round(builderView.viewX + builderView.builderViewWidth / 2 - width / 2);
  const double height = gm::sprite_get_height(kFavoritesBarEndSprite);
  const double barY = gm::round(builderView.viewY + builderView.builderViewHeight - height);
  if (mouseOnFavoritesBar(*b)) b->canDrawSelectedAsset = false;
  gm::draw_sprite_ext(kFavoritesBarEndSprite, 0, barX, barY, 1, 1, 0, gm::c_white, 1);
  gm::draw_sprite_ext(kFavoritesBarEndSprite, 0, barX + width, barY, -1, 1, 0, gm::c_white, 1);
  // Slots end kGap above the view's bottom edge, and bottom is inclusive: with that edge at 720,
  // top is 668 and bottom 715.
  const double top = barY + height - kSlot - kGap, bottom = top + kSlot - 1;
  for (std::size_t i = 0; i < n; ++i) {
    const double number = gm::real(favoriteSlots.validFavoriteIndexes.at(i));
    // A number without a slot is passed over; left is counted from i, so the others keep their
    // places.
    if (!favoriteSlots.favorites.isArray() || number < 0 ||
        number >= static_cast<double>(favoriteSlots.favorites.arrayLength()))
      continue;
    const gm::Value slot = favoriteSlots.favorites.at(number);
    const double c = favoriteSlotValue(slot, 0), a = favoriteSlotValue(slot, 1),
                 t = favoriteSlotValue(slot, 2);
    const double left = barX + static_cast<double>(i) * (kSlot + kGap), right = left + kSlot - 1;
    const bool hovered = builderSession.canUseEditor && mouseInsideSection(left, top, right, bottom);
    // The range checks on c have to come before it indexes categorySelection.
    const bool chosen = gm::numbersEqual(c, assetCatalogue.selectedCategory) &&
                        assetCatalogue.categorySelection.isArray() && c >= 0 &&
                        c < static_cast<double>(assetCatalogue.categorySelection.arrayLength()) &&
                        gm::numbersEqual(a, gm::real(assetCatalogue.categorySelection.at(c))) &&
                        sameFavoriteChoice(t, b->selectedType);
    if (hovered || chosen) {
      gm::draw_set_colour(b->assetIconSelectedCol);
      gm::draw_set_alpha(b->assetIconSelectedAlpha);
    }
    gm::draw_rectangle(left, top, right, bottom, false);
    if (hovered || chosen) {
      // Back to the resting colour, as the next slot sets one only when it is lit.
      gm::draw_set_colour(b->assetIconCol);
      gm::draw_set_alpha(b->assetIconAlpha);
    }
    gm::draw_sprite_ext(kFavoritesBarBodySprite, 1, left, barY, kSlot, 1, 0, gm::c_white, 1);
    if (i + 1 < n)
      gm::draw_sprite_ext(kFavoritesBarBodySprite, 0, left + kSlot, barY, kGap, 1, 0, gm::c_white, 1);
    double sprite = kNone, image = 0;
    if (favoriteIcon(c, a, t, sprite, image))
      gm::draw_sprite_ext(sprite, image, left, top, 1, 1, 0, gm::c_white, 1);
    if (hovered && gm::mouse_check_button_pressed(gm::mb_left) && c >= 0) {
      assetCatalogue.selectedCategory = c;
      assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(c), a);
      playSFX(kClickSound);
      // With true, a slot of type -4 takes the record's default here, where the row leaves it at
      // -4.
      b->selectedType = favoriteChosenType(c, a, t, true);
      builderResetVariablesWhenSelectedNewAsset();
    }
  }
}

}  // namespace morvick
