/*
 * Pins down page changes in the menu: what openPage rebuilds, keeps or resets, where goBack leads
 * from a given page, and how the layout scales with the screen. The arguments of openPage are the
 * page, whether the old elements are kept for the slide, and whether to force a rebuild. Many
 * tests write currentPage directly, which puts the menu on a page without building its elements,
 * so that just the departure rules run in the call that follows. Results are read from the menu's
 * own fields, the queued sound numbers and globals such as saveRecords.
 */
#include "game/menus/menu_container.h"

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/test_support.h"
#include "game/menus/test_support.h"

namespace {
using menu_testing::MenuTest;
using menu_testing::queuedSounds;

using OpenPage = MenuTest;

TEST_F(OpenPage, TheSamePageWithoutForceChangesNothing) {
  menu().openPage(24, false, false);
  // The clock moves on and previousPage gets a value of its own, so a field that the second call
  // rewrote would differ from what was stored.
  gameClocks.realClock += 3000;
  menu().previousPage = 7;
  const double transition = menu().transitionStart, phase = menu().lastOpenTime;
  MenuElement* selected = menu().selectedElement;
  menu_testing::placePageMark();
  menu().openPage(24, true, false);
  EXPECT_EQ(menu().previousPage, 7);
  EXPECT_EQ(menu().transitionStart, transition);
  EXPECT_EQ(menu().lastOpenTime, phase);
  EXPECT_TRUE(menu_testing::pageMarkStands());
  EXPECT_EQ(menu().selectedElement, selected);
  menu().openPage(24, false, true);  // force rebuilds
  EXPECT_FALSE(menu_testing::pageMarkStands());
  // Checked for null alone: a rebuilt element may land at the old address, so comparing pointers
  // would prove nothing. The mark is what tells a rebuild from an untouched page.
  EXPECT_NE(menu().selectedElement, nullptr);
  // A forced reopening counts as a page change, so page 24 becomes its own predecessor and the 7
  // is overwritten.
  EXPECT_EQ(menu().previousPage, 24);
}

// Opening 43 behaves like goBack. previousPage is set to 5 first to show that the parent decides:
// from 29 the menu lands on 27, not on 5.
TEST_F(OpenPage, Page43GoesBackAndIsNeverCurrent) {
  menu().openPage(29, false, false);
  menu().previousPage = 5;
  menu().openPage(43, false, false);
  EXPECT_EQ(menu().currentPage, 27);  // the parent of 29
  EXPECT_EQ(menu().previousPage, 29);
  menu().openPage(88, false, false);
  menu().openPage(43, false, false);  // 88 refuses
  EXPECT_EQ(menu().currentPage, 88);
  EXPECT_EQ(queuedSounds().back(), 161);
}

TEST_F(OpenPage, LeavingSomeOptionPagesSavesTheOptions) {
  for (const auto& [page, saves] : std::initializer_list<std::pair<int, bool>>{{9, true},
                                                                               {11, true},
                                                                               {12, true},
                                                                               {155, true},
                                                                               {156, true},
                                                                               {10, false},
                                                                               {13, false},
                                                                               {24, false}}) {
    saveRecords.deferredActions.fill(0);
    menu().currentPage = page;
    // Page 24 leaves for 22, because opening 24 from 24 without force would return early and test
    // nothing.
    menu().openPage(page == 24 ? 22 : 24, false, false);
    EXPECT_EQ(saveRecords.deferredActions[2] != 0, saves) << page;
  }
}

TEST_F(OpenPage, OnlyThePlayPagesResumeTheWorldsSounds) {
  for (const auto& [page, request] : std::initializer_list<std::pair<int, int>>{
           {0, 2}, {50, 2}, {51, 2}, {24, 1}, {1, 1}, {152, 1}, {200, 1}}) {
    // 99 is not among the tested pages, so no step is mistaken for reopening the current page.
    menu().currentPage = 99;
    menu().soundPauseRequest = 0;
    menu().openPage(page, false, false);
    EXPECT_EQ(menu().soundPauseRequest, request) << page;
    // 50 and 51 act as choices that end on page 0, which is why they give the same request, 2, as
    // page 0 itself.
    if (page == 50 || page == 51) {
      EXPECT_EQ(menu().currentPage, 0);
    }
  }
  menu().menuOwner = 1;
  menu().currentPage = 99;
  menu().openPage(51, false, false);
  // Page 51 also records the choice for the player who owns the menu: owner 1 gets character 1.
  EXPECT_EQ(menu().ownerCharacter[1], 1);
}

TEST_F(OpenPage, TheTitleAndMainMenuCutARunningSlide) {
  for (const auto& [page, cut] :
       std::initializer_list<std::pair<int, bool>>{{22, true}, {24, true}, {27, false}}) {
    menu().currentPage = 150;
    menu().transitionStart = gameClocks.realClock - 100;  // a slide is running
    menu().openPage(page, false, false);
    // Cutting a slide moves its start back by 500, the slide's full length. A start 100 ago
    // becomes 600 ago, and setMenuMatrices caps the elapsed time at 500, so the page stands at
    // rest. Page 27 leaves the start alone.
    EXPECT_EQ(menu().transitionStart, cut ? gameClocks.realClock - 600 : gameClocks.realClock - 100) << page;
  }
  menu().currentPage = 150;
  menu().openPage(27, true, false);
  EXPECT_EQ(menu().transitionStart, gameClocks.realClock);
  EXPECT_EQ(menu().transitionLength, 500);
  // Without a running slide the start moves back so that none shows.
  gameClocks.realClock += 2000;
  // The last slide began 2000 ago and is over, yet opening the main menu still takes 500 off the
  // start, making it 2500 ago.
  const double before = menu().transitionStart;
  menu().openPage(24, false, false);
  EXPECT_EQ(menu().transitionStart, before - 500);
}

TEST_F(OpenPage, TheDefaultSelectionSkipsInertKindsButStopsAtTheLast) {
  // The title page holds one inert picture: it is the last element, so it is chosen.
  menu().openPage(22, false, false);
  ASSERT_EQ(menu().elements.size(), 1u);
  EXPECT_EQ(menu().selectedElement, menu().elements[0].get());
  // State 0 goes with the selected element; goBack's pop-up test relies on the same value.
  EXPECT_EQ(menu().selectedElement->state, 0);
  // The main menu's first selectable element is its play button, after the
  // panel and the logo.
  menu().openPage(24, false, false);
  ASSERT_GE(menu().elements.size(), 3u);
  EXPECT_EQ(menu().selectedElement, menu().elements[2].get());
  EXPECT_EQ(menu().selectedElement->action, 8);
  // The continue page: the default selection falls on its button.
  menu().openPage(25, false, false);
  EXPECT_EQ(menu().selectedElement->action, 117);
}

TEST_F(OpenPage, PagesOutsideTheTableAreEmpty) {
  // Both ends are covered: a negative number, and 162 and 1000 above the range. 1 and 152 must
  // come out just as empty. currentPage still takes the requested number, and the selection must
  // be null because no element is left to point at.
  for (int page : {-1, 162, 1000, 1, 152}) {
    menu().currentPage = 24;
    menu().openPage(page, false, false);
    EXPECT_EQ(menu().currentPage, page);
    EXPECT_TRUE(menu().elements.empty()) << page;
    EXPECT_EQ(menu().selectedElement, nullptr);
  }
}

TEST_F(OpenPage, KeepMovesTheOldPageToTheSlideAndTheNextChangeDeletesIt) {
  menu().openPage(24, false, false);
  const std::size_t mainMenu = menu().elements.size();
  menu().openPage(11, true, false);
  EXPECT_EQ(menu().outgoingElements.size(), mainMenu);
  // Called directly with keep set, this moves the options page out just as the next page change
  // would, and drops the main menu that was held there.
  menu().clearElements(true);
  // The options page is sliding now; the main menu is gone.
  EXPECT_GT(menu().outgoingElements.size(), 0u);
  // This works because the two pages hold different numbers of elements; with equal counts it
  // could not tell them apart.
  EXPECT_NE(menu().outgoingElements.size(), mainMenu);
  EXPECT_TRUE(menu().elements.empty());
  EXPECT_EQ(menu().selectedElement, nullptr);
}

// The main menu marks the run behind it as ended, for as long as the pages
// opened from it show; play clears the mark, and the pause menu and its pages
// keep it clear.
TEST_F(OpenPage, TheMainMenuMarksTheRunBehindItEnded) {
  // The steps run in order on one menu, and the mark carries over between them. Page 11 appears
  // with both results: true after 24, false once page 0 has cleared the mark.
  const struct {
    int page;
    bool ended;
  } steps[] = {{24, true},
               {11, true},
               {68, true},
               {159, true},
               {25, true},
               {0, false},
               {3, false},
               {11, false},
               {12, false},
               {0, false},
               {24, true},
               // the editor row opens play's page, then the waiting page or the
               // page saying the editor did not start
               {0, false},
               {159, true},
               {0, false},
               {160, true}};
  for (const auto& s : steps) {
    menu().openPage(s.page, false, false);
    EXPECT_EQ(menu().runBehindEnded, s.ended) << s.page;
  }
}

TEST_F(OpenPage, LeavingALeaderboardKeepsItsRank) {
  for (const auto& [page, keeps] :
       std::initializer_list<std::pair<int, bool>>{{90, true}, {116, true}, {24, false}}) {
    // clearElements looks at the page being left, so setting currentPage is enough. From 90 or 116
    // rank 31 survives; from 24 it returns to 1.
    menu().currentPage = page;
    menu().firstRank = 31;
    menu().clearElements(false);
    EXPECT_EQ(menu().firstRank, keeps ? 31 : 1) << page;
  }
}

TEST_F(OpenPage, TheCharacterButtonsAreBuiltWithoutTheirSkeletons) {
  // The capture has to exist before the page opens, since the warnings are logged while its
  // buttons are built.
  zarn::testing::LogCapture log;
  menu().openPage(38, false, false);
  ASSERT_EQ(menu().elements.size(), 2u);
  for (const auto& e : menu().elements) {
    EXPECT_EQ(e->kind, 10);
    EXPECT_EQ(e->drawable, nullptr);
  }
  EXPECT_EQ(menu().elements[0]->targetPage, 50);
  EXPECT_EQ(menu().elements[1]->targetPage, 51);
  EXPECT_EQ(menu().selectedElement, menu().elements[0].get());
  EXPECT_TRUE(log.contains("WARNING: menu skeleton 11 missing, button built without it"));
  EXPECT_TRUE(log.contains("WARNING: menu skeleton 12 missing, button built without it"));
  menu().openPage(41, false, false);
  EXPECT_TRUE(menu().sessionChoice);
  EXPECT_FALSE(menu().onlineSessionMenu);
}

TEST(MenuLayout, ValuesFollowTheScreen) {
  struct Case {
    std::uint32_t w, h;
    float unit, panelLeft, panelTop, row1, column2, column2Width;
  };
  // Both screens are 16:9, so each expected value for the smaller is two thirds of the larger: 840
  // becomes 560 and 273 becomes 182. The unit is an eighth of the height, 1080 / 8 = 135.
  for (const Case& c : {Case{1920, 1080, 135, 280, 229, 273, 840, 802},
                        Case{1280, 720, 90, 186.6667f, 152.6667f, 182, 560, 534.6667f}}) {
    const MenuLayout l = MenuLayout::compute(c.w, c.h);
    EXPECT_FLOAT_EQ(l.unit, c.unit) << c.h;
    EXPECT_NEAR(l.panelLeft, c.panelLeft, 1e-3) << c.h;
    EXPECT_NEAR(l.panelTop, c.panelTop, 1e-3) << c.h;
    EXPECT_NEAR(l.row1, c.row1, 1e-3) << c.h;
    EXPECT_NEAR(l.column2, c.column2, 1e-3) << c.h;
    EXPECT_NEAR(l.column2Width, c.column2Width, 1e-3) << c.h;
  }
}

using GoBack = MenuTest;

// Each case starts on a page, goes back, and checks the page reached, whether the old elements
// were kept for the slide, and the first and last sound. optionsFromMainMenu picks between two
// parents for some pages: 16 leads to 9 without it and to 11 with it.
TEST_F(GoBack, TheParentTable) {
  struct Case {
    int page;
    bool fromMainMenu;
    int opens;
    bool keeps;
    int lastSound;
  };
  const Case cases[] = {
      {3, false, 0, true, 348},    {161, false, 0, true, 348},  {71, false, 0, true, 348},
      {116, false, 0, true, 177},  {122, false, 0, true, 177},  {9, false, 3, true, 177},
      {15, false, 9, true, 177},   {16, false, 9, true, 177},   {16, true, 11, true, 177},
      {155, true, 11, true, 177},  {13, false, 9, true, 177},   {11, false, 24, false, 177},
      {29, false, 27, false, 177}, {30, false, 28, false, 177}, {90, false, 84, false, 177},
      {90, true, 85, false, 177},  {62, false, 114, true, 177}, {65, false, 63, true, 177},
      {67, false, 65, true, 177},  {74, false, 71, true, 177},  {137, false, 139, true, 177},
      {139, false, 137, true, 177}};
  for (const Case& c : cases) {
    // The reset empties the sound queue and the outgoing list, so one case cannot satisfy the next
    // one's checks.
    reset(1920, 1080);
    menu().currentPage = c.page;
    menu().optionsFromMainMenu = c.fromMainMenu;
    // Gives the page one element to keep. With none, outgoingElements would be empty whether or
    // not goBack kept the page.
    button(0, 0);
    menu().goBack();
    EXPECT_EQ(menu().currentPage, c.opens) << c.page;
    EXPECT_EQ(menu().outgoingElements.empty(), !c.keeps) << c.page;
    EXPECT_EQ(queuedSounds().front(), 177) << c.page;
    EXPECT_EQ(queuedSounds().back(), c.lastSound) << c.page;
    if (c.page == 71 || c.page == 116) {
      EXPECT_TRUE(menu().resetInteraction) << c.page;
    }
  }
}

// Two ways of staying put: 28 and 88 refuse with sound 161, while 24, 32 and 75 play the usual 177
// and simply have nowhere to go.
TEST_F(GoBack, RefusalsAndPagesWithoutARule) {
  for (int page : {28, 88}) {
    reset(1920, 1080);
    menu().currentPage = page;
    menu().goBack();
    EXPECT_EQ(menu().currentPage, page);
    EXPECT_EQ(queuedSounds(), std::vector<int>{161});
  }
  for (int page : {24, 32, 75}) {
    reset(1920, 1080);
    menu().currentPage = page;
    menu().goBack();
    EXPECT_EQ(menu().currentPage, page);
    EXPECT_EQ(queuedSounds(), std::vector<int>{177});
  }
}

TEST_F(GoBack, PreviousPageAndLorePages) {
  // Page 36 has no fixed parent and returns to previousPage, here 32.
  menu().currentPage = 36;
  menu().previousPage = 32;
  menu().goBack();
  EXPECT_EQ(menu().currentPage, 32);
  menu().currentPage = 103;
  menu().dataBankCategory = 4;
  menu().dataBankEntry = 9;
  menu().goBack();
  EXPECT_EQ(menu().currentPage, 3);
  EXPECT_EQ(menu().dataBankCategory, 0);
  // Leaving 103 clears the category and entry.
  EXPECT_EQ(menu().dataBankEntry, 0);
}

TEST_F(GoBack, AnEditOrAPopUpIsClosedFirst) {
  // A key capture on the controls page is cancelled; the page stays.
  menu().openPage(16, false, false);
  // Stands for a half-finished edit: the working value differs from the applied one until goBack
  // copies the applied value back.
  options.working[2] = 70;
  menu().editing = true;
  menu().goBack();
  EXPECT_FALSE(menu().editing);
  EXPECT_EQ(menu().currentPage, 16);
  EXPECT_EQ(options.working[2], options.applied[2]);  // the edited values go back
  // The pop-up list gives the selection back to the page's own tab.
  reset(1920, 1080);
  menu().currentPage = 54;
  MenuElement* first = button(0, 0);
  MenuElement* tab = button(50, 0, 0, 16);
  // A target equal to the current page marks this button as the page's own tab. It is added
  // second, so choosing the first element would fail the test.
  tab->targetPage = 54;
  menu().navigateOverlay = true;
  menu().goBack();
  EXPECT_FALSE(menu().navigateOverlay);
  EXPECT_EQ(menu().selectedElement, tab);
  EXPECT_EQ(tab->state, 0);
  EXPECT_NE(first->state, 0);
  // Without elements the selection stays empty.
  menu().elements.clear();
  menu().navigateOverlay = true;
  menu().goBack();
  EXPECT_EQ(menu().selectedElement, nullptr);
}

}  // namespace
