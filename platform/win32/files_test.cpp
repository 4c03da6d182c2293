#include "platform/win32/files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/test_folder.h"

namespace win32 {
namespace {

using testing::TestFolder;

TEST(FilesTest, DataFilesAreFoundWhateverTheCaseOfTheirName) {
  TestFolder tmp;
  const auto real = tmp.write("data/spriteexports/Boss.XML", "<fps/>");
  const std::string root = tmp.path().string();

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
  EXPECT_EQ(resolvePath(root + "\\data\\nothere\\x.png"), tmp.path() / "data/nothere/x.png");
}

TEST(FilesTest, ListCopyWriteDelete) {
  TestFolder tmp;
  tmp.write("tmx/a.zrlv", "A");
  tmp.write("tmx/sub/b.tmx", "B");
  const std::string tmx = (tmp / "tmx").string();

  auto list = listDirectory(tmx);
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

}  // namespace
}  // namespace win32
