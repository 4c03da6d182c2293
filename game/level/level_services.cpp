#include "game/level/level_services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/fx/fx_registry.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/run/run_rules.h"
#include "game/world/world_object.h"
#include "platform/win32/crt.h"

void buildChunkCatalogue(int) {}

void LevelDesigner::loadLevel(bool host, const std::string& chunkName) {
  // The level's objects request their effects again while they are built; a
  // client building its host's layout frees them at its world clear instead.
  const bool ownLayout = !NetSession::isClient();
  if (ownLayout) FxRegistry::clearRequested();
  ++loads;
  lastLoadHost = host;
  lastLoadChunk = chunkName;
  forcedPiece = 0;
  // A new level frees the chunk service for the next query.
  serviceBusy = 0;
  serviceState = 0;
  // What the new level did not ask for goes.
  if (ownLayout) FxRegistry::unloadUnkept();
}

namespace {
void roll(std::vector<int>& table, std::size_t count) {
  table.clear();
  for (std::size_t i = 0; i < count; ++i) table.push_back(crt::rand());
}
}  // namespace

void rollLevelRandomTable() { roll(levelRandomTable, 2000); }
void rollRoomRandomTable() { roll(roomRandomTable, 1000); }
void rollChunkRandomTable() { roll(chunkRandomTable, 5000); }
void rollRandomTables() {
  rollLevelRandomTable();
  rollRoomRandomTable();
  rollChunkRandomTable();
}

void resetRunSequence() { runSequence = {}; }

// The pieces come from the room generator; until it lays a level out the
// list is kept as it stands.
void buildRunPieceList() {}

std::string buildChunkQuery() {
  static const std::map<int, std::string> themeWords = {{1, "BURNING_TEMPLE"}, {5, "VADUDIVI"},
                                                        {11, "VAZAZIDOR"},     {10, "ZEZEZIDUZ"},
                                                        {6, "REVURAZA"},       {7, "ROVAROREV"}};
  static const std::map<std::string, std::string> phaseWords = {
      {"bt/A1_rngforest", "OPEN"},
      {"bt/A4_chase", "CHASE"},
      {"bt/A8_temple", "TEMPLE"},
      {"bt/bonus", "BONUS"},
      {"vadudivi/A1_mouth", "MOUTH"},
      {"vadudivi/A2_czone", "CRYSTAL_ZONE"},
      {"vadudivi/A5_deep", "DEEPCAVE"},
      {"vadudivi/bonus", "BONUS"},
      {"vazazidor/A1_stairs", "STAIRS"},
      {"vazazidor/A3_puzzle", "PUZZLE"},
      {"vazazidor/A8_towerr", "CLOCK_TOWER_RIGHT"},
      {"vazazidor/A10_towerl", "CLOCK_TOWER_LEFT"},
      {"vazazidor/bonus", "BONUS"},
      {"zezeziduz/A1_rndtops", "ROOFTOPS"},
      {"zezeziduz/A2_rooftops", "ROOFTOPS"},
      {"zezeziduz/A6_ascent", "ASCENT"},
      {"zezeziduz/A11_freefall", "FREEFALL"},
      {"zezeziduz/A13_open", "OPEN"},
      {"zezeziduz/bonus", "BONUS"},
      {"revuraza/A1_leftrightflat", "LEFTRIGHTFLAT"},
      {"revuraza/A4_zigzagupdown", "ZIGZAGUPDOWN"},
      {"revuraza/A7_zigzagup", "ZIGZAGUP"},
      {"revuraza/A9_spire", "SPIRE"},
      {"revuraza/bonus", "BONUS"},
      {"rovarorev/A1_zigzag", "ZIGZAG"},
      {"rovarorev/A3_dpad", "DPADS"},
      {"rovarorev/A6_mainframe", "MAINFRAME"},
      {"rovarorev/bonus", "BONUS"},
  };
  const auto theme = themeWords.find(themeNumber);
  if (theme == themeWords.end()) return {};
  std::string body = "{\"theme\": \"" + theme->second + "\",\"chunks\" : [";
  bool first = true;
  for (const auto& piece : runPieces) {
    const auto word = phaseWords.find(piece.folder);
    if (word == phaseWords.end()) continue;
    body += first ? "{" : ",{";
    body += "\"phase\": \"" + word->second + "\", \"difficulty\": " + std::to_string(piece.difficulty) +
            ", \"lengthBetween\" : {}}";
    first = false;
  }
  if (onlineChunkMode == 1)
    body += "],\"filter\": {\n \"verified\": true, \"minQuality\": 0.00\n}\n }";
  else
    body += "]}";
  return body;
}

void assignWebChunks(const std::vector<std::shared_ptr<ServiceChunk>>* chunks) {
  if (!chunks || NetSession::isClient()) return;
  for (const auto& chunk : *chunks) {
    if (chunk->status != 2 || chunk->used) continue;
    for (auto& piece : runPieces) {
      if (!piece.chunkId.empty() || piece.folder != chunk->folder || piece.difficulty != chunk->difficulty)
        continue;
      piece.chunkName = "webfile";
      piece.chunkData = chunk->data;
      piece.chunkId = chunk->id;
      chunk->used = true;
      break;
    }
  }
}

void fetchOnlineChunks() {
  if (LevelDesigner::forcedPiece != 0) return;
  buildRunPieceList();
  if (gameMode == 5) {
    assignWebChunks(nullptr);
    return;
  }
  const std::string body = buildChunkQuery();
  // A theme without a word has nothing to ask for.
  if (!body.empty()) sendChunkQuery(onlineChunkMode, body);
  assignWebChunks(&serviceChunks);
}

void allocateTileMeshes(std::vector<RoomCell> rooms) { tileMeshRooms = rooms.size(); }

void Room::addObject(sObj* object, int listId) {
  if (listId < 1 || listId > 7) return;
  objects[listId - 1].push_back(object);
}

Room* getRoom(int cellX, int cellY) {
  for (const RoomCell& c : roomGrid)
    if (c.room && cellX >= c.column && cellX < c.column + c.width && cellY >= c.row &&
        cellY < c.row + c.height)
      return c.room;
  return nullptr;
}

Room* roomAtPoint(float x, float y) {
  return getRoom(static_cast<int>(std::floor(x / 30)), static_cast<int>(std::floor(y / 24)));
}

bool roomExistsAt(int cellX, int cellY) { return getRoom(cellX, cellY) != nullptr; }

namespace {
bool isOpenKind(int k) {
  switch (k) {
    case 0:
    case 4:
    case 10:
    case 11:
    case 12:
    case 15:
    case 16:
    case 19:
    case 20: return true;
    default: return false;
  }
}
}  // namespace

Room* openRoomAt(int column, int row) {
  Room* r = getRoom(column, row);
  return r && isOpenKind(r->kind) ? r : nullptr;
}

bool openRoomBelow(int column, int row) {
  for (const RoomCell& c : roomGrid)
    if (c.room && isOpenKind(c.room->kind) && column >= c.column && column < c.column + c.width &&
        c.row < row)
      return true;
  return false;
}

void LeaveRoom(Room*) {}

void updateRoomActivity() {
  for (const RoomCell& c : roomGrid) {
    Room* r = c.room;
    if (!r) continue;
    if (r->inBlock) {
      r->active = true;
    } else if (r->active) {
      r->active = false;
      LeaveRoom(r);
    }
    r->inBlock = false;
  }
}

Room::~Room() {
  for (sUnit* u : units) delete u;
}

void buildSceneRoom(const std::string& chunkName) {
  auto* room = new Room();
  room->column = -50, room->row = -10;
  room->chunkId = 3;
  room->chunkName = chunkName;
  roomGrid.push_back({-50, -10, 1, 1, room});
}

bool removeSceneRoom() {
  for (auto it = roomGrid.begin(); it != roomGrid.end(); ++it) {
    if (it->column != -50 || it->row != -10) continue;
    delete it->room;
    roomGrid.erase(it);
    return true;
  }
  return false;
}

void spawntb2enemies(Room* room, std::vector<std::string>&, int, int, int) {
  if (!room) logLine("invalid spawntb2enemies called");
}

void spawnchallengeenemies(int group, std::vector<std::string>&) {
  if (group < 0) logLine("invalid spawnchallengeenemies called");
}
