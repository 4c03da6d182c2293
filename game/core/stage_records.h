// The run's stage records: record 0 is the current stage, records 1 to 3 the
// next-stage choices offered at a level's end.
#pragma once
#include <cstdint>
#include <vector>

struct StageRecord {
  std::int32_t stageId = 0;
  std::int32_t theme = 0;
  std::uint8_t flags[9] = {};
};
struct RunStages {
  StageRecord stageRecords[4];
  // The run's stage history: one stage number per level played, the hub
  // included.
  std::vector<std::int32_t> stageHistory;
};
inline RunStages runStages;
inline std::int32_t currentStageId() { return runStages.stageRecords[0].stageId; }

// The level kind of a stage: 12 -> 1, 13 -> 5, 14 -> 10, 15 -> 11, 16 -> 6,
// 17 -> 7, any other 0.
inline std::int32_t stageLevelKind(std::int32_t stage) {
  switch (stage) {
    case 12: return 1;
    case 13: return 5;
    case 14: return 10;
    case 15: return 11;
    case 16: return 6;
    case 17: return 7;
    default: return 0;
  }
}

// The text id of a theme's stage name.
inline int stageNameTextId(std::int32_t theme) {
  switch (theme) {
    case 1: return 651;
    case 2: return 656;
    case 5: return 652;
    case 6: return 653;
    case 7: return 658;
    case 8: return 657;
    case 10: return 654;
    case 11: return 655;
    case 15: return 659;
    default: return 660;
  }
}
