/*
 * Runs the shared nearest-texel loop in one of two compiled forms, baseline or AVX2, chosen by
 * what the processor supports. The clamp and wrap entry points go through that choice; the plain
 * and wide ones bypass it, so a caller can run either form directly.
 */
#include "platform/raster/pipeline.h"

namespace raster::detail {

namespace {

using NearestLoop = void (*)(const Chunk&, Span&, const Image&);

template <Address A>
void plainNearest(const Chunk& c, Span& s, const Image& tex) {
  shade_nearest_texels<A>(c, s, tex);
}

// The thread sanitizer's builds keep the plain copy only, as for the other wider copies.
#if defined(__SANITIZE_THREAD__)
constexpr bool kWide = false;
template <Address A>
void wideNearest(const Chunk& c, Span& s, const Image& tex) {
  shade_nearest_texels<A>(c, s, tex);
}
#else
constexpr bool kWide = true;
template <Address A>
[[gnu::target("avx2")]] void wideNearest(const Chunk& c, Span& s, const Image& tex) {
  shade_nearest_texels<A>(c, s, tex);
}
#endif

bool wideRuns() {
  if (!kWide) return false;
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

template <Address A>
NearestLoop chosen() {
  // The processor is asked once per address mode; later calls reuse the stored pointer.
  static const NearestLoop loop = wideRuns() ? wideNearest<A> : plainNearest<A>;
  return loop;
}

}  // namespace

void shade_nearest_clamp(const Chunk& c, Span& s, const Image& tex) { chosen<Address::clamp>()(c, s, tex); }
void shade_nearest_wrap(const Chunk& c, Span& s, const Image& tex) { chosen<Address::wrap>()(c, s, tex); }

bool wide_nearest_runs() { return wideRuns(); }
void shade_nearest_plain(Address a, const Chunk& c, Span& s, const Image& tex) {
  a == Address::clamp ? plainNearest<Address::clamp>(c, s, tex) : plainNearest<Address::wrap>(c, s, tex);
}
// Call this only where wide_nearest_runs() is true, or in a build without the wide copy: AVX2
// instructions fault on a processor that lacks them.
void shade_nearest_wide(Address a, const Chunk& c, Span& s, const Image& tex) {
  a == Address::clamp ? wideNearest<Address::clamp>(c, s, tex) : wideNearest<Address::wrap>(c, s, tex);
}

}  // namespace raster::detail
