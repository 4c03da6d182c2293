/*
 * Picks between the Latin, bold and CJK fonts held in textState and corrects how text in them is
 * placed. The choice depends on the current language and, in a Latin language, on the characters
 * of the text. Drawing works from the font and alignment that are current, so a caller sets those
 * before calling drawTextCustom.
 */
#include "editor/text/font_choice.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

constexpr double kTop = 0, kMiddle = 1;

// Compares handles by the equality of gm::Value, as scripts would, and not by that of double.
bool sameFont(double a, double b) { return gm::Value(a) == gm::Value(b); }

bool isCJKFont(double f) {
  for (double c : {textState.fontCJK, textState.fontCJKSmall, textState.fontCJKMid, textState.fontCJKBig,
                   textState.fontCJKGiant})
    if (sameFont(f, c)) return true;
  return false;
}

bool isBoldFont(double f) {
  for (double b : {textState.fontBold, textState.fontBoldSmall, textState.fontBoldMid, textState.fontBoldBig,
                   textState.fontBoldGiant})
    if (sameFont(f, b)) return true;
  return false;
}

}  // namespace

bool stringContainsNonASCII(std::string_view text) {
  // One walk over the characters, each read as the character-code lookup
  // reads it: a byte that starts no valid sequence counts as its own value.
  for (std::size_t i = 0; i < text.size();) {
    char32_t code;
    i += gm::utf8::decode(text, i, code);
    if (code > textState.asciiRange) return true;
  }
  return false;
}

gm::Value setFontAuto(double f, std::string_view text) {
  // In such a language the given font is kept whatever the text, and the result is true even for
  // plain ASCII.
  if (usesNonASCIILanguage()) {
    gm::draw_set_font(f);
    return true;
  }
  if (stringContainsNonASCII(text)) {
    // Each row is one size: regular, bold, and the CJK font that replaces either of them. Bold
    // text thus loses its bold face when it is switched.
    const std::array<std::array<double, 3>, 5> rows = {
        {{textState.font, textState.fontBold, textState.fontCJK},
         {textState.fontSmall, textState.fontBoldSmall, textState.fontCJKSmall},
         {textState.fontMid, textState.fontBoldMid, textState.fontCJKMid},
         {textState.fontBig, textState.fontBoldBig, textState.fontCJKBig},
         {textState.fontGiant, textState.fontBoldGiant, textState.fontCJKGiant}}};
    for (const auto& row : rows) {
      if (sameFont(f, row[0]) || sameFont(f, row[1])) {
        gm::draw_set_font(row[2]);
        return true;
      }
    }
    return gm::Value();
  }
  gm::draw_set_font(f);
  return false;
}

bool setFontAutoSize(double first, double second, std::string_view text, double maxWidth) {
  gm::draw_set_font(first);
  // Text exactly as wide as the limit keeps the first font. The second is not measured, so the
  // text may still be too wide in it.
  if (gm::Value(gm::string_width(text)) > gm::Value(maxWidth)) {
    gm::draw_set_font(second);
    return true;
  }
  return false;
}

void drawTextCustom(double x, double y, std::string_view text) {
  const double f = gm::draw_get_font();
  const bool middle = gm::Value(gm::draw_get_valign()) == gm::Value(kMiddle);
  if (usesNonASCIILanguage() || isCJKFont(f)) {
    if (middle && text.find('\n') == std::string_view::npos) {
      gm::draw_text(x, y, text);
    } else {
      // Lines are set 5 closer than the height of "M", and a width of -1 turns wrapping off.
      gm::draw_text_ext(x, y, text, gm::string_height("M") - 5, -1);
    }
    return;
  }
  if (isBoldFont(f) && middle) {
    const double s = gm::font_get_size(f);
    const double h = gm::string_height("M");
    // Each line feed moves the text up by another half line, since the block is drawn from its top
    // and must still be centred on y.
    const auto k = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    gm::draw_set_valign(kTop);
    // With size 23 and one line the shift is round(11.5) = 12, so y = 100 draws at 88.
    gm::draw_text(x, y - gm::round(s / 2 + k * h / 2), text);
    gm::draw_set_valign(kMiddle);
    return;
  }
  gm::draw_text(x, y, text);
}

void drawVersionLabel(double right, double bottom) {
  // Font and alignment come first because drawTextCustom reads them. Afterwards the alignment is
  // left and top, whatever it was before, and this font stays current.
  gm::draw_set_font(textState.font);
  gm::draw_set_halign(gm::fa_right);
  gm::draw_set_valign(gm::fa_bottom);
  drawTextCustom(right - 7, bottom - 5,
                 getTranslation("version") + getTranslation("space") + editorSettings.version);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
}

}  // namespace morvick
