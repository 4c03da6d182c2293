// Byte buffers behind number handles: made, grown, read and written in
// place, loaded from and saved to files of the sandbox (see filesystem.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gamemaker/value.h"

namespace gm {

// Buffer kinds: a fixed size; growing when written past its end; wrapping
// round to its start.
inline constexpr int buffer_fixed = 0;
inline constexpr int buffer_grow = 1;
inline constexpr int buffer_wrap = 2;

// Value types of buffer_read and buffer_write. buffer_string is text ended by
// a zero byte; buffer_text is text without one.
inline constexpr int buffer_u8 = 1;
inline constexpr int buffer_s8 = 2;
inline constexpr int buffer_u16 = 3;
inline constexpr int buffer_s16 = 4;
inline constexpr int buffer_u32 = 5;
inline constexpr int buffer_s32 = 6;
inline constexpr int buffer_f16 = 7;
inline constexpr int buffer_f32 = 8;
inline constexpr int buffer_f64 = 9;
inline constexpr int buffer_bool = 10;
inline constexpr int buffer_string = 11;
inline constexpr int buffer_u64 = 12;
inline constexpr int buffer_text = 13;

inline constexpr int buffer_seek_start = 0;
inline constexpr int buffer_seek_relative = 1;
inline constexpr int buffer_seek_end = 2;

// A new buffer of size bytes, all 0, its position at 0. Alignment (1 or
// more) rounds the position up before each number is read or written.
double buffer_create(double size, int type, double alignment);
// Frees a buffer; a handle that names none is ignored.
void buffer_delete(double buffer);
bool buffer_exists(double buffer);

// The address of the bytes, for native code that reads or writes them in
// place. It can change whenever the size grows: read it again after that.
std::uint8_t* buffer_get_address(double buffer);
double buffer_get_size(double buffer);
// New size; kept bytes stay, new ones are 0, the position is cut to the size.
void buffer_resize(double buffer, double size);

void buffer_seek(double buffer, int base, double offset);
double buffer_tell(double buffer);

// Reads a value at the position and moves past it; undefined, with a
// console line, when it runs past the end of a buffer that does not wrap.
Value buffer_read(double buffer, int type);
// Writes a value at the position and moves past it: 0, or -1 when a fixed
// buffer has no room for it (then nothing is written).
double buffer_write(double buffer, int type, const Value& value);

// A new growing buffer holding the whole file, position 0; -1 when the file
// cannot be read.
double buffer_load(std::string_view path);
// Writes the whole buffer to a file, atomically.
bool buffer_save(double buffer, std::string_view path);

// Starts saving size bytes from offset (both cut to the buffer) to a file and
// returns the save's id (0 or more). The bytes are taken at once, so the
// buffer may be deleted right after. The outcome is reported later, through
// takeFinishedAsyncSaves.
double buffer_save_async(double buffer, std::string_view path, double offset, double size);

struct AsyncSaveResult {
  double id;
  bool status;  // true when the file was written
};
// The saves finished since the last call, oldest first; the event loop hands
// each to the asynchronous save/load event.
std::vector<AsyncSaveResult> takeFinishedAsyncSaves();

}  // namespace gm
