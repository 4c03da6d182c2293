// The browser page's arrow keys: the left column's cycle and the way into the
// result grid, with the rule that makes the entered card one that exists.
#include "editor/service/chunk_browsing.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvick {
namespace {

using A = BrowserArrow;

TEST(BrowserArrows, IntoTheGridTheTargetFitsTheListSize) {
  struct Case {
    A key;
    double from, offset, size, card;
  };
  // offset 0 unless said; card is levelListKeyboardOption afterwards.
  const std::vector<Case> cases{
      // Down from the sort dropdown: the last card of the first visible row.
      {A::down, 1, 0, 6, 2},
      {A::down, 1, 0, 2, 1},
      {A::down, 1, 0, 1, 0},
      {A::down, 1, 0, 0, 2},
      // Up from it: the last card of the third row, else higher.
      {A::up, 1, 0, 9, 8},
      {A::up, 1, 0, 7, 5},
      {A::up, 1, 0, 4, 2},
      {A::up, 1, 0, 2, 1},
      {A::up, 1, 0, 1, 0},
      // Counted from the first visible row.
      {A::up, 1, 2, 13, 5},
      {A::down, 1, 2, 8, 1},
      // Left from the difficulty dropdown: the last card of row 2, then the
      // same column higher, then the second or first card.
      {A::left, 9, 0, 9, 8},
      {A::left, 9, 0, 8, 5},
      {A::left, 9, 0, 3, 2},
      {A::left, 9, 0, 2, 1},
      {A::left, 9, 0, 1, 0},
      // Right from it: the first card of row 2, then of row 1 or row 0.
      {A::right, 9, 0, 7, 6},
      {A::right, 9, 0, 6, 3},
      {A::right, 9, 0, 3, 0},
      // The search controls face row 0, the status to phase dropdowns row 1.
      {A::right, 3, 0, 6, 0},
      {A::left, 5, 0, 6, 2},
      {A::left, 6, 0, 6, 5},
      {A::right, 8, 0, 4, 3},
      {A::left, 7, 0, 5, 2},
      {A::right, 7, 0, 2, 0},
      // An empty list: the focus still goes to the grid.
      {A::left, 9, 0, 0, 8},
      {A::right, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const BrowserFocus f = browserArrowMove(c.key, c.from, c.offset, c.size, -7, true, true);
    EXPECT_EQ(f.selection, 0) << static_cast<int>(c.key) << " from " << c.from << ", " << c.size << " cards";
    EXPECT_EQ(f.levelListKeyboardOption, c.offset * 3 + c.card)
        << static_cast<int>(c.key) << " from " << c.from << ", " << c.size << " cards";
  }
}

TEST(BrowserArrows, UpAndDownCycleTheLeftColumnAndLeftOrRightSwapTheDropdowns) {
  struct Case {
    A key;
    double from;
    bool idButton, phaseActive;
    double to;
  };
  const std::vector<Case> cases{
      {A::up, 2, true, true, 9},    {A::down, 9, true, true, 2},  {A::down, 3, true, true, 4},
      {A::down, 3, false, true, 5}, {A::up, 5, false, true, 3},   {A::down, 7, true, false, 9},
      {A::up, 9, true, false, 7},   {A::down, 7, true, true, 8},  {A::up, 6, true, true, 5},
      {A::left, 1, true, true, 2},  {A::right, 1, true, true, 2}, {A::left, 2, true, true, 1},
      {A::right, 2, true, true, 1},
  };
  for (const Case& c : cases) {
    const BrowserFocus f = browserArrowMove(c.key, c.from, 0, 6, 4, c.idButton, c.phaseActive);
    EXPECT_EQ(f.selection, c.to) << static_cast<int>(c.key) << " from " << c.from;
    EXPECT_EQ(f.levelListKeyboardOption, 4) << "the grid's card is left alone";
  }
}

}  // namespace
}  // namespace morvick
