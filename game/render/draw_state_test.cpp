/*
 * Checks the shared draw state, text drawing, effect parameters and screen shake by calling the
 * global functions and reading back what they leave behind. The draw-state fixture clears
 * drawState before and after each of its tests, because a shift or tint left in that global would
 * carry over into the next one. The text tests switch on fontDrawRecording and compare the draws
 * that each TextFont has stored. Tests outside the fixture undo their global changes through an
 * AtScopeEnd object, which also runs when a failed ASSERT leaves the test early.
 */
#include "game/render/draw_state.h"

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/test_support.h"
#include "game/render/text_font.h"
#include "game/render/texture_loader.h"
#include "platform/testing/restore.h"

namespace {

class DrawStateTest : public ::testing::Test {
 protected:
  void SetUp() override { drawState = {}; }
  void TearDown() override { drawState = {}; }
};

TEST_F(DrawStateTest, AnActiveShiftKeepsItsMatrixButTakesTheNumber) {
  setColorShift(3);
  EXPECT_EQ(drawState.colorMode, 2);
  const auto matrixOf3 = drawState.shiftMatrix;
  EXPECT_EQ(matrixOf3[1], 1);  // r0 = 0, 1, 0
  EXPECT_EQ(matrixOf3[4], 1);  // r1 = 1, 0, 0
  EXPECT_EQ(matrixOf3[15], 1);
  // While a shift is active, a second call changes the number alone: 5 is stored but the matrix
  // stays that of 3. The call with 0 further down ends the shift and brings back the identity.
  setColorShift(5);
  EXPECT_EQ(drawState.colorShift, 5);
  EXPECT_EQ(drawState.shiftMatrix, matrixOf3);
  setColorShift(0);
  EXPECT_EQ(drawState.colorMode, 0);
  EXPECT_EQ(drawState.shiftMatrix[0], 1);
  EXPECT_EQ(drawState.shiftMatrix[5], 1);
  // No matrix is listed for 300, so the stored number falls back to 0. The matrix still differs
  // from that of a plain 0: its last diagonal element is 0 as well.
  setColorShift(300);
  EXPECT_EQ(drawState.colorShift, 0);
  EXPECT_EQ(drawState.shiftMatrix[15], 0);  // unlisted: all zero
}

TEST_F(DrawStateTest, TheFtwFlagKeepsTheModeNormal) {
  drawState.ftw = true;
  // With the flag set the matrix is still filled in. Just the mode stays 0, and the technique name
  // then comes from the flag.
  setColorShift(3);
  EXPECT_EQ(drawState.colorMode, 0);
  EXPECT_EQ(drawState.shiftMatrix[1], 1);
  setColorTint(1, 1, 1, 1, 1);
  EXPECT_EQ(drawState.colorMode, 0);
  EXPECT_EQ(drawTechniqueName(), "FTW");
}

TEST_F(DrawStateTest, TintStoresCappedPercentsAndSetsTheEffect) {
  // Shift 10 acts as a tint, so it gives mode 1 and percentages where shift 3 gave mode 2. The
  // fifth percentage is held at 255, the top of a byte.
  setColorShift(10);
  EXPECT_TRUE(drawState.tintOn);
  EXPECT_EQ(drawState.colorMode, 1);
  EXPECT_EQ(drawState.tintPercent[0], 90);
  EXPECT_EQ(drawState.tintPercent[4], 255);
  EXPECT_EQ(drawTechniqueName(), "FCV");
  drawState.extraEffect = drawState.additive = true;
  EXPECT_EQ(drawTechniqueName(), "FCV_EF_Add");
  resetColorTint();
  EXPECT_EQ(drawTechniqueName(), "Normal_EF_Add");
  // This flag wins over the extra effect and the additive switch, which are both still set here.
  drawState.hb = true;
  EXPECT_EQ(drawTechniqueName(), "HB");
}

TEST(Text, TheShadowFontDrawsFirstThenTheFont) {
  const platform_testing::AtScopeEnd cleanUp([&] { fontDrawRecording.recordDraws = false; });
  fontDrawRecording.recordDraws = true;
  TextFont font("f", 10, 1, 1, 0, 0), shadow("s", 10, 1, 1, 2, 0);
  // The shadow takes its own red, green and blue but the text's alpha: 0x445566FF drawn with a
  // text alpha of 0xAA is recorded as 0x445566AA.
  drawWText(u"hi", &font, &shadow, {1, 2, 3, 4}, 0, 0x112233AAu, 0x445566FFu, false);
  ASSERT_EQ(shadow.draws.size(), 1u);
  EXPECT_EQ(shadow.draws[0].colour, 0x445566AAu);  // the text colour's alpha
  ASSERT_EQ(font.draws.size(), 1u);
  EXPECT_EQ(font.draws[0].colour, 0x112233AAu);
  // The first three arguments land in reverse order and the fourth in the low byte.
  EXPECT_EQ(textColour(0x11, 0x22, 0x33, 0xAA), 0x332211AAu);
  drawWText(u"hi", &font, &shadow, {}, 0, 0x112233AAu, 0x44556600u, false);
  EXPECT_EQ(shadow.draws.size(), 1u);  // no shadow without its alpha
  // Without a font nothing is drawn, not even the shadow, although its alpha is 0xFF. The count
  // therefore stays at 1.
  drawWText(u"hi", nullptr, &shadow, {}, 0, 0, 0xFFu, false);
  EXPECT_EQ(shadow.draws.size(), 1u);
}

// A text placed in the world (a floating number, a machine's label) reaches
// both fonts as a world text, a menu's as a screen text.
TEST(Text, TheWorldFlagReachesTheShadowAndTheFont) {
  const platform_testing::AtScopeEnd cleanUp([&] { fontDrawRecording.recordDraws = false; });
  fontDrawRecording.recordDraws = true;
  TextFont font("f", 10, 1, 1, 0, 0), shadow("s", 10, 1, 1, 2, 0);
  for (const bool world : {true, false}) {
    // Both lists start each round empty, so the two draws counted below are one from drawWText and
    // one from drawText.
    font.draws.clear(), shadow.draws.clear();
    drawWText(u"+", &font, &shadow, {150, 6, 256, 256}, 6, 0xFF00FFFFu, 0x202020FFu, world);
    drawText("+", &font, &shadow, {150, 6, 256, 256}, 6, 0xFF00FFFFu, 0x202020FFu, world);
    ASSERT_EQ(font.draws.size(), 2u);
    ASSERT_EQ(shadow.draws.size(), 2u);
    for (const auto* d : {&font.draws[0], &font.draws[1], &shadow.draws[0], &shadow.draws[1]})
      EXPECT_EQ(d->worldSpace, world);
  }
}

TEST(Text, ShadowedTextMovesDownAndLosesAlphaWithoutShadowColour) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    drawState = {};
    fontDrawRecording.recordDraws = false;
  });
  fontDrawRecording.recordDraws = true;
  TextFont font("f", 10, 1, 1, 0, 0), shadow("s", 10, 1, 1, 0, 0);
  drawState.textYOffset = 3;
  // Unlike the plain call, this one still draws a shadow when it has no colour, but with alpha 0
  // in place of 0xFF. The box moves from y 10 by the offset 3 to 13.
  drawWTextShadowed(u"x", &font, &shadow, {0, 10, 5, 5}, 0, 0x000000FFu, 0x000000FFu);
  ASSERT_EQ(shadow.draws.size(), 1u);
  EXPECT_EQ(shadow.draws[0].colour, 0u);
  EXPECT_EQ(shadow.draws[0].box.y, 13);
  EXPECT_EQ(font.draws.size(), 1u);
}

TEST(EffectParameters, SamplersAndForwardsReachTheRenderContext) {
  render_testing::RenderFolder game;
  // Declared after the render folder and so destroyed before it: drawState is cleared while the
  // folder and its context still exist.
  const platform_testing::AtScopeEnd cleanUp([&] { drawState = {}; });
  RenderContext_DX9& rc = game.testPlatform().useContext();
  auto texture = rc.createTexture();
  setSamplerTexture(0, texture);
  setSamplerTexture(2, texture);
  // Slot 0 goes to "samplerTex1" and slot 2 to "samplerTex3", but slot 7 to the name without a
  // number. Slot 1 is left unset, so "samplerTex2" must read as null.
  setSamplerTexture(7, texture);
  EXPECT_EQ(rc.namedTexture("samplerTex1"), texture);
  EXPECT_EQ(rc.namedTexture("samplerTex3"), texture);
  EXPECT_EQ(rc.namedTexture("samplerTex"), texture);
  EXPECT_EQ(rc.namedTexture("samplerTex2"), nullptr);
  const float pair[2] = {1.5f, -2};
  setShaderFloatArray("Offset", pair, 2);
  float out[2] = {};
  EXPECT_TRUE(getShaderFloat2("Offset", out));
  EXPECT_EQ(out[1], -2);
  EXPECT_FALSE(getShaderFloat2("Missing", out));
  setFadeAlpha(0.25f);
  float v = 0;
  EXPECT_TRUE(rc.getFloat("fadeAlpha", v));
  EXPECT_EQ(v, 0.25f);
  resetFadeColor();
  EXPECT_TRUE(rc.getFloat("fadeColor", v));
  EXPECT_EQ(v, 1.0f);
  setColorShift(1);
  float m[16] = {};
  EXPECT_TRUE(rc.getMatrix("ColorShift", m));
}

TEST(ScreenShake, GrowsByHalfOrJumpsToTheNewAmount) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    options.screenShakeScale = 1;
    pendingScreenShake = 0;
  });
  pendingScreenShake = 0;
  options.screenShakeScale = 2;
  // The scale 2 turns 10 into 20. That is more than the pending 0 plus half of 20, so the shake
  // jumps to 20.
  addScreenShake(10);
  EXPECT_EQ(pendingScreenShake, 20);
  // Scaled, this is 8. The pending 20 plus half of 8 is 24, which is more than 8 itself, so the
  // shake grows to 24.
  addScreenShake(4);
  EXPECT_EQ(pendingScreenShake, 24);
}

}  // namespace
