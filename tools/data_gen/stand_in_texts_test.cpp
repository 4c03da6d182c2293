// The generated text table words every registered key in English: a key
// that shows the name-made fallback fails here unless it is on the list of
// keys whose own text is that fallback word for word (a theme's name, a
// setting's one word). The list grows only by such keys, each given its text
// in the same change; a key left without a text of its own is no reason.
#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "game/core/text_key_list.h"
#include "tools/data_gen/stand_in_texts.h"

namespace {

// Keys whose own text happens to read as the name after the prefix ("odshop"
// -> "Shop"); any other key that shows the name-made text has none of its own.
const std::set<std::string_view> kStillDerived = {
#include "tools/data_gen/stand_in_texts_left.inc"
};

std::map<std::string, std::string> writtenTexts() {
  std::ifstream in(std::filesystem::path(ZARN_GAME_DIR) / "data/txt.bin");
  std::map<std::string, std::string> texts;
  std::string line;
  std::getline(in, line);  // the languages' header
  while (std::getline(in, line)) {
    const auto bar = line.find('|');
    if (bar == std::string::npos) continue;
    const auto end = line.find('|', bar + 1);
    texts[line.substr(0, bar)] = line.substr(bar + 1, end == std::string::npos ? end : end - bar - 1);
  }
  return texts;
}

TEST(StandInTexts, OnlyTheListedKeysKeepTheTextMadeFromTheirName) {
  const auto texts = writtenTexts();
  ASSERT_FALSE(texts.empty()) << "no generated text table under " << ZARN_GAME_DIR;
  int derived = 0;
  for (const auto& [key, id] : kTextKeyList) {
    const auto found = texts.find(key);
    if (found == texts.end()) {
      ADD_FAILURE() << "\"" << key << "\" has no text";
      continue;
    }
    const bool madeFromName = found->second == derivedKeyText(key);
    derived += madeFromName;
    if (madeFromName && !kStillDerived.contains(key))
      ADD_FAILURE() << "\"" << key << "\" shows \"" << found->second << "\", made from its name";
    if (!madeFromName && kStillDerived.contains(key))
      ADD_FAILURE() << "\"" << key << "\" has a text of its own now: take it off the list";
  }
  EXPECT_EQ(derived, static_cast<int>(kStillDerived.size()));
}

TEST(StandInTexts, NoTextIsABareKey) {
  const auto texts = writtenTexts();
  ASSERT_FALSE(texts.empty()) << "no generated text table under " << ZARN_GAME_DIR;
  for (const auto& [key, text] : texts) {
    EXPECT_FALSE(text.empty()) << "\"" << key << "\" has an empty text";
    EXPECT_NE(text, key) << "\"" << key << "\" is written as its own key";
  }
}

// The English column of the editor's translation file, by key.
std::map<std::string, std::string> editorTexts() {
  std::ifstream in(std::filesystem::path(ZARN_EDITOR_DIR) / "Misc/Translations.txt");
  std::map<std::string, std::string> texts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto bar = line.find('|');
    if (bar == std::string::npos) continue;
    const auto end = line.find('|', bar + 1);
    texts[line.substr(0, bar)] = line.substr(bar + 1, end == std::string::npos ? end : end - bar - 1);
  }
  return texts;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// One world, one set of names: each theme the editor offers (its picker, the
// wizard and the load list name it by its menu and upper-case texts) is the
// stage the game's selectors, level page and banner name, by the same name.
TEST(StandInTexts, EachThemeHasOneNameInBothPrograms) {
  const auto editor = editorTexts();
  const auto game = writtenTexts();
  ASSERT_FALSE(editor.empty()) << "no translation file under " << ZARN_EDITOR_DIR;
  ASSERT_FALSE(game.empty()) << "no generated text table under " << ZARN_GAME_DIR;
  const struct {
    const char* menu;  // the editor's keys: "...Menu" and "...Upper"
    const char* stage;
    const char* area;  // the banner's area line
  } themes[] = {{"zozazarOzerev", "msbtshort", "odbtemple"}, {"vadudivi", "msecshort", "odvadudivi"},
                {"vazazidor", "msczshort", "odvazazidor"},   {"zezeziduz", "mshvshort", "odhighvault"},
                {"revuraza", "mspnshort", "odpenumbra"},     {"rovarorev", "msdvshort", "odrovarorev"},
                {"watergrav", "mswgshort", "odwatergrav"},   {"dustria", "msdtshort", "oddustria"}};
  for (const auto& t : themes) {
    SCOPED_TRACE(t.menu);
    const auto name = editor.find(std::string(t.menu) + "Menu");
    const auto title = editor.find(std::string(t.menu) + "Upper");
    const auto stage = game.find(t.stage), area = game.find(t.area);
    ASSERT_TRUE(name != editor.end() && title != editor.end() && stage != game.end() && area != game.end());
    EXPECT_EQ(title->second, upper(name->second));
    EXPECT_EQ(stage->second, name->second) << t.stage;
    EXPECT_EQ(area->second, name->second) << t.area;
  }
}

// The editor's lines a new user meets: the tutorial says which theme it
// builds in (the picker's second, whose phases its next lines name), and the
// question before working without an account says what such a user can
// still do online (browse) and what not: download, share and vote, which all
// need the account's token.
TEST(StandInTexts, TheEditorsFirstLinesSayWhatHappens) {
  const auto editor = editorTexts();
  ASSERT_FALSE(editor.empty()) << "no translation file under " << ZARN_EDITOR_DIR;
  const std::string tutorial = editor.at("tutorialIntroZidi6");
  EXPECT_NE(tutorial.find(editor.at("vadudiviMenu")), std::string::npos) << tutorial;
  EXPECT_EQ(tutorial.find("first"), std::string::npos) << tutorial;
  const std::string question = editor.at("menuProceedWithoutAccountConfirm");
  const auto cannot = question.find("cannot");
  ASSERT_NE(cannot, std::string::npos) << question;
  const std::string denied = question.substr(cannot, question.find_first_of(".?", cannot) - cannot);
  for (const char* needsTheToken : {"download", "share", "vote"}) {
    EXPECT_NE(denied.find(needsTheToken), std::string::npos) << question;
    EXPECT_EQ(question.substr(0, cannot).find(needsTheToken), std::string::npos) << question;
  }
  EXPECT_EQ(denied.find("browse"), std::string::npos) << question;
  EXPECT_NE(question.substr(0, cannot).find("browse"), std::string::npos) << question;
}

// The run modifiers' names and descriptions, as the game reads them from
// their file onto the seed, defiant and challenge pages: each says what the
// modifier does, none is a numbered placeholder, no two alike.
TEST(StandInTexts, EachRunModifierIsNamedForItsEffect) {
  std::ifstream in(std::filesystem::path(ZARN_GAME_DIR) / "data/sku.bin");
  std::string line;
  std::getline(in, line);  // the languages' header
  std::set<std::string> names, descriptions;
  int count = 0;
  while (std::getline(in, line)) {
    const auto a = line.find('|'), b = line.find('|', a + 1), c = line.find('|', b + 1);
    ASSERT_NE(b, std::string::npos) << line;
    EXPECT_EQ(line.substr(0, a), "SKULL_" + std::to_string(count));
    const std::string name = line.substr(a + 1, b - a - 1), description = line.substr(b + 1, c - b - 1);
    SCOPED_TRACE(name);
    EXPECT_FALSE(name.empty() || description.empty());
    EXPECT_EQ(name.find("odifier"), std::string::npos);
    EXPECT_EQ(description.find("odifier " + std::to_string(count)), std::string::npos);
    EXPECT_LT(name.size(), 64u);
    names.insert(name);
    descriptions.insert(description);
    ++count;
  }
  EXPECT_EQ(count, 17);
  EXPECT_EQ(names.size(), 17u);
  EXPECT_EQ(descriptions.size(), 17u);
}

}  // namespace
