// Whole compressions and decompressions of byte ranges through the outside
// compression extension, into an output buffer that grows as needed.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

inline double g_buffer_zlib_chunk_size = 16384;  // a new output buffer's size and its growth step

// Prepares the extension; runs once before the first compression call.
void buffer_zlib_init();
// The output buffer (new, or the destination given, with the bytes appended
// at its position), its position at the end of the output; -1 on failure.
// The range is cut to the source buffer. Format 1 is gzip.
double buffer_deflate(double source, double offset, double size, double format,
                      const gm::Value& destination = gm::Value());
double buffer_inflate(double source, double offset, double size, double format,
                      const gm::Value& destination = gm::Value());

}  // namespace morvick
