// What the service's failed and successful answers do to the real main menu
// and its messages: the log-in message with its error lines, the password
// asked for again, the browser's unknown chunk ID, and the question after an
// upload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/common/settings_values.h"
#include "editor/menus/menu_message_test_support.h"
#include "editor/service/accounts.h"
#include "editor/service/server.h"
#include "editor/service/service_errors.h"
#include "editor/service/service_links.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/runtime.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;

// The arguments of each call of a callback.
struct Calls {
  // One inner vector for each call, in the order of the calls. The method made below holds a
  // pointer to this object, so the object has to stay in place for as long as a request may still
  // call it.
  std::vector<std::vector<Value>> calls;
  Value callback() {
    return gm::method(Value(), [this](Value&, std::span<Value> args) {
      calls.emplace_back(args.begin(), args.end());
      return Value();
    });
  }
};

class MenuServiceAnswers : public testsupport::MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    // Fills serviceLinks, through which the service side reaches the menu's messages; TearDown
    // puts back an empty ServiceLinks so that later tests start unlinked.
    linkMenuMessagesToService();
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"invalidUsernamePassword", "Wrong name or password"},
             {"myAccountCurrentPasswordIncorrect", "Wrong current password"},
             {"createAccountGeneralError", "Something went wrong"},
             {"createAccountPasswordTooShort", "Too short"},
             {"logInMessage", "Log in"},
             {"chunkBrowsingChunkDoesntExist", "No chunk with that ID"},
             {"askEnableAdvancedMode", "Advanced mode?"},
             {"dontAskAgain", "Don't ask again"},
             {"yes", "Yes"},
             {"no", "No"}})
      gm::ds_map_add(textState.strings, key, text);
    headers_ = gm::ds_map_create();
    initServerVariables();
    localProfile.profileName = "ann";
    serverSession.password = "pw-typed";
  }
  void TearDown() override {
    gm::ds_map_destroy(headers_);
    gm::ds_map_destroy(serverSession.accountErrorMappings);
    // Leaves no stale handle in the global once its map is destroyed.
    serverSession.accountErrorMappings = -1;
    serviceLinks = ServiceLinks{};
    localProfile.profileName.clear();
    serverSession.password.clear();
    MessageFixture::TearDown();
  }
  // The message that stays once the frame's replaced ones have gone.
  static objMenuMessage* shownMessage() {
    // Replaced messages carry destroySelf but exist until the next step, so right after an answer
    // there can be two instances. This skips the ones on their way out and returns null when none
    // stays.
    objMenuMessage* found = nullptr;
    gm::with<objMenuMessage>([&](objMenuMessage& m) {
      if (!m.destroySelf) found = &m;
    });
    return found;
  }
  static void press(const Value& onClick) {
    std::vector<Value> args{Value::array()};
    gm::script_execute(onClick, std::span<Value>(args));
  }
  double headers_ = -1;
};

TEST_F(MenuServiceAnswers, ARefusedLogInRebuildsTheLogInMessageWithItsErrorLines) {
  objMainMenu& menu = open();
  // Set directly instead of through changeMenuPhase, so that no entry action runs and the stack
  // stays as it was.
  menu.menuPhase = 10;
  createMenuMessageText("logging in");
  // The reply carries two arguments, one that the service code does not know and one that it does,
  // to cover both ways an argument turns into an error code.
  handleAPIError(400,
                 "{ \"message\": \"validation-error\", \"arguments\": [ \"no.such\", "
                 "\"user.signup.password.too-short\" ] }",
                 headers_, 1);
  EXPECT_EQ(menu.accountErrors.elements(), (std::vector<Value>{8, 11}));
  objMenuMessage* m = shownMessage();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->elementCount, 5);
  EXPECT_FALSE(menu_element::flag(m->element(4), "changeOnAPILoad")) << "forgot-password stays usable";
  const Value first = m->element(0);
  // The unknown argument became the general line and the known one its own text. The known one is
  // shown first although it came second in the reply.
  EXPECT_EQ(first.member("text"), Value("[$=3947747]Too short\nSomething went wrong"));
  // The text starts with a colour tag, so the element has to ask for tags to be read as markup.
  EXPECT_TRUE(first.member("usesColorTags").truthy());
  // Inputs 1 and 2 are filled again from the profile name and password that SetUp stored, so
  // rebuilding the message does not lose what was typed.
  EXPECT_EQ(m->input.at(std::size_t{1}), Value("ann"));
  EXPECT_EQ(m->input.at(std::size_t{2}), Value("pw-typed"));
  EXPECT_TRUE(m->element(3).member("changeOnAPILoad").truthy());
  step();
  EXPECT_EQ(gm::instance_number<objMenuMessage>(), 1) << "the waiting note is gone";

  // Code 10 reads by page.
  handleAPIError(401, "{ \"message\": \"user.user-login-failed\" }", headers_, 1);
  EXPECT_EQ(shownMessage()->element(0).member("text"), Value("[$=3947747]Wrong name or password"));
  menu.menuPhase = 11;
  EXPECT_EQ(accountGetErrorLine(10), "Wrong current password");
}

TEST_F(MenuServiceAnswers, ARefusalWhileThePasswordIsAskedForAsksAgain) {
  objMainMenu& menu = open();
  const Value callback = recorder("afterPassword");
  createMenuMessageEnterPassword(callback);
  EXPECT_TRUE(menu.drawingMessageEnterPassword);
  step();
  // Set to true by hand, so that the false expected after the answer can come from nothing but the
  // handling of the error.
  canUseMenu = true;
  // The body is not JSON, as when a server is down, and must still lead to the question being
  // asked again.
  handleAPIError(500, "<html>down</html>", headers_, 8);
  EXPECT_FALSE(canUseMenu);
  // The same callback has to survive the refusal; otherwise a correct password on the second try
  // would no longer continue what the user had started.
  EXPECT_EQ(serverSession.incorrectPasswordCallback, callback);
  EXPECT_NE(shownMessage(), nullptr);
  step();
  EXPECT_EQ(gm::instance_number<objMenuMessage>(), 1);
  EXPECT_TRUE(menu.drawingMessageEnterPassword);
}

TEST_F(MenuServiceAnswers, TheBrowserHearsOfAnUnknownChunkID) {
  objMainMenu& menu = open();
  menu.menuPhase = 12;
  // Stands for a search by ID that is still waiting. The answer must clear it, or the browser
  // would go on waiting.
  menu.chunkBrowsingFindingID = true;
  handleAPIError(404, "{ \"message\": \"chunk.invalid-chunk-id\" }", headers_, 9);
  EXPECT_FALSE(menu.chunkBrowsingFindingID);
  ASSERT_NE(shownMessage(), nullptr);
  EXPECT_EQ(shownMessage()->element(0).member("text"), Value("No chunk with that ID"));
}

TEST_F(MenuServiceAnswers, TheAdvancedModeQuestionAndItsThreeActions) {
  // Runs on leaving the scope, also when an ASSERT returns early, so that the ini file opened at
  // the end never stays open for the next test.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::ini_close(); });
  open();
  ASSERT_EQ(serviceLinks.askEnableAdvancedMode, &askEnableAdvancedMode);
  struct Row {
    const char* name;
    double element, button;  // button -1: the element is the button
    double advancedAfter;
    bool canAskAfter;
  };
  const std::vector<Row> rows = {
      {"no: nothing changes", 1, 1, 0, true},
      {"yes: advanced mode", 1, 0, 1, true},
      {"don't ask: never again", 2, -1, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Put back for each row, because the rows change these globals and would otherwise depend on
    // their order.
    editorSettings.advancedMode = 0;
    editorSettings.canAskSwitchAdvancedMode = true;
    askEnableAdvancedMode();
    objMenuMessage* m = shownMessage();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->elementCount, 3);
    EXPECT_EQ(m->element(0).member("text"), Value("Advanced mode?"));
    const Value buttons = m->element(1).member("buttons");
    ASSERT_EQ(buttons.arrayLength(), 2u);
    EXPECT_EQ(buttons.at(std::size_t{0}).member("text"), Value("Yes"));
    EXPECT_EQ(buttons.at(std::size_t{1}).member("text"), Value("No"));
    EXPECT_EQ(m->element(2).member("text"), Value("Don't ask again"));
    // With button 0 or 1 the target is an entry of the element's buttons array; with -1 it is the
    // element itself, as for "Don't ask again".
    const Value target =
        row.button < 0 ? m->element(row.element) : m->element(row.element).member("buttons").at(row.button);
    press(target.member("onClick"));
    step();
    EXPECT_FALSE(gm::instance_exists<objMenuMessage>()) << "every action closes it";
    EXPECT_EQ(editorSettings.advancedMode, row.advancedAfter);
    EXPECT_EQ(editorSettings.canAskSwitchAdvancedMode, row.canAskAfter);
  }
  gm::ini_open("settings/Checks.ini");
  // The fallback is 1, so reading 0 proves that the choice was written to the file and not just
  // kept in memory.
  EXPECT_EQ(gm::ini_read_real("Checks", "CanAskSwitchAdvanced", 1), 0);
}

TEST_F(MenuServiceAnswers, ClearingTheOnlineListDropsThumbnailsOnTheirWay) {
  objMainMenu& menu = open();
  requestUnderWay();
  menu.clearChunkList();
  // The request is still there after the list was cleared: it is marked to have its thumbnail
  // ignored, not destroyed.
  auto* request = gm::instance_find<objAPICommunicator>(0);
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(request->ignoreThumbnailRequest);
}

TEST_F(MenuServiceAnswers, AFailedConnectionLeavesOneMessageWhateverTheRequestsInFlight) {
  open();
  gm::ds_map_add(textState.strings, "couldNotConnectToServer", "No connection");
  Calls calls;
  // Three requests are in flight but the failure below names just 8. All three must go, with no
  // callback run and a single message left.
  for (double id : {7, 8, 9}) {
    auto& r = gm::instance_create_depth<objAPICommunicator>(0, 0, 0);
    r.endpoint = 6;
    r.requestID = id;
    r.callback = calls.callback();
  }
  const double map = gm::ds_map_create();
  gm::ds_map_add(map, "status", -1);
  gm::ds_map_add(map, "id", 8);
  // The queue gets the function that destroys the map, since the map must outlive this line until
  // the event has been delivered in step().
  gm::async_queue(gm::Event::AsyncHttp, map, [map] { gm::ds_map_destroy(map); });
  step();
  EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
  EXPECT_TRUE(calls.calls.empty());
  ASSERT_EQ(gm::instance_number<objMenuMessage>(), 1);
  EXPECT_EQ(message()->element(0).member("text"), Value("No connection"));
}

}  // namespace
}  // namespace morvick
