// The outside compression extension: one stream at a time over raw memory,
// begun by a *_raw1 call and run by *_raw2 calls that each fill one output
// area. A step answers a negative number on failure, 0 when the area is full
// and the stream goes on, and otherwise the unused bytes at the end of the
// area. A stream that ends exactly at the end of an area answers 0; the next
// step then answers its whole area as unused.
//
// Format flags: 1 gzip, 0 zlib, 2 raw deflate.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/gamemaker/value.h"

namespace gm {

double buffer_zlib_init_raw();
// The zlib code of the last failure (kZlibOutputTooLarge for the cap).
double buffer_zlib_get_status();

double buffer_deflate_raw1(const void* source, double offset, double length, double format);
double buffer_deflate_raw2(void* output, double offset, double size);
double buffer_inflate_raw1(const void* source, double offset, double length, double format);
double buffer_inflate_raw2(void* output, double offset, double size);

// The same with the address as a value (a 64-bit integer or a number).
double buffer_deflate_raw1(const Value& source, double offset, double length, double format);
double buffer_deflate_raw2(const Value& output, double offset, double size);
double buffer_inflate_raw1(const Value& source, double offset, double length, double format);
double buffer_inflate_raw2(const Value& output, double offset, double size);

// A decompressed stream may grow to this many bytes at most: a damaged or
// hostile download must not exhaust memory. Chunk files are far smaller.
inline constexpr std::size_t kZlibInflateLimit = std::size_t{16} << 20;
inline constexpr double kZlibOutputTooLarge = -100;

namespace zlib_extension {
// Ends any stream and sets the cap (tests use small ones).
void reset(std::size_t inflateLimit = kZlibInflateLimit);

// Test seam: told of every begin and step call, with its arguments and its
// answer. An empty function stops it.
struct Call {
  bool step;      // a *_raw2 call; otherwise a *_raw1
  double offset;  // begin: into the source; step: the write offset
  double size;    // begin: the length; step: the output size
  double answer;
};
void setCallObserver(std::function<void(const Call&)> observer);
}  // namespace zlib_extension

}  // namespace gm
