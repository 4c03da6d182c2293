#include "game/run/run_score.h"

#include <algorithm>
#include <limits>

#include "platform/win32/crt.h"

namespace {
std::int32_t heldTo32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

std::int32_t RunScore::value() const { return heldTo32(std::int64_t{part1} + part2 - base); }

void addScore(std::int32_t points) {
  int r = crt::rand() % 21;
  r = r == 10 ? 1 : r - 10;
  // The total stays a score the game can hold, whatever is added (a peer's
  // line adds what it likes): past the range it stops at its end.
  const std::int64_t total = std::int64_t{runScore.part1} + runScore.part2 - runScore.base;
  const std::int64_t next = heldTo32(total + points);
  runScore.part1 = heldTo32(std::int64_t{runScore.part1} + r);
  runScore.part2 = heldTo32(next + runScore.base - runScore.part1);
  // At the range's end the first part takes what the second could not.
  runScore.part1 = heldTo32(next + runScore.base - runScore.part2);
}
