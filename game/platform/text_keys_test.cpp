// Every text key the game's code looks up has an English text in the table
// the build generates: the keys are read from the source tree (calls of the
// lookup and of the helpers that pass a key on, and the tables of keys), the
// texts from the installed data/txt.bin through the game's own reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/core/text_tables.h"
#include "tools/test-main/key_rules.h"
#include "tools/test-main/source_literals.h"

namespace {

namespace fs = std::filesystem;

using Rule = srcscan::KeyRule;

constexpr Rule kRules[] = {
    {Rule::Call, nullptr, "textByKey", 0},
    {Rule::Held, nullptr, "textByKey", 0},
    {Rule::Field, nullptr, "textByKey", 0},
    {Rule::Field, nullptr, "keyText", 0},
    {Rule::Call, nullptr, "textByKeyCopy", 0},
    {Rule::Call, "menus/menu_pages_prompts.cpp", "keyText", 0},
    {Rule::Stem, "menus/menu_pages_prompts.cpp", "keyText", 0},
    // ofFive(stem) picks one of five texts.
    {Rule::Call, "menus/menu_pages_prompts.cpp", "ofFive", 0, 0, 5},
    {Rule::Call, "hud/level_challenge.cpp", "key", 0},
    {Rule::Call, "saves/option_pages.cpp", "textEntry", 0},
    {Rule::Table, "menus/menu_pages.cpp", "rows", 0},
};

std::map<std::string, std::vector<srcscan::KeyUse>> keysInCode() {
  const auto walk = srcscan::walkKeyRules(fs::path(ZARN_SOURCE_DIR) / "game", kRules);
  for (const std::string& moved : walk.movedRules) ADD_FAILURE() << moved;
  return walk.keys;
}

// The global table as it was, whatever the test does to it.
struct TextTableGuard {
  TextTable saved = textTable;
  ~TextTableGuard() { textTable = saved; }
};

TEST(TextKeys, EveryKeyTheCodeLooksUpHasAnEnglishText) {
  const TextTableGuard guard;
  std::ifstream in(fs::path(ZARN_GAME_DIR) / "data/txt.bin", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty()) << "no generated text table under " << ZARN_GAME_DIR;
  textTable = TextTable{};
  registerTextKeys();
  parseTextTable(bytes, 0, textTable);
  commitTextTables();
  const auto keys = keysInCode();
  int missing = 0;
  for (const auto& [key, uses] : keys) {
    const std::u16string& text = textByKey(key);
    if (!text.empty() && text != u"ERRSTR") continue;
    ++missing;
    std::string where;
    for (const srcscan::KeyUse& u : uses) where += " game/" + u.file + ":" + std::to_string(u.line);
    ADD_FAILURE() << "\"" << key << "\" has no English text; looked up at" << where;
  }
  EXPECT_EQ(missing, 0) << "of " << keys.size() << " keys";
}

}  // namespace
