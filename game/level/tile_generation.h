// Shared by the two branches of tile data generation.
#pragma once
#include <cstdint>

struct GenerationTimes {
  int sheetsRead = 0, sheetsSkipped = 0;
  double readTime = 0, skipTime = 0;
  int tileLayers = 0, objectLayers = 0;
  double tileTime = 0, objectTime = 0;
  // Tile ids past the limit that were refused.
  int refusedIds = 0;
};
