/*
 * Decides which piece follows which along a level, and which chunk file fills it. The state lives
 * in runSequence: firstPiece resets and starts it, successor handles boss and end pieces, and
 * ordinary pieces come from the current phase folder until advancePhase moves on. nextRunPiece
 * advances the phase itself, while chooseNextPiece only sets pieceTaken and leaves advancePhase to
 * its caller. Chunk draws prefer files least used according to usedChunks. Two random sources are
 * in play, drawChunkRandom and crt::rand, so adding or removing a draw shifts later results.
 */
#include "game/level/chunk_choice.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/stage_records.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/win32/crt.h"

namespace {
// The theme whose phases the sequence walks (set by the level start).
std::int32_t sequenceTheme = 0;

PieceChoice withId(std::int32_t id) {
  PieceChoice p;
  p.pieceId = id;
  return p;
}

// All results lie in 389 to 406, the range successor recognises as bosses. Stage 14 gives 394,
// which successor treats apart.
std::int32_t bossPieceOf(std::int32_t stage) {
  switch (stage) {
    case 1: return 390;
    case 2: return 404;
    case 3: {
      const std::int32_t s = difficultyStep();
      // Level 3 in the second loop (runLoopCount 1) has step 3 + 2 = 5 and so gets 399.
      return s < 5 ? 398 : s < 8 ? 399 : 400;
    }
    case 4: return 401;
    case 5: return 396;
    case 6: return 397;
    case 8: return 403;
    case 10: return 405;
    case 11: return 406;
    case 12: return 392;
    case 13: return 391;
    case 14: return 394;
    case 15: return 393;
    default: return 389;
  }
}

// Kept apart from startSequence because startRunSequence starts a sequence without clearing these
// counters and flags.
void resetForFirstPiece() {
  RunSequence& s = runSequence;
  s.roomsCounted = 0;
  s.phaseRoomsDone = 0;
  s.phaseIndex = 0;
  s.kind4Given = s.bossPending = s.finalBossPending = s.phaseAdvanced = false;
}

void startSequence(std::int32_t theme) {
  RunSequence& s = runSequence;
  sequenceTheme = theme;
  s.phaseIndex = 0;
  s.roomTotal = 0;
  const auto& phases = phaseEntries(theme);
  // For a theme without phases the phase's folder, tag and room count stay as they were, and only
  // the total is 0.
  if (!phases.empty()) {
    const std::int32_t tier = difficultyTier();
    s.phaseRooms = roomCountAt(phases[0], tier);
    s.phaseTag = phases[0].tag;
    s.phaseFolder = themeFolder(theme) + phases[0].name;
    for (const PhaseEntry& e : phases)
      if (e.counted) s.roomTotal += static_cast<std::uint32_t>(roomCountAt(e, tier));
  }
  // These results are dropped, but the draws still count: a start takes seven draws whichever
  // branches run, so the numbers drawn afterwards do not depend on them.
  drawChunkRandom();
  drawChunkRandom();
  s.firstBonusOpen = s.secondBonusOpen = true;
  // Guards the two modulo operations below against division by zero.
  if (s.roomTotal == 0) s.roomTotal = 1;
  s.firstBonusAt = static_cast<std::uint32_t>(drawChunkRandom()) % s.roomTotal;
  s.secondBonusAt = static_cast<std::uint32_t>(drawChunkRandom()) % s.roomTotal;
  const std::int32_t x = drawChunkRandom();
  const std::int32_t y = drawChunkRandom();
  // Both bonuses fell on the same room. In three of four remainders of x they are parted by one
  // room: both at 3 gives a second at 4 for odd y and at 2 for even y. Otherwise they stay
  // together.
  if (s.firstBonusAt == s.secondBonusAt) {
    if (x % 4 != 0 && s.roomTotal > 1) {
      if (s.firstBonusAt == 1)
        s.secondBonusAt = 2;
      else
        s.secondBonusAt = y % 2 != 0 ? s.firstBonusAt + 1 : s.firstBonusAt - 1;
    }
    // With 500 the first bonus falls due only once 501 rooms are counted, which in effect leaves
    // just the second one.
    if (s.firstBonusAt == s.secondBonusAt && runValues.itemRoomFlag) s.firstBonusAt = 500;
  }
  drawChunkRandom();
  if (runStages.stageRecords[0].flags[1]) s.firstBonusAt = 500;
  // Outside the campaign the use counts carry over into the next sequence.
  if (playMode.gameMode == kGameModeCampaign) usedChunks.clear();
}

// The piece after a previous one (not 0); ordinary pieces come from `ordinary`.
template <typename Ordinary>
PieceChoice successor(std::int32_t theme, std::int32_t p, Ordinary ordinary) {
  RunSequence& s = runSequence;
  // The default piece has id 0, which tells the caller that nothing follows.
  if (p == 461) return {};
  // The pending flags are tested before the ids and cleared as they are used, so each leads to one
  // piece and the id rules below take over from there.
  if (s.finalBossPending) {
    s.finalBossPending = false;
    return withId(395);
  }
  if (s.bossPending && theme != 14) {
    s.bossPending = false;
    return withId(kBossSequenceFirstPiece);
  }
  // From here the previous id alone drives the chain: first sequence piece, second, the stage's
  // boss, then the level end.
  if (p == kBossSequenceFirstPiece) return withId(kBossSequenceSecondPiece);
  if (p == kBossSequenceSecondPiece) return withId(bossPieceOf(currentStageId()));
  if (p >= 389 && p <= 406 && p != 394) return withId(kLevelEndPiece);
  // Theme 14 has no boss sequence; its last phase leads straight to the level end.
  if (s.bossPending && theme == 14) return withId(kLevelEndPiece);
  if (p == 394) {
    // After 394 come three rooms from the final boss folder. Tag 23 makes advancePhase set
    // finalBossPending when they are done, which brings piece 395 and, by the range above, the
    // level end.
    s.phaseTag = 23;
    s.phaseFolder = "zezeziduz/f_boss";
    s.phaseRooms = 3;
    s.phaseRoomsDone = 0;
  }
  return ordinary();
}

// A boss rush begins on the second sequence piece, so its successor is already the stage's boss.
std::int32_t startId() { return playMode.gameMode == kGameModeBossRush ? kBossSequenceSecondPiece : 1; }

// The first piece of a level, with the sequence started for the theme.
PieceChoice firstPiece(std::int32_t theme) {
  resetForFirstPiece();
  const PieceChoice first = withId(startId());
  startSequence(theme);
  return first;
}

// Candidates least used in the run, in the folder's order.
void keepLeastUsed(std::vector<const ChunkEntry*>& candidates) {
  std::uint32_t minUse = 999999;
  for (const ChunkEntry* c : candidates) {
    // No count can be below 0, so the search may stop.
    if (minUse == 0) break;
    const auto use = std::find_if(usedChunks.begin(), usedChunks.end(),
                                  [&](const ChunkUse& u) { return u.serial == c->serial; });
    // A chunk without a record counts as unused.
    minUse = use == usedChunks.end() ? 0 : std::min(minUse, use->uses);
  }
  // With uses 2, 1 and 1 the last two remain. A list that was not empty keeps at least one entry,
  // which drawCandidate relies on.
  std::erase_if(candidates, [&](const ChunkEntry* c) {
    const auto use = std::find_if(usedChunks.begin(), usedChunks.end(),
                                  [&](const ChunkUse& u) { return u.serial == c->serial; });
    return use != usedChunks.end() && use->uses > minUse;
  });
}

const ChunkEntry& drawCandidate(const std::vector<const ChunkEntry*>& candidates) {
  const auto n = static_cast<std::int32_t>(candidates.size());
  // The list must not be empty, as its size is the divisor.
  return *candidates[static_cast<std::size_t>(drawChunkRandom() % n)];
}
}  // namespace

void resetRunSequence() { runSequence = {}; }

std::int32_t difficultyStep() {
  std::int32_t s = currentLevel.levelNumber + 2 * runValues.runLoopCount;
  // Those modes never run below step 2.
  if (isGameMode6to9or11() && s < 2) s = 2;
  return s;
}

void startRunSequence() { startSequence(levelValues.levelKind); }

bool advancePhase() {
  RunSequence& s = runSequence;
  // pieceTaken lets one piece count once: a second call without a new piece changes nothing.
  if ((currentLevel.levelNumber == 0 && directStartFlag) || !s.pieceTaken) return false;
  s.pieceTaken = false;
  ++s.phaseRoomsDone;
  const auto& phases = phaseEntries(sequenceTheme);
  // The tag serves as an index here; the bounds check keeps one like 23 from reading past a
  // shorter list.
  if (s.phaseTag >= 0 && static_cast<std::size_t>(s.phaseTag) < phases.size() &&
      phases[static_cast<std::size_t>(s.phaseTag)].counted)
    ++s.roomsCounted;
  if (s.phaseRoomsDone < s.phaseRooms) return false;
  // The final boss rooms are no entry of the phase list, so there is no next phase to look for,
  // only the flag for successor.
  if (s.phaseTag == 23) {
    s.finalBossPending = true;
    return false;
  }
  ++s.phaseIndex;
  s.phaseRoomsDone = 0;
  s.phaseAdvanced = true;
  // A challenge phase is skipped on an even number. The draw is made only when such a phase is
  // next, because the name is tested first.
  if (s.phaseIndex < phases.size() && phases[s.phaseIndex].name.find("challenge") != std::string::npos &&
      crt::rand() % 2 == 0)
    ++s.phaseIndex;
  const std::int32_t tier = difficultyTier();
  for (; s.phaseIndex < phases.size(); ++s.phaseIndex) {
    const PhaseEntry& e = phases[s.phaseIndex];
    const std::int32_t count = roomCountAt(e, tier);
    // A count of 0 at this tier leaves the phase out.
    if (count == 0) continue;
    s.phaseRooms = count;
    s.phaseTag = e.tag;
    s.phaseFolder = themeFolder(sequenceTheme) + e.name;
    return true;
  }
  // No phase is left. True is returned here as well, since the boss sequence counts as the next
  // stretch.
  s.bossPending = true;
  s.phaseFolder = "bossseq";
  return true;
}

PieceChoice nextRunPiece(std::int32_t theme, std::int32_t previousId) {
  if (previousId == 0) return firstPiece(theme);
  return successor(theme, previousId, [] {
    RunSequence& s = runSequence;
    PieceChoice p = withId(1);
    // Only the folder and tag are handed on; no file is drawn on this path. They are copied before
    // advancePhase, which may already replace them with those of the next phase.
    if (hasFolder(s.phaseFolder)) {
      p.pieceId = kTestChunkPiece;
      p.chunk = ChunkEntry{"", 0, 0, ""};
      p.phaseTag = s.phaseTag;
      p.phaseFolder = s.phaseFolder;
    }
    // Must be set first, or advancePhase returns without counting the room.
    s.pieceTaken = true;
    advancePhase();
    return p;
  });
}

PieceChoice chooseNextPiece(std::int32_t theme, std::int32_t previousId, std::int32_t roomKind,
                            std::int32_t forcedId) {
  // A forced piece leaves the sequence untouched. Theme 14 ignores forced ids, except the hub as
  // first piece.
  if ((previousId == 0 && forcedId == kHubPiece) || (forcedId != 0 && theme != 14)) {
    PieceChoice p = withId(forcedId);
    copyPieceParameters(p, forcedId);
    return p;
  }
  // These rooms end their branch: id 0 means no successor.
  if (roomKind == kRoomBonus || roomKind == kRoomSidePathB) return {};
  if (previousId == 0) return firstPiece(theme);
  return successor(theme, previousId, [] {
    PieceChoice p = nextChunkPiece();
    runSequence.pieceTaken = true;
    return p;
  });
}

std::int32_t bonusRoomKind(const PieceChoice& piece, bool force) {
  RunSequence& s = runSequence;
  if (!piece.bonusEligible) return 0;
  // The positions count from 0, so a value of 2 falls due once three rooms are counted.
  const bool firstDue = s.roomsCounted >= s.firstBonusAt + 1u && s.firstBonusOpen;
  const bool secondDue = s.roomsCounted >= s.secondBonusAt + 1u && s.secondBonusOpen;
  if (!firstDue && !secondDue && !force) return 0;
  // The side path is given once per sequence; after that, or with skullValue(8) above 0, a bonus
  // room takes its place.
  const auto kind4Rule = [&] {
    if (skullValue(8) > 0 || s.kind4Given) return kRoomBonus;
    s.kind4Given = true;
    return kRoomSidePath;
  };
  std::int32_t kind = kRoomBonus;
  if (firstDue)
    kind = kRoomBonus;
  else if (secondDue)
    kind = kind4Rule();
  else
    kind = drawChunkRandom() % 2 + 1 == 2 ? kind4Rule() : kRoomBonus;
  // The slot is closed by the kind given out, so a forced room uses one up as well.
  if (kind == kRoomBonus) s.firstBonusOpen = false;
  if (kind == kRoomSidePath) s.secondBonusOpen = false;
  return kind;
}

// advancePhase raises this flag, and it stays up until it is cleared here or the sequence is
// reset.
void clearPhaseAdvanced() { runSequence.phaseAdvanced = false; }

PieceChoice pickChunk(std::int32_t mode, std::int32_t wanted, const std::string& folder) {
  const bool key = !folder.empty() && hasFolder(folder);
  // Mode 3 cannot do without a chunk folder and gives id 0; other modes go on and may return a
  // piece without a chunk.
  if (!key && mode == 3) return {};
  PieceChoice result;
  if (key && !chunksOf(folder).empty()) {
    const auto& all = chunksOf(folder);
    std::vector<const ChunkEntry*> candidates;
    // The wanted difficulty comes first, then easier ones, then the whole folder. Wanting 2 from a
    // folder with only 0 and 1 draws from both; wanting 0 from a folder of hard chunks reaches the
    // last step.
    for (const ChunkEntry& c : all)
      if (c.difficulty == wanted) candidates.push_back(&c);
    if (candidates.empty())
      for (const ChunkEntry& c : all)
        if (c.difficulty <= wanted) candidates.push_back(&c);
    if (candidates.empty())
      for (const ChunkEntry& c : all) candidates.push_back(&c);
    keepLeastUsed(candidates);
    result.chunk = drawCandidate(candidates);
    result.phaseTag = 1;
    result.phaseFolder = themeFolder(levelValues.levelKind) + folder;
  }
  result.pieceId = mode;
  if (mode != 0) copyPieceParameters(result, mode);
  if (key) {
    // Uses are counted for every chunk with the drawn base name, so after "room_easy" its variant
    // "room_hard" also counts as used and is less likely to follow.
    for (const ChunkEntry& c : chunksOf(folder)) {
      if (c.baseName != result.chunk.baseName) continue;
      const auto use = std::find_if(usedChunks.begin(), usedChunks.end(),
                                    [&](const ChunkUse& u) { return u.serial == c.serial; });
      if (use != usedChunks.end())
        ++use->uses;
      else
        usedChunks.push_back({c.serial, 1});
    }
  }
  return result;
}

// Asks for easy chunks; a folder without them falls back to everything it has.
PieceChoice nextChunkPiece() { return pickChunk(3, 0, runSequence.phaseFolder); }

// Difficulty plays no part, and the draw is not recorded in usedChunks. Without chunks the entry
// has an empty file name.
ChunkEntry pickBonusChunk(std::int32_t theme) {
  const auto& all = chunksOf(themeFolder(theme) + "bonus");
  if (all.empty()) return ChunkEntry{"", 0, 0, ""};
  std::vector<const ChunkEntry*> candidates;
  for (const ChunkEntry& c : all) candidates.push_back(&c);
  keepLeastUsed(candidates);
  return drawCandidate(candidates);
}

std::int32_t pieceDifficulty() {
  // Drawn before the step is looked at, so the random stream moves on equally at each step.
  const std::int32_t r = crt::rand() % 100;
  const std::int32_t s = std::min(difficultyStep(), 8);
  switch (s) {
    // r runs from 0 to 99, so each bound is a percentage: step 2 gives 30 % normal and 70 % easy,
    // step 5 gives 20 % hard and 80 % normal. Steps below 2 are easy, and those above 8 were cut
    // to 8.
    case 2: return r < 30 ? 1 : 0;
    case 3: return r < 70 ? 1 : 0;
    case 4: return r < 85 ? 1 : 0;
    case 5: return r < 20 ? 2 : 1;
    case 6: return r < 60 ? 2 : 1;
    case 7: return r < 80 ? 2 : 1;
    case 8: return r < 95 ? 2 : 1;
    default: return 0;
  }
}
