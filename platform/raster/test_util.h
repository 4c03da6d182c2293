#pragma once
// Helpers shared by the rasteriser's tests.

#include <string>
#include <vector>

#include "platform/raster/image.h"

namespace raster::testing {

// One string per row: '.' where the pixel equals `background`, '#' elsewhere.
inline std::vector<std::string> picture(const Image& img, Pixel background = 0) {
  std::vector<std::string> rows;
  for (int y = 0; y < img.height(); ++y) {
    std::string row;
    for (int x = 0; x < img.width(); ++x) row += img.at(x, y) == background ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace raster::testing
