/*
 * Handles hover, the rectangle multi-selection, picking the asset under the mouse and the single
 * selected object. The handlers share their state through objBuilderGlobal, the masks on placed
 * objects and field 7 of the tile cells. builderHandleMultiSelect follows a drag from frame to
 * frame and hands the finished rectangle to buildMultiSelection, which takes the old marks off,
 * then collects objects, then tiles. builderHandleSelectAssetAtMouse reads multiSelecting on the
 * release, so within a frame it has to run before builderHandleMultiSelect, which clears it.
 */
#include "editor/builder/selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/handles.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_options.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/sound.h"
#include "editor/common/draw_colour_guard.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

constexpr double kMinimumDrag = 8;  // surface pixels from the press point
// An inside-out box: the first real extent replaces both ends through min and max. If nothing
// does, clamping to the chunk puts the low end on the right or bottom edge and the high end on the
// left or top, so a loop from low to high visits nothing.
constexpr double kEmptyLow = 1000000, kEmptyHigh = -1000000;

// Slot 0 switches the solid tiles, slot 1 the background tiles. A missing or too short array
// counts as off.
bool layerOn(std::size_t layer) {
  return assetCatalogue.layerEnabled.isArray() && layer < assetCatalogue.layerEnabled.arrayLength() &&
         assetCatalogue.layerEnabled.at(layer).truthy();
}

// A cell that is not an array holds no tile and stays as it is, so callers may sweep whole areas.
void setSelectedFlag(double grid, double column, double row, double flag) {
  gm::Value cell = tileGridCell(grid, column, row);
  if (!cell.isArray()) return;
  cell.setAt(7, flag);
  gm::ds_grid_set(grid, column, row, cell);
}

void markSelected(objBuilderPlacedObject& o, double colour, double outline) {
  o.drawBackgroundMask = true;
  o.drawBackgroundMaskColor = colour;
  o.drawBackgroundMaskOutlineColor = outline;
  o.drawBackgroundMaskAlpha = 0.5;
}

void deselectSingle(objBuilderGlobal& b) {
  b.selectedObject = 0;
  b.selectedObjectID = gm::noone;
}

// Takes the last selection off its objects and, while in force, its tiles,
// so that a new rectangle does not leave them marked (a press on empty space
// may have ended it just before).
void unmarkSelectionInForce(objBuilderGlobal& b) {
  // The list outlives the selection, so its objects are unmarked even when selectedMultiAssets is
  // already false. Array entries are tiles and are passed over here.
  if (gm::List* list = gm::listFromHandle(b.multiSelectAssetList)) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const gm::Value entry = (*list)[i];
      if (entry.isArray()) continue;
      if (auto* o = gm::instance<objBuilderPlacedObject>(entry)) o->drawBackgroundMask = false;
    }
  }
  // The marked tiles are found through the multiSelectBorder fields, so this has to happen before
  // buildMultiSelection resets them.
  if (b.selectedMultiAssets) builderDeselectMultiAssets();
}

struct Cell {
  double grid, column, row;
  bool operator==(const Cell&) const = default;
};

// Completes a rectangle (chunk pixels) into the multi-selection.
void buildMultiSelection(objBuilderGlobal& b, double x1, double y1, double x2, double y2) {
  const double tw = assetCatalogue.tileWidth, th = assetCatalogue.tileHeight;
  unmarkSelectionInForce(b);
  if (gm::ds_list_size(b.multiSelectAssetList) > 0) gm::ds_list_clear(b.multiSelectAssetList);
  if (gm::ds_list_size(b.multiSelectAssetOrigCoords) > 0) gm::ds_list_clear(b.multiSelectAssetOrigCoords);
  b.multiSelectBorderLeft = kEmptyLow;
  b.multiSelectBorderRight = kEmptyHigh;
  b.multiSelectBorderTop = kEmptyLow;
  b.multiSelectBorderBottom = kEmptyHigh;

  // Only objects reaching more than half a tile into the rectangle.
  findBuilderPlacedObjectRectangleListCondition(x1 + tw / 2, y1 + th / 2, x2 - tw / 2, y2 - th / 2,
                                                b.multiSelectAssetList, placedObjectAllowedOnLayer);
  // The list was emptied above, so it now holds objects alone; the count is taken before tile
  // entries are appended. For a rectangle from 48 to 96 with 16-pixel tiles the search ran from 56
  // to 88.
  const auto objects = static_cast<std::size_t>(gm::ds_list_size(b.multiSelectAssetList));
  b.selectedMultiAssets = objects > 0;
  if (b.selectedMultiAssets) b.selectedMultiAssetsThroughDuplication = false;
  const double colour = b.assetIconSelectedCol, outline = b.assetIconSelectedColDark;
  std::vector<Cell> covered;
  for (std::size_t i = 0; i < objects; ++i) {
    auto* o = gm::instance<objBuilderPlacedObject>(gm::ds_list_find_value(b.multiSelectAssetList, double(i)));
    // If no instance is found, these defaults still add a position, which keeps
    // multiSelectAssetOrigCoords in step with the list, and the inside-out box leaves the border
    // unchanged.
    double x = 0, y = 0, left = kEmptyLow, right = kEmptyHigh, top = kEmptyLow, bottom = kEmptyHigh;
    if (o) {
      x = o->x, y = o->y;
      left = x + o->maskOriginXOffset, right = left + o->maskWidth * tw;
      top = y + o->maskOriginYOffset, bottom = top + o->maskHeight * th;
      markSelected(*o, colour, outline);
      const double record = placedObjectRecord(*o);
      // The tiles such an object covers join the selection with it. With 16-pixel tiles a 2 by 2
      // mask at (96, 112) gives columns 6 and 7 and, from 112 / 16 + 1, rows 8 and 9.
      if (recordFlag(record, "addEntryForEachTile")) {
        const double grid =
            recordFlag(record, "isBackgroundTile") ? builderView.bgTileGrid : builderView.tileGrid;
        for (double c = scriptDiv(left, tw); c < scriptDiv(right, tw); ++c)
          for (double r = scriptDiv(top, th) + 1; r <= scriptDiv(bottom, th); ++r) {
            const gm::Value cell = tileGridCell(grid, c, r);
            if (!cell.isUndefined() && cell != gm::Value(-4)) covered.push_back({grid, c, r});
          }
      }
    }
    gm::ds_list_add(b.multiSelectAssetOrigCoords, gm::Value::array({x, y}));
    b.multiSelectBorderLeft = std::min(b.multiSelectBorderLeft, left);
    b.multiSelectBorderRight = std::max(b.multiSelectBorderRight, right);
    b.multiSelectBorderTop = std::min(b.multiSelectBorderTop, top);
    b.multiSelectBorderBottom = std::max(b.multiSelectBorderBottom, bottom);
  }

  // Cells of the rectangle come first, then those under the objects. The latter skip the layer
  // check, so a tile goes along with its object even when its layer is off.
  std::vector<Cell> tiles;
  // Tile row r lies between r - 1 and r tile heights, hence the + 1 in the row loop. A rectangle
  // of 48 to 96 by 112 to 160 with 16-pixel tiles gives columns 3 to 5 and rows 8 to 10.
  const double c0 = scriptDiv(gm::clamp(x1, getChunkLeft(), getChunkRight()), tw);
  const double c1 = scriptDiv(gm::clamp(x2, getChunkLeft(), getChunkRight()), tw);
  const double r0 = scriptDiv(gm::clamp(y1, getChunkTop(), getChunkBottom()), th);
  const double r1 = scriptDiv(gm::clamp(y2, getChunkTop(), getChunkBottom()), th);
  const std::array<std::pair<double, bool>, 2> grids{
      {{builderView.bgTileGrid, layerOn(1)}, {builderView.tileGrid, layerOn(0)}}};
  for (double c = c0; c < c1; ++c)
    for (double r = r0 + 1; r <= r1; ++r)
      for (const auto& [grid, on] : grids) {
        if (!on) continue;
        const Cell cell{grid, c, r};
        // Left to the loop over covered, otherwise the cell would be listed twice.
        if (std::find(covered.begin(), covered.end(), cell) != covered.end()) continue;
        if (tileGridCell(grid, c, r).isArray()) tiles.push_back(cell);
      }
  for (const Cell& cell : covered)
    if (tileGridCell(cell.grid, cell.column, cell.row).isArray()) tiles.push_back(cell);

  for (const Cell& cell : tiles) {
    setSelectedFlag(cell.grid, cell.column, cell.row, 1);
    gm::ds_list_add(b.multiSelectAssetList, gm::Value::array({cell.grid == builderView.bgTileGrid ? 1 : 0, 1,
                                                              cell.column, cell.row}));
    b.selectedMultiAssets = true;
    b.selectedMultiAssetsThroughDuplication = false;
    // In this box row r spans r to r + 1 tile heights, and builderDeselectMultiAssets divides by
    // the same measure to find the row again. Tile (3, 8) gives 48 to 64 by 128 to 144.
    b.multiSelectBorderLeft = std::min(b.multiSelectBorderLeft, cell.column * tw);
    b.multiSelectBorderRight = std::max(b.multiSelectBorderRight, (cell.column + 1) * tw);
    b.multiSelectBorderTop = std::min(b.multiSelectBorderTop, cell.row * th);
    b.multiSelectBorderBottom = std::max(b.multiSelectBorderBottom, (cell.row + 1) * th);
  }
}

}  // namespace

void builderHandleHoverAsset() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b || (!builderSession.canUseEditor && !b->tutorialCanSelectPlacedShieldFace)) return;
  // The count wraps to 0 once per hoverAssetCheckFrequency calls, and only that call searches:
  // with 5, the fifth. The return above comes first, so a locked editor also stops the count.
  b->hoverAssetTimer = gm::mod_(b->hoverAssetTimer + 1, b->hoverAssetCheckFrequency);
  if (!tolEq(b->hoverAssetTimer, 0)) return;
  // A pasted group being moved keeps the highlight where it was.
  if (b->movingObject && b->selectedMultiAssetsThroughDuplication) return;
  const double x = getXInResizedSurface(gm::mouse_x()), y = getYInResizedSurface(gm::mouse_y());
  b->hoverAssetID = findBuilderPlacedObjectCondition(x, y, placedObjectAllowedOnLayer);
}

void builderHandleMultiSelect() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b || (!builderSession.canUseEditor && !b->tutorialCanMultiSelect)) return;
  const double tw = assetCatalogue.tileWidth, th = assetCatalogue.tileHeight;
  bool sound = true;
  const bool control = gm::keyboard_check(gm::vk_control), left = gm::mouse_check_button(gm::mb_left);
  // Either order works, Control first or the button first; the drag starts where the mouse is when
  // the second one goes down.
  const bool starts = (control && gm::mouse_check_button_pressed(gm::mb_left)) ||
                      (left && gm::keyboard_check_pressed(gm::vk_control));
  if (starts && !b->movingObject) {
    b->multiSelecting = true;
    b->multiSelectStartXRaw = gm::mouse_x();
    b->multiSelectStartYRaw = gm::mouse_y();
    b->multiSelectStartX = std::floor(getXInResizedSurface(gm::mouse_x()) / tw) * tw;
    b->multiSelectStartY = std::floor(getYInResizedSurface(gm::mouse_y()) / th) * th;
    b->multiSelectPrevRectWidth = 0;
    b->multiSelectPrevRectHeight = 0;
    // The rectangle grows from nothing to one tile in this frame, which would otherwise play the
    // sound.
    sound = false;
  }
  if (b->multiSelecting) {
    const double d =
        gm::point_distance(b->multiSelectStartXRaw, b->multiSelectStartYRaw, gm::mouse_x(), gm::mouse_y());
    const double mx = getXInResizedSurface(gm::mouse_x()), my = getYInResizedSurface(gm::mouse_y());
    const double cellX = std::floor(mx / tw) * tw, cellY = std::floor(my / th) * th;
    // The start tile and the tile under the mouse are both covered in full, whatever the
    // direction. From x 100 (tile at 96) to 140 the edges are 96 and floor(156 / 16) * 16 = 144;
    // back to 60 they are 48 and 96 + 16 = 112.
    const bool rightward = tolLessEq(b->multiSelectStartX, cellX);
    const bool downward = tolLessEq(b->multiSelectStartY, cellY);
    const double rectLeft = getXInBuilderSurface(rightward ? b->multiSelectStartX : cellX);
    const double rectRight =
        getXInBuilderSurface(rightward ? std::floor((mx + tw) / tw) * tw : b->multiSelectStartX + tw);
    const double rectTop = getYInBuilderSurface(downward ? b->multiSelectStartY : cellY);
    const double rectBottom =
        getYInBuilderSurface(downward ? std::floor((my + th) / th) * th : b->multiSelectStartY + th);
    const double w = rectRight - rectLeft, h = rectBottom - rectTop;
    if (sound && (!tolEq(w, b->multiSelectPrevRectWidth) || !tolEq(h, b->multiSelectPrevRectHeight)))
      playSFX(kMultiSelectDragSound);
    b->multiSelectPrevRectWidth = w;
    b->multiSelectPrevRectHeight = h;
    // Exactly 8 pixels already counts as a drag. builderHandleSelectAssetAtMouse uses the same
    // limit the other way round, so one release either selects or picks.
    const bool dragged = tolLessEq(kMinimumDrag, d);
    if (dragged) {
      b->drawSelectedAssetDespiteControlKeyTimer = 0;
      builderDrawSelectionRectangle(rectLeft, rectTop, rectRight, rectBottom, b->assetIconSelectedColDark);
    }
    // Letting go of either one ends the drag. The edges were converted for drawing and go back to
    // chunk pixels for the search.
    if (!(control && left)) {
      b->multiSelecting = false;
      // A Control-click leaves the selection in force as it is.
      if (dragged)
        buildMultiSelection(*b, getXInResizedSurface(rectLeft), getYInResizedSurface(rectTop),
                            getXInResizedSurface(rectRight), getYInResizedSurface(rectBottom));
    }
  }
  if (b->selectedMultiAssets && gm::keyboard_check_pressed(gm::vk_escape) && !b->movingObject)
    builderDeselectMultiAssets();
}

void builderDeselectMultiAssets() {
  objBuilderGlobal* b = builder();
  if (!b) return;
  b->selectedMultiAssets = false;
  const double left = getChunkLeft(), right = getChunkRight(), top = getChunkTop(), bottom = getChunkBottom();
  const double c0 = scriptDiv(gm::clamp(b->multiSelectBorderLeft, left, right), assetCatalogue.tileWidth);
  const double c1 = scriptDiv(gm::clamp(b->multiSelectBorderRight, left, right), assetCatalogue.tileWidth);
  // No + 1 here, because the box stores tile rows as row * height: a tile in row 8 has its top at
  // 128, and 128 / 16 gives 8 again. Starting at 9 would leave it marked.
  const double r0 = scriptDiv(gm::clamp(b->multiSelectBorderTop, top, bottom), assetCatalogue.tileHeight);
  const double r1 = scriptDiv(gm::clamp(b->multiSelectBorderBottom, top, bottom), assetCatalogue.tileHeight);
  // Both grids are swept whatever the layer switches say, since a layer may have been turned off
  // after its tiles were selected.
  for (double c = c0; c < c1; ++c)
    for (double r = r0; r <= r1; ++r)
      for (const double grid : {builderView.bgTileGrid, builderView.tileGrid}) setSelectedFlag(grid, c, r, 0);
}

void builderHandleSelectAssetAtMouse() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b || !builderSession.canUseEditor) return;
  const bool control = gm::keyboard_check(gm::vk_control);
  // The release counts as a click while the view has moved by at most 3 on each axis since the
  // stored start of the pan.
  const bool middlePick = gm::mouse_check_button_released(gm::mb_middle) &&
                          tolLessEq(std::abs(b->movingScreenStartViewX - builderView.viewX), 3) &&
                          tolLessEq(std::abs(b->movingScreenStartViewY - builderView.viewY), 3);
  // A Control release picks if no drag is running or the drag went less than 8 pixels: 7.9 picks,
  // 8 does not.
  const bool picks =
      middlePick ||
      (control && gm::mouse_check_button_released(gm::mb_left) &&
       (!b->multiSelecting || tolLess(gm::point_distance(b->multiSelectStartXRaw, b->multiSelectStartYRaw,
                                                         gm::mouse_x(), gm::mouse_y()),
                                      kMinimumDrag)));
  if (picks) {
    const double mx = getXInResizedSurface(gm::mouse_x()), my = getYInResizedSurface(gm::mouse_y());
    // An object the catalogue does not know has no palette place: only a
    // tile under it is picked.
    const auto* o = gm::instance<objBuilderPlacedObject>(findBuilderPlacedObject(mx, my));
    if (o && o->category >= 0 && o->categorySelection >= 0) {
      assetCatalogue.selectedCategory = o->category;
      assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(assetCatalogue.selectedCategory),
                                             o->categorySelection);
      builderResetVariablesWhenSelectedNewAsset();
      const double record = placedObjectRecord(*o);
      // The object's own type counts only if its record has a type entry; otherwise 0 replaces
      // whatever the previous asset left.
      b->selectedType = gm::ds_map_exists(record, "type") && o->_type.isNumber() ? o->_type.asReal() : 0;
      b->canDrawSelectedAsset = false;
    }
    // This runs after an object was picked too, and a tile then overrides the category. The
    // object's index stays stored under its own category.
    const double column = scriptDiv(mx, assetCatalogue.tileWidth),
                 row = scriptDiv(my, assetCatalogue.tileHeight) + 1;
    // Column 0 is refused: at x 10 with 16-pixel tiles the column is 0, so no tile is picked
    // there.
    if (column > 0 && row > 0 && tolLess(mx, getChunkRight()) && tolLess(my, getChunkBottom())) {
      for (const double grid : {builderView.tileGrid, builderView.bgTileGrid}) {
        const gm::Value cell = tileGridCell(grid, column, row);
        // A tile carried by a move is not there to pick; a hidden one is.
        if (!cell.isArray() || cell.arrayLength() < 11 || cell.at(std::size_t{10}).truthy() ||
            !cell.at(std::size_t{2}).isNumber() || cell.at(std::size_t{2}).asReal() < 0)
          continue;
        assetCatalogue.selectedCategory = cell.at(std::size_t{2}).asReal();
        assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(assetCatalogue.selectedCategory),
                                               cell.at(std::size_t{3}));
        b->selectedType = 0;
        builderResetVariablesWhenSelectedNewAsset();
        b->canDrawSelectedAsset = false;
        break;
      }
    }
  }
  if (control) b->canDrawSelectedAsset = false;
}

void builderHandleSelectedObject() {
  objBuilderGlobal* b = builder(BuilderReach::ownCode);
  if (!b) return;
  if (b->selectedObjectID == gm::noone || !gm::instance_exists(b->selectedObjectID)) b->selectedObject = 0;
  if (!gm::Value(b->selectedObject).truthy()) {
    resetObjectOptionsVariables();
    return;
  }
  // The options state belongs to one object, so it is also reset when another is selected without
  // a deselection in between.
  if (b->selectedObjectID != b->prevSelectedObjectID) resetObjectOptionsVariables();
  b->prevSelectedObjectID = b->selectedObjectID;
  auto* o = gm::instance<objBuilderPlacedObject>(b->selectedObjectID);
  bool over = false;
  if (o) {
    const double left = o->x + o->maskOriginXOffset, top = o->y + o->maskOriginYOffset;
    over = mouseInsideSection(getXInBuilderSurface(left), getYInBuilderSurface(top),
                              getXInBuilderSurface(left + o->maskWidth * assetCatalogue.tileWidth),
                              getYInBuilderSurface(top + o->maskHeight * assetCatalogue.tileHeight));
  }
  if (over) b->canDrawSelectedAsset = false;
  builderHandleHorizontalStretching();
  builderHandleVerticalStretching();
  builderHandleDiagonalStretching();
  // The result is needed below: a click on the window may lie outside the object's box and must
  // not deselect it.
  const bool onWindow = builderHandleObjectOptionsWindow();
  if (!b->movingObject) {
    if (auto* selected = gm::instance<objBuilderPlacedObject>(b->selectedObjectID))
      markSelected(*selected, b->assetIconSelectedCol, b->assetIconSelectedColDark);
    if (!over && !onWindow && gm::mouse_check_button_pressed(gm::mb_left) && !b->selectingAnchorPoint &&
        !b->mouseOnPathCircle && !b->mouseOnCopyIcon && !b->mouseOnUndoIcon)
      deselectSingle(*b);
  }
  // Unlike the click, Escape also deselects with the mouse over the object or its window.
  if (gm::keyboard_check_pressed(gm::vk_escape) && !b->selectingAnchorPoint && !b->movingObject)
    deselectSingle(*b);
}

void builderDrawSelectionRectangle(double x1, double y1, double x2, double y2, double colour) {
  const DrawColourGuard drawColour;
  constexpr double w = 3;
  gm::draw_set_colour(colour);
  gm::draw_set_alpha(1);
  // Both ends of a rectangle are drawn, hence the - 1: from 48 the left band covers 48, 49 and 50,
  // and at a right edge of 96 the other covers 94 to 96. The corners are painted twice, which does
  // not show at alpha 1.
  gm::draw_rectangle(x1, y1, x1 + w - 1, y2, false);
  gm::draw_rectangle(x2 - w + 1, y1, x2, y2, false);
  gm::draw_rectangle(x1, y1, x2, y1 + w - 1, false);
  gm::draw_rectangle(x1, y2 - w + 1, x2, y2, false);
}

}  // namespace morvick
