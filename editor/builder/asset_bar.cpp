/*
 * Draws the builder's vertical asset bar and handles its clicks in the same pass, so hover,
 * highlight and action all come from one mouse test per button. Category icons come first, then
 * four lower buttons for save, load, settings and play. Both groups share
 * assetCatalogue.selectedCategory, which also picks the frame of the panel drawn behind the bar.
 * The anchors computed here from the current view place the bar, brush menu and layer bar, and the
 * combined mouse test uses them to tell whether the pointer is over a builder panel.
 */
#include "editor/builder/asset_bar.h"

#include "editor/builder/brush_menu.h"
#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/palette_asset.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

// enabled is a hard gate, while tutorialAllowance is one of the ways to pass when canUseEditor is
// off.
struct LowerButton {
  double sprite;
  bool enabled;
  bool tutorialAllowance;
};

// The asset menu panel's frame: the palette pages (2 and 3 with types), or
// the settings page of the chunk's kind.
double panelFrame() {
  // Pages give 0 or 1, plus 2 with types, so they span 0 to 3. Category 7 is the settings button
  // and returns 4 to 8 before types are looked at; its tests run in priority order, so a bonus
  // chunk with upward wind still gets 5.
  double frame = 0;
  if (gm::numbersEqual(assetCatalogue.selectedCategory, 1)) {
    frame = 1;
  } else if (gm::numbersEqual(assetCatalogue.selectedCategory, 7)) {
    if (isBonusChunk() || isVazazidorTowerChunk()) return 5;
    if (isVazazidorFoyerChunk()) return 6;
    if (getChunkUsesUpwardWind(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase)) return 7;
    if (getChunkHasCustomPhase()) return 8;
    return 4;
  }
  if (getAssetHasType(assetCatalogue.selectedCategory, paletteSelection(assetCatalogue.selectedCategory)))
    frame += 2;
  return frame;
}

}  // namespace

// Changes the global draw colour and alpha and leaves them set, so the caller has to restore them
// before drawing sprites.
void setAssetIconFill(const objBuilderGlobal& b, bool lit) {
  gm::draw_set_colour(lit ? b.assetIconSelectedCol : b.assetIconCol);
  gm::draw_set_alpha(lit ? b.assetIconSelectedAlpha : b.assetIconAlpha);
}

BuilderPanelAnchors builderPanelAnchors(const objBuilderGlobal& b) {
  BuilderPanelAnchors a{};
  a.barX = builderView.viewX + b.barXOffset;
  // Sprites are drawn from their origin, so this puts the panel's bottom edge at the view's bottom
  // plus barYOffset. With viewY 0, a view 1080 high, a panel 200 high and its origin at 100, barY
  // is 980 plus the offset.
  a.barY = builderView.viewY + builderView.builderViewHeight - gm::sprite_get_height(kAssetMenuPanelSprite) +
           gm::sprite_get_yoffset(kAssetMenuPanelSprite) + b.barYOffset;
  a.brushX = builderView.viewX + builderView.builderViewWidth - b.brushMenuXOffset;
  a.brushY = gm::round(builderView.viewY + builderView.builderViewHeight - b.brushBarYOffset);
  a.layerX = builderView.viewX + builderView.builderViewWidth;
  a.layerY = gm::round(a.barY - b.barHeight / 2);
  return a;
}

// Recomputes the anchors on each call, so the answer follows the present view rather than the last
// drawn one.
bool mouseOnBuilderPanels(const objBuilderGlobal& b) {
  const BuilderPanelAnchors a = builderPanelAnchors(b);
  return mouseOnFavoritesBar(b) || mouseOnAssetBar(b, a.barX, a.barY) ||
         mouseOnAssetMenu(b, a.barX, a.barY) || mouseOnBrushMenu(b, a.brushX, a.brushY) ||
         mouseOnLayerBar(b, a.layerX, a.layerY);
}

bool mouseOnAssetBar(const objBuilderGlobal& b, double x, double y) {
  if (b.hideBuilderBar) return false;
  // x is the bar's left edge but y its vertical middle. With y 300 and a height of 101 the bar
  // runs from 250 to 351; builderDrawBar uses the same formula, so the drawn icons and this area
  // stay aligned.
  const double barTop = y - gm::floor(b.barHeight / 2);
  return mouseInsideSection(x, barTop, x + b.barWidth, barTop + b.barHeight);
}

void builderDrawBar(double x, double y) {
  objBuilderGlobal* b = builder();
  // Returning here leaves mouseOnBar and canClickBarIcon as they were.
  if (!b || b->hideBuilderBar) return;
  const double barTop = y - gm::floor(b->barHeight / 2);
  const double barMidX = x + gm::round(b->barWidth / 2);
  const double firstIconY = barTop + b->barTopIconYOffset;
  const double halfIcon = gm::round(b->assetIconHeight / 2);
  const double iconLeft = barMidX - gm::round(b->assetIconWidth / 2) - 2;
  b->mouseOnBar = mouseOnAssetBar(*b, x, y);
  // The flag is only cleared here, never set back to true in this function.
  if (b->mouseOnBar) b->canDrawSelectedAsset = false;
  const double savedColour = gm::draw_get_colour(), savedAlpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);

  // barXOffset also shifts the bar's anchor to the right, so the panel appears once the bar has
  // moved off its resting place. It is drawn first so that the bar covers it.
  if (gm::Value(b->barXOffset) > gm::Value(0)) gm::draw_sprite(kAssetMenuPanelSprite, panelFrame(), x, y);
  const bool advanced = gm::Value(editorSettings.advancedMode).truthy();
  gm::draw_sprite(kAssetBarSprite, advanced ? 0 : 1, x, y);

  const bool pressed = gm::mouse_check_button_pressed(gm::mb_left);
  for (int i = 0; i < static_cast<int>(assetCatalogue.categoryCount); ++i) {
    if (!advanced && i == 1) continue;
    // Without advanced mode category 1 is skipped and later ones move up a place to close the gap:
    // category 3 lands in slot 2. Clicks and selection still use i, not the slot.
    const double slot = advanced || i == 0 ? i : i - 1;
    const double iconTop = firstIconY + slot * b->barSpaceBetweenIcons - halfIcon;
    // With canUseEditor off, an icon answers through the open asset menu or through a tutorial
    // flag for category 2 or 3. The last line's conditions veto all of these, canUseEditor
    // included.
    const bool hovered =
        mouseInsideSection(iconLeft, iconTop, iconLeft + b->assetIconWidth - 1,
                           iconTop + b->assetIconHeight - 1) &&
        b->canClickBarIcon &&
        (builderSession.canUseEditor ||
         (b->assetMenuOpen && builderSession.canUseAssetMenu && !b->tutorialCanOpenEnemyMenu) ||
         (i == 2 && (b->tutorialCanPlaceEnemy || b->tutorialCanPlaceEnemyOnlyShieldFace ||
                     b->tutorialCanOpenEnemyMenu)) ||
         (i == 3 && (b->tutorialCanPlaceLevelObjectOnlyLava || b->tutorialCanOpenLevelObjectMenu))) &&
        !isDraggingAsset() && !b->tutorialCannotUseSettingsMenu;
    setAssetIconFill(*b, hovered || gm::numbersEqual(assetCatalogue.selectedCategory, i));
    gm::draw_rectangle(iconLeft, iconTop, iconLeft + b->assetIconWidth - 1, iconTop + b->assetIconHeight - 1,
                       false);
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_alpha(1);
    const double strip = getCategoryIconsSprite(i);
    // A missing strip or a selection array shorter than i leaves out the picture alone; the
    // backing rectangle is drawn and the icon stays clickable.
    if (strip != gm::noone && assetCatalogue.categorySelection.isArray() &&
        static_cast<std::size_t>(i) < assetCatalogue.categorySelection.arrayLength())
      gm::draw_sprite(strip, gm::real(assetCatalogue.categorySelection.at(static_cast<std::size_t>(i))),
                      iconLeft, iconTop);
    if (hovered && pressed && b->canClickBarIcon) {
      // Clicking another category just selects it and goes back to page 0; clicking the selected
      // one opens the menu. The reset and default type below run in both cases, even when
      // tutorialCanPlaceEnemy keeps the menu from opening.
      if (gm::numbersEqual(assetCatalogue.selectedCategory, i)) {
        if (!b->tutorialCanPlaceEnemy) {
          b->assetMenuOpen = true;
          b->prevCategorySelection = assetCatalogue.selectedCategory;
          b->releasedMouseInAssetMenu = false;
          playSFX(kMenuOpenSound);
        }
      } else {
        b->selectedType = -4;
        b->assetMenuPage = 0;
        playSFX(kClickSound);
      }
      assetCatalogue.selectedCategory = i;
      builderResetVariablesWhenSelectedNewAsset();
      builderUseDefaultType();
    }
  }

  const LowerButton buttons[4] = {{kSaveButtonSprite, !b->movingObject, b->tutorialCanSaveChunk},
                                  {kLoadButtonSprite, !b->movingObject, false},
                                  {kSettingsButtonSprite, true, b->tutorialCanOpenSettingsMenu},
                                  {kPlayButtonSprite, !b->movingObject, b->tutorialCanPlayChunk}};
  // The save button's height spaces all four buttons. At a height of 40 the pitch is 60, so the
  // play button sits 180 below the save button.
  const double pitch = gm::sprite_get_height(kSaveButtonSprite) + 20;
  for (int k = 0; k < 4; ++k) {
    const LowerButton& button = buttons[k];
    const double top = firstIconY - halfIcon + 299 + k * pitch;
    const double w = gm::sprite_get_width(button.sprite), h = gm::sprite_get_height(button.sprite);
    const bool hovered = button.enabled && mouseInsideSection(iconLeft, top, iconLeft + w - 1, top + h - 1) &&
                         b->canClickBarIcon && !isDraggingAsset() &&
                         (!b->tutorialCannotUseSettingsMenu || (k == 2 && !b->assetMenuOpen)) &&
                         (builderSession.canUseEditor ||
                          (b->assetMenuOpen && builderSession.canUseAssetMenu &&
                           !b->tutorialCanOpenEnemyMenu && !b->tutorialCanOpenLevelObjectMenu) ||
                          button.tutorialAllowance);
    // The lower buttons stand for categories 5 to 8, so settings is 7, the value panelFrame tests.
    // A selected button stays lit even when it is disabled.
    const bool lit = hovered || gm::numbersEqual(assetCatalogue.selectedCategory, 5 + k);
    gm::draw_sprite_ext(button.sprite, 0, iconLeft, top, 1, 1, 0,
                        lit ? b->assetIconSelectedCol : b->assetIconCol,
                        lit ? b->assetIconSelectedAlpha : b->assetIconAlpha);
    if (!hovered || !pressed || !b->canClickBarIcon) continue;
    switch (k) {
      case 0: builderAttemptSave(); break;
      case 1:
        builderOpenLoadMenu();
        playSFX(kLoadSound);
        break;
      case 2:
        // The sound depends on whether the menu was open before this click, so it is chosen ahead
        // of builderOpenSettings.
        playSFX(b->assetMenuOpen ? kClickSound : kMenuOpenSound);
        builderOpenSettings();
        break;
      default: builderAttemptPlay(); break;
    }
  }
  gm::draw_set_colour(savedColour);
  gm::draw_set_alpha(savedAlpha);
  // Clearing this flag blocks hovering and clicks for one drawn pass at most, since it is raised
  // again here.
  b->canClickBarIcon = true;
}

}  // namespace morvick
