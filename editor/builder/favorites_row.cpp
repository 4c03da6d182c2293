/*
 * Draws the heading and up to fourteen favourite slots in the asset menu and handles the mouse on
 * them. A press on a filled slot only arms a drag; the release decides. A drag without a source
 * slot number is stored in the slot under the mouse, and any other release counts as a click that
 * chooses the asset. builderHandleDraggingAssets takes that number away once the mouse has gone
 * far enough, and it also ends drags released elsewhere, so it has to run after this in the frame.
 */
#include <string>

#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/favorite_slots.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/favorites.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

constexpr double kNone = -4;

}  // namespace

void builderDrawFavorites(double contentX, double panelY, double rowHeight, double slotStepX,
                          double slotStepY) {
  objBuilderGlobal* b = builder();
  if (!b) return;
  const DrawColourGuard drawColour(gm::c_white, 1);
  const double y0 = panelY + 553;
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_font(textState.fontBig);
  drawTextCustom(contentX + 10, y0 + gm::round(rowHeight / 2), getTranslation("favorites"));
  gm::draw_set_valign(gm::fa_top);

  const std::size_t count = favoriteSlots.favorites.isArray() ? favoriteSlots.favorites.arrayLength() : 0;
  for (std::size_t i = 0; i < 14 && i < count; ++i) {
    const gm::Value slot = favoriteSlots.favorites.at(i);
    const double c = favoriteSlotValue(slot, 0), a = favoriteSlotValue(slot, 1),
                 t = favoriteSlotValue(slot, 2);
    const bool inTheme = slot.isArray() && slot.arrayLength() > 3 && slot.at(std::size_t{3}).truthy();
    const bool filled = c != kNone && a != kNone;
    // Seven to a row: slot 9 goes to column 2 of the second row, at contentX + 104 with a step of
    // 52.
    const double left = contentX + static_cast<double>(i % 7) * slotStepX;
    const double top = y0 + rowHeight + 5 + static_cast<double>(i / 7) * slotStepY;
    // All input below hangs on this, so a closed or locked menu takes no press or release here.
    const bool hovered =
        b->assetMenuOpen && builderSession.canUseAssetMenu && !b->tutorialCanOpenEnemyMenu &&
        mouseInsideSection(left, top, left + b->assetIconWidth - 1, top + b->assetIconHeight - 1);
    const bool chosen =
        gm::numbersEqual(c, assetCatalogue.selectedCategory) && assetCatalogue.categorySelection.isArray() &&
        assetCatalogue.selectedCategory >= 0 &&
        assetCatalogue.selectedCategory <
            static_cast<double>(assetCatalogue.categorySelection.arrayLength()) &&
        gm::numbersEqual(a, gm::real(assetCatalogue.categorySelection.at(assetCatalogue.selectedCategory))) &&
        sameFavoriteChoice(t, b->selectedType);
    double colour = b->assetIconCol, alpha = b->assetIconAlpha;
    // The order matters: a drop target or the chosen slot is lit even when empty or outside the
    // theme, and only after that do the empty and error colours apply.
    if ((hovered && isDraggingAsset()) || chosen) {
      colour = b->assetIconSelectedCol;
      alpha = b->assetIconSelectedAlpha;
    } else if (!filled) {
      colour = b->grayColDark;
    } else if (hovered) {
      colour = inTheme ? b->assetIconSelectedCol : b->errorColDark;
      alpha = b->assetIconSelectedAlpha;
    } else if (!inTheme) {
      colour = b->errorColDark;
      alpha = b->assetIconSelectedAlpha;
    }
    gm::draw_set_colour(colour);
    gm::draw_set_alpha(alpha);
    gm::draw_rectangle(left, top, left + b->assetIconWidth - 1, top + b->assetIconHeight - 1, false);
    if (filled) {
      gm::draw_set_colour(gm::c_white);
      gm::draw_set_alpha(1);
      double sprite = kNone, image = 0;
      if (favoriteIcon(c, a, t, sprite, image)) gm::draw_sprite(sprite, image, left, top);
    }
    if (!hovered) continue;
    if (b->releasedMouseInAssetMenu && gm::mouse_check_button_released(gm::mb_left)) {
      // No source slot means the asset was not taken from this row or has already left its slot,
      // so this is a drop.
      if (b->draggingAsset && b->draggingAssetFavoriteSlot == kNone) {
        // An asset without a catalogue record has nothing to keep: the slot stays empty.
        const bool known = b->draggingAssetCategorySelection >= 0;
        favoriteSlots.favorites.setAt(
            i, known ? gm::Value::array(
                           {b->draggingAssetCategory, b->draggingAssetCategorySelection, b->draggingAssetType,
                            themeCategoryContainsAsset(themeCatalogue.selectedTheme, b->draggingAssetCategory,
                                                       b->draggingAssetCategorySelection)})
                     : emptyFavoriteSlot());
        saveFavorite(static_cast<double>(i));
        calculateValidFavoriteIndexes();
      } else if (inTheme && filled) {
        assetCatalogue.selectedCategory = c;
        assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(c), a);
        // With false, a type of -4 stays -4 instead of becoming the record's default.
        b->selectedType = favoriteChosenType(c, a, t, false);
        builderResetVariablesWhenSelectedNewAsset();
        if (getAssetHasType(assetCatalogue.selectedCategory, a)) {
          playSFX(kClickSound);
        } else {
          // Without types there is nothing more to choose, so the menu closes and the canvas
          // unlocks; a type stored for such an asset is dropped.
          b->assetMenuOpen = false;
          builderSession.canUseEditor = true;
          playSFX(kCloseSound);
          b->selectedType = kNone;
        }
      }
      // Ends the gesture also when the release chose nothing, as on a slot outside the theme.
      b->draggingAsset = false;
    } else if (gm::mouse_check_button_pressed(gm::mb_left) && filled) {
      b->draggingAsset = true;
      // The drag distance is measured from the slot's centre and not from the pressed point: a
      // slot at 342 and 48 wide gives 366.
      b->draggingAssetOrigX = gm::round(left + b->assetIconWidth / 2);
      b->draggingAssetOrigY = gm::round(top + b->assetIconHeight / 2);
      b->draggingAssetCategory = c;
      b->draggingAssetCategorySelection = a;
      // The variant is not carried along: a slot of type 2 that is dragged out and dropped is
      // stored with -4.
      b->draggingAssetType = kNone;
      b->draggingAssetFavoriteSlot = static_cast<double>(i);
    }
  }
}

}  // namespace morvick
