/*
 * Tests the translation loader from single lines up to whole language switches: parsing a line,
 * filling the text map from a file, matching the system locale, remaking the font handles and
 * rebuilding the description table. The cases that load files or make fonts share a fixture, which
 * gives textState a fresh map and puts back the global values the tests overwrite. A switch takes
 * two inputs: textState.language picks the fonts, while the argument of initLanguage picks the
 * text column.
 */
#include "editor/text/translations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "editor/text/asset_descriptions.h"
#include "editor/text/language.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

// Each row gives one raw line and a language index, and expects either the skip value or a key
// with one text. The parser counts the key as field -1 and the languages as 0 to 9, so it reads at
// most eleven fields.
TEST(LanguageFileLine, Records) {
  struct Case {
    const char* name;
    std::string line;
    double language;
    bool skipped;
    std::string key, text;
  };
  // Two rows worth tracing: "hello|Hello|Hola" for index 2 runs past its last field, so the text
  // is empty but the record still exists. "just text" has no separator, so the key comes out empty
  // and the whole line becomes field 0.
  const Case cases[] = {
      {"spanish column", "hello|Hello|Hola\r\n", 1, false, "hello", "Hola"},
      {"missing column is empty", "hello|Hello|Hola\r\n", 2, false, "hello", ""},
      {"escaped line break", "two|One\\nTwo|x\r\n", 0, false, "two", "One\nTwo"},
      {"a lone backslash stays", "k|a\\b\\\r\n", 0, false, "k", "a\\b\\"},
      {"spaces belong to the field", "key | text |x\r\n", 0, false, "key ", " text "},
      {"comment", "#key|text\r\n", 0, true, "", ""},
      {"space then hash is a record", " #key|text\r\n", 0, false, " #key", "text"},
      {"empty line", "", 0, true, "", ""},
      {"only the line end", "\r\n", 0, false, "", ""},
      {"last field keeps all but the line end", "k|0|1|2|3|4|5|6|7|8|nine\r\n", 9, false, "k", "nine"},
      {"last line without a line end", "k|0|1|2|3|4|5|6|7|8|nine", 9, false, "k", "nine"},
      {"fields after the eleventh are ignored", "k|0|1|2|3|4|5|6|7|8|9|10|11\r\n", 9, false, "k", "9"},
      {"no separator: empty key, english text", "just text\r\n", 0, false, "", "just text"},
      {"no separator, other language", "just text\r\n", 1, false, "", ""},
      {"utf-8 text", "k|x|\xc3\xa9t\xc3\xa9\r\n", 1, false, "k", "\xc3\xa9t\xc3\xa9"},
      {"lf line end", "k|v\n", 0, false, "k", "v"},
      {"empty key field", "|text\r\n", 0, false, "", "text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gm::Value r = languageFileGetLineData(c.line, c.language);
    if (c.skipped) {
      EXPECT_EQ(r, gm::Value(-4));
      continue;
    }
    ASSERT_TRUE(r.isArray());
    ASSERT_EQ(r.arrayLength(), 2u);
    EXPECT_EQ(r.at(std::size_t{0}), gm::Value(c.key));
    EXPECT_EQ(r.at(std::size_t{1}), gm::Value(c.text));
  }
}

// Nine lines give seven keys: the first is a comment once its byte-order mark is dropped, and the
// second "hello" loses to the first. The line without separators lands under the empty key,
// "space" holds a blank in column 0 and nothing in column 1, and "last" ends the file without a
// line end.
constexpr const char* kFile =
    "\xef\xbb\xbf# key|english|spanish|...\r\n"
    "hello|Hello|Hola|Bonjour|Hallo|Ola|Ciao|Privet|Nihao|Konnichiwa|Annyeong\r\n"
    "short|Short\r\n"
    "hello|Second|Segundo|2|2|2|2|2|2|2|2\r\n"
    "malformed line without separators\r\n"
    "assetDescSlope|A slope.|Una pendiente.\r\n"
    "assetDescDeco|A decoration.|Una decoracion.\r\n"
    "space| |\r\n"
    "last|L0|L1|L2|L3|L4|L5|L6|L7|L8|L9";

// Members are built before SetUp, so both Restore objects capture textState as it was before the
// fixture changes it. A test starts with an empty text map, language 0 and no font files; without
// bundleFaces the font handles come out as -1.
class TranslationsTest : public gm::testsupport::SandboxTest {
 protected:
  // The tests make and delete the editor's fonts and maps; the ids they leave
  // name deleted resources, and a later test's new font may take one of them
  // (a stale CJK id made another fixture's font draw as CJK), so the ids go
  // back to what they were.
  platform_testing::Restore<double, double, double, double, double, double, double, double, double, double,
                            double, double, double, double, double>
      keepFonts_{textState.font,          textState.fontSmall,   textState.fontMid,
                 textState.fontBig,       textState.fontGiant,   textState.fontBold,
                 textState.fontBoldSmall, textState.fontBoldMid, textState.fontBoldBig,
                 textState.fontBoldGiant, textState.fontCJK,     textState.fontCJKSmall,
                 textState.fontCJKMid,    textState.fontCJKBig,  textState.fontCJKGiant};
  platform_testing::Restore<double, bool, double, double> keepState_{
      textState.strings, textState.setFont, textState.descriptionMapping, textState.language};
  void SetUp() override {
    SandboxTest::SetUp();
    // Only messages are kept: the fixture bundles no fonts unless a test asks.
    gm::setConsoleSink([this](const std::string& line) {
      if (line.starts_with("show_message")) log_.push_back(line);
    });
    textState.strings = gm::ds_map_create();
    // With setFont false the first initFont of a test frees nothing, so handles from outside the
    // fixture are not deleted.
    textState.setFont = false;
    textState.language = 0;
  }
  void TearDown() override {
    deleteFonts();
    gm::ds_map_destroy(textState.strings);
    dsDestroyDescriptions();
    // The sink holds a pointer to this fixture, so it must go before the object does.
    gm::setConsoleSink({});
    SandboxTest::TearDown();
  }
  static void dsDestroyDescriptions() {
    gm::ds_map_destroy(textState.descriptionMapping);
    textState.descriptionMapping = -1;
  }
  // The order is fixed: regular, bold, then CJK, each from its normal size to its giant one. The
  // size and creation-order checks index into it, so 0 to 4 is regular, 5 to 9 bold and 10 to 14
  // CJK.
  static std::vector<double> fonts() {
    return {textState.font,        textState.fontSmall,     textState.fontMid,       textState.fontBig,
            textState.fontGiant,   textState.fontBold,      textState.fontBoldSmall, textState.fontBoldMid,
            textState.fontBoldBig, textState.fontBoldGiant, textState.fontCJK,       textState.fontCJKSmall,
            textState.fontCJKMid,  textState.fontCJKBig,    textState.fontCJKGiant};
  }
  static void deleteFonts() {
    for (double f : fonts()) gm::font_delete(f);
    textState.setFont = false;
  }
  // Copies installed system fonts to the file names initFont opens. A face passed as false stays
  // absent, which makes its font_add calls return -1. copy_file fails on an existing target, so a
  // test can bundle each face only once.
  void bundleFaces(bool regular = true, bool bold = true, bool cjk = true) {
    const std::tuple<bool, const char*, const char*> faces[] = {
        {regular, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Prototype_Kelt.ttf"},
        {bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "Mont-Heavy.ttf"},
        {cjk, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "SourceHanSans-Medium.ttc"},
    };
    std::filesystem::create_directories(program_ / "Font");
    for (auto [wanted, from, to] : faces)
      if (wanted) std::filesystem::copy_file(from, program_ / "Font" / to);
  }
  std::vector<std::string> log_;
};

TEST_F(TranslationsTest, FileReadForEachLanguage) {
  put(program_ / "Misc" / "Translations.txt", kFile);
  struct Case {
    double language;
    const char* hello;
    const char* shortText;
    const char* last;
  };
  const Case cases[] = {{0, "Hello", "Short", "L0"}, {1, "Hola", "", "L1"}, {8, "Konnichiwa", "", "L8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    textState.language = c.language;
    initLanguage(textState.language);
    EXPECT_EQ(getTranslation("hello"), c.hello);  // the first line of a key wins
    EXPECT_EQ(getTranslation("short"), c.shortText);
    EXPECT_EQ(getTranslation("last"), c.last);
    EXPECT_EQ(getTranslation(""), textState.language == 0 ? "malformed line without separators" : "");
    EXPECT_EQ(getTranslation("# key"), "??# key");  // the comment after the byte-order mark
    EXPECT_EQ(getTranslation("missing"), "??missing");
    // Keys counted: hello, short, the empty one, assetDescSlope, assetDescDeco, space and last. A
    // kept byte-order mark would add an eighth.
    EXPECT_EQ(gm::ds_map_size(textState.strings), 7);  // nothing of the previous language is left
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(TranslationsTest, AMissingFileShowsAMessageAndTheEditorGoesOn) {
  // The map must be cleared in place: its handle stays the same, and the stale entry goes even
  // though no file follows to replace it.
  const double table = textState.strings;
  gm::ds_map_add(textState.strings, "stale", "old");
  initLanguage(0);
  EXPECT_EQ(log_, std::vector<std::string>({"show_message: Couldn't open translations"}));
  EXPECT_EQ(textState.strings, table);
  EXPECT_EQ(gm::ds_map_size(textState.strings), 0);
  EXPECT_EQ(getTranslation("hello"), "??hello");
  // The fonts and the descriptions are made all the same.
  EXPECT_TRUE(textState.setFont);
  EXPECT_EQ(gm::ds_map_size(textState.descriptionMapping), kDescriptionCodeCount);
  EXPECT_EQ(generateDescription({2}), "??assetDescSlope");
}

TEST(SystemLanguage, Codes) {
  const char* saved = getenv("LANG");
  // The value is copied because setenv and unsetenv may invalidate the pointer getenv returned.
  const std::string keep = saved ? saved : "";
  // POSIX lets these two override LANG, so they must be unset for the loop below to decide the
  // locale.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  const std::pair<const char*, double> cases[] = {
      {"en_GB.UTF-8", 0}, {"pt_BR.UTF-8", 4}, {"ko_KR", 9}, {"nl_NL.UTF-8", 0}, {"", 0}};
  for (auto [locale, expected] : cases) {
    setenv("LANG", locale, 1);
    EXPECT_EQ(getSystemLanguage(), expected) << locale;
  }
  if (saved)
    setenv("LANG", keep.c_str(), 1);
  else
    unsetenv("LANG");
  for (int l = 0; l < 10; ++l) {
    textState.language = l;
    EXPECT_EQ(usesNonASCIILanguage(), l >= 6) << l;
  }
  textState.language = 0;
}

TEST_F(TranslationsTest, FifteenFontsPerLanguage) {
  bundleFaces();
  textState.language = 0;
  initFont();
  const std::vector<double> english = fonts();
  EXPECT_EQ(std::set<double>(english.begin(), english.end()).size(), 15u);
  for (double f : english) EXPECT_TRUE(gm::font_exists(f));
  EXPECT_EQ(gm::font_get_size(textState.font), 13);
  EXPECT_EQ(gm::font_get_size(textState.fontBold), 12);
  const double sizes[15] = {13, 9, 16, 17, 24, 12, 9, 15, 16, 23, 12, 8, 15, 16, 23};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(gm::font_get_size(english[i]), sizes[i]) << i;
  // Made in the order of the families: regular, bold, then CJK, tier by tier.
  for (int i = 1; i < 15; ++i) EXPECT_GT(english[i], english[i - 1]) << i;

  textState.language = 8;
  initFont();
  for (double f : english) EXPECT_FALSE(gm::font_exists(f));  // all fifteen deleted
  const std::vector<double> japanese = fonts();
  EXPECT_EQ(std::set<double>(japanese.begin(), japanese.end()).size(), 5u);
  EXPECT_EQ(textState.fontBold, textState.font);
  EXPECT_EQ(textState.fontCJK, textState.font);
  EXPECT_EQ(textState.fontBoldGiant, textState.fontGiant);
  EXPECT_EQ(textState.fontCJKGiant, textState.fontGiant);
  EXPECT_EQ(gm::font_get_size(textState.font), 12);
  EXPECT_EQ(gm::font_get_size(textState.fontGiant), 23);

  textState.language = 0;
  initFont();
  // The five shared handles are freed through the regular family alone, because the bold and CJK
  // globals only repeat them.
  for (double f : japanese) EXPECT_FALSE(gm::font_exists(f));
  const std::vector<double> again = fonts();
  EXPECT_EQ(std::set<double>(again.begin(), again.end()).size(), 15u);
  for (double f : again) EXPECT_TRUE(gm::font_exists(f));
  EXPECT_EQ(textState.asciiRange, 255);
}

// Going from 9 to 3 leaves regular and bold at -1; the switch to 7 must then pass over those ten
// handles while freeing the five real CJK ones.
TEST_F(TranslationsTest, TheCJKFaceServesLanguagesSixToNine) {
  bundleFaces(false, false, true);  // only the CJK file is there
  for (double l : {6.0, 9.0}) {
    textState.language = l;
    initFont();
    for (double f : fonts()) EXPECT_TRUE(gm::font_exists(f)) << l;
  }
  textState.language = 3;
  initFont();  // the missing files leave -1; the language change completes
  for (double f : {textState.font, textState.fontGiant, textState.fontBold, textState.fontBoldGiant})
    EXPECT_EQ(f, -1);
  for (double f : {textState.fontCJK, textState.fontCJKSmall, textState.fontCJKMid, textState.fontCJKBig,
                   textState.fontCJKGiant})
    EXPECT_TRUE(gm::font_exists(f));
  textState.language = 7;
  initFont();
  for (double f : fonts()) EXPECT_TRUE(gm::font_exists(f));
}

TEST_F(TranslationsTest, EveryLanguageSwitchRemakesTheFontsAndLeaksNone) {
  // Handles are never reused, so the fonts made here are those from the
  // first one on; only the newest set may be alive.
  double first = -1;
  // first is captured by reference because its value is known only after the first initFont. The
  // loop then probes each id up to the newest handle, so an old font that no global names any more
  // still counts.
  const auto liveSince = [&first] {
    int n = 0;
    const std::vector<double> now = fonts();
    for (double f = first; f <= *std::max_element(now.begin(), now.end()); ++f) n += gm::font_exists(f);
    return n;
  };
  const auto handles = [] {
    std::set<double> s;
    for (double f : fonts())
      if (f >= 0) s.insert(f);
    return s;
  };
  bundleFaces();
  struct Step {
    double language;
    int live;
  };
  std::set<double> old;
  // The steps cover each kind of change: shared to shared (6 to 9), shared to separate (9 to 0),
  // separate to separate (0 to 3) and separate to shared (3 to 7).
  for (const Step step : {Step{6, 5}, Step{9, 5}, Step{0, 15}, Step{3, 15}, Step{7, 5}}) {
    SCOPED_TRACE(step.language);
    textState.language = step.language;
    initFont();
    const std::set<double> made = handles();
    if (first < 0) first = *made.begin();
    for (double f : old) {
      EXPECT_FALSE(gm::font_exists(f)) << f;
      EXPECT_FALSE(made.contains(f)) << f;
    }
    EXPECT_EQ(liveSince(), step.live);
    old = made;
  }
}

TEST_F(TranslationsTest, BoldFontsGoEvenWhenTheOtherFacesAreMissing) {
  bundleFaces(false, true, false);  // regular and CJK both fail to -1
  initFont();
  const std::vector<double> bold = {textState.fontBold, textState.fontBoldSmall, textState.fontBoldMid,
                                    textState.fontBoldBig, textState.fontBoldGiant};
  for (double f : bold) ASSERT_TRUE(gm::font_exists(f));
  // Both are -1 here, the same equality a shared family would show. Deciding from it would skip
  // the bold handles and leave five fonts alive, which is why initFont keeps a flag instead.
  ASSERT_EQ(textState.font, textState.fontCJK);
  textState.language = 1;
  initFont();
  for (double f : bold) EXPECT_FALSE(gm::font_exists(f)) << f;
  for (double f : {textState.fontBold, textState.fontBoldGiant}) EXPECT_TRUE(gm::font_exists(f));
}

TEST_F(TranslationsTest, DescriptionsFollowTheLanguage) {
  put(program_ / "Misc" / "Translations.txt", kFile);
  initLanguage(0);
  const double first = textState.descriptionMapping;
  EXPECT_EQ(gm::ds_map_size(textState.descriptionMapping), kDescriptionCodeCount);
  EXPECT_EQ(generateDescription({}), "");
  EXPECT_EQ(generateDescription({2}), "A slope.");
  // The gap between sentences is the text under "space": a blank in column 0, so codes 5 and 2
  // give two sentences with a blank between them.
  EXPECT_EQ(generateDescription({5, 2}), "A decoration. A slope.");
  EXPECT_EQ(generateDescription({2, 2}), "A slope. A slope.");
  EXPECT_EQ(generateDescription({5, 9, 2, 0}), "A decoration. ??assetDescFloor A slope. ??assetDescTileset");
  textState.language = 1;
  initLanguage(1);
  EXPECT_NE(textState.descriptionMapping, first);
  EXPECT_EQ(gm::mapFromHandle(first), nullptr);  // the old table is gone
  EXPECT_EQ(generateDescription({2}), "Una pendiente.");
  EXPECT_EQ(generateDescription({5, 2}), "Una decoracion.Una pendiente.");  // an empty "space"
  EXPECT_EQ(descriptionKey(51), "assetDescUseDVGreenWallWires");
  EXPECT_EQ(descriptionKey(52), "");
}

// A translations file that is no plain file is named once, with the
// reason, and the editor goes on without its texts.
TEST_F(TranslationsTest, ARefusedTranslationsFileIsNamedOnceWithItsReason) {
  std::vector<std::string> lines;
  // lines is captured by reference; quiet is declared after it and so is destroyed first, which
  // removes the sink while the vector still exists.
  gm::setConsoleSink([&](const std::string& line) { lines.push_back(line); });
  const platform_testing::AtScopeEnd quiet([] { gm::setConsoleSink({}); });
  const auto unmade = platform_testing::forEachFileKind(
      program_ / "Misc/Translations.txt", platform_testing::kRefusedKinds, gm::kMaxReadBytes, {},
      [&](gm::testsupport::FileKind kind) {
        lines.clear();
        initLanguage(0);
        EXPECT_EQ(getTranslation("hello"), "??hello");
        // Named by its clean path, as the user would write it.
        const std::string file = (std::filesystem::path(gm::working_directory()) / "Misc/Translations.txt")
                                     .lexically_normal()
                                     .string();
        EXPECT_EQ(file.find("/./"), std::string::npos) << file;
        const std::string refused = std::string("File access refused, ") +
                                    gm::testsupport::refusalReason(kind) + ": " + file +
                                    "; going on without translations";
        // The fonts loaded after the texts have lines of their own.
        std::vector<std::string> said;
        for (const std::string& line : lines)
          if (line.find("Translations") != std::string::npos || line.starts_with("show_message"))
            said.push_back(line);
        // The order matters: the refusal is logged first, then the handle of -1 makes the read
        // loop throw and the catch shows the message.
        EXPECT_EQ(said, (std::vector<std::string>{refused, "show_message: Couldn't open translations"}));
      });
  if (!unmade.empty()) GTEST_SKIP() << platform_testing::unmadeKinds(unmade);
}

}  // namespace
}  // namespace morvick
