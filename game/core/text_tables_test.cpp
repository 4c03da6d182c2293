/*
 * Feeds small hand-written tables to parseTextTable and checks where the cells end up. A parse
 * writes to pending storage, by id for registered keys and by key for the rest, and the lookups
 * see nothing of it until commitTextTables runs. The first tests work on a local TextTable and
 * read the pending maps directly. The LiveTexts tests use the global textTable, which their
 * fixture swaps out and puts back.
 */
#include "game/core/text_tables.h"
#include "game/core/log.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "game/core/test_support.h"
#include "game/core/text_key_list.h"

namespace {

// A table with the registry's keys, loaded from the given files in order.
TextTable loaded(std::initializer_list<std::string_view> files, int language) {
  TextTable t;
  // The keys go in before the parse, so that registered keys land in pendingById and the others in
  // pendingByKey.
  for (const auto& [key, id] : kTextKeyList) t.keyIds.emplace(key, id);
  for (std::string_view f : files) parseTextTable(f, language, t);
  return t;
}

std::u16string keyed(const TextTable& t, const std::string& key) {
  const auto it = t.pendingByKey.find(key);
  // The marker tells a key that was never stored from one stored with an empty text, which a line
  // that stops early produces.
  return it == t.pendingByKey.end() ? u"<none>" : it->second;
}

TEST(TextTables, ReadsCellsLineBreaksAndLanguagesAsTheFormatSays) {
  struct Case {
    const char* name;
    std::string file;
    int language;
    std::string key;
    std::u16string text;
  };
  const std::string head = "KEY|English|Spanish|French\n";
  // Cells are counted without the empty ones: in "k|en||fr" language 1 is "fr", although the
  // header puts French at 2. Some literals are split after a hex escape, as in "\xFF" "cd",
  // because the escape would otherwise take the following c and d as more hex digits.
  const Case cases[] = {
      {"one # breaks the line", head + "k|two#words\n", 0, "k", u"two\nwords"},
      {"a run of # breaks once", head + "k|two##words\n", 0, "k", u"two\nwords"},
      {"# at either end gives none", head + "k|#two#\n", 0, "k", u"two"},
      {"an empty cell does not count", head + "k|en||fr\n", 1, "k", u"fr"},
      {"a line that stops gives the empty text", head + "k|en\n", 2, "k", u""},
      {"CR, LF and runs of them end lines", head + "a|x\r\n\r\nk|y\rz|w\n", 0, "k", u"y"},
      {"two and three byte sequences", head + "k|\xC3\xA9\xE2\x82\xAC\n", 0, "k", u"\u00E9\u20AC"},
      {"decoding stops at a bad byte", head + "k|ab\xFF" + "cd\nz|q\n", 0, "k", u"ab"},
      {"and at a cut sequence", head + "k|ab\xE2\x82", 0, "k", u"ab"},
      {"and at a code point above U+FFFF", head + "k|ab\xF0\x9F\x98\x80" + "cd\nz|q\n", 0, "k", u"ab"},
      {"and at an overlong form", head + "k|ab\xC0\xAF\n", 0, "k", u"ab"},
      {"and at a surrogate half", head + "k|ab\xED\xA0\x80\n", 0, "k", u"ab"},
      {"the first line of an unregistered key wins", head + "k|first\nk|second\n", 0, "k", u"first"},
      {"a capitalised registered key is a keyed text", head + "OSSRESO|big\n", 0, "OSSRESO", u"big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextTable t = loaded({c.file}, c.language);
    EXPECT_EQ(keyed(t, c.key), c.text);
  }
  // Nothing after the failing sequence is read.
  EXPECT_EQ(keyed(loaded({head + "k|ab\xFF\nz|q\n"}, 0), "z"), u"<none>");
}

TEST(TextTables, HeaderGivesTheLanguageNamesAndABomIsSkipped) {
  TextTable t = loaded({"\xEF\xBB\xBFKEY|English|Deutsch\n"}, 0);
  // The first header cell heads the key column and is not a language, so two names come from three
  // cells.
  EXPECT_EQ(t.languageNames, (std::vector<std::u16string>{u"English", u"Deutsch"}));
  // A file of only its header replaces the names and changes no text.
  t.pendingById[1] = u"kept";
  parseTextTable("KEY|Only\n", 0, t);
  EXPECT_EQ(t.languageNames, std::vector<std::u16string>{u"Only"});
  EXPECT_EQ(t.pendingById[1], u"kept");
  EXPECT_TRUE(t.pendingByKey.empty());
  // The mark is skipped only at the file's start.
  t = loaded({"KEY|A\n\xEF\xBB\xBFk|x\n"}, 0);
  EXPECT_EQ(keyed(t, "\xEF\xBB\xBFk"), u"<none>");
}

TEST(TextTables, RegisteredKeysFillIdsAndTheLastFileWins) {
  // For a registered key the later line wins even within one file, so id 1 ends as "Again";
  // unregistered keys keep their first line instead. The second file names just ensarch, so it
  // replaces id 130 and leaves id 1 alone.
  const TextTable t =
      loaded({"K|E\nossreso|Resolution\nensarch|Arch\nossreso|Again\n", "K|E\nensarch|Arch 2\n"}, 0);
  EXPECT_EQ(t.pendingById[1], u"Again");
  EXPECT_EQ(t.pendingById[130], u"Arch 2");
  EXPECT_EQ(keyed(t, "ossreso"), u"<none>");
}

TEST(TextTables, RegistryHoldsEveryKeyOnceAndLeavesTheFreeIds) {
  std::set<std::string> keys;
  std::set<int> ids;
  // The sets drop duplicates, so 929 entries in each of them prove that no key and no id is used
  // twice.
  for (const auto& [key, id] : kTextKeyList) {
    keys.insert(key);
    ids.insert(id);
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 950);
  }
  EXPECT_EQ(std::size(kTextKeyList), 929u);
  EXPECT_EQ(keys.size(), 929u);
  EXPECT_EQ(ids.size(), 929u);
  // Besides 0, which lies below the range, these are the 21 ids from 1 to 950 that no key uses:
  // 950 - 21 = 929. A new key that takes one of them must leave this list and raise the counts
  // above.
  for (int id : {0,   110, 115, 128, 135, 136, 147, 150, 193, 194, 195,
                 239, 335, 370, 598, 620, 835, 905, 906, 907, 908, 909})
    EXPECT_FALSE(ids.contains(id)) << id;
}

// Gives each test a global table holding just the registered keys, and restores the former one
// afterwards so that no text leaks into other tests.
class LiveTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::move(textTable);
    // A moved-from table has no guaranteed contents, so it is reset before the keys are
    // registered.
    textTable = {};
    registerTextKeys();
  }
  void TearDown() override { textTable = std::move(saved_); }
  TextTable saved_;
};

TEST_F(LiveTexts, LookupsReadOnlyWhatTheCommitMadeLive) {
  EXPECT_EQ(textTable.keyIds.size(), 929u);
  EXPECT_EQ(textTable.keyIds.at("ossreso"), 1);
  EXPECT_EQ(textTable.keyIds.at("ensarch"), 130);
  // Before the first commit: empty texts, and "ERRSTR" for keys without an id.
  EXPECT_EQ(textById(1), u"");
  EXPECT_EQ(textByKey("nosuchkey"), u"ERRSTR");

  parseTextTable("K|E\nossreso|Resolution\nensarch|Arch\nhello|Hi\n", 0, textTable);
  // The parse above filled pending storage alone, so both lookups still answer as they did before
  // it.
  EXPECT_EQ(textById(1), u"");
  EXPECT_EQ(textByKey("hello"), u"ERRSTR");
  commitTextTables();
  EXPECT_EQ(textById(1), u"Resolution");
  EXPECT_EQ(textByKey("ensarch"), u"Arch");
  EXPECT_EQ(textByKeyCopy("hello"), u"Hi");
  EXPECT_EQ(textById(0), u"");
  EXPECT_EQ(textByKey("nosuchkey"), u"ERRSTR");
  // The commit empties the pending keyed texts, so the next language starts without leftovers such
  // as "hello".
  EXPECT_TRUE(textTable.pendingByKey.empty());

  // A new language whose files miss a registered key keeps the id's last
  // text; keyed texts are replaced as a whole.
  parseTextTable("K|E\nensarch|Bogen\n", 0, textTable);
  commitTextTables();
  EXPECT_EQ(textById(1), u"Resolution");
  EXPECT_EQ(textByKey("ensarch"), u"Bogen");
  EXPECT_EQ(textByKey("hello"), u"ERRSTR");
  // A free id never fills, and ids outside the table read empty.
  parseTextTable("K|E\n110|x\n", 0, textTable);
  commitTextTables();
  // The 110 in the table is a key, not an id, so its text does not reach id 110.
  EXPECT_EQ(textById(110), u"");
  // kTextIdCount is the first id past the end; the two extremes would expose a bounds check that
  // overflows or tests one side.
  for (const int id : {kTextIdCount, -1, INT_MIN, INT_MAX}) EXPECT_EQ(textById(id), u"") << id;
}

TEST_F(LiveTexts, AMissingFileEndsTheGameWithItsLine) {
  zarn::testing::CoreFolder game;
  zarn::testing::LogCapture log;
  // EXPECT_EXIT runs the load in a child process, so the exit leaves this test alive to load a
  // real file afterwards.
  EXPECT_EXIT(loadTextTable("data/none.bin", 0), ::testing::ExitedWithCode(kFatalErrorStatus), "");
  EXPECT_TRUE(log.contains("ERROR: os file read failed.  exiting :("));
  game.folder.write("game/data/t.bin", "K|E\nossreso|From file\n");
  loadTextTable("data/t.bin", 0);
  commitTextTables();
  EXPECT_EQ(textById(1), u"From file");
}

}  // namespace
