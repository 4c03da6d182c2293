#include "platform/raster/pipeline.h"
#include "platform/raster/simd.h"

namespace raster::detail {

ZARN_SIMD_CLONES void shade_nearest_clamp(const Chunk& c, Span& s, const Image& tex) {
  shade_nearest_texels<Address::clamp>(c, s, tex);
}

ZARN_SIMD_CLONES void shade_nearest_wrap(const Chunk& c, Span& s, const Image& tex) {
  shade_nearest_texels<Address::wrap>(c, s, tex);
}

}  // namespace raster::detail
