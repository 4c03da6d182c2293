// Particle bursts: small particle systems drawn with two shared sprite
// drawables. Kind 0 is the death burst (a ring of sparks spiralling out from
// a glowing centre), kind 1 a flare trail steering to a target point.
#pragma once
#include <memory>
#include <vector>

#include "game/render/drawable.h"

struct BurstParticle {
  float x = 0, y = 0;
  float targetX = 0, targetY = 0;
  float vx = 0, vy = 0;  // units per second
  float age = 0;         // seconds
  bool dead = false;
  int drawable = 0;  // 0 the first drawable, 1 the second
};

// The burst kinds.
inline constexpr int kBurstDeath = 0;
inline constexpr int kBurstFlareTrail = 1;

class ParticleBurst {
 public:
  // A flare trail adds its flares at most every 50 ms.
  explicit ParticleBurst(int kind = 0) : kind(kind), spawnInterval(kind == 1 ? 50 : 0) {}
  // Makes the two drawables of the kind anew (none for another kind).
  void makeDrawables();
  // Kind 0 replaces its particles with a new burst at (x, y); kind 1 adds
  // two flares from (x, y) to the target, at most every spawn interval.
  void start(float speed, double time, float x, float y, float targetX, float targetY);
  // Advances, draws and ages the particles by dt seconds.
  void updateAndDraw(double dt);

  std::vector<BurstParticle> particles;
  int kind = 0;
  double startTime = 0, lastSpawnTime = 0, spawnInterval = 0;
  std::unique_ptr<spineDraw::GameDrawable> first, second;
  double animationClock = 0;
};

// The bursts the game keeps for its whole run (the death burst).
class ParticleBurstList {
 public:
  static void addDeathBurst();
  static void startDeathBursts(float x, float y);
  static void updateAll(double dt);
  static inline std::vector<std::unique_ptr<ParticleBurst>> bursts;
};
