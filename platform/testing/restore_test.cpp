/*
 * Checks that the scope guards act when a fatal assertion returns early from the guarded block.
 * EXPECT_FATAL_FAILURE catches the deliberate failure, and the globals are then examined from
 * outside the block.
 */
#include "platform/testing/restore.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Globals, as the guarded state is: a fatal-failure check may only name
// what outlives its statement.
int number = 1;
std::string text = "kept";
std::vector<int*> pointers;
int cleanUps = 0;

TEST(Restore, PutsEveryVariableBackWhenAnAssertEndsTheTestEarly) {
  EXPECT_FATAL_FAILURE(
      {
        platform_testing::Restore keep(number, text, pointers);
        static int local = 0;
        number = 7;
        text = "changed";
        pointers.push_back(&local);
        ASSERT_TRUE(false);
      },
      "");
  EXPECT_EQ(number, 1);
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(pointers.empty());
}

TEST(AtScopeEnd, RunsOnceWhenAnAssertEndsTheTestEarly) {
  // Zeroed so that a repeated run in the same process counts from 0 again.
  cleanUps = 0;
  EXPECT_FATAL_FAILURE(
      {
        platform_testing::AtScopeEnd cleanUp([] { ++cleanUps; });
        ASSERT_TRUE(false);
      },
      "");
  EXPECT_EQ(cleanUps, 1);
}

}  // namespace
