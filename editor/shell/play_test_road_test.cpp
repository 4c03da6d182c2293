// The road of a play-test between the two programs: the editor (its whole
// program, run headless in this process, or the installed one the game
// starts, driven by its input script) builds a chunk and asks for a play;
// the built game, run as a process of its own on a copy of its installed
// layout, answers through the same local-application-data folder. And the
// built editor program in its thumbnail batch mode.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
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
#include "editor/common/chunk_format.h"
#include "editor/library/game_link.h"
#include "editor/shell/startup.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/raster/image.h"

extern char** environ;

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

// A level object or an enemy that a chunk entry ("cat:id") made in the
// game's room: 'o' or 'e', and where, in the room's tile units (x from the
// left, y up from the bottom).
struct Placed {
  std::string what;
  char kind;
  double x, y;
  bool operator==(const Placed&) const = default;
};
void PrintTo(const Placed& p, std::ostream* out) {
  *out << p.what << '=' << p.kind << '@' << p.x << ',' << p.y;
}

// The level objects and enemies of a saved chunk where the game must place
// them, read from the file itself: a cell is the pixel position over 16,
// its row counted up from the room's bottom (in every theme but the first,
// one row higher); a plain object's box has its top left corner at the left
// edge of the cell before and at the cell's row, a plain enemy spawns on the
// middle of its cell's bottom edge, a row lower.
std::vector<Placed> expectedPlacements(const std::string& file) {
  const double root = gm::json_decode(file);
  const double list = gm::ds_map_find_value(root, chunkformat::kDocumentKey).asReal();
  const int height = static_cast<int>(
      gm::ds_map_find_value(gm::ds_list_find_value(list, 0).asReal(), chunkformat::kHeader.chunkHeight.name)
          .asReal());
  std::vector<Placed> placed;
  for (double i = 1; i < gm::ds_list_size(list); ++i) {
    const double entry = gm::ds_list_find_value(list, i).asReal();
    const std::string cat = gm::ds_map_find_value(entry, chunkformat::kEntry.cat.name).asString();
    if (cat != chunkformat::kCategory.object && cat != chunkformat::kCategory.enemy) continue;
    const int column =
        static_cast<int>(gm::ds_map_find_value(entry, chunkformat::kEntry.x.name).asReal()) / 16;
    const int row = height * 24 -
                    static_cast<int>(gm::ds_map_find_value(entry, chunkformat::kEntry.y.name).asReal()) / 16 +
                    1;
    const std::string what = cat + ":" + gm::ds_map_find_value(entry, chunkformat::kEntry.id.name).asString();
    if (cat == chunkformat::kCategory.object)
      placed.push_back({what, 'o', column - 1.0, double(row)});
    else
      placed.push_back({what, 'e', column + 0.5, row - 1.0});
  }
  gm::ds_map_destroy(root);
  return placed;
}

// The level objects and enemies of the game's "placed" line of a chunk
// ("placed NAME cat:id=oN@x,y cat:id=eN@x,y ..."), the tiles' collision
// boxes left out.
std::vector<Placed> recordedPlacements(const std::string& line) {
  std::vector<Placed> placed;
  std::istringstream in(line);
  std::string word;
  in >> word >> word;  // "placed", the chunk's name
  while (in >> word) {
    const std::size_t equals = word.rfind('='), at = word.rfind('@'), comma = word.rfind(',');
    if (equals == std::string::npos || at == std::string::npos || comma == std::string::npos ||
        !(equals < at && at < comma) || equals + 1 >= word.size())
      continue;
    const std::string what = word.substr(0, equals);
    if (!what.starts_with(std::string(chunkformat::kCategory.object) + ":") &&
        !what.starts_with(std::string(chunkformat::kCategory.enemy) + ":"))
      continue;
    placed.push_back({what, word[equals + 1], std::atof(word.substr(at + 1, comma - at - 1).c_str()),
                      std::atof(word.substr(comma + 1).c_str())});
  }
  return placed;
}

// The line of the game's room record that starts with the word and names the chunk.
std::string recordLineOf(const fs::path& record, const std::string& word, const std::string& chunk) {
  std::istringstream in(slurp(record));
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(word + " " + chunk + " ") || line == word + " " + chunk) return line;
  return {};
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
    themeCatalogue.selectedTheme = 4;  // "REVURAZA", whose window pieces hide the background tiles under them
    themeCatalogue.selectedPhase = 0;
    chunkHeader.chunkWidth = 2;
    chunkHeader.chunkHeight = 1;
    gm::room_goto(2);
    runner_->step(2);
    ASSERT_EQ(gm::room(), 2) << runner_->error();
    builder_ = gm::instance_find<objBuilderGlobal>(0);
    ASSERT_NE(builder_, nullptr);
    chunkHeader.levelName = name;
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
        const double y = r.at(std::size_t{3}).asReal() + 2 * assetCatalogue.tileHeight;
        for (double x = r.at(std::size_t{0}).asReal() - 64; x < r.at(std::size_t{2}).asReal() + 64;
             x += assetCatalogue.tileWidth)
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
                                " --room-record " + quoted(root_ / "rooms.txt") + " >" +
                                quoted(root_ / "game-out.txt") + " 2>&1";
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
  // The chunk's platform and enemy, each of its kind where the file puts it.
  const std::vector<Placed> placed = expectedPlacements(text);
  ASSERT_EQ(placed.size(), 2u) << text;
  EXPECT_EQ(placed[0].what, "o:LINPLAT");
  EXPECT_EQ(placed[1].kind, 'e');
  EXPECT_EQ(recordedPlacements(recordLineOf(root_ / "rooms.txt", "placed", "tmx/test/Road.zrlv")), placed)
      << slurp(root_ / "rooms.txt");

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
    chunkHeader.levelName = name;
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
  chunkHeader.levelName = "Road";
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
  chunkHeader.levelName = "Road";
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

// Watches folders for the files the programs write, so that a test waits on
// those events themselves: each wake-up comes from a change in a watched
// folder or from the end of the watched process, never from a clock. What is
// waited for is read from the files as they stand after each wake-up, never
// from the events: a file the programs write and delete within a frame may be
// gone before a loaded test process reads its events.
class FolderWatch {
 public:
  FolderWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
    if (pidfd_ >= 0) ::close(pidfd_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool ready() const { return fd_ >= 0; }
  // A folder whose changes wake the wait.
  void add(const fs::path& folder) {
    const int wd = ::inotify_add_watch(
        fd_, folder.c_str(),
        IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE | IN_DELETE_SELF | IN_MODIFY);
    if (wd >= 0) folders_[wd] = folder;
  }
  // A folder that may be deleted and made again: watched again once it is.
  void addAgainWhenMade(const fs::path& folder) { rewatch_.push_back(folder); }
  // Its end wakes the wait too, and ends it.
  void watchProcess(pid_t pid) { pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

  // Waits until `done` holds, the watched process has ended or the bound has
  // passed; whether `done` holds. `done` is asked after the watches are
  // renewed, so a change made before a folder was watched again is seen.
  template <typename Done>
  bool waitFor(Done done, std::chrono::seconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    for (;;) {
      drain();
      if (done()) return true;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd fds[2] = {{fd_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
      const int n = ::poll(fds, pidfd_ >= 0 ? 2 : 1, static_cast<int>(left.count()));
      if (n > 0 && pidfd_ >= 0 && (fds[1].revents & POLLIN)) {
        drain();
        return done();
      }
    }
  }

 private:
  void drain() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) return;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        const auto folder = folders_.find(e->wd);
        if (folder == folders_.end() || e->len == 0) continue;
        // A folder made again (the editor's start-up remakes its
        // communication folder) is watched again.
        if ((e->mask & IN_CREATE) && (e->mask & IN_ISDIR)) {
          const fs::path made = folder->second / e->name;
          for (const fs::path& f : rewatch_)
            if (f == made) add(made);
        }
      }
    }
  }

  int fd_ = -1;
  int pidfd_ = -1;
  std::map<int, fs::path> folders_;
  std::vector<fs::path> rewatch_;
};

// How long a step of the road may take on a loaded machine: the game starts,
// the editor it starts comes up and builds the chunk, the test level loads.
constexpr std::chrono::seconds kRoadStepBound{180};

// The editor's input script: what a person does with keys and the mouse,
// frame by frame, from the editor's start. From its main menu "Create chunk"
// (the first button, Enter); in the new-chunk wizard the theme REVURAZA,
// the size 1 x 1, the name "Road", then "Create"; in the builder solid tiles
// under the start and the end area and in the middle, and an enemy, then
// Ctrl+P.
std::string editorScript() {
  std::ostringstream s;
  long f = 80;
  const auto press = [&](int vk) {
    s << f << " key " << vk << " down\n" << f + 2 << " key " << vk << " up\n";
    f += 6;
  };
  const auto click = [&](int x, int y) {
    s << f << " mouse " << x << ' ' << y << '\n' << f + 2 << " mouse " << x << ' ' << y << '\n';
    s << f + 4 << " button 1 down\n" << f + 6 << " button 1 up\n";
    f += 10;
  };
  const auto ctrl = [&](char key) {
    s << f << " key 17 down\n" << f + 1 << " key " << int(key) << " down\n";
    s << f + 3 << " key " << int(key) << " up\n" << f + 4 << " key 17 up\n";
    f += 10;
  };
  press(gm::vk_enter);
  f = 220;  // the wizard has opened
  // To the theme list and down to REVURAZA, chosen; on to the size grid,
  // four columns left to 1 x 1, chosen; left again to the name field.
  for (int vk : {gm::vk_right, gm::vk_down, gm::vk_down, gm::vk_down, gm::vk_down, gm::vk_enter, gm::vk_down,
                 gm::vk_down, gm::vk_left, gm::vk_left, gm::vk_left, gm::vk_left, gm::vk_enter, gm::vk_left})
    press(vk);
  for (char c : std::string("Road")) {
    const int vk = std::toupper(static_cast<unsigned char>(c));
    s << f << " key " << vk << " down\n" << f << " text " << c << '\n' << f + 1 << " key " << vk << " up\n";
    f += 3;
  }
  press(gm::vk_down);  // the create button
  press(gm::vk_enter);
  f = 420;  // the builder has opened, its view on the whole 1 x 1 chunk at zoom 2
  // The floors under the start and the end area, at the chunk's edges, and
  // one in the middle, with the brush.
  for (int x : {144, 176, 1040, 1072, 560, 624}) click(x, 528);
  ctrl('3');  // the enemies
  click(600, 400);
  ctrl('P');
  return s.str();
}

// The road as a person takes it, from the game: a save whose tutorial is
// complete shows the main menu's editor row; its command starts the
// installed editor from "editor/" below the game's folder and opens the
// page that waits for it. That editor, driven by its input script, builds
// and saves a chunk and asks for a play; the game answers and builds a test
// level whose room holds the chunk's tiles and enemy.
class GameMenuRoad : public PlayTestRoad {
 protected:
  void SetUp() override {
    PlayTestRoad::SetUp();
    if (HasFatalFailure()) return;
    // The installed editor below the game's copy, its program linked.
    for (const auto& entry : fs::directory_iterator(ZARN_EDITOR_DIR)) {
      const fs::path to = game_ / "editor" / entry.path().filename();
      fs::create_directories(to.parent_path());
      std::error_code ec;
      if (entry.path().filename() == "morvick") fs::create_hard_link(entry.path(), to, ec);
      if (entry.path().filename() != "morvick" || ec)
        fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The unlock save of a player who has played the tutorial through:
    // version 4, the first-run (tutorial) byte set, nothing else.
    std::string save(1794, '\0');
    save[3] = 4;
    save[36] = 1;
    put(root_ / "docs" / "Zarn" / "Zarnv001.sav", save);
    put(root_ / "editor-script.txt", editorScript());
  }
  void TearDown() override {
    stopGame();
    PlayTestRoad::TearDown();
  }

  // Its own process namespace hides the editors that other programs run on
  // this machine from the game's process search.
  static bool namespaceAvailable() {
    return std::system("unshare -r -p -f --mount-proc true >/dev/null 2>&1") == 0;
  }

  // Starts the game, which plays the script; it runs until stopped. The
  // editor it starts inherits its environment, and with it its input script.
  void startGame(const std::string& script, bool isolated) {
    put(root_ / "script.txt", script);
    const std::string command = "cd " + quoted(game_) + " && exec env LOCALAPPDATA=" + quoted(lad_) +
                                " XDG_DOCUMENTS_DIR=" + quoted(root_ / "docs") +
                                " MORVICK_INPUT_SCRIPT=" + quoted(root_ / "editor-script.txt") +
                                " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                (isolated ? "unshare -r -p -f --mount-proc --kill-child " : "") +
                                "./zarn --headless --frames 1000000 --input-script " +
                                quoted(root_ / "script.txt") + " --menu-record " +
                                quoted(root_ / "menu.txt") + " --room-record " + quoted(root_ / "rooms.txt") +
                                " >" + quoted(root_ / "game-out.txt") + " 2>&1";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    ASSERT_EQ(posix_spawn(&game_pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  }
  void stopGame() {
    if (const pid_t editor = editorProcess(); editor > 0) ::kill(editor, SIGKILL);
    if (game_pid_ > 0) {
      ::kill(game_pid_, SIGKILL);
      ::waitpid(game_pid_, nullptr, 0);
      game_pid_ = -1;
    }
  }

  // The process of the editor program of the game's copy, or 0.
  pid_t editorProcess() const {
    std::error_code ec;
    const fs::path program = fs::weakly_canonical(game_ / "editor" / "morvick", ec);
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      const std::string id = entry.path().filename().string();
      if (id.empty() || !std::all_of(id.begin(), id.end(), ::isdigit)) continue;
      std::error_code linkError;
      if (fs::read_symlink(entry.path() / "exe", linkError) == program) return std::atoi(id.c_str());
    }
    return 0;
  }
  static bool anyOtherEditor() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      std::error_code linkError;
      if (fs::read_symlink(entry.path() / "exe", linkError).filename() == "morvick") return true;
    }
    return false;
  }

  std::string roomLineOf(const std::string& chunk) const {
    std::istringstream in(slurp(root_ / "rooms.txt"));
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("room " + chunk + " ")) return line;
    return {};
  }
  // The game's record of the answers it gave to the editor's play requests:
  // each request as the game read it, and the answer it wrote. The files
  // themselves live only until the other program has read them.
  std::vector<std::string> answerLines() const {
    std::vector<std::string> lines;
    std::istringstream in(slurp(root_ / "rooms.txt"));
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("answer ")) lines.push_back(line);
    return lines;
  }

  pid_t game_pid_ = -1;
};

// What each kind of entry ("cat:id") of a saved chunk must make in the
// game's room, and how many of it: a covered (hidden) tile nothing, an enemy
// an enemy, a level object a level object, any other tile a drawn tile or a
// piece of its own ("+").
std::map<std::string, int> expectedRoomEntries(const std::string& file) {
  const double root = gm::json_decode(file);
  std::map<std::string, int> made;
  const double list = gm::ds_map_find_value(root, "Data").asReal();
  for (double i = 1; i < gm::ds_list_size(list); ++i) {
    const double entry = gm::ds_list_find_value(list, i).asReal();
    const std::string cat = gm::ds_map_find_value(entry, "cat").asString();
    const gm::Value hidden = gm::ds_map_find_value(entry, "hidden");
    std::string kind = cat == "e" ? "e" : cat == "o" ? "o" : "+";
    if (kind == "+" && hidden.isNumber() && hidden.asReal() >= 1) kind = "-";
    ++made[cat + ":" + gm::ds_map_find_value(entry, "id").asString() + "=" + kind];
  }
  gm::ds_map_destroy(root);
  return made;
}

// The room record's line of a chunk in the same form.
std::map<std::string, int> recordedRoomEntries(const std::string& line) {
  std::map<std::string, int> made;
  std::istringstream in(line);
  std::string word;
  in >> word >> word;  // "room", the chunk's name
  while (in >> word) {
    const std::size_t equals = word.rfind('='), times = word.rfind('x');
    if (equals == std::string::npos || times == std::string::npos || times < equals) continue;
    const std::string what = word.substr(0, equals);
    char kind = word[equals + 1];
    const bool tile =
        what.starts_with("b:") || what.starts_with("t:") || what.starts_with("f:") || what.starts_with("m:");
    if (tile && (kind == 't' || kind == 'o')) kind = '+';
    made[what + "=" + kind] += std::atoi(word.c_str() + times + 1);
  }
  return made;
}

TEST_F(GameMenuRoad, TheMenusEditorRowStartsTheEditorThatBuildsAndPlaysTheChunk) {
  const bool isolated = namespaceAvailable();
  if (!isolated && anyOtherEditor())
    GTEST_SKIP() << "another morvick program runs on this machine and unshare cannot give the game a process "
                    "namespace of its own: the game would take that editor for its own and start none";
  FolderWatch watch;
  ASSERT_TRUE(watch.ready()) << "no inotify";
  watch.add(root_);
  watch.add(data_);
  // The editor's start-up empties (and makes again) the communication
  // folder: a file there tells when the started editor has gone so far.
  put(data_ / "communication" / "started.txt", "until the editor starts");
  watch.add(data_ / "communication");
  watch.addAgainWhenMade(data_ / "communication");
  // A key leaves the title; on the main menu the selection goes down past
  // "Play", the settings and the tutorial to the editor row, which is chosen.
  startGame(
      "5 key 30 down\n6 key 30 up\n65 key 208 down\n66 key 208 up\n70 key 208 down\n71 key 208 up\n"
      "75 key 208 down\n76 key 208 up\n80 key 57 down\n81 key 57 up\n",
      isolated);
  ASSERT_GT(game_pid_, 0);
  watch.watchProcess(game_pid_);
  const auto menuSays = [&](const char* what) {
    return slurp(root_ / "menu.txt").find(what) != std::string::npos;
  };
  ASSERT_TRUE(watch.waitFor([&] { return menuSays(" command 123 "); }, kRoadStepBound))
      << slurp(root_ / "game-out.txt") << slurp(root_ / "menu.txt");
  ASSERT_TRUE(watch.waitFor([&] { return menuSays(" page 159 "); }, kRoadStepBound))
      << "the game does not wait for the editor";
  ASSERT_TRUE(
      watch.waitFor([&] { return !fs::exists(data_ / "communication" / "started.txt"); }, kRoadStepBound))
      << "the started editor did not come up";
  const pid_t editor = editorProcess();
  ASSERT_GT(editor, 0) << "the editor program did not start";
  EXPECT_EQ(fs::read_symlink(fs::path("/proc") / std::to_string(editor) / "cwd"),
            fs::weakly_canonical(game_ / "editor"));

  // The editor saves the chunk and asks for a play; the game answers and
  // builds the test level of it.
  const fs::path chunk = data_ / "levelpieces" / "Road.zrlv";
  ASSERT_TRUE(watch.waitFor([&] { return !roomLineOf("tmx/test/Road.zrlv").empty(); }, kRoadStepBound))
      << slurp(root_ / "rooms.txt") << slurp(root_ / "game-out.txt");
  // The room's placements follow its line.
  ASSERT_TRUE(watch.waitFor(
      [&] { return !recordLineOf(root_ / "rooms.txt", "placed", "tmx/test/Road.zrlv").empty(); },
      kRoadStepBound))
      << slurp(root_ / "rooms.txt");
  // The one request the editor wrote, as the game read it, and its answer.
  EXPECT_EQ(answerLines(),
            std::vector<std::string>{"answer game_playresponse.comm loadsuccess written request "
                                     "ed_play.comm \"levelpieces/Road.zrlv\\r\\nREVURAZA\""});
  // The editor has read the answer and emptied the folder.
  EXPECT_TRUE(watch.waitFor([&] { return communicationEmpty(); }, kRoadStepBound));

  const std::string file = slurp(chunk);
  ASSERT_FALSE(file.empty()) << "the editor saved no chunk";
  EXPECT_EQ(slurp(game_ / "tmx" / "test" / "Road.zrlv"), file);
  const std::string room = roomLineOf("tmx/test/Road.zrlv");
  const std::map<std::string, int> expected = expectedRoomEntries(file);
  EXPECT_EQ(recordedRoomEntries(room), expected) << room;
  // The chunk's solid floors and its enemy are among them.
  const auto count = [&](const std::string& prefix, const std::string& kind) {
    int n = 0;
    for (const auto& [what, k] : expected)
      if (what.starts_with(prefix) && what.ends_with(kind)) n += k;
    return n;
  };
  EXPECT_GE(count("t:", "=+"), 1) << file;
  EXPECT_EQ(count("e:", "=e"), 1) << file;
  // The enemy where the file puts it.
  const std::vector<Placed> placed = expectedPlacements(file);
  ASSERT_EQ(placed.size(), 1u) << file;
  EXPECT_EQ(placed[0].kind, 'e');
  EXPECT_EQ(recordedPlacements(recordLineOf(root_ / "rooms.txt", "placed", "tmx/test/Road.zrlv")), placed)
      << slurp(root_ / "rooms.txt");
  EXPECT_GT(editorProcess(), 0) << "the editor is still open";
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
