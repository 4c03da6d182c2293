// Presenting into an SDL window (the dummy video driver in CI).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3d9/device.h"
#include "platform/testing/restore.h"

namespace d3d9 {
namespace {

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

}  // namespace
}  // namespace d3d9
