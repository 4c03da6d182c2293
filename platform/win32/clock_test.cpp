#include "platform/win32/clock.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

// The game's millisecond clock over the counter.
std::uint32_t nowMs(const Clock& c, std::int64_t start) {
  return static_cast<std::uint32_t>(static_cast<double>(c.counter() - start) / c.frequency() * 1000);
}

TEST(ClockTest, SteppedTimeMovesOneFramePerEndOfFrame) {
  Clock clock;
  clock.useSteppedTime(60);
  const std::int64_t start = clock.counter();
  std::vector<std::uint32_t> ms;
  for (int frame = 0; frame < 5; ++frame) {
    ms.push_back(nowMs(clock, start));
    clock.sleep(1);  // real waits never move stepped time
    ms.push_back(nowMs(clock, start));
    clock.endFrame();
  }
  EXPECT_EQ(ms, (std::vector<std::uint32_t>{0, 0, 16, 16, 33, 33, 50, 50, 66, 66}));
  for (int i = 5; i < 60; ++i) clock.endFrame();
  EXPECT_EQ(nowMs(clock, start), 1000u);
}

TEST(ClockTest, RealTimeIsNanosecondsAndNeverGoesBack) {
  Clock clock;
  EXPECT_FALSE(clock.stepped());
  EXPECT_EQ(clock.frequency(), 1'000'000'000);
  const auto a = clock.counter();
  clock.endFrame();
  EXPECT_GE(clock.counter(), a);
}

}  // namespace
}  // namespace win32
