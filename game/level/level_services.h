// Level art and generation as start-up uses them: the tile registry, the
// chunk catalogue and the room grid. They are filled in by the level code.
#pragma once
#include <cstdint>
#include <vector>

class Room;

void buildTileRegistry();
class TileArt {
 public:
  static void clearAll() {}
};

// flag: start-up passes 0.
void buildChunkCatalogue(int flag);

class LevelDesigner {
 public:
  // Loads the level of the current level number (the hub at start-up).
  static void loadLevel() { ++loads; }
  static inline int loads = 0;
};
// Rolls the pre-rolled random tables of the level set-up, the rooms and the
// chunk choice.
void rollRandomTables();

struct RoomCell {
  std::int32_t column = 0, row = 0, width = 0, height = 0;
  Room* room = nullptr;
};
inline std::vector<RoomCell> roomGrid;
