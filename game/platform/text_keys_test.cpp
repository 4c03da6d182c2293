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

#include "game/saves/text_tables.h"
#include "tools/test-main/source_literals.h"

namespace {

namespace fs = std::filesystem;

// Where a key reaches the lookup. A rule with a file applies to that file
// only and must find at least one key there, so that a rule whose code has
// moved fails instead of checking nothing.
struct Rule {
  enum Kind { Call, Held, Field, Table, Stem } kind;
  const char* file;  // below game/; nullptr for every file
  const char* name;  // the function (called with a literal, for Held a variable, for Field a record's
                     // member) or table
  int position;      // the argument or the record's field; -1 for all
  int width = 0;     // a table's records of this many fields only; 0 for any
  int numbered = 0;  // the literals are stems: the keys are stem1 to stem<numbered>
};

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

struct Use {
  std::string file;
  int line;
};

std::vector<srcscan::Found> apply(const Rule& rule, const std::vector<srcscan::Token>& tokens) {
  switch (rule.kind) {
    case Rule::Call: return srcscan::callArguments(tokens, rule.name, rule.position);
    case Rule::Held: return srcscan::heldValues(tokens, rule.name);
    case Rule::Field: return srcscan::fieldValues(tokens, rule.name);
    case Rule::Table: return srcscan::tableEntries(tokens, rule.name, rule.position, rule.width);
    case Rule::Stem: return srcscan::numberedStems(tokens, rule.name);
  }
  return {};
}

std::map<std::string, std::vector<Use>> keysInCode() {
  const fs::path root = fs::path(ZARN_SOURCE_DIR) / "game";
  std::map<std::string, std::vector<Use>> keys;
  std::vector<int> hits(std::size(kRules), 0);
  for (const fs::path& file : srcscan::codeFiles(root)) {
    const std::string relative = fs::relative(file, root).generic_string();
    const auto tokens = srcscan::tokenize(srcscan::readFile(file));
    for (std::size_t r = 0; r < std::size(kRules); ++r) {
      const Rule& rule = kRules[r];
      if (rule.file && !relative.starts_with(rule.file)) continue;
      for (const srcscan::Found& f : apply(rule, tokens)) {
        ++hits[r];
        if (rule.numbered == 0) keys[f.key].push_back({relative, f.line});
        for (int n = 1; n <= rule.numbered; ++n)
          keys[f.key + std::to_string(n)].push_back({relative, f.line});
      }
    }
  }
  for (std::size_t r = 0; r < std::size(kRules); ++r)
    if (kRules[r].file && hits[r] == 0)
      ADD_FAILURE() << "the key rule for " << kRules[r].name << " in " << kRules[r].file
                    << " finds no key: the code has moved";
  return keys;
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
    for (const Use& u : uses) where += " game/" + u.file + ":" + std::to_string(u.line);
    ADD_FAILURE() << "\"" << key << "\" has no English text; looked up at" << where;
  }
  EXPECT_EQ(missing, 0) << "of " << keys.size() << " keys";
}

}  // namespace
