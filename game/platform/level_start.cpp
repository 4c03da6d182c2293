#include "game/platform/level_start.h"

#include <cmath>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/enemies/enemy_services.h"
#include "game/frame/render_frame.h"
#include "game/frame/world_update.h"
#include "game/hud/hud_services.h"
#include "game/level/level_marks.h"
#include "game/level/level_services.h"
#include "game/level/room_geometry.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/level_passes.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/objects/gate_rules.h"
#include "game/objects/object_services.h"
#include "game/platform/game_main.h"
#include "game/platform/main_loop.h"
#include "game/platform/menu_step.h"
#include "game/render/post_process.h"
#include "game/render/render_context.h"
#include "game/render/start_splash.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

void loadLanguageAssets(int language) {
  buildFontSet(static_cast<std::uint32_t>(screenState.screenHeight) * 16u / 1080u, language);
  levelStartState.textsReloaded = true;
  loadItemTextsPrimary(language);
  loadItemTextsSecondary(language);
  loadTextTable("data/txt.bin", language);
  loadTextTable("data/dia.bin", language);
  loadingTips.load(language);
  loadRunModifierNames(language);
  options.languageNames = textTable.languageNames;
  options.buildMenuEntries();
  // The bosses' tab is the first language's alone: the data bank starts
  // again on a category every language shows.
  menuContainer.dataBankCategory = 0;
}

void buildFontSet(std::uint32_t baseSize, int language) {
  std::uint32_t base = language == 6 ? baseSize * 5u / 6u : baseSize;
  int m = static_cast<int>(base * 1.134);
  if (m == 18) m = 17;
  const float F = static_cast<float>(m);
  struct Entry {
    int slot;
    const char* face;
    int size;
    int outline;
  };
  const Entry entries[] = {
      {1, "Mont-Bold", static_cast<int>(std::floor(F * 0.8f)), 2},
      {0, "Mont-Bold", m, 2},
      {2, "Mont-Bold", static_cast<int>(std::ceil(F * 1.2f)), 2},
      {6, "Mont-Bold", 2 * m, 2},
      {5, "Mont-Bold", static_cast<int>(m + 6.804), 2},
      {7, "Mont-Bold", 3 * m, 2},
      {3, "Mont-Bold", static_cast<int>(F * 3.5f), 3},
      {4, "Mont-Heavy", 5 * m, 4},
      {8, "Mont-Heavy", static_cast<int>(F * 1.5f), 2},
      {9, "Mont-Heavy", static_cast<int>(F * 1.3f), 2},
      {10, "Mont-Heavy", static_cast<int>(F * 0.8f), 2},
      {11, "Mont-Regular", m, 2},
  };
  for (const auto& e : entries) makeFont(e.slot, e.face, e.size, 1.0f, 1.0f, e.outline, language);
  levelStartState.fontsPending = true;
}

void makeFont(int slot, const std::string& file, int size, float scaleX, float scaleY, int outlineWidth,
              int language) {
  auto& s = fontSlots.pendingFonts[static_cast<std::size_t>(slot)];
  s.plain = std::make_unique<TextFont>(file, static_cast<float>(size), scaleX, scaleY, 0, language);
  s.plain->load();
  s.outlined.reset();
  if (outlineWidth != 0) {
    s.outlined =
        std::make_unique<TextFont>(file, static_cast<float>(size), scaleX, scaleY, outlineWidth, language);
    s.outlined->load();
  }
}

void swapFonts() {
  for (std::size_t i = 0; i < fontSlots.activeFonts.size(); ++i) {
    fontSlots.activeFonts[i].plain = std::move(fontSlots.pendingFonts[i].plain);
    fontSlots.activeFonts[i].outlined = std::move(fontSlots.pendingFonts[i].outlined);
  }
  if (levelStartState.textsReloaded) {
    pickupDisplay.refreshTexts();
    commitTextTables();
    KeybindElement::refreshGlyphNames();
    nameStats();
    EnemyNames();
    options.buildMenuEntries();
    cutscenePlayer.loadSubtitles();
    const int page = menuContainer.currentPage;
    if (page == 12 || page == 10) menuContainer.openPage(page, 0, 1);
  }
  levelStartState.textsReloaded = false;
  levelStartState.fontsPending = false;
}

namespace {
void eachFont(void (TextFont::*op)()) {
  for (std::size_t i = 0; i < fontSlots.activeFonts.size(); ++i) {
    for (auto* f : {fontSlots.activeFonts[i].plain.get(), fontSlots.activeFonts[i].outlined.get(),
                    fontSlots.pendingFonts[i].plain.get(), fontSlots.pendingFonts[i].outlined.get()})
      if (f) (f->*op)();
  }
}
}  // namespace

void releaseDeviceResources() {
  cutscenePlayer.onDeviceLost();
  eachFont(&TextFont::onDeviceLost);
  frameRender.sceneTarget.reset();
  frameRender.sceneTexture.reset();
  postProcess.releaseTargets();
  if (platform && platform->getRenderContext()) platform->getRenderContext()->onDeviceLost();
}

void restoreDeviceResources() {
  if (platform && platform->getRenderContext()) platform->getRenderContext()->onDeviceReset();
  eachFont(&TextFont::onDeviceReset);
  createSceneTarget();
  postProcess.createTargets(screenState.screenWidth, screenState.screenHeight);
}

namespace {
int countPresentPlayers() {
  int n = 0;
  for (const sPlayer* p : players) n += p && p->secondVisible ? 1 : 0;
  return n;
}
int firstPlayerCharacter() { return players.empty() || !players.front() ? 0 : players.front()->character; }
}  // namespace

// The run's history holds one stage per level played, the hub included; a
// saved run restores its level number from the history's length, so every
// entry must be a stage the reader keeps (1 to 21).
void recordPlayedStage() {
  if (currentLevel.levelNumber <= 0) runStages.stageHistory.clear();
  std::int32_t stage = currentStageId();
  if (stage < 1 || stage > 21) stage = stageOfTheme(currentLevel.themeNumber, stage);
  runStages.stageHistory.push_back(stage);
}

void showPromptOnChallengeTeleporters() {
  for (Machine* m : levelMachines())
    if (m->typeId == 180 && m->machineKind == kMachineChallengeTeleporter) m->setLabelFromPrompt();
}

void setTutorialComplete(bool complete) {
  if (menuFlags.hubMusic == complete) return;
  menuFlags.hubMusic = complete;
  requestDeferredAction(0);
}

void startLevel() {
  loadingScreen.begin(loadingStartFromPlayers());
  pumpLoadingScreen();
  // The level that ends is the tutorial: the hub follows it at level 0, or
  // the main menu when the tutorial was played again from there.
  const bool tutorialEnds = levelLoadMarks.tutorialLoaded;
  // A tutorial played again ends on the main menu, with the title's level behind it.
  bool toMainMenu = false;
  if (tutorialEnds) {
    setTutorialComplete(true);
    runRules.runTables = {};
    runRules.hubRunFlag = false;
    if (menuFlags.stage14Restart) {
      menuFlags.stage14Restart = false;  // taken: the next tutorial's end leads to the hub
      toMainMenu = true;
      currentLevel.levelNumber = -1;
      SoundSystem::stopMusic();
      menuContainer.rebuildMark = true;
      menuContainer.clearElements();
      menuContainer.openPage(24, 0, 0);
      deleteSecondPlayers();
      netSession.reset(1);
      resetRunSequence();
    } else {
      menuFlags.newGameCounter = false;
    }
  }
  initWorldModules();
  clearLevelWorld(0);
  camera.unlock();  // the new level's view follows its players

  const bool nextLevel = !tutorialEnds && !runCourse.levelRestartRequested;
  if (nextLevel) currentLevel.levelNumber += 1;
  if (currentLevel.levelNumber == 1 && options.forceLevel > currentLevel.levelNumber)
    currentLevel.levelNumber = options.forceLevel;
  newLevelPending = false;
  menuFlags.nextLevelTime = 0;
  if (auto* rc = platform ? platform->getRenderContext() : nullptr) rc->setInt("SideWipeIn", 0);

  if (currentLevel.levelNumber == 1 && !runCourse.levelRestartRequested) {
    const int present = countPresentPlayers();
    logf("NEWGAMESTART: %d players, %s", present,
         netSession.isClient() ? "is client"
         : netSession.isHost() ? "is host"
                               : "is local game");
    playMode.runPlayerCount = present < 2 ? 1 : 2;
    // The chance shops' misses of an earlier run do not carry into this one.
    levelMarks.chanceShopMisses = 0;
    if (present < 2) {
      switch (firstPlayerCharacter()) {
        case 1: saveRecords.statisticsBlock = 1; break;
        case 5: saveRecords.statisticsBlock = 3; break;
        case 4: saveRecords.statisticsBlock = 4; break;
        default: saveRecords.statisticsBlock = 0;
      }
    } else {
      saveRecords.statisticsBlock = 2;
    }
  }

  crt::srand(static_cast<unsigned>(runCourse.runSeed + currentLevel.levelNumber));
  rollLevelRandomTable();
  rollRoomRandomTable();
  rollChunkRandomTable();
  if (currentLevel.levelNumber > 0) {
    levelChallenge.rollDeck();
    levelChallenge.choose(0, 0, 0);
  }

  const bool local = !netSession.isClient() && !netSession.isHost();
  if (local && currentLevel.levelNumber > 1 && playMode.gameMode < kGameModeDaily &&
      playMode.gameMode != kGameModeCampaign) {
    runSave.capture(players);
    requestDeferredAction(5);
    if (runSave.saveCounter < 1) runSave.saveCounter = 1;
  }

  levelDesigner.chooseStartStage();
  if (nextLevel) recordPlayedStage();
  fetchOnlineChunks();
  levelDesigner.loadLevel(netSession.isHost(), levelRequest.testChunkPath);
  recordBuiltRooms();
  if (currentLevel.levelNumber == 0) showKnownChallengeStates();  // the hub's machines are new
  // Every level loaded is a point the unlocks and the statistics are kept at.
  requestDeferredAction(0);
  requestDeferredAction(3);
  openEntranceGates();

  auto& timer = bonusTimerDisplay;
  if (runCourse.bonusLevelRequested) {
    // A resumed level: no clock.
    timer.start(-3000.0, BonusTimerDisplay::kNone);
    queueSound(117);
  } else if (isSkullActive(7)) {
    // The toxin runs on the time the load gave this level.
    timer.start(levelLoad.bonusTime, BonusTimerDisplay::kToxin);
  } else {
    timer.remaining = -5000.0;
    timer.kind = BonusTimerDisplay::kNone;
  }

  for (sPlayer* p : secondPlayers) p->missedLevelStart = true;
  // Back to "in the lobby": a load or hub wait cut off earlier must not count
  // as this level loaded, or the start could go out before a partner has it.
  netSession.resetPeerStatuses();
  // The host's level goes to the clients as its set-up lines.
  netSession.sendLevelSkeleton(levelPlan.setupLines);
  // The run's counters, seed, mode, item flags and slot prizes follow the
  // skeleton. Only the host's run is the run: a client's would overwrite it.
  if (netSession.isHost()) sendRunResync();
  levelStartState.playersPlaced = true;
  for (sPlayer* p : players) p->levelPlaced = false;
  logLine("setting level bonuses");

  if (currentLevel.levelNumber > 0) {
    showPromptOnChallengeTeleporters();
    netSession.queueMessage(
        crt::format("chrs %d %d %d", levelChallenge.kind, levelChallenge.subKind, levelChallenge.param));
  }

  runCourse.bonusLevelRequested = false;
  runCourse.levelRestartRequested = false;
  runState.retryFlag = false;    // the retried level is built
  runValues.resumedRun = false;  // and so is the resumed one
  // Every level gives the movement achievement its chance; in the level-8
  // fight a player's hit restarts the minute it waits for.
  runState.movementFlag = true;
  logLine("setting td/tunes");
  bossBanner.show(currentStageId());

  int track = 1;
  if (currentLevel.levelNumber > 0) {
    switch (runCourse.runStageNumber) {
      case 1: track = 2; break;
      case 5: track = 6; break;
      case 6: track = 7; break;
      case 7: track = 8; break;
      case 10: track = 10; break;
      case 11: track = 11; break;
      default: track = 13;
    }
  } else if (currentLevel.levelNumber == 0) {
    track = menuFlags.hubMusic ? 13 : 6;
  }
  SoundSystem::playMusic(track);

  // The main menu opened for a replayed tutorial's end stays: play would
  // leave the player on the title's level with no way on but the pause page.
  if (!toMainMenu && netSession.isHost()) {
    menuContainer.openPage(152, 0, 0);
  } else if (!toMainMenu) {
    menuContainer.clearElements();
    menuContainer.openPage(0, 0, 0);
  }
  if (menuFlags.editorLinkPending) {
    menuFlags.editorLinkPending = false;
    menuContainer.openPage(159, 0, 0);
  }

  if (playMode.gameMode == kGameModeCampaign) {
    const int slot = campaign.currentSlot;
    if (slot < 0 || slot > 2) {
      logf("CAMPAIGN ERROR: %d", slot);
    } else if (campaign.countLevelsWithBit2() >= campaign.slots[static_cast<std::size_t>(slot)].levelCount) {
      menuContainer.openPage(161, 0, 0);
    }
  }
}
