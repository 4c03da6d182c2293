// Level art and generation as start-up and the level start use them: the
// tile registry, the chunk catalogue, the room grid, the run's pieces and
// their online chunks. They are filled in by the level code.
#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/level_request.h"
#include "game/core/owned_list.h"
#include "game/level/chunk_catalogue.h"
#include "game/level/chunk_choice.h"
#include "game/level/room_geometry.h"
#include "game/level/tile_art.h"
#include "game/level/tile_layout.h"
#include "game/render/background_set.h"

class sUnit;
class sObj;
struct RunPiece;

// A room of the level: one placed chunk with its grid rectangle (cells of
// 30 x 24 world units), its kind and piece, its tile layout, its start,
// exit and camera data, the units it owns and its object lists. The
// generating constructor builds the rest of the level's chain after it.
class Room {
 public:
  Room() = default;
  Room(std::int32_t creatorTag, std::int32_t theme, std::int32_t x, std::int32_t y, std::int32_t w,
       std::int32_t h, std::int32_t depth, Room* parent, std::int32_t difficulty, std::int32_t countdown,
       std::int32_t reserved, std::int32_t kind, std::int32_t forcedPiece, std::int32_t unused,
       const std::string& name, bool client, std::int32_t variantMarker, std::uint32_t variantWord);
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;
  // Deletes the units it owns and its tile layout.
  ~Room();
  // Creates the shared meshes with which rooms are drawn.
  static void createSharedMeshes();
  std::string getChunkName() const { return chunkName; }
  // The room's co-op line: "r ", twelve "%4d " values, the chunk name.
  std::string setupLine() const;
  // Appends to object list 1 to 7; any other id adds nothing.
  void addObject(sObj* object, int listId);
  // A boss piece's next boss room, else the room of chunk 387; none otherwise.
  Room* nextBossRoom() const;
  // No living hostile unit inside (bosses and hazards do not count).
  bool isClearOfEnemies() const;
  // The living units of the type inside the room's height; a null list does nothing.
  void collectUnitsOfKind(std::vector<sUnit*>* out, int type) const;
  // The marker points of population (the middle of a marker's bottom edge).
  void setRespawnPoint(const SpawnEntry& marker);
  void setCorpsePoint(const SpawnEntry& marker);
  void setRoomCentre(const SpawnEntry& marker);
  // The track platforms of the room by track id, in registration order,
  // and the track's nodes: each member's start node at its start point (a
  // hidden member marks a node only).
  struct TrackGroup {
    std::vector<sObj*> members;
    std::map<std::int32_t, b2Vec2> nodes;
  };
  std::map<std::int32_t, TrackGroup> trackGroups;
  void registerTrackPlatform(sObj* platform, std::int32_t trackId, std::int32_t node, b2Vec2 point);
  // The room's own steps of its objects each frame (the world update's
  // order): track platforms, teleporters, the hub's skull machines, then
  // the object pass over list 2 (selector 2), list 1 (0) and list 5 (1).
  void stepDecorations();
  void stepKind175(float step);
  void showSkullCount(unsigned activeSkulls);
  void objectPass(int selector);
  // The signals the level rules and the co-op peer send to the objects.
  void pulsePhaseBlocks(int value);
  void signalStrikeGroup(int group, bool alsoActivators);
  void relayActivatorStrike(int index);
  void cycleFaithBlocks(int step);
  void setCombatGates(bool close);
  void advanceBossWindows();
  void deactivateClockDoodads();
  // Turns the layout's tile quads into the room's geometry.
  void buildTileGeometry();
  // Appends the quad's vertices (one with `oneVertex`); false when it is held back.
  bool emitTileQuad(std::vector<Vertex>& target, bool oneVertex, std::int32_t group, const SpawnEntry& quad,
                    const SheetFrame& frame);
  void computeColumnAnchors(const std::vector<LayerQuads>& lists);
  // The culled object passes of lists 1 and 5, and lists 3 and 2 in a pass (0 to 5).
  void drawObjectList1() const;
  void drawObjectList5() const;
  void drawObjectLists3and2(int pass) const;
  // The room's units: chests first, then the others, with the filters
  // (only bosses; the late-draw flag); culled by the views, flashed when hit.
  void drawUnits(bool bossOnly, bool lateDraw) const;
  void drawUnitPass(bool chestsOnly, bool bossOnly, bool lateDraw) const;
  // The room's Lakitus once more (marked as drawn in that pass), and the
  // shopkeepers' overlays.
  void drawLakitus() const;
  void drawShopkeepers() const;
  // Parks the room's units when it is left.
  void parkUnits();
  // Moves the units of the pull flag within twice the reach (5 + 2.5 x
  // min(level, 2)) toward the point at the reach in units per second.
  void pullUnits(float x, float y, int level);
  // Sends the units that strayed into another room back to their homes.
  void returnItinerantUnits();

  // The enemy placements of the layout's main list, in world units.
  void collectSpawns(std::vector<EnemySpawn>& out) const;
  // One hazard group (type 2, 3 or 4) of the layout, in world units.
  void collectSpawnGroup(int type, std::size_t index, std::vector<EnemySpawn>& out) const;
  // The exit point, or (-10000, -10000) without one.
  TilePoint exitPoint() const;
  bool hasExit() const { return exitValid && phaseChunk; }
  void setCameraZone(const std::vector<TilePoint>& points, float margin);
  // The centres of the clusters of the type-203 markers in list 1 (a marker
  // joins the first cluster whose centre is closer than 10 units).
  void clusterMarkerPoints(std::vector<TilePoint>& out) const;
  // The skeleton rules of the generator.
  void adjustNextOffsets(PieceChoice& piece, const RunPiece& next) const;
  void placeStartPoint(const PieceChoice& piece, std::int32_t xEnter, std::int32_t xExit,
                       std::int32_t yEnter);
  void placeExitPoint(const PieceChoice& piece, std::int32_t xEnter, std::int32_t xExit);

  std::int32_t column = 0, row = 0, width = 1, height = 1;
  std::int32_t kind = 0;
  std::int32_t chunkId = 0;          // the piece id
  std::string chunkName, phaseName;  // the chunk's file, the piece's phase folder
  OwnedList<sUnit> units;            // the room owns its units
  std::vector<sObj*> objects[7];     // views by list 1-7: the world lists own the objects
  // Drawn under the chunk's art texture, when the level has one for it
  // (views: the world lists own them).
  std::vector<sObj*> artObjects;
  bool visited = false, inBlock = false, active = false;
  TileLayout* layout = nullptr;  // the owned layout, or one a caller lends
  std::unique_ptr<TileLayout> tileLayout;
  RoomGeometry geometry;

  std::int32_t creatorTag = 0;
  Room* parent = nullptr;
  std::int32_t difficulty = 0;
  bool firstRoomFlag = false, startRoom = false;
  std::int32_t countdown = 0;
  std::int32_t theme = 0;
  ChunkEntry chunk;
  std::int32_t skeletonIndex = -1;
  std::int32_t phaseTag = 0;
  std::string onlineChunkId;  // the service id of a downloaded chunk, empty for a local one
  std::int32_t sideMark = 0;
  std::int32_t reserved = 0;
  TilePoint startPoint, checkpoint{-1, -1}, exit;
  bool exitSet = false, exitValid = false;
  bool hasRoomCentre = false;
  TilePoint roomCentre;
  float roomCentreValue = 26.0f;
  // Where the prototype pickups appear; a "PROTOITEMANCHOR" moves it.
  TilePoint protoItemAnchor{15.0f, 12.0f};
  struct CameraZone {
    float maxY = 0, minY = 0, minX = 0, maxX = 0;
    float centreX = 0, centreY = 0;
    float margin = 0, extent = 27.16f;
    bool set = false;
  } cameraZone;
  bool phaseChunk = false;
  std::int32_t depth = 0;
  std::vector<EnemySpawn> waveSpawns;
  // The room reached the room grid (a room whose generation stopped did not).
  bool registered = false;
  // The piece the generator placed.
  PieceChoice piece;

 private:
  void buildMainPath(std::int32_t x, std::int32_t y, std::int32_t forcedPiece, std::int32_t variantMarker,
                     std::uint32_t variantWord);
  void buildSidePath(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                     std::int32_t variantMarker, std::uint32_t variantWord);
  void buildClientRoom(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       std::int32_t forcedPiece, bool client, std::int32_t variantMarker,
                       std::uint32_t variantWord);
  void buildNext(std::int32_t x, std::int32_t y, std::int32_t forcedPiece);
  // The chunk's own start point, else the skeleton rule's.
  void placeStartFromLayout();
};
// Rooms by their grid row, the order the world update keeps its block in;
// false when either is missing.
bool roomOrderLess(const Room* a, const Room* b);

// A unit's hit-flash value at the clock (0 to 1); `flashing` tells whether
// the flash still runs.
double unitFlashValue(const sUnit& unit, double clock, bool& flashing);

// Level-wide values the render pass reads.
struct LevelRenderData {
  int lookValue = 0;             // picks the bloom parameters
  bool bloomFlag = true;         // off: no bloom in this level
  bool colourShiftFlag = false;  // the theme's colour shift applies to marked draws
};
inline LevelRenderData levelRenderData;

class LevelDesigner {
 public:
  // Picks the run's stage and theme at a new game or a return to the hub.
  void chooseStartStage();
  // Loads the level of the current level number (the hub at start-up);
  // `host` is the host of a starting co-op session, `chunkName` the
  // editor's test chunk of a test run.
  void loadLevel(bool host = false, const std::string& chunkName = {});
  // Builds a campaign of six levels in the slot (0 to 3, any other -1) as a
  // dry run: each level's theme, tier, prototype roll and placed pieces.
  void loadCampaign(int slot);
  // Seeds with run seed + level number and, when asked, refills the tables.
  void reseed(bool rollTables);
  // Empties the co-op chunk exchange of the run's pieces.
  void resetChunkSync();
  // A piece forced on the level (3 the editor's test chunk, 41 the hub,
  // 407 the end room); 0 none. Taken from the pending piece by the stage
  // choice; 114 marks the tutorial.
  int forcedPiece = 0;
  int pendingPiece = 0;
  // The start characters by slot (index modulo 10); -1 holds none, and the
  // player keeps its own.
  int startCharacters[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
inline LevelDesigner levelDesigner;

// The pre-rolled random tables of the level set-up (2000 values), the rooms
// (1000) and the chunk choice (5000), refilled right after the generator is
// seeded.
void rollLevelRandomTable();
void rollRoomRandomTable();
void rollChunkRandomTable();
// The three, in that order.
void rollRandomTables();
struct LevelRandomTables {
  std::vector<int> levelRandomTable, roomRandomTable, chunkRandomTable;
};
inline LevelRandomTables levelRandomTables;
// The last value of the table, taken out; the generator's next value once it is empty.
int drawLevelRandom();
int drawChunkRandom();

// One room of the run's main path, or its bonus piece.
struct RunPiece {
  RunPiece() = default;
  RunPiece(int difficultyValue, int id, std::string phaseFolder)
      : difficulty(difficultyValue), pieceId(id), folder(std::move(phaseFolder)) {}
  int difficulty = 1;
  int phaseTag = 1;
  int pieceId = kTestChunkPiece;
  std::string folder;   // phase folder, such as "bt/A1_rngforest"
  std::string chunkId;  // the online chunk's service id; empty for local chunks
  PieceChoice piece;    // the chunk chosen for it
  bool web = false;
  std::string chunkData;  // an online chunk's file, gzip-compressed
  int x = -1, y = -1, w = -1, h = -1;
  bool skip = false, star = false;
};

// Builds the run's pieces and gives them their chunks, online ones where
// the chunk service has some.
void fetchOnlineChunks();
void buildRunPieceList();
// The chunk query body for the current theme; empty when the theme has no word.
std::string buildChunkQuery();
struct ServiceChunk;
// Places downloaded chunks in free pieces of their folder and difficulty,
// gives the rest local chunks and writes the skeleton lines; none (a
// campaign run) places no download.
void assignWebChunks(const std::vector<std::shared_ptr<ServiceChunk>>* chunks);

// The co-op chunk exchange of the run's pieces: entry n belongs to piece n.
struct ChunkFileEntry {
  std::string fileName;
  bool needed = false;
  int index = 0;
};
struct ChunkReceive {
  int index = 0, size = 0;
  std::vector<std::uint8_t> buffer;
  std::vector<bool> segments;
  bool complete = false;
};
// A segment that arrived before its file's head.
struct PendingSegment {
  int index = 0;
  int segment = 0;
  std::string data;
};
struct ChunkSyncState {
  std::vector<ChunkFileEntry> files;
  std::vector<ChunkReceive> receives;
  std::vector<PendingSegment> pendingSegments;
  // The client's request: the files it asked for and the files that arrived.
  int filesExpected = 0, filesReceived = 0;
  int nextIndex = 0;
};
inline ChunkSyncState chunkSync;

// An entry of the room grid: a rectangle of cells and the room on it (a
// view; the grid holds the room).
struct RoomCell {
  std::int32_t column = 0, row = 0, width = 0, height = 0;
  Room* room = nullptr;
};

// The level's rooms in the order they registered. The grid owns the room of
// each entry it was handed with own(): a room registers itself while it is
// built, and from then on the grid frees it (the level clear does). An entry
// added with show() only refers to a room that its maker keeps and frees.
class RoomGrid {
 public:
  using const_iterator = std::vector<RoomCell>::const_iterator;

  RoomGrid() = default;
  RoomGrid(const RoomGrid&) = delete;
  RoomGrid& operator=(const RoomGrid&) = delete;
  RoomGrid(RoomGrid&& other) noexcept
      : cells_(std::exchange(other.cells_, {})), owned_(std::exchange(other.owned_, {})) {}
  RoomGrid& operator=(RoomGrid&& other) noexcept {
    if (this != &other) {
      clear();
      cells_ = std::exchange(other.cells_, {});
      owned_ = std::exchange(other.owned_, {});
    }
    return *this;
  }
  ~RoomGrid() { clear(); }

  const_iterator begin() const { return cells_.begin(); }
  const_iterator end() const { return cells_.end(); }
  std::size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  const RoomCell& operator[](std::size_t i) const { return cells_[i]; }
  const RoomCell& front() const { return cells_.front(); }
  const RoomCell& back() const { return cells_.back(); }
  const std::vector<RoomCell>& cells() const { return cells_; }
  void reserve(std::size_t n) {
    cells_.reserve(n);
    owned_.reserve(n);
  }

  // Adds the entry and takes its room (null or not): the grid frees it.
  void own(const RoomCell& cell) {
    cells_.push_back(cell);
    owned_.emplace_back(cell.room);
  }
  // Adds the entry for a room that its maker keeps.
  void show(const RoomCell& cell) {
    cells_.push_back(cell);
    owned_.emplace_back();
  }
  // Takes the entry at i out of the grid; gives its room when the grid owned it.
  std::unique_ptr<Room> takeAt(std::size_t i) {
    std::unique_ptr<Room> room = std::move(owned_[i]);
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(i));
    owned_.erase(owned_.begin() + static_cast<std::ptrdiff_t>(i));
    return room;
  }
  // Removes the entries of the room, freeing it when the grid owned it.
  void erase(const Room* room) {
    for (std::size_t i = cells_.size(); i-- > 0;)
      if (cells_[i].room == room) takeAt(i);
  }
  // Removes the entries after the first n, freeing their rooms.
  void keepFirst(std::size_t n) {
    while (cells_.size() > n) takeAt(cells_.size() - 1);
  }
  // Frees the rooms front to back, each after `before` saw its entry, then
  // empties the grid. The entries stand while the rooms go: a room's
  // destructor that looks at the grid finds it as it was.
  template <class Before>
  void clear(Before before) {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      before(cells_[i]);
      owned_[i].reset();
    }
    cells_.clear();
    owned_.clear();
  }
  void clear() {
    clear([](const RoomCell&) {});
  }
  // Lets go of every room without freeing it: for a grid that lives as long
  // as the process, at its end.
  void letGo() {
    for (auto& r : owned_) static_cast<void>(r.release());
    cells_.clear();
    owned_.clear();
  }

 private:
  std::vector<RoomCell> cells_;
  // The room of each entry when the grid owns it; null for a shown one.
  std::vector<std::unique_ptr<Room>> owned_;
};

// The level's rooms. The grid itself is never destroyed, so that rooms still
// up when the process ends stay reachable.
inline RoomGrid& roomGrid = *new RoomGrid();

// Adds the rectangle's entry; an occupied cell is a generation fault in
// strict mode and a log line in tolerant mode (or with online chunks on),
// and the entry is added in every case.
void registerRoom(int x, int y, int w, int h, Room* room, bool tolerant);
// Whether any entry covers the cell, whatever its room.
bool isRoom(int cellX, int cellY);
// The room of a world position.
Room* roomAt(float x, float y);
// The room of a main kind covering the cell; whether one lies below.
Room* mainRoomAt(int cellX, int cellY);
bool hasMainRoomBelow(int cellX, int cellY);
// Shows the grid's entries on the debug overlay.
void dumpRoomGrid();

// A generation fault: the text goes to the log and building continues, since
// chunks may come from the service or a peer.
void levelAssert(bool condition, const char* text);

// A phase zone of the level, in world units: the backgrounds follow them.
using PhaseZone = BackgroundRegion;
bool isFallPhase(const std::string& phaseType, bool inner, bool exitBelow);
bool isClimbPhase(const std::string& phaseType, bool inner, bool exitAbove);
// The level's zones from the run's pieces, for the backgrounds.
void buildPhaseZones();

// The run's plan of the level: its stage choices and pieces, and what the
// generation made of them.
struct LevelPlan {
  // The picked next-stage choice (1 to 3).
  int pickedChoice = 1;
  std::vector<RunPiece> runPieces;
  // The set-up lines the host wrote for the co-op peer at the last load.
  std::vector<std::string> setupLines;
  // The campaign's dry run records the pieces instead of generating tiles.
  bool campaignDryRun = false;
};
inline LevelPlan levelPlan;
// The use count of each stage id (12 to 19) in the run. Kept out of the
// plan so that it stays constant-initialised: a map is initialised at start-up.
inline std::map<int, std::int16_t> stageUses;

// Creates the shared tile meshes for the rooms.
void allocateTileMeshes(const std::vector<RoomCell>& rooms);

// The level's rooms as play goes through them (the grid itself is roomGrid).
struct LevelRoomState {
  // The game's current room (set while a level is up).
  Room* currentRoom = nullptr;
  // The level's first room (null before a level exists).
  Room* firstRoom = nullptr;
  // The rooms the second half of the world update works on this frame, and
  // last frame's; a level clear empties both with the rooms.
  std::vector<Room*> roomBlock, previousRoomBlock;
  // The grid index of the room stepItinerantRoom visits next; a new level's grid
  // starts again at its first room.
  std::size_t itinerantRoomIndex = 0;
  // Level start points of the skeleton layouts (world units).
  TilePoint testRoomStart, towerStart;
  bool towerFlag = false;
  std::vector<PhaseZone> phaseZones;
};
inline LevelRoomState levelRoomState;
// The room whose grid rectangle covers the cell, or none.
Room* getRoom(int cellX, int cellY);
// The room covering a world point.
Room* roomAtPoint(float x, float y);
bool roomExistsAt(int cellX, int cellY);
// The room at the cell when its kind is an open one.
Room* openRoomAt(int column, int row);
// Whether an open room covers the column and starts below the row.
bool openRoomBelow(int column, int row);
// The first unit of any room with that unit number.
sUnit* findUnitById(int unitNumber);
// Rooms in the block become active; rooms that were active and are not in
// it any more are left; every mark is cleared.
void updateRoomActivity();
void LeaveRoom(Room* room);
// Destroys the scene room at cell (-50, -10) with the objects of its lists
// 1, 2, 3 and 5; false when there is none.
bool removeSpareRoom();
// Sends the strayed units of the next room (round robin) home.
void stepItinerantRoom();
// A unit that sets off its linked units: each one link further 250 ms later
// (100 with the origin's fast flag, 20 in theme 2), three links deep.
void triggerLinkedUnits(sUnit* origin);
// Once after population: throwers aim, falling spikes keep their homes, and
// the riders of wind launchers and pendulums are posted to them.
void linkUnitsAfterLoad();
void attachRidersAfterLoad();
