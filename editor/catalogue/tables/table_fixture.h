// Test support for the tables of one kind (solid tiles, background and
// foreground tiles): the catalogue fixture with readers of one record.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "editor/catalogue/tables/catalogue_fixture.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {

template <int Category>
class TableTest : public CatalogueTest {
 protected:
  // The kind's array of records.
  static Value& kindRecords() {
    return Category == 0 ? assetCatalogue.tilePropertiesMap : assetCatalogue.BGFGTilePropertiesMap;
  }
  static std::vector<double> numbers(const Value& array) {
    std::vector<double> out;
    for (const Value& v : array.elements()) out.push_back(v.asReal());
    return out;
  }
  static std::vector<double> range(double first, double last) {
    std::vector<double> out;
    for (double i = first; i <= last; ++i) out.push_back(i);
    return out;
  }
  static double tile(std::size_t index) { return record(Category, index); }
  static Value value(std::size_t index, const char* key) { return recordValue(tile(index), key); }
  static std::string text(std::size_t index, const char* key) { return value(index, key).asString(); }
  static Value variant(std::size_t index, std::size_t k) { return value(index, "type").at(k); }
  // Values and lists of values alike, lists element by element.
  static bool same(const Value& a, const Value& b) { return a.isArray() ? gm::array_equals(a, b) : a == b; }
  static void translate(const char* key, const char* text) {
    gm::ds_map_delete(textState.strings, key);
    gm::ds_map_add(textState.strings, key, text);
  }
  // Slot first + k holds ids[k], the ID map and the index map lead back to
  // it, and it has keyCounts[k] keys, as many as its row; the answer is the
  // order in which the rows make the records.
  static std::vector<double> expectSlots(std::size_t first, std::span<const char* const> ids,
                                         std::span<const int> keyCounts,
                                         std::span<const tables::Record> rows) {
    for (std::size_t k = 0; k < ids.size(); ++k) {
      const std::size_t i = first + k;
      SCOPED_TRACE(i);
      EXPECT_EQ(value(i, "id"), Value(ids[k]));
      EXPECT_EQ(gm::ds_map_find_value(idMap(Category), ids[k]), Value(static_cast<double>(i)));
      EXPECT_EQ(getAssetPropertiesMap(Category, static_cast<double>(i)), tile(i));
      EXPECT_EQ(gm::ds_map_size(tile(i)), keyCounts[k]);
    }
    std::vector<double> order;
    for (const tables::Record& r : rows) {
      order.push_back(static_cast<double>(r.index));
      EXPECT_EQ(r.fields.size(), static_cast<std::size_t>(keyCounts[r.index - first])) << r.index;
    }
    return order;
  }
  struct Placement {
    std::size_t index;
    double x, y, depth;  // offsets in tiles
  };
  // At tile sizes 16 and 20: each case's offsets follow the size and its
  // depth stays; then the table's own rule runs with the size.
  template <class Rule>
  static void expectPlacementsAtTwoTileSizes(std::span<const Placement> cases, Rule rule) {
    for (const double size : {16.0, 20.0}) {
      assetCatalogue.tileWidth = assetCatalogue.tileHeight = size;
      initCategories();
      for (const Placement& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " at tile size " + std::to_string(int(size)));
        EXPECT_EQ(value(c.index, "maskOriginXOffset"), Value(c.x * size));
        EXPECT_EQ(value(c.index, "maskOriginYOffset"), Value(c.y * size));
        EXPECT_EQ(value(c.index, "depth"), Value(c.depth));
      }
      rule(size);
    }
    assetCatalogue.tileWidth = assetCatalogue.tileHeight = 16;
    initCategories();
  }
  // The ten keys every record starts with, in their order; a preview sprite
  // may stand after the sprite.
  static void expectTheTenKeysFirst(std::span<const tables::Record> rows) {
    const std::vector<std::string> ten = {"id",
                                          "name",
                                          "description",
                                          "sprite",
                                          "imgIndex",
                                          "maskWidth",
                                          "maskHeight",
                                          "maskOriginXOffset",
                                          "maskOriginYOffset",
                                          "depth"};
    for (const tables::Record& r : rows) {
      std::vector<std::string> keys;
      for (const tables::Field& f : r.fields)
        if (std::string(f.key) != "spritePreview" || keys.size() != 4) keys.push_back(f.key);
      ASSERT_GE(keys.size(), 10u) << r.index;
      EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 10), ten) << r.index;
    }
  }
  // The keys of a row that follow "depth", in the row's order.
  static std::vector<std::string> keysAfterDepth(std::span<const tables::Record> rows, std::size_t index) {
    std::vector<std::string> keys;
    for (const tables::Record& r : rows) {
      if (r.index != index) continue;
      bool after = false;
      for (const tables::Field& f : r.fields) {
        if (after) keys.push_back(f.key);
        if (std::string(f.key) == "depth") after = true;
      }
    }
    return keys;
  }
  // Every variant of the records first to last shows the record's sprite,
  // one icon sprite serves them all, and both frames are the variant's place.
  static void expectVariantsShowTheirPlace(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) {
      if (!recordHas(tile(i), "type")) continue;
      const Value variants = value(i, "type");
      for (std::size_t k = 0; k < variants.arrayLength(); ++k) {
        SCOPED_TRACE(std::to_string(i) + " variant " + std::to_string(k));
        const Value v = variants.at(k);
        ASSERT_EQ(v.arrayLength(), 5u);
        EXPECT_EQ(v.at(std::size_t{1}), variant(i, 0).at(std::size_t{1}));
        EXPECT_EQ(v.at(std::size_t{2}), Value(static_cast<double>(k)));
        EXPECT_EQ(v.at(std::size_t{3}), value(i, "sprite"));
        EXPECT_EQ(v.at(std::size_t{4}), Value(static_cast<double>(k)));
      }
    }
  }
  // The table run alone on a fresh array touches only its slots first to
  // last, and its rows stored in the reverse order give the same records as
  // the build, each with lists of its own. A table whose records share a
  // list of the run (which only the table makes) is run whole instead.
  static void expectOwnSlotsInAnyOrder(void (*table)(), std::span<const tables::Record> rows,
                                       std::size_t first, std::size_t last, bool rowsStandAlone = true) {
    const std::vector<tables::Record> reversed(rows.rbegin(), rows.rend());
    const Value built = kindRecords();
    kindRecords() = Value::array();
    if (first > 0) kindRecords().setAt(first - 1, "before");
    kindRecords().setAt(last + 1, "after");
    table();
    const Value alone = kindRecords();
    kindRecords() = Value::array();
    if (rowsStandAlone) {
      tables::storeRecords(kindRecords(), reversed);
    } else {
      table();
    }
    const Value backwards = kindRecords();
    kindRecords() = built;
    if (first > 0) {
      EXPECT_EQ(alone.at(first - 1), Value("before"));
    }
    EXPECT_EQ(alone.at(last + 1), Value("after"));
    EXPECT_EQ(backwards.arrayLength(), last + 1);
    for (std::size_t i = first; i <= last; ++i) {
      SCOPED_TRACE(i);
      for (const Value* other : {&alone, &backwards}) {
        const double r = other->at(i).asReal();
        ASSERT_EQ(gm::ds_map_size(r), gm::ds_map_size(tile(i)));
        for (Value k = gm::ds_map_find_first(r); !k.isUndefined(); k = gm::ds_map_find_next(r, k)) {
          const Value mine = gm::ds_map_find_value(r, k), theirs = recordValue(tile(i), k.asString().c_str());
          EXPECT_TRUE(same(mine, theirs)) << k.asString();
          if (mine.isArray()) {
            EXPECT_NE(mine.identity(), theirs.identity()) << k.asString();
          }
        }
      }
    }
    for (const Value* other : {&alone, &backwards})
      for (std::size_t i = first; i <= last; ++i) gm::ds_map_destroy(other->at(i));
  }
};

using BGFGTableTest = TableTest<1>;
using SolidTileTableTest = TableTest<0>;

}  // namespace morvick
