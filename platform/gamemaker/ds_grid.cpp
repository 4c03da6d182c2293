/*
 * Implements the grid calls on top of the grid registry. A call first turns the handle into a live
 * Grid, or throws, then truncates the coordinates and checks them against the size. Bad
 * coordinates are only logged: a read gives a default Value and a write is dropped.
 */
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/gamemaker/ds_internal.h"

namespace gm {

using detail::grids;

namespace {

// Truncated toward zero and clamped, for bounds tests and messages.
int toInt(double d) noexcept {
  // NaN becomes a negative number and so fails the bounds tests. The range tests must precede the
  // cast, which is undefined for values an int can't hold; -0.5 truncates to 0 and names the first
  // cell.
  if (std::isnan(d)) return INT_MIN;
  if (d <= INT_MIN) return INT_MIN;
  if (d >= INT_MAX) return INT_MAX;
  return static_cast<int>(d);
}

void outOfBounds(const char* what, double grid, int x, int y, const Grid& g) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "Grid %d, index out of bounds %s [%d,%d] - size is [%d,%d]", toInt(grid),
                what, x, y, static_cast<int>(g.width()), static_cast<int>(g.height()));
  consoleLog(buf);
}

}  // namespace

double ds_grid_create(double width, double height) {
  // Fractions are dropped, so 2.9 by 3 makes a 2 by 3 grid. The product is taken in long long to
  // avoid int overflow: 4096 by 4096 just passes, 4097 by 4096 throws.
  int w = toInt(width), h = toInt(height);
  // A cap keeps a mistaken size from taking all memory.
  if (w < 0 || h < 0 || static_cast<long long>(w) * h > (1ll << 24)) {
    throwError("ds_grid_create: invalid size " + gm::string(width) + " x " + gm::string(height));
  }
  return grids().create(static_cast<std::size_t>(w), static_cast<std::size_t>(h)).first;
}

// The container taken is destroyed at the end of this statement; a dead handle yields null and
// nothing happens.
void ds_grid_destroy(double grid) { grids().take(grid); }

void ds_grid_destroy(const Value& grid) {
  if (grid.isUndefined()) return;
  if (!grid.isNumber()) throwError("ds_grid_destroy: the handle is not a number");
  ds_grid_destroy(grid.asReal());
}

Value ds_grid_get(double grid, double x, double y) {
  const Grid& g = grids().live(grid, "ds_grid_get");
  int ix = toInt(x), iy = toInt(y);
  // The negative tests come first, since a negative int cast to size_t would turn into a huge
  // index.
  if (ix < 0 || iy < 0 || static_cast<std::size_t>(ix) >= g.width() ||
      static_cast<std::size_t>(iy) >= g.height()) {
    outOfBounds("reading", grid, ix, iy, g);
    return Value();
  }
  return g.at(static_cast<std::size_t>(ix), static_cast<std::size_t>(iy));
}

void ds_grid_set(double grid, double x, double y, Value value) {
  Grid& g = grids().live(grid, "ds_grid_set");
  int ix = toInt(x), iy = toInt(y);
  if (ix < 0 || iy < 0 || static_cast<std::size_t>(ix) >= g.width() ||
      static_cast<std::size_t>(iy) >= g.height()) {
    outOfBounds("writing", grid, ix, iy, g);
    return;
  }
  g.at(static_cast<std::size_t>(ix), static_cast<std::size_t>(iy)) = std::move(value);
}

double ds_grid_width(double grid) { return static_cast<double>(grids().live(grid, "ds_grid_width").width()); }

double ds_grid_height(double grid) {
  return static_cast<double>(grids().live(grid, "ds_grid_height").height());
}

}  // namespace gm
