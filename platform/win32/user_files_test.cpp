#include "platform/win32/user_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

#include "platform/testing/restore.h"
#include "platform/win32/files.h"
#include "platform/win32/test_folder.h"

namespace win32 {
namespace {

using testing::TestFolder;
using R = UserFileResult;

std::span<const std::uint8_t> bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(UserFilesTest, ResultCodes) {
  TestFolder tmp;
  std::filesystem::create_directory(tmp / "docs");
  const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
  std::vector<std::uint8_t> data{1, 2, 3};

  // Nothing exists yet: no folder to load from, nothing to delete.
  EXPECT_EQ(loadUserFile(folders, "kelt.run", data), R::NoUserFolder);
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(deleteUserFile(folders, "kelt.run"), R::NotFound);

  ASSERT_EQ(saveUserFile(folders, "keltv90.stat", bytes("stats")), R::Ok);
  EXPECT_EQ(TestFolder::read(tmp / "docs/Zarn/keltv90.stat"), "stats");
  ASSERT_EQ(loadUserFile(folders, "keltv90.stat", data), R::Ok);
  EXPECT_EQ(std::string(data.begin(), data.end()), "stats");

  // The missing-file case the callers look for.
  EXPECT_EQ(loadUserFile(folders, "kelt.run", data), R::NotOpenedForRead);
  EXPECT_EQ(userFileState(R::NotOpenedForRead), 3);

  // A zero-length file loads, with no bytes.
  tmp.write("docs/Zarn/empty.sav", "");
  data = {9};
  EXPECT_EQ(loadUserFile(folders, "empty.sav", data), R::Ok);
  EXPECT_EQ(userFileState(R::Ok), 2);
  EXPECT_TRUE(data.empty());

  // "../" names reach the documents folder itself.
  ASSERT_EQ(saveUserFile(folders, "../Zarnv001.sav", bytes("u")), R::Ok);
  EXPECT_EQ(TestFolder::read(tmp / "docs/Zarnv001.sav"), "u");

  EXPECT_EQ(deleteUserFile(folders, "keltv90.stat"), R::Ok);
  EXPECT_EQ(loadUserFile(folders, "keltv90.stat", data), R::NotOpenedForRead);
}

TEST(UserFilesTest, UnusableDocumentsFolderFallsBackToLocalAppData) {
  TestFolder tmp;
  tmp.write("blocker", "a file where the documents folder should be");
  const UserFolders folders{tmp / "blocker/Zarn", tmp / "local"};

  ASSERT_EQ(saveUserFile(folders, "keltv103.key", bytes("keys")), R::Ok);
  EXPECT_EQ(TestFolder::read(tmp / "local/keltv103.key"), "keys");
  std::vector<std::uint8_t> data;
  ASSERT_EQ(loadUserFile(folders, "keltv103.key", data), R::Ok);
  EXPECT_EQ(std::string(data.begin(), data.end()), "keys");
  EXPECT_EQ(deleteUserFile(folders, "keltv103.key"), R::Ok);

  // Neither folder can be made.
  const UserFolders none{tmp / "blocker/Zarn", tmp / "blocker/local"};
  EXPECT_EQ(saveUserFile(none, "keltv103.key", bytes("keys")), R::NoFolder);
}

TEST(UserFilesTest, AMissingDocumentsFolderIsNotMadeAndSavesGoToLocalAppData) {
  TestFolder tmp;
  // Only the last folder of the documents path is made.
  const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
  ASSERT_EQ(saveUserFile(folders, "keltv90.stat", bytes("stats")), R::Ok);
  EXPECT_FALSE(std::filesystem::exists(tmp / "docs"));
  EXPECT_EQ(TestFolder::read(tmp / "local/keltv90.stat"), "stats");

  // The local application-data folder is made with every folder above it,
  // for one save and for a group written together, and loads find them there.
  const UserFolders deep{tmp / "docs/Zarn", tmp / "no/local"};
  EXPECT_EQ(saveUserFile(deep, "keltv90.stat", bytes("stats")), R::Ok);
  EXPECT_EQ(TestFolder::read(tmp / "no/local/keltv90.stat"), "stats");
  EXPECT_FALSE(std::filesystem::exists(tmp / "docs"));
  const UserFolders deeper{tmp / "docs/Zarn", tmp / "new/home/.local/share"};
  const std::string run = "run", check = "check";
  const UserFileImage pair[] = {{"kelt.run", bytes(run)}, {"kelt.rnx", bytes(check)}};
  EXPECT_EQ(saveUserFiles(deeper, pair), R::Ok);
  std::vector<std::uint8_t> data;
  ASSERT_EQ(loadUserFile(deeper, "kelt.rnx", data), R::Ok);
  EXPECT_EQ(std::string(data.begin(), data.end()), "check");
}

TEST(UserFilesTest, ASaveThatFindsNoFolderSaysWhereAndWhy) {
  TestFolder tmp;
  tmp.write("blocker", "a file where the folders should be");
  const UserFolders none{tmp / "blocker/Zarn", tmp / "blocker/share"};
  std::string why;
  EXPECT_EQ(saveUserFile(none, "keltv90.stat", bytes("stats"), &why), R::NoFolder);
  EXPECT_NE(why.find((tmp / "blocker/Zarn").string() + ": Not a directory"), std::string::npos) << why;
  EXPECT_NE(why.find((tmp / "blocker/share").string() + ": Not a directory"), std::string::npos) << why;
  const std::string run = "run";
  const UserFileImage one[] = {{"kelt.run", bytes(run)}};
  why.clear();
  EXPECT_EQ(saveUserFiles(none, one, &why), R::NoFolder);
  EXPECT_NE(why.find("no folder could be made"), std::string::npos) << why;
}

TEST(UserFilesTest, FailedWriteIsReportedAndKeepsTheOldFile) {
  TestFolder tmp;
  std::filesystem::create_directory(tmp / "docs");
  const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
  ASSERT_EQ(saveUserFile(folders, "kelt.run", bytes("old save")), R::Ok);

  // Files may not grow past 4 KiB for a moment: the save's write fails part way.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const R result = saveUserFile(folders, "kelt.run", bytes(std::string(10000, 'x')));
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(result, R::NotWritten);
  EXPECT_EQ(userFileState(result), 3);
  EXPECT_EQ(TestFolder::read(tmp / "docs/Zarn/kelt.run"), "old save");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp / "docs/Zarn"), {}),
            1);  // no temporary left

  // A name that is a folder cannot be written over either.
  std::filesystem::create_directories(tmp / "docs/Zarn/taken/inner");
  EXPECT_EQ(saveUserFile(folders, "taken", bytes("x")), R::NotWritten);
}

TEST(UserFilesTest, LoadsRefuseWhatIsNoRegularFileOfBoundedSizeAtOnce) {
  using K = testing::FileKind;
  testing::HangGuard guard;
  for (const K kind : {K::Fifo, K::Folder, K::Device, K::OverLimit, K::AtLimit}) {
    SCOPED_TRACE(testing::kindName(kind));
    TestFolder tmp;
    const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
    testing::makeFileKind(tmp / "docs/Zarn/kelt.run", kind, kMaxUserFileBytes);
    std::vector<std::uint8_t> data{1};
    const R r = loadUserFile(folders, "kelt.run", data);
    if (kind == K::AtLimit) {
      EXPECT_EQ(r, R::Ok);
      EXPECT_EQ(data.size(), kMaxUserFileBytes);
    } else {
      // As a missing file: the state the callers read is "failed".
      EXPECT_EQ(r, R::NotOpenedForRead);
      EXPECT_EQ(userFileState(r), 3);
      EXPECT_TRUE(data.empty());
    }
  }
}

// Each refusal says why, so that the game can name it; a link from the user
// folder to a file outside it is refused, one to a file inside is read.
TEST(UserFilesTest, RefusedLoadsGiveTheirReason) {
  using K = testing::FileKind;
  const struct {
    K kind;
    OpenRefusal why;
  } cases[] = {
      {K::Fifo, OpenRefusal::Fifo},          {K::Folder, OpenRefusal::Folder},
      {K::Device, OpenRefusal::Device},      {K::LinkLoop, OpenRefusal::LinkLoop},
      {K::OverLimit, OpenRefusal::TooLarge}, {K::LinkToOutsideFile, OpenRefusal::Outside},
      {K::AtLimit, OpenRefusal::None},
  };
  testing::HangGuard guard;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::kindName(c.kind));
    TestFolder tmp;
    const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
    const auto outside = tmp.write("elsewhere/secret", "secret");
    testing::makeFileKind(tmp / "docs/Zarn/keltv90.stat", c.kind, kMaxUserFileBytes, outside);
    std::vector<std::uint8_t> data;
    OpenRefusal why = OpenRefusal::Missing;
    EXPECT_EQ(loadUserFile(folders, "keltv90.stat", data, &why) == R::Ok, c.why == OpenRefusal::None);
    EXPECT_EQ(why, c.why);
    EXPECT_STRNE(refusalReason(why), "");
  }

  TestFolder tmp;
  const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
  std::vector<std::uint8_t> data;
  OpenRefusal why = OpenRefusal::None;
  EXPECT_EQ(loadUserFile(folders, "kelt.run", data, &why), R::NoUserFolder);
  EXPECT_EQ(why, OpenRefusal::Missing);
  tmp.write("docs/Zarn/real.sav", "inside");
  tmp.write("docs/Zarnv001.sav", "above");
  std::filesystem::create_symlink(tmp / "docs/Zarn/real.sav", tmp / "docs/Zarn/linked.sav");
  EXPECT_EQ(loadUserFile(folders, "linked.sav", data, &why), R::Ok);
  EXPECT_EQ(std::string(data.begin(), data.end()), "inside");
  EXPECT_EQ(loadUserFile(folders, "missing.sav", data, &why), R::NotOpenedForRead);
  EXPECT_EQ(why, OpenRefusal::Missing);
  // The unlock save's fallback climbs out by its name, and may.
  EXPECT_EQ(loadUserFile(folders, "../Zarnv001.sav", data, &why), R::Ok);
  EXPECT_EQ(std::string(data.begin(), data.end()), "above");
  // A sparse file of 4 GiB is refused by its size, unread.
  std::ofstream(tmp / "docs/Zarn/big.sav").put('x');
  std::filesystem::resize_file(tmp / "docs/Zarn/big.sav", std::uint64_t(4) << 30);
  EXPECT_EQ(loadUserFile(folders, "big.sav", data, &why), R::NotOpenedForRead);
  EXPECT_EQ(why, OpenRefusal::TooLarge);
}

// Where the opened file lies is checked on the file the open reached: a link
// swapped between the open and the check changes nothing.
TEST(UserFilesTest, ALinkSwappedAfterTheOpenDoesNotChangeWhatIsChecked) {
  static std::filesystem::path link, swapTo;
  platform_testing::Restore keep(userFileOpenedForTests);
  userFileOpenedForTests = [] {
    std::filesystem::remove(link);
    std::filesystem::create_symlink(swapTo, link);
  };
  TestFolder tmp;
  const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
  const auto outside = tmp.write("elsewhere/secret", "secret");
  const auto inside = tmp.write("docs/Zarn/real.stat", "inside");
  link = tmp / "docs/Zarn/keltv90.stat";
  const struct {
    const char* name;
    std::filesystem::path openedThrough, swappedTo;
    R result;
    const char* read;
  } cases[] = {
      {"out at the open, in at the check", outside, inside, R::NotOpenedForRead, ""},
      {"in at the open, out at the check", inside, outside, R::Ok, "inside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(link);
    std::filesystem::create_symlink(c.openedThrough, link);
    swapTo = c.swappedTo;
    std::vector<std::uint8_t> data;
    OpenRefusal why = OpenRefusal::None;
    EXPECT_EQ(loadUserFile(folders, "keltv90.stat", data, &why), c.result);
    EXPECT_EQ(std::string(data.begin(), data.end()), c.read);
    EXPECT_EQ(why, c.result == R::Ok ? OpenRefusal::None : OpenRefusal::Outside);
  }
}

// A save with a second name (a snapshot of the folder made of hard links)
// is read, with one line naming it; the next save replaces it by rename and
// leaves the snapshot as it was.
TEST(UserFilesTest, ASaveWithOtherNamesIsReadAndItsSnapshotKept) {
  TestFolder tmp;
  const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
  const auto save = tmp.write("docs/Zarn/keltv90.stat", "progress");
  std::filesystem::create_directories(tmp / "snapshot");
  std::filesystem::create_hard_link(save, tmp / "snapshot/keltv90.stat");
  std::vector<std::uint8_t> data;
  OpenRefusal why = OpenRefusal::Missing;
  ::testing::internal::CaptureStderr();
  const R result = loadUserFile(folders, "keltv90.stat", data, &why);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, R::Ok);
  EXPECT_EQ(why, OpenRefusal::None);
  EXPECT_EQ(std::string(data.begin(), data.end()), "progress");
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(save.string() + " has other names"), std::string::npos) << said;

  const std::string next = "more progress";
  const UserFileImage image{"keltv90.stat", bytes(next)};
  ASSERT_EQ(saveUserFiles(folders, {&image, 1}), R::Ok);
  EXPECT_EQ(TestFolder::read(save), "more progress");
  EXPECT_EQ(TestFolder::read(tmp / "snapshot/keltv90.stat"), "progress");
  // A file of one name is read without a word.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(loadUserFile(folders, "keltv90.stat", data, &why), R::Ok);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// What lies at a pending name is replaced, never followed: a link planted
// there to a file outside the folder leaves that file as it was.
TEST(UserFilesTest, ALinkAtAPendingNameIsNotWrittenThrough) {
  TestFolder tmp;
  const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
  const auto outside = tmp.write("elsewhere/secret", "secret");
  tmp.write("docs/Zarn/keltv90.stat", "old");
  std::filesystem::permissions(tmp / "docs/Zarn/keltv90.stat", std::filesystem::perms(0640));
  const auto pending = tmp / "docs/Zarn" / pendingUserFileName("keltv90.stat");
  std::filesystem::create_symlink(outside, pending);
  const std::string next = "new";
  const UserFileImage image{"keltv90.stat", bytes(next)};
  ASSERT_EQ(saveUserFiles(folders, {&image, 1}), R::Ok);
  EXPECT_EQ(TestFolder::read(outside), "secret");
  EXPECT_FALSE(std::filesystem::is_symlink(tmp / "docs/Zarn/keltv90.stat"));
  EXPECT_EQ(TestFolder::read(tmp / "docs/Zarn/keltv90.stat"), "new");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pending)));
  // The save keeps the mode of the file it replaced.
  EXPECT_EQ(std::filesystem::status(tmp / "docs/Zarn/keltv90.stat").permissions(),
            std::filesystem::perms(0640));
}

TEST(UserFilesTest, ASaveKeepsTheOldFileWhenItsPlaceIsTakenAndClearsKilledSaves) {
  TestFolder tmp;
  std::filesystem::create_directory(tmp / "docs");
  const UserFolders folders{tmp / "docs/Zarn", tmp / "local"};
  ASSERT_EQ(saveUserFile(folders, "keltv90.stat", bytes("old stats")), R::Ok);
  tmp.write("docs/Zarn/.~tmp-2147483600-x1y2z3", std::string(10000, 's'));
  ASSERT_EQ(saveUserFile(folders, "keltv90.stat", bytes("new stats")), R::Ok);
  EXPECT_EQ(TestFolder::read(tmp / "docs/Zarn/keltv90.stat"), "new stats");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp / "docs/Zarn"), {}), 1);
}

}  // namespace
}  // namespace win32
