#include "game/hud/boss_banner.h"

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/text_tables.h"
#include "game/hud/test_support.h"
#include "game/render/ui_element.h"
#include "platform/testing/restore.h"

namespace {

class Banner : public ::testing::Test {
 protected:
  void SetUp() override {
    textTable.liveById[353] = u"Level";
    textTable.liveById[303] = u"Tempo";
    textTable.liveById[323] = u"Vazazidor";
    textTable.liveById[351] = u"Orientation";
    textTable.liveById[352] = u"Journey";
    banner.layout(1920, 1080);
    gameClocks.realClock = 100000;
  }
  void TearDown() override {
    for (int id : {353, 303, 323, 351, 352}) textTable.liveById[static_cast<std::size_t>(id)].clear();
    bossBannerTextures.releaseTextures();
    gameClocks.realClock = 0;
    currentLevel.levelNumber = -1;
    currentLevel.themeNumber = 17;
  }
  hud_testing::HudFolder hud{1920, 1080};
  BossBanner banner;
};

TEST_F(Banner, TextsByStage) {
  currentLevel.levelNumber = 4;
  banner.show(15);
  EXPECT_EQ(banner.nameText, u"Level 4\n  Tempo");
  EXPECT_EQ(banner.subtitleText, u"Vazazidor");
  banner.show(3);
  EXPECT_EQ(banner.nameText, u"BOSSNAMEGUY THE UNIMPLEMENTED");
  EXPECT_EQ(banner.subtitleText, u"MYSTERIOUS UNKNOWABLE FOE");
  banner.show(0);
  EXPECT_TRUE(banner.nameText.empty());
  EXPECT_TRUE(banner.subtitleText.empty());
  currentLevel.levelNumber = 0;
  currentLevel.themeNumber = 14;
  banner.show(12);
  EXPECT_EQ(banner.nameText, u"Orientation");
  EXPECT_EQ(banner.subtitleText, u"Journey");
  // A long boss name is cut at 100 characters.
  currentLevel.levelNumber = 2;
  textTable.liveById[303] = std::u16string(150, u'x');
  banner.show(15);
  EXPECT_EQ(banner.nameText.size(), 100u);
}

// A banner never shown has ended before the clock starts: the HUD pass, which
// draws it while the real clock is before its end, draws nothing at launch,
// and the first show starts it from the top.
TEST_F(Banner, NothingShowsBeforeTheFirstShow) {
  BossBanner fresh;
  for (double clock : {0.0, 200.0, 2999.0}) {
    SCOPED_TRACE(clock);
    EXPECT_FALSE(clock < fresh.startTime + fresh.duration);
  }
  gameClocks.realClock = 200;
  fresh.show(15);
  EXPECT_FLOAT_EQ(fresh.startTime, 200);
  EXPECT_DOUBLE_EQ(fresh.raise(200), 1);  // from out of sight
}

TEST_F(Banner, ShowingAgainWhileShownOrSliding) {
  banner.show(15);
  const float first = banner.startTime;
  EXPECT_FLOAT_EQ(first, 100000);
  EXPECT_DOUBLE_EQ(banner.raise(gameClocks.realClock), 1);
  EXPECT_DOUBLE_EQ(banner.raise(gameClocks.realClock + 250), 0.25);
  EXPECT_DOUBLE_EQ(banner.raise(gameClocks.realClock + 1500), 0);
  // While sliding in: unchanged.
  gameClocks.realClock += 300;
  banner.show(15);
  EXPECT_FLOAT_EQ(banner.startTime, first);
  // While fully shown: another whole 3000 ms in place.
  gameClocks.realClock = first + 2000;
  banner.show(15);
  EXPECT_FLOAT_EQ(banner.startTime, static_cast<float>(gameClocks.realClock - 500));
  EXPECT_DOUBLE_EQ(banner.raise(gameClocks.realClock), 0);
  EXPECT_DOUBLE_EQ(banner.raise(gameClocks.realClock + 2000), 0);  // 2500 in: still in place
  // While sliding out: it turns back at the same height.
  const double out = banner.startTime + 2900;  // 100 ms before the end
  const double height = banner.raise(out);
  gameClocks.realClock = out;
  banner.show(15);
  EXPECT_NEAR(banner.raise(gameClocks.realClock), height, 1e-3);
  EXPECT_LT(banner.raise(gameClocks.realClock + 50), height);  // coming down again
  // Long after: from the top.
  gameClocks.realClock += 10000;
  banner.show(15);
  EXPECT_FLOAT_EQ(banner.startTime, static_cast<float>(gameClocks.realClock));
}

TEST_F(Banner, TheLayoutAt1080Lines) {
  const platform_testing::AtScopeEnd cleanUp([&] { textEffects.uiOffsetY = 0; });
  const auto frame = hud_testing::meshBounds(banner.frameMesh.get());
  EXPECT_NEAR(frame.x0, 718.35f, 1e-3);
  EXPECT_NEAR(frame.x1, 1201.65f, 1e-3);
  EXPECT_NEAR(frame.y0, 49.5f, 1e-3);
  EXPECT_NEAR(frame.y1, 274.5f, 1e-3);
  const auto portrait = hud_testing::meshBounds(banner.portraitMesh.get());
  EXPECT_NEAR(portrait.x0, 960 + 153.45f - 82.8f, 1e-3);
  EXPECT_NEAR(portrait.x1, 960 + 153.45f + 82.8f, 1e-3);
  EXPECT_EQ(banner.nameRect.x, 699);  // 960 - 261
  EXPECT_EQ(banner.nameRect.y, 80);   // 162 - 81.9
  EXPECT_EQ(banner.nameRect.width, 356);
  EXPECT_EQ(banner.nameRect.height, 72);
  EXPECT_EQ(banner.subtitleRect.y, 164);
  EXPECT_EQ(banner.subtitleRect.height, 70);
  // The draw leaves the menu slide's offset as it found it.
  textEffects.uiOffsetY = 7;
  banner.show(15);
  banner.draw(gameClocks.realClock + 100);
  EXPECT_FLOAT_EQ(textEffects.uiOffsetY, 7);
}

}  // namespace
