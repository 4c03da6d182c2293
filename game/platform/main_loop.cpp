#include "game/platform/main_loop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/core/camera.h"
#include "game/core/controls.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/frame/game_helpers.h"
#include "game/frame/render_frame.h"
#include "game/frame/world_update.h"
#include "game/hud/hud_services.h"
#include "game/hud/world_prompt.h"
#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/platform/deferred_actions.h"
#include "game/platform/level_start.h"
#include "game/platform/menu_step.h"
#include "game/platform/pump_world_game.h"
#include "game/player/player_services.h"
#include "game/render/draw_state.h"
#include "game/render/post_process.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/start_splash.h"
#include "game/render/text_font.h"
#include "game/render/texture_loader.h"
#include "game/run/run_counters.h"
#include "game/run/run_end_hooks.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/clock.h"
#include "platform/win32/crt.h"

double computeFrameStep(double now, bool runModifier4, int level, bool coop) {
  double step = now - gameClocks.lastFrameStamp;
  if (!(step > 0)) step = 0;
  gameClocks.lastFrameStamp = std::max(now, gameClocks.lastFrameStamp);
  if (gameClocks.frameCounter < 10) {
    ++gameClocks.frameCounter;
    if (gameClocks.frameCounter == 1) step = 0;
  }
  if (runModifier4 && level >= 1) step *= 1.5;
  if (!coop) step = std::min(step, 100.0);
  gameClocks.frameStep = step;
  if (gameClocks.freezeBudget > step) {
    gameClocks.freezeBudget -= step;
    gameClocks.frameStep = 0;
  } else if (gameClocks.freezeBudget > 0) {
    gameClocks.freezeBudget = 0;
    gameClocks.frameStep = 0;
  }
  return gameClocks.frameStep;
}

std::int64_t challengeSeed(int mode, int day, int month, int years) {
  const std::int32_t add = mode == kGameModeWeekly ? 85374608 : 85374708;
  std::uint32_t v = static_cast<std::uint32_t>(day) * 100u + static_cast<std::uint32_t>(month);
  v = v * 10000u + static_cast<std::uint32_t>(years);
  v = v * 1000u + static_cast<std::uint32_t>(add);
  return static_cast<std::int64_t>(static_cast<std::int32_t>(v));
}

namespace {
// The pausing player owns the menu: its number, its items on the inventory
// pages, and the time the menu opened (the page opening clears it, so it is
// set after).
void pauseFor(sPlayer& player) {
  const bool online = netSession.isHost() || netSession.isClient();
  menuContainer.menuOwner = player.index;
  menuContainer.setPickups(worldLists.players);
  menuContainer.onlineSessionMenu = online;
  menuContainer.openPage(online ? 104 : 3, 0, 0);
  menuContainer.menuOpenTime = gameClocks.realClock;
}

// The developer chords of play: Shift+Ctrl+P opens the quick options, a
// fresh Shift+Ctrl+I the data bank's entries.
bool openPlayMenuByKey(sPlayer& player) {
  const Controls& c = player.controls;
  if (c[Controls::kShiftCtrlPPressed]) {
    menuFlags.quickOptions = true;
    menuContainer.openPage(156, 0, 0);
    return true;
  }
  if (c[45] && !c[49]) {  // Shift+Ctrl+I now, not before
    menuContainer.openPage(104, 0, 0);
    return true;
  }
  return false;
}
}  // namespace

// The world update runs the menu step while a menu page is open.
const bool menuStepHooked = (worldMenuStep = &menuStep, true);
// Without a page, the world update reads the players' input; the layers
// below the menus open pages through the menu container.
const bool playerInputHooked = (
    worldReadPlayerInput = &readPlayerInput,
    requestMenuPage = [](int page) { menuContainer.openPage(page, 0, 0); },
    requestAnimatedMenuPage = [](int page, bool animated) { menuContainer.openPage(page, animated, 0); },
    setMenuOwner = [](int player) { menuContainer.menuOwner = player; },
    ensureLoadoutItem = [](int player,
                           int character) { menuContainer.ensureFirstLoadoutItem(player, character); },
    openChoiceMenu =
        [](ChoiceBall& ball, int player) {
          menuContainer.setChoiceOptions(&ball.options);
          menuContainer.shownChoice = &ball;
          menuContainer.choicePlayer = player;
          menuContainer.openPage(8, 0, 0);
        },
    makeObjectPrompt = &makeWorldObjectPrompt, openPauseMenu = &pauseFor, openPlayMenu = &openPlayMenuByKey,
    true);
// A run won at its end opens the won summary.
const bool wonRunHooked = (runRuleHooks.wonRun = &endRunWon, true);
namespace {
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

void waitForTextures() {
  while (textureLoader && textureLoader->running() && textureLoader->loadingCount > 0) {
    platform->pumpMessages();
    if (auto* rc = context()) {
      rc->beginScene();
      clearTarget(false);
      rc->endScene();
      rc->present();
    }
    textureLoader->uploadFinished();
    win32::processClock().sleep(1);
  }
}

// The due level starts at the next transition check: its time is already
// past, so no wipe runs before it.
void startLevelTransitionNow() {
  currentLevel.levelTransition = true;
  loopRequests.levelTransitionTime = gameClocks.gameClock - 1000;
}

void drawFrame(bool worldPath) {
  const int page = menuContainer.currentPage;
  if (page == 153 || page == 152) {
    pumpLoadingScreen();
    if (loopRequests.postLoadingPopupRequested) loopRequests.pendingPopup = 9;
  } else if (loopRequests.skipRender) {
    if (worldPath) loopRequests.skipRender = false;
  } else {
    renderFrame();
  }
  loopRequests.postLoadingPopupRequested = false;
}

void worldFrame() {
  const int page = menuContainer.currentPage;
  if (page != 153) gameClocks.runClock += gameClocks.frameStep;
  gameClocks.gameClock += gameClocks.frameStep;
  if (page != 153) updateWorld();
  updateNetwork();
  coopTestStep();
  runDeferredActions();
  drawFrame(true);
  pollService();
  // A next level asked for with a delay starts once the game clock reaches
  // its time.
  if (menuFlags.nextLevelTime > 0 && !currentLevel.levelTransition &&
      gameClocks.gameClock >= menuFlags.nextLevelTime)
    startLevelTransitionNow();
  if (currentLevel.levelTransition) {
    if (gameClocks.gameClock > loopRequests.levelTransitionTime) {
      if (menuContainer.currentPage != 23) {
        startLevel();
        if (auto* rc = context()) {
          rc->present();
          ++frameRender.renderFrameCounter;
        }
        if (textureLoader) textureLoader->uploadFinished();
      }
      loopRequests.requestedRunMode = 0;
    } else if (gameClocks.gameClock > loopRequests.levelTransitionTime - 1000 && !netSession.isClient()) {
      if (auto* rc = context()) {
        rc->setInt("SideWipeIn", 1);
        rc->setFloat(
            "SideWipePerc",
            static_cast<float>(1 - (loopRequests.levelTransitionTime - gameClocks.gameClock) / 1000));
      }
    }
  }
  // Both steps below wait as the run-over step always did: two seconds
  // after the fall, no level change under way, the run not won meanwhile
  // and the lost page not already open.
  const bool fallen = currentLevel.gameOverFlag && gameClocks.gameClock > worldPass.gameOverTime + 2000 &&
                      !currentLevel.levelTransition && !loopRunRecord.runFinished &&
                      menuContainer.currentPage != 32;
  // A run with retries left plays its level again once the players have
  // been seen to fall: the same level starts, and its load, told by the
  // retry flag, restores what the level began with and takes one retry. A
  // client's level comes from its host: it waits for it, and the run is not
  // lost there either.
  if (fallen && runState.retryFlag && !netSession.isClient()) {
    currentLevel.gameOverFlag = false;
    runCourse.levelRestartRequested = true;
    startLevelTransitionNow();
  }
  // The world update's game-over check declared the run lost.
  if (fallen && !runState.retryFlag) endRunLost();
}

void menuFrame() {
  menuStep();
  if ((netSession.isHost() || netSession.isClient()) && !bossIntroOverlay.active &&
      netSession.syncPhase == NetSession::kSyncRunning) {
    gameClocks.runClock += gameClocks.frameStep;
    gameClocks.gameClock += gameClocks.frameStep;
    updateWorld();
  }
  updateNetwork();
  coopTestLobbyStep();
  if (auto* rc = context()) {
    rc->setFloat("Time", static_cast<float>(gameClocks.realClock));
    rc->setFloat("gTime", static_cast<float>(gameClocks.gameClock));
  }
  runDeferredActions();
  drawFrame(false);
  if (dialogueState.dialogueActive) {
    // The speaker's voice blip is a character's voice: muted with the voices.
    if (advanceDialogueText() && !muteVoicesOption()) queueSound(dialogueBlipSound());
    if (dialogueStep()) menuContainer.openPage(0, 0, 0);
  }
  if (menuContainer.currentPage == 159 && gameClocks.realClock > loopRequests.lastEditorCheck + 500)
    EditorPlayHandshake(true);
}

// Tells the peers that the party goes back to the hub. The host's first
// player is its own, number 0: the number a client follows.
void sendHubReturn() {
  const int index = worldLists.firstPlayer ? worldLists.firstPlayer->index : 0;
  netSession.queueMessage("rs " + std::to_string(index) + " 1");
}

void screenTransitionStep() {
  if (gameClocks.realClock >= loopRequests.screenTransition.start + 900 &&
      loopRequests.screenTransition.actionPending) {
    loopRequests.screenTransition.actionPending = false;
    if (menuContainer.currentPage == 22) {
      waitForTextures();
      menuContainer.openPage(24, 0, 0);
      SoundSystem::playMusic(1);
    } else {
      cutscenePlayer.playing = false;
      cutscenePlayer.reset();
      SoundSystem::setVolumes(options.musicVolume, options.soundVolume);
      const int purpose = cutscenePlayer.purpose;
      if (cutscenePlayer.intro && purpose < 6) {
        menuContainer.openPage(0, 0, 0);
        cutscenePlayer.intro = false;
        SoundSystem::playMusic(13);
      } else if (purpose == 1) {
        waitForTextures();
        menuContainer.openPage(24, 0, 0);
        SoundSystem::playMusic(1);
      } else if (purpose == 2 || purpose == 4) {
        if (netSession.isHost()) sendHubReturn();
        returnToHub(false);
        menuContainer.clearElements();
        menuContainer.openPage(0, 1, 1);
      } else if (purpose == 3 || purpose == 5) {
        menuContainer.openPage(0, 1, 1);
      } else if (purpose == 6 || purpose == 7) {
        menuContainer.clearElements();
        menuContainer.openPage(60, 1, 1);
      }
    }
  }
  if (gameClocks.realClock >= loopRequests.screenTransition.start + 1500) {
    loopRequests.screenTransition.active = false;
    resetFadeColor();
  }
}

// A recorded cutscene request plays its video over the page that is open
// (the frame then draws the video alone), for what its number says follows
// it. A video whose file cannot be opened is passed over: what follows it
// comes at once.
void cutsceneRequestStep() {
  CutscenePlayer& c = cutscenePlayer;
  if (c.pendingCutscene == 0 || c.playing) return;
  const int video = std::exchange(c.pendingCutscene, 0);
  c.purpose = video;
  if (c.start(video, 0)) return;
  logLine("cutscene " + std::to_string(video) + " could not be played");
  SoundSystem::playMusic(c.musicTrack(video));  // as its first frame would have
  loopRequests.screenTransition = {gameClocks.realClock - 900, true, true};
}

// The pop-up codes are the system messages: one table turns both into pages.
void popupStep() {
  if (loopRequests.pendingPopup == 0 || cutscenePlayer.playing) return;
  menuContainer.showSystemMessage(std::exchange(loopRequests.pendingPopup, 0));
}

void runStartStep() {
  loopRequests.runStartRequested = false;
  if (loopRequests.requestedRunMode == 0) {
    returnToHub(true);
    return;
  }
  returnToHub(false);
  queueSound(166);
  startLevelTransitionNow();
  SoundSystem::stopMusic();
  setRunPartyFromPlayers();
  loopRequests.challengeCheckState = 1;
  if (loopRequests.requestedRunMode == kGameModeWeekly ||
      loopRequests.requestedRunMode == kGameModeWeeklyHard) {
    playMode.gameMode = loopRequests.requestedRunMode;
    const std::tm date = runCourse.serviceDate;
    loopRunRecord.baseSeed =
        challengeSeed(loopRequests.requestedRunMode, date.tm_mday, date.tm_mon, date.tm_year);
  } else if (loopRequests.requestedRunMode == kGameModeSeeded) {
    playMode.gameMode = kGameModeSeeded;
  }
  if (runRules.runParty.severalPlayers && loopRunRecord.startingMachineKind != kMachineSeed)
    loopRunRecord.baseSeed += 50;
  runCourse.runSeed = loopRunRecord.baseSeed + static_cast<std::int64_t>(activeSkullMask());
  if (loopRequests.requestedRunMode != kGameModeSeeded)
    Skull::syncServiceDate(loopRequests.requestedRunMode == kGameModeWeeklyHard);
}

void stepQuery(int next) {
  auto* r = menuContainer.queryResult;
  if (!r || (r->status != 0 && r->status != 1)) {
    loopRequests.challengeCheckState = next;
    menuContainer.sendQuery(menuContainer.query, 0, 1);
  }
}

bool prepareQuery(int kind) {
  std::int64_t time = 0;
  if (!getServerTime(time)) return false;
  runCourse.serviceDate = gmtimeCopy(time);
  menuContainer.query = {kind,
                         0,
                         loopRunRecord.twoPlayerFlag ? 1 : 0,
                         runCourse.serviceDate.tm_mday,
                         runCourse.serviceDate.tm_mon + 1,
                         runCourse.serviceDate.tm_year + 1900};
  menuContainer.queryResult = nullptr;
  return true;
}

int queryAnswer() {
  const auto* r = menuContainer.queryResult;
  return r && r->entries > 0 ? 2 : 1;
}
}  // namespace

void showNetworkNotice() {
  if (std::exchange(netSession.leftLobby, false)) coopState.netNotice = kNetNoticeLeftLobby;
  if (const int notice = std::exchange(coopState.netNotice, 0)) menuContainer.showSystemMessage(notice);
}

void endRunLost() {
  SoundSystem::playMusic(14);
  storeRunFigures();
  recordRunResult(false);
  // A lost run is over: it is no longer offered to continue, from the disk or
  // from memory (a run of mode 4 with retries left is not lost: it plays its
  // level again). A first level, a challenge run and a co-op game leave the
  // save as it is.
  if (currentLevel.levelNumber >= 2 && playMode.gameMode < kGameModeDaily && !netSession.isHost() &&
      !netSession.isClient())
    runSave.remove(true);
  menuContainer.setPickups(worldLists.players);
  if (menuFlags.editorTestRun) {
    menuContainer.openPage(88, 0, 0);
  } else {
    ++loopRunRecord.deathCounter;
    menuContainer.openPage(netSession.isClient() ? 34 : 32, 0, 1);
  }
}

void endRunWon() {
  menuContainer.setPickups(worldLists.players);
  menuContainer.openPage(netSession.isClient() ? 35 : 33, 0, 1);
}

namespace {
// The players marked present.
int presentPlayers() {
  int n = 0;
  for (const sPlayer* p : worldLists.players)
    if (p && p->secondVisible) ++n;
  return n;
}
}  // namespace

void setRunPartyFromPlayers() {
  RunParty party;
  for (const sPlayer* p : worldLists.players) {
    if (!p) continue;
    switch (p->character) {
      case 0: party.character0 = true; break;
      case 4: party.character4 = true; break;
      case 5: party.character5 = true; break;
      case 2:
      case 3: party.character2or3 = true; break;
      default: party.otherCharacter = true; break;
    }
  }
  party.severalPlayers = presentPlayers() > 1;
  runRules.runParty = party;
}

void challengeChecks() {
  playMode.processPlayerCount = presentPlayers();
  loopRunRecord.twoPlayerFlag = playMode.processPlayerCount > 1;
  markChallengesStartedToday();
  switch (loopRequests.challengeCheckState) {
    case 4:
      if (loopRequests.dailyEntryState != 0) {
        loopRequests.challengeCheckState = 7;
      } else if (prepareQuery(6)) {
        loopRequests.challengeCheckState = 5;
      }
      break;
    case 5: stepQuery(6); break;
    case 6:
      if (!menuContainer.queryBusy) {
        loopRequests.dailyEntryState = queryAnswer();
        refreshChallengeMachines(54);
        loopRequests.challengeCheckState = 7;
      }
      break;
    case 7:
      if (loopRequests.weeklyEntryState != 0) {
        loopRequests.challengeCheckState = 1;
      } else if (prepareQuery(7)) {
        loopRequests.challengeCheckState = 8;
      }
      break;
    case 8: stepQuery(9); break;
    case 9:
      if (!menuContainer.queryBusy) {
        loopRequests.weeklyEntryState = queryAnswer();
        refreshChallengeMachines(55);
        loopRequests.challengeCheckState = 1;
      }
      break;
    default: break;
  }
}

namespace {
void commonTail() {
  cutsceneRequestStep();
  screenTransitionStep();
  popupStep();
  SoundSystem::moveDueDelayedSounds(gameClocks.realClock);
  // The listener stands at the camera's centre: a shake or a look aside does not move the sounds,
  // and while the camera is locked its centre is the lock point.
  const b2Vec2 listener = cameraState.lockActive ? cameraState.lockPosition : cameraState.cameraBase;
  SoundSystem::update(listener.x, listener.y, gameClocks.frameStep);
  if (menuContainer.soundPauseRequest == 1 || menuContainer.soundPauseRequest == 2)
    pauseAllSounds(menuContainer.soundPauseRequest == 1);
  menuContainer.soundPauseRequest = 0;
  if (audio::Studio* studio = SoundSystem::studio()) studio->update();
  if (levelStartState.fontsPending && textureLoader && textureLoader->loadingCount == 0) swapFonts();
  if (loopRequests.levelUpdateRequested) {
    loopRequests.levelUpdateRequested = false;
    sendLevelUpdate(0, 0, 0, 0, 0, loopRunRecord.twoPlayerFlag ? 1 : 0, 0);
  }
  if (loopRequests.challengeCheckState >= 2) challengeChecks();
  for (sPlayer* p : worldLists.players) p->updateLoopSounds();
  clearMenuCommandLatches();
  if (loopRequests.runStartRequested) runStartStep();
  netSession.resetFrameBytes();
}
}  // namespace

void runFrame() {
  menuContainer.inputHandled = false;
  for (auto& slot : fontSlots.activeFonts) {
    if (slot.plain) slot.plain->clearGlyphCache();
    if (slot.outlined) slot.outlined->clearGlyphCache();
  }
  RenderContext* rc = context();
  if (rc && rc->isDeviceLost()) {
    win32::processClock().sleep(100);
    if (rc->readyForReset()) {
      releaseDeviceResources();
      if (rc->resetDevice()) restoreDeviceResources();
    }
    return;
  }
  menuContainer.pollStoreQueries();
  takeDailyLookupAnswer();
  // The co-op roles follow the lobby, read at most once a frame.
  netSession.markRolesDirty();
  showNetworkNotice();
  if (worldLists.players.empty()) {
    auto* first = worldLists.players.push_back(
        std::make_unique<sPlayer>(physicsWorld, 8, 12, 0.1f, 1, -1, characterChoice.characterSelection));
    first->setup();
    first->building = false;
    worldLists.firstPlayer = first;
    crt::srand(static_cast<unsigned>(loopRunRecord.baseSeed) +
               static_cast<unsigned>(currentLevel.levelNumber));
    rollRandomTables();
    levelDesigner.loadLevel();
    // The title's level shows behind the main menu: its tiles need the
    // shared meshes, as after a run that ends for the menu.
    allocateTileMeshes(roomGrid.cells());
  } else {
    worldLists.firstPlayer = worldLists.players.front();
  }
  // The one "more than one player" flag the menus and the loading tips read.
  menuFlags.multiPlayer = presentPlayers() > 1;
  if (InputDevices* in = platform->getInput()) in->poll();
  computeFrameStep(FrameClock::nowMs(), isSkullActive(4), currentLevel.levelNumber,
                   netSession.isHost() || netSession.isClient());
  gameClocks.realClock += gameClocks.frameStep;
  loopRequests.focusBefore = loopRequests.focusNow;
  loopRequests.focusNow = platform->hasFocus();
  const int page = menuContainer.currentPage;
  const bool worldPath =
      !bossIntroOverlay.active && (page == 0 || page == 38 || page == 153 || sceneScript.sceneActive);
  if (worldPath) {
    worldFrame();
  } else {
    menuFrame();
  }
  commonTail();
}

void runMainLoop(int frameLimit, const std::function<void(int)>& afterFrame) {
  int frames = 0;
  for (;;) {
    runFrame();
    recordMenuFrame();
    if (afterFrame) afterFrame(frames + 1);
    win32::processClock().endFrame();
    platform->pumpMessages();
    ++frames;
    if (frameLimit > 0 && frames >= frameLimit) static_cast<Platform_Windows*>(platform)->requestQuit();
    if (platform->quitRequested()) break;
  }
}
