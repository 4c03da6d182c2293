// Test helpers of the world update's tests: the world's lists emptied and
// their objects deleted between tests.
#pragma once
#include <array>
#include <cstdint>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/enemies/lakitu.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_update.h"
#include "game/fx/vfx.h"
#include "game/hud/level_challenge.h"
#include "game/level/level_marks.h"
#include "game/level/level_services.h"
#include "game/level/shop_offers.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/machine_rules.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/net/net_world.h"
#include "game/objects/gate_rules.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/run/run_rules.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace zarn::testing {

// What a counted kill leaves for the rest of the session, put back as a test
// found it: the foes met (the unlock save's flags) and the foe met last with
// its time, whose notice and data bank page a later test would otherwise
// open on.
class FoesMetRestore {
  platform_testing::Restore<std::array<bool, 256>, int, double> kept_{
      foeEncounterFlags, runRules.recentUnlock, runRules.recentUnlockTime};
};

// A live level for one world update's test, from its fixture's set-up to
// past its tear-down: the world's lists made and the level live at `level`
// on `clock` with a frame of 1/60 s. It puts back the level's globals it
// sets, the teleport-in flag, which the passes clear and tests set, the
// roles the passes work out and the foes its kills meet.
class LiveLevel {
 public:
  LiveLevel(int level, double clock) {
    createWorldLists();
    currentLevel.levelLive = true;
    currentLevel.levelStage = 0;
    currentLevel.levelNumber = level;
    gameClocks.gameClock = clock;
    gameClocks.frameStep = 1000.0 / 60;
  }
  LiveLevel(const LiveLevel&) = delete;
  LiveLevel& operator=(const LiveLevel&) = delete;

 private:
  platform_testing::Restore<bool, int, int, double, double, bool> kept_{
      currentLevel.levelLive, currentLevel.levelStage, currentLevel.levelNumber,
      gameClocks.gameClock,   gameClocks.frameStep,    gameGlobals.teleportInPending};
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::clientCached>>
      roles_;
  FoesMetRestore foes_;
};

// What a level clear sets besides the world it empties, put back as a test
// found it: the stage and its clocks, the transition, the frame count, the
// exit notice and the look offset; whether the co-op notice shows, the warp,
// the gate push and the run's pieces; and what the old level recorded for
// the next (the hazard links, the item anchors, the miniboss arena and
// chest, the bolt pairs and the one rail rider); and the foes the level's
// kills met, which the clear keeps. A fixture whose tear-down clears the
// level declares it as a member, so that it ends after the tear-down. The
// objects the clear deletes are the tests' own and are not brought back.
class LevelClearRestore {
  RestoreAtEnd<currentLevel.levelStage, gameClocks.stageClock, gameClocks.runStartClock,
               currentLevel.levelTransition, gameClocks.frameCounter, machineTeleports.exitNoticeEnd,
               cameraState.lookOffset, cameraState.lookVelocity, bossGatePush, levelPlan.runPieces,
               machineTeleports.teleportArrivals, levelMarks.hazardLinkCounters, levelMarks.shopItemAnchor,
               levelMarks.endItemAnchor, levelMarks.ecMinibossAreaSet, levelMarks.minibossChestPending,
               nextBoltPairId, placementValues.giantPlaced, lakituRailStart, lakituRailEnd>
      kept_;
  platform_testing::Restore<bool, bool, bool> flags_{coopWaitNotice.active, runState.warpPending,
                                                     runState.warpPointSet};
  FoesMetRestore foes_;
};

// What a whole level's population sets for the rest of the level (the
// bonus marks, the miniboss gate, the challenge teleporter, the defence
// gate and the counted units), put back as a test found it: the next
// level's population clears them, and a test that loads no level reads them
// as an earlier test's level left them. A fixture that loads a level
// declares it as a member.
class LevelPopulationRestore {
  platform_testing::Restore<bool, bool, bool, bool, std::int32_t> kept_{
      levelMarks.bonusMarksMade, placementValues.minibossGatePlaced,
      placementValues.challengeTeleporterPlaced, shopState.defGateMet, placementValues.countedUnits};
};

// The co-op binding as a test found it (the world the handlers reach, the
// machine view, the hooks the binding sets and the chunk sync's step), put
// back when the guard ends. The handlers' registration, which the first
// binding of a process runs and nothing undoes, stays: a skeleton hook found
// unset is left as the registration made it, as an unbinding leaves it.
class NetBindingRestore {
 public:
  NetBindingRestore() = default;
  ~NetBindingRestore() {
    unbindNetWorld();
    netWorld = world_;
    netMachineView = machineView_;
    netAdvanceChunkSync = chunkSync_;
    netPeerHooks.setLevelLoaded = hooks_.setLevelLoaded;
    netPeerHooks.sendStartTime = hooks_.sendStartTime;
    netPeerHooks.setAtBossGate = hooks_.setAtBossGate;
    netPeerHooks.setReady = hooks_.setReady;
    netPeerHooks.setChoices = hooks_.setChoices;
    netAcknowledgePeer = acknowledge_;
    netSetPlayerBase = setBase_;
    if (hooks_.sendLevelSkeleton) netPeerHooks.sendLevelSkeleton = hooks_.sendLevelSkeleton;
  }
  NetBindingRestore(const NetBindingRestore&) = delete;
  NetBindingRestore& operator=(const NetBindingRestore&) = delete;

 private:
  NetWorld* world_ = netWorld;
  decltype(netMachineView) machineView_ = netMachineView;
  decltype(netAdvanceChunkSync) chunkSync_ = netAdvanceChunkSync;
  NetPeerHooks hooks_ = netPeerHooks;
  decltype(netAcknowledgePeer) acknowledge_ = netAcknowledgePeer;
  decltype(netSetPlayerBase) setBase_ = netSetPlayerBase;
};

// A built player in the world's list for the co-op binding's tests: number
// `number` (placed apart by it), local or a peer's, with 100 hit points.
inline sPlayer* addListedPlayer(int number, bool isLocal) {
  auto* p = worldLists.players.push_back(
      std::make_unique<sPlayer>(physicsWorld, 5.0f + static_cast<float>(number), 10, 0.1f, 1, -1, 0));
  p->setNumber(number);
  p->local = isLocal;
  p->building = false;
  p->setMaxHp(100000, false);
  p->setHp(100000);
  return p;
}

// Deletes the players, shots, pickups, effects, loose objects and pending
// units of the world and empties the texts, links, rooms, shot noises,
// queued shader effects and lines a world update leaves behind.
inline void clearWorld() {
  players.clear();
  for (auto* list : {&worldLists.playerShots, &enemyShots}) list->clear();
  worldLists.pickups.clear();
  for (auto* list : {&worldLists.effectsFront, &worldLists.effectsBehind}) list->clear();
  worldLists.looseObjects.clear();
  pendingNewUnits.clear();
  worldLists.chaseWall.reset();
  worldLists.unitTexts.clear();
  pendingUnitTexts.clear();
  worldLists.attackPoints.clear();
  worldQueues.delayedEvents.clear();
  linkMap1.clear();
  linkMap2.clear();
  roomGrid.clear();
  levelRoomState.roomBlock.clear();
  levelRoomState.previousRoomBlock.clear();
  currentLevel.levelNumber = -1;
  currentLevel.levelStage = 12;
  gameClocks.gameClock = 0;
  netSession.role = 0;
  netSession.outgoingLines.clear();
  // A queued explosion outlives its test: the next test's clock, set back
  // to its start, brings it back on screen. The lump textures stay loaded.
  if (vfx.effects) vfx.effects->fill(VfxEntry{});
  if (vfx.rings) vfx.rings->fill(VfxEntry{});
  vfx.nextEffect = vfx.nextRing = 0;
  explosionLumps.clear();
}

}  // namespace zarn::testing
