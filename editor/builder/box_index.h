// Per-cell lists of boxes, so that a lookup by point or rectangle tests only
// the boxes near it instead of every one. The candidates come out in the
// boxes' own order, each once, and hold every box the runtime's tolerant
// tests could find there: a caller that tests them in that order finds what
// a walk over all the boxes finds, in the same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvick {

class BoxIndex {
 public:
  struct Box {
    double left, top, right, bottom;
  };

  BoxIndex() = default;
  // cell: the side of a square cell, in room units (a bad one means a single cell).
  BoxIndex(const std::vector<Box>& boxes, double cell);

  // The boxes that may hold a point of the rectangle or overlap it (x1 > x2
  // or y1 > y2 allowed), in ascending order.
  void candidates(double x1, double y1, double x2, double y2, std::vector<std::size_t>& out) const;
  void candidates(double px, double py, std::vector<std::size_t>& out) const {
    candidates(px, py, px, py, out);
  }

 private:
  struct Range {
    std::int64_t c0, r0, c1, r1;
  };
  // The cells a span covers, widened past the tolerance; false for one too
  // large or not finite, which stands for every cell.
  bool rangeOf(double x1, double y1, double x2, double y2, std::int64_t limit, Range& out) const;

  double cell_ = 1;
  std::size_t count_ = 0;
  // The cells of the region the boxes cover, row by row: cell k lists
  // listed_[starts_[k]] up to listed_[starts_[k + 1]].
  Range region_{0, 0, -1, -1};
  std::vector<std::size_t> starts_, listed_;
  std::vector<std::size_t> everywhere_;  // boxes too wide to list per cell
};

}  // namespace morvick
