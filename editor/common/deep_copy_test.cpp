/*
 * Checks that deep copies give each marked map or list a new container, while arrays and unmarked
 * handles are carried over as they are. Source and markedList build small nested inputs, and
 * expectCopyAt compares a copied list with its source from a given position. The last two tests
 * use nesting tens of thousands of levels deep, which a copy calling itself for each level could
 * overflow the stack on.
 */
#include "editor/common/deep_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/json.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// {"name": "a", "arr": [1], "plain": <handle, unmarked>, "rows": [ {"v": 1}, {"v": 2} ]}
struct Source {
  double map = gm::ds_map_create();
  double stray = gm::ds_list_create();  // stored without a mark
  Value array = Value::array({1});
  Source() {
    gm::ds_map_set(map, "name", "a");
    gm::ds_map_set(map, "arr", array);
    gm::ds_map_set(map, "plain", stray);
    const double rows = gm::ds_list_create();
    for (int v : {1, 2}) {
      const double row = gm::ds_map_create();
      gm::ds_map_set(row, "v", v);
      gm::ds_list_add(rows, row);
      // Adding stores the handle as a bare number; the mark on the newest element, at size - 1,
      // makes it a nested map that is copied and destroyed with the list.
      gm::ds_list_mark_as_map(rows, gm::ds_list_size(rows) - 1);
    }
    // This call stores and marks in one step, so the outer map now owns rows.
    gm::ds_map_add_list(map, "rows", rows);
  }
  // Destroying the map also frees rows and the maps in it, but not stray, which has no mark and
  // needs its own call.
  ~Source() {
    gm::ds_map_destroy(map);
    gm::ds_list_destroy(stray);
  }
};

TEST(DsMapCopyFull, NestedContainersAreNewAndMarkedAlike) {
  Source src;
  const double dst = gm::ds_map_create();
  const platform_testing::AtScopeEnd cleanUp([&] { gm::ds_map_destroy(dst); });
  gm::ds_map_set(dst, "old", 1);
  dsMapCopyFull(dst, src.map);

  EXPECT_FALSE(gm::ds_map_exists(dst, "old"));
  // The four are name, arr, plain and rows; old went when the destination was cleared.
  EXPECT_EQ(gm::ds_map_size(dst), 4);
  EXPECT_EQ(gm::ds_map_find_value(dst, "name"), Value("a"));
  // Arrays are shared, unmarked handles stay plain numbers naming the source's list.
  EXPECT_EQ(gm::ds_map_find_value(dst, "arr").identity(), src.array.identity());
  // Without a mark the copier can't tell a handle from a number, so both maps now name the same
  // list.
  EXPECT_EQ(gm::ds_map_find_value(dst, "plain"), Value(src.stray));
  EXPECT_FALSE(gm::ds_map_is_list(dst, "plain"));

  ASSERT_TRUE(gm::ds_map_is_list(dst, "rows"));
  const double srcRows = gm::ds_map_find_value(src.map, "rows").asReal();
  const double rows = gm::ds_map_find_value(dst, "rows").asReal();
  EXPECT_NE(rows, srcRows);
  ASSERT_EQ(gm::ds_list_size(rows), 2);
  for (double i = 0; i < 2; ++i) {
    ASSERT_TRUE(gm::ds_list_is_map(rows, i));
    EXPECT_NE(gm::ds_list_find_value(rows, i), gm::ds_list_find_value(srcRows, i));
    // Row 0 holds 1 and row 1 holds 2, hence i + 1.
    EXPECT_EQ(gm::ds_map_find_value(gm::ds_list_find_value(rows, i).asReal(), "v"), Value(i + 1));
  }
  // Changing the copy leaves the source alone.
  gm::ds_map_set(gm::ds_list_find_value(rows, 0).asReal(), "v", 9);
  gm::ds_list_add(rows, 3);
  EXPECT_EQ(gm::ds_map_find_value(gm::ds_list_find_value(srcRows, 0).asReal(), "v"), Value(1));
  EXPECT_EQ(gm::ds_list_size(srcRows), 2);
}

TEST(DsMapCopyFull, EmptySourceEmptiesTheDestination) {
  const double src = gm::ds_map_create(), dst = gm::ds_map_create();
  gm::ds_map_set(dst, "k", 1);
  // The destination starts with a plain entry and a marked map, so both kinds have to be cleared.
  gm::ds_map_add_map(dst, "m", gm::ds_map_create());
  dsMapCopyFull(dst, src);
  EXPECT_EQ(gm::ds_map_size(dst), 0);
  gm::ds_map_destroy(src);
  gm::ds_map_destroy(dst);
}

// A source list [7, {"k": "x"}, [8]] with the map and list marked.
double markedList() {
  const double list = gm::ds_list_create();
  gm::ds_list_add(list, 7);
  const double m = gm::ds_map_create();
  gm::ds_map_set(m, "k", "x");
  gm::ds_list_add(list, m);
  gm::ds_list_mark_as_map(list, 1);
  const double inner = gm::ds_list_create();
  gm::ds_list_add(inner, 8);
  gm::ds_list_add(list, inner);
  gm::ds_list_mark_as_list(list, 2);
  return list;
}

// The copy is expected to start at index at of dst, while src is read at the fixed indexes 1 and
// 2, so src must begin with markedList's elements. An ASSERT that fails here leaves only this
// helper, not the calling test.
void expectCopyAt(double dst, double at, double src) {
  EXPECT_EQ(gm::ds_list_find_value(dst, at), Value(7));
  ASSERT_TRUE(gm::ds_list_is_map(dst, at + 1));
  EXPECT_NE(gm::ds_list_find_value(dst, at + 1), gm::ds_list_find_value(src, 1));
  EXPECT_EQ(gm::ds_map_find_value(gm::ds_list_find_value(dst, at + 1).asReal(), "k"), Value("x"));
  ASSERT_TRUE(gm::ds_list_is_list(dst, at + 2));
  EXPECT_NE(gm::ds_list_find_value(dst, at + 2), gm::ds_list_find_value(src, 2));
  EXPECT_EQ(gm::ds_list_find_value(gm::ds_list_find_value(dst, at + 2).asReal(), 0), Value(8));
}

TEST(DsListCopyFull, ClearFlagChoosesReplaceOrAppend) {
  struct Case {
    const char* name;
    Value clear;
    // How many of the two old elements survive, which is also where the copy starts: 0 gives a
    // final size of 3, and 2 gives 5.
    double keptBefore;
  };
  const Case cases[] = {
      {"missing clear flag", Value(), 0},         {"true", Value(true), 0},
      {"number above one half", Value(0.6), 0},   {"false appends", Value(false), 2},
      {"number one half appends", Value(0.5), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double src = markedList(), dst = gm::ds_list_create();
    gm::ds_list_add(dst, "a");
    gm::ds_list_add(dst, "b");
    dsListCopyFull(dst, src, c.clear);
    ASSERT_EQ(gm::ds_list_size(dst), c.keptBefore + 3);
    // After a replacement index 1 holds the copied map, so "b" is looked for only when appending.
    if (c.keptBefore > 0) {
      EXPECT_EQ(gm::ds_list_find_value(dst, 1), Value("b"));
    }
    expectCopyAt(dst, c.keptBefore, src);
    gm::ds_list_destroy(src);
    gm::ds_list_destroy(dst);
  }
}

TEST(DsListCopyFull, OntoItself) {
  const double list = markedList();
  const platform_testing::AtScopeEnd cleanUp([&] { gm::ds_list_destroy(list); });
  // The offset is 3, so elements 0 to 2 are written to 3 to 5. If the size were read again on each
  // step, the list would grow ahead of the reading and the copy would not end.
  dsListCopyFull(list, list, false);  // its size is read once: one pass
  ASSERT_EQ(gm::ds_list_size(list), 6);
  expectCopyAt(list, 3, list);
  // Clearing comes before the source's size is read, so a list replaced by itself ends up empty
  // and its contents are lost.
  dsListCopyFull(list, list, true);
  EXPECT_EQ(gm::ds_list_size(list), 0);
}

// Decoded documents may nest to any depth: {"a": [{"a": [ ... {"a": 1} ... ]}]}.
TEST(DsMapCopyFull, DeepNestingNeedsNoCallStack) {
  // With the innermost map this makes 40001 nested containers.
  constexpr int kDepth = 20000;  // pairs of a map and a list
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "{\"a\":[";
  text += "{\"a\":1}";
  for (int i = 0; i < kDepth; ++i) text += "]}";
  const double src = gm::json_decode(text), dst = gm::ds_map_create();
  // The ASSERTs in the loop may return early, so both trees are freed by the scope rather than at
  // the end of the test.
  const platform_testing::AtScopeEnd cleanUp([&] {
    gm::ds_map_destroy(src);
    gm::ds_map_destroy(dst);  // frees every level the copy made
  });
  // A failed decode gives a negative handle, which the copy and the walk could not use.
  ASSERT_GE(src, 0);
  dsMapCopyFull(dst, src);
  // Both trees are walked in step, one map and one list per turn, so that the handles compared
  // belong to the same level.
  double map = dst, from = src;
  for (int i = 0; i < kDepth; ++i) {
    ASSERT_TRUE(gm::ds_map_is_list(map, "a")) << i;
    const double list = gm::ds_map_find_value(map, "a").asReal();
    ASSERT_NE(list, gm::ds_map_find_value(from, "a").asReal());
    ASSERT_EQ(gm::ds_list_size(list), 1);
    ASSERT_TRUE(gm::ds_list_is_map(list, 0)) << i;
    from = gm::ds_list_find_value(gm::ds_map_find_value(from, "a").asReal(), 0).asReal();
    map = gm::ds_list_find_value(list, 0).asReal();
  }
  // After kDepth turns the walk stands on the innermost map, whose value is a plain number and
  // must not have gained a mark.
  EXPECT_EQ(gm::ds_map_find_value(map, "a"), Value(1));
  EXPECT_FALSE(gm::ds_map_is_map(map, "a"));
}

TEST(DsListCopyFull, DeepNestingNeedsNoCallStack) {
  constexpr int kDepth = 40000;
  // With a depth of 2 the text would be {"l":[["x"]]}.
  const std::string text = "{\"l\":" + std::string(kDepth, '[') + "\"x\"" + std::string(kDepth, ']') + "}";
  const double doc = gm::json_decode(text);
  ASSERT_GE(doc, 0);
  const double dst = gm::ds_list_create();
  const platform_testing::AtScopeEnd cleanUp([&] {
    gm::ds_map_destroy(doc);
    gm::ds_list_destroy(dst);
  });
  // No clear flag is given, so the undefined default applies and the destination is emptied first.
  dsListCopyFull(dst, gm::ds_map_find_value(doc, "l").asReal());
  double list = dst;
  // dst is already the copy of the outermost list, so kDepth - 1 steps reach the innermost one;
  // hence the start at 1.
  for (int i = 1; i < kDepth; ++i) {
    ASSERT_TRUE(gm::ds_list_is_list(list, 0)) << i;
    list = gm::ds_list_find_value(list, 0).asReal();
  }
  EXPECT_EQ(gm::ds_list_find_value(list, 0), Value("x"));
}

}  // namespace
}  // namespace morvick
