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

struct RoomCell {
  std::int32_t column = 0, row = 0, width = 0, height = 0;
  Room* room = nullptr;
};
inline std::vector<RoomCell> roomGrid;
