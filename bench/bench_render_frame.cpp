// The game's frame render pass at 1280 x 720 over the stand-in device: a small populated scene of 300
// batched sprite quads of four sheets, 40 sprites drawn at once, two lines of text, then the full
// post-processing chain (distortion, bloom and glow, finalize) or none, and present.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "drawn_pixels.h"
#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/frame/render_frame.h"
#include "game/render/post_process.h"
#include "game/render/render_context.h"
#include "game/render/sprite_drawable.h"
#include "game/render/test_support.h"
#include "game/render/text_font.h"
#include "game/render/texture_loader.h"
#include "platform/d3d9/device.h"
#include "platform/raster/image.h"
#include "platform/raster/pool.h"
#include "platform/win32/files.h"
#include "thread_ratio.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Scene {
  render_testing::RenderFolder folder;
  RenderContext_DX9* rc;
  std::unique_ptr<TextureLoader> loader;
  std::vector<std::unique_ptr<spineDraw::SpriteDrawable>> sprites;
  std::unique_ptr<TextFont> font;

  Scene() {
    screenState.screenWidth = kW, screenState.screenHeight = kH;
    rc = &folder.testPlatform().useContext(kW, kH);
    gameGlobals.layoutScreen();
    postProcess.init();
    postProcess.buildGrid(kW, kH);
    postProcess.createTargets(kW, kH);
    loader = std::make_unique<TextureLoader>(rc);
    textureLoader = loader.get();
    std::filesystem::create_directories("data/spriteexports");
    for (int s = 0; s < 4; ++s) {
      const std::string name = "s" + std::to_string(s);
      win32::writeTextFile(
          "data/spriteexports/" + name + ".xml",
          "<TextureAtlas><SubTexture name=\"" + name +
              "_idle_0000.png\" x=\"0\" y=\"0\" width=\"48\" height=\"48\"/></TextureAtlas>");
      raster::Image art(64, 64);
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
          art.at(x, y) = raster::rgba(std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t(60 * s),
                                      (x - 24) * (x - 24) + (y - 24) * (y - 24) < 500 ? 255 : 0);
      raster::save_png(art, "data/spriteexports/" + name + ".png");
      auto d = std::make_unique<spineDraw::SpriteDrawable>("data/spriteexports/" + name + ".xml",
                                                           "data/spriteexports/" + name + ".png", true);
      d->playAnimation("idle", false);
      sprites.push_back(std::move(d));
    }
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Face.ttf");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "SourceHanSans-Medium.ttc");
    font = std::make_unique<TextFont>("Face", 24, 1, 1, 0, 0);
    font->load();
    fontSlots.activeFonts[0].plain = std::make_unique<TextFont>("Face", 16, 1, 1, 0, 0);
    fontSlots.activeFonts[0].plain->load();
    while (loader->loadingCount > 0) loader->uploadFinished();
    options.postEffects = 2;
  }
  ~Scene() {
    fontSlots.activeFonts[0] = {};
    font.reset();
    sprites.clear();
    spineDraw::GameDrawable::resetBufferPools();  // the batch's meshes belong to this scene's context
    postProcess.releaseTargets();
    postProcess.grid.reset();
    loader->stop();
    textureLoader = nullptr;
  }

  void frame() {
    // The world's objects batch their quads during the frame; a few draw at once.
    for (int i = 0; i < 300; ++i)
      sprites[std::size_t(i % 4)]->draw(float(i % 30) - 15, float(i / 30) - 5, false, i % 2 == 0, false, 1,
                                        false, true, false, 0, 0);
    for (int i = 0; i < 40; ++i)
      sprites[std::size_t(i % 4)]->draw(float(i % 10) - 5, 6, false, false, false, 0.8f, false, false, false,
                                        0, 0);
    font->drawTextW(u"Score 12345  Memoria 67", {40, 40, 600, 60}, 0, 0xFFFFFFFFu);
    font->drawTextW(u"The quick brown fox jumps over the lazy dog", {40, 640, 1200, 60}, 0x02, 0xFFFFFFFFu);
    renderFrame();
    font->clearGlyphCache();
  }
};

void BM_RenderFrame(benchmark::State& state) {
  raster::set_worker_threads(int(state.range(0)));
  Scene scene;
  options.postEffects = int(state.range(1));
  scene.frame();
  if (bench::drawnPixels(scene.rc->device()->presentedFrame()) == 0) {
    state.SkipWithError("the frame shows none of the scene");
    return;
  }
  const bench::ProcessCpu cpu;
  for (auto _ : state) scene.frame();
  cpu.report(state);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// At 1, 2, 4 and 8 worker threads, without post-processing (0) and with the full chain (2); the summary
// after the table gives the ratios to one thread, of the wall time and of the process's processor time.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"threads", "post"})
    ->ArgsProduct({{1, 2, 4, 8}, {0, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::runWithThreadRatios(argc, argv); }
