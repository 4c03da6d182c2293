/*
 * Checks the array helpers through tables of named cases and a few direct calls. Membership and
 * index share one table, and the two searches by contents share another, so each pair has to agree
 * on the same input. Several cases pass something that is not an array, which must act as an empty
 * one.
 */
#include "editor/common/array_helpers.h"

#include <gtest/gtest.h>

#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

Value arr(std::vector<Value> v) { return Value::array(std::move(v)); }

TEST(ArrayHelpers, Membership) {
  const Value pair = arr({1, 2});
  // Holds pair itself, so the table can tell the same array (found at 0) from an equal one built
  // separately (not found).
  const Value holder = arr({pair});
  struct Case {
    const char* name;
    Value array, value;
    bool contains;
    double index;
  };
  // The tolerance lies between the first two cases: 2.000001 is off by 0.000001 and matches,
  // 2.0001 is off by 0.0001 and does not.
  const Case cases[] = {
      {"within tolerance", arr({1, 2, 3}), 2.000001, true, 1},
      {"beyond tolerance", arr({1, 2, 3}), 2.0001, false, -4},
      {"int64 equals double", arr({1, 2}), Value::int64(2), true, 1},
      {"case counts", arr({"a", "b"}), "A", false, -4},
      {"distinct equal array", holder, arr({1, 2}), false, -4},
      {"the same array", holder, pair, true, 0},
      {"undefined finds undefined", arr({Value()}), Value(), true, 0},
      {"zero is not undefined", arr({0}), Value(), false, -4},
      {"lowest duplicate wins", arr({"en", "de", "en"}), "en", true, 0},
      {"empty array", arr({}), 1, false, -4},
      {"not an array", Value(), 1, false, -4},
      {"number against string", arr({"1"}), 1, false, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(arrayContains(c.array, c.value), c.contains);
    EXPECT_EQ(arrayFindIndex(c.array, c.value), c.index);
  }
}

TEST(ArrayHelpers, ContainsOneOf) {
  EXPECT_TRUE(arrayContainsOneOf(arr({5, 3}), {2, 0, 1, 3}));
  EXPECT_FALSE(arrayContainsOneOf(arr({5, 3}), {2, 0, 1}));
  EXPECT_FALSE(arrayContainsOneOf(arr({5, 3}), {}));
  EXPECT_FALSE(arrayContainsOneOf(arr({}), {5}));
  // A string is not searched as if it were an element, even when it equals the value sought.
  EXPECT_FALSE(arrayContainsOneOf(Value("x"), {"x"}));
}

TEST(ArrayHelpers, ContainsArrayByContents) {
  const Value pair = arr({1, 2});
  struct Case {
    const char* name;
    Value arrays, array;
    bool contains;
  };
  const Case cases[] = {
      {"distinct equal array", arr({arr({1, 2})}), pair, true},
      {"nested contents", arr({arr({arr({1}), 2}), 5, "x"}), arr({arr({1}), 2}), true},
      {"non-arrays skipped", arr({5, "x"}), pair, false},
      {"length differs", arr({arr({1, 2, 3})}), pair, false},
      {"not an array", Value(3), pair, false},
  };
  const double list = gm::ds_list_create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(arrayContainsArray(c.arrays, c.array), c.contains);
    gm::ds_list_clear(list);
    // Mirrors the case's array into the list. For the case that is not an array the length is 0,
    // so the list stays empty and must also answer false.
    for (std::size_t i = 0; i < c.arrays.arrayLength(); ++i) gm::ds_list_add(list, c.arrays.at(i));
    EXPECT_EQ(dsListContainsArray(list, c.array), c.contains);
  }
  gm::ds_list_clear(list);
  EXPECT_FALSE(dsListContainsArray(list, pair));
  // A ds list is a handle that lives until it is destroyed, so the test frees it.
  gm::ds_list_destroy(list);
}

TEST(ArrayHelpers, NewArraysLeaveTheirSourcesAlone) {
  const Value inner = arr({9});
  const Value a = arr({1, inner});
  const Value b = arr({2, 3});

  const Value front = arrayAddAtStart(7, a);
  ASSERT_EQ(front.arrayLength(), 3u);
  EXPECT_EQ(front.at(std::size_t{0}), Value(7));
  EXPECT_EQ(front.at(std::size_t{1}), Value(1));
  EXPECT_EQ(front.at(std::size_t{2}).identity(), inner.identity());  // the same array, not a copy
  EXPECT_TRUE(gm::array_equals(arrayAddAtStart(7, arr({})), arr({7})));
  EXPECT_TRUE(gm::array_equals(arrayAddAtStart(7, Value()), arr({7})));

  EXPECT_TRUE(gm::array_equals(combineArrays(arr({1}), b), arr({1, 2, 3})));
  EXPECT_EQ(combineArrays(arr({}), arr({})).arrayLength(), 0u);
  EXPECT_TRUE(gm::array_equals(combineArrays(Value(), b), b));
  EXPECT_TRUE(gm::array_equals(combineArrays(b, Value("x")), b));
  // Even with nothing to join, the result is an empty array and not undefined.
  EXPECT_TRUE(combineArrays(Value(), Value()).isArray());

  EXPECT_EQ(a.arrayLength(), 2u);
  EXPECT_EQ(b.arrayLength(), 2u);
}

}  // namespace
}  // namespace morvick
