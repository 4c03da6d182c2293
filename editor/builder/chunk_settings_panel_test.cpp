// The chunk settings page: which rows it shows, and the name and phase-name
// fields driven by scripted frames of mouse, typed text, keys and clipboard.
#include "editor/builder/chunk_settings_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "editor/builder/asset_panels_test_support.h"
#include "editor/builder/builder_grid.h"
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/undo.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_names.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/system.h"
#include "platform/raster/color.h"
#include "platform/raster/image.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;
using testsupport::Mouse;

// Positions in the tests are written as offsets from these. The button strips and the size grid
// start one pixel left of kContentX, at x = 29, which is why kContentX - 1 keeps appearing.
constexpr double kPanelX = 0, kPanelY = 0, kContentX = kPanelX + 30;

// The page works on globals and on the builder instance, so a test sets those, places the mouse,
// calls page() for one frame, and then reads the globals, the recorded texts and the sounds.
class SettingsPanelTest : public testsupport::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    chunkHeader.levelNameDisallowedCharacters = getLevelNameDisallowedCharacters();
    chunkHeader.levelName.clear();
    chunkHeader.customPhaseName.clear();
    gm::keyboard_string.clear();
    // The fields share this copy of the keyboard buffer. Emptying it together with keyboard_string
    // lets a test start with the two equal, so no difference between them can pass for fresh
    // typing.
    builder_->prevKeyboardString.clear();
    // The observer captures this, so it must not outlive the fixture; TearDown replaces it with an
    // empty one.
    gm::graphics::setTextObserver([this](const gm::graphics::DrawnText& t) { texts_.push_back(t); });
    phase(0, "");
    // The handle is global and may already name a live list, which is then reused and emptied. A
    // list is made only when the handle resolves to none, because the click tests read its size.
    if (!gm::listFromHandle(builderSession.undoStack)) builderSession.undoStack = gm::ds_list_create();
    gm::ds_list_clear(builderSession.undoStack);
  }
  void TearDown() override {
    // Dropped first, so that no later drawing appends to the texts_ of a fixture that is gone.
    gm::graphics::setTextObserver({});
    gm::clipboard_set_text("");
    // The fields typed into are the chunk's globals, which later tests start from.
    chunkHeader.levelName.clear();
    chunkHeader.customPhaseName.clear();
    PanelFixture::TearDown();
  }
  // The chunk's theme and its phase's ID word.
  static void phase(double theme, const std::string& word, double index = 0) {
    std::vector<Value> lists;
    for (int t = 0; t < 10; ++t)
      lists.emplace_back(index == 0 ? Value::array({t == theme ? word : "OTHER"})
                                    : Value::array({"OTHER", t == theme ? word : "OTHER"}));
    themeCatalogue.phaseIDs = Value::array(std::move(lists));
    themeCatalogue.selectedTheme = theme;
    themeCatalogue.selectedPhase = index;
  }
  // A chunk of w x h sections with its start and end sections.
  static void chunk(double w, double h, double sh = 0, double sv = 0, double eh = 0, double ev = 0) {
    chunkHeader.chunkWidth = w;
    chunkHeader.chunkHeight = h;
    initBuilderGrid();
    builderSession.startChunkHor = sh, builderSession.startChunkVer = sv, builderSession.endChunkHor = eh,
    builderSession.endChunkVer = ev;
  }
  // The middle of the size grid's cell (i, j).
  static double cellX(double i) { return kContentX - 1 + 17 * i + 8; }
  static double cellY(double j) { return kPanelY + 178 + 17 * j + 8; }
  void page() {
    // Cleared per frame, so drew() answers for the latest page and not for earlier ones in the
    // same test.
    texts_.clear();
    run([] { builderDrawSettingsMenu(kPanelX, kPanelY); });
  }
  // Compares the whole string: a title that is merely part of a longer drawn text does not count.
  bool drew(const std::string& text) const {
    for (const auto& t : texts_)
      if (t.text == text) return true;
    return false;
  }
  std::vector<gm::graphics::DrawnText> texts_;
};

// --- The rows ----------------------------------------------------------------

TEST_F(SettingsPanelTest, OptionalRowsFollowThemeAndPhase) {
  // FREEFALL appears with theme 3 and with theme 0 to show that the wind switch needs both the
  // theme and the word. No case expects both optional rows, as they occupy the same place on the
  // page.
  struct Case {
    double theme;
    const char* word;
    bool wind, phaseName;
  } cases[] = {{3, "FREEFALL", true, false}, {0, "FREEFALL", false, false}, {3, "", false, true},
               {1, "BOSS", false, true},     {5, "MINIBOSS", false, true},  {3, "ZIGZAG", false, false},
               {2, "BONUS", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.theme) + " \"" + c.word + "\"");
    phase(c.theme, c.word);
    // Arbitrary values set before the page draws; finding them unchanged afterwards shows that the
    // page puts the draw state back.
    gm::draw_set_colour(12345);
    gm::draw_set_alpha(0.25);
    // Far from the rows, so nothing is hovered or clicked while the texts are collected.
    mouse(900, 900);
    page();
    EXPECT_TRUE(drew("??chunkName"));
    EXPECT_EQ(drew("??chunkUsesUpwardWind"), c.wind);
    EXPECT_EQ(drew("??chunkCustomPhaseName"), c.phaseName);
    // Each title centred 16 pixels below its row top.
    for (const auto& t : texts_) {
      // The name row's top is at 30, so its title belongs at 46.
      if (t.text == "??chunkName") {
        EXPECT_EQ(t.y, kPanelY + 46);
      }
      // Both optional rows have their top at 466, hence one expected height of 482 for either
      // title.
      if (t.text == "??chunkUsesUpwardWind" || t.text == "??chunkCustomPhaseName") {
        EXPECT_EQ(t.y, kPanelY + 482);
      }
    }
    EXPECT_EQ(gm::draw_get_colour(), 12345);
    EXPECT_DOUBLE_EQ(gm::draw_get_alpha(), 0.25);
  }
}

TEST_F(SettingsPanelTest, UpwardWindButtons) {
  phase(3, "FREEFALL");
  // Buttons are 96 pixels wide and repeat every 97. The first covers x = 29 to 124, the gap column
  // is 125, and the second begins at 126; the extra 10 puts a click well inside a button.
  const double top = kPanelY + 503 + 10, yes = kContentX - 1 + 10, no = kContentX - 1 + 97 + 10,
               gap = kContentX - 1 + 96;
  struct Case {
    const char* name;
    bool before;
    double x;
    bool open;
    bool after;
    bool sound;
  } cases[] = {{"yes to no", true, no, true, false, true},
               {"no to yes", false, yes, true, true, true},
               {"already yes", true, yes, true, true, true},
               {"the gap column", false, gap, true, false, false},
               {"a message is open", false, yes, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chunkHeader.chunkUsesUpwardWind = c.before;
    // False stands for an open message box: the row is still drawn but must ignore the press.
    builderSession.canUseAssetMenu = c.open;
    mouse(c.x, top, Mouse::Press);
    page();
    EXPECT_EQ(chunkHeader.chunkUsesUpwardWind, c.after);
    EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 0);  // no undo entry for a click
    EXPECT_EQ(heard(), c.sound ? std::vector<double>{5} : std::vector<double>{});
  }
  // The session and the chunk header are globals, so the values of the last case would otherwise
  // carry over into later tests.
  builderSession.canUseAssetMenu = true;
  chunkHeader.chunkUsesUpwardWind = false;
}

TEST_F(SettingsPanelTest, DifficultyButtons) {
  const double y = kPanelY + 409 + 10;
  // The left edge of button k plus 10: 39, 136 and 233 for the three difficulties.
  const auto at = [](int k) { return kContentX - 1 + 97 * k + 10; };
  struct Case {
    const char* name;
    double before, x;
    // Runs after the per-case reset and before the page, so a case states only what differs from
    // the unlocked state.
    std::function<void(objBuilderGlobal&)> gate;
    double after;
    bool sound;
  } cases[] = {
      {"easy to hard", 0, at(2), [](objBuilderGlobal&) {}, 2, true},
      {"hard to normal", 2, at(1), [](objBuilderGlobal&) {}, 1, true},
      {"already chosen", 1, at(1), [](objBuilderGlobal&) {}, 1, true},
      {"a value from a file", 7, at(0), [](objBuilderGlobal&) {}, 0, true},
      {"first gap column", 1, kContentX + 95, [](objBuilderGlobal&) {}, 1, false},
      {"second gap column", 1, kContentX + 192, [](objBuilderGlobal&) {}, 1, false},
      {"right of the strip", 1, kContentX + 289, [](objBuilderGlobal&) {}, 1, false},
      {"a message is open", 1, at(0), [](objBuilderGlobal&) { builderSession.canUseAssetMenu = false; }, 1,
       false},
      {"tutorial lock", 1, at(0), [](objBuilderGlobal& b) { b.tutorialCannotUseSettingsMenu = true; }, 1,
       false},
      {"tutorial lock, difficulty allowed", 1, at(0),
       [](objBuilderGlobal& b) {
         b.tutorialCannotUseSettingsMenu = true;
         b.tutorialCanSelectIntendedDifficulty = true;
       },
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for every case, since the gate of an earlier one may have closed the menu or set a
    // tutorial flag.
    builderSession.canUseAssetMenu = true;
    builder_->tutorialCannotUseSettingsMenu = builder_->tutorialCanSelectIntendedDifficulty = false;
    // The value 7 in one case matches no button; a click must still replace it with a valid
    // choice.
    chunkHeader.difficulty = c.before;
    c.gate(*builder_);
    // The silent columns lie at x = 125 and 222, between buttons, and at 319, the first pixel past
    // the third button, which covers 223 to 318.
    mouse(c.x, y, Mouse::Press);
    page();
    EXPECT_EQ(chunkHeader.difficulty, c.after);
    EXPECT_EQ(gm::ds_list_size(builderSession.undoStack), 0);  // no undo entry for a click
    EXPECT_EQ(heard(), c.sound ? std::vector<double>{5} : std::vector<double>{});
  }
  builderSession.canUseAssetMenu = true;
  builder_->tutorialCannotUseSettingsMenu = builder_->tutorialCanSelectIntendedDifficulty = false;
  chunkHeader.difficulty = 1;
}

// A mouse on a gap column lights no button of the difficulty or the wind row;
// on a button, it lights that one.
TEST_F(SettingsPanelTest, GapColumnsHoverNothing) {
  // Registered before anything is changed, so the globals are put back even when the ASSERT below
  // leaves the test early.
  const platform_testing::AtScopeEnd cleanUp([&] {
    chunkHeader.difficulty = 1;
    chunkHeader.chunkUsesUpwardWind = false;
  });
  phase(3, "FREEFALL");
  chunkHeader.difficulty = 0;
  chunkHeader.chunkUsesUpwardWind = true;  // the first button of each row is lit by its value
  // Compares red, green and blue only, leaving alpha out, and as a tuple so that a failure prints
  // the numbers.
  const auto pixel = [](const raster::Image& im, double x, double y) {
    const raster::Pixel p = im.at(static_cast<int>(x), static_cast<int>(y));
    return std::tuple{int(raster::red(p)), int(raster::green(p)), int(raster::blue(p))};
  };
  const double left = kContentX - 1, difficultyY = kPanelY + 409, windY = kPanelY + 503;
  struct Row {
    const char* name;
    double y;
    int buttons;
    // A plain function pointer, so the lambdas in the table cannot capture; they manage with the
    // namespace constants. Drawing one row alone keeps the rest of the page out of the picture.
    void (*draw)();
  } rows[] = {
      {"difficulty", difficultyY, 3, [] { builderDrawIntendedDifficulty(kPanelX, kPanelY, 32, kContentX); }},
      {"wind", windY, 2, [] { builderDrawUsesUpwardWind(kPanelX, kPanelY, 32, kContentX); }}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Renders the row with the mouse at the given x and no button given, so that differences
    // between two pictures come from hovering.
    const auto picture = [&](double mx) {
      mouse(mx, row.y + 10);
      return renderAsBuilder(400, 600, 0, row.draw);
    };
    const raster::Image away = picture(900);
    // Button 0 is lit by the value; the others show the resting fill.
    const auto fillOf = [&](const raster::Image& im, int k) {
      return pixel(im, left + 97 * k + 2, row.y + 2);
    };
    // A precondition for the checks below: if lit and resting fills had the same colour, comparing
    // them would prove nothing.
    ASSERT_NE(fillOf(away, 0), fillOf(away, 1));
    for (int gap = 1; gap < row.buttons; ++gap) {
      SCOPED_TRACE(gap);
      // The pixel just before button number gap: 29 + 97 - 1 = 125 for the first and 222 for the
      // second. The wind row has two buttons and so only the first gap.
      const raster::Image im = picture(left + 97 * gap - 1);
      for (int k = 0; k < row.buttons; ++k) EXPECT_EQ(fillOf(im, k), fillOf(away, k)) << "button " << k;
    }
    // Ten pixels into the second button. Hovering must give it the same fill that the chosen first
    // button shows at rest.
    const raster::Image over = picture(left + 97 + 10);
    EXPECT_EQ(fillOf(over, 1), fillOf(away, 0));  // hovered: lit
  }
}

// --- The size selector ---------------------------------------------------------

TEST_F(SettingsPanelTest, SizeLimitsByPhase) {
  struct Case {
    double theme;
    const char* word;
    // Cell indices from 0, so the size is one larger each way: (5, 4) means 6 x 5.
    double i, j;
    const char* refusal;  // nullptr: the size is taken
  } cases[] = {
      {0, "OTHER", 5, 4, nullptr},             // 30 sections
      {0, "OTHER", 5, 5, "??chunkSizeLimit"},  // 36
      {2, "CLOCK_TOWER_LEFT", 2, 1, nullptr},  // width 3 only
      {2, "CLOCK_TOWER_RIGHT", 3, 1, "??chunkExceedsPhaseSize"},
      {2, "CLOCK_TOWER_LEFT", 1, 1, "??chunkExceedsPhaseSize"},
      {2, "CLOCK_TOWER_LEFT", 5, 5, "??chunkSizeLimit"},  // the section limit comes first
      {3, "FREEFALL", 2, 2, nullptr},
      {3, "FREEFALL", 3, 2, nullptr},
      {3, "FREEFALL", 4, 2, "??chunkExceedsPhaseSize"},
      {3, "FREEFALL", 5, 5, "??chunkSizeLimit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.i) + "," + std::to_string(c.j));
    phase(c.theme, c.word);
    // Starting from 1 x 1 means no case shrinks the chunk, so the question asked for smaller sizes
    // never comes between the click and its result.
    chunk(1, 1);
    // First frame, hovering only: the size under the mouse and the reason for a refusal must show
    // before anything is clicked.
    mouse(cellX(c.i), cellY(c.j));
    page();
    EXPECT_TRUE(
        drew("??chunkSelectedSize: " + std::to_string(int(c.i) + 1) + "x" + std::to_string(int(c.j) + 1)));
    EXPECT_EQ(drew("??chunkSizeLimit"), c.refusal && std::string(c.refusal) == "??chunkSizeLimit");
    EXPECT_EQ(drew("??chunkExceedsPhaseSize"),
              c.refusal && std::string(c.refusal) == "??chunkExceedsPhaseSize");
    // Discards sounds from the hovering frame, so the comparison below covers the click alone.
    heard();
    mouse(cellX(c.i), cellY(c.j), Mouse::Press);
    page();
    // A refused click is not silent: it plays 7 where an accepted one plays 5, and it leaves the
    // chunk at 1 x 1.
    EXPECT_EQ(heard(), std::vector<double>{c.refusal ? 7.0 : 5.0});
    EXPECT_EQ(chunkHeader.chunkWidth, c.refusal ? 1 : c.i + 1);
    EXPECT_EQ(chunkHeader.chunkHeight, c.refusal ? 1 : c.j + 1);
  }
}

TEST_F(SettingsPanelTest, ASmallerSizeAsksFirst) {
  phase(0, "OTHER");
  chunk(5, 2);
  // One smaller dimension is enough to bring up the question, even though the new area, 12
  // sections, exceeds the old 10.
  mouse(cellX(3), cellY(2), Mouse::Press);  // 4 x 3: narrower, though taller
  page();
  objMessageBox* box = gm::instance_find<objMessageBox>(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message, "??chunkMakeSmaller");
  EXPECT_EQ(box->messageType, 2);
  EXPECT_EQ(chunkHeader.chunkWidth, 5);
  // The wanted size waits on the builder while the box is open; the chunk header keeps the old one
  // until the script runs.
  EXPECT_EQ(builder_->selectedChunkWidth, 4);
  // Declined: nothing changes. Confirmed: the size is taken.
  const Value yes = box->script;
  // Closing the box without running its script stands for declining. The script was copied out
  // beforehand, so box is not touched again after this call.
  destroyMessage();
  EXPECT_EQ(chunkHeader.chunkWidth, 5);
  EXPECT_EQ(chunkHeader.chunkHeight, 2);
  // Executed with the builder as the current instance, which is where the waiting size is kept.
  gm::with(*builder_, [&](gm::Instance&) { gm::script_execute(yes); });
  EXPECT_EQ(chunkHeader.chunkWidth, 4);
  EXPECT_EQ(chunkHeader.chunkHeight, 3);
  // The current size, or a larger one, is applied at once.
  mouse(cellX(4), cellY(2), Mouse::Press);
  // From 4 x 3 to 5 x 3 neither dimension shrinks, so no box may appear and the width changes
  // within this frame.
  page();
  EXPECT_EQ(gm::instance_find<objMessageBox>(0), nullptr);
  EXPECT_EQ(chunkHeader.chunkWidth, 5);
}

TEST_F(SettingsPanelTest, PickModeButtons) {
  phase(0, "OTHER");
  chunk(3, 3, 0, 1, 2, 1);
  // Both buttons share the column x = 253; their tops are at 299 and 324, and the clicks land 10
  // pixels below.
  const double x = kPanelX + 203 + 50, startY = kPanelY + 299 + 10, endY = kPanelY + 324 + 10;
  // Mode 0 is no pick, 1 picks the start and 2 the end. Pressing the active mode's button returns
  // to 0, and pressing the other switches directly, without passing through 0.
  struct Case {
    double before;
    bool start;
    double after;
  } cases[] = {{0, true, 1}, {0, false, 2}, {1, true, 0}, {1, false, 2}, {2, false, 0}, {2, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + (c.start ? " start" : " end"));
    builder_->chunkStartEndSelection = c.before;
    heard();
    mouse(x, c.start ? startY : endY, Mouse::Press);
    page();
    EXPECT_EQ(builder_->chunkStartEndSelection, c.after);
    EXPECT_EQ(heard(), std::vector<double>{5});
  }
  // Fixed points: no buttons, no markers, no pick mode.
  phase(3, "FREEFALL");
  builder_->chunkStartEndSelection = 0;
  // The same click that turned mode 0 into 1 above must now do nothing, because FREEFALL has fixed
  // points.
  mouse(x, startY, Mouse::Press);
  page();
  EXPECT_EQ(builder_->chunkStartEndSelection, 0);
  EXPECT_FALSE(drew("??chunkStart"));
  EXPECT_FALSE(drew("S"));
  phase(0, "OTHER");
  page();
  EXPECT_TRUE(drew("??chunkStart"));
  EXPECT_TRUE(drew("S"));
}

// Where a pick may put the start (mode 1) or the end (mode 2) of a 3 x 3 chunk.
TEST_F(SettingsPanelTest, StartAndEndPlacesByKind) {
  // Allowed places depend on the phase word. OTHER takes a start at (0, 2) but not at (2, 1), and
  // an end at (2, 0) but not at (0, 1). ZIGZAGUP takes a start in the bottom row at (1, 2) and an
  // end in the top row at (1, 0). Row 3 lies outside the 3 x 3 chunk and is refused.
  struct Case {
    double theme;
    const char* word;
    double mode, i, j;
    bool moves;
  } cases[] = {
      {0, "OTHER", 1, 0, 2, true},    {0, "OTHER", 1, 2, 1, false},    {0, "OTHER", 1, 1, 0, false},
      {0, "OTHER", 2, 2, 0, true},    {0, "OTHER", 2, 0, 1, false},    {0, "OTHER", 1, 0, 3, false},
      {4, "ZIGZAGUP", 1, 1, 2, true}, {4, "ZIGZAGUP", 1, 0, 0, false}, {4, "ZIGZAGUP", 2, 1, 0, true},
      {4, "SPIRE", 2, 2, 2, false},   {4, "SPIRE", 1, 0, 1, false},    {0, "", 1, 1, 0, true},
      {0, "", 2, 2, 1, true},         {0, "", 1, 1, 1, false},         {1, "BOSS", 2, 0, 1, true},
      {5, "MINIBOSS", 1, 1, 2, true}, {2, "PUZZLE", 1, 0, 0, false},   {2, "PUZZLE", 1, 0, 1, true},
      {5, "ZIGZAG", 2, 2, 0, false},  {5, "ZIGZAG", 2, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " mode " + std::to_string(c.mode) + " at " + std::to_string(c.i) +
                 "," + std::to_string(c.j));
    phase(c.theme, c.word);
    // Every case starts anew with the start at (0, 1) and the end at (2, 1); a refused pick is
    // recognised by finding those values again.
    chunk(3, 3, 0, 1, 2, 1);
    builder_->chunkStartEndSelection = c.mode;
    heard();
    mouse(cellX(c.i), cellY(c.j), Mouse::Press);
    page();
    // Only the point that the mode picks is read.
    const double h = c.mode == 1 ? builderSession.startChunkHor : builderSession.endChunkHor,
                 v = c.mode == 1 ? builderSession.startChunkVer : builderSession.endChunkVer;
    if (c.moves) {
      EXPECT_EQ(h, c.i);
      EXPECT_EQ(v, c.j);
    } else {
      EXPECT_EQ(h, c.mode == 1 ? 0 : 2);
      EXPECT_EQ(v, 1);
    }
    EXPECT_EQ(builder_->chunkStartEndSelection, 0);  // any taken click ends the pick
    // A refused place sounds the same as an accepted one, so sound does not tell the two apart.
    EXPECT_EQ(heard(), std::vector<double>{5});
  }
}

TEST_F(SettingsPanelTest, MinibossRowsAreCoupled) {
  // Index 1 is needed here: the coupling applies to this word as the theme's second phase, and the
  // end of the test shows that it fails to apply at index 0.
  phase(2, "MINIBOSS", 1);
  chunk(3, 3, 0, 1, 2, 1);
  builder_->chunkStartEndSelection = 1;
  mouse(cellX(0), cellY(2), Mouse::Press);
  page();
  // Picking the start at row 2 pulls the end from row 1 to row 2 as well; the next pick shows the
  // same in the other direction.
  EXPECT_EQ(builderSession.startChunkVer, 2);
  EXPECT_EQ(builderSession.endChunkVer, 2);
  builder_->chunkStartEndSelection = 2;
  mouse(cellX(2), cellY(0), Mouse::Press);
  page();
  EXPECT_EQ(builderSession.endChunkVer, 0);
  EXPECT_EQ(builderSession.startChunkVer, 0);
  // At phase index 0 the word does not count.
  phase(2, "MINIBOSS", 0);
  // Both rows are 0 at this point, left by the previous pick. Moving the start to row 1 must leave
  // the end at 0.
  builder_->chunkStartEndSelection = 1;
  mouse(cellX(0), cellY(1), Mouse::Press);
  page();
  EXPECT_EQ(builderSession.startChunkVer, 1);
  EXPECT_EQ(builderSession.endChunkVer, 0);
}

// --- The text fields ---------------------------------------------------------

// What one scripted frame brings: the mouse, keys going down or up, typed text.
struct Input {
  Mouse button = Mouse::Up;
  bool inside = false;  // the mouse over the field's box, else far away
  // Key code and whether it goes down. A key stays down over later steps until one sends false, so
  // a held key is sent once.
  std::vector<std::pair<int, bool>> keys = {};
  std::string typed = "";
};

// Pointers to the value and to the focus flags let one test body serve both fields; other is the
// focus flag of the field not under test.
struct Field {
  const char* name;
  double boxTop;
  std::string* value;
  bool objBuilderGlobal::*focus;
  bool objBuilderGlobal::*other;
};

// Parameter 0 runs a test on the chunk name and 1 on the custom phase name, on top of everything
// SettingsPanelTest prepares.
class TextFieldTest : public SettingsPanelTest, public ::testing::WithParamInterface<int> {
 protected:
  Field field() const {
    return GetParam() == 0 ? Field{"name", kPanelY + 67, &chunkHeader.levelName,
                                   &objBuilderGlobal::clickedLevelName, &objBuilderGlobal::clickedPhaseName}
                           : Field{"phase name", kPanelY + 503, &chunkHeader.customPhaseName,
                                   &objBuilderGlobal::clickedPhaseName, &objBuilderGlobal::clickedLevelName};
  }
  // One frame: mouse, keys and typed text are all set before page(), because the rows draw and
  // read their input in that single call.
  void step(const Input& in) {
    const Field f = field();
    mouse(in.inside ? kContentX + 100 : 1200, in.inside ? f.boxTop + 20 : 700, in.button);
    for (auto [vk, down] : in.keys) gm::input::key(vk, down);
    gm::input::text(in.typed);
    page();
  }
  // Takes two frames, a press and a release, which the caret test has to count. The press sound is
  // discarded so that callers begin with none recorded.
  void focus() {
    step({Mouse::Press, true});
    step({Mouse::Release, true});
    ASSERT_TRUE(builder_->*field().focus);
    heard();
  }
  bool isName() const { return GetParam() == 0; }
};

TEST_P(TextFieldTest, FocusComesWithAPressInsideAndGoesWithAPressOutsideOrWithoutRights) {
  const Field f = field();
  struct Row {
    const char* name;
    std::function<void(objBuilderGlobal&)> gate;
    Input in;
    bool focusedBefore;
    // Two expectations because the rights differ: under the tutorial lock, tutorialCanNameChunk
    // opens the name field but not the phase name.
    bool nameFocus, phaseFocus;  // afterwards, for the name field and the phase field
  } rows[] = {
      {"press inside", [](objBuilderGlobal&) {}, {Mouse::Press, true}, false, true, true},
      {"press inside, focused", [](objBuilderGlobal&) {}, {Mouse::Press, true}, true, true, true},
      {"press outside", [](objBuilderGlobal&) {}, {Mouse::Press, false}, true, false, false},
      {"no press", [](objBuilderGlobal&) {}, {Mouse::Up, false}, true, true, true},
      {"a message is open",
       [](objBuilderGlobal&) { builderSession.canUseAssetMenu = false; },
       {Mouse::Up, true},
       true,
       false,
       false},
      {"a message is open, press inside",
       [](objBuilderGlobal&) { builderSession.canUseAssetMenu = false; },
       {Mouse::Press, true},
       false,
       false,
       false},
      {"tutorial lock",
       [](objBuilderGlobal& b) { b.tutorialCannotUseSettingsMenu = true; },
       {Mouse::Up, true},
       true,
       false,
       false},
      {"tutorial lock, naming allowed",
       [](objBuilderGlobal& b) {
         b.tutorialCannotUseSettingsMenu = true;
         b.tutorialCanNameChunk = true;
       },
       {Mouse::Press, true},
       false,
       true,
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(f.name) + ": " + r.name);
    builderSession.canUseAssetMenu = true;
    builder_->tutorialCannotUseSettingsMenu = builder_->tutorialCanNameChunk = false;
    // Both flags are cleared before the tested one is set, so the other field never holds the
    // focus when a case begins.
    builder_->clickedLevelName = builder_->clickedPhaseName = false;
    builder_->*f.focus = r.focusedBefore;
    r.gate(*builder_);
    // Ends the press of the previous case, so that a press in this one is a new one.
    mouse(0, 0, Mouse::Release);
    heard();
    // An open message or the tutorial lock takes the focus away on this very frame, even with no
    // button pressed.
    step(r.in);
    EXPECT_EQ(builder_->*f.focus, isName() ? r.nameFocus : r.phaseFocus);
    // Only the name field plays its sound, on a press inside that it takes.
    const bool sound = isName() && r.in.button == Mouse::Press && r.in.inside && r.nameFocus;
    EXPECT_EQ(heard(), sound ? std::vector<double>{5} : std::vector<double>{});
  }
  builderSession.canUseAssetMenu = true;
  builder_->tutorialCannotUseSettingsMenu = builder_->tutorialCanNameChunk = false;
}

TEST_P(TextFieldTest, TypingPastingAndTheLimit) {
  const Field f = field();
  focus();
  // A refused colon is dropped.
  step({Mouse::Up, false, {{'A', true}}, "a:b"});
  EXPECT_EQ(*f.value, "ab");
  step({Mouse::Up, false, {{'A', false}}});
  // A 100-character paste keeps 80 characters and cuts no character in two.
  *f.value = "";
  // 100 characters but 121 bytes: 79 of one byte and 21 of two. The limit of 80 leaves room for
  // exactly one é, so the result is 81 bytes long.
  std::string paste(79, 'x');
  for (int i = 0; i < 21; ++i) paste += "\xC3\xA9";  // é, two bytes each
  gm::clipboard_set_text(paste);
  // The v arrives as typed text along with the shortcut, and must not end up in the field beside
  // the pasted text.
  step({Mouse::Up, false, {{gm::vk_control, true}, {'V', true}}, "v"});
  EXPECT_EQ(*f.value, std::string(79, 'x') + "\xC3\xA9");
  // What the key press itself typed is left out, on that frame and the next.
  step({Mouse::Up, false});
  EXPECT_EQ(*f.value, std::string(79, 'x') + "\xC3\xA9");
  // Both keys are let go, so the next shortcut is a new press.
  step({Mouse::Up, false, {{gm::vk_control, false}, {'V', false}}});
  // A paste far longer than the field, a refused character first, keeps the first 80 it lets through.
  *f.value = "";
  // The colon is dropped before counting: were it to use up a place, only 79 of the é would be
  // kept.
  paste = ":";
  for (int i = 0; i < 80000; ++i) paste += "\xC3\xA9";
  gm::clipboard_set_text(paste);
  step({Mouse::Up, false, {{gm::vk_control, true}, {'V', true}}, "v"});
  std::string kept;
  // 80 characters make 160 bytes here, so the limit counts characters and not bytes.
  for (int i = 0; i < 80; ++i) kept += "\xC3\xA9";
  EXPECT_EQ(*f.value, kept);
  step({Mouse::Up, false, {{gm::vk_control, false}, {'V', false}}});
  *f.value = "";
  gm::clipboard_set_text("PASTE");
  step({Mouse::Up, false, {{gm::vk_control, true}, {'V', true}}, "v"});
  // This paste is far below the limit, so a stray v would have room to appear; the extra frame
  // checks that it does not come late.
  step({Mouse::Up, false});
  EXPECT_EQ(*f.value, "PASTE");
  step({Mouse::Up, false, {{gm::vk_control, false}, {'V', false}}});
}

TEST_P(TextFieldTest, HeldBackspaceDeletesOnFrames1And27ThenEverySecondFrame) {
  const Field f = field();
  focus();
  *f.value = std::string(40, 'k');
  std::vector<int> deleted;
  for (int frame = 1; frame <= 33; ++frame) {
    const std::size_t before = f.value->size();
    // Only frame 1 sends the key; the later frames send nothing, which leaves it held.
    step({Mouse::Up, false,
          frame == 1 ? std::vector<std::pair<int, bool>>{{gm::vk_backspace, true}}
                     : std::vector<std::pair<int, bool>>{}});
    if (f.value->size() < before) deleted.push_back(frame);
  }
  // The press deletes at once, the repeat starts 26 frames later, and then comes one character
  // every two frames: five of the 40 in all.
  EXPECT_EQ(deleted, (std::vector<int>{1, 27, 29, 31, 33}));
  step({Mouse::Up, false, {{gm::vk_backspace, false}}});
  // Letting go resets the timer, so the next press starts again with the full delay.
  EXPECT_EQ(builder_->backspaceTimer, 0);
}

TEST_P(TextFieldTest, TextTypedWithoutFocusNeverArrives) {
  const Field f = field();
  *f.value = "ab";
  step({Mouse::Up, false, {{'Z', true}}, "zz"});
  step({Mouse::Up, false, {{'Z', false}}});
  focus();
  // A key press that brings no text of its own: if the earlier zz were still waiting, it would
  // show up now.
  step({Mouse::Up, false, {{'Q', true}}});
  EXPECT_EQ(*f.value, "ab");
  step({Mouse::Up, false, {{'Q', false}}});
  // The control: with the focus held, a new character does arrive, so the field was not simply
  // deaf.
  step({Mouse::Up, false, {{'Q', true}}, "q"});
  EXPECT_EQ(*f.value, "abq");
}

// An unfocused field resets the shared caret and buffer only when the other field is unfocused too.
TEST_P(TextFieldTest, AnUnfocusedFieldLeavesTheSharedStateToTheOtherField) {
  const Field f = field();
  // Calls the one row directly. A whole page would also run the other field, which works on the
  // same shared state and would blur the result.
  const std::function<void()> row =
      isName() ? std::function<void()>([] { builderDrawLevelName(kPanelY, 32, kContentX); })
               : std::function<void()>([] { builderDrawPhaseName(kPanelY, 32, kContentX); });
  for (bool otherFocused : {true, false}) {
    SCOPED_TRACE(otherFocused ? "the other field edits" : "neither edits");
    builder_->*f.focus = false;
    builder_->*f.other = otherFocused;
    // The buffer is one character ahead of the saved copy, and the caret is on with its timer at
    // 5, so both a reset and its absence can be seen.
    builder_->prevKeyboardString = "abc";
    gm::keyboard_string = "abcd";
    builder_->drawMenuVerticalLine = true;
    builder_->menuVerticalLineTimer = 5;
    mouse(1200, 700);
    run(row);
    // With neither field focused, the copy catches up with the buffer, which is how text typed
    // without focus gets swallowed. With the other field editing, the d must stay pending for it.
    EXPECT_EQ(builder_->prevKeyboardString, otherFocused ? "abc" : "abcd");
    EXPECT_EQ(builder_->drawMenuVerticalLine, otherFocused);
    EXPECT_EQ(builder_->menuVerticalLineTimer, otherFocused ? 5 : 0);
  }
  builder_->*f.other = false;
  gm::keyboard_string.clear();
}

TEST_P(TextFieldTest, CaretBlinksEvery30Frames) {
  focus();
  // The release frame after the press was frame 2 of the caret's count.
  std::vector<bool> shown;
  // The press was frame 1, so the first entry of shown belongs to frame 3 and frame n is found at
  // index n - 3.
  for (int frame = 3; frame <= 61; ++frame) {
    step({Mouse::Up, false});
    shown.push_back(builder_->drawMenuVerticalLine);
  }
  // On through frame 29, off from 30 to 59, and on again at 60; checking both sides of each change
  // fixes the exact frame.
  EXPECT_TRUE(shown[29 - 3]);
  EXPECT_FALSE(shown[30 - 3]);
  EXPECT_FALSE(shown[59 - 3]);
  EXPECT_TRUE(shown[60 - 3]);
}

INSTANTIATE_TEST_SUITE_P(BothFields, TextFieldTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                           // These names end the test names in place of the bare parameter index,
                           // so a failure tells which field it concerns.
                           return i.param == 0 ? "Name" : "PhaseName";
                         });

}  // namespace
}  // namespace morvick
