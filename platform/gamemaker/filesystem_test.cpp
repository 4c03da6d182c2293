/*
 * Exercises the sandbox on real folders: the cases plant files, links, FIFOs and folders under the
 * fixture's data_ and program_, call the file functions, then look at the disk directly to see
 * what was read, changed or left alone. Later cases also go through the text, buffer, INI, font,
 * sprite, sound and search functions, since those must keep the same rules as the basic calls. The
 * folder overrides, the console sink and the simulated write failure are shared by the whole
 * process, so a case that changes one puts it back before the next runs. The expected values are
 * mostly chosen so that a wrong source shows, such as a default that differs from the number
 * stored in the file.
 */
#include "platform/gamemaker/filesystem.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/buffer.h"
#include "platform/gamemaker/bundled_sounds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/file_text.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/sprite.h"

namespace gm {
namespace {

namespace fs = std::filesystem;
using testsupport::SandboxTest;

// Sets or clears environment variables for one test and restores them.
class ScopedEnv {
 public:
  // A null value clears the variable. The old value is copied into a string before the change,
  // because the pointer from getenv may no longer hold after setenv or unsetenv.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Restores newest first, so a name set twice ends on its oldest value: with X unset, set X=a
  // then X=b saves "unset" and "a", and the way back gives "a", then unset.
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
    // Comes after the variables are back, so that the next use of the folders works them out from
    // the restored environment and not from the test's values.
    resetFolders();
  }

 private:
  // Name and former value in the order of the calls; an empty optional means the variable was not
  // set at all, which differs from set to "".
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(FoldersTest, DataFolderFollowsTheEnvironment) {
  // A null pointer stands for a variable that is not set.
  struct Case {
    const char* local;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Each row takes away the winner of an earlier one. The third row shows that an empty
  // LOCALAPPDATA counts as not set: "" with "/x" gives /x/Morvick/, not /Morvick/.
  const Case cases[] = {
      {"/l", "/x", "/h", "/l/Morvick/"},
      {nullptr, "/x", "/h", "/x/Morvick/"},
      {"", "/x", "/h", "/x/Morvick/"},
      {nullptr, nullptr, "/h", "/h/.local/share/Morvick/"},
  };
  for (const auto& c : cases) {
    // Lives for one round of the loop, so each row starts from the real environment and not from
    // the row before.
    ScopedEnv env;
    env.set("LOCALAPPDATA", c.local);
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    // Needed after the variables change: the data folder is worked out from them again only once
    // it has been forgotten.
    resetFolders();
    EXPECT_EQ(dataFolder(), c.expected);
  }
}

TEST(FoldersTest, WorkingDirectoryIsTheProgramsFolder) {
  resetFolders();
  // On Linux this link names the running binary, which gives the expected folder without asking
  // the code under test.
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(working_directory(), exe.parent_path().string() + "/");
  setProgramFolder("/opt/morvick");
  EXPECT_EQ(working_directory(), "/opt/morvick/");
  // Drops the /opt/morvick override, which would otherwise stay in force for the tests that follow
  // in this process.
  resetFolders();
}

class FilesystemTest : public SandboxTest {};

TEST_F(FilesystemTest, PathsAreMadeRelativeOrRefused) {
  const std::string wd = working_directory(), data = dataFolder();
  struct Case {
    std::string path;
    std::optional<std::string> rel;
  };
  // ".." is judged by depth: "a/../b" goes down one and up one and leaves "b", while
  // "a/../../outside.txt" goes down one and up two, above the root, and is refused. The wildcard
  // passes through unchanged, since searches take the same kind of path. A drive letter is refused
  // and not taken as a folder called "C:".
  const Case cases[] = {
      {"settings/Settings.ini", "settings/Settings.ini"},
      {"settings\\Settings.ini", "settings/Settings.ini"},
      {wd + "./Misc/Translations.txt", "Misc/Translations.txt"},
      {wd + "levelpieces/*.zrlv", "levelpieces/*.zrlv"},
      {data + "tempchunks/a.zrlv.gz", "tempchunks/a.zrlv.gz"},
      {"a//b/./c", "a/b/c"},
      {"a/../b", "b"},
      {"", ""},
      {"../outside.txt", std::nullopt},
      {"a/../../outside.txt", std::nullopt},
      {wd + "../outside.txt", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"C:\\Windows\\win.ini", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(sandboxPath(c.path), c.rel) << c.path;
}

TEST_F(FilesystemTest, ReadsPreferTheDataFolderThenTheBundledFiles) {
  put(program_ / "Misc/Translations.txt", "bundled");
  put(program_ / "both.txt", "bundled");
  put(data_ / "both.txt", "mine");
  EXPECT_EQ(readWholeFile("Misc/Translations.txt"), "bundled");
  EXPECT_EQ(readWholeFile(working_directory() + "./Misc/Translations.txt"), "bundled");
  EXPECT_EQ(readWholeFile("both.txt"), "mine");
  // The working_directory prefix does not pick the bundled copy: the data folder still comes
  // first, so a file saved by the user wins under either spelling.
  EXPECT_EQ(readWholeFile(working_directory() + "both.txt"), "mine");
  EXPECT_EQ(readWholeFile("Misc\\Translations.txt"), "bundled");
  EXPECT_EQ(readWholeFile("misc/TRANSLATIONS.txt"), "bundled");
  EXPECT_EQ(readWholeFile("missing.txt"), std::nullopt);
  EXPECT_EQ(readWholeFile("Misc"), std::nullopt);  // a folder is no file
}

TEST_F(FilesystemTest, WritesGoToTheDataFolder) {
  // The bundled file has the name about to be written, so the checks below can tell a new copy in
  // the data folder from a change to the program's own file.
  put(program_ / "both.txt", "bundled");
  ASSERT_TRUE(writeWholeFile("both.txt", "mine"));
  ASSERT_TRUE(writeWholeFile(working_directory() + "deep\\er/new.txt", "new"));
  EXPECT_EQ(slurp(program_ / "both.txt"), "bundled");
  EXPECT_EQ(slurp(data_ / "both.txt"), "mine");
  EXPECT_EQ(slurp(data_ / "deep/er/new.txt"), "new");
  // An existing name in another case is the same file.
  ASSERT_TRUE(writeWholeFile("DEEP/ER/NEW.TXT", "again"));
  EXPECT_EQ(slurp(data_ / "deep/er/new.txt"), "again");
  // One name in the listing shows that the upper-case path reused the existing folders and file;
  // on a case-sensitive disk a second entry could otherwise appear beside it.
  EXPECT_EQ(listing(data_ / "deep/er"), "new.txt\n");
}

TEST_F(FilesystemTest, EscapingPathsAreNeitherReadNorWritten) {
  put(root_ / "outside.txt", "secret");
  EXPECT_EQ(readWholeFile("../outside.txt"), std::nullopt);
  EXPECT_EQ(readWholeFile((root_ / "outside.txt").string()), std::nullopt);
  EXPECT_FALSE(writeWholeFile("../outside.txt", "overwritten"));
  // The empty path is the sandbox's root itself, a folder, so there is no file to write.
  EXPECT_FALSE(writeWholeFile("", "x"));
  EXPECT_EQ(slurp(root_ / "outside.txt"), "secret");
}

TEST_F(FilesystemTest, AtomicWriteReplacesTheFileWithoutLeftovers) {
  const fs::path target = data_ / "levelpieces/A.zrlv";
  ASSERT_TRUE(writeFileAtomic(target, "first"));
  ASSERT_TRUE(writeFileAtomic(target, "second"));
  EXPECT_EQ(slurp(target), "second");
  EXPECT_EQ(listing(target.parent_path()), "A.zrlv\n");
}

TEST_F(FilesystemTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path target = data_ / "levelpieces/A.zrlv";
  ASSERT_TRUE(writeFileAtomic(target, "the old chunk"));
  // The limit is shorter than both texts below, so each write breaks off inside its temporary
  // file, the first after "the ". One target exists and the other does not: the old content must
  // survive, and no B.zrlv may appear.
  simulateWriteFailureAfter(4);
  EXPECT_FALSE(writeFileAtomic(target, "the new, longer chunk"));
  EXPECT_FALSE(writeFileAtomic(data_ / "levelpieces/B.zrlv", "never there"));
  // The failure stays on for the whole process until it is cleared. The checks before this line
  // are EXPECT and not ASSERT, so a failed one still gets here.
  simulateWriteFailureAfter(std::nullopt);
  EXPECT_EQ(slurp(target), "the old chunk");
  EXPECT_EQ(listing(target.parent_path()), "A.zrlv\n");
}

TEST_F(FilesystemTest, NamesInAnotherCaseFollowChangesToTheFolder) {
  // An old folder time lets the listing of names be cached; each change made
  // behind the sandbox's back must still be seen.
  const fs::path folder = data_ / "Chunks";
  put(folder / "Alpha.TXT", "a");
  const auto old = fs::last_write_time(folder) - std::chrono::hours(1);
  fs::last_write_time(folder, old);
  EXPECT_EQ(findReadableFile("chunks/alpha.txt"), folder / "Alpha.TXT");
  EXPECT_FALSE(findReadableFile("chunks/missing.txt"));
  // The rename gives the folder a new time, so a listing cached under the old time no longer
  // counts: the old name must vanish and the new one be found.
  fs::rename(folder / "Alpha.TXT", folder / "Beta.TXT");
  EXPECT_FALSE(findReadableFile("chunks/alpha.txt"));
  EXPECT_EQ(findReadableFile("chunks/BETA.txt"), folder / "Beta.TXT");
  // Removed while the folder time stays as it was: the cached name is
  // checked before it is used.
  fs::last_write_time(folder, old);
  // Fills the cache under the old time while Beta.TXT exists. After the removal the time is set
  // back to the same value, so the folder's time cannot give the change away and only a look at
  // the file itself can.
  EXPECT_TRUE(findReadableFile("chunks/beta.txt"));
  fs::remove(folder / "Beta.TXT");
  fs::last_write_time(folder, old);
  EXPECT_FALSE(findReadableFile("chunks/beta.txt"));
  // The sandbox's own writes are seen at once.
  fs::last_write_time(folder, old);
  // This miss lets a listing without Gamma.txt be cached. With the time put back after the write,
  // the lookup finds the file only if writeFileAtomic dropped that listing.
  EXPECT_FALSE(findReadableFile("chunks/gamma.txt"));
  ASSERT_TRUE(writeFileAtomic(folder / "Gamma.txt", "g"));
  fs::last_write_time(folder, old);
  EXPECT_EQ(findReadableFile("chunks/GAMMA.TXT"), folder / "Gamma.txt");
}

TEST_F(FilesystemTest, WriteOverAFolderFails) {
  fs::create_directories(data_ / "taken");
  EXPECT_FALSE(writeWholeFile("taken", "x"));
  EXPECT_TRUE(fs::is_directory(data_ / "taken"));
}

TEST_F(FilesystemTest, EveryReaderRefusesWhatIsNoRegularFileOfBoundedSizeAtOnce) {
  using K = testsupport::FileKind;
  // Opening a FIFO for reading normally waits until a writer comes, so a reader that opens it
  // carelessly would hang here and not fail an expectation.
  testsupport::HangGuard guard;
  put(root_ / "outside/secret.txt", "[Settings]\nResolution=9\n");
  // The device last: only it may be impossible to make here.
  for (const K kind : {K::Fifo, K::Folder, K::OverLimit, K::AtLimit, K::LinkToOutsideFile, K::Device}) {
    SCOPED_TRACE(testsupport::kindName(kind));
    // Starts each kind from an empty data folder, so nothing of the former kind, nor its copy.txt,
    // can affect the next.
    std::filesystem::remove_all(data_);
    ASSERT_TRUE(
        testsupport::makeFileKind(data_ / "f.txt", kind, kMaxReadBytes, root_ / "outside/secret.txt") ||
        kind == K::Device);
    // symlink_status does not follow links, so the link kind counts as present by itself. Only a
    // device can be missing here, as the assertion above lets no other kind through unmade.
    if (!std::filesystem::exists(std::filesystem::symlink_status(data_ / "f.txt")))
      GTEST_SKIP() << "no right to make a device node in the data folder; every other kind passed";
    // The limit is inclusive: a file of exactly kMaxReadBytes (64 MiB) is read, a larger one is
    // refused.
    const bool read = kind == K::AtLimit;
    EXPECT_EQ(readWholeFile("f.txt").has_value(), read);
    EXPECT_EQ(file_text_open_read("f.txt") >= 0, read);
    const double buffer = buffer_load("f.txt");
    EXPECT_EQ(buffer >= 0, read);
    if (buffer >= 0) buffer_delete(buffer);
    // The font, sprite and sound loaders must fail for each kind, even the file at the limit that
    // the plain readers accept. These lines therefore show a prompt refusal and do not test where
    // the size limit lies.
    EXPECT_EQ(font_add("f.txt", 12, false, false, 32, 127), -1);
    EXPECT_EQ(sprite_add("f.txt", 1, false, false, 0, 0), -1);
    EXPECT_FALSE(audio::registerSoundFile(1, data_ / "f.txt"));
    // Existence does not depend on size: the file over the limit exists although reading it is
    // refused. The link leading outside does not count as existing.
    EXPECT_EQ(file_exists("f.txt"), kind == K::AtLimit || kind == K::OverLimit);
    // Gives the copy a target with known content, so a refused copy that had already emptied or
    // replaced it would show.
    put(data_ / "copy.txt", "old");
    EXPECT_EQ(file_copy("f.txt", "copy.txt"), read);
    if (!read) {
      EXPECT_EQ(slurp(data_ / "copy.txt"), "old");
    }
    // The settings read as from a missing file, and what lies there is not
    // replaced by their writing.
    ini_open("f.txt");
    // The default 1 is expected for each kind. The file behind the link says 9, so a 9 here would
    // mean that the link was followed.
    EXPECT_EQ(ini_read_real("Settings", "Resolution", 1), 1);
    ini_write_real("Settings", "Resolution", 2);
    // Closing saves only when the file could be read at opening. Otherwise the save is refused,
    // since it would replace something whose content is not known.
    EXPECT_EQ(ini_close(), read);
    if (!read) {
      const auto status = std::filesystem::symlink_status(data_ / "f.txt");
      // The very kind planted must still be there; an atomic save renames a regular file over its
      // target and would have changed the type of the FIFO, device or link.
      EXPECT_EQ(status.type(), kind == K::Fifo        ? std::filesystem::file_type::fifo
                               : kind == K::Folder    ? std::filesystem::file_type::directory
                               : kind == K::Device    ? std::filesystem::file_type::character
                               : kind == K::OverLimit ? std::filesystem::file_type::regular
                                                      : std::filesystem::file_type::symlink);
    }
    EXPECT_EQ(slurp(root_ / "outside/secret.txt"), "[Settings]\nResolution=9\n");
  }
}

TEST_F(FilesystemTest, WhatTheDataFolderHoldsInAFilesPlaceHidesItsBundledTwin) {
  using K = testsupport::FileKind;
  testsupport::HangGuard guard;
  // The bundled value is 1 and the default asked for below is 0, so falling through to the bundled
  // file would show as a 1.
  put(program_ / "settings/Settings.ini", "[Settings]\nResolution=1\n");
  std::vector<std::string> lines;
  setConsoleSink([&](const std::string& line) { lines.push_back(line); });
  for (const K kind : {K::Fifo, K::Folder}) {
    SCOPED_TRACE(testsupport::kindName(kind));
    std::filesystem::remove_all(data_);
    lines.clear();
    ASSERT_TRUE(testsupport::makeFileKind(data_ / "settings/Settings.ini", kind, kMaxReadBytes));
    EXPECT_EQ(findReadableFile("settings/Settings.ini"), std::nullopt);
    EXPECT_EQ(readWholeFile("settings/settings.ini"), std::nullopt);
    EXPECT_FALSE(file_exists("settings/Settings.ini"));
    ini_open("settings/Settings.ini");
    EXPECT_EQ(ini_read_real("Settings", "Resolution", 0), 0);
    ini_write_real("Settings", "Resolution", 2);
    EXPECT_FALSE(ini_close());
    const std::string refused = std::string("File access refused, it is ") +
                                (kind == K::Fifo ? "a FIFO" : "a folder") +
                                ", not a plain file: settings/Settings.ini";
    // Both lines must be among those logged, in whatever order and with others between them: the
    // refusal when reading, and the reason for not saving.
    for (const std::string& said :
         {refused, std::string("Not writing settings/Settings.ini: it could not be read, "
                               "and its other keys would be lost")})
      EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << said;
    EXPECT_EQ(std::filesystem::symlink_status(data_ / "settings/Settings.ini").type(),
              kind == K::Fifo ? fs::file_type::fifo : fs::file_type::directory);
  }
  setConsoleSink({});
  EXPECT_EQ(slurp(program_ / "settings/Settings.ini"), "[Settings]\nResolution=1\n");
  // With the data folder's name free again, the bundled file is read, and a
  // save keeps its keys.
  std::filesystem::remove_all(data_);
  EXPECT_EQ(readWholeFile("settings/Settings.ini"), "[Settings]\nResolution=1\n");
  ini_open("settings/Settings.ini");
  ini_write_real("Settings", "Grid", 0);
  EXPECT_TRUE(ini_close());
  ini_open("settings/Settings.ini");
  // The key from the bundled file and the new one must both be in the saved copy. The defaults, 0
  // and 1, are the opposite of the stored values, so a missing key cannot pass.
  EXPECT_EQ(ini_read_real("Settings", "Resolution", 0), 1);
  EXPECT_EQ(ini_read_real("Settings", "Grid", 1), 0);
  ini_close();
  EXPECT_TRUE(std::filesystem::is_regular_file(data_ / "settings/Settings.ini"));
}

TEST_F(FilesystemTest, LinksLeadingOutsideAndNulBytesAreRefusedForEveryUse) {
  put(root_ / "outside/secret.zrlv", "secret");
  put(root_ / "outside/keep/file", "kept");
  put(data_ / "levelpieces/a.zrlv", "chunk");
  std::filesystem::create_directory_symlink(root_ / "outside", data_ / "lp2");
  std::filesystem::create_symlink(root_ / "outside/secret.zrlv", data_ / "levelpieces/b.zrlv");
  std::filesystem::create_directory_symlink(root_ / "outside", program_ / "Bundled");

  // Covers a linked folder and a linked file in the data folder, and a linked folder among the
  // bundled files.
  for (const char* path : {"lp2/secret.zrlv", "levelpieces/b.zrlv", "Bundled/secret.zrlv"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(file_exists(path));
    EXPECT_EQ(readWholeFile(path), std::nullopt);
    EXPECT_EQ(file_text_open_read(path), -1);
    EXPECT_EQ(buffer_load(path), -1);
    EXPECT_FALSE(file_copy(path, "copied.zrlv"));
  }
  // Writes go to the data folder only, so a link there is what they refuse.
  for (const char* path : {"lp2/secret.zrlv", "levelpieces/b.zrlv"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(writeWholeFile(path, "changed"));
    EXPECT_EQ(file_text_open_write(path), -1);
    EXPECT_FALSE(file_delete(path));
  }
  const double b = buffer_create(4, buffer_fixed, 1);
  // new.bin does not exist yet, so there is no file whose real place could be checked: the refusal
  // has to come from the folder it would go into.
  EXPECT_FALSE(buffer_save(b, "lp2/new.bin"));
  buffer_delete(b);
  EXPECT_FALSE(directory_exists("lp2"));
  EXPECT_FALSE(directory_exists("lp2/keep"));
  EXPECT_FALSE(directory_create("lp2/made"));
  EXPECT_FALSE(directory_destroy("lp2/keep"));
  EXPECT_FALSE(directory_destroy("lp2"));
  EXPECT_EQ(file_find_first("lp2/*", 0), "");
  // If this save went through the link, a settings.ini would appear in the outside folder; the
  // listing at the end of the test would show it.
  ini_open("lp2/settings.ini");
  ini_write_string("Settings", "Name", "x");
  EXPECT_FALSE(ini_close());

  // A NUL byte would cut the path where the system sees it: "..\0" is "..".
  put(root_ / "sibling/file", "kept");
  // The length is given because a string built from the bare literal would stop at the NUL and
  // hold only "..".
  const std::string nul("..\0", 3);
  EXPECT_EQ(sandboxPath(nul), std::nullopt);
  // Cut at the NUL, this would name the folder above the data folder and remove it with everything
  // in it; the sibling file planted above is the witness.
  EXPECT_FALSE(directory_destroy(nul));
  EXPECT_FALSE(directory_destroy(std::string("levelpieces\0/x", 15)));
  // The 23 bytes are 18 for the path of a file that exists, the NUL, and 4 for ".png". Cut at the
  // NUL it would be found, so false shows that the whole path was refused.
  EXPECT_FALSE(file_exists(std::string("levelpieces/a.zrlv\0.png", 23)));
  EXPECT_FALSE(writeWholeFile(std::string("x\0y", 3), "z"));

  // Nothing outside was changed, made or removed.
  EXPECT_EQ(slurp(root_ / "outside/secret.zrlv"), "secret");
  EXPECT_EQ(slurp(root_ / "outside/keep/file"), "kept");
  EXPECT_EQ(slurp(root_ / "sibling/file"), "kept");
  EXPECT_EQ(listing(root_ / "outside"), "keep\nsecret.zrlv\n");
  EXPECT_EQ(slurp(data_ / "levelpieces/a.zrlv"), "chunk");
  EXPECT_FALSE(std::filesystem::exists(data_ / "copied.zrlv"));
}

TEST_F(FilesystemTest, ALinkedHomeStillWorks) {
  // The link lies above both folders, as with a home folder that is itself a link. Paths are
  // compared by their real places on both sides, so such a link does not count as leading outside.
  std::filesystem::create_directory_symlink(root_, root_.string() + "-home");
  setDataFolder(root_.string() + "-home/data");
  setProgramFolder(root_.string() + "-home/program");
  EXPECT_TRUE(writeWholeFile("levelpieces/a.zrlv", "chunk"));
  EXPECT_EQ(readWholeFile("levelpieces/a.zrlv"), "chunk");
  EXPECT_TRUE(directory_exists("levelpieces"));
  EXPECT_EQ(file_find_first("levelpieces/*.zrlv", 0), "a.zrlv");
  EXPECT_TRUE(file_delete("levelpieces/a.zrlv"));
  EXPECT_TRUE(directory_destroy("levelpieces"));
  // The link lies beside root_, not inside it, so it is removed here by itself; remove deletes the
  // link and leaves its target.
  std::filesystem::remove(root_.string() + "-home");
}

TEST_F(FilesystemTest, SavesClearTheTemporaryFilesOfProcessesNoLongerRunning) {
  // This process's own: a save going on, or one of an earlier process that
  // had the same id, whose name the next save passes over.
  const std::string running = ".~tmp-" + std::to_string(::getpid()) + "-1";
  // The name holds a process id and a counter. 2147483600 is far above the ids Linux gives out, so
  // it stands for a process that is no longer running.
  put(data_ / "saves/.~tmp-2147483600-7", std::string(10000, 'x'));
  put(data_ / "saves" / running, "a save going on");
  put(data_ / "elsewhere/.~tmp-2147483600-8", "another folder's");
  ASSERT_TRUE(writeWholeFile("saves/chunk.zrlv", "new"));
  EXPECT_EQ(listing(data_ / "saves"), running + "\nchunk.zrlv\n");
  // A save clears only the folder it writes to, so a leftover of the same form elsewhere stays.
  EXPECT_TRUE(std::filesystem::exists(data_ / "elsewhere/.~tmp-2147483600-8"));
}

// A user's file may begin as a temporary does (a chunk named ".~tmp-..."):
// a save beside it keeps it, and a search finds it.
TEST_F(FilesystemTest, AFileThatOnlyBeginsLikeATemporaryIsKeptAndFound) {
  // Each name misses the exact form in its own way: a letter for the counter, a full temporary
  // name with an extension after it, no counter, and no process id. A test of the prefix alone
  // would take them for leftovers and delete the user's chunks.
  const char* const names[] = {".~tmp-2147483600-x.zrlv", ".~tmp-2147483600-7.zrlv", ".~tmp-2147483600.zrlv",
                               ".~tmp--7.zrlv"};
  for (const char* name : names) put(data_ / "levelpieces" / name, "a chunk");
  ASSERT_TRUE(writeWholeFile("levelpieces/Other.zrlv", "new"));
  std::vector<std::string> found;
  // An empty name ends the search, and file_find_next goes on with the search that file_find_first
  // began.
  for (std::string f = file_find_first("levelpieces/*.zrlv", 0); !f.empty(); f = file_find_next())
    found.push_back(f);
  file_find_close();
  for (const char* name : names) {
    EXPECT_TRUE(std::filesystem::exists(data_ / "levelpieces" / name)) << name << " was cleared away";
    EXPECT_NE(std::find(found.begin(), found.end(), name), found.end()) << name << " is not found";
  }
}

TEST_F(FilesystemTest, TextFileOpenForWritingAnswersMinusOneForANameThatCannotBeMade) {
  // The name has 304 characters, more than the 255 bytes that common Linux file systems allow, so
  // the open must find out now and not at the close.
  EXPECT_EQ(file_text_open_write(std::string(300, 'n') + ".txt"), -1);
  put(data_ / "taken", "a file where a folder should be");
  EXPECT_EQ(file_text_open_write("taken/x.txt"), -1);
  std::filesystem::create_directories(data_ / "folder/inner");
  EXPECT_EQ(file_text_open_write("folder"), -1);
  const double f = file_text_open_write("fine.txt");
  ASSERT_GE(f, 0);
  EXPECT_FALSE(std::filesystem::exists(data_ / "fine.txt"));  // nothing lands before the close
  EXPECT_EQ(listing(data_), "folder\ntaken\n");               // and the open's probe is gone
  EXPECT_TRUE(file_text_close(f));
}

// The bundled sprite and sound lists, when something else holds their name,
// are named once, with the reason and what the editor does without them.
TEST_F(FilesystemTest, RefusedBundledListsAreNamedOnceWithTheirReason) {
  const struct {
    const char* file;
    void (*read)();
    const char* instead;
  } lists[] = {
      {"Sprites/sprites.txt", [] { sprites::readNames(); }, "the editor runs without its bundled sprites"},
      {"Sounds/sounds.txt", [] { bundled::loadSounds(); }, "the editor runs without its bundled sounds"},
  };
  std::vector<std::string> lines;
  setConsoleSink([&](const std::string& line) { lines.push_back(line); });
  // Runs on each way out of the test, the skip at the end included. It is declared after `lines`
  // and so destroyed first, which takes the sink away while the list it writes to still exists.
  struct Restore {
    ~Restore() {
      setConsoleSink({});
      sprites::reset();
    }
  } restore;
  std::vector<testsupport::FileKind> unmade;
  for (const auto& list : lists) {
    SCOPED_TRACE(list.file);
    unmade = platform_testing::forEachFileKind(program_ / list.file, platform_testing::kRefusedKinds,
                                               kMaxReadBytes, {}, [&](testsupport::FileKind kind) {
                                                 sprites::reset();
                                                 lines.clear();
                                                 list.read();
                                                 const std::string said =
                                                     std::string(list.file) + " not read (" +
                                                     testsupport::refusalReason(kind) + "): " + list.instead;
                                                 // Compares the whole list, so a refusal reported
                                                 // twice fails as much as one with the wrong reason.
                                                 EXPECT_EQ(lines, std::vector<std::string>{said});
                                               });
    // Clears the list's folder, so that what was left in its place cannot add lines while the next
    // list is tested.
    std::filesystem::remove_all(program_ / fs::path(list.file).parent_path());
  }
  // Skips only after the kinds that could be made have been checked, so lacking the right to make
  // a device does not hide a failure in the others.
  if (!unmade.empty()) GTEST_SKIP() << platform_testing::unmadeKinds(unmade);
}

}  // namespace
}  // namespace gm
