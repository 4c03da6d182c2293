#pragma once
// PNG, JPEG and BMP pictures decoded into the bytes a texture lock takes: B, G, R, A for four channels,
// or one byte a pixel (the decoder's grey value) for one channel.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace d3d9 {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;  // width x height x the channels asked for, rows top to bottom
};

// channels is 4 or 1; nullopt (with the decoder's reason) when the bytes are not a picture it reads.
std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, int channels,
                                     std::string* error = nullptr);

}  // namespace d3d9
