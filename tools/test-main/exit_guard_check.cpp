// Tests of the test programs' main, run by ctest one at a time.
#include <gtest/gtest.h>

#include <cstdlib>

// Leaves the process with code 0 before its checks: the guard must fail the
// program and name the test.
TEST(ExitGuardCheck, EndsTheProcessMidTest) {
  std::exit(0);
  FAIL() << "not reached";
}

// A death test's child ends inside its test on purpose and keeps its code.
TEST(ExitGuardCheck, ADeathTestChildMayExit) { EXPECT_EXIT(std::exit(3), testing::ExitedWithCode(3), ""); }
