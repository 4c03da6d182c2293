/*
 * Keeps byte buffers behind numeric handles and reads and writes typed values at a position that
 * each buffer carries. A handle is an index into one shared table, and the public functions look
 * it up first, most of them throwing when it names no live buffer. A read or write then aligns the
 * position, checks or makes room, and copies the bytes, which also moves the position on. The
 * buffer's type decides what happens at the end: a fixed one refuses, a growing one is enlarged by
 * writes, a wrap one continues at its start. Asynchronous saves are written during the call, and
 * their outcomes wait in a list until they are collected.
 */
#include "platform/gamemaker/buffer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"

namespace gm {
namespace {

struct Buffer {
  std::vector<std::uint8_t> bytes;
  // Together with the alignment of 1, this is what a buffer made by buffer_load gets.
  int type = buffer_grow;
  std::size_t alignment = 1;
  // At most bytes.size() between calls. Shrinking a wrap buffer can leave it equal to the size,
  // and align brings it back to 0 before the next read or write.
  std::size_t pos = 0;
};

// The index is the handle. A deleted buffer leaves a null entry, so the handles of the others stay
// valid.
std::vector<std::unique_ptr<Buffer>> buffers;
double nextSaveId = 0;
std::vector<AsyncSaveResult> finishedSaves;

Buffer* find(double handle) {
  // Written as a negated comparison so that NaN is turned away too. Fractions and infinity also
  // find nothing, and the cast below sees only a valid index.
  if (!(handle >= 0) || handle != std::floor(handle) || handle >= static_cast<double>(buffers.size()))
    return nullptr;
  return buffers[static_cast<std::size_t>(handle)].get();
}

// For functions that need a live buffer: the name passed in opens the error message. buffer_delete
// and buffer_exists use find instead, as a missing buffer is no error there.
Buffer& bufferOf(double handle, const char* function) {
  Buffer* b = find(handle);
  if (!b) throwError(std::string(function) + ": buffer does not exist");
  return *b;
}

// Handles are never reused, so that a stale close or delete of a freed one
// cannot reach someone else's buffer.
double store(std::unique_ptr<Buffer> b) {
  buffers.push_back(std::move(b));
  return static_cast<double>(buffers.size() - 1);
}

// Negative numbers and NaN become 0, fractions are cut, and the cap keeps huge values and infinity
// within what the cast can hold.
std::size_t toSize(double d) {
  if (!(d > 0)) return 0;
  if (d >= 9.0e15) return static_cast<std::size_t>(9.0e15);
  return static_cast<std::size_t>(d);
}

// Grows the storage geometrically, so that a buffer enlarged step by step
// (as decompression does) costs linear time rather than a copy per step. The
// bytes move only when the storage must grow; an address kept across that is
// stale and caught by the address sanitizer, as before.
void reallocate(Buffer& b, std::size_t size) {
  if (size > b.bytes.capacity()) b.bytes.reserve(std::max(size, b.bytes.capacity() * 2));
  b.bytes.resize(size);
  b.pos = std::min(b.pos, size);
}

// Bytes taken by a number type. 0 marks a type that is no number, which the callers report as
// unknown, so the string types must be handled before asking.
std::size_t sizeOf(int type) {
  switch (type) {
    case buffer_u8:
    case buffer_s8:
    case buffer_bool: return 1;
    case buffer_u16:
    case buffer_s16:
    case buffer_f16: return 2;
    case buffer_u32:
    case buffer_s32:
    case buffer_f32: return 4;
    case buffer_f64:
    case buffer_u64: return 8;
    default: return 0;
  }
}

// Rounding up can pass the end. A growing buffer being written keeps that
// position (the gap becomes padding); otherwise it is cut to the end, where a
// read finds nothing and a write into a fixed buffer has no room.
void align(Buffer& b, bool writing) {
  // With alignment 4, position 5 becomes (5 + 3) / 4 * 4 = 8, while 8 stays 8.
  if (b.alignment > 1) b.pos = (b.pos + b.alignment - 1) / b.alignment * b.alignment;
  if (b.type == buffer_wrap) {
    // An empty buffer is left out because the remainder by 0 is undefined.
    if (!b.bytes.empty()) b.pos %= b.bytes.size();
  } else if (!(writing && b.type == buffer_grow)) {
    b.pos = std::min(b.pos, b.bytes.size());
  }
}

// Moves the exponent from a bias of 127 to one of 15 and keeps the top 10 of 23 mantissa bits. The
// rest is cut, not rounded: 65535 is stored as 65504. 1.0 gives exponent 15 and mantissa 0, so
// 0x3c00.
std::uint16_t halfFromFloat(float f) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
  const std::uint16_t sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000);
  // Any NaN becomes one quiet NaN; its payload is not kept.
  if ((bits & 0x7fffffff) > 0x7f800000) return sign | 0x7e00;
  const int exponent = static_cast<int>((bits >> 23) & 0xff) - 127 + 15;
  std::uint32_t mantissa = bits & 0x7fffff;
  // Too large for a half, from 65536 up, or already infinite: becomes infinity with the same sign.
  if (exponent >= 31) return sign | 0x7c00;
  if (exponent <= 0) {
    // Too small even for the least subnormal, so a signed zero. Returning here also keeps the
    // shift below under 32 bits.
    if (exponent < -10) return sign;
    // A subnormal half has no implied leading 1, so it is put back before shifting. For 2^-24 the
    // exponent is -9, and 0x800000 >> 23 gives mantissa 1.
    mantissa |= 0x800000;
    return static_cast<std::uint16_t>(sign | (mantissa >> (14 - exponent)));
  }
  return static_cast<std::uint16_t>(sign | (exponent << 10) | (mantissa >> 13));
}

double floatFromHalf(std::uint16_t h) {
  const int exponent = (h >> 10) & 0x1f;
  const int mantissa = h & 0x3ff;
  double v;
  if (exponent == 0) {
    // Subnormals and zero: the mantissa counts steps of 2^-24.
    v = std::ldexp(mantissa, -24);
  } else if (exponent == 31) {
    v = mantissa ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
  } else {
    // 1024 is the implied leading 1, and 25 is the bias of 15 plus the 10 mantissa bits: 0x3c00
    // gives 1024 * 2^-10 = 1.
    v = std::ldexp(mantissa + 1024, exponent - 25);
  }
  return (h & 0x8000) ? -v : v;
}

// A number cut to a whole one that fits 64 bits, for the integer types.
std::int64_t wholeOf(const Value& v) {
  // Passed through untouched, as a double holds whole numbers exactly only up to 2^53.
  if (v.isInt64()) return v.asInt64();
  const double d = v.asReal();
  if (!std::isfinite(d)) return 0;
  // Both limits lie just inside the 64-bit range, since casting a double beyond it is undefined.
  if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

// Copies n bytes in at the position, wrapping round in a wrap buffer.
void put(Buffer& b, const void* data, std::size_t n) {
  const auto* src = static_cast<const std::uint8_t*>(data);
  if (b.type == buffer_wrap) {
    // Byte by byte, as the data may cross the end. Data longer than the buffer goes round again
    // and overwrites its own beginning.
    for (std::size_t i = 0; i < n; ++i) {
      b.bytes[b.pos] = src[i];
      b.pos = (b.pos + 1) % b.bytes.size();
    }
    return;
  }
  // The storage of an empty vector may be a null pointer, which memcpy must not get even for no
  // bytes.
  if (n == 0) return;
  std::memcpy(b.bytes.data() + b.pos, src, n);
  b.pos += n;
}

// The counterpart of put. It checks nothing itself: the caller must have made sure that n bytes
// are there.
void get(Buffer& b, void* data, std::size_t n) {
  auto* dst = static_cast<std::uint8_t*>(data);
  if (b.type == buffer_wrap) {
    for (std::size_t i = 0; i < n; ++i) {
      dst[i] = b.bytes[b.pos];
      b.pos = (b.pos + 1) % b.bytes.size();
    }
    return;
  }
  std::memcpy(dst, b.bytes.data() + b.pos, n);
  b.pos += n;
}

// Makes room for n bytes at the position: false when a fixed buffer has none.
bool room(Buffer& b, std::size_t n) {
  // A wrap buffer with at least one byte takes a write of any length, while an empty one has
  // nowhere to put it.
  if (b.type == buffer_wrap) return !b.bytes.empty() || n == 0;
  if (b.pos + n <= b.bytes.size()) return true;
  if (b.type != buffer_grow) return false;
  // Grows to exactly what is written, so that a save writes no padding; the
  // vector's own growth keeps many small writes cheap.
  b.bytes.resize(b.pos + n);
  return true;
}

}  // namespace

double buffer_create(double size, int type, double alignment) {
  if (type != buffer_fixed && type != buffer_grow && type != buffer_wrap)
    throwError("buffer_create: unknown buffer type");
  if (!(size >= 0)) throwError("buffer_create: size must not be negative");
  auto b = std::make_unique<Buffer>();
  b->bytes.resize(toSize(size));
  b->type = type;
  // An alignment of 0 or less counts as 1, so that align never divides by 0.
  b->alignment = std::max<std::size_t>(1, toSize(alignment));
  return store(std::move(b));
}

void buffer_delete(double buffer) {
  // Frees the bytes but keeps the table entry. Deleting twice, or deleting an unknown handle, does
  // nothing.
  if (find(buffer)) buffers[static_cast<std::size_t>(buffer)].reset();
}

bool buffer_exists(double buffer) { return find(buffer) != nullptr; }

// The address holds until the buffer is deleted or its storage grows, which a write into a growing
// buffer can cause as well as a resize. Access through it does not move the position.
std::uint8_t* buffer_get_address(double buffer) {
  return bufferOf(buffer, "buffer_get_address").bytes.data();
}

double buffer_get_size(double buffer) {
  return static_cast<double>(bufferOf(buffer, "buffer_get_size").bytes.size());
}

// Keeps the bytes that still fit and fills new ones with zero. A position beyond the new end is
// cut to it.
void buffer_resize(double buffer, double size) {
  Buffer& b = bufferOf(buffer, "buffer_resize");
  if (!(size >= 0)) throwError("buffer_resize: size must not be negative");
  const std::size_t n = toSize(size);
  if (n != b.bytes.size()) reallocate(b, n);
}

void buffer_seek(double buffer, int base, double offset) {
  Buffer& b = bufferOf(buffer, "buffer_seek");
  const double size = static_cast<double>(b.bytes.size());
  double from = 0;
  switch (base) {
    case buffer_seek_start: from = 0; break;
    case buffer_seek_relative: from = static_cast<double>(b.pos); break;
    case buffer_seek_end: from = size; break;
    default: throwError("buffer_seek: unknown seek base");
  }
  // The offset may be negative for each base; from the end, -4 is four bytes before it.
  double target = std::trunc(from + offset);
  if (!std::isfinite(target)) target = 0;
  if (b.type == buffer_wrap && size > 0) {
    // fmod keeps the sign of its first operand, hence the correction: -3 in a 10-byte buffer
    // becomes 7, and 10 becomes 0.
    target = std::fmod(target, size);
    if (target < 0) target += size;
  } else {
    target = std::clamp(target, 0.0, size);
  }
  b.pos = static_cast<std::size_t>(target);
}

double buffer_tell(double buffer) { return static_cast<double>(bufferOf(buffer, "buffer_tell").pos); }

// A read that finds too few bytes logs a line and gives undefined, while an unknown type throws.
// The position has been aligned by then in either case.
Value buffer_read(double buffer, int type) {
  Buffer& b = bufferOf(buffer, "buffer_read");
  align(b, false);
  if (type == buffer_string || type == buffer_text) {
    std::string s;
    if (b.type == buffer_wrap ? b.bytes.empty() : b.pos >= b.bytes.size()) {
      consoleLog("buffer_read: attempt to read past the end of the buffer");
      return Value();
    }
    if (b.type == buffer_wrap) {
      // Bounded by the size, so a buffer without a zero byte is read once round and no further.
      for (std::size_t i = 0; i < b.bytes.size(); ++i) {
        const std::uint8_t c = b.bytes[b.pos];
        b.pos = (b.pos + 1) % b.bytes.size();
        if (c == 0) break;
        s += static_cast<char>(c);
      }
      return Value(std::move(s));
    }
    const auto* begin = b.bytes.data() + b.pos;
    const auto* end = b.bytes.data() + b.bytes.size();
    const auto* zero = std::find(begin, end, std::uint8_t{0});
    s.assign(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(zero - begin));
    // Steps over the terminating zero, so that the next read starts behind it. Without one the
    // text runs to the end and the position stops there.
    b.pos = static_cast<std::size_t>(zero - b.bytes.data()) + (zero < end ? 1 : 0);
    return Value(std::move(s));
  }
  const std::size_t n = sizeOf(type);
  if (n == 0) throwError("buffer_read: unknown value type");
  // A wrap buffer smaller than the value is refused, as going round would use the same byte twice.
  if (b.type == buffer_wrap ? b.bytes.size() < n : b.pos + n > b.bytes.size()) {
    consoleLog("buffer_read: attempt to read past the end of the buffer");
    return Value();
  }
  std::uint8_t raw[8];
  get(b, raw, n);
  // The argument serves only to name the type. Copying the bytes out avoids reading raw through a
  // pointer of another type, and takes them in the machine's own byte order.
  auto as = [&raw]<typename T>(T) {
    T v;
    std::memcpy(&v, raw, sizeof v);
    return v;
  };
  switch (type) {
    case buffer_u8: return Value(as(std::uint8_t{}));
    case buffer_s8: return Value(as(std::int8_t{}));
    case buffer_bool: return Value(raw[0] != 0 ? 1.0 : 0.0);
    case buffer_u16: return Value(as(std::uint16_t{}));
    case buffer_s16: return Value(as(std::int16_t{}));
    case buffer_f16: return Value(floatFromHalf(as(std::uint16_t{})));
    case buffer_u32: return Value(as(std::uint32_t{}));
    case buffer_s32: return Value(as(std::int32_t{}));
    case buffer_f32: return Value(static_cast<double>(as(float{})));
    case buffer_f64: return Value(as(double{}));
    // Only buffer_u64 gets here. The 64 bits are kept as a signed integer, so values from 2^63 up
    // read as negative.
    default: return Value::int64(static_cast<std::int64_t>(as(std::uint64_t{})));
  }
}

// Gives 0 when written and -1 when a buffer has no room, in which case no byte is changed, though
// the position has been aligned.
double buffer_write(double buffer, int type, const Value& value) {
  Buffer& b = bufferOf(buffer, "buffer_write");
  align(b, true);
  if (type == buffer_string || type == buffer_text) {
    const std::string text = value.isString() ? value.asString() : string(value);
    // buffer_string adds a terminating zero and buffer_text does not: eight characters fit an
    // 8-byte fixed buffer as text but not as a string. Room is asked for the whole at once, so
    // nothing is half written.
    const std::size_t n = text.size() + (type == buffer_string ? 1 : 0);
    if (!room(b, n)) return -1;
    put(b, text.data(), text.size());
    if (type == buffer_string) {
      const std::uint8_t zero = 0;
      put(b, &zero, 1);
    }
    return 0;
  }
  const std::size_t n = sizeOf(type);
  if (n == 0) throwError("buffer_write: unknown value type");
  std::uint8_t raw[8];
  auto from = [&raw]<typename T>(T v) { std::memcpy(raw, &v, sizeof v); };
  switch (type) {
    // The integer types keep the low bits of the whole number: into one unsigned byte, 300 goes as
    // 44 and -1 as 255.
    case buffer_u8: from(static_cast<std::uint8_t>(wholeOf(value))); break;
    case buffer_s8: from(static_cast<std::int8_t>(wholeOf(value))); break;
    case buffer_bool: from(static_cast<std::uint8_t>(value.truthy() ? 1 : 0)); break;
    case buffer_u16: from(static_cast<std::uint16_t>(wholeOf(value))); break;
    case buffer_s16: from(static_cast<std::int16_t>(wholeOf(value))); break;
    case buffer_f16: from(halfFromFloat(static_cast<float>(value.asReal()))); break;
    case buffer_u32: from(static_cast<std::uint32_t>(wholeOf(value))); break;
    case buffer_s32: from(static_cast<std::int32_t>(wholeOf(value))); break;
    case buffer_f32: from(static_cast<float>(value.asReal())); break;
    case buffer_f64: from(value.asReal()); break;
    default: from(static_cast<std::uint64_t>(wholeOf(value))); break;
  }
  if (!room(b, n)) return -1;
  put(b, raw, n);
  return 0;
}

// The new buffer grows, has alignment 1 and starts at position 0. -1 when the file gives no bytes
// object to copy; no handle is used up then.
double buffer_load(std::string_view path) {
  auto bytes = readWholeFile(path);
  if (!bytes) return -1;
  auto b = std::make_unique<Buffer>();
  b->bytes.assign(bytes->begin(), bytes->end());
  return store(std::move(b));
}

// Writes every byte of the buffer, wherever the position stands, and leaves the position alone.
bool buffer_save(double buffer, std::string_view path) {
  const Buffer& b = bufferOf(buffer, "buffer_save");
  return writeWholeFile(path,
                        std::string_view(reinterpret_cast<const char*>(b.bytes.data()), b.bytes.size()));
}

double buffer_save_async(double buffer, std::string_view path, double offset, double size) {
  const Buffer& b = bufferOf(buffer, "buffer_save_async");
  // The range is cut to the buffer: offset 8 and size 5 in a 10-byte buffer save the last 2 bytes.
  // An offset past the end saves none.
  const std::size_t start = std::min(toSize(offset), b.bytes.size());
  const std::size_t length = std::min(toSize(size), b.bytes.size() - start);
  const double id = nextSaveId++;
  // Written at once: the editor only needs the outcome to arrive after the
  // call, and a save done now cannot be lost to a quit before the next frame.
  const bool ok =
      writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(b.bytes.data()) + start, length));
  // A failed write still gets an id; the failure shows only in the result collected later.
  finishedSaves.push_back({id, ok});
  return id;
}

// Swapping empties the list, so each outcome is handed out once, in the order of the saves.
std::vector<AsyncSaveResult> takeFinishedAsyncSaves() {
  std::vector<AsyncSaveResult> done;
  done.swap(finishedSaves);
  return done;
}

}  // namespace gm
