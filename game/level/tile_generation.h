// Shared by the two branches of tile data generation.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct GenerationTimes {
  int sheetsRead = 0, sheetsSkipped = 0;
  double readTime = 0, skipTime = 0;
  int tileLayers = 0, objectLayers = 0;
  double tileTime = 0, objectTime = 0;
  // Tile ids past the limit that were refused.
  int refusedIds = 0;
};

// When set (the headless harness's room record), each chunk room hands it
// one line once the level holding it is built: the chunk's name, then for
// every kind of entry ("cat:id") how many entries of it made tiles (t),
// level objects (o), enemies (e) or nothing (-), then what the built room
// holds: its drawn tile quads, its objects and its units. A second line,
// "placed" and the chunk's name, follows with a word for each level object
// and enemy the entries made, in file order: "cat:id=oN@x,y" for a level
// object of id N whose body's first corner (the top left of a box) is at
// (x, y), "cat:id=eN@x,y" for an enemy of id N that spawns at (x, y); x and
// y in the room's tile units, from its left and up from its bottom.
inline std::function<void(const std::string&)> roomRecordSink;
