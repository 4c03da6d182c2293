// The process clock as a test found it, put back when the guard ends: a
// test that steps the clock leaves real time (or the stepped time of an
// earlier fixture) behind for the next, however it ends.
#pragma once

#include "platform/win32/clock.h"

namespace win32::testing {

class ProcessClockRestore {
 public:
  ProcessClockRestore() : saved_(processClock().mode()) {}
  ~ProcessClockRestore() { processClock().setMode(saved_); }
  ProcessClockRestore(const ProcessClockRestore&) = delete;
  ProcessClockRestore& operator=(const ProcessClockRestore&) = delete;

 private:
  Clock::Mode saved_;
};

}  // namespace win32::testing
