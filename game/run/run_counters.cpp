#include "game/run/run_counters.h"

#include "platform/win32/crt.h"

void MaskedCounter::set(std::int32_t value) {
  base_ = static_cast<std::uint32_t>(crt::rand() % 10000);
  masked_ = base_ + static_cast<std::uint32_t>(value);
}

namespace {
std::array<MaskedCounter, 6> initialCounters() {
  std::array<MaskedCounter, 6> counters;
  for (auto& c : counters) c.set(0);
  return counters;
}
}  // namespace

std::array<MaskedCounter, 6> runCounters = initialCounters();

void addCurrency(std::int32_t amount) {
  runCounters[4].add(amount);
  runCounters[5].add(amount);
}
