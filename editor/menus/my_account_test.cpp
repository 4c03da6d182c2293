// The My Account page against the stand-in service: the statistics asked for
// on every entry, saving the profile, log-out, the error box that raises the
// window, and the keys.
#include "editor/menus/my_account.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/common/ds_helpers.h"
#include "editor/menus/service_test_support.h"
#include "editor/service/accounts.h"
#include "editor/service/my_account_stats.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/service/testing/stand_in_service.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/system.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;
namespace art = my_account_art;

// Sets up a service that knows one account and one chunk, both of ann, and a local profile that
// matches the account, so a test needs to change just the part it is about.
class MyAccountPage : public testsupport::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    std::string table = slurp(program_ / "Sprites" / "sprites.txt");
    // The expected positions in the tests come from these sizes. The window, for example, is 700
    // by 500 with its origin at 350, 250.
    table +=
        "936 1 700 500 350 250\n475 1 500 4 250 0\n456 2 48 48 24 24\n972 1 500 4 250 0\n868 1 400 60 200 0\n"
        "904 1 100 100 50 50\n465 8 96 96 48 48\n352 2 200 48 0 0\n908 4 240 76 0 0\n370 2 240 76 0 0\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
    // With one font behind every handle, the choice between fonts cannot change a measured width.
    textState.fontBold = textState.fontBoldBig = textState.fontBoldMid = textState.fontBoldGiant = mono_;
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"myAccountChunks", "Chunks"},
             {"myAccountCurrentPasswordIncorrect", "Wrong current password"},
             {"menuButtonEdit", "Edit"},
             {"myAccountButtonLogOut", "Log out"},
             {"menuMessageLogOut", "Log out?"}})
      gm::ds_map_add(textState.strings, key, text);
    standin::Chunk c;
    c.id = "ab12ab12";
    c.author = "ann";
    // 9 likes against 3 dislikes make 9 / 12, the 75% that the statistics test looks for; the 30
    // downloads are what the page counts as plays.
    c.likes = 9;
    c.dislikes = 3;
    c.downloads = 30;
    service_->addChunk(c);
    localProfile.profileName = "ann";
    serverSession.email = "ann@example.org";
    localProfile.profileIcon = 3;
    serverSession.password = "secret-pw-1";
    // With no token at the start, the Authorization header of an update has to come from the
    // log-in made by the save.
    serverSession.accessToken.clear();
  }
  void TearDown() override {
    textState.fontBold = textState.fontBoldBig = textState.fontBoldMid = textState.fontBoldGiant = -1;
    ServiceFixture::TearDown();
  }
  // E-mail and icon equal the values SetUp puts into the local profile.
  void addAccounts(standin::Service& service) override {
    standin::Account a = ann();
    a.email = "ann@example.org";
    a.icon = 3;
    service.addAccount(a);
  }

  // The page open in edit mode with its statistics in.
  objMainMenu& editing() {
    objMainMenu& menu = open({11});
    // The statistics request must be over first, since the page takes no input while one runs. It
    // stays in the service's record until sent() is called.
    settle();
    myAccountPressEditSaveChangesButton(menu);
    return menu;
  }
  // Runs the first button's onClick directly, with the message's input as its argument, instead of
  // clicking it.
  static void pressYes() {
    objMenuMessage* m = shown();
    // A failed assertion leaves just this helper, not the test that called it.
    ASSERT_NE(m, nullptr);
    std::vector<Value> args{m->getInputArray()};
    gm::script_execute(m->element(1).member("buttons").at(std::size_t{0}).member("onClick"),
                       std::span<Value>(args));
  }
  void key(int vk) { keys({vk}); }
  // All keys go down within one step, so the page sees them in the same frame.
  void keys(std::initializer_list<int> vks) {
    step([vks] {
      for (int vk : vks) gm::input::key(vk, true);
    });
  }
  std::filesystem::path profileFile() const { return data_ / "settings" / "Profile.ini"; }
  // Every request since the last call, as "METHOD target".
  std::vector<std::string> sent() {
    std::vector<std::string> s;
    for (const auto& r : service_->requests()) s.push_back(r.method + " " + r.target);
    // Clearing makes each call report what is new; a bare sent() throws away the requests of the
    // set-up.
    service_->clearRequests();
    return s;
  }
};

TEST_F(MyAccountPage, EveryEntryAsksForTheStatisticsAndTurnsTheSpinnerUntilTheAnswer) {
  // The space shows that the name is escaped in the request, and no chunk belongs to this name, so
  // its count is 0.
  localProfile.profileName = "ann lee";
  objMainMenu& menu = open({11});
  step();
  ASSERT_EQ(drawsOf(art::kButtonSpinner).size(), 1u) << "the statistics spinner";
  EXPECT_TRUE(textsOf("Chunks").empty());
  settle();
  EXPECT_EQ(sent(), (std::vector<std::string>{"GET /chunk/user/stats/ann%20lee"}));
  EXPECT_TRUE(menu.myAccountLoadedChunkStats);

  localProfile.profileName = "ann";
  // Leaving for another phase and going back enters the page a second time, now under the other
  // name.
  menu.changeMenuPhase(0);
  menu.menuGoBack();
  step();
  EXPECT_EQ(menu.myAccountChunkCount, 0) << "no chunk of that name";
  ASSERT_EQ(drawsOf(art::kButtonSpinner).size(), 1u) << "a revisit waits again";
  const double angle = drawsOf(art::kButtonSpinner)[0].rotation;
  step();
  // Adding 355 and taking the remainder is a turn of -5 that stays in range: 0 becomes 355, and
  // 355 becomes 710, which leaves 350.
  EXPECT_EQ(drawsOf(art::kButtonSpinner)[0].rotation, std::fmod(angle + 355, 360)) << "5 degrees a frame";
  settle();
  EXPECT_EQ(sent(), (std::vector<std::string>{"GET /chunk/user/stats/ann"}));
  EXPECT_TRUE(drawsOf(art::kButtonSpinner).empty());
  EXPECT_EQ(textsOf("Chunks").size(), 1u);
  EXPECT_EQ(textsOf("75%").size(), 1u);
  EXPECT_EQ(menu.myAccountPlays, 30);

  // Edit mode shows the same block without asking again.
  myAccountPressEditSaveChangesButton(menu);
  step();
  EXPECT_EQ(textsOf("75%").size(), 1u);
  // The earlier sent() emptied the record, so a request made on entering edit mode would show up
  // here.
  EXPECT_TRUE(sent().empty());
}

TEST_F(MyAccountPage, TheRowShowsEditAtTheRightAndLogOutToItsLeft) {
  objMainMenu& menu = open({11});
  settle();
  // The window spans 290-989 and 110-609; the 200 x 48 buttons overlap by 40.
  const auto buttons = drawsOf(art::kMenuButton);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].x, 799);
  EXPECT_EQ(buttons[1].x, 639);
  // The window's bottom at 609 less 20 and half the height of 48 gives 565.
  EXPECT_EQ(buttons[0].y, 565);
  EXPECT_EQ(buttons[0].frame, 1) << "Edit is selected on entry";
  ASSERT_EQ(textsOf("Edit").size(), 1u);
  // The label's centre is half the width plus 28 from the left edge: 799 + 100 + 28 = 927, and 639
  // + 128 = 767 for Log out.
  EXPECT_EQ(textsOf("Edit")[0].x, 927);
  EXPECT_EQ(textsOf("Log out").at(0).x, 767);
  // A click at the slanted end, within half the height of the edge, misses.
  step([] { click(799 + 23, 580); });
  // The click at 822 is one pixel short of the hit range, which begins at 799 + 24 = 823.
  EXPECT_FALSE(menu.myAccountEditing);
  // Drops the sounds so far, so the next check sees what the hover alone plays.
  played();
  step([] { gm::input::mouseMove(700, 580); });
  EXPECT_EQ(menu.selection, 1);
  EXPECT_EQ(played(), (std::vector<double>{art::kHoverSound}));
  step([] { gm::input::mouseMove(701, 580); });
  EXPECT_TRUE(played().empty()) << "staying on the button plays nothing more";
}

TEST_F(MyAccountPage, ASaveLogsInUnderTheOldNameThenSendsAllFiveKeys) {
  objMainMenu& menu = open({11});
  settle();
  // Removes the statistics request, so that the log-in is the first entry of the record below.
  sent();
  key(gm::vk_enter);  // Edit
  ASSERT_TRUE(menu.myAccountEditing);
  EXPECT_EQ(menu.myAccountNewUsername, "ann");
  EXPECT_EQ(menu.myAccountNewEmail, "ann@example.org");
  EXPECT_EQ(menu.myAccountNewIcon, 3);
  EXPECT_TRUE(sent().empty()) << "the key that opened edit mode saved nothing";
  menu.myAccountNewUsername = "anna";
  menu.myAccountCurrentPassword = "secret-pw-1";
  // The scripted answer differs from the form in name, e-mail and icon. Values taken from the
  // fields instead of the answer would fail the checks at the end.
  service_->script("user/profile/me",
                   standin::Answer::of(200, R"({ "username": "Anna", "email": "anna@example.net", "icon": 5,)"
                                            R"( "enabled": true, "administrator": false, "contacts": null,)"
                                            R"( "createdOnTimestamp": "x", "lastLoginTimestamp": "y" })"));
  key(gm::vk_enter);  // Save changes
  // While the requests run Save changes turns its spinner and Cancel waits.
  step();
  const auto save = drawsOf(art::kSaveButton), cancel = drawsOf(art::kCancelButton);
  ASSERT_EQ(save.size(), 1u);
  // Frame 3 is selected and busy together; Cancel stays at 0, neither selected nor busy.
  EXPECT_EQ(save[0].frame, 3);
  ASSERT_EQ(cancel.size(), 1u);
  EXPECT_EQ(cancel[0].frame, 0);
  const auto spinners = drawsOf(art::kButtonSpinner);
  ASSERT_EQ(spinners.size(), 1u);
  EXPECT_EQ(spinners[0].x, save[0].x + 116);
  EXPECT_EQ(spinners[0].y, save[0].y + 38);
  settle();

  const auto requests = service_->requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method + " " + requests[0].target, "POST /user/login");
  // json_decode returns the handle of a new map, which the test has to destroy itself.
  const double login = gm::json_decode(requests[0].body);
  EXPECT_EQ(gm::ds_map_find_value(login, "username"), Value("ann"));
  EXPECT_EQ(gm::ds_map_find_value(login, "password"), Value("secret-pw-1"));
  gm::ds_map_destroy(login);
  EXPECT_EQ(requests[1].method + " " + requests[1].target, "PUT /user/profile/me");
  EXPECT_TRUE(requests[1].header("Authorization").has_value());
  const double update = gm::json_decode(requests[1].body);
  EXPECT_EQ(gm::ds_map_size(update), 5);
  EXPECT_EQ(gm::ds_map_find_value(update, "username"), Value("anna"));
  EXPECT_EQ(gm::ds_map_find_value(update, "email"), Value("ann@example.org"));
  EXPECT_EQ(gm::ds_map_find_value(update, "icon"), Value(3));
  // Values that do not change still travel as keys with null, so the map has five entries although
  // three carry data.
  for (const char* key : {"password", "contacts"}) {
    EXPECT_TRUE(gm::ds_map_exists(update, key)) << key;
    EXPECT_TRUE(gm::ds_map_find_value(update, key).isUndefined()) << key << " is null";
  }
  gm::ds_map_destroy(update);

  EXPECT_EQ(localProfile.profileName, "Anna") << "the service's answer counts, not the field";
  EXPECT_EQ(serverSession.email, "anna@example.net");
  EXPECT_EQ(localProfile.profileIcon, 5);
  // The new password was left empty, so the one in memory must survive the save.
  EXPECT_EQ(serverSession.password, "secret-pw-1");
  // The whole file is compared, which also shows that no password is written to it.
  EXPECT_EQ(slurp(profileFile()),
            "[Profile]\r\nName=\"Anna\"\r\nEmail=\"anna@example.net\"\r\nIcon=\"5.000000\"\r\n");
  EXPECT_FALSE(menu.myAccountEditing);
  EXPECT_EQ(menu.selection, 0);
}

TEST_F(MyAccountPage, AnUpdateAnswerLackingAMemberKeepsItsOldValue) {
  objMainMenu& menu = editing();
  struct Case {
    const char* missing;
    const char* answer;
    const char* name;
    const char* mail;
    double icon;
  };
  // Each answer leaves out one of the three members, and the expected value for it is the one the
  // loop sets up before the save.
  const std::vector<Case> cases{
      {"username", R"({ "email": "new@example.net", "icon": 5 })", "ann", "new@example.net", 5},
      {"email", R"({ "username": "Ann", "icon": 5 })", "Ann", "ann@example.org", 5},
      {"icon", R"({ "username": "Ann", "email": "new@example.net" })", "Ann", "new@example.net", 3},
  };
  for (const Case& c : cases) {
    localProfile.profileName = "ann";
    serverSession.email = "ann@example.org";
    localProfile.profileIcon = 3;
    // Setting the flag directly skips the opening branch, which would clear the passwords and
    // refill the fields.
    menu.myAccountEditing = true;
    menu.myAccountCurrentPassword = "secret-pw-1";
    service_->script("user/profile/me", standin::Answer::of(200, c.answer));
    myAccountPressEditSaveChangesButton(menu);
    settle();
    EXPECT_FALSE(menu.myAccountEditing) << c.missing;
    EXPECT_EQ(localProfile.profileName, c.name) << c.missing;
    EXPECT_EQ(serverSession.email, c.mail) << c.missing;
    EXPECT_EQ(localProfile.profileIcon, c.icon) << c.missing;
    // An absent member turned into text would leave this word in the file.
    EXPECT_EQ(slurp(profileFile()).find("undefined"), std::string::npos) << c.missing;
  }
}

TEST_F(MyAccountPage, ANewPasswordGoesOutAndBecomesTheOneInMemory) {
  objMainMenu& menu = editing();
  sent();
  menu.myAccountNewPassword = "brand-new-pw";
  menu.myAccountCurrentPassword = "secret-pw-1";
  myAccountPressEditSaveChangesButton(menu);
  settle();
  // requestsTo leaves out the log-in, which still carries the old password.
  const auto requests = service_->requestsTo("user/profile/me");
  ASSERT_EQ(requests.size(), 1u);
  const double update = gm::json_decode(requests[0].body);
  EXPECT_EQ(gm::ds_map_find_value(update, "password"), Value("brand-new-pw"));
  gm::ds_map_destroy(update);
  // The new password must be kept in memory, since the next log-in would fail with the old one.
  EXPECT_EQ(serverSession.password, "brand-new-pw");
  EXPECT_EQ(slurp(profileFile()).find("brand-new-pw"), std::string::npos) << "no file holds a password";
}

TEST_F(MyAccountPage, AWrongCurrentPasswordShowsItsLineAndUpdatesNothing) {
  objMainMenu& menu = editing();
  sent();
  menu.myAccountCurrentPassword = "not-the-one";
  myAccountPressEditSaveChangesButton(menu);
  settle();
  // The log-in is the sole request: the update is sent from its accepted answer, which does not
  // come here.
  EXPECT_EQ(sent(), (std::vector<std::string>{"POST /user/login"}));
  EXPECT_EQ(menu.accountErrors.elements(), (std::vector<Value>{10}));
  EXPECT_TRUE(menu.myAccountEditing);
  EXPECT_EQ(textsOf("Wrong current password").size(), 1u);
  // The fixture saves no profile, so a file at this point could only stem from the refused save.
  EXPECT_FALSE(std::filesystem::exists(profileFile()));
  EXPECT_EQ(localProfile.profileName, "ann");
}

TEST_F(MyAccountPage, TheClientCheckStopsASaveBeforeAnythingIsSent) {
  struct Case {
    const char *name, *mail, *newPassword;
    std::vector<Value> codes;
  };
  // Each case breaks one field and expects a single code. Four blanks are also shorter than the
  // least length, yet they give 9 alone and not 8 as well.
  const std::vector<Case> cases{
      {"   ", "ann@example.org", "", {2}},
      {"ann", "", "", {6}},
      {"ann", "ann@example.org", "1234567", {8}},  // one short of the least length
      {"ann", "ann@example.org", "    ", {9}},
  };
  objMainMenu& menu = editing();
  sent();
  for (const Case& c : cases) {
    menu.myAccountNewUsername = c.name;
    menu.myAccountNewEmail = c.mail;
    menu.myAccountNewPassword = c.newPassword;
    myAccountPressEditSaveChangesButton(menu);
    step();
    EXPECT_EQ(menu.accountErrors.elements(), c.codes) << c.name << "/" << c.mail << "/" << c.newPassword;
    // A communicator exists while a request is under way, so this finds a request that has started
    // but not yet reached the service.
    EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
    EXPECT_TRUE(menu.myAccountEditing);
  }
  EXPECT_TRUE(sent().empty());
  // Name and e-mail still hold the valid values of the last case; eight characters are one more
  // than the case that gave code 8.
  menu.myAccountNewPassword = "12345678";
  menu.myAccountCurrentPassword = "secret-pw-1";
  myAccountPressEditSaveChangesButton(menu);
  EXPECT_TRUE(menu.accountErrors.elements().empty()) << "exactly the least length passes";
  EXPECT_TRUE(gm::instance_exists<objAPICommunicator>());
}

TEST_F(MyAccountPage, AnAnswerAfterTheMenuIsGoneChangesNothing) {
  objMainMenu& menu = editing();
  menu.myAccountNewUsername = "anna";
  menu.myAccountCurrentPassword = "secret-pw-1";
  // The delay leaves time to destroy the menu between the press and the answer.
  service_->script("user/login", standin::Answer::delayed(std::chrono::milliseconds(50)));
  myAccountPressEditSaveChangesButton(menu);
  gm::instance_destroy(menu);
  // The fixture's pointer would otherwise refer to a destroyed instance.
  menu_ = nullptr;
  pumpUntil([] { return !gm::instance_exists<objAPICommunicator>(); });
  // The update is started from inside the menu lookup, so with no menu left it is not sent at all.
  EXPECT_TRUE(service_->requestsTo("user/profile/me").empty());
  EXPECT_EQ(localProfile.profileName, "ann");
  EXPECT_EQ(serverSession.email, "ann@example.org");
  EXPECT_FALSE(std::filesystem::exists(profileFile()));

  // The same once the log-in is through and only the update is under way.
  objMainMenu& again = editing();
  again.myAccountNewUsername = "anna";
  again.myAccountCurrentPassword = "secret-pw-1";
  service_->script("user/profile/me", standin::Answer::delayed(std::chrono::milliseconds(50)));
  myAccountPressEditSaveChangesButton(again);
  pumpUntil([this] { return service_->requestsTo("user/login").size() == 1; });
  // Waits until a communicator with endpoint 4 exists, so the menu is destroyed while the update
  // is running and not during the log-in.
  pumpUntil([] {
    bool updating = false;
    gm::with<objAPICommunicator>([&](objAPICommunicator& r) { updating = r.endpoint == 4; });
    return updating;
  });
  gm::instance_destroy(again);
  menu_ = nullptr;
  pumpUntil([] { return !gm::instance_exists<objAPICommunicator>(); });
  // This time the update did go out, but its answer finds no menu and leaves the local profile and
  // the file alone.
  EXPECT_EQ(service_->requestsTo("user/profile/me").size(), 1u);
  EXPECT_EQ(localProfile.profileName, "ann");
  EXPECT_FALSE(std::filesystem::exists(profileFile()));
}

TEST_F(MyAccountPage, LogOutForgetsTheProfileAndStartsTheMenusOverOnPhaseFive) {
  // The menu room is the current room, and entering it makes a main menu.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::room_clear_instances(); });
  gm::room_clear_instances();
  gm::room_goto(1);
  // The requested room change happens during this step, before the test adds a menu to the room's
  // contents.
  step();
  gm::room_add_instance<objMainMenu>(1);
  std::filesystem::create_directories(data_ / "settings");
  // Another file in the same folder; log-out must delete the profile and leave this one as it is.
  const std::string checksFile = "[Checks]\r\nFirstTime=\"0.000000\"\r\n";
  put(data_ / "settings" / "Checks.ini", checksFile);
  // The second round has no file to delete and must still clear the profile and change the room.
  for (const bool fileThere : {true, false}) {
    SCOPED_TRACE(fileThere ? "with a profile file" : "without one");
    localProfile.profileName = "ann";
    serverSession.email = "ann@example.org";
    serverSession.password = "secret-pw-1";
    localProfile.profileIcon = 3;
    if (fileThere) saveUserProfile();
    ASSERT_EQ(std::filesystem::exists(profileFile()), fileThere);
    // An extra page below the current one shows that log-out empties the stack, not just its top.
    gm::ds_stack_push(mainMenuState.menuPhaseStack, 0);
    open({11});
    settle();
    // 700 lies inside the hit range of Log out, 663 to 814, and left of the one for Edit.
    step([] { click(700, 580); });  // Log out, left of Edit
    ASSERT_NE(shown(), nullptr);
    pressYes();
    EXPECT_FALSE(std::filesystem::exists(profileFile()));
    EXPECT_EQ(localProfile.profileName, "");
    EXPECT_EQ(serverSession.email, "");
    EXPECT_EQ(serverSession.password, "");
    EXPECT_EQ(localProfile.profileIcon, 0);
    // The stack is already replaced when the callback returns; the menu made by the room change
    // then starts from it.
    EXPECT_EQ(stack(), (std::vector<double>{5}));
    menu_ = nullptr;  // the room change takes it
    step();
    // Exactly one menu means that the old one went with its room and the new room made its own.
    ASSERT_EQ(gm::instance_number<objMainMenu>(), 1);
    menu_ = gm::instance_find<objMainMenu>(0);
    EXPECT_EQ(menu_->menuPhase, 5);
    EXPECT_EQ(slurp(data_ / "settings" / "Checks.ini"), checksFile);
    gm::instance_destroy(*menu_);
    menu_ = nullptr;
    // A message left open would block the click on Log out in the next round.
    gm::with<objMenuMessage>([](objMenuMessage& m) { gm::instance_destroy(m); });
    step();
    while (!gm::ds_stack_empty(mainMenuState.menuPhaseStack)) gm::ds_stack_pop(mainMenuState.menuPhaseStack);
  }
}

TEST_F(MyAccountPage, ErrorsInEditModeRaiseTheWindowFromTheNextFrame) {
  objMainMenu& menu = editing();
  step();
  EXPECT_EQ(drawsOf(art::kWindow).at(0).y, 360);
  EXPECT_TRUE(drawsOf(art::kErrorBox).empty());
  // Two errors give the box a scale of 1 + 0.2, and 10 is a code the client check does not have to
  // produce for it to be shown.
  menu.accountErrors = Value::array({2, 10});
  step();
  EXPECT_EQ(drawsOf(art::kWindow).at(0).y, 360) << "this frame still finds the window in place";
  ASSERT_EQ(drawsOf(art::kErrorBox).size(), 1u);
  EXPECT_DOUBLE_EQ(drawsOf(art::kErrorBox)[0].yscale, 1.2);
  // The offset is set after the window was drawn, so it takes effect one frame later: 360 - 48 =
  // 312.
  EXPECT_EQ(menu.windowYOffset, -48);
  step();
  EXPECT_EQ(drawsOf(art::kWindow).at(0).y, 312);
  // The box follows the raised window: its top is at 62, its bottom at 561, and the box starts 32
  // below, at 593.
  EXPECT_EQ(drawsOf(art::kErrorBox).at(0).y, 312 - 250 + 499 + 32);

  // View mode shows no box and brings the window back a frame later.
  menu.myAccountEditing = false;
  step();
  EXPECT_TRUE(drawsOf(art::kErrorBox).empty());
  EXPECT_EQ(menu.windowYOffset, 0);
  step();
  EXPECT_EQ(drawsOf(art::kWindow).at(0).y, 360);
}

TEST_F(MyAccountPage, TheKeysMoveTheSelectionAsTheTableSays) {
  objMainMenu& menu = editing();
  struct Case {
    int key;
    std::vector<double> from, to;
  };
  // Each row pairs from[i] with to[i]. For Down, starting on field 2 gives 4, on 4 button 1, and
  // on 1 field 2 again, one full round of the left column.
  const std::vector<Case> edit{
      {gm::vk_tab, {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}},
      {gm::vk_down, {0, 1, 2, 3, 4, 5}, {3, 2, 4, 5, 1, 0}},
      {gm::vk_up, {0, 1, 2, 3, 4, 5}, {5, 4, 1, 0, 2, 3}},
      {gm::vk_left, {0, 1, 2, 3, 4, 5}, {1, 0, 3, 2, 5, 4}},
      {gm::vk_right, {0, 1, 2, 3, 4, 5}, {1, 0, 3, 2, 5, 4}},
  };
  for (const Case& c : edit)
    for (std::size_t i = 0; i < c.from.size(); ++i) {
      menu.selection = c.from[i];
      // Empties the sound record, so exactly one hover sound must come from the key pressed next.
      played();
      key(c.key);
      EXPECT_EQ(menu.selection, c.to[i]) << "edit mode, key " << c.key << " from " << c.from[i];
      EXPECT_EQ(played(), (std::vector<double>{art::kHoverSound}));
    }

  menu.myAccountEditing = false;
  // Without fields there are just two places: Tab, Down and Up neither move nor sound, and Left
  // and Right both swap the buttons.
  const std::vector<Case> view{
      {gm::vk_tab, {0, 1}, {0, 1}},  {gm::vk_down, {0, 1}, {0, 1}},  {gm::vk_up, {0, 1}, {0, 1}},
      {gm::vk_left, {0, 1}, {1, 0}}, {gm::vk_right, {0, 1}, {1, 0}},
  };
  for (const Case& c : view)
    for (std::size_t i = 0; i < c.from.size(); ++i) {
      menu.selection = c.from[i];
      played();
      key(c.key);
      EXPECT_EQ(menu.selection, c.to[i]) << "view mode, key " << c.key << " from " << c.from[i];
      EXPECT_EQ(played().size(), c.key == gm::vk_left || c.key == gm::vk_right ? 1u : 0u);
    }

  // While a request runs nothing moves.
  menu.myAccountEditing = true;
  menu.selection = 2;
  // From here canInteract is false, so Tab must leave field 2 selected.
  requestUnderWay();
  key(gm::vk_tab);
  EXPECT_EQ(menu.selection, 2);
}

TEST_F(MyAccountPage, EnterInAFieldSavesAndTheSwitchingPressActsNoFurther) {
  objMainMenu& menu = open({11});
  settle();
  sent();
  // If the page read on after switching, this Enter would press Save changes and the Tab would
  // move the selection to 1.
  keys({gm::vk_enter, gm::vk_tab});  // Edit, and a Tab in the same frame
  EXPECT_TRUE(menu.myAccountEditing);
  EXPECT_EQ(menu.selection, 0) << "the Tab of the switching frame is not read";
  EXPECT_FALSE(gm::instance_exists<objAPICommunicator>()) << "Save changes was not pressed by the same Enter";

  for (double field : {2, 3, 4, 5}) {
    menu.selection = field;
    // The empty name makes the check fail with code 2, so no request starts and the page still
    // takes the Enter of the next round.
    menu.myAccountNewUsername = "";
    played();
    key(gm::vk_enter);
    EXPECT_EQ(menu.accountErrors.elements(), (std::vector<Value>{2})) << "field " << field;
    EXPECT_EQ(played(), (std::vector<double>{art::kClickSound}));
  }
  menu.myAccountNewUsername = "ann";
  menu.myAccountCurrentPassword = "secret-pw-1";
  // Set again because every press of Save changes puts the selection back to 0.
  menu.selection = 5;
  key(gm::vk_enter);
  EXPECT_TRUE(gm::instance_exists<objAPICommunicator>());
  settle();
  EXPECT_EQ(sent(), (std::vector<std::string>{"POST /user/login", "PUT /user/profile/me"}));

  // A click on Edit opens the form with Save changes selected; the same
  // click does not reach Save changes.
  menu.myAccountEditing = false;
  // Moves the pointer outside the window first, so the click that follows arrives on the button
  // from elsewhere.
  step([] { gm::input::mouseMove(10, 10); });
  step([] { click(900, 580); });
  EXPECT_TRUE(menu.myAccountEditing);
  EXPECT_EQ(menu.selection, 0);
  // Save changes, 240 by 76, takes hits from 797 to 960 across and 551 to 626 down, so the point
  // 900, 580 lies on it too. A click handled twice would have started a save.
  EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace morvick
