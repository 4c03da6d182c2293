// The online chunk browser page against the stand-in service: its layout,
// the filter and sort dropdowns, the search bar, the result grid and the
// keys that move between them, each frame run as the menu room runs it.
#include "editor/menus/browse_chunks.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/menus/service_test_support.h"
#include "editor/service/accounts.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;
namespace art = browse_art;

// The fixture adds the page's art and a signed-in account to the service fixture. Its drawing
// helpers read the frame last run, so a test that sets a field of the menu directly has to run a
// step before it looks at the screen.
class BrowseChunksPage : public testsupport::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    // Rows are added to the base fixture's table, each giving sprite index, frame count, width,
    // height and the origin's x and y. The expected positions in the tests are worked out from
    // these sizes, so a changed row here moves many of them.
    std::string table = slurp(program_ / "Sprites" / "sprites.txt");
    // The large window and its header, the page's art (panel centred on its
    // origin), and the grid's.
    table +=
        "957 1 900 600 450 300\n94 1 500 4 250 0\n678 2 48 48 24 24\n772 3 16 40 0 0\n817 3 16 40 0 0\n"
        "606 1 16 16 8 8\n746 2 32 32 16 16\n226 12 8 32 0 0\n368 3 8 24 0 12\n"
        "962 6 10 30 0 0\n959 1 560 420 280 210\n975 1 560 2 280 0\n744 1 200 2 100 1\n"
        "851 1 240 135 120 67\n853 1 240 135 120 67\n855 1 244 36 0 0\n843 3 8 24 0 24\n"
        "924 1 16 16 0 8\n930 1 16 16 0 8\n938 1 16 16 0 8\n941 1 24 24 12 12\n947 3 12 1 0 0\n"
        "979 6 12 8 0 0\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    // The reset follows the write so that the sizes the page asks for come from the extended
    // table.
    gm::sprites::reset();
    // One font of size 6 stands in for all the roles. The label height is then the same
    // throughout, and the switch to a small font shows only in the test that adds one.
    textState.fontBold = textState.fontBoldSmall = textState.fontBoldMid = textState.fontBoldBig =
        textState.fontBoldGiant = mono_;
    localProfile.profileName = "ann";
    serverSession.password = "secret-pw-1";
    editorSettings.playingWithoutAccount = false;
  }
  // The font handles are global and refer to a font of the fixture, so they are set back to -1
  // before the base class cleans up.
  void TearDown() override {
    textState.fontBold = textState.fontBoldSmall = textState.fontBoldMid = textState.fontBoldBig =
        textState.fontBoldGiant = -1;
    ServiceFixture::TearDown();
  }

  // The browser with its first page in.
  objMainMenu& browser() {
    objMainMenu& m = open();
    m.changeMenuPhase(12);
    settle();
    // Entering the page sends a search of its own. Dropping it here lets a test expect exactly the
    // requests that its own actions cause.
    service_->clearRequests();
    return m;
  }
  // The searches sent since the last call.
  std::vector<std::string> searches() {
    std::vector<std::string> s;
    for (const auto& r : service_->requestsTo("chunk/search")) s.push_back(r.target);
    service_->clearRequests();
    return s;
  }
  // The window's top left corner, from where this frame drew it.
  std::pair<double, double> windowCorner() const {
    const auto w = drawsOf(art::kWindow);
    EXPECT_EQ(w.size(), 1u);
    // The window sprite is 900 by 600 with its origin in the middle, so the corner is 450 left of
    // and 300 above the point where it was drawn.
    return w.empty() ? std::pair{0.0, 0.0} : std::pair{w[0].x - 450, w[0].y - 300};
  }
  void press(int vk) {
    step([vk] { gm::input::key(vk, true); });
  }
  void clickAt(double x, double y) {
    step([x, y] {
      gm::input::mouseMove(x, y);
      gm::input::mouseButton(gm::mb_left, true);
    });
  }

  // Where the boxes of one frame were drawn (frame 0 of a box sprite), in drawing order.
  std::vector<std::pair<double, double>> boxes(double sprite) const {
    std::vector<std::pair<double, double>> at;
    for (const auto& p : drawsOf(sprite))
      if (p.frame == 0) at.emplace_back(p.x, p.y);
    return at;
  }
  // The texts of the last frame, in drawing order.
  std::vector<std::string> textsDrawn() const {
    std::vector<std::string> t;
    for (const auto& d : texts_) t.push_back(d.text);
    return t;
  }
  bool drew(const std::string& text) const { return !textsOf(text).empty(); }
  // The search buttons of the last frame, by the y of their left ends.
  std::vector<double> buttonRows() const {
    std::vector<double> ys;
    for (const auto& p : drawsOf(art::kSearchButton))
      if (p.frame == 0 || p.frame == 3) ys.push_back(p.y);
    return ys;
  }
  // One frame per character, with both the key press and the text it produces. Key codes of
  // letters are those of the capitals, hence the conversion for the key while the text keeps its
  // case.
  void type(const std::string& text) {
    for (char c : text)
      step([c] {
        gm::input::key(std::toupper(static_cast<unsigned char>(c)), true);
        gm::input::text(std::string(1, c));
      });
  }
  // The centres of the grid's pictures (the empty picture or the overlay of a real one).
  std::vector<std::pair<double, double>> cards() const {
    std::vector<std::pair<double, double>> at;
    for (const auto& p : drawn_)
      if (!p.surface && (p.index == 851 || p.index == 853)) at.emplace_back(p.x, p.y);
    return at;
  }
  // Lookups of a chunk by ID since the last call.
  std::vector<std::string> lookups() {
    std::vector<std::string> s;
    for (const auto& r : service_->requestsTo("chunk/id/")) s.push_back(r.target);
    return s;
  }
};

TEST_F(BrowseChunksPage, TheLayoutFollowsTheArtAndTheFontAndAnIDMovesTheLowerRowsOneFrameLater) {
  objMainMenu& m = browser();
  step();
  const auto [left, top] = windowCorner();
  // Label height 6 (the font's size), dropdown 40, field 32, button 30.
  const auto panel = drawsOf(art::kPanel);
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0].x, left + 320 + 280);
  // The 110 is the header of 80, 10 down to the show label and 20 more to its box. The 210 is half
  // the panel's height, because the sprite is drawn from its centre.
  EXPECT_EQ(panel[0].y, top + 110 + 210) << "the panel's top is the show dropdown's";
  const auto bar = drawsOf(art::kBarLine);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].x, left + 600);
  EXPECT_EQ(bar[0].y, top + 110 + 65);
  auto separators = drawsOf(art::kSeparator);
  ASSERT_EQ(separators.size(), 2u);
  EXPECT_EQ(separators[0].x, left + 50 + 110);
  // The box is 40 high and the line lies half of 6 + 16 below it.
  EXPECT_EQ(separators[0].y, top + 110 + 40 + 11);
  // The first button starts 230 below the window's top: 110 for the show box, 62 to the search
  // label, 20 to the field, then the field's 32 and a gap of 6.
  EXPECT_EQ(separators[1].y, top + 230 + 30 + 11) << "half of label height + 16 below the one button";

  // Eight letters and digits count as a chunk ID; the seven further down do not. The text is set
  // before the frame starts, so the layout follows at once here, unlike with typing.
  m.chunkBrowsingTempSearchTerm = "ab12CD34";
  step();
  separators = drawsOf(art::kSeparator);
  ASSERT_EQ(separators.size(), 2u);
  EXPECT_EQ(separators[1].y, top + 271 + 36) << "an ID adds a button and 6 pixels";
  m.chunkBrowsingTempSearchTerm = "ab12CD3";
  step();
  EXPECT_EQ(drawsOf(art::kSeparator).at(1).y, top + 271);

  // An author's name never makes an ID search.
  m.chunkBrowsingTempSearchTerm = "ab12CD34";
  m.chunkFilterType = 2;
  step();
  EXPECT_EQ(drawsOf(art::kSeparator).at(1).y, top + 271);
  editorSettings.playingWithoutAccount = true;
  m.chunkFilterType = 1;
  step();
  EXPECT_EQ(drawsOf(art::kSeparator).at(1).y, top + 271) << "without an account the author entry is 1";
}

TEST_F(BrowseChunksPage, TheCardIsDrawnOverThePageWhileOpenAndTheDrawingStateIsGivenBack) {
  objMainMenu& m = browser();
  std::vector<std::string> calls;
  menuPages.chunkCard = [&calls](objMainMenu&, double online, double x, double y, double header) {
    calls.push_back(gm::string(online) + " " + gm::string(x) + " " + gm::string(y) + " " +
                    gm::string(header));
    // Drawn last: nothing of the page comes after it.
    gm::draw_sprite(1, 0, 0, 0);
  };
  step();
  EXPECT_TRUE(calls.empty());
  m.chunkCardOpen = true;
  step();
  // The arguments after the 1 are the window's centre and the header height, handed on from the
  // page unchanged.
  EXPECT_EQ(calls, (std::vector<std::string>{"1 640 360 80"}));

  // Each value differs from what the page itself sets, so one that was not given back would show.
  // The page is then called directly, outside a step, so that nothing else touches the drawing
  // state in between.
  gm::draw_set_colour(255.0);
  gm::draw_set_alpha(0.5);
  gm::draw_set_halign(gm::fa_right);
  menuHandleBrowseChunks(m, 640, 360, 80);
  EXPECT_EQ(gm::draw_get_colour(), 255.0);
  EXPECT_EQ(gm::draw_get_alpha(), 0.5);
  EXPECT_EQ(gm::draw_get_halign(), gm::fa_left);
  EXPECT_EQ(gm::draw_get_valign(), gm::fa_top);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
}

// With the window centred on (640, 360): left 190, top 60, column x 240,
// show label 150, show box 170, search label 232, field 252, button 290,
// then status 342/362, theme 418/438, phase 494/514, difficulty 570/590;
// the panel from x 510, y 170, 560 wide, its bar's centre at 202.
TEST_F(BrowseChunksPage, TheDropdownsSitUnderTheirLabelsAndOpenTheirWay) {
  objMainMenu& m = browser();
  step();
  const auto label = [this](const std::string& text) {
    const auto t = textsOf(text);
    return t.empty() ? std::vector<double>{} : std::vector<double>{t[0].x, t[0].y, t[0].halign, t[0].valign};
  };
  // A text centred on its line is handed on as the line's top.
  const auto sort = textsOf("??chunkBrowsingSort");
  ASSERT_EQ(sort.size(), 1u);
  // The sort box starts 230 left of the panel's right edge, at 1070 - 230 = 840, and its label
  // ends 10 before that.
  EXPECT_EQ(sort[0].x, 830);
  EXPECT_EQ(sort[0].halign, gm::fa_right);
  EXPECT_LE(std::abs(sort[0].y - 202), lineHeight_ / 2);
  EXPECT_EQ(label("??chunkBrowsingShow"), (std::vector<double>{240, 150, gm::fa_left, gm::fa_top}));
  EXPECT_EQ(label("??chunkBrowsingStatus"), (std::vector<double>{240, 342, gm::fa_left, gm::fa_top}));
  EXPECT_EQ(label("??chunkBrowsingTheme"), (std::vector<double>{240, 418, gm::fa_left, gm::fa_top}));
  EXPECT_EQ(label("??chunkBrowsingPhase"), (std::vector<double>{240, 494, gm::fa_left, gm::fa_top}));
  EXPECT_EQ(label("??chunkBrowsingDifficulty"), (std::vector<double>{240, 570, gm::fa_left, gm::fa_top}));
  using At = std::vector<std::pair<double, double>>;
  // The grid has the focus on entry, so no filter is held back for last and they appear in column
  // order.
  EXPECT_EQ(boxes(772), (At{{840, 182}, {240, 170}, {240, 362}, {240, 438}, {240, 590}}))
      << "sort, then the filters top to bottom";
  EXPECT_EQ(boxes(817), (At{{240, 514}})) << "the phase dropdown in its inactive look under all themes";

  // Status opens downward from its box's last row, theme upward.
  clickAt(300, 380);
  EXPECT_EQ(m.selection, 6);
  EXPECT_TRUE(m.dropdownIsOpen);
  // In the frame of the click the dropdown was still passed as closed, so the rows are read one
  // frame later.
  step();
  ASSERT_FALSE(drawsOf(226).empty());
  // The list starts on the box's last row, 362 + 40 - 1, and overlaps it by one pixel.
  EXPECT_EQ(drawsOf(226)[0].y, 401);
  // Each row is drawn from three pieces, which is why the piece count is three times the number of
  // rows here and below.
  EXPECT_EQ(drawsOf(226).size(), 3u * 3) << "three rows";
  clickAt(300, 380);
  EXPECT_FALSE(m.dropdownIsOpen);
  clickAt(300, 450);
  EXPECT_EQ(m.selection, 7);
  step();
  ASSERT_FALSE(drawsOf(226).empty());
  // All seven entries, "All" and six themes, are 32 high each and end where the box begins: 438 -
  // 224 = 214.
  EXPECT_EQ(drawsOf(226)[0].y, 438 - 7 * 32) << "seven rows above the box";
  EXPECT_EQ(boxes(772).back(), (std::pair<double, double>{240, 438})) << "the focused filter is drawn last";
}

TEST_F(BrowseChunksPage, TheListsComeFromTheTablesAndTheShowListFollowsTheAccount) {
  objMainMenu& m = browser();
  // Theme 2's phases end in the empty ID of a custom phase.
  themeCatalogue.phaseIDs.setAt(1, Value::array({"CAVES", "RUINS", ""}));
  gm::ds_map_add(themeCatalogue.phases.at(std::size_t{1}).asReal(), "CAVES", "Caves");
  gm::ds_map_add(themeCatalogue.phases.at(std::size_t{1}).asReal(), "RUINS", "Ruins");
  m.chunkFilterTheme = 2;
  clickAt(300, 530);
  ASSERT_TRUE(m.dropdownIsOpen);
  step();
  EXPECT_TRUE(drew("Caves") && drew("Ruins"));
  EXPECT_EQ(drawsOf(226).size(), 3u * 3) << "all, Caves, Ruins: nothing for the empty ID";
  clickAt(300, 530);

  clickAt(300, 185);
  step();
  EXPECT_TRUE(drew("??browseChunksAllChunks") && drew("??browseChunksMyChunks") &&
              drew("??browseChunksUserChunks"));
  // Row 1 of the list under the show box (rows from y 209, 32 high): my chunks.
  clickAt(300, 209 + 32 + 16);
  EXPECT_EQ(m.chunkFilterType, 1);
  settle();
  EXPECT_EQ(
      searches(),
      (std::vector<std::string>{
          "/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&theme=VADUDIVI&search=&username=ann"}));

  // The same click now means something else: without an account row 1 is the named author. No name
  // has been typed, so the search goes out with an empty username, where the account's own name
  // stood before.
  editorSettings.playingWithoutAccount = true;
  m.chunkFilterType = 0;
  clickAt(300, 185);
  step();
  EXPECT_FALSE(drew("??browseChunksMyChunks"));
  EXPECT_EQ(drawsOf(226).size(), 2u * 3);
  clickAt(300, 209 + 32 + 16);
  EXPECT_EQ(m.chunkFilterType, 1) << "the second entry is now the named author's";
  settle();
  EXPECT_EQ(searches(),
            (std::vector<std::string>{
                "/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&theme=VADUDIVI&username="}));
}

TEST_F(BrowseChunksPage, ANewThemeSetsThePhaseBackAndTheSameChoiceAsksNothing) {
  objMainMenu& m = browser();
  // Phase, scroll offset and page are all moved off their first values, so that the new theme has
  // something to set back.
  m.chunkFilterTheme = 2;
  m.chunkFilterPhase = 1;
  m.levelListOffset = 1;
  m.chunkBrowsingPage = 2;
  clickAt(300, 450);
  ASSERT_TRUE(m.dropdownIsOpen);
  // Row 3 of seven above the box: VAZAZIDOR.
  clickAt(300, 438 - 7 * 32 + 3 * 32 + 16);
  EXPECT_EQ(m.chunkFilterTheme, 3);
  EXPECT_EQ(m.chunkFilterPhase, 0);
  EXPECT_EQ(m.levelListOffset, 0);
  settle();
  EXPECT_EQ(searches(),
            (std::vector<std::string>{
                "/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&theme=VAZAZIDOR&search="}));

  // The list is opened again and the entry already chosen is clicked. That closes the list but
  // counts as no change, so no request may follow.
  clickAt(300, 450);
  clickAt(300, 438 - 7 * 32 + 3 * 32 + 16);
  EXPECT_FALSE(m.dropdownIsOpen);
  settle();
  EXPECT_TRUE(searches().empty()) << "the chosen entry again changes nothing";

  // The keys: Enter opens the focused dropdown, Down and Enter choose.
  m.selection = 9;
  press(gm::vk_enter);
  EXPECT_TRUE(m.dropdownIsOpen);
  press(gm::vk_down);
  press(gm::vk_enter);
  EXPECT_FALSE(m.dropdownIsOpen);
  EXPECT_EQ(m.chunkFilterDifficulty, 1);
  settle();
  EXPECT_EQ(
      searches(),
      (std::vector<std::string>{
          "/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&theme=VAZAZIDOR&difficulty=0&search="}));
}

TEST_F(BrowseChunksPage, AnOpenListDisablesTheOtherDropdownsAndAllThemesThePhase) {
  objMainMenu& m = browser();
  clickAt(300, 380);
  ASSERT_TRUE(m.dropdownIsOpen);
  // This point is in the sort box, which is drawn before the open status list in the frame. It
  // must still ignore the click, because the list was open when the frame began.
  clickAt(900, 190);
  EXPECT_EQ(m.selection, 6) << "the sort box did not take the click";
  EXPECT_FALSE(m.dropdownIsOpen) << "the click outside closed the status list";
  // With no list open, the same click now takes the focus and opens the sort list. The further
  // click closes it again, so that the next check starts without one.
  clickAt(900, 190);
  EXPECT_EQ(m.selection, 1);
  EXPECT_TRUE(m.dropdownIsOpen);
  clickAt(900, 190);

  // The focus is parked on the show dropdown, so a phase dropdown that took the click would give
  // itself away by moving it.
  m.selection = 2;
  clickAt(300, 530);
  EXPECT_EQ(m.selection, 2) << "no phase to choose under all themes";
  EXPECT_FALSE(m.dropdownIsOpen);
  settle();
  EXPECT_TRUE(searches().empty());
}

// The field at (240, 252), the first button at y 290 and the second at 326,
// each 219 wide and 30 high; the spinner and labels at the button's centre.
TEST_F(BrowseChunksPage, AnIDShowsItsButtonAFrameAfterTheKeyAndEnterLooksItUp) {
  // Adds the chunk pg000001, the ID typed below.
  addChunks("pg", 1);
  objMainMenu& m = browser();
  clickAt(250, 260);
  ASSERT_EQ(m.selection, 3);
  // Seven characters are not yet an ID, so the plain search button is still alone.
  type("pg00000");
  EXPECT_EQ(buttonRows(), (std::vector<double>{290}));
  type("1");
  EXPECT_EQ(m.chunkBrowsingTempSearchTerm, "pg000001");
  // The page decides on the ID look before the field takes the new character. The second button
  // therefore comes one frame late, and after the backspace it also goes one frame late.
  EXPECT_EQ(buttonRows(), (std::vector<double>{290})) << "the keystroke's own frame";
  step();
  EXPECT_EQ(buttonRows(), (std::vector<double>{290, 326}));
  // The label is centred in the button without its left end piece: 240 + 10 + 209 / 2 = 354.5,
  // rounded to the even 354.
  EXPECT_EQ(textsOf("??chunkBrowsingIDButton").at(0).x, 354);
  EXPECT_TRUE(drew("??chunkBrowsingSearchButton"));
  EXPECT_EQ(drawsOf(art::kSeparator).at(1).y, 331 + 36) << "the rows below move down";
  step([] { gm::input::key(gm::vk_backspace, true); });
  EXPECT_EQ(buttonRows(), (std::vector<double>{290, 326}));
  step();
  EXPECT_EQ(buttonRows(), (std::vector<double>{290}));
  type("1");
  step();
  // Empties the record of sounds, so that the next read holds the sound of Enter alone.
  played();

  // Enter in the field looks the ID up; the ID button turns its spinner.
  press(gm::vk_enter);
  EXPECT_EQ(played(), (std::vector<double>{29}));
  EXPECT_TRUE(m.chunkBrowsingFindingID);
  EXPECT_FALSE(canUseMenu);
  bool spinner = false;
  // The button's centre is 240 + 109.5 = 349.5, rounded to 350, and 290 + 15 = 305. The position
  // tells this spinner from others drawn with the same sprite.
  for (const auto& p : drawsOf(art::kSpinner)) spinner |= p.x == 350 && p.y == 305;
  EXPECT_TRUE(spinner);
  EXPECT_FALSE(drew("??chunkBrowsingIDButton"));
  settle();
  // The lookups have to be read first, because searches() on the next line empties the record.
  EXPECT_EQ(lookups(), (std::vector<std::string>{"/chunk/id/pg000001"}));
  EXPECT_TRUE(searches().empty()) << "an ID asks for no list";
  EXPECT_TRUE(m.chunkCardOpen);
  EXPECT_TRUE(drew("??chunkBrowsingIDButton"));

  // The button under the ID button searches the same text as a name.
  m.chunkCardOpen = false;
  clickAt(300, 340);
  settle();
  EXPECT_EQ(
      searches(),
      (std::vector<std::string>{"/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&search=pg000001"}));
  EXPECT_EQ(m.chunkBrowsingSearchTerm, "pg000001");
}

TEST_F(BrowseChunksPage, ASearchButtonNewlyUnderTheMousePlaysTheMoveSound) {
  objMainMenu& m = browser();
  // The card flag is cleared even if the assertion in the middle ends the test early.
  const platform_testing::AtScopeEnd cleanUp([&] { m.chunkCardOpen = false; });
  // The mouse starts in the field, away from both buttons, so the first move onto a button is a
  // real entry.
  clickAt(250, 260);
  type("pg000001");
  step();
  ASSERT_EQ(buttonRows(), (std::vector<double>{290, 326}));
  played();
  // The first button covers y 290 to 319 and the second 326 to 355, so these moves enter one, stay
  // on it and then cross to the other.
  step([] { gm::input::mouseMove(300, 300); });
  EXPECT_EQ(played(), (std::vector<double>{8})) << "onto the ID button";
  step([] { gm::input::mouseMove(301, 301); });
  EXPECT_TRUE(played().empty()) << "staying on it";
  step([] { gm::input::mouseMove(300, 340); });
  EXPECT_EQ(played(), (std::vector<double>{8})) << "onto the search button";
  // The mouse does reach another button here, but with a card open no button counts as hovered and
  // no sound is due.
  m.chunkCardOpen = true;
  step([] { gm::input::mouseMove(300, 300); });
  EXPECT_TRUE(played().empty()) << "a card holds the page";
}

TEST_F(BrowseChunksPage, InUserModeTheFieldEditsTheAuthorAndItsOneButtonSearchesForThem) {
  objMainMenu& m = browser();
  // An ID-like search text is left behind on purpose. It must neither bring up the ID button nor
  // change while the author's name is typed.
  m.chunkBrowsingTempSearchTerm = "ab12CD34";
  m.chunkFilterType = 2;
  step();
  EXPECT_TRUE(drew("??username")) << "the hint of the empty author field";
  EXPECT_TRUE(drew("??chunkBrowsingUsernameButton"));
  EXPECT_FALSE(drew("??chunkBrowsingIDButton"));
  EXPECT_EQ(buttonRows(), (std::vector<double>{290})) << "no ID button for a hidden ID-like text";
  clickAt(250, 260);
  type("bo");
  EXPECT_EQ(m.chunkBrowsingTempSearchUsername, "bo");
  EXPECT_EQ(m.chunkBrowsingTempSearchTerm, "ab12CD34");
  press(gm::vk_enter);
  settle();
  // The request has a username and no search parameter: in this mode the text kept in the other
  // field is not sent.
  EXPECT_EQ(searches(),
            (std::vector<std::string>{"/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&username=bo"}));
  EXPECT_EQ(m.chunkBrowsingUsername, "bo");
  EXPECT_EQ(m.chunkBrowsingSearchTerm, "") << "an author's search keeps the text search";

  // Back to all chunks the field shows the search text again.
  m.chunkFilterType = 0;
  step();
  EXPECT_TRUE(drew("ab12CD34"));
  // The hint needs both an empty text and a field without the focus, so the focus goes back to the
  // grid as well.
  m.chunkBrowsingTempSearchTerm.clear();
  m.selection = 0;
  step();
  EXPECT_TRUE(drew("??chunkBrowsingSearchHint")) << "the hint of an empty field without the focus";
}

TEST_F(BrowseChunksPage, ALabelTooWideForItsButtonIsDrawnInTheSmallFont) {
  // This runs when the test body ends, before TearDown replaces the handle with -1, so the small
  // font added below is still known.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::font_delete(textState.fontBoldSmall); });
  objMainMenu& m = browser();
  textState.fontBoldSmall = gm::font_add("Font/Mono.ttf", 4, false, false, 32, 127);
  // A label has 219 - 10 = 209 pixels of room. The width of 215 is just over that, and the 205
  // used later is just under.
  const std::string longLabel = wide(215);
  // Without an entry in the table a text appears as its key after two question marks. The entry
  // replaces that with a label of known width.
  gm::ds_map_add(textState.strings, "chunkBrowsingSearchButton", longLabel);
  // The ID brings up both buttons in one frame. The short ID label staying in the bold font shows
  // that the font is chosen for each label separately.
  m.chunkBrowsingTempSearchTerm = "ab12CD34";
  step();
  ASSERT_EQ(textsOf(longLabel).size(), 1u);
  EXPECT_EQ(textsOf(longLabel)[0].font, textState.fontBoldSmall) << "wider than 219 less the end's 10";
  EXPECT_EQ(textsOf("??chunkBrowsingIDButton").at(0).font, textState.fontBold);
  gm::ds_map_set(textState.strings, "chunkBrowsingSearchButton", wide(205));
  step();
  EXPECT_EQ(textsOf(wide(205)).at(0).font, textState.fontBold);
}

TEST_F(BrowseChunksPage, NoSearchGoesOutWhileAListACardOrTheMenuHoldsTheInput) {
  objMainMenu& m = browser();
  // An open list: the click on the button only closes it.
  clickAt(300, 380);
  ASSERT_TRUE(m.dropdownIsOpen);
  clickAt(300, 300);
  EXPECT_FALSE(m.dropdownIsOpen);
  struct Case {
    const char* what;
    std::function<void()> hold;
    double frame;  // the focused button's look: highlighted only while the menu takes input
  };
  const std::vector<Case> holds{
      {"an open card", [&m] { m.chunkCardOpen = true; }, 3},
      {"a held menu", [] { canUseMenu = false; }, 0},
  };
  // Each hold is tried against four inputs: Enter on the focused search button, a click on it,
  // Enter in the field and a click into the field.
  for (const Case& c : holds) {
    c.hold();
    m.selection = 5;
    press(gm::vk_enter);
    clickAt(300, 300);
    EXPECT_TRUE(buttonRows() == std::vector<double>{290}) << c.what;
    EXPECT_EQ(drawsOf(art::kSearchButton).at(0).frame, c.frame) << c.what;
    m.selection = 3;
    press(gm::vk_enter);
    m.selection = 9;
    clickAt(250, 260);
    EXPECT_EQ(m.selection, 9) << c.what << ": the field takes no click";
    // Both holds are lifted, whichever was set, so the next case is tested with its own hold
    // alone.
    m.chunkCardOpen = false;
    canUseMenu = true;
  }
  // With the holds gone, requests still under way get time to go out, so an empty record means
  // that none was made.
  settle();
  EXPECT_TRUE(searches().empty());
  EXPECT_TRUE(lookups().empty());
}

TEST_F(BrowseChunksPage, ALookupThatFailsWithoutAnAnswerStopsTheSpinner) {
  objMainMenu& m = browser();
  // The service drops the connection for this lookup instead of answering. The page then gets
  // neither a chunk nor a refusal, and still has to end its waiting state.
  service_->script("chunk/id/zz999999", standin::Answer::dropped());
  m.chunkBrowsingTempSearchTerm = "zz999999";
  m.selection = 3;
  step();
  press(gm::vk_enter);
  ASSERT_TRUE(m.chunkBrowsingFindingID);
  settle();
  EXPECT_FALSE(m.chunkBrowsingFindingID);
  EXPECT_TRUE(drew("??chunkBrowsingIDButton"));
  EXPECT_FALSE(m.chunkCardOpen);
}

// The card area's centre is (790, 422): three cards of 244 x 179 with gaps
// of 5 make the grid's top left (419, 240); the scroll bar's track runs at
// x 1085 - 6 from the panel's top (170) to its bottom (589).
TEST_F(BrowseChunksPage, TheGridShowsThreeByTwoCardsInThePanelWithItsScrollBarBeside) {
  addChunks("pg", 6);
  browser();
  using At = std::vector<std::pair<double, double>>;
  // The centres are one card and one gap apart: 244 + 5 = 249 across and 179 + 5 = 184 down. The
  // left edge comes from 790 - (3 * 244 + 2 * 5) / 2 = 419.
  EXPECT_EQ(cards(), (At{{539, 308}, {788, 308}, {1037, 308}, {539, 492}, {788, 492}, {1037, 492}}));
  std::vector<std::pair<double, double>> track;
  // Frame 1 is left out, which leaves the pieces at the two ends of the track.
  for (const auto& p : drawsOf(947))
    if (p.frame != 1) track.emplace_back(p.x, p.y);
  EXPECT_EQ(track, (At{{1079, 170}, {1079, 588}}));
}

TEST_F(BrowseChunksPage, AnEmptyListSaysSoInTheMiddleOfTheCardArea) {
  browser();
  const auto none = textsOf("??browseChunksNoChunks");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].x, 790);
  EXPECT_EQ(none[0].halign, gm::fa_center);
  // The text is centred on its line but recorded by its top, so the check allows half a line
  // height.
  EXPECT_LE(std::abs(none[0].y - 422), lineHeight_ / 2);
}

// Offline: the search cannot connect. The page says so in a message over it,
// and the card area stops waiting: its spinner gives way to the empty
// list's text.
TEST_F(BrowseChunksPage, ASearchThatCannotConnectSaysSoAndStopsWaiting) {
  // The dropped answer has to be set up before the page is entered, since entering it sends the
  // first search.
  service_->script("chunk/search", standin::Answer::dropped());
  objMainMenu& m = open();
  m.changeMenuPhase(12);
  settle();
  step();
  EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
  EXPECT_EQ(textsOf("??couldNotConnectToServer").size(), 1u);
  EXPECT_EQ(textsOf("??browseChunksNoChunks").size(), 1u);
  // The same spinner sprite may appear elsewhere, so the check is for one at the card area's
  // centre.
  for (const auto& p : drawsOf(art::kSpinner)) EXPECT_FALSE(p.x == 790 && p.y == 422) << "still waiting";
}

TEST_F(BrowseChunksPage, AChosenCardOpensOverThePageWhichThenTakesNoInputUntilEscape) {
  addChunks("pg", 6);
  objMainMenu& m = browser();
  int cardFrames = 0;
  // The card page is replaced by a counter, which shows how many frames drew a card without
  // needing its art.
  menuPages.chunkCard = [&cardFrames](objMainMenu&, double, double, double, double) { ++cardFrames; };
  // This is the centre of the second card in the first row, so the result must be the second
  // chunk, pg000002.
  clickAt(788, 308);
  EXPECT_TRUE(m.chunkCardOpen);
  EXPECT_EQ(m.chunkCardName, "Chunk");
  EXPECT_EQ(m.chunkCardID, "pg000002");
  EXPECT_FALSE(m.canUseLevelList);
  EXPECT_EQ(cardFrames, 1) << "drawn in the frame that opened it";

  // The focus is put on the show dropdown. Down would move it, the clicks would open the list or
  // start a search, and the wheel would scroll, so the checks below cover each of these.
  m.selection = 2;
  press(gm::vk_down);
  clickAt(300, 185);
  step([] {
    gm::input::mouseMove(788, 308);
    gm::input::wheel(-1);
  });
  clickAt(300, 300);
  EXPECT_EQ(m.selection, 2);
  EXPECT_FALSE(m.dropdownIsOpen);
  EXPECT_EQ(m.levelListOffset, 0);
  press(gm::vk_escape);
  EXPECT_FALSE(m.chunkCardOpen);
  EXPECT_TRUE(m.canUseLevelList);
  EXPECT_EQ(m.selection, 2) << "the focus is where the card found it";
  settle();
  EXPECT_TRUE(searches().empty());
}

TEST_F(BrowseChunksPage, WhileAMenuMessageIsOpenNoKeyClickOrWheelActs) {
  addChunks("pg", 6);
  objMainMenu& m = browser();
  // With the focus on the sort dropdown, Down would lead into the grid and Enter would open the
  // list if the keys got through.
  m.selection = 1;
  // Opening a message is what holds the menu here; the step and the assertion make sure that the
  // hold is in place before any input is tried.
  createMenuMessageText("wait");
  step();
  ASSERT_FALSE(canUseMenu);
  const std::vector<std::function<void()>> inputs{
      [] { gm::input::key(gm::vk_down, true); },
      [] { gm::input::key(gm::vk_enter, true); },
      [] {
        gm::input::mouseMove(788, 308);
        gm::input::mouseButton(gm::mb_left, true);
      },
      [] {
        gm::input::mouseMove(900, 190);
        gm::input::mouseButton(gm::mb_left, true);
      },
      [] {
        gm::input::mouseMove(788, 308);
        gm::input::wheel(-1);
      },
  };
  for (const auto& input : inputs) step(input);
  EXPECT_EQ(m.selection, 1);
  EXPECT_FALSE(m.dropdownIsOpen);
  EXPECT_FALSE(m.chunkCardOpen);
  EXPECT_EQ(m.levelListOffset, 0);
  settle();
  EXPECT_TRUE(searches().empty());
}

TEST_F(BrowseChunksPage, TheArrowKeysCrossBetweenTheColumnAndTheGridAsTheListAllows) {
  // Three search terms give lists of one, two and six results, enough for a single card, a part of
  // a row and two full rows.
  addChunks("on", 1, "one");
  addChunks("tw", 2, "two");
  addChunks("si", 6, "six");
  objMainMenu& m = browser();
  struct Case {
    const char* list;
    double from;
    int key;
    double selection, option;
  };
  // Entering the grid picks a card by direction and cuts the choice to the list's length. Down
  // from the sort dropdown aims at card 2, the top right one, but with two results it gets 1 and
  // with one result 0. The value -7 marks moves that must leave the grid's card alone.
  const std::vector<Case> cases{
      {"six", 1, gm::vk_down, 0, 2},  {"six", 1, gm::vk_up, 0, 5},     {"six", 9, gm::vk_left, 0, 5},
      {"six", 9, gm::vk_right, 0, 3}, {"six", 6, gm::vk_right, 0, 3},  {"six", 3, gm::vk_left, 0, 2},
      {"two", 1, gm::vk_down, 0, 1},  {"two", 1, gm::vk_up, 0, 1},     {"two", 9, gm::vk_left, 0, 1},
      {"two", 9, gm::vk_right, 0, 0}, {"one", 1, gm::vk_down, 0, 0},   {"one", 1, gm::vk_up, 0, 0},
      {"one", 9, gm::vk_left, 0, 0},  {"six", 2, gm::vk_up, 9, -7},    {"six", 9, gm::vk_down, 2, -7},
      {"six", 3, gm::vk_down, 5, -7}, {"six", 7, gm::vk_down, 9, -7},  {"six", 9, gm::vk_up, 7, -7},
      {"six", 1, gm::vk_left, 2, -7}, {"six", 2, gm::vk_right, 1, -7},
  };
  std::string shown;
  for (const Case& c : cases) {
    // The cases are sorted by list, so a new one is fetched only when the name changes.
    if (shown != c.list) {
      m.chunkBrowsingSearchTerm = c.list;
      getOnlineChunkList(m);
      settle();
      shown = c.list;
    }
    m.selection = c.from;
    // No card has this number, so a move that writes the grid's choice cannot be mistaken for one
    // that does not.
    m.levelListKeyboardOption = -7;
    played();
    press(c.key);
    EXPECT_EQ(m.selection, c.selection) << c.list << " from " << c.from << " key " << c.key;
    EXPECT_EQ(m.levelListKeyboardOption, c.option) << c.list << " from " << c.from << " key " << c.key;
    EXPECT_EQ(played(), (std::vector<double>{8})) << c.list << " from " << c.from << " key " << c.key;
  }

  // The grid gives the focus back, and the page does not use that key again.
  m.selection = 0;
  m.levelListKeyboardOption = 0;
  press(gm::vk_up);
  EXPECT_EQ(m.selection, 1) << "up from the first row: the sort dropdown, not back into the grid";
  EXPECT_EQ(played(), (std::vector<double>{8}));
  m.selection = 0;
  // Card 3 is the first of the second row, so Left has no card to go to and leaves the grid.
  m.levelListKeyboardOption = 3;
  press(gm::vk_left);
  EXPECT_EQ(m.selection, 6) << "left from row 1's edge: the status dropdown";

  // An open list keeps its keys.
  clickAt(300, 380);
  ASSERT_TRUE(m.dropdownIsOpen);
  // Down moves the mark within the open list from entry 0 to 1, while the focus stays on the
  // dropdown.
  press(gm::vk_down);
  EXPECT_EQ(m.selection, 6);
  EXPECT_EQ(m.dropdownSelection, 1);
}

TEST_F(BrowseChunksPage, ComingBackKeepsTheChoicesButNotTheSearch) {
  objMainMenu& m = browser();
  // One filter, the sorting and a typed search are all changed, so that leaving and entering again
  // shows which of them last.
  m.chunkFilterStatus = 1;
  m.chunkSortingMethod = 2;
  m.chunkBrowsingTempSearchTerm = "red";
  m.selection = 3;
  press(gm::vk_enter);
  settle();
  EXPECT_EQ(searches(),
            (std::vector<std::string>{
                "/chunk/search?orderby=downloads&orderdir=desc&page=1&size=6&verified=1&search=red"}));
  m.menuGoBack();
  step();
  m.changeMenuPhase(12);
  settle();
  // The sorting and the status are sent again, but the search is empty, and the focus is back on
  // the grid.
  EXPECT_EQ(searches(),
            (std::vector<std::string>{
                "/chunk/search?orderby=downloads&orderdir=desc&page=1&size=6&verified=1&search="}));
  EXPECT_EQ(m.chunkBrowsingTempSearchTerm, "");
  EXPECT_EQ(m.selection, 0);
}

TEST_F(BrowseChunksPage, EnteringWithEveryIndexZeroAsksForExactlyTheFirstPage) {
  // The page is entered by hand because browser() would throw away the very request that is
  // checked here.
  open().changeMenuPhase(12);
  settle();
  EXPECT_EQ(searches(),
            (std::vector<std::string>{"/chunk/search?orderby=hot&orderdir=desc&page=1&size=6&search="}));
}

TEST_F(BrowseChunksPage, ScrollingPastTheLastRowFetchesTheNextPageUntilThereIsNone) {
  // Twelve chunks fill exactly two pages of six, so the page after them is the first to come back
  // empty.
  addChunks("pg", 12);
  objMainMenu& m = browser();
  ASSERT_EQ(gm::ds_list_size(m.levelList), 6);
  const auto wheelDown = [this] {
    step([] {
      gm::input::mouseMove(788, 308);
      gm::input::wheel(-1);
    });
  };
  // Six cards are two rows and fill the view, so a single notch already goes past the last row and
  // asks for page 2.
  wheelDown();
  settle();
  ASSERT_EQ(gm::ds_list_size(m.levelList), 12);
  // The new page must be added behind the old one in the service's order, with no chunk lost or
  // repeated.
  for (double i = 0; i < 12; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "pg%06d", static_cast<int>(i) + 1);
    EXPECT_EQ(gm::ds_map_find_value(gm::ds_list_find_value(m.levelList, i).asReal(), "id"), Value(id)) << i;
  }
  std::vector<std::string> pictures;
  // The pictures are read before searches() empties the record, and those of page 1 were already
  // dropped by browser(). They are sorted because the order of the downloads does not matter.
  for (const auto& r : service_->requestsTo("thumbnail/")) pictures.push_back(r.target);
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(pictures, (std::vector<std::string>{"/thumbnail/pg000007.png", "/thumbnail/pg000008.png",
                                                "/thumbnail/pg000009.png", "/thumbnail/pg000010.png",
                                                "/thumbnail/pg000011.png", "/thumbnail/pg000012.png"}))
      << "only the new page's pictures, at positions 6 to 11";
  EXPECT_EQ(searches(),
            (std::vector<std::string>{"/chunk/search?orderby=hot&orderdir=desc&page=2&size=6&search="}));
  EXPECT_TRUE(m.chunkBrowsingCanLoadMorePages) << "a full page may have another behind it";

  // Page 3 of 2: the list stays and no further page is asked for.
  for (int i = 0; i < 3; ++i) wheelDown();
  settle();
  EXPECT_EQ(searches(),
            (std::vector<std::string>{"/chunk/search?orderby=hot&orderdir=desc&page=3&size=6&search="}));
  EXPECT_EQ(gm::ds_list_size(m.levelList), 12);
  EXPECT_FALSE(m.chunkBrowsingCanLoadMorePages);
  // The flag that ended the paging must hold: scrolling on at the end may not ask for page 3
  // again.
  for (int i = 0; i < 3; ++i) wheelDown();
  settle();
  EXPECT_TRUE(searches().empty());
  EXPECT_EQ(m.levelListOffset, 2) << "the last two rows";
}

}  // namespace
}  // namespace morvick
