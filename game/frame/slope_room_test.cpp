// A floor slope in a room built from a chunk as the editor writes it: the
// slope's block of three by two cells is ground and its ramp rises in the
// row above the block, where a run of tiles has its face. So a block whose
// lower row takes the place of the floor's top tiles starts its ramp at the
// floor's surface, and a player walks up it without a jump; a block set on
// the floor's surface is a step two rows high with the ramp over it.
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

constexpr int kFloorRow = 18;     // the floor's top row of tiles, from the chunk's top
constexpr int kSlopeColumn = 12;  // the slope block's left column

struct SlopeCase {
  const char* coll;
  int theme;
  // The floor as the editor writes a tileset's run: its top tiles bring their
  // face along in the two cells above them, the lower of which is solid.
  // Without, plain solid tiles.
  bool faces;
  int blockRow;  // the upper row of the slope's block, from the chunk's top
  bool walksUp;
};

class SlopeRoom : public zarn::testing::ChunkRoom {
 protected:
  // A floor two tiles deep across the chunk and one floor slope at
  // `kSlopeColumn`. The editor writes no tile where the slope's block lies,
  // and the slope's position is the middle of its block's left edge (the
  // block reaches a cell above and below it).
  static std::string chunk(const SlopeCase& c) {
    std::string text = zarn::testing::chunkOfCells(1, 1);
    const auto inBlock = [&](int column, int row) {
      return column >= kSlopeColumn && column < kSlopeColumn + 3 &&
             (row == c.blockRow || row == c.blockRow + 1);
    };
    // A tile's position is its bottom-left corner: the cell of row r ends at y = (r + 1) x 16.
    const auto at = [](int column, int row) {
      return "[" + std::to_string(column * 16) + ", " + std::to_string((row + 1) * 16) + "]";
    };
    if (!c.faces) {
      for (int row : {kFloorRow, kFloorRow + 1})
        for (int column = 0; column < 30; ++column)
          if (!inBlock(column, row)) text += zarn::testing::chunkTile(column, row + 1);
    } else {
      std::string top, face, blades, under;
      const auto add = [](std::string& list, const std::string& pair) {
        list += (list.empty() ? "" : ", ") + pair;
      };
      for (int column = 0; column < 30; ++column) {
        if (!inBlock(column, kFloorRow + 1)) add(under, at(column, kFloorRow + 1));
        // A top tile has open space above it; under the block's cells it has none.
        if (inBlock(column, kFloorRow) || inBlock(column, kFloorRow - 1)) continue;
        add(top, at(column, kFloorRow));
        add(face, at(column, kFloorRow - 1));
        add(blades, at(column, kFloorRow - 2));
      }
      text += R"({"cat": "t", "id": "BT_GRASS", "tc": 1, "coll": "s", "tXY": {"16,64": [)" + top +
              R"(], "16,32": [)" + face + R"(], "16,0": [)" + blades + R"(], "16,96": [)" + under + "]}}, ";
    }
    const bool risesRight = std::string(c.coll) == "lu";
    text += R"({"cat": "t", "id": "BT_GRASS_SLOPE", "x": )" + std::to_string(kSlopeColumn * 16) +
            R"(, "y": )" + std::to_string((c.blockRow + 1) * 16) + R"(, "tX": )" +
            std::to_string(risesRight ? 0 : 48) + R"(, "tY": )" + std::to_string(c.theme == 1 ? 464 : 0) +
            R"(, "coll": ")" + c.coll + R"("}])";
    return text;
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

class SlopeWalk : public SlopeRoom, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeWalk, AFloorSlopesBlockInTheFloorIsARampUpFromItAndOneOnTheFloorAStep) {
  const SlopeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(loadRoom("slope.zrlv", chunk(c), c.theme));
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
    ::testing::Values(
        // Plain solid tiles: the block takes the place of the floor's two rows.
        SlopeCase{"lu", 7, false, kFloorRow, true},  // rises to the right, walked from the left
        SlopeCase{"ru", 7, false, kFloorRow, true},  // rises to the left, walked from the right
        // The fire temple reads its rows one lower, tiles and slopes alike.
        SlopeCase{"ru", 1, false, kFloorRow, true}, SlopeCase{"lu", 1, false, kFloorRow, true},
        SlopeCase{"ru", 7, false, kFloorRow - 2, false},  // on the floor: a step two rows high
        // A tileset's run with its face: the block's lower row where the top
        // tiles were, its upper row beside their faces.
        SlopeCase{"lu", 1, true, kFloorRow - 1, true}, SlopeCase{"ru", 1, true, kFloorRow - 1, true},
        SlopeCase{"ru", 7, true, kFloorRow - 1, true},
        // Set on the surface the face draws: a step two rows high.
        SlopeCase{"lu", 1, true, kFloorRow - 3, false}, SlopeCase{"ru", 1, true, kFloorRow - 3, false}),
    [](const ::testing::TestParamInfo<SlopeCase>& info) {
      const SlopeCase& c = info.param;
      return std::string(c.coll) + "Theme" + std::to_string(c.theme) + (c.faces ? "Run" : "Tiles") +
             (c.walksUp ? "InTheFloor" : "OnTheFloor");
    });

}  // namespace
