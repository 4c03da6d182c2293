/*
 * Checks the text parsers on small tables held in strings, then the loaders on files written into
 * a test folder. The parser cases cover key numbers, language columns, repeated lines and length
 * limits; the loader case runs first without its files, to see the process exit, and then with
 * them. The modifier records and the loaders' tables are shared by the whole program, so the tests
 * that fill them empty them again at their end.
 */
#include "game/run/item_texts.h"
#include "game/core/log.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/test_support.h"
#include "platform/testing/restore.h"

namespace {

// Cells of a two-language item text file; the header's cells are not read.
const char kItems[] =
    "ITEM_1|Header|never|read\n"
    "ITEM_400|Grater|Grates.#Twice.|Old.|Reibe|Reibt.|Alt.\n"
    "ITEM_401|Only English\n"
    "FOE_5|Bat|Flies.|Squeaks.|Fledermaus|Fliegt.|Piept.\n"
    "ITEM_402|Mid\rline|d|l\n"
    "\n\n"
    "NODIGITS|x|y|z\n"
    "ITEM_930|Past the table|d|l\n"
    "ITEM_400|Grater again|d2|l2\n";

TEST(ItemTexts, ReadsTheRecordsOfALanguageByTheNumberOfTheirKey) {
  std::map<int, ItemText> items, foes;
  parseItemTexts(kItems, 0, false, items);
  parseItemTexts(kItems, 0, true, foes);
  // The last line of an id wins; ids without a number or past the table are skipped.
  EXPECT_EQ(items.size(), 3u);
  EXPECT_FALSE(items.contains(1));  // the header line
  // 930 equals kItemIdCount, one past the last id. With the header, the foe and the key without
  // digits also left out, 400, 401 and 402 remain.
  EXPECT_FALSE(items.contains(930));
  EXPECT_FALSE(items.contains(5));  // a foe's record is not an item's
  EXPECT_EQ(items.at(400).name, u"Grater again");
  EXPECT_EQ(items.at(400).key, u"ITEM_400");
  // Lines end at LF only: a CR stays in its cell.
  EXPECT_EQ(items.at(402).name, u"Mid\rline");
  // at() throws for a missing key, so the test stops here if the foe pass found nothing.
  ASSERT_TRUE(foes.contains(5));
  EXPECT_EQ(foes.at(5).lore, u"Squeaks.");

  // Language 1 reads cells 4 to 6, but the winning ITEM_400 line ends at cell 3. The
  // second-language texts of the earlier line are lost with it, not merged in.
  const struct {
    int language, id;
    const char16_t *name, *description, *lore;
  } cases[] = {
      {1, 400, u"", u"", u""},  // the later line, which wins, has no second language
      {0, 401, u"Only English", u"", u""},
      {1, 401, u"", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    parseItemTexts(kItems, c.language, false, items);
    EXPECT_EQ(items.at(c.id).name, c.name);
    EXPECT_EQ(items.at(c.id).description, c.description);
    EXPECT_EQ(items.at(c.id).lore, c.lore);
  }
  // With a single ITEM_400 line nothing overrides it, and language 1 finds its texts in cells 4 to
  // 6.
  parseItemTexts("KEY|en\nITEM_400|Grater|Grates.#Twice.|Old.|Reibe|Reibt.|Alt.\n", 1, false, items);
  EXPECT_EQ(items.at(400).name, u"Reibe");
  EXPECT_EQ(items.at(400).lore, u"Alt.");
  // A # in a cell comes out as a line break in the text.
  parseItemTexts("KEY|en\nITEM_400|Grater|Grates.#Twice.|Old.\n", 0, false, items);
  EXPECT_EQ(items.at(400).description, u"Grates.\nTwice.");
  // A reload replaces the table: an id the new file lacks is absent.
  parseItemTexts("KEY|en\nITEM_7|Memoria|d|l\n", 0, true, foes);
  // The map still held foe 5 from the first parse; this file has just an item line, so the foe
  // pass clears the map and adds nothing.
  EXPECT_TRUE(foes.empty());
}

TEST(SkullTexts, FillsTheModifiersAndWarnsOfTooLongATextCuttingIt) {
  zarn::testing::LogCapture log;
  // The longest texts that fit and the shortest that do not, for names and for descriptions.
  const std::string name63(63, 'n'), name64(64, 'n'), desc511(511, 'd'), desc512(512, 'd');
  const std::string file =
      "KEY|English|Deutsch\n"
      "SKULL_0|Haste|Faster.|Eile|Schneller.\n"
      "SKULL_1|" +
      name63 + "|" + desc511 +
      "\n"
      "SKULL_2|" +
      name64 +
      "|short\n"
      "SKULL_3|short|" +
      desc512 +
      "\n"
      "SKULL_17|Past the table|x\n";
  parseSkullTexts(file, 0);
  EXPECT_EQ(runMarks.skulls[0].name, u"Haste");
  EXPECT_EQ(runMarks.skulls[0].description, u"Faster.");
  EXPECT_TRUE(runMarks.skulls[0].infoLoaded);
  EXPECT_EQ(runMarks.skulls[1].name.size(), 63u);
  EXPECT_EQ(runMarks.skulls[1].description.size(), 511u);
  EXPECT_EQ(runMarks.skulls[2].name.size(), 63u);
  EXPECT_EQ(runMarks.skulls[3].description.size(), 511u);
  // No line names modifier 4, and SKULL_17 is one past the last of the 17 records, so it changes
  // none of them.
  EXPECT_FALSE(runMarks.skulls[4].infoLoaded);
  int warnings = 0;
  for (const auto& line : log.lines()) warnings += line == "WARNING: skull info too long" ? 1 : 0;
  // One for the name of SKULL_2 and one for the description of SKULL_3; SKULL_1 sits exactly at
  // both limits and gives none.
  EXPECT_EQ(warnings, 2);

  parseSkullTexts(file, 1);
  EXPECT_EQ(runMarks.skulls[0].name, u"Eile");
  EXPECT_EQ(runMarks.skulls[1].name, u"");  // no second language: empty, still loaded
  EXPECT_TRUE(runMarks.skulls[1].infoLoaded);
  // Puts the shared records back to their defaults, levels and flags included, for the tests that
  // run after this one.
  for (Skull& s : runMarks.skulls) s = Skull{};
}

TEST(ItemTexts, TheLoadersReadTheDataFilesAndEndTheGameWithoutThem) {
  zarn::testing::CoreFolder game;
  const platform_testing::AtScopeEnd cleanUp([&] {
    itemTables.itemTextTable.clear();
    itemTables.foeTexts.clear();
    for (Skull& s : runMarks.skulls) s = Skull{};
  });
  zarn::testing::LogCapture log;
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. Both exit
  // checks have to come before the files are written below.
  EXPECT_EXIT(loadItemTextsPrimary(0), ::testing::ExitedWithCode(kFatalErrorStatus), "");
  EXPECT_TRUE(log.contains("ERROR: pickup file read failed.  exiting :("));
  EXPECT_EXIT(loadRunModifierNames(0), ::testing::ExitedWithCode(kFatalErrorStatus), "");
  EXPECT_TRUE(log.contains("ERROR: sku file read failed.  exiting :("));

  game.folder.write("game/data/c.bin",
                    "KEY|English\nITEM_400|Grater|Grates.|Old.\nFOE_3|Bat|Flies.|Squeaks.\n");
  game.folder.write("game/data/sku.bin", "KEY|English\nSKULL_5|Famine|Less food.\n");
  // The one c.bin fills both tables: the first pass takes ITEM_400 and the second FOE_3.
  loadItemTexts(0);
  loadSkullTexts(0);
  EXPECT_EQ(itemTables.itemTextTable.at(400).name, u"Grater");
  EXPECT_FALSE(itemTables.itemTextTable.contains(401));
  EXPECT_EQ(itemTables.foeTexts.at(3).description, u"Flies.");
  EXPECT_EQ(runMarks.skulls[5].name, u"Famine");
}

}  // namespace
