// Every text key the editor's code looks up has a text in the translation
// file the build generates: the keys are read from the source tree (calls of
// the lookup and of the helpers that pass a key on, the tables of keys and
// the catalogue's records), the texts from the installed Misc/Translations.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/text/translations.h"
#include "tools/test-main/key_rules.h"
#include "tools/test-main/source_literals.h"

namespace morvick {
namespace {

namespace fs = std::filesystem;

using Rule = srcscan::KeyRule;

constexpr Rule kRules[] = {
    // The lookup itself and the helpers that take a key for it.
    {Rule::Call, nullptr, "getTranslation", 0},
    {Rule::Held, nullptr, "getTranslation", 0},
    {Rule::Field, nullptr, "getTranslation", 0},
    {Rule::Call, nullptr, "firstSpeaker", 0},
    {Rule::Call, nullptr, "secondSpeaker", 0},
    {Rule::Call, nullptr, "showServiceMessage", 0},
    {Rule::Call, nullptr, "translations", 0},
    // The catalogue's records name their texts with tr().
    {Rule::Call, "catalogue/tables", "tr", 0},
    {Rule::Call, "menus/account_pages.cpp", "tr", 0},
    {Rule::Call, "builder/brush_menu.cpp", "sliderRow", 2},
    {Rule::Call, "builder/chunk_settings_panel.cpp", "rowTitle", 3},
    {Rule::Call, "builder/chunk_settings_panel.cpp", "drawField", 6},
    {Rule::Call, "builder/chunk_settings_panel.cpp", "button", 2},
    {Rule::Table, "builder/object_options_window.cpp", "kTable", 1},
    // The themes' rows: their upper-case name, and their phases' names by id.
    {Rule::Table, "catalogue/themes.cpp", "rows", 1, 5},
    {Rule::Table, "catalogue/themes.cpp", "rows", 1, 2},
    {Rule::Call, "menus/browse_chunks.cpp", "drawLabel", 2},
    {Rule::Assign, "menus/browse_chunks.cpp", "searchLabel", -1},
    {Rule::Call, "menus/browse_chunks.cpp", "push_back", -1},
    {Rule::Call, "menus/menu_phases.cpp", "set", 2},
    {Rule::Table, "menus/my_account.cpp", "fields", 1},
    {Rule::Call, "menus/settings_menu.cpp", "volumeRow", 0},
    {Rule::Call, "text/language.cpp", "array", -1},
    {Rule::Table, "service/accounts.cpp", "kLines", -1},
    {Rule::Call, "service/browser_tables.cpp", "namesOf", 0},
    {Rule::Table, "text/asset_descriptions.cpp", "kKeys", -1},
    {Rule::Call, "tutorial", "task", 0},
    {Rule::Call, "tutorial", "atBrushBar", 0},
};

// The backup frequencies' choices are shown by the key of their minutes.
std::vector<srcscan::Found> backupFrequencyKeys(const std::vector<srcscan::Token>& tokens) {
  std::vector<srcscan::Found> out;
  for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
    if (tokens[k].text != "backupFrequencies" || tokens[k + 1].text != "=") continue;
    for (std::size_t j = k + 2; j < tokens.size() && tokens[j].text != ";"; ++j)
      if (tokens[j].kind == srcscan::Token::Other && tokens[j].text != "0")
        out.push_back({tokens[j].text + "min", tokens[j].line});
  }
  return out;
}

// Every key with the places that look it up.
std::map<std::string, std::vector<srcscan::KeyUse>> keysInCode() {
  const auto walk = srcscan::walkKeyRules(
      fs::path(ZARN_SOURCE_DIR) / "editor", kRules,
      [](const std::string& file, const std::vector<srcscan::Token>& tokens) {
        return file == "menus/settings.cpp" ? backupFrequencyKeys(tokens) : std::vector<srcscan::Found>{};
      });
  for (const std::string& moved : walk.movedRules) ADD_FAILURE() << moved;
  return walk.keys;
}

std::set<std::string> translatedKeys() {
  std::set<std::string> keys;
  std::ifstream file(fs::path(ZARN_EDITOR_DIR) / "Misc" / "Translations.txt", std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    const gm::Value record = languageFileGetLineData(line + "\n", 0);
    if (record.isArray() && record.at(std::size_t{1}).isString() &&
        !record.at(std::size_t{1}).asString().empty())
      keys.insert(record.at(std::size_t{0}).asString());
  }
  return keys;
}

TEST(TextKeys, EveryKeyTheCodeLooksUpHasAText) {
  const std::set<std::string> texts = translatedKeys();
  ASSERT_FALSE(texts.empty()) << "no generated translation file under " << ZARN_EDITOR_DIR;
  const auto keys = keysInCode();
  int missing = 0;
  for (const auto& [key, uses] : keys) {
    if (texts.contains(key)) continue;
    ++missing;
    std::string where;
    for (const srcscan::KeyUse& u : uses) where += " editor/" + u.file + ":" + std::to_string(u.line);
    ADD_FAILURE() << "\"" << key << "\" has no text; looked up at" << where;
  }
  EXPECT_EQ(missing, 0) << "of " << keys.size() << " keys";
}

}  // namespace
}  // namespace morvick
