// Room population: after the generator has built a level's rooms, their
// tile art is finished at the borders, their geometry built, the bonus
// marks made and each room's enemies placed.
#pragma once

class Room;
struct WorldLists;

// The enemy-pass, object-pass and whole-call times of the last call (ms).
struct PopulationTimes {
  int enemies = 0, objects = 0, total = 0;
};
inline PopulationTimes populationTimes;
// The first value of stage record 0 is 7.
inline bool modifierSevenActive = false;

// Populates every room of the grid, or only `room` with `singleRoom`.
void populateRoom(WorldLists& go, Room* room, bool clientBuild, bool coopHost, bool singleRoom);
