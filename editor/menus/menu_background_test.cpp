#include <gtest/gtest.h>

#include <vector>

#include "editor/menus/menu_test_support.h"

namespace morvick {
namespace {

// The fixture's layer 0 is 300 pixels high, the others 360; car strip 0 is
// 400 wide.
class MenuBackground : public testsupport::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    open();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      drawn_.clear();
      menu_->menuDrawBackground();
    }
  }
  // The sprites drawn, one entry per run of draws of the same sprite.
  std::vector<double> order() const {
    std::vector<double> runs;
    for (const auto& p : drawn_)
      if (runs.empty() || runs.back() != p.index) runs.push_back(p.index);
    return runs;
  }
};

TEST_F(MenuBackground, TheFirstFrame) {
  step();
  const objMainMenu& m = *menu_;
  EXPECT_EQ(m.bgY[0], 2);
  EXPECT_EQ(m.bgY[1], 1.25);
  EXPECT_NEAR(m.bgY[2], -399.925, 1e-9);
  EXPECT_NEAR(m.bgY[3], -199.9825, 1e-9);
  EXPECT_EQ(m.bgY[4], -300);
  EXPECT_EQ(m.carX[0], 3);
  EXPECT_EQ(m.carX[1], -3);
  EXPECT_EQ(order(), (std::vector<double>{793, 791, 840, 839, 842, 789, 837, 836, 788, 834, 832, 787}));
  // Layer 0: three copies, its tile height apart, at twice the sprite's size.
  const auto front = drawsOf(787);
  ASSERT_EQ(front.size(), 3u);
  EXPECT_EQ(std::vector<double>({front[0].y, front[1].y, front[2].y}),
            std::vector<double>({2 - 600, 2, 602}));
  EXPECT_EQ(front[0].xscale, 2);
  // Strip 0 starts one width left of its offset and repeats to the view's edge.
  const auto strip = drawsOf(834);
  ASSERT_EQ(strip.size(), 5u);
  EXPECT_EQ(strip[0].x, 3 - 400);
  EXPECT_EQ(strip[4].x, 1203);
  EXPECT_EQ(strip[0].y, 720 - 65);
  EXPECT_EQ(strip[0].xscale, 1);
  // Strip 1 starts at its offset itself and repeats at strip 0's width.
  const auto second = drawsOf(832);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second[0].x, -3);
  EXPECT_EQ(second[1].x, 397);
}

TEST_F(MenuBackground, LayersWrapAndStop) {
  step(301);
  EXPECT_EQ(menu_->bgY[0], 2);  // 602 less the wrap height of 600
  step(2858 - 301);
  EXPECT_EQ(menu_->bgY[3], -150);
  step(3333 - 2858);
  EXPECT_LT(menu_->bgY[2], -150);
  step();
  EXPECT_EQ(menu_->bgY[2], -150);
  step(100);
  EXPECT_EQ(menu_->bgY[2], -150);
  EXPECT_EQ(menu_->bgY[4], -300);
}

TEST_F(MenuBackground, TheSecondStripWrapsAtTheFirstStripsWidth) {
  step(166);
  EXPECT_EQ(menu_->carX[1], -498);
  step();
  EXPECT_EQ(menu_->carX[1], -101);  // below -500, raised by 400
  EXPECT_EQ(drawsOf(832)[0].x, -101);
}

TEST_F(MenuBackground, TheLargerResolutionScalesEverything) {
  editorSettings.selectedResolution = 1;
  builderView.builderViewWidth = 1920;
  builderView.builderViewHeight = 1080;
  step();
  EXPECT_EQ(drawsOf(787)[1].y, 2 * 1.5);
  EXPECT_EQ(drawsOf(787)[1].xscale, 3);
  EXPECT_EQ(drawsOf(834)[0].xscale, 1.5);
  EXPECT_EQ(drawsOf(834)[0].y, 1080 - 65 * 1.5);
  EXPECT_EQ(drawsOf(834)[0].x, (3 - 400) * 1.5);
  EXPECT_EQ(drawsOf(834)[1].x, 3 * 1.5);  // the copies touch
}

// The builder leaves the view where it was, up to its margin left of the
// chunk; the menu room keeps that view.
TEST_F(MenuBackground, StripsCoverTheViewLeftWhereTheBuilderWas) {
  struct ViewGuard {
    double x = builderView.viewX, y = builderView.viewY;
    ~ViewGuard() { builderView.viewX = x, builderView.viewY = y; }
  } guard;
  builderView.viewX = -128;
  builderView.viewY = -40;
  for (int frame = 0; frame < 300; ++frame) {
    step();
    for (double strip : {834, 832, 837, 836, 840, 839, 842}) {
      const auto copies = drawsOf(strip);
      ASSERT_FALSE(copies.empty()) << strip;
      EXPECT_LE(copies.front().x, builderView.viewX) << "strip " << strip << ", frame " << frame;
      // The second strip of a pair repeats at its partner's width, with gaps.
      if (strip == 832 || strip == 836 || strip == 839) continue;
      const double last = copies.back().x + gm::sprite_get_width(strip);
      EXPECT_GE(last, builderView.viewX + builderView.builderViewWidth)
          << "strip " << strip << ", frame " << frame;
    }
    if (HasFailure()) break;
  }
}

TEST_F(MenuBackground, FewerThanThreeStripsDrawNoStrip) {
  objMainMenu& m = *menu_;
  m.carSprite.resize(2);
  m.carX.resize(2);
  m.carXSpeed.resize(2);
  m.carY.resize(2);
  step();
  EXPECT_EQ(order(), (std::vector<double>{793, 791, 789, 788, 787}));
}

}  // namespace
}  // namespace morvick
