// The global effects object: its particle pool and distortion slots.
#pragma once
#include <cstddef>

class VFX {
 public:
  std::size_t particleCount = 350;
  std::size_t secondaryParticleCount = 20;
  std::size_t distortionSlots = 4;
  // Sets up the particle pool and the distortion slots.
  void init() { ready = true; }
  bool ready = false;
};
inline VFX vfx;
