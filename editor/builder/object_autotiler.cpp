#include "editor/builder/object_autotiler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "editor/builder/autotiler.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/placed_object.h"
#include "editor/builder/placed_object_lookups.h"
#include "editor/builder/tile_layers.h"
#include "editor/catalogue/catalogue.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

using Placed = objBuilderPlacedObject;

double numberOr(const gm::Value& v, double fallback) { return v.isNumber() ? v.asReal() : fallback; }

double element(const gm::Value& array, std::size_t i) {
  return array.isArray() && array.arrayLength() > i ? numberOr(array.at(i), std::nan("")) : std::nan("");
}

// A remainder in 0 to n - 1 whatever the sign of the position: a negative
// position from a chunk file must not pick a frame of another piece.
double variantOf(double cell, double n) {
  const double r = std::fmod(cell, n);
  return r < 0 ? r + n : r;
}

struct Box {
  double left, top, right, bottom;
};

Box maskBox(const Placed& o) {
  const double left = o.x + o.maskOriginXOffset, top = o.y + o.maskOriginYOffset;
  return {left, top, left + o.maskWidth * assetCatalogue.tileWidth,
          top + o.maskHeight * assetCatalogue.tileHeight};
}

// The asset references of a family, as numbers for quick comparison.
class Family {
 public:
  Family(double category, double categorySelection, double record, const char* key) {
    refs_.emplace_back(category, categorySelection);
    const gm::Value with = recordValue(record, key);
    if (!with.isArray()) return;
    for (const gm::Value& e : with.elements())
      if (e.isArray() && e.arrayLength() == 2) refs_.emplace_back(element(e, 0), element(e, 1));
  }
  bool has(const Placed& o) const {
    for (const auto& [c, s] : refs_)
      if (tolEq(c, o.category) && tolEq(s, o.categorySelection)) return true;
    return false;
  }

 private:
  std::vector<std::pair<double, double>> refs_;
};

// The placed objects and their boxes, taken once for a run of passes:
// nothing moves while it runs, and one walk over the instances is much cheaper
// than one per lookup. Room for all is made first: growing the list as it
// fills cost more than the walk itself. The boxes are listed by the cells of a
// coarse grid they touch, so that a lookup tests only the objects near it, in
// the same creation order as a test of every object would give.
class Scene {
 public:
  Scene() {
    all_.reserve(static_cast<std::size_t>(gm::instance_number<Placed>()));
    gm::detail::forEachLive(Placed::type(), [&](gm::Instance& i) {
      auto& o = static_cast<Placed&>(i);
      all_.push_back({&o, o.id(), maskBox(o)});
    });
  }
  // The objects whose box holds the point (edges included), in creation
  // order, leaving out only leftOut.
  void at(double leftOut, double px, double py, std::vector<Placed*>& out) const {
    const auto holds = [&](const Entry& e) {
      return e.id != leftOut && tolLessEq(e.box.left, px) && tolLessEq(px, e.box.right) &&
             tolLessEq(e.box.top, py) && tolLessEq(py, e.box.bottom);
    };
    if (!useIndex()) {
      for (const Entry& e : all_)
        if (holds(e)) out.push_back(e.o);
      return;
    }
    // The point's own cell: a box is listed over its span grown by the margin,
    // so every box the point lies in (within the tolerance) is listed there.
    // Growing the point too would move it into the cell before a box's edge.
    long c0, c1, r0, r1;
    if (!cells(px + kMargin, px - kMargin, py + kMargin, py - kMargin, c0, c1, r0, r1)) return;
    const std::size_t cell = static_cast<std::size_t>(r0 * columns_ + c0);
    for (std::size_t k = starts_[cell]; k < starts_[cell + 1]; ++k)
      if (holds(all_[listed_[k]])) out.push_back(all_[listed_[k]].o);
  }
  // The objects whose box overlaps the rectangle (strictly), leaving out leftOut.
  std::vector<Placed*> in(double leftOut, double x1, double y1, double x2, double y2) const {
    const auto overlaps = [&](const Entry& e) {
      return e.id != leftOut && tolLess(x1, e.box.right) && tolLess(e.box.left, x2) &&
             tolLess(y1, e.box.bottom) && tolLess(e.box.top, y2);
    };
    std::vector<Placed*> out;
    if (!useIndex()) {
      for (const Entry& e : all_)
        if (overlaps(e)) out.push_back(e.o);
      return out;
    }
    long c0, c1, r0, r1;
    if (!cells(std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2), c0, c1, r0, r1))
      return out;
    std::vector<std::uint32_t> near;
    for (long r = r0; r <= r1; ++r)
      for (long c = c0; c <= c1; ++c) {
        const std::size_t cell = static_cast<std::size_t>(r * columns_ + c);
        near.insert(near.end(), listed_.begin() + static_cast<std::ptrdiff_t>(starts_[cell]),
                    listed_.begin() + static_cast<std::ptrdiff_t>(starts_[cell + 1]));
      }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (const std::uint32_t i : near)
      if (overlaps(all_[i])) out.push_back(all_[i].o);
    return out;
  }

 private:
  struct Entry {
    Placed* o;
    double id;
    Box box;
  };
  static constexpr double kCell = 64;   // pixels a side
  static constexpr double kMargin = 1;  // far beyond the lookups' tolerance
  static constexpr long kMaxCells = 1 << 20;
  static constexpr std::size_t kMaxListed = std::size_t{1} << 22;
  // The grid is made once this many lookups have tested every object: one
  // pass alone makes fewer, and testing all costs it less than the grid.
  static constexpr std::size_t kLookupsBeforeGrid = 32;

  bool useIndex() const {
    if (!indexed_ && !tried_ && ++lookups_ > kLookupsBeforeGrid) {
      tried_ = true;
      index();
    }
    return indexed_;
  }

  // The cells a span touches, grown by the margin and clipped to the grid;
  // false when it touches none.
  bool cells(double x1, double x2, double y1, double y2, long& c0, long& c1, long& r0, long& r1) const {
    // Far-out positions are held just outside the grid before they become whole numbers.
    const auto cell = [](double v, double origin) {
      return static_cast<long>(std::clamp(std::floor((v - origin) / kCell), -1.0, double(kMaxCells)));
    };
    if (!(std::isfinite(x1) && std::isfinite(x2) && std::isfinite(y1) && std::isfinite(y2))) return false;
    c0 = std::max(0L, cell(x1 - kMargin, left_)), c1 = std::min(columns_ - 1, cell(x2 + kMargin, left_));
    r0 = std::max(0L, cell(y1 - kMargin, top_)), r1 = std::min(rows_ - 1, cell(y2 + kMargin, top_));
    return c0 <= c1 && r0 <= r1;
  }

  // Lists every box under each cell it touches, in creation order. A box that
  // is no finite rectangle, or a spread too wide for a grid, leaves the scene
  // to test every object.
  void index() const {
    if (all_.empty() || all_.size() > UINT32_MAX) return;
    double left = all_[0].box.left, top = all_[0].box.top, right = left, bottom = top;
    for (const Entry& e : all_) {
      const Box& b = e.box;
      if (!(std::isfinite(b.left) && std::isfinite(b.right) && std::isfinite(b.top) &&
            std::isfinite(b.bottom)))
        return;
      left = std::min({left, b.left, b.right}), right = std::max({right, b.left, b.right});
      top = std::min({top, b.top, b.bottom}), bottom = std::max({bottom, b.top, b.bottom});
    }
    left_ = left - kMargin - kCell, top_ = top - kMargin - kCell;
    const double columns = std::floor((right + kMargin - left_) / kCell) + 2;
    const double rows = std::floor((bottom + kMargin - top_) / kCell) + 2;
    if (!(columns * rows <= kMaxCells)) return;
    columns_ = static_cast<long>(columns), rows_ = static_cast<long>(rows);
    starts_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    const auto span = [&](const Box& b, long& c0, long& c1, long& r0, long& r1) {
      return cells(std::min(b.left, b.right), std::max(b.left, b.right), std::min(b.top, b.bottom),
                   std::max(b.top, b.bottom), c0, c1, r0, r1);
    };
    long c0, c1, r0, r1;
    for (const Entry& e : all_)
      if (span(e.box, c0, c1, r0, r1))
        for (long r = r0; r <= r1; ++r)
          for (long c = c0; c <= c1; ++c) ++starts_[static_cast<std::size_t>(r * columns_ + c) + 1];
    for (std::size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
    // Many wide boxes would list each under thousands of cells: past this the
    // walk over every object is the cheaper and bounded way.
    if (starts_.back() > kMaxListed) {
      starts_.clear();
      return;
    }
    listed_.resize(starts_.back());
    std::vector<std::size_t> fill(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < all_.size(); ++i)
      if (span(all_[i].box, c0, c1, r0, r1))
        for (long r = r0; r <= r1; ++r)
          for (long c = c0; c <= c1; ++c)
            listed_[fill[static_cast<std::size_t>(r * columns_ + c)]++] = static_cast<std::uint32_t>(i);
    indexed_ = true;
  }

  std::vector<Entry> all_;
  // The grid, made on demand by lookups.
  mutable std::size_t lookups_ = 0;
  mutable bool tried_ = false, indexed_ = false;
  mutable double left_ = 0, top_ = 0;  // the room position of cell (0, 0)
  mutable long columns_ = 0, rows_ = 0;
  mutable std::vector<std::size_t>
      starts_;  // cell k's boxes are listed_[starts_[k]] to listed_[starts_[k + 1]]
  mutable std::vector<std::uint32_t> listed_;  // indices into all_
};

// The scene that every pass of a run of passes shares, while one lives: the
// passes of one retiling change only the pieces (image_index) of the objects,
// never a box, so one walk over the instances serves them all, and a retiling
// of many objects costs one walk instead of one a pass.
const Scene*& sharedScene() {
  static const Scene* shared = nullptr;
  return shared;
}

// The snapshot of an ObjectAutotilingRun, taken by its first pass, and the
// number of placed objects it was taken among.
struct RunScene {
  int depth = 0;
  std::optional<Scene> scene;
  double objects = 0;
};
RunScene& runScene() {
  static RunScene run;
  return run;
}

class SharedScene {
 public:
  SharedScene() {
    if (sharedScene()) return;
    RunScene& run = runScene();
    if (run.depth == 0) {
      own_.emplace();
      sharedScene() = &*own_;
      return;
    }
    // An object made or destroyed since the snapshot (which the run's passes
    // never do) takes a new one rather than miss it or find a dead one.
    const double objects = gm::instance_number<Placed>();
    if (!run.scene || run.objects != objects) {
      run.scene.emplace();
      run.objects = objects;
    }
    sharedScene() = &*run.scene;
    fromRun_ = true;
  }
  ~SharedScene() {
    if (own_ || fromRun_) sharedScene() = nullptr;
  }
  SharedScene(const SharedScene&) = delete;
  SharedScene& operator=(const SharedScene&) = delete;
  const Scene& scene() const { return *sharedScene(); }

 private:
  std::optional<Scene> own_;
  bool fromRun_ = false;
};

Placed* placed(double id) { return id < 0 ? nullptr : gm::instance<Placed>(id); }

double selfId() {
  const gm::Instance* s = gm::self();
  return s ? s->id() : gm::noone;
}

std::function<void(std::size_t, bool)>& transitionEntryObserver() {
  static std::function<void(std::size_t, bool)> observer;
  return observer;
}

double halfWidth() { return gm::round(assetCatalogue.tileWidth / 2); }
double halfHeight() { return gm::round(assetCatalogue.tileHeight / 2); }

}  // namespace

namespace {

HorTransition checkTransition(const Scene& scene, double self, const gm::Value& transitionList,
                              std::size_t transitionCount, double ignored, double centreX, double leftX,
                              double rightX, double rowY) {
  HorTransition t;
  const auto snap = [](double v, double size) { return scriptDiv(std::trunc(v), size) * size; };
  const double cx = snap(centreX, assetCatalogue.tileWidth), lx = snap(leftX, assetCatalogue.tileWidth),
               rx = snap(rightX, assetCatalogue.tileWidth);
  const double ry = snap(rowY, assetCatalogue.tileHeight);
  const std::size_t count =
      transitionList.isArray() ? std::min(transitionCount, transitionList.arrayLength()) : 0;
  std::vector<Placed*> centre, left, right;
  for (std::size_t i = 0; i < count && !(t.left && t.right); ++i) {
    if (transitionEntryObserver()) transitionEntryObserver()(i, false);
    const gm::Value& entry = transitionList.at(i);
    const double category = element(entry, 0), categorySelection = element(entry, 1);
    const double record = getAssetPropertiesMap(category, categorySelection);
    if (recordHas(record, "autotilable") && recordValue(record, "autotilable").truthy()) {
      const bool background = recordValue(record, "isBackgroundTile").truthy();
      const auto holds = [&](double x) {
        const gm::Value cell = checkTile(x, ry, background);
        return cell.isArray() && cell.arrayLength() >= 4 &&
               numberOr(cell.at(std::size_t{2}), -1) == category &&
               numberOr(cell.at(std::size_t{3}), -1) == categorySelection;
      };
      if (holds(cx)) {
        const bool leftHolds = holds(lx), rightHolds = holds(rx);
        if (leftHolds && !rightHolds)
          t.left = true;
        else if (rightHolds && !leftHolds)
          t.right = true;
      }
    }
    if (t.left && t.right) break;
    if (transitionEntryObserver()) transitionEntryObserver()(i, true);
    centre.clear(), left.clear(), right.clear();
    scene.at(self, centreX, rowY, centre);
    scene.at(self, leftX, rowY, left);
    scene.at(self, rightX, rowY, right);
    const auto in = [](const std::vector<Placed*>& list, const Placed* o) {
      for (const Placed* p : list)
        if (p == o) return true;
      return false;
    };
    for (std::size_t j = 0; j < centre.size() && !(t.left && t.right); ++j) {
      const Placed* o = centre[j];
      if (o->id() == ignored || o->category != category || o->categorySelection != categorySelection)
        continue;
      const bool inLeft = in(left, o), inRight = in(right, o);
      if (inLeft && !inRight)
        t.left = true;
      else if (inRight && !inLeft)
        t.right = true;
    }
  }
  return t;
}

}  // namespace

HorTransition autotileHorTileCheckTransition(double self, const gm::Value& transitionList,
                                             std::size_t transitionCount, double ignored, double centreX,
                                             double leftX, double rightX, double rowY) {
  const SharedScene shared;
  return checkTransition(shared.scene(), self, transitionList, transitionCount, ignored, centreX, leftX,
                         rightX, rowY);
}

void autotileHorTile(double self, bool excludeSelf, double ignored) {
  Placed* p = placed(self);
  if (!p) return;
  const SharedScene shared;
  const Scene& scene = shared.scene();
  const double record = getAssetPropertiesMap(p->category, p->categorySelection);
  const Family family(p->category, p->categorySelection, record, "autotilableWithHor");
  gm::Value transitions = recordValue(record, "autotilableHorTransitionInto");
  if (!transitions.isArray()) transitions = gm::Value::array();
  const std::size_t transitionCount = transitions.arrayLength();
  const gm::Value hor = recordValue(record, "autotilableHor");
  const bool joinTiles = hor.isArray() && hor.arrayLength() > 0 && hor.at(std::size_t{0}).truthy();
  const double n = element(hor, 1), m = numberOr(recordValue(record, "maskWidth"), std::nan(""));
  if (!(n >= 1) || !(m > 0)) return;  // a record outside the catalogue's shapes: leave every frame

  const Box pb = maskBox(*p);
  const double row = pb.top + gm::round((pb.bottom - pb.top) / 2);
  const double half = halfWidth();
  std::vector<Placed*> found, chain;
  if (!excludeSelf) chain.push_back(p);
  scene.at(self, pb.left - half, row, found);
  scene.at(self, pb.right + half, row, found);
  for (Placed* o : found)
    if (o->id() != ignored && family.has(*o)) chain.push_back(o);

  const auto joined = [&](const Placed& q, double px) {
    found.clear();
    scene.at(q.id(), px, row, found);
    for (const Placed* o : found)
      if (o->id() != ignored && family.has(*o) && !(excludeSelf && o->id() == self)) return true;
    return false;
  };
  for (Placed* q : chain) {
    const Box qb = maskBox(*q);
    bool hasLeft = joined(*q, qb.left - half);
    if (!hasLeft && joinTiles) hasLeft = checkTile(qb.left - assetCatalogue.tileWidth, q->y).isArray();
    bool hasRight = joined(*q, qb.right + half);
    if (!hasRight && joinTiles) hasRight = checkTile(qb.right, q->y).isArray();
    HorTransition tr;
    if (transitionCount > 0)
      tr = checkTransition(scene, q->id(), transitions, transitionCount, ignored,
                           qb.left + gm::round(q->maskWidth * assetCatalogue.tileWidth / 2),
                           qb.left - assetCatalogue.tileWidth, qb.right,
                           q->y + q->maskOriginYOffset + gm::round(assetCatalogue.tileHeight / 2));
    if (!recordHas(placedObjectRecord(*q), "autotilableHor")) continue;
    double piece;
    if (transitionCount > 0)
      piece = tr.left && !tr.right   ? 1
              : tr.right && !tr.left ? 3
              : hasLeft && !hasRight ? 4
              : hasRight && !hasLeft ? 0
                                     : 2;
    else
      piece = hasLeft && !hasRight ? 2 : hasRight && !hasLeft ? 0 : 1;
    q->image_index = piece * n + variantOf(std::floor(q->x / (assetCatalogue.tileWidth * m)), n);
  }
}

void autotileVerTile(double self, bool excludeSelf, double ignored) {
  Placed* s = placed(self);
  if (!s) return;
  const SharedScene shared;
  const Scene& scene = shared.scene();
  const double record = getAssetPropertiesMap(s->category, s->categorySelection);
  const Family family(s->category, s->categorySelection, record, "autotilableWithVer");
  const gm::Value ver = recordValue(record, "autotilableVer");
  const bool tileSwitch = ver.isArray() && ver.arrayLength() > 0 && ver.at(std::size_t{0}).truthy();
  const double n = element(ver, 1), h = numberOr(recordValue(record, "maskHeight"), std::nan(""));
  if (!(n >= 1) || !(h > 0)) return;

  const Box sb = maskBox(*s);
  const double px = sb.left + gm::round((sb.right - sb.left) / 2);
  const double half = halfHeight();
  std::vector<Placed*> found, affected;
  if (!excludeSelf) affected.push_back(s);
  scene.at(self, px, sb.top - half, found);
  scene.at(self, px, sb.bottom + half, found);
  for (Placed* o : found)
    if (o->id() != ignored && family.has(*o)) affected.push_back(o);

  const auto joined = [&](const Placed& m, double py) {
    found.clear();
    scene.at(m.id(), px, py, found);
    for (const Placed* o : found) {
      if (o->id() == ignored) continue;
      if (family.has(*o) && o->x == m.x && !(excludeSelf && o->id() == self)) return true;
    }
    return false;
  };
  for (Placed* m : affected) {
    const Box mb = maskBox(*m);
    // The tile probes read the cells just outside the mask, as the row
    // autotiling does.
    bool up = joined(*m, mb.top - half);
    if (!up && tileSwitch) up = checkTile(m->x, mb.top - assetCatalogue.tileHeight).isArray();
    bool down = joined(*m, mb.bottom + half);
    if (!down && tileSwitch) down = checkTile(m->x, mb.bottom).isArray();
    if (!recordHas(placedObjectRecord(*m), "autotilableVer")) continue;
    const double row = up && !down ? 2 : down && !up ? 0 : 1;
    m->image_index = row * n + variantOf(std::floor(m->y / (assetCatalogue.tileHeight * h)), n);
  }
}

void autotileHorVerTile(double self, bool excludeSelf, double ignored) {
  Placed* p = placed(self);
  if (!p) return;
  const SharedScene shared;
  const Scene& scene = shared.scene();
  const double record = getAssetPropertiesMap(p->category, p->categorySelection);
  const Family family(p->category, p->categorySelection, record, "autotilableWithHorVer");
  const double n = element(recordValue(record, "autotilableHorVer"), 1);
  if (!(n >= 1)) return;
  const double hw = halfWidth(), hh = halfHeight();
  const auto around = [&](const Placed& o) {
    const Box b = maskBox(o);
    return scene.in(o.id(), b.left - hw, b.top - hh, b.right + hw, b.bottom + hh);
  };
  std::vector<Placed*> list;
  if (!excludeSelf) list.push_back(p);
  for (Placed* o : around(*p))
    if (o->id() != ignored && o->id() != self && family.has(*o)) list.push_back(o);

  // Indexed by left, right, up, down as bits 8, 4, 2, 1.
  static constexpr double kPiece[16] = {0, 4, 6, 5, 1, 7, 9, 14, 3, 8, 10, 13, 2, 11, 12, 0};
  for (Placed* w : list) {
    int sides = 0;
    for (const Placed* o : around(*w)) {
      if (o->id() == ignored || o == w || (excludeSelf && o->id() == self) || !family.has(*o)) continue;
      const double dx = o->x - w->x, dy = o->y - w->y;
      if (dy == 0 && dx < 0) sides |= 8;
      if (dy == 0 && dx > 0) sides |= 4;
      if (dx == 0 && dy < 0) sides |= 2;
      if (dx == 0 && dy > 0) sides |= 1;
    }
    if (!recordHas(placedObjectRecord(*w), "autotilableHorVer")) continue;
    // A mask restored from an options map can be empty: its variant is undefined.
    if (!(w->maskWidth > 0) || !(w->maskHeight > 0)) continue;
    const double column = variantOf(std::floor(w->x / w->maskWidth / assetCatalogue.tileWidth), n);
    const double row = variantOf(std::floor(w->y / w->maskHeight / assetCatalogue.tileHeight), n);
    w->image_index = kPiece[sides] * n + variantOf(column + row, n);
  }
}

ObjectAutotilingRun::ObjectAutotilingRun() { ++runScene().depth; }

ObjectAutotilingRun::~ObjectAutotilingRun() {
  RunScene& run = runScene();
  if (--run.depth == 0) run.scene.reset();
}

void autotileObjectsAround(double left, double top, double right, double bottom) {
  const SharedScene shared;
  const double found = gm::ds_list_create();
  findBuilderPlacedObjectRectangleList(left - assetCatalogue.tileWidth, top - assetCatalogue.tileHeight,
                                       right + assetCatalogue.tileWidth, bottom + assetCatalogue.tileHeight,
                                       found);
  for (double i = 0, count = gm::ds_list_size(found); i < count; ++i) {
    auto* o = gm::instance<Placed>(gm::ds_list_find_value(found, i));
    if (!o || o->propertiesMap == -4) continue;
    const double record = o->propertiesMap;
    const auto flagged = [&](const char* key) {
      const gm::Value v = recordValue(record, key);
      return v.isArray() && v.arrayLength() > 0 && v.at(std::size_t{0}).truthy();
    };
    const double id = o->id();
    gm::with(*o, [&](gm::Instance&) {
      if (flagged("autotilableHor")) autotileHorTile(id, false, gm::noone);
      if (flagged("autotilableVer")) autotileVerTile(id, false, gm::noone);
      if (flagged("autotilableHorVer")) autotileHorVerTile(id, false, gm::noone);
    });
  }
  gm::ds_list_destroy(found);
}

namespace {

template <class Autotile>
void retileAround(double leftOut, double category, double categorySelection, double record,
                  const char* joinKey, const char* familyKey, double x1, double y1, double x2, double y2,
                  double ignored, Autotile&& autotile) {
  if (!recordHas(record, joinKey) && !recordHas(record, familyKey)) return;
  const Family family(category, categorySelection, record, familyKey);
  const SharedScene shared;
  const Scene& scene = shared.scene();
  for (Placed* o : scene.in(leftOut, x1, y1, x2, y2)) {
    if (!family.has(*o) || o->propertiesMap == -4 || !recordHas(o->propertiesMap, joinKey)) continue;
    autotile(o->id(), ignored);
  }
}

}  // namespace

void retileSurroundingTilesHorFor(double leftOut, double category, double categorySelection, double record,
                                  double left, double top, double right, double bottom, double ignored) {
  retileAround(leftOut, category, categorySelection, record, "autotilableHor", "autotilableWithHor",
               left - assetCatalogue.tileWidth / 2, top, right + assetCatalogue.tileWidth / 2, bottom,
               ignored, [](double id, double ig) { autotileHorTile(id, false, ig); });
}

void retileSurroundingTilesVerFor(double leftOut, double category, double categorySelection, double record,
                                  double left, double top, double right, double bottom, double ignored) {
  retileAround(leftOut, category, categorySelection, record, "autotilableVer", "autotilableWithVer", left,
               top - assetCatalogue.tileHeight / 2, right, bottom + assetCatalogue.tileHeight / 2, ignored,
               [](double id, double ig) { autotileVerTile(id, false, ig); });
}

void retileSurroundingTilesHorVerFor(double leftOut, double category, double categorySelection, double record,
                                     double left, double top, double right, double bottom, double ignored) {
  retileAround(leftOut, category, categorySelection, record, "autotilableHorVer", "autotilableWithHorVer",
               left - assetCatalogue.tileWidth / 2, top - assetCatalogue.tileHeight / 2,
               right + assetCatalogue.tileWidth / 2, bottom + assetCatalogue.tileHeight / 2, ignored,
               [](double id, double ig) { autotileHorVerTile(id, false, ig); });
}

void setTransitionEntryObserver(std::function<void(std::size_t, bool)> observer) {
  transitionEntryObserver() = std::move(observer);
}

// The calls that run as the current placed object (alarms, placement,
// deletion) name it here.
void autotileHorTile() { autotileHorTile(selfId(), false, gm::noone); }
void autotileVerTile() { autotileVerTile(selfId(), false, gm::noone); }
void autotileHorVerTile() { autotileHorVerTile(selfId(), false, gm::noone); }
void autotileHorTile(bool leaveSelfOut, double ignored) { autotileHorTile(selfId(), leaveSelfOut, ignored); }
void autotileVerTile(bool leaveSelfOut, double ignored) { autotileVerTile(selfId(), leaveSelfOut, ignored); }
void autotileHorVerTile(bool leaveSelfOut, double ignored) {
  autotileHorVerTile(selfId(), leaveSelfOut, ignored);
}
void retileSurroundingTilesHor(double category, double categorySelection, double record, double left,
                               double top, double right, double bottom, double excluded) {
  retileSurroundingTilesHorFor(selfId(), category, categorySelection, record, left, top, right, bottom,
                               excluded);
}
void retileSurroundingTilesVer(double category, double categorySelection, double record, double left,
                               double top, double right, double bottom, double excluded) {
  retileSurroundingTilesVerFor(selfId(), category, categorySelection, record, left, top, right, bottom,
                               excluded);
}
void retileSurroundingTilesHorVer(double category, double categorySelection, double record, double left,
                                  double top, double right, double bottom, double excluded) {
  retileSurroundingTilesHorVerFor(selfId(), category, categorySelection, record, left, top, right, bottom,
                                  excluded);
}

}  // namespace morvick
