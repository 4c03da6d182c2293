// The teardown of a level's rooms and their co-op lines.
#pragma once
#include <string>
#include <vector>

// Destroys every room of the grid (one "ROOMDEL" line each) and empties the
// grid and the level's phase zones.
void deleteAllRooms();
// The line of every room but the filler rooms (piece 2), in grid order.
void appendRoomLines(std::vector<std::string>& lines);
