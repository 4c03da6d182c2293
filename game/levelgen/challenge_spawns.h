// The enemy waves made while a level is played: a fight shrine's wave and
// the hazard groups of the second brothers' arena. Both hand back the co-op
// creation line of every unit they make.
#pragma once
#include <string>
#include <vector>

class Room;
struct WorldLists;

// Places the wave held in the room's wave spawns, thinned by the level's
// budget, away from the players and spaced out.
void spawnchallengeenemies(WorldLists& go, Room* room, std::vector<std::string>& lines);
// Places hazard group n (counted from 1) of the type (2, 3 or 4) of a room
// of piece 406 whole; mode 3 mirrors the rolling units.
void spawntb2enemies(WorldLists& go, Room* room, std::vector<std::string>& lines, int groupType, int mode,
                     int n);
