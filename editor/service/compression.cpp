/*
 * Runs a whole compression or decompression as one begin call on the source range and then steps
 * that fill the output buffer until one reports the end. Both directions share this loop and
 * differ in the pair of extension functions passed in. The steps receive no source, so the
 * extension keeps the stream between calls, and one run must end before the next begins.
 */
#include "editor/service/compression.h"

#include <algorithm>

#include "platform/gamemaker/buffer.h"
#include "platform/gamemaker/zlib_extension.h"

namespace morvick {
namespace {

using Begin = double (*)(const void*, double, double, double);
using Step = double (*)(void*, double, double);

double run(Begin begin, Step step, double source, double offset, double size, double format,
           const gm::Value& destination) {
  const double total = gm::buffer_get_size(source);
  // Both ends are clamped separately: offset -10 with size 20 gives bytes 0 to 9, not 0 to 19.
  const double start = std::clamp(offset, 0.0, total);
  const double end = std::clamp(offset + size, 0.0, total);
  const double length = end - start;
  if (!(begin(gm::buffer_get_address(source), start, length, format) > 0.5)) return -1;
  // No step runs over an empty range, so nothing is produced: that is no
  // gzip stream to unpack, nor a packed one, and fails alike both ways.
  if (!(length > 0)) return -1;
  const double chunk = g_buffer_zlib_chunk_size;
  const bool made = destination.isUndefined();
  double output, writeOffset, outputSize;
  if (made) {
    output = gm::buffer_create(chunk, gm::buffer_grow, 1);
    writeOffset = 0;
    outputSize = chunk;
  } else {
    output = destination.asReal();
    writeOffset = gm::buffer_tell(output);
    outputSize = gm::buffer_get_size(output);
  }
  void* address = gm::buffer_get_address(output);
  double status = 0;
  for (;;) {
    // A negative answer is a failure, 0 means the area is full and more follows, and a positive
    // answer is the number of bytes left unused at the end.
    status = step(address, writeOffset, outputSize);
    if (status < 0) {
      // A caller's destination is never deleted here; it keeps its position and any growth.
      if (made) gm::buffer_delete(output);
      return -1;
    }
    if (status > 0) break;
    writeOffset = outputSize;
    outputSize += chunk;
    gm::buffer_resize(output, outputSize);
    // Resizing can move the buffer's memory, so the old address must not be used again.
    address = gm::buffer_get_address(output);
  }
  // With 16384 bytes offered and 16284 unused, the position becomes 100.
  gm::buffer_seek(output, gm::buffer_seek_start, outputSize - status);
  return output;
}

double deflateBegin(const void* s, double o, double l, double f) {
  return gm::buffer_deflate_raw1(s, o, l, f);
}
double deflateStep(void* out, double o, double s) { return gm::buffer_deflate_raw2(out, o, s); }
double inflateBegin(const void* s, double o, double l, double f) {
  return gm::buffer_inflate_raw1(s, o, l, f);
}
double inflateStep(void* out, double o, double s) { return gm::buffer_inflate_raw2(out, o, s); }

}  // namespace

void buffer_zlib_init() {
  gm::buffer_zlib_init_raw();
  g_buffer_zlib_chunk_size = 16384;
}

double buffer_deflate(double source, double offset, double size, double format,
                      const gm::Value& destination) {
  return run(deflateBegin, deflateStep, source, offset, size, format, destination);
}

double buffer_inflate(double source, double offset, double size, double format,
                      const gm::Value& destination) {
  return run(inflateBegin, inflateStep, source, offset, size, format, destination);
}

}  // namespace morvick
