#include "editor/text/font_choice.h"

#include <algorithm>
#include <array>

#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

constexpr double kTop = 0, kMiddle = 1;

bool sameFont(double a, double b) { return gm::Value(a) == gm::Value(b); }

bool isCJKFont(double f) {
  for (double c : {fontCJK, fontCJKSmall, fontCJKMid, fontCJKBig, fontCJKGiant})
    if (sameFont(f, c)) return true;
  return false;
}

bool isBoldFont(double f) {
  for (double b : {fontBold, fontBoldSmall, fontBoldMid, fontBoldBig, fontBoldGiant})
    if (sameFont(f, b)) return true;
  return false;
}

}  // namespace

bool stringContainsNonASCII(std::string_view text) {
  if (asciiRange == 255) {
    // Code 256 and above start with a lead byte of 0xC4 or more in UTF-8.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0xC4; });
  }
  const double n = gm::string_length(text);
  for (double i = 1; i <= n; ++i) {
    if (gm::string_ord_at(text, i) > asciiRange) return true;
  }
  return false;
}

gm::Value setFontAuto(double f, std::string_view text) {
  if (usesNonASCIILanguage()) {
    gm::draw_set_font(f);
    return true;
  }
  if (stringContainsNonASCII(text)) {
    const std::array<std::array<double, 3>, 5> rows = {{{font, fontBold, fontCJK},
                                                        {fontSmall, fontBoldSmall, fontCJKSmall},
                                                        {fontMid, fontBoldMid, fontCJKMid},
                                                        {fontBig, fontBoldBig, fontCJKBig},
                                                        {fontGiant, fontBoldGiant, fontCJKGiant}}};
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
      gm::draw_text_ext(x, y, text, gm::string_height("M") - 5, -1);
    }
    return;
  }
  if (isBoldFont(f) && middle) {
    const double s = gm::font_get_size(f);
    const double h = gm::string_height("M");
    const auto k = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    gm::draw_set_valign(kTop);
    gm::draw_text(x, y - gm::round(s / 2 + k * h / 2), text);
    gm::draw_set_valign(kMiddle);
    return;
  }
  gm::draw_text(x, y, text);
}

}  // namespace morvick
