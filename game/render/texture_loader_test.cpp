/*
 * Runs the loader with its real worker thread against small files written by each test, with the
 * test thread acting as the main thread. Most tests request textures, call drain until the count
 * of loads reaches zero, and then look at the device texture or the loaded flag. Others check the
 * worker's priority, the limit on decoded jobs and the log lines. Pixel colours encode position
 * and file number, so a mixed-up job shows as a wrong colour.
 */
#include "game/render/texture_loader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/render/render_context.h"
#include "game/render/test_support.h"
#include "game/render/texture.h"
#include "platform/d3d9/device.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/win32/files.h"

namespace {

using render_testing::RenderFolder;
using zarn::testing::LogCapture;

class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    rc = &game.testPlatform().useContext();
    std::filesystem::create_directories("img");
    std::filesystem::create_directories("fonts");
  }
  // A w x h picture whose pixel (x, y) is (x, y, seed, 255).
  static void writePicture(const std::string& path, int w, int h, int seed) {
    raster::Image image(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.at(x, y) = raster::rgba(std::uint8_t(x), std::uint8_t(y), std::uint8_t(seed));
    // A fatal assertion in a helper leaves the helper and not the test, so the test body goes on
    // after a failure here.
    ASSERT_TRUE(raster::save_png(image, path));
  }
  // Uploads until nothing is loading (the worker decodes meanwhile).
  void drain(TextureLoader& loader) {
    // The pass limit, at 1 ms or more each, turns a stuck worker into a failed assertion after
    // about a minute instead of an endless test.
    for (int i = 0; i < 60000 && loader.loadingCount > 0; ++i) {
      loader.uploadFinished();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(loader.loadingCount, 0);
  }
  static const d3d9::Texture& device(const std::shared_ptr<Texture>& t) {
    // The device texture must exist, so this is for textures whose load is expected to succeed,
    // after drain.
    return *static_cast<Texture_DX9&>(*t).deviceTexture();
  }
  RenderFolder game;
  RenderContext_DX9* rc = nullptr;
};

TEST_F(Loader, HundredsOfImagesAreDecodedOnTheWorkerAndCreatedOnTheMainThread) {
  constexpr int kCount = 300;
  // Sizes differ between neighbours: file 7 is 3 + 2 = 5 wide and 2 + 1 = 3 high, with (4, 2, 7)
  // in its last pixel. From file 256 on the seed wraps, so 299 is stored as 43, and the check
  // below wraps in the same way.
  for (int i = 0; i < kCount; ++i)
    writePicture("img/p" + std::to_string(i) + ".png", 3 + i % 5, 2 + i % 3, i);
  TextureLoader loader(rc);
  std::vector<std::shared_ptr<Texture>> textures(kCount);
  for (int i = 0; i < kCount; ++i)
    loader.requestTexture(textures[i], "img\\p" + std::to_string(i) + ".png", 0, false);
  // This is exact even though the worker is already running, because the count falls in
  // uploadFinished alone.
  EXPECT_EQ(loader.loadingCount, kCount);
  drain(loader);
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(textures[i]->isLoaded());
    int w = 0, h = 0;
    textures[i]->getSize(w, h);
    ASSERT_EQ(w, 3 + i % 5);
    ASSERT_EQ(h, 2 + i % 3);
    EXPECT_EQ(device(textures[i]).image(0).at(w - 1, h - 1),
              raster::rgba(std::uint8_t(w - 1), std::uint8_t(h - 1), std::uint8_t(i)));
    // Decoding happens on the worker, but the device texture must come from the thread that calls
    // uploadFinished.
    EXPECT_EQ(static_cast<Texture_DX9&>(*textures[i]).madeOn(), std::this_thread::get_id());
  }
}

// The worker decodes a step below the game's own priority, as the system
// sees it: the thread's nice value is one above the thread that made it.
TEST_F(Loader, TheWorkerRunsBelowTheGamesPriority) {
  writePicture("img/p.png", 3, 2, 1);
  TextureLoader loader(rc);
  std::shared_ptr<Texture> t;
  loader.requestTexture(t, "img\\p.png", 0, false);
  // A finished load proves that the worker is past its setpriority call, which it makes before
  // taking the first job.
  drain(loader);  // the worker has run
  errno = 0;
  const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  ASSERT_EQ(errno, 0);
  int workers = 0;
  // Linux lists each thread of the process as a directory named by its thread id, and that id is
  // what getpriority takes below.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (!name.starts_with("TextureLoad")) continue;  // the name as the system cuts it
    ++workers;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(std::stoi(task.path().filename().string())));
    ASSERT_EQ(errno, 0);
    // The system caps nice values at 19, so a test process already at 19 has a worker at 19 as
    // well.
    EXPECT_EQ(nice, std::min(own + 1, 19));
  }
  EXPECT_EQ(workers, 1);
}

TEST_F(Loader, FontPagesBecomeAlphaTexturesAndMissingFilesGiveNoHandle) {
  // The two files have the same content; the folder in the path is what makes one A8 and the other
  // A8R8G8B8.
  writePicture("fonts/page.png", 4, 4, 9);
  writePicture("img/page.png", 4, 4, 9);
  TextureLoader loader(rc);
  std::shared_ptr<Texture> font, picture, missing;
  loader.requestTexture(font, "fonts/page.png", 0, true);
  loader.requestTexture(picture, "img/page.png", 0, true);
  loader.requestTexture(missing, "img/none.png", 0, true);
  // A missing file queues no job, so drain waits for two loads and not three.
  EXPECT_EQ(missing, nullptr);
  drain(loader);
  EXPECT_EQ(device(font).format(), d3d9::Format::a8);
  EXPECT_EQ(device(picture).format(), d3d9::Format::a8r8g8b8);
}

TEST_F(Loader, ATextureEveryoneLetGoOfIsNeverCreated) {
  writePicture("img/gone.png", 4, 4, 1);
  TextureLoader loader(rc);
  std::shared_ptr<Texture> t;
  loader.requestTexture(t, "img/gone.png", 0, false);
  // The job now holds the last reference. The upload step has to drop it and still lower the
  // count, or drain would run out of passes.
  t.reset();
  drain(loader);
  EXPECT_EQ(loader.loadingCount, 0);
}

TEST_F(Loader, TheWorkerHoldsBackWhileNineDecodedImagesWait) {
  for (int i = 0; i < 14; ++i) writePicture("img/h" + std::to_string(i) + ".png", 2, 2, i);
  TextureLoader loader(rc);
  // Uploads are paused before the first request, so no decoded job can be taken over while the
  // worker fills up.
  loader.uploadsPaused = true;
  std::vector<std::shared_ptr<Texture>> textures(14);
  for (int i = 0; i < 14; ++i)
    loader.requestTexture(textures[i], "img/h" + std::to_string(i) + ".png", 0, false);
  // With 8 waiting the worker still decodes one more, and at 9 it holds back, leaving five of the
  // 14 files.
  for (int i = 0; i < 60000 && loader.decodedWaiting() < 9; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The extra time would let a worker that ignores the limit go past nine.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(loader.decodedWaiting(), 9);
  loader.uploadFinished();  // paused: takes nothing
  EXPECT_EQ(loader.decodedWaiting(), 9);
  loader.uploadsPaused = false;
  // Taking the nine over sets the count to zero, which lets the worker decode the remaining five.
  drain(loader);
  for (const auto& t : textures) EXPECT_TRUE(t->isLoaded());
}

TEST_F(Loader, DdsFilesLoadOnTheMainThreadAndBadOnesEndLoadedAndEmpty) {
  // A 4 x 4 DXT1 file: one block of solid colour 0 (white in 5:6:5).
  auto dds = [](const char* fourcc, std::uint32_t headerSize) {
    // The parts are 4 bytes of magic, a 124-byte header and one 8-byte block, 136 in all. DDS
    // fields are little-endian, hence the byte-wise put.
    std::vector<std::uint8_t> b(4 + 124 + 8, 0);
    auto put = [&](std::size_t at, std::uint32_t v) {
      for (int k = 0; k < 4; ++k) b[at + std::size_t(k)] = std::uint8_t(v >> (8 * k));
    };
    b[0] = 'D', b[1] = 'D', b[2] = 'S', b[3] = ' ';
    put(4, headerSize);
    put(8, 0x1007);  // caps, height, width, pixel format
    put(12, 4), put(16, 4);
    put(4 + 72, 32);  // pixel format size
    put(4 + 76, 4);   // FourCC flag
    for (int k = 0; k < 4; ++k) b[4 + 80 + std::size_t(k)] = std::uint8_t(fourcc[k]);
    // The block starts at 4 + 124 = 128. Both end colours are white, and the four index bytes stay
    // zero, so all 16 pixels pick colour 0.
    put(128, 0xFFFF | 0xFFFFu << 16);
    return b;
  };
  ASSERT_TRUE(win32::writeFileAtomically("img/good.dds", dds("DXT1", 124)));
  ASSERT_TRUE(win32::writeFileAtomically("img/dxt2.dds", dds("DXT2", 124)));
  ASSERT_TRUE(win32::writeFileAtomically("img/size.dds", dds("DXT1", 100)));
  ASSERT_TRUE(win32::writeFileAtomically("img/odd.tga", std::vector<std::uint8_t>{1, 2, 3}));
  TextureLoader loader(rc);
  std::shared_ptr<Texture> good, dxt2, size, odd;
  // A negative level count asks for the full chain, although the file has one level.
  loader.requestTexture(good, "img/good.dds", -1, false);
  loader.requestTexture(dxt2, "img/dxt2.dds", 0, false);
  loader.requestTexture(size, "img/size.dds", 0, false);
  loader.requestTexture(odd, "img/odd.tga", 0, false);
  drain(loader);
  int w = 0, h = 0;
  good->getSize(w, h);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(device(good).format(), d3d9::Format::dxt1);
  EXPECT_EQ(device(good).image(0).at(3, 3), raster::rgba(255, 255, 255));
  // Three kinds of refusal are covered: an unsupported FourCC, a wrong header size and an
  // extension that no decoder handles. w still holds 4 from the good file, so its zero must come
  // from getSize.
  for (const auto& t : {dxt2, size, odd}) {
    EXPECT_TRUE(t->isLoaded());
    t->getSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
  }
}

TEST_F(Loader, UploadsAreLoggedAndAnEmptyQueueLogsNothing) {
  LogCapture log;
  TextureLoader loader(rc);
  // Nothing is queued, so the call returns before its summary line.
  loader.uploadFinished();
  EXPECT_TRUE(log.lines().empty());
  writePicture("img/a.png", 2, 2, 0);
  std::shared_ptr<Texture> t;
  loader.requestTexture(t, "img/a.png", 0, false);
  drain(loader);
  bool start = false, finish = false, report = false;
  for (const auto& l : log.lines()) {
    start |= l.starts_with("load start: ") && l.ends_with(", img/a.png");
    finish |= l.starts_with("load finish: ");
    // Loading is 1 because the count is taken on entry, before the job is finished.
    report |= l == "Loading: 1, Processing: 1, Processed: 1, Remaining: 0";
  }
  EXPECT_TRUE(start && finish && report);
}

}  // namespace
