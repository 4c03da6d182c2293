#include "editor/text/translations.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "editor/text/asset_descriptions.h"
#include "editor/text/language.h"
#include "platform/gamemaker/dialogs.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/system.h"

namespace morvick {

gm::Value languageFileGetLineData(std::string_view line, double languageIndex) {
  if (line.empty() || line[0] == '#') return gm::noone;
  // The separator, CR, LF, backslash and "n" are single bytes in UTF-8, so
  // byte positions cut the line exactly where character positions would.
  gm::Value record = gm::Value::array({0, 0});
  // pos is the 1-based position of the next separator, 0 when the line had none.
  std::size_t bar = line.find('|');
  std::size_t pos = bar == std::string_view::npos ? 0 : bar + 1;
  for (int i = -1; i <= 9; ++i) {
    std::string_view raw = line.substr(0, pos >= 1 ? pos - 1 : 0);
    // The line end: CR LF in the file's form; a lone LF or CR (a file saved
    // with other line ends) goes as well, and never a character of the text.
    if (raw.ends_with("\r\n")) {
      raw.remove_suffix(2);
    } else if (raw.ends_with('\n') || raw.ends_with('\r')) {
      raw.remove_suffix(1);
    }
    std::string field;
    field.reserve(raw.size());
    for (std::size_t k = 0; k < raw.size(); ++k) {
      if (raw[k] == '\\' && k + 1 < raw.size() && raw[k + 1] == 'n') {
        field += '\n';
        ++k;
      } else {
        field += raw[k];
      }
    }
    if (i == -1) {
      record.setAt(std::size_t{0}, gm::Value(std::move(field)));
    } else if (gm::Value(i) == gm::Value(languageIndex)) {
      record.setAt(std::size_t{1}, gm::Value(std::move(field)));
      break;
    }
    // The field and its separator go; without a separator the rest of the
    // line is the next field.
    line.remove_prefix(std::min(pos, line.size()));
    bar = line.find('|');
    pos = bar == std::string_view::npos ? line.size() + 1 : bar + 1;
  }
  return record;
}

void initLanguage(double languageIndex) {
  gm::ds_map_clear(textState.strings);
  const std::string path = gm::working_directory() + "./Misc/Translations.txt";
  // A refused file is said once, here, with what comes of it; the open is
  // then not tried, so the file layer says nothing more.
  std::string why;
  const bool readable = gm::canReadWholeFile(path, gm::kMaxReadBytes, &why);
  if (!why.empty())
    gm::consoleLog("File access refused, " + why + ": " +
                   std::filesystem::path(path).lexically_normal().string() +
                   "; going on without translations");
  const double file = readable ? gm::file_text_open_read(path) : -1;
  try {
    while (!gm::file_text_eof(file)) {
      const gm::Value record = languageFileGetLineData(gm::file_text_readln(file), languageIndex);
      if (record.isArray())
        gm::ds_map_add(textState.strings, record.at(std::size_t{0}).asString(), record.at(std::size_t{1}));
    }
    gm::file_text_close(file);
  } catch (const gm::RuntimeError&) {
    gm::show_message("Couldn't open translations");
  }
  initFont();
  initAssetDescriptionLookups();
}

std::string getTranslation(std::string_view key) {
  const gm::Value v = gm::ds_map_find_value(textState.strings, key);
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

bool usesNonASCIILanguage() {
  const gm::Value l(textState.language);
  return l == gm::Value(6) || l == gm::Value(7) || l == gm::Value(8) || l == gm::Value(9);
}

void fontDeleteSafe(double f) {
  try {
    gm::font_delete(f);
  } catch (const gm::RuntimeError&) {
    // Not a font (never made, or deleted through a handle it shared).
  }
}

namespace {
// Whether the last initFont made one family for all fifteen globals.
bool fontsShared = false;
}  // namespace

void initFont() {
  textState.asciiRange = 255;
  const std::string folder = gm::working_directory();
  const std::string regularFace = folder + "Font/Prototype_Kelt.ttf";
  const std::string boldFace = folder + "Font/Mont-Heavy.ttf";
  const std::string cjkFace = folder + "Font/SourceHanSans-Medium.ttc";
  const std::array<double*, 5> regular = {&textState.font, &textState.fontSmall, &textState.fontMid,
                                          &textState.fontBig, &textState.fontGiant};
  const std::array<double*, 5> bold = {&textState.fontBold, &textState.fontBoldSmall, &textState.fontBoldMid,
                                       &textState.fontBoldBig, &textState.fontBoldGiant};
  const std::array<double*, 5> cjk = {&textState.fontCJK, &textState.fontCJKSmall, &textState.fontCJKMid,
                                      &textState.fontCJKBig, &textState.fontCJKGiant};
  if (textState.setFont) {
    // After a non-ASCII language the fifteen globals name five fonts. The
    // handles cannot tell: two missing faces leave both families at -1.
    for (double* f : regular) fontDeleteSafe(*f);
    if (!fontsShared) {
      for (double* f : bold) fontDeleteSafe(*f);
      for (double* f : cjk) fontDeleteSafe(*f);
    }
  }
  constexpr std::array<double, 5> regularSizes = {13, 9, 16, 17, 24};
  constexpr std::array<double, 5> boldSizes = {12, 9, 15, 16, 23};
  constexpr std::array<double, 5> cjkSizes = {12, 8, 15, 16, 23};
  fontsShared = usesNonASCIILanguage();
  if (fontsShared) {
    for (std::size_t i = 0; i < 5; ++i)
      *regular[i] = gm::font_add(cjkFace, cjkSizes[i], false, false, 32, 127);
    for (std::size_t i = 0; i < 5; ++i) *bold[i] = *regular[i];
    for (std::size_t i = 0; i < 5; ++i) *cjk[i] = *regular[i];
  } else {
    for (std::size_t i = 0; i < 5; ++i)
      *regular[i] = gm::font_add(regularFace, regularSizes[i], false, false, 32, 879);
    for (std::size_t i = 0; i < 5; ++i)
      *bold[i] = gm::font_add(boldFace, boldSizes[i], false, false, 32, 879);
    for (std::size_t i = 0; i < 5; ++i) *cjk[i] = gm::font_add(cjkFace, cjkSizes[i], false, false, 32, 127);
  }
  textState.setFont = true;
}

}  // namespace morvick
