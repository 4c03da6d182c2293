#include "game/run/run_score.h"

#include "platform/win32/crt.h"

void addScore(std::int32_t points) {
  int r = crt::rand() % 21;
  r = r == 10 ? 1 : r - 10;
  runScore.part1 += r;
  runScore.part2 += points - r;
}
