// Shift-rectangle drawing in a headless builder: the gate, both ways to
// start, the 8-pixel threshold, the release and a gesture kept pending.
#include "editor/builder/shift_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "editor/builder/builder_frame.h"
#include "editor/builder/builder_test_support.h"
#include "editor/builder/placed_object.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/input.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using Cells = std::set<std::pair<double, double>>;

std::vector<bool> cursorMayDraw;

class ShiftDrawing : public testsupport::BuilderFixture {
 protected:
  void SetUp() override {
    BuilderFixture::SetUp();
    cursorMayDraw.clear();
    // The cursor only reports whether it may draw, so that only the rectangle places.
    builderFrame.builderDrawSelectedAsset = [] {
      objBuilderGlobal* b = builder();
      cursorMayDraw.push_back(b->canDrawSelectedAsset);
      b->canDrawSelectedAsset = true;
    };
    gm::Runner& runner = enterBuilder();
    builderView.builderViewZoom = 1;  // window, room and chunk pixels agree
    initCamera(1280, 720, false);
    builderView.viewX = builderView.viewY = 0;
    builder_->hideStartEndAreas = true;
    runner.step();
    gm::audio::clearRecord();
    cursorMayDraw.clear();
  }
  void TearDown() override {
    builderFrame = builderFrameHandlers();
    BuilderFixture::TearDown();
  }
  static Cells placed() {
    Cells c;
    gm::with<objBuilderPlacedObject>([&](objBuilderPlacedObject& o) { c.emplace(o.x, o.y); });
    return c;
  }
  static Cells block(double x0, double y0, double x1, double y1) {
    Cells c;
    for (double x = x0; x <= x1; x += 16)
      for (double y = y0; y <= y1; y += 16) c.emplace(x, y);
    return c;
  }
  static int shiftSounds() {
    int n = 0;
    for (const auto& call : gm::audio::record())
      if (call.function == "audio_play_sound" && call.args[0].asReal() == 35) ++n;
    gm::audio::clearRecord();
    return n;
  }
  // The last frame's pixel, as 0xRRGGBB.
  std::uint32_t pixel(int x, int y) const {
    const gm::Pixels& p = runner_->lastFrame();
    return p.argb[static_cast<std::size_t>(y * p.width + x)] & 0xFFFFFF;
  }
  static constexpr std::uint32_t kErrorRed = 0xE33C3C;  // the builder's error colour, rgb(227, 60, 60)
};

TEST_F(ShiftDrawing, ShiftThenPressFillsTheRectangleOnRelease) {
  testsupport::TestRecord enemy(2, 900, {{"allowBrush", true}});
  enemy.select();
  gm::Runner& r = *runner_;
  r.mouseMove(410, 205);  // cell (400, 192)
  r.keyDown(gm::vk_shift);
  r.step();
  r.mouseDown(gm::mb_left);
  r.step();
  EXPECT_TRUE(builder_->shiftDrawing);
  EXPECT_EQ(builder_->shiftDrawingStartX, 400);
  EXPECT_EQ(builder_->shiftDrawingStartY, 192);
  EXPECT_EQ(builder_->shiftDrawingStartXRaw, 410);
  r.mouseMove(462, 240);  // cell (448, 240)
  r.step();
  EXPECT_TRUE(placed().empty());  // nothing until the release
  // The outline spans both cells and those between, outer edges included.
  EXPECT_EQ(pixel(401, 193), kErrorRed);
  EXPECT_EQ(pixel(463, 255), kErrorRed);
  EXPECT_NE(pixel(420, 220), kErrorRed);
  r.mouseUp(gm::mb_left);
  r.step();
  EXPECT_FALSE(builder_->shiftDrawing);
  EXPECT_EQ(placed(), block(400, 192, 448, 240));
  EXPECT_TRUE(builder_->didShiftDraw);
  EXPECT_EQ(shiftSounds(), 1);
  // Shift held: the cursor was kept from drawing in every frame.
  EXPECT_TRUE(std::none_of(cursorMayDraw.begin(), cursorMayDraw.end(), [](bool b) { return b; }));
  r.keyUp(gm::vk_shift);
  r.step();
  EXPECT_TRUE(cursorMayDraw.back());
}

TEST_F(ShiftDrawing, PressThenShiftUpAndLeftEndsWhenShiftGoes) {
  testsupport::TestRecord enemy(2, 900, {{"allowBrush", true}});
  enemy.select();
  gm::Runner& r = *runner_;
  r.mouseMove(520, 300);  // cell (512, 288)
  r.mouseDown(gm::mb_left);
  r.step();
  EXPECT_FALSE(builder_->shiftDrawing);
  r.keyDown(gm::vk_shift);  // the button already held
  r.step();
  EXPECT_TRUE(builder_->shiftDrawing);
  r.mouseMove(481, 270);  // cell (480, 256): left and up of the start
  r.step();
  r.keyUp(gm::vk_shift);  // the button stays down
  r.step();
  EXPECT_FALSE(builder_->shiftDrawing);
  EXPECT_EQ(placed(), block(480, 256, 512, 288));
  EXPECT_EQ(shiftSounds(), 1);
  r.mouseUp(gm::mb_left);
  r.step();
}

TEST_F(ShiftDrawing, BelowEightPixelsNoOutlineNoSound) {
  testsupport::TestRecord enemy(2, 900, {{"allowBrush", true}});
  enemy.select();
  gm::Runner& r = *runner_;
  r.mouseMove(412, 200);  // cell (400, 192)
  r.keyDown(gm::vk_shift);
  r.mouseDown(gm::mb_left);
  r.step();
  r.mouseMove(419, 200);  // 7 pixels on, into cell (416, 192)
  r.step();
  EXPECT_NE(pixel(401, 193), kErrorRed);
  r.mouseUp(gm::mb_left);
  r.step();
  EXPECT_EQ(placed(), block(400, 192, 416, 192));  // placed all the same
  EXPECT_FALSE(builder_->didShiftDraw);
  EXPECT_EQ(shiftSounds(), 0);
  r.keyUp(gm::vk_shift);
  r.step();
}

// Exactly eight pixels is far enough; a release that places nothing (the
// area placement leaves a single cell to a press) plays nothing and leaves
// didShiftDraw as it was.
TEST_F(ShiftDrawing, EightPixelsIsFarEnoughAndAnEmptyReleaseIsSilent) {
  testsupport::TestRecord enemy(2, 900, {{"allowBrush", true}});
  enemy.select();
  gm::Runner& r = *runner_;
  const auto gesture = [&](double x0, double y0, double x1, double y1) {
    r.mouseMove(x0, y0);
    r.keyDown(gm::vk_shift);
    r.mouseDown(gm::mb_left);
    r.step();
    r.mouseMove(x1, y1);
    r.step();
    const bool outlined = pixel(401, 193) == kErrorRed;
    r.mouseUp(gm::mb_left);
    r.step();
    r.keyUp(gm::vk_shift);
    r.step();
    return outlined;
  };
  for (bool before : {false, true}) {
    SCOPED_TRACE(before);
    builder_->didShiftDraw = before;
    EXPECT_TRUE(gesture(402, 194, 412, 194));  // ten pixels, one cell
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(builder_->didShiftDraw, before);
    EXPECT_EQ(shiftSounds(), 0);
  }
  builder_->didShiftDraw = false;
  EXPECT_TRUE(gesture(404, 200, 404, 208));  // eight pixels down, into cell (400, 208)
  EXPECT_EQ(placed(), block(400, 192, 400, 208));
  EXPECT_TRUE(builder_->didShiftDraw);
  EXPECT_EQ(shiftSounds(), 1);
}

TEST_F(ShiftDrawing, TheGateStopsEverythingAndAPendingGestureWaits) {
  platform_testing::Restore keep(builderSession.canUseEditor);
  testsupport::TestRecord enemy(2, 900, {{"allowBrush", true}});
  testsupport::TestRecord noBrush(2, 901, {});
  gm::Runner& r = *runner_;
  const auto pressAndRelease = [&] {
    r.mouseMove(410, 205);
    r.keyDown(gm::vk_shift);
    r.mouseDown(gm::mb_left);
    r.step();
    r.mouseMove(460, 240);
    r.step();
    r.mouseUp(gm::mb_left);
    r.keyUp(gm::vk_shift);
    r.step();
  };
  // The brush off, or the palette's layer off in advanced mode: not even the cursor is held back.
  noBrush.select();
  builder_->brushEnabled = false;
  pressAndRelease();
  EXPECT_FALSE(builder_->shiftDrawing);
  EXPECT_TRUE(placed().empty());
  EXPECT_TRUE(std::all_of(cursorMayDraw.begin(), cursorMayDraw.end(), [](bool b) { return b; }));
  enemy.select();
  builder_->brushEnabled = true;
  editorSettings.advancedMode = 1;
  assetCatalogue.layerEnabled.setAt(3, false);
  pressAndRelease();
  EXPECT_TRUE(placed().empty());
  EXPECT_TRUE(std::all_of(cursorMayDraw.begin(), cursorMayDraw.end(), [](bool b) { return b; }));
  // While objects are dragged no rectangle starts.
  assetCatalogue.layerEnabled.setAt(3, true);
  builder_->movingObject = true;
  pressAndRelease();
  EXPECT_TRUE(placed().empty());
  builder_->movingObject = false;
  // In basic mode the layer does not matter.
  editorSettings.advancedMode = 0;
  assetCatalogue.layerEnabled.setAt(3, false);
  pressAndRelease();
  EXPECT_EQ(placed(), block(400, 192, 448, 240));
  gm::with<objBuilderPlacedObject>([](objBuilderPlacedObject& o) { gm::instance_destroy(o); });
  r.step();
  ASSERT_TRUE(placed().empty());
  assetCatalogue.layerEnabled.setAt(3, true);

  // A gesture under way stays pending while the editor is locked...
  r.mouseMove(410, 205);
  r.keyDown(gm::vk_shift);
  r.mouseDown(gm::mb_left);
  r.step();
  ASSERT_TRUE(builder_->shiftDrawing);
  builderSession.canUseEditor = false;
  r.mouseMove(444, 222);
  r.mouseUp(gm::mb_left);
  r.step(3);
  EXPECT_TRUE(builder_->shiftDrawing);
  EXPECT_TRUE(placed().empty());
  // ...unless the tutorial lets shift drawing through; then the release places.
  builder_->tutorialCanShiftDraw = true;
  r.step();
  EXPECT_FALSE(builder_->shiftDrawing);
  EXPECT_EQ(placed(), block(400, 192, 432, 208));
  builderSession.canUseEditor = true;  // the release below reaches the builder again
  r.keyUp(gm::vk_shift);
  r.step();
}

}  // namespace
}  // namespace morvick
