/*
 * Checks what the tutorial's draw event puts on screen and how a click on the checkmark, which is
 * handled inside that event, moves the phase. Some tests set the tutorial's fields by hand, render
 * a single draw event to a surface and read back its pixels or the pictures and texts that
 * observers caught. Others let the runner play whole frames, where the order of step and draw
 * events matters. The view is set up after the tutorial is entered, and the camera moves along
 * with its corner so that mouse positions still fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/catalogue.h"
#include "editor/text/translations.h"
#include "editor/tutorial/obj_tutorial.h"
#include "editor/tutorial/tutorial_steps.h"
#include "editor/tutorial/tutorial_test_support.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"
#include "platform/raster/color.h"

namespace morvick {
namespace {

using testsupport::dialogStep;
using testsupport::taskStep;

constexpr int kW = 320, kH = 240;

class TutorialDraw : public testsupport::TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    // The stand-in data's sprite sizes and origins.
    std::filesystem::create_directories(program_ / "Sprites");
    std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt",
                               program_ / "Sprites" / "sprites.txt");
    // Loaded sprite data is dropped after the copy, so that sizes and origins are looked up in the
    // new sprites.txt.
    gm::sprites::reset();
  }
  void TearDown() override {
    // A failed ASSERT leaves a test early, possibly with an observer still set whose captured
    // locals are gone, so both are removed here as well.
    gm::graphics::setDrawObserver({});
    gm::graphics::setTextObserver({});
    TutorialFixture::TearDown();
  }
  objTutorial& enter(std::vector<gm::Value> steps) {
    objTutorial& t = enterTutorial(std::move(steps));
    // Set after entering, so that the test's view wins over any set up on the way in. At zoom 1 a
    // builder pixel is one screen pixel.
    builderView.viewX = builderView.viewY = 0;
    builderView.builderViewZoom = 1;
    builderView.builderViewWidth = kW;
    builderView.builderViewHeight = kH;
    return t;
  }
  // The tutorial's draw event alone, over the background (white unless
  // given), on a surface one pixel larger than the view each way.
  raster::Image render(objTutorial& t, double background = gm::c_white) {
    // The surface starts at (0, 0) while the drawing starts at the view's corner, so the corner is
    // added to the size. A corner of (7, 5) gives 328 by 246, with the last column and row just
    // beyond the view.
    const double surface = gm::surface_create(builderView.viewX + kW + 1, builderView.viewY + kH + 1);
    gm::surface_set_target(surface);
    gm::draw_clear(background);
    gm::with(t, [&](gm::Instance&) { t.draw(); });
    gm::surface_reset_target();
    raster::Image image = gm::graphics::surface(surface)->image;
    gm::surface_free(surface);
    return image;
  }
  // Packs the channels as 0xRRGGBB, so expected values read as usual hex colours; GameMaker's own
  // colour numbers keep red in the low byte.
  static std::uint32_t rgb(const raster::Image& image, int x, int y) {
    const auto p = image.at(x, y);
    return (std::uint32_t{raster::red(p)} << 16) | (std::uint32_t{raster::green(p)} << 8) | raster::blue(p);
  }
  // The sprites drawn, in order.
  std::vector<gm::graphics::DrawnPicture> pictures(objTutorial& t) {
    // This runs a real draw event, so besides collecting the pictures it lets a press under the
    // mouse take effect. Surfaces drawn as pictures are left out.
    std::vector<gm::graphics::DrawnPicture> out;
    gm::graphics::setDrawObserver([&](const gm::graphics::DrawnPicture& p) {
      if (!p.surface) out.push_back(p);
    });
    render(t);
    gm::graphics::setDrawObserver({});
    return out;
  }
  // Moves the view's corner, and the camera with it, as the builder does.
  static void moveView(double x, double y) {
    builderView.viewX = x;
    builderView.viewY = y;
    gm::camera_set_view_pos(builderView.camera, x, y);
  }
  // The mouse at a pixel of the view.
  static void pointAt(double x, double y, bool press) {
    // Opens a new input frame first, so that a press given here is new for the draw that follows.
    gm::input::newFrame();
    gm::input::mouseMove(x, y);
    if (press) gm::input::mouseButton(gm::mb_left, true);
    gm::input::updateMouse();
  }
};

TEST_F(TutorialDraw, TheTextBoxIsABandOfTheViewWithTheTypedText) {
  struct Case {
    const char* name;
    bool task, atTop, mouseOnBand;
    std::uint32_t band;  // black over white at 0.8, or at 0.5 under the mouse
    double textAlpha;
    int vx, vy;  // the view's corner
  };
  // Black at 0.8 over white leaves 0.2 of 255, which is 51 or 0x33; at 0.5 it is about 0x80. The
  // first case puts the mouse on a dialog's band to show that a dialog's box does not react.
  const Case cases[] = {
      {"dialog at the bottom", false, false, true, 0x333333, 1, 0, 0},
      {"dialog at the top", false, true, false, 0x333333, 1, 0, 0},
      {"task under the mouse", true, false, true, 0x808080, 0.5, 0, 0},
      {"task, mouse away", true, false, false, 0x333333, 1, 0, 0},
      {"dialog at the top, view moved", false, true, false, 0x333333, 1, 7, 5},
      {"task under the mouse, view moved", true, false, true, 0x808080, 0.5, 7, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm::Value s = c.task ? taskStep() : dialogStep();
    s.setMember("text", "Hello there");
    if (c.atTop) s.setMember("atTop", true);
    objTutorial& t = enter({s});
    moveView(c.vx, c.vy);
    t.currentTextLength = 5;
    // In the view's own pixels.
    const int top = c.atTop ? 0 : kH - 150, bottom = top + 149;
    // The mouse goes on the band's last row, which still counts as inside, or well away from it:
    // row 200 lies below a top band of rows 0 to 149, row 20 above a bottom band of rows 90 to
    // 239.
    pointAt(100, c.mouseOnBand ? bottom : (c.atTop ? 200 : 20), false);
    std::vector<gm::graphics::DrawnText> texts;
    gm::graphics::setTextObserver([&](const gm::graphics::DrawnText& d) { texts.push_back(d); });
    const raster::Image image = render(t);
    gm::graphics::setTextObserver({});
    const auto at = [&](int x, int y) { return rgb(image, c.vx + x, c.vy + y); };
    for (int x : {0, kW - 1}) {
      // The band is grey, so its blue channel stands for all three. The tolerance of 1 allows for
      // rounding, as half of 255 is not whole.
      EXPECT_NEAR(double(at(x, top) & 0xFF), double(c.band & 0xFF), 1) << x;
      EXPECT_NEAR(double(at(x, bottom) & 0xFF), double(c.band & 0xFF), 1) << x;
    }
    EXPECT_EQ(at(kW, top + 5), 0xFFFFFFu);  // the band ends with the view
    if (c.vx > 0) {
      EXPECT_EQ(at(-1, top + 5), 0xFFFFFFu);
    }
    EXPECT_EQ(at(5, c.atTop ? bottom + 1 : top - 1), 0xFFFFFFu);
    if (c.atTop && c.vy > 0) {
      EXPECT_EQ(at(5, -1), 0xFFFFFFu);
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "Hello");
    EXPECT_EQ(texts.back().x, c.vx + 10);
    EXPECT_EQ(texts.back().y, c.vy + top + 10);
    EXPECT_DOUBLE_EQ(texts.back().alpha, c.textAlpha);
  }
}

TEST_F(TutorialDraw, TheArrowBobsBackAgainstItsDirection) {
  struct Case {
    double angle, x, y;
  };
  // At 45 degrees the offset of 6 splits into about 4.24 each way. Screen y grows downwards, so
  // backing away from up and right means a smaller x and a larger y.
  const double d45 = 6 * std::cos(M_PI / 4);
  const Case cases[] = {
      {0, 94, 50}, {90, 100, 56}, {180, 106, 50}, {270, 100, 44}, {45, 100 - d45, 50 + d45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    gm::Value s = dialogStep();
    s.setMember("arrow", true);
    s.setMember("arrowX", 100);
    s.setMember("arrowY", 50);
    s.setMember("arrowAngle", c.angle);
    s.setMember("arrowCondition",
                gm::Value::method(s, [](gm::Value&, std::span<gm::Value>) { return true; }));
    objTutorial& t = enter({s});
    t.arrowOffset = 6;
    builderView.viewX = 1000;
    builderView.viewY = 2000;
    bool found = false;
    for (const auto& p : pictures(t))
      if (p.index == 918) {
        found = true;
        EXPECT_NEAR(p.x, 1000 + c.x, 1e-9);
        EXPECT_NEAR(p.y, 2000 + c.y, 1e-9);
        EXPECT_EQ(p.rotation, c.angle);
      }
    EXPECT_TRUE(found);
  }
  // Several arrows: the condition picks one, or none when negative; the
  // positions may be methods.
  for (double pick : {-1.0, 1.0}) {
    SCOPED_TRACE(pick);
    gm::Value s = dialogStep();
    s.setMember("arrow", true);
    s.setMember("arrowsUseFunctions", true);
    const auto at = [&s](double v) {
      return gm::Value::method(s, [v](gm::Value&, std::span<gm::Value>) { return gm::Value(v); });
    };
    s.setMember("arrowX", gm::Value::array({at(10), at(20)}));
    s.setMember("arrowY", gm::Value::array({at(30), at(40)}));
    s.setMember("arrowAngle", gm::Value::array({0, 90}));
    s.setMember("arrowCondition",
                gm::Value::method(s, [pick](gm::Value&, std::span<gm::Value>) { return gm::Value(pick); }));
    objTutorial& t = enter({s});
    t.arrowOffset = 6;
    std::vector<gm::graphics::DrawnPicture> arrows;
    for (const auto& p : pictures(t))
      if (p.index == 918) arrows.push_back(p);
    if (pick < 0) {
      EXPECT_TRUE(arrows.empty());
      continue;
    }
    ASSERT_EQ(arrows.size(), 1u);
    // Index 1 picks (20, 40) at angle 90; the arrow points up, so the offset of 6 pushes it down
    // to y 46.
    EXPECT_EQ(arrows[0].x, 20);
    EXPECT_EQ(arrows[0].y, 46);
    EXPECT_EQ(arrows[0].rotation, 90);
  }
}

TEST_F(TutorialDraw, HintCellsRiseFromTheirRowButNotUnderThePreview) {
  constexpr std::uint32_t kGreen = 0x18A918, kWhite = 0xFFFFFF;
  // Cells by their lower-left corner; a cell's centre is 8 right of and 8
  // above it. The preview covers [100, 200) x [10, 80); the band starts at row 90.
  struct Cell {
    const char* name;
    double x, y;
    bool drawn;
  };
  // The preview's far edges are not part of it. For instance 92 + 8 is 100 and 18 - 8 is 10, right
  // on its top left corner and so covered, while 192 + 8 is 200, its right edge, and that cell is
  // drawn.
  const Cell cells[] = {
      {"apart", 32, 48, true},
      {"centre on the preview's top left", 92, 18, false},
      {"centre just inside its far corner", 191, 87, false},
      {"centre on its right edge", 192, 48, true},
      {"centre on its bottom edge", 142, 88, true},
  };
  gm::Value s = dialogStep();
  s.setMember("showPlacementHintCondition",
              gm::Value::method(s, [](gm::Value&, std::span<gm::Value>) { return true; }));
  std::vector<gm::Value> positions;
  for (const Cell& c : cells) positions.push_back(gm::Value::array({c.x, c.y}));
  s.setMember("placementHintPositions", gm::Value::array(std::move(positions)));
  objTutorial& t = enter({s});
  // Full alpha keeps the green unmixed, so pixels can be compared exactly.
  t.placementHintAlpha = 1;
  builder_->selectedAssetLeft = 100;
  builder_->selectedAssetRight = 200;
  builder_->selectedAssetTop = 10;
  builder_->selectedAssetBottom = 80;
  const raster::Image image = render(t);
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.name);
    const int sx = int(getXInBuilderSurface(c.x)), sy = int(getYInBuilderSurface(c.y));
    EXPECT_EQ(rgb(image, sx + 8, sy - 8), c.drawn ? kGreen : kWhite);
  }
  // A cell's edges: 16 columns from its x, rows from 17 above its y down to y.
  const int sx = int(getXInBuilderSurface(32)), sy = int(getYInBuilderSurface(48));
  // The cell's corner pixels must be green, and one step past each side must be white: dy -17 is
  // the top row, dy -18 is outside.
  for (auto [dx, dy] : {std::pair{0, 0}, {15, 0}, {0, -17}, {15, -17}})
    EXPECT_EQ(rgb(image, sx + dx, sy + dy), kGreen);
  for (auto [dx, dy] : {std::pair{-1, -8}, {16, -8}, {8, 1}, {8, -18}})
    EXPECT_EQ(rgb(image, sx + dx, sy + dy), kWhite);
}

TEST_F(TutorialDraw, OnlyTheSpeakerShowsAndTheRightOneFacesLeft) {
  gm::Value right = dialogStep();
  right.setMember("sprite", 950);
  right.setMember("onRight", true);
  objTutorial& t = enter({right, dialogStep()});
  moveView(30, 20);
  t.currentCharacterSprites.setMember("left", 505);
  t.currentCharacterSprites.setMember("right", 950);
  std::vector<gm::graphics::DrawnPicture> drawn = pictures(t);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].index, 950);
  EXPECT_EQ(drawn[0].x, 30 + kW - 1 + 100);
  EXPECT_EQ(drawn[0].y, 20 + kH + 300);
  EXPECT_EQ(drawn[0].xscale, -1);
  // The phase is set by hand, without beginning the step, so currentCharacterSprites stays as
  // filled above.
  t.phase = 1;
  drawn = pictures(t);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].index, 505);
  EXPECT_EQ(drawn[0].x, 30 - 150);
  EXPECT_EQ(drawn[0].y, 20 + kH + 300);
  EXPECT_EQ(drawn[0].xscale, 1);
  t.currentCharacterSprites.setMember("left", -4);
  EXPECT_TRUE(pictures(t).empty());
}

// At the smallest window each speaker's portrait, placed by its picture's
// origin, stands on the view's bottom edge in its own corner, wholly inside
// the view, and rises above the text box, so that the person speaking shows
// beside the words.
TEST_F(TutorialDraw, EachSpeakerStandsInItsCornerAboveTheTextBox) {
  // The pictures themselves are needed here because pixels are counted below; sizes and origins
  // alone would not do.
  for (const char* file : {"505.png", "950.png"})
    std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / file,
                               program_ / "Sprites" / file);
  gm::sprites::reset();
  using tutorial_steps::kFirstSpeaker, tutorial_steps::kSecondSpeaker;
  constexpr int kViewW = 1280, kViewH = 720;
  gm::Value right = dialogStep();
  right.setMember("sprite", kSecondSpeaker);
  right.setMember("onRight", true);
  objTutorial& t = enter({dialogStep(), right});
  builderView.builderViewWidth = kViewW;
  builderView.builderViewHeight = kViewH;
  t.currentCharacterSprites.setMember("left", kFirstSpeaker);
  t.currentCharacterSprites.setMember("right", kSecondSpeaker);
  // Draws the speaker without the text box and the flash, so that a pixel that is not white
  // belongs to the portrait.
  const auto draw = [&t] { gm::with(t, [&](gm::Instance&) { t.tutorialDrawDialog(); }); };
  for (double phase : {0, 1}) {
    SCOPED_TRACE(phase == 0 ? "left" : "right");
    t.phase = phase;
    std::vector<gm::graphics::DrawnPicture> drawn;
    gm::graphics::setDrawObserver([&](const gm::graphics::DrawnPicture& p) { drawn.push_back(p); });
    const double surface = gm::surface_create(kViewW, kViewH);
    gm::surface_set_target(surface);
    gm::draw_clear(gm::c_white);
    draw();
    gm::surface_reset_target();
    const raster::Image image = gm::graphics::surface(surface)->image;
    gm::surface_free(surface);
    gm::graphics::setDrawObserver({});
    ASSERT_EQ(drawn.size(), 1u);
    const gm::graphics::DrawnPicture& p = drawn[0];
    // a is the side where the picture's left column lands. With an x scale of -1 that is the right
    // side on screen and b falls to its left, so the two are sorted below.
    const double a = p.x - gm::sprite_get_xoffset(p.index) * p.xscale,
                 b = a + gm::sprite_get_width(p.index) * p.xscale;
    const double top = p.y - gm::sprite_get_yoffset(p.index), bottom = top + gm::sprite_get_height(p.index);
    const double left = std::min(a, b), right = std::max(a, b);
    EXPECT_GE(left, 0);
    EXPECT_LE(right, kViewW);
    EXPECT_GE(top, 0);
    EXPECT_EQ(bottom, kViewH) << "the portrait does not stand on the view's bottom edge";
    // Each speaker keeps to the outer third of the view: up to about 426 on the left, from about
    // 853 on the right.
    if (phase == 0) {
      EXPECT_LE(right, kViewW / 3.0);
    } else {
      EXPECT_GE(left, kViewW * 2 / 3.0);
    }
    // Above the text box, the head and the shoulders show.
    const int boxTop = int(kViewH - t.dialogBoxHeight);
    ASSERT_LT(top, boxTop - 40) << "the portrait hides behind the text box";
    // Counts the portrait's pixels over the part of its rectangle above the box, clipped to the
    // view. More than an eighth must be filled, so a picture that is nearly empty up there fails.
    int shown = 0, all = 0;
    for (int y = std::max(0, int(top)); y < boxTop; ++y)
      for (int x = std::max(0, int(left)); x < std::min(kViewW, int(right)); ++x) {
        ++all;
        shown += rgb(image, x, y) != 0xFFFFFFu;
      }
    EXPECT_GT(shown, all / 8);
  }
}

TEST_F(TutorialDraw, TheFlashCoversTheViewToItsFarCornerAndTheDrawStateIsKept) {
  objTutorial& t = enter({dialogStep()});
  t.clearChunkAlpha = 1;
  // A colour and alpha that the draw event does not use itself, so that leaving its own values
  // behind would show at the end.
  gm::draw_set_colour(gm::make_colour_rgb(200, 10, 10));
  gm::draw_set_alpha(0.7);
  // Over black, so that only the flash can make the last column and row white.
  const raster::Image image = render(t, gm::c_black);
  // Column 320 and row 240 lie one past the view of 320 by 240, because the flash's far corner is
  // not reduced by 1.
  for (int y : {0, kH / 2, kH - 1, kH}) EXPECT_EQ(rgb(image, kW, y), 0xFFFFFFu) << y;
  for (int x : {0, kW / 2, kW - 1}) EXPECT_EQ(rgb(image, x, kH), 0xFFFFFFu) << x;
  EXPECT_EQ(rgb(image, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(rgb(image, 0, kH - 1), 0xFFFFFFu);  // over the band too
  EXPECT_EQ(gm::draw_get_colour(), gm::make_colour_rgb(200, 10, 10));
  EXPECT_DOUBLE_EQ(gm::draw_get_alpha(), 0.7);
}

TEST_F(TutorialDraw, TheCheckmarkIsClickedInsideItsRectangleOnlyWhenTheTaskIsDone) {
  const double w = gm::sprite_get_width(99), h = gm::sprite_get_height(99), y0 = gm::sprite_get_yoffset(99);
  ASSERT_EQ(gm::sprite_get_number(99), 2);
  // With an x origin of 0 the mark's x is also its left edge, which the rectangle below relies on.
  ASSERT_EQ(gm::sprite_get_xoffset(99), 0);
  struct Case {
    const char* name;
    double offset;
    bool done;
    double dx, dy;  // from the rectangle's top left
    bool over;
  };
  // The rectangle is inclusive, so w - 1 and h - 1 still hit while w and h miss. At an offset of 7
  // the mark is still sliding and can be clicked already; at 0 it is neither drawn nor clickable.
  const Case cases[] = {
      {"last column and row", w + 5, true, w - 1, h - 1, true},
      {"one column beyond", w + 5, true, w, h - 1, false},
      {"one row beyond", w + 5, true, 0, h, false},
      {"while sliding in", 7, true, 0, 0, true},
      {"not done", w + 5, false, 1, 1, false},
      {"hidden", 0, true, 0, 0, false},
  };
  for (const Case& c : cases)
    for (const auto& [vx, vy] : {std::pair{0, 0}, {30, 21}}) {
      SCOPED_TRACE(c.name + std::string(vx > 0 ? ", view moved" : ""));
      objTutorial& t = enter({taskStep(), taskStep()});
      moveView(vx, vy);
      t.checkmarkXOffset = c.offset;
      t.completedTask = c.done;
      // In the view's own pixels.
      const double x = kW - c.offset, top = std::round(kH / 2.0) - y0;
      pointAt(x + c.dx, top + c.dy, true);
      std::vector<gm::graphics::DrawnPicture> marks;
      // The click happens inside this call, as the draw event itself checks the mouse; onCheckMark
      // and the phase are read after it.
      for (const auto& p : pictures(t))
        if (p.index == 99) marks.push_back(p);
      EXPECT_EQ(marks.size(), c.offset > 0 ? (c.over ? 2u : 1u) : 0u);
      if (!marks.empty()) {
        EXPECT_EQ(marks[0].x, vx + x);
        EXPECT_EQ(marks[0].y, std::round(vy + kH / 2.0));
      }
      if (c.over) {
        EXPECT_EQ(marks[1].frame, 1);
        EXPECT_DOUBLE_EQ(marks[1].alpha, 0.3);
      }
      EXPECT_EQ(t.onCheckMark, c.over);
      EXPECT_EQ(t.phase, c.over ? 1 : 0);
    }
}

TEST_F(TutorialDraw, ACheckmarkClickMovesByTheTasksAmountAndTheNextStepBeginsOnTwoFrames) {
  // From phase 0 this leads to phase 2, so the step logged as 1 is never begun.
  gm::Value skipping = taskStep(true);
  skipping.setMember("forwardPhases", 2);
  objTutorial& t = enterTutorial({skipping, logged(dialogStep(), 1), logged(dialogStep(), 2)});
  runner_->step(20);  // fully in
  ASSERT_GT(t.checkmarkXOffset, 0);
  runner_->mouseMove(builderView.builderViewWidth - t.checkmarkXOffset + 2,
                     std::round(builderView.builderViewHeight / 2));
  runner_->mouseDown(gm::mb_left);
  ASSERT_TRUE(runner_->step()) << runner_->error();
  const long f = runner_->frame();
  EXPECT_EQ(t.phase, 2);
  runner_->mouseUp(gm::mb_left);
  runner_->step(3);
  // The click comes after the step event: the new step begins on two frames.
  EXPECT_EQ(log, (std::vector<std::string>{"2@" + std::to_string(f + 1), "2@" + std::to_string(f + 2)}));
  EXPECT_EQ(t.phase, 2);
}

TEST_F(TutorialDraw, AfterAHoverOnTheCheckmarkThePressIsNotTheBuildersToo) {
  // Once fully in, the mark stands its own width plus 5 from the view's right edge.
  const double in = gm::sprite_get_width(99) + 5;
  for (const bool done : {true, false}) {
    SCOPED_TRACE(done ? "on the checkmark" : "no checkmark there");
    objTutorial& t = enterTutorial({taskStep(done), taskStep()});
    // Sprite 505 is drawn only by the builder's preview of the selected asset.
    testsupport::TestRecord enemy(2, 900, {{"sprite", 505}});
    enemy.select();
    builder_->brushEnabled = false;
    // Placing is allowed, so that without a checkmark the press gets an answer from the builder
    // and the two cases differ.
    builder_->tutorialCanPlace = true;
    runner_->step(20);  // fully in when done
    if (done) {
      ASSERT_DOUBLE_EQ(t.checkmarkXOffset, in);
    }
    runner_->mouseMove(builderView.builderViewWidth - in + 2, std::round(builderView.builderViewHeight / 2));
    ASSERT_TRUE(runner_->step()) << runner_->error();  // the hover
    EXPECT_EQ(t.onCheckMark, done);
    gm::audio::clearRecord();
    int previews = 0;
    gm::graphics::setDrawObserver([&previews](const gm::graphics::DrawnPicture& p) {
      if (!p.surface && p.index == 505) ++previews;
    });
    runner_->mouseDown(gm::mb_left);
    ASSERT_TRUE(runner_->step()) << runner_->error();
    gm::graphics::setDrawObserver({});
    // The builder answers a press with the placing or the refusing sound.
    std::vector<std::string> answers;
    // The @ belongs to the prefix and keeps 7@ from matching a sound such as 70; matching at the
    // start keeps it from matching inside 27@.
    for (const std::string& p : played())
      if (p.rfind("27@", 0) == 0 || p.rfind("7@", 0) == 0) answers.push_back(p);
    EXPECT_EQ(answers.empty(), done);
    EXPECT_EQ(previews == 0, done);
    EXPECT_EQ(t.phase, done ? 1 : 0);
    runner_->mouseUp(gm::mb_left);
    runner_->step();
  }
}

TEST_F(TutorialDraw, AHeldButtonDoesNotEndTheNextTask) {
  // Both tasks are complete from the start, so a repeated press would have a second checkmark to
  // hit.
  objTutorial& t = enterTutorial({taskStep(true), taskStep(true), dialogStep()});
  runner_->step(20);  // fully in
  const double x = builderView.viewX + builderView.builderViewWidth - t.checkmarkXOffset + 2;
  const double y = std::round(builderView.viewY + builderView.builderViewHeight / 2);
  runner_->mouseMove(x - builderView.viewX, y - builderView.viewY);
  runner_->mouseDown(gm::mb_left);
  runner_->step();
  EXPECT_EQ(t.phase, 1);
  // More than the 20 frames a checkmark is given to come in, with the mouse still on its place and
  // the button down.
  runner_->step(30);
  EXPECT_EQ(t.phase, 1);
}

}  // namespace
}  // namespace morvick
