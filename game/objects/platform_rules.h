// The level rules' part that concerns platforms, belts, lifts, hazards and
// phase blocks: what a player's contacts of the frame do to them and to the
// player, run by the level rules before the objects step.
#pragma once
#include <cstdint>
#include <vector>

class sPlayer;
class Room;

// The hazard hit a touching player takes (thousandths of a hit point) before
// the run modifiers' hazard factor, and the time after one in which the next
// does not hurt.
struct HazardRules {
  static constexpr std::int64_t hazardDamage = 1000;
  static constexpr double hazardGraceMs = 1000;
};
inline constexpr HazardRules hazardRules{};

// One player's contacts: its ground velocity (belts 0x100 and 0x200, bodies
// 0x10 and 0x20), the rider records and touching fields of the carrying
// platforms, the camera lock of a pendulum, track-platform riders, the
// donut lifts' trigger and hazard damage.
void applyPlatformContacts(sPlayer& player);
// Every arrow platform on the move in the rooms' first lists vanishes at
// once when the box ahead of its bottom edge meets a wall.
void probeArrowPlatforms(const std::vector<Room*>& rooms);
// The players' shots make the phase blocks they touch solid.
void solidifyShotPhaseBlocks();
