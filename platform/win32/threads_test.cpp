/*
 * Checks a Thread's delayed start, name and stack size from within its own body, and one thread's
 * repeated entry into a CriticalSection.
 */
#include "platform/win32/threads.h"

#include <gtest/gtest.h>

#include <atomic>

namespace win32 {
namespace {

TEST(ThreadsTest, ThreadRunsOnlyOnceStartedWithItsNameAndStack) {
  std::atomic<bool> ran{false};
  std::string name;
  std::size_t stack = 0;
  Thread t(
      [&] {
        char buf[32] = {};
        pthread_getname_np(pthread_self(), buf, sizeof buf);
        name = buf;
        pthread_attr_t attr;
        pthread_getattr_np(pthread_self(), &attr);
        pthread_attr_getstacksize(&attr, &stack);
        pthread_attr_destroy(&attr);
        ran = true;
      },
      "TextureLoadThread");
  EXPECT_FALSE(ran);
  ASSERT_TRUE(t.start());
  // The join also orders the body's plain writes to name and stack before the reads below.
  t.join();
  EXPECT_TRUE(ran);
  // The 17 characters given are cut to 15.
  EXPECT_EQ(name, "TextureLoadThre");
  EXPECT_GE(stack, 8u << 20);
}

TEST(ThreadsTest, CriticalSectionsMayBeEnteredAgainByTheirOwner) {
  CriticalSection cs;
  cs.enter();
  EXPECT_TRUE(cs.tryEnter());
  cs.leave();
  cs.leave();
}

}  // namespace
}  // namespace win32
