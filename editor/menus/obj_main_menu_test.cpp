#include "editor/menus/obj_main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "editor/catalogue/themes.h"
#include "editor/menus/settings.h"
#include "editor/text/language.h"
#include "editor/text/text_fitting.h"
#include "editor/text/text_test_support.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"

namespace morvick {
namespace {

class MenuLabels : public testsupport::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    gm::setConsoleSink([](const std::string&) {});  // the menu music is not bundled
    put(program_ / "Sprites" / "sprites.txt", "845 1 400 40 0 0\n848 1 240 135 0 0\n");
    gm::sprites::reset();
    put(program_ / "Misc" / "Translations.txt",
        "mainMenuCreateChunk|Create chunk\r\nsubMenuCreateChunk|New chunk\r\n"
        "subMenuSettings|Settings\r\nzozazarOzerevPhaseOpen|A phase name far too long for its row of the "
        "list\r\nzozazarOzerevDesc|A description long enough to wrap several times inside the width of "
        "the preview picture\r\n");
    strings = gm::ds_map_create();
    language = 0;
    initLanguage(0);
    // One face for every tier keeps the sizes out of the way.
    font = fontSmall = fontBig = font_;
    menuPhaseStack = gm::ds_stack_create();
    std::vector<gm::Value> maps;
    for (int i = 0; i < 10; ++i) maps.emplace_back(gm::ds_map_create());
    phases = gm::Value::array(std::move(maps));
    initThemes();
    playingWithoutAccount = true;
    menu_ = &gm::instance_create_depth<objMainMenu>(0, 0, 0);
  }
  void TearDown() override {
    menu_->cleanUp();
    gm::instance_destroy(*menu_);
    for (const gm::Value& m : phases.elements()) gm::ds_map_destroy(m.asReal());
    gm::ds_stack_destroy(menuPhaseStack);
    gm::ds_map_destroy(strings);
    gm::sprites::reset();
    gm::setConsoleSink({});
    TextFixture::TearDown();
  }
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
  bool rebuilt() const {
    return pixels(menu_->outlinedTextSurfaces.at(std::size_t{0}).asReal()).at(0, 0) !=
           raster::rgba(255, 255, 255);
  }
  objMainMenu* menu_ = nullptr;
};

TEST_F(MenuLabels, TheFirstDrawRendersTheMainMenuButtons) {
  EXPECT_EQ(menu_->prevMenuPhase, menuPhase);
  EXPECT_EQ(menu_->outlinedTextSurfaces.arrayLength(), 0u);
  menu_->draw();
  ASSERT_EQ(menu_->outlinedTextSurfaces.arrayLength(), 6u);
  ASSERT_EQ(menu_->outlinedTextSelectedSurfaces.arrayLength(), 6u);
  EXPECT_TRUE(allExist(menu_->outlinedTextSurfaces));
  EXPECT_FALSE(menu_->shouldCreateOutlinedTextSurfaces);
  // The account button's text comes from its function: the widest label is
  // "??subMenuCreateAccount" while playing without an account.
  const double account = menu_->outlinedTextSurfaces.at(std::size_t{5}).asReal();
  EXPECT_EQ(gm::surface_get_width(account), gm::string_width("??subMenuCreateAccount") + 4);
  // Nothing is due: the same surfaces stay.
  mark();
  playingWithoutAccount = false;
  menu_->draw();
  EXPECT_FALSE(rebuilt());
  // A forced call renders again, now with the other account text.
  menu_->menuCreateOutlinedTextSurfaces(true);
  EXPECT_TRUE(rebuilt());
  EXPECT_EQ(gm::surface_get_width(menu_->outlinedTextSurfaces.at(std::size_t{5}).asReal()),
            gm::string_width("??mainMenuMyAccount") + 4);
}

TEST_F(MenuLabels, TheWizardPageLaysOutItsGroups) {
  menu_->draw();
  changeMenuPhase(1);
  menu_->draw();
  const objMainMenu& m = *menu_;
  EXPECT_EQ(m.outlinedTextSelectedSurfaces.arrayLength(), 1u);
  EXPECT_EQ(m.chunkCreationCreateSurfacesArrayStart, 5);
  EXPECT_EQ(m.chunkCreationThemeSurfacesArrayStart, 7);
  ASSERT_EQ(m.chunkCreationPhaseSurfacesArrayStart.arrayLength(), 6u);
  const double phaseCounts[6] = {3, 3, 4, 4, 4, 3};
  double start = 17;
  for (std::size_t t = 0; t < 6; ++t) {
    EXPECT_EQ(m.chunkCreationPhaseSurfacesArrayStart.at(t), gm::Value(start)) << t;
    start += phaseCounts[t];
  }
  EXPECT_EQ(m.chunkCreationSizeSurfacesArrayStart, start);
  EXPECT_EQ(m.chunkCreationDifficultySurfacesArrayStart, start + 11);
  EXPECT_EQ(m.chunkCreationThemeNameSurfacesArrayStart, start + 14);
  EXPECT_EQ(m.chunkCreationThemeDescriptionSurfacesArrayStart, start + 24);
  EXPECT_EQ(m.outlinedTextSurfaces.arrayLength(), static_cast<std::size_t>(start + 34));
  EXPECT_TRUE(allExist(m.outlinedTextSurfaces));
  // Phase names are upper-cased, then shortened to the list row (a name
  // wider than the row ends in "...").
  std::size_t at = 17;
  for (std::size_t t = 0; t < 6; ++t)
    for (const gm::Value& id : phaseIDs.at(t).elements()) {
      const std::string name = gm::ds_map_find_value(phases.at(t).asReal(), id.asString()).asString();
      const std::string shown = getTextShortened(gm::string_upper(name), true, 400 - 10);
      EXPECT_EQ(gm::surface_get_width(m.outlinedTextSurfaces.at(at++).asReal()), gm::string_width(shown) + 4)
          << name;
    }
  EXPECT_LE(gm::surface_get_width(m.outlinedTextSurfaces.at(std::size_t{17}).asReal()), 400 - 10 + 4);
  // Theme titles are white; descriptions wrap to the preview picture's width
  // and more.
  const auto hasWhite = [](double surface) {
    const raster::Image& image = pixels(surface);
    return std::count(image.pixels().begin(), image.pixels().end(), raster::rgba(255, 255, 255)) > 0;
  };
  const auto label = [&m](double index) {
    return m.outlinedTextSurfaces.at(static_cast<std::size_t>(index));
  };
  EXPECT_TRUE(hasWhite(label(m.chunkCreationThemeNameSurfacesArrayStart).asReal()));
  EXPECT_FALSE(hasWhite(label(m.chunkCreationThemeSurfacesArrayStart).asReal()));
  const std::string wrapped = getTextAuto(getTranslation("zozazarOzerevDesc"), 240 + 20);
  ASSERT_NE(wrapped.find('\n'), std::string::npos);
  const double description = label(m.chunkCreationThemeDescriptionSurfacesArrayStart).asReal();
  EXPECT_EQ(gm::surface_get_height(description), gm::string_height(wrapped) + 4);
  EXPECT_EQ(gm::surface_get_width(description), gm::string_width(wrapped) + 4);
  EXPECT_EQ(gm::draw_get_font(), font);

  // The settings page renders its header only and leaves the wizard's
  // indices as they were.
  const std::array<double, 6> starts = {
      m.chunkCreationCreateSurfacesArrayStart,    m.chunkCreationThemeSurfacesArrayStart,
      m.chunkCreationSizeSurfacesArrayStart,      m.chunkCreationDifficultySurfacesArrayStart,
      m.chunkCreationThemeNameSurfacesArrayStart, m.chunkCreationThemeDescriptionSurfacesArrayStart};
  const std::vector<gm::Value> phaseStarts = m.chunkCreationPhaseSurfacesArrayStart.elements();
  changeMenuPhase(4);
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
  const double small = gm::font_add("Font/Sans.ttf", 7, false, false, 32, 127);
  fontSmall = small;
  phaseIDs.setAt(std::size_t{1}, gm::Value::array());  // a theme without phases
  menu_->draw();
  changeMenuPhase(1);
  for (double l : {0.0, 3.0, 6.0}) {
    SCOPED_TRACE(l);
    language = l;
    menu_->menuCreateOutlinedTextSurfaces(true);
    const double caption = menu_->outlinedTextSurfaces.at(std::size_t{4}).asReal();
    gm::draw_set_font(l == 0 ? font : small);
    EXPECT_EQ(gm::surface_get_height(caption), gm::string_height("??difficulty") + 4);
    const gm::Value& starts = menu_->chunkCreationPhaseSurfacesArrayStart;
    EXPECT_EQ(starts.at(std::size_t{1}), starts.at(std::size_t{2}));
    EXPECT_EQ(starts.at(std::size_t{2}), gm::Value(20));
  }
  language = 0;
  fontSmall = font;
  gm::font_delete(small);
}

TEST_F(MenuLabels, RebuildTriggers) {
  menu_->draw();
  // A page change shows at the next draw; the settings page has its header only.
  mark();
  changeMenuPhase(4);
  menu_->draw();
  EXPECT_TRUE(rebuilt());
  EXPECT_EQ(menu_->outlinedTextSurfaces.arrayLength(), 1u);
  // Away and back before the next draw: nothing to do.
  mark();
  changeMenuPhase(0);
  changeMenuPhase(4);
  menu_->draw();
  EXPECT_FALSE(rebuilt());
  // The wizard page renders again on the frames of steps 100 and 200.
  changeMenuPhase(1);
  menu_->draw();
  EXPECT_TRUE(rebuilt());
  mark();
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
  for (int s = 0; s < 99; ++s) menu_->step();
  menu_->draw();
  EXPECT_TRUE(rebuilt());
  // Losing element 0 rebuilds everything at the next draw.
  gm::graphics::loseSurfaces();
  menu_->draw();
  EXPECT_TRUE(allExist(menu_->outlinedTextSurfaces));
  EXPECT_TRUE(allExist(menu_->outlinedTextSelectedSurfaces));
  mark();
  menu_->step();
  menu_->draw();
  EXPECT_FALSE(rebuilt());
}

TEST_F(MenuLabels, CleanUpFreesEveryLabel) {
  menu_->draw();
  const gm::Value labels = menu_->outlinedTextSurfaces, selected = menu_->outlinedTextSelectedSurfaces;
  menu_->cleanUp();
  for (const gm::Value* set : {&labels, &selected})
    for (const gm::Value& s : set->elements()) EXPECT_FALSE(gm::surface_exists(s.asReal()));
  menu_->outlinedTextSurfaces = menu_->outlinedTextSelectedSurfaces = gm::Value::array();
}

}  // namespace
}  // namespace morvick
