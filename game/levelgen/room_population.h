// Room population: after the generator has built a level's rooms, their
// tile art is finished at the borders, their geometry built, the bonus
// marks made and each room's enemies placed.
#pragma once
#include <vector>

class Room;
struct RoomCell;
struct WorldLists;

// The enemy-pass, object-pass and whole-call times of the last call (ms).
struct PopulationTimes {
  int enemies = 0, objects = 0, total = 0;
};
inline PopulationTimes populationTimes;

// The rooms on the border ring of the cell's room, each once, in the order
// the walk meets them (columns outer, rows inner, both upward); their tile
// art is shared with it at the borders.
std::vector<Room*> borderRooms(const RoomCell& cell);
// Populates every room of the grid, or only `room` with `singleRoom`.
void populateRoom(WorldLists& go, Room* room, bool clientBuild, bool coopHost, bool singleRoom);
