// The choice of the level's pieces: the walk through a theme's phases as
// their rooms fill up, the boss sequence, the bonus side rooms, and the
// chunk file of each ordinary piece. Every draw comes from the chunk random
// table in a fixed order, so that two machines seeded alike choose alike.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/chunk_catalogue.h"
#include "game/run/run_values.h"  // itemRoomFlag

struct RunSequence {
  std::string phaseFolder;
  std::uint32_t phaseIndex = 0;
  std::int32_t phaseRooms = 0;
  std::int32_t phaseRoomsDone = 0;
  std::int32_t phaseTag = 0;
  std::uint32_t roomTotal = 0;
  std::uint32_t roomsCounted = 0;
  std::uint32_t firstBonusAt = 500, secondBonusAt = 500;
  bool firstBonusOpen = false, secondBonusOpen = false;
  bool kind4Given = false;
  bool pieceTaken = false;
  bool bossPending = false;
  bool finalBossPending = false;
  bool phaseAdvanced = false;
};
inline RunSequence runSequence;
void resetRunSequence();

// The level number plus twice the loop count, at least 2 in the challenge modes.
std::int32_t difficultyStep();

PieceChoice nextRunPiece(std::int32_t theme, std::int32_t previousId);
PieceChoice chooseNextPiece(std::int32_t theme, std::int32_t previousId, std::int32_t roomKind,
                            std::int32_t forcedId);
void startRunSequence();
bool advancePhase();
// 0 none, 4 or 11: the kind of the bonus side room the placed piece leads to.
std::int32_t bonusRoomKind(const PieceChoice& piece, bool force);
void clearPhaseAdvanced();

// The used-chunk list: how often each chunk (by serial) was picked in the run.
struct ChunkUse {
  std::int32_t serial = 0;
  std::uint32_t uses = 0;
};
inline std::vector<ChunkUse> usedChunks;

PieceChoice pickChunk(std::int32_t mode, std::int32_t wanted, const std::string& folder);
PieceChoice nextChunkPiece();
ChunkEntry pickBonusChunk(std::int32_t theme);
std::int32_t pieceDifficulty();
