/*
 * Runs the game's side of the editor link on real files in a folder tree set up for the test. A
 * play request test writes a chunk and a request file, calls readEditorRequest and then looks at
 * its traces: the return value, the pending flag, the answer file, whether the request is gone,
 * and what arrived in the game's tmx/test folder. Further tests cover choosing a test chunk by
 * name, finding the editor's process and the music handover. The handover tests work on shared
 * globals, which their fixture sets first, and move the clock by hand instead of waiting.
 */
#include "game/core/editor_link.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/chunk_limits.h"
#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "platform/testing/restore.h"
#include "platform/win32/files.h"

namespace {
using win32::testing::TestFolder;
using GameFolder = zarn::testing::CoreFolder;

// One row of the request table: what is on disk before the call, then what the call must return
// and leave behind. The rows are filled by position, so the order of the fields matters.
struct RequestCase {
  const char* name;
  std::string request;  // content of the request file
  // Picks the request file's name, the answer file's name and the flag passed to the call, which
  // have to go together.
  bool online;
  bool makeChunk;       // levelpieces/a.zrlv exists in the editor's data folder
  bool makeTestFolder;  // tmx/test/ exists in the game's folder
  bool result;
  const char* answer;  // nullptr: no answer file
  bool requestKept;
};

class PlayRequestTest : public ::testing::TestWithParam<RequestCase> {};

// Sets up the folders a row asks for, makes the call once and compares the files left behind. The
// pending flag is expected to equal the return value, since reply() sets the one and returns the
// other.
TEST_P(PlayRequestTest, AnswersAsTheEditorExpects) {
  const RequestCase& c = GetParam();
  GameFolder game;
  auto& p = game.testPlatform();
  const auto comm = game.communication();
  // The outside chunk is really there, so a row that tries to leave the folder is refused because
  // of its path and not because the file is missing.
  if (c.makeChunk) {
    game.folder.write("lad/Morvick/levelpieces/a.zrlv", "chunk bytes");
    // Reachable only by leaving the editor's data folder.
    game.folder.write("lad/outside/a.zrlv", "outside");
  }
  // The absolute path depends on where the test folder lies, so the table holds the five-character
  // mark @ABS@ and the path is put in here.
  std::string text = c.request;
  if (const auto at = text.find("@ABS@"); at != std::string::npos)
    text.replace(at, 5, (game.folder.path() / "lad/outside/a.zrlv").string());
  // Without this folder the chunk can be read but not written to its target, which is how the
  // CopyFails row gets "filecopyfailed".
  if (c.makeTestFolder) std::filesystem::create_directories(game.game() / "tmx/test");
  const auto request = game.folder.write(
      std::string("lad/Morvick/communication/") + (c.online ? "ed_play_online.comm" : "ed_play.comm"), text);

  EXPECT_EQ(p.readEditorRequest(c.online ? kPlayRequestOnline : kPlayRequest, c.online), c.result);
  EXPECT_EQ(p.testPending(), c.result);
  const auto answerFile = comm / (c.online ? "game_play_online.comm" : "game_playresponse.comm");
  // No answer is expected where the call returns before reply(): a request with fewer than two
  // non-empty lines, or one too large to be read.
  if (c.answer) {
    EXPECT_EQ(TestFolder::read(answerFile), c.answer);
  } else {
    EXPECT_FALSE(std::filesystem::exists(answerFile));
  }
  // reply() deletes the request along with answering it, so a request without an answer stays
  // where it is.
  EXPECT_EQ(std::filesystem::exists(request), c.requestKept);
  if (c.result) {
    EXPECT_EQ(p.editorChunkPath(), "tmx/test/a.zrlv");
    EXPECT_EQ(p.editorTheme(), "VADUDIVI");
    EXPECT_EQ(TestFolder::read(game.game() / "tmx/test/a.zrlv"), "chunk bytes");
  }
}

// With the 19 bytes of the chunk line before it, this makes a request of 319 bytes, over the limit
// of 260.
const std::string k300(300, 'x');

// After the request text the columns are online, makeChunk, makeTestFolder, result, answer and
// requestKept. The row's name becomes part of the test's name, so it has to be unique and made of
// letters, digits and underscores. BackslashParent needs both kinds of separator to be recognised
// when the path is split into parts.
INSTANTIATE_TEST_SUITE_P(
    Requests, PlayRequestTest,
    ::testing::Values(
        RequestCase{"Local", "levelpieces/a.zrlv\r\nVADUDIVI", false, true, true, true, "loadsuccess", false},
        RequestCase{"Online", "levelpieces/a.zrlv\r\nVADUDIVI", true, true, true, true, "loadsuccess", false},
        RequestCase{"EmptyLinesSkipped", "\n\nlevelpieces/a.zrlv\r\n\r\nVADUDIVI\nrest", false, true, true,
                    true, "loadsuccess", false},
        RequestCase{"MissingChunk", "levelpieces/a.zrlv\nVADUDIVI", false, false, true, false, "filenotfound",
                    false},
        RequestCase{"CopyFails", "levelpieces/a.zrlv\nVADUDIVI", false, true, false, false, "filecopyfailed",
                    false},
        RequestCase{"OneLine", "levelpieces/a.zrlv\r\n", false, true, true, false, nullptr, true},
        RequestCase{"TooLong", "levelpieces/a.zrlv\n" + k300, false, true, true, false, nullptr, true},
        RequestCase{"Absolute", "@ABS@\nVADUDIVI", false, true, true, false, "filenotfound", false},
        RequestCase{"ParentPart", "../outside/a.zrlv\nVADUDIVI", false, true, true, false, "filenotfound",
                    false},
        RequestCase{"BackslashParent", "levelpieces\\..\\..\\outside\\a.zrlv\nVADUDIVI", false, true, true,
                    false, "filenotfound", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit itself is still accepted. The chunk line with its line end takes 19 bytes, so 241
// bytes of theme fill the request to 260, and the theme must come back uncut.
TEST(PlayRequest, ExactlyTwoHundredSixtyBytesIsRead) {
  GameFolder game;
  game.folder.write("lad/Morvick/levelpieces/a.zrlv", "c");
  std::filesystem::create_directories(game.game() / "tmx/test");
  std::string request = "levelpieces/a.zrlv\n";
  request += std::string(260 - request.size(), 'T');
  game.folder.write("lad/Morvick/communication/ed_play.comm", request);
  EXPECT_TRUE(game.testPlatform().readEditorRequest(kPlayRequest, false));
  EXPECT_EQ(game.testPlatform().editorTheme().size(), 260u - 19u);
}

// Such a request gets no answer, is not deleted and hands over no chunk. Reading refuses it before
// there is any text to split, so the call returns without reaching reply().
TEST(PlayRequest, ARequestThatIsNoRegularFileOfAtMost260BytesIsLeftUnread) {
  using K = win32::testing::FileKind;
  // Opening a FIFO for reading can block until a writer appears, so a mistake here could hang
  // instead of failing.
  win32::testing::HangGuard guard;
  for (const K kind : {K::Fifo, K::Folder, K::Device, K::OverLimit, K::LinkToOutsideFile}) {
    SCOPED_TRACE(win32::testing::kindName(kind));
    // A new folder tree for each kind, so that no request, answer or copied chunk carries over
    // into the next round.
    GameFolder game;
    game.folder.write("lad/Morvick/levelpieces/a.zrlv", "chunk bytes");
    // The file outside holds a valid request for a chunk that exists. If the link were followed,
    // the test level would load and the expectations below would fail.
    const auto outside = game.folder.write("lad/outside/request.comm", "levelpieces/a.zrlv\nVADUDIVI");
    std::filesystem::create_directories(game.game() / "tmx/test");
    const auto request = game.communication() / "ed_play.comm";
    win32::testing::makeFileKind(request, kind, win32::kMaxPlayRequestBytes, outside);
    auto& p = game.testPlatform();
    EXPECT_FALSE(p.readEditorRequest(kPlayRequest, false));
    EXPECT_FALSE(p.testPending());
    EXPECT_FALSE(std::filesystem::exists(game.communication() / "game_playresponse.comm"));
    // symlink_status looks at the entry itself and not at what it leads to, so for the link this
    // proves that the link is still there.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(request)));
    EXPECT_FALSE(std::filesystem::exists(game.game() / "tmx/test/a.zrlv"));
  }
}

// Starts a test chunk by name and then offers a request that cannot be read. A refusal as TooLarge
// leaves the pending flag alone, while the other refusals clear it.
TEST(PlayRequest, OnlyARequestThatCannotBeOpenedEndsAPendingTest) {
  using K = win32::testing::FileKind;
  win32::testing::HangGuard guard;
  for (const K kind : {K::OverLimit, K::Fifo, K::Device}) {
    SCOPED_TRACE(win32::testing::kindName(kind));
    GameFolder game;
    auto& p = game.testPlatform();
    game.folder.write("game/tmx/test/pending.tmx", "x");
    // This sets both the pending flag and the chunk path, and needs the file written above to
    // exist. The name is relative to the game's folder, hence the "game/" in front when the file
    // is written.
    ASSERT_TRUE(p.setTestChunkFromName("tmx/test/pending.tmx"));
    win32::testing::makeFileKind(game.communication() / "ed_play.comm", kind, win32::kMaxPlayRequestBytes);
    EXPECT_FALSE(p.readEditorRequest(kPlayRequest, false));
    // A request too large to read is passed over as if it were not there.
    EXPECT_EQ(p.testPending(), kind == K::OverLimit);
    // The chunk path stays in all three cases, because a request replaces it only after its own
    // chunk has been copied.
    EXPECT_EQ(p.editorChunkPath(), "tmx/test/pending.tmx");
  }
}

// The folders exist here only as "morvick" and "COMMUNICATION". The answer's path is built from
// the request's folder as resolved on disk, so the answer has to land beside the request.
TEST(PlayRequest, TheEditorsFoldersAreFoundInAnotherCase) {
  GameFolder game;
  // Removed first, or the folder in its usual spelling would exist next to the other one.
  std::filesystem::remove_all(game.folder.path() / "lad/Morvick");
  game.folder.write("lad/morvick/levelpieces/a.zrlv", "chunk bytes");
  const auto request =
      game.folder.write("lad/morvick/COMMUNICATION/ed_play.comm", "levelpieces/a.zrlv\nVADUDIVI");
  std::filesystem::create_directories(game.game() / "tmx/test");
  auto& p = game.testPlatform();
  EXPECT_TRUE(p.readEditorRequest(kPlayRequest, false));
  EXPECT_EQ(TestFolder::read(game.game() / "tmx/test/a.zrlv"), "chunk bytes");
  EXPECT_EQ(TestFolder::read(game.folder.path() / "lad/morvick/COMMUNICATION/game_playresponse.comm"),
            "loadsuccess");
  EXPECT_FALSE(std::filesystem::exists(request));
  // Writing the answer must not have created a second folder in the usual spelling.
  EXPECT_FALSE(std::filesystem::exists(game.folder.path() / "lad/Morvick"));
}

// Puts different kinds of file in the chunk's place and compares the answers. "filecopyfailed"
// means that the path passed the name and existence checks and that the read or the copy then
// failed; "filenotfound" means there is no chunk inside the folder to hand over.
TEST(PlayRequest, AChunkThatIsRefusedGetsTheUsualAnswerAndNothingOutsideIsCopied) {
  using K = win32::testing::FileKind;
  struct Case {
    K kind;
    const char* request;
    const char* answer;  // for a device node; a link to a device leads out: "filenotfound"
  };
  const Case cases[] = {
      {K::Fifo, "levelpieces/c.zrlv", "filecopyfailed"},
      {K::Folder, "levelpieces/c.zrlv", "filenotfound"},
      {K::Device, "levelpieces/c.zrlv", "filecopyfailed"},
      {K::OverLimit, "levelpieces/c.zrlv", "filecopyfailed"},
      {K::AtLimit, "levelpieces/c.zrlv", "loadsuccess"},
      {K::LinkToOutsideFile, "levelpieces/c.zrlv", "filenotfound"},
      {K::LinkToOutsideFolder, "lp2/a.zrlv", "filenotfound"},
  };
  win32::testing::HangGuard guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(win32::testing::kindName(c.kind));
    GameFolder game;
    const auto secret = game.folder.write("lad/outside/a.zrlv", "outside");
    std::filesystem::create_directories(game.game() / "tmx/test");
    // In this case the link stands for the folder lp2 and not for the chunk. The request
    // "lp2/a.zrlv" has nothing wrong in its text, so the way out shows only once the path is
    // resolved.
    const bool folderLink = c.kind == K::LinkToOutsideFolder;
    const auto chunk =
        game.folder.path() / (folderLink ? "lad/Morvick/lp2" : "lad/Morvick/levelpieces/c.zrlv");
    win32::testing::makeFileKind(chunk, c.kind, kMaxChunkTextBytes,
                                 folderLink ? secret.parent_path() : secret);
    const auto request =
        game.folder.write("lad/Morvick/communication/ed_play.comm", std::string(c.request) + "\nVADUDIVI");
    auto& p = game.testPlatform();
    const bool loaded = c.kind == K::AtLimit;
    EXPECT_EQ(p.readEditorRequest(kPlayRequest, false), loaded);
    // Whether the device stands there as a node or as a link is read back from disk. A link
    // resolves to a place outside the folder and is refused before the read, which changes the
    // expected answer.
    const bool deviceLink = c.kind == K::Device && std::filesystem::is_symlink(chunk);
    EXPECT_EQ(TestFolder::read(game.communication() / "game_playresponse.comm"),
              deviceLink ? "filenotfound" : c.answer);
    EXPECT_FALSE(std::filesystem::exists(request));
    // The target keeps just the last part of the requested path, so "lp2/a.zrlv" would arrive as
    // tmx/test/a.zrlv.
    const auto copied = game.game() / "tmx/test" / std::filesystem::path(c.request).filename();
    EXPECT_EQ(std::filesystem::exists(copied), loaded);
    // A chunk of exactly the limit is accepted, and it must arrive whole.
    if (loaded) {
      EXPECT_EQ(std::filesystem::file_size(copied), kMaxChunkTextBytes);
    }
    EXPECT_EQ(TestFolder::read(secret), "outside");
    // The outside folder still holds its one file, so nothing was written there through a link
    // either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(secret.parent_path()), {}), 1);
  }
}

// A chunk the game's chunk reader would refuse, though it is a file the
// game could copy: the editor is told the copy failed, the log says which
// file and why, and no test level starts, an earlier test chunk kept.
TEST(PlayRequest, AChunkLargerThanTheReaderTakesIsRefusedBeforeTheAnswer) {
  zarn::testing::LogCapture log;
  GameFolder game;
  auto& p = game.testPlatform();
  game.folder.write("game/tmx/test/pending.tmx", "x");
  ASSERT_TRUE(p.setTestChunkFromName("tmx/test/pending.tmx"));
  const auto chunk = game.folder.write("lad/Morvick/levelpieces/big.zrlv", "[");
  // Grows the one-byte file to 60 MiB, 62,914,560 bytes, without the test having to write that
  // much data.
  std::filesystem::resize_file(chunk, std::uintmax_t(60) << 20);
  // The size lies below the general limit for data files, so the refusal has to come from the
  // smaller limit for chunks, 16,777,216 bytes.
  ASSERT_LT(std::filesystem::file_size(chunk), win32::kMaxDataFileBytes);
  const auto request =
      game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/big.zrlv\r\nVADUDIVI");

  EXPECT_FALSE(p.readEditorRequest(kPlayRequest, false));
  EXPECT_EQ(TestFolder::read(game.communication() / "game_playresponse.comm"), "filecopyfailed");
  EXPECT_FALSE(std::filesystem::exists(request));
  // The earlier test is no longer pending although its chunk path is kept: the failing answer
  // clears the flag and does not touch the path.
  EXPECT_FALSE(p.testPending());
  EXPECT_EQ(p.editorChunkPath(), "tmx/test/pending.tmx");
  EXPECT_FALSE(std::filesystem::exists(game.game() / "tmx/test/big.zrlv"));
  const std::vector<std::string> lines = log.lines();
  // The log line names the chunk by its normalised path, so the expected text is normalised in the
  // same way. The size is added to the reason only for a chunk that is too large.
  const std::string expected = "test chunk " + chunk.lexically_normal().string() +
                               " not handed over: is larger than its size limit of 16777216 bytes";
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
      << (lines.empty() ? "" : lines.back());
}

// The chunk's name passes its check while it is a file inside the editor's
// folder; a link to a file outside is swapped in before the copy (in the
// chunk's place, or in place of its folder). The copy reads what its own
// open reached, so nothing outside is handed over.
TEST(PlayRequest, ALinkSwappedInAfterTheCheckIsNotFollowedOut) {
  // The hook below captures nothing and reads its two paths from here, so they are static and have
  // to be set before the call that runs it.
  static std::filesystem::path swapFrom, swapTo;
  for (const bool wholeFolder : {false, true}) {
    SCOPED_TRACE(wholeFolder ? "the folder swapped" : "the chunk swapped");
    GameFolder game;
    const auto secret = game.folder.write("lad/outside/c.zrlv", "outside");
    game.folder.write("lad/Morvick/levelpieces/c.zrlv", "inside");
    std::filesystem::create_directories(game.game() / "tmx/test");
    const auto request =
        game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/c.zrlv\nVADUDIVI");
    // When the whole folder is swapped, the outside folder holds a c.zrlv as well, so the
    // requested path still leads to a file and only its place gives it away.
    swapFrom =
        game.folder.path() / (wholeFolder ? "lad/Morvick/levelpieces" : "lad/Morvick/levelpieces/c.zrlv");
    swapTo = wholeFolder ? secret.parent_path() : secret;
    const platform_testing::Restore keep(win32::checkedOpenForTests);
    win32::checkedOpenForTests = [] {
      // A link cannot be created where something already stands, so the chunk or its folder has to
      // go first.
      std::filesystem::remove_all(swapFrom);
      if (std::filesystem::is_directory(swapTo))
        std::filesystem::create_directory_symlink(swapTo, swapFrom);
      else
        std::filesystem::create_symlink(swapTo, swapFrom);
    };
    EXPECT_FALSE(game.testPlatform().readEditorRequest(kPlayRequest, false));
    // The earlier name checks can answer "filenotfound" too, so this confirms that the link was
    // really put in place.
    EXPECT_TRUE(std::filesystem::is_symlink(swapFrom)) << "the swap ran";
    EXPECT_EQ(TestFolder::read(game.communication() / "game_playresponse.comm"), "filenotfound");
    EXPECT_FALSE(std::filesystem::exists(game.game() / "tmx/test/c.zrlv"));
    EXPECT_FALSE(std::filesystem::exists(request));
    EXPECT_EQ(TestFolder::read(secret), "outside");
  }
}

// A link in the chunk's place that leads to a chunk inside the editor's
// folder is read through: the open reached a file inside.
TEST(PlayRequest, AChunkLinkedToAnotherInsideTheFolderIsHandedOver) {
  GameFolder game;
  const auto real = game.folder.write("lad/Morvick/levelpieces/real.zrlv", "inside");
  std::filesystem::create_symlink(real, game.folder.path() / "lad/Morvick/levelpieces/c.zrlv");
  std::filesystem::create_directories(game.game() / "tmx/test");
  game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/c.zrlv\nVADUDIVI");
  EXPECT_TRUE(game.testPlatform().readEditorRequest(kPlayRequest, false));
  EXPECT_EQ(TestFolder::read(game.communication() / "game_playresponse.comm"), "loadsuccess");
  // The copy is named after the request, c.zrlv, and not after the file the link leads to.
  EXPECT_EQ(TestFolder::read(game.game() / "tmx/test/c.zrlv"), "inside");
}

// The name with the NUL byte must not be taken for the part in front of it. "levelpieces/a.zrlv"
// exists, so a name cut at the NUL would find a chunk and load it.
TEST(PlayRequest, AChunkNameWithANulByteIsNotFound) {
  GameFolder game;
  game.folder.write("lad/Morvick/levelpieces/a.zrlv", "chunk bytes");
  std::filesystem::create_directories(game.game() / "tmx/test");
  // The length is given because a string built from the literal alone would end at the NUL: 18
  // bytes of path, the NUL, ".x", the line end and 8 bytes of theme make 30.
  game.folder.write("lad/Morvick/communication/ed_play.comm",
                    std::string("levelpieces/a.zrlv\0.x\nVADUDIVI", 30));
  EXPECT_FALSE(game.testPlatform().readEditorRequest(kPlayRequest, false));
  EXPECT_EQ(TestFolder::read(game.communication() / "game_playresponse.comm"), "filenotfound");
}

// The application-data folder is itself a link here. Chunk and data folder are both resolved
// before they are compared, so a link above them does not count as leading out.
TEST(PlayRequest, ALinkedHomeStillWorks) {
  GameFolder game;
  game.folder.write("real/Morvick/levelpieces/a.zrlv", "chunk bytes");
  std::filesystem::create_directories(game.folder.path() / "real/Morvick/communication");
  // The folder has to be gone before the link can take its name; the request is then written
  // through the link.
  std::filesystem::remove_all(game.folder.path() / "lad");
  std::filesystem::create_directory_symlink(game.folder.path() / "real", game.folder.path() / "lad");
  std::filesystem::create_directories(game.game() / "tmx/test");
  game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/a.zrlv\nVADUDIVI");
  EXPECT_TRUE(game.testPlatform().readEditorRequest(kPlayRequest, false));
  EXPECT_EQ(TestFolder::read(game.game() / "tmx/test/a.zrlv"), "chunk bytes");
}

// The request is refused whole: it is answered "filenotfound" and deleted under its full name, and
// the file with the shortened name is neither read nor removed.
TEST(PlayRequest, ARequestPathBeyond260BytesIsRefusedNotCut) {
  GameFolder game;
  // A local application-data folder long enough that the request's path is
  // 261 bytes: cut to 260 it would name "ed_play.com".
  const std::string base = (game.folder.path() / "lad").string() + "/";
  const std::string tail = "/Morvick/communication/ed_play.comm";
  // The number of filler letters is a subtraction of unsigned sizes. If the test folder's own path
  // were too long, it would wrap round to a huge length, so the test stops here.
  ASSERT_LT(base.size() + tail.size(), 261u);
  const std::string lad = base + std::string(261 - base.size() - tail.size(), 'L');
  ASSERT_EQ((lad + tail).size(), 261u);
  setenv("LOCALAPPDATA", lad.c_str(), 1);
  const std::filesystem::path comm = lad + "/Morvick/communication";
  std::filesystem::create_directories(comm);
  // The path is handed to write() relative to the test folder, so the folder's own path and the
  // slash after it are cut off; hence the + 1.
  game.folder.write(lad.substr(game.folder.path().string().size() + 1) + "/Morvick/levelpieces/a.zrlv", "c");
  std::filesystem::create_directories(game.game() / "tmx/test");
  // Both files hold a request that could be loaded, so reading the shortened name would show as a
  // started test and a copied chunk.
  for (const char* name : {"ed_play.comm", "ed_play.com"})
    game.folder.write(comm.string().substr(game.folder.path().string().size() + 1) + "/" + name,
                      "levelpieces/a.zrlv\nVADUDIVI");
  auto& p = game.testPlatform();
  EXPECT_FALSE(p.readEditorRequest(kPlayRequest, false));
  EXPECT_FALSE(p.testPending());
  EXPECT_EQ(TestFolder::read(comm / "game_playresponse.comm"), "filenotfound");
  EXPECT_FALSE(std::filesystem::exists(comm / "ed_play.comm"));
  EXPECT_EQ(TestFolder::read(comm / "ed_play.com"), "levelpieces/a.zrlv\nVADUDIVI");
  EXPECT_FALSE(std::filesystem::exists(game.game() / "tmx/test/a.zrlv"));
}

// A test record gets a line for every answer: the request as read, with its
// line ends and other control bytes escaped, the answer and whether it could
// be written (here once where a folder stands in the answer's place).
TEST(PlayRequest, ATestRecordTakesEachAnswerWithTheRequestAsRead) {
  // The sink below holds a reference to this list. Declared first, the list is destroyed last and
  // outlives the object that looks after the sink.
  std::vector<std::string> lines;
  platform_testing::Restore sink(editorAnswerSink);
  editorAnswerSink = [&](const std::string& line) { lines.push_back(line); };
  GameFolder game;
  auto& p = game.testPlatform();
  game.folder.write("lad/Morvick/levelpieces/a.zrlv", "chunk bytes");
  std::filesystem::create_directories(game.game() / "tmx/test");
  // The theme is V, A, a quote, a backslash and the byte 1, which covers the escapes for quotes,
  // backslashes and control bytes. The request still loads, because a theme word is not checked
  // when it is read.
  game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/a.zrlv\r\nVA\"\\\x01");
  EXPECT_TRUE(p.readEditorRequest(kPlayRequest, false));
  game.folder.write("lad/Morvick/communication/ed_play_online.comm", "../a.zrlv\nVADUDIVI");
  EXPECT_FALSE(p.readEditorRequest(kPlayRequestOnline, true));
  // A folder under the answer's name makes writing the answer fail. The record must still get its
  // line, now with "unwritten".
  std::filesystem::remove(game.communication() / "game_playresponse.comm");
  std::filesystem::create_directories(game.communication() / "game_playresponse.comm");
  game.folder.write("lad/Morvick/communication/ed_play.comm", "levelpieces/b.zrlv\nVADUDIVI");
  EXPECT_FALSE(p.readEditorRequest(kPlayRequest, false));
  // The lines are compared as a whole list, so their order and number count too. In the first one,
  // the byte 1 appears as \x01 and the line end as \r\n, spelled out.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "answer game_playresponse.comm loadsuccess written request ed_play.comm "
                       "\"levelpieces/a.zrlv\\r\\nVA\\\"\\\\\\x01\"",
                       "answer game_play_online.comm filenotfound written request ed_play_online.comm "
                       "\"../a.zrlv\\nVADUDIVI\"",
                       "answer game_playresponse.comm filenotfound unwritten request ed_play.comm "
                       "\"levelpieces/b.zrlv\\nVADUDIVI\""}));
}

// Without a request file the call returns before it can answer, so the folder stays empty.
TEST(PlayRequest, NoRequestFileWritesNothing) {
  GameFolder game;
  EXPECT_FALSE(game.testPlatform().readEditorRequest(kPlayRequest, false));
  EXPECT_TRUE(std::filesystem::is_empty(game.communication()));
}

// This check looks at the text alone. Parts between separators are compared whole with "..", so
// "a..b.zrlv" passes while "a/../../b" fails at its second part; a colon as second character marks
// a drive path.
TEST(PlayRequest, ChunkPathsMustStayInsideTheDataFolder) {
  EXPECT_TRUE(isSafeChunkPath("levelpieces/a.zrlv"));
  EXPECT_TRUE(isSafeChunkPath("levelpieces/a..b.zrlv"));
  EXPECT_FALSE(isSafeChunkPath(""));
  EXPECT_FALSE(isSafeChunkPath("/abs/a.zrlv"));
  EXPECT_FALSE(isSafeChunkPath("\\abs\\a.zrlv"));
  EXPECT_FALSE(isSafeChunkPath("C:\\a.zrlv"));
  EXPECT_FALSE(isSafeChunkPath(".."));
  EXPECT_FALSE(isSafeChunkPath("a/../../b"));
}

// "First" means first in the theme table and not in the name: "pn_ec.tmx" contains both "pn" and
// "ec", but "ec" is tried first and gives VADUDIVI. A part may stand anywhere, as in "xcz.tmx",
// and a name without any gets FLAMELAB.
TEST(TestChunk, ThemeFollowsTheFirstMatchingPartOfTheName) {
  GameFolder game;
  auto& p = game.testPlatform();
  EXPECT_FALSE(p.setTestChunkFromName("tmx/test/none.tmx"));
  EXPECT_FALSE(p.testPending());
  const struct {
    const char* name;
    const char* theme;
  } cases[] = {{"pn_ec.tmx", "VADUDIVI"}, {"xcz.tmx", "VAZAZIDOR"}, {"hv.tmx", "ZEZEZIDUZ"},
               {"pn.tmx", "REVURAZA"},    {"dv.tmx", "ROVAROREV"},  {"plain.tmx", "FLAMELAB"}};
  for (const auto& c : cases) {
    // The name is taken only if the file exists, so the file is written before the call.
    game.folder.write(std::string("game/") + c.name, "x");
    EXPECT_TRUE(p.setTestChunkFromName(c.name)) << c.name;
    EXPECT_EQ(p.editorTheme(), c.theme) << c.name;
    EXPECT_EQ(p.editorChunkPath(), c.name);
  }
  p.clearTestPending();
  // The fixed test chunk has not been written yet, so this call has to report nothing.
  EXPECT_FALSE(p.checkTestChunk());
  game.folder.write("game/tmx/test/revuraza_test.tmx", "x");
  EXPECT_TRUE(p.checkTestChunk());
  EXPECT_EQ(p.editorTheme(), "revuraza");
  EXPECT_EQ(p.editorChunkPath(), "tmx/test/revuraza_test.tmx");
}

// Reports and mute requests are small files in the communication folder. The last part takes away
// the variables that the folder's place is found from, and setEditorMuted must then return false.
TEST(EditorReports, WordsGoToTheirFiles) {
  GameFolder game;
  auto& p = game.testPlatform();
  p.reportChunkPlayed("success");
  EXPECT_EQ(TestFolder::read(game.communication() / "game_chunk_play.comm"), "success");
  EXPECT_TRUE(p.setEditorMuted(true));
  EXPECT_EQ(TestFolder::read(game.communication() / "game_ed_mute.comm"), "sup my dude");
  unsetenv("LOCALAPPDATA");
  unsetenv("XDG_DATA_HOME");
  const char* home = getenv("HOME");
  // Copied before HOME is unset, since the pointer from getenv need not stay valid after that. The
  // copy is put back at the end because the environment is shared by the whole test program.
  std::string savedHome = home ? home : "";
  unsetenv("HOME");
  EXPECT_FALSE(p.setEditorMuted(false));
  if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
}

// launchEditor first looks for the program file, here "editor/morvick" for the path
// "editor\Morvick.exe", and then for a running editor. It notes the program's name only when it
// goes on to start it, so an empty name shows that it stopped before that.
TEST(EditorLaunch, NeedsTheProgramAndStartsItOnce) {
  GameFolder game;
  auto& p = game.testPlatform();
  EXPECT_FALSE(p.launchEditor(u"editor\\Morvick.exe"));
  game.folder.write("game/editor/morvick", "");
  p.editorRunning = true;
  EXPECT_TRUE(p.launchEditor(u"editor\\Morvick.exe"));
  EXPECT_TRUE(p.editorExeName().empty());  // already running: nothing started
}

// Programs started by a test, ended and collected when it ends.
class StartedPrograms {
 public:
  ~StartedPrograms() {
    for (const pid_t pid : pids_) {
      // Killing alone would leave a dead child in the process table until it is collected. The
      // wait is short, as SIGKILL cannot be ignored.
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // A copy of a long sleep under `path`, started from there.
  pid_t start(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    // The copy gives the process the name of the file at the given path, which is what the search
    // for a running editor goes by.
    std::filesystem::copy_file("/bin/sleep", path, std::filesystem::copy_options::overwrite_existing);
    const std::string program = path.string();
    // The argument list takes pointers to writable characters, hence an array and not a literal.
    // After 600 seconds the program ends by itself.
    char seconds[] = "600";
    char* argv[] = {const_cast<char*>(program.c_str()), seconds, nullptr};
    pid_t pid = -1;
    // posix_spawn returns an error number on failure. Only a started program goes on the list: a
    // -1 kept there would make the later kill() signal every process this user may signal.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, nullptr) != 0) return -1;
    pids_.push_back(pid);
    return pid;
  }

 private:
  std::vector<pid_t> pids_;
};

TEST(EditorLaunch, AnEditorThisUserRunsFromAnyFolderCountsAsRunning) {
  GameFolder game;
  auto& p = game.testPlatform();
  // Declared after the game folder and so destroyed before it: the programs are ended before the
  // folder they were started from goes away.
  StartedPrograms programs;
  // The editor is known by its name alone: one this user started from
  // another folder shares the same request files and answers the game. No
  // check that none runs before: another program of this user's (a second
  // test program, a person's editor) may; the process list tests cover
  // what is not counted.
  ASSERT_GT(programs.start(game.folder / "elsewhere/editor/morvick"), 0);
  // Named with its class, the call skips any override in the test platform and searches the real
  // process list.
  EXPECT_TRUE(p.Platform_Windows::isProcessRunning(u"Morvick.exe"));
}

// Puts the handover globals into a known state before each test, as they outlive a single one.
// Level number 0 lets checkMusicHandover act without a test run, which it does for numbers below
// 1.
class MusicHandover : public ::testing::Test {
 protected:
  void SetUp() override {
    musicHandover.musicYielded = false;
    musicHandover.musicRequestWord = 0;
    gameClocks.realClock = 1000;
    currentLevel.levelNumber = 0;
  }
  bool exists(const char* name) { return std::filesystem::exists(game.communication() / name); }
  // Clears both request files, so that a file found afterwards must have been written by the next
  // call.
  void removeFiles() {
    std::filesystem::remove(game.communication() / "game_ed_mute.comm");
    std::filesystem::remove(game.communication() / "game_ed_unmute.comm");
  }
  GameFolder game;
};

// Giving the music away sets word 1 and asks the editor to unmute; taking it back sets word 2 and
// asks it to mute. Repeating a call with the same value matches neither branch, so no second file
// appears.
TEST_F(MusicHandover, EachChangeWritesItsFileOnce) {
  game.testPlatform().editorRunning = true;
  yieldMusicToEditor(true);
  EXPECT_EQ(musicHandover.musicRequestWord, 1);
  EXPECT_TRUE(exists("game_ed_unmute.comm"));
  EXPECT_EQ(musicHandover.lastHandoverCheck, 1000);
  removeFiles();
  yieldMusicToEditor(true);
  EXPECT_FALSE(exists("game_ed_unmute.comm"));
  yieldMusicToEditor(false);
  EXPECT_EQ(musicHandover.musicRequestWord, 2);
  EXPECT_TRUE(exists("game_ed_mute.comm"));
  removeFiles();
  yieldMusicToEditor(false);
  EXPECT_FALSE(exists("game_ed_mute.comm"));
}

// The state and the word for the sound system change even without an editor; just the file is left
// out, as nobody would read it.
TEST_F(MusicHandover, WithoutTheEditorNoFileIsWritten) {
  yieldMusicToEditor(true);
  EXPECT_TRUE(musicHandover.musicYielded);
  EXPECT_EQ(musicHandover.musicRequestWord, 1);
  EXPECT_FALSE(exists("game_ed_unmute.comm"));
}

// Follows one handover along the clock. More than 5000 ms must have passed since the last check,
// and a check that finds the editor running restarts that wait.
TEST_F(MusicHandover, TakenBackWithinFiveSecondsOfTheEditorClosing) {
  auto& p = game.testPlatform();
  p.editorRunning = true;
  yieldMusicToEditor(true);
  gameClocks.realClock = 6000;  // exactly 5000 ms: not yet
  checkMusicHandover(false);
  EXPECT_TRUE(musicHandover.musicYielded);
  gameClocks.realClock = 6001;
  checkMusicHandover(false);
  EXPECT_EQ(musicHandover.lastHandoverCheck, 6001);
  EXPECT_TRUE(musicHandover.musicYielded);  // the editor still runs
  p.editorRunning = false;
  // The last check was at 6001, so the next one is due after 11001 and the closed editor goes
  // unnoticed at 9000.
  gameClocks.realClock = 9000;
  checkMusicHandover(false);
  EXPECT_TRUE(musicHandover.musicYielded);  // checked 2999 ms ago
  // Inside a level the function returns before it looks at the time, so the time of the last check
  // stays at 6001. The same clock value is therefore enough for the test-run call that follows.
  currentLevel.levelNumber = 2;
  gameClocks.realClock = 20000;
  checkMusicHandover(false);
  EXPECT_TRUE(musicHandover.musicYielded);  // in a level, not a test run
  checkMusicHandover(true);
  EXPECT_FALSE(musicHandover.musicYielded);
  EXPECT_EQ(musicHandover.musicRequestWord, 2);
}
}  // namespace
