// Test support for the builder's panels (asset bar and menu, favourites,
// brush menu, layer bar): the builder room entered with a quiet frame, a
// 1280 x 720 view at the room's corner, scripted mouse frames, the sounds
// played, the pictures drawn, and small catalogue records of the tests' own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/builder/builder_test_support.h"
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/favorites.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/window.h"

namespace morvick::testsupport {

enum class Mouse { Up, Press, Held, Release };

class PanelFixture : public BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    // The panels' sprites at the stand-in sizes the build generates.
    std::filesystem::create_directories(program_ / "Sprites");
    std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt",
                               program_ / "Sprites" / "sprites.txt");
    gm::sprites::reset();
    enterBuilder();
    builderFrame = quietBuilderFrame();
    gm::camera_set_view_pos(builderView.camera, 0, 0);
    builderView.viewX = builderView.viewY = 0;
    builderView.builderViewWidth = 1280;
    builderView.builderViewHeight = 720;
    builderSession.canUseEditor = builderSession.canUseAssetMenu = true;
    editorSettings.sfxVolume = 1;
    for (double* map : {&assetCatalogue.tileIDMap, &assetCatalogue.BGFGTileIDMap, &assetCatalogue.enemyIDMap,
                        &assetCatalogue.levelObjectIDMap})
      if (!gm::mapFromHandle(*map)) *map = gm::ds_map_create();
    assetCatalogue.tileCount = assetCatalogue.BGFGTileCount = assetCatalogue.enemyCount =
        assetCatalogue.levelObjectCount = 100;
    for (gm::Value* palette :
         {&assetCatalogue.themeTiles, &assetCatalogue.themeBGTiles, &assetCatalogue.themeFGTiles,
          &assetCatalogue.themeEnemies, &assetCatalogue.themeLevelObjects}) {
      std::vector<gm::Value> themes;
      for (int t = 0; t < 10; ++t) themes.emplace_back(gm::Value::array());
      *palette = gm::Value::array(std::move(themes));
    }
    initFavorites();
    for (int i = 0; i < 40; ++i) gm::audio::registerSound(i, gm::audio::tone(440, 0.05));
    gm::input::reset(false);
    gm::audio::clearRecord();
    gm::graphics::setDrawObserver([this](const gm::graphics::DrawnPicture& p) { drawn_.push_back(p); });
  }
  void TearDown() override {
    gm::graphics::setDrawObserver({});
    records_.clear();
    gm::input::reset(false);
    builderFrame = builderFrameHandlers();
    BuilderFixture::TearDown();
  }

  // A record of the test's own with the ID given, registered for ID lookups.
  TestRecord& record(double category, double index, std::string id,
                     std::initializer_list<std::pair<const char*, gm::Value>> keys = {}) {
    records_.push_back(std::make_unique<TestRecord>(category, index, keys));
    gm::ds_map_set(records_.back()->map, "id", id);
    const double maps[] = {assetCatalogue.tileIDMap, assetCatalogue.BGFGTileIDMap, assetCatalogue.enemyIDMap,
                           assetCatalogue.levelObjectIDMap};
    gm::ds_map_set(maps[static_cast<int>(category)], id, index);
    return *records_.back();
  }
  // The selected theme's palette of a category.
  static void palette(int category, std::vector<gm::Value> indexes, bool foreground = false) {
    gm::Value* palettes[] = {&assetCatalogue.themeTiles,
                             foreground ? &assetCatalogue.themeFGTiles : &assetCatalogue.themeBGTiles,
                             &assetCatalogue.themeEnemies, &assetCatalogue.themeLevelObjects};
    palettes[category]->setAt(static_cast<std::size_t>(themeCatalogue.selectedTheme),
                              gm::Value::array(std::move(indexes)));
  }
  // Input of one frame: the mouse at (x, y) in room pixels and the left button.
  // A press while the button is still down lets go of it in a frame of its own first.
  static void mouse(double x, double y, Mouse button = Mouse::Up) {
    if (button == Mouse::Press && gm::mouse_check_button(gm::mb_left)) {
      gm::input::newFrame();
      gm::input::mouseButton(gm::mb_left, false);
    }
    gm::input::newFrame();
    gm::input::mouseMove(x, y);
    if (button == Mouse::Press) gm::input::mouseButton(gm::mb_left, true);
    if (button == Mouse::Release) gm::input::mouseButton(gm::mb_left, false);
    gm::input::updateMouse();
  }
  // Runs a panel as the builder object, after the input of its frame.
  template <class Panel>
  void run(Panel&& panel) {
    drawn_.clear();
    gm::with(*builder_, [&](gm::Instance&) { panel(); });
  }
  template <class Panel>
  void frame(double x, double y, Mouse button, Panel&& panel) {
    mouse(x, y, button);
    run(panel);
  }
  // The sounds played since the last call, by index.
  static std::vector<double> heard() {
    std::vector<double> s;
    for (const gm::audio::Call& c : gm::audio::record())
      if (c.function == "audio_play_sound") s.push_back(gm::real(c.args.at(0)));
    gm::audio::clearRecord();
    return s;
  }
  std::vector<gm::graphics::DrawnPicture> drawsOf(double sprite) const {
    std::vector<gm::graphics::DrawnPicture> found;
    for (const auto& p : drawn_)
      if (p.index == sprite) found.push_back(p);
    return found;
  }
  static gm::Value slot(double c, double a, double t, bool inTheme) {
    return gm::Value::array({c, a, t, inTheme ? 1 : 0});
  }

  std::vector<std::unique_ptr<TestRecord>> records_;
  std::vector<gm::graphics::DrawnPicture> drawn_;
};

}  // namespace morvick::testsupport
