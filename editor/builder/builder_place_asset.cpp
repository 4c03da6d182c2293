/*
 * Places one asset of the catalogue in the chunk being built and returns the new object's id, or
 * -4. A position off the grid or out of range is refused, and an autotilable asset is handed over
 * to builderPlaceTile. Otherwise an object is created and filled from the asset's record,
 * OptionValues lays the options over it, and it is entered in the depth list and the builder's
 * grid. Only then are the surroundings retiled and the tutorial told, so these steps meet a
 * registered object.
 */
#include "editor/builder/builder_place_asset.h"

#include <cmath>
#include <string>
#include <string_view>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/object_autotiler.h"
#include "editor/builder/object_options.h"
#include "editor/builder/palette_asset.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "editor/common/chunk_format.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/number_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/random.h"

namespace morvick {
namespace {

// Held while placing, it leaves the builder's current selection as it is.
constexpr int kKeepSelectionKey = 'Q';

// Works for negative positions too, as fmod keeps the sign: -32 leaves -0, which equals 0, while
// -8 leaves -8 and is refused.
bool onGrid(double v) { return gm::Value(std::fmod(v, 16)) == gm::Value(0); }

// The asset's mask in room pixels. Right and bottom are left and top plus the size, so they lie on
// the far edge, one past the last pixel.
struct MaskBox {
  double left, right, top, bottom;
};

// Fills an object's option fields from up to three sources: the options map of a restored object,
// the value the builder remembers, and the asset's record. Except for the restored size and
// anchor, an option is touched only when the record has its key.
class OptionValues {
 public:
  // A handle that is not a live map becomes -4, the one mark for "no options" that given and
  // restoredSize test.
  OptionValues(objBuilderPlacedObject& o, double record, double options, objBuilderGlobal* builder)
      : o_(o), record_(record), options_(gm::mapFromHandle(options) ? options : -4), builder_(builder) {}

  // The order counts where two steps write one field: type sets the image index before
  // angleToSolid may replace it, and fourPlatforms comes after the plain clockwise value because
  // it may override it.
  void apply(double category, double categorySelection, const MaskBox& box) {
    type();
    // The autotile functions take no object, so each runs inside gm::with to have the placed
    // object as its self.
    if (has("autotilableHor")) gm::with(o_, [](gm::Instance&) { autotileHorTile(); });
    if (has("autotilableVer")) gm::with(o_, [](gm::Instance&) { autotileVerTile(); });
    if (has("autotilableHorVer")) gm::with(o_, [](gm::Instance&) { autotileHorVerTile(); });
    plain("alwaysSpawn", o_.alwaysSpawn, &objBuilderGlobal::alwaysSpawnDefault);
    plain("horDirection", o_.horDirection, &objBuilderGlobal::horDirectionDefault);
    own("horDirectionAllowRandom", o_.horDirectionAllowRandom);
    plain("verDirection", o_.verDirection, &objBuilderGlobal::verDirectionDefault);
    own("verDirectionAllowRandom", o_.verDirectionAllowRandom);
    plain("fourDirections", o_.fourDirections, &objBuilderGlobal::fourDirectionsDefault);
    plain("eightDirections", o_.eightDirections, &objBuilderGlobal::eightDirectionsDefault);
    plain("speed", o_._speed, &objBuilderGlobal::speedDefault);
    plain("rotationSpeed", o_.rotationSpeed, &objBuilderGlobal::rotationSpeedDefault);
    plain("duration", o_.duration, &objBuilderGlobal::durationDefault);
    plain("waitTime", o_.waitTime, &objBuilderGlobal::waitTimeDefault);
    plain("frequency", o_.frequency, &objBuilderGlobal::frequencyDefault);
    plain("timeOffset", o_.timeOffset, &objBuilderGlobal::timeOffsetDefault);
    plain("alt", o_.alt, &objBuilderGlobal::altDefault);
    if (has("path")) {
      // Lists are freed by hand, so the old one goes before its handle is overwritten. The object
      // then owns a list of its own: a copy of the given path, or an empty one if none was given
      // or the handle is no list.
      dsListDestroySafe(o_.path);
      o_.path = gm::ds_list_create();
      if (given("path") && gm::listFromHandle(optionValue("path").asReal()))
        gm::ds_list_copy(o_.path, optionValue("path").asReal());
    }
    if (has("angleToSolid")) angleToSolid(category, categorySelection, box);
    if (has("directionToWall")) {
      const gm::Value d = recordValue(record_, "directionToWall");
      // The first element of the result mirrors the sprite and the second shifts it; a missing
      // number falls back to no mirroring and no shift.
      const gm::Value r =
          findDirectionAwayFromWall(arrayElement(d, 0), arrayElement(d, 1), arrayElement(d, 2),
                                    arrayElement(d, 3), box.left, box.right, box.top, box.bottom);
      o_.image_xscale = arrayElement(r, 0).isNumber() ? arrayElement(r, 0).asReal() : 1;
      o_.drawXOffset = arrayElement(r, 1).isNumber() ? arrayElement(r, 1).asReal() : 0;
    }
    plain("number", o_.number, &objBuilderGlobal::numberDefault);
    plain("clockwise", o_.clockwise, &objBuilderGlobal::clockwiseDefault);
    if (has("fourPlatforms")) fourPlatforms();
    own("bonusTeleporter", o_.mayBecomeBonusTeleporter);
    // The peak has no remembered value: the options map, else the record's preset.
    if (has("peak")) o_.peak = given("peak") ? optionValue("peak") : optionPreset(record_, "peak");
    plain("distance", o_.distance, &objBuilderGlobal::distanceDefault);
    restoredSize();
  }

 private:
  bool has(const char* key) const { return recordHas(record_, key); }
  // The test for -4 comes first, so that the map lookup is not made without a map.
  bool given(const char* key) const { return options_ != -4 && gm::ds_map_exists(options_, key); }
  gm::Value optionValue(const char* key) const { return gm::ds_map_find_value(options_, key); }

  // The options map, then the builder's remembered value, then the record's preset.
  void plain(const char* key, gm::Value& out, gm::Value objBuilderGlobal::*remembered) {
    // Example for "speed": 3 in the options map wins over a remembered 5. Without the map entry
    // the 5 is taken, and if the builder holds -4, its mark for nothing remembered, the record's
    // preset is.
    if (!has(key)) return;
    if (given(key)) {
      out = optionValue(key);
    } else if (builder_ && builder_->*remembered != gm::Value(-4)) {
      out = builder_->*remembered;
    } else {
      out = optionPreset(record_, key);
    }
  }
  // No remembered value: the options map, else the record's own.
  void own(const char* key, gm::Value& out) {
    if (!has(key)) return;
    out = given(key) ? optionValue(key) : recordValue(record_, key);
  }

  // Picks one entry of the record's type list and takes sprite and frame from it. A restored
  // object keeps its stored index; a new one uses the builder's selected type.
  void type() {
    if (!has("type")) return;
    const gm::Value list = recordValue(record_, "type");
    gm::Value index;
    if (given("type")) {
      index = optionValue("type");
    } else {
      double chosen = builder_ ? builder_->selectedType : 0;
      // -4 means that no type was selected yet. The first one is taken and written back, so the
      // builder's selection agrees with what was placed.
      if (chosen == -4) {
        chosen = 0;
        if (builder_) builder_->selectedType = 0;
      }
      gm::randomize();
      const double count = list.isArray() ? static_cast<double>(list.arrayLength()) : 0;
      // -1 asks for a random type. irandom includes its upper bound, hence count - 1: three types
      // give 0, 1 or 2.
      index = gm::Value(chosen) == gm::Value(-1) ? gm::irandom(count - 1) : chosen;
    }
    o_._type = index;
    // The index may come from a stored map, so a value that is no number or is negative gives an
    // empty entry, and the checks below then leave sprite and frame alone. A fraction is cut off,
    // 1.7 reading entry 1.
    const gm::Value entry = index.isNumber() && index.asReal() >= 0
                                ? arrayElement(list, static_cast<std::size_t>(std::trunc(index.asReal())))
                                : gm::Value();
    if (arrayElement(entry, 3).isNumber()) o_.sprite_index = arrayElement(entry, 3).asReal();
    if (arrayElement(entry, 4).isNumber()) o_.image_index = arrayElement(entry, 4).asReal();
  }

  // Turns the object towards a neighbouring solid in one of two ways: by choosing one of four
  // frames, or by rotating the image and shifting it with an offset.
  void angleToSolid(double category, double categorySelection, const MaskBox& box) {
    const bool useSprites =
        has("angleToSolidUseSprites") && recordValue(record_, "angleToSolidUseSprites").truthy();
    const double base = recordNumber(record_, "angleToSolid");
    const double angle = findAngleToSolid(base, box.left, box.right, box.top, box.bottom, useSprites);
    if (useSprites) {
      // angle_difference stays within half a turn, so the quarter can be negative and is lifted
      // into 0 to 3. With base 0, an angle of 90 gives frame 1; 270 gives -90, so -1, and ends as
      // frame 3. Without a solid (-4) it is frame 0.
      double frame = angle == -4 ? 0 : std::floor(gm::angle_difference(base, -angle) / 90);
      while (frame < 0) frame += 4;
      o_.image_index = std::fmod(frame, 4);
      return;
    }
    o_.image_angle = wrapAngle(angle + base);
    const gm::Value offset = getAngleToSolidOffset(category, categorySelection, angle);
    o_.drawXOffset = arrayElement(offset, 0).isNumber() ? arrayElement(offset, 0).asReal() : 0;
    o_.drawYOffset = arrayElement(offset, 1).isNumber() ? arrayElement(offset, 1).asReal() : 0;
  }

  // A restored object brings its platforms as one packed value and returns early, so that the
  // record's flags and direction do not overwrite it.
  void fourPlatforms() {
    if (given("fourPlatforms")) {
      const gm::Value packed = optionValue("fourPlatforms");
      applyFourPlatformsBinary(o_.id(), packed);
      if (given("clockwise")) o_.clockwise = optionValue("clockwise");
      return;
    }
    const gm::Value flags = recordValue(record_, "fourPlatforms");
    // Built anew from the four elements, so the object does not share the record's array.
    o_.fourPlatforms = gm::Value::array(
        {arrayElement(flags, 0), arrayElement(flags, 1), arrayElement(flags, 2), arrayElement(flags, 3)});
    const gm::Value direction = recordValue(record_, "fourPlatformsRotationDirection");
    // Only a positive direction replaces the clockwise value that apply has set just before.
    if (direction > gm::Value(0)) o_.clockwise = direction;
  }

  // A restored object takes back its stretched size and its anchor.
  void restoredSize() {
    // These keys are looked up in the options map alone, without asking the record, so a new
    // object without options keeps the size it got from its record.
    if (options_ == -4) return;
    // A stored value that is no number leaves the field as it is.
    const auto real = [](const gm::Value& v, double fallback) {
      return v.isNumber() ? v.asReal() : fallback;
    };
    if (given("stretchableHor")) o_.maskWidth = real(optionValue("stretchableHor"), o_.maskWidth);
    if (given("stretchableVer")) o_.maskHeight = real(optionValue("stretchableVer"), o_.maskHeight);
    if (given("stretchableDiagonal")) {
      // Holds width and height together, both in tiles like the record's mask size.
      const gm::Value size = optionValue("stretchableDiagonal");
      o_.maskWidth = real(arrayElement(size, 0), o_.maskWidth);
      o_.maskHeight = real(arrayElement(size, 1), o_.maskHeight);
    }
    if (given("anchorPointType")) {
      const gm::Value anchor = optionValue("anchorPointType");
      o_.anchorX = real(arrayElement(anchor, 0), o_.anchorX);
      o_.anchorY = real(arrayElement(anchor, 1), o_.anchorY);
    }
  }

  objBuilderPlacedObject& o_;
  double record_;
  // Map handle, or -4 when there are no options.
  double options_;
  // May be null; then nothing is remembered and type falls back to the first entry.
  objBuilderGlobal* builder_;
};

// Gives the slope number kept in a tile entry. Values that are no string, and collision types
// other than the three below, give 0.
double slopeIndex(const gm::Value& collisionType) {
  if (!collisionType.isString()) return 0;
  const std::string& t = collisionType.asString();
  if (t == chunkformat::kCollision.slopeRight) return 1;
  if (t == chunkformat::kCollision.slopeUpLeft) return 2;
  if (t == chunkformat::kCollision.slopeUpRight) return 3;
  return 0;
}

// Writes a tile entry into the grid for each cell the object covers, so that the cells around it
// can join up with it as if it were made of tiles.
void writeTileEntries(double category, double categorySelection, double record, const MaskBox& box) {
  const double grid = recordHas(record, "isBackgroundTile") ? builderView.bgTileGrid : builderView.tileGrid;
  if (!gm::gridFromHandle(grid)) return;
  // The box is cut to the chunk first, then turned into cells. With 16 pixel tiles, left 32 and
  // right 64 give c0 = 2 and c1 = 4, so columns 2 and 3.
  const double c0 = gm::div_(std::max(box.left, getChunkLeft()), assetCatalogue.tileWidth);
  const double c1 = gm::div_(std::min(box.right, getChunkRight()), assetCatalogue.tileWidth);
  const double r0 = gm::div_(std::max(box.top, getChunkTop()), assetCatalogue.tileHeight);
  const double r1 = gm::div_(std::min(box.bottom, getChunkBottom()), assetCatalogue.tileHeight);
  // The entries carry the asset's own category and selection with sprite -1, unless the record
  // names a tile family to blend with; then its first pair and that asset's sprite stand in.
  gm::Value familyCategory = category, familySelection = categorySelection, sprite = -1;
  if (recordHas(record, "autotileSurrounding")) {
    const gm::Value pair = arrayElement(autotileSurroundingPairs(record), 0);
    if (pair.isArray() && pair.arrayLength() >= 2) {
      familyCategory = pair.at(std::size_t{0});
      familySelection = pair.at(std::size_t{1});
      sprite = recordValue(getAssetPropertiesMap(familyCategory, familySelection), "sprite");
    }
  }
  const double slope = slopeIndex(recordValue(record, "collisionType"));
  for (double column = c0; column <= c1 - 1; ++column) {
    // Rows run one lower than columns, as a tile's y here is its lower edge: a box from 32 to 64
    // with 16 pixel tiles fills rows 3 and 4, stored as y = 48 and 64.
    for (double row = r0 + 1; row <= r1; ++row) {
      if (!dsGridHasCell(grid, column, row)) continue;
      // A tile entry is read by position, so the order and number of its elements must stay. The
      // last two count the cell from the upper left of the cut box, starting at 0, 0.
      gm::ds_grid_set(grid, column, row,
                      gm::Value::array({column * assetCatalogue.tileWidth, row * assetCatalogue.tileHeight,
                                        familyCategory, familySelection, 0, 0, sprite, 0, 0, 0, 1, slope,
                                        column - c0, row - (r0 + 1)}));
      // Done for each cell as it is written; a later cell retiles its surroundings again, which
      // takes in the cells written before it.
      retileSurroundingTiles(column * assetCatalogue.tileWidth, row * assetCatalogue.tileHeight,
                             familyCategory.asReal(), familySelection.asReal());
    }
  }
}

}  // namespace

gm::Value optionPreset(double record, const char* key) {
  // A view, so that the comparisons below look at the characters and not at the pointers.
  const std::string_view k(key);
  // The number and clockwise records list their choices after the preset, the peak its range first.
  if (k == "number") return arrayElement(recordValue(record, key), 1);
  if (k == "clockwise") return arrayElement(recordValue(record, key), 0);
  if (k == "peak") return arrayElement(recordValue(record, key), 2);
  // These keep their preset under a second key: "duration" is read from "durationDefault".
  if (k == "duration" || k == "waitTime" || k == "frequency" || k == "timeOffset" || k == "alt" ||
      k == "distance")
    return recordValue(record, (std::string(k) + "Default").c_str());
  return recordValue(record, key);
}

// Returns -4 both for a refused position and for a placed tile, so a caller cannot take -4 as
// proof that nothing was placed.
double builderPlaceAsset(double x, double y, double category, double categorySelection, bool applyOptions,
                         double options, bool addTileEntries) {
  if (!onGrid(x) || !onGrid(y)) return -4;
  // Left and top end at the chunk, while right and bottom reach further by the buffer. With a
  // chunk edge at 1280, a buffer of 2 and 16 pixel tiles, x may be up to 1312.
  if (gm::Value(x) < gm::Value(getChunkLeft()) || gm::Value(y) < gm::Value(getChunkTop()) ||
      gm::Value(x) > gm::Value(getChunkRight() + builderView.gridSizeBuffer * assetCatalogue.tileWidth) ||
      gm::Value(y) > gm::Value(getChunkBottom() + builderView.gridSizeBuffer * assetCatalogue.tileHeight))
    return -4;
  const double record = getAssetPropertiesMap(category, categorySelection);
  // Tiles have no object of their own here, so the selection, the depth list and the tutorial
  // calls below are skipped for them.
  if (recordHas(record, "autotilable")) {
    builderPlaceTile(x, y, category, categorySelection, record, applyOptions, options);
    return -4;
  }
  // Two lookups with different reach: b lends its remembered values and takes the selection, while
  // caller serves the tutorial flags alone. Either may be null.
  objBuilderGlobal* caller = builder(BuilderReach::ownCode);
  objBuilderGlobal* b = builder();
  auto& o = gm::instance_create_depth<objBuilderPlacedObject>(x, y, 0);
  o.sprite_index = recordNumber(record, "sprite");
  o.image_index = recordNumber(record, "imgIndex");
  o.category = category;
  o.categorySelection = categorySelection;
  o.maskWidth = recordNumber(record, "maskWidth");
  o.maskHeight = recordNumber(record, "maskHeight");
  o.maskOriginXOffset = recordNumber(record, "maskOriginXOffset");
  o.maskOriginYOffset = recordNumber(record, "maskOriginYOffset");
  o.depth = recordNumber(record, "depth");
  MaskBox box;
  // The offset moves the mask away from the placing point: x = 64 with an offset of -16 and a
  // width of 2 tiles of 16 pixels gives 48 to 80.
  box.left = x + recordNumber(record, "maskOriginXOffset");
  box.right = box.left + recordNumber(record, "maskWidth") * assetCatalogue.tileWidth;
  box.top = y + recordNumber(record, "maskOriginYOffset");
  box.bottom = box.top + recordNumber(record, "maskHeight") * assetCatalogue.tileHeight;
  // After the record's values, which the options may replace, such as the sprite or the mask size.
  if (applyOptions) OptionValues(o, record, options, b).apply(category, categorySelection, box);
  depthListAddAsset(o.id(), recordNumber(record, "depth"));
  // One map, known in two places: the list of its grid cell and the object's dataMaps. Whoever
  // destroys it must clear both.
  const double entry = dsMapCreateKeys({gm::Value::array({"category", category}),
                                        gm::Value::array({"categorySelection", categorySelection}),
                                        gm::Value::array({"id", o.id()})});
  const double column = x / assetCatalogue.tileWidth, row = y / assetCatalogue.tileHeight;
  // The buffer lets a position lie past the chunk, where the grid may have no cell; the entry is
  // then reached through dataMaps only.
  if (dsGridHasCell(builderView.builderGrid, column, row))
    gm::ds_list_add(gm::ds_grid_get(builderView.builderGrid, column, row).asReal(), entry);
  o.dataMaps = gm::Value::array({entry});
  if (addTileEntries && recordHas(record, "addEntryForEachTile"))
    writeTileEntries(category, categorySelection, record, box);
  if (recordHas(record, "hideBGTilesAbove")) hideTiles(box.left, box.right, box.top, box.bottom);
  // An asset counts as selectable unless its record says otherwise.
  const bool selectable = !recordHas(record, "selectable") || recordValue(record, "selectable").truthy();
  // Category 0 is not selected after placing, and neither is anything while the key is held.
  if (b && selectable && gm::Value(category) != gm::Value(0) && !gm::keyboard_check(kKeepSelectionKey)) {
    b->selectedObject = 1;
    b->selectedObjectID = o.id();
  }
  // Assets without a collision type and drop-through ones do not make the objects around them
  // adapt.
  if (recordHas(record, "collisionType") &&
      recordValue(record, "collisionType") != gm::Value(chunkformat::kCollision.dropThrough))
    autotileObjectsAround(box.left, box.top, box.right, box.bottom);
  retileSurroundingTilesHor(category, categorySelection, record, box.left, box.top, box.right, box.bottom);
  retileSurroundingTilesVer(category, categorySelection, record, box.left, box.top, box.right, box.bottom);
  retileSurroundingTilesHorVer(category, categorySelection, record, box.left, box.top, box.right, box.bottom);
  autotileSlope(o.id());
  // Run with the object as its self, once its options, grid entry and autotiling are done.
  gm::with(o, [](gm::Instance&) { gm::event_user(3); });
  if (caller) {
    // The flag asks for the call and the hook must be installed, since an empty std::function
    // throws when called.
    if (caller->tutorialCountAssets && builderLinks.tutorialCountAsset) builderLinks.tutorialCountAsset();
    if (caller->tutorialRegisterLastAsset && builderLinks.tutorialRegisterLastAsset)
      builderLinks.tutorialRegisterLastAsset(o.id());
  }
  return o.id();
}

}  // namespace morvick
