// The object options window, driven by scripted mouse frames: its rows, size,
// growth and place beside the object, its frame as drawn, and the widgets it
// calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/builder/delete_move_test_support.h"
#include "editor/builder/object_options.h"
#include "editor/builder/option_widgets.h"
#include "editor/catalogue/basic_mode_options.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sprite.h"
#include "platform/raster/image.h"

namespace morvick {
namespace {

using gm::Value;

// One call of a widget as the window made it.
struct WidgetCall {
  std::string widget, key;
  double x, y, instance, index;
};
std::vector<WidgetCall> calls;

template <const char* Name>
void recordWidget(double x, double y, const std::string& key, double instance) {
  calls.push_back({Name, key, x, y, instance, -1});
}
constexpr char kSwitch[] = "switch", kButton[] = "button", kArrow[] = "arrowSelection",
               kHor[] = "horDirection", kVer[] = "verDirection", kFour[] = "fourDirections",
               kEight[] = "eightDirections", kSpeed[] = "speed", kClockwise[] = "clockwise",
               kPlatforms[] = "fourPlatforms";

constexpr std::uint32_t kBackground = 0x000000;

std::uint32_t rgbOf(raster::Pixel p) {
  return static_cast<std::uint32_t>(raster::red(p)) << 16 |
         static_cast<std::uint32_t>(raster::green(p)) << 8 | raster::blue(p);
}

// The builder at zoom 1 with the view at the chunk's corner (window, room and
// chunk pixels agree); the window is called on its own, once per frame, with
// every widget recording its calls.
class OptionsWindow : public testsupport::DeleteMoveFixture {
 protected:
  void SetUp() override {
    DeleteMoveFixture::SetUp();
    // The frame pieces' metrics of the stand-in data: 16 x 16, origin top-left.
    std::filesystem::create_directories(program_ / "Sprites");
    std::filesystem::copy_file(std::filesystem::path(ZARN_EDITOR_DIR) / "Sprites" / "sprites.txt",
                               program_ / "Sprites" / "sprites.txt");
    gm::sprites::reset();
    builderFrame = testsupport::quietBuilderFrame();
    initAllowedOptionsBasicMode();
    editorSettings.advancedMode = 1;
    calls.clear();
    optionWidgets = {recordWidget<kSwitch>,
                     recordWidget<kButton>,
                     recordWidget<kArrow>,
                     [](double x, double y, const std::string& key, double instance, double index) {
                       calls.push_back({"slider", key, x, y, instance, index});
                     },
                     recordWidget<kHor>,
                     recordWidget<kVer>,
                     recordWidget<kFour>,
                     recordWidget<kEight>,
                     recordWidget<kSpeed>,
                     recordWidget<kClockwise>,
                     recordWidget<kPlatforms>};
  }
  void TearDown() override {
    optionWidgets = optionWidgetHandlers();
    DeleteMoveFixture::TearDown();
  }
  // Places an object of the record and selects it; the window starts at 32 x 32.
  objBuilderPlacedObject& select(double x, double y, double index) {
    objBuilderPlacedObject* placed = object(place(x, y, 2, index));
    if (!placed) throw std::runtime_error("nothing placed");
    objBuilderPlacedObject& o = *placed;
    builder_->selectedObjectID = o.id();
    builder_->selectedObject = 1;
    gm::with(*builder_, [](gm::Instance&) { resetObjectOptionsVariables(); });
    return o;
  }
  // One frame with the mouse at (mx, my): the window's result, and what it drew.
  bool frame(double mx, double my, raster::Image* shot = nullptr) {
    runner_->mouseMove(mx, my);
    runner_->step();
    builder_->canDrawSelectedAsset = builder_->canSelectAsset = true;
    bool inside = false;
    raster::Image image = renderAsBuilder(400, 400, kBackground, [&] {
      gm::draw_set_colour(0x123456);
      gm::draw_set_alpha(0.25);
      inside = builderHandleObjectOptionsWindow();
      EXPECT_EQ(gm::draw_get_colour(), 0x123456);
      EXPECT_EQ(gm::draw_get_alpha(), 0.25);
      EXPECT_EQ(gm::draw_get_halign(), gm::fa_left);
    });
    // The two flags fall together, exactly when the mouse is over the window.
    EXPECT_EQ(builder_->canDrawSelectedAsset, !inside);
    EXPECT_EQ(builder_->canSelectAsset, !inside);
    if (shot) *shot = std::move(image);
    return inside;
  }
  // Frames until the window has grown, then the keys of the rows of one more.
  std::vector<std::string> grownRows() {
    for (int i = 0; i < 20; ++i) frame(0, 0);
    calls.clear();
    frame(0, 0);
    std::vector<std::string> keys;
    for (const WidgetCall& c : calls) keys.push_back(c.key);
    return keys;
  }
  // A translation of about the given width in the default font.
  static void labelOfWidth(const char* key, double least) {
    std::string text = "x";
    gm::draw_set_font(textState.font);
    while (gm::string_width(text) <= least) text += "x";
    gm::ds_map_set(textState.strings, key, text);
  }
  // The record's label of the "number" row.
  static Value countNames(const std::string& name) { return Value::array({name, "two", "three"}); }
};

TEST_F(OptionsWindow, RowsFollowTheRecordInTableOrder) {
  const Value types = Value::array({Value::array({"small"}), Value::array({"big"})});
  struct Case {
    const char* what;
    double advanced;
    bool bonusChunk;
    std::vector<std::pair<const char*, Value>> keys;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"advanced: table order",
       1,
       false,
       {{"duration", 1}, {"type", types}, {"alwaysSpawn", 1}},
       {"alwaysSpawn", "type", "duration"}},
      {"basic mode: only its options",
       0,
       false,
       {{"duration", 1}, {"type", types}, {"alwaysSpawn", 1}},
       {"type"}},
      {"direction that cannot change",
       1,
       false,
       {{"alwaysSpawn", 1}, {"horDirection", 1}, {"horDirectionCannotChange", 1}},
       {"alwaysSpawn"}},
      {"direction that can change",
       1,
       false,
       {{"alwaysSpawn", 1}, {"horDirection", 1}, {"horDirectionCannotChange", 0}},
       {"alwaysSpawn", "horDirection"}},
      {"direction without the key", 1, false, {{"horDirection", 1}}, {"horDirection"}},
      {"bonus teleporter, ordinary chunk", 1, false, {{"bonusTeleporter", 1}}, {"bonusTeleporter"}},
      {"bonus teleporter, bonus chunk", 1, true, {{"bonusTeleporter", 1}, {"alt", 0}}, {"alt"}},
  };
  const Value savedPhases = themeCatalogue.phaseIDs;
  const double savedPhase = themeCatalogue.selectedPhase;
  double x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestRecord r(2, 930, {});
    for (const auto& [key, value] : c.keys) gm::ds_map_set(r.map, key, value);
    editorSettings.advancedMode = c.advanced;
    if (c.bonusChunk) testsupport::chunkKind(themeCatalogue.selectedTheme, "BONUS");
    ASSERT_EQ(isBonusChunk(), c.bonusChunk);
    objBuilderPlacedObject& o = select(x += 32, 208, 930);
    EXPECT_EQ(grownRows(), c.rows);
    gm::instance_destroy(o.id());
    themeCatalogue.phaseIDs = savedPhases;
    themeCatalogue.selectedPhase = savedPhase;
  }
}

// Every widget kind reaches its own widget, with the window's centre, the
// row's top, its key and the selected object; only sliders get their index.
TEST_F(OptionsWindow, EveryRowCallsItsWidget) {
  const Value types = Value::array({Value::array({"small"})});
  testsupport::TestRecord r(2, 931,
                            {{"alwaysSpawn", 1},
                             {"horDirection", 1},
                             {"verDirection", 1},
                             {"fourDirections", 1},
                             {"eightDirections", 1},
                             {"anchorPointType", 1},
                             {"speed", 1},
                             {"rotationSpeed", 1},
                             {"alt", 1},
                             {"type", types},
                             {"duration", 1},
                             {"waitTime", 1},
                             {"frequency", 1},
                             {"timeOffset", 1},
                             {"distance", 1},
                             {"number", countNames("coins")},
                             {"clockwise", 1},
                             {"fourPlatforms", 1},
                             {"bonusTeleporter", 1}});
  objBuilderPlacedObject& o = select(64, 352, 931);
  grownRows();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"alwaysSpawn", "switch"},
      {"horDirection", "horDirection"},
      {"verDirection", "verDirection"},
      {"fourDirections", "fourDirections"},
      {"eightDirections", "eightDirections"},
      {"anchorPointType", "button"},
      {"speed", "speed"},
      {"rotationSpeed", "speed"},
      {"alt", "arrowSelection"},
      {"type", "arrowSelection"},
      {"duration", "slider"},
      {"waitTime", "slider"},
      {"frequency", "slider"},
      {"timeOffset", "slider"},
      {"distance", "slider"},
      {"number", "arrowSelection"},
      {"clockwise", "clockwise"},
      {"fourPlatforms", "fourPlatforms"},
      {"bonusTeleporter", "switch"},
  };
  ASSERT_EQ(calls.size(), expected.size());
  const double rowLine = gm::string_height("A") + gm::sprite_get_height(34);
  double top = calls[0].y;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(calls[i].key);
    EXPECT_EQ(calls[i].key, expected[i].first);
    EXPECT_EQ(calls[i].widget, expected[i].second);
    EXPECT_EQ(calls[i].x, calls[0].x);
    EXPECT_EQ(calls[i].instance, o.id());
    EXPECT_EQ(calls[i].index, calls[i].widget == "slider" ? static_cast<double>(i) : -1);
    EXPECT_EQ(calls[i].y, top);
    // The next row starts 32 below this one's end; its height by widget kind.
    const std::string& w = calls[i].widget;
    const double extra = w == "slider"                                   ? 32
                         : w == "fourDirections" || w == "fourPlatforms" ? 48
                         : w == "eightDirections"                        ? 64
                                                                         : 0;
    top += rowLine + extra + 32;
  }
}

// The example: rows 31 and 79 high (text 19 and the switch 12, the second
// with four directions' 48) and a widest label just over 96 give a target of
// 144 x 192; the first frame already grows it to 48 x 56, and the rows come
// in the eighth, when the window is whole.
TEST_F(OptionsWindow, GrowsToItsTargetAndDrawsTheRowsOnlyThen) {
  gm::draw_set_font(textState.font);
  ASSERT_EQ(gm::string_height("A"), 19);  // the default face of the stand-in set
  labelOfWidth("direction", 96);
  gm::ds_map_set(textState.strings, "alwaysSpawn", "on");
  ASSERT_LE(gm::string_width(gm::ds_map_find_value(textState.strings, "direction").asString()), 112);
  testsupport::TestRecord r(2, 932, {{"alwaysSpawn", 1}, {"fourDirections", 1}});
  select(160, 304, 932);
  // Pointer at the mask's centre x 168, its foot 3 above the mask's top: 304 - 16 - 3.
  struct Probe {
    double x, y;
    bool inside;
  };
  const Probe firstFrame[] = {{144, 229, true},  {192, 285, true},  {168, 250, true},  {143, 250, false},
                              {193, 250, false}, {168, 228, false}, {168, 286, false}, {192, 229, true}};
  for (const Probe& p : firstFrame) {
    SCOPED_TRACE(p.x * 1000 + p.y);
    builder_->objectOptionsWindowWidth = builder_->objectOptionsWindowHeight = 32;
    calls.clear();
    EXPECT_EQ(frame(p.x, p.y), p.inside);
    EXPECT_DOUBLE_EQ(builder_->objectOptionsWindowWidth, 46.4);
    EXPECT_DOUBLE_EQ(builder_->objectOptionsWindowHeight, 51.2);
    EXPECT_TRUE(calls.empty());
  }
  builder_->objectOptionsWindowWidth = builder_->objectOptionsWindowHeight = 32;
  raster::Image growing, grown;
  for (int f = 1; f <= 7; ++f) {
    calls.clear();
    frame(168, 270, &growing);  // over the window all the while
    EXPECT_TRUE(calls.empty()) << f;
  }
  EXPECT_LT(builder_->objectOptionsWindowWidth, 144);
  calls.clear();
  EXPECT_TRUE(frame(168, 270, &grown));
  EXPECT_EQ(builder_->objectOptionsWindowWidth, 144);
  EXPECT_DOUBLE_EQ(builder_->objectOptionsWindowHeight, 185.6);  // drawn as 192: whole
  ASSERT_EQ(calls.size(), 2u);
  // The window is 96..240 by 93..285: rows at 93 + 16 and 109 + 31 + 32.
  EXPECT_EQ(calls[0].x, 168);
  EXPECT_EQ(calls[0].y, 109);
  EXPECT_EQ(calls[1].y, 172);
  for (const Probe& p : {Probe{96, 93, true}, Probe{240, 285, true}, Probe{95, 200, false},
                         Probe{241, 200, false}, Probe{168, 92, false}, Probe{168, 286, false}})
    EXPECT_EQ(frame(p.x, p.y), p.inside) << p.x * 1000 + p.y;

  // Spot checks of the drawing: the fill inside an 8-pixel border and off the
  // inner corner squares; white label text only once the window is whole.
  const std::filesystem::path folder = std::filesystem::current_path() / "frames";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(raster::save_png(growing, folder / "options_window_growing.png"));
  EXPECT_TRUE(raster::save_png(grown, folder / "options_window_grown.png"));
  const std::uint32_t fill = rgbOf(grown.at(168, 200));
  EXPECT_NE(fill, kBackground);
  EXPECT_GT(fill & 255, fill >> 16);  // the panel's blue over black
  for (auto [x, y] :
       {std::pair{96 + 8, 93 + 16}, {240 - 9, 285 - 17}, {96 + 16, 93 + 8}, {240 - 17, 285 - 9}})
    EXPECT_EQ(rgbOf(grown.at(x, y)), fill) << x << "," << y;
  for (auto [x, y] : {std::pair{96 + 8, 93 + 8}, {96 + 15, 93 + 15}, {240 - 9, 285 - 9}, {241, 200}})
    EXPECT_NE(rgbOf(grown.at(x, y)), fill) << x << "," << y;
  const auto whitePixels = [](const raster::Image& im, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (raster::red(im.at(x, y)) > 0xC0 && raster::green(im.at(x, y)) > 0xC0 &&
            raster::blue(im.at(x, y)) > 0xC0)
          ++n;
    return n;
  };
  EXPECT_GT(whitePixels(grown, 112, 109, 224, 109 + 19), 0);    // the first label's line
  EXPECT_EQ(whitePixels(growing, 112, 109, 224, 109 + 19), 0);  // nothing of it while growing
}

// Above the object unless the whole target height would cross the chunk's
// top; then below it from the first frame on.
TEST_F(OptionsWindow, FlipsBelowWhenTheTargetCrossesTheChunksTop) {
  labelOfWidth("direction", 96);
  testsupport::TestRecord r(2, 933, {{"alwaysSpawn", 1}, {"fourDirections", 1}, {"maskOriginYOffset", 3}});
  struct Case {
    double objectY, top, bottom;
  };
  // The pointer's foot at y + 3 - 19 and a target of 192: at y 208 the foot is
  // at 192, just room above; at 192 the window goes below (y + 3 + 16 + 19).
  for (const Case& c : {Case{208, 192 - 56, 192}, Case{192, 230, 230 + 56}, Case{96, 134, 134 + 56}}) {
    SCOPED_TRACE(c.objectY);
    objBuilderPlacedObject& o = select(160, c.objectY, 933);
    builder_->objectOptionsWindowWidth = builder_->objectOptionsWindowHeight = 32;
    EXPECT_TRUE(frame(168, c.top));
    builder_->objectOptionsWindowWidth = builder_->objectOptionsWindowHeight = 32;
    EXPECT_FALSE(frame(168, c.top - 1));
    builder_->objectOptionsWindowWidth = builder_->objectOptionsWindowHeight = 32;
    EXPECT_TRUE(frame(168, c.bottom));
    builder_->objectOptionsWindowWidth = builder_->objectOptionsWindowHeight = 32;
    EXPECT_FALSE(frame(168, c.bottom + 1));
    gm::instance_destroy(o.id());
  }
}

// The count's row is labelled by the record, so its text sets the width.
TEST_F(OptionsWindow, TheNumberRowTakesTheRecordsLabel) {
  gm::draw_set_font(textState.font);
  const std::string name = "a rather long name of the count";
  testsupport::TestRecord r(2, 934, {{"number", countNames(name)}});
  select(64, 304, 934);
  EXPECT_EQ(grownRows(), (std::vector<std::string>{"number"}));
  EXPECT_EQ(builder_->objectOptionsWindowWidth, std::ceil(gm::string_width(name) / 16) * 16 + 32);
  EXPECT_NE(builder_->objectOptionsWindowWidth, std::ceil(gm::string_width("placeholder") / 16) * 16 + 32);
}

TEST_F(OptionsWindow, NoWindowWithoutRowsOrWhileTheEditorIsBlocked) {
  testsupport::TestRecord none(2, 935, {{"path", 1}});
  select(160, 304, 935);
  raster::Image shot;
  EXPECT_FALSE(frame(168, 270, &shot));
  EXPECT_EQ(builder_->objectOptionsWindowWidth, 32);  // the size stays
  EXPECT_EQ(rgbOf(shot.at(168, 270)), kBackground);
  testsupport::TestRecord r(2, 936, {{"alwaysSpawn", 1}});
  select(160, 304, 936);
  builderSession.canUseEditor = false;
  EXPECT_FALSE(frame(168, 270, &shot));
  EXPECT_EQ(builder_->objectOptionsWindowWidth, 32);
  EXPECT_EQ(rgbOf(shot.at(168, 275)), kBackground);
  // The tutorial's shield step lets the window work in a blocked editor.
  builder_->tutorialCanSelectPlacedShieldFace = true;
  EXPECT_TRUE(frame(168, 275));
  builder_->tutorialCanSelectPlacedShieldFace = false;
}

// Row widths and heights by kind: a slider at least 120 wide, "alt" and the
// platforms their label and 32, a type row its widest name and 32; the text
// line and the switch (31), and 32, 48 or 64 more by widget.
TEST_F(OptionsWindow, RowSizesByKind) {
  gm::draw_set_font(textState.font);
  for (const char* key : {"duration", "typeLowercase", "platforms", "direction"})
    gm::ds_map_set(textState.strings, key, "ab");
  const double label = gm::string_width("ab");
  const std::string longName = "a long long type name";
  struct Case {
    const char* key;
    Value value;
    double width, height;
  };
  const auto wide = [](double w) { return std::ceil(w / 16) * 16 + 32; };
  const Case cases[] = {
      {"duration", 1, wide(120), 112},
      {"alt", 1, wide(label + 32), 80},
      {"fourPlatforms", 1, wide(label + 32), 128},
      {"type", Value::array({Value::array({"x"}), Value::array({longName})}),
       wide(gm::string_width(longName) + 32), 80},
      {"type", Value::array({Value::array({""})}), wide(std::max(label, 32.0)), 80},
      {"fourDirections", 1, wide(label), 128},
      {"eightDirections", 1, wide(label), 144},
  };
  double x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    testsupport::TestRecord r(2, 937, {{c.key, c.value}});
    objBuilderPlacedObject& o = select(x += 32, 352, 937);
    grownRows();
    EXPECT_EQ(builder_->objectOptionsWindowWidth, c.width);
    EXPECT_EQ(builder_->objectOptionsWindowHeight, c.height);
    gm::instance_destroy(o.id());
  }
}

// In the builder's frame: a press on the window keeps the selection, one
// beside it ends it.
TEST_F(OptionsWindow, APressOnTheWindowKeepsTheSelection) {
  builderFrame.builderHandleSelectedObject = builderFrameHandlers().builderHandleSelectedObject;
  testsupport::TestRecord r(2, 938, {{"alwaysSpawn", 1}});
  objBuilderPlacedObject& o = select(160, 304, 938);
  runner_->mouseMove(168, 270);
  runner_->step();  // the first frame, still growing: the window is under the mouse
  runner_->mouseDown(gm::mb_left);
  runner_->step();
  runner_->mouseUp(gm::mb_left);
  runner_->step();
  EXPECT_EQ(builder_->selectedObjectID, o.id());
  runner_->mouseMove(300, 100);
  runner_->mouseDown(gm::mb_left);
  runner_->step();
  runner_->mouseUp(gm::mb_left);
  runner_->step();
  EXPECT_EQ(builder_->selectedObjectID, -4);
}

}  // namespace
}  // namespace morvick
