/*
 * Checks the exact text that the print helpers show. The fixture collects console lines in shown
 * while message boxes run headless, and last() returns the newest line, so each print is checked
 * before the next one.
 */
#include "editor/common/debug_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gamemaker/dialogs.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// Headless message boxes log their text; the test reads it back.
class DebugPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    gm::dialogs::reset(false);
    gm::setConsoleSink([this](const std::string& line) { shown.push_back(line); });
  }
  // The sink holds a pointer to this fixture, so it has to go before the fixture does.
  void TearDown() override { gm::setConsoleSink({}); }
  // The stand-by text differs from "show_message: ", so a box that never appeared can't pass for
  // an empty one.
  std::string last() const { return shown.empty() ? "<nothing>" : shown.back(); }
  std::vector<std::string> shown;
};

TEST_F(DebugPrint, OneLinePerElement) {
  printArray(Value::array({1, "a"}));
  EXPECT_EQ(last(), "show_message: 1\na\n");
  printArray(Value::array());
  EXPECT_EQ(last(), "show_message: ");
  printArray(Value(5));
  EXPECT_EQ(last(), "show_message: ");

  const double list = gm::ds_list_create();
  printDsList(list);
  EXPECT_EQ(last(), "show_message: ");
  gm::ds_list_add(list, 2.5);
  gm::ds_list_add(list, "b");
  printDsList(list);
  // The line form writes 2.5 with two decimals, but the whole number 1 above without any.
  EXPECT_EQ(last(), "show_message: 2.50\nb\n");
  EXPECT_EQ(gm::ds_list_size(list), 2);
  gm::ds_list_destroy(list);
}

TEST_F(DebugPrint, ListAsJsonLeavesTheListAlive) {
  const double list = gm::ds_list_create();
  // Runs at the end of the scope, so the list is freed even when an ASSERT leaves the test early.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::ds_list_destroy(list); });
  printDsListAsJSON(list);
  EXPECT_EQ(last(), R"(show_message: { "Contents": [ ] })");
  gm::ds_list_add(list, 1);
  gm::ds_list_add(list, "x");
  printDsListAsJSON(list);
  // In JSON the whole number 1 becomes 1.0, unlike in the line form.
  EXPECT_EQ(last(), R"(show_message: { "Contents": [ 1.0, "x" ] })");
  // The list is still the caller's, whole and usable.
  ASSERT_NE(gm::listFromHandle(list), nullptr);
  EXPECT_EQ(gm::ds_list_size(list), 2);
}

}  // namespace
}  // namespace morvick
