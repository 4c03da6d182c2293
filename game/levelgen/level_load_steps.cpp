// The level load's own steps around generation and population: the run's
// snapshots for a retry, the players' placing on a resumed run and in co-op,
// the retry's chests, gates and checkpoints, the editor's music, the opened
// chests' lists, and the art and textures before the level starts.
#include <box2d/box2d.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

#include "game/core/camera.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/unit_kinds.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/level/room_kinds.h"
#include "game/level/spawn_entries.h"
#include "game/level/tile_art.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/room_population.h"
#include "game/net/net_session.h"
#include "game/objects/boss_gate.h"
#include "game/objects/object_services.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/texture_loader.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// The level's objects: the population files what the chunks hold among the
// machines, what the load adds itself among the loose objects.
template <class T, class F>
void forEachObject(F&& f) {
  for (const auto* list : {&worldLists.machines, &worldLists.looseObjects})
    for (sObj* o : *list)
      if (auto* t = dynamic_cast<T*>(o)) f(*t);
}

// The first machine of the level of the machine kind, or null.
Machine* firstMachine(int machineKind) {
  Machine* found = nullptr;
  forEachObject<Machine>([&](Machine& m) {
    if (!found && m.kind == kObjMachine && m.machineKind == machineKind) found = &m;
  });
  return found;
}

// The level's players that are on this machine's player list.
template <class F>
void forEachPlayer(F&& f) {
  for (sPlayer* p : players)
    if (p) f(*p);
}
}  // namespace

void beginLevelLoad() {
  cameraState.cameraViewMode = runValues.resumedRun && !netSession.isClient() ? 9 : 11;
  camera.zoom = camera.defaultZoom = 27.16f;
  cameraState.lookOffset.SetZero();
  cameraState.shakeOffset.SetZero();
  for (int& c : levelLoadMarks.levelCounters) c = std::max(c, 1);
  levelLoad = {};
  levelMarks.levelHasShop = false;
  // The shop teleporters of the new level's chunks set these again; a client
  // has them already from the host's line, which comes before its load.
  if (!netSession.isClient()) levelMarks.fixedShopPlaced = levelMarks.chanceShopPlaced = false;
  // The chunks of the new level mark their own visitor.
  levelMarks.dallyPoints.clear();
  levelMarks.dallyAnchor = {};
  levelMarks.dallyVariant = 0;
}

void keepRunForRetry(bool retry) {
  if (retry) {
    itemPool.counters = levelSnapshots.itemCounters;
    runRules.runCounterBlock = levelSnapshots.runBlock;
    if (runState.retryCount > 0) --runState.retryCount;
    if (levelMarks.chanceShopMisses > 0) --levelMarks.chanceShopMisses;
  } else {
    levelSnapshots.itemCounters = itemPool.counters;
  }
  camera.previousZoom = 27.16f;
  if (!retry && playMode.gameMode != kGameModeCampaign) levelSnapshots.runBlock = runRules.runCounterBlock;
}

void placeResumedAndDownPlayers(bool retry) {
  if (netSession.isClient()) return;
  forEachPlayer([&](sPlayer& p) {
    if (runValues.resumedRun) {
      forEachObject<BossGate>([](BossGate& g) {
        if (g.kind == kObjBossGate) g.resumed = true;
      });
      const Machine* runMachine = firstMachine(kMachineSaveQuit);
      p.setPosition(runMachine ? runMachine->promptPoint() : b2Vec2(15.0f, 10.0f));
      p.teleportIn(1);
    }
    if (players.size() > 1 && !retry && !p.isAlive()) {
      // A player who went down comes back at the revive machine of the
      // level's first room.
      auto* revive = worldLists.looseObjects.push_back(std::make_unique<Revive>(
          physicsWorld, 1, false,
          std::vector<b2Vec2>{{16.5f, 19.0f}, {16.5f, 13.0f}, {18.5f, 13.0f}, {18.5f, 19.0f}}));
      revive->machineId = 9001;
      if (levelRoomState.currentRoom) {
        levelRoomState.currentRoom->addObject(revive, 1);
        levelRoomState.currentRoom->addObject(revive, 5);
      }
    }
  });
}

void applyLevelRetry(bool retry) {
  const bool client = netSession.isClient();
  if (retry && !client) {
    for (const RoomCell& c : roomGrid) {
      if (!c.room) continue;
      auto& units = c.room->units;
      for (auto it = units.begin(); it != units.end();) {
        sUnit* u = *it;
        const auto at = u && u->kind == kUnitChest
                            ? std::find_if(openedChests.begin(), openedChests.end(),
                                           [u](const OpenedChest& e) { return e.unitId == u->unitNumber; })
                            : openedChests.end();
        if (at == openedChests.end()) {
          ++it;
          continue;
        }
        const auto i = static_cast<std::size_t>(at - openedChests.begin());
        if (i >= savedOpenedChests.size()) {
          ++it;
          continue;
        }
        at->opened = savedOpenedChests[i].opened;
        if (!savedOpenedChests[i].opened) {
          ++it;
          continue;
        }
        // A chest opened before the retry stays opened: it is not there.
        it = units.erase(it);
      }
    }
    if (levelLoadMarks.retryPromptFlag)
      forEachObject<Machine>([](Machine& m) {
        if (m.kind == kObjMachine && m.machineKind == kMachineChallengeTeleporter) m.promptOpen = true;
      });
  }
  if (client && levelLoad.explicitStart)
    forEachPlayer([](sPlayer& p) { p.setPositionXY(levelLoad.startX + 1.0f, levelLoad.startY); });
  if (retry) {
    forEachPlayer([](sPlayer& p) {
      p.revive(p.storedHp);
      p.hp = p.maxHp;
    });
    if (levelLoadMarks.bossRetryFlag) {
      const Room* checkpointRoom = nullptr;
      for (const RoomCell& c : roomGrid)
        if (c.room && c.room->chunkId == kBossSequenceSecondPiece && c.room->checkpoint.x > 0) {
          checkpointRoom = c.room;
          break;
        }
      if (checkpointRoom) {
        const TilePoint at = checkpointRoom->checkpoint;
        forEachPlayer([at](sPlayer& p) { p.setPositionXY(at.x, at.y); });
        levelLoadMarks.bossRetryMark = true;
        forEachObject<BossGate>([](BossGate& g) {
          if (g.kind == kObjBossGate && g.spawnKind == kEntryBossGate && !g.opened)
            g.open(gameClocks.gameClock);
        });
      }
    }
  }
  if (levelLoadMarks.gateResetFlag) {
    forEachObject<BossGate>([](BossGate& g) {
      if (g.kind == kObjBossGate && (g.motionFlags & 0x40000)) openGateForGood(g, 3);
    });
    levelLoadMarks.gateResetFlag = false;
  }
}

void takeMusicFromEditor() {
  if (currentLevel.levelNumber <= 0 || menuFlags.editorTestRun) return;
  // The game plays its level music again: the editor, when it runs, is muted.
  if (musicHandover.musicYielded) yieldMusicToEditor(false);
}

void saveChestLists(bool retry) {
  savedOpenedChests = std::move(openedChests);
  levelLoadMarks.savedSecondChests = std::move(levelLoadMarks.secondChests);
  openedChests.clear();
  levelLoadMarks.secondChests.clear();
  if (!retry) levelLoadMarks.retryPromptFlag = false;
  levelLoadMarks.bossRetryFlag = false;
  levelLoadMarks.levelDesignerFlag = false;
}

void prepareLevelArt(bool client) {
  if (!client) {
    fxRegistry.unloadUnkept();
    spineDraw::GameDrawable::resetBufferPools();
    evictUnusedSheets();
    waitForTextureLoader(true);
  } else {
    levelDesigner.resetChunkSync();
  }
  if (currentLevel.levelNumber == 0) {
    fxRegistry.load(424);
    fxRegistry.load(438);
  } else if (currentLevel.levelNumber > 0) {
    std::vector<int> characters;
    for (const auto* list : {&worldLists.players, &worldLists.secondPlayers})
      for (const sPlayer* p : *list)
        if (p) characters.push_back(p->character);
    fxRegistry.preloadCharacters(&characters);
  }
  if (options.waitForTextures) waitForTextureLoader(true);
}

CampaignLevel* campaignLevelRecord(int level) {
  CampaignSlot* slot = campaign.current();
  if (!slot || level < 1 || level > static_cast<int>(slot->levels.size())) return nullptr;
  return &slot->levels[static_cast<std::size_t>(level - 1)];
}

bool prototypeWanted() {
  if (playMode.gameMode == kGameModeCampaign) {
    // The campaign rolled its prototype rooms when it was built.
    const CampaignLevel* record = campaignLevelRecord(currentLevel.levelNumber);
    return record && record->generationFlag2;
  }
  return upgradeLevel(19) != 0 && crt::rand() % 5 == 0;
}

void placeStoryVisitor() {
  if (netSession.isClient() || levelMarks.dallyVariant < 1 || levelMarks.dallyVariant > 3) return;
  // The hub's visitor stands somewhere else at every visit.
  if (currentLevel.levelNumber == 0) crt::srand(static_cast<unsigned>(std::time(nullptr)));
  TilePoint at = levelMarks.dallyAnchor;
  if (!levelMarks.dallyPoints.empty())
    at = levelMarks.dallyPoints[static_cast<std::size_t>(crt::rand()) % levelMarks.dallyPoints.size()];
  const std::int32_t id = levelMarks.dallyVariant == 2 ? 56 : levelMarks.dallyVariant == 3 ? 51 : 55;
  spawnEnemy(worldLists, id, at.x, at.y, 0, 0, 0, 0, 0, 0, false);
}

std::vector<FillerCell> computeFillerCells(int theme) {
  std::vector<FillerCell> out;
  if ((theme != 1 && theme != 5 && theme != 14) || menuFlags.editorTestRun) return out;
  // In theme 1 the temple's foyer and the rooms after it on the chain are
  // inside: their surroundings take the second backdrop.
  std::int32_t foyer = -1;
  if (theme == 1)
    for (const RoomCell& c : roomGrid)
      if (c.room && c.room->phaseName == "bt/bt/4_foyer" && c.room->skeletonIndex >= 0) {
        foyer = c.room->skeletonIndex;
        break;
      }
  // Keyed by (row, column), so that the list comes out in the same order
  // wherever the rooms were registered from.
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> cells;
  for (const RoomCell& c : roomGrid) {
    if (!c.room) continue;
    const std::int32_t kind = foyer >= 0 && c.room->skeletonIndex >= foyer ? 2 : 1;
    for (std::int32_t y = c.row - 1; y <= c.row + c.height; ++y)
      for (std::int32_t x = c.column - 1; x <= c.column + c.width; ++x) {
        if (isRoom(x, y)) continue;
        std::int32_t& k = cells[{y, x}];
        k = std::max(k, kind);
      }
  }
  if (theme == 1)
    for (std::int32_t y = -11; y <= -8; ++y)
      for (std::int32_t x = -41; x <= -1; ++x)
        if (!isRoom(x, y)) cells.try_emplace({y, x}, 1);
  out.reserve(cells.size());
  for (const auto& [at, kind] : cells) out.push_back({at.second, at.first, kind});
  return out;
}

void loadSceneRoom(const std::string& chunkName) {
  levelRequest.testChunkName = chunkName;
  if (Room* room =
          keepIfRegistered(std::make_unique<Room>(kCreatorHost, levelValues.levelKind, -50, -10, 1, 1, 0,
                                                  nullptr, 0, 0, 0, 0, 3, 0, "notDynamic", false, -1, 0)))
    populateRoom(worldLists, room, false, false, true);
  levelRequest.testChunkName.clear();
}
