// The local profile file, the start-up's first menu phase, the account form
// checks and the error texts.
#include "editor/service/accounts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/common/settings_values.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/sandbox_test_support.h"

namespace morvick {
namespace {

using gm::Value;

// Runs each test on a profile file below the sandbox's data folder.
class AccountProfile : public gm::testsupport::SandboxTest {
 protected:
  // The profile and session are globals that outlive a test, so they are emptied here before the
  // next one starts.
  void TearDown() override {
    localProfile.profileName.clear();
    serverSession.email.clear();
    localProfile.profileIcon = 0;
    SandboxTest::TearDown();
  }
  std::filesystem::path file() const { return data_ / "settings" / "Profile.ini"; }
};

// The globals start with stale values, so the test fails if a missing file merely leaves them as
// they were.
TEST_F(AccountProfile, NoFileGivesTheDefaultsAndReadingCreatesNothing) {
  localProfile.profileName = "old";
  serverSession.email = "old@x";
  localProfile.profileIcon = 7;
  initUserProfile();
  EXPECT_EQ(localProfile.profileName, "");
  EXPECT_EQ(serverSession.email, "");
  EXPECT_EQ(localProfile.profileIcon, 0);
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(AccountProfile, SavingWritesTheThreeKeysQuotedWithCrLfAndKeepsOtherKeys) {
  localProfile.profileName = "ann";
  serverSession.email = "ann@example.org";
  localProfile.profileIcon = 3;
  saveUserProfile();
  // Comparing the whole file pins key order, quoting and line ends; the icon is written as a real
  // with six decimals, 3 becoming "3.000000".
  EXPECT_EQ(slurp(file()), "[Profile]\r\nName=\"ann\"\r\nEmail=\"ann@example.org\"\r\nIcon=\"3.000000\"\r\n");

  // This file has a foreign section, a foreign key and an old name, but no Email or Icon, so one
  // save has to replace, add and preserve at once.
  put(file(), "[Other]\r\nKeep=\"1\"\r\n[Profile]\r\nName=\"old\"\r\nTheme=\"dark\"\r\n");
  localProfile.profileName = "bob";
  localProfile.profileIcon = 0;
  saveUserProfile();
  const std::string text = slurp(file());
  EXPECT_NE(text.find("Keep=\"1\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("Theme=\"dark\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("Name=\"bob\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("Icon=\"0.000000\"\r\n"), std::string::npos);
  // Proves that the name was replaced in place, not written as a second Name line.
  EXPECT_EQ(text.find("old"), std::string::npos);
  initUserProfile();
  EXPECT_EQ(localProfile.profileName, "bob");
  // The e-mail was not set again after the first save, so this is the value still held in the
  // session.
  EXPECT_EQ(serverSession.email, "ann@example.org");
}

// 2.5 and 3.5 tell half-to-even from half-up rounding, which would give 3 for the first. Text that
// is no number gives icon 0.
TEST_F(AccountProfile, IconsRoundHalfToEvenAndLettersReadAsZero) {
  for (const auto& [written, icon] : std::vector<std::pair<const char*, double>>{
           {"2.5", 2}, {"3.5", 4}, {"4.4", 4}, {"abc", 0}, {"5", 5}}) {
    put(file(), std::string("[Profile]\r\nName=\"n\"\r\nIcon=\"") + written + "\"\r\n");
    initUserProfile();
    EXPECT_EQ(localProfile.profileIcon, icon) << written;
  }
}

TEST_F(AccountProfile, ANameWithQuotesOrLineBreaksReadsBackAsOneValueAndAddsNoKey) {
  // Each name tries to leave its quotes: the second, written raw, would start a new line reading
  // Icon="9".
  for (const std::string& name :
       {std::string("a\"b"), std::string("x\"\r\nIcon=\"9"), std::string("q\nEmail=\"e"),
        std::string("\"quoted\""), std::string("'single")}) {
    // Starting without a file makes the line count below depend on this save alone.
    std::filesystem::remove(file());
    localProfile.profileName = name;
    serverSession.email = "mail\r\n[Hack]";
    localProfile.profileIcon = 2;
    saveUserProfile();
    initUserProfile();
    // An icon of 2 shows that the Icon text inside the name was not read as a key.
    EXPECT_EQ(localProfile.profileIcon, 2) << name;
    EXPECT_EQ(serverSession.email.find('\n'), std::string::npos);
    // Only the start of the e-mail is checked, because its line break does not come back as it was
    // written.
    EXPECT_EQ(serverSession.email.find("mail"), 0u);
    EXPECT_EQ(localProfile.profileName.find_first_of("\r\n"), std::string::npos) << name;
    // One line per key under the one section.
    const std::string text = slurp(file());
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    // Four line ends are the section header plus Name, Email and Icon; an injected key would make
    // a fifth.
    EXPECT_EQ(lines, 4u) << text;
    EXPECT_EQ(text.find("\r\n[Hack"), std::string::npos) << "the bracket stays inside the e-mail value";
  }
  // A quote inside the name survives the round trip, since the reader goes up to the last quote of
  // the line.
  localProfile.profileName = "a\"b";
  saveUserProfile();
  initUserProfile();
  EXPECT_EQ(localProfile.profileName, "a\"b");
}

TEST(AccountFirstMenuPhase, ValidationFirstStartProfileAndWithoutAccount) {
  struct Row {
    bool validating, first;
    const char* name;
    bool withoutAccount;
    double phase;
  };
  // The rows follow the order of precedence: validation beats everything, a first start beats an
  // existing profile, and the choice to play without an account matters only when the name is
  // empty.
  for (const Row& r : std::vector<Row>{{true, true, "ann", true, 8},
                                       {true, false, "", false, 8},
                                       {false, true, "ann", true, 5},
                                       {false, true, "ann", false, 5},
                                       {false, false, "", false, 5},
                                       {false, false, "", true, 0},
                                       {false, false, "ann", false, 0},
                                       {false, false, "ann", true, 0}}) {
    editorSettings.shouldValidateEmail = r.validating;
    editorSettings.firstTime = r.first;
    localProfile.profileName = r.name;
    editorSettings.playingWithoutAccount = r.withoutAccount;
    EXPECT_EQ(firstMenuPhase(), r.phase) << r.validating << r.first << r.name << r.withoutAccount;
  }
  // No fixture resets these globals, so the test leaves them in a fixed state for those that
  // follow.
  editorSettings.shouldValidateEmail = false;
  editorSettings.firstTime = true;
  localProfile.profileName.clear();
  editorSettings.playingWithoutAccount = false;
}

TEST(AccountChecks, TheCodesOfEachForm) {
  using Opt = std::optional<std::string>;
  // A nullopt password or repeat stands for a form without that field, which differs from an empty
  // one: the empty password gives 9, the absent one gives nothing.
  struct Row {
    const char* name;
    const char* mail;
    Opt pass, repeat;
    std::vector<Value> codes;
  };
  // The rows rely on a minimum length of 8, which this test does not set itself. "seven77" has 7
  // characters and gives 8 although its repeat differs too, while "eight 88" just passes. The
  // escaped row is seven two-byte letters: 14 bytes but 7 characters, so it is too short and shows
  // that characters are counted.
  const std::vector<Row> rows{
      {"", "", "", "", {2, 6, 9}},
      {"   ", "a@b", "longenough", "longenough", {2}},
      {" ann ", "a@b", "longenough", "longenough", {}},
      {"ann", "\t", "longenough", "longenough", {}},
      {"ann", "a@b", "        ", "        ", {9}},
      {"ann", "a@b", "seven77", "other", {8}},
      {"ann", "a@b", "eight 88", "eight 88", {}},
      {"ann", "a@b", "Password1", "password1", {7}},
      {"ann", "a@b", "\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4", std::nullopt, {8}},
      {"", "", std::nullopt, std::nullopt, {2, 6}},
      {"ann", "a@b", "longenough", std::nullopt, {}},
      {"ann", "a@b", "", std::nullopt, {9}},
  };
  for (const Row& r : rows) {
    MainMenuServiceState menu;
    // Codes 0 and 10 are never produced by the check, so finding either afterwards would mean the
    // old list was not replaced.
    menu.accountErrors = Value::array({0, 10});
    const bool found = accountCheckErrors(menu, r.name, r.mail, r.pass, r.repeat);
    // The comparison covers the order of the codes as well as their presence.
    EXPECT_EQ(menu.accountErrors.elements(), r.codes)
        << r.name << "/" << r.mail << "/" << r.pass.value_or("-");
    EXPECT_EQ(found, !r.codes.empty());
  }
}

TEST(AccountChecks, TheFieldQueries) {
  struct Row {
    std::vector<Value> codes;
    bool any, name, mail, pass, repeat;
  };
  // Code 7 sets both password queries and code 8 only the first. Codes 10 and 11 belong to no
  // field, so only the general query is true for them.
  for (const Row& r : std::vector<Row>{{{}, false, false, false, false, false},
                                       {{7}, true, false, false, true, true},
                                       {{8}, true, false, false, true, false},
                                       {{3, 5}, true, true, true, false, false},
                                       {{10, 11}, true, false, false, false, false}}) {
    MainMenuServiceState menu;
    menu.accountErrors = Value::array(r.codes);
    EXPECT_EQ(accountContainsError(menu), r.any);
    EXPECT_EQ(usernameContainsError(menu), r.name);
    EXPECT_EQ(emailContainsError(menu), r.mail);
    EXPECT_EQ(passwordContainsError(menu), r.pass);
    EXPECT_EQ(repeatPasswordContainsError(menu), r.repeat);
  }
}

// Maps each key to itself in angle brackets, so an expected text shows which key was looked up,
// without any real translation file.
class AccountErrorTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    textState.strings = gm::ds_map_create();
    const char* keys[] = {
        "createAccountUsernameTaken", "createAccountUsernameTooLong",    "createAccountUsernameEmpty",
        "usernameForbidden",          "createAccountInvalidEmail",       "createAccountEmailTaken",
        "createAccountEmailEmpty",    "createAccountPasswordsDontMatch", "createAccountPasswordTooShort",
        "createAccountPasswordEmpty", "invalidUsernamePassword",         "myAccountCurrentPasswordIncorrect",
        "createAccountGeneralError"};
    for (const char* k : keys) gm::ds_map_add(textState.strings, k, std::string("<") + k + ">");
  }
  void TearDown() override {
    // Drops the hook a test may have installed, which would otherwise hand out a menu living on
    // that test's stack.
    serviceLinks = ServiceLinks{};
    gm::ds_map_destroy(textState.strings);
    textState.strings = -1;
  }
};

// At namespace scope, so the hook's lambda can return it without a capture.
MainMenuServiceState* shownMenu = nullptr;

TEST_F(AccountErrorTexts, EachCodeAndTheBlock) {
  EXPECT_EQ(accountGetErrorString(Value::array()), "");
  EXPECT_EQ(accountGetErrorString(Value::array({4})), "<createAccountInvalidEmail>");
  EXPECT_EQ(accountGetErrorString(Value::array({2, 6, 9})),
            "<createAccountUsernameEmpty>\n<createAccountEmailEmpty>\n<createAccountPasswordEmpty>");
  // A repeated code repeats its line; nothing is merged.
  EXPECT_EQ(accountGetErrorString(Value::array({6, 6})),
            "<createAccountEmailEmpty>\n<createAccountEmailEmpty>");
  // None of these equals a number from 0 to 10: 0.5 falls between two codes and "2" is a string,
  // so all get the general line.
  for (const Value& code : {Value(11), Value(-1), Value(12), Value(0.5), Value("2")})
    EXPECT_EQ(accountGetErrorLine(code), "<createAccountGeneralError>") << gm::string(code);
  EXPECT_EQ(accountGetErrorLine(0), "<createAccountUsernameTaken>");
  EXPECT_EQ(accountGetErrorLine(3), "<usernameForbidden>");

  // Code 10 by the main menu's phase; no main menu reads as the log-in line.
  EXPECT_EQ(accountGetErrorLine(10), "<invalidUsernamePassword>");
  MainMenuServiceState menu;
  shownMenu = &menu;
  serviceLinks.mainMenu = [] { return shownMenu; };
  // Phase 11 is the my-account page; its neighbour 10 shows that the match is exact.
  for (const auto& [phase, line] :
       std::vector<std::pair<double, const char*>>{{11, "<myAccountCurrentPasswordIncorrect>"},
                                                   {10, "<invalidUsernamePassword>"},
                                                   {6, "<invalidUsernamePassword>"}}) {
    menu.menuPhase = phase;
    EXPECT_EQ(accountGetErrorLine(10), line) << phase;
  }
  // With the text removed, the lookup gives the key behind two question marks, so the error still
  // shows something.
  gm::ds_map_delete(textState.strings, "createAccountEmailTaken");
  EXPECT_EQ(accountGetErrorLine(5), "??createAccountEmailTaken");
}

}  // namespace
}  // namespace morvick
