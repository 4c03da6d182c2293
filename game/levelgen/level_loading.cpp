// The level designer's stage choice and level load: the stage and theme of
// the coming level, the room chain from the run's pieces, the side rooms,
// the level's bonus time, start point, phase zones and set-up lines.
#include "game/levelgen/level_loading.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

#include "game/bosses/bosses.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/level_request.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/hud/hud_services.h"
#include "game/level/chunk_choice.h"
#include "game/level/enemy_rolls.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/level/room_kinds.h"
#include "game/level/room_lines.h"
#include "game/level/tile_art.h"
#include "game/levelgen/room_population.h"
#include "game/levelgen/shops.h"
#include "game/net/chunk_http.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/render/start_splash.h"
#include "game/run/machine_run_values.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/clock.h"
#include "platform/win32/crt.h"

std::int32_t stageOfTheme(std::int32_t theme, std::int32_t stage) {
  switch (theme) {
    case 1: return 12;
    case 5: return 13;
    case 10: return 14;
    case 11: return 15;
    case 6: return 16;
    case 7: return 17;
    case 9: return 18;
    case 8: return 19;
    default: return stage;
  }
}

namespace {
// The stages 12 to 17 with the lowest use count, in order.
std::vector<std::int32_t> leastUsedStages(std::int32_t except) {
  int least = 1000;
  for (int s = 12; s <= 17; ++s) least = std::min<int>(least, stageUses[s]);
  std::vector<std::int32_t> out;
  for (int s = 12; s <= 17; ++s)
    if (stageUses[s] == least && s != except) out.push_back(s);
  return out;
}

// Of the stages 12 to 17 not taken, those with the lowest use count, in order.
std::vector<std::int32_t> leastUsedStages(const std::vector<std::int32_t>& taken) {
  const auto free = [&](int s) { return std::find(taken.begin(), taken.end(), s) == taken.end(); };
  int least = 1000;
  for (int s = 12; s <= 17; ++s)
    if (free(s)) least = std::min<int>(least, stageUses[s]);
  std::vector<std::int32_t> out;
  for (int s = 12; s <= 17; ++s)
    if (free(s) && stageUses[s] == least) out.push_back(s);
  return out;
}

std::int32_t pickStage(std::vector<std::int32_t>& candidates) {
  if (candidates.empty()) return 0;
  const auto i = static_cast<std::size_t>(crt::rand()) % candidates.size();
  const std::int32_t stage = candidates[i];
  candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
  return stage;
}

void setTheme(std::int32_t theme) {
  currentLevel.themeNumber = theme;
  gameGlobals.runTheme = theme;
  levelValues.levelKind = theme;
}

void headquarters() {
  setTheme(10);
  levelDesigner.forcedPiece = kHubPiece;
  runRules.hubValue = 4;
  levelLoadMarks.bossRetryMark = false;
  levelLoadMarks.levelDesignerFlag = false;
}
}  // namespace

void LevelDesigner::chooseStartStage() {
  // However the choice ends, the run's stage number is the theme chosen: the
  // level start picks the level's music by it.
  struct StageNumberFollowsTheme {
    ~StageNumberFollowsTheme() { runCourse.runStageNumber = currentLevel.themeNumber; }
  } stageNumberFollowsTheme;
  // The editor's chunk is the test piece of its level, read by path; the
  // title is no test level.
  if (menuFlags.editorTestRun && currentLevel.levelNumber >= 0) {
    if (currentLevel.levelNumber < 1) currentLevel.levelNumber = 1;
    if (!levelRequest.testChunkPath.empty()) pendingPiece = kTestChunkPiece;
  }
  forcedPiece = pendingPiece;
  const std::int32_t testTheme = currentLevel.themeNumber;

  if (playMode.gameMode == kGameModeCampaign) {
    if (currentLevel.levelNumber == 0 && directStartFlag) return headquarters();
    // The campaign plays the level picked at the hub from the plan the dry
    // run made; a pick past its records leaves the stage as it was.
    const CampaignSlot* slot = campaign.current();
    const int count = slot ? static_cast<int>(slot->levels.size()) : 0;
    const int pick = levelPlan.pickedChoice > count ? 0 : levelPlan.pickedChoice;
    if (pick == 0 && directStartFlag) {
      currentLevel.levelNumber = 0;
      return headquarters();
    }
    if (pick < 1 || !slot) return;
    const CampaignLevel& record = slot->levels[static_cast<std::size_t>(pick - 1)];
    const std::int32_t theme = record.theme;
    const bool staged = theme == 1 || theme == 5 || theme == 6 || theme == 7 || theme == 10 || theme == 11;
    currentLevel.levelNumber = record.levelNumber;
    runStages.stageRecords[0].stageId = staged ? stageOfTheme(theme, 0) : 0;
    runStages.stageRecords[0].theme = theme;
    return setTheme(theme);
  }
  if (runValues.resumedRun || runState.retryFlag) {
    setTheme(runStages.stageRecords[0].theme != 0 ? runStages.stageRecords[0].theme : 1);
    if (runValues.resumedRun) forcedPiece = kLevelEndPiece;
    return;
  }
  if (currentLevel.levelNumber == 0 && playMode.gameMode != kGameModeCampaign) rebuildChunkCatalogue();

  std::int32_t stage = 0;
  if (currentLevel.levelNumber != 1 && runStages.stageRecords[1].stageId != 0) {
    const int pick = levelPlan.pickedChoice >= 1 && levelPlan.pickedChoice <= 3 ? levelPlan.pickedChoice : 1;
    runStages.stageRecords[0] = runStages.stageRecords[pick];
    for (int i = 1; i < 4; ++i) runStages.stageRecords[i] = {};
    stage = runStages.stageRecords[0].stageId;
  } else {
    auto candidates = leastUsedStages(0);
    stage = pickStage(candidates);
    runStages.stageRecords[0].stageId = stage;
    runStages.stageRecords[0].theme = stageLevelKind(stage);
  }

  std::int32_t theme = stageLevelKind(stage);
  if (menuFlags.editorTestRun && testTheme != 17) stage = stageOfTheme(testTheme, stage);
  const int select = options.stageSelectIndex;
  if (options.stageSelectEnabled && select > 0 &&
      select < static_cast<int>(runLoadState.stageSelectList.size()) &&
      runLoadState.stageSelectList[static_cast<std::size_t>(select)].stageId != 0)
    stage = runLoadState.stageSelectList[static_cast<std::size_t>(select)].stageId;
  theme = stageLevelKind(stage);
  if (playMode.gameMode < kGameModeDaily && options.stageOverride && options.stageOverrideChoice >= 0 &&
      options.stageOverrideChoice <= 7) {
    static constexpr std::int32_t kChoices[8][2] = {{1, 12}, {5, 13}, {10, 14}, {11, 15},
                                                    {6, 16}, {7, 17}, {8, 19},  {9, 18}};
    theme = kChoices[options.stageOverrideChoice][0];
    stage = kChoices[options.stageOverrideChoice][1];
  }
  runStages.stageRecords[0].stageId = stage;
  runStages.stageRecords[0].theme = theme;
  if (theme == 15) ++levelFlow.stage15Count;

  if (directStartFlag && currentLevel.levelNumber > 0) {
    ++stageUses[stage];
  }
  if (currentLevel.levelNumber == 0 && !directStartFlag) pendingPiece = kTutorialPiece;
  if (pendingPiece == kTutorialPiece) theme = 14;
  if (playMode.gameMode < kGameModeDaily && options.stageSelectEnabled && theme != 14) {
    static constexpr std::int32_t kSelectThemes[5] = {0, 1, 10, 11, 5};
    if (select >= 1 && select <= 4) theme = kSelectThemes[select];
  }
  setTheme(theme);

  if (currentLevel.levelNumber >= 1 &&
      (currentLevel.levelNumber < 8 || (runValues.runLoopCount > 0 && levelFlow.stage15Count == 0))) {
    // Every selector the level's end opens leads to a stage of its own: when
    // the least played stages run out, the next least played fill the rest,
    // for a choice left empty would build a level of no theme.
    std::vector<std::int32_t> taken{stage};
    for (int i = 1; i < 4; ++i) {
      auto candidates = leastUsedStages(taken);
      if (candidates.empty()) break;
      runStages.stageRecords[i].stageId = pickStage(candidates);
      taken.push_back(runStages.stageRecords[i].stageId);
    }
  }
  if (currentLevel.levelNumber == 0 && directStartFlag) headquarters();
}

void writeStageLines(std::vector<std::string>& lines) {
  for (int i = 0; i < 4; ++i) {
    const StageRecord& r = runStages.stageRecords[i];
    std::string line = crt::format("li %d %d %d ", i, r.theme, r.stageId);
    for (const std::uint8_t f : r.flags) line += crt::format("%d ", static_cast<int>(f));
    lines.push_back(std::move(line));
  }
}

void writeModifierLine(std::vector<std::string>& lines) {
  std::string line = "sk ";
  for (int i = 0; i < 17; ++i) line += crt::format("%d ", skullValue(i));
  lines.push_back(std::move(line));
}

void writeShopFlagsLine(std::vector<std::string>& lines) {
  lines.push_back(
      crt::format("lsti %d %d", levelMarks.fixedShopPlaced ? 1 : 0, levelMarks.chanceShopPlaced ? 1 : 0));
}

void writeSetupLines(std::vector<std::string>* lines) {
  if (!lines) return;
  lines->clear();
  writeStageLines(*lines);
  appendRoomLines(*lines);
  writeModifierLine(*lines);
  writeUnitLines(*lines);
  writePickupLines(*lines, worldLists.pickups.views());
  writeMachineLines(*lines);
}

Room* keepIfRegistered(std::unique_ptr<Room> room) {
  return room && room->registered ? room.release() : nullptr;
}

namespace {
// The level's chain of rooms from the first room, on the host.
void generateRooms() {
  logLine("Room generation started");
  std::int32_t g = difficultyStep();
  if (currentLevel.themeNumber == 1 && g > 5) --g;
  const std::int32_t r = drawLevelRandom();
  const std::int32_t d0 = std::clamp(g * (r % 10 + 10) / 50, 0, 2);
  Room* first = keepIfRegistered(std::make_unique<Room>(
      kCreatorHost, currentLevel.themeNumber, 0, 0, 1, 1, 0, nullptr, d0, currentLevel.levelNumber / 2 + 2, 0,
      0, levelDesigner.forcedPiece, 0, "notDynamic", false, -1, 0));
  levelRoomState.currentRoom = levelRoomState.firstRoom = first;

  const bool prototype = prototypeWanted();
  if (currentLevel.levelNumber > 0 && !runValues.resumedRun) {
    const auto sideRoom = [&](std::int32_t x, std::int32_t y, std::int32_t size, std::int32_t kind,
                              std::int32_t piece) {
      keepIfRegistered(std::make_unique<Room>(kCreatorHost, currentLevel.themeNumber, x, y, size, size, 0,
                                              nullptr, d0, currentLevel.levelNumber / 2 + 2, 0, kind, piece,
                                              0, "notDynamic", false, -1, 0));
    };
    if (playMode.gameMode != kGameModeCampaign) sideRoom(-10, -10, 4, 3, 408);
    if (prototype) sideRoom(-20, -10, 3, 14, 452);
  }
}

// Both players of the local slot pair show the character held for it.
void giveTitleCharacters() {
  const sPlayer* local = worldLists.firstPlayer ? worldLists.firstPlayer
                         : players.empty()      ? nullptr
                                                : players[0];
  if (!local || (local->index % 10 != 0 && local->index % 10 != 1)) return;
  const std::int32_t s = local->index;
  const int held = levelDesigner.startCharacters[s % 10];
  if (held < 0) return;
  for (sPlayer* p : players)
    if (p && (p->index == s || p->index == s + 1)) {
      p->character = held;
      p->setCharacter(held, 1, 0);
    }
}

void computeBonusTime() {
  std::int64_t cells = 0;
  for (const RoomCell& c : roomGrid)
    if (c.room && c.room->chunkId != 2) cells += c.width + c.height - 1;
  const double base =
      playMode.gameMode == kGameModeBossRush || runStages.stageRecords[0].flags[0] ? 5000 : 10000;
  const double levelFactor = 1 + std::min(0.2, std::max(0.0, (currentLevel.levelNumber - 1) * 0.03));
  // The toxin modifier's clock runs on this time: from its second level on
  // the modifier shortens it.
  const int toxinLevel = skullActiveValue(7);
  const double modifierFactor = toxinLevel >= 2 ? 1.2 - 0.2 * toxinLevel : 1.0;
  levelLoad.bonusTime = static_cast<double>(cells) * base * 0.4 * levelFactor * modifierFactor;
  for (float& v : cameraState.themeViewValues) v = currentLevel.themeNumber == 3 ? 15.0f : 0.0f;
}

}  // namespace

void placePlayers() {
  TilePoint p = menuFlags.editorTestRun ? levelRoomState.testRoomStart : TilePoint{0, 0};
  if (p.x != 0 || p.y != 0) {
    levelLoad.startX = p.x, levelLoad.startY = p.y;
    playerStart.playerStartPoint.Set(p.x + 1.0f, p.y);
  } else if (levelLoad.explicitStart) {
    playerStart.playerStartPoint.Set(levelLoad.startX + 1.0f, levelLoad.startY);
  } else if (menuFlags.editorTestRun) {
    // The test room's start stands over the floor that the editor asks for
    // under its start area; a point lower down would put the players inside
    // that floor, which pushes them out of the room to fall.
    const Room* room = levelRoomState.firstRoom;
    if (room && (room->startPoint.x != 0 || room->startPoint.y != 0))
      playerStart.playerStartPoint.Set(room->startPoint.x, room->startPoint.y);
    else
      playerStart.playerStartPoint.Set(1.0f, 12.0f);
  } else {
    return;  // the players stay where they are
  }
  playerStart.playerStartSet = true;
  // A player rebuilt with its place asked for goes there too.
  for (sPlayer* player : worldLists.players)
    if (player) player->setPositionXY(playerStart.playerStartPoint.x, playerStart.playerStartPoint.y);
}

namespace {

void finishLoadingScreen() {
  loadingScreen.beginFinish();
  // A stepped clock moves only with the frames, and without a device there
  // is no screen to show: the screen then fades out while the frames run.
  if (win32::processClock().stepped() || !platform || !platform->getRenderContext()) return;
  // The fade needs its own length; a clock that the screen's stamps ran
  // ahead of does not keep the level waiting longer.
  const double start = loadingClockMs();
  const double limit = loadingScreen.fadeInTime + loadingScreen.fadeOutTime + 1000;
  while (!loadingScreen.isFinished() && loadingClockMs() - start < limit) {
    platform->pumpMessages();
    pumpLoadingScreen();
    win32::processClock().sleep(1);
  }
}
}  // namespace

void LevelDesigner::loadLevel(bool host, const std::string& chunkName) {
  const bool client = netSession.isClient();
  const bool retry = runState.retryFlag;
  // A new level frees the chunk service for the next query.
  chunkService.serviceBusy = 0;
  chunkService.serviceState = 0;
  if (!chunkName.empty()) levelRequest.testChunkName = chunkName;
  beginLevelLoad();
  playerStart.playerStartSet = false;  // the new level fixes its own
  // The chunk service's transfers need the HTTP library, set up once.
  static const bool httpReady = initHttpLibrary();
  if (!httpReady) logLine("WARNING: the HTTP library did not start");
  if (menuFlags.editorTestRun && currentLevel.levelNumber == 0) currentLevel.levelNumber = 1;
  buildLargeEnemyKinds();
  refreshLevelFx();
  // The level's objects request their effects again while they are built; a
  // client building its host's layout frees them at its world clear instead.
  if (!client) {
    fxRegistry.clearRequested();
    clearSheetUseMarks();
  }
  logf("LOADLEVEL: %d", currentLevel.levelNumber);
  if (runStages.stageRecords[0].stageId != 0 && currentLevel.levelNumber >= 1)
    bossIntroOverlay.start(bossEnemyIdForType(runStages.stageRecords[0].stageId));

  if (currentLevel.levelNumber == -1) {
    levelLoadMarks.loadingMark = true;
    giveTitleCharacters();
    levelRoomState.currentRoom = nullptr;
    Room* title = keepIfRegistered(std::make_unique<Room>(kCreatorHost, 12, -1, 0, 1, 1, 0, nullptr, -1, -1,
                                                          0, 19, 0, 0, "notDynamic", false, -1, 0));
    levelRoomState.currentRoom = levelRoomState.firstRoom = title;
    logLine("Room generation finished, starting load room");
    populateRoom(worldLists, levelRoomState.currentRoom, false, false, false);
    buildPhaseZones();
    worldLists.backgrounds.load(12, &levelRoomState.phaseZones);
    loadFillerTextures();
    logLine("load room finished");
    pumpLoadingScreen();
  } else if (currentLevel.levelNumber < -1) {
    logLine("ERROR: level not loaded properly. exiting :(");
    fatalExit();
  } else {
    prepareRunPlayers();
    standDownedPlayersUp();
    syncMachineRunValues(currentLevel.levelNumber == 1 && !runValues.resumedRun && !retry);
    if (currentLevel.levelNumber == 1 && !runValues.resumedRun && !retry) itemPool.preRollRun();
    reseed(false);
    keepRunForRetry(retry);
    levelLoadMarks.loadingMark = true;
    levelRoomState.currentRoom = nullptr;
    if (levelLoadMarks.keepPendingSideRoom) levelLoadMarks.pendingSideRoom = true;
    if (forcedPiece != kTestChunkPiece) menuFlags.editorTestRun = false;
    levelLoadMarks.displayFlags[0] = levelLoadMarks.displayFlags[1] = false;
    reseed(false);
    levelRoomState.testRoomStart = levelRoomState.towerStart = {0, 0};
    levelRoomState.towerFlag = false;
    levelLoadMarks.levelTimerValue = 1000;
    if (!client) generateRooms();
    reseed(false);
    if (!client) setUpLevelShops();
    if (client)
      levelRoomState.currentRoom = levelRoomState.firstRoom =
          roomGrid.empty() ? nullptr : roomGrid.front().room;
    computeBonusTime();
    // A prototype teleporter takes a chest's place only in a level that has
    // the prototype room (a client has it from the host's room lines).
    levelMarks.protoWanted = !roomsWithPiece(452, 452).empty();
    logLine("Room generation finished, starting load room");
    pumpLoadingScreen();
    reseed(false);
    populateRoom(worldLists, levelRoomState.currentRoom, client, host, false);
    linkUnitsAfterLoad();
    attachRidersAfterLoad();
    pumpLoadingScreen();
    logLine("load room finished");
    reseed(false);
    if (!client) setUpLevelOffers();
    placeStoryVisitor();
    logLine("bg load start finished");
    const int t = currentLevel.themeNumber;
    buildPhaseZones();
    worldLists.backgrounds.load(t == 5 || t == 6 || t == 7 || t == 10 || t == 11 ? t : 1,
                                &levelRoomState.phaseZones);
    loadFillerTextures();
    roomArt.levelFillerCells = computeFillerCells(t);
    logLine("bg load finished");
    pumpLoadingScreen();
  }

  // Each load fixes the front layer's drift, so a boss fight's drift does not
  // carry into the next level: still on the title, drifting in a level.
  frameRender.frontLayerDrift[0] = frameRender.frontLayerDrift[1] =
      currentLevel.levelNumber == -1 ? 0.0f : 15.0f;
  placeResumedAndDownPlayers(retry);
  if (!client) placePlayers();
  applyLevelRetry(retry);
  takeMusicFromEditor();
  saveChestLists(retry);
  levelPlan.setupLines.clear();
  if (host && !client) {
    writeStageLines(levelPlan.setupLines);
    appendRoomLines(levelPlan.setupLines);
    writeModifierLine(levelPlan.setupLines);
    writeUnitLines(levelPlan.setupLines);
    writePickupLines(levelPlan.setupLines, worldLists.pickups.views());
    writeMachineLines(levelPlan.setupLines);
    writeShopFlagsLine(levelPlan.setupLines);
  }
  pendingPiece = 0;
  levelLoadMarks.tutorialLoaded = currentLevel.levelNumber >= 0 && currentLevel.themeNumber == 14;
  if (currentLevel.levelNumber == 1 && !runValues.resumedRun) gameClocks.runClock = 0;
  if (playMode.gameMode == kGameModeCampaign && currentLevel.levelNumber >= 1 && campaign.current())
    runLoadState.campaignLevelStarted[static_cast<std::size_t>(campaign.currentSlot)] = true;
  // What the new level did not ask for goes; the textures it asked for arrive.
  prepareLevelArt(client);
  if (!host) finishLoadingScreen();
  // The host's clock, whole milliseconds in single precision; a client's
  // game clock keeps the time it holds.
  if (client) {
    levelLoad.startTime = gameClocks.gameClock;
  } else {
    float start = static_cast<float>(static_cast<std::int64_t>(FrameClock::nowMs()));
    if (isSkullActive(4)) start *= 1.5f;
    levelLoad.startTime = start;
  }
  gameClocks.gameClock = gameClocks.levelStartTime = gameClocks.runStartClock = levelLoad.startTime;
  if (currentLevel.levelNumber == 1) gameClocks.runStartTime = levelLoad.startTime;
  currentLevel.levelLive = true;
  levelLoadMarks.levelEndFlag = false;
  if (currentLevel.levelNumber != -1) queueSound(167);
}

void LevelDesigner::loadCampaign(int slotIndex) {
  const std::int32_t entryLevel = currentLevel.levelNumber;
  for (int& c : levelLoadMarks.levelCounters) c = std::max(c, 1);
  runCourse.rolledSeed = static_cast<std::uint32_t>(std::time(nullptr));
  runCourse.runSeed = static_cast<std::int64_t>(runCourse.rolledSeed);
  levelLoad = {};
  levelMarks.levelHasShop = false;
  buildLargeEnemyKinds();

  std::vector<std::int32_t> themes = {1, 11, 10, 6, 7, 5};
  levelPlan.campaignDryRun = true;
  logf("LOADLEVEL CAMPAIGN: %d", currentLevel.levelNumber);
  levelSnapshots.itemCounters = itemPool.counters;
  levelRoomState.currentRoom = nullptr;
  if (levelLoadMarks.keepPendingSideRoom) levelLoadMarks.pendingSideRoom = true;
  camera.previousZoom = 27.16f;
  levelLoadMarks.displayFlags[0] = levelLoadMarks.displayFlags[1] = false;
  forcedPiece = pendingPiece;

  campaign.setCurrentSlot(slotIndex);
  const int s = campaign.currentSlot;
  CampaignSlot* slot = s >= 0 ? &campaign.slots[static_cast<std::size_t>(s)] : nullptr;
  if (slot) {
    slot->levels.clear();
    slot->levelCount = 0;
    runLoadState.campaignLevelStarted[static_cast<std::size_t>(s)] = false;
    slot->itemTaken = false;
  }

  for (std::int32_t level = 1; level <= 6; ++level) {
    currentLevel.levelNumber = level;
    deleteAllRooms();
    CampaignLevel* record = nullptr;
    if (slot) {
      record = &slot->levels.emplace_back();
      ++slot->levelCount;
    }
    reseed(false);
    const auto at = static_cast<std::size_t>(crt::rand()) % themes.size();
    const std::int32_t theme = themes[at];
    themes.erase(themes.begin() + static_cast<std::ptrdiff_t>(at));
    const std::int32_t tier = level <= 2 ? 0 : level <= 5 ? 1 : 2;
    reseed(false);
    setTheme(theme);
    const std::int32_t stage = stageOfTheme(theme, runStages.stageRecords[0].stageId);
    runStages.stageRecords[0].stageId = stage;
    runStages.stageRecords[0].theme = theme;
    const bool prototype = upgradeLevel(19) != 0 && crt::rand() % 5 == 0;
    const std::int32_t prototypeValue = prototype ? crt::rand() : 0;
    if (record) {
      record->badge = tier;
      record->levelNumber = level;
      record->theme = theme;
      record->generationFlag2 = prototype;
      record->generationValue = prototypeValue;
    }
    ++stageUses[stage];
    menuFlags.editorTestRun = false;
    reseed(false);
    levelRoomState.testRoomStart = levelRoomState.towerStart = {0, 0};
    levelRoomState.towerFlag = false;
    levelLoadMarks.levelTimerValue = 1000;
    // The level's pieces as its play will build them; the chain places the
    // bonus room at (-40, -10) with them.
    levelPlan.runPieces.clear();
    if (forcedPiece == 0) {
      buildRunPieceList();
      assignWebChunks(nullptr);
    }
    logLine("Room generation started");
    Room* first = keepIfRegistered(std::make_unique<Room>(kCreatorHost, theme, 0, 0, 1, 1, 0, nullptr, tier,
                                                          level / 2 + 2, 0, 0, forcedPiece, 0, "notDynamic",
                                                          false, -1, 0));
    levelRoomState.currentRoom = levelRoomState.firstRoom = first;
    reseed(false);
    const std::vector<Room*> end = roomsWithPiece(kLevelEndPiece, kLevelEndPiece);
    if (!end.empty()) setUpEndShop(end.front());
    placeStoryVisitor();
  }

  pumpLoadingScreen();
  rollCampaignOffers();
  if (s >= 0 && s <= 2)
    slot->seed = static_cast<std::uint64_t>(runCourse.runSeed);
  else
    logf("CAMPAIGN ERROR: %d", s);
  levelPlan.campaignDryRun = false;
  // As a retry would: the lists are kept and emptied, the prompt flag stays.
  saveChestLists(true);
  levelLoadMarks.bossRetryFlag = false;
  levelLoadMarks.levelDesignerFlag = false;
  pendingPiece = 0;
  if (entryLevel == 1) gameClocks.runClock = 0;
  if (options.waitForTextures) waitForTextureLoader(true);
  finishLoadingScreen();
  playMode.gameMode = kGameModeCampaign;
  currentLevel.levelNumber = -1;
  runLoadState.campaignReady = true;
}
