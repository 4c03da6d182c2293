/*
 * Writes a buffer of copied assets to a prefab file with a picture beside it, and reads such a
 * file back into a buffer. Saving replaces an object's category and selection by its asset ID and
 * category letter, and loading resolves them again through the catalogue. Positions are saved as
 * they stand in the buffer; loadPrefab moves them so that the group's top left corner becomes 0,
 * 0. Loading checks the whole document before it touches the buffer, because the later steps read
 * entries without further tests. Containers are copied in both directions, so the document and the
 * buffer never share one and each can be freed alone.
 */
#include "editor/builder/prefabs.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "editor/builder/asset_snapshot.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/copy_paste.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_draw.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_format.h"
#include "editor/common/chunk_names.h"
#include "editor/common/deep_copy.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/dialogs.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
namespace {

// Shown alike for a refused name, a file that cannot be read, text that does not decode and an
// entry of the wrong shape.
constexpr const char* kCorrupt = "Prefab file does not exist or it is corrupt.";

// Does not check the name itself: callers must have passed it through isFileSafeChunkName, since
// it becomes part of a path.
std::string prefabPath(const std::string& name) { return "prefabs/" + name + ".pfab"; }

// A copy of a snapshot's options map for the file; a nested list (the path)
// or map (an unknown asset's kept entry) is copied too, so that the file gets
// its contents and freeing the document leaves the buffer's maps whole.
double optionsForFile(double options) {
  // The caller owns the result; an options handle that is no map gives an empty one.
  const double copy = gm::ds_map_create();
  if (!gm::mapFromHandle(options)) return copy;
  for (gm::Value key = gm::ds_map_find_first(options); !key.isUndefined();
       key = gm::ds_map_find_next(options, gm::MapKey(key))) {
    const gm::MapKey k(key);
    const gm::Value value = gm::ds_map_find_value(options, k);
    // Both the mark and a live handle are needed. A marked entry whose list is gone falls through
    // to the last branch and is added as a plain value.
    if (gm::ds_map_is_list(options, k) && gm::listFromHandle(value.asReal())) {
      const double list = gm::ds_list_create();
      gm::ds_list_copy(list, value.asReal());
      // Adding it as a list hands ownership to the copy, so destroying the copy destroys the list
      // too, and the encoder writes its contents instead of a handle number.
      gm::ds_map_add_list(copy, k, list);
    } else if (gm::ds_map_is_map(options, k) && gm::mapFromHandle(value.asReal())) {
      const double map = gm::ds_map_create();
      dsMapCopyFull(map, value.asReal());
      gm::ds_map_add_map(copy, k, map);
    } else {
      gm::ds_map_add(copy, k, value);
    }
  }
  return copy;
}

// --- Reading -------------------------------------------------------------------

bool isNumber(const gm::Value& v) { return v.isNumber(); }

// An asset the catalogue did not know is written with the placeholder's ID
// and no category letter, since its category has none.
bool isPlaceholder(const gm::Value& id, const gm::Value& letter) {
  return letter.isUndefined() &&
         id == gm::ds_map_find_value(assetCatalogue.unrecognizedAssetPropertiesMap, "id");
}

// A decoded list's element, or nothing past its end.
std::optional<gm::Value> element(double list, double i) {
  // The size is tested first because ds_list_find_value returns undefined past the end, which
  // could not be told from a stored undefined.
  if (!gm::listFromHandle(list) || i >= gm::ds_list_size(list)) return std::nullopt;
  return gm::ds_list_find_value(list, i);
}

// Whether no element of the decoded list is itself a list or a map. The load
// copies elements as values, and a nested one would be a handle into the
// document, which is freed after the load.
bool isFlat(double list) {
  for (double i = 0, n = gm::ds_list_size(list); i < n; ++i)
    if (gm::ds_list_is_list(list, i) || gm::ds_list_is_map(list, i)) return false;
  return true;
}

// Whether the nested list holds a point [x, y] of numbers, and nothing nested.
bool isPoint(double list) {
  // Elements after the first two are allowed as long as they are not nested, which lets the same
  // test serve a tile's longer cell list.
  const auto x = element(list, 0), y = element(list, 1);
  return x && y && isNumber(*x) && isNumber(*y) && isFlat(list);
}

// Whether a decoded entry has one of the two shapes the writer makes, with
// the values the load works with in their kinds. The only nested containers
// are a tile entry's cell, an object entry's options, and in those the path,
// the anchor and an unknown asset's kept entry.
bool entryIsSound(double data, double i) {
  if (!gm::ds_list_is_list(data, i)) return false;
  const double entry = gm::ds_list_find_value(data, i).asReal();
  const auto first = element(entry, 0);
  if (!first) return false;
  const double size = gm::ds_list_size(entry);
  // A nested list in first place marks a tile entry: the cell, then a layer flag that must be
  // present. Nothing after the cell may be nested.
  if (gm::ds_list_is_list(entry, 0)) {
    const auto flag = element(entry, 1);
    if (!isPoint(first->asReal()) || !flag.has_value()) return false;
    for (double j = 1; j < size; ++j)
      if (gm::ds_list_is_list(entry, j) || gm::ds_list_is_map(entry, j)) return false;
    return true;
  }
  // An object entry has at least six elements: its instance number, x, y, asset ID, category
  // letter and the options map at index 5, the only place where nesting is allowed.
  if (size < 6) return false;
  for (double j = 0; j < size; ++j)
    if (j != 5 && (gm::ds_list_is_list(entry, j) || gm::ds_list_is_map(entry, j))) return false;
  // The size test above guarantees these four elements, so the optionals are read without asking
  // again.
  const auto x = element(entry, 1), y = element(entry, 2), id = element(entry, 3), letter = element(entry, 4);
  if (!isNumber(*x) || !isNumber(*y) || !id->isString() || !gm::ds_list_is_map(entry, 5)) return false;
  // A letter must parse to a category number; an entry without a letter string passes only as the
  // placeholder.
  if (letter->isString() ? !parseLevelFileCategory(*letter).isNumber() : !isPlaceholder(*id, *letter))
    return false;
  const double options = gm::ds_list_find_value(entry, 5).asReal();
  for (gm::Value key = gm::ds_map_find_first(options); !key.isUndefined();
       key = gm::ds_map_find_next(options, gm::MapKey(key))) {
    const gm::MapKey k(key);
    // Works in both directions: the kept entry must be a map, and no other option may be one.
    if (gm::ds_map_is_map(options, k) != (key == gm::Value(kKeptEntryKey))) return false;
    if (!gm::ds_map_is_list(options, k)) continue;
    const double list = gm::ds_map_find_value(options, k).asReal();
    // A path is a list of points, an anchor a single point, and other lists must be flat, matching
    // the three ways snapshotOf copies them.
    if (key == gm::Value("path")) {
      for (double p = 0; p < gm::ds_list_size(list); ++p)
        if (!gm::ds_list_is_list(list, p) || !isPoint(gm::ds_list_find_value(list, p).asReal())) return false;
    } else if (key == gm::Value("anchorPointType") ? !isPoint(list) : !isFlat(list)) {
      return false;
    }
  }
  // The loop passes over values that are not lists, so a plain number under either of these two
  // keys is caught only here.
  if (gm::ds_map_exists(options, "anchorPointType") && !gm::ds_map_is_list(options, "anchorPointType"))
    return false;
  if (gm::ds_map_exists(options, "path") && !gm::ds_map_is_list(options, "path")) return false;
  return true;
}

// Where an entry's asset stands in the catalogue, with the handle of its properties map, which
// belongs to the catalogue and must not be freed here.
struct Resolved {
  double category, selection, record;
};

// Expects an entry that entryIsSound has accepted. The placeholder has no place in the catalogue
// and gets -1 for category and selection, but still has a record to read mask offsets from.
Resolved resolve(double entry) {
  if (isPlaceholder(gm::ds_list_find_value(entry, 3), gm::ds_list_find_value(entry, 4)))
    return {-1, -1, assetCatalogue.unrecognizedAssetPropertiesMap};
  const gm::Value category = parseLevelFileCategory(gm::ds_list_find_value(entry, 4));
  const double selection = getSelectionFromAssetID(category, gm::ds_list_find_value(entry, 3).asString());
  return {gm::real(category), selection, getAssetPropertiesMap(category, selection)};
}

// Turns a decoded point into an array with dx and dy subtracted from its first two elements;
// further elements are kept. The point [48, 80] with offsets 32 and 64 becomes [16, 16].
gm::Value shifted(double point, double dx, double dy) {
  gm::Value array = createArrayFromDsList(point);
  array.setAt(0, gm::real(array.at(std::size_t{0})) - dx);
  array.setAt(1, gm::real(array.at(std::size_t{1})) - dy);
  return array;
}

// The copy-buffer entry of a decoded object entry, its options map new and owned by it.
gm::Value snapshotOf(double entry, double ox, double oy) {
  // At first this array still holds the document's handle at index 5; it is replaced by the new
  // map before the return, or it would dangle once the document is freed.
  gm::Value out = createArrayFromDsList(entry);
  out.setAt(1, gm::real(out.at(std::size_t{1})) - ox);
  out.setAt(2, gm::real(out.at(std::size_t{2})) - oy);
  const Resolved r = resolve(entry);
  // The file's ID and letter at 3 and 4 give way to the category and selection the buffer keeps
  // there.
  out.setAt(3, r.category);
  out.setAt(4, r.selection);
  const double source = gm::ds_list_find_value(entry, 5).asReal();
  const double options = gm::ds_map_create();
  for (gm::Value key = gm::ds_map_find_first(source); !key.isUndefined();
       key = gm::ds_map_find_next(source, gm::MapKey(key))) {
    const gm::MapKey k(key);
    const gm::Value value = gm::ds_map_find_value(source, k);
    if (gm::ds_map_is_map(source, k)) {
      const double kept = gm::ds_map_create();  // the document is freed after the load
      dsMapCopyFull(kept, value.asReal());
      gm::ds_map_add_map(options, k, kept);
    } else if (!gm::ds_map_is_list(source, k)) {
      gm::ds_map_add(options, k, value);
    } else if (key == gm::Value("path")) {
      // The new list belongs to the options map, but its points become arrays, which are plain
      // values and need no freeing.
      const double path = gm::ds_list_create();
      for (double p = 0; p < gm::ds_list_size(value.asReal()); ++p)
        gm::ds_list_add(path, shifted(gm::ds_list_find_value(value.asReal(), p).asReal(), ox, oy));
      gm::ds_map_add_list(options, k, path);
    } else if (key == gm::Value("anchorPointType")) {
      gm::ds_map_add(options, k, shifted(value.asReal(), ox, oy));
    } else {
      // Lists other than the path end up as arrays, so the path and the kept entry are the only
      // nested containers the map owns.
      gm::ds_map_add(options, k, createArrayFromDsList(value.asReal()));
    }
  }
  out.setAt(5, options);
  return out;
}

// The first line of the file through the checked opening path, or nothing.
std::optional<std::string> firstLine(const std::string& name) {
  // Checked before the path is built, so a refused name never reaches the file system.
  if (!isFileSafeChunkName(name)) return std::nullopt;
  std::optional<std::string> text = gm::readWholeFile(prefabPath(name));
  if (!text) return std::nullopt;
  // Cutting at either line-end character handles both line-end styles and keeps later lines out of
  // the decoder.
  const std::size_t end = text->find_first_of("\r\n");
  if (end != std::string::npos) text->resize(end);
  return text;
}

}  // namespace

// The buffer is only read. A name that is not file-safe ends the call silently, and a buffer
// handle that is no list still writes a document, with an empty list.
void savePrefab(double buffer, const std::string& name) {
  if (!isFileSafeChunkName(name)) return;
  const double document = gm::ds_map_create();
  const double data = gm::ds_list_create();
  // The document owns the list from here on, so the one destroy below frees the entries and option
  // copies added to it.
  gm::ds_map_add_list(document, chunkformat::kDocumentKey, data);
  const gm::List* entries = gm::listFromHandle(buffer);
  for (std::size_t i = 0; entries && i < entries->size(); ++i) {
    const gm::Value& e = (*entries)[i];
    if (!e.isArray() || e.arrayLength() == 0 || e.at(std::size_t{0}).isArray()) {
      gm::ds_list_add(data, e);  // a tile copy goes as it is
      continue;
    }
    const std::size_t n = e.arrayLength();
    // Missing elements are looked up as undefined instead of being read past the array's end.
    const gm::Value category = n > 3 ? e.at(std::size_t{3}) : gm::Value();
    const double record = getAssetPropertiesMap(category, n > 4 ? e.at(std::size_t{4}) : gm::Value());
    const double entry = gm::ds_list_create();
    for (std::size_t j = 0; j < n; ++j) {
      // Category and selection are positions in the catalogue, so the file stores the ID and
      // letter from the record in their places.
      if (j == 3) {
        gm::ds_list_add(entry, gm::ds_map_find_value(record, "id"));
      } else if (j == 4) {
        gm::ds_list_add(entry, getCategoryString(category, record));
      } else if (j == n - 1) {
        // The last element is the options handle. Without the mark the encoder would write the
        // bare number, and destroying the document would leave the copy behind.
        gm::ds_list_add(entry, optionsForFile(gm::real(e.at(j))));
        gm::ds_list_mark_as_map(entry, static_cast<double>(j));
      } else {
        gm::ds_list_add(entry, e.at(j));
      }
    }
    // Added first and marked second, because the mark goes by index and needs the element in
    // place.
    gm::ds_list_add(data, entry);
    gm::ds_list_mark_as_list(data, gm::ds_list_size(data) - 1);
  }
  const std::string text = gm::json_encode(document);
  gm::ds_map_destroy(document);
  // Whole or not at all: a failed write keeps the file that was there.
  gm::writeWholeFile(prefabPath(name), text);
  // Takes the live buffer, not the document, which is already gone, and runs whether or not the
  // write succeeded.
  savePrefabImage(buffer, name);
}

// Works in two passes: the first finds the box around the tiles and the objects that still exist,
// the second draws them into a surface of that size. The view and selection are changed for the
// drawing, so nothing may return between that change and the restore near the end.
void savePrefabImage(double buffer, const std::string& name) {
  const gm::List* entries = gm::listFromHandle(buffer);
  if (!isFileSafeChunkName(name) || !entries) return;
  // Starts inside out so that the first entry sets all four edges; if none counts, right stays
  // below left and the size test further down returns.
  double left = 1000000, top = 1000000, right = -1000000, bottom = -1000000;
  std::vector<objBuilderPlacedObject*> objects;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const gm::Value& e = (*entries)[i];
    if (!e.isArray() || e.arrayLength() == 0) continue;
    if (e.at(std::size_t{0}).isArray()) {
      const gm::Value& cell = e.at(std::size_t{0});
      if (cell.arrayLength() < 2) continue;
      const double x = gm::real(cell.at(std::size_t{0})), y = gm::real(cell.at(std::size_t{1}));
      left = std::min(left, x), right = std::max(right, x + assetCatalogue.tileWidth);
      top = std::min(top, y), bottom = std::max(bottom, y + assetCatalogue.tileHeight);
      continue;
    }
    // The snapshot's instance number may come from an earlier run: the object
    // it names now counts only when it is the same asset.
    objBuilderPlacedObject* o = e.at(std::size_t{0}).isNumber()
                                    ? gm::instance<objBuilderPlacedObject>(e.at(std::size_t{0}).asReal())
                                    : nullptr;
    // Category and selection must both match, since the number may by now belong to another
    // object.
    if (!o || e.arrayLength() < 5 || !gm::numbersEqual(o->category, gm::real(e.at(std::size_t{3}))) ||
        !gm::numbersEqual(o->categorySelection, gm::real(e.at(std::size_t{4}))))
      continue;
    // The box comes from the mask, whose size is kept in tiles: a mask 2 wide with 16-pixel tiles
    // reaches 32 pixels to the right.
    const double l = o->x + o->maskOriginXOffset, t = o->y + o->maskOriginYOffset;
    left = std::min(left, l), right = std::max(right, l + o->maskWidth * assetCatalogue.tileWidth);
    top = std::min(top, t), bottom = std::max(bottom, t + o->maskHeight * assetCatalogue.tileHeight);
    objects.push_back(o);
  }
  if (right <= left || bottom <= top) return;  // nothing to picture
  const double surface = gm::surface_create(right - left, bottom - top);
  gm::surface_set_target(surface);

  objBuilderGlobal* b = builder();
  // Kept as values to be put back afterwards, which avoids the rounding that multiplying by the
  // zoom again could bring.
  const double zoom = builderView.builderViewZoom, vx = builderView.viewX, vy = builderView.viewY,
               vw = builderView.viewWidth, vh = builderView.viewHeight, bw = builderView.builderViewWidth,
               bh = builderView.builderViewHeight;
  const double selected = b ? b->selectedObject : 0;
  const bool multi = b && b->selectedMultiAssets;
  // The surface is drawn at zoom 1 from a view at 0, 0, so positions relative to the box land on
  // its pixels. The view sizes follow: at zoom 2 a width of 640 becomes 320.
  builderView.builderViewZoom = 1;
  builderView.viewX = builderView.viewY = 0;
  builderView.viewWidth *= 1 / zoom, builderView.viewHeight *= 1 / zoom,
      builderView.builderViewWidth *= 1 / zoom, builderView.builderViewHeight *= 1 / zoom;
  if (b) b->selectedObject = 0, b->selectedMultiAssets = false;

  // Draws the copied tiles of one layer, 1 for the background grid and 0 for the solid one, moved
  // so that the box's corner is at 0, 0.
  const auto drawTiles = [&](double layer) {
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const gm::Value& e = (*entries)[i];
      if (!e.isArray() || e.arrayLength() < 2 || !e.at(std::size_t{0}).isArray() ||
          !gm::numbersEqual(gm::real(e.at(std::size_t{1})), layer))
        continue;
      const gm::Value& c = e.at(std::size_t{0});
      if (c.arrayLength() < 11 || gm::real(c.at(std::size_t{10})) != 0)
        continue;  // hidden tiles widen, never show
      drawTile(gm::real(c.at(std::size_t{0})) - left, gm::real(c.at(std::size_t{1})) - top,
               gm::real(c.at(std::size_t{6})), gm::real(c.at(std::size_t{4})),
               gm::real(c.at(std::size_t{5})));
    }
  };
  bool backgroundDrawn = false, solidDrawn = false;
  const gm::List* order = gm::listFromHandle(builderSession.depthList);
  // Walks the depth list from its end, and each tile layer goes in before the first pictured
  // object at or in front of its depth. This relies on depths falling along the walk: with a layer
  // at 100 and objects at 150 and 50, the order is 150, the tiles, 50.
  for (std::size_t k = order ? order->size() : 0; k-- > 0;) {
    const gm::Value& pair = (*order)[k];
    if (!pair.isArray() || pair.arrayLength() < 2) continue;
    const double id = gm::real(pair.at(std::size_t{0})), depth = gm::real(pair.at(std::size_t{1}));
    const auto it = std::find_if(objects.begin(), objects.end(), [&](auto* o) { return o->id() == id; });
    if (it == objects.end()) continue;
    if (!backgroundDrawn && depth <= assetCatalogue.bgTileDepth) backgroundDrawn = true, drawTiles(1);
    if (!solidDrawn && depth <= assetCatalogue.tileDepth) solidDrawn = true, drawTiles(0);
    objBuilderPlacedObject& o = **it;
    gm::with(o, [&](gm::Instance&) {
      drawBuilderPlacedObject(o, o.x + o.drawXOffset - left,
                              o.y + o.drawYOffset - top + assetCatalogue.tileHeight);
    });
  }
  // A layer no object has triggered is drawn last, over the objects, which also covers a prefab
  // made of tiles alone.
  if (!backgroundDrawn) drawTiles(1);
  if (!solidDrawn) drawTiles(0);

  builderView.builderViewZoom = zoom, builderView.viewX = vx, builderView.viewY = vy,
  builderView.viewWidth = vw, builderView.viewHeight = vh, builderView.builderViewWidth = bw,
  builderView.builderViewHeight = bh;
  if (b) b->selectedObject = selected, b->selectedMultiAssets = multi;
  // Drawing goes back to the previous target before the surface is saved and freed; surfaces are
  // not released on their own.
  gm::surface_reset_target();
  gm::surface_save(surface, "prefabs/" + name + ".png");
  gm::surface_free(surface);
}

// On a corrupt file the buffer keeps what it held, because it is cleared only after the whole
// document has been accepted.
void loadPrefab(double buffer, const std::string& name) {
  const std::optional<std::string> line = firstLine(name);
  const double document = line ? gm::json_decode(*line) : -1;
  const bool listed = gm::mapFromHandle(document) && gm::ds_map_is_list(document, chunkformat::kDocumentKey);
  const double data = listed ? gm::ds_map_find_value(document, chunkformat::kDocumentKey).asReal() : -1;
  bool sound = listed;
  // Stops at the first unsound entry; an empty list is sound and leaves the buffer empty.
  for (double i = 0; sound && i < gm::ds_list_size(data); ++i) sound = entryIsSound(data, i);
  if (!sound) {
    // Text may decode to a map that lacks the expected list, and that map still has to be freed.
    if (gm::mapFromHandle(document)) gm::ds_map_destroy(document);
    gm::show_message(kCorrupt);
    return;
  }
  // The first pass finds the group's left and top edges. Objects count by their mask edge, not
  // their position: with a tile at x 64 and an object at 48 whose mask offset is -8, ox is 40, so
  // they load at 24 and 8 and the object's mask starts at 0.
  double ox = 1000000, oy = 1000000;
  const double count = gm::ds_list_size(data);
  for (double i = 0; i < count; ++i) {
    const double entry = gm::ds_list_find_value(data, i).asReal();
    if (gm::ds_list_is_list(entry, 0)) {
      const double cell = gm::ds_list_find_value(entry, 0).asReal();
      ox = std::min(ox, gm::ds_list_find_value(cell, 0).asReal());
      oy = std::min(oy, gm::ds_list_find_value(cell, 1).asReal());
    } else {
      const Resolved r = resolve(entry);
      ox = std::min(ox,
                    gm::ds_list_find_value(entry, 1).asReal() + recordNumber(r.record, "maskOriginXOffset"));
      oy = std::min(oy,
                    gm::ds_list_find_value(entry, 2).asReal() + recordNumber(r.record, "maskOriginYOffset"));
    }
  }
  if (!gm::listFromHandle(buffer)) {
    gm::ds_map_destroy(document);
    return;
  }
  // The buffer's snapshots own their options maps: cleared as the copy buffer is.
  const double saved = builderSession.copiedAssetList;
  // clearCopiedAssetList takes no argument, so the target buffer stands in for the session's copy
  // buffer during the call, and the session's own list is put back right after.
  builderSession.copiedAssetList = buffer;
  clearCopiedAssetList();
  builderSession.copiedAssetList = saved;
  for (double i = 0; i < count; ++i) {
    const double entry = gm::ds_list_find_value(data, i).asReal();
    if (gm::ds_list_is_list(entry, 0)) {
      // The layer flag and what follows it carry over unchanged; only the cell is turned into an
      // array and moved.
      gm::Value copy = createArrayFromDsList(entry);
      copy.setAt(0, shifted(gm::ds_list_find_value(entry, 0).asReal(), ox, oy));
      gm::ds_list_add(buffer, copy);
    } else {
      gm::ds_list_add(buffer, snapshotOf(entry, ox, oy));
    }
  }
  // Comes last because the loop above still reads from the document's lists; the buffer holds only
  // its own copies by now.
  gm::ds_map_destroy(document);
}

}  // namespace morvick
