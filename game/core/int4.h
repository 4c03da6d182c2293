#pragma once

#include <cstdint>

// A record of four integers, filled at once (the last run's record is one).
struct Int4 {
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  void set(std::int32_t a_, std::int32_t b_, std::int32_t c_, std::int32_t d_) {
    a = a_, b = b_, c = c_, d = d_;
  }
  bool operator==(const Int4&) const = default;
};
