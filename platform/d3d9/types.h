#pragma once
// Small value types shared by the device, its resources and the effect.

#include <array>
#include <cstdint>

namespace d3d9 {

// What a device call answers. `deviceLost`: the device is lost and cannot be reset yet;
// `deviceNotReset`: it is lost and can be reset now.
enum class Result : std::uint8_t { ok, invalidCall, deviceLost, deviceNotReset, outOfMemory };

// Pixel formats. Colours of 32-bit formats are B, G, R, A bytes in memory (what a lock gives).
enum class Format : std::uint8_t { a8r8g8b8, x8r8g8b8, a8, dxt1, dxt3, dxt5, d16, d24s8 };

constexpr bool isCompressed(Format f) { return f == Format::dxt1 || f == Format::dxt3 || f == Format::dxt5; }
constexpr bool isDepth(Format f) { return f == Format::d16 || f == Format::d24s8; }

// Where a resource lives. Default-pool resources lose their pixels with the device and must be
// released before a reset; managed ones survive it.
enum class Pool : std::uint8_t { managed, defaultPool };

// Texture usage flags.
enum Usage : std::uint32_t {
  kUsageNone = 0,
  kUsageRenderTarget = 1,
  kUsageDynamic = 2,
  kUsageAutoGenMips = 4
};

// Window modes: 0 window with a frame, 1 borderless window over the desktop, 2 full screen with
// vertical sync, 3 full screen presenting at once.
enum class WindowMode : std::uint8_t {
  windowed = 0,
  borderless = 1,
  fullscreenVsync = 2,
  fullscreenImmediate = 3
};

// Clear flags (bits may be combined).
enum ClearFlags : std::uint32_t { kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4 };

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  float minZ = 0, maxZ = 1;
};

// 4 x 4 floats, row-major, used with row vectors (translation in elements 12, 13, 14).
using Matrix = std::array<float, 16>;

constexpr Matrix identityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

constexpr Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a[r * 4 + k] * b[k * 4 + c];
      out[r * 4 + c] = s;
    }
  return out;
}

// The one vertex layout of every mesh: position, normal, one texture coordinate (32 bytes).
struct Vertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 32);

// Sampler state of one sampler slot.
enum class Filter : std::uint8_t { point, linear };
enum class Address : std::uint8_t { clamp, wrap };
struct SamplerState {
  Filter filter = Filter::point;
  Address address = Address::clamp;
  friend constexpr bool operator==(const SamplerState&, const SamplerState&) = default;
};

}  // namespace d3d9
