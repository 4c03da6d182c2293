// Effects as start-up uses them: the texture size table of "data/dims.bin"
// (per texture a name line and a line with its width and height), the
// effect spawners' context, the particle bursts and the full-screen quad.
#pragma once
#include <map>
#include <string>
#include <utility>

// Lower-cased texture path -> width, height.
inline std::map<std::string, std::pair<float, float>> textureDimsTable;
// An unreadable file leaves the table empty.
void readTextureDims(const std::string& path);

struct EffectSpawners {
  static inline void* objects = nullptr;
  static inline void* session = nullptr;
};

class ParticleBursts {
 public:
  static void layout(int, int) {}
};

class FullscreenQuad {
 public:
  static void create() {}
};
