/*
 * Runs drawDropdown one frame at a time with simulated mouse and key input, and checks the
 * returned state, the shared highlight, the sounds and the sprites drawn. State goes in through
 * Call and comes back in DropdownResult, so a test that follows a dropdown over two frames passes
 * the first result into the second call. The highlight and the mouse mode live in menu_ instead
 * and carry over from run to run, so the tests that depend on them set them first.
 */
#include "editor/menus/dropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/menus/menu_test_support.h"
#include "platform/gamemaker/draw.h"

namespace morvick {
namespace {

using gm::Value;

// A box at (100, 100), 200 wide and 40 high (the menu look): its list rows are
// 32 high, from y 139 down when it opens below.
class Dropdown : public testsupport::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    open();
  }
  // The arguments that vary between runs. A Value left undefined makes drawDropdown use its
  // default, so {false, false, 0, {}, true} keeps interactive at its default and sets just
  // disabled.
  struct Call {
    Call(bool s, bool o, double option, Value i = {}, Value d = {})
        : selected(s), open(o), selectedOption(option), interactive(std::move(i)), disabled(std::move(d)) {}
    bool selected, open;
    double selectedOption;
    Value interactive, disabled, arrowAngle;
    std::vector<std::string> options{"one", "two", "three"};
  };
  // One frame of a dropdown with this input.
  template <class Input>
  DropdownResult run(const Call& c, Input&& input) {
    // The input is injected between newFrame and updateMouse, so that it belongs to the frame
    // drawDropdown is about to read. Clearing drawn_ afterwards leaves the sprites of this one
    // call for the checks.
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    drawn_.clear();
    const DropdownResult r = drawDropdown(*menu_, 100, 100, 200, 10, c.selected, c.open, c.options,
                                          c.selectedOption, c.interactive, c.disabled, c.arrowAngle);
    // Keys and buttons are let go here, so that a press does not leak into the next run.
    gm::input::releaseAll();
    return r;
  }
  DropdownResult run(const Call& c) {
    return run(c, [] {});
  }
  std::vector<double> framesOf(double sprite) const {
    std::vector<double> f;
    for (const auto& p : drawsOf(sprite)) f.push_back(p.frame);
    return f;
  }
  // A y ten pixels inside row i: row 2 spans 203 to 234, and rowY(2) is 139 + 64 + 10 = 213.
  static double rowY(int i) { return 139 + 32 * i + 10; }
};

TEST_F(Dropdown, StateTable) {
  struct Case {
    const char* name;
    Call call;
    std::function<void()> input;
    double highlight;  // dropdownSelection before the call
    bool selected, open, changed;
    double option, highlightAfter;
    std::vector<double> sounds;
  };
  const auto at = [](double x, double y) { return [x, y] { click(x, y); }; };
  const auto keys = [](std::vector<int> ks) {
    return [ks] {
      for (int k : ks) key(k);
    };
  };
  // Opening and closing by a click on the box both set the highlight to the current option, as in
  // the first case, where it goes from 0 to 2. The click at (299, 139) hits the last pixel of the
  // box, which is also the height at which row 0 starts; the box wins, so the option stays 1.
  // Choosing row 2 with a click leaves the highlight at 0, because the loop runs the cases with
  // usingMouse false.
  const Case cases[] = {
      {"a click on the closed box opens it on the current option",
       {false, false, 2},
       at(150, 120),
       0,
       true,
       true,
       false,
       2,
       2,
       {29}},
      {"Enter on the focused box opens it and chooses nothing",
       {true, false, 1},
       keys({gm::vk_enter}),
       0,
       true,
       true,
       false,
       1,
       1,
       {29}},
      {"Enter on an unfocused box does nothing",
       {false, false, 1},
       keys({gm::vk_enter}),
       0,
       false,
       false,
       false,
       1,
       0,
       {}},
      {"a click on the open box closes it", {true, true, 1}, at(299, 139), 2, true, false, false, 1, 1, {29}},
      {"a click on a row chooses it", {true, true, 0}, at(150, rowY(2)), 0, true, false, true, 2, 0, {29}},
      {"the current row: closed, unchanged",
       {true, true, 1},
       at(150, rowY(1)),
       1,
       true,
       false,
       false,
       1,
       1,
       {29}},
      {"Enter chooses the highlighted row",
       {true, true, 0},
       keys({gm::vk_enter}),
       1,
       true,
       false,
       true,
       1,
       1,
       {29}},
      {"a click elsewhere closes and unfocuses",
       {true, true, 0},
       at(600, 600),
       1,
       false,
       false,
       false,
       0,
       1,
       {}},
      {"a click elsewhere unfocuses a closed box",
       {true, false, 0},
       at(600, 600),
       1,
       false,
       false,
       false,
       0,
       1,
       {}},
      {"up on the first row wraps", {true, true, 0}, keys({gm::vk_up}), 0, true, true, false, 0, 2, {}},
      {"down on the last row wraps", {true, true, 0}, keys({gm::vk_down}), 2, true, true, false, 0, 0, {}},
      {"up wins over down", {true, true, 0}, keys({gm::vk_up, gm::vk_down}), 1, true, true, false, 0, 0, {}},
      {"arrows need the focus", {false, true, 0}, keys({gm::vk_down}), 1, false, true, false, 0, 1, {}},
      {"not interactive: nothing changes",
       {true, true, 0, false},
       at(150, rowY(2)),
       1,
       true,
       true,
       false,
       0,
       1,
       {}},
      {"disabled still opens", {false, false, 0, {}, true}, at(150, 120), 1, true, true, false, 0, 0, {29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu_->usingMouse = false;
    menu_->dropdownSelection = c.highlight;
    // Called to drop the sounds recorded before this case, so that the check at the end of the
    // loop sees those of this run alone.
    played();
    const DropdownResult r = run(c.call, c.input);
    EXPECT_EQ(r.selected, c.selected);
    EXPECT_EQ(r.open, c.open);
    EXPECT_EQ(r.changedOption, c.changed);
    EXPECT_EQ(r.selectedOption, c.option);
    EXPECT_EQ(menu_->dropdownSelection, c.highlightAfter);
    EXPECT_EQ(played(), c.sounds);
  }
}

TEST_F(Dropdown, ChangedOptionLastsOneFrame) {
  const DropdownResult chosen = run({true, true, 0}, [] { click(150, rowY(1)); });
  ASSERT_TRUE(chosen.changedOption);
  // The first result goes back in with no input, as a caller does on the following frame: the
  // choice must stay while the flag goes.
  const DropdownResult next = run({chosen.selected, chosen.open, chosen.selectedOption});
  EXPECT_FALSE(next.changedOption);
  EXPECT_EQ(next.selectedOption, 1);
}

TEST_F(Dropdown, RowKindsAndPlaces) {
  struct Case {
    std::vector<std::string> options;
    Value angle;
    std::vector<double> frames;  // of the row sprite, row by row: caps, then the middle
    double firstTop;
  };
  // Each row draws its left cap, right cap and middle. The first row counts from frame 4, the last
  // from 8 and those between from 0; the right cap adds 3, the middle 1, or 2 when highlighted.
  // Row 1 of two thus gives 8, 11, 10, and a single row counts as a first row.
  const Case cases[] = {
      {{"one"}, {}, {4, 7, 5}, 139},
      {{"one", "two"}, {}, {4, 7, 5, 8, 11, 10}, 139},
      {{"a", "b", "c"}, {}, {4, 7, 5, 0, 3, 1, 8, 11, 9}, 139},
      {{"a", "b", "c"}, 90, {4, 7, 5, 0, 3, 1, 8, 11, 9}, 100 - 3 * 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.size());
    // 9 lies past the end of the other lists, so none of their rows is highlighted; the pointer at
    // (900, 900) is kept away for the same reason.
    menu_->dropdownSelection = c.options.size() == 2 ? 1 : 9;  // row 1 of two is highlighted
    Call call{true, true, 0};
    call.options = c.options;
    call.arrowAngle = c.angle;
    run(call, [] { mouse(900, 900); });
    EXPECT_EQ(framesOf(226), c.frames);
    ASSERT_FALSE(drawsOf(226).empty());
    EXPECT_EQ(drawsOf(226)[0].y, c.firstTop);
    // The last piece drawn belongs to the last row: three rows opening below end at 139 + 64 =
    // 203.
    EXPECT_EQ(drawsOf(226).back().y, c.firstTop + 32 * double(c.options.size() - 1));
    // The arrow points the other way while open.
    ASSERT_EQ(drawsOf(606).size(), 1u);
    EXPECT_EQ(drawsOf(606)[0].rotation, c.angle.isUndefined() ? 90 : 270);
  }
  run({false, false, 0}, [] { mouse(900, 900); });
  EXPECT_EQ(drawsOf(606)[0].rotation, 270);
  EXPECT_TRUE(drawsOf(226).empty());
}

TEST_F(Dropdown, TheHighlightedRowAndTheWidth) {
  Call call{true, true, 0};
  call.options = {"a", std::string(60, 'w')};
  menu_->usingMouse = true;
  menu_->dropdownSelection = 5;
  run(call, [] { mouse(150, rowY(1)); });
  EXPECT_EQ(menu_->dropdownSelection, 1);  // the pointer moves the highlight in mouse mode
  // The list grows to its longest text plus the padding of 10 on both sides, though the box itself
  // is 200 wide.
  const double wide = gm::string_width(std::string(60, 'w')) + 20;
  ASSERT_GT(wide, 200);
  const auto rows = drawsOf(226);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1].x, 100 + wide - 8);  // the right cap
  // Two caps of 8 are taken off the width, and the middle piece is scaled to fill the rest.
  EXPECT_EQ(rows[5].xscale, wide - 16);  // the highlighted middle, stretched
  EXPECT_EQ(rows[5].frame, 10);
  // The bar over the highlighted row, on its centre.
  const auto bar = drawsOf(368);
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_EQ(bar[0].x, 105);
  EXPECT_EQ(bar[0].y, 139 + 32 + 16);
  EXPECT_EQ(bar[2].xscale, wide - 16 - 10);
  // In keyboard mode a resting pointer highlights its row too but moves nothing.
  menu_->usingMouse = false;
  menu_->dropdownSelection = 0;
  run(call, [] { mouse(150, rowY(1)); });
  EXPECT_EQ(menu_->dropdownSelection, 0);
  // Both rows show the highlighted middle: row 0 through dropdownSelection (6) and row 1 through
  // the pointer (10).
  EXPECT_EQ(framesOf(226), (std::vector<double>{4, 7, 6, 8, 11, 10}));
}

TEST_F(Dropdown, TheMessageLookInsideAMenuMessage) {
  createMenuMessage();
  objMenuMessage* message = gm::instance_find<objMenuMessage>(0);
  ASSERT_NE(message, nullptr);
  // The look depends on the current instance, so the call has to run inside with; run would draw
  // for menu_ instead.
  gm::with(*message, [&](gm::Instance&) {
    drawn_.clear();
    drawDropdown(*message, 100, 100, 200, 10, true, true, {"a", "b"}, 0);
  });
  EXPECT_EQ(framesOf(770), (std::vector<double>{0, 2, 1}));
  EXPECT_EQ(framesOf(185).size(), 6u);
  // Rows start on the box's last pixel line: 100 + 30 - 1 = 129, as 139 follows from the menu
  // look's 40.
  EXPECT_EQ(drawsOf(185)[0].y, 129);  // the message box is 30 high
  EXPECT_TRUE(drawsOf(772).empty() && drawsOf(746).empty() && drawsOf(368).empty() && drawsOf(226).empty());
  EXPECT_EQ(drawsOf(937).size(), 1u);
}

TEST_F(Dropdown, DrawStateAndBadOptions) {
  // Unusual values, so that a draw setting the dropdown changes and fails to put back shows up in
  // the checks below.
  gm::draw_set_colour(gm::make_colour_rgb(1, 2, 3));
  gm::draw_set_alpha(0.4);
  gm::draw_set_halign(gm::fa_right);
  gm::draw_set_valign(gm::fa_bottom);
  Call call{true, true, 5};  // past the end of the options
  const DropdownResult r = run(call, [] { key(gm::vk_down); });
  EXPECT_EQ(r.selectedOption, 5);
  EXPECT_EQ(gm::draw_get_colour(), gm::make_colour_rgb(1, 2, 3));
  EXPECT_DOUBLE_EQ(gm::draw_get_alpha(), 0.4);
  EXPECT_EQ(gm::draw_get_halign(), gm::fa_right);
  EXPECT_EQ(gm::draw_get_valign(), gm::fa_bottom);
  call.options.clear();
  call.selectedOption = 0;
  menu_->dropdownSelection = 0;
  // With no rows, moving down has no row to wrap to, so the highlight must stay at 0.
  run(call, [] { key(gm::vk_down); });  // nothing to read, nothing to move to
  EXPECT_EQ(menu_->dropdownSelection, 0);
  // Disabled: the other box and the other arrow-button image.
  Call disabled{false, false, 0, {}, true};
  run(disabled);
  EXPECT_EQ(framesOf(817).size(), 3u);
  EXPECT_EQ(framesOf(746), std::vector<double>{1});
}

}  // namespace
}  // namespace morvick
