// A floor slope in a room built from a chunk as the editor writes it: the
// slope's block of three by two cells is ground and its ramp rises one row
// above the block. A block that takes the place of the floor's top two rows
// is a ramp up from the floor that a player walks up without a jump; a block
// set on top of the floor is a step two rows high with the ramp over it.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/core/controls.h"
#include "game/core/game_globals.h"
#include "game/frame/chunk_room_harness.h"
#include "game/player/player_tuning.h"
#include "game/world/player.h"

namespace {

constexpr int kFloorRow = 18;     // the floor's upper row of cells, from the chunk's top
constexpr int kSlopeColumn = 12;  // the slope block's left column

class SlopeRoom : public zarn::testing::ChunkRoom {
 protected:
  // A floor two cells deep across the chunk and one floor slope at
  // `kSlopeColumn` whose block's upper row is `blockRow`. The editor writes
  // no tile where the slope's block covers the floor, and the slope's
  // position is the middle of its block's left edge (its block reaches a
  // cell above and below it).
  static std::string chunk(const char* coll, int blockRow, int theme) {
    std::string c = zarn::testing::chunkOfCells(1, 1);
    for (int row : {kFloorRow, kFloorRow + 1})
      for (int column = 0; column < 30; ++column) {
        const bool underBlock =
            column >= kSlopeColumn && column < kSlopeColumn + 3 && (row == blockRow || row == blockRow + 1);
        if (!underBlock) c += zarn::testing::chunkTile(column, row + 1);
      }
    const bool risesRight = std::string(coll) == "lu";
    c += R"({"cat": "t", "id": "BT_GRASS_SLOPE", "x": )" + std::to_string(kSlopeColumn * 16) + R"(, "y": )" +
         std::to_string((blockRow + 1) * 16) + R"(, "tX": )" + std::to_string(risesRight ? 0 : 48) +
         R"(, "tY": )" + std::to_string(theme == 1 ? 464 : 0) + R"(, "coll": ")" + coll + R"("}])";
    return c;
  }

  // One frame as the world update runs it for the player: physics, then the
  // player's step with its controls; what is held now was held before in
  // the next frame.
  void frame(sPlayer& p) {
    gameClocks.gameClock += gameClocks.frameStep;
    physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 4, 3);
    p.update(gameClocks.gameClock);
    Controls& c = p.controls;
    for (const auto& [now, before] : {std::pair<int, int>{Controls::kLeft, Controls::kLeftBefore},
                                      {Controls::kRight, Controls::kRightBefore},
                                      {16, 17}})
      c.fields[static_cast<std::size_t>(before)] = c.fields[static_cast<std::size_t>(now)];
  }
  float feet(const sPlayer& p) const { return p.y() - playerTuning.halfHeight; }
};

struct SlopeCase {
  const char* coll;
  int theme;
  int blockRow;  // from the chunk's top
  bool walksUp;
};

class SlopeWalk : public SlopeRoom, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeWalk, AFloorSlopesBlockInTheFloorIsARampUpFromItAndOneOnTheFloorAStep) {
  const SlopeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(loadRoom("slope.zrlv", chunk(c.coll, c.blockRow, c.theme), c.theme));
  const bool risesRight = std::string(c.coll) == "lu";
  // The player starts on the floor five cells from the ramp's low end and walks towards it.
  const float lowEnd = static_cast<float>(risesRight ? kSlopeColumn : kSlopeColumn + 3);
  const float start = risesRight ? lowEnd - 5 : lowEnd + 5;
  const float highEnd = risesRight ? lowEnd + 3 : lowEnd - 3;
  sPlayer* p = addPlayer(start, 12);
  p->local = true;
  for (int i = 0; i < 90; ++i) frame(*p);
  ASSERT_TRUE(p->onGround) << "the player stands on the floor";
  ASSERT_NEAR(p->x(), start, 0.05);
  const float floorTop = feet(*p);
  p->controls.fields[risesRight ? Controls::kRight : Controls::kLeft] = true;
  float highest = floorTop, nearest = p->x();
  for (int i = 0; i < 75; ++i) {
    frame(*p);
    if (std::abs(p->x() - lowEnd) < std::abs(highEnd - lowEnd)) highest = std::max(highest, feet(*p));
    nearest = risesRight ? std::max(nearest, p->x()) : std::min(nearest, p->x());
  }
  if (c.walksUp) {
    // It went up the ramp to its high end, a row over the floor, and on past it.
    EXPECT_GT(highest, floorTop + 0.85f);
    EXPECT_TRUE(risesRight ? nearest > highEnd + 1 : nearest < highEnd - 1) << nearest;
  } else {
    // The block's side stops it where the block starts.
    EXPECT_NEAR(nearest, lowEnd + (risesRight ? -1 : 1) * playerTuning.halfWidth, 0.1f);
    EXPECT_NEAR(highest, floorTop, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FloorSlopes, SlopeWalk,
    ::testing::Values(SlopeCase{"lu", 7, kFloorRow, true},  // rises to the right, walked from the left
                      SlopeCase{"ru", 7, kFloorRow, true},  // rises to the left, walked from the right
                      // The fire temple reads its rows one lower, tiles and slopes alike.
                      SlopeCase{"ru", 1, kFloorRow, true}, SlopeCase{"lu", 1, kFloorRow, true},
                      // The block stands on the floor: a step two rows high.
                      SlopeCase{"ru", 7, kFloorRow - 2, false}, SlopeCase{"lu", 1, kFloorRow - 2, false}),
    [](const ::testing::TestParamInfo<SlopeCase>& info) {
      return std::string(info.param.coll) + "Theme" + std::to_string(info.param.theme) +
             (info.param.walksUp ? "InTheFloor" : "OnTheFloor");
    });

}  // namespace
