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
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/maths.h"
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
    editorSettings.advancedMode = 1;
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
  // Gives a sprite other facts for one test, with a picture to match.
  void useSprite(const SpriteFacts& f) {
    std::ofstream(program_ / "Sprites" / "sprites.txt", std::ios::app)
        << f.index << " " << f.frames << " " << f.width << " " << f.height << " " << f.xo << " " << f.yo
        << "\n";
    raster::Image strip(f.width * f.frames, f.height, 0);
    for (int k = 0; k < f.frames; ++k)
      for (int yy = 0; yy < f.height; ++yy)
        for (int xx = 0; xx < f.width; ++xx) strip.at(k * f.width + xx, yy) = opaque(colourOf(f.index, k));
    ASSERT_TRUE(raster::save_png(strip, program_ / "Sprites" / (std::to_string(f.index) + ".png")));
    gm::sprites::reset();
  }
  // The value a press at (mx, my) gives the widget drawn at (200, 100), from
  // a start of `from`; -4 for none.
  double pressGives(void (*widget)(double, double, const std::string&, double), const std::string& key,
                    objBuilderPlacedObject& o, Value& variable, double from, double mx, double my) {
    variable = from;
    // The stack keeps 20 entries; the sound tells a choice.
    const std::size_t before = sounds(5).size();
    alone(widget, key, o.id(), mx, my);
    if (sounds(5).size() == before) return -4;
    return variable.asReal();
  }
  double textA() {
    gm::draw_set_font(textState.font);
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
  const auto textDiffers = [&](const std::string& text) {
    const raster::Image expected = renderAsBuilder(400, 480, kBackground, [&] {
      gm::draw_set_font(textState.font);
      gm::draw_set_colour(16777215);
      gm::draw_set_halign(gm::fa_center);
      gm::draw_set_valign(gm::fa_middle);
      drawTextCustom(tx, ty, text);
      gm::draw_set_halign(gm::fa_left);
      gm::draw_set_valign(gm::fa_top);
    });
    int differ = 0;
    for (int yy = static_cast<int>(ty) - 5; yy <= static_cast<int>(ty) + 5; ++yy)
      for (int xx = static_cast<int>(tx) - 10; xx <= static_cast<int>(tx) + 10; ++xx)
        differ += rgbOf(im.at(xx, yy)) != rgbOf(expected.at(xx, yy));
    return differ;
  };
  EXPECT_EQ(textDiffers("-4"), 0);
  EXPECT_NE(textDiffers("-3"), 0);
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
// A choice sounds before it pushes its entry and writes its value: at the
// sound the entry and the new value are not there yet.
TEST_F(OptionWidgetsTest, AChoiceSoundsBeforeItPushesAndWrites) {
  testsupport::TestRecord r(2, 943, {{"horDirection", 1}});
  objBuilderPlacedObject& o = select(943);
  const auto [x, y] = row("horDirection");
  const double y0 = y + textA() + 12 + 5;
  frame(0, 0);
  const double before = entries();
  std::vector<std::pair<double, double>> atSound;  // entries, value
  gm::audio::setCallObserver([&](const gm::audio::Call& c) {
    if (c.function == "audio_play_sound" && !c.args.empty() && c.args[0] == Value(5))
      atSound.emplace_back(entries(), o.horDirection.asReal());
  });
  frame(x - 4 - 5, y0, Button::Press);
  gm::audio::setCallObserver({});
  ASSERT_EQ(atSound.size(), 1u);
  EXPECT_EQ(atSound[0], (std::pair<double, double>{before, 1}));
  EXPECT_EQ(entries(), before + 1);
  EXPECT_EQ(o.horDirection.asReal(), -1);
}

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

// The arrow selection's geometry for a row: the value text's line, and the
// two arrows spaced by the widest value.
struct ArrowRow {
  double x, textY, leftX, rightX, top, bottom;
};
ArrowRow arrowRow(double x, double y, double widest) {
  gm::draw_set_font(textState.font);
  const double textY = y + gm::string_height("A") + 15, offset = gm::round(widest / 2) + 8;
  return {x, textY, x - offset, x + offset, textY - 12, textY - 12 + 23};
}
double widestOf(std::initializer_list<const char*> texts) {
  gm::draw_set_font(textState.font);
  double w = 0;
  for (const char* t : texts) w = std::max(w, gm::string_width(t));
  return w;
}

// With the counts [label, 5, 1, ..., 15]: 5 right gives 6, 1 left gives 15,
// 15 right gives 1; each one entry of kind 23 and a remembered count.
TEST_F(OptionWidgetsTest, ArrowSelectionStepsThroughTheCounts) {
  std::vector<Value> counts = {"shots", 5};
  for (int i = 1; i <= 15; ++i) counts.emplace_back(i);
  testsupport::TestRecord r(2, 950, {{"number", Value::array(counts)}});
  objBuilderPlacedObject& o = select(950);
  ASSERT_EQ(o.number.asReal(), 5);
  const auto [x, y] = row("number");
  const double widest =
      widestOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"});
  const ArrowRow a = arrowRow(x, y, widest);
  click(a.rightX + 5, a.textY);
  EXPECT_EQ(o.number.asReal(), 6);
  EXPECT_EQ(builder_->numberDefault.asReal(), 6);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{23, o.id(), 5}));
  EXPECT_EQ(sounds(5).size(), 1u);
  o.number = 1;
  click(a.leftX - 5, a.textY);
  EXPECT_EQ(o.number.asReal(), 15);
  click(a.rightX + 5, a.textY);
  EXPECT_EQ(o.number.asReal(), 1);
  EXPECT_EQ(entries(), 3);
  // The value text between the arrows takes no press.
  click(x, a.textY);
  EXPECT_EQ(entries(), 3);
  ASSERT_TRUE(undoLastAction());
  EXPECT_EQ(o.number.asReal(), 15);
  EXPECT_EQ(builder_->numberDefault.asReal(), 1);
}

// The arrows stand by the widest value, not the shown one; each is hot 8
// pixels around its box, shown by frame 1, and a press there steps.
TEST_F(OptionWidgetsTest, ArrowSelectionAreasAndSpacing) {
  testsupport::TestRecord r(2, 951, {{"number", Value::array({"shots", 1, 1, 2, 123456})}});
  objBuilderPlacedObject& o = select(951);
  const auto [x, y] = row("number");
  const ArrowRow a = arrowRow(x, y, widestOf({"1", "2", "123456"}));
  ASSERT_GT(a.rightX - x, widestOf({"1"}) / 2 + 8);
  struct Probe {
    double mx, my;
    int leftFrame, rightFrame;
    double after;  // the count after a press there, from 1
  };
  const double rightOuter = a.rightX + 23, leftOuter = a.leftX - 23;
  const Probe probes[] = {
      {rightOuter + 8, a.bottom + 8, 0, 1, 2},   {rightOuter + 9, a.textY, 0, 0, 1},
      {a.rightX - 8, a.top - 8, 0, 1, 2},        {a.rightX - 9, a.textY, 0, 0, 1},
      {a.rightX, a.bottom + 9, 0, 0, 1},         {leftOuter - 8, a.top - 8, 1, 0, 123456},
      {a.leftX + 8, a.bottom + 8, 1, 0, 123456}, {a.leftX + 9, a.textY, 0, 0, 1},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.mx - x) + "," + std::to_string(p.my - a.textY));
    o.number = 1;
    const raster::Image im = frame(p.mx, p.my);
    EXPECT_EQ(frameAt(im, 32, a.leftX - 6, a.textY), p.leftFrame);
    EXPECT_EQ(frameAt(im, 32, a.rightX + 6, a.textY), p.rightFrame);
    click(p.mx, p.my);
    EXPECT_EQ(o.number.asReal(), p.after);
  }
}

// One entry: both arrows keep the value, and still push and play. A count
// the list lacks, or an "alt" or "type" outside its list, shows nothing.
TEST_F(OptionWidgetsTest, ArrowSelectionWithOneEntryOrAValueOutsideTheList) {
  testsupport::TestRecord r(2, 952, {{"number", Value::array({"shots", 5, 5})}});
  objBuilderPlacedObject& o = select(952);
  const auto [x, y] = row("number");
  const ArrowRow a = arrowRow(x, y, widestOf({"5"}));
  click(a.rightX + 5, a.textY);
  click(a.leftX - 5, a.textY);
  EXPECT_EQ(o.number.asReal(), 5);
  EXPECT_EQ(entries(), 2);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{23, o.id(), 5}));
  EXPECT_EQ(sounds(5).size(), 2u);

  testsupport::TestRecord looks(
      2, 953,
      {{"alt", Value::array({Value::array({"plain", 700, 1}), Value::array({"short"})})},
       {"type", Value::array({Value::array({"small", 0, 0, 710, 2})})},
       {"number", Value::array({"shots", 5, 1, 2})}});
  objBuilderPlacedObject& p = select(953);
  struct Case {
    const char* key;
    Value value;
  };
  const Case cases[] = {{"number", 7}, {"number", "x"}, {"alt", 2},  {"alt", -1},  {"alt", 0.5},
                        {"alt", 1},    {"type", 1},     {"type", 7}, {"type", -2}, {"alt", "0"}};
  const double before = entries();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + gm::string(c.value));
    p.number = 5;
    p.alt = p._type = 0;
    (std::string(c.key) == "number" ? p.number : std::string(c.key) == "alt" ? p.alt : p._type) = c.value;
    for (double mx : {200.0 - 40, 200.0 + 40, 200.0})
      EXPECT_EQ(lit(alone(objectOptionsHandleArrowSelection, c.key, p.id(), mx, 100 + 34), 0, 0, 399, 479),
                0);
  }
  EXPECT_EQ(entries(), before);
}

// "alt" takes the look from elements 1 and 2 and is remembered; "type" from
// elements 3 and 4, remembering nothing; undo brings the look back.
TEST_F(OptionWidgetsTest, ArrowSelectionSetsTheLook) {
  testsupport::TestRecord r(
      2, 954,
      {{"alt", Value::array({Value::array({"plain", 700, 1}), Value::array({"gold", 701, 3})})},
       {"type", Value::array({Value::array({"small", 0, 0, 710, 2}), Value::array({"big", 9, 9, 711, 4})})}});
  objBuilderPlacedObject& o = select(954);
  o.alt = 0;
  o._type = 0;
  frame(0, 0);
  const auto [ax, ay] = row("alt");
  const ArrowRow alt = arrowRow(ax, ay, widestOf({"plain", "gold"}));
  click(alt.rightX + 5, alt.textY);
  EXPECT_EQ(o.alt.asReal(), 1);
  EXPECT_EQ(o.sprite_index, 701);
  EXPECT_EQ(o.image_index, 3);
  EXPECT_EQ(builder_->altDefault.asReal(), 1);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{9, o.id(), 0}));
  const auto [tx, ty] = row("type");
  const ArrowRow type = arrowRow(tx, ty, widestOf({"small", "big"}));
  click(type.leftX - 5, type.textY);
  EXPECT_EQ(o._type.asReal(), 1);
  EXPECT_EQ(o.sprite_index, 711);
  EXPECT_EQ(o.image_index, 4);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{10, o.id(), 0}));
  EXPECT_EQ(builder_->altDefault.asReal(), 1);
  EXPECT_EQ(builder_->numberDefault.asReal(), -4);
  ASSERT_TRUE(undoLastAction());
  EXPECT_EQ(o._type.asReal(), 0);
  EXPECT_EQ(o.sprite_index, 710);
  EXPECT_EQ(o.image_index, 2);
  EXPECT_EQ(sounds(5).size(), 2u);
}

// The anchor button: the translation of "change" on a body 2 pixels inside
// its area; a press starts the anchor choice, which that press does not end;
// the next valid press does, and undo brings back the anchor of before.
TEST_F(OptionWidgetsTest, TheAnchorButtonStartsTheChoice) {
  builderFrame.builderHandleAnchorPoint = builderFrameHandlers().builderHandleAnchorPoint;
  gm::ds_map_set(textState.strings, "change", "move it");
  testsupport::TestRecord r(2, 955, {{"anchorPointType", 0}});
  objBuilderPlacedObject& o = select(955);
  o.anchorX = 64;
  o.anchorY = 96;
  const auto [x, y] = row("anchorPointType");
  gm::draw_set_font(textState.font);
  const double w = gm::string_width("move it") + 10, h = gm::string_height("move it") + 6;
  const double left = x - gm::round(w / 2), top = y + textA() + 5, right = left + w - 1, bottom = top + h - 1;
  // The hover colours on the body and the border; the text in white.
  const auto rgb = [](double gmColour) {
    const auto c = static_cast<std::uint32_t>(gmColour);
    return (c & 255) << 16 | (c & 0xFF00) | (c >> 16 & 255);
  };
  const int L = static_cast<int>(left), T = static_cast<int>(top);
  const int Rt = static_cast<int>(right), B = static_cast<int>(bottom);
  const struct {
    double mx, my;
    bool hovered;
  } looks[] = {{0, 0, false},
               {right + 2, bottom + 2, true},
               {left - 2, top - 2, true},
               {right + 3, bottom + 2, false}};
  for (const auto& l : looks) {
    SCOPED_TRACE(l.mx);
    const raster::Image im = frame(l.mx, l.my);
    EXPECT_EQ(rgbOf(im.at(L, T)), rgb(l.hovered ? builder_->assetIconSelectedColDark : builder_->buttonCol));
    EXPECT_EQ(rgbOf(im.at(Rt, B)), rgbOf(im.at(L, T)));
    for (auto [px, py] : {std::pair{L - 2, T - 2}, {Rt + 2, B + 2}, {L - 1, B}, {Rt + 1, T}})
      EXPECT_EQ(rgbOf(im.at(px, py)),
                rgb(l.hovered ? builder_->assetIconSelectedColDarker : builder_->buttonOutlineCol));
    int white = 0;
    for (int py = T; py <= B; ++py)
      for (int px = L; px <= Rt; ++px) white += rgbOf(im.at(px, py)) == 0xFFFFFF;
    EXPECT_GT(white, 0);
  }
  click(right + 3, top);
  click(left, bottom + 3);
  EXPECT_FALSE(builder_->selectingAnchorPoint);
  EXPECT_EQ(entries(), 0);

  frame(left - 2, top - 2, Button::Press);
  EXPECT_EQ(sounds(5).size(), 1u);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{16, o.id(), 64, 96}));
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_EQ(o.anchorX, -1000);
  EXPECT_EQ(o.anchorY, -1000);
  EXPECT_TRUE(builder_->selectingAnchorPoint);
  EXPECT_EQ(builder_->anchorPointID, o.id());
  EXPECT_FALSE(builder_->canClickAnchor);
  frame(left - 2, top - 2, Button::Release);
  EXPECT_TRUE(builder_->selectingAnchorPoint);  // that press chose nothing
  EXPECT_EQ(o.anchorX, -1000);
  click(200, 200);
  EXPECT_FALSE(builder_->selectingAnchorPoint);
  EXPECT_NE(o.anchorX, -1000);
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_EQ(entries(), 1);
  ASSERT_TRUE(undoLastAction());
  EXPECT_EQ(o.anchorX, 64);
  EXPECT_EQ(o.anchorY, 96);
}

// A slider row's bar and its knob's hit box (the knob 16 x 16, x origin 8,
// its box the 16 rows above the bar).
struct SliderRow {
  double left, top;
  double knob(double index, double n) const { return gm::round(left + index * 110 / (n - 1)); }
};
SliderRow sliderRow(std::pair<double, double> at) { return {at.first - 55, at.second + 55}; }

Value durations() {
  std::vector<Value> v;
  for (int i = 1; i <= 10; ++i) v.emplace_back(500 * i);
  return Value::array(v);
}

// Ten values: index 0 at left, index 9 at left + 110. A press beside the knob
// does nothing; on the knob it starts a drag that follows the mouse at once,
// sounding once per frame of change, one undo entry for the gesture; the
// value and its default are written in every frame shown.
TEST_F(OptionWidgetsTest, SliderKnobAndDrag) {
  gm::ds_map_set(textState.strings, "milliseconds", "ms");
  testsupport::TestRecord r(2, 960, {{"duration", durations()}});
  objBuilderPlacedObject& o = select(960);
  o.duration = 3000;
  builder_->durationDefault = -4;
  frame(0, 0);
  EXPECT_EQ(builder_->durationDefault.asReal(), 3000);  // shown, so remembered
  const SliderRow s = sliderRow(row("duration"));
  const double k5 = s.knob(5, 10);
  EXPECT_EQ(s.knob(9, 10), s.left + 110);
  // Beside the knob's box, and on the bar itself: nothing.
  for (auto [mx, my] : {std::pair{k5 + 8, s.top - 8}, {k5 - 9, s.top - 8}, {k5, s.top}, {k5, s.top - 17}}) {
    click(mx, my);
    EXPECT_EQ(builder_->draggingObjectOptionsSliderIndex, -4);
  }
  EXPECT_EQ(o.duration.asReal(), 3000);
  EXPECT_EQ(entries(), 0);
  EXPECT_TRUE(sounds(36).empty());
  // The knob's box edge: the drag starts and the value follows the mouse in
  // that frame, (k5 + 7 - left) / step rounding to 6.
  frame(k5 + 7, s.top - 1, Button::Press);
  EXPECT_EQ(o.duration.asReal(), 3500);
  EXPECT_EQ(builder_->draggingObjectOptionsSliderIndex, 0);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{19, o.id(), 3000}));
  EXPECT_EQ(sounds(36).size(), 1u);
  frame(s.left + 110 + 300, 0, Button::Held);  // far right, off the bar and the window
  EXPECT_EQ(o.duration.asReal(), 5000);
  EXPECT_EQ(sounds(36).size(), 2u);
  frame(s.left + 200, 400, Button::Held);  // still the last one: no sound
  EXPECT_EQ(sounds(36).size(), 2u);
  frame(s.knob(2, 10), 0, Button::Held);  // seven values passed, one sound
  EXPECT_EQ(o.duration.asReal(), 1500);
  EXPECT_EQ(builder_->durationDefault.asReal(), 1500);
  EXPECT_EQ(sounds(36).size(), 3u);
  frame(s.left - 100, 0, Button::Release);  // the release frame still counts
  EXPECT_EQ(o.duration.asReal(), 500);
  EXPECT_EQ(builder_->draggingObjectOptionsSliderIndex, -4);
  EXPECT_EQ(sounds(36).size(), 4u);
  EXPECT_EQ(entries(), 1);
  frame(s.left + 110, 0);
  EXPECT_EQ(o.duration.asReal(), 500);
  ASSERT_TRUE(undoLastAction());
  EXPECT_EQ(o.duration.asReal(), 3000);
  // The knob is drawn where its box is: index 9 right of the bar's end.
  o.duration = 5000;
  frame(0, 0);
  const raster::Image im = frame(0, 0);
  const int kx = static_cast<int>(s.left + 110), ky = static_cast<int>(s.top) + 8;
  EXPECT_GT(lit(im, kx + 7, ky, kx + 7, ky), 0);
  EXPECT_EQ(rgbOf(im.at(kx + 8, ky)), rgbOf(im.at(kx + 12, ky)));  // the window's fill past it
}

// The text under the bar: the value, a blank and "milliseconds" in the
// current language; the distance alone.
TEST_F(OptionWidgetsTest, SliderTextAndUnit) {
  gm::ds_map_set(textState.strings, "milliseconds", "msec");
  testsupport::TestRecord r(2, 961, {{"duration", durations()}, {"distance", Value::array({0, 1, 2, 3})}});
  objBuilderPlacedObject& o = select(961);
  o.duration = 500;
  o.distance = 0;
  const auto textOf = [&](const std::string& key, const std::string& text) {
    const auto at = row(key);
    const SliderRow s = sliderRow(at);
    runner_->mouseMove(0, 0);
    runner_->step();
    const raster::Image widget = renderAsBuilder(
        400, 480, kBackground, [&] { objectOptionsHandleSlider(at.first, at.second, key, o.id(), 0); });
    const raster::Image expected = renderAsBuilder(400, 480, kBackground, [&] {
      gm::draw_set_font(textState.font);
      gm::draw_set_colour(16777215);
      gm::draw_set_halign(gm::fa_center);
      drawTextCustom(s.left + 55, s.top + 9, text);
      gm::draw_set_halign(gm::fa_left);
    });
    int differ = 0;
    for (int yy = static_cast<int>(s.top) + 16; yy < static_cast<int>(s.top) + 40; ++yy)
      for (int xx = static_cast<int>(s.left) + 8; xx < static_cast<int>(s.left) + 200; ++xx)
        differ += rgbOf(widget.at(xx, yy)) != rgbOf(expected.at(xx, yy));
    return differ;
  };
  EXPECT_EQ(textOf("duration", "500 msec"), 0);
  EXPECT_NE(textOf("duration", "500"), 0);
  EXPECT_EQ(textOf("distance", "0"), 0);
  EXPECT_NE(textOf("distance", "0 msec"), 0);
}

// For the geyser the offsets are built below its frequency: 2000 offers 0 to
// 1900; a frequency of 1500 chosen by a drag lowers an offset of 1900 to 1400
// in that frame, without an undo entry.
TEST_F(OptionWidgetsTest, SliderOffsetsFollowTheFrequency) {
  testsupport::TestRecord r(
      2, 6, {{"frequency", Value::array({1000, 1500, 2000})}, {"timeOffset", Value::array({})}});
  objBuilderPlacedObject& o = select(6);
  o.frequency = 2000;
  o.timeOffset = 0;
  frame(0, 0);
  const SliderRow f = sliderRow(row("frequency")), t = sliderRow(row("timeOffset"));
  frame(t.knob(0, 20), t.top - 8, Button::Press);
  frame(t.left + 500, 0, Button::Release);
  EXPECT_EQ(o.timeOffset.asReal(), 1900);
  EXPECT_EQ(builder_->timeOffsetDefault.asReal(), 1900);
  frame(t.knob(19, 20), t.top - 8, Button::Press);
  frame(t.knob(7, 20), 0, Button::Release);
  EXPECT_EQ(o.timeOffset.asReal(), 700);
  EXPECT_EQ(entries(), 2);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{22, o.id(), 1900}));
  o.timeOffset = 1900;
  frame(f.knob(2, 3), f.top - 8, Button::Press);
  frame(f.knob(1, 3), 0, Button::Held);
  EXPECT_EQ(o.frequency.asReal(), 1500);
  EXPECT_EQ(o.timeOffset.asReal(), 1400);
  EXPECT_EQ(builder_->timeOffsetDefault.asReal(), 1400);
  frame(f.knob(1, 3), 0, Button::Release);
  EXPECT_EQ(entries(), 3);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{21, o.id(), 2000}));
  // An offset that is no multiple of 100 hides the offset slider.
  o.timeOffset = 150;
  const auto at = row("timeOffset");
  runner_->step();
  const raster::Image im = renderAsBuilder(400, 480, kBackground, [&] {
    objectOptionsHandleSlider(at.first, at.second, "timeOffset", o.id(), 3);
  });
  EXPECT_EQ(lit(im, 0, 0, 399, 479), 0);
  EXPECT_EQ(o.timeOffset.asReal(), 150);
}

// One value: the knob stays at the bar's left end, index 0, wherever it is
// dragged. No offsets (a frequency of 0 or less): nothing shown, nothing
// lowered.
TEST_F(OptionWidgetsTest, SliderWithOneValueOrNoOffsets) {
  testsupport::TestRecord r(2, 962, {{"duration", Value::array({700})}});
  objBuilderPlacedObject& o = select(962);
  o.duration = 700;
  const SliderRow s = sliderRow(row("duration"));
  frame(s.left, s.top - 1, Button::Press);
  EXPECT_EQ(builder_->draggingObjectOptionsSliderIndex, 0);
  frame(s.left + 300, 0, Button::Held);
  frame(s.left - 300, 0, Button::Release);
  EXPECT_EQ(o.duration.asReal(), 700);
  EXPECT_TRUE(sounds(36).empty());
  EXPECT_EQ(entries(), 1);
  click(s.left + 8, s.top - 1);  // beside the knob at the left end
  EXPECT_EQ(entries(), 1);

  testsupport::TestRecord beamer(2, 27,
                                 {{"frequency", Value::array({0, 100})}, {"timeOffset", Value::array({})}});
  for (double frequency : {0.0, -100.0, 50.0}) {
    SCOPED_TRACE(frequency);
    objBuilderPlacedObject& w = select(27, 224, 352);
    w.frequency = frequency;
    w.timeOffset = 300;
    runner_->step();
    const raster::Image im = renderAsBuilder(
        400, 480, kBackground, [&] { objectOptionsHandleSlider(200, 100, "timeOffset", w.id(), 1); });
    if (frequency > 0) {
      // One offset, 0: the offset comes down to it and shows at the left end.
      EXPECT_EQ(w.timeOffset.asReal(), 0);
      EXPECT_GT(lit(im, 0, 0, 399, 479), 0);
    } else {
      EXPECT_EQ(w.timeOffset.asReal(), 300);
      EXPECT_EQ(lit(im, 0, 0, 399, 479), 0);
    }
    gm::instance_destroy(w.id());
  }
}

// The horizontal and vertical widgets: -1 and 1, and random only with the
// record's key and a true object variable; random's rectangle one pixel wider
// than its sprite, and without random parked at -10000.
TEST_F(OptionWidgetsTest, LineDirectionRectanglesAndRandom) {
  testsupport::TestRecord r(2, 970,
                            {{"horDirection", 1},
                             {"verDirection", 1},
                             {"horDirectionAllowRandom", 1},
                             {"verDirectionAllowRandom", 1}});
  testsupport::TestRecord plain(2, 971, {{"horDirection", 1}, {"verDirection", 1}});
  objBuilderPlacedObject& o = select(970);
  objBuilderPlacedObject& p = select(971, 224, 352);
  const double y0 = 100 + textA() + 12 + 5, top = y0 - 12, bottom = top + 23;
  struct Case {
    const char* what;
    bool vertical;
    objBuilderPlacedObject* object;
    bool allow;  // the object's companion variable
    double mx, my, gives;
  };
  using W = void (*)(double, double, const std::string&, double);
  const double x = 200;
  const Case cases[] = {
      // Horizontal with random: -1 at [x-16-23, x-16], 1 at [x+16, x+39], random [x-12, x+12].
      {"hor -1 outer", false, &o, true, x - 39, top, -1},
      {"hor -1 inner", false, &o, true, x - 16, bottom, -1},
      {"hor gap", false, &o, true, x - 15, y0, -4},
      {"hor random left", false, &o, true, x - 12, y0, 0},
      {"hor random right, one wider", false, &o, true, x + 12, y0, 0},
      {"hor random beyond", false, &o, true, x + 13, y0, -4},
      {"hor 1 inner", false, &o, true, x + 16, top, 1},
      {"hor 1 outer", false, &o, true, x + 39, bottom, 1},
      {"hor below", false, &o, true, x, bottom + 1, -4},
      {"hor random off by the object", false, &o, false, x, y0, -4},
      {"hor without random: 1 at x + 4", false, &o, false, x + 4, y0, 1},
      {"hor without random: -1 at x - 4", false, &o, false, x - 4, y0, -1},
      {"hor random parked", false, &o, false, -10000, -10000, 0},
      {"hor record without the key", false, &p, true, x, y0, -4},
      {"hor record without the key, parked", false, &p, true, -10000, -10000, 0},
      // Vertical with random: arrows a half width further out, their areas centred on them.
      {"ver -1", true, &o, true, x - 40, top, -1},
      {"ver -1 inner", true, &o, true, x - 16, y0, -1},
      {"ver -1 outer", true, &o, true, x - 40, bottom, -1},
      {"ver gap", true, &o, true, x - 15, y0, -4},
      {"ver random", true, &o, true, x + 12, y0, 0},
      {"ver 1", true, &o, true, x + 16, y0, 1},
      {"ver 1 outer", true, &o, true, x + 40, y0, 1},
      {"ver beyond", true, &o, true, x + 41, y0, -4},
      {"ver without random", true, &p, false, x + 4, y0, 1},
      {"ver without random, left", true, &p, false, x - 4, y0, -1},
      {"ver without random, between", true, &p, false, x - 3, y0, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    objBuilderPlacedObject& t = *c.object;
    (c.vertical ? t.verDirectionAllowRandom : t.horDirectionAllowRandom) = c.allow ? 1 : 0;
    const W w = c.vertical ? objectOptionsHandleVerDirection : objectOptionsHandleHorDirection;
    Value& v = c.vertical ? t.verDirection : t.horDirection;
    EXPECT_EQ(pressGives(w, c.vertical ? "verDirection" : "horDirection", t, v, 5, c.mx, c.my), c.gives);
  }
  // Frames: the current value's control lit.
  o.horDirectionAllowRandom = 1;
  o.horDirection = 0;
  runner_->step();
  raster::Image im = renderAsBuilder(
      400, 480, kBackground, [&] { objectOptionsHandleHorDirection(x, 100, "horDirection", o.id()); });
  EXPECT_EQ(frameAt(im, 43, x, y0), 1);
  EXPECT_EQ(frameAt(im, 35, x + 16 + 8, y0), 0);
  EXPECT_EQ(frameAt(im, 35, x - 16 - 8, y0), 0);
  o.verDirectionAllowRandom = 1;
  o.verDirection = -1;
  im = renderAsBuilder(400, 480, kBackground,
                       [&] { objectOptionsHandleVerDirection(x, 100, "verDirection", o.id()); });
  EXPECT_EQ(frameAt(im, 43, x, y0 + 12), 0);  // random drawn its own y origin lower
  // The up arrow flipped about y0 + H: with the origin at the centre it hangs lower.
  EXPECT_EQ(frameAt(im, 36, x - 28, y0 + 20), 1);
  EXPECT_EQ(frameAt(im, 36, x + 28, y0), 0);
  EXPECT_EQ(sounds(5).size(), 18u);  // one per choice above
}

// The four directions around (x, y + 64): each arrow's rectangle, the
// centre choosing nothing, the 270 arrow drawn a pixel right of its column
// while its rectangle is not; with w 16 the overlaps go to 180 or 0; odd
// sizes halve to even.
TEST_F(OptionWidgetsTest, FourDirectionRectangles) {
  testsupport::TestRecord r(2, 972, {{"fourDirections", 0}});
  objBuilderPlacedObject& o = select(972);
  const double cx = 200, cy = 164;
  struct Case {
    int w;
    double mx, my, gives;
  };
  // w 24: h 12, s 18: left cx - 9, right cx + 9, top cy - 9, bottom cy + 9;
  // the arms' corners overlap, 180 and 0 tested first.
  const Case cases[] = {
      {24, cx - 32, cy - 12, 180},
      {24, cx - 9, cy + 11, 180},
      {24, cx - 33, cy, -4},
      {24, cx - 20, cy + 12, -4},
      {24, cx + 9, cy - 12, 0},
      {24, cx + 32, cy + 11, 0},
      {24, cx + 33, cy, -4},
      {24, cx - 12, cy - 32, 90},
      {24, cx + 11, cy - 9, 0},
      {24, cx + 12, cy - 20, -4},
      {24, cx - 12, cy + 9, 180},
      {24, cx + 11, cy + 32, 270},
      {24, cx + 12, cy + 20, -4},
      {24, cx, cy, -4},
      {24, cx + 8, cy + 8, -4},
      // w 16: h 8, s 10; the arms' rectangles meet round the centre.
      {16, cx - 5, cy - 5, 180},
      {16, cx - 5, cy + 5, 180},
      {16, cx + 5, cy - 5, 0},
      {16, cx + 5, cy + 5, 0},
      {16, cx, cy - 5, 90},
      {16, cx, cy + 5, 270},
      {16, cx, cy, -4},
      // w 25: h 12 and s 19 halved to 10: left cx - 10, right cx + 9.
      {25, cx - 10, cy, 180},
      {25, cx - 9, cy, -4},
      {25, cx + 9, cy, 0},
      {25, cx + 8, cy, -4},
      {25, cx - 34, cy - 12, 180},
      {25, cx - 35, cy, -4},
      {25, cx, cy - 10, 90},
      {25, cx, cy + 9, 270},
      {25, cx + 12, cy + 30, 270},
      {25, cx + 13, cy + 30, -4},
      // w 27: h 14 and s 21 halved to 10.
      {27, cx - 10, cy, 180},
      {27, cx + 11, cy, 0},
      {27, cx + 10, cy, -4},
      {27, cx - 14, cy + 20, 270},
      {27, cx + 12, cy + 20, 270},
      {27, cx + 13, cy + 20, -4},
  };
  int current = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + ": " + std::to_string(c.mx - cx) + "," + std::to_string(c.my - cy));
    if (c.w != current) useSprite({35, 2, current = c.w, c.w, c.w / 2, c.w / 2});
    EXPECT_EQ(
        pressGives(objectOptionsHandleFourDirections, "fourDirections", o, o.fourDirections, 45, c.mx, c.my),
        c.gives);
  }
  // The frames, and the 270 arrow one pixel right of the column.
  useSprite({35, 2, 24, 24, 12, 12});
  o.fourDirections = 270;
  runner_->step();
  const raster::Image im = renderAsBuilder(
      400, 480, kBackground, [&] { objectOptionsHandleFourDirections(cx, 100, "fourDirections", o.id()); });
  EXPECT_EQ(frameAt(im, 35, cx - 9 - 10, cy), 0);
  EXPECT_EQ(frameAt(im, 35, cx + 9 + 10, cy), 0);
  EXPECT_EQ(frameAt(im, 35, cx, cy - 9 - 10), 0);
  EXPECT_EQ(frameAt(im, 35, cx, cy + 9 + 10), 1);
  EXPECT_EQ(frameAt(im, 35, cx + 12, cy + 9 + 10), 1);
  EXPECT_EQ(frameAt(im, 35, cx - 12, cy + 9 + 10), -1);
  EXPECT_EQ(frameAt(im, 35, cx + 12, cy - 9 - 10), -1);
  EXPECT_EQ(frameAt(im, 35, cx - 12, cy - 9 - 10), 0);
}

// The eight directions around (x, y + 72): the straight arms as in the four,
// spaced w + 26, and the diagonals' squares centred on their arrows, tested
// 135, 45, 225, 315.
TEST_F(OptionWidgetsTest, EightDirectionRectangles) {
  testsupport::TestRecord r(2, 973, {{"eightDirections", 0}});
  objBuilderPlacedObject& o = select(973);
  const double cx = 200, cy = 172;
  // w 24: h 12, s 50: left cx - 25, right cx + 25; the diagonals' points at (cx +- 25, cy +- 25).
  struct Case {
    double mx, my, gives;
  };
  const Case cases[] = {
      {cx - 48, cy - 12, 180}, {cx - 25, cy + 11, 180}, {cx + 25, cy, 0},        {cx + 48, cy + 11, 0},
      {cx - 12, cy - 48, 90},  {cx + 11, cy - 25, 90},  {cx, cy + 25, 270},      {cx + 11, cy + 48, 270},
      {cx - 36, cy - 36, 135}, {cx - 14, cy - 14, 135}, {cx - 13, cy - 13, -4},  {cx - 37, cy - 25, -4},
      {cx + 14, cy - 36, 45},  {cx + 36, cy - 14, 45},  {cx - 36, cy + 14, 225}, {cx - 14, cy + 36, 225},
      {cx + 14, cy + 14, 315}, {cx + 36, cy + 36, 315}, {cx + 37, cy + 36, -4},  {cx, cy, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mx - cx) + "," + std::to_string(c.my - cy));
    EXPECT_EQ(pressGives(objectOptionsHandleEightDirections, "eightDirections", o, o.eightDirections, 1, c.mx,
                         c.my),
              c.gives);
  }
  for (double angle : {45.0, 225.0}) {
    SCOPED_TRACE(angle);
    o.eightDirections = angle;
    runner_->step();
    const raster::Image im = renderAsBuilder(400, 480, kBackground, [&] {
      objectOptionsHandleEightDirections(cx, 100, "eightDirections", o.id());
    });
    EXPECT_EQ(frameAt(im, 37, cx + 25, cy - 25), angle == 45 ? 1 : 0);
    EXPECT_EQ(frameAt(im, 37, cx - 25, cy + 25), angle == 225 ? 1 : 0);
    EXPECT_EQ(frameAt(im, 37, cx - 25, cy - 25), 0);
    EXPECT_EQ(frameAt(im, 37, cx + 25, cy + 25), 0);
    EXPECT_EQ(frameAt(im, 35, cx - 25 - 10, cy), 0);
  }
  // Through the window: one entry of kind 15, remembered.
  o.eightDirections = 0;
  const auto [x, y] = row("eightDirections");
  click(x - 25, y + 72 - 25);
  EXPECT_EQ(o.eightDirections.asReal(), 135);
  EXPECT_EQ(builder_->eightDirectionsDefault.asReal(), 135);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{15, o.id(), 0}));
}

// The speed widget with [4, 6, 8, 2, 12] drawn at (200, 100): the bar box
// from L = x - 41 to x, rows T = y + 33 to T + 31; the number at x + 30 on
// row T + 16, the arrows 10 above and below it.
struct SpeedRow {
  double L, T, ty, tx;
};
SpeedRow speedRow(double x, double y) { return {x - 41, y + 33, y + 33 + 16, x + 30}; }

TEST_F(OptionWidgetsTest, SpeedSegmentsShowThePreset) {
  testsupport::TestRecord r(2, 980, {{"speed", 6}, {"speedValues", Value::array({4, 6, 8, 2, 12})}});
  objBuilderPlacedObject& o = select(980);
  const SpeedRow s = speedRow(200, 100);
  struct Case {
    double v;
    int second, third;
  };
  // The segments overlap as drawn: the first shows at L..L+9, the second at L+10..L+19.
  for (const Case& c : {Case{4, 2, 4}, Case{2, 2, 4}, Case{3.99999, 2, 4}, Case{5, 1, 4}, Case{6, 1, 4},
                        Case{7, 1, 4}, Case{8, 1, 3}, Case{12, 1, 3}, Case{7.99999, 1, 3}}) {
    SCOPED_TRACE(c.v);
    o._speed = c.v;
    const raster::Image im = alone(objectOptionsHandleSpeed, "speed", o.id(), 0, 0);
    EXPECT_EQ(frameAt(im, 44, s.L + 5, s.ty), 0);
    EXPECT_EQ(frameAt(im, 44, s.L + 15, s.ty), c.second);
    EXPECT_EQ(frameAt(im, 44, s.L + 30, s.ty), c.third);
    // The up arrow unless at the highest, the down arrow unless at the lowest.
    EXPECT_EQ(frameAt(im, 33, s.tx + 2, s.ty - 12), c.v < 12 ? 0 : -1);
    EXPECT_EQ(frameAt(im, 33, s.tx + 2, s.ty + 12), c.v > 2 ? 0 : -1);
  }
}

// A held button on the bar chooses by column: L + 14 slow, L + 15 to L + 28
// middle, L + 29 on fast. The current preset pushes nothing but is
// remembered every frame; a change is one entry and the slider sound.
TEST_F(OptionWidgetsTest, SpeedBarColumnsAndDrags) {
  testsupport::TestRecord r(2, 981, {{"speed", 6}, {"speedValues", Value::array({4, 6, 8, 2, 12})}});
  objBuilderPlacedObject& o = select(981);
  const auto [x, y] = row("speed");
  const SpeedRow s = speedRow(x, y);
  struct Case {
    double mx, my, gives;
  };
  for (const Case& c :
       {Case{s.L, s.T, 4}, Case{s.L + 14, s.T + 31, 4}, Case{s.L + 15, s.T, 6}, Case{s.L + 28, s.T, 6},
        Case{s.L + 29, s.T, 8}, Case{s.L + 41, s.T + 31, 8}, Case{s.L + 42, s.T, 7},
        Case{s.L + 20, s.T - 1, 7}, Case{s.L + 20, s.T + 32, 7}, Case{s.L - 1, s.T, 7}}) {
    SCOPED_TRACE(std::to_string(c.mx - s.L) + "," + std::to_string(c.my - s.T));
    o._speed = 7;
    click(c.mx, c.my);
    EXPECT_EQ(o._speed.asReal(), c.gives);
  }
  clearUndoStack();
  gm::audio::clearRecord();
  // 7 on the middle segment: 6, with undo and the slider sound.
  o._speed = 7;
  frame(s.L + 20, s.T + 5, Button::Press);
  EXPECT_EQ(o._speed.asReal(), 6);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{17, o.id(), 7}));
  EXPECT_EQ(sounds(36).size(), 1u);
  EXPECT_TRUE(sounds(5).empty());
  // Held on the current preset: nothing more, but remembered each frame.
  builder_->speedDefault = -4;
  frame(s.L + 21, s.T + 5, Button::Held);
  EXPECT_EQ(builder_->speedDefault.asReal(), 6);
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(sounds(36).size(), 1u);
  frame(s.L + 21, s.T + 5, Button::Release);
  // A press outside dragged in across all three: two entries; undo once gives the middle.
  clearUndoStack();
  o._speed = 4;
  frame(s.L - 30, s.T + 5, Button::Press);
  frame(s.L + 2, s.T + 5, Button::Held);
  frame(s.L + 20, s.T + 5, Button::Held);
  frame(s.L + 35, s.T + 5, Button::Held);
  frame(s.L + 35, s.T + 5, Button::Release);
  EXPECT_EQ(o._speed.asReal(), 8);
  EXPECT_EQ(entries(), 2);
  ASSERT_TRUE(undoLastAction());
  EXPECT_EQ(o._speed.asReal(), 6);
  EXPECT_EQ(builder_->speedDefault.asReal(), 8);
  // Across the middle between two frames: one change, slow to fast.
  clearUndoStack();
  o._speed = 4;
  frame(s.L + 2, s.T + 5, Button::Press);
  frame(s.L + 35, s.T + 5, Button::Held);
  frame(s.L + 35, s.T + 5, Button::Release);
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{17, o.id(), 4}));
}

// The arrows step by one within the limits, with the click sound; hidden at
// the limits; a stored 15 steps down to 12; "rotationSpeed" is kind 18.
TEST_F(OptionWidgetsTest, SpeedArrowsStepWithinTheLimits) {
  testsupport::TestRecord r(2, 982,
                            {{"speed", 6},
                             {"speedValues", Value::array({4, 6, 8, 2, 12})},
                             {"rotationSpeed", 5},
                             {"rotationSpeedValues", Value::array({2, 5, 8, 1, 10})}});
  objBuilderPlacedObject& o = select(982);
  const auto [x, y] = row("speed");
  const SpeedRow s = speedRow(x, y);
  const double up = s.ty - 10, down = s.ty + 10;
  o._speed = 6;
  click(s.tx, up);  // the area's last row
  EXPECT_EQ(o._speed.asReal(), 7);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{17, o.id(), 6}));
  EXPECT_EQ(builder_->speedDefault.asReal(), 7);
  EXPECT_EQ(sounds(5).size(), 1u);
  click(s.tx + 31, up - 31);
  EXPECT_EQ(o._speed.asReal(), 8);
  click(s.tx + 32, up);
  click(s.tx, up + 1);
  EXPECT_EQ(o._speed.asReal(), 8);
  o._speed = 12;
  click(s.tx, up);  // no up arrow at the highest
  EXPECT_EQ(o._speed.asReal(), 12);
  o._speed = 2;
  click(s.tx, down);
  EXPECT_EQ(o._speed.asReal(), 2);
  click(s.tx + 31, up);
  EXPECT_EQ(o._speed.asReal(), 3);
  o._speed = 15;
  std::vector<double> walk;
  for (int i = 0; i < 4; ++i) {
    click(s.tx, down);  // (the next row's up arrow reaches over the lower part)
    walk.push_back(o._speed.asReal());
  }
  EXPECT_EQ(walk, (std::vector<double>{14, 13, 12, 11}));
  const auto [rx, ry] = row("rotationSpeed");
  const SpeedRow t = speedRow(rx, ry);
  click(t.tx, t.ty + 10);
  EXPECT_EQ(o.rotationSpeed.asReal(), 4);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{18, o.id(), 5}));
  EXPECT_EQ(builder_->rotationSpeedDefault.asReal(), 4);
  EXPECT_EQ(builder_->speedDefault.asReal(), 11);
}

// The clockwise widget at (200, 100): the icon at x, arrows 24 either side
// on row y + 24, each 24 wide.
TEST_F(OptionWidgetsTest, ClockwiseSteps) {
  testsupport::TestRecord turret(2, 983, {{"clockwise", Value::array({0, 1})}});
  testsupport::TestRecord plain(2, 984, {{"clockwise", Value::array({1, 0})}});
  objBuilderPlacedObject& t = select(983);
  objBuilderPlacedObject& p = select(984, 224, 352);
  const double x = 200, cy = 100 + textA() + 5;
  const double leftArrow = x - 24, rightArrow = x + 24;
  struct Case {
    objBuilderPlacedObject* o;
    double from, mx, my, gives;
  };
  const Case cases[] = {
      {&t, 2, rightArrow, cy, 0},
      {&t, 0, leftArrow, cy, 2},
      {&t, 0, rightArrow, cy, 1},
      {&t, 1, leftArrow, cy, 0},
      {&p, 2, rightArrow, cy, 1},
      {&p, 1, leftArrow, cy, 2},
      {&p, 1, rightArrow, cy, 2},
      {&p, 0, rightArrow, cy, 1},
      {&p, 0, leftArrow, cy, 2},
      {&p, 5, rightArrow, cy, 1},
      {&t, 5, rightArrow, cy, 0},
      {&p, 5, leftArrow, cy, 4},
      {&p, 4, leftArrow, cy, 3},
      {&p, 3, leftArrow, cy, 2},
      {&p, 1, rightArrow + 23, cy + 11, 2},
      {&p, 1, rightArrow + 24, cy, -4},
      {&p, 1, leftArrow - 23, cy - 12, 2},
      {&p, 1, leftArrow - 24, cy, -4},
      {&p, 1, rightArrow, cy + 12, -4},
      {&p, 1, x, cy, -4},
      {&p, 1, leftArrow + 1, cy, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.mx - x) + "," +
                 std::to_string(c.my - cy));
    EXPECT_EQ(pressGives(objectOptionsHandleClockwise, "clockwise", *c.o, c.o->clockwise, c.from, c.mx, c.my),
              c.gives);
  }
  // Through the window: one entry, remembered, the icon's frame the value,
  // an arrow lit under the mouse without a press.
  p.clockwise = 1;
  builder_->selectedObjectID = p.id();
  frame(0, 0);
  const auto [px, py] = row("clockwise");
  const double pcy = py + textA() + 5;
  raster::Image im = frame(px + 24 + 20, pcy);
  EXPECT_EQ(frameAt(im, 45, px, pcy), 1);
  EXPECT_EQ(frameAt(im, 32, px + 24 + 5, pcy), 1);
  EXPECT_EQ(frameAt(im, 32, px - 24 - 5, pcy), 0);
  click(px + 24 + 20, pcy);
  EXPECT_EQ(p.clockwise.asReal(), 2);
  EXPECT_EQ(builder_->clockwiseDefault.asReal(), 2);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{24, p.id(), 1}));
  im = frame(0, 0);
  EXPECT_EQ(frameAt(im, 45, px, pcy), 2);
  EXPECT_EQ(frameAt(im, 32, px + 24 + 5, pcy), 0);
  ASSERT_TRUE(undoLastAction());
  EXPECT_EQ(p.clockwise.asReal(), 1);
  EXPECT_EQ(builder_->clockwiseDefault.asReal(), 2);
}

// The four platforms: toggles right, top, left, bottom around the cross,
// 21 left of x with the rotation button; any may go off; an undo brings back
// the four flags of before that click; toggles remember nothing.
TEST_F(OptionWidgetsTest, FourPlatformsToggleAndRotate) {
  testsupport::TestRecord r(
      2, 985, {{"fourPlatforms", Value::array({1, 1, 1, 1})}, {"fourPlatformsRotationDirection", 1}});
  objBuilderPlacedObject& o = select(985);
  ASSERT_EQ(numbers(o.fourPlatforms), (std::vector<double>{1, 1, 1, 1}));
  ASSERT_EQ(o.clockwise.asReal(), 1);
  const auto [x, y] = row("fourPlatforms");
  const double cx = x - 21, cy = y + 64;
  // Each toggle's area [c - 15, c + 15] by [r - 16, r + 16]; the bottom's on the column.
  const std::pair<double, double> toggles[] = {
      {cx + 24 + 15, cy + 16}, {cx - 15, cy - 24 - 16}, {cx - 24 - 15, cy}, {cx - 15, cy + 24 + 16}};
  std::vector<std::vector<double>> states;
  for (const auto& [mx, my] : toggles) {
    click(mx, my);
    states.push_back(numbers(o.fourPlatforms));
  }
  EXPECT_EQ(states,
            (std::vector<std::vector<double>>{{0, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}}));
  EXPECT_EQ(entries(), 4);
  EXPECT_EQ(sounds(5).size(), 4u);
  EXPECT_EQ(builder_->clockwiseDefault.asReal(), -4);
  EXPECT_EQ(gm::ds_list_find_value(newest(), 0).at(std::size_t{0}).asReal(), 25);
  EXPECT_EQ(numbers(gm::ds_list_find_value(newest(), 0).at(std::size_t{2})),
            (std::vector<double>{0, 0, 0, 1}));
  // One beyond each edge: nothing.
  for (auto [mx, my] :
       {std::pair{cx + 24 + 16, cy}, {cx + 24, cy + 17}, {cx + 16, cy - 24}, {cx - 24, cy - 17}})
    click(mx, my);
  EXPECT_EQ(entries(), 4);
  click(cx + 24 - 15, cy - 16);
  EXPECT_EQ(numbers(o.fourPlatforms), (std::vector<double>{1, 0, 0, 0}));
  ASSERT_TRUE(undoLastAction());
  EXPECT_EQ(numbers(o.fourPlatforms), (std::vector<double>{0, 0, 0, 0}));
  ASSERT_TRUE(undoLastAction());
  EXPECT_EQ(numbers(o.fourPlatforms), (std::vector<double>{0, 0, 0, 1}));

  // The drawing: frame 0 present, 1 absent; the bottom a pixel right of the column.
  raster::Image im = frame(0, 0);
  EXPECT_EQ(frameAt(im, 47, cx + 24, cy), 1);
  EXPECT_EQ(frameAt(im, 47, cx + 1 + 15, cy + 24), 0);
  EXPECT_EQ(frameAt(im, 47, cx - 16, cy + 24 + 10), -1);
  // The rotation button at x + 43: 1 gives 2, 2 gives 1, anything else 2.
  const double rx = x + 43;
  EXPECT_EQ(frameAt(im, 45, rx, cy), 1);
  const std::uint32_t white = rgbOf(im.at(static_cast<int>(rx), static_cast<int>(cy)));
  im = frame(rx + 15, cy - 16);
  EXPECT_NE(rgbOf(im.at(static_cast<int>(rx), static_cast<int>(cy))),
            white);  // grey while the mouse is over it
  clearUndoStack();
  std::vector<double> turns;
  for (double from : {1.0, 2.0, 0.0, 5.0}) {
    o.clockwise = from;
    click(rx - 16, cy + 15);
    turns.push_back(o.clockwise.asReal());
  }
  EXPECT_EQ(turns, (std::vector<double>{2, 1, 2, 2}));
  EXPECT_EQ(builder_->clockwiseDefault.asReal(), 2);
  EXPECT_EQ(numbers(newestAction()), (std::vector<double>{24, o.id(), 5}));
  click(rx + 16, cy);
  EXPECT_EQ(entries(), 4);
  EXPECT_EQ(numbers(o.fourPlatforms), (std::vector<double>{0, 0, 0, 1}));
}

TEST_F(OptionWidgetsTest, FourPlatformsWithoutTheRotationButton) {
  struct Case {
    Value direction;
    double clockwise;
  };
  // A rotating record whose object holds -1 for its direction draws no button either.
  for (const Case& c : {Case{0, 1}, Case{-1, 1}, Case{Value(), 1}, Case{1, -1}}) {
    SCOPED_TRACE(gm::string(c.direction) + " " + std::to_string(c.clockwise));
    testsupport::TestRecord r(
        2, 986, {{"fourPlatforms", Value::array({1, 1, 1, 1})}, {"clockwise", Value::array({1, 0})}});
    if (!c.direction.isUndefined()) gm::ds_map_set(r.map, "fourPlatformsRotationDirection", c.direction);
    objBuilderPlacedObject& o = select(986);
    o.clockwise = c.clockwise;
    o.fourPlatforms = Value::array({1, 1, 1, 1});
    runner_->step();
    const raster::Image im = renderAsBuilder(
        400, 480, kBackground, [&] { objectOptionsHandleFourPlatforms(200, 100, "fourPlatforms", o.id()); });
    EXPECT_EQ(frameAt(im, 47, 200 + 24, 164), 0);  // the cross on x
    EXPECT_EQ(frameAt(im, 45, 243, 164), -1);      // no button
    alone(objectOptionsHandleFourPlatforms, "fourPlatforms", o.id(), 243, 164);
    EXPECT_EQ(o.clockwise.asReal(), c.clockwise);
    alone(objectOptionsHandleFourPlatforms, "fourPlatforms", o.id(), 200 + 24 + 15, 164);
    EXPECT_EQ(numbers(o.fourPlatforms), (std::vector<double>{0, 1, 1, 1}));
    gm::instance_destroy(o.id());
  }
}

}  // namespace
}  // namespace morvick
