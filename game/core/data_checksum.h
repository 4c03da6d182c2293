// The checksum that guards the run save, and the hash beneath it.
#pragma once

#include <cstddef>
#include <cstdint>

// The one-at-a-time hash of `length` bytes, starting from `start`.
std::uint32_t oneAtATimeHash(const std::uint8_t* bytes, std::size_t length, std::uint32_t start);

// The run save's writer and reader must both use this guard value.
inline constexpr std::uint16_t kDataChecksumGuard = 0x5A17;
inline constexpr std::size_t kDataChecksumMaxBytes = 1023998;

// False (out = 0) for no bytes. Otherwise the hash of the first 1,023,998
// bytes followed by the guard value (little-endian).
bool computeDataChecksum(const void* bytes, std::size_t length, std::uint32_t& out);
