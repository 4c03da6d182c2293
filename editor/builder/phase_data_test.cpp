/*
 * Runs loadDebugPhaseDataMap on files put into a sandbox folder and checks the map it returns and
 * the lines it logs. One test covers absent, valid and malformed text; the other covers paths the
 * reader refuses. Both capture output through the console sink, which has to be reset because its
 * callback refers to a local vector.
 */
#include "editor/builder/phase_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gamemaker/dialogs.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

class PhaseDataTest : public gm::testsupport::SandboxTest {};

TEST_F(PhaseDataTest, ValidObjectMissingFileOrBadText) {
  struct Case {
    const char* name;
    const char* file;  // null: no file
    // Number of top-level keys expected; nested objects do not count, so the two-line object gives
    // 1.
    double size;
    bool message;
  };
  const Case cases[] = {
      {"no file", nullptr, 0, false},
      {"an object over two lines", "{\"BURNING_TEMPLE\":\n{\"P1\":{\"a\":1}}}", 1, false},
      {"broken object", "{\"BURNING_TEMPLE\": {", 0, true},
      {"cut off inside a phase entry, over lines", "{\"VAZAZIDOR\": {\n  \"PUZZLE\": {\n    \"startX\": 2,",
       0, true},
      {"indented over many lines",
       "{\n  \"VAZAZIDOR\": {\n    \"PUZZLE\": {\"startX\": -1}\n  },\n  \"\": {}\n}", 2, false},
      {"not an object", "[1, 2]", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case wrote, so a case with a null file really runs without one.
    std::filesystem::remove_all(program_ / "Misc");
    if (c.file) put(program_ / "Misc" / "PhaseData.json", c.file);
    std::vector<std::string> lines;
    gm::setConsoleSink([&](const std::string& line) { lines.push_back(line); });
    const double map = loadDebugPhaseDataMap();
    // Reset before the ASSERT, which can leave the test early while the sink still refers to
    // lines.
    gm::setConsoleSink({});
    ASSERT_NE(gm::mapFromHandle(map), nullptr);
    EXPECT_EQ(gm::ds_map_size(map), c.size);
    int shown = 0;
    for (const auto& l : lines)
      shown += l.find("Your phase data JSON file is incorrect") != std::string::npos;
    EXPECT_EQ(shown, c.message ? 1 : 0);
    gm::ds_map_destroy(map);
  }
}

// Phase data that is no plain file is named once, with the reason; the
// editor loads without it, as without the file.
TEST_F(PhaseDataTest, ARefusedFileIsNamedOnceWithItsReason) {
  std::vector<std::string> lines;
  gm::setConsoleSink([&](const std::string& line) { lines.push_back(line); });
  // Resets the sink on each way out, including the skip at the end.
  const platform_testing::AtScopeEnd quiet([] { gm::setConsoleSink({}); });
  const auto unmade = platform_testing::forEachFileKind(
      program_ / "Misc/PhaseData.json", platform_testing::kRefusedKinds, gm::kMaxReadBytes, {},
      [&](gm::testsupport::FileKind kind) {
        lines.clear();
        const double map = loadDebugPhaseDataMap();
        EXPECT_EQ(gm::ds_map_size(map), 0);
        gm::ds_map_destroy(map);
        const std::string said = std::string("Misc/PhaseData.json not read (") +
                                 gm::testsupport::refusalReason(kind) +
                                 "): loading without external phase data";
        // Comparing the whole vector also fails on a second line, such as the message for
        // incorrect JSON.
        EXPECT_EQ(lines, std::vector<std::string>{said});
      });
  if (!unmade.empty()) GTEST_SKIP() << platform_testing::unmadeKinds(unmade);
}

}  // namespace
}  // namespace morvick
