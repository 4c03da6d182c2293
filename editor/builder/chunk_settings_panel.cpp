#include "editor/builder/chunk_settings_panel.h"

#include <cmath>
#include <string>

#include "editor/builder/asset_bar.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/builder/chunk_kind.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/array_helpers.h"
#include "editor/text/font_choice.h"
#include "editor/text/language.h"
#include "editor/text/text_fitting.h"
#include "editor/text/text_input.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

constexpr double kFieldWidth = 360, kFieldMargin = 10, kNameLimit = 80, kBlinkFrames = 30;

objBuilderGlobal* panelBuilder() {
  objBuilderGlobal* b = gm::self<objBuilderGlobal>();
  return b ? b : builderInstance();
}

void rowTitle(double contentX, double rowTop, double rowHeight, const char* key) {
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_font(fontBig);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  drawTextCustom(contentX + 10, rowTop + gm::round(rowHeight / 2), getTranslation(key));
  gm::draw_set_valign(gm::fa_top);
}

void showCaret(objBuilderGlobal& b) {
  b.drawMenuVerticalLine = true;
  b.menuVerticalLineTimer = 0;
}

void blink(objBuilderGlobal& b) {
  b.menuVerticalLineTimer += 1;
  if (b.menuVerticalLineTimer >= kBlinkFrames) {
    b.menuVerticalLineTimer = 0;
    b.drawMenuVerticalLine = !b.drawMenuVerticalLine;
  }
}

// Neither field edits: the buffer is followed, so that nothing typed now
// arrives once a field takes the focus, and the caret is hidden.
void idle(objBuilderGlobal& b) {
  b.prevKeyboardString = gm::keyboard_string;
  b.drawMenuVerticalLine = false;
  b.menuVerticalLineTimer = 0;
}

std::string firstCharacters(const std::string& text, double count) {
  return gm::string_length(text) > count ? gm::string_copy(text, 1, count) : text;
}

// The last two wrapped lines of the value with the caret, the hint when it
// is empty and unfocused, and the underline. cjkBottom: a CJK font puts the
// text's bottom 9 pixels above the box's bottom edge.
void drawField(const objBuilderGlobal& b, double x1, double y1, double y2, const std::string& value,
               bool focused, const char* hintKey, bool autoFont) {
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  bool cjk = false;
  if (autoFont) {
    cjk = setFontAuto(font, value).truthy();
  } else {
    gm::draw_set_font(font);
  }
  std::string text = getTextAuto(value, kFieldWidth - 2 * kFieldMargin);
  const double one = gm::string_height("M"), two = gm::string_height("M\nM");
  while (gm::string_height(text) > two) {
    const std::size_t cut = text.find('\n');
    if (cut == std::string::npos) break;
    text.erase(0, cut + 1);
  }
  const bool hint = !focused && text.empty();
  const double offset = gm::string_height(text) > one ? 0 : two - one;
  const double x = x1 + kFieldMargin;
  double y = y1 + 3 + offset;
  if (cjk) {
    y = y2 - 9;
    gm::draw_set_valign(gm::fa_bottom);
  }
  if (b.drawMenuVerticalLine && focused) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    text += '|';
  }
  gm::draw_set_colour(focused ? b.selectedTextCol : hint ? b.grayColLight : gm::c_white);
  gm::draw_set_alpha(1);
  drawTextCustom(x, y, hint ? getTranslation(hintKey) : text);
  gm::draw_set_valign(gm::fa_top);
  gm::draw_set_colour(value.empty() ? b.errorCol : focused ? gm::c_white : b.grayCol);
  gm::draw_rectangle(x1 + kFieldMargin, y2 - 5, x1 + kFieldWidth - 1 - kFieldMargin, y2 - 5, false);
}

}  // namespace

void builderDrawSettingsMenu(double left, double top) {
  const double savedColour = gm::draw_get_colour(), savedAlpha = gm::draw_get_alpha();
  const double contentX = left + 30, rowHeight = 32;
  builderDrawLevelName(top, rowHeight, contentX);
  builderDrawChunkSize(left, top, rowHeight, contentX);
  builderDrawIntendedDifficulty(left, top, rowHeight, contentX);
  if (getChunkUsesUpwardWind(selectedTheme, selectedPhase))
    builderDrawUsesUpwardWind(left, top, rowHeight, contentX);
  if (getChunkHasCustomPhase()) builderDrawPhaseName(top, rowHeight, contentX);
  gm::draw_set_colour(savedColour);
  gm::draw_set_alpha(savedAlpha);
}

void builderDrawLevelName(double panelY, double rowHeight, double contentX) {
  objBuilderGlobal* b = panelBuilder();
  if (!b) return;
  rowTitle(contentX, panelY + 30, rowHeight, "chunkName");
  const double x1 = contentX, y1 = panelY + 67, x2 = x1 + kFieldWidth - 1, y2 = y1 + 48;
  if (canUseAssetMenu && (!b->tutorialCannotUseSettingsMenu || b->tutorialCanNameChunk)) {
    if (gm::mouse_check_button_pressed(gm::mb_left)) {
      b->clickedLevelName = mouseInsideSection(x1, y1, x2, y2);
      if (b->clickedLevelName) {
        showCaret(*b);
        playSFX(kClickSound);
      }
    }
  } else {
    b->clickedLevelName = false;
  }
  if (b->clickedLevelName) {
    const TextInputResult r =
        getTextInput(levelName, b->prevKeyboardString, b->backspaceTimer, levelNameDisallowedCharacters);
    levelName = r.str;
    b->backspaceTimer = r.backspaceTimer;
    gm::keyboard_string.clear();
    b->prevKeyboardString.clear();
    if (r.changed) showCaret(*b);
    levelName = firstCharacters(levelName, kNameLimit);
    blink(*b);
  } else if (!b->clickedPhaseName) {
    idle(*b);
  }
  drawField(*b, x1, y1, y2, levelName, b->clickedLevelName, "chunkNameLower", true);
}

void builderDrawPhaseName(double panelY, double rowHeight, double contentX) {
  objBuilderGlobal* b = panelBuilder();
  if (!b) return;
  rowTitle(contentX, panelY + 466, rowHeight, "chunkCustomPhaseName");
  const double x1 = contentX, y1 = panelY + 503, x2 = x1 + kFieldWidth - 1, y2 = y1 + 48;
  if (!canUseAssetMenu || b->tutorialCannotUseSettingsMenu) {
    b->clickedPhaseName = false;
  } else if (gm::mouse_check_button_pressed(gm::mb_left)) {
    b->clickedPhaseName = mouseInsideSection(x1, y1, x2, y2);
    if (b->clickedPhaseName) showCaret(*b);
  }
  if (b->clickedPhaseName) {
    const bool backspace = gm::keyboard_check(gm::vk_backspace);
    if (backspace) {
      const double t = b->backspaceTimer;
      const bool due = t == 0 || (t >= 25 && std::abs(std::fmod(t, 2)) < 0.00001);
      if (due && !customPhaseName.empty())
        customPhaseName = gm::string_copy(customPhaseName, 1, gm::string_length(customPhaseName) - 1);
      b->backspaceTimer += 1;
      b->prevKeyboardString.clear();
      gm::keyboard_string.clear();
      showCaret(*b);
    } else {
      b->backspaceTimer = 0;
    }
    if (gm::keyboard_check(gm::vk_anykey) && !backspace) {
      std::string added;
      if (gm::keyboard_check(gm::vk_control) && gm::keyboard_check_pressed('V')) {
        if (gm::clipboard_has_text()) added = gm::clipboard_get_text();
      } else {
        const double now = gm::string_length(gm::keyboard_string);
        const double before = gm::string_length(b->prevKeyboardString);
        if (now > before) added = gm::string_copy(gm::keyboard_string, before + 1, now - before);
      }
      for (double i = 1, n = gm::string_length(added); i <= n; ++i) {
        const std::string c = gm::string_char_at(added, i);
        if (!arrayContains(levelNameDisallowedCharacters, gm::Value(c))) customPhaseName += c;
        showCaret(*b);
      }
      customPhaseName = firstCharacters(customPhaseName, kNameLimit);
      // On a paste this also drops what the key press itself typed.
      b->prevKeyboardString = gm::keyboard_string;
    }
    blink(*b);
  } else if (!b->clickedLevelName) {
    idle(*b);
  }
  drawField(*b, x1, y1, y2, customPhaseName, b->clickedPhaseName, "chunkCustomPhaseNameLower", false);
}

void builderDrawUsesUpwardWind(double, double panelY, double rowHeight, double contentX) {
  objBuilderGlobal* b = panelBuilder();
  if (!b) return;
  rowTitle(contentX, panelY + 466, rowHeight, "chunkUsesUpwardWind");
  constexpr double kWidth = 96, kHeight = 32;
  const double x0 = contentX - 1, x1 = x0 + kWidth + 1, top = panelY + 503, bottom = top + kHeight - 1;
  int hovered = -1;
  if (canUseAssetMenu && !b->tutorialCannotUseSettingsMenu &&
      mouseInsideSection(x0, top, x0 + 2 * kWidth + 1, bottom)) {
    const double mx = gm::mouse_x();
    if (x0 <= mx && mx <= x0 + kWidth - 1) {
      hovered = 0;
    } else if (x1 <= mx && mx <= x1 + kWidth - 1) {
      hovered = 1;
    }
  }
  const std::string labels[2] = {getTranslation("yes"), getTranslation("no")};
  for (int i = 0; i < 2; ++i) {
    const double left = i == 0 ? x0 : x1;
    setAssetIconFill(*b, hovered == i || (i == 0) == chunkUsesUpwardWind);
    gm::draw_rectangle(left, top, left + kWidth - 1, bottom, false);
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_alpha(1);
    gm::draw_set_font(font);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    drawTextCustom(left + kWidth / 2, top + kHeight / 2, labels[i]);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
  }
  if (hovered >= 0 && gm::mouse_check_button_pressed(gm::mb_left)) {
    chunkUsesUpwardWind = hovered == 0;
    playSFX(kClickSound);
  }
}

void builderDrawChunkSize(double, double, double, double) {}
void builderDrawIntendedDifficulty(double, double panelY, double rowHeight, double contentX) {
  objBuilderGlobal* b = panelBuilder();
  if (!b) return;
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_font(language == 3 || language == 6 ? font : fontBig);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  drawTextCustom(language == 6 ? contentX : contentX + 10, panelY + 372 + gm::round(rowHeight / 2),
                 getTranslation("chunkIntendedDifficulty"));
  gm::draw_set_valign(gm::fa_top);
  constexpr double kWidth = 96, kHeight = 32, kPitch = kWidth + 1;
  const double left = contentX - 1, top = panelY + 409, bottom = top + kHeight - 1;
  int hovered = -1;
  if (canUseAssetMenu && (!b->tutorialCannotUseSettingsMenu || b->tutorialCanSelectIntendedDifficulty) &&
      mouseInsideSection(left, top, left + 3 * kPitch - 2, bottom)) {
    const double mx = gm::mouse_x();
    for (int k = 0; k < 3 && hovered < 0; ++k)
      if (left + k * kPitch <= mx && mx <= left + k * kPitch + kWidth - 1) hovered = k;
  }
  const std::string labels[3] = {getTranslation("chunkEasy"), getTranslation("chunkNormal"),
                                 getTranslation("chunkHard")};
  for (int k = 0; k < 3; ++k) {
    const double x = left + k * kPitch;
    setAssetIconFill(*b, hovered == k || gm::numbersEqual(difficulty, k));
    gm::draw_rectangle(x, top, x + kWidth - 1, bottom, false);
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_alpha(1);
    setFontAutoSize(font, fontSmall, labels[k], kWidth);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    drawTextCustom(x + kWidth / 2, top + kHeight / 2, labels[k]);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
  }
  if (hovered >= 0 && gm::mouse_check_button_pressed(gm::mb_left)) {
    difficulty = hovered;
    playSFX(kClickSound);
  }
}

}  // namespace morvick
