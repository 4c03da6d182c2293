// The placed assets of the chunk.
#pragma once

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objBuilderPlacedObject : public gm::Object<objBuilderPlacedObject> {
 public:
  void step() override;
  void cleanUp() override;

  double category = 2, categorySelection = 0;
  double assetLayer = -1;
  double drawXOffset = 0, drawYOffset = 0;
  double maskWidth = 1, maskHeight = 1;                 // tiles
  double maskOriginXOffset = 0, maskOriginYOffset = 0;  // pixels
  double propertiesMap = -4;                            // its record, bound in its first step
  double unrecognizedDataMap = -4;  // the chunk-file entry of an asset the catalogue lacks, owned
  bool hasAnchor = false, hasHorDirection = false, hasVerDirection = false, hasPath = false;
  bool calculateAngleToSolid = false, calculateDirToWall = false;
  bool isClockTurret = false, isPendulum = false, isBoltPair = false;
  gm::Value dataMaps = gm::Value::array();  // its grid entries, its own cell's first; the grid owns them

  // Option values; a variable is set only when the asset's record has the option
  // (_type: its type variant; type() is the object type).
  gm::Value _type, alwaysSpawn, horDirection, horDirectionAllowRandom, verDirection, verDirectionAllowRandom;
  gm::Value fourDirections, eightDirections, _speed, rotationSpeed, duration, waitTime, frequency, timeOffset;
  gm::Value alt, number, clockwise, fourPlatforms, mayBecomeBonusTeleporter, peak, distance;
  double path = -4;  // list of the path's points, owned
  double anchorX = 0, anchorY = 0;
};

// Tiles and placed objects in their depth order.
void builderDrawPlacedObjects();
// Inserts [instance, depth] into depthList after every entry of smaller
// depth and after the equal-depth entries not below the instance.
void depthListAddAsset(double instance, double depth);
// Appends to list every placed object whose mask box overlaps the rectangle (chunk pixels).
void findBuilderPlacedObjectRectangleList(double x1, double y1, double x2, double y2, double list);

}  // namespace morvick
