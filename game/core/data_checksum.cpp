#include "game/core/data_checksum.h"

#include <algorithm>

namespace {

std::uint32_t mix(std::uint32_t h, const std::uint8_t* bytes, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    h += bytes[i];
    h += h << 10;
    h ^= h >> 6;
  }
  return h;
}

std::uint32_t finish(std::uint32_t h) {
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

}  // namespace

std::uint32_t oneAtATimeHash(const std::uint8_t* bytes, std::size_t length, std::uint32_t start) {
  return finish(mix(start, bytes, length));
}

bool computeDataChecksum(const void* bytes, std::size_t length, std::uint32_t& out) {
  out = 0;
  if (!bytes || length == 0) return false;
  // The hash runs over the bytes and then the guard, the same as over a copy
  // with the guard appended, without the copy.
  const std::uint8_t guard[2] = {static_cast<std::uint8_t>(kDataChecksumGuard & 0xFF),
                                 static_cast<std::uint8_t>(kDataChecksumGuard >> 8)};
  std::uint32_t h = mix(0, static_cast<const std::uint8_t*>(bytes), std::min(length, kDataChecksumMaxBytes));
  out = finish(mix(h, guard, 2));
  return true;
}
