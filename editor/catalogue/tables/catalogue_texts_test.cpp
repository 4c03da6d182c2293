// Every text the catalogue's records, the category names and the theme
// tables hold once they are built with the generated translation file is a
// text of that file, never the "??" of a key it lacks: keys named by a
// table, joined from pieces or handed on by a helper are all reached here as
// the built values, whichever way the code names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/catalogue/tables/catalogue_fixture.h"

namespace morvick {
namespace {

namespace fs = std::filesystem;

class CatalogueTexts : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    std::ifstream file(fs::path(ZARN_EDITOR_DIR) / "Misc" / "Translations.txt", std::ios::binary);
    for (std::string line; std::getline(file, line);) {
      const Value record = languageFileGetLineData(line + "\n", 0);
      if (record.isArray() && record.at(std::size_t{1}).isString())
        gm::ds_map_set(textState.strings, record.at(std::size_t{0}).asString(), record.at(std::size_t{1}));
    }
    ASSERT_GT(gm::ds_map_size(textState.strings), 100)
        << "no generated translation file under " << ZARN_EDITOR_DIR;
    // The descriptions' texts by code, now in these texts.
    gm::ds_map_destroy(textState.descriptionMapping);
    initAssetDescriptionLookups();
  }

  // The places below `where` in a value that hold a raw key.
  static void rawTexts(const Value& v, const std::string& where, std::vector<std::string>& out) {
    if (v.isString() && v.asString().find("??") != std::string::npos)
      out.push_back(where + ": " + v.asString());
    if (v.isArray())
      for (std::size_t i = 0; i < v.arrayLength(); ++i)
        rawTexts(v.at(i), where + "[" + std::to_string(i) + "]", out);
  }
};

TEST_F(CatalogueTexts, EveryBuiltTextOfEachThemeAndPhaseIsTranslated) {
  std::vector<std::string> raw;
  initThemes();
  for (int theme = 0; theme < themeCatalogue.themeCount; ++theme) {
    const std::string t = "theme " + std::to_string(theme);
    rawTexts(themeCatalogue.themeNameUpper.at(static_cast<std::size_t>(theme)), t + " name", raw);
    const double names = themeCatalogue.phases.at(static_cast<std::size_t>(theme)).asReal();
    for (Value k = gm::ds_map_find_first(names); !k.isUndefined(); k = gm::ds_map_find_next(names, k))
      rawTexts(gm::ds_map_find_value(names, k), t + " phase " + k.asString(), raw);
    const Value ids = themeCatalogue.phaseIDs.at(static_cast<std::size_t>(theme));
    for (std::size_t p = 0; p < ids.arrayLength(); ++p) {
      themeCatalogue.selectedTheme = theme;
      themeCatalogue.selectedPhase = static_cast<double>(p);
      initCategories();
      const std::string tp = t + " phase " + gm::string(ids.at(p));
      rawTexts(assetCatalogue.categoryName, tp + " category names", raw);
      for (int c = 0; c < 4; ++c)
        for (std::size_t i = 0; i < records(c).arrayLength(); ++i)
          for (const auto& [key, value] : entries(record(c, i)))
            rawTexts(value, tp + " " + gm::string(recordValue(record(c, i), "id")) + " " + key, raw);
    }
  }
  // One line per key, with the first place it was found.
  std::vector<std::string> seen;
  for (const std::string& r : raw) {
    const std::string key = r.substr(r.find("??"));
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    ADD_FAILURE() << r;
  }
}

}  // namespace
}  // namespace morvick
