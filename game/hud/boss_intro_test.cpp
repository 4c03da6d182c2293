#include "game/hud/boss_intro.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/hud/test_support.h"
#include "game/render/fx_registry.h"
#include "game/render/post_process.h"
#include "game/render/render_helpers.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/texture_loader.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"
#include "platform/win32/files.h"

namespace {

// A stand-in sprite that notes where each screen draw put it.
struct ScreenDraws {
  std::vector<float> spriteX;  // draws at the sprites' height, a quarter down
};
ScreenDraws screenDraws;
class MarkedSprite : public spineDraw::GameDrawable {
 public:
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<MarkedSprite>(*this); }
  spineDraw::Vec2 drawScreen(float x, float y, float /*sx*/, float /*sy*/, bool /*additive*/) override {
    if (y == 0.25f * 1080) screenDraws.spriteX.push_back(x);
    return {};
  }
};

class BossIntro : public ::testing::Test {
 protected:
  void SetUp() override {
    gameClocks.realClock = 50000;
    bossIntroOverlay.layout();
  }
  void TearDown() override {
    screenDraws = {};
    bossIntroOverlay.release();
    bossIntroOverlay.active = bossIntroOverlay.shownThisLevel = false;
    for (int id : {346, 352, 423}) fxRegistry.prototypes[static_cast<std::size_t>(id)].reset();
    gameClocks.realClock = 0;
    currentLevel.themeNumber = 17;
  }
  // Runs frames of 10 ms from the switch-on; the frame whose draw ended it, or -1.
  double runUntilEnd(double skipAt = -1) {
    const double start = gameClocks.realClock;
    for (int i = 0; i < 1000; ++i) {
      if (skipAt >= 0 && gameClocks.realClock - start >= skipAt) bossIntroOverlay.skipRequested = true;
      bossIntroOverlay.drawIfActive();
      if (!bossIntroOverlay.active) return gameClocks.realClock - start;
      gameClocks.realClock += 10;
    }
    return -1;
  }
  hud_testing::HudFolder hud{1920, 1080};
};

TEST_F(BossIntro, EndsAfter3250MsOrAfterASkip) {
  ASSERT_TRUE(bossIntroOverlay.switchOn(3));
  EXPECT_EQ(runUntilEnd(), 3260);  // exiting from 3000, done once beyond 250 ms
  EXPECT_FLOAT_EQ(postProcess.bloomIntensity, 1);
  // Once per level, until the level's world is cleared.
  EXPECT_FALSE(bossIntroOverlay.switchOn(3));
  EXPECT_FALSE(bossIntroOverlay.drawIfActive());
  bossIntroOverlay.clearForLevel();
  ASSERT_TRUE(bossIntroOverlay.switchOn(3));
  EXPECT_EQ(runUntilEnd(1000), 1260);
}

TEST_F(BossIntro, FadesSlidesAndBloom) {
  // The boss's sprite, which slides in from the right.
  fxRegistry.prototypes[346] = std::make_unique<MarkedSprite>();
  bossIntroOverlay.start(157);
  ASSERT_NE(bossIntroOverlay.bossDrawable, nullptr);
  ASSERT_TRUE(bossIntroOverlay.switchOn(3));
  gameClocks.realClock += 125;
  bossIntroOverlay.drawIfActive();  // the clock of the switch-on: t = 0
  gameClocks.realClock += 0;
  screenDraws = {};
  bossIntroOverlay.drawIfActive();  // t = 125
  // Half faded in: the bloom is what the fade has yet to show.
  EXPECT_FLOAT_EQ(postProcess.bloomIntensity, 0.5f);
  // The sprite at (slide + 0.75) screen widths, the slide 0.75 squared.
  EXPECT_EQ(screenDraws.spriteX, std::vector<float>{static_cast<float>((0.75 * 0.75 + 0.75) * 1920)});
  gameClocks.realClock += 875;
  bossIntroOverlay.drawIfActive();
  screenDraws = {};
  bossIntroOverlay.drawIfActive();  // t = 1000: in place, fully shown
  EXPECT_EQ(screenDraws.spriteX, std::vector<float>{0.75f * 1920});
  EXPECT_FLOAT_EQ(postProcess.bloomIntensity, 0);
  // The highlight's right end: in at 632 ms, at the left edge at 382 ms.
  auto b = hud_testing::meshBounds(bossIntroOverlay.layers[2].get());
  EXPECT_FLOAT_EQ(b.x1, 960);
  EXPECT_FLOAT_EQ(b.x0, 960 - 1824);
  // The panel has moved by its fraction of a pixel after 1400 ms.
  gameClocks.realClock += 500;
  bossIntroOverlay.drawIfActive();
  b = hud_testing::meshBounds(bossIntroOverlay.layers[1].get());
  EXPECT_NEAR(b.x0, 198 - 0.86041665f, 1e-4);  // 0.1395833 x 1422, truncated
  // The motion lines scroll 1.8 and 2.7 widths a second.
  const auto* lines = dynamic_cast<const Mesh_DX9*>(bossIntroOverlay.layers[3].get());
  ASSERT_NE(lines, nullptr);
  EXPECT_NEAR(lines->vertices()[0].u, -1.8 * gameClocks.realClock / 1000, 1e-2);
}

// The layers laid out before the device was made again draw on the new
// context: each of the five quads once a frame.
TEST_F(BossIntro, ItsLayersDrawOnAContextMadeAfterTheLayout) {
  hud.drain();
  hud.remakeContext(1920, 1080);
  ASSERT_TRUE(bossIntroOverlay.switchOn(3));
  hud.beginFrame();
  const int before = hud.context->device()->drawCount();
  EXPECT_TRUE(bossIntroOverlay.drawIfActive());
  EXPECT_GE(hud.context->device()->drawCount() - before, 5);
  hud.endFrame("boss_intro_after_change");
  for (const auto& layer : bossIntroOverlay.layers) {
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->attached());
  }
}

TEST_F(BossIntro, SpritesTextsAndSounds) {
  const platform_testing::AtScopeEnd cleanUp([&] { SoundSystem::resetState(); });
  for (int id : {346, 352, 423})
    fxRegistry.prototypes[static_cast<std::size_t>(id)] = std::make_unique<MarkedSprite>();
  bossIntroOverlay.start(161);
  EXPECT_NE(bossIntroOverlay.bossDrawable, nullptr);
  EXPECT_NE(bossIntroOverlay.eyesDrawable, nullptr);
  EXPECT_NE(bossIntroOverlay.panelFx, nullptr);
  EXPECT_EQ(bossIntroOverlay.nameTextId, 303);
  EXPECT_EQ(bossIntroOverlay.subtitleTextId, 313);
  ASSERT_TRUE(bossIntroOverlay.switchOn(3));
  bossIntroOverlay.drawIfActive();
  EXPECT_EQ(screenDraws.spriteX.size(), 2u);  // gear and eyes

  bossIntroOverlay.start(157);
  EXPECT_NE(bossIntroOverlay.bossDrawable, nullptr);
  EXPECT_EQ(bossIntroOverlay.eyesDrawable, nullptr);
  EXPECT_EQ(bossIntroOverlay.nameTextId, 300);
  screenDraws = {};
  bossIntroOverlay.drawIfActive();
  EXPECT_EQ(screenDraws.spriteX.size(), 1u);
  // A kind without a row: no sprite, name 122, no title.
  bossIntroOverlay.start(999);
  EXPECT_EQ(bossIntroOverlay.bossDrawable, nullptr);
  EXPECT_EQ(bossIntroOverlay.nameTextId, 122);
  EXPECT_EQ(bossIntroOverlay.subtitleTextId, 0);
  screenDraws = {};
  bossIntroOverlay.drawIfActive();
  EXPECT_TRUE(screenDraws.spriteX.empty());

  // The switch-on queues the theme's sound.
  struct Case {
    int theme, sound;
  };
  for (const Case c : {Case{11, 444}, Case{1, 371}, Case{10, 464}, Case{0, 258}, Case{5, 258}}) {
    SCOPED_TRACE(c.theme);
    EXPECT_EQ(bossIntroOverlay.startSound(c.theme), c.sound);
    SoundSystem::resetState();
    bossIntroOverlay.active = bossIntroOverlay.shownThisLevel = false;
    ASSERT_TRUE(bossIntroOverlay.switchOn(c.theme));
    ASSERT_EQ(SoundSystem::queued().size(), 1u);
    EXPECT_EQ(SoundSystem::queued().front().index, c.sound);
  }
}

// The panel, the name's highlight and the panel's sweeping effect are
// interface pictures drawn through the linear-sampled pass: each shows its
// own picture in the frame, whatever the other sampler last held.
TEST_F(BossIntro, ThePanelItsHighlightAndItsEffectShowTheirPictures) {
  const platform_testing::AtScopeEnd cleanUp([] {
    bossIntroOverlay.release();
    spriteSheets.spriteMap.clear();
    spriteSheets.stateInfoMap.clear();
    spriteSheets.sheetDocuments.clear();
    spineDraw::quadBatching.quadScratch = {};
  });
  const auto picture = [](const std::string& path, raster::Pixel colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(raster::save_png(raster::Image(8, 8, colour), path));
  };
  const raster::Pixel clear = raster::rgba(0, 0, 0, 0), panel = raster::rgba(30, 90, 200),
                      highlight = raster::rgba(200, 30, 160), effect = raster::rgba(230, 120, 20);
  for (const char* layer : {"gradientoverlay", "motionlineset", "motionlinethinset"})
    picture(std::string("data/SpriteExports/ui/ui_bossdrama_") + layer + ".png", clear);
  picture("data/SpriteExports/ui/ui_bossdrama_panel.png", panel);
  picture("data/SpriteExports/ui/ui_bossdrama_namehighlight.png", highlight);
  std::filesystem::create_directories("data/spriteexports");
  ASSERT_TRUE(raster::save_png(raster::Image(64, 64, effect), "data/spriteexports/panelfx.png"));
  ASSERT_TRUE(win32::writeTextFile("data/spriteexports/panelfx.xml",
                                   "<TextureAtlas><SubTexture name=\"panelfx_panelfx_0000.png\" x=\"0\" "
                                   "y=\"0\" width=\"64\" height=\"64\"/></TextureAtlas>"));
  fxRegistry.prototypes[423] = std::make_unique<spineDraw::SpriteDrawable>(
      "data/spriteexports/panelfx.xml", "data/spriteexports/panelfx.png", true);
  bossIntroOverlay.release();
  bossIntroOverlay.layout();
  hud.drain();
  bossIntroOverlay.start(999);
  ASSERT_NE(bossIntroOverlay.panelFx, nullptr);
  // The other sampler holds a picture of its own, as after any menu element.
  std::shared_ptr<Texture> stray;
  picture("img/stray.png", raster::rgba(10, 240, 10));
  textureLoader->requestTexture(stray, "img/stray.png", -1, false);
  hud.drain();

  ASSERT_TRUE(bossIntroOverlay.switchOn(3));
  gameClocks.realClock += 1000;
  bossIntroOverlay.drawIfActive();
  hud.beginFrame();
  setSamplerTexture(0, stray);
  setSamplerTexture(1, stray);
  EXPECT_TRUE(bossIntroOverlay.drawIfActive());  // t = 1000: all in, fully shown
  hud.endFrame("boss_intro_panel");
  EXPECT_EQ(hud.pixel(1700, 800), panel);
  EXPECT_EQ(hud.pixel(1000, 500), highlight);
  // The effect: 64 pixels of its frame, about 64 wide and 69 tall, centred
  // on 0.7 of the width and hanging from the top edge.
  EXPECT_EQ(hud.pixel(1344, 20), effect);
  EXPECT_EQ(hud.pixel(1344 + 40, 20), panel);
}

}  // namespace
