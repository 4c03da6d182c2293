// Header values from a chunk file's first line, its name by decoding, and a
// file's whole text.
#include "editor/chunkfile/chunk_properties.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/catalogue/themes.h"
#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/chunkfile/chunk_writer.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using gm::Value;

// Checks the ways to read a chunk file without loading it: header values cut from the first line,
// the name taken from the decoded document, and the plain text. Most tests write a small file of
// their own, read it back and compare the result; one starts from a golden file. The order in
// which keys are asked for is part of what is tested, since a phase depends on the theme read
// before it. The last test reaches the same functions through their script values.
class ChunkProperties : public testsupport::ChunkFileTest {
 protected:
  // Overwrites the same file on each call and asks for the keys in the order given.
  Value properties(const std::string& line, std::initializer_list<const char*> keys) {
    put(file("levelpieces/P.zrlv"), line);
    std::vector<Value> k(keys.begin(), keys.end());
    return chunkGetProperties("levelpieces/P.zrlv", Value::array(std::move(k)));
  }
};

TEST_F(ChunkProperties, TheRequestedHeaderValuesComeFromTheFirstLine) {
  const std::string saved = readBytes(golden("author_slash.zrlv"));
  const Value p =
      properties(saved, {"name", "theme", "phase", "difficulty", "author", "authorIcon", "chunk-width"});
  EXPECT_EQ(p.member("name"), Value("Slash"));
  EXPECT_EQ(p.member("theme"), Value(0));
  EXPECT_EQ(p.member("phase"), Value("OPEN"));
  EXPECT_EQ(p.member("difficulty"), Value(1));
  EXPECT_EQ(p.member("author"), Value("A\\/B"));  // escapes stay as written
  EXPECT_EQ(p.member("authorIcon"), Value(3));
  // Only "difficulty" and "authorIcon" are turned into numbers; this key keeps its text, ".0"
  // included.
  EXPECT_EQ(p.member("chunk-width"), Value("1.0"));
  // One member per requested key, which would also count a key that was not found.
  EXPECT_EQ(p.memberNames().size(), 7u);

  // Blanks around the colon, and a last value followed by " }".
  for (const char* line : {R"({"Data":[{"name":"Cave","theme":"VADUDIVI"}]})",
                           R"({ "Data": [ { "name" : "Cave", "theme":  "VADUDIVI" } ] })",
                           R"({ "Data": [ { "theme": "VADUDIVI", "name": "Cave" } ] })"}) {
    SCOPED_TRACE(line);
    const Value q = properties(line, {"name", "theme"});
    EXPECT_EQ(q.member("name"), Value("Cave"));
    EXPECT_EQ(q.member("theme"), Value(1));
  }
  // A quoted value holding "," or "}" is taken whole.
  EXPECT_EQ(properties(R"({ "Data": [ { "name": "a,b}c", "x": 1 } ] })", {"name"}).member("name"),
            Value("a,b}c"));
  // The scan steps over each escaped quote, so the comma after "hi" still lies inside the text;
  // only the outer quotes are removed and the backslashes stay.
  EXPECT_EQ(properties(R"({ "Data": [ { "author": "say \"hi\", ok" } ] })", {"author"}).member("author"),
            Value("say \\\"hi\\\", ok"));
}

TEST_F(ChunkProperties, OnlyTheFirstLineIsReadAndTheBuilderIsLeftAlone) {
  newChunk("Open", 2, 1);
  // A load would clear this object away and replace the header, so both serve as witnesses that
  // the builder is untouched.
  place(3, 14, 64, 64);
  const Value p = properties(
      "{ \"Data\": [ { \"theme\": \"VADUDIVI\", \"name\": \"First\" } ] }\n"
      "{ \"Data\": [ { \"author\": \"Second\" } ] }",
      {"name", "author", "theme"});
  EXPECT_EQ(p.member("name"), Value("First"));
  EXPECT_TRUE(p.member("author").isUndefined());
  EXPECT_EQ(chunkHeader.levelName, "Open");
  // The file's theme has index 1, but it is only returned and not selected.
  EXPECT_EQ(themeCatalogue.selectedTheme, 0);
  EXPECT_EQ(chunkHeader.chunkWidth, 2);
  EXPECT_EQ(placedObjects(), 1);
}

TEST_F(ChunkProperties, KeysAreFoundOnlyAsWholeKeys) {
  // A phase or author value that holds a later key's text is not that key.
  const std::string line =
      R"({ "Data": [ { "phase": "name author", "author": "theme", "authorIcon": 2.0, "theme": "VADUDIVI", "name": "Real" } ] })";
  // The text "name author" is followed by a comma and not a colon, so the search passes over it to
  // the real keys.
  const Value p = properties(line, {"name", "author", "theme", "authorIcon"});
  EXPECT_EQ(p.member("name"), Value("Real"));
  EXPECT_EQ(p.member("author"), Value("theme"));
  EXPECT_EQ(p.member("theme"), Value(1));
  EXPECT_EQ(p.member("authorIcon"), Value(2));
}

TEST_F(ChunkProperties, ThePhaseIsResolvedInTheThemeFoundSoFar) {
  const std::string line = R"({ "Data": [ { "phase": "MOUTH", "theme": "VADUDIVI", "name": "C" } ] })";
  themeCatalogue.selectedTheme = 0;
  chunkHeader.customPhaseName.clear();
  EXPECT_EQ(properties(line, {"phase", "theme"}).member("phase"), Value(""));  // the selected theme lacks it
  // Looking up a phase has a side effect: a word the theme lacks is kept as the custom phase name.
  EXPECT_EQ(chunkHeader.customPhaseName, "MOUTH");
  // With "theme" asked for first, the phase is looked up in theme 1, which has it, although theme
  // 0 is still selected.
  EXPECT_EQ(properties(line, {"theme", "phase"}).member("phase"), Value("MOUTH"));
  // An unknown theme does not fall back to the selected one, so the phase has nothing to be
  // resolved in.
  const Value none =
      properties(R"({ "Data": [ { "phase": "MOUTH", "theme": "NOWHERE" } ] })", {"theme", "phase"});
  EXPECT_TRUE(none.member("theme").isUndefined());
  EXPECT_TRUE(none.member("phase").isUndefined());
}

TEST_F(ChunkProperties, MissingFilesKeysAndNumbersGiveUndefined) {
  EXPECT_TRUE(chunkGetProperties("levelpieces/None.zrlv", Value::array({"name"})).isUndefined());
  // An empty file can be opened, so the result is a struct with undefined members, whereas a
  // missing file gives no struct at all.
  const Value empty = properties("", {"name", "difficulty"});
  ASSERT_TRUE(empty.isStruct());
  EXPECT_TRUE(empty.member("name").isUndefined());
  EXPECT_TRUE(empty.hasMember("difficulty"));
  // The value keeps its quotes when it is converted, and the error that "hard" raises is turned
  // into undefined.
  EXPECT_TRUE(properties(R"({ "difficulty": "hard" })", {"difficulty"}).member("difficulty").isUndefined());
}

TEST_F(ChunkProperties, TheNameMapOfADecodedFile) {
  struct Case {
    const char* line;
    // Undefined stands for a header without a name, which differs from the message given when
    // there is no header.
    Value name;
  };
  // A line that does not begin with the document key is wrapped first: { "Other": 1 } becomes the
  // value of "Data", which is then a map and no list, hence the message. The bare list becomes a
  // proper document the same way.
  const Case cases[] = {
      {R"({ "Data": [ { "name": "Cave" } ] })", "Cave"},
      {R"({"Data":[{"name":"Cave"}]})", "Cave"},
      {R"([ { "name": "Bare" }, { "id": "X" } ])", "Bare"},
      {"{ \"Data\": [ { \"name\": \"First\" } ] }\n{ \"Data\": [ { \"name\": \"Second\" } ] }", "First"},
      {R"({ "Data": [ { "theme": "VADUDIVI" } ] })", Value()},
      {R"({ "Data": [ ] })", "Can't read level file"},
      {R"({ "Other": 1 })", "Can't read level file"},
      {"not json", "Can't read level file"},
      {"", "Can't read level file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    put(file("levelpieces/N.zrlv"), c.line);
    const double map = getLevelDataMap("levelpieces/N.zrlv");
    // The checks below need a map, so the test stops here without one.
    ASSERT_TRUE(gm::mapFromHandle(map));
    EXPECT_EQ(gm::ds_map_find_value(map, "fileName"), Value("levelpieces/N.zrlv"));
    EXPECT_EQ(gm::ds_map_find_value(map, "name"), c.name);
    EXPECT_EQ(gm::ds_map_size(map), 2);
    // Each call makes a new map that belongs to the caller.
    gm::ds_map_destroy(map);
  }
  // A file that cannot be opened gives no map to destroy, unlike one that cannot be decoded.
  EXPECT_EQ(getLevelDataMap("levelpieces/None.zrlv"), -4);
}

TEST_F(ChunkProperties, TheWholeTextOfAFile) {
  // The last line has no line break, and none may be added to it.
  put(file("t/a.txt"), "a\r\nb");
  EXPECT_EQ(fileGetContents("t/a.txt"), "a\r\nb");
  put(file("t/b.txt"), "a\nb\n");
  EXPECT_EQ(fileGetContents("t/b.txt"), "a\nb\n");
  // An empty file and a missing one both give "", so the result does not tell them apart.
  put(file("t/c.txt"), "");
  EXPECT_EQ(fileGetContents("t/c.txt"), "");
  EXPECT_EQ(fileGetContents("t/none.txt"), "");
}

TEST_F(ChunkProperties, TheOperationsAreCallableByTheirNames) {
  // Comes first, since the script values used below are executed by way of this link.
  linkChunkFilesToBuilder();
  put(file("levelpieces/P.zrlv"), R"({ "Data": [ { "name": "Cave", "theme": "VADUDIVI" } ] })");
  EXPECT_EQ(gm::script_execute(scripts::fileGetContents, Value("levelpieces/P.zrlv")),
            Value(fileGetContents("levelpieces/P.zrlv")));
  const Value keys = Value::array({Value("name")});
  EXPECT_EQ(gm::script_execute(scripts::chunkGetProperties, Value("levelpieces/P.zrlv"), keys).member("name"),
            Value("Cave"));
  const Value data = gm::script_execute(scripts::getLevelDataMap, Value("levelpieces/P.zrlv"));
  EXPECT_EQ(gm::ds_map_find_value(data.asReal(), "name"), Value("Cave"));
  gm::ds_map_destroy(data.asReal());
  // These two are only checked for being bound and are not run here.
  for (const Value* bound : {&scripts::addSpecialParametersToMap, &scripts::parseLevelDataMap}) {
    EXPECT_TRUE(gm::is_method(*bound));
  }
}

}  // namespace
}  // namespace morvick
