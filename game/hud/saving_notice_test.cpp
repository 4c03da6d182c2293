#include "game/hud/saving_notice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/game_globals.h"
#include "game/hud/test_support.h"
#include "platform/testing/restore.h"

namespace {

// The notice as the game launches, which must not fade in with no save
// behind it: in a fresh process, since the other tests of this one leave it
// shown or fading.
TEST(SavingNoticeAtLaunchDeathTest, NothingShowsBeforeASave) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  const platform_testing::AtScopeEnd restoreStyle([&] { GTEST_FLAG_SET(death_test_style, style); });
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool hidden = false;
        {
          hud_testing::HudFolder hud(1920, 1080);
          const hud_testing::RecordedFonts fonts{0};
          noticeDisplay.layout(1920, 1080);
          gameClocks.frameStep = 20;
          for (int frame = 0; frame < 60; ++frame) noticeDisplay.draw();
          const std::size_t texts = fontSlots.activeFonts[0].plain->draws.size();
          hidden = noticeDisplay.alpha == 0 && texts == 0;
          std::fprintf(stderr, "alpha %g, texts drawn %zu\n", noticeDisplay.alpha, texts);
        }
        std::exit(hidden ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

class SavingNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    noticeDisplay.alpha = 0;
    noticeDisplay.show = false;
    noticeDisplay.fullyShown = true;  // hidden and waiting, as at launch
    noticeDisplay.layout(1920, 1080);
    gameClocks.frameStep = 20;  // 0.04 a frame
  }
  void TearDown() override { gameClocks.frameStep = 17; }
  // Frames until the notice is hidden again, each after the request.
  int framesUntilHidden(int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      noticeDisplay.draw();
      if (noticeDisplay.alpha == 0) return i;
    }
    return -1;
  }
  hud_testing::HudFolder hud{1920, 1080};
};

TEST_F(SavingNotice, TheCornerRectangle) {
  EXPECT_EQ(noticeDisplay.rect.x, 1745);
  EXPECT_EQ(noticeDisplay.rect.y, 0);
  EXPECT_EQ(noticeDisplay.rect.width, 175);
  EXPECT_EQ(noticeDisplay.rect.height, 48);
  noticeDisplay.layout(1280, 720);  // s = 2/3: left at 1163.33
  EXPECT_EQ(noticeDisplay.rect.x, 1163);
  EXPECT_EQ(noticeDisplay.rect.width, 116);
  EXPECT_EQ(noticeDisplay.rect.height, 32);
}

TEST_F(SavingNotice, AFirstFrameWithoutARequestStaysHidden) {
  noticeDisplay.request(0);
  noticeDisplay.draw();
  EXPECT_EQ(noticeDisplay.alpha, 0);
  noticeDisplay.request(1);
  noticeDisplay.draw();
  EXPECT_FLOAT_EQ(noticeDisplay.alpha, 0.04f);  // a save fades it in
}

TEST_F(SavingNotice, ASaveWithinOneFrameFadesFullyInThenOut) {
  // Started and finished before the frame: the frame sees only the end.
  noticeDisplay.request(2);
  float peak = 0;
  int frames = 0;
  for (; frames < 200; ++frames) {
    noticeDisplay.draw();
    peak = std::max(peak, noticeDisplay.alpha);
    if (noticeDisplay.alpha == 0) break;
  }
  EXPECT_GE(peak, 0.99f);
  // 25 frames up (to 1.0), 25 down: 500 ms each way.
  EXPECT_EQ(frames + 1, 50);
  const hud_testing::RecordedFonts fonts{0};
  noticeDisplay.draw();
  EXPECT_TRUE(fontSlots.activeFonts[0].plain->draws.empty());  // hidden draws nothing
  // Shown again, it draws its text.
  noticeDisplay.request(1);
  noticeDisplay.draw();
  EXPECT_EQ(fontSlots.activeFonts[0].plain->draws.size(), 1u);
}

TEST_F(SavingNotice, ASecondSaveKeepsItUp) {
  noticeDisplay.request(1);
  for (int i = 0; i < 40; ++i) noticeDisplay.draw();
  EXPECT_FLOAT_EQ(noticeDisplay.alpha, 1);
  noticeDisplay.request(2);
  noticeDisplay.draw();
  noticeDisplay.request(1);  // a second save starts while it fades
  for (int i = 0; i < 40; ++i) noticeDisplay.draw();
  EXPECT_FLOAT_EQ(noticeDisplay.alpha, 1);
  noticeDisplay.request(2);
  EXPECT_EQ(framesUntilHidden(), 26);  // one frame back to full, then 25 down
  // Nothing asked: stays hidden.
  noticeDisplay.request(0);
  noticeDisplay.draw();
  EXPECT_EQ(noticeDisplay.alpha, 0);
}

}  // namespace
