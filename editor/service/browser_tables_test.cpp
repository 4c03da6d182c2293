// The browser's lookup tables: the dropdown texts and the query values by
// index, and their rebuild after a change of language.
#include "editor/service/browser_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/text/language.h"
#include "editor/text/text_test_support.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

// Sets up the state a build reads, the translations and the theme IDs, and takes it down again,
// since textState and themeCatalogue are shared beyond one test.
class BrowserTables : public testsupport::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    put(program_ / "Misc" / "Translations.txt",
        "menuSelectionAll|All|Todos\r\nchunkEasy|Easy|Facil\r\nchunkHard|Hard|Dificil\r\n"
        "chunkSortPopular_b|Popular|Popular\r\nchunkSortWorstRating|Worst|Peor\r\n"
        "browseChunksMyChunks|Mine|Mios\r\nvadudiviMenu|Vadudivi|Vadudivi\r\n");
    // The fixture owns this map; TearDown destroys it and puts the handle back to -1.
    textState.strings = gm::ds_map_create();
    initLanguage(0);
    // The order matters: position k here is expected at index k + 1 of the theme values, after the
    // undefined "all" row.
    themeCatalogue.themeID =
        Value::array({"BURNING_TEMPLE", "VADUDIVI", "VAZAZIDOR", "ZEZEZIDUZ", "REVURAZA", "ROVAROREV"});
  }
  void TearDown() override {
    // Both tests end with a built set of tables, so its nine maps are destroyed here.
    tables.freeMenuLookupTables();
    gm::ds_map_destroy(textState.strings);
    textState.strings = -1;
    themeCatalogue.themeID = Value();
    TextFixture::TearDown();
  }
  static Value at(double map, double index) { return gm::ds_map_find_value(map, index); }
  // Copies the handle numbers, so a list taken before a rebuild still names the old maps once the
  // fields hold new ones.
  static std::vector<double> handles(const BrowserLookupTables& t) {
    return {t.chunkFilterTypeNames,      t.chunkFilterStatusNames,
            t.chunkFilterThemeNames,     t.chunkFilterDifficultyNames,
            t.chunkSortingNames,         t.chunkFilterStatusAPIValues,
            t.chunkFilterThemeAPIValues, t.chunkFilterDifficultyAPIValues,
            t.chunkSortingAPIValues};
  }
  BrowserLookupTables tables;
};

TEST_F(BrowserTables, EachIndexGivesItsTextAndItsQueryValue) {
  tables.initMenuLookupTables();
  struct Case {
    const char* table;
    // A values handle of -1 marks a choice without a value table; its sent list is empty.
    double names, values;
    std::vector<std::string> shown;
    std::vector<Value> sent;
  };
  const auto pair = [](const char* k, const char* d) { return Value::array({k, d}); };
  const std::vector<Case> cases{
      {"type",
       tables.chunkFilterTypeNames,
       -1,
       {"??browseChunksAllChunks", "Mine", "??browseChunksUserChunks"},
       {}},
      {"status",
       tables.chunkFilterStatusNames,
       tables.chunkFilterStatusAPIValues,
       {"All", "??browseChunksVerifiedOnly", "??browseChunksUnverifiedOnly"},
       {Value(), "true", "false"}},
      {"theme",
       tables.chunkFilterThemeNames,
       tables.chunkFilterThemeAPIValues,
       {"All", "??zozazarOzerevMenu", "Vadudivi", "??vazazidorMenu", "??zezeziduzMenu", "??revurazaMenu",
        "??rovarorevMenu"},
       {Value(), "BURNING_TEMPLE", "VADUDIVI", "VAZAZIDOR", "ZEZEZIDUZ", "REVURAZA", "ROVAROREV"}},
      {"difficulty",
       tables.chunkFilterDifficultyNames,
       tables.chunkFilterDifficultyAPIValues,
       {"All", "Easy", "??chunkNormal", "Hard"},
       {Value(), 0, 1, 2}},
      {"sorting",
       tables.chunkSortingNames,
       tables.chunkSortingAPIValues,
       {"Popular", "??chunkSortNewest", "??chunkSortMostPlayed", "??chunkSortBestRating", "Worst",
        "??chunkSortRandom"},
       {pair("hot", "desc"), pair("date", "desc"), pair("downloads", "desc"), pair("score", "desc"),
        pair("score", "asc"), pair("random", "desc")}},
  };
  for (const Case& c : cases) {
    // The size check catches surplus rows, which the loop over the expected texts would not visit.
    EXPECT_EQ(gm::ds_map_size(c.names), static_cast<double>(c.shown.size())) << c.table;
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_EQ(at(c.names, static_cast<double>(i)), Value(c.shown[i])) << c.table << " " << i;
    // The type choice has no value table: chunkListQuery turns its index into an author or a
    // search term itself.
    if (c.values < 0) continue;
    for (std::size_t i = 0; i < c.sent.size(); ++i) {
      const Value got = at(c.values, static_cast<double>(i));
      // Sort rows are [key, direction] arrays built separately from the expected ones, so their
      // elements are compared, not the array values.
      if (c.sent[i].isArray())
        EXPECT_EQ(got.elements(), c.sent[i].elements()) << c.table << " " << i;
      else
        EXPECT_EQ(got, c.sent[i]) << c.table << " " << i;
    }
    // The index after the last expected row must hold nothing, such as index 3 for the status or
    // index 7 for the theme.
    EXPECT_TRUE(at(c.values, static_cast<double>(c.sent.size())).isUndefined()) << c.table << " past its end";
  }
}

TEST_F(BrowserTables, ALanguageChangeRebuildsTheTextsAndKeepsTheValues) {
  tables.initMenuLookupTables();
  const std::vector<double> before = handles(tables);
  tables.freeMenuLookupTables();
  // Checked before the second init, because a new map may be given a freed handle number and make
  // an old table look alive.
  for (double h : before) EXPECT_EQ(gm::mapFromHandle(h), nullptr) << "a table was left behind";
  initLanguage(1);
  // Just position 0 changes, so index 1 of the rebuilt theme values tells whether the build read
  // themeID again.
  themeCatalogue.themeID =
      Value::array({"CHANGED", "VADUDIVI", "VAZAZIDOR", "ZEZEZIDUZ", "REVURAZA", "ROVAROREV"});
  tables.initMenuLookupTables();
  // Index 3 is chunkHard, "Hard" in language 0 and "Dificil" in language 1, while its query value
  // stays 2 in both.
  EXPECT_EQ(at(tables.chunkFilterDifficultyNames, 3), Value("Dificil"));
  EXPECT_EQ(at(tables.chunkFilterDifficultyAPIValues, 3), Value(2));
  EXPECT_EQ(at(tables.chunkFilterThemeAPIValues, 1), Value("CHANGED")) << "the theme values follow themeID";
  for (double h : handles(tables)) EXPECT_NE(gm::mapFromHandle(h), nullptr);
}

}  // namespace
}  // namespace morvick
