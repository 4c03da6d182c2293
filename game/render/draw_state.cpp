/*
 * Keeps the colour state in drawState in step with the effect's parameters, and draws layered
 * text. The colour setters change drawState first and upload to the effect if there is a render
 * context; drawTechniqueName later turns the same state into the technique to draw with. A shift
 * in force holds off other shifts until the mode changes, so the order of the setter calls
 * matters. The char text draws widen their bytes and pass them to the UTF-16 ones.
 */
#include "game/render/draw_state.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/render/render_context.h"
#include "game/render/text_font.h"

namespace {
// Null without a platform; the setters then still update drawState and skip the upload.
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

using Rows = std::array<std::array<float, 3>, 3>;

// Gives false for a number without a matrix here; 10 and 12 are among these because setColorShift
// makes them tints.
bool shiftRows(int n, Rows& r) {
  switch (n) {
    case 0: r = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; return true;
    case 1: r = {{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}}; return true;
    case 2: r = {{{1, 1, 0}, {0, 0, 0}, {0, 0, 1}}}; return true;
    case 3: r = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}; return true;
    case 4: r = {{{0, 0, 0}, {1, 1, 0}, {0, 0, 1}}}; return true;
    case 5: r = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}}; return true;
    case 6: r = {{{0.5f, 0, 0}, {0, 0.5f, 0}, {1, 1, 0.3f}}}; return true;
    case 7: r = {{{0.5f, 0, 0}, {0, 0.5f, 0}, {1, 0, 1}}}; return true;
    case 8: r = {{{0.2f, 0, 0}, {0, 0.2f, 0}, {0.5f, 0, 0.9f}}}; return true;
    case 9: r = {{{0, 0, 1}, {0, 0.5f, 0}, {1, 0, 0}}}; return true;
    case 11: {
      const float t = 0.333f;
      r = {{{t, t, t}, {t, t, t}, {t, t, t}}};
      return true;
    }
    case 13:
    case 16: r = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}; return true;
    case 14: r = {{{2, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}}}; return true;
    case 15: r = {{{0.2f, 0.4f, 0.5f}, {0.3f, 0.5f, -0.5f}, {0, 0.2f, 0.5f}}}; return true;
    case 17: r = {{{1, 0, 1}, {0, 1, 0}, {0, 0, 1}}}; return true;
    // Blends from the identity to a fixed matrix as the clock runs d past shiftFadeStart. With
    // start 1000, d 2000 and clock 2000, f is 0.5 and the first row is 0.75, 0, 0.15. The
    // boss-defeated stage takes 4000 and runs backwards, ending at the identity. The clock is
    // sampled once per call, so an uploaded matrix does not move by itself.
    case 18: {
      const double d = currentLevel.levelStage == kLevelStageBossDefeated ? 4000 : 2000;
      const double s = drawState.shiftFadeStart;
      double f = gameClocks.gameClock > s + d ? 1
                 : gameClocks.gameClock > s   ? (gameClocks.gameClock - s) / d
                                              : 0;
      if (currentLevel.levelStage == kLevelStageBossDefeated) f = 1 - f;
      const float g = static_cast<float>(f);
      r = {{{0.5f * g + (1 - g), 0, 0.3f * g},
            {0, 0.8f * g + (1 - g), 0.3f * g},
            {-0.1f * g, -0.1f * g, 0.7f * g + (1 - g)}}};
      return true;
    }
    default: return false;
  }
}

// Rounds down and caps at 255, so a saturation of 2.75 is stored as 255 rather than 275.
std::uint8_t percent(float v) { return static_cast<std::uint8_t>(std::min(std::floor(v * 100.0f), 255.0f)); }
}  // namespace

EnemyFlashPause::EnemyFlashPause() {
  RenderContext* rc = drawPassState.flashActive ? context() : nullptr;
  if (!rc || !rc->getFloatArray("EnemyFlash", saved_, 2)) return;
  // Set only once the old values are saved, so the destructor restores nothing when no flash was
  // active or the read failed.
  context_ = rc;
  const float none[2] = {0, 0};
  context_->setFloatArray("EnemyFlash", none, 2);
}

EnemyFlashPause::~EnemyFlashPause() {
  if (context_) context_->setFloatArray("EnemyFlash", saved_, 2);
}

void setColorShift(int n) {
  // Stored before the check below, so the number changes even when the matrix in force is kept.
  drawState.colorShift = static_cast<std::uint8_t>(n < 255 ? n : 0);
  // The first shift wins; 0 always gets through, to put back the identity and the normal mode.
  if (drawState.colorMode == DrawState::kColorShift && n != 0) return;
  drawState.tintOn = false;
  drawState.shiftMatrix.fill(0);
  if (n == 10) {
    setColorTint(0.9f, 0.61f, 0.21f, 1.0f, 2.75f);
    return;
  }
  if (n == 12) {
    setColorTint(0.9f, 0.61f, 0.21f, 0.7f, 0.75f);
    return;
  }
  Rows rows{};
  if (shiftRows(n, rows)) {
    // Fills the upper-left 3x3 of a 4x4 with four floats to a row: row 1, column 2 lands at index
    // 6.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) drawState.shiftMatrix[static_cast<std::size_t>(i * 4 + j)] = rows[i][j];
    drawState.shiftMatrix[15] = 1;
  }
  if (auto* rc = context()) rc->setMatrix("ColorShift", drawState.shiftMatrix.data());
  drawState.colorMode = n == 0 || drawState.ftw ? DrawState::kColorNormal : DrawState::kColorShift;
}

void setCustomColorShift(const std::array<float, 16>& matrix) {
  // Also true of a numbered shift, so a custom matrix needs setColorShift(0) or a tint change
  // first.
  if (drawState.colorMode == DrawState::kColorShift) return;
  drawState.tintOn = false;
  drawState.shiftMatrix = matrix;
  if (auto* rc = context()) rc->setMatrix("ColorShift", drawState.shiftMatrix.data());
  drawState.colorMode = DrawState::kColorShift;
}

void setColorTint(float red, float green, float blue, float alpha, float saturation) {
  drawState.tint = {red, green, blue, alpha, saturation};
  for (std::size_t i = 0; i < 5; ++i) drawState.tintPercent[i] = percent(drawState.tint[i]);
  drawState.tintOn = true;
  drawState.colorShift = 0;
  if (auto* rc = context()) {
    // The effect takes saturation as a parameter of its own, so just the first four floats go
    // here.
    rc->setFloatArray("FCV", drawState.tint.data(), 4);
    rc->setFloat("FCVSat", saturation);
  }
  // drawTechniqueName tests the tint mode before ftw, so setting it here would hide the "FTW"
  // technique.
  if (!drawState.ftw) drawState.colorMode = DrawState::kColorTint;
}

void resetColorTint() {
  drawState.tint.fill(0);
  drawState.tintPercent.fill(0);
  drawState.tintOn = false;
  // Ends a shift's hold as well as a tint's, though shiftMatrix and colorShift keep their values.
  drawState.colorMode = DrawState::kColorNormal;
  if (auto* rc = context()) {
    const float zero[4] = {0, 0, 0, 0};
    rc->setFloatArray("FCV", zero, 4);
    rc->setFloat("FCVSat", 1.0f);
  }
}

// The first match wins: override, tint, ftw, hb, shift, normal. Suffixes join in a fixed order, so
// a tint with both flags gives "FCV_EF_Add"; the override, "FTW" and "HB" take none.
std::string drawTechniqueName() {
  if (!drawPassState.spriteTechniqueOverride.empty()) return drawPassState.spriteTechniqueOverride;
  std::string name;
  if (drawState.colorMode == DrawState::kColorTint) {
    name = "FCV";
  } else if (drawState.ftw) {
    return "FTW";
  } else if (drawState.hb) {
    return "HB";
  } else if (drawState.colorMode == DrawState::kColorShift) {
    name = "CS";
  } else if (drawState.colorMode == DrawState::kColorNormal) {
    name = "Normal";
  } else {
    return "";
  }
  if (drawState.extraEffect) name += "_EF";
  if (drawState.additive) name += "_Add";
  return name;
}

namespace {
// Bytes widen one for one, sign-extended as the text layout expects.
std::u16string widen(const char* text) {
  // Byte 0xE9 becomes 0xFFE9, not 0x00E9; plain ASCII keeps its value.
  std::u16string wide;
  for (const char* c = text; *c; ++c)
    wide.push_back(static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(*c))));
  return wide;
}
}  // namespace

// The shadow's own alpha just switches that layer on or off; its strength is the text's. Shadow
// 0x202020FF under text 0xFFFFFF80 is drawn as 0x20202080, so both fade together.
void drawWText(std::u16string_view text, TextFont* font, TextFont* shadowFont, const TextBox& box, int flags,
               std::uint32_t colour, std::uint32_t shadowColour, bool worldSpace) {
  if (!font || text.data() == nullptr) return;
  // A world text's box is in world units: dropping the flag would draw it at
  // those numbers as pixels, in a corner of the screen.
  if ((shadowColour & 0xFFu) != 0 && shadowFont)
    shadowFont->drawTextW(text, box, flags, (shadowColour & ~0xFFu) | (colour & 0xFFu), -1, worldSpace);
  font->drawTextW(text, box, flags, colour, -1, worldSpace);
}

void drawText(const char* text, TextFont* font, TextFont* shadowFont, const TextBox& box, int flags,
              std::uint32_t colour, std::uint32_t shadowColour, bool worldSpace) {
  if (!text) return;
  drawWText(widen(text), font, shadowFont, box, flags, colour, shadowColour, worldSpace);
}

void drawWTextShadowed(std::u16string_view text, TextFont* font, TextFont* shadowFont, const TextBox& box,
                       int flags, std::uint32_t colour, std::uint32_t shadowColour) {
  if (!font || text.data() == nullptr) return;
  // A copy, so the caller's box stays where it was.
  TextBox moved = box;
  moved.y += drawState.textYOffset;
  if ((shadowColour & 0xFFu) != 0 && shadowFont) {
    const std::uint32_t rest = shadowColour & ~0xFFu;
    // A black shadow such as 0x000000FF becomes 0, fully transparent, where drawWText would give
    // it the text's alpha.
    shadowFont->drawTextW(text, moved, flags, rest == 0 ? 0u : rest | (colour & 0xFFu));
  }
  font->drawTextW(text, moved, flags, colour);
}

void drawTextShadowed(const char* text, TextFont* font, TextFont* shadowFont, const TextBox& box, int flags,
                      std::uint32_t colour, std::uint32_t shadowColour) {
  if (!text) return;
  drawWTextShadowed(widen(text), font, shadowFont, box, flags, colour, shadowColour);
}

void addScreenShake(double amount) {
  const double s = options.screenShakeScale;
  // The first shake counts in full and later ones add half: at scale 1, two calls of 10 give 10,
  // then 15. The max keeps a strong shake from being halved when little is pending.
  pendingScreenShake = std::max(pendingScreenShake + 0.5 * amount * s, amount * s);
}
