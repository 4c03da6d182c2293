// The road of a play-test between the two programs: the editor (its whole
// program, run headless in this process) builds a chunk and asks for a
// play; the built game, run as a process of its own on a copy of its
// installed layout, answers through the same local-application-data folder.
// And the built editor program in its thumbnail batch mode.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_place_asset.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/obj_builder_global.h"
#include "editor/builder/start_end_points.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/library/game_link.h"
#include "editor/shell/startup.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/raster/image.h"

namespace morvick {
namespace {
namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The first catalogue asset of the theme's palette whose record has the key.
double paletteAsset(double category, const char* key) {
  const gm::Value palette = getCategoryAssetArray(category);
  for (const gm::Value& index : palette.elements()) {
    if (!index.isNumber()) continue;
    if (!key || recordHas(getAssetPropertiesMap(category, index), key)) return index.asReal();
  }
  return -1;
}

class PlayTestRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(ZARN_TEST_WORK) / "road-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    lad_ = root_ / "lad";
    data_ = lad_ / "Morvick";
    game_ = root_ / "game";
    fs::create_directories(data_);
    fs::create_directories(root_ / "docs");
    fs::create_directories(game_);
    // The game writes its log and "tmx/test/" into its own folder: a copy of
    // the installed layout, the program itself linked (it is large).
    for (const auto& entry : fs::directory_iterator(ZARN_GAME_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name == "editor" || name == "log.txt" || name == "netlog.txt") continue;
      std::error_code ec;
      if (name == "zarn") fs::create_hard_link(entry.path(), game_ / name, ec);
      if (name != "zarn" || ec)
        fs::copy(entry.path(), game_ / name,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    gm::setConsoleSink([](const std::string&) {});
    gm::setProgramFolder(ZARN_EDITOR_DIR);
    gm::setDataFolder(data_.string());
    put(data_ / "settings" / "Profile.ini", "[Profile]\r\nName=Ada\r\nIcon=3\r\n");
    put(data_ / "settings" / "Checks.ini", "[Checks]\r\nFirstTime=0\r\nFirstTimeEditor=0\r\n");
    registerEditorRooms();
    runner_ = std::make_unique<gm::Runner>();
    runner_->start();
    runner_->step(6);
    ASSERT_EQ(gm::room(), 1) << runner_->error();
  }
  void TearDown() override {
    runner_.reset();
    gm::room_clear_instances();
    gm::resetFolders();
    gm::setConsoleSink({});
    if (!HasFailure()) fs::remove_all(root_);
  }

  // What the new-chunk wizard chooses, then the builder room.
  void enterBuilder(const std::string& name) {
    selectedTheme = 4;  // "REVURAZA", whose window pieces hide the background tiles under them
    selectedPhase = 0;
    chunkWidth = 2;
    chunkHeight = 1;
    gm::room_goto(2);
    runner_->step(2);
    ASSERT_EQ(gm::room(), 2) << runner_->error();
    builder_ = gm::instance_find<objBuilderGlobal>(0);
    ASSERT_NE(builder_, nullptr);
    levelName = name;
  }

  // A small chunk: solid floors under the start and the end, background tiles
  // with an object over one of them, a platform and an enemy.
  void buildChunk() {
    const double solid = paletteAsset(0, "autotilable");
    const double back = paletteAsset(1, "isBackgroundTile");
    const double cover = paletteAsset(1, "hideBGTilesAbove");
    const double enemy = paletteAsset(2, nullptr);
    ASSERT_GE(solid, 0);
    ASSERT_GE(back, 0);
    ASSERT_GE(cover, 0);
    ASSERT_GE(enemy, 0);
    gm::with(*builder_, [&](gm::Instance&) {
      for (const gm::Value& r : {getStartPointNoBuildCoordinates(), getEndPointNoBuildCoordinates()}) {
        const double y = r.at(std::size_t{3}).asReal() + 2 * tileHeight;
        for (double x = r.at(std::size_t{0}).asReal() - 64; x < r.at(std::size_t{2}).asReal() + 64;
             x += tileWidth)
          if (x >= 0) builderPlaceAsset(x, y, 0, solid);
      }
      for (double x = 320; x < 384; x += 16)
        for (double y = 64; y < 128; y += 16) builderPlaceAsset(x, y, 1, back);
      EXPECT_NE(builderPlaceAsset(352, 112, 1, cover), gm::noone);
      EXPECT_NE(builderPlaceAsset(448, 96, 3, 9), gm::noone);  // a linear platform
      EXPECT_NE(builderPlaceAsset(560, 128, 2, enemy), gm::noone);
    });
    runner_->step(3);  // the objects take their records, the tiles their pieces
  }

  // Plays the chunk from the builder: the save alarm, then the request.
  void play() {
    gm::with(*builder_, [](gm::Instance&) { builderAttemptPlay(); });
    runner_->step(36);
  }

  // Runs the game for that many frames; its exit code. Its input script
  // leaves the title and starts to play, where it looks for requests every
  // 500 ms of its clock: the first look comes some 100 frames in, the next 30
  // frames later.
  int runGame(int frames) {
    put(root_ / "script.txt", "5 key 30 down\n6 key 30 up\n65 key 57 down\n66 key 57 up\n");
    const std::string command = "cd " + quoted(game_) + " && LOCALAPPDATA=" + quoted(lad_) +
                                " XDG_DOCUMENTS_DIR=" + quoted(root_ / "docs") +
                                " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./zarn --headless --frames " +
                                std::to_string(frames) + " --input-script " + quoted(root_ / "script.txt") +
                                " >" + quoted(root_ / "game-out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The builder's message, its wrapped lines joined again.
  static std::string shown() {
    std::string s;
    gm::with<objMessageBox>([&](objMessageBox& box) { s = box.message; });
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
  }
  // The game's log lines from the first that starts with `from` on.
  std::vector<std::string> gameLogFrom(const std::string& from) const {
    std::istringstream in(slurp(game_ / "log.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      const std::size_t bar = line.find(" | ");
      const std::string text = bar == std::string::npos ? line : line.substr(bar + 3);
      if (lines.empty() && !text.starts_with(from)) continue;
      lines.push_back(text);
    }
    return lines;
  }
  // The test level the game started: its first room is the copied chunk, in
  // the theme the request named.
  void expectTestLevelOf(const std::string& copy, int theme) const {
    const std::vector<std::string> level = gameLogFrom("LOADLEVEL: 1");
    ASSERT_FALSE(level.empty()) << "no test level started";
    const auto room = std::find_if(level.begin(), level.end(),
                                   [](const std::string& l) { return l.starts_with("roomload: "); });
    ASSERT_NE(room, level.end());
    EXPECT_EQ(*room, "roomload: theme:" + std::to_string(theme) + " cid:3 did:0 name:tmx/test/" + copy);
    EXPECT_NE(std::find(room, level.end(), "load room finished"), level.end());
  }
  bool communicationEmpty() const {
    return !fs::exists(data_ / "communication") || fs::is_empty(data_ / "communication");
  }

  fs::path root_, lad_, data_, game_;
  std::unique_ptr<gm::Runner> runner_;
  objBuilderGlobal* builder_ = nullptr;
};

// The whole road, up to the game's test level whose first room is the chunk;
// beside it a request out of the editor's folder (by an absolute path to a
// chunk file that exists), which the game answers "filenotfound" and deletes
// unread at its next look.
TEST_F(PlayTestRoad, AChunkBuiltInTheEditorIsPlayedInTheGame) {
  enterBuilder("Road");
  buildChunk();
  put(data_ / "backups" / "Road.zrlv", "an older backup");
  play();
  const fs::path chunk = data_ / "levelpieces" / "Road.zrlv";
  ASSERT_TRUE(fs::exists(chunk));
  const std::string text = slurp(chunk);
  EXPECT_NE(text.find("\"hidden\": 1.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"coll\": \"s\""), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(data_ / "chunkthumbnails" / "Road.png"));
  EXPECT_FALSE(fs::exists(data_ / "backups" / "Road.zrlv"));
  EXPECT_EQ(slurp(data_ / "communication" / "ed_play.comm"), "levelpieces/Road.zrlv\r\nREVURAZA");
  EXPECT_EQ(shown(), getTranslation("communicatingWithGame"));
  put(lad_ / "outside.zrlv", text);
  put(data_ / "communication" / "ed_play_online.comm", (lad_ / "outside.zrlv").string() + "\r\nREVURAZA");

  ASSERT_EQ(runGame(140), 0) << slurp(root_ / "game-out.txt");
  EXPECT_EQ(slurp(data_ / "communication" / "game_playresponse.comm"), "loadsuccess");
  EXPECT_FALSE(fs::exists(data_ / "communication" / "ed_play.comm"));
  EXPECT_EQ(slurp(game_ / "tmx" / "test" / "Road.zrlv"), text);
  EXPECT_EQ(slurp(data_ / "communication" / "game_play_online.comm"), "filenotfound");
  EXPECT_FALSE(fs::exists(data_ / "communication" / "ed_play_online.comm"));
  EXPECT_FALSE(fs::exists(game_ / "tmx" / "test" / "outside.zrlv"));
  expectTestLevelOf("Road.zrlv", 6);

  runner_->step();
  EXPECT_EQ(shown(), getTranslation("playSuccessful"));
  EXPECT_FALSE(builder_->communicating);
  EXPECT_TRUE(communicationEmpty());
}

// The rows where the road ends early, each with the editor's message and an
// emptied folder.
TEST_F(PlayTestRoad, EachFailureEndsWithTheEditorsMessageAndAnEmptyFolder) {
  enterBuilder("Road");
  buildChunk();
  // A name that would lead out of the editor's folders is refused before anything is written.
  for (const char* name : {"../Road", "a/b", "a\\b"}) {
    levelName = name;
    play();
    EXPECT_EQ(shown(), getTranslation("chunkNameNotAllowed")) << name;
    EXPECT_FALSE(builder_->communicating);
    EXPECT_TRUE(communicationEmpty());
    destroyMessage();
  }
  EXPECT_FALSE(fs::exists(lad_ / "Road.zrlv"));
  EXPECT_FALSE(fs::exists(data_ / "Road.zrlv"));
  EXPECT_FALSE(builder_->playLevelAfterSaving);

  // No game: the editor gives up after 600 steps and empties the folder.
  levelName = "Road";
  play();
  ASSERT_TRUE(fs::exists(data_ / "communication" / "ed_play.comm"));
  runner_->step(599 - static_cast<long>(builder_->communicatingTimeoutTimer));  // the play's last step waited
  EXPECT_TRUE(builder_->communicating);
  runner_->step();
  EXPECT_EQ(shown(), getTranslation("cantCommunicate"));
  EXPECT_TRUE(communicationEmpty());
  destroyMessage();

  // In one look of the game: the builder's request names a chunk that is
  // gone ("filenotfound"), and an online request names one that is there
  // while the game's test folder cannot be written ("filecopyfailed").
  play();
  ASSERT_TRUE(builder_->communicating);
  put(data_ / "downloadedchunks" / "Road.zrlv", slurp(data_ / "levelpieces" / "Road.zrlv"));
  fs::remove(data_ / "levelpieces" / "Road.zrlv");
  put(data_ / "communication" / "ed_play_online.comm", "downloadedchunks/Road.zrlv\r\nREVURAZA");
  fs::remove_all(game_ / "tmx" / "test");
  put(game_ / "tmx" / "test", "a file where the folder should be");
  ASSERT_EQ(runGame(110), 0) << slurp(root_ / "game-out.txt");
  EXPECT_EQ(slurp(data_ / "communication" / "game_playresponse.comm"), "filenotfound");
  EXPECT_EQ(slurp(data_ / "communication" / "game_play_online.comm"), "filecopyfailed");
  EXPECT_FALSE(fs::exists(data_ / "communication" / "ed_play.comm"));
  EXPECT_FALSE(fs::exists(data_ / "communication" / "ed_play_online.comm"));
  EXPECT_TRUE(gameLogFrom("LOADLEVEL: 1").empty());  // neither starts a test level
  runner_->step();
  EXPECT_EQ(shown(), getTranslation("playFileNotFound"));
  EXPECT_TRUE(communicationEmpty());
  destroyMessage();
  // The builder's own answer for a copy that failed.
  levelName = "Road";
  play();
  put(data_ / "communication" / "game_playresponse.comm", "filecopyfailed");
  runner_->step();
  EXPECT_EQ(shown(), getTranslation("playCannotCopyFile"));
  EXPECT_TRUE(communicationEmpty());
}

// A chunk named with a character beyond 255 goes by its ASCII-named copy;
// beside it a request with a ".." part, which the game answers
// "filenotfound" and deletes unread.
TEST_F(PlayTestRoad, ANonAsciiNameTravelsAsTheAsciiNamedCopy) {
  enterBuilder("\xE6\xB4\x9E Road");
  buildChunk();
  play();
  const fs::path chunk = data_ / "levelpieces" / "\xE6\xB4\x9E Road.zrlv";
  ASSERT_TRUE(fs::exists(chunk));
  EXPECT_EQ(slurp(data_ / "asciilevelpieces" / "nonasciichunk.zrlv"), slurp(chunk));
  EXPECT_EQ(slurp(data_ / "communication" / "ed_play.comm"),
            "asciilevelpieces/nonasciichunk.zrlv\r\nREVURAZA");
  put(lad_ / "outside.zrlv", slurp(chunk));
  put(data_ / "communication" / "ed_play_online.comm", "../outside.zrlv\r\nREVURAZA");
  ASSERT_EQ(runGame(140), 0) << slurp(root_ / "game-out.txt");
  EXPECT_EQ(slurp(data_ / "communication" / "game_playresponse.comm"), "loadsuccess");
  EXPECT_EQ(slurp(game_ / "tmx" / "test" / "nonasciichunk.zrlv"), slurp(chunk));
  EXPECT_EQ(slurp(data_ / "communication" / "game_play_online.comm"), "filenotfound");
  EXPECT_FALSE(fs::exists(data_ / "communication" / "ed_play_online.comm"));
  EXPECT_FALSE(fs::exists(game_ / "tmx" / "test" / "outside.zrlv"));
  expectTestLevelOf("nonasciichunk.zrlv", 6);
  runner_->step();
  EXPECT_EQ(shown(), getTranslation("playSuccessful"));
  EXPECT_TRUE(communicationEmpty());
}

// The built editor in its batch mode: it renders the server chunks until it
// is stopped, here after a number of frames.
TEST(ThumbnailBatchMode, TheProgramRendersTheServerChunksItCanClaim) {
  std::string pattern = (fs::path(ZARN_TEST_WORK) / "batch-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern, data = root / "Morvick";
  put(data / ".enable_batch_mode", "");
  const std::string chunk = slurp(fs::path(ZARN_SOURCE_DIR) / "testdata" / "chunks" / "tiles.zrlv");
  put(data / "serverchunks" / "a.zrlv", chunk);
  put(data / "serverchunks" / "b.zrlv", "not a chunk");
  put(data / "serverchunks" / "c.zrlv", chunk);
  put(data / "serverchunks" / "c.zrlv.old.lock", "Locked");  // left by another run: c is never taken
  put(data / "serverchunks" / "notes.txt", "not a chunk file");
  const std::string command = "LOCALAPPDATA=" + quoted(root) + " HOSTNAME=w7 SDL_VIDEODRIVER=dummy " +
                              "SDL_AUDIODRIVER=dummy " + quoted(MORVICK_PROGRAM) +
                              " --headless --frames 120 >" + quoted(root / "out.txt") + " 2>" +
                              quoted(root / "err.txt");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << slurp(root / "err.txt");
  EXPECT_EQ(slurp(root / "err.txt"), "");
  EXPECT_EQ(slurp(data / "it_works"), "It sure does!");
  const std::string png = slurp(data / "serverthumbnails" / "a.zrlv.png");
  auto picture = raster::decode_image({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 532);
  EXPECT_EQ(picture->height(), 298);
  EXPECT_FALSE(slurp(data / "serverthumbnails" / "b.zrlv.error").empty());
  EXPECT_FALSE(fs::exists(data / "serverthumbnails" / "b.zrlv.png"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(data / "serverchunks"))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"c.zrlv", "c.zrlv.old.lock", "notes.txt"}));
  EXPECT_FALSE(fs::exists(data / "serverthumbnails" / "c.zrlv.png"));
  if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

}  // namespace
}  // namespace morvick
