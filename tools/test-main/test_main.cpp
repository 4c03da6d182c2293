// The test programs' main. A test that ends its process (an exit() deep in
// the code under test) would otherwise leave with the code it was given, and
// ctest would count a test whose checks never ran as passed: such an exit
// fails the program here, naming the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A plain buffer: the exit handler may run after static strings are gone.
char runningTest[512];

class ExitGuard : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& info) override {
    std::snprintf(runningTest, sizeof runningTest, "%s.%s", info.test_suite_name(), info.name());
  }
  void OnTestEnd(const testing::TestInfo&) override { runningTest[0] = '\0'; }
};

void failAnExitInsideATest() {
  // A death test's child is meant to end inside its test.
  if (runningTest[0] == '\0' || testing::internal::InDeathTestChild()) return;
  std::fprintf(stderr, "\n%s ended the test process before the test finished\n", runningTest);
  std::fflush(stderr);
  _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ExitGuard);
  std::atexit(failAnExitInsideATest);
  return RUN_ALL_TESTS();
}
