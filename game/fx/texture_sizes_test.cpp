/*
 * Checks the texture size table in three stages: parsing text into a local map, loading a file
 * into the global table, and the sizes that loaded skeleton pages end up with. The last two work
 * on the global TextureSizeTable, so each puts it back at scope end, even when an assertion leaves
 * the test early.
 */
#include "game/fx/texture_sizes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/test_support.h"
#include "game/fx/fx_test_support.h"
#include "game/render/fx_registry.h"
#include "game/render/spine_drawable.h"
#include "platform/spine/stand_in_rig.h"
#include "platform/testing/restore.h"

namespace {

using Table = std::map<std::string, std::pair<float, float>>;

TEST(TextureSizeTable, ReadsPairsOfLinesUntilARecordIsIncomplete) {
  struct Case {
    const char* name;
    std::string text;
    Table expected;
  };
  // Each expected map is the whole table, so a record read past the stopping point fails the case
  // as surely as a missing one. The keys are also compared, which pins the lower-casing and the
  // trimming of line ends.
  const Case cases[] = {
      {"paths are lower-cased",
       "Data/SpineExports/Boss/PAGE.png\n1024 512\n",
       {{"data/spineexports/boss/page.png", {1024, 512}}}},
      {"CR LF line ends",
       "a/B.png\r\n511.9 64\r\nc.png\r\n8\t16\r\n",
       {{"a/b.png", {511.9f, 64}}, {"c.png", {8, 16}}}},
      {"the first record of a path wins", "p.png\n1 2\nP.PNG\n3 4\n", {{"p.png", {1, 2}}}},
      {"a blank line ends the table", "a.png\n1 1\n\nb.png\n2 2\n", {{"a.png", {1, 1}}}},
      {"a blank values line ends it too", "a.png\n1 1\nb.png\n\nc.png\n3 3\n", {{"a.png", {1, 1}}}},
      {"a record without its values line is not read", "a.png\n1 1\nb.png", {{"a.png", {1, 1}}}},
      {"a lone carriage return is a name", "\r\n5 6\n", {{"\r", {5, 6}}}},
      {"values that are not numbers read as 0", "x.png\nwide high\n", {{"x.png", {0, 0}}}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    readTextureSizeRecords(c.text, t);
    EXPECT_EQ(t, c.expected);
  }
}

TEST(TextureSizeTable, LoadsTheFileOnceAndMissingFilesLeaveItEmpty) {
  zarn::testing::CoreFolder folder;
  // The table is global and would otherwise carry this test's record into later tests.
  const platform_testing::AtScopeEnd cleanUp([&] { TextureSizeTable.clear(); });
  zarn::testing::LogCapture log;
  TextureSizeTable.clear();
  loadTextureSizeTable("data/dims.bin");
  EXPECT_TRUE(TextureSizeTable.empty());
  EXPECT_TRUE(log.lines().empty());
  // The file found in the game folder whatever the case of its name.
  std::filesystem::create_directories("DATA");
  { std::ofstream("DATA/Dims.bin") << "img/A.png\n4 8\n"; }
  // The failed load above leaves no mark behind, so the same call now reads the file.
  loadTextureSizeTable("data/dims.bin");
  EXPECT_EQ(TextureSizeTable, (Table{{"img/a.png", {4, 8}}}));
}

class PageSizes : public fx_testing::WithArt {};

TEST_F(PageSizes, EachSkeletonPageTakesItsSizeFromTheTableOrWarns) {
  spine::writeStandInRig("data/SpineExports/Probe", "Page");
  spine::writeStandInRig("data/SpineExports/Stray", "page");
  const Table saved = TextureSizeTable;
  // The record's path differs in case from the files written above, so a match needs both sides
  // lower-cased. Its first line ends in CR LF and its second in LF alone.
  readTextureSizeRecords("DATA/SPINEEXPORTS/PROBE/PAGE.PNG\r\n1023.9 512\n", TextureSizeTable);
  zarn::testing::LogCapture log;
  const platform_testing::AtScopeEnd cleanUp([&] { TextureSizeTable = saved; });
  std::unique_ptr<spineDraw::GameDrawable> probe, stray;
  loadSkeletonDrawable("data/SpineExports/Probe/skeleton.atlas", "data/SpineExports/Probe/skeleton.json",
                       probe, 0);
  loadSkeletonDrawable("data/SpineExports/Stray/skeleton.atlas", "data/SpineExports/Stray/skeleton.json",
                       stray, 0);
  auto* p = dynamic_cast<spineDraw::SpineDrawable*>(probe.get());
  auto* s = dynamic_cast<spineDraw::SpineDrawable*>(stray.get());
  // Stops here if a drawable is of another type or has no atlas, since the lines below dereference
  // them.
  ASSERT_TRUE(p && s && p->assets && s->assets && p->assets->atlas && s->assets->atlas);
  // The table keeps 1023.9 as a float, and the page's size drops the fraction.
  EXPECT_EQ(p->assets->atlas->pages[0]->width, 1023);
  EXPECT_EQ(p->assets->atlas->pages[0]->height, 512);
  // Writing another rig is a way to learn the page size that the Stray atlas was written with.
  const spine::StandInRig rig = spine::writeStandInRig("probe-size", "page");
  EXPECT_EQ(s->assets->atlas->pages[0]->width, rig.pageWidth);  // the atlas's own size
  // The comparison covers the whole log, so it also shows that Probe, which has a record, gave no
  // warning.
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "WARNING: Spine texture dims not found for: data/spineexports/stray/page.png"});
}

}  // namespace
