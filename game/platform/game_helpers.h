// Small operations shared by the world update, the render pass and the
// co-op messages.
#pragma once
#include <cstdint>

struct RunScore {
  std::int32_t part1 = 0, part2 = 0, base = 0;
  std::int32_t value() const { return part1 + part2 - base; }
};
inline RunScore runScore;

// Adds points to the run score, split between its two parts at random.
void addScore(std::int32_t points);
float distance3(float x1, float y1, float z1, float x2, float y2, float z2);
// True on its first call in the process only.
bool firstTimeLatch();

struct Int4 {
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  void set(std::int32_t a_, std::int32_t b_, std::int32_t c_, std::int32_t d_) {
    a = a_, b = b_, c = c_, d = d_;
  }
};

struct DelayedHitMarker {
  std::int32_t kind = 0;
  double time = 0;
  std::int32_t x = 0, y = 0;
  float size = 0;
  std::int32_t flags = 0;
};
DelayedHitMarker queueDelayedHitMarker(double time, float size);
