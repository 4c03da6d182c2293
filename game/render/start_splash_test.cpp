/*
 * Drives the process-wide loading screen and a start splash through a render context that draws
 * into memory, then checks presented pixels, recorded text draws and the quads left in the shared
 * batch. Time comes from a stepped clock, so frames fall due when a test steps it, not when the
 * machine is slow. The usual path is init, begin, a lastRedraw set well back, then
 * pumpLoadingScreen, after which the test reads the result. Screen, fonts and sprite sheets
 * outlive a test, so the tests set the state they depend on, and the fixture or a scope guard
 * cleans up.
 */
#include "game/render/start_splash.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/test_support.h"
#include "game/render/render_state.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/text_font.h"
#include "game/render/texture.h"
#include "game/render/texture_loader.h"
#include "platform/d3d9/device.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/files.h"

namespace {

using render_testing::RenderFolder;

// Member order matters: destruction runs in reverse, so the loader goes before the folder that
// owns the platform and its context. rc is only borrowed from that platform.
class Screens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { win32::processClock().useSteppedTime(100); }  // 10 ms a step
  void SetUp() override {
    // The game member is built before SetUp runs and has already made its temporary folder
    // current, so the relative paths here and in the tests land inside it.
    rc = &game.testPlatform().useContext(96, 54);
    screenState.screenWidth = 96, screenState.screenHeight = 54;
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    std::filesystem::create_directories("data/SpriteExports/ui");
    std::filesystem::create_directories("img");
  }
  void TearDown() override {
    // The global screen outlives the fixture, so its runners and meshes go while the context is
    // still there. The global loader pointer is cleared before the loader it points to is
    // destroyed.
    loadingScreen.release();
    loader->stop();
    textureLoader = nullptr;
    screenState.screenWidth = 1280, screenState.screenHeight = 800;
  }
  // A failed ASSERT returns from this helper only: the test is marked as failed, but its body goes
  // on.
  static void picture(const std::string& path, raster::Pixel colour) {
    ASSERT_TRUE(raster::save_png(raster::Image(8, 8, colour), path));
  }
  static void step(int tens) {
    for (int i = 0; i < tens; ++i) win32::processClock().endFrame();
  }
  // Uploads until no request is outstanding, so that the next draw does not depend on how far the
  // loader has got.
  void drain() {
    while (loader->loadingCount > 0) loader->uploadFinished();
  }
  raster::Pixel presented(int x, int y) { return rc->device()->presentedFrame().at(x, y); }
  RenderFolder game;
  RenderContext_DX9* rc = nullptr;
  std::unique_ptr<TextureLoader> loader;
};

TEST_F(Screens, TheLoadingScreenRedrawsEvery30MsAndItsClockStepsAtMost33) {
  loadingScreen.init(96, 54);
  loadingScreen.finishing = true;
  loadingScreen.begin();
  loadingScreen.lastRedraw = 0;
  // At least 100 ms have now passed since a lastRedraw of 0, more than the 30 ms frameInterval, so
  // the first pump draws.
  step(10);
  const int frames = rc->device()->presentCount();  // the frames that reach the screen
  pumpLoadingScreen();
  EXPECT_EQ(rc->device()->presentCount(), frames + 1);
  step(1);
  pumpLoadingScreen();  // 10 ms later: not due
  EXPECT_EQ(rc->device()->presentCount(), frames + 1);
  // 10 + 20 ms is exactly the 30 ms interval since the last drawn frame, so the boundary itself
  // counts as due.
  step(2);
  pumpLoadingScreen();
  EXPECT_EQ(rc->device()->presentCount(), frames + 2);
  // Taken just before the stall: of the 2000 ms that then pass, the animation may take 33.
  const double clock = loadingScreen.animationClock;
  step(200);  // a two-second stall
  pumpLoadingScreen();
  EXPECT_DOUBLE_EQ(loadingScreen.animationClock, clock + 33);
}

TEST_F(Screens, TheLoadingScreenFinishesAfterItsFades) {
  const platform_testing::Restore<bool> fast{options.fastLoadScreen};
  loadingScreen.init(96, 54);
  loadingScreen.finishing = true;
  options.fastLoadScreen = false;
  loadingScreen.begin();
  EXPECT_FALSE(loadingScreen.finishing);
  // A last redraw at -100 lies more than 30 ms before a clock reading of 0 or later, so the pump
  // draws at once. The start time is read after it because the first draw starts the clocks.
  loadingScreen.lastRedraw = -100;
  pumpLoadingScreen();
  const double start = loadingScreen.startTime;
  zarn::testing::startRecordingSound(game.folder, {SoundSystem::kLoadingLoopSound, 6});
  // The second sound is the control: beginFinish must stop the loop and leave this one playing.
  const std::int32_t loop = startSound(SoundSystem::kLoadingLoopSound, 0, 0), other = startSound(6, 0, 0);
  ASSERT_TRUE(isSoundPlaying(loop));
  loadingScreen.beginFinish();
  // No time has passed since the start, so the end is the 500 ms fade in plus the 500 ms fade out.
  EXPECT_DOUBLE_EQ(loadingScreen.endTime, start + 1000);
  EXPECT_FALSE(isSoundPlaying(loop));  // the loading loop ends with the screen
  EXPECT_TRUE(isSoundPlaying(other));
  SoundSystem::resetState();
  // At 1000 ms the clock stands exactly on endTime and the screen is not yet finished; 510 ms
  // later, more than one further fade, it is.
  step(100);
  EXPECT_FALSE(loadingScreen.isFinished());
  step(51);
  EXPECT_TRUE(loadingScreen.isFinished());
  options.fastLoadScreen = true;
  loadingScreen.begin();
  EXPECT_EQ(loadingScreen.fadeInTime, 0);
}

TEST_F(Screens, AHeadlessLoadingFrameShowsTheCharactersBackground) {
  picture("data/SpriteExports/ui/loadingbg_zidi.png", raster::rgba(200, 20, 20));
  picture("data/SpriteExports/ui/loadingbg_ace.png", raster::rgba(20, 200, 20));
  // The layers over the background are made fully transparent, so the centre pixel can only take
  // its colour from the character's picture.
  for (const char* clear :
       {"data/SpriteExports/ui/ui_bossdrama_motionlinethinset.png",
        "data/SpriteExports/ui/ui_bossdrama_motionlineset.png", "data/SpriteExports/ui/loading_beam.png"})
    picture(clear, raster::rgba(0, 0, 0, 0));
  // The flag may still be set from an earlier test, whose pictures lay in another folder.
  loadingScreen.texturesLoaded = false;
  loadingScreen.init(96, 54);
  drain();
  for (const int character : {0, 1}) {
    SCOPED_TRACE(character);
    loadingScreen.finishing = true;
    loadingScreen.begin({.character = character});
    loadingScreen.lastRedraw = -100;
    step(5);
    pumpLoadingScreen();
    const raster::Pixel p = presented(48, 27);
    EXPECT_EQ(p, character == 0 ? raster::rgba(200, 20, 20) : raster::rgba(20, 200, 20));
    raster::save_png(rc->device()->presentedFrame(), "loading" + std::to_string(character) + ".png");
  }
}

// A sprite-sheet runner stands on the runner line, 0.13 of the height below
// the screen's centre (the loading screen's y grows downwards), upright (the
// frame's lowest texels on the line) and 0.025 of the height tall per tile
// (16 of its pixels), whatever its frame's origin.
TEST_F(Screens, ASpriteSheetRunnerStandsOnTheLineBelowTheCentre) {
  // The sheets and the quad batch are shared by the whole process, so they are emptied even when
  // an assertion ends the test early.
  const platform_testing::AtScopeEnd cleanUp([] {
    spriteSheets.spriteMap.clear();
    spriteSheets.stateInfoMap.clear();
    spriteSheets.sheetDocuments.clear();
    spineDraw::quadBatching.quadScratch = {};
  });
  std::filesystem::create_directories("data/spriteexports");
  ASSERT_TRUE(
      raster::save_png(raster::Image(16, 32, raster::rgba(255, 255, 255)), "data/spriteexports/runner.png"));
  loadingScreen.init(96, 54);
  // The same expectations hold for both origins, which is how the test shows that the frame's
  // origin does not move the runner.
  for (const int originY : {0, 8}) {
    SCOPED_TRACE(originY);
    const std::string origin = originY ? " originY=\"" + std::to_string(originY) + "\"" : "";
    const std::string name = "runner" + std::to_string(originY);
    ASSERT_TRUE(win32::writeTextFile("data/spriteexports/" + name + ".xml",
                                     "<TextureAtlas><SubTexture name=\"" + name +
                                         "_dash_0000.png\" x=\"0\" y=\"0\" width=\"16\" height=\"32\"" +
                                         origin + "/></TextureAtlas>"));
    spineDraw::SpriteDrawable prototype("data/spriteexports/" + name + ".xml",
                                        "data/spriteexports/runner.png", true);
    drain();
    ASSERT_TRUE(prototype.playAnimation("dash", false));
    loadingScreen.finishing = true;
    loadingScreen.begin();
    loadingScreen.setRunners(&prototype, nullptr);
    loadingScreen.lastRedraw = -100;
    // Emptied before the pump, so that the vertices searched below come from this frame and not
    // from the previous origin's.
    spineDraw::quadBatching.quadScratch = {};
    step(5);
    pumpLoadingScreen();
    // The runner's quad is the last one made (screen-centred pixels).
    float top = 1e9f, bottom = -1e9f, bottomV = 0, topV = 0;
    // Finds the quad's highest and lowest edges, with the texture row at each, without relying on
    // the order of its vertices.
    for (const Vertex& v : spineDraw::quadBatching.quadScratch) {
      if (v.y < top) top = v.y, topV = v.v;
      if (v.y > bottom) bottom = v.y, bottomV = v.v;
    }
    // 0.13 x 54 = 7.02 pixels below the centre.
    EXPECT_NEAR(bottom, 0.13f * 54, 0.01f);
    // The frame is 32 pixels high, so 32 / 16 = 2 tiles, and 2 x 0.025 x 54 = 2.7 pixels.
    EXPECT_NEAR(bottom - top, 2 * 0.025f * 54, 0.01f);  // two tiles tall
    EXPECT_GT(bottomV, topV);                           // the frame's last row lowest
  }
}

TEST_F(Screens, TheMarqueeTurnsWithTheClockAndTheCounterDrawsBothLayers) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    fontSlots.activeFonts[5] = {};
    fontDrawRecording.recordDraws = false;
  });
  fontDrawRecording.recordDraws = true;
  // The fonts are not loaded: TextFont records a draw before its layer looks for an atlas, so the
  // texts can be checked without a font file.
  fontSlots.activeFonts[5].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  fontSlots.activeFonts[5].outlined = std::make_unique<TextFont>("o", 12, 1, 1, 2, 0);
  loadingScreen.init(96, 54);
  loadingScreen.finishing = true;
  loadingScreen.begin();
  loadingScreen.setCounter(true, 4);
  loadingScreen.lastRedraw = -100;
  pumpLoadingScreen();  // the first draw starts the clocks
  // Every 66 ms of animation the text and its ten full stops turn one place
  // right, the last characters first, and after all 17 places the text
  // stands as it began; the marquee is one line, its text whole.
  struct Case {
    double clock;
    const char16_t* shown;
  };
  // 7 letters and 10 full stops make 17 places. 198 / 66 = 3 brings the last three stops to the
  // front, 65 / 66 is still 0, and 17 turns equal none.
  for (const Case c : {Case{0, u"LOADING.........."}, Case{65, u"LOADING.........."},
                       Case{198, u"...LOADING......."}, Case{66 * 12, u"NG..........LOADI"},
                       Case{66 * 16, u"OADING..........L"}, Case{66 * 17, u"LOADING.........."}}) {
    SCOPED_TRACE(c.clock);
    loadingScreen.animationClock = c.clock;
    // With the last draw set to now, no time is added and the frame shows exactly the clock of the
    // case.
    loadingScreen.lastDrawTime = static_cast<double>(FrameClock::nowMs());
    loadingScreen.lastRedraw = -100;
    // Draws pile up from frame to frame, so they are cleared for the counts below to be those of
    // one frame.
    fontSlots.activeFonts[5].plain->draws.clear();
    fontSlots.activeFonts[5].outlined->draws.clear();
    pumpLoadingScreen();
    const auto& main = fontSlots.activeFonts[5].plain->draws;
    const auto& outline = fontSlots.activeFonts[5].outlined->draws;
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(main[0].text, c.shown);
    EXPECT_EQ(main[0].box.x, 67);  // floor(0.7 x 96)
    EXPECT_EQ(main[1].text, u"x4");
    ASSERT_EQ(outline.size(), 2u);  // the title's shadow, then the counter's outline first
    EXPECT_EQ(outline[0].text, c.shown);
    EXPECT_EQ(outline[1].text, u"x4");
  }
}

TEST_F(Screens, TheStartSplashShowsItsImageWithTheLogoBottomRight) {
  picture("img/start.png", raster::rgba(20, 40, 200));
  picture("img/logo.png", raster::rgba(30, 220, 30));
  std::shared_ptr<Texture> image, logo;
  loader->requestTexture(image, "img/start.png", -1, false);
  loader->requestTexture(logo, "img/logo.png", 0, false);
  drain();
  StartSplash splash(image, logo, 96, 54);
  rc->beginScene();
  rc->clear(1, 0, 0, 0, 1, 1, 0);
  ASSERT_TRUE(splash.draw());
  rc->endScene();
  ASSERT_TRUE(rc->present());
  EXPECT_EQ(presented(10, 10), raster::rgba(20, 40, 200));
  // The logo: 891 x 0.4 x 54 / 1080 = 17.8 wide, 2.7 from the right edge.
  EXPECT_EQ(presented(96 - 6, 54 - 5), raster::rgba(30, 220, 30));
  EXPECT_EQ(presented(96 - 30, 54 - 5), raster::rgba(20, 40, 200));
  // The loading text sits in the band one margin high just above the logo, as wide as it.
  EXPECT_FLOAT_EQ(splash.textHeight, 2.7f);
  // 96 - 2.7 - 17.82 = 75.48 is the left edge shared with the logo; the top is 54 - 2.7 - 8.34 -
  // 2.7 = 40.26.
  EXPECT_FLOAT_EQ(splash.textX, 96 - 2.7f - splash.textWidth);
  EXPECT_FLOAT_EQ(splash.textY, 54 - 2.7f - 417 * 0.4f * 54 / 1080 - 2.7f);
  EXPECT_NEAR(splash.textWidth, 891 * 0.4 * 54 / 1080, 1e-4);
}

}  // namespace
