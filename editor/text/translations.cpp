#include "editor/text/translations.h"

#include <array>
#include <vector>

#include "editor/text/language.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

// Field language + 1 of a "key|text0|text1|..." line, "\n" unescaped; false
// for comments, blank lines and lines without that field.
bool lineData(std::string_view line, double language, std::string& key, std::string& text) {
  if (line.empty() || line[0] == '#') return false;
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = line.find('|', start);
    fields.push_back(line.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  const auto column = static_cast<std::size_t>(language) + 1;
  if (fields.size() <= column || fields[0].empty()) return false;
  key = fields[0];
  text.clear();
  std::string_view raw = fields[column];
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += raw[i];
    }
  }
  return true;
}

}  // namespace

void initLanguage(double lang) {
  gm::ds_map_clear(strings);
  double file = gm::file_text_open_read("./Misc/Translations.txt");
  if (file < 0) gm::throwError("initLanguage: cannot open \"Misc/Translations.txt\"");
  std::string key, text;
  while (!gm::file_text_eof(file)) {
    std::string line = gm::file_text_read_string(file);
    gm::file_text_readln(file);
    if (lineData(line, lang, key, text)) gm::ds_map_add(strings, key, text);
  }
  gm::file_text_close(file);
  initFont();
}

std::string getTranslation(std::string_view key) {
  gm::Value v = gm::ds_map_find_value(strings, key);
  return v.isString() ? v.asString() : "??" + std::string(key);
}

double getSystemLanguage() {
  static constexpr std::array<const char*, 10> codes = {"en", "es", "fr", "de", "pt",
                                                        "it", "ru", "zh", "ja", "ko"};
  const std::string code = gm::os_get_language();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (code == codes[i]) return static_cast<double>(i);
  }
  return 0;
}

bool usesNonASCIILanguage() { return language >= 6 - gm::kEpsilon && language <= 9 + gm::kEpsilon; }

void initFont() {
  asciiRange = 255;
  std::array<double*, 5> regular = {&font, &fontSmall, &fontMid, &fontBig, &fontGiant};
  std::array<double*, 5> bold = {&fontBold, &fontBoldSmall, &fontBoldMid, &fontBoldBig, &fontBoldGiant};
  std::array<double*, 5> cjk = {&fontCJK, &fontCJKSmall, &fontCJKMid, &fontCJKBig, &fontCJKGiant};
  if (setFont) {
    const bool shared = font == fontCJK;
    for (int i = 0; i < 5; ++i) {
      gm::font_delete(*regular[i]);
      if (!shared) {
        gm::font_delete(*bold[i]);
        gm::font_delete(*cjk[i]);
      }
    }
  }
  const char* cjkFace = "Font/SourceHanSans-Medium.ttc";
  constexpr std::array<double, 5> cjkSizes = {12, 8, 15, 16, 23};
  if (usesNonASCIILanguage()) {
    for (int i = 0; i < 5; ++i) {
      *regular[i] = *bold[i] = *cjk[i] = gm::font_add(cjkFace, cjkSizes[i], false, false, 32, 127);
    }
  } else {
    constexpr std::array<double, 5> regularSizes = {13, 9, 16, 17, 24};
    constexpr std::array<double, 5> boldSizes = {12, 9, 15, 16, 23};
    for (int i = 0; i < 5; ++i) {
      *regular[i] = gm::font_add("Font/Prototype_Kelt.ttf", regularSizes[i], false, false, 32, 879);
      *bold[i] = gm::font_add("Font/Mont-Heavy.ttf", boldSizes[i], false, false, 32, 879);
      *cjk[i] = gm::font_add(cjkFace, cjkSizes[i], false, false, 32, 127);
    }
  }
  setFont = true;
}

}  // namespace morvick
