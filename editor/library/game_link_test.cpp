// The editor's side of the play-test exchange and the chunk library over
// folders of chunk files: the request writers, the builder's and the main
// menu's waits, the chunk list, and resave-all over the hand-written chunk
// files.
#include "editor/library/game_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_message.h"
#include "editor/chunkfile/chunk_file_test_support.h"
#include "editor/chunkfile/chunk_reader.h"
#include "editor/chunkfile/chunk_writer.h"
#include "editor/common/debug_print.h"
#include "editor/library/chunk_library.h"
#include "editor/text/font_choice.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {
namespace fs = std::filesystem;

class GameLink : public testsupport::ChunkFileTest {
 protected:
  void SetUp() override {
    ChunkFileTest::SetUp();
    linkChunkFilesToBuilder();
    linkLibraryToBuilder();
    builderSession.chunkThumbnailSize = gm::Value::array({53, 29});
    textState.asciiRange = 255;
  }
  void TearDown() override {
    builderLinks = BuilderLinks{};
    debug = false;
    ChunkFileTest::TearDown();
  }
  bool exists(const std::string& path) const { return fs::exists(data_ / path); }
  static std::string shown() {
    std::string s;
    gm::with<objMessageBox>([&](objMessageBox& box) { s = box.message; });
    return s;
  }
  // A callback that records every answer it is given.
  gm::Value recorder() {
    return gm::method(gm::Value(), [this](gm::Value&, std::span<gm::Value> args) {
      answers.push_back(args.empty() ? "?" : args[0].asString());
      return gm::Value();
    });
  }
  std::vector<std::string> answers;
};

TEST_F(GameLink, TheLocalRequestNamesTheChunkOrItsAsciiCopy) {
  struct Case {
    const char* name;
    double theme;
    const char* request;
  };
  const Case cases[] = {
      {"Cave", 0, "levelpieces/Cave.zrlv\r\nBURNING_TEMPLE"},
      {"Grotte \xC3\xA9t\xC3\xA9", 1,
       "levelpieces/Grotte \xC3\xA9t\xC3\xA9.zrlv\r\nVADUDIVI"},                            // codes up to 255
      {"\xE6\xB4\x9E\xE7\xAA\x9F", 2, "asciilevelpieces/nonasciichunk.zrlv\r\nVAZAZIDOR"},  // beyond 255
      {"\xE2\x9C\x93 two", 5, "asciilevelpieces/nonasciichunk.zrlv\r\nROVAROREV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(data_ / "levelpieces" / (std::string(c.name) + ".zrlv"), std::string("the chunk ") + c.name);
    communicatePlayLevel(c.name, c.theme);
    EXPECT_EQ(slurp(data_ / "communication" / "ed_play.comm"), c.request);
    if (std::string(c.request).starts_with("ascii")) {
      EXPECT_EQ(slurp(data_ / "asciilevelpieces" / "nonasciichunk.zrlv"), std::string("the chunk ") + c.name);
    }
  }
  // A copy that fails leaves no earlier copy behind for the game to play in
  // its place: the request names a missing file, which the game answers "filenotfound".
  ASSERT_TRUE(exists("asciilevelpieces/nonasciichunk.zrlv"));
  communicatePlayLevel("\xE6\xB4\x9E gone", 0);  // no such chunk file
  EXPECT_EQ(slurp(data_ / "communication" / "ed_play.comm"),
            "asciilevelpieces/nonasciichunk.zrlv\r\nBURNING_TEMPLE");
  EXPECT_FALSE(exists("asciilevelpieces/nonasciichunk.zrlv"));
  // A name that would lead out of the chunks' folder asks for nothing.
  fs::remove_all(data_ / "communication");
  for (const char* name : {"../Cave", "a/b", "a\\b"}) communicatePlayLevel(name, 0);
  EXPECT_FALSE(exists("communication"));
}

TEST_F(GameLink, TheBuilderWaitsForAKnownAnswerOrGivesUpAfter600Steps) {
  gm::Runner& runner = *runner_;
  struct Case {
    const char* answer;  // nullptr: no file
    const char* message;
    long steps;  // steps until the message
  };
  const Case cases[] = {
      {"loadsuccess", "??playSuccessful", 1},
      {"loadsuccess\r\n", "??playSuccessful", 1},
      {"filenotfound", "??playFileNotFound", 1},
      {"filecopyfailed", "??playCannotCopyFile", 1},
      {"", "??cantCommunicate", 600},
      {nullptr, "??cantCommunicate", 600},
      {"loadsucc", "??cantCommunicate", 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? c.answer : "no answer");
    builder_->communicating = true;
    builder_->communicatingTimeoutTimer = 0;
    put(data_ / "communication" / "ed_play.comm", "the request");
    if (c.answer) put(data_ / "communication" / "game_playresponse.comm", c.answer);
    runner.step(c.steps - 1);
    EXPECT_TRUE(builder_->communicating);
    EXPECT_NE(shown(), c.message);
    runner.step();
    EXPECT_EQ(shown(), c.message);
    EXPECT_FALSE(builder_->communicating);
    EXPECT_EQ(builder_->communicatingTimeoutTimer, 0);
    // The folder is emptied: also the unread request, which the game must not act on later.
    EXPECT_TRUE(fs::is_empty(data_ / "communication"));
    destroyMessage();
  }
}

TEST_F(GameLink, TheMenuWaitHandsTheAnswerOnAndEmptiesTheFolder) {
  GameAnswerWait wait;
  // The menu play: an empty answer file is an answer all the same.
  communicatePlayLevelMenu(wait, "Cave", 1, recorder());
  EXPECT_EQ(slurp(data_ / "communication" / "ed_play.comm"), "levelpieces/Cave.zrlv\r\nVADUDIVI");
  EXPECT_EQ(wait.communicatingWithGameFileName, chunkformat::kPlayAnswerFile);
  put(data_ / "communication" / "game_playresponse.comm", "");
  handleGameAnswerWait(wait);
  EXPECT_EQ(answers, std::vector<std::string>{""});
  EXPECT_FALSE(wait.communicatingWithGame);
  EXPECT_TRUE(fs::is_empty(data_ / "communication"));
  // The online play times out after 600 steps with "".
  answers.clear();
  communicatePlayOnlineChunk(wait, "downloadedchunks/abc.zrlv", 3, recorder());
  EXPECT_EQ(slurp(data_ / "communication" / "ed_play_online.comm"), "downloadedchunks/abc.zrlv\r\nZEZEZIDUZ");
  for (int i = 0; i < 599; ++i) handleGameAnswerWait(wait);
  EXPECT_TRUE(answers.empty());
  handleGameAnswerWait(wait);
  EXPECT_EQ(answers, std::vector<std::string>{""});
  EXPECT_TRUE(fs::is_empty(data_ / "communication"));
  // The upload test waits without limit and names the chunk as it is given.
  answers.clear();
  communicatePlayLevelUpload(wait, "Cave", 0, recorder());
  EXPECT_EQ(slurp(data_ / "communication" / "ed_play.comm"), "Cave\r\nBURNING_TEMPLE");
  for (int i = 0; i < 1000; ++i) handleGameAnswerWait(wait);
  EXPECT_TRUE(answers.empty());
  put(data_ / "communication" / "game_chunk_play.comm", "success\r\nmore");
  handleGameAnswerWait(wait);
  EXPECT_EQ(answers, std::vector<std::string>{"success"});
  // A refused name: the game could never find it, and the answer says so at once.
  answers.clear();
  communicatePlayLevelMenu(wait, "../Cave", 0, recorder());
  EXPECT_EQ(answers, std::vector<std::string>{"filenotfound"});
  EXPECT_FALSE(wait.communicatingWithGame);
}

// Arming again replaces the answer file, callback and time-out and restarts
// the count, also from within a callback; the request such a callback writes
// goes with the cleaning of the same step.
TEST_F(GameLink, TheMenuWaitCanBeArmedAgain) {
  GameAnswerWait wait;
  communicatePlayLevelMenu(wait, "Cave", 0, recorder());
  for (int i = 0; i < 300; ++i) handleGameAnswerWait(wait);
  communicatePlayLevelUpload(wait, "Cave", 0, recorder());
  EXPECT_TRUE(wait.communicatingWithGame);
  EXPECT_EQ(wait.communicatingWithGameTimer, 0);
  EXPECT_EQ(wait.communicatingWithGameFileName, chunkformat::kChunkPlayedFile);
  EXPECT_FALSE(wait.communicatingWithGameHasTimeout);
  put(data_ / "communication" / "game_playresponse.comm", "loadsuccess");  // no longer waited for
  for (int i = 0; i < 700; ++i) handleGameAnswerWait(wait);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(wait.communicatingWithGame);
  wait.communicatingWithGame = false;  // the cancel button
  fs::remove_all(data_ / "communication");

  const gm::Value rearm = gm::method(gm::Value(), [this, &wait](gm::Value&, std::span<gm::Value> args) {
    answers.push_back(args.empty() ? "?" : args[0].asString());
    communicatePlayLevelUpload(wait, "Cave", 0, recorder());
    return gm::Value();
  });
  communicatePlayLevelMenu(wait, "Cave", 0, rearm);
  put(data_ / "communication" / "game_playresponse.comm", "loadsuccess");
  handleGameAnswerWait(wait);
  EXPECT_EQ(answers, std::vector<std::string>{"loadsuccess"});
  EXPECT_TRUE(wait.communicatingWithGame);
  EXPECT_EQ(wait.communicatingWithGameFileName, chunkformat::kChunkPlayedFile);
  EXPECT_TRUE(fs::is_empty(data_ / "communication"));
  put(data_ / "communication" / "game_chunk_play.comm", "quit");
  handleGameAnswerWait(wait);
  EXPECT_EQ(answers, (std::vector<std::string>{"loadsuccess", "quit"}));
  EXPECT_FALSE(wait.communicatingWithGame);
}

TEST_F(GameLink, TheChunkListOfAnEmptyOrMissingFolderIsEmpty) {
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "empty folder" : "no folder");
    fs::remove_all(data_ / "levelpieces");
    if (folder) fs::create_directories(data_ / "levelpieces");
    LevelListState state;
    state.levelListOffset = 3;
    state.levelListScrollBarYOffset = 40;
    state.levelListKeyboardOption = 2;
    state.chunkCardOpen = true;
    prepareLevelList(state);
    EXPECT_EQ(gm::ds_list_size(state.levelList), 0);
    EXPECT_EQ(state.levelListOffset, 0);
    EXPECT_EQ(state.levelListScrollBarYOffset, 0);
    EXPECT_EQ(state.levelListKeyboardOption, 0);
    EXPECT_FALSE(state.chunkCardOpen);
    EXPECT_EQ(exists("levelpieces"), folder);
    destroyLevelList(state.levelList);
  }
}

TEST_F(GameLink, TheChunkListFollowsTheFolderAndTheHeaders) {
  for (const char* name : {"A", "B"}) {
    chunkHeader.levelName = name;
    saveLevel(std::string("levelpieces/") + name + ".zrlv", true, true, false);
  }
  fs::copy_file(data_ / "levelpieces" / "B.zrlv", data_ / "levelpieces" / "Renamed.zrlv");
  put(data_ / "levelpieces" / "NoHeader.zrlv", "not a chunk");
  put(data_ / "levelpieces" / "Away.zrlv", R"({ "Data": [ { "name": "..\/..\/away", "theme": "NOPE" } ] })");
  put(data_ / "levelpieces" / "notes.txt", "not listed");
  LevelListState state;
  const platform_testing::AtScopeEnd cleanUp([&] { destroyLevelList(state.levelList); });
  state.levelListOffset = 4;
  state.chunkCardOpen = true;
  prepareLevelList(state);
  ASSERT_EQ(gm::ds_list_size(state.levelList), 5);
  std::map<std::string, std::pair<std::string, gm::Value>> entries;
  std::vector<double> sprites;
  for (double i = 0; i < 5; ++i) {
    const double e = gm::ds_list_find_value(state.levelList, i).asReal();
    const std::string file = gm::ds_map_find_value(e, "fileName").asString();
    entries[file] = {gm::ds_map_find_value(e, "name").asString(), gm::ds_map_find_value(e, "theme")};
    sprites.push_back(gm::ds_map_find_value(e, "thumbnail").asReal());
  }
  EXPECT_EQ(entries["levelpieces/A.zrlv"].first, "A");
  EXPECT_EQ(entries["levelpieces/A.zrlv"].second, gm::Value(0));
  EXPECT_EQ(entries["levelpieces/Renamed.zrlv"].first, "B");  // the header's name, and its thumbnail
  EXPECT_EQ(entries["levelpieces/NoHeader.zrlv"].first, "NoHeader");
  EXPECT_EQ(entries["levelpieces/Away.zrlv"].first, "..\\/..\\/away");  // as the line holds it
  EXPECT_TRUE(entries["levelpieces/Away.zrlv"].second.isUndefined());
  int pictures = 0;
  for (double s : sprites) pictures += s >= 0;
  EXPECT_EQ(pictures, 3);  // A, B and B again, each a sprite of its own
  EXPECT_EQ(state.levelListOffset, 0);
  EXPECT_FALSE(state.chunkCardOpen);
  // Entering again frees the first list's sprites first.
  prepareLevelList(state);
  for (double s : sprites) {
    if (s >= 0) {
      EXPECT_FALSE(gm::sprite_exists(s));
    }
  }
}

TEST_F(GameLink, ResaveAllKeepsEveryChunkFileAsItIsAndPassesOverUnreadableOnes) {
  gm::Runner& runner = *runner_;
  std::vector<std::pair<fs::path, std::string>> files;
  for (const auto& e : fs::directory_iterator(fs::path(ZARN_SOURCE_DIR) / "testdata" / "chunks")) {
    // The fixture's own records live in the catalogue of the first theme's first
    // phase: a chunk of another theme or phase sets up its catalogue in their place.
    const fs::path name = e.path().filename();
    if (e.path().extension() != ".zrlv" || name == "upwind.zrlv" || name == "custom_phase.zrlv") continue;
    files.emplace_back(data_ / "levelpieces" / e.path().filename(), slurp(e.path()));
    put(files.back().first, files.back().second);
  }
  ASSERT_GE(files.size(), 5u);
  const char* const unreadable[] = {"not json at all", R"({"Data":[{"name":"Wide","chunk-width":99}]})", ""};
  for (const char* text : unreadable) {
    files.emplace_back(data_ / "levelpieces" / ("bad" + std::to_string(files.size()) + ".zrlv"), text);
    put(files.back().first, text);
  }
  put(data_ / "backups" / "Tiles.zrlv", "a backup");
  chunkHeader.levelName = "Open";
  // Only in debug mode: Ctrl+Shift+S asks.
  runner.keyDown(gm::vk_control);
  runner.keyDown(gm::vk_shift);
  runner.keyPress('S', 1);
  runner.step(3);
  EXPECT_NE(shown(), "??askResaveAllChunks");
  destroyMessage();
  debug = true;
  runner.keyPress('S');
  runner.step(2);
  runner.keyUp(gm::vk_control);
  runner.keyUp(gm::vk_shift);
  EXPECT_EQ(shown(), "??askResaveAllChunks");
  messageResaveAllChunks();  // its yes
  EXPECT_EQ(shown(), "??resavingAllChunks");
  for (int i = 0; i < 200 && shown() != "??resaveAllChunksSuccessful"; ++i) runner.step();
  EXPECT_EQ(shown(), "??resaveAllChunksSuccessful");
  EXPECT_EQ(chunkHeader.levelName, "Open");
  for (const auto& [file, text] : files) EXPECT_EQ(slurp(file), text) << file;
  EXPECT_EQ(slurp(data_ / "backups" / "Tiles.zrlv"), "a backup");
  EXPECT_TRUE(exists("chunkthumbnails/Tiles.png"));
  EXPECT_FALSE(exists("resavetemp/Temp.zrlv"));
}

}  // namespace
}  // namespace morvick
