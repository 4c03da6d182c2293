#pragma once
// The process's peak resident memory, started over from the present, for the tests and benchmarks that
// bound what a call costs. Where the system keeps the reset from us (a read-only /proc, a kernel without
// it) the peak is the process's lifetime peak, which says nothing about one call: the callers must know.

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace platform_testing {

inline constexpr const char* kClearRefs = "/proc/self/clear_refs";

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 where it is not there.
inline long long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string word;
  while (in >> word)
    if (word == field) {
      long long kb = 0;
      in >> kb;
      return kb;
    }
  return -1;
}

// Starts the peak (VmHWM) over from the memory now resident. True only where the write went through and
// the peak now is the present (within what the next few allocations may add).
inline bool resetPeakMemory(const char* clearRefs = kClearRefs) {
  const int fd = ::open(clearRefs, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, "5", 1) == 1;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) return false;
  const long long peak = statusKb("VmHWM:"), resident = statusKb("VmRSS:");
  return peak >= 0 && resident >= 0 && peak - resident < 2048;
}

// How far the resident memory rose above what the process held before the call (kB); none where the
// peak could not be started over (the call still runs).
inline std::optional<long long> peakGrowthKb(const std::function<void()>& call,
                                             const char* clearRefs = kClearRefs) {
  const bool reset = resetPeakMemory(clearRefs);
  const long long before = statusKb("VmRSS:");
  call();
  if (!reset) return std::nullopt;
  return statusKb("VmHWM:") - before;
}

}  // namespace platform_testing
