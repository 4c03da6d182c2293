/*
 * Advances the world by one frame: updateWorld steps the physics, applies the level and boss
 * rules, then calls the player, enemy, shot and object passes in a fixed order. The steps pass
 * data through globals such as worldPass, levelRoomState and currentLevel, so moving one changes
 * what the later ones read. The room block, the rooms around players and camera plus a few special
 * ones, is saved and emptied each frame, and extendRoomBlock adds one player's share to it. Test
 * runs for the editor also start here, their flags set before the page that starts the run is
 * opened.
 */
#include "game/frame/world_update.h"

#include <algorithm>
#include <cmath>

#include "game/bosses/boss_hoot.h"
#include "game/bosses/rolly_boss.h"
#include "game/core/camera.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/frame/game_helpers.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/levelgen/level_passes.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/objects/fx.h"
#include "game/objects/object_services.h"
#include "game/objects/world_objects.h"
#include "game/render/draw_state.h"
#include "game/render/render_helpers.h"
#include "game/render/spine_drawable.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/machine_request.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"

namespace {
void trace(const char* stage) {
  if (worldStageTrace) worldStageTrace->emplace_back(stage);
}

// Takes seconds, while the clocks and the accumulator count milliseconds. The step is logged even
// without a physics world. 4 and 3 are Box2D's velocity and position iterations.
void stepWorld(float seconds) {
  if (physicsStepLog) physicsStepLog->push_back(seconds);
  if (physicsWorld) physicsWorld->Step(seconds, 4, 3);
}

bool levelRulesRun() {
  switch (currentLevel.levelStage) {
    case kLevelStagePlay:
    case kLevelStageChallengePrompts:
    case 2:
    case 3:
    case kLevelStageChallengeEnded:
    case kLevelStageBossIntro:
    case kLevelStageBossFight:
    case kLevelStageBossDefeated:
    case kLevelStageRumble: return true;
    // The countdown stage holds the rules back until the game clock has passed stageClock.
    case kLevelStageGateCountdown: return gameClocks.gameClock > gameClocks.stageClock;
    default: return false;
  }
}

// The prompt reset after a challenge announcement, once per announcement.
void resetChallengePrompts() {
  // The flag is a latch: once set, nothing more happens until other code clears it for the next
  // announcement. With a start at 2000 the prompts close on the first frame past 7000.
  if (levelChallenge.objectsNotified || !(gameClocks.gameClock > levelChallenge.startTime + 5000)) return;
  levelChallenge.objectsNotified = true;
  for (Machine* m : levelMachines())
    if (m->typeId == 180 && m->machineKind == kMachineChallengeTeleporter && m->state != 2) m->closePrompt();
}

void runEditorLinkChecks() {
  // The editor is polled only outside numbered levels or during a test run, at most every 500 ms
  // of game time, and not while the first player holds Ctrl+P.
  const bool levelCondition = currentLevelNumber() < 1 || menuFlags.editorTestRun;
  sPlayer* first = players.empty() ? nullptr : players.front();
  if (levelCondition && gameClocks.gameClock > loopRequests.lastEditorCheck + 500 &&
      (!first || !first->controls[Controls::kCtrlP]))
    EditorPlayHandshake(false);
  bool processChecked = false;
  if (levelCondition && musicHandover.musicYielded &&
      gameClocks.realClock > musicHandover.lastHandoverCheck + 5000) {
    checkMusicHandover(menuFlags.editorTestRun);
    processChecked = true;
  }
  // Needs the key down now and not before, so holding it starts one run. A frame that checked the
  // music handover skips this.
  if (!processChecked && first && first->controls[Controls::kCtrlP] &&
      !first->controls[Controls::kCtrlPBefore])
    startTestChunkRun();
}

// Leaves out filler rooms and empty cells, unlike appendIfMissing, which takes a filler room too.
// Both keep a room from entering twice.
void addBlockRoom(int x, int y) {
  Room* r = getRoom(x, y);
  if (r && r->kind != kRoomFiller &&
      std::find(levelRoomState.roomBlock.begin(), levelRoomState.roomBlock.end(), r) ==
          levelRoomState.roomBlock.end())
    levelRoomState.roomBlock.push_back(r);
}

void appendIfMissing(Room* r) {
  if (r && std::find(levelRoomState.roomBlock.begin(), levelRoomState.roomBlock.end(), r) ==
               levelRoomState.roomBlock.end())
    levelRoomState.roomBlock.push_back(r);
}
}  // namespace

namespace {
// The new pickup is handed over to pendingPickups and not to the live pickup list. The initializer
// below installs this function as makeHitDrop before main runs.
void layHitDrop(sUnit& unit, int item, b2Vec2 at, double collectableAt) {
  auto pickup = std::make_unique<Pickup>(unit.world, item, at.x, at.y);
  pickup->collectableAt = collectableAt;
  pendingPickups.push_back(std::move(pickup));
}
// A hit on a unit with its drop-on-hit item leaves a pickup.
[[maybe_unused]] const bool hitDropsLaid = (makeHitDrop = &layHitDrop, true);
}  // namespace

double physicsFixedStep() { return isSkullActive(4) ? 1.5 * 16.6667 : 16.6667; }

// Spends the whole accumulator each frame, so a frame with a living player carries no time over.
// Fixed steps are taken while at least two remain, then one step covers the rest, which is shorter
// than two fixed steps. A 60 ms frame at 16.6667 gives two fixed steps and one of about 26.67 ms;
// with skull 4 active it gives one of 25 ms and one of 35 ms.
void stepPhysics(bool alive) {
  worldPass.physicsAccumulator += gameClocks.frameStep;
  // Gives even a zero-length frame a step of 1 ms.
  if (worldPass.physicsAccumulator < 1.0) worldPass.physicsAccumulator = 1.0;
  const double fixed = physicsFixedStep();
  if (!alive || !(worldPass.physicsAccumulator > 0)) return;
  while (worldPass.physicsAccumulator >= 2 * fixed) {
    stepWorld(static_cast<float>(fixed / 1000));
    worldPass.physicsAccumulator -= fixed;
    if (!(worldPass.physicsAccumulator > 0)) break;
  }
  if (worldPass.physicsAccumulator > 0) {
    stepWorld(static_cast<float>(worldPass.physicsAccumulator / 1000));
    worldPass.physicsAccumulator = 0;
  }
}

namespace {
// The first steps of every test start: a fresh player, fresh tile art, the
// options' stage override (the two values every new run start clears) off.
void beginTestRun() {
  // Each test starts afresh: the game over of a lost one is over, and its
  // player stands with full health and energy.
  currentLevel.gameOverFlag = false;
  for (sPlayer* player : players) {
    if (!player) continue;
    player->revive(player->maxHp);
    player->hp = player->maxHp;
    player->energy = player->maxEnergy;
  }
  TileArt::clearAll();
  options.stageOverride = false;
  options.stageOverrideChoice = 0;
}

// Opening page 0 is what starts the pending run; in the hub and during a test
// run the page is already open, where an unforced opening does nothing.
void openPlayPage() { menuContainer.openPage(0, 0, 1); }
}  // namespace

void startEditorRequestRun() {
  // The cast is not checked at run time: a platform that is not null must be a Platform_Windows.
  auto* p = static_cast<Platform_Windows*>(platform);
  if (!p) return;
  beginTestRun();
  menuFlags.editorTestRun = true;
  menuFlags.editorReport = true;
  // The editor has answered: a request taken before the waiting page came up
  // (an editor quicker than the hub's load) leaves no page to wait on over
  // the test level.
  menuFlags.editorLinkPending = false;
  currentLevel.themeNumber = themeFromEditorWord(p->editorTheme());
  // Must be set before the page opens, as the opening starts the pending run.
  newLevelPending = true;
  openPlayPage();
  editorTestState.editorTestStarted = false;
  editorTestState.editorTestFresh = true;
}

void EditorPlayHandshake(bool useRealClock) {
  // The stamp is taken even without a platform, so the wait starts over either way.
  // runEditorLinkChecks compares it with the game clock and therefore passes false.
  loopRequests.lastEditorCheck = useRealClock ? gameClocks.realClock : gameClocks.gameClock;
  if (!platform) return;
  if (platform->readEditorRequest(kPlayRequest, false) ||
      platform->readEditorRequest(kPlayRequestOnline, true))
    startEditorRequestRun();
}

void startTestChunkRun() {
  auto* p = static_cast<Platform_Windows*>(platform);
  if (!p) return;
  // A test already pending is taken first; otherwise the name selected in the chunk list is tried.
  // If neither gives a chunk, the function returns before any player or flag has changed.
  if (p->testPending()) {
    beginTestRun();
    menuFlags.editorTestRun = true;
  } else if (p->setTestChunkFromName(testChunkList.selectedText())) {
    beginTestRun();
    menuFlags.editorTestRun = true;
    editorTestState.testChunkFromList = true;
    currentLevel.themeNumber = themeFromEditorWord(p->editorTheme());
  } else {
    return;
  }
  newLevelPending = true;
  openPlayPage();
  // Set again so that the flag holds on return, whatever opening the page did to it.
  menuFlags.editorTestRun = true;
}

void extendRoomBlock(const sPlayer& player) {
  const b2Vec2 at = player.getPosition();
  // Rooms measure 30 by 24 world units. Floor matters left of and below zero: x = -3 belongs to
  // column -1, where a plain cast would give 0.
  const int x = static_cast<int>(std::floor(at.x / 30)), y = static_cast<int>(std::floor(at.y / 24));
  if (Room* own = getRoom(x, y)) {
    appendIfMissing(own);
    const int id = own->chunkId;
    // These flags are only set here, never cleared, so the wider block also applies to later calls
    // until other code resets them.
    if (id == 390 || id == 397 || id == 398 || id == 399 || id == 401 || id == 403 || id == 404)
      worldPass.wideBlockLeft = worldPass.wideBlockRight = true;
    if (id >= 389 && id <= 406)
      for (const RoomCell& c : roomGrid)
        if (c.room && c.room->chunkId == kLevelEndPiece) levelRoomState.roomBlock.push_back(c.room);
  }
  // Together with the corners added further down this makes 3 by 3 rooms. A player at (65, 30)
  // stands in room (2, 1) and gets columns 1 to 3 and rows 0 to 2; both wide flags stretch that to
  // columns 0 to 4.
  addBlockRoom(x + 1, y);
  addBlockRoom(x - 1, y);
  addBlockRoom(x, y + 1);
  addBlockRoom(x, y - 1);
  if (worldPass.wideBlockLeft) addBlockRoom(x - 2, y), addBlockRoom(x - 2, y + 1), addBlockRoom(x - 2, y - 1);
  if (worldPass.wideBlockRight)
    addBlockRoom(x + 2, y), addBlockRoom(x + 2, y + 1), addBlockRoom(x + 2, y - 1);
  if (sceneScript.sceneActive && sceneScript.sceneLoadMode == kSceneLoadModeSceneRoom)
    if (Room* scene = getRoom(-50, -10)) levelRoomState.roomBlock.push_back(scene);
  // The camera can look away from the player, so its own room and the ones to either side are
  // added too.
  const int cx = static_cast<int>(std::floor(cameraState.cameraPosition.x / 30));
  const int cy = static_cast<int>(std::floor(cameraState.cameraPosition.y / 24));
  addBlockRoom(cx, cy);
  addBlockRoom(cx - 1, cy);
  addBlockRoom(cx + 1, cy);
  addBlockRoom(x - 1, y - 1);
  addBlockRoom(x + 1, y - 1);
  addBlockRoom(x - 1, y + 1);
  addBlockRoom(x + 1, y + 1);
  // A room holding a kUnitRollyGiant stays in the block however far it is from the player; one
  // such unit is enough.
  for (const RoomCell& c : roomGrid) {
    if (!c.room) continue;
    for (const sUnit* u : c.room->units)
      if (u && u->kind == kUnitRollyGiant) {
        appendIfMissing(c.room);
        break;
      }
  }
  if (currentLevel.levelStage == kLevelStageBossFight && currentLevel.themeNumber == 10)
    for (const RoomCell& c : roomGrid)
      if (c.room && (c.room->phaseName.find("f_boss") != std::string::npos || c.room->chunkId == 395))
        appendIfMissing(c.room);
  // Sorting keeps the order of the rooms from depending on which player or rule added them first.
  std::sort(levelRoomState.roomBlock.begin(), levelRoomState.roomBlock.end(), roomOrderLess);
}

void runAnimationEvents() {
  const float strength = options.screenShakeScale;
  for (const spineDraw::SkeletonEvent& e : spineDraw::skeletonEventFeed.skeletonEvents) {
    switch (e.kind) {
      case 1:
        queueSoundAt(197, e.x, e.y);
        pendingScreenShake += strength;
        break;
      case 2: {
        queueSoundAt(197, e.x, e.y);
        const float d = b2Distance(b2Vec2(e.x, e.y), cameraState.cameraPosition);
        // The shake fades with distance from the camera: 10 times the strength at 0, 5 times at 15
        // units, none from 30 on. Kind 1 ignores distance and adds the plain strength.
        pendingScreenShake += std::max(0.0f, 10 - d / 3) * strength;
        break;
      }
      case 3: {
        const int flags = e.value == 1 ? 0x4000 : e.value == 2 ? 0x8000000 : 1;
        worldLists.effectsFront.emplace_back<FX>(physicsWorld, flags, 11, e.flipped, nullptr,
                                                 b2Vec2(e.x, e.y));
        break;
      }
      default: break;
    }
  }
  // Emptied so that each event acts once; events fed in later in the frame wait for the next
  // update.
  spineDraw::skeletonEventFeed.skeletonEvents.clear();
}

void updateWorld() {
  trace("shader clocks");
  setShaderFloat("Time", static_cast<float>(gameClocks.realClock));
  setShaderFloat("gTime", static_cast<float>(gameClocks.gameClock));
  // False with no players at all, which stops the physics as well.
  worldPass.anyPlayerAlive =
      std::any_of(players.begin(), players.end(), [](const sPlayer* p) { return p && p->isAlive(); });
  if (currentLevel.levelLive) {
    trace("physics");
    stepPhysics(worldPass.anyPlayerAlive);
    // This is still the previous frame's room block, since the new one is built further down. The
    // contacts are handled right after the physics step and before the level rules.
    for (Room* room : levelRoomState.roomBlock)
      for (sUnit* u : room->units)
        if (u && u->kind == kUnitRollyBoss && !u->dead) {
          if (auto* rolly = dynamic_cast<RollyBoss*>(u)) rolly->touchWalls();
        } else if (u && u->kind == kUnitBossHoot) {
          if (auto* owl = dynamic_cast<BossHoot*>(u)) owl->touchGround();
        }
    if (levelRulesRun()) {
      trace("level rules");
      updateLevelRules();
    }
    trace("challenge check");
    checkChallengeFailed();
    trace("prompt reset");
    resetChallengePrompts();
    trace("boss sequence");
    runBossSequence();
  }
  trace("editor link");
  runEditorLinkChecks();
  if (sceneScript.sceneActive) {
    trace("scene actions");
    runSceneActions();
  }
  // Two of the casual start's items have no use with a partner, and one of
  // them none online: both become a plain pick.
  menuContainer.adjustCasualPicks(players.size() > 1 && (netSession.isHost() || netSession.isClient()));
  trace("effect expiry");
  expireEffects();
  trace("boss-room lockout");
  lockOutOfBossRoom();
  trace("warp-out");
  runWarpOut();
  trace("room block reset");
  // Kept for updateRoomBlockChange, which needs the old block once the new one is filled. Until
  // then roomBlock is empty, so code that walks it cannot run in between.
  levelRoomState.previousRoomBlock = levelRoomState.roomBlock;
  levelRoomState.roomBlock.clear();
  const bool timerExpired = bonusTimerDisplay.checkExpired();
  trace("first player pass");
  runFirstPlayerPass(timerExpired);
  trace("second player pass");
  runSecondPlayerPass();
  trace("late checks");
  runLateChecks();
  // Backing out of a run start page drops the run start, or its page
  // would open again at once.
  if (menuContainer.resetInteraction) {
    menuContainer.resetInteraction = false;
    machineRequest.clear();
  }
  if (machineRequest.machine && !machineRequest.waiting) {
    trace("run machines");
    runMachineRequest();
  }
  trace("stage 11 end");
  // The run start stage lasts just over 1000 ms. The level rules were already passed over in this
  // frame, so they first run in the next one.
  if (currentLevel.levelStage == kLevelStageRunStart &&
      gameClocks.gameClock > gameClocks.runStartClock + 1000)
    currentLevel.levelStage = kLevelStagePlay;
  trace("game over");
  checkGameOver();
  trace("animation events");
  runAnimationEvents();
  trace("room block change");
  updateRoomBlockChange(levelRoomState.previousRoomBlock);
  trace("enemy pass");
  runEnemyPass();
  trace("post-enemy upkeep");
  runPostEnemyUpkeep();
  trace("shot pass");
  runShotPass();
  trace("object section");
  runObjectSection();
  trace("end of update");
  runEndOfUpdate();
}
