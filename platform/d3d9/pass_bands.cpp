// A pass's draw split over the workers by bands of target rows. Each band draws every triangle of the
// call that may touch it, in the call's order, clipped to the band: its pixels are those of one pass
// over the whole target. A pass that samples its own target keeps the single pass, as its reads would
// see other bands' writes.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/d3d9/effect.h"
#include "platform/raster/pool.h"

namespace d3d9 {

namespace {

constexpr std::uint32_t bit(TextureSlot s) { return 1u << unsigned(s); }

// The textures a pass's program samples (see run() in passes.cpp).
std::uint32_t sources(int pass) {
  using S = TextureSlot;
  switch (pass) {
    case 14: return bit(S::samplerTex1p);
    case 17:
    case 58: return bit(S::samplerTex1) | bit(S::samplerTex2) | bit(S::samplerTex3);
    case 18:
    case 60:
    case 61:
    case 62:
    case 64: return bit(S::samplerTex2);
    case 63: return bit(S::uiNoClampTexture);
    case 19: return bit(S::sceneTexture) | bit(S::blurTexture) | bit(S::blurTexture2);
    case 20:
    case 21:
    case 22: return bit(S::blurTexture);
    case 23: return bit(S::sceneTexture) | bit(S::distortTexture);
    case 25: return bit(S::noiseTexture);
    case 27:
    case 59: return bit(S::lumpTexture1) | bit(S::lumpTexture2);
    case 24:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 35: return 0;
    default: return bit(S::samplerTex1);  // the world passes, Font and the passes drawn as Normal
  }
}

// Rows [top, bottom) and columns [left, right) that a group of indices (a triangle, or a quad's two)
// may cover: a pixel is covered only when its centre lies inside, so a row or two of margin is plenty.
// Vertices that are not numbers, and indices past the vertices, draw nothing and count for nothing; a
// column that is not a number leaves the columns unbounded.
struct Rows {
  int top, bottom;
  int left, right;
};

Rows rowsOf(std::span<const raster::Vertex> v, const std::uint16_t* idx, std::size_t n) {
  float lo = INFINITY, hi = -INFINITY, first = INFINITY, last = -INFINITY;
  bool columns = true;
  for (std::size_t k = 0; k < n; ++k) {
    if (idx[k] >= v.size()) continue;
    const float y = v[idx[k]].y, x = v[idx[k]].x;
    if (!(y == y)) continue;
    lo = std::min(lo, y), hi = std::max(hi, y);
    if (!(x == x)) columns = false;
    first = std::min(first, x), last = std::max(last, x);
  }
  if (!(lo <= hi)) return {0, 0, 0, 0};
  auto at = [](float c) { return int(std::clamp(double(c), double(INT_MIN / 2), double(INT_MAX / 2))); };
  if (!columns) return {at(std::floor(lo)) - 1, at(std::ceil(hi)) + 2, INT_MIN / 2, INT_MAX / 2};
  return {at(std::floor(lo)) - 1, at(std::ceil(hi)) + 2, at(std::floor(first)) - 1, at(std::ceil(last)) + 2};
}

}  // namespace

void drawPass(int pass, const PassInput& in) {
  if (passLeavesEveryPixel(pass, in)) return;  // no worker is woken for it
  const raster::Image& target = in.target->image();
  const std::uint32_t reads = sources(pass);
  for (int k = 0; k < kTextureSlots; ++k)
    if ((reads >> k & 1u) && in.tex[std::size_t(k)] == &target) return runPass(pass, in);
  const raster::RectI clip = in.target->clip();
  if (raster::worker_threads() <= 1 || clip.empty()) return runPass(pass, in);

  const std::size_t group = in.indices.size() % 6 == 0 ? 6 : 3, groups = in.indices.size() / group;
  thread_local std::vector<Rows> rows;
  rows.resize(groups);
  int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
  for (std::size_t g = 0; g < groups; ++g) {
    rows[g] = rowsOf(in.vertices, in.indices.data() + g * group, group);
    if (rows[g].top < rows[g].bottom) {
      top = std::min(top, rows[g].top), bottom = std::max(bottom, rows[g].bottom);
      left = std::min(left, rows[g].left), right = std::max(right, rows[g].right);
    }
  }
  if (top >= bottom) return runPass(pass, in);
  // The area is what the geometry can reach, across as well as down: a sprite or a line of text over
  // a wide target is too little to be worth waking a worker for, however wide the target is.
  left = std::max(left, clip.x), right = std::min(right, clip.right());
  if (left >= right) return;  // nothing can land inside the clip
  raster::Target area = *in.target;
  area.set_clip(raster::intersect(clip, {left, top, right - left, bottom - top}));
  if (area.clip().empty()) return;  // nothing can land inside the clip

  const std::span<const Rows> groupRows(rows.data(), groups);
  raster::for_each_band(area, [&](raster::Target& band) {
    PassInput part = in;
    part.target = &band;
    const raster::RectI b = band.clip();
    if (b.y > area.clip().y || b.bottom() < area.clip().bottom()) {
      thread_local std::vector<std::uint16_t> mine;
      mine.clear();
      for (std::size_t g = 0; g < groupRows.size(); ++g)
        if (groupRows[g].top < b.bottom() && groupRows[g].bottom > b.y)
          mine.insert(mine.end(), in.indices.begin() + std::ptrdiff_t(g * group),
                      in.indices.begin() + std::ptrdiff_t((g + 1) * group));
      if (mine.empty()) return;
      part.indices = mine;
    }
    runPass(pass, part);
  });
}

}  // namespace d3d9
