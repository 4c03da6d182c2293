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
  // included; and whether the run has been to stage 10.
  std::vector<std::int32_t> stageHistory;
  bool stage10Visited = false;
};
inline RunStages runStages;
inline std::int32_t currentStageId() { return runStages.stageRecords[0].stageId; }
