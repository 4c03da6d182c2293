// The finders that take a predicate.
#include "editor/builder/placed_object_lookups.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/builder/delete_move_test_support.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

using gm::Value;

class ConditionFinders : public testsupport::DeleteMoveFixture {
 protected:
  std::vector<double> listed(double list) {
    std::vector<double> ids;
    for (double i = 0, n = gm::ds_list_size(list); i < n; ++i)
      ids.push_back(gm::ds_list_find_value(list, i).asReal());
    return ids;
  }
  double findAsBuilder(double x, double y, const PlacedObjectCondition& p) {
    double found = -1;
    gm::with(*builder_, [&](gm::Instance&) { found = findBuilderPlacedObjectCondition(x, y, p); });
    return found;
  }
};

TEST_F(ConditionFinders, EdgesOrderAndThePredicateFirst) {
  testsupport::TestRecord cell(3, 900, {});
  const auto all = [](double) { return Value(true); };
  const double list = gm::ds_list_create();
  gm::ds_list_add(list, 7);
  EXPECT_EQ(findAsBuilder(40, 56, all), -4);
  gm::with(*builder_,
           [&](gm::Instance&) { findBuilderPlacedObjectRectangleListCondition(0, 0, 999, 999, list, all); });
  EXPECT_EQ(listed(list), std::vector<double>{7});

  const double a = place(32, 48, 3, 900), b = place(32, 48, 3, 900);  // both 32-48 by 48-64
  // Point: all four edges inside.
  EXPECT_EQ(findAsBuilder(32, 48, all), a);
  EXPECT_EQ(findAsBuilder(48, 64, all), a);
  EXPECT_EQ(findAsBuilder(49, 64, all), -4);
  // The predicate runs before the box test, for every object visited.
  std::vector<double> asked;
  const auto notA = [&](double id) {
    asked.push_back(id);
    return Value(id != a);
  };
  EXPECT_EQ(findAsBuilder(40, 56, notA), b);
  EXPECT_EQ(asked, (std::vector<double>{a, b}));
  asked.clear();
  EXPECT_EQ(findAsBuilder(400, 400, notA), -4);
  EXPECT_EQ(asked, (std::vector<double>{a, b}));
  EXPECT_EQ(findAsBuilder(40, 56, [](double) { return Value(false); }), -4);
  // A truth value: above 0.5.
  EXPECT_EQ(findAsBuilder(40, 56, [](double) { return Value(0.5); }), -4);
  EXPECT_EQ(findAsBuilder(40, 56, [](double) { return Value(0.51); }), a);
  EXPECT_EQ(findAsBuilder(40, 56, [](double) { return Value(); }), -4);
  // Run by a placed object, the finder leaves that one out.
  double found = -1;
  gm::with(*gm::instance<objBuilderPlacedObject>(a),
           [&](gm::Instance&) { found = findBuilderPlacedObjectCondition(40, 56, all); });
  EXPECT_EQ(found, b);

  // Rectangle: strict; the list is appended to, twice over.
  gm::ds_list_clear(list);
  gm::with(*builder_, [&](gm::Instance&) {
    findBuilderPlacedObjectRectangleListCondition(48, 48, 60, 60, list, all);
    EXPECT_TRUE(listed(list).empty());
    findBuilderPlacedObjectRectangleListCondition(47, 48, 60, 60, list, all);
    findBuilderPlacedObjectRectangleListCondition(47, 48, 60, 60, list, notA);
  });
  EXPECT_EQ(listed(list), (std::vector<double>{a, b, b}));
  // The seventh argument is left out; -4 leaves nothing out.
  gm::ds_list_clear(list);
  gm::with(*builder_, [&](gm::Instance&) {
    findBuilderPlacedObjectRectangleListCondition(0, 0, 99, 99, list, all, a);
    findBuilderPlacedObjectRectangleListCondition(0, 0, 99, 99, list, all, -4);
  });
  EXPECT_EQ(listed(list), (std::vector<double>{b, a, b}));
  gm::ds_list_destroy(list);
}

}  // namespace
}  // namespace morvick
