/*
 * Draws the asset menu beside the builder bar and handles its mouse input in the same pass, so a
 * click can change what the rest of that frame draws. builderDrawAssetMenu eases the opening
 * offset, takes editor input away while the menu is open, tests for a press outside, and then
 * draws either the settings menu or the title, palette and lower half. The palette runs before the
 * lower half because it reports the hovered slot whose description the lower half shows. What must
 * last between frames, such as the page, the selected type and the drag, lives in the builder
 * object, the catalogue and the session. Closing the menu here also restores the editor input flag
 * that was saved when it opened.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_settings_panel.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/palette_asset.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/settings_values.h"
#include "editor/text/font_choice.h"
#include "editor/text/language.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

// Marks the absence of a slot, a type or a favourite slot, with the value GameMaker gives noone.
// It must stay distinct from -1, which selectedType takes for the random cell.
constexpr double kNone = -4;

// Computed once per frame and shared by the drawing steps. Content starts 30 pixels in from the
// panel's corner and the header is 32 high, so the palette grid begins at menuTop + 30 + 32 + 5 =
// menuTop + 67.
struct MenuLayout {
  double menuLeft, menuTop, contentLeft, contentTop, headerHeight;
};

// What the palette leaves for the type chooser and the description.
struct PaletteState {
  // Map handle of the category's records, or -1 when assetProperties has no entry for the
  // category.
  double categoryRecords;
  gm::Value categoryAssets;
  double cellWidth, cellHeight;
  // Position on the current page, 0 to 20, or kNone. An empty slot can be hovered too, so the
  // palette index derived from it still needs a bounds check.
  double hoveredSlot;
};

constexpr int kColumns = 7, kRows = 3, kPerPage = kColumns * kRows;

void white() {
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
}

// Closing by a press outside keeps a type the chosen asset can use.
void fixTypeOnClose(objBuilderGlobal& b) {
  const double record = getAssetPropertiesMap(assetCatalogue.selectedCategory,
                                              paletteSelection(assetCatalogue.selectedCategory));
  if (!gm::ds_map_exists(record, "type")) return;
  const gm::Value list = gm::ds_map_find_value(record, "type");
  const double length = list.isArray() ? static_cast<double>(list.arrayLength()) : 0;
  // With three types, a selectedType of 0 to 2 is kept, while 3, kNone or -1 is replaced by the
  // record's default. A "type" value that is not an array counts as length 0, so the default is
  // used then as well.
  if (b.selectedType == kNone || b.selectedType < 0 || !(b.selectedType < length))
    b.selectedType = recordDefaultType(record);
}

// Step 9 of the frame: a press outside the panel and the bar closes the menu.
void closeOnPressOutside(objBuilderGlobal& b, double x, double y, double menuLeft, double menuTop,
                         bool tallScreen) {
  if (!b.assetMenuOpen || !builderSession.canUseAssetMenu || !gm::mouse_check_button_pressed(gm::mb_left))
    return;
  if (gm::numbersEqual(assetCatalogue.selectedCategory, 7) && b.tutorialCannotUseSettingsMenu) return;
  const gm::Value mx = gm::mouse_x(), my = gm::mouse_y();
  // y is the middle of the bar; half its height is rounded up so that an odd height does not lose
  // its outermost pixel.
  const double barTop = y - gm::ceil(b.barHeight / 2), barBottom = y + gm::ceil(b.barHeight / 2);
  // Three regions count as outside: right of panel and bar together, right of x but above or below
  // the bar, and, on tall screens, above the extra sprite that sits on top of the panel.
  const bool outside = mx > gm::Value(menuLeft + gm::sprite_get_width(kAssetMenuPanelSprite) +
                                      gm::sprite_get_width(kAssetBarSprite)) ||
                       (mx > gm::Value(x) && (my < gm::Value(barTop) || my > gm::Value(barBottom))) ||
                       (tallScreen && my < gm::Value(menuTop - gm::sprite_get_height(kTallScreenSprite)));
  if (!outside) return;
  b.assetMenuOpen = false;
  builderSession.canUseEditor = b.assetMenuPrevCanUseEditor;
  playSFX(kCloseSound);
  // The settings category is left for the one selected before it. This has to precede
  // fixTypeOnClose, which reads selectedCategory to find the record to check against.
  if (gm::numbersEqual(assetCatalogue.selectedCategory, 7))
    assetCatalogue.selectedCategory = b.prevCategorySelection;
  fixTypeOnClose(b);
}

void drawTitle(const MenuLayout& m) {
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  const bool foreground =
      gm::numbersEqual(assetCatalogue.selectedCategory, 1) && assetCatalogue.selectedForegroundTiles;
  gm::draw_set_font(gm::numbersEqual(textState.language, 6) && foreground ? textState.fontMid
                                                                          : textState.fontBig);
  gm::Value title;
  if (assetCatalogue.categoryName.isArray() && assetCatalogue.selectedCategory >= 0 &&
      assetCatalogue.selectedCategory < static_cast<double>(assetCatalogue.categoryName.arrayLength()))
    title = assetCatalogue.categoryName.at(assetCatalogue.selectedCategory);
  // A category name may be a plain string or a pair, in which entry 0 is the usual title and entry
  // 1 the foreground one. A shorter array leaves the title undefined, and an empty string is
  // drawn.
  if (title.isArray())
    title = title.arrayLength() > 1 ? title.at(std::size_t{assetCatalogue.selectedForegroundTiles ? 1u : 0u})
                                    : gm::Value();
  drawTextCustom(m.contentLeft + 10, m.contentTop + m.headerHeight / 2,
                 title.isString() ? title.asString() : "");
  gm::draw_set_font(textState.fontBig);
  // Later text relies on the left and top alignment left here: drawAssetDescription sets a font
  // and colours but no alignment.
  gm::draw_set_valign(gm::fa_top);
}

void foregroundToggle(objBuilderGlobal& b, const MenuLayout& m) {
  const double left = m.menuLeft + 376, top = m.contentTop;
  const double w = gm::sprite_get_width(kForegroundToggleSprite),
               h = gm::sprite_get_height(kForegroundToggleSprite);
  const bool hovered = b.assetMenuOpen && builderSession.canUseAssetMenu && !isDraggingAsset() &&
                       mouseInsideSection(left, top, left + w - 1, top + h - 1);
  white();
  gm::draw_sprite(kForegroundToggleSprite, hovered ? 1 : 0, left, top);
  if (hovered && gm::mouse_check_button_pressed(gm::mb_left)) {
    assetCatalogue.selectedForegroundTiles = !assetCatalogue.selectedForegroundTiles;
    // The other tile list may have fewer pages, so the page starts again at 0. palette runs after
    // this and already draws with the new page, while the title above was drawn before the switch
    // and changes on the next frame.
    b.assetMenuPage = 0;
    playSFX(kClickSound);
  }
}

// One page button; direction -1 the left one, +1 the right one.
void pageButton(objBuilderGlobal& b, double left, double right, double top, double bottom, int direction,
                double pageCount) {
  const bool hovered = mouseInsideSection(left, top, right, bottom) && !isDraggingAsset();
  setAssetIconFill(b, hovered);
  gm::draw_rectangle(left, top, right, bottom, false);
  const double middleX = left + gm::round((right - left) / 2), middleY = top + gm::round((bottom - top) / 2);
  const double arrowHalf = gm::round(gm::sprite_get_width(kPageArrowSprite) / 2);
  white();
  if (direction < 0) {
    // The x scale of -1 mirrors the arrow about its origin, so it is placed right of the middle
    // and extends leftwards, where the other arrow is placed left of the middle and is not
    // mirrored.
    gm::draw_sprite_ext(kPageArrowSprite, 0, middleX + arrowHalf + 1, middleY, -1, 1, 0, gm::c_white, 1);
  } else {
    gm::draw_sprite_ext(kPageArrowSprite, 0, middleX - arrowHalf, middleY, 1, 1, 0, gm::c_white, 1);
  }
  if (!hovered || !gm::mouse_check_button_pressed(gm::mb_left)) return;
  // From a page past the end (the palette shrank) the left button walks back one page at a time.
  b.assetMenuPage = direction < 0 ? std::max(0.0, b.assetMenuPage - 1)
                                  : std::min(std::max(0.0, pageCount - 1), b.assetMenuPage + 1);
  playSFX(kClickSound);
}

// Draws the page buttons and the 21 slots, and turns clicks into a selection or the start of a
// drag. The page buttons come first, so a page change already applies to the slots drawn below.
PaletteState palette(objBuilderGlobal& b, const MenuLayout& m) {
  PaletteState p{};
  const double category = assetCatalogue.selectedCategory;
  p.categoryRecords = assetCatalogue.assetProperties.isArray() && category >= 0 &&
                              category < static_cast<double>(assetCatalogue.assetProperties.arrayLength())
                          ? gm::real(assetCatalogue.assetProperties.at(category))
                          : -1;
  p.categoryAssets = getCategoryAssetArray(category);
  const double iconsSprite = getCategoryIconsSprite(category);
  const double length = static_cast<double>(p.categoryAssets.arrayLength());
  const double gridLeft = m.contentLeft, gridTop = m.contentTop + m.headerHeight + 5;
  // The pitch is the icon width plus a gap of 4 in both directions; the rows are spaced by the
  // width too, not by the icon height.
  p.cellWidth = p.cellHeight = b.assetIconWidth + 4;
  // With 50 assets, 50 / 21 rounds up to 3 pages. On page 2, slot 3 is palette index 3 + 2 * 21 =
  // 45, and slots 8 to 20 are empty because their indexes start at 50. An empty palette gives 0
  // pages and no buttons.
  const double pageCount = gm::ceil(length / kPerPage);
  if (pageCount > 1) {
    const double width = gm::sprite_get_width(kPageButtonSizeSprite) + 20;
    const double top = gridTop + 16;
    // The buttons span the three rows, inset by 16 at both ends: the 32 subtracted cancels the 16
    // added for the top and leaves 16 free at the bottom. The last row's gap is taken off as well.
    const double bottom = gridTop + 16 + 3 * p.cellHeight - (p.cellHeight - b.assetIconHeight) - 1 - 32;
    if (b.assetMenuPage > 0)
      pageButton(b, gridLeft - 4 - width + 1, gridLeft - 4, top, bottom, -1, pageCount);
    if (b.assetMenuPage < pageCount - 1) {
      const double left = gridLeft + kColumns * p.cellWidth - (p.cellWidth - b.assetIconWidth) + 4;
      pageButton(b, left, left + width - 1, top, bottom, +1, pageCount);
    }
  }
  p.hoveredSlot = kNone;
  // Read before the loop, so a selection made in this frame is highlighted from the next one.
  const double chosen = paletteSelection(assetCatalogue.selectedCategory);
  const bool pressed = gm::mouse_check_button_pressed(gm::mb_left);
  const bool released = gm::mouse_check_button_released(gm::mb_left);
  for (int slot = 0; slot < kPerPage; ++slot) {
    const double paletteIndex = slot + b.assetMenuPage * kPerPage;
    const double slotX = gridLeft + (slot % kColumns) * p.cellWidth;
    const double slotY = gridTop + (slot / kColumns) * p.cellHeight;
    const bool holds = paletteIndex >= 0 && paletteIndex < length;
    const double recordIndex = holds ? gm::real(p.categoryAssets.at(paletteIndex)) : kNone;
    // While one of the two tutorial flags is set, just the single record it names reacts to the
    // mouse; the other slots are drawn but take neither hover nor clicks.
    const bool hovered =
        b.assetMenuOpen && builderSession.canUseAssetMenu && !isDraggingAsset() &&
        (!b.tutorialCanPlaceEnemyOnlyShieldFace ||
         (gm::numbersEqual(category, 2) && holds && recordIndex == 10)) &&
        (!b.tutorialCanPlaceLevelObjectOnlyLava ||
         (gm::numbersEqual(category, 3) && holds && recordIndex == 16)) &&
        mouseInsideSection(slotX, slotY, slotX + b.assetIconWidth - 1, slotY + b.assetIconHeight - 1);
    if (hovered) p.hoveredSlot = slot;
    setAssetIconFill(b, hovered || (holds && gm::numbersEqual(recordIndex, chosen)));
    gm::draw_rectangle(slotX, slotY, slotX + b.assetIconWidth - 1, slotY + b.assetIconHeight - 1, false);
    if (holds) {
      // setAssetIconFill has just set the draw colour for the slot's background, so it is reset
      // before the icon.
      white();
      gm::draw_sprite(iconsSprite, recordIndex, slotX, slotY);
    }
    if (!hovered) continue;
    // Releasing the button picks the asset, while pressing it starts a drag. Since hovering
    // requires isDraggingAsset() to be false, a release that ends a real drag does not count as a
    // pick.
    if (holds && b.releasedMouseInAssetMenu && released) {
      assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(category), recordIndex);
      builderResetVariablesWhenSelectedNewAsset();
      // An asset with types keeps the menu open so that one can be chosen in the lower half.
      // Otherwise the choice is complete: the menu closes, which also stops the remaining slots
      // from being hovered, and the type is cleared.
      if (getAssetHasType(category, recordIndex)) {
        playSFX(kClickSound);
      } else {
        b.assetMenuOpen = false;
        builderSession.canUseEditor = b.assetMenuPrevCanUseEditor;
        playSFX(kCloseSound);
        b.selectedType = kNone;
      }
    } else if (holds && pressed) {
      // The drag remembers the slot's centre as its origin and carries its own category and
      // record, leaving the palette's selection as it was.
      b.draggingAsset = true;
      b.draggingAssetOrigX = gm::round(slotX + b.assetIconWidth / 2);
      b.draggingAssetOrigY = gm::round(slotY + b.assetIconHeight / 2);
      b.draggingAssetCategory = category;
      b.draggingAssetCategorySelection = recordIndex;
      b.draggingAssetType = kNone;
      b.draggingAssetFavoriteSlot = kNone;
    } else if (!holds && pressed) {
      playSFX(kRefuseSound);
    }
  }
  return p;
}

// The type chooser, the hint or description, then the favourites row.
void lowerHalf(objBuilderGlobal& b, const MenuLayout& m, const PaletteState& p) {
  const double w = b.assetIconWidth, h = b.assetIconHeight;
  const double boxLeft = m.contentLeft, boxTop = m.menuTop + 231;
  const double boxRight = boxLeft + p.cellWidth * (kColumns - 1) + w - 1, boxBottom = m.menuTop + 365;
  setAssetIconFill(b, false);
  gm::draw_rectangle(boxLeft, boxTop, boxRight, boxBottom, false);
  // Kept between frames to reuse its buffer.
  static std::string hint;
  hint.clear();
  // Read again rather than taken from palette, so an asset picked earlier in this frame already
  // shows its types.
  const double chosen = paletteSelection(assetCatalogue.selectedCategory);
  if (getAssetHasType(assetCatalogue.selectedCategory, chosen)) {
    const double record = getAssetPropertiesMap(assetCatalogue.selectedCategory, chosen);
    const gm::Value list = gm::ds_map_find_value(record, "type");
    const double listLength = list.isArray() ? static_cast<double>(list.arrayLength()) : 0;
    const bool random = recordAllowsRandom(record);
    // A random entry takes cell 0 and shifts the list by one. With three types and random allowed
    // there are 4 entries: cell 0 is type -1 and cells 1 to 3 are types 0 to 2.
    const double typeCount = listLength + (random ? 1 : 0);
    const double labelTop = m.menuTop + 391;
    white();
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_middle);
    gm::draw_set_font(textState.fontBig);
    drawTextCustom(m.contentLeft + 10, gm::round(labelTop + m.headerHeight / 2), getTranslation("type"));
    gm::draw_set_valign(gm::fa_top);
    const double gridTop = labelTop + m.headerHeight + 5;
    // During these tutorial steps the type cells are still drawn but do not react to the mouse.
    const bool gated = b.tutorialCanPlaceEnemy || b.tutorialCanPlaceEnemyOnlyShieldFace ||
                       b.tutorialCanPlaceLevelObjectOnlyLava;
    // Two rows of seven. Entries beyond the fourteenth cell are not shown, which leaves room for
    // 13 listed types when random is allowed.
    for (int i = 0; i < 14; ++i) {
      const double cellX = m.contentLeft + (i % 7) * (w + 4), cellY = gridTop + (i / 7) * (w + 4);
      const double typeIndex = random ? i - 1 : i;
      const bool hovered = b.assetMenuOpen && builderSession.canUseAssetMenu && !isDraggingAsset() &&
                           !gated && mouseInsideSection(cellX, cellY, cellX + w - 1, cellY + h - 1);
      const bool listed = i < typeCount;
      // The random cell has index -1 and must not reach list.at; it gets an undefined entry and is
      // handled apart below.
      const gm::Value entry = listed && typeIndex >= 0 ? list.at(typeIndex) : gm::Value();
      if (hovered && listed) {
        if (random && i == 0) {
          hint = getTranslation("random");
        } else if (entry.isArray() && entry.arrayLength() > 0) {
          hint = gm::string(entry.at(std::size_t{0}));
        }
      }
      setAssetIconFill(b, hovered);
      gm::draw_rectangle(cellX, cellY, cellX + w - 1, cellY + h - 1, false);
      if (!listed) continue;
      white();
      if (typeIndex < 0) {
        gm::draw_sprite(kRandomTypeSprite, 0, cellX, cellY);
      } else if (entry.isArray() && entry.arrayLength() >= 3) {
        gm::draw_sprite(gm::real(entry.at(std::size_t{1})), gm::real(entry.at(std::size_t{2})), cellX, cellY);
      }
      if (!hovered) continue;
      if (b.releasedMouseInAssetMenu && gm::mouse_check_button_released(gm::mb_left)) {
        // This may store -1 for random. Dragging, in contrast, needs a listed type, so the random
        // cell can be clicked but not dragged.
        b.selectedType = typeIndex;
        b.assetMenuOpen = false;
        builderSession.canUseEditor = b.assetMenuPrevCanUseEditor;
        playSFX(kCloseSound);
      } else if (gm::mouse_check_button_pressed(gm::mb_left) && typeIndex >= 0) {
        b.draggingAsset = true;
        b.draggingAssetOrigX = gm::round(cellX + w / 2);
        b.draggingAssetOrigY = gm::round(cellY + h / 2);
        b.draggingAssetCategory = assetCatalogue.selectedCategory;
        b.draggingAssetCategorySelection = chosen;
        b.draggingAssetType = typeIndex;
        b.draggingAssetFavoriteSlot = kNone;
      }
    }
  }
  const double hintX = boxLeft + 8, hintY = boxTop + 3, hintWidth = boxRight - boxLeft - 16;
  if (!hint.empty()) {
    gm::draw_set_colour(b.selectedTextCol);
    gm::draw_set_alpha(1);
    gm::draw_set_font(textState.font);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
    drawTextAuto(hintX, hintY, hint, hintWidth);
  } else {
    const double position = b.assetMenuPage * kPerPage + p.hoveredSlot;
    // The kNone test is needed besides the bounds check: on page 1 with no slot hovered, position
    // is 21 - 4 = 17, which would pass as a valid index and describe the wrong asset.
    const bool noAsset =
        p.hoveredSlot == kNone || !(position < static_cast<double>(p.categoryAssets.arrayLength()));
    drawAssetDescription(hintX, hintY, noAsset, noAsset ? 0 : gm::real(p.categoryAssets.at(position)),
                         noAsset ? 0 : p.categoryRecords, hintWidth);
  }
  builderDrawFavorites(m.contentLeft, m.menuTop, m.headerHeight, p.cellWidth, p.cellHeight);
}

}  // namespace

// Tests the panel's full rectangle without looking at assetMenuOpen or the opening offset, so it
// can be true while the menu is closed. A caller that cares must check that itself.
bool mouseOnAssetMenu(const objBuilderGlobal& b, double x, double y) {
  if (b.hideBuilderBar) return false;
  const double menuTop = y - gm::sprite_get_yoffset(kAssetMenuPanelSprite);
  return mouseInsideSection(x - gm::sprite_get_xoffset(kAssetMenuPanelSprite), menuTop, x,
                            menuTop + gm::sprite_get_height(kAssetMenuPanelSprite));
}

void builderDrawAssetMenu(double x, double y) {
  objBuilderGlobal* b = builder();
  if (!b || b->hideBuilderBar) return;
  const double menuLeft = x - gm::sprite_get_xoffset(kAssetMenuPanelSprite), menuRight = x;
  const double menuTop = y - gm::sprite_get_yoffset(kAssetMenuPanelSprite);
  const double menuWidth = menuRight - menuLeft;
  if (b->assetMenuOpen || mouseOnAssetMenu(*b, x, y)) b->canDrawSelectedAsset = false;
  const DrawColourGuard drawColour;
  const double target = b->assetMenuOpen ? menuWidth : 0;
  // Each frame covers a fifth of the remaining distance plus 2 pixels. Opening to 400 goes 0, 82,
  // 147.6 and so on. The constant part makes the motion end, and any overshoot stays within 2
  // pixels, so the next line snaps it to the target.
  b->barXOffset += (target - b->barXOffset) * 0.2 + gm::sign(target - b->barXOffset) * 2;
  if (gm::Value(std::abs(target - b->barXOffset) - 2) <= gm::Value(0)) b->barXOffset = target;
  // The offset, not assetMenuOpen, decides whether to draw, so the contents remain visible while
  // the menu slides shut.
  if (gm::Value(b->barXOffset) > gm::Value(0)) {
    if (b->assetMenuOpen && builderSession.canUseEditor) {
      // Runs once per opening, because clearing canUseEditor makes the condition false on later
      // frames. The saved flag is what the closing paths put back.
      b->assetMenuPrevCanUseEditor = true;
      builderSession.canUseEditor = false;
    }
    const gm::Value size = editorSettings.resolutions.isArray() && editorSettings.selectedResolution >= 0 &&
                                   editorSettings.selectedResolution <
                                       static_cast<double>(editorSettings.resolutions.arrayLength())
                               ? editorSettings.resolutions.at(editorSettings.selectedResolution)
                               : gm::Value();
    const bool tallScreen =
        size.isArray() && size.arrayLength() > 1 && gm::real(size.at(std::size_t{1})) > 720;
    if (tallScreen) gm::draw_sprite(kTallScreenSprite, 0, x, menuTop);
    // Must come before the contents: once it closes the menu, the palette and type cells no longer
    // react to the same press, and leaving the settings category makes this frame draw the
    // previous category.
    closeOnPressOutside(*b, x, y, menuLeft, menuTop, tallScreen);
    white();
    const MenuLayout m{menuLeft, menuTop, menuLeft + 30, menuTop + 30, 32};
    if (gm::numbersEqual(assetCatalogue.selectedCategory, 7)) {
      builderDrawSettingsMenu(menuLeft, menuTop);
    } else {
      drawTitle(m);
      if (gm::numbersEqual(assetCatalogue.selectedCategory, 1)) foregroundToggle(*b, m);
      const PaletteState p = palette(*b, m);
      lowerHalf(*b, m, p);
    }
  }
}

}  // namespace morvick
