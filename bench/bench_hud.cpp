// The HUD's share of a play frame at 1920 x 1080 over the stand-in device: two
// players' panels with their pips and slots, the currency panels, the level
// timer, two boss bars, the challenge notice and 40 floating texts, without
// text fonts (the text layer has its own benchmark in the frame pass).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drawn_pixels.h"
#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/hud/currency_hud.h"
#include "game/hud/level_challenge.h"
#include "game/hud/level_timer.h"
#include "game/render/render_context.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "game/world/player.h"
#include "game/world/player_hud.h"
#include "platform/raster/image.h"

namespace {

// HudScene sets up the global state the HUD pieces read, writes plain pictures for them, and waits
// for the texture loader to finish before any frame is drawn. Its frame() then advances the game
// clock and draws the pieces in a fixed order between beginScene and endScene. The benchmark
// builds one scene, draws a frame to prove that something shows, and times only repeated calls of
// frame(). The destructor undoes the global state, since the loader and players it refers to
// belong to the scene.
constexpr int kW = 1920, kH = 1080;

// The pictures the drawn pieces load, each a plain 32 x 32 square.
const char* const kPictures[] = {"img/UI/player_b/hud_health_lit.png",
                                 "img/UI/player_b/hud_health_unlit.png",
                                 "img/UI/player_b/hud_energy_lit.png",
                                 "img/UI/player_b/hud_energy_unlit.png",
                                 "img/UI/player_b/hud_unit_armor_lit.png",
                                 "img/UI/player_b/hud_armor_lit.png",
                                 "img/UI/player_b/hud_zidi_main.png",
                                 "img/UI/player_b/hud_zidi_powers.png",
                                 "img/UI/player_b/hud_stretch_bg.png",
                                 "img/UI/player_b/hud_zidi_right_endcap.png",
                                 "img/UI/boss/bossBar_bot.png",
                                 "img/UI/boss/bossBar_mid.png",
                                 "img/UI/boss/bossBar_top_2.png",
                                 "img/UI/boss/bossBar_notch_red.png",
                                 "img/UI/boss/bossBar_notch_yellow.png",
                                 "img/UI/player/seq/hud_icon_nut.png",
                                 "img/UI/player/seq/hud_icon_memoria.png",
                                 "img/Icons/seq/potentia.png",
                                 "img/Icons/seq/token.png",
                                 "img/UI/menu_d/hud_cash_panel_full.png",
                                 "img/UI/menu_d/hud_cash_panel_long.png",
                                 "img/UI/menu_d/hud_cash_panel_longback.png",
                                 "img/Icons/seq/entropy/entropycluster_imminentrapture.png"};

struct HudScene {
  render_testing::RenderFolder folder;
  // Points at the context of folder's test platform and is not deleted here. Because folder is
  // declared first, it is destroyed last, after the loader that was given this pointer.
  RenderContext_DX9* rc;
  std::unique_ptr<TextureLoader> loader;
  sPlayer first, second;
  PlayerHud hud;
  FloatingTextList texts;

  HudScene() {
    screenState.screenWidth = kW, screenState.screenHeight = kH;
    rc = &folder.testPlatform().useContext(kW, kH);
    loader = std::make_unique<TextureLoader>(rc);
    // The global only borrows the loader; the scene's unique_ptr owns it, so the destructor has to
    // null the global.
    textureLoader = loader.get();
    int shade = 40;
    for (const char* path : kPictures) {
      // The paths are relative, so the pictures land under the working folder, and each parent
      // folder must exist before its file is saved.
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      raster::save_png(raster::Image(32, 32, raster::rgba(std::uint8_t(shade), 120, 200)), path);
      // The 23 pictures take red values from 40 to 40 + 22 * 9 = 238. A 25th would reach 256 and
      // wrap to 0 in the cast.
      shade += 9;
    }
    options = {};
    options.applied[9] = 1.0;   // HUD scale
    options.applied[32] = 100;  // HUD opacity
    int unit = 10;
    // The players become units 10 and 21, both at 60 percent of their health and energy, so the
    // bars are neither full nor empty.
    for (sPlayer* p : {&first, &second}) {
      p->unitNumber = unit;
      p->maxHp = 10000, p->hp = 6000;
      p->maxEnergy = 5000, p->energy = 3000;
      p->shield = 2000;
      unit += 11;
    }
    hud.setup(kW, kH, std::vector<sPlayer*>{&first, &second});
    hud.built = true;
    currencyHud.layout(kW, kH);
    bonusTimerDisplay.layout(kW, kH);
    bonusTimerDisplay.start(90000, BonusTimerDisplay::kBonus);
    challengeNotice.layout(kW, kH);
    levelChallenge.choose(2, 1, 0);
    levelChallenge.announce();
    gameClocks.gameClock = 1000;
    // The texts form a grid of ten columns and four rows: i = 23 stands at (3, 2).
    for (int i = 0; i < 40; ++i)
      texts.add(static_cast<float>(i % 10), static_cast<float>(i / 10), u"+12", 3, false, 12, i, 0, 3, 1e9);
    while (loader->loadingCount > 0) loader->uploadFinished();
  }
  // The HUD pieces let go of their textures while the loader still exists; only then is it stopped
  // and the global cleared. The members are destroyed after this body.
  ~HudScene() {
    hud.clear();
    hud.bossBar.clear(true);
    levelChallenge.quit();
    PlayerHud::releaseTextures();
    BossHealthBar::releaseTextures();
    loader->stop();
    textureLoader = nullptr;
    gameClocks.gameClock = 0;
  }

  // What the frame pass draws of the HUD in one frame.
  void frame() {
    // One step of a 60 Hz display, about 16.67 ms, so 60 calls move the clock by 1000.
    gameClocks.gameClock += 1000.0 / 60;
    rc->beginScene();
    texts.draw();
    hud.drawFrame(std::vector<sPlayer*>{&first, &second}, false, 0, gameClocks.gameClock);
    currencyHud.draw(42, 1, 7, true, 125);
    hud.drawBossBar({60, 30}, {100, 80});
    bonusTimerDisplay.draw(1000.0 / 60, false);
    challengeNotice.drawIfVisible();
    rc->endScene();
  }
};

void BM_HudFrame(benchmark::State& state) {
  HudScene scene;
  // Drawn before the timing loop, so that the check below has a picture and first-use work stays
  // out of the result.
  scene.frame();
  // The pieces draw into the back buffer: with none of their pictures loaded it would stay black.
  if (bench::drawnPixels(*scene.rc->device()->backBuffer()->image()) == 0)
    return state.SkipWithError("the HUD shows nothing");
  for (auto _ : state) scene.frame();
  state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
