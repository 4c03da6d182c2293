// The placed assets of the chunk: one instance per enemy, level object or
// tile asset that does not go into the tile grids.
#pragma once

#include "editor/builder/placed_object_lookups.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objBuilderPlacedObject : public gm::Object<objBuilderPlacedObject> {
 public:
  void create() override;
  void step() override;
  void alarm(int index) override;
  // What the alarms of one step run inside: one snapshot for their passes.
  static void alarmsOfOneStep(const std::function<void()>& alarms);
  // 0 draws the object, 1 its outline; 3 (placed) and 4 (deleted) do nothing.
  void userEvent(int n) override;
  void cleanUp() override;
  // Turns towards the solid beside its mask box (frame or angle and offset,
  // as the record says), or away from the wall beside it.
  void faceSolid(double record);
  void faceAwayFromWall(double record);

  double category = 2, categorySelection = 0;
  double assetLayer = -1;  // 0-4 from its first step on
  double drawXOffset = 0, drawYOffset = 0;
  double maskWidth = 1, maskHeight = 1;                 // tiles
  double maskOriginXOffset = 0, maskOriginYOffset = 0;  // pixels
  // The highlight: a fill of the mask box behind the object, and the outline's colour.
  bool drawBackgroundMask = false;
  double drawBackgroundMaskColor = 16777215;
  double drawBackgroundMaskOutlineColor = 8421504;
  double drawBackgroundMaskAlpha = 1;
  bool drawingChunkToImage = false;  // its draw goes into a chunk picture
  double propertiesMap = -4;         // its record, bound in its first step
  double unrecognizedDataMap = -4;   // the chunk-file entry of an asset the catalogue lacks, owned
  bool hasAnchor = false, hasHorDirection = false, hasVerDirection = false, hasPath = false;
  bool calculateAngleToSolid = false, calculateDirToWall = false;  // one-shot re-orientation requests
  bool isClockTurret = false, isPendulum = false, isBoltPair = false;
  gm::Value dataMaps = gm::Value::array();  // its grid entries, its own cell's first; the grid owns them

  // Option values; a variable is set only when the asset's record has the option
  // (_type: its type variant; type() is the object type).
  gm::Value _type, alwaysSpawn, horDirection, horDirectionAllowRandom, verDirection, verDirectionAllowRandom;
  gm::Value fourDirections, eightDirections, _speed, rotationSpeed, duration, waitTime, frequency, timeOffset;
  gm::Value alt, number, clockwise, fourPlatforms, mayBecomeBonusTeleporter, peak, distance;
  double path = -4;  // list of the path's points, owned
  // The sheet piece of a tile-like object; shouldAutoTile false keeps it instead of autotiling.
  double tileX = 0, tileY = 0;
  bool shouldAutoTile = true;
  double anchorX = -1000, anchorY = -1000;  // room pixels; -1000 while none is chosen

  // The record is a private copy (the placeholder's, for an unknown asset), freed with the object.
  bool ownsPropertiesMap = false;
};

// Gives a placed object of an asset the catalogue does not know, before its
// first step, its own copy of the placeholder record and a deep copy of the
// chunk-file entry, which the chunk writer writes back at its position.
void keepUnrecognizedEntry(objBuilderPlacedObject& o, double entry);

// The object's record: the one it bound, or the catalogue's before its first step.
double placedObjectRecord(const objBuilderPlacedObject& o);

// Tiles and placed objects back to front; chunkPicture draws a chunk picture
// (no hover, selection, layer treatment or path handles).
void builderDrawPlacedObjects(bool chunkPicture = false);

}  // namespace morvick
