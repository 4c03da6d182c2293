/*
 * Checks the file and folder calls against two real folders, program_ with the bundled files and
 * data_ with the editor's own, comparing their answers with what is then on disk. Existence tests
 * and searches should see both folders, while changes should reach data_ alone. Most searches go
 * through findAll, which empties and closes them; the test of an open search steps by hand,
 * because it is about what happens between the steps.
 */
#include "platform/gamemaker/files.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/gamemaker/sandbox_test_support.h"

namespace gm {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testsupport::SandboxTest {
 protected:
  // Every name a search yields, until "".
  static std::multiset<std::string> findAll(const std::string& mask) {
    // A multiset, so that a name handed out twice fails the comparison; the order, which depends
    // on the directory, does not matter.
    std::multiset<std::string> names;
    for (std::string n = file_find_first(mask, 0); !n.empty(); n = file_find_next()) names.insert(n);
    // The search is shared by the whole process and would otherwise carry over into the next test.
    file_find_close();
    return names;
  }
};

TEST_F(FilesTest, ExistsSeesBothFoldersButNotFolders) {
  put(program_ / ".enable_batch_mode", "");
  put(data_ / "levelpieces/A.zrlv", "a");
  EXPECT_TRUE(file_exists(working_directory() + ".enable_batch_mode"));
  EXPECT_TRUE(file_exists("levelpieces/A.zrlv"));
  // Backslashes are turned into slashes, and a name missing in its exact case is looked up without
  // case.
  EXPECT_TRUE(file_exists("levelpieces\\a.ZRLV"));
  EXPECT_FALSE(file_exists("levelpieces"));
  EXPECT_FALSE(file_exists("levelpieces/B.zrlv"));
  // Refused before any look at the disk: ".." has no earlier component to cancel, wherever the
  // path would lead.
  EXPECT_FALSE(file_exists("../data/levelpieces/A.zrlv"));
}

TEST_F(FilesTest, DeleteTouchesOnlyTheDataFolder) {
  put(data_ / "communication/ed_play.comm", "x");
  put(program_ / "bundled.txt", "x");
  EXPECT_TRUE(file_delete("communication/ed_play.comm"));
  EXPECT_FALSE(fs::exists(data_ / "communication/ed_play.comm"));
  EXPECT_FALSE(file_delete("communication/ed_play.comm"));  // missing: no error
  // The name is resolved under the data folder only, where no such file exists.
  EXPECT_FALSE(file_delete("bundled.txt"));
  EXPECT_TRUE(fs::exists(program_ / "bundled.txt"));
}

TEST_F(FilesTest, CopyCreatesTheFolderAndReplacesAnEarlierCopy) {
  put(data_ / "levelpieces/Ä.zrlv", "first");
  put(data_ / "levelpieces/日本.zrlv", "second");
  ASSERT_TRUE(file_copy("levelpieces/Ä.zrlv", "asciilevelpieces/nonasciichunk.zrlv"));
  EXPECT_EQ(slurp(data_ / "asciilevelpieces/nonasciichunk.zrlv"), "first");
  ASSERT_TRUE(file_copy("levelpieces/日本.zrlv", "asciilevelpieces/nonasciichunk.zrlv"));
  EXPECT_EQ(slurp(data_ / "asciilevelpieces/nonasciichunk.zrlv"), "second");
  // A bundled file is copied into the data folder.
  put(program_ / "Misc/template.zrlv", "bundled");
  ASSERT_TRUE(file_copy("Misc/template.zrlv", "levelpieces/template.zrlv"));
  EXPECT_EQ(slurp(data_ / "levelpieces/template.zrlv"), "bundled");
  // A missing source creates nothing.
  EXPECT_FALSE(file_copy("levelpieces/none.zrlv", "downloadedchunks/none.zrlv"));
  EXPECT_FALSE(fs::exists(data_ / "downloadedchunks"));
}

TEST_F(FilesTest, FoldersAreCreatedAndDestroyedWithTheirContents) {
  EXPECT_FALSE(directory_exists("communication"));
  // A missing folder answers false rather than counting as already destroyed.
  EXPECT_FALSE(directory_destroy("communication"));
  ASSERT_TRUE(directory_create("communication/inner"));
  put(data_ / "communication/inner/game_playresponse.comm", "loadsuccess");
  EXPECT_TRUE(directory_exists("communication"));
  EXPECT_TRUE(directory_destroy("communication"));
  EXPECT_FALSE(fs::exists(data_ / "communication"));
  // The data folder itself, or a way round to it, is never destroyed.
  EXPECT_FALSE(directory_destroy(""));
  // "a" is cancelled by "..", leaving the same empty relative path as ""; "a" need not exist.
  EXPECT_FALSE(directory_destroy("a/.."));
  // The full path loses its root in sandboxPath and ends up empty too.
  EXPECT_FALSE(directory_destroy(dataFolder()));
  EXPECT_TRUE(fs::exists(data_));
  // Bundled folders count as existing but are not destroyed.
  fs::create_directories(program_ / "Misc");
  EXPECT_TRUE(directory_exists("Misc"));
  EXPECT_FALSE(directory_destroy("Misc"));
  EXPECT_TRUE(fs::exists(program_ / "Misc"));
}

TEST_F(FilesTest, SearchCoversBothFoldersOnceEach) {
  put(data_ / "levelpieces/A.zrlv", "");
  put(data_ / "levelpieces/B.zrlv", "");
  put(data_ / "levelpieces/notes.txt", "");
  put(data_ / "levelpieces/.~tmp-1-1", "");  // an unfinished write
  // Its name fits the pattern, so only the test for plain files keeps it out.
  fs::create_directories(data_ / "levelpieces/sub.zrlv");
  put(program_ / "levelpieces/B.zrlv", "");
  put(program_ / "levelpieces/C.zrlv", "");
  // B.zrlv lies in both folders and is expected once.
  const std::multiset<std::string> all = {"A.zrlv", "B.zrlv", "C.zrlv"};
  EXPECT_EQ(findAll(working_directory() + "levelpieces/*.zrlv"), all);
  EXPECT_EQ(findAll("levelpieces\\*.ZRLV"), all);
  EXPECT_EQ(findAll("levelpieces/?.zrlv"), all);
  // Even a bare "*" leaves out the temporary file, while notes.txt now appears.
  EXPECT_EQ(findAll("levelpieces/*"),
            (std::multiset<std::string>{"A.zrlv", "B.zrlv", "C.zrlv", "notes.txt"}));
  EXPECT_TRUE(findAll("serverchunks/*.zrlv").empty());
  EXPECT_TRUE(findAll("../*").empty());
}

TEST_F(FilesTest, LockSearchMatchesNamesThatStartWithTheChunksName) {
  for (const char* name :
       {"A.zrlv", "A.zrlv.w7.lock", "A.zrlv..lock", "A.zrlvx.lock", "B.zrlv.w7.lock", "A.zrlv.png"})
    put(data_ / "serverchunks" / name, "");
  // The "*" stands for ".w7", "." and "x" in the three hits. A.zrlv and A.zrlv.png lack the
  // ".lock" at the end, and B fails on its first letter.
  EXPECT_EQ(findAll("serverchunks/A.zrlv*.lock"),
            (std::multiset<std::string>{"A.zrlv.w7.lock", "A.zrlv..lock", "A.zrlvx.lock"}));
}

TEST_F(FilesTest, SearchStaysOpenAndOnlyOneIsOpen) {
  put(data_ / "levelpieces/A.zrlv", "");
  put(data_ / "levelpieces/B.zrlv", "");
  // Which of the two comes first is up to the directory order, so later checks compare with this
  // value instead of a fixed name.
  const std::string first = file_find_first("levelpieces/*.zrlv", 0);
  ASSERT_FALSE(first.empty());
  // Files written while the search is open (a resave, its hidden temporary
  // file, a new chunk) do not disturb it.
  ASSERT_TRUE(writeWholeFile("levelpieces/" + first, "resaved"));
  // The names were collected by file_find_first, so this one is not handed out and the search ends
  // after two.
  put(data_ / "levelpieces/C.zrlv", "");
  const std::string second = file_find_next();
  EXPECT_NE(second, first);
  EXPECT_FALSE(second.empty());
  EXPECT_EQ(file_find_next(), "");
  EXPECT_EQ(file_find_next(), "");
  // A new search ends the old one.
  file_find_first("levelpieces/*.zrlv", 0);
  // Names the previous search had not yet handed out are dropped, so C.zrlv is the only one left.
  EXPECT_EQ(file_find_first("levelpieces/C*", 0), "C.zrlv");
  EXPECT_EQ(file_find_next(), "");
  file_find_close();
  // A closed search looks the same as one that has run out.
  EXPECT_EQ(file_find_next(), "");
}

TEST(FilenameTest, NameWithoutFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"tempchunks/My Chunk.zrlv.gz", "My Chunk.zrlv.gz"},
      {"C:\\Users\\a\\b.txt", "b.txt"},
      {"plain.txt", "plain.txt"},
      {"folder/", ""},
  };
  // Both separators cut, and a path ending in one has an empty name: for "folder/" the cut is at 6
  // and nothing follows it.
  for (const auto& [path, name] : cases) EXPECT_EQ(filename_name(path), name) << path;
}

}  // namespace
}  // namespace gm
