/*
 * Exercises path lookup, reading, writing, copying, deleting and containment against real files on
 * disk. Each test builds its own TestFolder tree, calls the functions with paths into it, and
 * compares the returned paths, flags or refusal reasons with what the tree holds.
 */
#include "platform/win32/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "platform/win32/test_folder.h"

namespace win32 {
namespace {

using testing::TestFolder;

TEST(FilesTest, DataFilesAreFoundWhateverTheCaseOfTheirName) {
  TestFolder tmp;
  const auto real = tmp.write("data/spriteexports/Boss.XML", "<fps/>");
  const std::string root = tmp.path().string();

  // On disk the names are data/spriteexports and Boss.XML, so these queries differ from them in
  // case, and the second also uses backslashes. The result is the spelling on disk, equal to the
  // path that write() returned.
  EXPECT_EQ(resolvePath(root + "/data/SpriteExports/boss.xml"), real);
  EXPECT_EQ(resolvePath(root + "\\DATA\\spriteExports\\BOSS.xml"), real);
  EXPECT_TRUE(fileExists(root + "\\Data\\SpriteExports\\Boss.xml"));
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(readFile(root + "/DATA/spriteexports/boss.xml", data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "<fps/>");

  // Folders are not files; missing names stay missing.
  EXPECT_FALSE(fileExists(root + "/Data/SpriteExports"));
  EXPECT_TRUE(folderExists(root + "/Data/SpriteExports"));
  EXPECT_FALSE(fileExists(root + "/data/spriteexports/boss.png"));
  // Nothing matches nothere, so the rest of the path is kept as asked for and only its backslashes
  // become slashes.
  EXPECT_EQ(resolvePath(root + "\\data\\nothere\\x.png"), tmp.path() / "data/nothere/x.png");
}

TEST(FilesTest, ListCopyWriteDelete) {
  TestFolder tmp;
  tmp.write("tmx/a.zrlv", "A");
  tmp.write("tmx/sub/b.tmx", "B");
  const std::string tmx = (tmp / "tmx").string();

  auto list = listDirectory(tmx);
  // Directory order is unspecified, so the list is sorted before the comparison. Entries carry the
  // folder's path as prefix, and sub is listed without its content b.tmx.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<std::string>{tmx + "/a.zrlv", tmx + "/sub"}));
  EXPECT_TRUE(listDirectory(tmx + "/none").empty());

  ASSERT_TRUE(writeTextFile(tmx + "/c.txt", "one"));
  ASSERT_TRUE(copyFile(tmx + "/A.ZRLV", tmx + "/c.txt"));  // replaces the older copy
  EXPECT_EQ(TestFolder::read(tmp / "tmx/c.txt"), "A");
  EXPECT_FALSE(copyFile(tmx + "/missing", tmx + "/d.txt"));
  EXPECT_FALSE(writeTextFile(tmx + "/nofolder/x.txt", "x"));

  EXPECT_TRUE(deleteFile(tmx + "/C.txt"));
  EXPECT_FALSE(fileExists(tmx + "/c.txt"));
  EXPECT_FALSE(deleteFile(tmx + "/sub"));
}

TEST(FilesTest, ReadsRefuseWhatIsNoRegularFileOfBoundedSizeAtOnce) {
  constexpr std::uint64_t kLimit = 4096;
  struct Case {
    testing::FileKind kind;
    bool read;
    OpenRefusal why;
  };
  using K = testing::FileKind;
  const Case cases[] = {
      {K::Fifo, false, OpenRefusal::Fifo},         {K::Folder, false, OpenRefusal::Folder},
      {K::Device, false, OpenRefusal::Device},     {K::OverLimit, false, OpenRefusal::TooLarge},
      {K::AtLimit, true, OpenRefusal::None},       {K::LinkToOutsideFile, true, OpenRefusal::None},
      {K::LinkLoop, false, OpenRefusal::LinkLoop},
  };
  // Opening a FIFO for reading can block until a writer comes, so the guard exists before the
  // first case runs.
  testing::HangGuard guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::kindName(c.kind));
    TestFolder tmp;
    const auto outside = tmp.write("outside/secret.txt", "secret");
    const auto path = tmp / "data/file.bin";
    testing::makeFileKind(path, c.kind, kLimit, outside);
    // Both start with values that the call must change: one stale byte, which a refused read has
    // to clear, and Missing, which none of the cases expects.
    std::vector<std::uint8_t> data{1};
    OpenRefusal why = OpenRefusal::Missing;
    EXPECT_EQ(readFile(path.string(), data, kLimit, &why), c.read);
    EXPECT_EQ(why, c.why);
    if (c.kind == K::AtLimit) {
      ASSERT_EQ(data.size(), kLimit);
      EXPECT_EQ(data[0], 'Z');
    } else if (!c.read) {
      EXPECT_TRUE(data.empty());
    }
    // A copy (under the data limit) refuses what is no regular file and
    // leaves its target alone.
    tmp.write("data/copy.bin", "old");
    // The copy is not given kLimit, so the file that was too large for the read at 4096 bytes is
    // still copied.
    const bool regular = c.why == OpenRefusal::None || c.why == OpenRefusal::TooLarge;
    EXPECT_EQ(copyFile(path.string(), (tmp / "data/copy.bin").string()), regular);
    if (!regular) {
      EXPECT_EQ(TestFolder::read(tmp / "data/copy.bin"), "old");
    }
  }
  std::vector<std::uint8_t> data;
  OpenRefusal why = OpenRefusal::None;
  EXPECT_FALSE(readFile("/nonexistent/zarn/file", data, kLimit, &why));
  EXPECT_EQ(why, OpenRefusal::Missing);
}

TEST(FilesTest, PathsStayInsideTheirFolderWithLinksFollowed) {
  TestFolder tmp;
  tmp.write("home/Morvick/levelpieces/a.zrlv", "chunk");
  tmp.write("outside/secret.zrlv", "secret");
  const auto morvick = tmp / "home/Morvick";
  std::filesystem::create_directory_symlink(tmp / "outside", morvick / "lp2");
  std::filesystem::create_symlink(tmp / "outside/secret.zrlv", morvick / "levelpieces/b.zrlv");
  std::filesystem::create_directory_symlink(tmp / "home", tmp / "linkedhome");

  EXPECT_TRUE(staysInside((morvick / "levelpieces/a.zrlv").string(), morvick));
  EXPECT_TRUE(staysInside((morvick / "levelpieces/not-yet.zrlv").string(), morvick));
  EXPECT_FALSE(staysInside((morvick / "lp2/secret.zrlv").string(), morvick));
  EXPECT_FALSE(staysInside((morvick / "levelpieces/b.zrlv").string(), morvick));
  // From home/Morvick/levelpieces the two steps up lead to home, so the path ends in home/outside,
  // beside Morvick.
  EXPECT_FALSE(staysInside((morvick / "levelpieces/../../outside/secret.zrlv").string(), morvick));
  EXPECT_FALSE(staysInside(morvick.string(), morvick));  // the folder itself is no file in it
  // The explicit length 8 keeps the leading NUL and the seven characters after it. Such a path is
  // refused; read as a C string it would end at levelpieces.
  EXPECT_FALSE(staysInside((morvick / "levelpieces").string() + std::string("\0/a.zrlv", 8), morvick));
  // Morvickx begins with the same letters but is a sibling folder, so a plain prefix comparison of
  // the strings would accept it.
  EXPECT_FALSE(staysInside((tmp / "home/Morvickx/a").string(), morvick));
  // A home reached through a link is still itself, from either side.
  EXPECT_TRUE(staysInside((tmp / "linkedhome/Morvick/levelpieces/a.zrlv").string(), morvick));
  EXPECT_TRUE(staysInside((morvick / "levelpieces/a.zrlv").string(), tmp / "linkedhome/Morvick"));
}

TEST(FilesTest, SavesSyncAndClearTheTemporaryFilesOfKilledSaves) {
  TestFolder tmp;
  // A save of a process that is gone (its id far above any real one), and one
  // of this process that is still going on.
  tmp.write("saves/.~tmp-2147483600-AbCdEf", std::string(1000, 'x'));
  const std::string own = ".~tmp-" + std::to_string(::getpid()) + "-QwErTy";
  tmp.write("saves/" + own, "in progress");
  tmp.write("saves/.~tmp-notanid", "not ours");
  // This save triggers the clean-up: afterwards the file of the dead process is gone, while the
  // one with this process's id and the one without a number remain.
  ASSERT_TRUE(writeTextFile((tmp / "saves/kelt.run").string(), "new"));
  auto names = listDirectory((tmp / "saves").string());
  std::sort(names.begin(), names.end());
  const std::string saves = (tmp / "saves").string();
  EXPECT_EQ(names,
            (std::vector<std::string>{saves + "/" + own, saves + "/.~tmp-notanid", saves + "/kelt.run"}));
}

}  // namespace
}  // namespace win32
