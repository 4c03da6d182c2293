// A quiet menu container on a screen of a given size, for the menu tests.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_element.h"

namespace menu_testing {

inline std::vector<int> queuedSounds() {
  std::vector<int> out;
  for (const SoundRequest& r : SoundSystem::queued()) out.push_back(r.index);
  return out;
}

// Gives each key its own name as its text for the test's life, so that
// texts of different keys tell apart.
class KeyTexts {
 public:
  KeyTexts(std::initializer_list<const char*> keys) : saved_(textTable) {
    for (const char* key : keys) textTable.liveByKey[key] = std::u16string(key, key + std::strlen(key));
  }
  ~KeyTexts() { textTable = saved_; }
  KeyTexts(const KeyTexts&) = delete;
  KeyTexts& operator=(const KeyTexts&) = delete;

 private:
  TextTable saved_;
};

// A mark among the page's elements. Every page opened, a rebuild of the
// same page too, clears the elements and the mark with them: while the mark
// stands, no page was opened.
inline constexpr int kPageMarkIndex = -7351;
inline void placePageMark() {
  menuContainer.add<MenuElement>(0.0f, 0.0f, 1.0f, 1.0f, 1, kMenuKindUnselectable, kPageMarkIndex);
}
inline bool pageMarkStands() {
  for (const auto& e : menuContainer.elements)
    if (e->index == kPageMarkIndex) return true;
  return false;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(1920, 1080); }
  void TearDown() override {
    menuContainer = {};
    options = {};
    SoundSystem::resetState();
  }
  void reset(int w, int h) {
    menuContainer = {};
    options = {};
    options.buildMenuEntries();
    setDefaultToggleFlags();
    saveRecords.deferredActions.fill(0);
    SoundSystem::resetState();
    screenState.screenWidth = w;
    screenState.screenHeight = h;
    gameClocks.realClock = 100000;
    currentLevel.levelNumber = -1;
    menuContainer.screenWidth = static_cast<std::uint32_t>(w);
    menuContainer.screenHeight = static_cast<std::uint32_t>(h);
  }
  MenuContainer& menu() { return menuContainer; }
  // Adds a plain button of kind 10 centred on (cx, cy) on row `row`.
  MenuElement* button(float cx, float cy, int row = 0, int kind = 10) {
    auto* e = menuContainer.add<MenuElement>(cx - 10, cy - 10, 20, 20, 1, kind, 0);
    e->row = row;
    return e;
  }
  void selectOnly(MenuElement* e) {
    menuContainer.selectedElement = e;
    e->setSelected(true, true);
  }
};

}  // namespace menu_testing
