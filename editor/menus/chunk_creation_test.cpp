// The new-chunk wizard: the focus map between its sections, each section's
// choices, the name field's editing and the create button's hand-over.
#include "editor/menus/chunk_creation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/builder/builder_start.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/menus/chunk_menu_art.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/menu_test_support.h"
#include "editor/text/text_fitting.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/surface.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

// The page from the view's centre: its origin is (362, 180).
constexpr double kX0 = 362, kY0 = 180;
// Size grid, theme rows and phase rows.
constexpr double kGridX = kX0 + 440, kGridY = kY0 + 340;
constexpr double kThemeRowX = kX0 + 440, kPhaseRowX = kX0 + 648, kRowTop = kY0 + 125, kRowPitch = 35;

class Wizard : public testsupport::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    addSprites({"844 1 600 48 0 0", "845 2 180 28 0 0", "846 10 24 24 24 12", "847 2 32 16 16 8",
                "848 10 240 136 0 0", "849 1 244 140 0 0", "850 2 300 64 150 32"});
    editorSettings.advancedMode = 0;
    builderSession.tutorial = true;
  }
  void TearDown() override {
    editorSettings.advancedMode = 0;
    gm::graphics::setTextObserver({});
    MenuFixture::TearDown();
  }
  objMainMenu& wizard(bool mouse = false) {
    objMainMenu& m = open();
    m.changeMenuPhase(1);
    m.menuCreateOutlinedTextSurfaces();
    m.prevMenuPhase = 1;
    m.largeWindowTextAlpha = 1;
    m.usingMouse = mouse;
    played();
    return m;
  }
  // One step of the page alone, after `input` has arrived.
  void page(const std::function<void()>& input = [] {}) {
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    drawn_.clear();
    menuHandleChunkCreation(*menu_, 640, 360);
    gm::input::releaseAll();
  }
  // The colour of the size grid's square (column, row) as the section draws
  // it onto black; an alpha of 1.25 makes its squares opaque.
  raster::Pixel square(int column, int row) {
    menu_->largeWindowTextAlpha = 1.25;
    const double target = gm::surface_create(1280, 720);
    gm::surface_set_target(target);
    gm::draw_clear(gm::c_black);
    chunkCreationHandleSize(*menu_, kX0, kY0);
    gm::surface_reset_target();
    const raster::Pixel p = pixels(target).at(int(kGridX + 13 * column + 5), int(kGridY + 13 * row + 5));
    gm::surface_free(target);
    menu_->largeWindowTextAlpha = 1;
    return p;
  }
  static raster::Pixel pixel(double colour) {
    const auto c = static_cast<unsigned>(colour);
    return raster::rgba(c & 255, (c >> 8) & 255, (c >> 16) & 255);
  }
  // Frames of the phase list's arrows in the last step.
  std::vector<double> phaseArrows() const {
    std::vector<double> frames;
    for (const auto& p : drawsOf(chunk_art::kListArrow))
      if (p.x == kPhaseRowX + 90) frames.push_back(p.frame);
    return frames;
  }
};

TEST_F(Wizard, EveryKeyAtAnEdgeMovesTheFocusOnceAndSeatsTheCursor) {
  using Setup = std::function<void(objMainMenu&)>;
  using Check = std::function<void(const objMainMenu&)>;
  const Setup none = [](objMainMenu&) {};
  const Check nothing = [](const objMainMenu&) {};
  struct Move {
    const char* name;
    double from;
    int key;
    Setup setup;
    double to;
    Check check;
  } moves[] = {
      {"name right", 0, gm::vk_right, [](objMainMenu& m) { m.themeOffset = 2; }, 1,
       [](const objMainMenu& m) { EXPECT_EQ(m.themeSelection, 2); }},
      {"name left", 0, gm::vk_left,
       [](objMainMenu& m) {
         m.phaseOffset = 0;
         m.phaseSelection = 3;
       },
       2, [](const objMainMenu& m) { EXPECT_EQ(m.phaseSelection, 0); }},
      {"name up", 0, gm::vk_up, none, 5, nothing},
      {"name down", 0, gm::vk_down, none, 5, nothing},
      {"theme up at the first", 1, gm::vk_up, [](objMainMenu& m) { m.themeSelection = 0; }, 5, nothing},
      {"theme down at the last", 1, gm::vk_down,
       [](objMainMenu& m) {
         m.themeSelection = 5;
         m.themeOffset = 2;
       },
       3,
       [](const objMainMenu& m) {
         EXPECT_EQ(m.sizeSelectedWidth, 5);  // the committed width, top row
         EXPECT_EQ(m.sizeSelectedHeight, 1);
       }},
      {"theme down inside", 1, gm::vk_down,
       [](objMainMenu& m) {
         m.themeSelection = 3;
         m.themeOffset = 0;
       },
       1,
       [](const objMainMenu& m) {
         EXPECT_EQ(m.themeSelection, 4);
         EXPECT_EQ(m.themeOffset, 1);
       }},
      {"theme left", 1, gm::vk_left, none, 0, nothing},
      {"theme right", 1, gm::vk_right,
       [](objMainMenu& m) {
         m.themeSelection = 3;
         m.themeOffset = 1;
       },
       2, [](const objMainMenu& m) { EXPECT_EQ(m.phaseSelection, 2); }},
      {"phase up at the first", 2, gm::vk_up, [](objMainMenu& m) { m.phaseSelection = 0; }, 5, nothing},
      // Three phases: the empty fourth row is the last stop.
      {"phase down at the last row", 2, gm::vk_down, [](objMainMenu& m) { m.phaseSelection = 3; }, 4,
       [](const objMainMenu& m) { EXPECT_EQ(m.difficultySelection, 0); }},
      {"phase left", 2, gm::vk_left,
       [](objMainMenu& m) {
         m.phaseSelection = 1;
         m.themeOffset = 2;
       },
       1, [](const objMainMenu& m) { EXPECT_EQ(m.themeSelection, 3); }},
      {"phase right", 2, gm::vk_right, none, 0, nothing},
      {"size left at column 1", 3, gm::vk_left, [](objMainMenu& m) { m.sizeSelectedWidth = 1; }, 0, nothing},
      {"size right at column 10", 3, gm::vk_right,
       [](objMainMenu& m) {
         m.sizeSelectedWidth = 10;
         m.sizeSelectedHeight = 5;
       },
       4, [](const objMainMenu& m) { EXPECT_EQ(m.difficultySelection, 1); }},
      {"size up at row 1", 3, gm::vk_up, [](objMainMenu& m) { m.sizeSelectedHeight = 1; }, 1,
       [](const objMainMenu& m) {
         EXPECT_EQ(m.themeSelection, 5);
         EXPECT_EQ(m.themeOffset, 2);
       }},
      {"size down at row 10", 3, gm::vk_down, [](objMainMenu& m) { m.sizeSelectedHeight = 10; }, 5, nothing},
      {"difficulty up at the first", 4, gm::vk_up, [](objMainMenu& m) { m.difficultySelection = 0; }, 2,
       [](const objMainMenu& m) {
         EXPECT_EQ(m.phaseSelection, 2);
         EXPECT_EQ(m.phaseOffset, 0);
       }},
      {"difficulty down at the last", 4, gm::vk_down, [](objMainMenu& m) { m.difficultySelection = 2; }, 5,
       nothing},
      {"difficulty left", 4, gm::vk_left, none, 3,
       [](const objMainMenu& m) {
         EXPECT_EQ(m.sizeSelectedWidth, 10);
         EXPECT_EQ(m.sizeSelectedHeight, 3);
       }},
      {"difficulty right", 4, gm::vk_right, none, 0, nothing},
      {"create up", 5, gm::vk_up, none, 3,
       [](const objMainMenu& m) {
         EXPECT_EQ(m.sizeSelectedWidth, 5);
         EXPECT_EQ(m.sizeSelectedHeight, 10);
       }},
      {"create down", 5, gm::vk_down, [](objMainMenu& m) { m.themeOffset = 2; }, 1,
       [](const objMainMenu& m) {
         EXPECT_EQ(m.themeSelection, 0);
         EXPECT_EQ(m.themeOffset, 0);
       }},
      {"create left", 5, gm::vk_left, none, 0, nothing},
      {"create right", 5, gm::vk_right, none, 4,
       [](const objMainMenu& m) { EXPECT_EQ(m.difficultySelection, 2); }},
  };
  objMainMenu& m = wizard();
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    m.chunkCreationSelectedSection = move.from;
    m.themeSelection = m.themeOffset = m.phaseSelection = m.phaseOffset = 0;
    m.sizeSelectedWidth = 5;
    m.sizeSelectedHeight = 3;
    m.difficultySelection = 1;
    move.setup(m);
    played();
    page([&] { key(move.key); });
    // The receiving section did not act on the same press: the focus and
    // the seated cursor stand, and one move sound played.
    EXPECT_EQ(m.chunkCreationSelectedSection, move.to);
    EXPECT_TRUE(m.chunkCreationCanSwitchSection);
    EXPECT_EQ(played(), std::vector<double>{menu_art::kMoveSound});
    move.check(m);
  }
}

TEST_F(Wizard, TheMouseActsOnceTheWindowIsOpenAndLabelsAreRebuiltTwice) {
  objMainMenu& m = wizard(true);
  const double rowOne = kRowTop + kRowPitch + 10;
  m.largeWindowTextAlpha = 0.5;
  page([&] { click(kThemeRowX + 10, rowOne); });
  EXPECT_EQ(themeCatalogue.selectedTheme, 0);
  EXPECT_TRUE(played().empty());
  m.largeWindowTextAlpha = 1;
  page([&] { click(kThemeRowX + 10, rowOne); });
  EXPECT_EQ(themeCatalogue.selectedTheme, 1);
  EXPECT_EQ(played(), std::vector<double>{chunk_art::kPickSound});
  // Pressing on the chosen theme again does nothing.
  page([&] { click(kThemeRowX + 10, rowOne); });
  EXPECT_TRUE(played().empty());

  // The page renders its labels anew at 100 and 200 steps only.
  const auto paint = [&] {
    const double s = m.outlinedTextSurfaces.at(std::size_t{0}).asReal();
    gm::surface_set_target(s);
    gm::draw_clear(gm::c_white);
    gm::surface_reset_target();
  };
  const auto rebuilt = [&] {
    return pixels(m.outlinedTextSurfaces.at(std::size_t{0}).asReal()).at(0, 0) != raster::rgba(255, 255, 255);
  };
  for (double timer : {99, 100, 101, 150, 199, 200, 201, 300}) {
    paint();
    m.menuPhaseTimer = timer;
    page();
    EXPECT_EQ(rebuilt(), timer == 100 || timer == 200) << timer;
  }
}

TEST_F(Wizard, SizeGridColoursLimitsAndCommits) {
  objMainMenu& m = wizard(true);
  // The committed 5 x 3 while the grid is not active.
  page([&] { mouse(100, 100); });
  EXPECT_EQ(square(4, 2), pixel(m.grayColDark));
  EXPECT_EQ(square(5, 2), pixel(m.largeWindowMainColor));
  EXPECT_EQ(square(4, 3), pixel(m.largeWindowMainColor));

  // Column 6, row 5: 42 sections, shown in the error colour and refused.
  page([&] { mouse(kGridX + 13 * 6 + 3, kGridY + 13 * 5 + 3); });
  EXPECT_EQ(square(0, 0), pixel(m.errorCol));
  EXPECT_EQ(square(6, 5), pixel(m.errorCol));
  EXPECT_EQ(square(7, 5), pixel(m.largeWindowMainColor));
  played();
  page([&] { click(kGridX + 13 * 6 + 3, kGridY + 13 * 5 + 3); });
  EXPECT_EQ(played(), std::vector<double>{chunk_art::kErrorSound});
  EXPECT_EQ(chunkHeader.chunkWidth, 5);
  EXPECT_EQ(chunkHeader.chunkHeight, 3);
  // 6 x 5 is allowed.
  page([&] { click(kGridX + 13 * 5 + 3, kGridY + 13 * 4 + 3); });
  EXPECT_EQ(played(), std::vector<double>{chunk_art::kPickSound});
  EXPECT_EQ(chunkHeader.chunkWidth, 6);
  EXPECT_EQ(chunkHeader.chunkHeight, 5);
  // The grid's last pixel row belongs to the tenth square.
  page([&] { click(kGridX, kGridY + 129); });
  EXPECT_EQ(chunkHeader.chunkWidth, 1);
  EXPECT_EQ(chunkHeader.chunkHeight, 10);

  // The keyboard: Enter on 7 x 5 is refused, on 6 x 5 commits.
  m.usingMouse = false;
  m.chunkCreationSelectedSection = 3;
  m.sizeSelectedWidth = 7;
  m.sizeSelectedHeight = 5;
  played();
  page([&] { key(gm::vk_enter); });
  EXPECT_EQ(played(), std::vector<double>{chunk_art::kErrorSound});
  EXPECT_EQ(chunkHeader.chunkWidth, 1);
  m.sizeSelectedWidth = 6;
  page([&] { key(gm::vk_enter); });
  EXPECT_EQ(chunkHeader.chunkWidth, 6);
  EXPECT_EQ(chunkHeader.chunkHeight, 5);
}

TEST_F(Wizard, ThemeAndPhasePicksReachTheSizeInTheSameStep) {
  objMainMenu& m = wizard();
  chunkHeader.chunkWidth = 5;
  chunkHeader.chunkHeight = 3;
  // "FREEFALL" of theme 3 is 3 to 4 sections wide.
  themeCatalogue.selectedTheme = 3;
  m.chunkCreationSelectedSection = 2;
  m.phaseSelection = 2;
  page([&] { key(gm::vk_enter); });
  EXPECT_EQ(themeCatalogue.selectedPhase, 2);
  EXPECT_EQ(chunkHeader.chunkWidth, 4);
  EXPECT_EQ(chunkHeader.chunkHeight, 3);
  m.usingMouse = true;
  page([&] { mouse(kGridX + 13 + 3, kGridY + 3); });  // two sections wide
  EXPECT_EQ(square(1, 0), pixel(m.errorCol));
  page([&] { mouse(kGridX + 13 * 3 + 3, kGridY + 3); });  // four
  EXPECT_EQ(square(3, 0), pixel(m.largeWindowSelectedColor));
  m.usingMouse = false;

  // A clock tower makes the chunk one section high, also when picked again.
  m.chunkCreationSelectedSection = 1;
  m.themeSelection = 2;
  page([&] { key(gm::vk_enter); });
  EXPECT_EQ(themeCatalogue.selectedTheme, 2);
  m.chunkCreationSelectedSection = 2;
  for (int pick = 0; pick < 2; ++pick) {
    chunkHeader.chunkHeight = 3;
    page([&] { key(gm::vk_enter); });
    EXPECT_EQ(themeCatalogue.selectedPhase, 2);
    EXPECT_EQ(chunkHeader.chunkHeight, 1);
    EXPECT_EQ(chunkHeader.chunkWidth, 3);
  }

  // Another theme starts from its first phase at the top of the list; the
  // phase cursor stays.
  m.phaseOffset = 1;
  m.phaseSelection = 2;
  m.chunkCreationSelectedSection = 1;
  m.themeSelection = 1;
  page([&] { key(gm::vk_enter); });
  EXPECT_EQ(themeCatalogue.selectedTheme, 1);
  EXPECT_EQ(themeCatalogue.selectedPhase, 0);
  EXPECT_EQ(m.phaseOffset, 0);
  EXPECT_EQ(m.phaseSelection, 2);
  // The preview, drawn before the list, shows it from the next step.
  m.themeSelection = 3;
  page([&] { key(gm::vk_enter); });
  ASSERT_EQ(drawsOf(chunk_art::kThemePicture).size(), 1u);
  EXPECT_EQ(drawsOf(chunk_art::kThemePicture)[0].frame, 1);
  page();
  EXPECT_EQ(drawsOf(chunk_art::kThemePicture)[0].frame, 3);
}

TEST_F(Wizard, DifficultyRowsArePickedByEnterOrAClickUpToTheirLastPixel) {
  objMainMenu& m = wizard();
  chunkHeader.difficulty = 0;
  m.chunkCreationSelectedSection = 4;
  m.difficultySelection = 2;
  page([&] { key(gm::vk_enter); });
  EXPECT_EQ(chunkHeader.difficulty, 2);
  EXPECT_EQ(played(), std::vector<double>{menu_art::kConfirmSound});

  // Rows of 180 x 28 from (kX0 + 648, kY0 + 340), 36 apart.
  m.usingMouse = true;
  constexpr double left = kX0 + 648, second = kY0 + 340 + 36;
  const struct {
    double x, y, picked;
  } clicks[] = {{left + 5, second + 5, 1},
                {left + 180, second + 28, 1},
                {left + 181, second + 5, 2},
                {left + 5, second - 7, 2}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.x - left);
    chunkHeader.difficulty = 2;
    page([&] { click(c.x, c.y); });
    EXPECT_EQ(chunkHeader.difficulty, c.picked);
  }
}

TEST_F(Wizard, PhaseListsOfThreeFourAndFive) {
  editorSettings.advancedMode = 1;
  objMainMenu& m = wizard(true);
  const auto labels = [&] {
    int n = 0;
    for (const auto& p : drawn_)
      if (p.surface && p.y > kRowTop - 5 && p.y < kRowTop + 4 * kRowPitch && p.x > kPhaseRowX) ++n;
    return n;
  };
  struct Case {
    double theme, phases;
  } cases[] = {{0, 4}, {2, 5}};  // advanced: each theme gains "BONUS"
  for (const Case& c : cases) {
    themeCatalogue.selectedTheme = c.theme;
    m.phaseOffset = 0;
    page([&] { mouse(10, 10); });
    EXPECT_EQ(labels(), 4);
    EXPECT_EQ(phaseArrows(), c.phases == 5 ? std::vector<double>{1} : std::vector<double>{});
  }
  // Five phases scroll by one row: the wheel stops at offsets 0 and 1.
  const double listX = kPhaseRowX + 10, listY = kRowTop + 10;
  page([&] {
    mouse(listX, listY);
    gm::input::wheel(-1);
  });
  EXPECT_EQ(m.phaseOffset, 1);
  EXPECT_EQ(played(), std::vector<double>{chunk_art::kScrollSound});
  page([&] {
    mouse(listX, listY);
    gm::input::wheel(-1);
  });
  EXPECT_EQ(m.phaseOffset, 1);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(phaseArrows(), std::vector<double>{0});
  editorSettings.advancedMode = 0;
  initThemes();
  themeCatalogue.selectedTheme = 0;
  m.phaseOffset = 0;
  page([&] { mouse(10, 10); });
  EXPECT_EQ(labels(), 3);  // the fourth row is an empty frame
  EXPECT_EQ(drawsOf(chunk_art::kListRow).size(), 4u + 4u + 3u);
}

TEST_F(Wizard, TheNameFieldTakesTypingPastesAndBackspace) {
  objMainMenu& m = wizard();
  m.chunkCreationSelectedSection = 0;
  const auto type = [&](const std::string& text) {
    page([&] {
      key('A');
      gm::keyboard_string += text;
    });
  };
  type("a/b");
  EXPECT_EQ(chunkHeader.levelName, "ab");
  // A paste loses its line breaks and tabs; what the buffer gained in that
  // step is skipped.
  gm::clipboard_set_text("x\ny\tz\r");
  page([&] {
    key(gm::vk_control);
    key('V');
    gm::keyboard_string += "q";
  });
  EXPECT_EQ(chunkHeader.levelName, "abxyz");
  page([&] { key('A'); });
  EXPECT_EQ(chunkHeader.levelName, "abxyz");
  // A long paste keeps 80 characters, and a full name takes no more.
  chunkHeader.levelName.clear();
  gm::clipboard_set_text(std::string(100, 'k'));
  for (int i = 0; i < 2; ++i) {
    page([&] {
      key(gm::vk_control);
      key('V');
    });
    EXPECT_EQ(chunkHeader.levelName, std::string(80, 'k'));
  }
  // A paste far longer than the field, of two-byte characters after a refused
  // one, keeps the first 80 it lets through, whole.
  chunkHeader.levelName.clear();
  std::string longPaste = "/", kept;
  for (int i = 0; i < 80000; ++i) longPaste += "\xC3\xA9";
  for (int i = 0; i < 80; ++i) kept += "\xC3\xA9";
  gm::clipboard_set_text(longPaste);
  page([&] {
    key(gm::vk_control);
    key('V');
  });
  EXPECT_EQ(chunkHeader.levelName, kept);
  // Backspace held 40 steps: the first step, then hold counts 26 to 38.
  chunkHeader.levelName = std::string(20, 'w');
  for (int i = 0; i < 40; ++i) page([&] { key(gm::vk_backspace); });
  EXPECT_EQ(chunkHeader.levelName.size(), 12u);
  // Without the focus nothing typed arrives, not even later.
  m.chunkCreationSelectedSection = 1;
  type("zz");
  m.chunkCreationSelectedSection = 0;
  page([&] { key('A'); });
  EXPECT_EQ(chunkHeader.levelName.size(), 12u);
}

TEST_F(Wizard, ALongNameShowsItsLastLine) {
  objMainMenu& m = wizard();
  m.chunkCreationSelectedSection = 1;
  chunkHeader.levelName = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
  std::vector<std::string> texts;
  gm::graphics::setTextObserver([&](const gm::graphics::DrawnText& t) {
    if (t.x == kX0 + 65) texts.push_back(t.text);
  });
  page();
  gm::draw_set_font(textState.font);
  const std::string wrapped = getTextAuto(chunkHeader.levelName, 300);
  ASSERT_NE(wrapped.find('\n'), std::string::npos);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], wrapped.substr(wrapped.rfind('\n') + 1));
  // An empty field without focus shows the placeholder.
  chunkHeader.levelName.clear();
  texts.clear();
  page();
  EXPECT_EQ(texts, std::vector<std::string>{"??chunkNameLower"});
  (void)m;
}

// A builder room that records what it starts from.
struct Started {
  double theme, phase, width, height, difficulty;
  std::string name;
  bool tutorial;
};
Started started;
class objRecordStart : public gm::Object<objRecordStart> {
 public:
  void create() override {
    started = {themeCatalogue.selectedTheme, themeCatalogue.selectedPhase, chunkHeader.chunkWidth,
               chunkHeader.chunkHeight,      chunkHeader.difficulty,       chunkHeader.levelName,
               builderSession.tutorial};
  }
};
class objToMenu : public gm::Object<objToMenu> {
 public:
  void step() override { gm::room_goto(1); }
};

TEST_F(Wizard, CreateOpensTheBuilderWithTheChoices) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    gm::room_clear_instances();
    menu_ = nullptr;
  });
  gm::room_clear_instances();
  gm::room_add_instance<objToMenu>(0);
  gm::room_add_instance<objMainMenu>(1);
  gm::room_add_instance<objRecordStart>(2);
  gm::Runner runner;
  gm::ds_stack_clear(mainMenuState.menuPhaseStack);
  runner.start();
  runner.step(2);
  ASSERT_EQ(gm::room(), 1);
  objMainMenu* m = gm::instance_find<objMainMenu>(0);
  ASSERT_NE(m, nullptr);
  m->changeMenuPhase(1);
  runner.step(1);
  // The choices as the sections leave them; the name may be anything.
  themeCatalogue.selectedTheme = 4;
  themeCatalogue.selectedPhase = 1;
  chunkHeader.chunkWidth = 6;
  chunkHeader.chunkHeight = 2;
  chunkHeader.difficulty = 2;
  chunkHeader.levelName = "a?b";
  builderSession.tutorial = true;
  m->chunkCreationSelectedSection = 5;
  played();
  runner.keyPress(gm::vk_enter);
  runner.step(1);
  EXPECT_EQ(played(), std::vector<double>{menu_art::kConfirmSound});
  runner.step(1);
  EXPECT_EQ(gm::room(), 2);
  EXPECT_EQ(started.theme, 4);
  EXPECT_EQ(started.phase, 1);
  EXPECT_EQ(started.width, 6);
  EXPECT_EQ(started.height, 2);
  EXPECT_EQ(started.difficulty, 2);
  EXPECT_EQ(started.name, "a?b");
  EXPECT_FALSE(started.tutorial);
}

}  // namespace
}  // namespace morvick
