// Queries over the room grid that level loading and the world ask for.
#pragma once
#include <vector>

#include "game/level/level_marks.h"
#include "game/level/spawn_entries.h"

class Room;

// Every room of the grid with that piece, in grid order.
void collectShopRooms(std::vector<Room*>& out);           // 408
void collectChunk452Rooms(std::vector<Room*>& out);       // 452
void collectChunk457To460Rooms(std::vector<Room*>& out);  // 457 to 460
Room* findRoomOfChunk407();
// Destroys the units of every room.
void deleteAllRoomUnits();
void setFinaleStartX(const SpawnEntry& marker);
void setFinaleEndX(const SpawnEntry& marker);
// The middle of a marker's second and third outline points; false with
// fewer than four points.
bool markerPoint(const SpawnEntry& marker, TilePoint& out);
