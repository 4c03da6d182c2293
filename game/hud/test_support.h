// Fixtures of the HUD tests: a working folder with the effect file and the
// HUD's pictures (each of its own colour), a platform whose render context
// draws into memory or refuses every draw, and a texture loader.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/hud/level_timer.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/test_support.h"
#include "game/render/text_font.h"
#include "game/render/texture_loader.h"
#include "game/world/player_hud.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/effect.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/win32/test_folder.h"

namespace hud_testing {

// A mesh that takes its vertices but refuses to be drawn.
class RefusingMesh : public Mesh {
 public:
  explicit RefusingMesh(std::unique_ptr<Mesh> inner) : inner_(std::move(inner)) {}
  Vertex* lockVertices(int count, bool quads) override { return inner_->lockVertices(count, quads); }
  bool unlockVertices() override { return inner_->unlockVertices(); }
  std::uint16_t* lockIndices(int count) override { return inner_->lockIndices(count); }
  bool unlockIndices() override { return inner_->unlockIndices(); }
  bool draw(const char*, int, int) override { return false; }
  // Whether its context lives is the inner mesh's to say: a drawable that
  // keeps it past a context change must still see it gone.
  bool attached() const override { return inner_->attached(); }

 private:
  std::unique_ptr<Mesh> inner_;
};

class RefusingContext : public RenderContext_DX9 {
 public:
  std::unique_ptr<Mesh> createMesh() override {
    return std::make_unique<RefusingMesh>(RenderContext_DX9::createMesh());
  }
};

class HudPlatform : public Platform_Windows {
 public:
  const char* getName() const override { return "Windows_DX9"; }
  RenderContext_DX9& useContext(int width, int height, bool refusing) {
    std::shared_ptr<RenderContext_DX9> context =
        refusing ? std::make_shared<RefusingContext>() : std::make_shared<RenderContext_DX9>();
    context->initDevice(nullptr, width, height, 0);
    renderContext_ = context;
    return *context;
  }

 protected:
  bool createRenderContext(DisplayMode size, int) override {
    useContext(size.width, size.height, false);
    return true;
  }
};

struct Rgb {
  int r, g, b;
};

// The HUD's pictures, each of its own colour.
inline const std::map<std::string, Rgb>& hudPictures() {
  static const std::map<std::string, Rgb> pictures = {
      {"img/UI/player_b/hud_health_lit.png", {220, 30, 30}},
      {"img/UI/player_b/hud_health_unlit.png", {60, 20, 20}},
      {"img/UI/player_b/hud_energy_lit.png", {30, 120, 230}},
      {"img/UI/player_b/hud_energy_unlit.png", {20, 30, 60}},
      {"img/UI/player_b/hud_unit_armor_lit.png", {200, 200, 200}},
      {"img/UI/player_b/hud_armor_lit.png", {160, 160, 160}},
      {"img/UI/player_b/hud_zidi_main.png", {40, 160, 40}},
      {"img/UI/player_b/hud_ace_main.png", {40, 160, 100}},
      {"img/UI/player_b/hud_zidi_powers.png", {100, 60, 20}},
      {"img/UI/player_b/hud_ace_powers.png", {100, 60, 80}},
      {"img/UI/player_b/hud_stretch_bg.png", {80, 80, 120}},
      {"img/UI/player_b/hud_stretch_bg_ace.png", {80, 120, 120}},
      {"img/UI/player_b/hud_zidi_right_endcap.png", {240, 200, 40}},
      {"img/UI/player_b/hud_ace_right_endcap.png", {240, 160, 40}},
      {"img/UI/boss/bossBar_bot.png", {120, 40, 160}},
      {"img/UI/boss/bossBar_mid.png", {60, 60, 60}},
      {"img/UI/boss/bossBar_top_2.png", {160, 40, 120}},
      {"img/UI/boss/bossBar_notch_red.png", {250, 0, 0}},
      {"img/UI/boss/bossBar_notch_yellow.png", {250, 250, 0}},
      {"img/UI/player/seq/hud_icon_nut.png", {200, 120, 40}},
      {"img/UI/player/seq/hud_icon_memoria.png", {120, 200, 240}},
      {"img/Icons/seq/potentia.png", {240, 80, 200}},
      {"img/Icons/seq/token.png", {240, 240, 120}},
      {"img/UI/menu_d/hud_cash_panel_full.png", {50, 50, 90}},
      {"img/UI/menu_d/hud_cash_panel_long.png", {90, 50, 50}},
      {"img/UI/menu_d/hud_cash_panel_longback.png", {50, 90, 50}},
      {"img/Icons/seq/entropy/entropycluster_imminentrapture.png", {200, 60, 240}},
      {"img/black.dds", {0, 0, 0}},
      {"img/UI/item_pickup.dds", {248, 128, 0}},
      {"img/Icons/multiplayer/check.dds", {0, 252, 0}},
      {"img/Icons/multiplayer/redX.dds", {248, 0, 0}},
      {"img/Icons/signals/indicator.dds", {0, 252, 248}},
      {"img/Icons/signals/signal_0.dds", {248, 252, 248}},
      {"img/Keys/Keyboard_White_Question.dds", {248, 0, 248}},
  };
  return pictures;
}

class HudFolder {
 public:
  explicit HudFolder(int width = 1920, int height = 1080, bool refusing = false)
      : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.path());
    d3d9::writeStandInEffectFile(RenderContext_DX9::kEffectPath);
    for (const auto& [path, c] : hudPictures()) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      if (path.ends_with(".dds"))
        folder.write(path, render_testing::solidDds(8, c.r, c.g, c.b));
      else
        raster::save_png(raster::Image(8, 8, raster::rgba(c.r, c.g, c.b)), path);
    }
    platform_ = std::make_unique<HudPlatform>();
    platform = platform_.get();
    context = &platform_->useContext(width, height, refusing);
    loader = std::make_unique<TextureLoader>(context);
    textureLoader = loader.get();
    screenState.screenWidth = width, screenState.screenHeight = height;
    options = {};
    options.applied[9] = 1.0;   // HUD scale
    options.applied[32] = 100;  // HUD opacity
    // The shared textures of an earlier test belong to its context.
    PlayerHud::releaseTextures();
    BossHealthBar::releaseTextures();
    BonusTimerDisplay::texturesPending = true;
  }
  ~HudFolder() {
    loader->stop();
    textureLoader = nullptr;
    loader.reset();
    platform = nullptr;
    platform_.reset();
    options = {};
    screenState.screenWidth = 1280, screenState.screenHeight = 800;
    std::filesystem::current_path(old_);
  }
  HudFolder(const HudFolder&) = delete;
  HudFolder& operator=(const HudFolder&) = delete;

  // Waits until every requested picture has arrived.
  void drain() {
    for (int i = 0; i < 60000 && loader->loadingCount > 0; ++i) {
      loader->uploadFinished();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void beginFrame() {
    drain();
    context->beginScene();
    context->clear(1, 0, 0, 0, 1, 1, 0);
  }
  // Ends the frame and writes it as a PNG into the build folder's frames.
  void endFrame(const std::string& name) {
    context->endScene();
    context->present();
    const std::filesystem::path out = ZARN_HUD_FRAMES;
    std::filesystem::create_directories(out);
    std::string why;
    EXPECT_TRUE(context->writeLastFrame(out / (name + ".png"), &why)) << why;
  }
  // A new context of the same size in the place of the old, as when the
  // device is made again; the old one ends, and a loader of the new one.
  void remakeContext(int width, int height) {
    loader->stop();
    context = &platform_->useContext(width, height, false);
    loader = std::make_unique<TextureLoader>(context);
    textureLoader = loader.get();
  }
  raster::Pixel pixel(int x, int y) const { return context->device()->presentedFrame().at(x, y); }
  ::testing::AssertionResult looksLike(int x, int y, const std::string& picture) const {
    Rgb c = hudPictures().at(picture);
    if (picture.ends_with(".dds")) c = {(c.r >> 3) * 255 / 31, (c.g >> 2) * 255 / 63, (c.b >> 3) * 255 / 31};
    const raster::Pixel p = pixel(x, y);
    if (std::abs(raster::red(p) - c.r) <= 6 && std::abs(raster::green(p) - c.g) <= 6 &&
        std::abs(raster::blue(p) - c.b) <= 6)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at " << x << "," << y << ": (" << int(raster::red(p)) << ", " << int(raster::green(p)) << ", "
           << int(raster::blue(p)) << ") is not " << picture;
  }

  win32::testing::TestFolder folder;
  RenderContext_DX9* context = nullptr;
  std::unique_ptr<TextureLoader> loader;

 private:
  std::filesystem::path old_;
  std::unique_ptr<HudPlatform> platform_;
};

// The corners of a quad mesh: min x, min y, max x, max y.
struct Bounds {
  float x0, y0, x1, y1;
};
inline Bounds meshBounds(const Mesh* mesh) {
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  const auto* m = dynamic_cast<const Mesh_DX9*>(mesh);
  if (!m) return b;
  for (const Vertex& v : m->vertices()) {
    b.x0 = std::min(b.x0, v.x), b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x), b.y1 = std::max(b.y1, v.y);
  }
  return b;
}

// Font slots whose draws are kept: a plain font (the text) and an outlined
// one (its shadow) in each.
class RecordedFonts {
 public:
  explicit RecordedFonts(std::initializer_list<std::size_t> slots) : slots_(slots) {
    fontDrawRecording.recordDraws = true;
    for (const std::size_t slot : slots_) {
      fontSlots.activeFonts[slot].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
      fontSlots.activeFonts[slot].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
    }
  }
  ~RecordedFonts() {
    for (const std::size_t slot : slots_) fontSlots.activeFonts[slot] = {};
    fontDrawRecording.recordDraws = false;
  }
  RecordedFonts(const RecordedFonts&) = delete;
  RecordedFonts& operator=(const RecordedFonts&) = delete;
  void clear() {
    for (const std::size_t slot : slots_) {
      fontSlots.activeFonts[slot].plain->draws.clear();
      fontSlots.activeFonts[slot].outlined->draws.clear();
    }
  }
  // The text drawn in a box, with its colour and its shadow's colour; empty
  // text when nothing was drawn there.
  struct Seen {
    std::u16string text;
    std::uint32_t colour = 0, shadow = 0;
    int count = 0;
  };
  static Seen in(std::size_t slot, const TextBox& box) {
    Seen seen;
    for (const TextFont::Draw& d : fontSlots.activeFonts[slot].plain->draws)
      if (d.box.x == box.x && d.box.y == box.y) {
        seen.text = d.text, seen.colour = d.colour;
        ++seen.count;
      }
    for (const TextFont::Draw& d : fontSlots.activeFonts[slot].outlined->draws)
      if (d.box.x == box.x && d.box.y == box.y) seen.shadow = d.colour;
    return seen;
  }

 private:
  std::vector<std::size_t> slots_;
};

}  // namespace hud_testing
