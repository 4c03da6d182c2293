// The level flow values that level loading keeps from level to level and the
// effects, the boss music and the stage choice compare against.
#pragma once

struct LevelFlow {
  // How many times the run has entered its final zone (theme 15): level
  // loading raises it as it builds one of its levels.
  int stage15Count = 0;
};
inline LevelFlow levelFlow;
