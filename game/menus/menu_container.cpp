#include "game/menus/menu_container.h"

#include <memory>
#include <string_view>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/loop_state.h"
#include "game/render/render_helpers.h"
#include "game/render/texture_loader.h"
#include "platform/win32/files.h"

void MenuContainer::openPage(int page, int, int remember) {
  if (remember) previousPage = page;
  currentPage = page;
  pageChangeTime = realClock;
  openedPages.push_back(page);
  if (page == 0 && newLevelPending && !levelTransition) {
    levelTransition = true;
    levelTransitionTime = gameClock;
  }
}

void MenuContainer::setup(int, int) {}

bool MenuElement::offerKey(int scanCode, bool shift) {
  // DirectInput scan codes of the digit row and the three letter rows.
  static constexpr std::string_view kRow1 = "1234567890", kRow2 = "qwertyuiop", kRow3 = "asdfghjkl",
                                    kRow4 = "zxcvbnm";
  constexpr int kBackspace = 14, kSpace = 57;
  if (scanCode == kBackspace) {
    if (text.empty()) return false;
    text.pop_back();
    return true;
  }
  char c = 0;
  if (scanCode >= 2 && scanCode <= 11)
    c = kRow1[static_cast<std::size_t>(scanCode - 2)];
  else if (scanCode >= 16 && scanCode <= 25)
    c = kRow2[static_cast<std::size_t>(scanCode - 16)];
  else if (scanCode >= 30 && scanCode <= 38)
    c = kRow3[static_cast<std::size_t>(scanCode - 30)];
  else if (scanCode >= 44 && scanCode <= 50)
    c = kRow4[static_cast<std::size_t>(scanCode - 44)];
  else if (scanCode == kSpace)
    c = ' ';
  if (!c || text.size() >= maxLength) return false;
  if (shift && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  text.push_back(static_cast<char16_t>(c));
  return true;
}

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
