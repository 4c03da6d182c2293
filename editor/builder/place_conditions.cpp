/*
 * Decides whether an asset may stand in a pixel rectangle, judging by the floors, walls, ceilings
 * and listed assets around it. canPlaceBasedOnPlaceCondition takes the rule number from the
 * asset's record, and checkPlaceCondition hands it to an Evaluation, whose result counts as yes
 * above 0.5. Combined rules call checkPlaceCondition again with other numbers or shifted
 * rectangles. World access goes through a set of probe functions, so the same rules can run on
 * other data than the chunk. Cells are addressed by left x and bottom y.
 */
#include "editor/builder/place_conditions.h"

#include <cmath>

#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/collision_probes.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

double collisionAnyType(double x, double y) { return checkCollision(x, y); }

gm::Value readChunkTile(double x, double y, bool background) { return checkTile(x, y, background); }

// Filled by position, so the order has to match the members of PlaceConditionProbes. The asset
// checks are overloaded; the pointer type picks the version without a tile reader.
const PlaceConditionProbes kChunkProbes{
    checkFloor,         collisionAnyType,         checkTileFloor,
    checkTileCollision, placeConditionCheckAsset, placeConditionCheckAssetFull};

bool yes(double v) { return v > 0.5; }

// The kind a value selects: a number within the tolerance of 0 to 55, else -1.
int kindOf(const gm::Value& kind) {
  if (!kind.isNumber()) return -1;
  const double k = kind.asReal(), n = std::round(k);
  // Written as a negated <= so that NaN and infinity fail too and do not reach the cast. 12.4
  // gives -1.
  if (!(std::abs(k - n) <= gm::kEpsilon) || n < 0 || n > 55) return -1;
  return static_cast<int>(n);
}

// One rectangle judged against one record. It keeps a reference to the probes, so these must
// outlive it; l_, r_, t_ and b_ are pixel edges, with y growing downwards.
class Evaluation {
 public:
  Evaluation(const PlaceConditionProbes& probes, double record, double l, double r, double t, double b)
      : p_(probes),
        record_(record),
        l_(l),
        r_(r),
        t_(t),
        b_(b),
        tw_(assetCatalogue.tileWidth),
        th_(assetCatalogue.tileHeight) {
    floor_ = p_.floor;
    collision_ = p_.collision;
    if (recordHas(record, "placeConditionInfo")) {
      const gm::Value info = recordValue(record, "placeConditionInfo");
      // Switches both surface probes to their tile versions; the rules below use floor_ and
      // collision_ and so follow without a test of their own.
      if (info.isString() && info.asString() == "tilesOnly") {
        floor_ = p_.tileFloor;
        collision_ = p_.tileCollision;
      }
    }
  }

  // The record's veto, then the kind's rule.
  double run(const gm::Value& kindValue) {
    // A false result refuses before the kind is looked at. A value that is no method is ignored.
    if (recordHas(record_, "placeConditionFunction")) {
      const gm::Value veto = recordValue(record_, "placeConditionFunction");
      if (veto.isMethod() && !veto(l_, r_, t_, b_).truthy()) return 0;
    }
    const int kind = kindOf(kindValue);
    // An unknown kind allows the placement.
    return kind < 0 ? 1 : rule(kind);
  }

 private:
  // Starts a full new evaluation, so the record's veto runs again, now with the rectangle given
  // here.
  double nested(int kind, double l, double r, double t, double b) const {
    return checkPlaceCondition(gm::Value(kind), record_, l, r, t, b, p_);
  }
  double nested(int kind) const { return nested(kind, l_, r_, t_, b_); }
  double lowered(int kind) const { return nested(kind, l_, r_, t_ + th_, b_ + th_); }

  // Floor at y with none one cell above, so only the top of a floor passes, not its inside.
  bool floorSurface(double x, double y) const { return yes(floor_(x, y)) && !yes(floor_(x, y - th_)); }
  bool ceiling(double x, double y) const { return yes(collision_(x, y)) && !yes(collision_(x, y + th_)); }
  bool wallLeft(double y) const {
    // Column just left of the box: with l_ 32 and cells 16 wide this is 16, which must be solid
    // while 32 is free.
    const double xl = std::floor((l_ - tw_ / 2) / tw_) * tw_;
    return yes(collision_(xl, y)) && !yes(collision_(xl + tw_, y));
  }
  bool wallRight(double y) const {
    const double xr = std::floor((r_ + tw_ / 2) / tw_) * tw_;
    return yes(collision_(xr, y)) && !yes(collision_(xr - tw_, y));
  }
  bool wallEither(double y) const { return wallLeft(y) || wallRight(y); }

  // Cells touched by the box: columns run from xFrom up to but not including xTo, rows from yFrom
  // through yTo, because a row is named by its bottom edge. With 16-pixel cells, a box from 0 to
  // 32 has columns 0 and 16 and rows 16 and 32.
  double xFrom() const { return std::floor(l_ / tw_) * tw_; }
  double xTo() const { return std::ceil(r_ / tw_) * tw_; }
  double yFrom() const { return std::ceil((t_ + th_ / 2) / th_) * th_; }
  double yTo() const { return std::floor(b_ / th_) * th_; }
  // Bottom edge of the row beneath the box: b_ 32 gives 48. ceilingLine is the row above: t_ 32
  // gives 32.
  double floorLine() const { return std::ceil((b_ + th_ / 2) / th_) * th_; }
  double ceilingLine() const { return std::ceil((t_ - th_ / 2) / th_) * th_; }

  // some: the first passing column gives 1; every: the first failing gives 0.
  template <class Test>
  double columns(bool every, Test&& test) const {
    // With no column to test, every gives 1 and some gives 0; rows and cells do the same.
    for (double x = xFrom(), to = xTo(); tolLess(x, to); x += tw_)
      if (test(x) != every) return every ? 0 : 1;
    return every ? 1 : 0;
  }
  template <class Test>
  double rows(bool every, Test&& test) const {
    for (double y = yFrom(), to = yTo(); tolLessEq(y, to); y += th_)
      if (test(y) != every) return every ? 0 : 1;
    return every ? 1 : 0;
  }
  double cells(bool every) const {
    const double toX = xTo(), toY = yTo();
    for (double x = xFrom(); tolLess(x, toX); x += tw_)
      for (double y = yFrom(); tolLessEq(y, toY); y += th_)
        if (yes(collision_(x, y)) != every) return every ? 0 : 1;
    return every ? 1 : 0;
  }
  // Operands left to right; the first that holds ends it.
  double any(std::initializer_list<int> kinds) const {
    for (int k : kinds)
      if (yes(nested(k))) return 1;
    return 0;
  }
  double loweredOrBox(int kind) const { return yes(lowered(kind)) || yes(nested(kind)) ? 1 : 0; }

  double assetList(int kind) const {
    if (!recordHas(record_, "placeConditionInfo")) return 1;
    const auto check = kind == 52 || kind == 54 ? p_.checkAsset : p_.checkAssetFull;
    if (kind <= 53) return check(l_, t_, r_, b_, record_);
    // Kinds 54 and 55 need a hit on a line half a cell above the box's bottom and none one cell
    // higher: b_ 64 with 16-pixel cells probes y 56 and then 40.
    const double y1 = b_ - th_ / 2, y2 = y1 - th_;
    if (!yes(check(l_, y1, r_, y1, record_))) return 0;
    return yes(check(l_, y2, r_, y2, record_)) ? 0 : 1;
  }

  // Gives the verdict for a kind from 0 to 55. Low kinds look for one passing column or row, and
  // their counterparts demand it of each one, such as 1 and 18 or 7 and 24.
  double rule(int kind) const {
    const double yb = floorLine(), yc = ceilingLine();
    // Floor depths of kinds 1-6 and 18-23, ceiling depths of 13-16 and 30-33.
    static constexpr double kFloorRows[] = {0, 1, -1, -2, -3, -4};
    switch (kind) {
      case 0: return any({1, 7, 13});
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
        // With b_ 32 and 16-pixel cells yb is 48, the row beneath the box; kind 2 looks one row
        // deeper at 64 and kind 3 at 32, the box's own bottom row.
        return columns(false, [&](double x) { return floorSurface(x, yb + kFloorRows[kind - 1] * th_); });
      case 7: return rows(false, [&](double y) { return wallEither(y); });
      case 8: return rows(false, [&](double y) { return wallLeft(y); });
      case 9: return rows(false, [&](double y) { return wallRight(y); });
      case 10:
      case 11:
      // 7 to 9 again with only the bottom edge moved down, so the row beneath the box counts too;
      // loweredOrBox moves both edges.
      case 12: return nested(kind - 3, l_, r_, t_, b_ + th_);
      case 13:
      case 14:
      case 15:
      case 16: return columns(false, [&](double x) { return ceiling(x, yc + (kind - 13) * th_); });
      case 17: return any({18, 24, 30});
      case 18:
      case 19:
      case 20:
      case 21:
      case 22:
      case 23:
        return columns(true, [&](double x) { return floorSurface(x, yb + kFloorRows[kind - 18] * th_); });
      case 24: return rows(true, [&](double y) { return wallEither(y); });
      case 25: return rows(true, [&](double y) { return wallLeft(y); });
      case 26: return rows(true, [&](double y) { return wallRight(y); });
      case 27: return loweredOrBox(24);
      case 28: return loweredOrBox(25);
      case 29: return loweredOrBox(26);
      case 30:
      case 31:
      case 32:
      case 33: return columns(true, [&](double x) { return ceiling(x, yc + (kind - 30) * th_); });
      case 34: return any({1, 13});
      case 35: return any({18, 30});
      case 36: return cells(false);
      case 37: return cells(true);
      case 38: return yes(nested(36)) ? 0 : 1;
      case 39: return yes(nested(37)) ? 0 : 1;
      case 40: return any({41, 42});
      // The borrowed box lies one column to the right, so its left wall is this box's own last
      // column: with r_ 64, 48 must be solid and 64 free.
      case 41: return nested(8, r_, r_ + tw_, t_, b_);
      case 42: return nested(9, l_ - tw_, l_, t_, b_);
      case 43: return any({44, 45});
      case 44: return nested(25, r_, r_ + tw_, t_, b_);
      case 45: return nested(26, l_ - tw_, l_, t_, b_);
      case 46: return any({47, 48});
      case 47: return nested(8, r_ + tw_, r_ + 2 * tw_, t_, b_);
      case 48: return nested(9, l_ - 2 * tw_, l_ - tw_, t_, b_);
      case 49: return any({50, 51});
      case 50: return nested(25, r_ + tw_, r_ + 2 * tw_, t_, b_);
      case 51: return nested(26, l_ - 2 * tw_, l_ - tw_, t_, b_);
      default: return assetList(kind);
    }
  }

  const PlaceConditionProbes& p_;
  double record_, l_, r_, t_, b_, tw_, th_;
  double (*floor_)(double, double);
  double (*collision_)(double, double);
};

// The record's asset list as [category, categorySelection] pairs; anything
// that is not such a pair never matches.
struct AssetRef {
  bool valid;
  double category, selection;
};

// A value that is no array, such as "tilesOnly", gives an empty list. A malformed entry stays as
// an invalid one; its zeros must not be compared without looking at valid first.
std::vector<AssetRef> assetList(double record) {
  std::vector<AssetRef> refs;
  const gm::Value info = recordValue(record, "placeConditionInfo");
  if (!info.isArray()) return refs;
  for (const gm::Value& e : info.elements()) {
    const bool valid = e.isArray() && e.arrayLength() >= 2 && e.at(std::size_t{0}).isNumber() &&
                       e.at(std::size_t{1}).isNumber();
    refs.push_back(valid ? AssetRef{true, e.at(std::size_t{0}).asReal(), e.at(std::size_t{1}).asReal()}
                         : AssetRef{false, 0, 0});
  }
  return refs;
}

bool isTileEntry(const AssetRef& e) {
  return e.valid && recordHas(getAssetPropertiesMap(e.category, e.selection), "autotilable");
}

bool objectMatches(double instance, const AssetRef& e) {
  const auto* o = gm::instance<objBuilderPlacedObject>(instance);
  return o && e.valid && tolEq(o->category, e.category) && tolEq(o->categorySelection, e.selection);
}

// Elements 2 and 3 of a cell hold category and selection; a cell that is no array fails. valid is
// not looked at here, so callers pass only entries that isTileEntry accepted.
bool tileMatches(const gm::Value& cell, const AssetRef& e) {
  if (!cell.isArray() || cell.arrayLength() < 4) return false;
  const gm::Value& c = cell.at(std::size_t{2});
  const gm::Value& s = cell.at(std::size_t{3});
  return c.isNumber() && s.isNumber() && tolEq(c.asReal(), e.category) && tolEq(s.asReal(), e.selection);
}

bool listHolds(double list, const std::vector<AssetRef>& refs) {
  for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
    const double id = gm::ds_list_find_value(list, i).asReal();
    for (const AssetRef& e : refs)
      if (objectMatches(id, e)) return true;
  }
  return false;
}

}  // namespace

const PlaceConditionProbes& chunkPlaceConditionProbes() { return kChunkProbes; }

double canPlaceBasedOnPlaceCondition(double left, double right, double top, double bottom, double category,
                                     double categorySelection) {
  const double record = getAssetPropertiesMap(category, categorySelection);
  if (!recordHas(record, "placeCondition")) return 1;
  return checkPlaceCondition(recordValue(record, "placeCondition"), record, left, right, top, bottom);
}

double checkPlaceCondition(const gm::Value& kind, double record, double left, double right, double top,
                           double bottom) {
  return checkPlaceCondition(kind, record, left, right, top, bottom, kChunkProbes);
}

double checkPlaceCondition(const gm::Value& kind, double record, double left, double right, double top,
                           double bottom, const PlaceConditionProbes& probes) {
  return Evaluation(probes, record, left, right, top, bottom).run(kind);
}

double placeConditionCheckAsset(double x1, double y1, double x2, double y2, double record) {
  return placeConditionCheckAsset(x1, y1, x2, y2, record, readChunkTile);
}

// Gives 1 when any listed asset is found in the rectangle. Objects are looked up first, so one can
// match even where the box reaches past the chunk; tiles are read only when the whole box lies
// inside.
double placeConditionCheckAsset(double x1, double y1, double x2, double y2, double record,
                                PlaceConditionTileReader readTile) {
  const double tw = assetCatalogue.tileWidth, th = assetCatalogue.tileHeight;
  const std::vector<AssetRef> refs = assetList(record);
  const double found = gm::ds_list_create();
  findBuilderPlacedObjectRectangleList(x1, y1, x2, y2, found);
  const bool objectHit = listHolds(found, refs);
  gm::ds_list_destroy(found);
  if (objectHit) return 1;
  if (tolLess(x1, getChunkLeft()) || tolLess(y1, getChunkTop()) || tolLess(getChunkRight(), x2) ||
      tolLess(getChunkBottom(), y2))
    return 0;
  for (const AssetRef& e : refs) {
    if (!isTileEntry(e)) continue;
    for (double x = x1; tolLess(x, x2); x += tw)
      for (double y = y1 + th; tolLessEq(y, y2); y += th)
        if (tileMatches(readTile(x, y, false), e) || tileMatches(readTile(x, y, true), e)) return 1;
  }
  return 0;
}

double placeConditionCheckAssetFull(double x1, double y1, double x2, double y2, double record) {
  return placeConditionCheckAssetFull(x1, y1, x2, y2, record, readChunkTile);
}

// Asks for full cover instead of one hit. A box reaching past the chunk gives 0 whatever its
// objects cover.
double placeConditionCheckAssetFull(double x1, double y1, double x2, double y2, double record,
                                    PlaceConditionTileReader readTile) {
  const double tw = assetCatalogue.tileWidth, th = assetCatalogue.tileHeight;
  bool uncovered = false;
  const std::vector<AssetRef> refs = assetList(record);
  const double xFrom = std::floor(x1 / tw) * tw, xTo = std::ceil(x2 / tw) * tw;
  const double yFrom = std::ceil((y1 + th * 0.5) / th) * th, yTo = std::floor(y2 / th) * th;
  const auto forEachCell = [&](auto&& visit) {
    for (double x = xFrom; tolLess(x, xTo); x += tw)
      for (double y = yFrom; tolLessEq(y, yTo); y += th)
        if (!visit(x, y)) return false;
    return true;
  };
  forEachCell([&](double x, double y) {
    const double found = gm::ds_list_create();
    // Centre of the cell: its corner at 32, 48 with 16-pixel cells gives 40, 40.
    findBuilderPlacedObjectList(x + gm::round(tw / 2), y - gm::round(th / 2), found);
    if (!listHolds(found, refs)) uncovered = true;
    gm::ds_list_destroy(found);
    return true;
  });
  if (tolLess(xFrom, getChunkLeft()) || tolLess(yFrom, getChunkTop()) || tolLess(getChunkRight(), xTo) ||
      tolLess(getChunkBottom(), yTo))
    return 0;
  for (const AssetRef& e : refs) {
    if (!isTileEntry(e)) continue;
    // One tile asset has to fill the rectangle alone, though each cell may have it in either
    // layer; two assets sharing the cells do not add up.
    const bool fills = forEachCell([&](double x, double y) {
      const bool solid = tileMatches(readTile(x, y, false), e);
      const bool background = tileMatches(readTile(x, y, true), e);
      return solid || background;
    });
    if (fills) return 1;
    uncovered = true;
  }
  return uncovered ? 0 : 1;
}

}  // namespace morvick
