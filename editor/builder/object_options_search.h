// The wall and solid searches of object_options.h, over any probes. Every
// position probed lies on the tile raster; the probes run in a fixed order
// and stop as soon as an outcome is known, since each solid probe that finds
// no tile looks the placed objects up.
#pragma once

#include <cmath>

#include "editor/builder/object_options.h"
#include "editor/catalogue/catalogue.h"

namespace morvick {

template <class Tile, class Solid>
double searchAngleToSolid(Tile&& tile, Solid&& solid, double left, double right, double top, double bottom,
                          bool reportNone) {
  const double tw = assetCatalogue.tileWidth, th = assetCatalogue.tileHeight;
  const double xFirst = std::floor(left / tw) * tw;
  const double xEnd = std::ceil(right / tw) * tw;

  // Below: a floor tile with room over it, or a solid with a free place over it.
  const double below = std::ceil((bottom + 1.5 * th) / th) * th;
  for (double x = xFirst; x < xEnd; x += tw) {
    if (tile(x, below) && !tile(x, below - th)) return 90;
    if (solid(x, below - th) && !solid(x, below - 2 * th)) return 90;
  }
  const double above = std::ceil((top - 0.5 * th) / th) * th;
  for (double x = xFirst; x < xEnd; x += tw)
    if (solid(x, above) && !solid(x, above + th)) return 270;

  const double yFirst = std::ceil((top + 0.5 * th) / th) * th;
  const double yLast = std::floor(bottom / th) * th;
  const double xLeft = std::floor((left - 0.5 * tw) / tw) * tw;
  const double xRight = std::floor((right + 0.5 * tw) / tw) * tw;
  for (double y = yFirst; y <= yLast; y += th) {
    if (solid(xLeft, y) && !solid(xLeft + tw, y)) return 0;
    if (solid(xRight, y) && !solid(xRight - tw, y)) return 180;
  }
  return reportNone ? -4 : 0;
}

template <class Tile>
gm::Value searchDirectionAwayFromWall(Tile&& tile, double facing, bool away, double offsetLeft,
                                      double offsetRight, double left, double right, double top,
                                      double bottom) {
  const double tw = assetCatalogue.tileWidth, th = assetCatalogue.tileHeight;
  const double yFirst = std::ceil((top + 0.5 * th) / th) * th;
  const double yLast = std::floor(bottom / th) * th;
  const double xLeft = std::floor((left - 0.5 * tw) / tw) * tw;
  const double xRight = std::floor((right + 0.5 * tw) / tw) * tw;
  for (double y = yFirst; y <= yLast; y += th) {
    double scale = 0;
    if (tile(xLeft, y) && !tile(xLeft + tw, y))
      scale = away ? facing : -facing;
    else if (tile(xRight, y) && !tile(xRight - tw, y))
      scale = away ? -facing : facing;
    else
      continue;
    return gm::Value::array({scale, scale * facing == 1 ? offsetRight : offsetLeft});
  }
  return gm::Value::array({1, 0});
}

}  // namespace morvick
