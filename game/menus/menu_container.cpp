#include "game/menus/menu_container.h"

#include <memory>

#include "game/platform/game_globals.h"
#include "game/platform/log.h"
#include "game/platform/main_loop.h"
#include "game/render/texture_loader.h"
#include "platform/win32/files.h"

void MenuContainer::openPage(int page, int, int) {
  currentPage = page;
  openedPages.push_back(page);
  if (page == 0 && newLevelPending && !levelTransition) {
    levelTransition = true;
    levelTransitionTime = gameClock;
  }
}

void MenuContainer::setup(int, int) {}

void MenuContainer::loadStartData() {
  static std::shared_ptr<Texture> start, logo;
  loadTexture(start, "img/Zarn_start.png");
  loadTexture(logo, "img/UI/menu_d/menu_logo.png");
}

void LoadingTips::load(int) {
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(win32::resolvePath("data/tip.bin").string(), bytes)) {
    logLine("ERROR: td file read failed.  exiting :(");
    fatalExit();
  }
}

void buildChallengeNames() {}
void setDefaultToggleFlags() {}
void loadMenuPageTextures() {}
