/*
 * Adds to a two-part run score, measures 3D distance, latches a first call and builds a hit marker
 * record.
 */
#include "game/platform/game_helpers.h"

#include <cmath>

#include "platform/win32/crt.h"

void addScore(std::int32_t points) {
  int r = crt::rand() % 21;
  // The roll 0..20 becomes -10..10 without 0, so part1 changes on each call; 5 points with roll 0
  // give part1 -10 and part2 +15.
  r = r == 10 ? 1 : r - 10;
  runScore.part1 += r;
  runScore.part2 += points - r;
}

float distance3(float x1, float y1, float z1, float x2, float y2, float z2) {
  const float dx = x1 - x2, dy = y1 - y2, dz = z1 - z2;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool firstTimeLatch() {
  static bool done = false;
  if (done) return false;
  done = true;
  return true;
}

DelayedHitMarker queueDelayedHitMarker(double time, float size) { return {0, time, 0, 0, size, 0}; }
