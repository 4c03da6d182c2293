#include "platform/win32/clock.h"

#include <gtest/gtest.h>

#include "platform/win32/clock_restore.h"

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

// A mode taken from a clock puts it back as it was, stepped time and its
// rate included, and a real-time mode takes a stepped clock back to real time.
TEST(ClockTest, ASavedModePutsTheClockBack) {
  Clock clock;
  const Clock::Mode real = clock.mode();
  clock.useSteppedTime(30);
  for (int i = 0; i < 3; ++i) clock.endFrame();
  const Clock::Mode stepped = clock.mode();
  clock.useSteppedTime(60);
  clock.setMode(stepped);
  EXPECT_TRUE(clock.stepped());
  EXPECT_EQ(clock.counter(), 3000);
  EXPECT_EQ(clock.frequency(), 30000);
  clock.setMode(real);
  EXPECT_FALSE(clock.stepped());
  EXPECT_EQ(clock.frequency(), 1'000'000'000);
  const auto a = clock.counter();
  clock.endFrame();  // real time is not moved by frames, nor held back by them
  EXPECT_GT(a, 3000);
  EXPECT_GE(clock.counter(), a);
}

// The process clock's guard ends a stepped mode a test began, and restores
// the stepped time of a fixture around it.
TEST(ClockTest, TheProcessClockGuardPutsBackWhatItFound) {
  const Clock::Mode before = processClock().mode();
  {
    testing::ProcessClockRestore outer;
    processClock().setMode({});  // real time, whatever ran before
    {
      testing::ProcessClockRestore guard;
      processClock().useSteppedTime(60);
      processClock().endFrame();
    }
    EXPECT_FALSE(processClock().stepped());
    processClock().useSteppedTime(100);
    processClock().endFrame();
    {
      testing::ProcessClockRestore guard;
      processClock().useSteppedTime(60);
    }
    EXPECT_TRUE(processClock().stepped());
    EXPECT_EQ(processClock().counter(), 1000);
    EXPECT_EQ(processClock().frequency(), 100000);
  }
  EXPECT_EQ(processClock().stepped(), before.stepped);
  EXPECT_EQ(processClock().mode().steppedTicks, before.steppedTicks);
}

}  // namespace
}  // namespace win32
