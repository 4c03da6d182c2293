// What the stand-ins of one theme's background and foreground pieces need:
// frame counts (at least), sprite sizes and the English texts of their keys.
#pragma once
#include <span>
#include <utility>

namespace bgfg {

struct FrameCount {
  int sprite, frames;
};
struct SpriteSize {
  int sprite, width, height;
};
using Text = std::pair<const char*, const char*>;

struct StandIns {
  std::span<const FrameCount> frames;
  std::span<const SpriteSize> sizes;
  std::span<const Text> texts;
};

}  // namespace bgfg
