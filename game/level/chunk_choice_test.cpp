/*
 * Checks the piece choice mostly against hand-written random tables, so that the expected ids,
 * positions and use counts can be worked out from the numbers in the test. The fixture builds a
 * small catalogue for themes 5 and 14 and resets the global run state; the tested functions read
 * and change those globals directly, so the order of calls within a test matters. Tables are used
 * up from the back: the last number of a literal is the first one drawn. The last test leaves the
 * catalogue aside and checks how seeding fills the tables themselves.
 */
#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/core/test_support.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/net/net_session_restore.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {
PhaseEntry phase(const char* name, std::vector<std::int32_t> counts) {
  PhaseEntry e;
  e.name = name;
  e.roomCounts = std::move(counts);
  return e;
}

// The difficulty indexes the suffix table, so it must be 0, 1 or 2. Chunks with the same base are
// variants of one chunk and share their use counts.
ChunkEntry chunk(const char* folder, const char* base, int difficulty, int serial) {
  static const char* const kSuffix[] = {"_easy", "_normal", "_hard"};
  return {std::string("tmx/") + folder + "/" + base + kSuffix[difficulty] + ".zrlv", serial, difficulty,
          base};
}

class PieceChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chunkCatalogue = {};
    chunkCatalogue.phases[5] = {phase("A1_mouth", {2}), phase("A2_empty", {0}), phase("A5_deep", {1})};
    chunkCatalogue.phases[14] = {phase("1_basics", {1})};
    // Indexing alone creates the key with an empty list. pickChunk treats such a folder
    // differently from a key that does not exist.
    for (const char* f : {"vadudivi/A1_mouth", "vadudivi/A5_deep", "tutorial/1_basics", "vadudivi/bonus"})
      chunkCatalogue.chunks[f];
    // Two variants share the base "b" (serials 2 and 3), and there is no easy chunk; the use
    // counts and the difficulty fallback below depend on both.
    chunkCatalogue.chunks["vadudivi/A1_mouth"] = {chunk("vadudivi/A1_mouth", "a", 1, 1),
                                                  chunk("vadudivi/A1_mouth", "b", 1, 2),
                                                  chunk("vadudivi/A1_mouth", "b", 2, 3)};
    currentLevel.levelNumber = 2;
    runValues.runLoopCount = 0;
    playMode.gameMode = 0;
    levelValues.levelKind = 5;
    directStartFlag = false;
    runValues.itemRoomFlag = false;
    runStages.stageRecords[0] = {};
    usedChunks.clear();
    resetRunSequence();
    // A draw from an empty table takes the generator's next value, so a test that needs known
    // draws has to fill the table itself.
    levelRandomTables.chunkRandomTable.clear();
    levelRandomTables.levelRandomTable.clear();
  }

  // Feeds each id back as the previous piece until 407 ends the run. The cap of 50 turns a
  // sequence that never ends into a failed comparison instead of a hang.
  std::vector<int> walk(int theme) {
    std::vector<int> ids;
    int current = 0;
    for (int n = 0; n < 50; ++n) {
      current = nextRunPiece(theme, current).pieceId;
      ids.push_back(current);
      if (current == 407) break;
    }
    return ids;
  }
  // What the set-up and the walks change, as the test found it.
  zarn::testing::LevelStateRestore levelState_;
  RestoreAtEnd<chunkCatalogue, runValues, runStages.stageRecords, usedChunks, runSequence,
               levelRandomTables.chunkRandomTable, levelRandomTables.levelRandomTable>
      kept_;
};
}  // namespace

TEST_F(PieceChoiceTest, APhaseWalkEndsInTheBossSequenceAndSkipsEmptyPhases) {
  runStages.stageRecords[0].stageId = 13;
  levelRandomTables.chunkRandomTable.assign(100, 7);
  // The three 3s are the rooms of the phases, 2 + 0 + 1; A2_empty adds no piece of its own.
  EXPECT_EQ(walk(5), (std::vector<int>{1, 3, 3, 3, 387, 388, 391, 407}));
  // The tutorial has no boss.
  runStages.stageRecords[0].stageId = 0;
  EXPECT_EQ(walk(14), (std::vector<int>{1, 3, 407}));
  // Previous pieces with fixed successors.
  EXPECT_EQ(nextRunPiece(5, 461).pieceId, 0);
  resetRunSequence();
  runStages.stageRecords[0].stageId = 3;
  // After piece 388 the successor depends on the level number: 5 and 7 share 399, while 4 and 8
  // lie on either side of that range.
  for (const auto& [level, piece] :
       std::vector<std::pair<int, int>>{{4, 398}, {5, 399}, {7, 399}, {8, 400}}) {
    currentLevel.levelNumber = level;
    EXPECT_EQ(nextRunPiece(5, 388).pieceId, piece) << level;
  }
}

TEST_F(PieceChoiceTest, TheFinalBossPhaseHasThreePiecesThen395) {
  chunkCatalogue.chunks["zezeziduz/f_boss"];
  runSequence.phaseFolder = "x";
  std::vector<int> ids;
  int current = 394;
  // Starts from 394 as the previous piece. The fixture lists no phases for theme 10, so the three
  // rooms do not come from a phase entry.
  for (int n = 0; n < 5; ++n) ids.push_back(current = nextRunPiece(10, current).pieceId);
  EXPECT_EQ(ids, (std::vector<int>{3, 3, 3, 395, 407}));
}

TEST_F(PieceChoiceTest, TheLevelStartDrawsSevenValuesAndPlacesTheBonusRooms) {
  // roomTotal 2 + 0 + 1 = 3; draws run backwards from the table's end.
  levelRandomTables.chunkRandomTable = {99, 77, 5, 9, 4, 4, 0, 0};
  levelValues.levelKind = 5;
  startRunSequence();
  // The draws are 0, 0, 4, 4, 9, 5 and 77. The 99 left at the front shows that exactly seven were
  // taken; one more or one less would shift every later choice between two machines.
  EXPECT_EQ(levelRandomTables.chunkRandomTable, (std::vector<int>{99}));
  const RunSequence& s = runSequence;
  EXPECT_EQ(s.roomTotal, 3u);
  EXPECT_EQ(s.phaseFolder, "vadudivi/A1_mouth");
  EXPECT_EQ(s.phaseRooms, 2);
  // 4 % 3 == 4 % 3: tied; x = 9 is no multiple of 4 and the first is 1: the second is 2.
  EXPECT_EQ(s.firstBonusAt, 1u);
  EXPECT_EQ(s.secondBonusAt, 2u);

  // Tied at 0 with y even: the second position wraps and is due at once.
  levelRandomTables.chunkRandomTable = {0, 6, 9, 3, 3, 0, 0};
  startRunSequence();
  // The tied position is 0, and one less than that in an unsigned 32-bit value is 4294967295.
  EXPECT_EQ(runSequence.secondBonusAt, 4294967295u);
  PieceChoice eligible;
  eligible.bonusEligible = true;
  runSequence.roomsCounted = 0;
  // 500 lies far beyond the three rooms, so the first bonus cannot come due and the answer below
  // belongs to the second.
  runSequence.firstBonusAt = 500;
  // A bonus falls due when the room count is one past its position. One past 4294967295 wraps to
  // 0, which is the count set above.
  EXPECT_EQ(bonusRoomKind(eligible, false), 4);
  // Forcing does not override eligibility: a default piece gets no side room.
  EXPECT_EQ(bonusRoomKind(PieceChoice{}, true), 0);

  // A single room: both positions 0 and tied; only the item-room flag drops the first.
  chunkCatalogue.phases[5] = {phase("A1_mouth", {1})};
  runValues.itemRoomFlag = true;
  levelRandomTables.chunkRandomTable = {0, 6, 9, 3, 3, 0, 0};
  startRunSequence();
  EXPECT_EQ(runSequence.firstBonusAt, 500u);
  // The draws are those of the wrapped case above, but with the item-room flag set the second
  // position stays at 0.
  EXPECT_EQ(runSequence.secondBonusAt, 0u);
}

TEST_F(PieceChoiceTest, BonusKindsFollowTheDuePositionsAndModifierEight) {
  PieceChoice p;
  p.bonusEligible = true;
  RunSequence& s = runSequence;
  s.firstBonusOpen = s.secondBonusOpen = true;
  s.firstBonusAt = 0;
  s.secondBonusAt = 1;
  s.roomsCounted = 1;
  // Position 0 is due once one room is counted. Handing out the room closes the first bonus, so
  // asking again at the same count gives 0; position 1 has to wait for the second room.
  EXPECT_EQ(bonusRoomKind(p, false), 11);
  EXPECT_FALSE(s.firstBonusOpen);
  EXPECT_EQ(bonusRoomKind(p, false), 0);
  s.roomsCounted = 2;
  EXPECT_EQ(bonusRoomKind(p, false), 4);
  EXPECT_TRUE(s.kind4Given);
  // Forced with a draw: (value % 2) + 1 == 2 takes the kind-4 rule, already given: 11.
  levelRandomTables.chunkRandomTable = {1};
  EXPECT_EQ(bonusRoomKind(p, true), 11);
}

TEST_F(PieceChoiceTest, ChunksPreferTheirDifficultyAndTheLeastUsed) {
  // Wanted 2: "b" hard alone; its pick counts every variant of "b".
  levelRandomTables.chunkRandomTable = {0, 0, 0, 0};
  PieceChoice p = pickChunk(3, 2, "vadudivi/A1_mouth");
  EXPECT_EQ(p.chunk.serial, 3);
  EXPECT_EQ(p.pieceId, 3);
  EXPECT_EQ(p.phaseTag, 1);
  EXPECT_EQ(p.phaseFolder, "vadudivi/vadudivi/A1_mouth");
  // Serial 3 was picked, but serial 2 has the same base and gets an entry as well.
  ASSERT_EQ(usedChunks.size(), 2u);
  // Wanted 1: "a" is unused and alone offered; then all three are used once and offered again.
  EXPECT_EQ(pickChunk(3, 1, "vadudivi/A1_mouth").chunk.serial, 1);
  levelRandomTables.chunkRandomTable = {1};
  // Serials 1 and 2 are the normal chunks and both have one use, so the draw decides: 1 % 2 = 1
  // takes the second, serial 2.
  EXPECT_EQ(pickChunk(3, 1, "vadudivi/A1_mouth").chunk.serial, 2);
  // Wanted 0 with no easy chunk: all chunks of difficulty at most 0 (none), so all of them.
  levelRandomTables.chunkRandomTable = {2};
  // Serial 1 has one use, while both variants of "b" have two by now. The least-used rule
  // therefore leaves serial 1 alone, whatever the draw.
  EXPECT_EQ(pickChunk(3, 0, "vadudivi/A1_mouth").chunk.difficulty, 1);

  // No key, or a key without chunks.
  EXPECT_EQ(pickChunk(3, 1, "vadudivi/nowhere").pieceId, 0);
  const std::size_t before = levelRandomTables.chunkRandomTable.size();
  const PieceChoice empty = pickChunk(3, 1, "vadudivi/A5_deep");
  // A known folder without chunks still yields an ordinary piece with a placeholder file, where a
  // missing key yields id 0.
  EXPECT_EQ(empty.pieceId, 3);
  EXPECT_EQ(empty.chunk.fileName, "notDynamic");
  EXPECT_EQ(levelRandomTables.chunkRandomTable.size(), before);

  // Bonus chunks repeat freely: no counts change.
  chunkCatalogue.chunks["vadudivi/bonus"] = {chunk("vadudivi/bonus", "x", 1, 9)};
  const auto uses = usedChunks.size();
  EXPECT_EQ(pickBonusChunk(5).serial, 9);
  EXPECT_EQ(usedChunks.size(), uses);
  // Theme 6 has no bonus folder in this catalogue; the result is an entry without a file name.
  EXPECT_EQ(pickBonusChunk(6).fileName, "");
}

TEST_F(PieceChoiceTest, PieceDifficultyByStep) {
  const platform_testing::AtScopeEnd cleanUp([&] { playMode.gameMode = 0; });
  for (const auto& [level, lowest, highest] :
       std::vector<std::tuple<int, int, int>>{{1, 0, 0}, {2, 0, 1}, {5, 1, 2}, {12, 1, 2}}) {
    currentLevel.levelNumber = level;
    int seen[3] = {};
    // The draws are not fixed here. 400 of them make it practically certain that every possible
    // difficulty turns up, so the check catches a missing difficulty as well as one out of range.
    for (int i = 0; i < 400; ++i) ++seen[pieceDifficulty()];
    for (int d = 0; d < 3; ++d) EXPECT_EQ(seen[d] > 0, d >= lowest && d <= highest) << level << " " << d;
  }
  currentLevel.levelNumber = 1;
  playMode.gameMode = 7;
  // Level 1 without loops gives 1, which the challenge mode raises to 2.
  EXPECT_EQ(difficultyStep(), 2);
}

TEST_F(PieceChoiceTest, ForcedPiecesAndSideRoomsInTheDirectChoice) {
  chunkCatalogue.pieceParameters[41] = PieceChoice{};
  chunkCatalogue.pieceParameters[41].width = 4;
  // A forced id returns the catalogue's parameters for that piece, recognised here by the width.
  EXPECT_EQ(chooseNextPiece(10, 0, 0, 41).width, 4);
  EXPECT_EQ(chooseNextPiece(5, 3, 0, 3).pieceId, 3);
  EXPECT_EQ(chooseNextPiece(5, 3, 11, 0).pieceId, 0);
  EXPECT_EQ(chooseNextPiece(5, 0, 0, 0).pieceId, 1);
  // The direct choice takes chunks of the current phase without moving on.
  levelRandomTables.chunkRandomTable = {0};
  const PieceChoice p = chooseNextPiece(5, 1, 0, 0);
  EXPECT_EQ(p.pieceId, 3);
  EXPECT_TRUE(runSequence.pieceTaken);
  EXPECT_EQ(runSequence.phaseRoomsDone, 0);
}

TEST_F(PieceChoiceTest, APieceSequenceWithoutAnEndIsCutAtAThousandPieces) {
  const platform_testing::AtScopeEnd cleanUp([&] { levelPlan.runPieces.clear(); });
  zarn::testing::LogCapture log;
  chunkCatalogue.phases[5] = {phase("A1_mouth", {5000})};
  currentLevel.themeNumber = 5;
  levelPlan.runPieces.clear();
  buildRunPieceList();
  // The only phase has 5000 rooms, so 407 cannot come before the cut. The list keeps 1000 pieces
  // and gets one closing piece from the bonus folder at index 1000.
  ASSERT_EQ(levelPlan.runPieces.size(), 1001u);
  EXPECT_TRUE(log.contains("ROOMGENERROR: the piece sequence has no end"));
  EXPECT_NE(levelPlan.runPieces[999].pieceId, 407);
  EXPECT_EQ(levelPlan.runPieces.back().pieceId, 3);
  EXPECT_EQ(levelPlan.runPieces.back().folder, bonusFolder());
}

TEST(RandomTables, FilledInOrderAfterSeedingAndDrawnFromTheEnd) {
  const auto oldSeed = runCourse.runSeed;
  const auto oldLevel = currentLevel.levelNumber;
  const platform_testing::AtScopeEnd cleanUp([&] {
    levelRandomTables.levelRandomTable.clear();
    levelRandomTables.roomRandomTable.clear();
    runCourse.runSeed = oldSeed;
    currentLevel.levelNumber = oldLevel;
  });
  runCourse.runSeed = 90210;
  currentLevel.levelNumber = 4;
  // What the generator gives after the same seeding.
  crt::srand(90214);
  // The tables take 2000, 1000 and 5000 values in this order; the 8001st is the one the generator
  // gives next.
  std::vector<int> values(8001);
  for (int& v : values) v = crt::rand();
  // The second pass shows that reseeding replaces the tables instead of appending to them, and
  // starts the generator over.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    levelDesigner.reseed(true);
    EXPECT_EQ(levelRandomTables.levelRandomTable, std::vector<int>(values.begin(), values.begin() + 2000));
    EXPECT_EQ(levelRandomTables.roomRandomTable,
              std::vector<int>(values.begin() + 2000, values.begin() + 3000));
    EXPECT_EQ(levelRandomTables.chunkRandomTable,
              std::vector<int>(values.begin() + 3000, values.begin() + 8000));
  }
  EXPECT_EQ(drawLevelRandom(), values[1999]);
  EXPECT_EQ(drawLevelRandom(), values[1998]);
  EXPECT_EQ(levelRandomTables.levelRandomTable.size(), 1998u);
  // The chunk table holds values 3000 to 7999, so drawing from its end counts down from 7999.
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(drawChunkRandom(), values[static_cast<std::size_t>(7999 - i)]);
  // An empty table hands out the generator's next value.
  EXPECT_EQ(drawChunkRandom(), values[8000]);
  EXPECT_TRUE(levelRandomTables.chunkRandomTable.empty());
  // Reseeding alone leaves the tables as they are.
  levelDesigner.reseed(false);
  EXPECT_EQ(levelRandomTables.levelRandomTable.size(), 1998u);
}
