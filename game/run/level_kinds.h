// The level kinds (theme numbers of themed levels) that the level code tells
// apart, named by their themes. The kind is stored and sent as a number, so
// these stay ints.
#pragma once

inline constexpr int kLevelKindBurningTemple = 1;
inline constexpr int kLevelKindCostlyBats = 4;  // no theme of its own; bats cost more here
inline constexpr int kLevelKindVadudivi = 5;
inline constexpr int kLevelKindRevuraza = 6;
inline constexpr int kLevelKindRovarorev = 7;
inline constexpr int kLevelKindZezeziduz = 10;
inline constexpr int kLevelKindVazazidor = 11;
inline constexpr int kLevelKindTutorial = 14;
