#include <gtest/gtest.h>

#include "game/core/log.h"
#include "game/level/chunk_catalogue.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "platform/testing/restore.h"

using zarn::testing::LevelFolder;

namespace {
const char* const kThemeFolders[] = {"vazazidor", "vadudivi", "bt",       "tutorial",
                                     "zezeziduz", "revuraza", "rovarorev"};

// Every theme gets a list (a missing one ends the game); the named theme's
// list holds `text`.
void writeLists(LevelFolder& f, const std::string& folder, const std::string& text,
                const std::string& name = "phaselist") {
  for (const char* t : kThemeFolders)
    f.folder.write(std::string("tmx/") + t + "/" + name, t == folder ? text : "");
}
}  // namespace

TEST(PhaseList, LinesFollowTheirRules) {
  const auto entries = parsePhaseList(
      "/comment\n-1|skip|3\n1|1_mouth|2|3|4\n2|onlyname\n\n255|x|1\r\n"
      "7|big|1500|-5|12\r\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "1_mouth");
  EXPECT_EQ(entries[0].roomCounts, (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(entries[0].tag, 1);
  EXPECT_TRUE(entries[0].counted);
  // Out of range counts are 999; a trailing "\r" is ignored.
  EXPECT_EQ(entries[1].roomCounts, (std::vector<std::int32_t>{999, 999, 12}));
  EXPECT_EQ(entries[1].name, "big");
  // The skip reads the code's low 8 bits, signed: 255 is skipped as -1, 384 (-128) is kept.
  const auto kept = parsePhaseList("384|a|1");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].name, "a");

  EXPECT_EQ(roomCountAt(entries[0], 5), 4);
  EXPECT_EQ(roomCountAt(entries[0], 0), 2);
  EXPECT_EQ(roomCountAt(PhaseEntry{}, 2), 1);
}

TEST(ChunkFileNames, SuffixesAndAcceptedNames) {
  struct Case {
    const char* entry;
    bool accepted;
    int difficulty;
    const char* base;
  };
  const Case cases[] = {
      {"tmx/a/room_hard.tmx", true, 2, "room"},
      {"tmx/a/room_easy.zrlv", true, 0, "room"},
      {"tmx/a/room_normal.tmx", true, 1, "room"},
      {"tmx/a/room.tmx", true, 1, "room"},
      {"tmx/a/9room.zrlv", true, 1, "9room"},
      {"tmx/a/_room.tmx", false, 0, ""},
      {"tmx/a/x.txt", false, 0, ""},
      {"tmx/a/.tmx", false, 0, ""},
      {"tmx/a/Room.TMX", false, 0, ""},
      {"tmx/a/_hard.zrlv", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::int32_t difficulty = -1;
    std::string base;
    ASSERT_EQ(readChunkFileName(c.entry, difficulty, base), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(difficulty, c.difficulty);
    EXPECT_EQ(base, c.base);
  }
}

TEST(ChunkCatalogue, BuildsPhasesFoldersAndSerialsInNameOrder) {
  LevelFolder f;
  writeLists(f, "vadudivi", "1|1_mouth|2|3\n2|A9_new|1\n");
  // Written out of order: the listing is sorted by name.
  f.folder.write("tmx/vadudivi/1_mouth/zz_hard.zrlv", "[]");
  f.folder.write("tmx/vadudivi/1_mouth/aa_easy.tmx", "");
  f.folder.write("tmx/vadudivi/1_mouth/mm.zrlv", "[]");
  f.folder.write("tmx/vadudivi/1_mouth/notes.txt", "");
  f.folder.write("tmx/vadudivi/A9_new/one.zrlv", "[]");
  f.folder.write("tmx/zezeziduz/1_start/s.zrlv", "[]");
  buildChunkCatalogue(0);

  const auto& phases = phaseEntries(5);
  ASSERT_EQ(phases.size(), 2u);
  EXPECT_EQ(phases[1].name, "A9_new");
  EXPECT_TRUE(phaseEntries(8).empty());
  EXPECT_TRUE(phaseEntries(9).empty());
  // The listed phase folder joins the 23 first ones once; the others stay keys.
  EXPECT_EQ(chunkCatalogue.folders.size(), 24u);
  EXPECT_EQ(chunkCatalogue.folders.back(), "vadudivi/A9_new");
  EXPECT_TRUE(hasFolder("tutorial/std"));
  EXPECT_FALSE(hasFolder("vadudivi/nowhere"));

  const auto& mouth = chunksOf("vadudivi/1_mouth");
  ASSERT_EQ(mouth.size(), 3u);
  EXPECT_EQ(mouth[0].fileName, "tmx/vadudivi/1_mouth/aa_easy.tmx");
  EXPECT_EQ(mouth[0].difficulty, 0);
  EXPECT_EQ(mouth[1].baseName, "mm");
  EXPECT_EQ(mouth[2].difficulty, 2);
  EXPECT_EQ(mouth[0].serial, 1);
  EXPECT_EQ(mouth[2].serial, 3);
  // "zezeziduz/1_start" is listed twice: its file enters twice, with serials
  // running on after the folders before it.
  const auto& start = chunksOf("zezeziduz/1_start");
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start[0].serial, 4);
  EXPECT_EQ(start[1].serial, 5);
  EXPECT_EQ(chunksOf("vadudivi/A9_new")[0].serial, 6);

  // The fixed piece and the pieces without a row.
  PieceChoice p;
  p.offsetX = -2;
  pieceParameters(p, 41, 10);
  EXPECT_EQ(p.width, 4);
  EXPECT_EQ(p.nextOffsetX, 4);
  EXPECT_EQ(p.offsetX, -2);
  pieceParameters(p, 3, 10);
  EXPECT_EQ(p.width, 1);
  EXPECT_EQ(p.nextOffsetX, 1);

  // The campaign reads its own lists; a rebuild replaces everything.
  writeLists(f, "vadudivi", "1|1_mouth|1\n", "phaselist_mm");
  buildChunkCatalogue(1);
  EXPECT_EQ(phaseEntries(5).size(), 1u);
  EXPECT_EQ(chunkCatalogue.folders.size(), 23u);
  rebuildChunkCatalogue();
  EXPECT_EQ(phaseEntries(5).size(), 2u);
  EXPECT_GE(levelRandomTables.chunkRandomTable.capacity(), 5000u);
}

TEST(ChunkCatalogue, FoldersOfThemes) {
  const platform_testing::AtScopeEnd cleanUp([&] { levelValues.levelKind = 1; });
  EXPECT_EQ(themeFolder(1), "bt/");
  EXPECT_EQ(themeFolder(14), "tutorial/");
  EXPECT_EQ(themeFolder(8), "");
  levelValues.levelKind = 9;
  EXPECT_EQ(bonusFolder(), "watergrav/bonus");
  levelValues.levelKind = 12;
  EXPECT_EQ(bonusFolder(), "bt/bonus");
}

TEST(ChunkCatalogueDeath, AMissingPhaseListEndsTheGame) {
  EXPECT_EXIT(
      {
        LevelFolder f;
        buildChunkCatalogue(0);
      },
      ::testing::ExitedWithCode(kFatalErrorStatus), "");
}
