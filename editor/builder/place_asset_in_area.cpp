/*
 * Handles one builder step of placing the chosen asset. placeAssetInArea decides from the mouse
 * state whether to act, then passes a one-cell request to placeOneCell and a larger one to
 * placeArea. Both append undo actions to undoPlacedAssetsList; without drag, the gathered list
 * goes to the undo stack in the same call. placingTiles carries a drag from step to step, and
 * prevBrushBorders keeps the next area pass off the ground just covered.
 */
#include "editor/builder/place_asset_in_area.h"

#include <cmath>
#include <vector>

#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placement_rules.h"
#include "editor/builder/tile_layers.h"
#include "editor/builder/undo.h"
#include "editor/builder/undo_reverts.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/number_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/random.h"

namespace morvick {
namespace {

// autotilable has to hold a true value, while the other three keys count by being present,
// whatever they hold.
bool paintsOnDrag(double record) {
  return (recordHas(record, "autotilable") && recordValue(record, "autotilable").truthy()) ||
         recordHas(record, "autotilableHor") || recordHas(record, "autotilableVer") ||
         recordHas(record, "autotilableHorVer");
}

void placeOneCell(objBuilderGlobal& b, double cursorX, double cursorY, double record) {
  const bool tile = recordHas(record, "autotilable");
  const bool background = recordHas(record, "isBackgroundTile");
  bool occupied = false;
  if (tile) {
    // Read before builderPlaceAsset, which may fill the cell; afterwards an empty cell could not
    // be told from a used one.
    const gm::Value cell = getCorrectTileGrid(std::trunc(cursorX / assetCatalogue.tileWidth),
                                              std::trunc(cursorY / assetCatalogue.tileHeight), record);
    occupied = !cell.isUndefined() && cell != gm::Value(-4);
  }
  const double instance = builderPlaceAsset(cursorX, cursorY, assetCatalogue.selectedCategory,
                                            paletteSelection(assetCatalogue.selectedCategory));
  if (recordHas(record, "anchorPointType")) {
    // Without an object there is no anchor to choose.
    if (auto* o = gm::instance<objBuilderPlacedObject>(instance)) {
      builderSession.canUseEditor = false;
      if (b.tutorialCanPlaceEnemyOnlyShieldFace) {
        o->anchorX = o->x;
        o->anchorY = o->y;
      } else {
        o->anchorX = o->anchorY = -1000;
        b.selectingAnchorPoint = true;
        b.anchorPointID = instance;
      }
    }
  }
  if (tile) {
    // A tile is logged by cell and an object by instance. A tile laid over an existing one adds no
    // undo action.
    if (!occupied)
      gm::ds_list_add(b.undoPlacedAssetsList, gm::Value::array({undoKindNumber(tilePlacedKind(background)),
                                                                cursorX / assetCatalogue.tileWidth,
                                                                cursorY / assetCatalogue.tileHeight}));
  } else {
    gm::ds_list_add(b.undoPlacedAssetsList, gm::Value::array({undoKindNumber(UndoKind::placed), instance}));
  }
}

struct Slot {
  double left, right, top, bottom;
};

// One pass over the area; true when anything went in.
bool placeArea(objBuilderGlobal& b, double areaLeft, double areaTop, double width, double height,
               double record) {
  const bool background = recordHas(record, "isBackgroundTile");
  const double maskWidth = recordNumber(record, "maskWidth"), maskHeight = recordNumber(record, "maskHeight");
  const double originX = recordNumber(record, "maskOriginXOffset"),
               originY = recordNumber(record, "maskOriginYOffset");
  // Only whole masks fit: width 7 with maskWidth 2 gives 3 columns and leaves one cell over. A
  // mask of 0 gives no columns, which avoids dividing by zero.
  const double columns = maskWidth > 0 ? std::floor(width / maskWidth) : 0;
  const double rows = maskHeight > 0 ? std::floor(height / maskHeight) : 0;
  // Below one expected placement, rounding could give 0 on each pass: 4 slots at density 0.1
  // expect 0.4. Such areas roll each candidate by chance instead.
  const bool sparse = gm::Value(columns * rows * b.brushDensity) < gm::Value(1);
  const gm::Value previous = b.prevBrushBorders;
  const auto p = [&](std::size_t i) { return previous.at(i).asReal(); };
  std::vector<Slot> candidates;
  for (double i = 0; i < columns; ++i) {
    for (double j = 0; j < rows; ++j) {
      Slot s;
      s.left = areaLeft + i * maskWidth * assetCatalogue.tileWidth;
      s.right = s.left + maskWidth * assetCatalogue.tileWidth;
      s.top = areaTop + j * maskHeight * assetCatalogue.tileHeight;
      s.bottom = s.top + maskHeight * assetCatalogue.tileHeight;
      // Skips slots that overlap the previous pass, whose borders are stored left, right, top,
      // bottom. Touching edges do not overlap: after a pass up to x 32, a slot starting at 32
      // stays.
      if (s.left < p(1) && s.right > p(0) && s.top < p(3) && s.bottom > p(2)) continue;
      // The slots are all tested before the first placement, so what this pass places does not
      // affect the check of its other slots.
      if (builderCheckCanPlaceObj(s.left, s.right, s.top, s.bottom, assetCatalogue.selectedCategory,
                                  paletteSelection(assetCatalogue.selectedCategory), b.id(), false))
        candidates.push_back(s);
    }
  }
  // 12 candidates at density 0.25 give 3 placements.
  const double count = sparse ? static_cast<double>(candidates.size())
                              : gm::round(static_cast<double>(candidates.size()) * b.brushDensity);
  struct Note {
    double instance = -4;  // the placed object, or -4
    bool emptyCell = false;
    double cellX = 0, cellY = 0;
  };
  std::vector<Note> notes;
  bool placed = false;
  // count was fixed above while the loop shrinks candidates; removing the used slot each time
  // keeps it from being picked twice.
  for (double k = 0; k < count && !candidates.empty(); ++k) {
    const std::size_t at =
        sparse ? 0 : static_cast<std::size_t>(gm::irandom(static_cast<double>(candidates.size()) - 1));
    const Slot s = candidates[at];
    // The offset turns the slot's corner into the placing position: left 64 with an offset of -8
    // gives x 72.
    const double x = s.left - originX, y = s.top - originY;
    if (!sparse || chance(b.brushDensity)) {
      const gm::Value before = getCorrectTileGrid(std::trunc(x / assetCatalogue.tileWidth),
                                                  std::trunc(y / assetCatalogue.tileHeight), record);
      const double instance = builderPlaceAsset(x, y, assetCatalogue.selectedCategory,
                                                paletteSelection(assetCatalogue.selectedCategory));
      Note n;
      // -4 means no object came back. That counts as a tile placement only when the cell was empty
      // before.
      if (instance == -4) {
        if (before == gm::Value(-4)) {
          n.emptyCell = true;
          n.cellX = x / assetCatalogue.tileWidth;
          n.cellY = y / assetCatalogue.tileHeight;
          placed = true;
        }
      } else {
        n.instance = instance;
        placed = true;
      }
      notes.push_back(n);
    }
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
  }
  for (const Note& n : notes) {
    if (n.instance != -4) {
      gm::ds_list_add(b.undoPlacedAssetsList,
                      gm::Value::array({undoKindNumber(UndoKind::placed), n.instance}));
    } else if (n.emptyCell) {
      gm::ds_list_add(b.undoPlacedAssetsList,
                      gm::Value::array({undoKindNumber(tilePlacedKind(background)), n.cellX, n.cellY}));
    }
  }
  // Recorded even if each chance roll failed, so a brush held still does not roll the same slots
  // again on the next step.
  if (count >= 1) {
    b.prevBrushBorders = gm::Value::array({areaLeft, areaLeft + width * assetCatalogue.tileWidth, areaTop,
                                           areaTop + height * assetCatalogue.tileHeight});
  }
  b.selectedObject = 0;
  return placed;
}

}  // namespace

bool placeAssetInArea(double left, double top, double cursorX, double cursorY, double width, double height,
                      double record, bool drag, bool allowed) {
  objBuilderGlobal* b = builder();
  if (!b) return false;
  bool placed = false;
  const bool oneCell = gm::Value(width) == gm::Value(1) && gm::Value(height) == gm::Value(1);
  bool place = !oneCell;
  const bool pressed = gm::mouse_check_button_pressed(gm::mb_left);
  const bool held = gm::mouse_check_button(gm::mb_left);
  if (oneCell) {
    if (paintsOnDrag(record)) {
      // A press starts the drag even where placing is not allowed; painting then begins once the
      // cursor reaches an allowed cell.
      if (drag && pressed) b->placingTiles = true;
      if (held && b->placingTiles) {
        place = true;
      } else {
        b->placingTiles = false;
      }
      place = place && allowed;
    } else {
      place = allowed && pressed;
    }
  }
  if (place) {
    if (oneCell) {
      placeOneCell(*b, cursorX, cursorY, record);
      placed = true;
    } else {
      if (drag) {
        if (pressed) b->placingTiles = true;
        if (!held) b->placingTiles = false;
      }
      if (!drag || b->placingTiles) placed = placeArea(*b, left, top, width, height, record);
    }
  }
  // The handed-over list is replaced by a new one, so later actions do not land in an entry
  // already on the stack. During a drag the list keeps growing across calls.
  if (!drag && !gm::ds_list_empty(b->undoPlacedAssetsList)) {
    addListToUndoStack(b->undoPlacedAssetsList);
    b->undoPlacedAssetsList = gm::ds_list_create();
  }
  return placed;
}

}  // namespace morvick
