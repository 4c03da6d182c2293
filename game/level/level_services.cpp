/*
 * Supports level building with random tables, the run's piece list and its chunks, the room grid
 * and room data. The generator is seeded from run and level, tables are rolled from it, and later
 * draws use those tables up. The piece list is built first, then each piece gets a service chunk
 * or a local one, and a host announces the outcome to its peers. Rooms enter a shared grid that
 * answers lookups by cell or by point, and they hand out their spawns in world coordinates.
 */
#include "game/level/level_services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/log.h"
#include "game/core/unit_kinds.h"
#include "game/level/chunk_choice.h"
#include "game/net/chunk_service.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/render/start_splash.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"
#include "platform/win32/crt.h"

namespace {
void roll(std::vector<int>& table, std::size_t count) {
  table.clear();
  for (std::size_t i = 0; i < count; ++i) table.push_back(crt::rand());
}
// Takes values from the back, so the last one rolled is used first. An empty table is not
// refilled; draws then come straight from the generator.
int draw(std::vector<int>& table) {
  if (table.empty()) return crt::rand();
  const int v = table.back();
  table.pop_back();
  return v;
}
}  // namespace

void rollLevelRandomTable() { roll(levelRandomTables.levelRandomTable, 2000); }
void rollRoomRandomTable() { roll(levelRandomTables.roomRandomTable, 1000); }
void rollChunkRandomTable() { roll(levelRandomTables.chunkRandomTable, 5000); }
// The three tables share one generator sequence, so changing their order or sizes changes the
// contents of the tables after them.
void rollRandomTables() {
  rollLevelRandomTable();
  rollRoomRandomTable();
  rollChunkRandomTable();
}
int drawLevelRandom() { return draw(levelRandomTables.levelRandomTable); }
int drawChunkRandom() { return draw(levelRandomTables.chunkRandomTable); }

// The same run seed and level number give the same tables again. Without rollTables the generator
// restarts but the old tables stay as they are.
void LevelDesigner::reseed(bool rollTables) {
  crt::srand(static_cast<unsigned>(runCourse.runSeed + currentLevel.levelNumber));
  if (rollTables) rollRandomTables();
}

// The transfer record lives for one level too: without this a second level's
// first run piece would not empty the list, and its counts would go on from
// the last level's, confirming the pieces before they are all in.
void LevelDesigner::resetChunkSync() {
  chunkSync = {};
  netTransfer = {};
}

// Appends to the plan without clearing it. Each step feeds the last piece id back in to get the
// next one, starting from 0.
void buildRunPieceList() {
  const int theme = currentLevel.themeNumber;
  pumpLoadingScreen();
  // A level has a few dozen pieces; a sequence that never reaches its end
  // piece (a broken phase list) is cut here rather than growing for ever.
  constexpr std::size_t kMaxPieces = 1000;
  int current = 0;
  // Piece 380 is tested at the top of the next round, so it is still added to the plan before the
  // loop ends.
  for (std::size_t n = 0; n < kMaxPieces && current != 380; ++n) {
    const PieceChoice next = nextRunPiece(theme, current);
    current = next.pieceId;
    levelPlan.runPieces.emplace_back(pieceDifficulty(), current, next.phaseFolder);
    if (current == kLevelEndPiece) break;
    if (n + 1 == kMaxPieces) logLine("ROOMGENERROR: the piece sequence has no end");
  }
  // Piece 3 with the bonus folder follows whatever piece ended the sequence.
  levelPlan.runPieces.emplace_back(pieceDifficulty(), 3, bonusFolder());
}

// Writes the query as JSON text by hand. An empty string means the theme has no word, while a plan
// whose folders are all unknown still gives a query with an empty chunk list.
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
  const auto theme = themeWords.find(currentLevel.themeNumber);
  if (theme == themeWords.end()) return {};
  std::string body = "{\"theme\": \"" + theme->second + "\",\"chunks\" : [";
  bool first = true;
  for (const auto& piece : levelPlan.runPieces) {
    const auto word = phaseWords.find(piece.folder);
    // Skipped pieces are not asked for and get a local chunk later. The comma depends on the first
    // piece written, not the first one looked at.
    if (word == phaseWords.end()) continue;
    body += first ? "{" : ",{";
    body += "\"phase\": \"" + word->second + "\", \"difficulty\": " + std::to_string(piece.difficulty) +
            ", \"lengthBetween\" : {}}";
    first = false;
  }
  if (chunkServiceSetup.onlineChunkMode == kOnlineChunksVerified)
    body += "],\"filter\": {\n \"verified\": true, \"minQuality\": 0.00\n}\n }";
  else
    body += "]}";
  return body;
}

// A null list means local chunks only. Clients ignore service chunks even when a list is passed.
void assignWebChunks(const std::vector<std::shared_ptr<ServiceChunk>>* chunks) {
  if (chunks && !netSession.isClient()) {
    for (const auto& chunk : *chunks) {
      // The used mark keeps a chunk from filling a second piece, also in a later call with the
      // same list.
      if (chunk->status != 2 || chunk->used) continue;
      for (auto& piece : levelPlan.runPieces) {
        if (piece.web || piece.folder != chunk->folder || piece.difficulty != chunk->difficulty) continue;
        piece.web = true;
        chunk->used = true;
        piece.chunkData = chunk->data;
        // Only the inner piece id changes. The outer one keeps the planned id, which is what the
        // rskel message sends.
        piece.piece.pieceId = kTestChunkPiece;
        piece.piece.phaseTag = 1;
        piece.piece.phaseFolder = piece.folder;
        piece.piece.chunk.fileName = "webfile";
        piece.piece.chunk.difficulty = 0;
        piece.chunkId = chunk->id;
        break;
      }
    }
  }
  for (auto& piece : levelPlan.runPieces) {
    if (piece.web) continue;
    piece.piece = pickChunk(piece.pieceId, piece.difficulty, piece.folder);
    piece.piece.pieceId = piece.pieceId;
  }
  // Must come before the loop below, so that the file indices start afresh for this level.
  levelDesigner.resetChunkSync();
  // Sends only on a host; the file list below is filled on every machine.
  const auto emit = [](const std::string& line) {
    if (netSession.isHost()) netSession.queueMessage(line);
  };
  const int count = static_cast<int>(levelPlan.runPieces.size());
  for (const auto& piece : levelPlan.runPieces) {
    const std::string& name = piece.piece.chunk.fileName;
    ChunkFileEntry entry;
    entry.fileName = name;
    entry.index = chunkSync.nextIndex++;
    chunkSync.files.push_back(entry);
    // The placeholders keep the number of space-separated fields constant when a name or folder is
    // empty.
    emit(crt::format("rskel %s %s %d %d %d %d %d", name.empty() ? "emptyFileName" : name.c_str(),
                     piece.folder.empty() ? "emptyPhaseName" : piece.folder.c_str(), count, entry.index,
                     piece.difficulty, piece.pieceId, piece.web ? 1 : 0));
  }
  std::string line = "lml ";
  std::size_t length = 4;
  int lines = 0;
  for (const auto& piece : levelPlan.runPieces) {
    const std::string& name = piece.piece.chunk.fileName;
    // Starts a new line before a name would pass 1000 characters: at length 990 a name of 11 makes
    // 1001 and moves on. The space after a name is not part of this test.
    if (length + name.size() > 1000) {
      emit(line);
      ++lines;
      line = "lml ";
      length = 4;
    }
    line += name + " ";
    length += name.size() + 1;
  }
  emit(line);
  ++lines;
  // Tells the receiver how many lml lines to expect. It is at least 1, as the last line is sent
  // even without names.
  emit(crt::format("lmlc %d", lines));
}

void fetchOnlineChunks() {
  // A forced piece leaves the plan untouched: nothing is built, asked for or assigned.
  if (levelDesigner.forcedPiece != 0) return;
  buildRunPieceList();
  if (playMode.gameMode == kGameModeCampaign) {
    assignWebChunks(nullptr);
    return;
  }
  const std::string body = buildChunkQuery();
  // A theme without a word has nothing to ask for.
  if (!body.empty()) sendChunkQuery(chunkServiceSetup.onlineChunkMode, body);
  assignWebChunks(&chunkService.serviceChunks);
}

void Room::addObject(sObj* object, int listId) {
  // List ids run from 1 to 7 and map to indices 0 to 6. Any other id is ignored, and the object is
  // then not filed.
  if (listId < 1 || listId > 7) return;
  objects[listId - 1].push_back(object);
}

// The first matching cell in grid order wins. The result can be null for a covered cell too,
// because a cell may be registered without a room; isRoom tells the two cases apart.
Room* getRoom(int cellX, int cellY) {
  for (const RoomCell& c : roomGrid)
    if (cellX >= c.column && cellX <= c.column + c.width - 1 && cellY >= c.row && cellY < c.row + c.height)
      return c.room;
  return nullptr;
}

bool isRoom(int cellX, int cellY) {
  for (const RoomCell& c : roomGrid)
    if (cellX >= c.column && cellX <= c.column + c.width - 1 && cellY >= c.row && cellY < c.row + c.height)
      return true;
  return false;
}

Room* roomAtPoint(float x, float y) {
  // Floor is needed for negative positions: x = -1 belongs to column -1, while a plain cast would
  // give 0.
  return getRoom(static_cast<int>(std::floor(x / 30)), static_cast<int>(std::floor(y / 24)));
}
Room* roomAt(float x, float y) { return roomAtPoint(x, y); }

// Overlaps are only reported and the room is registered regardless. The grid takes ownership of
// the room. A null room reserves its cells and leaves waiting machines in the pending list.
void registerRoom(int x, int y, int w, int h, Room* room, bool tolerant) {
  tolerant = tolerant || chunkServiceSetup.onlineChunkMode != kOnlineChunksOff;
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j) {
      if (!getRoom(x + i, y + j)) continue;
      if (tolerant)
        logf("ERROR: room already exists at %d, %d", x + i, y + j);
      else
        levelAssert(false, "!getRoom(x+i,y+j)");
    }
  }
  roomGrid.own({x, y, w, h, room});
  if (!room) return;
  room->registered = true;
  // Machines that came before their room take their place in it now.
  std::erase_if(pendingMachines, [&](const PendingMachine& m) {
    if (m.column < x || m.column >= x + w || m.row < y || m.row >= y + h) return false;
    room->addObject(m.machine, m.listId);
    if (m.roomOf) *m.roomOf = room;
    return true;
  });
}

// Logs the failed text and returns, so callers go on running after a failure.
void levelAssert(bool condition, const char* text) {
  if (condition) return;
  logf("ASSERTION FAILED: %s", text);
}

void dumpRoomGrid() {
  std::string text;
  for (const RoomCell& c : roomGrid) {
    std::string line = crt::format("x: %d, y: %d, w: %d, h: %d, f: %s\n", c.column, c.row, c.width, c.height,
                                   c.room && c.room->layout ? c.room->layout->fileName() : std::string());
    // Caps each room at 500 characters, which also cuts the line break of a longer entry.
    text += line.substr(0, 500);
  }
  debugOverlay.addMessage(text, 10000);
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

// Unlike getRoom, this passes over cells without a room or with another kind and keeps searching,
// so it can find an open room that overlaps one of those.
Room* openRoomAt(int column, int row) {
  for (const RoomCell& c : roomGrid)
    if (c.room && isOpenKind(c.room->kind) && column >= c.column && column < c.column + c.width &&
        row >= c.row && row < c.row + c.height)
      return c.room;
  return nullptr;
}
Room* mainRoomAt(int cellX, int cellY) { return openRoomAt(cellX, cellY); }
bool hasMainRoomBelow(int cellX, int cellY) { return openRoomBelow(cellX, cellY); }

bool openRoomBelow(int column, int row) {
  for (const RoomCell& c : roomGrid)
    if (c.room && isOpenKind(c.room->kind) && column >= c.column && column < c.column + c.width &&
        c.row < row)
      return true;
  return false;
}

Room::~Room() {
  logf("ROOMREL: %d %d %d %d %d %d ", theme, chunkId, column, row, width, height);
  logf("ROOMBUFREL: %d %d %d %d %d %d ", theme, chunkId, column, row, width, height);
  units.clear();
  // The layout pointer may refer to the room's own layout or to another one. It is cleared only in
  // the first case, before that layout is destroyed.
  if (layout == tileLayout.get()) layout = nullptr;
  tileLayout.reset();
  logf("ROOMBUFREST: %d %d %d %d %d %d ", theme, chunkId, column, row, width, height);
}

namespace {
// Works on a copy, so the layout's spawns stay relative to the room and can be collected again.
// Column 2 and row -1 add 60 to x and -24 to y.
EnemySpawn toWorld(const EnemySpawn& s, const Room& r) {
  EnemySpawn out = s;
  out.x = s.x + static_cast<float>(r.column) * 30;
  out.y = s.y + static_cast<float>(r.row) * 24;
  return out;
}
}  // namespace

void Room::collectSpawns(std::vector<EnemySpawn>& out) const {
  if (!layout) return;
  for (const EnemySpawn& s : layout->enemySpawns.main) out.push_back(toWorld(s, *this));
}

void Room::collectSpawnGroup(int type, std::size_t index, std::vector<EnemySpawn>& out) const {
  if (type < 2 || type > 4 || !layout) return;
  const auto& groups = layout->enemySpawns.groups[type - 1];
  if (groups.empty()) return;
  // An index past the end falls back to the first group instead of giving nothing.
  if (index >= groups.size()) index = 0;
  if (!groups[index]) return;
  for (const EnemySpawn& s : *groups[index]) out.push_back(toWorld(s, *this));
}

// Without an exit the result is a point far outside, which callers can tell from a real one.
TilePoint Room::exitPoint() const { return exitSet ? exit : TilePoint{-10000, -10000}; }

// Merges prompts that lie less than 10 units from a cluster's current mean. The mean moves as
// points join, so the order of the objects can affect the grouping. Two prompts at x = 10 and x =
// 16 on one height give a single point at 13.
void Room::clusterMarkerPoints(std::vector<TilePoint>& out) const {
  struct Cluster {
    float x = 0, y = 0;
    int count = 0;
  };
  std::vector<Cluster> clusters;
  for (const sObj* o : objects[0]) {
    if (!o || o->kind != kObjTutorialPrompt) continue;
    const b2Vec2 p = o->getPosition();
    auto near = std::find_if(clusters.begin(), clusters.end(), [&](const Cluster& c) {
      const float dx = c.x - p.x, dy = c.y - p.y;
      return dx * dx + dy * dy < 100;
    });
    if (near == clusters.end()) {
      clusters.push_back({p.x, p.y, 1});
      continue;
    }
    near->x = (near->x * static_cast<float>(near->count) + p.x) / static_cast<float>(near->count + 1);
    near->y = (near->y * static_cast<float>(near->count) + p.y) / static_cast<float>(near->count + 1);
    ++near->count;
  }
  for (const Cluster& c : clusters) out.push_back({c.x, c.y});
}

// Needs at least one point, since the bounds start inverted and only points bring them to real
// values.
void Room::setCameraZone(const std::vector<TilePoint>& points, float margin) {
  CameraZone& z = cameraZone;
  z.minX = z.minY = 9999999;
  z.maxX = z.maxY = -9999999;
  for (const TilePoint& p : points) {
    z.minX = std::min(z.minX, p.x), z.maxX = std::max(z.maxX, p.x);
    z.minY = std::min(z.minY, p.y), z.maxY = std::max(z.maxY, p.y);
  }
  z.centreX = (z.minX + z.maxX) / 2;
  z.centreY = (z.minY + z.maxY) / 2;
  z.margin = std::clamp(margin, 0.0f, 6.0f);
  z.set = true;
  const float aspect = static_cast<float>(screenState.screenWidth) /
                       static_cast<float>(screenState.screenHeight > 0 ? screenState.screenHeight : 1);
  // Takes the larger of the height and the width converted to height by the aspect ratio. At 16:9
  // without margin, a zone 160 wide and 60 high compares 90 with 60, so the width decides and the
  // extent is about 108.6.
  z.extent = std::max((z.maxX - z.minX + 2 * z.margin) / aspect * 1.2071068f,
                      (z.maxY - z.minY + 2 * z.margin) * 1.2071068f);
}

// Removes the first room registered at column -50, row -10, together with its objects. Returns
// false when there is none.
bool removeSpareRoom() {
  for (std::size_t i = 0; i < roomGrid.size(); ++i) {
    if (roomGrid[i].column != -50 || roomGrid[i].row != -10) continue;
    Room* room = roomGrid[i].room;
    // Taking the entry shifts the grid, so the function returns after this room instead of
    // continuing the loop.
    std::unique_ptr<Room> owned = roomGrid.takeAt(i);
    if (room) {
      // An object filed in two lists goes once, and no level list keeps it.
      std::vector<sObj*> gone;
      for (const int list : {0, 1, 2, 4})
        for (sObj* o : room->objects[list])
          if (o && std::find(gone.begin(), gone.end(), o) == gone.end()) gone.push_back(o);
      for (sObj* o : gone) {
        // The level list that holds it gives it up to go here, once.
        std::unique_ptr<sObj> owned;
        // Each list is asked, as more than one may hold the object. The first pointer taken keeps
        // ownership and later ones are released, which prevents a double delete.
        for (auto* list : {&worldLists.machines, &worldLists.particularA, &worldLists.looseObjects})
          if (std::unique_ptr<sObj> held = list->take(o); !owned)
            owned = std::move(held);
          else
            static_cast<void>(held.release());
        if (!owned) delete o;
      }
      // The room goes last because its object lists are read above. This is the outer pointer, not
      // the one inside the loop.
      owned.reset();
    }
    return true;
  }
  return false;
}

// Orders by row alone, so rooms in the same row count as equal, and a null on either side gives
// false.
bool roomOrderLess(const Room* a, const Room* b) { return a && b && a->row < b->row; }
