#include "game/platform/menu_step.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "game/core/chunk_format.h"
#include "game/core/controls.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/level_flow.h"
#include "game/core/log.h"
#include "game/core/loop_state.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/enemies/enemy_services.h"
#include "game/frame/render_frame.h"
#include "game/frame/world_update.h"
#include "game/hud/hud_services.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_services.h"
#include "game/level/room_geometry.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/machine_rules.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/objects/object_services.h"
#include "game/platform/deferred_actions.h"
#include "game/platform/game_main.h"
#include "game/platform/level_start.h"
#include "game/platform/main_loop.h"
#include "game/render/post_process.h"
#include "game/render/render_context.h"
#include "game/render/start_splash.h"
#include "game/render/texture_loader.h"
#include "game/run/item_pool.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/saves.h"
#include "game/world/machine_request.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

bool singlePlayerSetUp = false;

namespace {
bool guardA = false, guardB = false;

// What the menu step did this frame, for the harness record.
struct StepRecord {
  bool ran = false;
  int command = 0;
  std::vector<int> sounds;
};
StepRecord stepRecord;
std::unique_ptr<std::ofstream> menuRecordFile;
int recordedFrames = 0;

constexpr int kScanEnter = 28, kScanSpace = 57, kScanLeftShift = 42, kScanRightShift = 54;
constexpr int kPageChunkTestComplete = 88;  // its back leads to the main menu

bool isDown(const std::uint8_t* keys, int i) { return (keys[i] & 0x80) != 0; }

// The first key that went down this frame, skipping the shift keys when
// asked; -1 for none.
int firstKeyDown(const std::uint8_t* now, const std::uint8_t* before, bool skipShift) {
  for (int i = 0; i < 256; ++i) {
    if (skipShift && (i == kScanLeftShift || i == kScanRightShift)) continue;
    if (isDown(now, i) && !isDown(before, i)) return i;
  }
  return -1;
}

int firstButtonDown(int controller) {
  input::JoystickState now, before;
  copyControllerState(controller, &now, &before);
  for (int b = 0; b < 32; ++b)
    if ((now.buttons[static_cast<std::size_t>(b)] & 0x80) &&
        !(before.buttons[static_cast<std::size_t>(b)] & 0x80))
      return b;
  return -1;
}

sPlayer* firstPlayer() { return players.empty() ? nullptr : players.front(); }

// The run starts the local player on character 0 (1 in game modes 8 and 10);
// its peer's copy is told character 0 either way.
void queueNewGameLine() {
  sPlayer* local = nullptr;
  for (sPlayer* p : players)
    if (p && p->isLocal()) {
      local = p;
      break;
    }
  if (local)
    local->character = playMode.gameMode == kGameModeWeekly || playMode.gameMode == kGameModeBossRush ? 1 : 0;
  netSession.queueMessage(crt::format("cc %lld %d", static_cast<long long>(local ? local->userId : 0), 0));
}

// The players are numbered in list order for the level that starts. The
// element that ran the command may have opened play already (Play on the
// main menu does): its level then starts as if play opened now.
void newLevel(bool skip = true) {
  newLevelPending = true;
  loadingScreen.redrawSuppressed = false;
  for (std::size_t i = 0; i < players.size(); ++i) players[i]->setNumber(static_cast<int>(i));
  if (skip) loopRequests.skipRender = true;
  menuContainer.startPendingLevel();
}

void newGame(bool restart) {
  runSave.remove(true);
  setTutorialComplete(false);
  if (restart) menuFlags.stage14Restart = true;
  menuFlags.newGameCounter = true;
  queueNewGameLine();
  newLevel();
}

void clearStageOverride() {
  options.stageOverride = false;
  options.stageOverrideChoice = 0;
}

void resetSessionAndSequence() {
  netSession.reset(1);
  resetRunSequence();
  // The next run picks its chunks afresh, whatever the last one played.
  usedChunks.clear();
  resetReceivedSetupLines();
}

void raisePlayer(sPlayer& p, int sign) {
  constexpr std::int64_t kMeter = 200000;
  if (sign > 0) {
    p.raiseMaxHealth(kMeter);
    p.raiseMaxEnergy(kMeter);
  } else {
    p.lowerMaxHealth(kMeter);
    p.lowerMaxEnergy(kMeter);
  }
  p.stats[0] += sign * 100;
  p.stats[1] += sign * 100;
  p.stats[2] += sign * 20;
  p.stats[3] += sign * 20;
}

void applyDisplayMode() {
  const auto& modes = platform->getDisplayModes();
  DisplayMode size{screenState.screenWidth, screenState.screenHeight};
  if (!modes.empty())
    size = modes[std::min(static_cast<std::size_t>(std::max(options.resolutionIndex, 0)), modes.size() - 1)];
  if (options.displayMode == 1) platform->getScreenSize(&size.width, &size.height);
  DisplayMode out;
  if (platform->setWindowMode(size, options.displayMode, out) && out.width > 0) size = out;
  screenState.screenWidth = size.width;
  screenState.screenHeight = size.height;
  // The viewport and the screen regions are laid out for the new size.
  gameGlobals.layoutScreen();
  const int w = screenState.screenWidth, h = screenState.screenHeight;
  menuContainer.screenWidth = static_cast<std::uint32_t>(w);
  menuContainer.screenHeight = static_cast<std::uint32_t>(h);
  menuContainer.openPage(menuContainer.currentPage, false, true);
  blackBars.layout(w, h);
  screenFade.init(w, h);
  RenderContext* rc = platform->getRenderContext();
  if (rc) rc->requestReset();
  playerHudRebuild = true;
  worldLists.hud.bossBarRebuildRequested = true;  // a bar on screen is rebuilt at the new size
  currencyHud.relayout();
  noticeDisplay.layout(w, h);
  pickupDisplay.layout(w, h);
  postProcess.buildGrid(w, h);
  postProcess.createTargets(w, h);
  postWobble.init(w, h);
  dialogueBox.relayout(w, h);
  bossBanner.layout(w, h);
  bossIntroOverlay.layout();
  challengeNotice.layout(w, h);
  coopWaitNotice.layout(w, h);
  loadingScreen.init(w, h);
  bonusTimerDisplay.layout(w, h);
  buildFontSet(static_cast<std::uint32_t>(h) * 16u / 1080u, options.language);
  welcomePanel.layout();
  textBacking.layout();
  signalDisplay.buildQuads(h);
  if (rc) {
    rc->setInt("screenWidth", w);
    rc->setInt("screenHeight", h);
  }
}

// Starts or resumes the campaign of a slot; `replace` starts it afresh.
void startCampaign(int slot, bool replace) {
  if (slot < 0 || slot > 2) {
    logf("WARNING: no campaign slot %d", slot);
    return;
  }
  const bool hubMusicWasSet = menuFlags.hubMusic;
  menuFlags.hubMusic = true;
  // A campaign plays from its own phase lists.
  buildChunkCatalogue(1);
  levelRandomTables.chunkRandomTable.reserve(5000);
  runLoadState.campaignPlayersPrepared = false;
  playMode.gameMode = kGameModeCampaign;
  campaign.setCurrentSlot(slot);
  CampaignSlot& s = campaign.slots[static_cast<std::size_t>(slot)];
  if (!replace && (campaign.slotFileMask >> slot & 1) != 0) {
    campaign.resume(players);
  } else {
    clearLevelWorld(0);
    s = CampaignSlot{};
    campaign.startNewInSlot();
    levelDesigner.loadCampaign(slot);
    campaign.slotFileMask |= 1 << slot;
    campaign.restoreCounters();
  }
  if (replace && !hubMusicWasSet) {
    menuFlags.newGameCounter = false;
    queueNewGameLine();
  }
  newLevel();
  playerHudRebuild = true;
}

void takeChoiceItem() {
  ChoiceBall* choice = menuContainer.shownChoice;
  // The ball remembers the choosing player by number, which the peers share;
  // the list's order is this machine's own.
  const int who = menuContainer.choicePlayer, option = menuContainer.chosenEntry;
  const auto found =
      std::find_if(players.begin(), players.end(), [who](const sPlayer* p) { return p && p->index == who; });
  if (!choice || choice->closed || found == players.end() || option < 0 || option >= choice->optionCount())
    return;
  sPlayer* taker = *found;
  const int item = choice->optionId(static_cast<std::size_t>(option));
  taker->collectStats();  // the pick counts in the player's statistics
  taker->pickUpItem(item);
  choice->use(taker);
  // A local two-player game keeps the ball open until both have picked.
  const bool online = netSession.isHost() || netSession.isClient();
  const bool guestWaits =
      !online && playMode.processPlayerCount == 2 && choice->takerCount() < static_cast<int>(players.size());
  if (!guestWaits) choice->close(option);
  if (playMode.gameMode == kGameModeCampaign) campaign.markLevelBit0(currentLevel.levelNumber);
  if (online) netSession.queueMessage(crt::format("cballget %d %d", who, item));
}

void swapWeapons() {
  const int who = menuContainer.menuOwner, a = menuContainer.swapSource, b = menuContainer.swapTarget;
  if (who < 0 || who >= static_cast<int>(players.size()) || a < 0 || b < 0 || a >= 11 || b >= 11 || a == b)
    return;
  sPlayer* owner = players[static_cast<std::size_t>(who)];
  auto& slots = owner->weaponSlots;
  std::swap(slots[static_cast<std::size_t>(a)], slots[static_cast<std::size_t>(b)]);
  // The peer finds the player by its number: the menu's owner is only our list's index.
  netSession.queueMessage(crt::format("sw %d %d %d", owner->index, a, b));
}

namespace {
// The test run the editor asked for is over: an editor still waiting for its
// report hears "quit", and no later level's stage choice forces its chunk.
void endEditorTestRun() {
  if (menuFlags.editorReport && platform) {
    platform->reportChunkPlayed(chunkformat::kPlayedQuit);
    menuFlags.editorReport = false;
  }
  menuFlags.editorTestRun = false;
}
}  // namespace

// `fromPage` is the page whose element gave the command.
void leaveRun(int code, int fromPage) {
  if (playMode.gameMode == kGameModeCampaign && !netSession.isClient()) {
    campaign.captureRun(players);
    requestDeferredAction(6);
  }
  SoundSystem::stopMusic();
  // A level is left for the hub, a chunk test run too (the hub's return ends
  // it), except from the test's complete page, whose back is the main menu.
  if (code == 91 && currentLevel.levelNumber >= 1 && fromPage != kPageChunkTestComplete) {
    resetSessionAndSequence();
    returnToHub(false);
    return;
  }
  menuContainer.rebuildMark = true;
  // A run abandoned for the main menu keeps its unlocks and statistics, as
  // one left for the hub does.
  if (currentLevel.levelNumber >= 1) {
    requestDeferredAction(0);
    requestDeferredAction(3);
  }
  // A tutorial played again from the main menu is left complete; one left on
  // its first play (or a host's tutorial left by a client) stays to be played.
  if (menuFlags.stage14Restart) setTutorialComplete(true);
  menuFlags.stage14Restart = false;
  // The run is left: the next new game starts at level 0 again, and the
  // level behind the menu is no longer the tutorial that ends. A chunk test
  // ends with it; the editor's next request starts a test run of its own.
  levelLoadMarks.tutorialLoaded = false;
  endEditorTestRun();
  currentLevel.levelNumber = -1;
  // Left for the main menu, a lost run's game over is over too (the hub's
  // return clears it with the run): the next new game must not end as it starts.
  currentLevel.gameOverFlag = false;
  menuContainer.clearElements();
  menuContainer.openPage(24, 0, 0);
  deleteSecondPlayers();
  resetSessionAndSequence();
}

void playEditorChunk() {
  auto* p = static_cast<Platform_Windows*>(platform);
  if (!p || !p->readEditorRequest(kPlayRequest, false)) {
    startTestChunkRun();
    return;
  }
  clearStageOverride();
  menuFlags.hubMusic = true;
  startEditorRequestRun();
}

void startEditor() {
  if (!platform->launchEditor(u"editor\\Morvick.exe")) {
    menuContainer.openPage(160, 0, 0);
    return;
  }
  // Full screen would hide the editor: borderless, applied once it runs.
  const bool fullScreen = options.displayMode == 2 || options.displayMode == 3;
  if (fullScreen) options.setDisplayMode(1);
  newLevel();
  menuFlags.editorLinkPending = true;
  yieldMusicToEditor(true);
  if (fullScreen) applyDisplayMode();
}

// Key binding on pages 16 and 17: the first key or button that went down
// ends the capture.
void captureBinding(const std::uint8_t* keys, const std::uint8_t* keysBefore, bool& confirmUsed) {
  MenuContainer& menu = menuContainer;
  auto* row = dynamic_cast<KeybindElement*>(menu.selectedElement);
  if (!row) return;
  const int player = menu.menuOwner & 1;
  const int device = static_cast<int>(options.working[static_cast<std::size_t>(54 + player)]);
  const bool keyboard = device == 0 || device == 255;
  const int code = keyboard ? firstKeyDown(keys, keysBefore, false) : firstButtonDown(device - 1);
  if (code < 0) return;
  const bool accepted = rebindKey(row->actionIndex, keyboard ? 0 : 1, code, player);
  menu.editing = false;
  menu.fadingOut = true;
  menu.fadeStart = gameClocks.realClock;
  menu.refreshOptionRows();
  if (accepted) {
    queueSound(keyboard ? 174 : 173);
    playerHudRebuild = true;
  } else {
    queueSound(161);
  }
  if (keyboard && (code == kScanEnter || code == kScanSpace)) confirmUsed = true;
}

// The seed field: the first new key, the shift keys aside.
void captureText(const std::uint8_t* keys, const std::uint8_t* keysBefore) {
  const int code = firstKeyDown(keys, keysBefore, true);
  if (code < 0) return;
  const bool shift = isDown(keys, kScanLeftShift) || isDown(keys, kScanRightShift);
  if (menuContainer.typeKey(code, shift)) {
    queueSound(173);
    playerHudRebuild = true;
  } else {
    queueSound(161);
  }
}

bool anyMenuInput() {
  return std::any_of(menuInput.fields.begin(), menuInput.fields.end(), [](bool f) { return f; });
}
}  // namespace

void menuStep() {
  if (guardA || guardB || levelStartState.fontsPending) return;
  guardA = guardB = true;
  const std::size_t soundsBefore = SoundSystem::queued().size();
  menuInput.clear();
  // The main loop has already polled the devices this frame; a second poll
  // would make this frame's states the previous ones and hide fresh presses.
  const bool coop = netSession.isHost() || netSession.isClient();
  for (sPlayer* p : players) {
    if (!p->secondVisible) continue;
    p->controls.clear();
    if (coop) p->setVelocity(0, 0);  // the players stand still in the menu scene
  }
  std::uint8_t keys[256] = {}, keysBefore[256] = {};
  copyKeyboardState(keys, keysBefore);

  MenuContainer& menu = menuContainer;
  const int page = menu.currentPage;
  MenuElement* selected = menu.selectedElement;
  bool confirmUsed = false;
  const bool capturing =
      (page == 16 || page == 17) && menu.editing && selected && selected->kind == kMenuKindKeyBindingRow;
  const bool typing = !capturing && selected && selected->kind == kMenuKindTextEntry && menu.editing;
  // A capture takes every key or button of its own device; the back input
  // of the other devices is the way out of it.
  bool backOutsideCapture = false;
  if (capturing || typing) {
    bool keyboardTaken = true;
    if (capturing) {
      const int device =
          static_cast<int>(options.working[static_cast<std::size_t>(54 + (menu.menuOwner & 1))]);
      keyboardTaken = device == 0 || device == 255;
      captureBinding(keys, keysBefore, confirmUsed);
    } else {
      captureText(keys, keysBefore);
    }
    static Controls others;
    others.clear();
    if (keyboardTaken) {
      for (int i = 0, n = controllerCount(); i < n; ++i) {
        input::JoystickState now, before;
        copyControllerState(i, &now, &before);
        others.accumulatePad(now, before, keyBindings, 0);
      }
    } else {
      others.accumulateKeyboard(keys, keysBefore, keyBindings, 0);
    }
    backOutsideCapture = others[Controls::kBackPressed];
  } else {
    menuInput.accumulateKeyboard(keys, keysBefore, keyBindings, 0);
    for (int i = 0, n = controllerCount(); i < n; ++i) {
      input::JoystickState now, before;
      copyControllerState(i, &now, &before);
      menuInput.accumulatePad(now, before, keyBindings, 0);
    }
  }
  menu.step();

  const bool confirm = menuInput[Controls::kConfirmPressed];
  const bool confirmStep = confirm && page != 22 && page != 152 && page != 153;
  if (page == 22 && !menu.titleStarted && anyMenuInput()) {
    menu.titleStarted = true;
    // The title gives way to the main menu through the screen transition.
    loopRequests.screenTransition = {gameClocks.realClock, true, true};
  } else if ((page == 59 || page == 60) && confirm) {
    menu.fastForward = true;
  } else if ((page == 103 || page == 104) && !confirmStep) {
    const bool previous = menuInput.fields[62], next = menuInput.fields[63];
    if (previous != next) {
      const int count = options.language == 0 ? 8 : 6;
      int& category = menu.dataBankCategory;
      category = ((category + (next ? 1 : -1)) % count + count) % count;
      // The first entry, not the tab, takes the selection.
      menu.dataBankTabFlag = true;
      menu.openPage(page, false, true);
      queueSound(175);
    }
  }

  // Each direction pressed this frame moves the selection.
  if (!capturing && page != 22 && page != 59 && page != 60) {
    // A direction counts in the frame it is pressed: a held pad direction
    // moves once.
    static constexpr std::pair<int, int> kDirections[4] = {{Controls::kLeft, Controls::kLeftBefore},
                                                           {Controls::kRight, Controls::kRightBefore},
                                                           {Controls::kUp, Controls::kUpBefore},
                                                           {Controls::kDownFirm, Controls::kDownBefore}};
    bool moved = false;
    for (int d = 0; d < 4; ++d)
      if (menuInput[kDirections[d].first] && !menuInput[kDirections[d].second])
        moved = menu.navigate(d) || moved;
    if (moved) queueSound(171);
  }

  int command = 0;
  if (confirmStep) {
    if (bossIntroOverlay.active) {
      if (!netSession.isClient()) {
        const bool before = bossIntroOverlay.skipRequested;
        bossIntroOverlay.skipRequested = true;
        if (!before) {
          queueSound(169);
          netSession.queueMessage("bwc");
        }
      }
    } else if (!confirmUsed && !menu.inputHandled) {
      menu.inputHandled = true;
      MenuElement* e = menu.selectedElement;
      const bool silent = e && e->kind == kMenuKindSilent;
      command = menu.activate(e);
      if (!silent) queueSound(169);
    }
  }
  // Back: during a capture only another device's back, and only while the
  // capture is still open; it cancels the capture and the page stays.
  if (capturing || typing) {
    if (backOutsideCapture && menu.editing) {
      menu.goBack();
      if (capturing) {
        menu.fadingOut = true;
        menu.fadeStart = gameClocks.realClock;
      }
    }
  } else if (menuInput[Controls::kBackPressed] && page != 0 && page != 22) {
    menu.goBack();
  }

  if (menu.seedConfirmed) {
    menu.seedConfirmed = false;
    command = 88;
  }

  // The chosen element has opened its own page by now: the command comes
  // from the page the step began on.
  runMenuCommand(command, page);
  // A button opens its page before its command runs, so a new level that the
  // command asks for from page 0 starts here, as opening page 0 would start it.
  if (command != 0) menu.startPendingLevel();
  if (menuRecordFile) {
    stepRecord.ran = true;
    stepRecord.command = command;
    const auto& queued = SoundSystem::queued();
    for (std::size_t i = std::min(soundsBefore, queued.size()); i < queued.size(); ++i)
      stepRecord.sounds.push_back(queued[i].index);
  }
  if (debugMenu.changed) {
    debugMenu.changed = false;
    runMenuCommand(22);
  }

  if (menu.refreshRequested) {
    menu.refreshPage();
    for (sPlayer* p : players) p->seenPage = true;
  }
}

void clearMenuCommandLatches() { guardA = guardB = false; }

bool openMenuRecord(const std::string& path) {
  menuRecordFile.reset();
  recordedFrames = 0;
  if (path.empty()) return true;
  auto file = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*file) return false;
  menuRecordFile = std::move(file);
  return true;
}

void recordMenuFrame() {
  if (!menuRecordFile) return;
  const MenuContainer& menu = menuContainer;
  std::ofstream& out = *menuRecordFile;
  out << "frame " << recordedFrames++ << " page " << menu.currentPage;
  if (const MenuElement* e = menu.selectedElement) {
    out << " selected " << e->kind << ':' << e->index << ':' << e->value << ':' << e->action;
    if (e->label) out << " \"" << crt::narrow(e->label->display) << '"';
  } else {
    out << " selected none";
  }
  if (stepRecord.ran) {
    out << " command " << stepRecord.command << " editing " << (menu.editing ? 1 : 0) << " sounds";
    for (int sound : stepRecord.sounds) out << ' ' << sound;
  }
  // The level behind the menu: where a road through the game stands.
  out << " level " << currentLevel.levelNumber << " theme " << currentLevel.themeNumber;
  out << '\n';
  out.flush();
  stepRecord = {};
}

void closeMenuRecord() { menuRecordFile.reset(); }

void startNewGameFromMenu() { newGame(false); }

void runMenuCommand(int code) { runMenuCommand(code, menuContainer.currentPage); }

void runMenuCommand(int code, int fromPage) {
  switch (code) {
    case 8:
      runSave.remove(true);
      if (menuFlags.hubMusic) {
        menuContainer.openPage(27, 0, 0);
      } else {
        newGame(false);
      }
      break;
    case 10: newGame(true); break;
    case 14: queueSound(161); break;
    case 15:
      resetSessionAndSequence();
      netSession.coopCounters[0] = netSession.coopCounters[1] = 0;
      playMode.runPlayerCount = 1;
      keepOnlyFirstPlayer();
      playerHudRebuild = true;
      if (!singlePlayerSetUp) {
        singlePlayerSetUp = true;
        // The daily and weekly machines are checked again for one player.
        loopRequests.challengeCheckState = 4;
        loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 0;
        for (Machine* m : levelMachines())
          if (m->machineKind == kMachineDaily || m->machineKind == kMachineDailyHard)
            m->refreshLabel(m->labelState);
      }
      break;
    case 16: addLocalSecondPlayer(); break;
    case 22: SoundSystem::setVolumes(options.musicVolume, options.soundVolume); break;
    case 23:
      if (cutscenePlayer.playing) cutscenePlayer.skip();
      break;
    case 24: applyDisplayMode(); break;
    case 27:
      KeybindElement::loadButtonImages();
      // The button glyphs must be on the GPU before the page draws them; a
      // stopped loader never finishes, so it is not waited for.
      while (textureLoader && textureLoader->running() && textureLoader->loadingCount > 0) {
        textureLoader->uploadFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (textureLoader) textureLoader->uploadFinished();
      playerHudRebuild = true;
      break;
    case 29:
      for (std::size_t i = 0; i < 2; ++i) Controls::axisCentre[i] = options.arcadeControls[i] ? 0 : 0x8000;
      break;
    case 30:
    case 61: playerHudRebuild = true; break;
    case 31:
      loadLanguageAssets(options.language);
      // The same options page again, the language row lit: 12 is the main
      // menu's, whose Back leads there; 10 is the run's.
      menuContainer.openPage(menuContainer.optionsFromMainMenu ? 12 : 10, 0, 1);
      break;
    case 32:
      setDefaultKeyBinds(0);
      setDefaultKeyBinds(1);
      playerHudRebuild = true;
      break;
    case 34: playEditorChunk(); break;
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46: {
      TileArt::clearAll();
      clearStageOverride();
      if (currentLevel.levelNumber == 0) currentLevel.levelNumber = 1;
      // 35 to 40 make the players strong, 41 to 46 take it back.
      const bool raise = code <= 40;
      for (sPlayer* p : players) {
        if ((p->maxHp < 200000) != raise) continue;
        raisePlayer(*p, raise ? 1 : -1);
        p->collectStats();
      }
      newLevelPending = true;
      menuContainer.openPage(0, 0, 0);
      break;
    }
    case 47:
      TileArt::clearAll();
      developerSettings.developerStart = true;
      newLevelPending = true;
      menuContainer.openPage(0, 0, 0);
      break;
    case 49:
    case 58:
    case 59:
      TileArt::clearAll();
      currentLevel.levelNumber = code == 49 ? -1 : code == 58 ? 8 : 9;
      developerSettings.developerLevelFlag = code == 59;
      clearStageOverride();
      newLevelPending = true;
      menuContainer.openPage(0, 0, 0);
      runCourse.runSeed = crt::rand() % 32767;
      break;
    case 50: itemDatabase.unlockAll(); break;
    case 52:
      for (sPlayer* p : players)
        if (p->secondVisible) p->hp = p->maxHp, p->energy = p->maxEnergy;
      break;
    case 53:
      for (sPlayer* p : players)
        if (p->secondVisible) p->hp = p->energy = 1000;
      break;
    case 54:
      // A refund for each player (a spend of -100: it counts as refunded),
      // then the hundred the command gives.
      for (std::size_t i = 0; i < players.size(); ++i) spendCurrency(-100);
      addCurrency(100);
      break;
    case 55:
      setMemoria(getMemoria() + 100);
      setPotentia(getPotentia() + 100);
      break;
    case 56:
      for (sPlayer* p : players) raisePlayer(*p, 1);
      break;
    case 57:
      addCurrency(-runCounters[4].value());
      setMemoria(0);
      setPotentia(0);
      break;
    case 60:
      for (sPlayer* p : players)
        if (p->room) p->room->setCombatGates(false);
      for (MinibossGate* g : minibossGates) g->open(gameClocks.gameClock);
      break;
    case 62: swapWeapons(); break;
    case 63:
      if (!netSession.isHost() && !netSession.isClient()) {
        // Every local game goes back to the hub: nothing else would leave the
        // finished level. A run that has been to its final zone three times
        // or more ends the game: with an end flag its credits follow at once,
        // without one the ending's video plays first and its end opens them.
        const bool gameEnds = levelFlow.stage15Count > 2;
        const bool endFlag = loopRunRecord.runEndFlags[0] || loopRunRecord.runEndFlags[1];
        returnToHub(false);
        if (gameEnds && endFlag) {
          SoundSystem::playMusic(23);
          menuContainer.openPage(60, true, true);
        } else if (gameEnds) {
          cutscenePlayer.pendingCutscene = kCutsceneEnding;
        }
      } else if (netSession.isHost()) {
        const sPlayer* p = firstPlayer();
        netSession.queueMessage(crt::format("rs %d %d", p ? p->index : 0, 1));
        returnToHub(false);
        menuContainer.openPage(0, 0, 0);
      }
      break;
    case 65:
      // A client's level ends when the host says so: it asks with no machine.
      if (netSession.isClient()) {
        if (netWorld) netWorld->exitLevel(nullptr);
        break;
      }
      levelEndStep();
      queueSound(166);
      menuFlags.nextLevelTime = gameClocks.gameClock + 1900;
      newLevelPending = true;
      setNoticeText(textById(169));
      break;
    case 67: platform->openOverlayWebPage(webPages.announcements); break;
    case 68: platform->openOverlayWebPage(webPages.forum); break;
    case 69: platform->openOverlayWebPage(webPages.otherProduct1); break;
    case 70: platform->openOverlayWebPage(webPages.otherProduct2); break;
    case 71: platform->openOverlayWebPage(webPages.chatInvite); break;
    case 72: platform->openOverlayWebPage(webPages.store); break;
    case 73:
      keepOnlyFirstPlayer();
      // The lobby is a campaign lobby when the game is in campaign mode (5);
      // it is open to anyone unless the player chose a friends-only one.
      netSession.hostLobby(!menuContainer.hostChoice, playMode.gameMode == kGameModeCampaign);
      break;
    case 74:
      keepOnlyFirstPlayer();
      resetSessionAndSequence();
      netSession.coopCounters[0] = netSession.coopCounters[1] = 0;
      netSession.findLobby(!menuContainer.hostChoice);
      break;
    case 75:
      keepOnlyFirstPlayer();
      // The lobby page lists the candidates of the last search in order.
      if (menuContainer.domainChoice >= 0 &&
          static_cast<std::size_t>(menuContainer.domainChoice) < netSession.lobbyCandidates.size())
        netSession.joinLobby(
            netSession.lobbyCandidates[static_cast<std::size_t>(menuContainer.domainChoice)]);
      break;
    case 76: netSession.findLobby(!menuContainer.hostChoice); break;
    case 78:
      if (isThereSaveData()) {
        menuContainer.openPage(99, 0, 0);
      } else {
        newLevel(false);
      }
      break;
    case 79: newLevel(false); break;
    // The run preparation pages answer the pending run start: the machine
    // request moves on in the world update's next frame.
    case 80:
    case 81:
    case 82:
    case 83:
      machineRequest.partyReady = true;
      if (code == 81) machineRequest.kind = 52;
      if (code == 82) machineRequest.kind = 53;
      break;
    case 85: machineRequest.clear(); break;
    case 86: machineRequest.confirmed = true; break;
    case 87: machineRequest.dated = true; break;
    case 88: {
      const auto seed = static_cast<std::uint64_t>(runCourse.runSeed);
      runCourse.rolledSeed = seed % 10000000000ULL;
      setSkullsFromMask(seed / 10000000000ULL);
      menuContainer.openPage(79, false, true);
      queueSound(173);
      break;
    }
    case 91:
    case 92: leaveRun(code, fromPage); break;
    case 94:
      if (!netSession.isHost() && !netSession.isClient()) {
        SoundSystem::stopMusic();
        runRules.previousGameMode = playMode.gameMode;
        menuContainer.clearElements();
        menuContainer.openPage(0, 0, 0);
      }
      break;
    case 95:
      menuFlags.hubMusic = false;
      setUnlockDefaults();
      resetItemPool();  // the defaults keep the discovered and collected items and the foes met
      itemDatabase.reset();
      resetRunTally();
      requestDeferredAction(0);
      requestDeferredAction(3);
      clearStatValues();
      menuContainer.openPage(24, 0, 0);
      setNoticeText(u"SAVE BALEETED.");
      break;
    case 101:
      setDefaultKeyBinds(menuContainer.menuOwner);
      options.resetPlayerControls(menuContainer.menuOwner);
      menuContainer.openPage(menuContainer.currentPage, false, true);
      playerHudRebuild = true;
      break;
    case 102: shutdownGame(); fatalExit(0);  // the player chose to leave: a success
    case 103:
      runSave.capture(players);
      requestDeferredAction(4);
      break;
    case 104:
      queueSound(170);
      if (runSave.load()) {
        runSave.apply(players);
        runSave.remove(true);
        // The saved level is built as a resumed one: its end room, its
        // players at the run machine, its enemies and shop not again.
        runValues.resumedRun = true;
        newLevel();
        menuContainer.openPage(0, 0, 1);
        playerHudRebuild = true;
      } else {
        runMenuCommand(8);
      }
      break;
    case 105:
    case 106:
    case 107:
    case 108:
    case 109: startCampaign(code - 105, false); break;
    case 110:
    case 111:
    case 112:
    case 113:
    case 114: startCampaign(code - 110, true); break;
    case 115: takeChoiceItem(); break;
    case 117:
    case 118:
    case 119: menuContainer.openPage(24, 0, 1); break;
    case 123: startEditor(); break;
    case 124: {
      menuContainer.openPage(0, 0, 0);
      const std::vector<const TapeRecord*> tapes = listedTapes();
      const int n = menuContainer.listChoice;
      // A choice outside the list loads no script: the scene's fallback plays.
      sceneScript.load(n >= 0 && n < static_cast<int>(tapes.size())
                           ? tapes[static_cast<std::size_t>(n)]->scene
                           : std::string());
      queueSound(571);
      break;
    }
    case 125: chooseCampaignCell(menuContainer.campaignMapCell, true); break;
    // 48 is the chunk test row's timer command; the timer panel draws the
    // same for it, so like 25, 26, 33, 77, 93 and unknown codes it does nothing.
    default: break;
  }
}

void returnToHub(bool toTitle) {
  SoundSystem::stopMusic();
  // A run left is resumed no more: a partner's rejoin that never finished
  // its rebuild would otherwise build the hub as a resumed level.
  runValues.resumedRun = false;
  // The world's sounds are swept before the level clear stops every sound:
  // after it the sound system knows none of their handles. Only handles it
  // knew are dropped; erase_if does not skip the neighbour of a removed entry.
  std::erase_if(worldQueues.worldSoundHandles, [](std::int32_t handle) { return stopSound(handle); });
  // The clear empties the run pieces, on a client the ones the host sent.
  clearLevelWorld(0);
  deleteSecondPlayers();
  for (sPlayer* p : players) {
    for (auto& entry : p->pending)
      if (entry.kind == 0 || entry.kind == 1) entry.done = true;
    p->pendingValue = 0;
    if (p->soundHandle) {
      stopSound(p->soundHandle);
      p->soundHandle = 0;
    }
  }

  requestDeferredAction(0);
  requestDeferredAction(3);
  runRules.runTables = {};
  runRules.hubRunFlag = false;
  if (playMode.gameMode > kGameModeCampaign && runRules.previousGameMode != kGameModeSeeded) clearSkulls();

  endEditorTestRun();

  const bool campaignHub = !toTitle && playMode.gameMode == kGameModeCampaign;
  gameGlobals.resetRun();
  playMode.gameMode = campaignHub ? kGameModeCampaign : kGameModeStandard;
  worldLists.clear();
  loadingScreen.begin(loadingStartFromPlayers());
  menuContainer.rebuildMark = false;

  if (toTitle) {
    menuContainer.openPage(24, 0, 0);
    keepOnlyFirstPlayer();
    if (sPlayer* first = firstPlayer()) first->setCharacter(first->character, 0, 0);
    currentLevel.levelNumber = -1;
  } else {
    if (playMode.gameMode != kGameModeCampaign)
      for (sPlayer* p : players) p->setCharacter(p->character, 0, 0);
    currentLevel.levelNumber = 0;
    if (menuContainer.currentPage != 0) {
      menuContainer.clearElements();
      menuContainer.openPage(0, 0, 0);
    }
  }

  bossIntroOverlay.clearForLevel();
  bossIntroOverlay.bossDrawable.reset();

  crt::srand(static_cast<unsigned>(runCourse.runSeed + currentLevel.levelNumber));
  rollRandomTables();
  levelDesigner.chooseStartStage();
  if (!toTitle) recordPlayedStage();
  fetchOnlineChunks();
  levelDesigner.loadLevel(false, {});
  // The run reset left the stage of the menu, in which the level rules never
  // run: the hub starts as every level does, in the run-start stage that the
  // world update ends a second later, or its machines could not be used.
  if (!toTitle) {
    currentLevel.levelStage = kLevelStageRunStart;
    gameClocks.stageClock = gameClocks.runStartClock = gameClocks.gameClock;
  }
  recordBuiltRooms();
  if (!toTitle) showKnownChallengeStates();  // the hub's machines are new
  bossBanner.show(currentStageId());
  SoundSystem::playMusic(musicTrackForLevel());

  for (auto& list : levelObjectLists) list.clear();
  netPump.requests.coopPumpFlag = true;
  coopWaitNotice.hide();
  levelChallenge.quit();
  hubReturnedFlag = true;
  resetRunTally();
  allocateTileMeshes(roomGrid.cells());
}
