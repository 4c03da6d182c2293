// The game's sound table and music table: the event path each number plays
// (null where a number has none).
#pragma once

#include <array>

namespace sound_tables {

inline constexpr int kSoundCount = 578;
inline constexpr int kMusicCount = 45;

extern const std::array<const char*, kSoundCount> kSoundPaths;
extern const std::array<const char*, kMusicCount> kMusicPaths;

}  // namespace sound_tables
