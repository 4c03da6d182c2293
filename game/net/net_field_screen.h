// The numbers of a received line that no world can hold: a time beyond any
// run clock, a position far outside every level's rooms, a value that is not
// a number. The dispatcher drops such a line whole before any handler sees
// it; ordinary values pass untouched, to be read as each handler reads them.
#pragma once
#include <string_view>

// A run's clocks count milliseconds from the program's start on a 32-bit
// clock, which wraps after 2^31: twice that is a time no run reaches.
inline constexpr double kNetTimeLimit = 4294967296.0;
// Rooms are 30 by 24 world units, and no level places one a thousand cells
// from the origin (the farthest, the scene room, lies at cell (-50, -10));
// a player outside its room stays near it.
inline constexpr double kNetCellReach = 1000;
inline constexpr double kNetPositionLimit = 30 * kNetCellReach;
// A thing thrown into the world: no faster than crossing that reach in a second.
inline constexpr double kNetSpeedLimit = kNetPositionLimit;
// Any other number a line carries into the world (a speed, an angle, a
// unit's own sync fields): within the 32-bit range and then some.
inline constexpr double kNetNumberLimit = 4294967296.0;

// Why a line is refused: the place of its field after the command word
// (from 1) and the field's kind; field 0 when the line passes.
struct NetFieldRefusal {
  int field = 0;
  const char* kind = "";
  explicit operator bool() const { return field > 0; }
};

// Checks the fields of a line of the word at `wordIndex` (its place among
// the command words) against that word's entry in the table of fields.
NetFieldRefusal netScreenFields(int wordIndex, std::string_view line);
