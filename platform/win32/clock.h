// The one clock the game reads for its performance counter and sleeps.
// Real time normally; in headless runs it is stepped: time stands still
// within a frame and each end of frame moves it on by exactly one frame, so
// a run gives the same times on every machine.
#pragma once

#include <atomic>
#include <cstdint>

namespace win32 {

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  // From now on time moves only by endFrame, 1/framesPerSecond a frame.
  void useSteppedTime(int framesPerSecond = 60);
  bool stepped() const { return stepped_.load(std::memory_order_relaxed); }

  // Whether the clock is stepped, and where its stepped time stands: what
  // setMode needs to put the clock back as it was, real time included.
  struct Mode {
    bool stepped = false;
    std::int64_t steppedTicks = 0;
    std::int64_t steppedFrequency = 60000;
  };
  Mode mode() const;
  void setMode(const Mode& mode);

  // The performance counter: ticks of 1/frequency() seconds since an
  // arbitrary start.
  std::int64_t counter() const;
  std::int64_t frequency() const;

  // Called once per main-loop frame, at its end; moves only a stepped clock.
  void endFrame();

  // Waits for real in both modes (other threads may need the time) but never
  // moves a stepped clock.
  void sleep(std::uint32_t ms) const;

 private:
  std::atomic<bool> stepped_{false};
  std::atomic<std::int64_t> steppedTicks_{0};
  std::atomic<std::int64_t> steppedFrequency_{60000};
};

// The process-wide clock: real time until told otherwise at start-up.
Clock& processClock();

}  // namespace win32
