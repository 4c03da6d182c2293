/*
 * Compresses and decompresses memory through a single static zlib stream. A begin call validates
 * its arguments, ends whatever stream was running and points zlib at the source; step calls then
 * fill one output area after another until the stream ends or fails. The source is not copied, so
 * it must stay in place until then. The public functions pair begin or stepInto with a mode and
 * report the answer through the observer. As the stream is shared, two jobs cannot be interleaved.
 */
#include "platform/gamemaker/zlib_extension.h"

#include <zlib.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

namespace gm {

namespace {

// Says which steps are allowed and which zlib end function is due; None means that zlib holds
// nothing to release.
enum class Mode { None, Deflate, Inflate };

struct Stream {
  z_stream z{};
  Mode mode = Mode::None;
  bool endedAtAreaEnd = false;
  double status = Z_OK;
  std::size_t produced = 0;
  std::size_t limit = kZlibInflateLimit;
};

Stream& st() {
  static Stream s;
  return s;
}

// Leaves status alone, so the code of a failure can still be read after the stream is gone.
void endStream() {
  Stream& s = st();
  if (s.mode == Mode::Deflate) deflateEnd(&s.z);
  if (s.mode == Mode::Inflate) inflateEnd(&s.z);
  s.mode = Mode::None;
  s.endedAtAreaEnd = false;
  s.produced = 0;
}

double fail(double status) {
  st().status = status;
  endStream();
  return -1;
}

// zlib takes the wrapper from the window bits: 16 added to 15 selects gzip, plain 15 the zlib
// header, and a negative value no header at all.
bool windowBits(double format, int& bits) {
  if (format == 1)
    bits = 15 + 16;
  else if (format == 0)
    bits = 15;
  else if (format == 2)
    bits = -15;
  else
    return false;
  return true;
}

double begin(const void* source, double offset, double length, double format, Mode mode) {
  endStream();
  Stream& s = st();
  int bits = 0;
  // The negated comparisons also refuse NaN. zlib counts input in an unsigned int, hence the upper
  // bound, and a null source is accepted only with length 0.
  if (!windowBits(format, bits) || !(offset >= 0) || !(length >= 0) || length > UINT_MAX ||
      (!source && length > 0)) {
    s.status = Z_STREAM_ERROR;
    return 0;
  }
  // Null allocator fields make zlib use its own, so old contents must not remain here.
  s.z = z_stream{};
  int ret = mode == Mode::Deflate
                ? deflateInit2(&s.z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY)
                : inflateInit2(&s.z, bits);
  if (ret != Z_OK) {
    s.status = ret;
    return 0;
  }
  // Set only after a successful init, so that endStream does not end a stream that was never set
  // up.
  s.mode = mode;
  s.z.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(source)) + static_cast<std::size_t>(offset);
  s.z.avail_in = static_cast<uInt>(length);
  return 1;
}

// Here size is the end position of the area, not its length: offset 16384 with size 32768 leaves
// 16384 bytes to fill.
double stepInto(void* output, double offset, double size, Mode mode) {
  Stream& s = st();
  // A step of the wrong kind fails without ending the stream that is running, unlike the failures
  // below.
  if (s.mode != mode) {
    s.status = Z_STREAM_ERROR;
    return -1;
  }
  if (!(offset >= 0) || !(size >= offset) || size - offset > UINT_MAX || (!output && size > offset)) {
    return fail(Z_STREAM_ERROR);
  }
  auto room = static_cast<uInt>(size - offset);
  if (room == 0) return 0;
  // The stream finished in the step before, so nothing is written and the whole area is reported
  // unused.
  if (s.endedAtAreaEnd) {
    endStream();
    return room;
  }
  s.z.next_out = static_cast<Bytef*>(output) + static_cast<std::size_t>(offset);
  s.z.avail_out = room;
  // The source was handed over whole at begin, so deflate can be told to finish from the first
  // step; it carries on across calls while output room is lacking.
  int ret = mode == Mode::Deflate ? deflate(&s.z, Z_FINISH) : inflate(&s.z, Z_NO_FLUSH);
  s.produced += room - s.z.avail_out;
  // Checked after the write, so the last area may already hold bytes beyond the limit when the
  // step fails.
  if (mode == Mode::Inflate && s.produced > s.limit) return fail(kZlibOutputTooLarge);
  if (ret == Z_STREAM_END) {
    uInt unused = s.z.avail_out;
    // Answering 0 unused bytes would read as "area full, go on", so the end is remembered and told
    // by the next step.
    if (unused == 0) {
      s.endedAtAreaEnd = true;
      return 0;
    }
    endStream();
    return unused;
  }
  if (ret == Z_OK || ret == Z_BUF_ERROR) {
    // A full area is the normal reason to stop here, even with Z_BUF_ERROR; the caller continues
    // with another one.
    if (s.z.avail_out == 0) return 0;
    // Room left but no more input: the compressed data stops short.
    return fail(Z_BUF_ERROR);
  }
  return fail(ret);
}

std::function<void(const zlib_extension::Call&)>& callObserver() {
  static std::function<void(const zlib_extension::Call&)> observer;
  return observer;
}

double observed(bool step, double offset, double size, double answer) {
  if (callObserver()) callObserver()({step, offset, size, answer});
  return answer;
}

// Integers are tried first because a double holds whole numbers exactly only up to 2^53. Other
// kinds give null, which begin and stepInto refuse unless there are no bytes to handle.
void* address(const Value& v) {
  if (v.isInt64()) return reinterpret_cast<void*>(static_cast<std::uintptr_t>(v.asInt64()));
  if (v.isNumber()) return reinterpret_cast<void*>(static_cast<std::uintptr_t>(v.asReal()));
  return nullptr;
}

}  // namespace

// Clears the stream and the status but keeps the inflate limit, which zlib_extension::reset sets.
double buffer_zlib_init_raw() {
  endStream();
  st().status = Z_OK;
  return 1;
}

double buffer_zlib_get_status() { return st().status; }

double buffer_deflate_raw1(const void* source, double offset, double length, double format) {
  return observed(false, offset, length, begin(source, offset, length, format, Mode::Deflate));
}
double buffer_deflate_raw2(void* output, double offset, double size) {
  return observed(true, offset, size, stepInto(output, offset, size, Mode::Deflate));
}
double buffer_inflate_raw1(const void* source, double offset, double length, double format) {
  return observed(false, offset, length, begin(source, offset, length, format, Mode::Inflate));
}
double buffer_inflate_raw2(void* output, double offset, double size) {
  return observed(true, offset, size, stepInto(output, offset, size, Mode::Inflate));
}

double buffer_deflate_raw1(const Value& source, double offset, double length, double format) {
  return buffer_deflate_raw1(static_cast<const void*>(address(source)), offset, length, format);
}
double buffer_deflate_raw2(const Value& output, double offset, double size) {
  return buffer_deflate_raw2(address(output), offset, size);
}
double buffer_inflate_raw1(const Value& source, double offset, double length, double format) {
  return buffer_inflate_raw1(static_cast<const void*>(address(source)), offset, length, format);
}
double buffer_inflate_raw2(const Value& output, double offset, double size) {
  return buffer_inflate_raw2(address(output), offset, size);
}

namespace zlib_extension {
void reset(std::size_t inflateLimit) {
  endStream();
  st().status = Z_OK;
  st().limit = inflateLimit;
}
void setCallObserver(std::function<void(const Call&)> observer) { callObserver() = std::move(observer); }
}  // namespace zlib_extension

}  // namespace gm
