// The account pages against the stand-in service: log in, the password asked
// for again, the forgotten-password chains, the e-mail validation, creating
// an account, and the log-in-or-register and account-required questions.
#include "editor/menus/account_pages.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/common/ds_helpers.h"
#include "editor/common/settings_values.h"
#include "editor/menus/service_test_support.h"
#include "editor/service/account_requests.h"
#include "editor/service/accounts.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using gm::Value;

// Shared ground for the page tests: each one opens a menu, moves it to a phase, steps a frame so
// the page builds its message, then types and clicks by element index and lets the requests settle
// before reading the state. The profile, the session and the settings are globals that outlive a
// test, so set-up empties them.
class AccountPages : public testsupport::ServiceFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the lines below read the sprite table under
    // program_ and extend what is already there instead of replacing it.
    ServiceFixture::SetUp();
    // The create-account page's art besides the messages'.
    std::string table = slurp(program_ / "Sprites" / "sprites.txt");
    // Each row is appended to the text that was read, so the sprites the messages need stay in the
    // table. The table is written back before the sprites are reset.
    table +=
        "236 1 900 500 450 250\n972 1 800 4 400 2\n868 1 400 60 200 0\n904 1 120 120 60 60\n"
        "465 8 100 100 50 50\n908 4 240 76 0 0\n370 4 240 76 0 0\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
    // A name or password left from an earlier test would turn up in the log-in fields and in
    // request bodies, so every test that needs one sets it itself.
    localProfile.profileName.clear();
    serverSession.password.clear();
    serverSession.accessToken.clear();
    serverSession.email.clear();
    localProfile.profileIcon = 0;
    editorSettings.playingWithoutAccount = false;
  }
  void TearDown() override {
    // The session is a global, so a continuation that a test never let run would otherwise still
    // be stored when the next test starts.
    serverSession.incorrectPasswordCallback = Value();
    ServiceFixture::TearDown();
  }
  void addAccounts(standin::Service& service) override {
    // The address and icon are set before the copy, so newbie has them too. The two accounts
    // differ in name, password and the verified mark, which lets a test choose between a verified
    // and an unverified answer by the name it logs in with.
    standin::Account a = ann();
    a.email = "ann@example.org";
    a.icon = 3;
    service.addAccount(a);
    standin::Account newbie = a;
    newbie.username = "newbie";
    newbie.password = "newbie-pw-1";
    newbie.verified = false;
    service.addAccount(newbie);
  }

  static std::string shownText() {
    objMenuMessage* m = shown();
    return m ? m->element(0).member("text").asString() : std::string("<none>");
  }
  // Presses button i of the shown message (button b of a row) with its typed texts.
  static void click(double i, std::optional<std::size_t> b = std::nullopt) {
    objMenuMessage* m = shown();
    // A failed ASSERT returns from this helper alone; the calling test goes on with its next line.
    ASSERT_NE(m, nullptr);
    // The element's record is itself the button unless b is given, when the button is taken from
    // the record's row: click(1, 0) runs the first button of the row at element 1. The handler is
    // called directly with the typed texts, with no frame, mouse position or selection involved,
    // so tests of what the page ignores use key() instead.
    Value record = m->element(i);
    if (b) record = record.member("buttons").at(*b);
    std::vector<Value> args{m->getInputArray()};
    gm::script_execute(record.member("onClick"), std::span<Value>(args));
  }
  static void type(double i, const std::string& text) {
    // The whole text of the slot is replaced. Slots share the numbering of the elements, so
    // type(1, ...) fills the field at element 1. There is no null check here: a message must be
    // open.
    shown()->input.setAt(static_cast<std::size_t>(i), text);
  }
  void key(int vk) {
    step([vk] { gm::input::key(vk, true); });
  }
  void holdEscape() {
    // Escape has to stay down over several frames to close a message. The loop ends as soon as the
    // message is gone, and the bound of 40 frames keeps one that never closes from hanging the
    // test.
    for (int i = 0; i < 40 && shown(); ++i) step([] { gm::input::key(gm::vk_escape, true); }, false);
    gm::input::releaseAll();
    step();
  }
  // The recorded actions since the last call, sounds left out.
  std::string ran() {
    // Each entry is followed by a space, so one run of recorder("first") reads "first() " and two
    // runs would read "first() first() ". The log is emptied on reading, which makes every call
    // cover just the time since the last one.
    std::string s;
    for (const std::string& a : log_) s += a + " ";
    log_.clear();
    return s;
  }
  static double checks(const char* key) {
    gm::ini_open("settings/Checks.ini");
    // The default of -1 differs from the 0 and 1 that the pages write, so an expected 0 proves
    // that the key was really written.
    const double v = gm::ini_read_real("Checks", key, -1);
    gm::ini_close();
    return v;
  }
  std::filesystem::path profileFile() const { return data_ / "settings" / "Profile.ini"; }
  // Every file under the data folder, whole.
  std::string allData() const {
    std::string s;
    // A missing folder gives an empty text, in which no secret can be found. A test that relies on
    // such a search should also know that files were written.
    if (!std::filesystem::exists(data_)) return s;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data_))
      if (e.is_regular_file()) s += slurp(e.path());
    return s;
  }
};

// --- Log-in page ----------------------------------------------------------------------------

TEST_F(AccountPages, AVerifiedLogInFetchesTheProfileSavesItAndOpensTheMainMenu) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(10);
  step();
  ASSERT_EQ(shownText(), "??logInMessage");
  // The indexes used below follow from this layout: 0 is the text, 1 the user name, 2 the
  // password, 3 the log-in button and 4 the forgotten-password button.
  EXPECT_EQ(shown()->elementCount, 5);
  type(1, "ann");
  type(2, "secret-pw-1");
  click(3);
  settle();
  EXPECT_EQ(menu.menuPhase, 0);
  EXPECT_EQ(checks("FirstTime"), 0);
  EXPECT_EQ(checks("ValidatingEmail"), 0);
  EXPECT_EQ(localProfile.profileName, "ann");
  EXPECT_EQ(serverSession.email, "ann@example.org");
  EXPECT_EQ(localProfile.profileIcon, 3);
  // The file is compared whole, so an additional key would fail here as well. The icon is written
  // as a real with six decimals: 3 becomes "3.000000".
  EXPECT_EQ(slurp(profileFile()),
            "[Profile]\r\nName=\"ann\"\r\nEmail=\"ann@example.org\"\r\nIcon=\"3.000000\"\r\n");
  EXPECT_EQ(service_->requestsTo("user/profile/me").size(), 1u);
  // The token must be known to be non-empty before the search below, since looking for an empty
  // string always succeeds at position 0.
  EXPECT_FALSE(serverSession.accessToken.empty());
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(allData().find("secret-pw-1"), std::string::npos);
  EXPECT_EQ(allData().find(serverSession.accessToken), std::string::npos);
}

TEST_F(AccountPages, AnUnverifiedLogInShowsTheResendPageAndWritesNothing) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(10);
  step();
  type(1, "newbie");
  type(2, "newbie-pw-1");
  click(3);
  settle();
  EXPECT_EQ(menu.menuPhase, 9);
  // The log-in page lies on top of the stack, so going back from the resend page returns there.
  EXPECT_EQ(stack().front(), 10);
  EXPECT_TRUE(serverSession.accessToken.empty());
  // Not even the folder exists, which covers both the checks and the profile file in one test.
  EXPECT_FALSE(std::filesystem::exists(data_ / "settings"));
  EXPECT_EQ(shownText(), "??resendValidationEmailText");
  // The profile is fetched after a verified answer; an unverified one stops before that request.
  EXPECT_EQ(service_->requestsTo("user/profile/me").size(), 0u);
}

TEST_F(AccountPages, ARefusedLogInRebuildsTheMessageWithTheLinesAndWhatWasTyped) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(10);
  step();
  type(1, "ann");
  type(2, "wrong");
  click(3);
  settle();
  EXPECT_EQ(menu.menuPhase, 10);
  ASSERT_NE(shown(), nullptr);
  // The refusal lines take the place of the page's usual text and begin with a colour tag, which
  // is why the rebuilt text element must also have usesColorTags set.
  EXPECT_EQ(shownText(), "[$=3947747]??invalidUsernamePassword");
  EXPECT_TRUE(shown()->element(0).member("usesColorTags").truthy());
  // The message is a new one, so the typed texts have to be carried over from the old one;
  // otherwise the user would have to enter both again after a single mistake.
  EXPECT_EQ(shown()->input.at(std::size_t{1}), Value("ann"));
  EXPECT_EQ(shown()->input.at(std::size_t{2}), Value("wrong"));
  EXPECT_FALSE(std::filesystem::exists(profileFile()));
}

TEST_F(AccountPages, EnterInAFieldLogsInAndWaitsWhileARequestIsPending) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(10);
  step();
  type(1, "ann");
  type(2, "secret-pw-1");
  key(gm::vk_enter);  // in the user-name field, selected on opening
  EXPECT_EQ(gm::instance_number<objAPICommunicator>(), 1) << "the log-in is under way";
  settle();
  EXPECT_EQ(menu.menuPhase, 0);
  // One key press has led to exactly one log-in, and the same count is checked again after the
  // Enter that should be ignored.
  EXPECT_EQ(service_->requestsTo("user/login").size(), 1u);

  // While a request is under way the message takes no Enter at all.
  menu.changeMenuPhase(10);
  step();
  requestUnderWay();
  key(gm::vk_enter);
  step();
  EXPECT_EQ(shownText(), "??logInMessage");
  EXPECT_EQ(service_->requestsTo("user/login").size(), 1u);
  // The request object was made by hand and is removed by hand, so that no pending request is left
  // behind at the end of the test.
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
}

// --- Enter-password message ---------------------------------------------------------------

TEST_F(AccountPages, RefusalsKeepTheFirstContinuationAndTheFirstSuccessRunsItOnce) {
  objMainMenu& menu = open();
  localProfile.profileName = "ann";
  // The recorder stands for the action that was waiting for a password. It writes its name to the
  // log when it runs, so the log shows whether it ran and how often.
  createMenuMessageEnterPassword(recorder("first"));
  step();
  EXPECT_EQ(shownText(), "??menuMessageEnterPassword");
  EXPECT_FALSE(menu_element::flag(shown()->element(0), "usesColorTags"));
  // Every refusal replaces the message, so the continuation cannot live in the message alone.
  // Three rounds show that it survives repeated rebuilding and that the flag stays set throughout.
  for (int i = 0; i < 3; ++i) {
    type(1, "wrong" + std::to_string(i));
    click(2);
    settle();
    ASSERT_EQ(shownText(), "[$=3947747]??incorrectPassword") << i;
    EXPECT_TRUE(menu.drawingMessageEnterPassword);
  }
  // Checked before the right password is typed: a continuation that ran on a refusal would already
  // be in the log.
  EXPECT_EQ(ran(), "");
  type(1, "secret-pw-1");
  click(2);
  settle();
  EXPECT_EQ(ran(), "first() ");
  EXPECT_EQ(shown(), nullptr);
  EXPECT_FALSE(menu.drawingMessageEnterPassword);
  EXPECT_FALSE(serverSession.accessToken.empty());
  EXPECT_EQ(allData().find("secret-pw-1"), std::string::npos) << "the password is in no file";
  EXPECT_EQ(allData().find(serverSession.accessToken), std::string::npos);
}

TEST_F(AccountPages, AnUnverifiedAnswerAlsoRunsTheContinuationAndEscapeRunsNothing) {
  objMainMenu& menu = open();
  localProfile.profileName = "newbie";
  createMenuMessageEnterPassword(recorder("go"));
  step();
  type(1, "newbie-pw-1");
  click(2);
  settle();
  // The password was right, and that is enough for the continuation to run, although an unverified
  // answer brings no access token. An action continued this way cannot take a token for granted.
  EXPECT_EQ(ran(), "go() ");
  EXPECT_TRUE(serverSession.accessToken.empty());

  createMenuMessageEnterPassword(recorder("never"));
  step();
  holdEscape();
  EXPECT_EQ(shown(), nullptr);
  EXPECT_FALSE(menu.drawingMessageEnterPassword);
  EXPECT_EQ(ran().find("never"), std::string::npos);
}

TEST_F(AccountPages, AfterAConnectionFailureAndItsOkTheFlagIsFalse) {
  objMainMenu& menu = open();
  localProfile.profileName = "ann";
  createMenuMessageEnterPassword(recorder("go"));
  step();
  service_->script("user/login", standin::Answer::dropped());
  type(1, "secret-pw-1");
  click(2);
  settle();
  ASSERT_EQ(shownText(), "??couldNotConnectToServer");
  click(1);
  step();
  EXPECT_EQ(shown(), nullptr);
  // The flag must not outlive the password message, not even when the log-in ended in a connection
  // failure, because later failures are shown differently while it is set. The request for an
  // unknown user below makes such a failure.
  EXPECT_FALSE(menu.drawingMessageEnterPassword);
  // A later failure is not taken for a refused password.
  menu.menuPhase = 0;
  apiUserGet("nobody");
  settle();
  EXPECT_EQ(shownText().find("incorrectPassword"), std::string::npos) << shownText();
  EXPECT_EQ(ran(), "");
}

// --- Forgotten password ---------------------------------------------------------------------

TEST_F(AccountPages, TheLogInChainAsksTheNameSendsTheResetAndComesBack) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(10);
  // The log-in message takes its user name from the profile when it is built, so this is the name
  // the field shows until a reset stores another one.
  localProfile.profileName = "before";
  step();
  struct Row {
    const char* name;
    // Takes the chain from the confirm question to its end; the loop opens the question beforehand
    // and checks the log-in page afterwards.
    std::function<void()> walk;
    const char* afterName;
    // This count is cumulative, since the service keeps its requests from row to row: 0, 0, 1, 2.
    // The profile name carries over in the same way, so the rows depend on their order.
    std::size_t resets;
  };
  const std::vector<Row> rows{
      {"no", [] { click(1, 1); }, "before", 0},
      {"cancel",
       [] {
         click(1, 0);
         ASSERT_EQ(shownText(), "??forgotPasswordEnterUsername");
         click(2, 1);
       },
       "before", 0},
      {"submit",
       [this] {
         click(1, 0);
         type(1, "ann");
         click(2, 0);
         // No frame is stepped after the click: the wait note is already there when the handler
         // returns. It has no buttons, so it is the answer to the request that has to replace it.
         ASSERT_EQ(shownText(), "??serverCommunicating");
         EXPECT_FALSE(shown()->messageHasButtons);
         settle();
         ASSERT_EQ(shownText(), "??passwordResetComplete");
         click(1);
       },
       "ann", 1},
      {"enter in the name field",
       [this] {
         click(1, 0);
         step();
         // An empty name is sent like any other, as the last request body shows, and it ends up in
         // the profile, so the log-in field comes back empty.
         type(1, "");
         key(gm::vk_enter);
         settle();
         ASSERT_EQ(shownText(), "??passwordResetComplete");
         click(1);
       },
       "", 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(shownText(), "??logInMessage");
    click(4);
    step();
    ASSERT_EQ(shownText(), "??forgotPasswordConfirm");
    r.walk();
    step(2);
    EXPECT_EQ(shownText(), "??logInMessage");
    // After the submit row the field shows "ann", the name typed in the forgotten-password message
    // and not the "before" it had earlier: the chain writes the profile, and the rebuilt log-in
    // page reads it.
    EXPECT_EQ(shown()->input.at(std::size_t{1}), Value(r.afterName));
    EXPECT_EQ(service_->requestsTo("user/reset").size(), r.resets);
  }
  const auto resets = service_->requestsTo("user/reset");
  EXPECT_EQ(resets.front().body, "{ \"username\": \"ann\" }");
  EXPECT_EQ(resets.back().body, "{ \"username\": \"\" }");
  EXPECT_EQ(menu.menuPhase, 10);
}

TEST_F(AccountPages, TheEnterPasswordChainUsesTheProfileNameAndEndsOnThePageBeneath) {
  objMainMenu& menu = open();
  localProfile.profileName = "ann";
  createMenuMessageEnterPassword(recorder("go"));
  step();
  click(3);
  step();
  ASSERT_EQ(shownText(), "??forgotPasswordConfirm");
  click(1, 1);  // no
  step(2);
  // This chain began over a page without a message of its own, so declining leaves nothing open.
  // The password message does not return, and its flag has to be cleared with it.
  EXPECT_EQ(shown(), nullptr);
  EXPECT_FALSE(menu.drawingMessageEnterPassword);

  createMenuMessageEnterPassword(recorder("go"));
  step();
  click(3);
  step();
  click(1, 0);  // yes
  EXPECT_EQ(shownText(), "??serverCommunicating");
  // The password message has given way to the wait note, but the flag stays set until the chain is
  // over, so it means that the chain is running and not that the password field is visible.
  EXPECT_TRUE(menu.drawingMessageEnterPassword);
  settle();
  ASSERT_EQ(shownText(), "??passwordResetComplete");
  click(1);
  step(2);
  EXPECT_EQ(shown(), nullptr);
  EXPECT_FALSE(menu.drawingMessageEnterPassword);
  EXPECT_EQ(ran(), "") << "the waiting action does not run";
  ASSERT_EQ(service_->requestsTo("user/reset").size(), 1u);
  EXPECT_EQ(service_->requestsTo("user/reset")[0].body, "{ \"username\": \"ann\" }");

  // A failed reset brings the password message back in its incorrect form.
  createMenuMessageEnterPassword(recorder("go"));
  step();
  click(3);
  step();
  // The reset is answered with a failure while the flag is still set, so the user is brought back
  // to the password message and can try again.
  service_->script("user/reset", standin::Answer::of(404, "{ \"message\": \"not-found\" }"));
  click(1, 0);
  settle();
  EXPECT_EQ(shownText(), "[$=3947747]??incorrectPassword");
}

TEST_F(AccountPages, AWaitNoteThatNothingWillAnswerBecomesAnOkMessage) {
  objMainMenu& menu = open();
  localProfile.profileName = "ann";
  // The silent log-in needs a stored password; together with the profile name it lets the refused
  // reset lead to another log-in.
  serverSession.password = "secret-pw-1";
  createMenuMessageEnterPassword(recorder("go"));
  step();
  click(3);
  step();
  // The reset is refused for a stale token; the silent re-login is answered
  // not verified, which leaves the reset stored and no request object.
  service_->script("user/reset", standin::Answer::of(401, "{ \"message\": \"user.unauthorized\" }"));
  service_->script("user/login/refresh", standin::Answer::of(200, "{ \"verified\": false }"));
  // Both the refresh and the plain log-in are scripted as not verified, so the retry gets no token
  // whichever of the two it uses.
  service_->script("user/login", standin::Answer::of(200, "{ \"verified\": false }"));
  click(1, 0);
  ASSERT_EQ(shownText(), "??serverCommunicating");
  settle();
  // Without this replacement the user would be stuck, as the wait note has no button and no
  // request remains to close it. The frames run by settle() are enough for the change to happen.
  ASSERT_EQ(shownText(), "??createAccountGeneralError");
  EXPECT_TRUE(shown()->messageHasButtons);
  click(1);
  step(2);
  EXPECT_EQ(shown(), nullptr);
  EXPECT_TRUE(canUseMenu);
  EXPECT_FALSE(menu.drawingMessageEnterPassword);
}

// --- E-mail validation ----------------------------------------------------------------------

TEST_F(AccountPages, ValidationChecksOnFrames300And600AndSuccessOpensTheMainMenu) {
  objMainMenu& menu = open({6});
  localProfile.profileName = "newbie";
  serverSession.password = "newbie-pw-1";
  menu.changeMenuPhase(7);
  step();
  EXPECT_EQ(shownText(), "??createAccountValidateEmail");
  EXPECT_TRUE(menu_element::flag(shown()->element(1), "changeOnAPILoad"));
  // One frame has been stepped since the page opened, so these 298 make 299 and the single step
  // after them makes 300. Checking on both sides pins the request to that exact frame.
  step(298);
  EXPECT_EQ(gm::instance_number<objAPICommunicator>(), 0) << "frame 299";
  step();
  EXPECT_EQ(gm::instance_number<objAPICommunicator>(), 1) << "frame 300";
  settle();
  EXPECT_EQ(shownText(), "??createAccountValidateEmail") << "not verified: nothing changes";
  // settle() runs a number of frames that the test does not know, so the second check is awaited
  // by the page's own timer reaching 0 and not by counting frames.
  pumpUntil([&] { return menu.validateEmailCheckTimer == 0; });
  EXPECT_EQ(gm::instance_number<objAPICommunicator>(), 1) << "frame 600";
  settle();
  // Two checks have sent two log-ins, so the page does not repeat the request in the frames
  // between them.
  EXPECT_EQ(service_->requestsTo("user/login").size(), 2u);
  const auto logins = service_->requestsTo("user/login");
  EXPECT_NE(logins.back().body.find("\"username\": \"newbie\""), std::string::npos);
  EXPECT_NE(logins.back().body.find("\"password\": \"newbie-pw-1\""), std::string::npos);
  settle();

  click(1);  // resend
  settle();
  EXPECT_EQ(service_->requestsTo("user/signup/resend").size(), 1u);

  // Switching to the verified account makes the next check succeed. This works because the page
  // reads the name and password anew for each check and does not keep those it was opened with.
  localProfile.profileName = "ann";
  serverSession.password = "secret-pw-1";
  pumpUntil([] { return shownText() == "??createAccountSuccess"; });
  click(1);
  EXPECT_EQ(menu.menuPhase, 0);
  EXPECT_EQ(stack().front(), 7);
  EXPECT_EQ(checks("FirstTime"), 0);
  EXPECT_EQ(checks("ValidatingEmail"), 0);
}

TEST_F(AccountPages, ThePasswordStepGoesOnToValidationOrCancelsIt) {
  objMainMenu& menu = open();
  // An entry beneath the page makes the later cancels meaningful: the stack must be empty after
  // them, so cancelling clears it whole and does not merely take one entry off.
  gm::ds_stack_push(mainMenuState.menuPhaseStack, 3);
  menu.changeMenuPhase(8, false);
  localProfile.profileName = "newbie";
  step();
  ASSERT_EQ(shownText(), "??menuMessageEnterPassword");
  ASSERT_EQ(shown()->elementCount, 4);
  EXPECT_TRUE(menu_element::flag(shown()->element(1), "password"));
  type(1, "newbie-pw-1");
  click(2);
  settle();
  EXPECT_EQ(menu.menuPhase, 7);
  EXPECT_EQ(stack().front(), 8);
  destroyMenuMessage();
  step();

  struct Row {
    const char* name;
    std::function<void()> leave;
  };
  for (const Row& r : std::vector<Row>{{"cancel", [] { click(3); }},
                                       {"escape", [this] { key(gm::vk_escape); }},
                                       {"escape over an error message", [this] {
                                          // An error message lies on top of the password step
                                          // here, and Escape still has to cancel the validation,
                                          // not just close that message.
                                          createMenuMessageOK("an error");
                                          key(gm::vk_escape);
                                        }}}) {
    SCOPED_TRACE(r.name);
    // Both values are the opposite of what cancelling should leave, so the expected 1 and 0 can
    // come from nothing but the cancel's own write.
    saveChecks({{"FirstTime", 0}, {"ValidatingEmail", 1}});
    gm::ds_stack_push(mainMenuState.menuPhaseStack, 4);
    menu.changeMenuPhase(8);
    step();
    ASSERT_EQ(shownText(), "??menuMessageEnterPassword");
    r.leave();
    EXPECT_EQ(menu.menuPhase, 5);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(checks("FirstTime"), 1);
    EXPECT_EQ(checks("ValidatingEmail"), 0);
    step(2);
    EXPECT_EQ(shownText(), "??loginOrRegister");
    destroyMenuMessage();
    step();
  }
}

TEST_F(AccountPages, ALogInAnsweredAfterTheValidationWasCancelledStillOpensTheValidationPage) {
  objMainMenu& menu = open();
  menu.changeMenuPhase(8, false);
  localProfile.profileName = "newbie";
  step();
  type(1, "newbie-pw-1");
  // The delay keeps the answer back long enough for the cancel to be clicked first. Without it the
  // log-in might be answered before the page is left.
  service_->script("user/login", standin::Answer::delayed(std::chrono::milliseconds(150)));
  click(2);
  click(3);  // cancel while the log-in is under way
  EXPECT_EQ(menu.menuPhase, 5);
  settle();
  EXPECT_EQ(menu.menuPhase, 7);
  // Cancelling emptied the stack and moved to phase 5; the late answer then opened phase 7 above
  // it, so 5 is the one entry left.
  EXPECT_EQ(stack(), (std::vector<double>{5}));
  EXPECT_EQ(checks("ValidatingEmail"), 0) << "the cancel's write stays";
}

TEST_F(AccountPages, TheResendPageSendsAndGoesBackToLogIn) {
  objMainMenu& menu = open({10});
  localProfile.profileName = "newbie";
  menu.changeMenuPhase(9, false);
  step();
  ASSERT_EQ(shownText(), "??resendValidationEmailText");
  // A pending request makes the page ignore Enter although its resend button is selected. The same
  // button works once the request object has been destroyed.
  requestUnderWay();
  key(gm::vk_enter);  // the resend button is selected and waits
  EXPECT_EQ(service_->requestsTo("user/signup/resend").size(), 0u);
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
  click(1);
  settle();
  ASSERT_EQ(shownText(), "??createAccountValidateEmail");
  ASSERT_EQ(service_->requestsTo("user/signup/resend").size(), 1u);
  EXPECT_EQ(service_->requestsTo("user/signup/resend")[0].body, "{ \"username\": \"newbie\" }");
  click(1);
  EXPECT_EQ(menu.menuPhase, 10);

  for (int way = 0; way < 2; ++way) {
    // Going back needs the log-in phase on the stack, so each round puts it there again before
    // entering the page.
    gm::ds_stack_push(mainMenuState.menuPhaseStack, 10);
    menu.changeMenuPhase(9, false);
    step(2);
    ASSERT_EQ(shownText(), "??resendValidationEmailText");
    if (way == 0) {
      click(2);
    } else {
      key(gm::vk_escape);
    }
    EXPECT_EQ(menu.menuPhase, 10) << way;
    step(2);
    EXPECT_EQ(shownText(), "??logInMessage");
    destroyMenuMessage();
    step();
  }
}

// An answer that comes after the main menu has gone changes nothing.
TEST_F(AccountPages, AResendAnsweredAfterTheMainMenuHasGoneChangesNothing) {
  objMainMenu& menu = open({10});
  localProfile.profileName = "newbie";
  menu.changeMenuPhase(9, false);
  step();
  ASSERT_EQ(shownText(), "??resendValidationEmailText");
  click(1);
  destroyMenuMessage();
  step();
  // The menu is destroyed while the resend is still pending, so whatever handles the answer must
  // not expect a menu or a message to exist.
  gm::instance_destroy(menu);
  // No menu frames from here: the answers arrive through the runtime alone.
  for (int i = 0; i < 400 && gm::instance_exists<objAPICommunicator>(); ++i) {
    // At most 400 waits of 10 ms, about four seconds, are spent here, and the loop ends as soon as
    // no request object is left. Using step() would run menu frames, which is what this test must
    // avoid.
    gm::http::wait(10);
    gm::http::poll();
  }
  EXPECT_EQ(service_->requestsTo("user/signup/resend").size(), 1u);
  EXPECT_EQ(shown(), nullptr);
  open();
}

// --- Create account -------------------------------------------------------------------------

TEST_F(AccountPages, CreateAccountSubmitsChecksSignsUpAndGoesOnToValidation) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(6);
  step();
  EXPECT_EQ(menu.selection, 1);
  key(gm::vk_enter);
  // All fields are empty, and each of the name, the address and the password adds its own code.
  // The selection then rests on 6, the create button, even though Enter was pressed in the first
  // field.
  EXPECT_EQ(menu.accountErrors.elements(), (std::vector<Value>{2, 6, 9}));
  EXPECT_EQ(menu.selection, 6);
  EXPECT_EQ(gm::instance_number<objAPICommunicator>(), 0);
  EXPECT_TRUE(service_->requestsTo("user/signup").empty());

  localProfile.profileName = "ann";
  serverSession.email = "other@example.org";
  serverSession.password = "long-enough";
  menu.repeatPasswordString = "long-enough";
  localProfile.profileIcon = 5;
  submitAccount(menu);
  settle();
  // This form passes the page's own checks and the service refuses it: the code 0 says that the
  // name is taken. The typed values stay for correction, and nothing is written to disk.
  EXPECT_EQ(menu.accountErrors.elements(), (std::vector<Value>{0}));
  EXPECT_EQ(menu.menuPhase, 6);
  EXPECT_EQ(localProfile.profileName, "ann");
  EXPECT_EQ(serverSession.password, "long-enough");
  EXPECT_FALSE(std::filesystem::exists(data_ / "settings"));

  // The trailing space is deliberate: it must reach both the request and the profile file
  // untouched, as a name trimmed in one of them would no longer match the other.
  localProfile.profileName = "fresh ";
  submitAccount(menu);
  settle();
  EXPECT_EQ(menu.menuPhase, 7);
  EXPECT_EQ(stack().front(), 6);
  EXPECT_EQ(checks("FirstTime"), 0);
  // A 1 here records that the validation is still open, whereas a finished log-in leaves 0.
  EXPECT_EQ(checks("ValidatingEmail"), 1);
  EXPECT_EQ(slurp(profileFile()),
            "[Profile]\r\nName=\"fresh \"\r\nEmail=\"other@example.org\"\r\nIcon=\"5.000000\"\r\n");
  // The refused attempt is in this list too, so the accepted one is the last.
  const auto signups = service_->requestsTo("user/signup");
  for (const char* member : {"\"username\": \"fresh \"", "\"password\": \"long-enough\"",
                             "\"email\": \"other@example.org\"", "\"icon\": 5"})
    EXPECT_NE(signups.back().body.find(member), std::string::npos) << member;
  EXPECT_EQ(allData().find("long-enough"), std::string::npos);
}

// The log-in page's user-name and password fields as the user finds them.
std::pair<std::string, std::string> logInFields() {
  // The message is built directly, without changing the phase. It is then looked up as the first
  // instance, so no other message may be open when this is called.
  menuLoginCreateMessageBox();
  const objMenuMessage* login = gm::instance_find<objMenuMessage>(0);
  // Slots 1 and 2 are read below, so the array needs at least three entries; a shorter one gives
  // the "<no log-in>" mark, which no test expects.
  if (login == nullptr || login->input.arrayLength() < 3) return {"<no log-in>", ""};
  return {gm::string(login->input.at(std::size_t{1})), gm::string(login->input.at(std::size_t{2}))};
}

// A sign-up the service refused, then the page left: the name typed there
// (here one another user holds) neither signs the user's chunks nor fills
// the log-in, which offers the profile's own name again; the typed password
// stays, as every field does until the page is entered again.
TEST_F(AccountPages, LeavingTheCreateAccountPageAfterARefusalGivesTheProfileBack) {
  // Set before the menu opens, because entering the create-account page empties the fields. These
  // are the values that leaving must bring back.
  localProfile.profileName = "kept";
  serverSession.email = "kept@example.org";
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(6);
  step();
  ASSERT_EQ(localProfile.profileName, "") << "entering empties the fields";
  localProfile.profileName = "ann";
  serverSession.email = "other@example.org";
  serverSession.password = "long-enough";
  menu.repeatPasswordString = "long-enough";
  submitAccount(menu);
  settle();
  ASSERT_EQ(menu.accountErrors.elements(), (std::vector<Value>{0})) << "the name is taken";
  // The sign-up was sent, and that makes the difference on leaving: the name and address return to
  // those of the profile, while both password fields keep what was typed.
  key(gm::vk_escape);
  ASSERT_EQ(menu.menuPhase, 5);
  EXPECT_EQ(localProfile.profileName, "kept");
  EXPECT_EQ(serverSession.email, "kept@example.org");
  EXPECT_EQ(serverSession.password, "long-enough") << "leaving clears no password";
  EXPECT_EQ(menu.repeatPasswordString, "long-enough");
  EXPECT_EQ(logInFields(), std::make_pair(std::string("kept"), std::string("long-enough")))
      << "the log-in offers the profile's own name, not the refused one";
  EXPECT_FALSE(std::filesystem::exists(profileFile()));
}

// Leaving before any sign-up was sent keeps the typed name, address and
// password for the log-in page.
TEST_F(AccountPages, LeavingTheCreateAccountPageWithoutASignUpKeepsTheTypedName) {
  localProfile.profileName = "kept";
  serverSession.email = "kept@example.org";
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(6);
  step();
  localProfile.profileName = "typed";
  serverSession.email = "typed@example.org";
  serverSession.password = "long-enough";
  // The two passwords differ, which gives code 7 and stops the form before any request. Since no
  // sign-up was sent, leaving does not put the old name and address back.
  menu.repeatPasswordString = "other-one";
  submitAccount(menu);  // refused by the page's own checks, never sent
  settle();
  ASSERT_EQ(menu.accountErrors.elements(), (std::vector<Value>{7}));
  ASSERT_TRUE(service_->requestsTo("user/signup").empty());
  key(gm::vk_escape);
  ASSERT_EQ(menu.menuPhase, 5);
  EXPECT_EQ(localProfile.profileName, "typed");
  EXPECT_EQ(serverSession.email, "typed@example.org");
  EXPECT_EQ(serverSession.password, "long-enough");
  EXPECT_EQ(menu.repeatPasswordString, "other-one");
  EXPECT_EQ(logInFields(), std::make_pair(std::string("typed"), std::string("long-enough")));
  EXPECT_FALSE(std::filesystem::exists(profileFile()));
}

TEST_F(AccountPages, CreateAccountKeysWalkTheGrid) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(6);
  step();
  struct Row {
    double from;
    int vk;
    double to;
  };
  // The stops form two columns, 1 2 / 3 4 / 5 6. Down adds 2 and wraps within its column (5 to 1,
  // 6 to 2), up does the reverse (1 to 5), left and right change the column, and Tab goes in
  // number order from 6 back to 1.
  for (const Row& r : std::vector<Row>{{1, gm::vk_tab, 2},
                                       {6, gm::vk_tab, 1},
                                       {5, gm::vk_down, 1},
                                       {6, gm::vk_down, 2},
                                       {1, gm::vk_down, 3},
                                       {1, gm::vk_up, 5},
                                       {2, gm::vk_up, 6},
                                       {4, gm::vk_up, 2},
                                       {1, gm::vk_right, 2},
                                       {2, gm::vk_left, 1},
                                       {3, gm::vk_right, 4},
                                       {6, gm::vk_left, 5}}) {
    // The start is forced for each row, so a wrong step in one does not affect the next.
    menu.selection = r.from;
    key(r.vk);
    EXPECT_EQ(menu.selection, r.to) << r.from << " key " << r.vk;
  }
  EXPECT_NE(heard().find("8 "), std::string::npos);
  menu.selection = 5;
  key(gm::vk_enter);
  EXPECT_EQ(menu.menuPhase, 5) << "Enter on back goes back";
}

TEST_F(AccountPages, CreateAccountWaitsWhileAnyRequestExistsAndSizesItsErrorBox) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(6);
  step();
  // Gathers the frames in which a sprite was drawn straight to the screen. An empty list means
  // that it was not drawn, and the length tells how often it was.
  const auto framesOf = [this](double sprite) {
    std::vector<double> f;
    for (const auto& p : drawn_)
      if (!p.surface && p.index == sprite) f.push_back(p.frame);
    return f;
  };
  const auto yScaleOf = [this](double sprite) {
    for (const auto& p : drawn_)
      if (!p.surface && p.index == sprite) return p.yscale;
    // No drawn box has a negative scale here, so -1 can stand for a sprite that was not drawn.
    return -1.0;
  };
  step();
  EXPECT_EQ(framesOf(908), (std::vector<double>{0}));
  EXPECT_TRUE(framesOf(277).empty());
  EXPECT_EQ(yScaleOf(868), -1.0) << "no codes, no box";
  requestUnderWay();
  // The selection is on the create button, yet it must show its waiting frame, 3: waiting takes
  // precedence over being selected.
  menu.selection = 6;
  step();
  EXPECT_EQ(framesOf(908), (std::vector<double>{3}));
  EXPECT_EQ(framesOf(277).size(), 1u);
  key(gm::vk_enter);
  // The fields are still empty, so a submit would have left the codes 2, 6 and 9. An empty list
  // shows that the checks did not even run.
  EXPECT_TRUE(menu.accountErrors.elements().empty()) << "nothing submitted while waiting";
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
  // The selection moves off the create button so that it is drawn in its resting frame, 0, once
  // the request has gone.
  menu.selection = 1;
  step();
  EXPECT_EQ(framesOf(908), (std::vector<double>{0}));

  menu.accountErrors = Value::array({4});
  step();
  EXPECT_EQ(yScaleOf(868), 1.0);
  menu.accountErrors = Value::array({0, 5, 8});
  step();
  // The box grows with the number of lines: one code gives a scale of 1.0 and three give 1.4,
  // which is 0.2 for each line after the first.
  EXPECT_DOUBLE_EQ(yScaleOf(868), 1.4);
  EXPECT_EQ(
      textsOf("??createAccountUsernameTaken\n??createAccountEmailTaken\n??createAccountPasswordTooShort")
          .size(),
      1u);
}

TEST_F(AccountPages, CreateAccountMarksTheFieldsOfTheCodesAndEscapeGoesBackWhenUsable) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(6);
  step();
  const auto marked = [this] {
    std::size_t n = 0;
    for (const auto& p : drawn_)
      if (!p.surface && p.index == 884) ++n;
    return n;
  };
  step();
  EXPECT_EQ(marked(), 0u);
  menu.accountErrors = Value::array({8});
  step();
  // How many sprites mark one field depends on the drawing, so the count for a single field is
  // measured here and the later cases are compared as multiples of it.
  const std::size_t one = marked();
  EXPECT_GT(one, 0u);
  menu.accountErrors = Value::array({7});
  step();
  EXPECT_EQ(marked(), 2 * one) << "both password fields";
  menu.accountErrors = Value::array({0, 5, 7});
  step();
  // Code 0 marks the name, 5 the address and 7 both password fields: 1 + 1 + 2 = 4 fields.
  EXPECT_EQ(marked(), 4 * one);
  menu.accountErrors = Value::array({10, 11});
  step();
  // Not every code belongs to a field; these two leave all of them unmarked.
  EXPECT_EQ(marked(), 0u);

  requestUnderWay();
  key(gm::vk_escape);
  EXPECT_EQ(menu.menuPhase, 6) << "not while a request runs";
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
  createMenuMessageOK("note");
  key(gm::vk_escape);
  EXPECT_EQ(menu.menuPhase, 6) << "not while a message is open";
  destroyMenuMessage();
  step();
  key(gm::vk_escape);
  EXPECT_EQ(menu.menuPhase, 5);
}

TEST_F(AccountPages, HoldingTheMouseOnCreateRepeatsTheChecksEveryFrame) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(6);
  step();
  played();
  // The create button's hit box on this art: x 897 to 1060, y 551 to 626.
  for (int frame = 0; frame < 3; ++frame) {
    // The codes are emptied before each frame, so finding them again proves that this frame ran
    // the checks and that they are not left from the one before.
    menu.accountErrors = Value::array();
    // The fixture's own click() presses a message button and hides the base's, so the mouse click
    // has to be named in full. The button stays down between the frames.
    step([] { testsupport::MenuFixture::click(950, 580); }, false);
    EXPECT_EQ(menu.accountErrors.elements(), (std::vector<Value>{2, 6, 9})) << frame;
  }
  gm::input::releaseAll();
  std::size_t confirms = 0;
  for (double sound : played()) confirms += sound == 29;
  // Three held frames give three confirm sounds: holding the button counts as a new press in every
  // frame.
  EXPECT_EQ(confirms, 3u);
  EXPECT_EQ(menu.selection, 6);
  EXPECT_TRUE(service_->requestsTo("user/signup").empty());
}

TEST_F(AccountPages, NoFileOfASessionHoldsAPasswordOrAToken) {
  objMainMenu& menu = open({5});
  menu.changeMenuPhase(6);
  step();
  localProfile.profileName = "fresh";
  serverSession.email = "fresh@example.org";
  // Both password fields get the same text, as the form would otherwise be refused before the
  // sign-up is sent.
  serverSession.password = menu.repeatPasswordString = "fresh-secret-9";
  submitAccount(menu);
  settle();
  ASSERT_EQ(menu.menuPhase, 7);
  destroyMenuMessage();
  menu.changeMenuPhase(10);
  step(2);
  type(1, "ann");
  type(2, "secret-pw-1");
  click(3);
  settle();
  ASSERT_EQ(menu.menuPhase, 0);
  // Dropping the token lets the password message obtain a second one, so the search below covers
  // the tokens of both log-ins.
  serverSession.accessToken.clear();
  createMenuMessageEnterPassword(recorder("again"));
  step();
  type(1, "secret-pw-1");
  click(2);
  settle();
  ASSERT_EQ(ran(), "again() ");
  const std::string files = allData();
  // An empty text would make every search below pass without having looked at anything.
  EXPECT_FALSE(files.empty());
  for (const std::string& secret : {std::string("fresh-secret-9"), std::string("secret-pw-1")})
    EXPECT_EQ(files.find(secret), std::string::npos) << secret;
  // The log-in and the password message issued one token each; the sign-up, which still awaits its
  // validation, issued none.
  ASSERT_EQ(service_->issuedTokens().size(), 2u);
  for (const std::string& token : service_->issuedTokens()) EXPECT_EQ(files.find(token), std::string::npos);
}

// --- Log in or register, and the account-required question ---------------------------------

TEST_F(AccountPages, LogInOrRegisterWritesItsChecksAndPushesItsPhase) {
  objMainMenu& menu = open();
  menu.changeMenuPhase(5, false);
  step();
  ASSERT_EQ(shownText(), "??loginOrRegister");
  click(1, 0);  // register
  EXPECT_EQ(menu.menuPhase, 6);
  // The depth is noted with one choice made. Later choices must reach the same depth, which shows
  // that going back removes the entry and that the stack does not grow with each round.
  const std::size_t depth = stack().size();
  EXPECT_EQ(stack().front(), 5);
  EXPECT_EQ(checks("WithoutAccount"), 0);
  EXPECT_FALSE(editorSettings.playingWithoutAccount);
  menu.menuGoBack();
  step(2);
  ASSERT_EQ(shownText(), "??loginOrRegister");
  click(1, 1);  // log in
  EXPECT_EQ(menu.menuPhase, 10);
  EXPECT_EQ(stack().front(), 5);
  EXPECT_EQ(stack().size(), depth);
  menu.menuGoBack();
  step(2);

  click(2);  // go on without an account
  step();
  ASSERT_EQ(shownText(), "??menuProceedWithoutAccountConfirm");
  // Declining must change nothing: the question comes back and the setting stays false. Accepting
  // it below writes all three checks and opens the main menu.
  click(1, 1);  // no
  step(2);
  EXPECT_EQ(shownText(), "??loginOrRegister");
  EXPECT_FALSE(editorSettings.playingWithoutAccount);
  click(2);
  step();
  click(1, 0);  // yes
  EXPECT_TRUE(editorSettings.playingWithoutAccount);
  EXPECT_EQ(checks("WithoutAccount"), 1);
  EXPECT_EQ(checks("FirstTime"), 0);
  EXPECT_EQ(checks("ValidatingEmail"), 0);
  EXPECT_EQ(menu.menuPhase, 0);
  EXPECT_EQ(stack().front(), 5);
  EXPECT_EQ(stack().size(), depth);

  // Escape closes the message; the page opens it again and nothing changes.
  menu.changeMenuPhase(5, false);
  step();
  holdEscape();
  step();
  EXPECT_EQ(menu.menuPhase, 5);
  EXPECT_EQ(shownText(), "??loginOrRegister");
}

TEST_F(AccountPages, TheAccountRequiredQuestion) {
  objMainMenu& menu = open();
  menu.changeMenuPhase(2);
  step();
  // A copy of the stack is kept to show that answering no leaves the whole of it alone, not just
  // the phase.
  const std::vector<double> before = stack();
  createMenuMessageRequiresAccount();
  step();
  ASSERT_EQ(shownText(), "??featureRequiresAccount");
  click(1, 1);  // no
  step();
  EXPECT_EQ(menu.menuPhase, 2);
  EXPECT_EQ(stack(), before);
  createMenuMessageRequiresAccount();
  step();
  click(1, 0);  // yes
  EXPECT_EQ(menu.menuPhase, 5);
  // The page where the question was asked lies beneath the log-in-or-register page, so the user
  // can go back to it.
  EXPECT_EQ(stack().front(), 2);
}

}  // namespace
}  // namespace morvick
