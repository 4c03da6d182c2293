/*
 * Turns save signals into a text that fades in and out at the top right of the screen. layout
 * places it, request only sets flags, and draw moves alpha by those flags before it paints the
 * text. alpha carries over between frames, so a new request turns the fade around from wherever it
 * stands.
 */
#include "game/hud/saving_notice.h"

#include <string>

#include "game/core/game_globals.h"
#include "game/core/text_tables.h"
#include "game/hud/hud_common.h"
#include "game/render/draw_state.h"
#include "game/render/text_font.h"

void NoticeDisplay::layout(int width, int height) {
  screenWidth = width, screenHeight = height;
  const float s = static_cast<float>(height) / 1080;
  // The box is 175 by 48 at a height of 1080 and scales with the height alone: at 2560 by 1440 it
  // starts at x 2326.
  const float left = static_cast<float>(width) - 175 * s;
  rect.x = static_cast<std::int32_t>(left);
  rect.y = 0;
  rect.width = static_cast<std::int32_t>(static_cast<float>(width) - left);
  rect.height = static_cast<std::int32_t>(48 * s);
}

void NoticeDisplay::request(std::int32_t signal) {
  // A finished save also clears fullyShown, so a short one still fades in
  // completely before it fades out.
  if (signal == 1) {
    show = true;
    fullyShown = false;
  } else if (signal == 2) {
    show = false;
    fullyShown = false;
  }
}

void NoticeDisplay::draw() {
  const auto change = static_cast<float>(gameClocks.frameStep * 2 / 1000);
  if (show || !fullyShown) {
    alpha += change;
    if (alpha > 1) {
      alpha = 1;
      fullyShown = true;
    } else if (alpha >= 0.99f) {
      // Summed float steps can stop just under 1; this still counts as full.
      fullyShown = true;
    }
  } else {
    alpha -= change;
    if (alpha < 0) {
      alpha = 0;
      return;
    }
  }
  if (alpha == 0) return;
  // The notice's buffer holds 59 characters.
  const std::u16string text = textById(223).substr(0, 59);
  setHudMatrices(screenWidth, screenHeight, false);
  FontSlot& fonts = fontSlots.activeFonts[0];
  const auto a = static_cast<std::uint8_t>(static_cast<int>(alpha * 255));
  drawWText(text, fonts.plain.get(), fonts.outlined.get(), rect, kTextCentre | kTextMiddle,
            textColour(255, 255, 255, a), textColour(32, 32, 32, 255), false);
}
