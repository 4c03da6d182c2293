// Presenting into an SDL window (the dummy video driver in CI).

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/d3d9/device.h"
#include "platform/raster/pool.h"
#include "platform/testing/restore.h"

namespace d3d9 {
namespace {

// Presents that do not wait: these tests are about pixels.
struct NoWaitClock final : PresentClock {
  std::int64_t now() override { return 0; }
  void sleepUntil(std::int64_t) override {}
} noWait;

TEST(WindowPresentTest, PresentCopiesTheBackBufferToTheWindow) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* w = SDL_CreateWindow("t", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
  const platform_testing::AtScopeEnd cleanUp([&] {
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  });
  ASSERT_TRUE(w) << SDL_GetError();
  {
    auto d = Device::create({8, 8, WindowMode::windowed, w});
    ASSERT_TRUE(d);
    d->setPresentClock(&noWait);
    d->clear(kClearTarget, 0x00FF8000u, 1, 0);
    ASSERT_EQ(d->present(), Result::ok);
    SDL_Surface* s = SDL_GetWindowSurface(w);
    ASSERT_TRUE(s);
    ASSERT_EQ(SDL_LockSurface(s), 0);
    Uint32 px = 0;
    std::memcpy(&px, static_cast<const Uint8*>(s->pixels) + s->pitch * 3 + 4 * 3, 4);
    SDL_UnlockSurface(s);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(d->presentedFrame().at(3, 3), raster::rgba(255, 128, 0, 255));
  }
}

// Every pixel of a frame drawn in bands on several threads reaches the window as it was drawn, opaque,
// whatever its alpha: at a width of whole groups of four pixels and at one whose rows end (and, in the
// window, may start) between them.
TEST(WindowPresentTest, EveryPixelOfAWideFrameReachesTheWindow) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const platform_testing::AtScopeEnd video([] { SDL_QuitSubSystem(SDL_INIT_VIDEO); });
  const platform_testing::AtScopeEnd threads([] { raster::set_worker_threads(0); });
  raster::set_worker_threads(8);
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{320, 200}, Size{323, 61}}) {
    const int kW = size.w, kH = size.h;
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    const platform_testing::AtScopeEnd cleanUp([&] { SDL_DestroyWindow(w); });
    ASSERT_TRUE(w) << SDL_GetError();
    auto d = Device::create({kW, kH, WindowMode::windowed, w});
    ASSERT_TRUE(d);
    d->setPresentClock(&noWait);
    raster::Image& back = *d->backBuffer()->image();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        back.at(x, y) =
            raster::rgba(std::uint8_t(x), std::uint8_t(y), std::uint8_t(x * 7 + y * 3), std::uint8_t(x ^ y));
    ASSERT_EQ(d->present(), Result::ok);
    SDL_Surface* s = SDL_GetWindowSurface(w);
    ASSERT_TRUE(s);
    ASSERT_EQ(SDL_LockSurface(s), 0);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Uint32 px = 0;
        std::memcpy(&px, static_cast<const Uint8*>(s->pixels) + s->pitch * y + 4 * x, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(px, s->format, &r, &g, &b);
        const raster::Pixel want = back.at(x, y) | 0xFF000000u;
        if (raster::rgba(r, g, b) != want || d->presentedFrame().at(x, y) != want) ++wrong;
      }
    SDL_UnlockSurface(s);
    EXPECT_EQ(wrong, 0) << kW << "x" << kH;
  }
}

// A window of another shape than the frame shows the frame whole in its own shape, as large as the
// window holds and centred, with black round it: a round coin stays round, not stretched to an oval.
TEST(WindowPresentTest, AFrameKeepsItsShapeInAWindowOfAnotherShape) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const platform_testing::AtScopeEnd video([] { SDL_QuitSubSystem(SDL_INIT_VIDEO); });
  struct Case {
    int windowW, windowH;
    int frameX, frameY, frameW, frameH;  // where the frame lands in the window
  };
  // A 32 by 18 frame (16:9) in a square window, a wide one and a larger tall one.
  for (const Case c :
       {Case{32, 32, 0, 7, 32, 18}, Case{64, 18, 16, 0, 32, 18}, Case{64, 72, 0, 18, 64, 36}}) {
    SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, c.windowW, c.windowH, SDL_WINDOW_HIDDEN);
    const platform_testing::AtScopeEnd cleanUp([&] { SDL_DestroyWindow(w); });
    ASSERT_TRUE(w) << SDL_GetError();
    auto d = Device::create({32, 18, WindowMode::windowed, w});
    ASSERT_TRUE(d);
    d->setPresentClock(&noWait);
    d->clear(kClearTarget, 0x00FF8000u, 1, 0);
    ASSERT_EQ(d->present(), Result::ok);
    SDL_Surface* s = SDL_GetWindowSurface(w);
    ASSERT_TRUE(s);
    ASSERT_EQ(SDL_LockSurface(s), 0);
    int wrong = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint32 px = 0;
        std::memcpy(&px, static_cast<const Uint8*>(s->pixels) + s->pitch * y + 4 * x, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(px, s->format, &r, &g, &b);
        const bool inFrame =
            x >= c.frameX && x < c.frameX + c.frameW && y >= c.frameY && y < c.frameY + c.frameH;
        const bool ok = inFrame ? r == 255 && g == 128 && b == 0 : r == 0 && g == 0 && b == 0;
        if (!ok) ++wrong;
      }
    SDL_UnlockSurface(s);
    EXPECT_EQ(wrong, 0);
  }
}

// A clock that moves only when a test steps it or a present sleeps, and records the sleeps.
struct SteppedClock final : PresentClock {
  std::int64_t t = 5'000'000'000;
  std::vector<std::int64_t> sleeps;
  int reads = 0;
  std::int64_t now() override {
    ++reads;
    return t;
  }
  void sleepUntil(std::int64_t ns) override {
    sleeps.push_back(ns);
    t = std::max(t, ns);
  }
};

class PacedPresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("t", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window = nullptr;
};

// The frame rate comes from presenting: a present to a window sleeps until one display interval after
// the last one's turn, once; a frame that comes late is shown at once and the next ones catch up, and
// one far behind starts the count again.
TEST_F(PacedPresentTest, APresentKeepsOneFrameAnInterval) {
  SteppedClock clock;
  auto d = Device::create({16, 16, WindowMode::windowed, window});
  ASSERT_TRUE(d);
  d->setPresentClock(&clock);
  const std::int64_t P = d->presentInterval(), S = clock.t;
  EXPECT_EQ(P, 1'000'000'000 / 60);  // the dummy display's 60 a second
  constexpr std::int64_t kMs = 1'000'000, kNone = -1;
  struct Frame {
    std::int64_t workMs;  // before its present
    std::int64_t sleepsUntil;
  };
  const Frame frames[] = {
      {0, kNone},  // the first is shown at once
      {5, S + P},  // quick frames wait for their turn
      {16, S + 2 * P},
      {20, kNone},     // late by 3 ms: at once
      {1, S + 4 * P},  // and the next is back on the count
      {40, kNone},     // late by 23 ms, and the next by 8: both at once
      {1, kNone},
      {1, S + 7 * P},
      {100, kNone},  // a stall: the count starts again from here
      {1, S + 7 * P + 100 * kMs + P},
  };
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    clock.t += frames[i].workMs * kMs;
    const std::size_t sleeps = clock.sleeps.size();
    const int reads = clock.reads;
    ASSERT_EQ(d->present(), Result::ok);
    if (frames[i].sleepsUntil == kNone) {
      EXPECT_EQ(clock.sleeps.size(), sleeps);
    } else {
      ASSERT_EQ(clock.sleeps.size(), sleeps + 1);
      EXPECT_EQ(clock.sleeps.back(), frames[i].sleepsUntil);
    }
    EXPECT_LE(clock.reads - reads, 2);  // a sleep, not a loop on the clock
  }
}

// Full screen without vertical sync presents at once; so does a device without a window, whose
// frames are kept in memory (the headless game steps its own clock).
TEST_F(PacedPresentTest, NoWaitWithoutVerticalSyncOrWithoutAWindow) {
  for (const PresentParameters params : {PresentParameters{16, 16, WindowMode::fullscreenImmediate, window},
                                         PresentParameters{16, 16, WindowMode::windowed, nullptr}}) {
    SteppedClock clock;
    auto d = Device::create(params);
    ASSERT_TRUE(d);
    d->setPresentClock(&clock);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(d->present(), Result::ok);
    EXPECT_TRUE(clock.sleeps.empty());
  }
  // A device reset into the synchronised modes waits again.
  SteppedClock clock;
  auto d = Device::create({16, 16, WindowMode::fullscreenImmediate, window});
  ASSERT_TRUE(d);
  d->setPresentClock(&clock);
  ASSERT_EQ(d->reset({16, 16, WindowMode::fullscreenVsync, window}), Result::ok);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(d->present(), Result::ok);
  EXPECT_EQ(clock.sleeps.size(), 2u);
}

}  // namespace
}  // namespace d3d9
