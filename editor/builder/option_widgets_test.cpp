// The option widgets, driven headless through the options window of a
// selected object by scripted mouse frames: what each draws, where it takes
// a press, and the value, undo entry, sound and remembered default a choice
// leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/builder/builder_actions.h"
#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/object_options.h"
#include "editor/builder/option_widgets.h"
#include "editor/catalogue/basic_mode_options.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sprite.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"

namespace morvick {
namespace {

using gm::Value;

// Where the window put each row's widget in the last frame: key -> (x, y).
std::map<std::string, std::pair<double, double>> rowAt;

template <auto Widget>
void located(double x, double y, const std::string& key, double instance) {
  rowAt[key] = {x, y};
  Widget(x, y, key, instance);
}
void locatedSlider(double x, double y, const std::string& key, double instance, double index) {
  rowAt[key] = {x, y};
  objectOptionsHandleSlider(x, y, key, instance, index);
}

constexpr std::uint32_t kBackground = 0x000000;

struct SpriteFacts {
  int index, frames, width, height, xo, yo;
};
// The stand-in sizes and origins; the switch gets a strip of six frames,
// the speed bar five and the rotation icon three.
constexpr SpriteFacts kWidgetSprites[] = {
    {18, 1, 16, 16, 8, 0},   {32, 2, 24, 24, 12, 12}, {33, 2, 32, 32, 0, 0},   {34, 6, 48, 12, 0, 0},
    {35, 2, 24, 24, 12, 12}, {36, 2, 24, 24, 12, 12}, {37, 2, 24, 24, 12, 12}, {43, 2, 24, 24, 12, 12},
    {44, 5, 32, 32, 16, 16}, {45, 3, 32, 32, 16, 16}, {47, 2, 32, 32, 16, 16},
};

std::uint32_t colourOf(int sprite, int frame) {
  const auto channel = [&](int k) {
    return static_cast<std::uint32_t>(60 + (sprite * 37 + frame * 71 + k * 53) % 150);
  };
  return channel(0) << 16 | channel(1) << 8 | channel(2);
}
raster::Pixel opaque(std::uint32_t rgb) {
  return raster::rgba(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                      static_cast<std::uint8_t>(rgb));
}
std::uint32_t rgbOf(raster::Pixel p) {
  return static_cast<std::uint32_t>(raster::red(p)) << 16 |
         static_cast<std::uint32_t>(raster::green(p)) << 8 | raster::blue(p);
}
// The frame of the sprite whose colour the pixel has; -1 for none of them.
int frameAt(const raster::Image& im, int sprite, double x, double y) {
  const std::uint32_t c = rgbOf(im.at(static_cast<int>(x), static_cast<int>(y)));
  for (int f = 0; f < 8; ++f)
    if (colourOf(sprite, f) == c) return f;
  return -1;
}
enum class Button { Up, Press, Held, Release };

class OptionWidgetsTest : public testsupport::DeleteMoveFixture {
 protected:
  void SetUp() override {
    DeleteMoveFixture::SetUp();
    std::filesystem::create_directories(program_ / "Sprites");
    const auto sprites = program_ / "Sprites" / "sprites.txt";
    std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt", sprites);
    // The widgets' sprites at the stand-in sizes, with pictures: each frame
    // a colour of its own, so a picture tells which frame stands where.
    std::ofstream table(sprites, std::ios::app);
    table << "\n";
    for (const SpriteFacts& f : kWidgetSprites) {
      table << f.index << " " << f.frames << " " << f.width << " " << f.height << " " << f.xo << " " << f.yo
            << "\n";
      raster::Image strip(f.width * f.frames, f.height, 0);
      for (int k = 0; k < f.frames; ++k)
        for (int yy = 0; yy < f.height; ++yy)
          for (int xx = 0; xx < f.width; ++xx) strip.at(k * f.width + xx, yy) = opaque(colourOf(f.index, k));
      ASSERT_TRUE(raster::save_png(strip, program_ / "Sprites" / (std::to_string(f.index) + ".png")));
    }
    table.close();
    gm::sprites::reset();
    builderFrame = testsupport::quietBuilderFrame();
    initAllowedOptionsBasicMode();
    advancedMode = 1;
    rowAt.clear();
    optionWidgets = {located<objectOptionsHandleSwitch>,         located<objectOptionsHandleButton>,
                     located<objectOptionsHandleArrowSelection>, locatedSlider,
                     located<objectOptionsHandleHorDirection>,   located<objectOptionsHandleVerDirection>,
                     located<objectOptionsHandleFourDirections>, located<objectOptionsHandleEightDirections>,
                     located<objectOptionsHandleSpeed>,          located<objectOptionsHandleClockwise>,
                     located<objectOptionsHandleFourPlatforms>};
  }
  void TearDown() override {
    optionWidgets = optionWidgetHandlers();
    DeleteMoveFixture::TearDown();
  }
  // Places an object of the record, selects it and lets the window grow.
  objBuilderPlacedObject& select(double index, double x = 160, double y = 352) {
    objBuilderPlacedObject* placed = object(place(x, y, 2, index));
    if (!placed) throw std::runtime_error("nothing placed");
    builder_->selectedObjectID = placed->id();
    builder_->selectedObject = 1;
    gm::with(*builder_, [](gm::Instance&) { resetObjectOptionsVariables(); });
    for (int i = 0; i < 20; ++i) frame(0, 0);
    gm::audio::clearRecord();
    return *placed;
  }
  // One frame of the window with the mouse at (mx, my); the picture it drew.
  raster::Image frame(double mx, double my, Button button = Button::Up) {
    runner_->mouseMove(mx, my);
    if (button == Button::Press) runner_->mouseDown(gm::mb_left);
    if (button == Button::Release) runner_->mouseUp(gm::mb_left);
    runner_->step();
    return renderAsBuilder(400, 480, kBackground, [&] { builderHandleObjectOptionsWindow(); });
  }
  // A press in one frame and the release in the next.
  void click(double mx, double my) {
    frame(mx, my, Button::Press);
    frame(mx, my, Button::Release);
  }
  static std::pair<double, double> row(const std::string& key) {
    const auto it = rowAt.find(key);
    if (it == rowAt.end()) throw std::runtime_error("no row " + key);
    return it->second;
  }
  // The newest undo entry's one action.
  static Value newestAction() {
    EXPECT_EQ(gm::ds_list_size(newest()), 1);
    return gm::ds_list_find_value(newest(), 0);
  }
  static std::vector<double> numbers(const Value& v) {
    std::vector<double> out;
    for (std::size_t i = 0; v.isArray() && i < v.arrayLength(); ++i)
      out.push_back(v.at(i).isNumber() ? v.at(i).asReal() : -999);
    return out;
  }
  static int lit(const raster::Image& im, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (x >= 0 && y >= 0 && x < im.width() && y < im.height() && (im.at(x, y) & 0xFFFFFF) != kBackground)
          ++n;
    return n;
  }
  // A widget called on its own as the builder, with the mouse pressed at
  // (mx, my) in this frame; the picture it drew.
  raster::Image alone(void (*widget)(double, double, const std::string&, double), const std::string& key,
                      double instance, double mx, double my) {
    runner_->mouseMove(mx, my);
    runner_->mouseDown(gm::mb_left);
    runner_->step();
    raster::Image im = renderAsBuilder(400, 480, kBackground, [&] { widget(200, 100, key, instance); });
    runner_->mouseUp(gm::mb_left);
    runner_->step();
    return im;
  }
  double textA() {
    gm::draw_set_font(font);
    return gm::string_height("A");
  }
};

// The horizontal direction widget's 1 arrow of a row: its drawing point,
// and its rectangle's corners (right of x + 4, 24 wide, as tall as the arrow).
struct HorArrow {
  double x, y0, left, top, right, bottom;
};

// A key the widget does not serve, or an object without a value: nothing
// drawn, and a press where a control would stand does nothing. The speed
// widget alone shows a value of -4.
TEST_F(OptionWidgetsTest, AForeignKeyOrNoValueGivesAnEmptyRow) {
  testsupport::TestRecord r(2, 941,
                            {{"alwaysSpawn", 1},
                             {"horDirection", 1},
                             {"verDirection", 1},
                             {"fourDirections", 0},
                             {"eightDirections", 0},
                             {"alt", Value::array({Value::array({"a", 0, 0})})},
                             {"duration", Value::array({500, 1000})},
                             {"clockwise", Value::array({1, 0})},
                             {"fourPlatforms", Value::array({1, 1, 1, 1})},
                             {"speedValues", Value::array({4, 6, 8, 2, 12})}});
  objBuilderPlacedObject& o = select(941);
  using W = void (*)(double, double, const std::string&, double);
  const W widgets[] = {objectOptionsHandleSwitch,          objectOptionsHandleButton,
                       objectOptionsHandleArrowSelection,  objectOptionsHandleHorDirection,
                       objectOptionsHandleVerDirection,    objectOptionsHandleFourDirections,
                       objectOptionsHandleEightDirections, objectOptionsHandleSpeed,
                       objectOptionsHandleClockwise,       objectOptionsHandleFourPlatforms};
  const double before = entries();
  for (W w : widgets)
    for (double mx = 120; mx <= 280; mx += 40)
      for (double my = 100; my <= 260; my += 40) {
        // Presses all over the row's area, with a key no widget serves.
        runner_->mouseMove(mx, my);
        runner_->mouseDown(gm::mb_left);
        runner_->step();
        const raster::Image im = renderAsBuilder(400, 480, kBackground, [&] { w(200, 100, "peak", o.id()); });
        ASSERT_EQ(lit(im, 0, 0, 399, 479), 0);
        runner_->mouseUp(gm::mb_left);
        runner_->step();
      }
  EXPECT_EQ(entries(), before);
  EXPECT_TRUE(sounds(5).empty());

  // The object holds -4 for each option.
  const Value none = -4;
  o.alwaysSpawn = o.horDirection = o.verDirection = o.fourDirections = o.eightDirections = none;
  o.alt = o.duration = o.clockwise = o.fourPlatforms = o._speed = none;
  const std::pair<W, const char*> served[] = {{objectOptionsHandleSwitch, "alwaysSpawn"},
                                              {objectOptionsHandleArrowSelection, "alt"},
                                              {objectOptionsHandleHorDirection, "horDirection"},
                                              {objectOptionsHandleVerDirection, "verDirection"},
                                              {objectOptionsHandleFourDirections, "fourDirections"},
                                              {objectOptionsHandleEightDirections, "eightDirections"},
                                              {objectOptionsHandleClockwise, "clockwise"},
                                              {objectOptionsHandleFourPlatforms, "fourPlatforms"}};
  for (const auto& [w, key] : served) {
    SCOPED_TRACE(key);
    for (double mx = 120; mx <= 280; mx += 20)
      EXPECT_EQ(lit(alone(w, key, o.id(), mx, 180), 0, 0, 399, 479), 0);
  }
  for (double mx = 120; mx <= 280; mx += 20) {
    runner_->mouseMove(mx, 180);
    runner_->mouseDown(gm::mb_left);
    runner_->step();
    const raster::Image im = renderAsBuilder(
        400, 480, kBackground, [&] { objectOptionsHandleSlider(200, 100, "duration", o.id(), 0); });
    EXPECT_EQ(lit(im, 0, 0, 399, 479), 0);
    runner_->mouseUp(gm::mb_left);
    runner_->step();
  }
  EXPECT_EQ(entries(), before);
  EXPECT_TRUE(sounds(5).empty());

  // The speed widget shows -4: one segment, the number, the up arrow only,
  // which steps to -3.
  const raster::Image im = alone(objectOptionsHandleSpeed, "speed", o.id(), 0, 0);
  const double T = 100 + 16 + 17, ty = T + 16, tx = 230;
  EXPECT_EQ(frameAt(im, 44, 200 - 41 + 10, ty), 2);
  EXPECT_EQ(frameAt(im, 44, 200 - 41 + 20, ty), 4);
  EXPECT_GT(lit(im, static_cast<int>(tx - 10), static_cast<int>(ty - 5), static_cast<int>(tx + 10),
                static_cast<int>(ty + 5)),
            0);
  EXPECT_EQ(frameAt(im, 33, tx + 2, ty - 12), 0);   // up arrow, mirrored upwards
  EXPECT_EQ(frameAt(im, 33, tx + 2, ty + 12), -1);  // no down arrow
  alone(objectOptionsHandleSpeed, "speed", o.id(), tx + 2, ty - 12);
  EXPECT_EQ(o._speed.asReal(), -3);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{17, o.id(), -4}));
}

// Only the frame in which the left button goes down counts: a button held
// onto a control and released there does nothing. Every edge pixel of the
// rectangle is inside, the one beyond is not.
TEST_F(OptionWidgetsTest, OnlyThePressOnTheRectangleCounts) {
  testsupport::TestRecord r(2, 942, {{"horDirection", -1}});
  objBuilderPlacedObject& o = select(942);
  const auto [x, y] = row("horDirection");
  const double y0 = y + textA() + 12 + 5;
  const HorArrow a{x + 4, y0, x + 4, y0 - 12, x + 4 + 23, y0 + 11};
  frame(0, 0, Button::Press);
  frame(a.x + 5, a.y0, Button::Held);
  frame(a.x + 5, a.y0, Button::Release);
  EXPECT_EQ(o.horDirection.asReal(), -1);
  EXPECT_EQ(entries(), 0);
  EXPECT_TRUE(sounds(5).empty());
  struct Probe {
    double x, y;
    bool inside;
  };
  const Probe probes[] = {{a.left, a.top, true},
                          {a.right, a.bottom, true},
                          {a.left, a.bottom, true},
                          {a.right, a.top, true},
                          {a.right + 1, a.y0, false},
                          {a.left + 5, a.top - 1, false},
                          {a.left + 5, a.bottom + 1, false}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    o.horDirection = -1;
    click(p.x, p.y);
    EXPECT_EQ(o.horDirection.asReal(), p.inside ? 1 : -1);
  }
  // Left of x + 4 lies the random button's gap, empty without random.
  o.horDirection = -1;
  click(a.left - 1, a.y0);
  EXPECT_EQ(o.horDirection.asReal(), -1);
}

// A choice plays the click sound once, pushes [kind, object, old value] as an
// entry of its own, writes the value and remembers it; a click on the chosen
// control does all of it too. Undoing walks back one entry at a time.
TEST_F(OptionWidgetsTest, AChoiceIsOneEntryAndTheNextPlacementTakesIt) {
  testsupport::TestRecord r(2, 943, {{"horDirection", 1}});
  objBuilderPlacedObject& o = select(943);
  ASSERT_EQ(o.horDirection.asReal(), 1);
  const auto [x, y] = row("horDirection");
  const double y0 = y + textA() + 12 + 5;
  const double leftArrow = x - 4 - 5, rightArrow = x + 4 + 5;
  const raster::Image shown = frame(0, 0);
  // The current value's arrow lit (the sprites' origins at their centres overlap them at x).
  EXPECT_EQ(frameAt(shown, 35, x + 12, y0), 1);
  EXPECT_EQ(frameAt(shown, 35, x - 12, y0), 0);
  frame(leftArrow, y0, Button::Press);
  EXPECT_EQ(o.horDirection.asReal(), -1);
  EXPECT_EQ(sounds(5).size(), 1u);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{12, o.id(), 1}));
  EXPECT_EQ(builder_->horDirectionDefault.asReal(), -1);
  frame(leftArrow, y0, Button::Release);
  // The chosen control again: an entry whose old value is the new one.
  click(leftArrow, y0);
  EXPECT_EQ(entries(), 2);
  EXPECT_EQ(sounds(5).size(), 2u);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{12, o.id(), -1}));
  click(rightArrow, y0);
  EXPECT_EQ(entries(), 3);
  const std::vector<double> walk = {-1, -1, 1};
  for (double expected : walk) {
    ASSERT_TRUE(undoLastAction());
    EXPECT_EQ(o.horDirection.asReal(), expected);
  }
  EXPECT_EQ(entries(), 0);
  EXPECT_EQ(builder_->horDirectionDefault.asReal(), 1);  // the default stays the last choice

  // The next placement takes the remembered value until another palette
  // asset is chosen.
  click(leftArrow, y0);
  objBuilderPlacedObject* next = object(place(64, 64, 2, 943));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->horDirection.asReal(), -1);
  gm::with(*builder_, [](gm::Instance&) { builderResetVariablesWhenSelectedNewAsset(); });
  objBuilderPlacedObject* after = object(place(96, 64, 2, 943));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->horDirection.asReal(), 1);
}

// The switch: the target frame at once after a selection, then steps of two
// clamped to the strip; a click toggles at once, once per press.
TEST_F(OptionWidgetsTest, SwitchShowsAndTogglesItsOption) {
  testsupport::TestRecord r(2, 944, {{"alwaysSpawn", 1}});
  objBuilderPlacedObject& o = select(944);
  const auto [x, y] = row("alwaysSpawn");
  const double top = y + textA() + 5;
  ASSERT_EQ(o.alwaysSpawn.asReal(), 1);
  gm::with(*builder_, [](gm::Instance&) { resetObjectOptionsVariables(); });
  builder_->switchImage = 0;
  builder_->objectOptionsWindowWidth = builder_->objectOptionsWindowHeight = 1000;  // grown at once
  raster::Image im = frame(0, 0);
  EXPECT_EQ(builder_->switchImage, 5);
  EXPECT_EQ(builder_->initSwitchImage, 0);
  EXPECT_EQ(frameAt(im, 34, x + 1, top + 1), 5);

  // A press on the last pixel: off in that frame, one entry, one sound; the
  // picture of that frame still shows on.
  im = frame(x + 47, top + 11, Button::Press);
  EXPECT_EQ(frameAt(im, 34, x + 1, top + 1), 5);
  EXPECT_EQ(o.alwaysSpawn.asReal(), 0);
  EXPECT_EQ(builder_->alwaysSpawnDefault.asReal(), 0);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{11, o.id(), 1}));
  EXPECT_EQ(sounds(5).size(), 1u);
  std::vector<double> images;
  for (int i = 0; i < 4; ++i) {
    frame(x + 47, top + 11, Button::Held);  // held: no second toggle
    images.push_back(builder_->switchImage);
  }
  EXPECT_EQ(images, (std::vector<double>{3, 1, 0, 0}));
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(o.alwaysSpawn.asReal(), 0);
  frame(x + 48, top + 11, Button::Release);
  click(x + 48, top);  // one beyond the right edge
  click(x, top - 1);   // the label's line above
  EXPECT_EQ(entries(), 1);
  // 0.4 counts as off, and a click turns it on; upwards 0, 2, 4, 5.
  o.alwaysSpawn = 0.4;
  frame(0, 0);
  EXPECT_EQ(builder_->switchImage, 0);
  frame(x, top + 11, Button::Press);
  EXPECT_EQ(o.alwaysSpawn.asReal(), 1);
  images.clear();
  for (int i = 0; i < 4; ++i) {
    frame(0, 0, Button::Release);
    images.push_back(builder_->switchImage);
  }
  EXPECT_EQ(images, (std::vector<double>{2, 4, 5, 5}));
  ASSERT_TRUE(undoLastAction());
  EXPECT_EQ(o.alwaysSpawn.asReal(), 0.4);
  EXPECT_EQ(builder_->alwaysSpawnDefault.asReal(), 1);
}

TEST_F(OptionWidgetsTest, TheBonusTeleporterSwitchRemembersNothing) {
  testsupport::TestRecord r(2, 945, {{"bonusTeleporter", 0}});
  objBuilderPlacedObject& o = select(945);
  const auto [x, y] = row("bonusTeleporter");
  ASSERT_EQ(o.mayBecomeBonusTeleporter.asReal(), 0);
  click(x + 10, y + textA() + 5 + 6);
  EXPECT_EQ(o.mayBecomeBonusTeleporter.asReal(), 1);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{26, o.id(), 0}));
  EXPECT_EQ(sounds(5).size(), 1u);
  EXPECT_EQ(builder_->alwaysSpawnDefault.asReal(), -4);
}

}  // namespace
}  // namespace morvick
