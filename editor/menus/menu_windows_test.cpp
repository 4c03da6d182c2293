/*
 * Puts the menu into its window types and checks layout, pages run, phase reached and sounds. The
 * fixture replaces the page functions by ones that log their arguments, and on() sets a phase
 * above a chosen phase stack and empties the logs. Input then goes in through frame(), after which
 * pages_, the draws, menuPhase and played() are compared; the last test calls the window handlers
 * directly. Where a test loops over cases with on(), it destroys the menu after each, so that the
 * next case starts from a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/builder/builder_message.h"
#include "editor/menus/menu_test_support.h"
#include "editor/service/obj_api_communicator.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ini.h"

namespace morvick {
namespace {

using gm::Value;

class MenuWindows : public testsupport::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    auto* log = &pages_;
    menuPages.loadChunk = [log](objMainMenu&, double x, double y, double list, double perRow, double rows,
                                double online, double seventh, bool input) {
      // The list handle is logged as L if it resolves to a list, so the expected strings need no
      // handle number.
      log->push_back("list " + gm::string(x) + " " + gm::string(y) + " " +
                     (gm::listFromHandle(list) ? "L" : "-") + " " + gm::string(perRow) + " " +
                     gm::string(rows) + " " + gm::string(online) + " " + gm::string(seventh) + " " +
                     (input ? "input" : "no input"));
    };
    menuPages.chunkCard = [log](objMainMenu&, double online, double x, double y, double h) {
      log->push_back("card " + gm::string(online) + " " + gm::string(x) + " " + gm::string(y) + " " +
                     gm::string(h));
    };
    menuPages.browseChunks = [log](objMainMenu&, double x, double y, double h) {
      log->push_back("browse " + gm::string(x) + " " + gm::string(y) + " " + gm::string(h));
    };
    menuPages.myAccount = [log](objMainMenu&, double x, double y, double h) {
      log->push_back("account " + gm::string(x) + " " + gm::string(y) + " " + gm::string(h));
    };
    for (auto* page :
         {&menuPages.loginOrRegister, &menuPages.validateEmail, &menuPages.validateEmailEnterPassword,
          &menuPages.resendValidationEmail, &menuPages.login}) {
      // All five dialogs open the default login page after logging: what matters to these tests is
      // that a menu message exists and which phase asked for it.
      const MenuPages defaults = defaultMenuPages();
      *page = [log, open = defaults.login](objMainMenu& m) {
        log->push_back("dialog " + gm::string(m.menuPhase));
        open(m);
      };
    }
    menuPages.chunkCreation = [log](objMainMenu&, double x, double y) {
      log->push_back("wizard " + gm::string(x) + " " + gm::string(y));
    };
    menuPages.loadChunkOld = [log](objMainMenu&, double x, double y) {
      log->push_back("old list " + gm::string(x) + " " + gm::string(y));
    };
  }
  void TearDown() override {
    gm::with<objMessageBox>([](objMessageBox& b) { gm::instance_destroy(b); });
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    MenuFixture::TearDown();
  }
  // The menu on `to`, reached from the phases of `from` (the last on top).
  objMainMenu& on(double to, std::initializer_list<double> from) {
    objMainMenu& m = open();
    // The stack is replaced after opening, and the phase change with false leaves it as built:
    // from {0, 2} it still reads "0 2 ".
    gm::ds_stack_clear(mainMenuState.menuPhaseStack);
    for (double p : from) gm::ds_stack_push(mainMenuState.menuPhaseStack, p);
    m.changeMenuPhase(to, false);
    frame();  // the page settles: its click guard and its first frame
    pages_.clear();
    // Called for its side effect: it empties the sounds of the settling frame.
    played();
    return m;
  }
  std::vector<std::string> pages_;
};

TEST_F(MenuWindows, LargeWindowLayoutAndPages) {
  objMainMenu& m = on(2, {0});
  frame();
  EXPECT_EQ(pages_, (std::vector<std::string>{"list 640 390 L 4 3 0 1 input"}));
  ASSERT_EQ(drawsOf(827).size(), 1u);
  EXPECT_EQ(drawsOf(827)[0].x, 640);
  const auto window = drawsOf(957);
  ASSERT_EQ(window.size(), 1u);
  EXPECT_EQ(window[0].x, 640);
  EXPECT_EQ(window[0].y, 360);
  ASSERT_EQ(drawsOf(966).size(), 1u);  // the icon at (left + 50, top + 50)
  EXPECT_EQ(drawsOf(966)[0].x, 190 + 50);
  EXPECT_EQ(drawsOf(966)[0].y, 60 + 50);
  ASSERT_EQ(drawsOf(94).size(), 1u);
  EXPECT_EQ(drawsOf(94)[0].y, 60 + 80);
  // The window offsets move the window, not the backdrop; the card runs over the list.
  m.windowXOffset = 10;
  // The window's centre is now (650, 339), which puts the list at 339 + 40 - 10 = 369.
  m.windowYOffset = -21;
  m.chunkCardOpen = true;
  pages_.clear();
  frame();
  EXPECT_EQ(pages_, (std::vector<std::string>{"list 650 369 L 4 3 0 1 no input", "card 0 650 339 80"}));
  EXPECT_EQ(drawsOf(827)[0].x, 640);
  // Entry 2 belongs to the current phase; -4 there means no icon.
  m.headerIcon.setAt(std::size_t{2}, -4);
  frame();
  EXPECT_TRUE(drawsOf(966).empty());
}

TEST_F(MenuWindows, BackButtonBoxesIncludeTheirLastColumnAndRow) {
  struct Case {
    double phase;
    double x, y;
    bool inside;
  };
  // Large: the button's origin (1050, 95) less 24; medium: (942, 408) less 24.
  const Case cases[] = {{2, 1026, 71, true},   {2, 1073, 118, true},  {2, 1074, 118, false},
                        {2, 1073, 119, false}, {2, 1025, 90, false},  {11, 918, 384, true},
                        {11, 965, 431, true},  {11, 966, 400, false}, {11, 930, 432, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << " at " << c.x << "," << c.y);
    objMainMenu& m = on(c.phase, {0});
    const double sprite = c.phase == 2 ? 678 : 456;
    // The look is checked before the click, which may leave the phase. Hovering must make no
    // sound, as played() expects a single 6 from both frames.
    frame([&] { mouse(c.x, c.y); });
    ASSERT_EQ(drawsOf(sprite).size(), 1u);
    EXPECT_EQ(drawsOf(sprite)[0].frame, c.inside ? 1 : 0);
    frame([&] { click(c.x, c.y); });
    EXPECT_EQ(m.menuPhase, c.inside ? 0 : c.phase);
    EXPECT_EQ(played(), c.inside ? std::vector<double>{6} : std::vector<double>{});
    gm::instance_destroy(m);
    // The fixture must not be left with a pointer to the destroyed menu; the next case gets its
    // own.
    menu_ = nullptr;
  }
}

TEST_F(MenuWindows, ABackClickRunsThePageOfThePhaseReachedOnlyWhenTheWindowHasIt) {
  struct Case {
    double phase;
    std::initializer_list<double> from;
    double x, y;
    std::vector<std::string> pages;
  };
  // The click takes the top phase off the stack, and the page run is the one of that phase. From
  // 12 back to 2 is still the large window, so the list is logged; 11 belongs to the medium window
  // and 0 to neither, so the large window logs nothing for them.
  const Case cases[] = {
      {12, {0, 2}, 1050, 95, {"list 640 390 L 4 3 0 1 input"}},
      {2, {0, 12}, 1050, 95, {"browse 640 360 80"}},
      {2, {0}, 1050, 95, {}},
      {12, {0, 11}, 1050, 95, {}},
      {11, {0, 11}, 942, 408, {"account 640 360 115"}},
      {11, {0, 2}, 942, 408, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    objMainMenu& m = on(c.phase, c.from);
    frame([&] { click(c.x, c.y); });
    EXPECT_EQ(pages_, c.pages);
    gm::instance_destroy(m);
    menu_ = nullptr;
  }
}

TEST_F(MenuWindows, EscapeInTheWindows) {
  struct Case {
    const char* name;
    double phase;
    bool menuMessage, messageBox, request, card;
    double after;
    bool cardAfter;
    std::vector<double> sounds;
  };
  // An open dialog blocks Escape in both windows; a request under way does so on phase 11 but not
  // on 12. Closing the card plays the same sound as going back, and leaves the phase at 2.
  const Case cases[] = {
      {"large window", 2, false, false, false, false, 0, false, {6}},
      {"browser", 12, false, false, false, false, 0, false, {6}},
      {"a menu message open", 2, true, false, false, false, 2, false, {}},
      {"a message box open", 12, false, true, false, false, 12, false, {}},
      {"a request under way in the large window", 12, false, false, true, false, 0, false, {6}},
      {"the card closes first", 2, false, false, false, true, 2, false, {6}},
      {"the card under a message stays", 2, true, false, false, true, 2, true, {}},
      {"medium window", 11, false, false, false, false, 0, false, {6}},
      {"a request under way on My Account", 11, false, false, true, false, 11, false, {}},
      {"medium, a menu message open", 11, true, false, false, false, 11, false, {}},
      {"medium, a message box open", 11, false, true, false, false, 11, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    objMainMenu& m = on(c.phase, {0});
    // Clears requests that opening the page may have started, so that c.request alone decides
    // whether one is under way.
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    if (c.menuMessage) createMenuMessage();
    if (c.messageBox) gm::instance_create_depth<objMessageBox>(0, 0, 0);
    if (c.request) gm::instance_create_depth<objAPICommunicator>(0, 0, 0);
    // Set after on(), whose settling frame then runs without the card; canUseLevelList goes the
    // opposite way, as it does when Escape closes the card.
    m.chunkCardOpen = c.card;
    m.canUseLevelList = !c.card;
    frame([] { key(gm::vk_escape); });
    EXPECT_EQ(m.menuPhase, c.after);
    EXPECT_EQ(m.chunkCardOpen, c.cardAfter);
    EXPECT_EQ(m.canUseLevelList, !c.cardAfter);
    EXPECT_EQ(played(), c.sounds);
    if (c.card && !c.cardAfter) {
      // A second Escape then goes back.
      frame([] { key(gm::vk_escape); });
      EXPECT_EQ(m.menuPhase, 0);
    }
    // A dialog or request left over could block Escape in the next case.
    gm::with<objMessageBox>([](objMessageBox& b) { gm::instance_destroy(b); });
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    gm::with<objMenuMessage>([](objMenuMessage& msg) { gm::instance_destroy(msg); });
    gm::instance_destroy(m);
    menu_ = nullptr;
  }
}

// A click at the button's origin must neither highlight it nor go back, though phase 12 draws no
// card: the flag alone decides.
TEST_F(MenuWindows, WithTheCardOpenTheBackButtonIsInert) {
  objMainMenu& m = on(12, {0});
  m.chunkCardOpen = true;
  frame([] { click(1050, 95); });
  EXPECT_EQ(m.menuPhase, 12);
  ASSERT_EQ(drawsOf(678).size(), 1u);
  EXPECT_EQ(drawsOf(678)[0].frame, 0);
  EXPECT_TRUE(played().empty());
}

TEST_F(MenuWindows, EscapeOnTheBlankPhases) {
  put(data_ / "settings" / "Checks.ini",
      "[Checks]\r\nFirstTime=0\r\nValidatingEmail=1\r\nWithoutAccount=1\r\n");
  struct Case {
    double phase;
    double after;
    const char* stackAfter;
    bool closed;
    std::vector<double> sounds;
  };
  // Phases 7, 9 and 10 go back to 2, taken off the stack, with the back sound. 5 ignores the key.
  // 8 gives up the validation instead: it ends on 5 with an empty stack, its dialog closing and no
  // sound.
  const Case cases[] = {
      {5, 5, "0 2 ", false, {}}, {7, 2, "0 ", true, {6}}, {9, 2, "0 ", true, {6}},
      {10, 2, "0 ", true, {6}},  {8, 5, "", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    objMainMenu& m = on(c.phase, {0, 2});
    ASSERT_TRUE(gm::instance_exists<objMenuMessage>());  // the dialog opened itself
    frame([] { key(gm::vk_escape); });
    // The dialog of the phase ran before the key was looked at.
    EXPECT_EQ(pages_, std::vector<std::string>{"dialog " + gm::string(c.phase)});
    EXPECT_EQ(m.menuPhase, c.after);
    EXPECT_EQ(stack(), c.stackAfter);
    EXPECT_EQ(played(), c.sounds);
    bool closing = false;
    // A closing message has its destroySelf flag set in this frame and is still there to be asked.
    gm::with<objMenuMessage>([&](objMenuMessage& msg) { closing = msg.destroySelf; });
    EXPECT_EQ(closing, c.closed);
    gm::with<objMenuMessage>([](objMenuMessage& msg) { gm::instance_destroy(msg); });
    gm::instance_destroy(m);
    menu_ = nullptr;
  }
  // Leaving phase 8 gave up the pending validation; the other keys stay.
  EXPECT_EQ(slurp(data_ / "settings" / "Checks.ini"),
            "[Checks]\r\nFirstTime=\"1.000000\"\r\nValidatingEmail=\"0.000000\"\r\nWithoutAccount=1\r\n");
}

TEST_F(MenuWindows, TheOlderWindowFliesInAndItsBackButtonWaitsForTheFadeIn) {
  objMainMenu& m = on(1, {0});
  EXPECT_EQ(pages_, std::vector<std::string>{});
  // on() ran the first step already; count from the start again.
  m.changeMenuPhase(1, false);
  int arrival = -1, ready = -1;
  for (int step = 1; step <= 40; ++step) {
    pages_.clear();
    // The mouse rests on the back button all the while, so the first highlighted frame shows the
    // step in which the button comes alive.
    frame([] { mouse(345, 220); });
    if (arrival < 0 && m.largeWindowMovePhase == 1) arrival = step;
    ASSERT_EQ(drawsOf(831).size(), 1u);
    if (ready < 0 && drawsOf(831)[0].frame == 1) ready = step;
    // The wizard runs from the first step, at the window's centre.
    EXPECT_EQ(pages_, std::vector<std::string>{"wizard 640 " + gm::string(gm::round(m.largeWindowY))});
  }
  ASSERT_GT(arrival, 0);
  // Counted from the step of arrival, with both ends included: 3 steps to the wide shape, 4 back
  // to rest and 5 of fade-in.
  EXPECT_EQ(ready - arrival + 1, 12);
  EXPECT_EQ(m.largeWindowMovePhase, 2);
  EXPECT_EQ(m.largeWindowScalePhase, 4);
  EXPECT_EQ(m.largeWindowY, 360);
  EXPECT_EQ(m.largeWindowTextAlpha, 1);
  const auto window = drawsOf(830);
  ASSERT_EQ(window.size(), 1u);
  // 0.6 is the menu scale times a resting stretch of 1.
  EXPECT_DOUBLE_EQ(window[0].xscale, 0.6);
  EXPECT_EQ(drawsOf(831)[0].x, 333);
  EXPECT_EQ(drawsOf(831)[0].y, 209);
}

TEST_F(MenuWindows, TheOlderWindowsBackActions) {
  // Escape counts from the first step, before the fade-in.
  objMainMenu& m = on(3, {0, 4});
  // Phase 3 goes back to 4, the top of the stack; 0 remains.
  frame([] { key(gm::vk_escape); });
  EXPECT_EQ(m.menuPhase, 4);
  EXPECT_EQ(played(), std::vector<double>{6});
  // A click before the fade-in does nothing.
  frame([] { click(345, 220); });
  EXPECT_EQ(m.menuPhase, 4);
  while (m.largeWindowScalePhase != 4) frame();
  // The back button and Escape in one step go back twice.
  gm::ds_stack_push(mainMenuState.menuPhaseStack, 1);
  // The stack holds 0 and 1 by now. The button's call takes 1 and Escape's call takes 0, with one
  // sound for each.
  frame([] {
    click(345, 220);
    key(gm::vk_escape);
  });
  EXPECT_EQ(m.menuPhase, 0);
  EXPECT_EQ(played(), (std::vector<double>{6, 6}));
}

TEST_F(MenuWindows, EveryWindowTypeGivesBackTheCallersColourAndAlpha) {
  objMainMenu& m = open();
  // Takes whatever arguments a page gets and leaves its own colour and alpha behind, which the
  // handler then has to undo.
  const auto paint = [](auto&&...) {
    gm::draw_set_colour(gm::make_colour_rgb(0, 255, 0));
    gm::draw_set_alpha(0.2);
  };
  menuPages.browseChunks = paint;
  menuPages.myAccount = paint;
  menuPages.login = [paint](objMainMenu&) { paint(); };
  menuPages.chunkCreation = paint;
  // One phase for each of the four window handlers, called directly so that the draw state can be
  // read right after.
  for (double p : {12.0, 11.0, 10.0, 1.0}) {
    SCOPED_TRACE(p);
    m.changeMenuPhase(p, false);
    // These values differ from those of the pages and from the handlers' white at alpha 1, so that
    // either one left behind would show.
    gm::draw_set_colour(gm::make_colour_rgb(255, 0, 0));
    gm::draw_set_alpha(0.5);
    if (p == 12) m.menuHandleLargeWindow();
    if (p == 11) m.menuHandleMediumWindow();
    if (p == 10) m.menuHandleBlank();
    if (p == 1) m.menuHandleLargeWindowOld();
    EXPECT_EQ(gm::draw_get_colour(), gm::make_colour_rgb(255, 0, 0));
    EXPECT_DOUBLE_EQ(gm::draw_get_alpha(), 0.5);
  }
}

}  // namespace
}  // namespace morvick
