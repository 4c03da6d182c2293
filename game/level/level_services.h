// Level art and generation as start-up and the level start use them: the
// tile registry, the chunk catalogue, the room grid, the run's pieces and
// their online chunks. They are filled in by the level code.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level/tile_art.h"
#include "game/level/tile_layout.h"

class sUnit;
class sObj;

// A room of the level: its grid rectangle (cells of 30 x 24 world units),
// its kind and chunk, the units it owns and its object lists.
class Room {
 public:
  Room() = default;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;
  // Deletes the units it owns.
  ~Room();
  // Creates the shared meshes with which rooms are drawn.
  static void createSharedMeshes() {}
  void setCombatGates(bool open) { combatGatesOpen = open; }
  std::string getChunkName() const { return chunkName; }
  // Appends to object list 1 to 7; any other id adds nothing.
  void addObject(sObj* object, int listId);
  // A boss piece's next boss room, else the room of chunk 387; none otherwise.
  Room* nextBossRoom() const { return nextBoss; }
  // Moves the pullable units within reach toward the point this frame.
  void pullUnits(float x, float y, int level);
  // The per-frame steps of the room's own objects.
  void stepDecorations(double) {}
  void stepKind175(double) {}
  void objectPass(int) {}
  void showSkullCount(int count);

  bool combatGatesOpen = false;
  std::int32_t column = 0, row = 0, width = 1, height = 1;
  std::int32_t kind = 0;
  std::int32_t chunkId = 0;
  std::int32_t order = 0;
  std::string chunkName, phaseName;
  std::string onlineChunkTitle;  // of a downloaded chunk (chunk name "webfile")
  std::vector<sUnit*> units;
  std::vector<sObj*> objects[7];
  bool visited = false, inBlock = false, active = false;
  float reviveX = 0, reviveY = 0;
  std::int32_t layoutKind = 0;
  struct FramingBox {
    bool set = false;
    float top = 0, bottom = 0, left = 0, right = 0;
    float cameraX = 0, cameraY = 0, zoom = 0;
  } framing;
  bool fitFlag = false;
  float viewWidth = 0;
  float cameraX = 0, cameraY = 0;
  TileLayout* layout = nullptr;
  Room* nextBoss = nullptr;
};

// Level-wide values the render pass reads.
struct LevelRenderData {
  int lookValue = 0;             // picks the bloom parameters
  bool bloomFlag = true;         // off: no bloom in this level
  bool colourShiftFlag = false;  // the theme's colour shift applies to marked draws
};
inline LevelRenderData levelRenderData;

// flag: start-up passes 0.
void buildChunkCatalogue(int flag);

class LevelDesigner {
 public:
  // Picks the run's stage and theme at a new game or a return to the hub.
  static void chooseStartStage() { ++stageChoices; }
  // Loads the level of the current level number (the hub at start-up).
  static void loadLevel(bool host = false, const std::string& chunkName = {});
  static inline int loads = 0;
  static inline int stageChoices = 0;
  static inline bool lastLoadHost = false;
  static inline std::string lastLoadChunk;
  // A piece forced on the level (the editor's test chunk, the tutorial); 0 none.
  static inline int forcedPiece = 0;
};

// The pre-rolled random tables of the level set-up (2000 values), the rooms
// (1000) and the chunk choice (5000), refilled right after the generator is
// seeded.
void rollLevelRandomTable();
void rollRoomRandomTable();
void rollChunkRandomTable();
// The three, in that order.
void rollRandomTables();
inline std::vector<int> levelRandomTable, roomRandomTable, chunkRandomTable;

// One room of the run's main path, or its bonus piece.
struct RunPiece {
  std::string folder;  // phase folder, such as "bt/A1_rngforest"
  int difficulty = 0;
  std::string chunkName;
  std::string chunkData;  // an online chunk's file
  std::string chunkId;    // the online chunk's service id; empty for local chunks
  bool star = false, skip = false;
};
inline std::vector<RunPiece> runPieces;
// The run's piece sequence: the current and previous sequence strings, two
// flags, the pending pieces and four counters.
struct RunSequence {
  std::string current, previous;
  bool flags[2] = {};
  std::vector<RunPiece> pending;
  int counters[4] = {};
};
inline RunSequence runSequence;
void resetRunSequence();

// Builds the run's pieces and gives them their chunks, online ones where
// the chunk service has some.
void fetchOnlineChunks();
void buildRunPieceList();
// The chunk query body for the current theme; empty when the theme has no word.
std::string buildChunkQuery();
struct ServiceChunk;
// Places downloaded chunks in free pieces of their folder and difficulty;
// none (a campaign run) places nothing.
void assignWebChunks(const std::vector<std::shared_ptr<ServiceChunk>>* chunks);

struct RoomCell {
  std::int32_t column = 0, row = 0, width = 0, height = 0;
  Room* room = nullptr;
};
inline std::vector<RoomCell> roomGrid;

// The run pieces a co-op client received from the host.
inline std::vector<std::unique_ptr<RunPiece>> receivedRunPieces;

// Creates the shared tile meshes for the rooms; the rooms they were made for.
void allocateTileMeshes(std::vector<RoomCell> rooms);
inline std::size_t tileMeshRooms = 0;

// The game's current room (set while a level is up).
inline Room* currentRoom = nullptr;
// The level's first room (null before a level exists).
inline Room* firstRoom = nullptr;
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
// The scene room at cell (-50, -10): built from a chunk, and taken apart.
void buildSceneRoom(const std::string& chunkName);
bool removeSceneRoom();
// The text path of the editor's chunk that a test run plays.
inline std::string testChunkPath;
// Puts the strayed units of the next room (round robin) back to their spawn points.
void stepNextRoom();
// Spawns a challenge room's enemies; the co-op lines of what it made go to `lines`.
void spawntb2enemies(Room* room, std::vector<std::string>& lines, int a, int b, int value);
// Spawns the next wave of a fight shrine's group.
void spawnchallengeenemies(int group, std::vector<std::string>& lines);
