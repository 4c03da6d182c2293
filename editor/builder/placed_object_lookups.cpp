/*
 * Answers which placed objects lie under a point or rectangle, and keeps the draw-order list
 * sorted as objects enter it. A search builds each candidate's box from its present position and
 * mask, so moving an object needs no index update. Single-result searches return an id or noone,
 * while list searches append to a list the caller owns. The draw-order insert shares only the
 * tolerant comparisons with them and works on the session's depthList.
 */
#include "editor/builder/placed_object_lookups.h"

#include "editor/builder/builder_start.h"
#include "editor/builder/placed_object.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/category_letters.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/instance.h"

namespace morvick {
namespace {

// With no instance running this yields noone, which matches no live id, so nothing is left out.
double currentInstance() {
  const gm::Instance* s = gm::self();
  return s ? s->id() : gm::noone;
}

struct Box {
  double left, top, right, bottom;
};

// With 16-pixel tiles, an object at (48, 16) with offsets 16, 16 and a 2 by 1 mask gives 64..96 by
// 32..48.
Box maskBox(const objBuilderPlacedObject& o) {
  const double left = o.x + o.maskOriginXOffset, top = o.y + o.maskOriginYOffset;
  return {left, top, left + o.maskWidth * assetCatalogue.tileWidth,
          top + o.maskHeight * assetCatalogue.tileHeight};
}

bool holdsPoint(const Box& b, double px, double py) {
  return tolLessEq(b.left, px) && tolLessEq(px, b.right) && tolLessEq(b.top, py) && tolLessEq(py, b.bottom);
}

// Corners are used unsorted, so callers pass the smaller ones first. A box of zero width still
// counts when its line falls strictly between x1 and x2.
bool overlaps(const Box& b, double x1, double y1, double x2, double y2) {
  return tolLess(x1, b.right) && tolLess(b.left, x2) && tolLess(y1, b.bottom) && tolLess(b.top, y2);
}

// Visits the placed objects in creation order until visit returns true.
template <class Visit>
void visitPlaced(double leftOut, Visit&& visit) {
  bool done = false;
  gm::detail::forEachLive(objBuilderPlacedObject::type(), [&](gm::Instance& i) {
    // Returning here only skips one instance; the walk itself goes on, so done turns the remaining
    // calls into no-ops after a hit.
    if (done || i.id() == leftOut) return;
    done = visit(static_cast<objBuilderPlacedObject&>(i));
  });
}

}  // namespace

double findBuilderPlacedObject(double px, double py) {
  double found = gm::noone;
  visitPlaced(currentInstance(), [&](objBuilderPlacedObject& o) {
    if (!holdsPoint(maskBox(o), px, py)) return false;
    found = o.id();
    return true;
  });
  return found;
}

void findBuilderPlacedObjectList(double px, double py, double list) {
  // A handle that names no list ends the search before any object is visited.
  if (!gm::listFromHandle(list)) return;
  visitPlaced(currentInstance(), [&](objBuilderPlacedObject& o) {
    if (holdsPoint(maskBox(o), px, py)) gm::ds_list_add(list, o.id());
    // False keeps the walk going, so later matches are collected too.
    return false;
  });
}

double findBuilderPlacedObjectRectangle(double x1, double y1, double x2, double y2) {
  double found = gm::noone;
  visitPlaced(currentInstance(), [&](objBuilderPlacedObject& o) {
    if (!overlaps(maskBox(o), x1, y1, x2, y2)) return false;
    found = o.id();
    return true;
  });
  return found;
}

void findBuilderPlacedObjectRectangleList(double x1, double y1, double x2, double y2, double list) {
  findBuilderPlacedObjectRectangleList(x1, y1, x2, y2, list, currentInstance());
}

void findBuilderPlacedObjectRectangleList(double x1, double y1, double x2, double y2, double list,
                                          double leftOut) {
  if (!gm::listFromHandle(list)) return;
  visitPlaced(leftOut, [&](objBuilderPlacedObject& o) {
    if (overlaps(maskBox(o), x1, y1, x2, y2)) gm::ds_list_add(list, o.id());
    return false;
  });
}

double findBuilderPlacedObjectCondition(double px, double py, const PlacedObjectCondition& condition) {
  double found = gm::noone;
  const double leftOut = currentInstance();
  gm::detail::forEachLive(objBuilderPlacedObject::type(), [&](gm::Instance& i) {
    // The condition runs before the left-out test, so it is asked about the asking object as well.
    // Once found is set, it is not asked again.
    if (found != gm::noone || !condition(i.id()).truthy() || i.id() == leftOut) return;
    if (holdsPoint(maskBox(static_cast<objBuilderPlacedObject&>(i)), px, py)) found = i.id();
  });
  return found;
}

void findBuilderPlacedObjectRectangleListCondition(double x1, double y1, double x2, double y2, double list,
                                                   const PlacedObjectCondition& condition) {
  findBuilderPlacedObjectRectangleListCondition(x1, y1, x2, y2, list, condition, currentInstance());
}

void findBuilderPlacedObjectRectangleListCondition(double x1, double y1, double x2, double y2, double list,
                                                   const PlacedObjectCondition& condition, double leftOut) {
  if (!gm::listFromHandle(list)) return;
  gm::detail::forEachLive(objBuilderPlacedObject::type(), [&](gm::Instance& i) {
    // There is no early end here: the condition is called for each live placed object, including
    // the left-out one.
    if (!condition(i.id()).truthy() || i.id() == leftOut) return;
    if (overlaps(maskBox(static_cast<objBuilderPlacedObject&>(i)), x1, y1, x2, y2))
      gm::ds_list_add(list, i.id());
  });
}

bool placedObjectAllowedOnLayer(double instance) {
  const auto* o = gm::instance<objBuilderPlacedObject>(instance);
  if (!o) return false;
  PlacedAsset asset;
  asset.category = o->category;
  asset.categorySelection = o->categorySelection;
  // An object that has not had its first step may still carry -4 here instead of a record.
  asset.propertiesMap = o->propertiesMap;
  return assetAllowedOnLayer(asset);
}

// Sorts by the neighbours' current depth and y, not by the depth stored in their entries. The
// object's y must therefore be set beforehand, and its own depth should equal the argument, since
// later inserts read it. An object being moved must have its old entry removed first, or it is
// listed twice.
void depthListAddAsset(double instance, double depth) {
  gm::List* order = gm::listFromHandle(builderSession.depthList);
  auto* added = gm::instance<objBuilderPlacedObject>(instance);
  if (!order || !added) return;
  // Every entry holds a living placed object: deleting and clearing take entries out.
  const auto objectAt = [&](std::size_t i) -> gm::Instance* {
    const gm::Value entry = (*order)[i];
    return entry.isArray() && entry.arrayLength() > 0 ? gm::instance(entry.at(std::size_t{0})) : nullptr;
  };
  // Example: entries with (depth, y) of (50, 64), (100, 16), (100, 32), (200, 0) receive (100,
  // 32). The first loop stops at index 1; the second passes both entries of depth 100 and gives 3,
  // or 2 with depthListTiesFirst set.
  std::size_t at = 0;
  const std::size_t n = order->size();
  while (at < n) {
    const gm::Instance* o = objectAt(at);
    if (!o || !tolLess(o->depth, depth)) break;
    ++at;
  }
  while (at < n) {
    const gm::Instance* o = objectAt(at);
    // Smaller depths are already behind, so this test holds just for depths equal within the
    // tolerance.
    if (!o || !tolLessEq(o->depth, depth)) break;
    if (builderSession.depthListTiesFirst ? !tolLess(o->y, added->y) : !tolLessEq(o->y, added->y)) break;
    ++at;
  }
  // An empty list, or one whose entries all sort earlier, leaves at equal to n, which puts the
  // entry at the end.
  gm::ds_list_insert(builderSession.depthList, static_cast<double>(at), gm::Value::array({instance, depth}));
}

}  // namespace morvick
