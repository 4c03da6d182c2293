// Test support for the background and foreground tables: the catalogue
// fixture with readers of one record of category 1.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "editor/catalogue/tables/catalogue_fixture.h"
#include "editor/catalogue/tables/record_table.h"

namespace morvick {

class BGFGTableTest : public CatalogueTest {
 protected:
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
  static double tile(std::size_t index) { return record(1, index); }
  static Value value(std::size_t index, const char* key) { return recordValue(tile(index), key); }
  static std::string text(std::size_t index, const char* key) { return value(index, key).asString(); }
  static Value variant(std::size_t index, std::size_t k) { return value(index, "type").at(k); }
  // Values and lists of values alike, lists element by element.
  static bool same(const Value& a, const Value& b) { return a.isArray() ? gm::array_equals(a, b) : a == b; }
  static void translate(const char* key, const char* text) {
    gm::ds_map_delete(strings, key);
    gm::ds_map_add(strings, key, text);
  }
  // The table run alone on a fresh array touches only its slots first to
  // last, and its rows stored in the reverse order give the same records as
  // the build, each with lists of its own.
  static void expectOwnSlotsInAnyOrder(void (*table)(), std::span<const tables::Record> rows,
                                       std::size_t first, std::size_t last) {
    const std::vector<tables::Record> reversed(rows.rbegin(), rows.rend());
    const Value built = BGFGTilePropertiesMap;
    BGFGTilePropertiesMap = Value::array();
    BGFGTilePropertiesMap.setAt(first - 1, "before");
    BGFGTilePropertiesMap.setAt(last + 1, "after");
    table();
    const Value alone = BGFGTilePropertiesMap;
    BGFGTilePropertiesMap = Value::array();
    tables::storeRecords(BGFGTilePropertiesMap, reversed);
    const Value backwards = BGFGTilePropertiesMap;
    BGFGTilePropertiesMap = built;
    EXPECT_EQ(alone.at(first - 1), Value("before"));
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

}  // namespace morvick
