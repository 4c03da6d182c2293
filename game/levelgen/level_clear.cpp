// The level clear: the level's world goes, the players stay for the next one.
#include <box2d/box2d.h>

#include "game/bosses/bosses.h"
#include "game/bosses/cyber_boss.h"
#include "game/bosses/mini_church.h"
#include "game/bosses/placed_bosses.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/lakitu.h"
#include "game/enemies/shopkeep.h"
#include "game/hud/boss_intro.h"
#include "game/hud/level_challenge.h"
#include "game/level/level_services.h"
#include "game/level/room_lines.h"
#include "game/level/tile_art.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/machine_rules.h"
#include "game/net/net_session.h"
#include "game/objects/gate_rules.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/objects/world_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
void resetPlayer(sPlayer& p) {
  p.room = nullptr;
  p.timeInRoom = 0;
  p.attacking = false;
  p.attackHitUnits.clear();
  p.onGround = p.jumpHeld = false;
  p.airJumpsGranted = 0;
  p.rememberedAura = 0;
  p.interactPressed = false;
  p.controls.clear();
  if (p.body) p.body->SetLinearVelocity(b2Vec2(0, 0));
}
}  // namespace

void clearLevelWorld(int, RunPiecesOnClear runPiecesOnClear) {
  coopWaitNotice.active = false;
  bossIntroOverlay.clearForLevel();
  for (sPlayer* p : players)
    if (p) resetPlayer(*p);
  WorldLists& w = worldLists;
  for (auto* list : {&w.playerShots, &enemyShots, &pendingEnemyShots, &pendingPlayerShots}) list->clear();
  w.pickups.clear();
  pendingPickups.clear();
  // Machines waiting for removal are in the machine list; they go with it.
  pendingMachineRemovals.clear();
  pendingMachines.clear();  // they go with the machine list
  for (auto* list :
       {&w.looseObjects, &w.particularA, &w.particularB, &w.machines, &w.secondSpawns, &w.effectsBehind,
        &w.effectsFront, &w.listH, &w.listI, &newEffects, &pendingSecondSpawns})
    list->clear();
  w.chaseWall.reset();
  // Rooms delete the units they own; the teardown logs each room and empties
  // the old level's filler cells and phase regions with the grid.
  deleteAllRooms();
  levelRoomState.currentRoom = levelRoomState.firstRoom = nullptr;
  // The next level lays out its own pieces.
  if (runPiecesOnClear == RunPiecesOnClear::cleared) levelPlan.runPieces.clear();
  nextBoltPairId = 0;
  // What the chunks of the old level recorded for the next one: the hazard
  // groups' link ids start again, the item anchors and the miniboss arena
  // are unset, a miniboss word no longer upgrades the next chest, and map
  // files are read afresh.
  for (std::int32_t& c : levelMarks.hazardLinkCounters) c = 0;
  levelMarks.shopItemAnchor = levelMarks.endItemAnchor = TilePoint{};
  levelMarks.ecMinibossAreaSet = false;
  levelMarks.minibossChestPending = false;
  // A bonus teleporter the old level could not place is not the next level's
  // to place: pending there, it would take a chest of the next level's first
  // rooms, which a level built afresh from its seed leaves alone.
  levelMarks.bonusState = 0;
  // One rail rider (or rolling giant) per level, on a rail of its own.
  placementValues.giantPlaced = false;
  lakituRailStart = lakituRailEnd = 0;
  TileArt::clearMapFileCache();
  LotusBoss::fakePoints.clear();  // the lotus points are the level's own
  MiniChurch::clearLevel();
  BossClock::instances.clear();
  BossCyber::shapeSlots.clear();
  GorillaBoss::clearLevel();
  BossHoot::perchPoints.clear();
  // The shop spots are places in the level's rooms: a spot left from an
  // earlier build would draw the next level's keeper to it, and one under
  // a keeper built again in its place would make it hop where it stands.
  shopSpots.clear();
  minibossGates.clear();
  carryLists[0].clear();
  carryLists[1].clear();
  linkMap1.clear();
  linkMap2.clear();
  w.worldTexts = {};
  w.hud.bossBar.clear(true);  // the next fight builds its own bar
  w.unitTexts.clear();
  pendingUnitTexts.clear();
  runState.warpPending = false;
  runState.warpPointSet = false;
  // A challenge's loadout is the level's: a level left before the challenge
  // ended leaves none behind.
  runValues.challengeLoadoutFlag = false;
  // A pad's sequence and the exit's notice end with their level.
  machineTeleports.teleportArrivals.clear();
  machineTeleports.exitNoticeEnd = 0;
  pairedMachines.clear();
  // The slot machines' pre-rolled numbers and a payout left unpaid are the
  // old level's: the next level's schedule then draws all its numbers from
  // that level's seed, so one seed builds one schedule whatever level came
  // before (the first level of a process, a level played again).
  SlotMachine::slotRandoms.clear();
  slotPrizes.clear();
  bossGatePush = {};
  // The next level waits in the run-start stage; the world update ends it a
  // second after this start.
  currentLevel.levelStage = kLevelStageRunStart;
  gameClocks.stageClock = gameClocks.runStartClock = gameClocks.gameClock;
  // The level change that asked for a new level ends with the old level.
  currentLevel.levelTransition = false;
  gameClocks.frameCounter = 0;
  cameraState.lookOffset.SetZero();
  cameraState.lookVelocity.SetZero();
  // A lock a scene left on (its exit never ran) does not hold the next level.
  camera.unlock();
  // A client builds its host's layout without freeing the effects, so what
  // nothing asked for goes here, before the next level is built.
  if (netSession.isClient()) {
    fxRegistry.clearRequested();
    fxRegistry.unloadUnkept();
  }
  spineDraw::GameDrawable::resetBufferPools();
  stopAllSounds();
}
