#include "game/frame/render_frame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/post_process.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "platform/d3d9/device.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/win32/files.h"

namespace {

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    screenWidth = 160, screenHeight = 90;
    rc = &game.testPlatform().useContext(160, 90);
    GameGlobals::layoutScreen();
    PostProcess::init();
    PostProcess::buildGrid(160, 90);
    PostProcess::createTargets(160, 90);
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    recordFrameSteps = true;
    drawState = {};
  }
  void TearDown() override {
    recordFrameSteps = false;
    renderBlocked = frameFrozen = false;
    options.postEffects = 2;
    PostProcess::releaseTargets();
    PostProcess::grid.reset();
    spineDraw::drawBatches.clear();
    loader->stop();
    textureLoader = nullptr;
    screenWidth = 1280, screenHeight = 800;
    GameGlobals::layoutScreen();
  }
  render_testing::RenderFolder game;
  RenderContext_DX9* rc = nullptr;
  std::unique_ptr<TextureLoader> loader;
};

TEST_F(Frame, StepsRunInTheGamesDrawOrder) {
  using S = std::vector<std::string>;
  // Level stage 12 (no level): the world effects come in front of the units.
  const S world = {"begin scene",   "background",    "back layers", "bullets behind",
                   "units",         "effects front", "players",     "front objects",
                   "bullets front", "front layer",   "post stage"};
  options.postEffects = 0;
  EXPECT_TRUE(renderFrame());
  S expected = world;
  expected.insert(expected.end(), {"hud", "version overlay", "end scene", "present"});
  EXPECT_EQ(frameSteps, expected);
  options.postEffects = 2;
  EXPECT_TRUE(renderFrame());
  expected = S{"post setup"};
  expected.insert(expected.end(), world.begin(), world.end());
  expected.insert(expected.end(), {"post chain", "hud", "version overlay", "end scene", "present"});
  EXPECT_EQ(frameSteps, expected);
  EXPECT_EQ(PostProcess::currentTarget, PostProcess::kBackBuffer);
}

TEST_F(Frame, ABlockedFrameTouchesNothingAndAFrozenOneStillPresents) {
  const int presents = rc->device()->presentCount();
  renderBlocked = true;
  EXPECT_TRUE(renderFrame());
  EXPECT_EQ(rc->device()->presentCount(), presents);
  EXPECT_TRUE(frameSteps.empty());
  renderBlocked = false;
  frameFrozen = true;
  const int frames = renderFrameCounter;
  EXPECT_TRUE(renderFrame());
  EXPECT_EQ(frameSteps, std::vector<std::string>{"present"});
  EXPECT_EQ(rc->device()->presentCount(), presents + 1);
  EXPECT_EQ(renderFrameCounter, frames + 1);
  rc->device()->loseDevice();
  frameFrozen = false;
  EXPECT_FALSE(renderFrame());
}

TEST_F(Frame, AHeadlessFrameOfASmallSceneGoesToAPicture) {
  options.postEffects = 0;
  std::filesystem::create_directories("data/spriteexports");
  ASSERT_TRUE(win32::writeTextFile("data/spriteexports/box.xml",
                                   "<TextureAtlas><SubTexture name=\"box_idle_0000.png\" x=\"0\" y=\"0\" "
                                   "width=\"32\" height=\"32\"/></TextureAtlas>"));
  ASSERT_TRUE(
      raster::save_png(raster::Image(32, 32, raster::rgba(250, 200, 0)), "data/spriteexports/box.png"));
  spineDraw::SpriteDrawable box("data/spriteexports/box.xml", "data/spriteexports/box.png", true);
  while (loader->loadingCount > 0) loader->uploadFinished();
  ASSERT_TRUE(box.playAnimation("idle", false));
  // One box in the middle of the view and one off to the left, batched for the frame's flush.
  box.draw(0, -1, false, false, false, 1, false, true, false, 0, 0);
  box.draw(-12, -1, false, false, false, 1, false, true, false, 0, 0);
  ASSERT_EQ(spineDraw::drawBatches.size(), 1u);
  EXPECT_EQ(spineDraw::drawBatches.begin()->second.size(), 8u);
  const int draws = rc->device()->drawCount();
  ASSERT_TRUE(renderFrame());
  EXPECT_GT(rc->device()->drawCount(), draws);
  const raster::Image& frame = rc->device()->presentedFrame();
  ASSERT_TRUE(raster::save_png(frame, "frame.png"));
  ASSERT_TRUE(std::filesystem::file_size("frame.png") > 0);
  // The camera frames 27 units of height: a 2-unit box is 8 pixels of 90.
  EXPECT_EQ(frame.at(80, 45), raster::rgba(250, 200, 0));  // the middle box
  EXPECT_EQ(frame.at(80, 10), raster::rgba(0, 0, 0));      // above it
  int left = 0;
  for (int x = 0; x < 60; ++x) left += frame.at(x, 45) == raster::rgba(250, 200, 0);
  EXPECT_GT(left, 0);  // the second box
  spriteMap.clear();
  stateInfoMap.clear();
  sheetDocuments.clear();
}

}  // namespace
