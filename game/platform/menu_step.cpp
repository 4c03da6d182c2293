#include "game/platform/menu_step.h"

#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/platform/controls.h"
#include "game/platform/deferred_actions.h"
#include "game/platform/editor_link.h"
#include "game/platform/game_globals.h"
#include "game/platform/game_main.h"
#include "game/platform/input_devices.h"
#include "game/platform/level_start.h"
#include "game/platform/log.h"
#include "game/platform/main_loop.h"
#include "game/platform/platform.h"
#include "game/platform/sound_system.h"
#include "game/render/render_context.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "platform/win32/crt.h"

namespace {
bool guardA = false, guardB = false;
bool developerStart = false;
bool developerLevel = false;

void newGameWithoutRestart() {
  hubMusic = false;
  newGameCounter = true;
  newLevelPending = true;
  skipRender = true;
}

void newLevel(bool skip = true) {
  newLevelPending = true;
  if (skip) skipRender = true;
}

void applyDisplayMode() {
  const auto& modes = platform->getDisplayModes();
  DisplayMode size{screenWidth, screenHeight};
  if (!modes.empty())
    size = modes[std::min(static_cast<std::size_t>(std::max(options.resolutionIndex, 0)), modes.size() - 1)];
  if (options.windowMode == 1) platform->getScreenSize(&size.width, &size.height);
  DisplayMode out;
  if (platform->setWindowMode(size, options.windowMode, out) && out.width > 0) size = out;
  screenWidth = size.width;
  screenHeight = size.height;
  menuContainer.openPage(menuContainer.currentPage, 0, 1);
  playerHudRebuild = true;
  buildFontSet(static_cast<std::uint32_t>(screenHeight) * 16u / 1080u, options.language);
  if (auto* rc = platform->getRenderContext()) {
    rc->setInt("screenWidth", screenWidth);
    rc->setInt("screenHeight", screenHeight);
  }
}
}  // namespace

int themeFromEditorWord(const std::string& word) {
  if (word == "VADUDIVI") return 5;
  if (word == "ZEZEZIDUZ") return 10;
  if (word == "VAZAZIDOR") return 11;
  if (word == "ROVAROREV") return 7;
  if (word == "REVURAZA") return 6;
  return 1;
}

void menuStep() {
  if (guardA || guardB || fontsPending) return;
  guardA = guardB = true;
  menuInput.clear();
  // The main loop has already polled the devices this frame; a second poll
  // would make this frame's states the previous ones and hide fresh presses.
  std::uint8_t keys[256] = {}, keysBefore[256] = {};
  copyKeyboardState(keys, keysBefore);
  menuInput.accumulateKeyboard(keys, keysBefore, keyBindings, 0);
  for (int i = 0, n = controllerCount(); i < n; ++i) {
    input::JoystickState now, before;
    copyControllerState(i, &now, &before);
    menuInput.accumulatePad(now, before, keyBindings, 0);
  }
  menuContainer.step();
}

void clearMenuCommandLatches() { guardA = guardB = false; }

void runMenuCommand(int code) {
  auto* p = static_cast<Platform_Windows*>(platform);
  switch (code) {
    case 8:
      RunSave::remove(false);
      if (hubMusic) {
        menuContainer.openPage(27, 0, 0);
      } else {
        newGameWithoutRestart();
      }
      break;
    case 10:
      RunSave::remove(false);
      hubMusic = false;
      stage14Restart = true;
      newGameCounter = true;
      newLevel();
      break;
    case 14: queueSound(161); break;
    case 15:
      NetSession::reset(1);
      runPlayerCount = 1;
      playerHudRebuild = true;
      break;
    case 16: addLocalSecondPlayer(); break;
    case 22: SoundSystem::setVolumes(options.volumePriority, options.volumeSfx); break;
    case 24: applyDisplayMode(); break;
    case 30:
    case 61: playerHudRebuild = true; break;
    case 31:
      loadLanguageAssets(options.language);
      menuContainer.openPage(levelNumber >= 0 ? 12 : 10, 0, 1);
      break;
    case 32:
      options.resetKeyBindings(0);
      options.resetKeyBindings(1);
      playerHudRebuild = true;
      break;
    case 34:
      if (p && p->readEditorRequest(kPlayRequest, false)) {
        levelChunkName = p->editorChunkPath();
        editorTestRun = editorReport = hubMusic = true;
        themeNumber = themeFromEditorWord(p->editorTheme());
        newLevelPending = true;
        menuContainer.openPage(0, 0, 0);
      }
      break;
    case 67: platform->openOverlayWebPage(webPages.announcements); break;
    case 68: platform->openOverlayWebPage(webPages.forum); break;
    case 69: platform->openOverlayWebPage(webPages.otherProduct1); break;
    case 70: platform->openOverlayWebPage(webPages.otherProduct2); break;
    case 71: platform->openOverlayWebPage(webPages.chatInvite); break;
    case 72: platform->openOverlayWebPage(webPages.store); break;
    case 47:
      TileArt::clearAll();
      developerStart = true;
      newLevelPending = true;
      menuContainer.openPage(0, 0, 0);
      break;
    case 49:
    case 58:
    case 59:
      TileArt::clearAll();
      levelNumber = code == 49 ? -1 : code == 58 ? 8 : 9;
      developerLevel = code == 59;
      newLevelPending = true;
      menuContainer.openPage(0, 0, 0);
      runSeed = crt::rand() % 32767;
      break;
    case 65:
      queueSound(166);
      newLevelPending = true;
      break;
    case 78:
      if (isThereSaveData()) {
        menuContainer.openPage(99, 0, 0);
      } else {
        newLevel(false);
      }
      break;
    case 79: newLevel(false); break;
    case 88: {
      const std::int64_t entered = menuContainer.enteredSeed;
      runSeed = entered % 10000000000LL;
      setSkullsFromMask(static_cast<std::uint64_t>(entered / 10000000000LL));
      menuContainer.openPage(79, 0, 0);
      queueSound(173);
      break;
    }
    case 94:
      if (!NetSession::isHost() && !NetSession::isClient()) {
        SoundSystem::stopMusic();
        menuContainer.clearElements();
        menuContainer.openPage(0, 0, 0);
      }
      break;
    case 103:
      RunSave::capture();
      requestDeferredAction(5);
      break;
    case 95:
      hubMusic = false;
      requestDeferredAction(0);
      requestDeferredAction(3);
      clearAllStats();
      menuContainer.openPage(24, 0, 0);
      setNoticeText(u"SAVE BALEETED.");
      break;
    case 102: shutdownGame(); fatalExit();
    case 117:
    case 118:
    case 119: menuContainer.openPage(24, 0, 0); break;
    case 123: {
      if (!platform->launchEditor(u"editor\\Morvick.exe")) {
        menuContainer.openPage(160, 0, 0);
        break;
      }
      const bool fullScreen = options.windowMode == 2 || options.windowMode == 3;
      if (fullScreen) options.windowMode = options.windowModeShown = 1;
      newLevel();
      editorLinkWaiting = true;
      yieldMusicToEditor(true);
      if (fullScreen) applyDisplayMode();
      break;
    }
    default: break;
  }
}

void returnToHub(bool toTitle) {
  SoundSystem::stopMusic();
  requestDeferredAction(0);
  requestDeferredAction(3);
  if (editorReport) {
    platform->reportChunkPlayed("quit");
    editorReport = false;
  }
  GameGlobals::resetRun();
  if (!(gameMode == 5 && !toTitle)) gameMode = 0;
  if (toTitle) {
    menuContainer.openPage(24, 0, 0);
    levelNumber = -1;
  } else {
    levelNumber = 0;
    if (menuContainer.currentPage != 0) {
      menuContainer.clearElements();
      menuContainer.openPage(0, 0, 0);
    }
  }
}
