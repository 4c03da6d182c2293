/*
 * Turns a Shift and left-button drag into a rectangle of whole grid cells and fills it with the
 * palette's selected asset. Each call advances one gesture by a frame: it checks the gates, may
 * start a drag, draws the outline, and places the area once Shift or the button is no longer held.
 * The gesture lives in the builder object between calls, so the start cell and raw start point set
 * on the first frame serve all later ones.
 */
#include "editor/builder/shift_drawing.h"

#include <cmath>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/place_asset_in_area.h"
#include "editor/builder/selection.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/sound.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

constexpr double kThreshold = 8;  // builder-surface pixels the mouse must travel for the outline
constexpr double kShiftDrawSound = 35;

// Floors rather than truncates, so a negative coordinate also goes to the corner at or below it:
// with 16-pixel cells, 410 gives 400 and -5 gives -16.
double cellCorner(double v, double size) { return std::floor(v / size) * size; }

// Back from the surface at a fractional zoom an edge can land a hair off its
// whole pixel; the runtime's tolerance counts it as that pixel.
double snapped(double v) {
  const double r = std::round(v);
  return std::fabs(v - r) <= gm::kEpsilon ? r : v;
}

}  // namespace

void builderHandleShiftDrawing() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b) return;
  // These early returns leave shiftDrawing untouched, so a drag under way stays pending and
  // resumes or places once the gates open again.
  if (!builderSession.canUseEditor && !b->tutorialCanShiftDraw) return;
  if (!b->brushEnabled) return;
  if (gm::Value(editorSettings.advancedMode).truthy() &&
      !layerIsEnabledFromCategory(assetCatalogue.selectedCategory, assetCatalogue.selectedForegroundTiles))
    return;
  const bool shift = gm::keyboard_check(gm::vk_shift);
  if (shift) b->canDrawSelectedAsset = false;
  const double mouseX = gm::mouse_x(), mouseY = gm::mouse_y();
  // Either order starts a drag: a press while Shift is held, or Shift going down while the button
  // is already held.
  const bool starts = (shift && gm::mouse_check_button_pressed(gm::mb_left)) ||
                      (gm::mouse_check_button(gm::mb_left) && gm::keyboard_check_pressed(gm::vk_shift));
  if (starts && !b->movingObject) {
    b->shiftDrawing = true;
    b->shiftDrawingStartXRaw = mouseX;
    b->shiftDrawingStartYRaw = mouseY;
    b->shiftDrawingStartX = cellCorner(getXInResizedSurface(mouseX), assetCatalogue.tileWidth);
    b->shiftDrawingStartY = cellCorner(getYInResizedSurface(mouseY), assetCatalogue.tileHeight);
  }
  if (!b->shiftDrawing) return;
  const double distance =
      gm::point_distance(b->shiftDrawingStartXRaw, b->shiftDrawingStartYRaw, mouseX, mouseY);
  const double mx = getXInResizedSurface(mouseX), my = getYInResizedSurface(mouseY);
  const double cellX = cellCorner(mx, assetCatalogue.tileWidth),
               cellY = cellCorner(my, assetCatalogue.tileHeight);
  const bool rightward = !(gm::Value(cellX) < gm::Value(b->shiftDrawingStartX));
  const bool downward = !(gm::Value(cellY) < gm::Value(b->shiftDrawingStartY));
  // The start cell stays inside the rectangle whichever way the drag goes. With 16-pixel cells,
  // start 400 and mouse 462 span 400 to 464; start 512 and mouse 481 span 480 to 528.
  const double x1 = getXInBuilderSurface(rightward ? b->shiftDrawingStartX : cellX);
  const double x2 =
      getXInBuilderSurface(rightward ? cellCorner(mx + assetCatalogue.tileWidth, assetCatalogue.tileWidth)
                                     : b->shiftDrawingStartX + assetCatalogue.tileWidth);
  const double y1 = getYInBuilderSurface(downward ? b->shiftDrawingStartY : cellY);
  const double y2 =
      getYInBuilderSurface(downward ? cellCorner(my + assetCatalogue.tileHeight, assetCatalogue.tileHeight)
                                    : b->shiftDrawingStartY + assetCatalogue.tileHeight);
  const bool farEnough = !(gm::Value(distance) < gm::Value(kThreshold));
  if (farEnough) builderDrawSelectionRectangle(x1, y1, x2, y2, b->errorCol);
  if (shift && gm::mouse_check_button(gm::mb_left)) return;

  // Cleared before placing, so one gesture places at most once.
  b->shiftDrawing = false;
  const double record = getAssetPropertiesMap(assetCatalogue.selectedCategory,
                                              paletteSelection(assetCatalogue.selectedCategory));
  const double left = snapped(getXInResizedSurface(x1)), right = snapped(getXInResizedSurface(x2));
  const double top = snapped(getYInResizedSurface(y1)), bottom = snapped(getYInResizedSurface(y2));
  // The edges are outer ones, so 400 to 464 gives 4 columns.
  const double columns = gm::div_(right - left, assetCatalogue.tileWidth),
               rows = gm::div_(bottom - top, assetCatalogue.tileHeight);
  const bool placed = placeAssetInArea(left, top, 0, 0, columns, rows, record, false, true);
  // Distance limits only the flag and the sound: a 7-pixel drag across a cell border still places.
  if (placed && farEnough) {
    b->didShiftDraw = true;
    playSFX(kShiftDrawSound);
  }
}

}  // namespace morvick
