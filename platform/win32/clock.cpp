/*
 * Serves time either from the system's monotonic clock in nanoseconds or from a tick count that
 * only endFrame advances. counter and frequency both follow the stepped flag, so a caller that
 * divides one by the other gets seconds in either mode.
 */
#include "platform/win32/clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace win32 {

namespace {
// Stepped time counts 1000 ticks a frame, so 60 frames a second keep
// 1000/60 ms exactly and the millisecond clock moves by 16 or 17.
constexpr std::int64_t kTicksPerFrame = 1000;
}  // namespace

void Clock::useSteppedTime(int framesPerSecond) {
  // A rate of zero or less falls back to 60, which keeps the frequency above zero for callers that
  // divide by it. At 60 it is 60000, so one frame of 1000 ticks lasts 16.67 ms.
  steppedFrequency_.store(kTicksPerFrame * (framesPerSecond > 0 ? framesPerSecond : 60));
  steppedTicks_.store(0);
  stepped_.store(true);
}

Clock::Mode Clock::mode() const { return {stepped(), steppedTicks_.load(), steppedFrequency_.load()}; }

void Clock::setMode(const Mode& mode) {
  steppedFrequency_.store(mode.steppedFrequency);
  steppedTicks_.store(mode.steppedTicks);
  stepped_.store(mode.stepped);
}

std::int64_t Clock::counter() const {
  if (stepped()) return steppedTicks_.load(std::memory_order_relaxed);
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::int64_t Clock::frequency() const {
  return stepped() ? steppedFrequency_.load(std::memory_order_relaxed) : 1'000'000'000;
}

void Clock::endFrame() {
  if (stepped()) steppedTicks_.fetch_add(kTicksPerFrame, std::memory_order_relaxed);
}

void Clock::sleep(std::uint32_t ms) const {
  if (ms == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock& processClock() {
  static Clock clock;
  return clock;
}

}  // namespace win32
