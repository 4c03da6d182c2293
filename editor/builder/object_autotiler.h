// Object autotiling: the pieces of placed objects that join their family
// neighbours in a row, in a column or both ways, and the retiling of the
// objects around a changed rectangle.
//
// Every operation names the object it runs for: there is no current
// instance to read. Lookups leave out only that object, so a neighbour's
// own scan can still find the object that started the pass. Every object
// re-pieced in one pass uses the starting object's record, family and
// frames per piece; only whether it joins at all is read from its own.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/gamemaker/value.h"

namespace morvick {

// Pieces the object and its family neighbours at its two ends. excludeSelf:
// the object is being deleted and neither takes a piece nor counts; ignored
// (-4 for none) never counts and is never re-pieced.
void autotileHorTile(double self, bool excludeSelf, double ignored);
// The same for the objects directly above and below.
void autotileVerTile(double self, bool excludeSelf, double ignored);
// The same for the four sides (corners never join).
void autotileHorVerTile(double self, bool excludeSelf, double ignored);

// Every autotiling object whose box overlaps the rectangle grown by one tile
// on each side takes its pieces anew, running as itself.
void autotileObjectsAround(double left, double top, double right, double bottom);

// While one lives, the passes share one snapshot of the placed objects,
// taken by the first of them: for a run of passes between which nothing but
// the objects' pieces changes, as between the placed objects' alarms of one
// step (a chunk's load arms one pass for each of its autotiling objects).
// Nothing may move an object, change its mask or asset, or make or destroy
// one while a run lives.
class ObjectAutotilingRun {
 public:
  ObjectAutotilingRun();
  ~ObjectAutotilingRun();
  ObjectAutotilingRun(const ObjectAutotilingRun&) = delete;
  ObjectAutotilingRun& operator=(const ObjectAutotilingRun&) = delete;
};

// Whether a listed asset runs under the middle and past the left end only
// (left) or the right end only (right) of the object in one row.
struct HorTransition {
  bool left = false;
  bool right = false;
};
HorTransition autotileHorTileCheckTransition(double self, const gm::Value& transitionList,
                                             std::size_t transitionCount, double ignored, double centreX,
                                             double leftX, double rightX, double rowY);

// The retiling around a changed rectangle, run for leftOut (the object the
// search must not find: -4 for none).
void retileSurroundingTilesHorFor(double leftOut, double category, double categorySelection, double record,
                                  double left, double top, double right, double bottom, double ignored);
void retileSurroundingTilesVerFor(double leftOut, double category, double categorySelection, double record,
                                  double left, double top, double right, double bottom, double ignored);
void retileSurroundingTilesHorVerFor(double leftOut, double category, double categorySelection, double record,
                                     double left, double top, double right, double bottom, double ignored);

// Test seam. The transition observer is told of each entry of a transition
// list as the test starts on it (objectTest false) and as its object test
// starts (true). An empty function stops it.
void setTransitionEntryObserver(std::function<void(std::size_t entry, bool objectTest)> observer);

}  // namespace morvick
