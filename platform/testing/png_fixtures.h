#pragma once
// PNG files made for a case: any size the header says over image data of any length, without ever
// holding the inflated rows (a 16,384 x 16,384 picture of one colour is about a megabyte). The peak
// memory a call costs: platform/testing/peak_memory.h.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testpng {

inline void put32(std::string& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xff);
}

inline void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, std::uint32_t(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// Raw deflate of bytes, ended by a full flush: byte-aligned and free of earlier data, so copies of it
// may follow each other in one stream.
inline std::string flushedSegment(const std::string& bytes) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, uLong(bytes.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FULL_FLUSH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

// The zlib stream of `count` copies of `unit`, built from one compressed block of many copies.
inline std::string repeatedStream(const std::string& unit, long long count) {
  const long long perBlock = std::max<long long>(1, (4 << 20) / std::max<std::size_t>(unit.size(), 1));
  std::string block;
  for (long long i = 0; i < std::min(perBlock, count); ++i) block += unit;
  std::string out = "\x78\x01";
  const std::string segment = flushedSegment(block);
  for (long long done = 0; done + perBlock <= count; done += perBlock) out += segment;
  std::string rest;
  for (long long i = 0; i < count % perBlock; ++i) rest += unit;
  if (!rest.empty()) out += flushedSegment(rest);
  out += std::string("\x03\x00", 2);  // the last block: empty, fixed codes
  uLong adler = adler32(0, nullptr, 0);
  const uLong unitAdler = adler32(1, reinterpret_cast<const Bytef*>(unit.data()), uInt(unit.size()));
  for (long long i = 0; i < count; ++i) adler = adler32_combine(adler, unitAdler, z_off_t(unit.size()));
  put32(out, std::uint32_t(adler));
  return out;
}

enum class Body { Whole, Junk, CutShort };

// An 8-bit RGBA PNG whose header gives width x height and whose image data holds `rows` rows of that
// width in one colour (rows of 0: as many as the header gives).
inline std::string picture(int width, int height, long long rows = 0, std::uint32_t rgba = 0xff3366cc,
                           Body body = Body::Whole) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  put32(ihdr, std::uint32_t(width));
  put32(ihdr, std::uint32_t(height));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  chunk(out, "IHDR", ihdr);
  std::string row(1, '\0');
  for (int x = 0; x < width; ++x)
    for (int s = 0; s < 32; s += 8) row += char((rgba >> s) & 0xff);
  std::string data = repeatedStream(row, rows > 0 ? rows : height);
  if (body == Body::Junk) data = "these bytes are no image data";
  if (body == Body::CutShort) data.resize(data.size() / 2);
  chunk(out, "IDAT", data);
  chunk(out, "IEND", "");
  return out;
}

inline void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace testpng
