/*
 * Each call turns the mouse position into a box snapped to the tile grid, asks the placement rules
 * whether a single asset fits there, draws the box and then offers the same box to
 * placeAssetInArea. What gets placed gathers in the builder's undoPlacedAssetsList, which becomes
 * one undo entry once placingTiles is false. Positions are worked out in unzoomed chunk pixels and
 * converted to the builder surface just for drawing.
 */
#include "editor/builder/placement_cursor.h"

#include <algorithm>
#include <cmath>

#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_options.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/place_asset_in_area.h"
#include "editor/builder/placement_rules.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/sound.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/number_helpers.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"

namespace morvick {
namespace {

constexpr double kPlaceSound = 27;
constexpr double kRefusedSound = 7;
constexpr double kShieldFaceEnemy = 10;
constexpr double kLavaLevelObject = 16;

// The timer keeps the cursor drawn while canDrawSelectedAsset is false, but placing still needs
// the flag itself.
bool visible(const objBuilderGlobal& b) {
  if (!b.canDrawSelectedAsset && !(b.drawSelectedAssetDespiteControlKeyTimer > 0)) return false;
  const gm::Value category = assetCatalogue.selectedCategory;
  // Any one permission is enough. The brush permission counts only with a size above 1, and the
  // two narrowest ones also need the exact palette selection.
  const bool permitted = builderSession.canUseEditor || b.tutorialCanPlace || b.tutorialCanDelete ||
                         (b.tutorialCanUseBrush && b.brushSize > 1) ||
                         (b.tutorialCanPlaceEnemy && category == gm::Value(2)) ||
                         (b.tutorialCanPlaceEnemyOnlyShieldFace && category == gm::Value(2) &&
                          gm::Value(paletteSelection(2)) == gm::Value(kShieldFaceEnemy)) ||
                         (b.tutorialCanPlaceLevelObjectOnlyLava && category == gm::Value(3) &&
                          gm::Value(paletteSelection(3)) == gm::Value(kLavaLevelObject));
  if (!permitted) return false;
  return !gm::Value(editorSettings.advancedMode).truthy() ||
         layerIsEnabledFromCategory(assetCatalogue.selectedCategory, assetCatalogue.selectedForegroundTiles);
}

// The frame lies just outside the box: for x from 96 to 111 the side strips cover 94 to 95 and 112
// to 113. They also cover the corners, so the top and bottom strips stop at x1 and x2.
void drawFrame(double x1, double y1, double x2, double y2) {
  constexpr double t = 2;
  gm::draw_rectangle(x1 - t, y1 - t, x1 - 1, y2 + t);
  gm::draw_rectangle(x2 + 1, y1 - t, x2 + t, y2 + t);
  gm::draw_rectangle(x1, y1 - t, x2, y1 - 1);
  gm::draw_rectangle(x1, y2 + 1, x2, y2 + t);
}

// Right and bottom are left and top plus the size, so they lie one pixel past the box.
struct Box {
  double left, right, top, bottom;
};

void drawPreview(const objBuilderGlobal& b, double record, double sprite, double frame, double drawX,
                 double drawY, const Box& box) {
  double rotation = 0, offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
  if (b.selectedType != -4 && recordHas(record, "type")) {
    const gm::Value list = recordValue(record, "type");
    // Type -1 uses the first entry. Other negatives are clamped because converting a negative
    // double to size_t is undefined.
    const gm::Value entry = arrayElement(
        list, b.selectedType == -1 ? 0 : static_cast<std::size_t>(std::max(0.0, b.selectedType)));
    // Entries with at least seven elements hold a separate preview sprite and frame at 5 and 6. An
    // element that is not a number leaves the value passed in.
    const bool preview = entry.isArray() && entry.arrayLength() >= 7;
    const gm::Value s = arrayElement(entry, preview ? 5 : 3), f = arrayElement(entry, preview ? 6 : 4);
    if (s.isNumber()) sprite = s.asReal();
    if (f.isNumber()) frame = f.asReal();
  }
  if (recordHas(record, "horDirection") && recordValue(record, "horDirection") == gm::Value(-1)) {
    scaleX = -1;
    // A negative scale flips about the sprite's origin, so the image must be shifted back over the
    // same pixels. With width 16 and origin 4 it covers -4 to 12, flipped -12 to 4, and the shift
    // of 8 restores -4 to 12.
    offsetX = gm::sprite_get_width(sprite) - 2 * gm::sprite_get_xoffset(sprite);
  }
  if (recordHas(record, "verDirection") && recordValue(record, "verDirection") == gm::Value(-1)) {
    scaleY = -1;
    offsetY = gm::sprite_get_height(sprite) - 2 * gm::sprite_get_yoffset(sprite);
  }
  if (recordHas(record, "angleToSolid")) {
    const double a = recordNumber(record, "angleToSolid");
    const double found = findAngleToSolid(a, box.left, box.right, box.top, box.bottom, true);
    if (recordHas(record, "angleToSolidUseSprites") &&
        recordValue(record, "angleToSolidUseSprites").truthy()) {
      // The turn becomes one of four frames, and -4 (nothing found) gives frame 0. With a = 0 and
      // found = 270 the difference is -90, which gives -1 and then wraps to 3.
      frame = found == -4 ? 0 : std::floor(gm::angle_difference(a, -found) / 90);
      while (frame < 0) frame += 4;
      frame = std::fmod(frame, 4);
    } else {
      rotation = found == -4 ? 0 : wrapAngle(found + a);
      const gm::Value offset = getAngleToSolidOffset(
          assetCatalogue.selectedCategory, paletteSelection(assetCatalogue.selectedCategory), found);
      offsetX = arrayElement(offset, 0).isNumber() ? arrayElement(offset, 0).asReal() : 0;
      offsetY = arrayElement(offset, 1).isNumber() ? arrayElement(offset, 1).asReal() : 0;
    }
  }
  if (recordHas(record, "directionToWall")) {
    const gm::Value d = recordValue(record, "directionToWall");
    const gm::Value r =
        findDirectionAwayFromWall(arrayElement(d, 0), arrayElement(d, 1), arrayElement(d, 2),
                                  arrayElement(d, 3), box.left, box.right, box.top, box.bottom);
    // This step comes last, so a numeric result replaces the scale or offset chosen above.
    if (arrayElement(r, 0).isNumber()) scaleX = arrayElement(r, 0).asReal();
    if (arrayElement(r, 1).isNumber()) offsetX = arrayElement(r, 1).asReal();
  }
  gm::draw_set_colour(16777215);
  gm::draw_set_alpha(1);
  // Offsets are in unzoomed pixels while drawX and drawY are already on the surface: at zoom 2 an
  // offset of 8 moves the sprite by 16.
  gm::draw_sprite_ext(sprite, frame, drawX + offsetX * builderView.builderViewZoom,
                      drawY + offsetY * builderView.builderViewZoom, scaleX * builderView.builderViewZoom,
                      scaleY * builderView.builderViewZoom, rotation, 16777215, 1);
}

// The tile cells that an asset with tile entries would overwrite.
void captureOverwrittenTiles(double record, const Box& box, double capture) {
  if (!gm::mouse_check_button(gm::mb_left) || !recordHas(record, "addEntryForEachTile")) return;
  const bool background = recordHas(record, "isBackgroundTile");
  const double grid = background ? builderView.bgTileGrid : builderView.tileGrid;
  if (!gm::gridFromHandle(grid)) return;
  for (double i = box.left; i < box.right; i += 16) {
    // The bottom bound is inclusive and rows are counted from 1 here. With 16 pixel tiles, a box
    // from (96, 64) to (128, 80) visits columns 6 and 7 and rows 5 and 6.
    for (double j = box.top; j <= box.bottom; j += 16) {
      const double column = gm::div_(i, assetCatalogue.tileWidth),
                   row = gm::div_(j, assetCatalogue.tileHeight) + 1;
      // The box can reach past the grid, and an empty cell holds -4; neither gives an undo action.
      if (!dsGridHasCell(grid, column, row)) continue;
      if (gm::ds_grid_get(grid, column, row) == gm::Value(-4)) continue;
      gm::ds_list_add(capture, getTileUndoArray(column, row, background));
    }
  }
}

}  // namespace

void builderDrawSelectedAsset() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b) return;
  // Even when the cursor is hidden, the code after this block still runs, so a finished gesture is
  // closed and the timer counts down.
  if (visible(*b)) {
    const DrawColourGuard drawColour(16777215, 1);
    const bool brush = b->brushEnabled && (builderSession.canUseEditor || b->tutorialCanUseBrush);
    const double size = brush ? b->brushSize : 1;
    const double category = assetCatalogue.selectedCategory, selection = paletteSelection(category);
    const double record = getAssetPropertiesMap(category, selection);
    const double sprite = recordHas(record, "spritePreview") ? recordNumber(record, "spritePreview")
                                                             : recordNumber(record, "sprite");
    const double frame = recordNumber(record, "imgIndex");
    const double w = recordNumber(record, "maskWidth"), h = recordNumber(record, "maskHeight");
    const double ox = recordNumber(record, "maskOriginXOffset"),
                 oy = recordNumber(record, "maskOriginYOffset");
    const double mx = getXInResizedSurface(gm::mouse_x()), my = getYInResizedSurface(gm::mouse_y());
    double snappedX = 0, snappedY = 0;
    Box box{};
    if (gm::Value(size) == gm::Value(1)) {
      // This centres the mask on the mouse, with halves rounded to even. For a mask one tile wide
      // without offset, mouse 32 gives 1.5 and mouse 48 gives 2.5, and both snap to 32.
      snappedX = gm::round((mx - ox - w * assetCatalogue.tileWidth / 2) / assetCatalogue.tileWidth) *
                 assetCatalogue.tileWidth;
      snappedY = gm::round((my - oy - h * assetCatalogue.tileHeight / 2) / assetCatalogue.tileHeight) *
                 assetCatalogue.tileHeight;
      box.left = snappedX + ox;
      box.right = box.left + w * assetCatalogue.tileWidth;
      box.top = snappedY + oy;
      box.bottom = box.top + h * assetCatalogue.tileHeight;
      b->selectedAssetLeft = box.left;
      b->selectedAssetRight = box.right;
      b->selectedAssetTop = box.top;
      b->selectedAssetBottom = box.bottom;
    } else {
      snappedX = gm::round(mx / assetCatalogue.tileWidth) * assetCatalogue.tileWidth;
      snappedY = gm::round(my / assetCatalogue.tileHeight) * assetCatalogue.tileHeight;
      // Odd sizes cannot be centred on a corner. At mouse 100 the corner is 96; size 3 rounds 1.5
      // to 2, so the square runs from 64 to 112.
      box.left = snappedX - gm::round(size / 2) * assetCatalogue.tileWidth;
      box.right = box.left + size * assetCatalogue.tileWidth;
      box.top = snappedY - gm::round(size / 2) * assetCatalogue.tileHeight;
      box.bottom = box.top + size * assetCatalogue.tileHeight;
    }
    const double drawX = getXInBuilderSurface(snappedX), drawY = getYInBuilderSurface(snappedY);
    // A brush square is not checked as a whole: it keeps the allowed colours and is passed on as
    // allowed.
    bool allowed = true;
    if (gm::Value(size) == gm::Value(1))
      allowed = builderCheckCanPlaceObj(box.left, box.right, box.top, box.bottom, category, selection);
    // Rectangles include their far corner, hence the 1 taken off.
    const double x1 = getXInBuilderSurface(box.left), x2 = getXInBuilderSurface(box.right) - 1;
    const double y1 = getYInBuilderSurface(box.top), y2 = getYInBuilderSurface(box.bottom) - 1;
    gm::draw_set_colour(allowed ? b->assetIconSelectedCol : b->errorCol);
    gm::draw_set_alpha(0.5);
    gm::draw_rectangle(x1, y1, x2, y2);
    gm::draw_set_colour(allowed ? b->assetIconSelectedColDark : b->errorColDark);
    gm::draw_set_alpha(1);
    drawFrame(x1, y1, x2, y2);
    if (gm::Value(size) == gm::Value(1)) drawPreview(*b, record, sprite, frame, drawX, drawY, box);
    const double capture = gm::ds_list_create();
    // The cells must be read before placeAssetInArea runs, since placing can replace them.
    captureOverwrittenTiles(record, box, capture);
    if (b->canDrawSelectedAsset && (builderSession.canUseEditor || !b->tutorialCanDelete) &&
        !mouseOnBuilderPanels(*b)) {
      if (placeAssetInArea(box.left, box.top, snappedX, snappedY, size, size, record, true, allowed)) {
        // Inserting at the front puts the captured tiles ahead of the object's own action, the
        // last captured first.
        for (double i = 0, n = gm::ds_list_size(capture); i < n; ++i)
          gm::ds_list_insert(b->undoPlacedAssetsList, 0, gm::ds_list_find_value(capture, i));
        playSFX(kPlaceSound);
      } else if (gm::mouse_check_button_pressed(gm::mb_left)) {
        playSFX(kRefusedSound);
      }
    }
    gm::ds_list_destroy(capture);
  }
  if (b->placingTiles && !gm::mouse_check_button(gm::mb_left)) b->placingTiles = false;
  if (!b->placingTiles && !gm::ds_list_empty(b->undoPlacedAssetsList)) {
    addListToUndoStack(b->undoPlacedAssetsList);
    // A fresh list keeps the next gesture from adding to the entry just stacked.
    b->undoPlacedAssetsList = gm::ds_list_create();
  }
  b->drawSelectedAssetDespiteControlKeyTimer = std::max(b->drawSelectedAssetDespiteControlKeyTimer - 1, 0.0);
  if (b->movingObject) b->drawSelectedAssetDespiteControlKeyTimer = 0;
  // The flag is set again for the next frame, so a handler that wants to hold back the cursor must
  // clear it every frame.
  b->canDrawSelectedAsset = true;
}

}  // namespace morvick
