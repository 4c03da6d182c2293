// The start-up's window retry, run in this process on a copy of the data set.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/platform/game_main.h"
#include "game/platform/log.h"
#include "game/platform/test_support.h"
#include "game/render/render_context.h"
#include "game/saves/saves.h"
#include "platform/win32/clock.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window.h"

namespace {
namespace fs = std::filesystem;
using win32::testing::TestFolder;

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* part : {"data", "img", "snd", "tmx", "Mont-Bold.ttf", "Mont-Heavy.ttf",
                             "Mont-Regular.ttf", "SourceHanSans-Medium.ttc"})
      fs::copy(fs::path(ZARN_GAME_DIR) / part, game.game() / part, fs::copy_options::recursive);
    platform = nullptr;
    ASSERT_TRUE(win32::startVideo(true));
    win32::processClock().useSteppedTime(60);
    openLogs(game.game());
  }
  void TearDown() override {
    closeLogs();
    win32::stopVideo();
  }
  std::string log() { return TestFolder::read(game.game() / "log.txt"); }

  zarn::testing::GameFolder game;
};

TEST_F(StartUp, AFailedWindowIsRetriedOnceAsBorderless) {
  options = {};
  RenderContext_DX9::failNextInits(1);
  EXPECT_EQ(runGame("zarn -fmodliveupdate", {true, 3}), 0);
  EXPECT_EQ(options.windowMode, 1);
  EXPECT_EQ(options.windowModeShown, 1);
  EXPECT_TRUE(options.exclusiveModeFailed);
  EXPECT_TRUE(soundLiveUpdate);
  closeLogs();
  const std::string text = log();
  const auto result = text.find("INITSEQ CV RESULT 0");
  ASSERT_NE(result, std::string::npos);
  EXPECT_NE(text.find("INITSEQ CV SUCCESS", result), std::string::npos);
  EXPECT_EQ(platform, nullptr);
}

TEST_F(StartUp, ASecondWindowFailureEndsWithTheD3DBox) {
  EXPECT_EXIT(
      {
        options = {};
        RenderContext_DX9::failNextInits(2);
        runGame("", {true, 3});
      },
      ::testing::ExitedWithCode(0), "MSGBOX D3D Error \\| d3d->createDevice failed. Kelt will now exit :\\(");
  const std::string text = log();
  EXPECT_NE(text.find("ERROR: cDevice2 failed -- fullscreen mode is 1 -- exiting"), std::string::npos);
  EXPECT_NE(text.find("Exit game called."), std::string::npos);
}

}  // namespace
