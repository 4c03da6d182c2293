#include "game/world/speech_bubble.h"

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/hud/test_support.h"
#include "game/render/render_helpers.h"
#include "game/render/ui_element.h"
#include "platform/testing/restore.h"

namespace {

using hud_testing::HudFolder;
using hud_testing::meshBounds;

class Bubbles : public ::testing::Test {
 protected:
  void SetUp() override {
    gameClocks.gameClock = 5000;
    speechBubbleArt.speechBubbleTexturesLoaded = false;
    speechBubbleArt.speechBubbleSmall.reset(), speechBubbleArt.speechBubbleBig.reset();
  }
  void TearDown() override {
    speechBubbleArt.speechBubbleTexturesLoaded = false;
    speechBubbleArt.speechBubbleSmall.reset(), speechBubbleArt.speechBubbleBig.reset();
    uiTextures.keyGlyphs = {};
    gameClocks.gameClock = 0;
  }
  // Draws one frame at the world origin, step ms later.
  void frame(SpeechBubble& b, double step) {
    gameClocks.gameClock += step;
    b.draw(1.0f, 0, 0);
  }
  HudFolder hud{200, 200};
};

TEST_F(Bubbles, TheBalloonBySizeOfText) {
  struct Case {
    std::size_t length;
    bool big;
  };
  for (const Case c : {Case{0, false}, Case{74, false}, Case{75, true}, Case{200, true}}) {
    SpeechBubble b(std::u16string(c.length, u'x'));
    EXPECT_EQ(b.big, c.big) << c.length;
    EXPECT_EQ(b.total, static_cast<std::int32_t>(c.length));
    const auto r = meshBounds(b.bubbleQuad.get());
    EXPECT_FLOAT_EQ(r.x0, -3.5f);
    EXPECT_FLOAT_EQ(r.x1, 3.5f);
    EXPECT_FLOAT_EQ(r.y0, 0);
    EXPECT_FLOAT_EQ(r.y1, c.big ? 5.8059006f : 4.4333344f) << c.length;
    const auto i = meshBounds(b.iconQuad.get());
    EXPECT_FLOAT_EQ(i.x0, 3);
    EXPECT_FLOAT_EQ(i.x1, 4);
    EXPECT_FLOAT_EQ(i.y0, -0.5f);
    EXPECT_FLOAT_EQ(i.y1, 0.5f);
  }
  // v = 1 at the bottom of the balloon.
  SpeechBubble b(u"hi");
  const auto* m = dynamic_cast<const Mesh_DX9*>(b.bubbleQuad.get());
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->vertices()[0].y, 0);
  EXPECT_FLOAT_EQ(m->vertices()[0].v, 1);
  EXPECT_TRUE(speechBubbleArt.speechBubbleTexturesLoaded);
}

TEST_F(Bubbles, RevealRunsToOneBeyondTheText) {
  SpeechBubble b(u"abc");
  EXPECT_TRUE(b.typing());
  frame(b, 30);  // not beyond 30 ms yet
  EXPECT_EQ(b.revealed, 0);
  // One character a frame at most, even after a long frame.
  frame(b, 500);
  EXPECT_EQ(b.revealed, 1);
  frame(b, 17);
  EXPECT_EQ(b.revealed, 1);
  frame(b, 17);
  EXPECT_EQ(b.revealed, 2);
  frame(b, 40);
  EXPECT_EQ(b.revealed, 3);
  EXPECT_TRUE(b.waiting());
  frame(b, 40);
  frame(b, 40);
  frame(b, 40);
  EXPECT_EQ(b.revealed, 4);
  EXPECT_TRUE(b.waiting());
}

TEST_F(Bubbles, AnEmptyTextWaitsAtOnce) {
  SpeechBubble b(u"");
  EXPECT_FALSE(b.typing());
  EXPECT_TRUE(b.waiting());
}

TEST_F(Bubbles, FadesAndClosing) {
  SpeechBubble b(u"hello");
  EXPECT_FLOAT_EQ(b.opacityAt(gameClocks.gameClock, 1), 0);
  EXPECT_FLOAT_EQ(b.opacityAt(gameClocks.gameClock + 100, 1), 0.5f);
  EXPECT_FLOAT_EQ(b.opacityAt(gameClocks.gameClock + 300, 1), 1);
  gameClocks.gameClock += 1000;
  b.closing = true, b.closedAt = gameClocks.gameClock;
  EXPECT_FALSE(b.typing());
  EXPECT_FALSE(b.waiting());
  EXPECT_FLOAT_EQ(b.opacityAt(gameClocks.gameClock + 250, 1), 0.5f);
  EXPECT_FLOAT_EQ(b.opacityAt(gameClocks.gameClock + 600, 1), 0);
  frame(b, 600);
  EXPECT_TRUE(b.visible);  // faded out, still marked visible
  frame(b, 2400);
  EXPECT_TRUE(b.visible);  // at 3000 ms exactly
  frame(b, 1);
  EXPECT_FALSE(b.visible);
  EXPECT_FALSE(b.closing);
  // A new text while closing starts over.
  b.closing = true, b.closedAt = gameClocks.gameClock;
  b.visible = true;
  b.revealed = 5;
  b.setText(u"again, and longer");
  EXPECT_FALSE(b.closing);
  EXPECT_EQ(b.closedAt, 0);
  EXPECT_EQ(b.revealed, 0);
  EXPECT_EQ(b.shownAt, gameClocks.gameClock);
  EXPECT_TRUE(b.typing());
}

// The dismiss icon is the first player's glyph on the device in use: a new
// save stores 255 (no controller chosen), which is the keyboard.
TEST_F(Bubbles, TheIconShowsOnceTheTextIsOut) {
  const std::map<std::string, hud_testing::Rgb> pictures = {
      {"img/UI/speechbubbletemp_small_2.png", {40, 200, 40}},
      {"img/UI/speechbubbletemp_big_2.png", {40, 40, 200}},
      {"img/Keys/space.png", {250, 250, 0}},
      {"img/Keys/pad_a.png", {250, 0, 250}}};
  for (const auto& [path, c] : pictures) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    raster::save_png(raster::Image(8, 8, raster::rgba(c.r, c.g, c.b)), path);
  }
  const platform_testing::Restore keep(keyBindings, options.applied[54]);
  keyBindings.players[0][12] = {57, 2};
  loadTexture(uiTextures.keyGlyphs[57], "img/Keys/space.png", nullptr, -1);
  loadTexture(uiTextures.keyGlyphs[256 + 2], "img/Keys/pad_a.png", nullptr, -1);
  // World units a tenth of the clip space: the balloon spans clip x
  // -0.35..0.35, the icon 0.3..0.4 around y 0.
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float tenth[16] = {0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const struct {
    double device;
    int iconBlue;  // the keyboard's space (blue 0) or the pad's button (blue 250)
  } cases[] = {{0, 0}, {255, 0}, {1, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    options.applied[54] = c.device;
    SpeechBubble b(u"ab");
    const auto drawn = [&](double step) {
      hud.beginFrame();
      setShaderMatrix("View", identity);
      setShaderMatrix("Projection", tenth);
      frame(b, step);
      hud.context->endScene();
      hud.context->present();
    };
    // Balloon at clip (0, 0.2): pixel (100, 80); icon only at clip (0.375, -0.025).
    const auto icon = [&] { return hud.pixel(137, 102); };
    drawn(300);
    EXPECT_EQ(raster::green(hud.pixel(100, 80)), 200);
    EXPECT_NE(raster::red(icon()), 250);  // still typing
    EXPECT_EQ(b.revealed, 1);
    drawn(40);
    EXPECT_EQ(b.revealed, 2);
    EXPECT_EQ(raster::red(icon()), 250);
    EXPECT_EQ(raster::blue(icon()), c.iconBlue);
  }
}

}  // namespace
