#pragma once
// Pixels of a picture that are not black, for benchmarks of drawing to check that their picture shows
// their work: one whose sprites, fonts or effect did not load would time drawing nothing.

#include "platform/raster/image.h"

namespace bench {

inline long drawnPixels(const raster::Image& picture) {
  long n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) n += (picture.at(x, y) & 0x00FFFFFFu) != 0;
  return n;
}

}  // namespace bench
