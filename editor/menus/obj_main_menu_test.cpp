/*
 * Drives the menu object event by event against stub sprites, translations and page hooks, and
 * checks what is left in its fields, in the shared phase stack and in the graphics state. One
 * fixture keeps a live menu and inspects the label surfaces that its draw event caches; the other
 * opens a menu for each test on a chosen phase stack. Pages are reached through changeMenuPhase
 * and show at the next draw, so the tests alternate between changing state and drawing. The phase
 * stack and the theme and settings globals outlive a menu instance, which is why tests set or
 * clear them before opening one. The last test runs whole rooms through the runner and compares
 * live map and list counts.
 */
#include "editor/menus/obj_main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "editor/builder/builder_start.h"
#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/menus/menu_test_support.h"
#include "editor/menus/settings.h"
#include "editor/text/language.h"
#include "editor/text/text_fitting.h"
#include "editor/text/text_test_support.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/system.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

// Gives each test a main menu that is created but not yet drawn, with one font for the three text
// tiers so that expected label sizes can be computed with string_width and string_height.
class MenuLabels : public testsupport::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    gm::setConsoleSink([](const std::string&) {});  // the menu music is not bundled
    // The 400 and the 240 come back in the wizard test as the list row's text width, 400 - 10, and
    // the description's wrap width, 240 + 20, so they must change together.
    put(program_ / "Sprites" / "sprites.txt", "845 1 400 40 0 0\n848 1 240 135 0 0\n");
    gm::sprites::reset();
    put(program_ / "Misc" / "Translations.txt",
        "mainMenuCreateChunk|Create chunk\r\nsubMenuCreateChunk|New chunk\r\n"
        "subMenuSettings|Settings\r\nzozazarOzerevPhaseOpen|A phase name far too long for its row of the "
        "list\r\nzozazarOzerevDesc|A description long enough to wrap several times inside the width of "
        "the preview picture\r\n");
    textState.strings = gm::ds_map_create();
    textState.language = 0;
    initLanguage(0);
    // One face for every tier keeps the sizes out of the way.
    textState.font = textState.fontSmall = textState.fontBig = font_;
    // The stack has to exist before the menu does, because the menu takes its starting phase from
    // it. Left empty, it makes the menu start on phase 0.
    mainMenuState.menuPhaseStack = gm::ds_stack_create();
    std::vector<gm::Value> maps;
    // One map per theme, ten in all, in line with the ten theme names and ten descriptions the
    // wizard page renders. The wizard test looks phase names up in these maps by phase ID.
    for (int i = 0; i < 10; ++i) maps.emplace_back(gm::ds_map_create());
    themeCatalogue.phases = gm::Value::array(std::move(maps));
    initThemes();
    editorSettings.resolutions = gm::Value::array({gm::Value::array({1280, 720})});
    editorSettings.selectedResolution = 0;
    // Decides the text of the sixth main menu button; the first test switches it off to get the
    // other text.
    editorSettings.playingWithoutAccount = true;
    menu_ = &gm::instance_create_depth<objMainMenu>(0, 0, 0);
  }
  void TearDown() override {
    // The menu goes first, while the stack, the maps and the strings it works with still exist. A
    // test that destroys the menu itself must set menu_ to null, or it would be destroyed twice
    // here.
    if (menu_) gm::instance_destroy(*menu_);
    for (const gm::Value& m : themeCatalogue.phases.elements()) gm::ds_map_destroy(m.asReal());
    gm::ds_stack_destroy(mainMenuState.menuPhaseStack);
    gm::ds_map_destroy(textState.strings);
    gm::sprites::reset();
    gm::setConsoleSink({});
    TextFixture::TearDown();
  }
  // True for an empty array as well, so a test that expects labels has to check the length too.
  static bool allExist(const gm::Value& surfaces) {
    for (const gm::Value& s : surfaces.elements())
      if (!gm::surface_exists(s.asReal())) return false;
    return true;
  }
  // Surface handles are reused, so a rebuild shows in the pictures: element 0
  // is painted over, and a rebuild brings a freshly rendered one.
  void mark() {
    const double s = menu_->outlinedTextSurfaces.at(std::size_t{0}).asReal();
    gm::surface_set_target(s);
    gm::draw_clear(gm::c_white);
    gm::surface_reset_target();
  }
  // Means something only after mark(): it looks for the white that mark() painted in the corner
  // pixel. A freshly rendered label does not have opaque white there, so anything else means a
  // rebuild.
  bool rebuilt() const {
    return pixels(menu_->outlinedTextSurfaces.at(std::size_t{0}).asReal()).at(0, 0) !=
           raster::rgba(255, 255, 255);
  }
  objMainMenu* menu_ = nullptr;
};

TEST_F(MenuLabels, TheFirstDrawRendersTheMainMenuButtons) {
  // The two phases already agree after creation, so the first render is not caused by a page
  // change but by shouldCreateOutlinedTextSurfaces, which the draw then clears.
  EXPECT_EQ(menu_->prevMenuPhase, menu_->menuPhase);
  EXPECT_EQ(menu_->outlinedTextSurfaces.arrayLength(), 0u);
  menu_->draw();
  ASSERT_EQ(menu_->outlinedTextSurfaces.arrayLength(), 6u);
  ASSERT_EQ(menu_->outlinedTextSelectedSurfaces.arrayLength(), 6u);
  EXPECT_TRUE(allExist(menu_->outlinedTextSurfaces));
  EXPECT_FALSE(menu_->shouldCreateOutlinedTextSurfaces);
  // The account button's text comes from its function: the widest label is
  // "??subMenuCreateAccount" while playing without an account.
  const double account = menu_->outlinedTextSurfaces.at(std::size_t{5}).asReal();
  // The 4 is the outline: outlinedTextOutlineWidth is 2, added on the left and on the right. The
  // same 4 appears in each size check below, for heights too.
  EXPECT_EQ(gm::surface_get_width(account), gm::string_width("??subMenuCreateAccount") + 4);
  // Nothing is due: the same surfaces stay.
  mark();
  // A changed account state is not a reason to render again, so the button keeps its old text
  // until a render is forced.
  editorSettings.playingWithoutAccount = false;
  menu_->draw();
  EXPECT_FALSE(rebuilt());
  // A forced call renders again, now with the other account text.
  menu_->menuCreateOutlinedTextSurfaces(true);
  EXPECT_TRUE(rebuilt());
  EXPECT_EQ(gm::surface_get_width(menu_->outlinedTextSurfaces.at(std::size_t{5}).asReal()),
            gm::string_width("??mainMenuMyAccount") + 4);
}

TEST_F(MenuLabels, TheWizardPageLaysOutItsGroups) {
  // This draw uses up the first-draw flag, so the wizard's labels below come from the page change
  // alone.
  menu_->draw();
  menu_->changeMenuPhase(1);
  menu_->draw();
  const objMainMenu& m = *menu_;
  // The wizard keeps a single selected label although it renders 72 plain ones, so an index into
  // the plain array must not be used on the selected one.
  EXPECT_EQ(m.outlinedTextSelectedSurfaces.arrayLength(), 1u);
  EXPECT_EQ(m.chunkCreationCreateSurfacesArrayStart, 5);
  EXPECT_EQ(m.chunkCreationThemeSurfacesArrayStart, 7);
  ASSERT_EQ(m.chunkCreationPhaseSurfacesArrayStart.arrayLength(), 6u);
  // Phases per theme for the first six themes, 21 in all. The list follows ten theme labels at 7
  // to 16, so it begins at 17 and the themes start at 17, 20, 23, 27, 31 and 35.
  const double phaseCounts[6] = {3, 3, 4, 4, 4, 3};
  double start = 17;
  for (std::size_t t = 0; t < 6; ++t) {
    EXPECT_EQ(m.chunkCreationPhaseSurfacesArrayStart.at(t), gm::Value(start)) << t;
    start += phaseCounts[t];
  }
  // After the loop start is 38. The sizes take 38 to 48, the difficulties 49 to 51, the theme
  // names 52 to 61 and the descriptions 62 to 71, which makes 72 labels.
  EXPECT_EQ(m.chunkCreationSizeSurfacesArrayStart, start);
  EXPECT_EQ(m.chunkCreationDifficultySurfacesArrayStart, start + 11);
  EXPECT_EQ(m.chunkCreationThemeNameSurfacesArrayStart, start + 14);
  EXPECT_EQ(m.chunkCreationThemeDescriptionSurfacesArrayStart, start + 24);
  EXPECT_EQ(m.outlinedTextSurfaces.arrayLength(), static_cast<std::size_t>(start + 34));
  EXPECT_TRUE(allExist(m.outlinedTextSurfaces));
  // Phase names are upper-cased, then shortened to the list row (a name
  // wider than the row ends in "...").
  std::size_t at = 17;
  // The index runs on across the themes without a reset, from 17 to 37, because the phase labels
  // lie in one flat run in theme order.
  for (std::size_t t = 0; t < 6; ++t)
    for (const gm::Value& id : themeCatalogue.phaseIDs.at(t).elements()) {
      const std::string name =
          gm::ds_map_find_value(themeCatalogue.phases.at(t).asReal(), id.asString()).asString();
      // The order matters: shortening has to measure the capitals that are drawn, since a name
      // that fits in small letters may be too wide in capitals.
      const std::string shown = getTextShortened(gm::string_upper(name), true, 400 - 10);
      EXPECT_EQ(gm::surface_get_width(m.outlinedTextSurfaces.at(at++).asReal()), gm::string_width(shown) + 4)
          << name;
    }
  EXPECT_LE(gm::surface_get_width(m.outlinedTextSurfaces.at(std::size_t{17}).asReal()), 400 - 10 + 4);
  // Theme titles are white; descriptions wrap to the preview picture's width
  // and more.
  const auto hasWhite = [](double surface) {
    // Counts opaque pure white pixels only, so the pale blue of outlinedTextCol does not pass as
    // white.
    const raster::Image& image = pixels(surface);
    return std::count(image.pixels().begin(), image.pixels().end(), raster::rgba(255, 255, 255)) > 0;
  };
  const auto label = [&m](double index) {
    return m.outlinedTextSurfaces.at(static_cast<std::size_t>(index));
  };
  EXPECT_TRUE(hasWhite(label(m.chunkCreationThemeNameSurfacesArrayStart).asReal()));
  EXPECT_FALSE(hasWhite(label(m.chunkCreationThemeSurfacesArrayStart).asReal()));
  const std::string wrapped = getTextAuto(getTranslation("zozazarOzerevDesc"), 240 + 20);
  // Without a line break the height check below would also pass for a label that was never
  // wrapped.
  ASSERT_NE(wrapped.find('\n'), std::string::npos);
  const double description = label(m.chunkCreationThemeDescriptionSurfacesArrayStart).asReal();
  EXPECT_EQ(gm::surface_get_height(description), gm::string_height(wrapped) + 4);
  EXPECT_EQ(gm::surface_get_width(description), gm::string_width(wrapped) + 4);
  // The string_width and string_height calls above measure in the current font, so they are right
  // only while rendering leaves the normal font set.
  EXPECT_EQ(gm::draw_get_font(), textState.font);

  // The settings page renders its header only and leaves the wizard's
  // indices as they were.
  const std::array<double, 6> starts = {
      m.chunkCreationCreateSurfacesArrayStart,    m.chunkCreationThemeSurfacesArrayStart,
      m.chunkCreationSizeSurfacesArrayStart,      m.chunkCreationDifficultySurfacesArrayStart,
      m.chunkCreationThemeNameSurfacesArrayStart, m.chunkCreationThemeDescriptionSurfacesArrayStart};
  // Copied before the page changes, like the starts above, because m refers to the live menu and
  // would show the new values on both sides of the comparison.
  const std::vector<gm::Value> phaseStarts = m.chunkCreationPhaseSurfacesArrayStart.elements();
  menu_->changeMenuPhase(4);
  menu_->draw();
  ASSERT_EQ(m.outlinedTextSurfaces.arrayLength(), 1u);
  EXPECT_EQ(starts, (std::array<double, 6>{
                        m.chunkCreationCreateSurfacesArrayStart, m.chunkCreationThemeSurfacesArrayStart,
                        m.chunkCreationSizeSurfacesArrayStart, m.chunkCreationDifficultySurfacesArrayStart,
                        m.chunkCreationThemeNameSurfacesArrayStart,
                        m.chunkCreationThemeDescriptionSurfacesArrayStart}));
  EXPECT_EQ(m.chunkCreationPhaseSurfacesArrayStart.elements(), phaseStarts);
}

TEST_F(MenuLabels, WizardFontsAndEmptyPhaseLists) {
  // Needs a size other than the fixture's font, or the caption heights could not tell which of the
  // two was used.
  const double small = gm::font_add("Font/Sans.ttf", 7, false, false, 32, 127);
  textState.fontSmall = small;
  // Theme 1 then takes no labels, so themes 1 and 2 must share a start: 17 plus the 3 phases of
  // theme 0 gives 20 for both.
  themeCatalogue.phaseIDs.setAt(std::size_t{1}, gm::Value::array());  // a theme without phases
  menu_->draw();
  menu_->changeMenuPhase(1);
  for (double l : {0.0, 3.0, 6.0}) {
    SCOPED_TRACE(l);
    textState.language = l;
    // A change of language does not make a render due, so each one is forced. The forced call also
    // works for a page that has not been drawn yet.
    menu_->menuCreateOutlinedTextSurfaces(true);
    const double caption = menu_->outlinedTextSurfaces.at(std::size_t{4}).asReal();
    // Language 0 uses the normal font for the captions, while 3 and 6 use the small one. The font
    // is set here so that string_height measures in the expected one.
    gm::draw_set_font(l == 0 ? textState.font : small);
    EXPECT_EQ(gm::surface_get_height(caption), gm::string_height("??difficulty") + 4);
    const gm::Value& starts = menu_->chunkCreationPhaseSurfacesArrayStart;
    EXPECT_EQ(starts.at(std::size_t{1}), starts.at(std::size_t{2}));
    EXPECT_EQ(starts.at(std::size_t{2}), gm::Value(20));
  }
  textState.language = 0;
  // The small tier goes back to the shared font before the extra one is deleted, so textState is
  // not left holding a dead font handle when the menu is destroyed.
  textState.fontSmall = textState.font;
  gm::font_delete(small);
}

TEST_F(MenuLabels, RebuildTriggers) {
  menu_->draw();
  // A page change shows at the next draw; the settings page has its header only.
  mark();
  menu_->changeMenuPhase(4);
  menu_->draw();
  EXPECT_TRUE(rebuilt());
  EXPECT_EQ(menu_->outlinedTextSurfaces.arrayLength(), 1u);
  // Away and back before the next draw: nothing to do.
  mark();
  menu_->changeMenuPhase(0);
  // The page is compared at draw time with the one rendered last, so going from 4 to 0 and back to
  // 4 leaves no difference to see.
  menu_->changeMenuPhase(4);
  menu_->draw();
  EXPECT_FALSE(rebuilt());
  // The wizard page renders again on the frames of steps 100 and 200.
  menu_->changeMenuPhase(1);
  menu_->draw();
  EXPECT_TRUE(rebuilt());
  mark();
  // Entering the page sets menuPhaseTimer to 0, so these steps bring it to 99, one short of the
  // rebuild. The next step makes it 100.
  for (int s = 0; s < 99; ++s) menu_->step();
  menu_->draw();
  EXPECT_FALSE(rebuilt());
  menu_->step();
  menu_->draw();
  EXPECT_TRUE(rebuilt());
  mark();
  menu_->step();
  menu_->draw();
  EXPECT_FALSE(rebuilt());
  // The timer stands at 101 after the single step above, so 99 more bring it to exactly 200.
  for (int s = 0; s < 99; ++s) menu_->step();
  menu_->draw();
  EXPECT_TRUE(rebuilt());
  // Losing element 0 rebuilds everything at the next draw.
  gm::graphics::loseSurfaces();
  menu_->draw();
  EXPECT_TRUE(allExist(menu_->outlinedTextSurfaces));
  EXPECT_TRUE(allExist(menu_->outlinedTextSelectedSurfaces));
  mark();
  // Takes the timer to 201, past the rebuild frame. With the surfaces present again, nothing is
  // due.
  menu_->step();
  menu_->draw();
  EXPECT_FALSE(rebuilt());
}

TEST_F(MenuLabels, CleanUpFreesEveryLabel) {
  menu_->draw();
  // The handles are copied out first, since the menu's fields cannot be read once the instance is
  // destroyed.
  const gm::Value labels = menu_->outlinedTextSurfaces, selected = menu_->outlinedTextSelectedSurfaces;
  gm::instance_destroy(*menu_);
  menu_ = nullptr;
  for (const gm::Value* set : {&labels, &selected})
    for (const gm::Value& s : set->elements()) EXPECT_FALSE(gm::surface_exists(s.asReal()));
}

// open() creates the menu on the given phase stack and stack() prints that stack from the bottom
// up, so "0 5 " has 5 on top.
class MainMenu : public testsupport::MenuFixture {};

TEST_F(MainMenu, CreateResetsTheNewChunkDefaultsAndSetsTheStartValues) {
  // The shared choices get values unlike the defaults, so that finding 0, 0, 5, 3 and 1 in the new
  // menu shows they were reset.
  themeCatalogue.selectedTheme = 3;
  themeCatalogue.selectedPhase = 2;
  chunkHeader.chunkWidth = 9;
  chunkHeader.chunkHeight = 7;
  chunkHeader.difficulty = 3;
  canUseMenu = false;
  mouse(40, 50);
  // The new position must be taken in before the menu is created, because create copies it to
  // prevMouseX and prevMouseY. Otherwise the first step would see a move and switch to the mouse.
  gm::input::updateMouse();
  objMainMenu& m = open();
  EXPECT_EQ(std::vector<double>({m.themeSelection, m.phaseSelection, m.sizeSelectedWidth,
                                 m.sizeSelectedHeight, m.difficultySelection}),
            std::vector<double>({0, 0, 5, 3, 1}));
  EXPECT_TRUE(canUseMenu);
  EXPECT_FALSE(m.usingMouse);
  EXPECT_EQ(m.prevMouseX, 40);
  EXPECT_EQ(m.prevMouseY, 50);
  EXPECT_EQ(m.menuScale, 0.6);
  EXPECT_EQ(m.outlinedTextCol, gm::make_colour_rgb(175, 225, 248));
  EXPECT_EQ(m.blueColDark, gm::make_colour_rgb(19, 97, 191));
  // 300 * 0.6 is 180, so the window starts at 900, below the 720 pixels of the view.
  EXPECT_EQ(m.largeWindowY, std::ceil(720 + 300 * 0.6));
  EXPECT_EQ(m.buttonHighlightAlpha, m.buttonHighlightAlphaMax);
  EXPECT_EQ(m.bgY, (std::vector<double>{0, 0, -400, -200, -300}));
  EXPECT_EQ(m.carX, std::vector<double>(7, 0));
  EXPECT_TRUE(gm::mapFromHandle(m.textSurfaces) && gm::mapFromHandle(m.textSelectedSurfaces) &&
              gm::mapFromHandle(m.optionScripts) && gm::mapFromHandle(m.chunkSortingAPIValues));
  EXPECT_TRUE(gm::listFromHandle(m.levelList) && gm::listFromHandle(m.optionHeaders));
  // -4 is GameMaker's noone; here it marks a handle that has not been made yet.
  EXPECT_EQ(m.chunkBrowsingChunkIDMap, -4);
  EXPECT_EQ(m.optionRecreateSurfacesScript, gm::Value(-4));
  EXPECT_EQ(m.validateEmailCheckTimerMax, 300);
  EXPECT_TRUE(m.funcGoToOnlineMenu.isMethod());
  m.funcGoToOnlineMenu();
  EXPECT_EQ(m.menuPhase, 12);
  // One 0 is the starting phase that create put back, the other was pushed on leaving the main
  // menu for phase 12.
  EXPECT_EQ(stack(), "0 0 ");
}

TEST_F(MainMenu, TheStartingPhaseComesOffTheStackAndGoesBackOnIt) {
  struct Case {
    std::initializer_list<double> stack;
    double phase;
    const char* after;
  };
  const Case cases[] = {{{}, 0, "0 "},  {{8}, 8, "8 "},    {{0, 5}, 5, "0 5 "}, {{2}, 2, "2 "},
                        {{4}, 4, "4 "}, {{12}, 12, "12 "}, {{1}, 1, "1 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    // The stack is not freed with the menu, so without this a case would start on top of what the
    // one before it left.
    gm::ds_stack_clear(mainMenuState.menuPhaseStack);
    objMainMenu& m = open(c.stack);
    EXPECT_EQ(m.menuPhase, c.phase);
    EXPECT_EQ(m.prevMenuPhase, c.phase);
    EXPECT_EQ(stack(), c.after);
    // The page's own tables were there for its entry action.
    EXPECT_TRUE(gm::listFromHandle(m.levelList));
    // Phase 4 shows that the entry action really ran: its options menu replaces the -4 in this
    // field with a method.
    if (c.phase == 4) {
      EXPECT_TRUE(m.optionRecreateSurfacesScript.isMethod());
    }
    frame();
    gm::instance_destroy(m);
    menu_ = nullptr;
  }
}

// A click that led into the room must not also press a button there. The flag therefore stays
// false through creation, a page change, the step and the draw, and only drawEnd sets it.
TEST_F(MainMenu, NoClickCountsUntilTheFirstFrameHasEnded) {
  objMainMenu& m = open();
  EXPECT_FALSE(m.canSelectMenuButton);
  menuPages.options = [](objMainMenu& menu) { EXPECT_FALSE(menu.canSelectMenuButton); };
  m.changeMenuPhase(4);
  m.step();
  m.draw();
  EXPECT_FALSE(m.canSelectMenuButton);
  m.drawEnd();
  EXPECT_TRUE(m.canSelectMenuButton);
}

TEST_F(MainMenu, AlarmLeavesForTheBuilderAndClearsTheTutorialFlag) {
  objMainMenu& m = open();
  // Both starting values are tried so that an alarm which merely flipped the flag would fail on
  // false.
  for (bool before : {true, false}) {
    builderSession.tutorial = before;
    m.alarm(0);
    EXPECT_FALSE(builderSession.tutorial);
  }
}

TEST_F(MainMenu, CleanUpFreesEveryTableAndLabel) {
  // Counted before the menu exists, so the tables that create makes must be gone again at the end
  // too.
  const std::size_t maps = gm::liveMapCount(), lists = gm::liveListCount();
  objMainMenu& m = open({4});
  frame();
  // Destroying a map does not free surfaces whose handles it holds, so the clean-up has to walk
  // the map and free them first.
  gm::ds_map_set(m.textSurfaces, "a", gm::surface_create(4, 4));
  gm::ds_map_set(m.textSelectedSurfaces, "a", gm::surface_create(4, 4));
  const double label = gm::ds_map_find_value(m.textSurfaces, "a").asReal();
  const gm::Value outlined = m.outlinedTextSurfaces;
  ASSERT_GT(outlined.arrayLength(), 0u);
  gm::ds_list_add(m.levelList, gm::ds_map_create());
  // The mark makes the list the owner of the nested map, so destroying the list destroys the map
  // too. An unmarked map would still be counted below.
  gm::ds_list_mark_as_map(m.levelList, 0);
  EXPECT_GT(gm::liveMapCount(), maps);
  gm::instance_destroy(m);
  menu_ = nullptr;
  EXPECT_EQ(gm::liveMapCount(), maps);
  EXPECT_EQ(gm::liveListCount(), lists);
  EXPECT_FALSE(gm::surface_exists(label));
  EXPECT_FALSE(gm::surface_exists(outlined.at(std::size_t{0}).asReal()));
  EXPECT_EQ(stack(), "4 ");  // the stack outlives the room
}

// In keyboard mode a move, the wheel or a right click switches to the mouse, even with a key
// pressed. In mouse mode a key switches to the keyboard, even with a move. Both at once thus leave
// either mode.
TEST_F(MainMenu, InputMode) {
  struct Case {
    const char* name;
    bool mouseMode;
    bool move, press, wheel, rightClick;
    bool after;
  };
  const Case cases[] = {
      {"keyboard, one pixel", false, true, false, false, false, true},
      {"keyboard, the wheel", false, false, false, true, false, true},
      {"keyboard, a right click", false, false, false, false, true, true},
      {"keyboard, a key", false, false, true, false, false, false},
      {"keyboard, a move and a key", false, true, true, false, false, true},
      {"mouse, a move", true, true, false, false, false, true},
      {"mouse, a key", true, false, true, false, false, false},
      {"mouse, a move and a key", true, true, true, false, false, false},
      {"nothing", true, false, false, false, false, true},
  };
  objMainMenu& m = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.usingMouse = c.mouseMode;
    // Measured from the position the menu kept, so a case without a move really has none, whatever
    // the cases before it did.
    const double x = m.prevMouseX + (c.move ? 1 : 0);
    frame([&] {
      mouse(x, m.prevMouseY);
      if (c.press) key('A');
      if (c.wheel) gm::input::wheel(1);
      if (c.rightClick) gm::input::mouseButton(gm::mb_right, true);
    });
    EXPECT_EQ(m.usingMouse, c.after);
    EXPECT_EQ(m.prevMouseX, x);
  }
}

TEST_F(MainMenu, StepCountsAndTurnsTheSpinner) {
  objMainMenu& m = open();
  m.step();
  // Each step turns the spinner back by 5 degrees, so 0 becomes 355 rather than -5. After 72
  // steps, 72 * 5 = 360 degrees, it is back at 0.
  EXPECT_EQ(m.menuLoadAngle, 355);
  EXPECT_EQ(m.menuPhaseTimer, 1);
  for (int i = 1; i < 72; ++i) m.step();
  EXPECT_NEAR(m.menuLoadAngle, 0, 1e-9);
  EXPECT_EQ(m.menuPhaseTimer, 72);
}

// Four waits in a row on one menu. Each is armed again because an answer or a time-out ends the
// wait, and the callback's log shows how often it was called.
TEST_F(MainMenu, WaitingForTheGame) {
  objMainMenu& m = open();
  std::vector<std::string> answers;
  auto* sink = &answers;
  const gm::Value callback = gm::method(gm::Value(), [sink](gm::Value&, std::span<gm::Value> a) {
    sink->push_back(a[0].asString());
    return gm::Value();
  });
  // Sets the fields of a wait directly, without starting the game. The timer has to go back to 0,
  // or a wait would inherit the steps of the one before.
  const auto arm = [&](const char* file, bool timeout) {
    m.communicatingWithGame = true;
    m.communicatingWithGameTimer = 0;
    m.communicatingWithGameFileName = file;
    m.communicatingWithGameCallback = callback;
    m.communicatingWithGameHasTimeout = timeout;
  };
  const auto communication = data_ / "communication";
  // Two lines: the first is the answer; the folder is emptied after the callback.
  arm("communication/game_playresponse.comm", true);
  // The line ending is \r\n, and the callback must get the first line without the \r.
  put(communication / "game_playresponse.comm", "loadsuccess\r\nsecond\r\n");
  put(communication / "other.comm", "x");
  m.step();
  EXPECT_EQ(answers, std::vector<std::string>{"loadsuccess"});
  EXPECT_FALSE(m.communicatingWithGame);
  EXPECT_TRUE(std::filesystem::is_directory(communication));
  EXPECT_EQ(listing(communication), "");
  EXPECT_EQ(std::count(console_.begin(), console_.end(), "Exists"), 0);  // no debug line per answer
  // The wait is over, so a further step must not call the callback again.
  m.step();
  EXPECT_EQ(answers.size(), 1u);

  // An answer first found at step 600 is the answer, once.
  answers.clear();
  arm("communication/game_play_online.comm", true);
  for (int i = 0; i < 599; ++i) m.step();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(m.communicatingWithGameTimer, 599);
  // Step 600 is also the step of the time-out. The file must win, and the remaining steps show
  // that no second, empty answer follows.
  put(communication / "game_play_online.comm", "loadsuccess");
  for (int i = 0; i < 5; ++i) m.step();
  EXPECT_EQ(answers, std::vector<std::string>{"loadsuccess"});

  // Time-out: "" after 600 steps without the file, then the folder is emptied.
  answers.clear();
  arm("communication/game_playresponse.comm", true);
  put(communication / "leftover.comm", "x");
  for (int i = 0; i < 599; ++i) m.step();
  EXPECT_TRUE(answers.empty());
  m.step();
  EXPECT_EQ(answers, std::vector<std::string>{""});
  EXPECT_EQ(m.communicatingWithGameTimer, 0);
  EXPECT_EQ(listing(communication), "");

  // Without a time-out it waits on and leaves the folder alone.
  answers.clear();
  arm("communication/game_chunk_play.comm", false);
  put(communication / "leftover.comm", "x");
  // Far beyond the 600 steps after which a wait with a time-out gives up.
  for (int i = 0; i < 2000; ++i) m.step();
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(m.communicatingWithGame);
  EXPECT_EQ(listing(communication), "leftover.comm\n");
  put(communication / "game_chunk_play.comm", "");
  m.step();
  EXPECT_EQ(answers, std::vector<std::string>{""});
}

TEST_F(MainMenu, DrawDispatchesByTypeAndKeepsTheCallersColour) {
  objMainMenu& m = open();
  std::vector<std::string> pages;
  auto* log = &pages;
  menuPages.options = [log](objMainMenu&) { log->push_back("options"); };
  menuPages.createAccount = [log](objMainMenu&) { log->push_back("createAccount"); };
  const struct {
    double phase;
    const char* page;
  } cases[] = {{4, "options"}, {6, "createAccount"}};
  for (const auto& c : cases) {
    pages.clear();
    m.changeMenuPhase(c.phase);
    frame();
    EXPECT_EQ(pages, std::vector<std::string>{c.page});
  }
  // A type without a routine draws the background and the version only.
  m.menuType.setAt(std::size_t{4}, 7);
  m.changeMenuPhase(4);
  // Colour and alpha are global draw state. Values the menu is unlikely to use itself show that
  // the draw event puts back what it found.
  gm::draw_set_colour(gm::make_colour_rgb(255, 0, 0));
  gm::draw_set_alpha(0.3);
  pages.clear();
  editorSettings.version = "1.2";
  frame();
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(gm::draw_get_colour(), gm::make_colour_rgb(255, 0, 0));
  EXPECT_DOUBLE_EQ(gm::draw_get_alpha(), 0.3);
  // 787 is the front layer of bgSprite, so the background was drawn although no page was.
  EXPECT_FALSE(drawsOf(787).empty());
  EXPECT_TRUE(drawsOf(827).empty());
}

// Menu room, builder room, menu room: nothing is left behind.
class objReturnToMenu : public gm::Object<objReturnToMenu> {
 public:
  // Goes to room 1 at its first step, which makes rooms 0 and 2 mere stopovers: one leads into the
  // menu, the other stands in for the builder.
  void step() override { gm::room_goto(1); }
};

TEST_F(MainMenu, RoundTripsToTheBuilderLeakNothing) {
  // Runs on leaving the scope, also when an ASSERT ends the test early, so the rooms set up here
  // do not reach later tests.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::room_clear_instances(); });
  gm::room_clear_instances();
  gm::room_add_instance<objReturnToMenu>(0);
  gm::room_add_instance<objMainMenu>(1);
  gm::room_add_instance<objReturnToMenu>(2);
  gm::Runner runner;
  gm::ds_stack_clear(mainMenuState.menuPhaseStack);
  runner.start();
  runner.step(2);
  ASSERT_EQ(gm::room(), 1);
  // Taken while a menu is open and compared each time with the menu open again, so its own tables
  // cancel out and only leftovers would show.
  const std::size_t maps = gm::liveMapCount(), lists = gm::liveListCount();
  for (int trip = 0; trip < 3; ++trip) {
    // Looked up anew on each trip, because the previous menu was destroyed when its room was left.
    objMainMenu* m = gm::instance_find<objMainMenu>(0);
    ASSERT_NE(m, nullptr);
    // Pushes the 0 being left onto the stack. The next menu starts from that top entry, so it
    // opens on phase 0 and not on 2.
    m->changeMenuPhase(2);
    m->alarm_set(0, 1);
    runner.step(1);
    EXPECT_EQ(gm::room(), 2);
    runner.step(2);
    ASSERT_EQ(gm::room(), 1);
    // The menu reopens on the phase the chunk list was reached from.
    EXPECT_EQ(gm::instance_find<objMainMenu>(0)->menuPhase, 0);
    EXPECT_EQ(gm::liveMapCount(), maps);
    EXPECT_EQ(gm::liveListCount(), lists);
  }
}

}  // namespace
}  // namespace morvick
