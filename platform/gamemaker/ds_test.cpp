/*
 * Checks the maps, lists, grids, stacks and queues through their public functions, so containers
 * are known here by their numeric handles. Many tests run a table of cases through one shared body
 * and name the case in the failure message. The nesting tests follow ownership: a handle stored in
 * a container is a plain number until it is marked, and from then on it is destroyed with its
 * owner. The mapFromHandle family tells whether a container is still alive, since it gives null
 * for a dead handle. Tests destroy what they create, because the tables outlive a single test.
 */
#include "platform/gamemaker/ds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace gm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Walks the map from the first key, asking for the successor of each, until undefined marks the
// end; an empty map gives an empty list. Keys that are not strings are turned into text, so the
// number 2 and the string "2" would look alike in the result.
std::vector<std::string> keysInOrder(double map) {
  std::vector<std::string> keys;
  for (Value k = ds_map_find_first(map); !k.isUndefined(); k = ds_map_find_next(map, k)) {
    keys.push_back(k.isString() ? k.asString() : string(k));
  }
  return keys;
}

TEST(DsMap, AddKeepsTheFirstValueAndSetOverwrites) {
  struct Case {
    const char* name;
    void (*write)(double map);
    Value expected;
  };
  const Case cases[] = {
      {"add twice",
       [](double m) {
         ds_map_add(m, "k", 1);
         ds_map_add(m, "k", 2);
       },
       Value(1)},
      {"set after add",
       [](double m) {
         ds_map_add(m, "k", 1);
         ds_map_set(m, "k", 2);
       },
       Value(2)},
      {"add after set",
       [](double m) {
         ds_map_set(m, "k", 1);
         ds_map_add(m, "k", 2);
       },
       Value(1)},
      {"int64 key finds the double entry",
       [](double m) {
         ds_map_add(m, 2.0, 1);
         // An int64 2 and a double 2.0 are the same key, so this add finds the entry already there
         // and leaves its value at 1.
         ds_map_add(m, Value::int64(2), 2);
       },
       Value(1)},
  };
  for (const Case& c : cases) {
    double m = ds_map_create();
    c.write(m);
    EXPECT_EQ(ds_map_size(m), 1) << c.name;
    // The key is read back from the map because the cases don't share one: some write "k", the
    // last writes 2.0. The size check above ensures that it is the only entry.
    Value key = ds_map_find_first(m);
    EXPECT_TRUE(ds_map_find_value(m, key) == c.expected) << c.name;
    ds_map_destroy(m);
  }
}

TEST(DsMap, KeysOfDifferentKindsAreDistinctAndMissingKeysAreUndefined) {
  double m = ds_map_create();
  ds_map_set(m, "2", "text");
  // The number 2 doesn't replace the string "2": the kind of a key is part of its identity, so the
  // map now has two entries.
  ds_map_set(m, 2, "number");
  EXPECT_EQ(ds_map_size(m), 2);
  EXPECT_EQ(ds_map_find_value(m, Value::int64(2)).asString(), "number");
  EXPECT_EQ(ds_map_find_value(m, std::string("2")).asString(), "text");
  EXPECT_TRUE(ds_map_find_value(m, "3").isUndefined());
  // An undefined key may be asked for and is simply absent, but writing under it is an error.
  EXPECT_FALSE(ds_map_exists(m, Value()));
  EXPECT_THROW(ds_map_set(m, Value(), 1), RuntimeError);
  ds_map_delete(m, 2);
  EXPECT_FALSE(ds_map_exists(m, 2));
  EXPECT_TRUE(ds_map_exists(m, "2"));
  ds_map_destroy(m);
}

TEST(DsMap, LargeMapsFindEveryKeyAfterAddsAndDeletes) {
  double m = ds_map_create();
  for (int i = 0; i < 5000; ++i) ds_map_add(m, "key" + std::to_string(i), i);
  // Removes the even half and leaves 2500 string keys. The 300 numeric keys added next bring the
  // size to 2800, and their negated values show a mix-up between the number 7 and "key7".
  for (int i = 0; i < 5000; i += 2) ds_map_delete(m, "key" + std::to_string(i));
  for (int i = 0; i < 300; ++i) ds_map_set(m, i, -i);
  EXPECT_EQ(ds_map_size(m), 2500 + 300);
  for (int i = 0; i < 5000; ++i) {
    Value v = ds_map_find_value(m, "key" + std::to_string(i));
    if (i % 2) {
      EXPECT_EQ(v.asReal(), i);
    } else {
      EXPECT_TRUE(v.isUndefined()) << i;
    }
  }
  EXPECT_EQ(ds_map_find_value(m, Value::int64(299)).asReal(), -299);
  EXPECT_EQ(keysInOrder(m).size(), 2800u);
  ds_map_destroy(m);
}

TEST(DsMap, DeletesWhileIteratingKeepTheOrderOfTheRest) {
  for (int n : {6, 40}) {  // unindexed and indexed maps
    double m = ds_map_create();
    for (int i = 0; i < n; ++i) ds_map_add(m, "k" + std::to_string(i), i);
    const std::vector<std::string> all = keysInOrder(m);
    std::vector<std::string> kept;
    int place = 0;
    for (Value k = ds_map_find_first(m); !k.isUndefined(); ++place) {
      // The successor must be fetched before k is deleted: asking for the key after a missing one
      // gives undefined, which would end the walk early.
      Value next = ds_map_find_next(m, k);
      // Keeps places 1, 4, 7 and so on. With n = 6, places 0, 2, 3 and 5 are deleted and 1 and 4
      // stay; with n = 40, 13 keys stay.
      if (place % 3 != 1) {
        ds_map_delete(m, k);
      } else {
        kept.push_back(k.asString());
      }
      k = next;
    }
    EXPECT_EQ(keysInOrder(m), kept) << n;
    EXPECT_EQ(ds_map_size(m), static_cast<double>(kept.size()));
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(ds_map_exists(m, all[i]), i % 3 == 1) << all[i];
    }
    ds_map_add(m, all[0], -1);  // a deleted key comes back as a new one
    // Place 0 was deleted above, and the key returns to the front because the walk goes by bucket
    // before age. This relies on no kept key sharing its bucket, since a new key goes behind the
    // older ones there.
    EXPECT_EQ(ds_map_find_first(m).asString(), all[0]);
    EXPECT_EQ(ds_map_size(m), static_cast<double>(kept.size() + 1));
    ds_map_destroy(m);
  }
}

// Pins the bucket numbers themselves, because the iteration order of a map follows from them. A
// change to keyBucket that moved one of these keys could reorder every walk over a map that uses
// it.
TEST(DsMap, BucketsOfTheChunkKeys) {
  const std::pair<const char*, int> buckets[] = {
      {"upwind", 3},   {"difficulty", 16},  {"yEnter", 34},        {"phase", 52},
      {"author", 55},  {"authorIcon", 108}, {"yExit", 112},        {"chunk-width", 120},
      {"xEnter", 135}, {"xExit", 192},      {"chunk-height", 226}, {"theme", 247},
      {"name", 249},   {"x", 124},          {"id", 175},           {"y", 234},
  };
  for (auto [key, bucket] : buckets) EXPECT_EQ(keyBucket(key), bucket) << key;
}

TEST(DsMap, IteratesByBucketThenInsertionOrder) {
  // The keys go in out of bucket order, and the expected walk sorts them by the numbers pinned in
  // the test above: upwind (3), difficulty (16), yEnter (34), up to theme (247) and name (249).
  double m = ds_map_create();
  for (const char* k : {"theme", "phase", "name", "chunk-height", "chunk-width", "yEnter", "xEnter", "yExit",
                        "xExit", "difficulty", "author", "authorIcon", "upwind"}) {
    ds_map_add(m, k, 0);
  }
  EXPECT_THAT(keysInOrder(m),
              ElementsAre("upwind", "difficulty", "yEnter", "phase", "author", "authorIcon", "yExit",
                          "chunk-width", "xEnter", "xExit", "chunk-height", "theme", "name"));
  ds_map_destroy(m);

  // Keys that share a bucket keep the order in which they were added,
  // in small maps and in maps large enough to be indexed.
  std::vector<std::string> same;
  // Tries k0, k1, k2 and so on until 40 names have landed in bucket 7, so the loop depends on
  // keyBucket spreading such names over that bucket too.
  for (int i = 0; same.size() < 40; ++i) {
    std::string k = "k" + std::to_string(i);
    if (keyBucket(k) == 7) same.push_back(k);
  }
  for (std::size_t n : {3u, 40u}) {
    double map = ds_map_create();
    // Adds the names from last to first, so that an order by name or by number can't pass for
    // insertion order. The test i-- > 0 compares before it decrements, which lets the unsigned
    // index stop after 0: for n = 3 it visits 2, 1, 0.
    for (std::size_t i = n; i-- > 0;) ds_map_add(map, same[i], 1);
    ds_map_add(map, "upwind", 1);  // bucket 3 comes first
    std::vector<std::string> expected{"upwind"};
    for (std::size_t i = n; i-- > 0;) expected.push_back(same[i]);
    EXPECT_EQ(keysInOrder(map), expected);
    ds_map_destroy(map);
  }
}

TEST(DsMap, FindNextOfAMissingKeyAndOfAnEmptyMapIsUndefined) {
  double m = ds_map_create();
  EXPECT_TRUE(ds_map_find_first(m).isUndefined());
  ds_map_add(m, "a", 1);
  // The last key and a key that isn't there both answer undefined, so a caller can't tell the end
  // of the walk from a lost position.
  EXPECT_TRUE(ds_map_find_next(m, "a").isUndefined());
  EXPECT_TRUE(ds_map_find_next(m, "zz").isUndefined());
  ds_map_destroy(m);
}

TEST(DsNesting, DestroyingAParentDestroysWhatItOwns) {
  double root = ds_map_create();
  double childMap = ds_map_create();
  double childList = ds_list_create();
  double grandChild = ds_map_create();
  double unmarked = ds_list_create();
  ds_map_add_map(root, "m", childMap);
  ds_map_add_list(root, "l", childList);
  ds_map_add(root, "plain", unmarked);
  // In a list, ownership takes two steps: the handle is added as a number, then the element at
  // that index is marked. ds_map_add_map and ds_map_add_list do both at once for a map.
  ds_list_add(childList, grandChild);
  ds_list_mark_as_map(childList, 0);
  EXPECT_TRUE(ds_map_is_map(root, "m"));
  EXPECT_TRUE(ds_map_is_list(root, "l"));
  EXPECT_FALSE(ds_map_is_map(root, "plain"));
  EXPECT_TRUE(ds_list_is_map(childList, 0));

  // Destruction runs down the marks: root takes childMap and childList with it, and childList
  // takes grandChild. The handle under "plain" was stored without a mark, so its list survives and
  // has to be destroyed by hand.
  ds_map_destroy(root);
  EXPECT_EQ(mapFromHandle(root), nullptr);
  EXPECT_EQ(mapFromHandle(childMap), nullptr);
  EXPECT_EQ(listFromHandle(childList), nullptr);
  EXPECT_EQ(mapFromHandle(grandChild), nullptr);
  EXPECT_NE(listFromHandle(unmarked), nullptr);
  ds_list_destroy(unmarked);
}

TEST(DsNesting, ClearDestroysOwnedEntriesWhileDeleteAndOverwriteHandThemBack) {
  struct Case {
    const char* name;
    // Takes both containers so that one function type serves every case; a case edits only the one
    // its name begins with.
    void (*edit)(double map, double list);
    bool childSurvives;
  };
  const Case cases[] = {
      {"map clear", [](double m, double) { ds_map_clear(m); }, false},
      {"map delete", [](double m, double) { ds_map_delete(m, "c"); }, true},
      {"map set over it", [](double m, double) { ds_map_set(m, "c", 0); }, true},
      {"list clear", [](double, double l) { ds_list_clear(l); }, false},
      {"list delete", [](double, double l) { ds_list_delete(l, 0); }, true},
      {"list replace", [](double, double l) { ds_list_replace(l, 0, 5); }, true},
      {"list copy over it",
       [](double, double l) {
         // Copying an empty list over l discards its old elements, which ends ownership the way a
         // clear does: the marked child is destroyed.
         double empty = ds_list_create();
         ds_list_copy(l, empty);
         ds_list_destroy(empty);
       },
       false},
  };
  for (const Case& c : cases) {
    double m = ds_map_create(), l = ds_list_create();
    double a = ds_map_create(), b = ds_map_create();
    ds_map_add_map(m, "c", a);
    ds_list_add(l, b);
    ds_list_mark_as_map(l, 0);
    c.edit(m, l);
    // Has to be read before the parents are destroyed, because the child of the untouched parent
    // is still alive here and goes with it just below.
    bool aAlive = mapFromHandle(a) != nullptr, bAlive = mapFromHandle(b) != nullptr;
    ds_map_destroy(m);
    ds_list_destroy(l);
    // The one the case touched follows the rule; the other goes with its parent.
    bool touchedMap = std::string(c.name).starts_with("map");
    // For "map delete", a was released by the edit and outlives m, while b is still marked in l
    // and dies with it. For "map clear", both are gone by now.
    EXPECT_EQ(touchedMap ? aAlive : bAlive, c.childSurvives) << c.name;
    EXPECT_EQ(mapFromHandle(touchedMap ? b : a), nullptr) << c.name;
    EXPECT_EQ(mapFromHandle(touchedMap ? a : b) != nullptr, c.childSurvives) << c.name;
    // One of the two at least is already dead; destroying a dead handle does nothing, so no case
    // needs its own cleanup.
    ds_map_destroy(a);
    ds_map_destroy(b);
  }
}

TEST(DsNesting, CopiesShareNestedContainersUntilTheLastOwnerGoes) {
  double src = ds_map_create(), nested = ds_list_create();
  ds_map_add_list(src, "path", nested);
  ds_map_add(src, "x", 1);
  double dst = ds_map_create();
  ds_map_add(dst, "old", 1);
  // The copy replaces what dst held, so "old" disappears, and it carries the list mark along. From
  // here nested has two owners and must outlive the first of them.
  ds_map_copy(dst, src);
  EXPECT_THAT(keysInOrder(dst), ::testing::UnorderedElementsAre("path", "x"));
  EXPECT_TRUE(ds_map_is_list(dst, "path"));
  ds_map_destroy(src);
  EXPECT_NE(listFromHandle(nested), nullptr);
  ds_map_destroy(dst);
  EXPECT_EQ(listFromHandle(nested), nullptr);

  // Copying a map into the map that owns it.
  double parent = ds_map_create(), child = ds_map_create(), inner = ds_list_create();
  ds_map_add_map(parent, "child", child);
  ds_map_add_list(child, "inner", inner);
  // The copy drops the old entries of parent, among them the mark that owns child, so the source
  // of the copy is itself destroyed on the way. inner must survive this, as parent has become its
  // owner by then.
  ds_map_copy(parent, child);
  EXPECT_EQ(mapFromHandle(child), nullptr);
  EXPECT_TRUE(ds_map_is_list(parent, "inner"));
  EXPECT_NE(listFromHandle(inner), nullptr);
  ds_map_destroy(parent);
  EXPECT_EQ(listFromHandle(inner), nullptr);
}

TEST(DsNesting, AChildDestroyedFirstAndCyclesAreHarmless) {
  double parent = ds_list_create(), child = ds_list_create();
  ds_list_add(parent, child);
  ds_list_mark_as_list(parent, 0);
  // Leaves parent with a mark on a handle that is already dead; destroying parent must pass over
  // it without an error.
  ds_list_destroy(child);
  ds_list_destroy(parent);
  EXPECT_EQ(listFromHandle(parent), nullptr);

  double a = ds_map_create(), b = ds_map_create();
  ds_map_add_map(a, "b", b);
  ds_map_add_map(b, "a", a);
  // Each map owns the other. Clearing a destroys b, whose own mark points back at a, yet a has to
  // stay alive because it is only being cleared.
  ds_map_clear(a);
  EXPECT_NE(mapFromHandle(a), nullptr);
  EXPECT_EQ(mapFromHandle(b), nullptr);
  ds_map_destroy(a);
}

TEST(DsHandles, DeadHandlesStayDeadAndOnlyDestroyForgivesThem) {
  double first = ds_map_create();
  ds_map_destroy(first);
  double second = ds_map_create();
  // A later handle is greater than an earlier one, so a number kept after its container was
  // destroyed can't come to mean a newer container.
  EXPECT_GT(second, first);
  EXPECT_EQ(mapFromHandle(first), nullptr);
  // Caught by hand instead of with EXPECT_THROW, because the message is checked too: it must name
  // the function that was called. FAIL is reached only if nothing was thrown.
  try {
    ds_map_find_value(first, "a");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_THAT(e.what(), HasSubstr("ds_map_find_value"));
    EXPECT_THAT(e.what(), HasSubstr("does not exist"));
  }
  EXPECT_THROW(ds_list_add(1e9, 1), RuntimeError);
  EXPECT_THROW(ds_grid_get(-1, 0, 0), RuntimeError);
  EXPECT_THROW(ds_stack_push(0.5e9, 1), RuntimeError);
  for (const Value& h : {Value(first), Value(), Value(-1), Value(noone), Value(1e9)}) {
    EXPECT_NO_THROW(ds_map_destroy(h));
    EXPECT_NO_THROW(ds_list_destroy(h));
    EXPECT_NO_THROW(ds_grid_destroy(h));
    EXPECT_NO_THROW(ds_stack_destroy(h));
    EXPECT_NO_THROW(ds_queue_destroy(h));
  }
  // Forgiveness covers undefined and numbers without a container; a string is not a handle at all
  // and stays an error.
  EXPECT_THROW(ds_map_destroy(Value("x")), RuntimeError);
  ds_map_destroy(second);
}

// Each kind's table finds a container only by a handle it handed out and
// has not destroyed; any other number, however far or odd, finds none.
TEST(DsHandles, OnlyALiveHandleOfItsOwnTableFindsAContainer) {
  const struct {
    const char* kind;
    double (*create)();
    void (*destroy)(const Value&);
    bool (*found)(double);
  } tables[] = {
      {"map", [] { return ds_map_create(); }, [](const Value& h) { ds_map_destroy(h); },
       [](double h) { return mapFromHandle(h) != nullptr; }},
      {"list", [] { return ds_list_create(); }, [](const Value& h) { ds_list_destroy(h); },
       [](double h) { return listFromHandle(h) != nullptr; }},
      {"grid", [] { return ds_grid_create(1, 1); }, [](const Value& h) { ds_grid_destroy(h); },
       [](double h) { return gridFromHandle(h) != nullptr; }},
      {"stack", [] { return ds_stack_create(); }, [](const Value& h) { ds_stack_destroy(h); },
       [](double h) { return stackFromHandle(h) != nullptr; }},
      {"queue", [] { return ds_queue_create(); }, [](const Value& h) { ds_queue_destroy(h); },
       [](double h) { return queueFromHandle(h) != nullptr; }},
  };
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (const auto& t : tables) {
    SCOPED_TRACE(t.kind);
    // gone is destroyed before live is created, so a table that handed the same number out again
    // would fail the "destroyed" case.
    const double gone = t.create();
    t.destroy(gone);
    const double live = t.create();
    // The far and odd numbers matter because a double that doesn't fit an integer can't be
    // converted to an index without undefined behaviour, so range has to be tested first. NaN is
    // false in every ordered comparison and slips through a check written as "below 0 or too
    // large".
    const struct {
      const char* what;
      double handle;
      bool found;
    } cases[] = {
        {"live", live, true},
        {"destroyed", gone, false},
        {"not handed out yet", live + 1, false},
        {"negative", -1, false},
        {"huge", 1e300, false},
        {"infinite", kInfinity, false},
        {"minus infinity", -kInfinity, false},
        {"not a number", std::nan(""), false},
    };
    for (const auto& c : cases) EXPECT_EQ(t.found(c.handle), c.found) << c.what;
    t.destroy(live);
  }
}

TEST(DsList, ReadsAndEditsAtTheEdges) {
  double l = ds_list_create();
  EXPECT_TRUE(ds_list_empty(l));
  EXPECT_TRUE(ds_list_find_value(l, 0).isUndefined());
  ds_list_set(l, 0, "a");     // at size: appends
  ds_list_insert(l, 1, "c");  // at size: appends
  ds_list_insert(l, 1, "b");
  ds_list_insert(l, 9, "no");  // past the end: nothing
  ds_list_add(l, 2.5);
  EXPECT_EQ(ds_list_size(l), 4);
  // Indices lose their fraction, so 1.9 reads element 1. The list is now a, b, c, 2.5.
  EXPECT_EQ(ds_list_find_value(l, 1.9).asString(), "b");
  EXPECT_TRUE(ds_list_find_value(l, -1).isUndefined());
  EXPECT_TRUE(ds_list_find_value(l, 4).isUndefined());
  // Numbers match within a small tolerance, so 2.500001 finds the 2.5 at index 3, while 2 is too
  // far away and gives -1.
  EXPECT_EQ(ds_list_find_index(l, 2.500001), 3);
  EXPECT_EQ(ds_list_find_index(l, Value::int64(2)), -1);
  EXPECT_EQ(ds_list_find_index(l, "c"), 2);
  ds_list_replace(l, 7, "no");
  ds_list_delete(l, 0);
  ds_list_delete(l, 10);
  EXPECT_EQ(ds_list_find_value(l, 0).asString(), "b");
  // The deletes left b, c, 2.5, so writing index 5 first fills 3 and 4 with 0 and the size becomes
  // 6.
  ds_list_set(l, 5, "far");  // gaps fill with 0
  EXPECT_EQ(ds_list_size(l), 6);
  EXPECT_EQ(ds_list_find_value(l, 4).asReal(), 0);
  ds_list_destroy(l);
}

TEST(DsList, SortAndShuffleKeepMarksWithTheirElements) {
  double l = ds_list_create();
  double nested = ds_map_create();
  for (const Value& v : {Value("b"), Value(3), Value(nested), Value(-1), Value("a")}) ds_list_add(l, v);
  ds_list_mark_as_map(l, 2);
  ds_list_sort(l, true);
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) order.push_back(string(ds_list_find_value(l, i)));
  std::vector<std::string> expected{"-1", string(nested), "3", "a", "b"};
  // Ascending order puts numbers before strings, but the place of nested depends on its handle,
  // which depends on how many maps were created earlier. With a handle above 3 it sorts behind the
  // 3.
  if (nested > 3) std::swap(expected[1], expected[2]);
  EXPECT_EQ(order, expected);
  double markedAt = ds_list_find_index(l, nested);
  EXPECT_TRUE(ds_list_is_map(l, markedAt));
  ds_list_sort(l, false);
  EXPECT_EQ(ds_list_find_value(l, 0).asString(), "b");
  ds_list_shuffle(l);
  EXPECT_EQ(ds_list_size(l), 5);
  // The shuffled order is unknown, so the element is found by its value and only then asked for
  // its mark. Destroying the list afterwards proves that the mark still carries ownership.
  EXPECT_TRUE(ds_list_is_map(l, ds_list_find_index(l, nested)));
  ds_list_destroy(l);
  EXPECT_EQ(mapFromHandle(nested), nullptr);
}

TEST(DsGrid, TruncatesIndicesAndLogsOutOfBoundsAccess) {
  std::vector<std::string> lines;
  // The sink refers to the local lines, so it must be reset before this test returns; a later log
  // line would otherwise write to a dead vector.
  setConsoleSink([&](const std::string& line) { lines.push_back(line); });
  double g = ds_grid_create(3, 2);
  EXPECT_EQ(ds_grid_width(g), 3);
  EXPECT_EQ(ds_grid_height(g), 2);
  EXPECT_EQ(ds_grid_get(g, 0, 0).asReal(), 0);
  ds_grid_set(g, 2.9, 1.5, "cell");
  EXPECT_EQ(ds_grid_get(g, 2, 1).asString(), "cell");
  EXPECT_TRUE(lines.empty());

  EXPECT_TRUE(ds_grid_get(g, 3, 0).isUndefined());
  // A write outside the grid changes nothing and is logged, not thrown. Negative coordinates take
  // the same path as those past the end.
  ds_grid_set(g, 0, -1, "lost");
  double empty = ds_grid_create(0, 0);
  EXPECT_TRUE(ds_grid_get(empty, 0, 0).isUndefined());
  setConsoleSink(nullptr);
  // std::to_string would print a double with six decimals, while the messages show whole numbers.
  const int gi = static_cast<int>(g), ei = static_cast<int>(empty);
  EXPECT_THAT(
      lines,
      ElementsAre("Grid " + std::to_string(gi) + ", index out of bounds reading [3,0] - size is [3,2]",
                  "Grid " + std::to_string(gi) + ", index out of bounds writing [0,-1] - size is [3,2]",
                  "Grid " + std::to_string(ei) + ", index out of bounds reading [0,0] - size is [0,0]"));
  EXPECT_THROW(ds_grid_create(-1, 2), RuntimeError);
  ds_grid_destroy(g);
  ds_grid_destroy(empty);
}

TEST(DsStackQueue, OrderAndEmptyReads) {
  double s = ds_stack_create(), q = ds_queue_create();
  EXPECT_TRUE(ds_stack_pop(s).isUndefined());
  EXPECT_TRUE(ds_queue_dequeue(q).isUndefined());
  for (int i = 1; i <= 3; ++i) {
    ds_stack_push(s, i);
    ds_queue_enqueue(q, i);
  }
  // Of 1, 2, 3 the stack gives 3 and the queue gives 1. Reading top and head first shows that they
  // remove nothing, as pop and dequeue then return the same values.
  EXPECT_EQ(ds_stack_top(s).asReal(), 3);
  EXPECT_EQ(ds_stack_pop(s).asReal(), 3);
  EXPECT_EQ(ds_queue_head(q).asReal(), 1);
  EXPECT_EQ(ds_queue_dequeue(q).asReal(), 1);
  EXPECT_EQ(ds_stack_size(s), 2);
  EXPECT_EQ(ds_queue_size(q), 2);
  ds_stack_clear(s);
  ds_queue_clear(q);
  EXPECT_TRUE(ds_stack_empty(s));
  EXPECT_TRUE(ds_queue_empty(q));
  ds_stack_destroy(s);
  ds_queue_destroy(q);
  EXPECT_THROW(ds_stack_pop(s), RuntimeError);
}

}  // namespace
}  // namespace gm
