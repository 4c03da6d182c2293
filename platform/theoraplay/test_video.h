// Writes small Theora videos of known colours for the tests: one solid
// colour a frame, no sound.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace theoraplay {

struct Rgb {
  std::uint8_t r, g, b;
};
// The video's colour as its planes hold it: full-range YCbCr, as the
// cutscene technique turns it back.
struct Yuv {
  std::uint8_t y, u, v;
};
Yuv toYuv(Rgb c);

// One frame per colour at `fps` frames a second; false when it cannot be
// written.
bool writeTestVideo(const std::filesystem::path& path, int width, int height, const std::vector<Rgb>& frames,
                    int fps = 30);

}  // namespace theoraplay
