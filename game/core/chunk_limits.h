// The largest chunk the game reads: a chunk file's text, or the text a
// downloaded chunk inflates to. The editor link holds a test chunk to it
// before answering, so that a chunk the reader would refuse is refused there.
#pragma once
#include <cstddef>

inline constexpr std::size_t kMaxChunkTextBytes = std::size_t(16) << 20;
