/*
 * Runs one table, with a row for each kind of Item, against known tile sizes and one known string,
 * then reads the map back key by key. The state is set before storeRecords because the values are
 * fixed during that call.
 */
#include "editor/catalogue/tables/record_table.h"

#include <gtest/gtest.h>

#include "editor/catalogue/tables/catalogue_fixture.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using namespace tables;
using gm::Value;

class RecordTable : public CatalogueTest {};

constexpr Item kInner[] = {tr("inner"), 2 * TileW};
constexpr Item kOuter[] = {1, list(kInner), emptyList()};
constexpr Field kRows[] = {
    {"real", 2.5},
    {"whole", 3},
    {"kind", Int{7}},
    {"text", "tilesOnly"},
    {"label", tr("label")},
    {"x", -3 * TileW},
    {"y", -TileH},
    {"nested", list(kOuter)},
    {"computed", +[] { return Value(assetCatalogue.tileDepth + 1); }},
};
constexpr Record kTable[] = {{2, kRows}};

TEST_F(RecordTable, RowsBecomeValuesOfTheMomentTheTableRuns) {
  gm::ds_map_add(textState.strings, "label", "Label");
  assetCatalogue.tileWidth = 10;
  assetCatalogue.tileHeight = 12;
  // One entry to start with, so storing at index 2 has to keep slot 0, fill slot 1 and grow the
  // array to three.
  Value records = Value::array({-4});
  storeRecords(records, kTable);
  ASSERT_EQ(records.arrayLength(), 3u);
  EXPECT_EQ(records.at(std::size_t{0}), Value(-4));
  EXPECT_EQ(records.at(std::size_t{1}), Value(0));  // a gap the table skipped over
  const double r = records.at(std::size_t{2}).asReal();
  EXPECT_EQ(gm::ds_map_size(r), 9);
  // Compares the kind apart from the value, because a real and a 64-bit integer of the same number
  // can compare equal.
  const auto is = [&](const char* key, const Value& expected, Value::Kind kind) {
    const Value v = recordValue(r, key);
    EXPECT_EQ(v, expected) << key;
    EXPECT_EQ(v.kind(), kind) << key;
  };
  is("real", 2.5, Value::Kind::Real);
  is("whole", 3, Value::Kind::Real);
  is("kind", Value::int64(7), Value::Kind::Int64);
  is("text", "tilesOnly", Value::Kind::String);
  is("label", "Label", Value::Kind::String);
  is("x", -30, Value::Kind::Real);
  is("y", -12, Value::Kind::Real);
  // Counts on a tileDepth of 1000, which this test does not set itself.
  is("computed", 1001, Value::Kind::Real);
  const Value nested = recordValue(r, "nested");
  ASSERT_EQ(nested.arrayLength(), 3u);
  EXPECT_EQ(nested.at(std::size_t{0}), Value(1));
  EXPECT_EQ(nested.at(std::size_t{1}).at(std::size_t{0}), Value("??inner"));
  EXPECT_EQ(nested.at(std::size_t{1}).at(std::size_t{1}), Value(20));
  EXPECT_TRUE(nested.at(std::size_t{2}).isArray());
  EXPECT_EQ(nested.at(std::size_t{2}).arrayLength(), 0u);
  // Each run makes lists of its own.
  const double again = makeRecord(kRows);
  const platform_testing::AtScopeEnd cleanUp([&] {
    gm::ds_map_destroy(again);
    gm::ds_map_destroy(r);
  });
  // Identity, not content: two runs of the same rows must not hold one array between them, or a
  // change to one record's list would show in the other.
  EXPECT_NE(recordValue(again, "nested").identity(), nested.identity());
}

}  // namespace
}  // namespace morvick
