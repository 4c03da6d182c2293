// Level art and generation as start-up and the level start use them: the
// tile registry, the chunk catalogue, the room grid, the run's pieces and
// their online chunks. They are filled in by the level code.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A room of the level, as far as its combat gates.
class Room {
 public:
  // Creates the shared meshes with which rooms are drawn.
  static void createSharedMeshes() {}
  void setCombatGates(bool open) { combatGatesOpen = open; }
  bool combatGatesOpen = false;
};

// Level-wide values the render pass reads.
struct LevelRenderData {
  int lookValue = 0;             // picks the bloom parameters
  bool bloomFlag = true;         // off: no bloom in this level
  bool colourShiftFlag = false;  // the theme's colour shift applies to marked draws
};
inline LevelRenderData levelRenderData;

void buildTileRegistry();
class TileArt {
 public:
  static void clearAll() {}
};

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
