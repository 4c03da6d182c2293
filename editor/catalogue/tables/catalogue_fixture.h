// Test support: a sandbox with a few texts, the themes and a catalogue built
// for theme 0, phase 0; every map of the build is freed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editor/catalogue/basic_mode_options.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/themes.h"
#include "editor/common/debug_print.h"
#include "editor/common/settings_values.h"
#include "editor/text/asset_descriptions.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sandbox_test_support.h"

namespace morvick {

class CatalogueTest : public gm::testsupport::SandboxTest {
 protected:
  using Value = gm::Value;

  void SetUp() override {
    SandboxTest::SetUp();
    textState.strings = gm::ds_map_create();
    gm::ds_map_add(textState.strings, "tiles", "Tiles");
    gm::ds_map_add(textState.strings, "space", " ");
    gm::ds_map_add(textState.strings, "assetDescSlope", "A slope.");
    initAssetDescriptionLookups();
    assetCatalogue.unrecognizedAssetPropertiesMap = createUnrecognizedAssetPropertiesMap();
    assetCatalogue.tilePropertiesMap = assetCatalogue.BGFGTilePropertiesMap =
        assetCatalogue.enemyPropertiesMap = assetCatalogue.levelObjectPropertiesMap = Value::array();
    initThemes();
    editorSettings.advancedMode = 0;
    initAllowedOptionsBasicMode();
    initCategories();
  }
  void TearDown() override {
    for (const Value* records :
         {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
          &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap})
      for (const Value& r : records->elements()) gm::ds_map_destroy(r);
    for (const Value& m : assetCatalogue.assetProperties.elements()) gm::ds_map_destroy(m);
    for (double m :
         {assetCatalogue.tileIDMap, assetCatalogue.BGFGTileIDMap, assetCatalogue.enemyIDMap,
          assetCatalogue.levelObjectIDMap, assetCatalogue.basicModeAllowedOptions,
          assetCatalogue.unrecognizedAssetPropertiesMap, textState.descriptionMapping, textState.strings})
      gm::ds_map_destroy(m);
    assetCatalogue.assetProperties = Value();
    editorSettings.advancedMode = 0;
    debug = false;
    assetCatalogue.tileWidth = assetCatalogue.tileHeight = 16;
    assetCatalogue.tileDepth = 1000;
    assetCatalogue.bgTileDepth = 1100;
    SandboxTest::TearDown();
  }
  // Selects the theme and the index of the phase word in its list; a word the
  // list lacks is added at its end first.
  static void choose(double theme, const char* word) {
    themeCatalogue.selectedTheme = theme;
    Value list = themeCatalogue.phaseIDs.at(static_cast<std::size_t>(theme));
    for (std::size_t i = 0; i < list.arrayLength(); ++i)
      if (list.at(i) == Value(word)) {
        themeCatalogue.selectedPhase = static_cast<double>(i);
        return;
      }
    list.push(word);
    themeCatalogue.phaseIDs.setAt(static_cast<std::size_t>(theme), list);
    themeCatalogue.selectedPhase = static_cast<double>(list.arrayLength() - 1);
  }
  static const Value& records(int category) {
    const Value* all[] = {&assetCatalogue.tilePropertiesMap, &assetCatalogue.BGFGTilePropertiesMap,
                          &assetCatalogue.enemyPropertiesMap, &assetCatalogue.levelObjectPropertiesMap};
    return *all[category];
  }
  static double record(int category, std::size_t index) { return records(category).at(index).asReal(); }
  static double idMap(int category) {
    const double maps[] = {assetCatalogue.tileIDMap, assetCatalogue.BGFGTileIDMap, assetCatalogue.enemyIDMap,
                           assetCatalogue.levelObjectIDMap};
    return maps[category];
  }
  // The keys every record starts with, in their order.
  static const std::vector<std::string>& tenKeys() {
    static const std::vector<std::string> ten = {"id",
                                                 "name",
                                                 "description",
                                                 "sprite",
                                                 "imgIndex",
                                                 "maskWidth",
                                                 "maskHeight",
                                                 "maskOriginXOffset",
                                                 "maskOriginYOffset",
                                                 "depth"};
    return ten;
  }
  // The numbers of a list.
  static std::vector<double> numbers(const Value& array) {
    std::vector<double> out;
    for (const Value& v : array.elements()) out.push_back(v.asReal());
    return out;
  }
  // Every key of a record with its value, in the map's order.
  static std::vector<std::pair<std::string, Value>> entries(double record) {
    std::vector<std::pair<std::string, Value>> out;
    for (Value k = gm::ds_map_find_first(record); !k.isUndefined(); k = gm::ds_map_find_next(record, k))
      out.emplace_back(k.asString(), gm::ds_map_find_value(record, k));
    return out;
  }
  // The same kinds and values all the way down, so that a 64-bit integer in
  // a list is no real.
  static bool sameValue(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    if (!a.isArray()) return a == b;
    if (a.arrayLength() != b.arrayLength()) return false;
    for (std::size_t i = 0; i < a.arrayLength(); ++i)
      if (!sameValue(a.at(i), b.at(i))) return false;
    return true;
  }
  // A rebuild frees every record of the category and makes equal ones in new
  // maps, with new lists.
  static void expectARebuildMakesEqualRecords(int category) {
    std::vector<std::vector<std::pair<std::string, Value>>> first;
    std::vector<double> handles;
    for (std::size_t i = 0; i < records(category).arrayLength(); ++i) {
      handles.push_back(record(category, i));
      first.push_back(entries(record(category, i)));
    }
    const std::size_t live = gm::liveMapCount();
    initCategories();
    EXPECT_EQ(gm::liveMapCount(), live);
    ASSERT_EQ(records(category).arrayLength(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(gm::mapFromHandle(handles[i]), nullptr);
      const auto again = entries(record(category, i));
      ASSERT_EQ(again.size(), first[i].size());
      for (std::size_t k = 0; k < again.size(); ++k) {
        EXPECT_EQ(again[k].first, first[i][k].first);
        EXPECT_TRUE(sameValue(again[k].second, first[i][k].second)) << again[k].first;
        if (again[k].second.isArray()) {
          EXPECT_NE(again[k].second.identity(), first[i][k].second.identity());
        }
      }
    }
  }
  // Each table, run alone over a record array filled up to its first index,
  // stores exactly its own records and leaves the elements before them.
  struct TableRange {
    void (*table)();
    std::size_t first, last;
  };
  static void expectEachTableWritesOnlyItsIndexes(Value& array, std::initializer_list<TableRange> tables) {
    const Value built = array;
    for (const TableRange& t : tables) {
      SCOPED_TRACE(t.first);
      array = Value::array();
      for (std::size_t i = 0; i < t.first; ++i) array.push(-4);
      t.table();
      ASSERT_EQ(array.arrayLength(), t.last + 1);
      for (std::size_t i = 0; i < t.first; ++i) EXPECT_EQ(array.at(i), Value(-4));
      for (std::size_t i = t.first; i <= t.last; ++i) {
        EXPECT_EQ(recordValue(array.at(i).asReal(), "id"), recordValue(built.at(i).asReal(), "id"));
        gm::ds_map_destroy(array.at(i));
      }
    }
    array = built;
  }
  static double count(int category) {
    const double counts[] = {assetCatalogue.tileCount, assetCatalogue.BGFGTileCount,
                             assetCatalogue.enemyCount, assetCatalogue.levelObjectCount};
    return counts[category];
  }
};

}  // namespace morvick
