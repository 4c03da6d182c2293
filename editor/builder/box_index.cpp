/*
 * Sorts boxes into a grid of square cells and answers a lookup with the numbers of the boxes
 * listed in the cells it touches. The constructor takes each box's cells from rangeOf, then
 * counts, sums and fills one flat table; candidates uses rangeOf for the lookup, so both sides are
 * widened alike. Boxes that cannot be listed go to everywhere_ and join each answer. The result
 * may hold boxes that miss the lookup, so a caller still tests them.
 */
#include "editor/builder/box_index.h"

#include <algorithm>
#include <cmath>

namespace morvick {
namespace {

// Wider than the runtime's 0.00001 tolerance on both sides of every test.
constexpr double kMargin = 0.001;
// A box over more cells than this, or a lookup over more, skips the cells.
constexpr std::int64_t kMaxBoxCells = 1024;
constexpr std::int64_t kMaxLookupCells = 4096;
// The table of cells may hold this many, or sixteen a box.
constexpr std::int64_t kMaxRegionCells = 1 << 16;

}  // namespace

// A cell side that is zero, negative or not finite becomes 1, which keeps the divisions in rangeOf
// usable.
BoxIndex::BoxIndex(const std::vector<Box>& boxes, double cell)
    : cell_(std::isfinite(cell) && cell > 0 ? cell : 1), count_(boxes.size()) {
  std::vector<Range> ranges(boxes.size());
  std::vector<bool> listed(boxes.size(), false);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    listed[i] = rangeOf(b.left, b.top, b.right, b.bottom, kMaxBoxCells, ranges[i]);
    if (!listed[i]) continue;
    const Range& r = ranges[i];
    // An inverted region means that no box has been listed yet, so the first one sets it.
    if (region_.c0 > region_.c1) {
      region_ = r;
    } else {
      region_ = {std::min(region_.c0, r.c0), std::min(region_.r0, r.r0), std::max(region_.c1, r.c1),
                 std::max(region_.r1, r.r1)};
    }
  }
  const std::int64_t columns = region_.c1 - region_.c0 + 1, rows = region_.r1 - region_.r0 + 1;
  // Boxes strewn too far apart for one table of cells are all tested.
  const std::int64_t most = std::max<std::int64_t>(kMaxRegionCells, 16 * static_cast<std::int64_t>(count_));
  // Dividing the limit avoids a product of columns and rows that could overflow. With no listed
  // box both counts are 0, and the test ends before the division.
  if (columns <= 0 || rows <= 0 || columns > most / rows) {
    region_ = {0, 0, -1, -1};
    for (std::size_t i = 0; i < count_; ++i) everywhere_.push_back(i);
    return;
  }
  const auto cellOf = [&](std::int64_t c, std::int64_t r) {
    return static_cast<std::size_t>((r - region_.r0) * columns + (c - region_.c0));
  };
  // The extra entry gives the last cell an end. Counts go in one place further on, ready for the
  // sum.
  starts_.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
  for (std::size_t i = 0; i < count_; ++i) {
    if (!listed[i]) {
      everywhere_.push_back(i);
      continue;
    }
    for (std::int64_t r = ranges[i].r0; r <= ranges[i].r1; ++r)
      for (std::int64_t c = ranges[i].c0; c <= ranges[i].c1; ++c) ++starts_[cellOf(c, r) + 1];
  }
  // Turns counts into start positions: cells with 2, 0 and 3 boxes are stored as 0, 2, 0, 3 and
  // become 0, 2, 2, 5.
  for (std::size_t k = 1; k < starts_.size(); ++k) starts_[k] += starts_[k - 1];
  listed_.resize(starts_.back());
  std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
  // Boxes are entered in ascending order, so each cell's list is ascending too; candidates relies
  // on this when it skips the sort.
  for (std::size_t i = 0; i < count_; ++i) {
    if (!listed[i]) continue;
    for (std::int64_t r = ranges[i].r0; r <= ranges[i].r1; ++r)
      for (std::int64_t c = ranges[i].c0; c <= ranges[i].c1; ++c) listed_[next[cellOf(c, r)]++] = i;
  }
}

bool BoxIndex::rangeOf(double x1, double y1, double x2, double y2, std::int64_t limit, Range& out) const {
  // With cells of 32, a box edge at 32 covers 31.999 to 32.001 and so falls in cells 0 and 1,
  // where a lookup from either side finds it.
  const double left = std::min(x1, x2) - kMargin, right = std::max(x1, x2) + kMargin;
  const double top = std::min(y1, y2) - kMargin, bottom = std::max(y1, y2) + kMargin;
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
    return false;
  const double c0 = std::floor(left / cell_), c1 = std::floor(right / cell_);
  const double r0 = std::floor(top / cell_), r1 = std::floor(bottom / cell_);
  // Cells past 2^31 either way would wrap in the key.
  constexpr double kFar = 2.0e9;
  if (c0 < -kFar || c1 > kFar || r0 < -kFar || r1 > kFar) return false;
  // Multiplied as doubles, since the product of two such spans can exceed 64 bits.
  if ((c1 - c0 + 1) * (r1 - r0 + 1) > static_cast<double>(limit)) return false;
  out = {static_cast<std::int64_t>(c0), static_cast<std::int64_t>(r0), static_cast<std::int64_t>(c1),
         static_cast<std::int64_t>(r1)};
  return true;
}

void BoxIndex::candidates(double x1, double y1, double x2, double y2, std::vector<std::size_t>& out) const {
  out.clear();
  Range r;
  if (!rangeOf(x1, y1, x2, y2, kMaxLookupCells, r)) {
    for (std::size_t i = 0; i < count_; ++i) out.push_back(i);
    return;
  }
  out = everywhere_;
  const std::int64_t columns = region_.c1 - region_.c0 + 1;
  // A lookup wholly outside the region gives an inverted span, so the loops do nothing and
  // everywhere_ alone remains.
  const std::int64_t c0 = std::max(r.c0, region_.c0), c1 = std::min(r.c1, region_.c1);
  const std::int64_t r0 = std::max(r.r0, region_.r0), r1 = std::min(r.r1, region_.r1);
  for (std::int64_t row = r0; row <= r1; ++row)
    for (std::int64_t c = c0; c <= c1; ++c) {
      const auto k = static_cast<std::size_t>((row - region_.r0) * columns + (c - region_.c0));
      out.insert(out.end(), listed_.begin() + static_cast<std::ptrdiff_t>(starts_[k]),
                 listed_.begin() + static_cast<std::ptrdiff_t>(starts_[k + 1]));
    }
  // One cell's list is already in order; several need merging.
  if (c1 > c0 || r1 > r0 || !everywhere_.empty()) {
    // A box over two of the cells was added twice; sorting brings the copies together for unique
    // and restores the boxes' order.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
}

}  // namespace morvick
