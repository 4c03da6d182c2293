// Test support: a menu room's main menu over a view of 1280 x 720, with the
// sprites it names (sizes and origins only), its sounds and debug lines
// recorded, every picture it draws observed, and scripted input.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/text/language.h"
#include "editor/text/text_test_support.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"

namespace morvick::testsupport {

// Keeps the editor's font globals as a test found them and puts them back
// when it goes, so that fonts a test made never reach the next one.
class FontGlobalsGuard {
 public:
  FontGlobalsGuard() : saved_(all()), setFont_(textState.setFont) {}
  ~FontGlobalsGuard() {
    const std::array<double*, 15> fonts = globals();
    for (std::size_t i = 0; i < fonts.size(); ++i) *fonts[i] = saved_[i];
    textState.setFont = setFont_;
  }
  FontGlobalsGuard(const FontGlobalsGuard&) = delete;
  FontGlobalsGuard& operator=(const FontGlobalsGuard&) = delete;

 private:
  static std::array<double*, 15> globals() {
    return {&textState.font,          &textState.fontSmall,   &textState.fontMid,
            &textState.fontBig,       &textState.fontGiant,   &textState.fontBold,
            &textState.fontBoldSmall, &textState.fontBoldMid, &textState.fontBoldBig,
            &textState.fontBoldGiant, &textState.fontCJK,     &textState.fontCJKSmall,
            &textState.fontCJKMid,    &textState.fontCJKBig,  &textState.fontCJKGiant};
  }
  static std::array<double, 15> all() {
    std::array<double, 15> values{};
    const std::array<double*, 15> fonts = globals();
    for (std::size_t i = 0; i < fonts.size(); ++i) values[i] = *fonts[i];
    return values;
  }
  std::array<double, 15> saved_;
  bool setFont_;
};

class MenuFixture : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    fonts_.emplace();
    gm::setConsoleSink([this](const std::string& line) { console_.push_back(line); });
    std::string table;
    for (const char* line : kSprites) table += std::string(line) + "\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
    put(program_ / "Misc" / "Translations.txt",
        "mainMenuCreateChunk|Create chunk\r\nsubMenuLoadChunk|Load\r\nsubMenuBrowseChunks|Browse\r\n"
        "subMenuMyAccount|Account\r\nsubMenuSettings|Settings\r\n");
    textState.strings = gm::ds_map_create();
    textState.language = 0;
    initLanguage(0);
    textState.font = textState.fontSmall = textState.fontBig = textState.fontBoldGiant = font_;
    std::vector<gm::Value> maps;
    for (int i = 0; i < 10; ++i) maps.emplace_back(gm::ds_map_create());
    themeCatalogue.phases = gm::Value::array(std::move(maps));
    editorSettings.resolutions =
        gm::Value::array({gm::Value::array({1280, 720}), gm::Value::array({1920, 1080})});
    editorSettings.selectedResolution = 0;
    builderView.viewX = builderView.viewY = 0;
    builderView.builderViewWidth = 1280;
    builderView.builderViewHeight = 720;
    editorSettings.sfxVolume = 1;
    editorSettings.playingWithoutAccount = false;
    canUseMenu = true;
    menuPages = defaultMenuPages();
    mainMenuState.menuPhaseStack = gm::ds_stack_create();
    gm::audio::reset(false);
    gm::input::reset(false);
    gm::graphics::setDrawObserver([this](const gm::graphics::DrawnPicture& p) { drawn_.push_back(p); });
  }
  void TearDown() override {
    gm::graphics::setDrawObserver({});
    gm::with<objMenuMessage>([](objMenuMessage& m) { gm::instance_destroy(m); });
    if (menu_) gm::instance_destroy(*menu_);
    // A page a test opened may have asked the service for its first list.
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    menuPages = defaultMenuPages();
    for (const gm::Value& m : themeCatalogue.phases.elements()) gm::ds_map_destroy(m.asReal());
    gm::ds_stack_destroy(mainMenuState.menuPhaseStack);
    gm::ds_map_destroy(textState.strings);
    gm::sprites::reset();
    gm::input::reset(false);
    gm::setConsoleSink({});
    fonts_.reset();
    TextFixture::TearDown();
  }

  // The fixture's sprites and these further ones ("index frames width height xorigin yorigin").
  void addSprites(std::initializer_list<const char*> extra) {
    std::string table;
    for (const char* line : kSprites) table += std::string(line) + "\n";
    for (const char* line : extra) table += std::string(line) + "\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
  }
  // The main menu as the menu room makes it, with these phases on the stack
  // (the last on top).
  objMainMenu& open(std::initializer_list<double> stack = {}) {
    for (double p : stack) gm::ds_stack_push(mainMenuState.menuPhaseStack, p);
    menu_ = &gm::instance_create_depth<objMainMenu>(0, 0, 0);
    return *menu_;
  }
  // A chunk card open over the page as the code that opens one leaves it,
  // but with the mouse in use and the card's controls free to act at once.
  static void openCard(objMainMenu& m) {
    m.chunkCardOpen = true;
    m.canUseLevelList = false;
    m.canUseChunkCard = true;
    m.chunkCardIsAuthor = false;
    m.chunkCardSelection = 0;
    m.canSelectMenuButton = true;
    m.usingMouse = true;
  }
  // One frame of the menu: step, draw and draw end, after the input of
  // `input` has arrived.
  template <class Input>
  void frame(Input&& input) {
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    menu_->step();
    drawn_.clear();
    menu_->draw();
    menu_->drawEnd();
    gm::input::releaseAll();
  }
  void frame() {
    frame([] {});
  }
  static void key(int vk) { gm::input::key(vk, true); }
  static void mouse(double x, double y) { gm::input::mouseMove(x, y); }
  static void click(double x, double y) {
    gm::input::mouseMove(x, y);
    gm::input::mouseButton(gm::mb_left, true);
  }

  // The sounds started since the last call.
  static std::vector<double> played() {
    std::vector<double> sounds;
    for (const gm::audio::Call& c : gm::audio::record())
      if (c.function == "audio_play_sound") sounds.push_back(c.args.at(0).asReal());
    gm::audio::clearRecord();
    return sounds;
  }
  // The pictures of the last frame that showed this sprite.
  std::vector<gm::graphics::DrawnPicture> drawsOf(double sprite) const {
    std::vector<gm::graphics::DrawnPicture> found;
    for (const auto& p : drawn_)
      if (!p.surface && p.index == sprite) found.push_back(p);
    return found;
  }
  static std::string stack() {
    std::string s;
    std::vector<double> items;
    while (!gm::ds_stack_empty(mainMenuState.menuPhaseStack))
      items.push_back(gm::ds_stack_pop(mainMenuState.menuPhaseStack).asReal());
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      gm::ds_stack_push(mainMenuState.menuPhaseStack, *it);
      s += gm::string(*it) + " ";
    }
    return s;
  }

  // index frames width height xorigin yorigin
  static constexpr const char* kSprites[] = {
      "94 1 500 4 250 0",      "453 1 40 40 0 0",       "456 2 48 48 24 24",     "475 1 500 4 250 0",
      "678 2 48 48 24 24",     "826 1 200 120 100 60",  "827 1 800 500 400 250", "828 2 300 64 150 32",
      "829 1 300 64 150 32",   "830 1 900 600 450 300", "831 2 48 48 0 0",       "936 1 700 500 350 0",
      "957 1 900 600 450 300", "966 1 60 40 0 0",       "787 1 640 300 0 0",     "788 1 640 360 0 0",
      "789 1 640 360 0 0",     "791 1 640 360 0 0",     "793 1 640 360 0 0",     "832 1 200 40 0 0",
      "834 1 400 40 0 0",      "836 1 300 40 0 0",      "837 1 300 40 0 0",      "839 1 200 40 0 0",
      "840 1 200 40 0 0",      "842 1 100 40 0 0",      "772 3 16 40 0 0",       "817 3 16 40 0 0",
      "770 3 12 30 0 0",       "859 3 12 30 0 0",       "368 3 8 24 0 12",       "226 12 8 32 0 0",
      "185 12 6 28 0 0",       "746 2 32 32 16 16",     "606 1 16 16 8 8",       "937 1 12 12 6 6"};

  objMainMenu* menu_ = nullptr;
  std::vector<std::string> console_;
  std::vector<gm::graphics::DrawnPicture> drawn_;
  std::optional<FontGlobalsGuard> fonts_;  // the font globals as the test found them
};

}  // namespace morvick::testsupport
