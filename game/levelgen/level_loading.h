// Level loading as the run flow and the co-op set-up use it: the level's
// set-up lines for the peer, and the level values the load leaves behind.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The level's values that the load computes.
struct LevelLoadState {
  double bonusTime = 0;          // milliseconds
  float startX = 0, startY = 0;  // the players' start position
  bool explicitStart = false;    // a level-start object set the start position
  double startTime = 0;          // the level's start time (ms)
  std::int32_t firstDifficulty = 0;
};
inline LevelLoadState levelLoad;
// The bonus-timer modifier's factor of the level's bonus time (1 without it).
inline double bonusTimeFactor = 1;
// The set-up lines the host wrote for the co-op peer at the last load.
inline std::vector<std::string> setupLines;

// The stage of a level kind's theme: 12 to 17 for 1, 5, 10, 11, 6, 7, 18
// for 9, 19 for 8; other themes keep `stage`.
std::int32_t stageOfTheme(std::int32_t theme, std::int32_t stage);
// The level kind of a stage: 12 -> 1, 13 -> 5, 14 -> 10, 15 -> 11, 16 -> 6,
// 17 -> 7, any other 0.
std::int32_t stageLevelKind(std::int32_t stage);

// The set-up line writers: the four "li" lines, the "sk" line, the "lsti" line.
void writeStageLines(std::vector<std::string>& lines);
void writeModifierLine(std::vector<std::string>& lines);
void writeShopFlagsLine(std::vector<std::string>& lines);
// The set-up lines of a resynchronisation (no "lsti" line).
void writeSetupLines(std::vector<std::string>* lines);
