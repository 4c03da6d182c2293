// The generated text table words every registered key in English: the keys
// still shown by the name-made fallback are a fixed list that may only shrink,
// so a new key without a text of its own fails here.
#include <gtest/gtest.h>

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

}  // namespace
