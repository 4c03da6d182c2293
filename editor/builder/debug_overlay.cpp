/*
 * Composes the overlay's text by looking under the point for a solid tile first and a placed
 * object second, and falls back to the bare cell. Drawing feeds it the mouse position mapped into
 * the resized surface, and draws nothing when no text comes back.
 */
#include "editor/builder/debug_overlay.h"

#include <cstdint>

#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/text/font_choice.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

std::string text(const gm::Value& v) { return v.isString() ? v.asString() : gm::string(v); }

}  // namespace

std::optional<std::string> hoveringAssetDataText(double mx, double my) {
  if (const objBuilderGlobal* b = builder(); b && b->movingObject) return std::nullopt;
  const gm::Value cell =
      checkTile(scriptDiv(mx, assetCatalogue.tileWidth) * assetCatalogue.tileWidth,
                (scriptDiv(my, assetCatalogue.tileHeight) + 1) * assetCatalogue.tileHeight);
  // A tile's row is that of its lower edge, hence the 1. With 16-pixel tiles, y 1140 gives 71 + 1
  // = 72, whose edge is at 1152.
  double column = scriptDiv(mx, assetCatalogue.tileWidth),
         lowerRow = scriptDiv(my, assetCatalogue.tileHeight) + 1;
  std::string asset;
  bool found = false;
  if (cell.isArray() && cell.arrayLength() > 3) {
    found = true;
    // What was found reports its own cell, which for an object larger than a tile can differ from
    // the one under the mouse.
    column = scriptDiv(cell.at(std::size_t{0}).asReal(), assetCatalogue.tileWidth);
    lowerRow = scriptDiv(cell.at(std::size_t{1}).asReal(), assetCatalogue.tileHeight);
    const double record = getAssetPropertiesMap(cell.at(std::size_t{2}), cell.at(std::size_t{3}));
    asset = text(gm::ds_map_find_value(record, "id"));
  } else if (const auto* o = gm::instance<objBuilderPlacedObject>(findBuilderPlacedObject(mx, my))) {
    found = true;
    column = scriptDiv(o->x, assetCatalogue.tileWidth);
    lowerRow = scriptDiv(o->y, assetCatalogue.tileHeight);
    // The catalogue names the object unless it carries a live map of its own; -4 means it has
    // none.
    if (o->unrecognizedDataMap == -4 || !gm::mapFromHandle(o->unrecognizedDataMap)) {
      asset = text(gm::ds_map_find_value(getAssetPropertiesMap(o->category, o->categorySelection), "id"));
    } else {
      asset = text(gm::ds_map_find_value(o->unrecognizedDataMap, "id"));
      if (gm::ds_map_exists(o->unrecognizedDataMap, "type"))
        asset += " (type: " + text(gm::ds_map_find_value(o->unrecognizedDataMap, "type")) + ")";
    }
  }
  // Rows are counted up from the bottom: with the chunk's bottom at 1152, row 72 becomes 0 and an
  // object at y 1120 gets 72 - 70 = 2.
  const double row = scriptDiv(getChunkBottom(), assetCatalogue.tileHeight) - lowerRow;
  std::string line = gm::string(column) + ", " + gm::string(row);
  if (found) line += "\n" + asset;
  return line;
}

void drawHoveringAssetData(double x, double y) {
  const std::optional<std::string> t =
      hoveringAssetDataText(getXInResizedSurface(gm::mouse_x()), getYInResizedSurface(gm::mouse_y()));
  if (t) drawTextCustom(x, y, *t);
}

}  // namespace morvick
