/*
 * Checks the container helpers against the runtime's own functions, which must be able to measure,
 * read and destroy what a helper creates. The destroyers meet live handles and a row of unusable
 * values; the map and list builders run over tables of named cases, and lists make a round trip
 * from values to list to array and back to a list. Handles are plain numbers that free nothing
 * when they go out of scope, so the tests destroy the containers they make.
 */
#include "editor/common/ds_helpers.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

TEST(DsHelpers, SafeDestroyersPassOverAnythingThatIsNotALiveContainerOfTheirKind) {
  // The kinds differ only in these functions, so one loop serves them all. The lookup behind alive
  // converts to false when it finds no container.
  struct Kind {
    const char* name;
    std::function<double()> create;
    std::function<void(const Value&)> destroySafe;
    std::function<bool(double)> alive;
  };
  const Kind kinds[] = {
      {"map", [] { return gm::ds_map_create(); }, dsMapDestroySafe,
       [](double h) { return gm::mapFromHandle(h); }},
      {"list", [] { return gm::ds_list_create(); }, dsListDestroySafe,
       [](double h) { return gm::listFromHandle(h); }},
      {"grid", [] { return gm::ds_grid_create(2, 2); }, dsGridDestroySafe,
       [](double h) { return gm::gridFromHandle(h); }},
      {"stack", [] { return gm::ds_stack_create(); }, dsStackDestroySafe,
       [](double h) { return gm::stackFromHandle(h); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const double live = k.create();
    // Made while the first container is live, so that after its destruction it leaves a stale
    // handle distinct from the live one.
    const double dead = k.create();
    k.destroySafe(dead);
    EXPECT_FALSE(k.alive(dead));
    // In turn: undefined, a negative number, a number far above the handles made here, a stale
    // handle and a text.
    for (const Value& v : {Value(), Value(-1), Value(987654), Value(dead), Value("text")})
      EXPECT_NO_THROW(k.destroySafe(v)) << gm::string(v);
    EXPECT_TRUE(k.alive(live));  // none of those touched another container
    k.destroySafe(live);
    EXPECT_FALSE(k.alive(live));
  }
}

class FileDeleteSafeTest : public gm::testsupport::SandboxTest {};

TEST_F(FileDeleteSafeTest, DeletesOrPassesOver) {
  put(data_ / "a.txt", "x");
  fileDeleteSafe("a.txt");
  EXPECT_FALSE(std::filesystem::exists(data_ / "a.txt"));
  // The file is already gone, so this covers a missing path; the next call covers a value that is
  // no text.
  EXPECT_NO_THROW(fileDeleteSafe("a.txt"));
  EXPECT_NO_THROW(fileDeleteSafe(Value()));
}

TEST(DsHelpers, MapCreateKeys) {
  const Value shared = Value::array({1, 2});
  // The map below stores this handle as a number and is destroyed in the loop; the list must
  // outlive it, which the check after the loop proves.
  const double child = gm::ds_list_create();
  struct Case {
    const char* name;
    std::vector<Value> pairs;
    double size;
    Value key, value;
  };
  const Case cases[] = {
      {"no pairs", {}, 0, Value(), Value()},
      {"first value of a repeated key stays", {Value::array({"k", 1}), Value::array({"k", 2})}, 1, "k", 1},
      {"only two elements of a pair count", {Value::array({"k", 1, "extra"})}, 1, "k", 1},
      {"numeric keys", {Value::array({3, "three"})}, 1, 3, "three"},
      {"an array value is the same array", {Value::array({"a", shared})}, 1, "a", shared},
      {"a list handle is a plain number", {Value::array({"l", child})}, 1, "l", child},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double map = dsMapCreateKeys(c.pairs);
    EXPECT_EQ(gm::ds_map_size(map), c.size);
    // An undefined key marks the case without pairs, which has no entry to look up.
    if (!c.key.isUndefined()) {
      EXPECT_EQ(gm::ds_map_find_value(map, c.key), c.value);
      // An entry marked as a map or list would be destroyed along with its parent map, so the
      // helper must leave handles unmarked.
      const auto* entry = gm::mapFromHandle(map)->findEntry(c.key);
      EXPECT_FALSE(entry->isMap() || entry->isList());
    }
    gm::ds_map_destroy(map);
  }
  EXPECT_NE(gm::listFromHandle(child), nullptr);
  gm::ds_list_destroy(child);
}

TEST(DsHelpers, ListsAndArrays) {
  // Has two elements, so a helper that unpacked it would give a list of size 2 instead of 1.
  const Value arr = Value::array({"x", 2});
  struct Case {
    const char* name;
    std::vector<Value> values;
  };
  const Case cases[] = {{"none", {}}, {"one array is one element", {arr}}, {"in order", {1, "b", 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double list = dsListCreateValues(c.values);
    ASSERT_EQ(gm::ds_list_size(list), static_cast<double>(c.values.size()));
    const Value back = createArrayFromDsList(list);
    // The loop below indexes by the case's size, so a wrong length has to end the test here.
    ASSERT_EQ(back.arrayLength(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(back.at(i), c.values[i]);
    EXPECT_EQ(gm::ds_list_size(list), static_cast<double>(c.values.size()));  // untouched
    const double again = createDsListFromArray(back);
    EXPECT_EQ(gm::ds_list_size(again), static_cast<double>(c.values.size()));
    for (std::size_t i = 0; i < c.values.size(); ++i)
      EXPECT_EQ(gm::ds_list_find_value(again, static_cast<double>(i)), c.values[i]);
    gm::ds_list_destroy(list);
    gm::ds_list_destroy(again);
  }
  const double fromUndefined = createDsListFromArray(Value());
  const platform_testing::AtScopeEnd cleanUp([&] { gm::ds_list_destroy(fromUndefined); });
  EXPECT_EQ(gm::ds_list_size(fromUndefined), 0);
}

}  // namespace
}  // namespace morvick
