// The level flow values that level loading and the level rules keep and the
// effects compare against.
#pragma once

struct LevelFlow {
  // The game's flow state: 10 while a level countdown runs.
  int levelFlowState = 0;
  // The number of stage 15 levels built since start-up.
  int stage15Count = 0;
};
inline LevelFlow levelFlow;
