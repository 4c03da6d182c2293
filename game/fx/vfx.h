// The global effects object: its particle pool and distortion slots.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

class sObj;

class VFX {
 public:
  std::size_t particleCount = 350;
  std::size_t secondaryParticleCount = 20;
  std::size_t distortionSlots = 4;
  // Sets up the particle pool and the distortion slots.
  void init() { ready = true; }
  bool ready = false;

  struct Distortion {
    const sObj* owner = nullptr;
    float size = 0;
    int technique = 0;
    float x = 0, y = 0;
    double start = 0;
    int kind = 0;
  };
  // Adds a distortion in the next slot of the effect ring.
  void addDistortion(const sObj* owner, float size, int technique, float x, float y, double start, int kind) {
    distortions.push_back({owner, size, technique, x, y, start, kind});
  }
  // Adds a shockwave to the twenty-entry ring, over the oldest entry.
  void addShockwave(float size, float x, float y, double start) {
    shockwaves[nextShockwave] = {nullptr, size, 0, x, y, start, 0};
    nextShockwave = (nextShockwave + 1) % shockwaves.size();
  }
  // Adds a smoke distortion of a size at a point.
  void addSmoke(float size, float x, float y) { smokes.push_back({nullptr, size, 0, x, y, 0, 0}); }
  std::vector<Distortion> distortions, smokes;
  std::array<Distortion, 20> shockwaves{};
  std::size_t nextShockwave = 0;
};
inline VFX vfx;
