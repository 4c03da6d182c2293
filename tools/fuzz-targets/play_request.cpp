// The game's play-request reader over any request text, in a game folder
// whose editor folder holds a chunk, a link to a folder outside and a link
// to a file outside: whatever the request says, nothing outside is copied
// into the game and nothing outside changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/core/editor_link.h"
#include "game/core/test_support.h"
#include "platform/win32/message_box.h"
#include "tools/fuzz-targets/fuzz_support.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kSecret = "outside secret";

struct Setup {
  Setup() {
    win32::setHeadless(true);
    game = std::make_unique<zarn::testing::CoreFolder>();
    const auto& f = game->folder;
    f.write("lad/Morvick/levelpieces/a.zrlv", "chunk bytes");
    f.write("lad/outside/a.zrlv", kSecret);
    fs::create_directory_symlink(f.path() / "lad/outside", f.path() / "lad/Morvick/lp2");
    fs::create_symlink(f.path() / "lad/outside/a.zrlv", f.path() / "lad/Morvick/levelpieces/b.zrlv");
  }
  std::unique_ptr<zarn::testing::CoreFolder> game;
};

// The request file's name in the communication folder.
fs::path requestName(bool online) { return fs::path(online ? kPlayRequestOnline : kPlayRequest).filename(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  auto& game = *setup.game;
  const bool online = size > 0 && (data[0] & 1);
  fs::create_directories(game.game() / "tmx/test");
  fuzzing::writeInput(game.communication() / requestName(online), data, size);
  game.testPlatform().readEditorRequest(online ? kPlayRequestOnline : kPlayRequest, online);

  std::error_code ec;
  for (fs::recursive_directory_iterator it(game.game() / "tmx/test", ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec) && win32::testing::TestFolder::read(it->path()) == kSecret) std::abort();
  }
  if (win32::testing::TestFolder::read(game.folder.path() / "lad/outside/a.zrlv") != kSecret) std::abort();
  fs::remove_all(game.game() / "tmx", ec);
  fs::remove(game.communication() / requestName(false), ec);
  fs::remove(game.communication() / requestName(true), ec);
  return 0;
}
