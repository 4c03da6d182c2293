// The place conditions of catalogue records: where an asset needs a floor,
// a wall, a ceiling, solid cells or listed assets around its mask box.
//
// Boxes are chunk pixels with exclusive far edges. The evaluator takes them
// as (left, right, top, bottom), the asset-list checks as (left, top, right,
// bottom). Answers are 1 (the condition holds) and 0.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// What the kinds look at the chunk through. The evaluator picks the tile-only
// pair for a record whose "placeConditionInfo" is "tilesOnly".
struct PlaceConditionProbes {
  double (*floor)(double x, double y);
  double (*collision)(double x, double y);
  double (*tileFloor)(double x, double y);
  double (*tileCollision)(double x, double y);
  double (*checkAsset)(double x1, double y1, double x2, double y2, double record);
  double (*checkAssetFull)(double x1, double y1, double x2, double y2, double record);
};
// The chunk's own probes and asset-list checks.
const PlaceConditionProbes& chunkPlaceConditionProbes();

// The gate: 1 for a record without "placeCondition", else its kind's answer.
double canPlaceBasedOnPlaceCondition(double left, double right, double top, double bottom, double category,
                                     double categorySelection);
// One kind for one box: the record's "placeConditionFunction" may veto the
// box first; a kind that is none of 0 to 55 holds.
double checkPlaceCondition(const gm::Value& kind, double record, double left, double right, double top,
                           double bottom);
double checkPlaceCondition(const gm::Value& kind, double record, double left, double right, double top,
                           double bottom, const PlaceConditionProbes& probes);

// Reads a tile cell as checkTile does (-4 for none).
using PlaceConditionTileReader = gm::Value (*)(double x, double y, bool background);
// 1 when a placed object listed in the record's "placeConditionInfo"
// overlaps the box, or the box lies in the chunk and a listed tile lies in
// one of its squares.
double placeConditionCheckAsset(double x1, double y1, double x2, double y2, double record);
double placeConditionCheckAsset(double x1, double y1, double x2, double y2, double record,
                                PlaceConditionTileReader readTile);
// 1 when the box, rounded to whole squares, lies in the chunk and one listed
// tile fills every square (or, without a listed tile that fails, listed
// placed objects cover every square's centre).
double placeConditionCheckAssetFull(double x1, double y1, double x2, double y2, double record);
double placeConditionCheckAssetFull(double x1, double y1, double x2, double y2, double record,
                                    PlaceConditionTileReader readTile);

}  // namespace morvick
