/*
 * Drives a real main menu through its phases 0 to 12 and checks what each change leaves behind.
 * The tests call changeMenuPhase, menuGoBack and menuSelectButton on the menu that open() creates,
 * then read its fields, the phase stack, the recorded sounds and the requests it created. Forward
 * moves push the phase being left onto the shared stack and going back pops it, so the order of
 * calls within a test matters. Much of the state lies in globals such as serverSession,
 * editorSettings and localProfile, which the tests set up by hand before each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor/builder/builder_links.h"
#include "editor/common/local_profile.h"
#include "editor/menus/menu_test_support.h"
#include "editor/service/accounts.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "platform/gamemaker/input.h"

namespace morvick {
namespace {

using gm::Value;

class MenuPhases : public testsupport::MenuFixture {
 protected:
  // The token and the tutorial link are globals that the button test sets; left as they are they
  // would reach the next test. This runs before the base tear-down, which takes the menu and its
  // stack apart.
  void TearDown() override {
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    builderLinks.startTutorial = nullptr;
    serverSession.accessToken.clear();
    MenuFixture::TearDown();
  }
  // Every page's input state as a page leaves it behind.
  static void dirty(objMainMenu& m) {
    // Each value here differs from what a reset leaves, so a field that changeMenuPhase forgets
    // shows up in the checks instead of passing because it was zero from the start.
    m.menuPhaseTimer = 40;
    m.selection = 3;
    m.canSelectMenuButton = true;
    m.dropdownIsOpen = m.optionsMenuSelectingOption = m.drawMenuVerticalLine = true;
    m.optionsMenuOptionOffset = m.windowXOffset = m.windowYOffset = m.menuVerticalLineTimer = 5;
    m.backspaceTimer = 7;
    m.prevKeyboardString = "abc";
    gm::keyboard_string = "typed";
    m.largeWindowMovePhase = m.largeWindowScalePhase = 2;
    m.largeWindowY = m.largeWindowXScale = m.largeWindowYScale = 9;
    m.largeWindowTextAlpha = 0.4;
  }
};

TEST_F(MenuPhases, TheTables) {
  objMainMenu& m = open();
  const double types[13] = {0, 3, 2, 3, 5, 1, 6, 1, 1, 1, 1, 4, 2};
  for (int p = 0; p < 13; ++p) EXPECT_EQ(m.menuType.at(std::size_t(p)), Value(types[p])) << p;
  const std::string headers[13] = {"",
                                   "??subMenuCreateChunk",
                                   "Load",
                                   "Load",
                                   "Settings",
                                   "",
                                   "??subMenuCreateAccount",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "Account",
                                   "Browse"};
  const double icons[13] = {0, -4, 966, 0, 0, 0, 453, 0, 0, 0, 0, 453, 966};
  for (int p = 0; p < 13; ++p) {
    SCOPED_TRACE(p);
    const Value h = m.headerName.at(std::size_t(p));
    // A header that is not a string counts as "", so phases without a header pass whatever kind of
    // empty value the table holds for them.
    EXPECT_EQ(h.isString() ? h.asString() : "", headers[p]);
    EXPECT_EQ(m.headerIcon.at(std::size_t(p)), Value(icons[p]));
  }
  ASSERT_EQ(m.buttonNames.arrayLength(), 1u);
  const Value buttons = m.buttonNames.at(std::size_t{0});
  ASSERT_EQ(buttons.arrayLength(), 6u);
  EXPECT_EQ(buttons.at(std::size_t{0}), Value("Create chunk"));
  EXPECT_EQ(buttons.at(std::size_t{4}), Value("??mainMenuTutorial"));
  // The account label follows playingWithoutAccount without a rebuild.
  const Value account = buttons.at(std::size_t{5});
  ASSERT_TRUE(account.isMethod());
  EXPECT_EQ(account(), Value("??mainMenuMyAccount"));
  editorSettings.playingWithoutAccount = true;
  EXPECT_EQ(account(), Value("??subMenuCreateAccount"));
}

TEST_F(MenuPhases, EveryChangeResetsThePageInput) {
  objMainMenu& m = open();
  for (double p = 0; p <= 12; ++p) {
    SCOPED_TRACE(p);
    dirty(m);
    m.changeMenuPhase(p);
    EXPECT_EQ(m.menuPhase, p);
    EXPECT_EQ(m.menuPhaseTimer, 0);
    EXPECT_EQ(m.selection, 0);
    EXPECT_FALSE(m.canSelectMenuButton);
    EXPECT_FALSE(m.dropdownIsOpen || m.optionsMenuSelectingOption || m.drawMenuVerticalLine);
    // dirty() set these four to 5, which would sum to 20; a single one left over already gives 5
    // and fails.
    EXPECT_EQ(m.optionsMenuOptionOffset + m.windowXOffset + m.windowYOffset + m.menuVerticalLineTimer, 0);
    EXPECT_EQ(m.backspaceTimer, 0);
    EXPECT_EQ(m.prevKeyboardString, "");
    EXPECT_EQ(gm::keyboard_string, "");
    // Only the older window and the options page restart the slide-in.
    const bool restarts = p == 1 || p == 3 || p == 4;
    // The whole conjunction is compared with restarts, so both outcomes are checked. For phase 5
    // the move phase is still the 2 from dirty(), the left side is false and so is restarts; for
    // phase 4 all five fields must be back at their starting values.
    EXPECT_EQ(m.largeWindowMovePhase == 0 && m.largeWindowScalePhase == 0 && m.largeWindowXScale == 1 &&
                  m.largeWindowYScale == 1 && m.largeWindowTextAlpha == 0,
              restarts);
    if (restarts) {
      // This comes to 900, below the bottom edge of the 720-high view, so the window starts out of
      // sight.
      EXPECT_EQ(m.largeWindowY, 720 + 300 * 0.6);
    }
  }
}

TEST_F(MenuPhases, EntryActions) {
  objMainMenu& m = open();
  localProfile.profileName = "ada";
  serverSession.password = "pw";
  serverSession.email = "a@b";
  m.repeatPasswordString = "pw";
  m.accountErrors = Value::array({1});
  m.changeMenuPhase(6);
  // Joining the four strings checks them together: the result is empty just when each of them is.
  EXPECT_EQ(localProfile.profileName + serverSession.password + serverSession.email + m.repeatPasswordString,
            "");
  EXPECT_EQ(m.accountErrors.arrayLength(), 0u);

  m.chunkCreationSelectedSection = 3;
  m.changeMenuPhase(1);
  EXPECT_EQ(m.chunkCreationSelectedSection, 0);
  m.validateEmailCheckTimer = 120;
  m.changeMenuPhase(7);
  EXPECT_EQ(m.validateEmailCheckTimer, 0);
  m.accountErrors = Value::array({1});
  m.changeMenuPhase(10);
  EXPECT_EQ(m.accountErrors.arrayLength(), 0u);

  // The chunk lists start afresh, with the card closed.
  for (double p : {2.0, 3.0}) {
    // The handle is kept because the page has to replace the list, not empty it in place: the old
    // handle must stop resolving while the new one does. On the second round it is the list that
    // phase 2 made.
    const double before = m.levelList;
    m.levelListOffset = m.levelListKeyboardOption = 4;
    m.chunkCardOpen = true;
    m.canUseLevelList = false;
    m.changeMenuPhase(p);
    EXPECT_FALSE(gm::listFromHandle(before));
    EXPECT_TRUE(gm::listFromHandle(m.levelList));
    EXPECT_EQ(m.levelListOffset + m.levelListKeyboardOption, 0);
    EXPECT_FALSE(m.chunkCardOpen);
    EXPECT_TRUE(m.canUseLevelList);
  }
  m.chunkBrowsingSearchTerm = "x";
  m.chunkBrowsingPage = 3;
  m.chunkCardOpen = true;
  m.changeMenuPhase(12);
  EXPECT_EQ(m.chunkBrowsingSearchTerm, "");
  EXPECT_EQ(m.chunkBrowsingPage, 0);
  EXPECT_FALSE(m.chunkCardOpen);
  EXPECT_EQ(gm::instance_number<objAPICommunicator>(), 1) << "the first page is asked for";
  // Removed so that the count of 2 further down covers the My Account requests alone.
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });

  // The settings page keeps its own rebuild for lost labels.
  m.changeMenuPhase(4);
  EXPECT_TRUE(m.optionRecreateSurfacesScript.isMethod());

  // Each entry of My Account asks for the statistics anew.
  localProfile.profileName = "ada";
  m.myAccountLoadedChunkStats = m.myAccountEditing = true;
  m.changeMenuPhase(11);
  EXPECT_FALSE(m.myAccountLoadedChunkStats || m.myAccountEditing);
  // Changing to the phase already shown still runs its entry actions, so the two calls leave two
  // requests, the second found at index 1.
  m.changeMenuPhase(11);
  EXPECT_EQ(gm::instance_number<objAPICommunicator>(), 2);
  objAPICommunicator* request = gm::instance_find<objAPICommunicator>(1);
  ASSERT_NE(request, nullptr);
  EXPECT_NE(gm::string(request->parameterTuples).find("ada"), std::string::npos);
  request->callback(4, 10, 2, 99);
  EXPECT_TRUE(m.myAccountLoadedChunkStats);
  // The callback was given 4, 10 and 2 for these three, which makes 16; the plays are checked
  // apart.
  EXPECT_EQ(m.myAccountChunkCount + m.myAccountLikes + m.myAccountDislikes, 16);
  EXPECT_EQ(m.myAccountPlays, 99);
}

TEST_F(MenuPhases, ForwardThenBackRetracesThePath) {
  objMainMenu& m = open();
  EXPECT_EQ(stack(), "0 ");
  m.changeMenuPhase(1);
  m.changeMenuPhase(4);
  // The first 0 is there from the menu's creation. Going to phase 1 pushes the 0 being left and
  // going to phase 4 pushes 1, while the current phase itself is not on the stack.
  EXPECT_EQ(stack(), "0 0 1 ");
  m.changeMenuPhase(5, false);  // not remembered
  EXPECT_EQ(stack(), "0 0 1 ");
  // Throws away the sounds of the forward moves, since played() empties the record as it reads it.
  played();
  m.menuGoBack();
  EXPECT_EQ(m.menuPhase, 1);
  m.menuGoBack();
  EXPECT_EQ(m.menuPhase, 0);
  EXPECT_EQ(stack(), "0 ");
  EXPECT_EQ(played(), (std::vector<double>{6, 6}));
  m.menuGoBack();
  m.menuGoBack();
  EXPECT_EQ(m.menuPhase, 0);
  // The third step back popped the last 0. The fourth found the stack empty, which wrote the one
  // debug line and left the phase at 0, yet both steps still played the back sound.
  EXPECT_EQ(stack(), "");
  EXPECT_EQ(std::count(console_.begin(), console_.end(), "Undefined menu phase"), 1);
  EXPECT_EQ(played(), (std::vector<double>{6, 6}));
  EXPECT_FALSE(gm::instance_exists<objMenuMessage>());  // the debug output only
}

TEST_F(MenuPhases, MainMenuButtons) {
  struct Case {
    double index;
    bool emptyToken, withoutAccount;
    double phase;  // after the press
    bool prompt;   // the password prompt opened
  };
  // Button 2 depends on both flags: the password prompt opens just for an empty token together
  // with an account, and the other three combinations go straight to phase 12. Button 5 goes to
  // phase 5 without an account and to 11 with one. Indices 6 and -1 lie outside the six buttons
  // and change nothing.
  const Case cases[] = {
      {0, true, false, 1, false}, {1, true, false, 2, false},   {3, false, true, 4, false},
      {5, false, true, 5, false}, {5, false, false, 11, false}, {2, true, false, 0, true},
      {2, true, true, 12, false}, {2, false, false, 12, false}, {2, false, true, 12, false},
      {6, true, false, 0, false}, {-1, true, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " token " << !c.emptyToken << " without "
                                    << c.withoutAccount);
    // Each menu created in the loop adds its own 0 to the shared stack, so it is emptied to give
    // each case the same start.
    gm::ds_stack_clear(mainMenuState.menuPhaseStack);
    objMainMenu& m = open();
    serverSession.accessToken = c.emptyToken ? "" : "token";
    editorSettings.playingWithoutAccount = c.withoutAccount;
    m.menuSelectButton(0, c.index);
    EXPECT_EQ(m.menuPhase, c.phase);
    EXPECT_EQ(gm::instance_exists<objMenuMessage>(), c.prompt);
    if (c.prompt) {
      // Once the password is accepted the prompt's follow-up opens the browser.
      ASSERT_TRUE(serverSession.incorrectPasswordCallback.isMethod());
      serverSession.incorrectPasswordCallback();
      EXPECT_EQ(m.menuPhase, 12);
      // Returning to 0 shows that the move made by the follow-up was remembered on the stack like
      // a direct one.
      m.menuGoBack();
      EXPECT_EQ(m.menuPhase, 0);
    } else if (c.phase != 0) {
      m.menuGoBack();
      EXPECT_EQ(m.menuPhase, 0);
    }
    gm::with<objMenuMessage>([](objMenuMessage& msg) { gm::instance_destroy(msg); });
    gm::instance_destroy(m);
    // The fixture destroys menu_ when it is set, so it must not keep pointing at an instance that
    // is already gone.
    menu_ = nullptr;
  }
  // Other phases have no buttons.
  objMainMenu& m = open();
  m.menuSelectButton(1, 0);
  EXPECT_EQ(m.menuPhase, 0);
  // The tutorial button leaves the menu through the tutorial.
  int started = 0;
  static int* counter = &started;
  builderLinks.startTutorial = [] { ++*counter; };
  m.menuSelectButton(0, 4);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(m.menuPhase, 0);
}

}  // namespace
}  // namespace morvick
