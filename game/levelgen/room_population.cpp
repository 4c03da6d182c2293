#include "game/levelgen/room_population.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "game/bosses/mini_church.h"
#include "game/bosses/placed_bosses.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/platform.h"
#include "game/core/stage_records.h"
#include "game/level/bonus_marks.h"
#include "game/level/level_services.h"
#include "game/level/room_geometry.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/object_pass.h"
#include "game/levelgen/room_enemy_pass.h"
#include "game/levelgen/shops.h"
#include "game/net/chunk_service.h"
#include "game/objects/level_object.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/render/start_splash.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// The first grid entry covering the cell, as getRoom finds it.
Room* firstRoomAt(int x, int y) {
  for (const RoomCell& c : roomGrid)
    if (x >= c.column && x < c.column + c.width && y >= c.row && y < c.row + c.height) return c.room;
  return nullptr;
}

void shareBorders(const RoomCell& cell) {
  for (Room* other : borderRooms(cell))
    if (cell.room->layout && other->layout) cell.room->layout->shareAutotilerInfo(*other->layout);
}

// A whole level starts from cleared level values.
void clearPopulationValues() {
  levelMarks.bonusMarksMade = false;
  placementValues.minibossGatePlaced = placementValues.challengeTeleporterPlaced = false;
  shopState.defGateMet = false;
  alphaTestSwitch = false;
  nextBoltPairId = 0;
  placementValues.countedUnits = 0;
}

// In the campaign: the current level's record holds no items yet.
bool isCampaignLevelFresh() {
  if (playMode.gameMode != kGameModeCampaign) return false;
  const CampaignSlot* slot = campaign.current();
  if (!slot || currentLevel.levelNumber < 1 || currentLevel.levelNumber >= slot->levelCount) return false;
  const auto i = static_cast<std::size_t>(currentLevel.levelNumber - 1);
  return i < slot->levels.size() && slot->levels[i].itemCount == 0;
}

// The orb block beside the clock tower's exit in an editor test.
SpawnEntry towerExitBlock(TilePoint c) {
  SpawnEntry e;
  e.tiledId = 10098;
  e.kind = 366;
  e.isObject = 1;
  e.outline = {{c.x - 3, c.y + 1}, {c.x - 3, c.y}, {c.x + 3, c.y}, {c.x + 3, c.y + 1}};
  return e;
}

// An editor test's level is the chunk alone, whose start and end areas leave
// its sides open: walls just outside the room's left and right sides wherever
// no other room lies beside it keep a player who walks past the end machine,
// or off the end of the chunk's floor, inside the level. The top and the
// bottom stay open: a falling chunk's player starts above the room, and a
// tower's end machine stands above it. The walls reach past the corners.
void addTestRoomWalls(const RoomCell& cell, std::vector<SpawnEntry>& entries) {
  constexpr float kThick = 2;
  const auto wall = [&](float left, float bottom, float right, float top) {
    SpawnEntry e;
    e.kind = 39;  // a room seal
    e.isObject = 1;
    e.outline = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    entries.push_back(std::move(e));
  };
  const int x0 = cell.column, y0 = cell.row, x1 = cell.column + cell.width, y1 = cell.row + cell.height;
  const auto open = [](int x, int y) { return firstRoomAt(x, y) == nullptr; };
  for (int y = y0; y < y1; ++y) {
    const float bottom = y * 24.0f - (y == y0 ? kThick : 0),
                top = (y + 1) * 24.0f + (y + 1 == y1 ? kThick : 0);
    if (open(x0 - 1, y)) wall(x0 * 30.0f - kThick, bottom, x0 * 30.0f, top);
    if (open(x1, y)) wall(x1 * 30.0f, bottom, x1 * 30.0f + kThick, top);
  }
}

// The hub's hint prompts at the clusters of its markers, ahead of the room's
// other list-1 objects.
void addHubPrompts(WorldLists& go, Room& room) {
  std::vector<TilePoint> points;
  room.clusterMarkerPoints(points);
  std::vector<sObj*> prompts;
  for (const TilePoint& p : points) {
    prompts.push_back(go.machines.push_back(std::make_unique<TutorialPrompt>(p.x, p.y, 10)));
  }
  room.objects[0].insert(room.objects[0].begin(), prompts.begin(), prompts.end());
}

// An editor test's end machine at the room's exit.
void placeEndMachine(WorldLists& go, Room& room) {
  const TilePoint p = room.exitPoint();
  std::vector<b2Vec2> outline = {{p.x + 2, p.y}, {p.x - 2, p.y}, {p.x - 2, p.y + 6}, {p.x + 2, p.y + 6}};
  auto* machine =
      go.machines.push_back(std::make_unique<Machine>(physicsWorld, 1, 63, false, std::move(outline)));
  room.addObject(machine, 1);
}
}  // namespace

std::vector<Room*> borderRooms(const RoomCell& cell) {
  std::vector<Room*> met;
  for (int x = cell.column - 1; x <= cell.column + cell.width; ++x) {
    for (int y = cell.row - 1; y <= cell.row + cell.height; ++y) {
      const bool ring = x == cell.column - 1 || x == cell.column + cell.width || y == cell.row - 1 ||
                        y == cell.row + cell.height;
      if (!ring) continue;
      Room* other = firstRoomAt(x, y);
      if (!other || other == cell.room || std::find(met.begin(), met.end(), other) != met.end()) continue;
      met.push_back(other);
    }
  }
  return met;
}

void populateRoom(WorldLists& go, Room* room, bool clientBuild, bool coopHost, bool singleRoom) {
  const std::int32_t start = FrameClock::nowMs();
  if (!singleRoom) clearPopulationValues();
  std::vector<RoomCell> work;
  if (singleRoom) {
    if (room) work.push_back({room->column, room->row, room->width, room->height, room});
  } else {
    for (const RoomCell& c : roomGrid)
      if (c.room) work.push_back(c);
  }

  for (const RoomCell& cell : work) {
    pumpLoadingScreen();
    shareBorders(cell);
  }
  for (const RoomCell& cell : work) {
    pumpLoadingScreen();
    if (!cell.room->layout) continue;
    cell.room->layout->ConvertAutotilerInfo();
    cell.room->layout->mergeTileQuadLists();
  }
  if (singleRoom) {
    if (room) room->buildTileGeometry();
  } else {
    buildAllRoomTileGeometry();
  }
  std::int32_t mark = FrameClock::nowMs();
  int objectTime = 0, enemyTime = 0;

  if (currentLevel.levelNumber >= 1 && (!levelMarks.bonusMarksMade || levelMarks.protoWanted))
    makeBonusMarks(work);
  const bool campaignLevelFresh = isCampaignLevelFresh();

  for (const RoomCell& cell : work) {
    Room& r = *cell.room;
    pumpLoadingScreen();
    std::vector<SpawnEntry> objectEntries;
    if (r.layout) objectEntries = r.layout->objects;
    std::vector<EnemySpawn> enemyEntries;
    r.collectSpawns(enemyEntries);
    placeBonusObjects(r, objectEntries, enemyEntries);
    const bool plainRoom = r.chunkId >= 116 && r.chunkId <= 369;
    if (menuFlags.editorTestRun && levelRoomState.towerFlag)
      objectEntries.push_back(towerExitBlock(levelRoomState.towerStart));
    if (menuFlags.editorTestRun) addTestRoomWalls(cell, objectEntries);
    for (const SpawnEntry& entry : objectEntries)
      buildObject(entry, &r, go, clientBuild, coopHost, enemyEntries);
    if (currentLevel.levelNumber == 0 && !directStartFlag) addHubPrompts(go, r);
    const std::int32_t now = FrameClock::nowMs();
    objectTime += now - mark;
    mark = now;
    if (currentLevel.levelNumber != -1 && !runValues.resumedRun)
      placeRoomEnemies(go, r, enemyEntries, plainRoom, clientBuild, campaignLevelFresh);
    if ((chunkServiceSetup.onlineChunkMode >= kOnlineChunksAll && r.hasExit()) || menuFlags.editorTestRun)
      placeEndMachine(go, r);
    const std::int32_t after = FrameClock::nowMs();
    enemyTime += after - mark;
    mark = after;
  }

  // A bonus teleporter still pending after the last room found no chest anywhere.
  if (!singleRoom && levelMarks.bonusState == 6) logLine("WARNING: BONUS PLACEMENT FAILED");
  MiniChurch::flagLeftPoints();
  Gasflame::prepareLevel();
  SlotMachine::prepareSchedule();
  if (runStages.stageRecords[0].flags[6]) {
    if (sUnit* bat = spawnEnemy(go, 8, 3, 10, 0, 0, 0, 0, 0, 10, false)) {
      bat->setVariant(6);
      bat->invulnerable = true;
    }
  }
  for (int n = runStages.stageRecords[0].flags[3] ? 3 : 1;
       n > 0 && !placementValues.variantCandidates.empty(); --n) {
    const auto i = static_cast<std::size_t>(crt::rand()) % placementValues.variantCandidates.size();
    placementValues.variantCandidates[i]->setVariant(5);
    placementValues.variantCandidates.erase(placementValues.variantCandidates.begin() +
                                            static_cast<std::ptrdiff_t>(i));
  }
  // The candidates are this level's units: none may outlive the call, or
  // the next level would pick a deleted one.
  placementValues.variantCandidates.clear();
  // Some level objects draw their own way on stage 7.
  alphaTestSwitch = runStages.stageRecords[0].stageId == 7;

  populationTimes = {enemyTime, objectTime, static_cast<int>(FrameClock::nowMs() - start)};
  char line[300];
  std::snprintf(line, sizeof line, "loadBuffers complete : %dms foeTime\t%dms collTime\t%dms loopTime",
                populationTimes.enemies, populationTimes.objects, populationTimes.total);
  logLine(line);
  // The object flag that gates the first player's update (the level start
  // sets it again), not the unit's own active flag.
  if (!singleRoom && !go.players.empty() && go.players[0]) go.players[0]->switchActive = 0;
}
