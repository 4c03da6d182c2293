#include "platform/testing/peak_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A reset the system refuses must say so, whether the file does not open or takes no bytes: a peak
// that was never started over is the lifetime peak and would fail the bounds of every later call.
TEST(PeakMemory, ARefusedResetIsReportedAndLeavesNoPeak) {
  const std::string missing =
      (std::filesystem::temp_directory_path() / "no-such-folder-here" / "clear_refs").string();
  const struct {
    const char* what;
    const char* file;
  } rows[] = {
      {"a file that does not open", missing.c_str()},
      {"a file that opens but takes no bytes", "/dev/full"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FALSE(platform_testing::resetPeakMemory(row.file));
    int calls = 0;
    EXPECT_FALSE(platform_testing::peakGrowthKb([&] { ++calls; }, row.file));
    EXPECT_EQ(calls, 1) << "the call runs all the same";
  }
}

// Where the reset goes through, the peak is what the call itself added.
TEST(PeakMemory, AResetPeakCountsTheCallsOwnMemory) {
  if (!platform_testing::resetPeakMemory())
    GTEST_SKIP() << "this system keeps the peak from being started over";
  const std::size_t bytes = std::size_t(64) << 20;
  const std::optional<long long> peak = platform_testing::peakGrowthKb([&] {
    std::string held(bytes, 'x');  // every page touched
    volatile char last = held.back();
    (void)last;
  });
  ASSERT_TRUE(peak);
  EXPECT_GE(*peak, 60 * 1024);
  EXPECT_LT(*peak, 96 * 1024);
}

}  // namespace
