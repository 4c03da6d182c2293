/*
 * Runs the dialogs without a window and compares the console lines they leave. The answer given
 * through the Runner is used by the first prompt, so the second falls back to its default.
 */
#include "platform/gamemaker/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gamemaker/runner.h"

namespace gm {
namespace {

TEST(DialogsTest, HeadlessPromptsLogAndAnswerFromTheQueue) {
  std::vector<std::string> log;
  // Captures the local log by reference, so the sink is removed before the test ends.
  setConsoleSink([&](const std::string& line) { log.push_back(line); });
  Runner runner;
  runner.answer("myPrefab");
  EXPECT_EQ(get_string("Please enter the name of the prefab you want to save", ""), "myPrefab");
  // An empty queue answers the default, as if the prompt were confirmed.
  EXPECT_EQ(get_string("Name?", "default"), "default");
  show_message("Prefab file does not exist or it is corrupt.");
  setConsoleSink({});
  const std::vector<std::string> expected = {
      "get_string: Please enter the name of the prefab you want to save -> myPrefab",
      "get_string: Name? -> default",
      "show_message: Prefab file does not exist or it is corrupt.",
  };
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace gm
