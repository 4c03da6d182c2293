/*
 * Checks how the language number is chosen from the settings file or the locale, and that this
 * number leads to the right translation column. Each case writes its settings, sets LANG, calls
 * loadLanguage and then initLanguage, and reads a text back. The locale is process-wide, so the
 * fixture saves its variables and restores them afterwards.
 */
#include "editor/text/language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/sandbox_test_support.h"

namespace morvick {
namespace {

class LanguageTest : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    gm::setConsoleSink([](const std::string&) {});  // no fonts are bundled here
    // LC_ALL and LC_MESSAGES take precedence over LANG, so all three are cleared for the LANG of a
    // case to count.
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* old = getenv(v);
      // An unset variable is kept apart from an empty one, so that TearDown can unset it again.
      saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(v);
    }
    // A real map is in place from the start, which lets TableAndOrder check that loadLanguage
    // destroys the one it finds.
    textState.languageTranslationIDs = gm::ds_map_create();
    textState.strings = gm::ds_map_create();
    textState.setFont = false;
  }
  void TearDown() override {
    gm::ds_map_destroy(textState.languageTranslationIDs);
    gm::ds_map_destroy(textState.strings);
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    gm::setConsoleSink({});
    SandboxTest::TearDown();
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LanguageTest, SettingOrSystemLanguageChoosesTheTranslationColumn) {
  // The greetings differ in every column, so the text alone shows which was read: language 3 gives
  // "Hallo", the fourth text after the key.
  put(program_ / "Misc" / "Translations.txt",
      "# key|english|...\r\n"
      "hello|Hello|Hola|Bonjour|Hallo|Ola|Ciao|Privet|Nihao|Konnichiwa|Annyeong\r\n"
      "twoLines|One\\nTwo|1|2|3|4|5|6|7|8|9\r\n");
  struct Case {
    const char* name;
    const char* settings;  // settings/Settings.ini, "" for none
    const char* locale;
    double language;
    const char* hello;
  };
  // With "abc" the result is 0 although the locale is French: text that is no number does not fall
  // back to the system's language.
  const Case cases[] = {
      {"no settings, system ja", "", "ja_JP.UTF-8", 8, "Konnichiwa"},
      {"no settings, system nl", "", "nl_NL.UTF-8", 0, "Hello"},
      {"no settings, no locale", "", "", 0, "Hello"},
      {"setting over system", "[Settings]\r\nLanguage=3\r\n", "ko_KR.UTF-8", 3, "Hallo"},
      {"fraction rounds", "[Settings]\r\nLanguage=6.7\r\n", "", 7, "Nihao"},
      {"not a number", "[Settings]\r\nLanguage=abc\r\n", "fr_FR", 0, "Hello"},
      {"too high is clamped", "[Settings]\r\nLanguage=42\r\n", "", 9, "Annyeong"},
      {"negative is clamped", "[Settings]\r\nLanguage=-3\r\n", "", 0, "Hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the settings of the case before, so that "" really means no file.
    std::filesystem::remove_all(data_);
    if (*c.settings) put(data_ / "settings" / "Settings.ini", c.settings);
    if (*c.locale)
      setenv("LANG", c.locale, 1);
    else
      unsetenv("LANG");
    loadLanguage();
    EXPECT_EQ(textState.language, c.language);
    initLanguage(textState.language);
    EXPECT_EQ(getTranslation("hello"), c.hello);
    EXPECT_EQ(getTranslation("nothingHere"), "??nothingHere");
  }
  // The file is left as the user edited it.
  EXPECT_EQ(slurp(data_ / "settings" / "Settings.ini"), "[Settings]\r\nLanguage=-3\r\n");
  // The last text needs the first column, the only one with an escape. The file holds a backslash
  // and an "n", which must come back as a line feed.
  textState.language = 0;
  initLanguage(textState.language);
  EXPECT_EQ(getTranslation("twoLines"), "One\nTwo");
}

TEST_F(LanguageTest, TableAndOrder) {
  // The handle is kept because loadLanguage replaces it in textState.
  const double first = textState.languageTranslationIDs;
  loadLanguage();
  EXPECT_EQ(gm::mapFromHandle(first), nullptr);  // the earlier map is not left behind
  EXPECT_EQ(gm::ds_map_size(textState.languageTranslationIDs), 10);
  EXPECT_EQ(gm::ds_map_find_value(textState.languageTranslationIDs, 0), gm::Value("english"));
  EXPECT_EQ(gm::ds_map_find_value(textState.languageTranslationIDs, 9), gm::Value("korean"));
  ASSERT_EQ(textState.languageOrder.arrayLength(), 10u);
  for (std::size_t i = 0; i < 10; ++i)
    EXPECT_EQ(textState.languageOrder.at(i), gm::Value(static_cast<double>(i)));
}

}  // namespace
}  // namespace morvick
