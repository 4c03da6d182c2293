// How the request object handles what comes back: transfer states, the
// silent re-login, each endpoint's answer, the end of a chunk download and
// the error mapper, on the stand-in service and on runtime events made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/builder/builder_message.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "editor/service/account_requests.h"
#include "editor/service/accounts.h"
#include "editor/service/chunk_requests.h"
#include "editor/service/request_builder.h"
#include "editor/service/request_layer.h"
#include "editor/service/service_errors.h"
#include "editor/service/service_links.h"
#include "editor/service/service_test_support.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/json.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;
using standin::Answer;
using standin::RecordedRequest;
using testsupport::Calls;
using Headers = std::vector<std::pair<std::string, std::string>>;

// What reached the menus, in order: "OK:text", "Text:text", "destroy",
// "ask", "loginBox", "enterPassword:incorrect".
std::vector<std::string> shown;
// Namespace scope is needed here: the members of ServiceLinks are plain function pointers, so the
// lambdas put into them can capture nothing and have to reach their state as globals. SetUp resets
// this record so one test's menu phase or error codes do not carry into the next.
MainMenuServiceState menuState;
// Decides what the mainMenu link returns. The link reads it at each call, so a test can open or
// close the menu at any point after SetUp. With false the service code gets nullptr, as it does
// outside the menu room.
bool menuOpen = false;

class ServiceResponsesTest : public testsupport::ServiceFixture {
 protected:
  // The base fixture goes first because service_, used further down, belongs to it. Everything
  // else set here is global state shared by all tests in the program, so each test starts from a
  // known menu, account and settings.
  void SetUp() override {
    ServiceFixture::SetUp();
    shown.clear();
    menuState = MainMenuServiceState{};
    menuOpen = false;
    canUseMenu = true;
    // The recorders write the kind of message in front of the text, so a test that compares the
    // whole vector checks which link was called, with which text and in which order.
    serviceLinks.createMenuMessageOK = [](const std::string& text) { shown.push_back("OK:" + text); };
    serviceLinks.createMenuMessageText = [](const std::string& text) { shown.push_back("Text:" + text); };
    serviceLinks.destroyMenuMessage = [] { shown.push_back("destroy"); };
    serviceLinks.askEnableAdvancedMode = [] { shown.push_back("ask"); };
    serviceLinks.mainMenu = []() -> MainMenuServiceState* { return menuOpen ? &menuState : nullptr; };
    serviceLinks.menuLoginCreateMessageBox = [] { shown.push_back("loginBox"); };
    // The callback is dropped and only the flag is kept, as "1" or "0". A test that expects
    // "enterPassword:1" therefore checks that the password is asked for as a refused one, not what
    // happens after it is typed.
    serviceLinks.createMenuMessageEnterPassword = [](const Value&, bool incorrect) {
      shown.push_back(std::string("enterPassword:") + (incorrect ? "1" : "0"));
    };
    // Keys without placeholders show as themselves.
    for (const char* key :
         {"couldNotConnectToServer", "chunkUploaded", "invalidUsernamePassword", "chunkNameForbidden",
          "chunkAlreadyInDatabase", "chunkBrowsingChunkDoesntExist", "createAccountGeneralError",
          "invalidUsernamePassword", "myAccountCurrentPasswordIncorrect", "createAccountUsernameTaken",
          "createAccountPasswordTooShort"})
      gm::ds_map_add(textState.strings, key, key);
    // These texts carry placeholders, so the expected messages show the filling in as well as the
    // choice of key. With 30 minutes this one becomes "wait 30 min".
    gm::ds_map_add(textState.strings, "chunkUploadLimitReached", "wait {minutes} min");
    // The note stands here twice on purpose: the tests expect "banned to 2031-05-04: n {note}",
    // which pins down that the first {note} is replaced and the second stays as it is.
    gm::ds_map_add(textState.strings, "userBanned", "banned to {date}: {note} {note}");
    gm::ds_map_add(textState.strings, "serverStatusCodeError", "status {code}");
    standin::Chunk chunk;
    chunk.id = "ab12ab12";
    chunk.name = "Tower";
    chunk.author = "ann";
    chunk.text = "ZRLV chunk\n";
    service_->addChunk(chunk);
    // The silent re-login takes its user name and password from these two globals. The re-login
    // test looks for exactly these values in the body of the log-in request.
    localProfile.profileName = "ann";
    serverSession.password = "secret-pw-1";
    editorSettings.playingWithoutAccount = false;
    editorSettings.canAskSwitchAdvancedMode = false;
    editorSettings.advancedMode = 0;
  }
  // Clears the links first, so that nothing run later can reach the recorders, then the account
  // globals, and leaves the base fixture for last. A token left behind would change how the next
  // test logs in, because a held token leads to the refresh address instead of the plain log-in.
  void TearDown() override {
    serviceLinks = ServiceLinks{};
    localProfile.profileName.clear();
    serverSession.password.clear();
    serverSession.accessToken.clear();
    ServiceFixture::TearDown();
  }

  void logIn() {
    apiUserLogin(localProfile.profileName, serverSession.password);
    pumpUntilIdle();
    ASSERT_FALSE(serverSession.accessToken.empty());
    service_->clearRequests();
  }

  // An HTTP report of the runtime, made here.
  static void httpEvent(double status, double id, double httpStatus, const std::string& result) {
    // The event map must outlive this function, since the event is handled later, when the caller
    // steps the runner. That is why the map is destroyed in the clean-up function handed to
    // async_queue and not here. The header map is nested with ds_map_add_map, so it goes together
    // with its parent.
    const double map = gm::ds_map_create();
    gm::ds_map_add(map, "status", status);
    gm::ds_map_add(map, "id", id);
    gm::ds_map_add(map, "http_status", httpStatus);
    gm::ds_map_add(map, "result", result);
    const double headers = gm::ds_map_create();
    gm::ds_map_add_map(map, "response_headers", headers);
    gm::async_queue(gm::Event::AsyncHttp, map, [map] { gm::ds_map_destroy(map); });
  }
  static void saveEvent(double id, bool status) {
    // Here status is a bool, unlike the number in an HTTP report: true stands for a finished save.
    // The ID has to equal the gzipID of a request object for that object to take the report.
    const double map = gm::ds_map_create();
    gm::ds_map_add(map, "id", id);
    gm::ds_map_add(map, "status", status);
    gm::async_queue(gm::Event::AsyncSaveLoad, map, [map] { gm::ds_map_destroy(map); });
  }
  // A request object waiting for its transfer, as callAPIWithArray leaves it.
  static objAPICommunicator& waiting(double endpoint, double id, const Value& callback) {
    // The instance belongs to the runtime and the reference is good only until the object ends,
    // which a matching event brings about during runner_->step(). Tests ask instance_exists
    // afterwards instead of using the reference again.
    auto& r = gm::instance_create_depth<objAPICommunicator>(0, 0, 0);
    r.endpoint = endpoint;
    r._method = "GET";
    r.callback = callback;
    r.parameterTuples = Value::array();
    r.requestID = id;
    return r;
  }
  // A request object waiting for the unpacking of its download.
  objAPICommunicator& unpacking(const std::string& name, double saveId, const Value& callback) {
    // The transfer ID is kept apart from the save ID, for example 7031 for save 31, so a save
    // report can match the object only through gzipID.
    auto& r = waiting(12, 7000 + saveId, callback);
    r.gzipID = saveId;
    r.gzipFileName = "tempchunks/" + name + ".zrlv.gz";
    r.gzipUnzippedFileName = name + ".zrlv";
    r.gzipUnzippedFilePath = "tempchunks/" + name + ".zrlv";
    r.gzipCallback = callback;
    // Both files have to be on disk before the save report comes: the unpacked one is copied to
    // its final place, and the tests check that both are gone afterwards. The text "chunk " plus
    // the name lets a test recognise the copy.
    put(data_ / r.gzipFileName, "gz");
    put(data_ / r.gzipUnzippedFilePath, "chunk " + name);
    return r;
  }
  // The caller owns the map and has to destroy it; handleAPIError only reads the headers from it.
  static double headerMap(const Headers& headers) {
    const double map = gm::ds_map_create();
    for (const auto& [k, v] : headers) gm::ds_map_add(map, k, v);
    return map;
  }
};

// --- Transfer states ----------------------------------------------------------------------------------

TEST_F(ServiceResponsesTest, TransferReportsByStatus) {
  // A report status of 1 is progress, 0 a finished transfer and -1 a lost connection. The field
  // stays says whether the request object is still there after the step, and called whether its
  // callback ran.
  struct Row {
    const char* name;
    double status, id, httpStatus;
    bool stays, called;
    std::vector<std::string> shown;
  };
  const std::vector<Row> rows = {
      {"a progress report changes nothing", 1, 900, 200, true, false, {}},
      {"another transfer's answer", 0, 901, 200, true, false, {}},
      {"199 fails", 0, 900, 199, false, false, {"OK:status 199"}},
      {"200 succeeds", 0, 900, 200, false, true, {}},
      {"299 succeeds", 0, 900, 299, false, true, {}},
      {"300 fails", 0, 900, 300, false, false, {"OK:status 300"}},
      {"no connection ends it whatever the id", -1, 901, 0, false, false, {"OK:couldNotConnectToServer"}},
  };
  // The waiting object has ID 900. Reports for 901 are ignored while the connection holds, but a
  // report of -1 ends the object even with 901. For finished transfers the rows sit on both sides
  // of the success range: 199 and 300 fail, 200 and 299 pass.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    shown.clear();
    Calls calls;
    waiting(kApiUserChunkStats, 900, calls.callback());
    // The body leaves out two of the four counts on purpose. The callback still gets four
    // arguments, 2 and 1 for chunks and likes, then undefined for dislikes and downloads.
    httpEvent(row.status, row.id, row.httpStatus, "{ \"chunks\": 2, \"likes\": 1 }");
    runner_->step();
    EXPECT_EQ(gm::instance_exists<objAPICommunicator>(), row.stays);
    EXPECT_EQ(shown, row.shown);
    ASSERT_EQ(calls.calls.size(), row.called ? 1u : 0u);
    if (row.called) {
      EXPECT_EQ(calls.calls[0], (std::vector<Value>{2, 1, Value(), Value()}));
    }
    // Rows in which the object stays would leave it waiting with ID 900, and the next row's report
    // would then reach two objects. Destroying it here keeps the rows apart.
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
  }
}

TEST_F(ServiceResponsesTest, DroppedOrOversizedAnswersEndEveryRequestWithOneBoxLeft) {
  // In this room messages appear as objMessageBox instances and not through the menu links, which
  // is why the test counts boxes and expects shown to stay empty. The room change takes effect
  // with the step that follows.
  gm::room_goto(2);
  runner_->step();
  ASSERT_EQ(gm::room(), 2);
  for (const bool oversized : {false, true}) {
    SCOPED_TRACE(oversized);
    Calls calls;
    if (oversized) {
      // The scripted body holds 4000 characters in its name alone, well over this limit, so the
      // transfer breaks off and is handled like a dropped connection instead of as a 200.
      gm::http::setMaxAnswerBytes(1000);
      service_->script("chunk/id/ab12ab12",
                       Answer::of(200, "{ \"name\": \"" + std::string(4000, 'x') + "\" }"));
    } else {
      service_->script("chunk/id/ab12ab12", Answer::dropped());
    }
    // The delay keeps the second request open while the first one fails. That failure ends both
    // requests, and although each has something to report, a single box is left at the end.
    service_->script("user/search", Answer::delayed(std::chrono::milliseconds(400)));
    apiChunkGet("ab12ab12", calls.callback());
    apiUserGet("ann", calls.callback());
    pumpUntilIdle();
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_EQ(gm::instance_number<objMessageBox>(), 1);
    auto* box = gm::instance_find<objMessageBox>(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message, "couldNotConnectToServer");
    EXPECT_TRUE(shown.empty());
    // The late answer finds nobody and shows nothing more.
    for (int i = 0; i < 30; ++i) {
      gm::http::wait(20);
      runner_->step();
    }
    EXPECT_EQ(gm::instance_number<objMessageBox>(), 1);
    EXPECT_TRUE(calls.calls.empty());
    // The limit is a global setting of the HTTP layer. Left at 1000 it would cut off longer
    // answers in later tests.
    gm::http::setMaxAnswerBytes(gm::http::kDefaultMaxAnswerBytes);
  }
}

TEST_F(ServiceResponsesTest, ADelayedAnswerAndAQuickOneReachOnlyTheirOwnCallbacks) {
  Calls slow, quick;
  // The lambda is called on the spot and only serves to build an answer with both a body and a
  // delay in one expression. With 300 ms it comes after the answer to the second request, although
  // its own request was sent first.
  service_->script("chunk/user/stats/ann", [] {
    Answer a = Answer::of(200, "{ \"chunks\": 7, \"likes\": 1, \"dislikes\": 2, \"downloads\": 3 }");
    a.delay = std::chrono::milliseconds(300);
    return a;
  }());
  apiUserChunkStats("ann", slow.callback());
  apiUserGet("ann", quick.callback());
  // Stops pumping as soon as the quick callback has run, so the next check sees the moment between
  // the two answers. Pumping until idle at this point would let both arrive and prove nothing
  // about their order.
  pumpUntil([&] { return !quick.calls.empty(); });
  EXPECT_TRUE(slow.calls.empty()) << "the quick answer came first";
  pumpUntilIdle();
  ASSERT_EQ(slow.calls.size(), 1u);
  ASSERT_EQ(quick.calls.size(), 1u);
  EXPECT_EQ(slow.calls[0], (std::vector<Value>{7, 1, 2, 3}));
  ASSERT_EQ(quick.calls[0].size(), 3u);
  EXPECT_EQ(quick.calls[0][0], Value("ann"));
}

// --- Silent re-login ------------------------------------------------------------------------------------

TEST_F(ServiceResponsesTest, SilentReloginByStatusAndToken) {
  // Six cases: each of the three statuses, once without and once with a token. All of them must
  // lead to the same three requests: the refused one, a log-in and the replay. The token only
  // decides the address of the log-in.
  for (const int status : {401, 403, 500}) {
    for (const bool tokenHeld : {false, true}) {
      SCOPED_TRACE(std::to_string(status) + (tokenHeld ? " with a token" : " without a token"));
      serverSession.accessToken.clear();
      if (tokenHeld) logIn();
      const std::string before = serverSession.accessToken;
      service_->clearRequests();
      service_->script("chunk/search", Answer::of(status));
      Calls calls;
      apiChunkList("hot", "desc", 1, 6, Value(), Value(), Value(), Value(), Value(), Value(), "a b", Value(),
                   calls.callback());
      // Taken before any pumping, while the request object is certain to exist. It is the
      // reference the tuples of the replay are compared with.
      const Value tuples = gm::instance_find<objAPICommunicator>(0)->parameterTuples;
      Value replayedTuples;
      // The object that carries the replay is gone once its callback has run, so its tuples have
      // to be picked up while pumping. The condition does this on each check and ends the wait
      // when the callback has been called.
      pumpUntil([&] {
        if (auto* r = gm::instance_find<objAPICommunicator>(0); r && r->replayed)
          replayedTuples = r->parameterTuples;
        return !calls.calls.empty();
      });
      pumpUntilIdle();
      ASSERT_EQ(calls.calls.size(), 1u);
      EXPECT_EQ(calls.calls[0].size(), 4u);
      EXPECT_EQ(replayedTuples, tuples) << "the very tuple array is sent again";
      const std::vector<RecordedRequest> r = service_->requests();
      ASSERT_EQ(r.size(), 3u);
      EXPECT_EQ(r[1].target, tokenHeld ? "/user/login/refresh" : "/user/login");
      // json_decode makes a new map that belongs to the test, hence the destroy after the two
      // lookups. The body is checked because both log-in addresses expect user name and password,
      // also when a token is held.
      const double body = gm::json_decode(r[1].body);
      EXPECT_EQ(gm::ds_map_find_value(body, "username"), Value("ann"));
      EXPECT_EQ(gm::ds_map_find_value(body, "password"), Value("secret-pw-1"));
      gm::ds_map_destroy(body);
      EXPECT_EQ(r[2].target, r[0].target);
      // The value before is either empty or the old token, so this shows that the re-login stored
      // a new one. The next check shows that the replay was sent with that new token and not with
      // the refused one.
      EXPECT_NE(serverSession.accessToken, before);
      EXPECT_EQ(r[2].header("Authorization"), "Bearer " + serverSession.accessToken);
      EXPECT_TRUE(shown.empty());
    }
  }
}

TEST_F(ServiceResponsesTest, ALogInRefusedWith401GoesToTheMapperWithoutReLogin) {
  // A 401 on another endpoint would start the silent re-login. On the log-in itself that would
  // answer a refusal with the next log-in, so it has to go straight to the error mapper: one
  // request, one message and no callback.
  service_->script("user/login", Answer::of(401, "{ \"message\": \"user.user-login-failed\" }"));
  Calls calls;
  apiUserLogin("ann", "wrong", calls.callback());
  pumpUntilIdle();
  EXPECT_EQ(service_->requests().size(), 1u);
  EXPECT_EQ(shown, std::vector<std::string>{"OK:invalidUsernamePassword"});
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_FALSE(serverSession.retryingAuthorization);
}

// A service that keeps refusing: one log-in, one replay, then the message.
TEST_F(ServiceResponsesTest, AReplayRefusedAgainIsReportedNotRetried) {
  for (const int status : {401, 403, 500, 503}) {
    SCOPED_TRACE(status);
    shown.clear();
    // Without a token the re-login uses /user/login, which the check on the second request relies
    // on. The pass before has left a token behind, so it must be cleared each time.
    serverSession.accessToken.clear();
    service_->clearRequests();
    // Two scripts for two requests: the first refuses the original call and the second refuses its
    // replay. With just one, the replay would succeed and the callback would run.
    service_->script("chunk/user/stats/ann", Answer::of(status));
    service_->script("chunk/user/stats/ann", Answer::of(status));
    Calls calls;
    apiUserChunkStats("ann", calls.callback());
    pumpUntilIdle();
    EXPECT_TRUE(calls.calls.empty());
    const std::vector<RecordedRequest> r = service_->requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].target, "/user/login");
    EXPECT_EQ(r[2].target, "/chunk/user/stats/ann");
    // The text follows the status of the refused replay: 401 and 403 speak of the password, 500
    // and 503 of the connection.
    EXPECT_EQ(shown, std::vector<std::string>{status < 500 ? "OK:invalidUsernamePassword"
                                                           : "OK:couldNotConnectToServer"});
    EXPECT_FALSE(serverSession.retryingAuthorization);
    // Both fields must be back at rest, false and -1, once the replay has failed. Otherwise the
    // next request would meet the state of a re-login that is already over.
    EXPECT_EQ(serverSession.afterRetryingAuthorizationEndpoint, -1);
  }
}

// --- Answers by endpoint -----------------------------------------------------------------------------

TEST_F(ServiceResponsesTest, CallbackArgumentsByEndpoint) {
  logIn();
  const Value u;
  // The keys stand in another order than the callback's arguments, so arguments taken by position
  // instead of by name would show. Downloads 6, likes 5 and dislikes 4, for example, must arrive
  // as 6, 5, 4, and verified true compares equal to 1.
  const std::string chunk =
      "{ \"verified\": true, \"thumbnail\": \"thumbnail/ab12ab12.png\", \"dislikes\": 4, \"likes\": 5, "
      "\"downloads\": 6, \"authorIcon\": 2, \"authorName\": \"ann\", \"difficulty\": 3, \"height\": 2, "
      "\"width\": 1, \"phase\": \"OPEN\", \"theme\": \"VADUDIVI\", \"uploadedOn\": \"2021-03-31\", "
      "\"name\": \"Tower\", \"id\": \"ab12ab12\" }";
  // The order of args is the contract with the callbacks: a field missing from the body arrives as
  // undefined in its own place and does not shift the others. The field line is the debug line the
  // answer must write, or nullptr when the row checks none.
  struct Row {
    int endpoint;
    const char* method;
    std::vector<Value> tuples;
    const char* path;
    std::string body;
    std::vector<Value> args;  // a number where a map or list arrives: checked by kind
    const char* line;
  };
  const std::vector<Row> rows = {
      {0, "POST", {apiTuple("username", "bob")}, "user/signup", "{ \"ignored\": 1 }", {}, nullptr},
      {3,
       "GET",
       {},
       "user/profile/me",
       "{ \"lastLoginTimestamp\": \"L\", \"createdOnTimestamp\": \"C\", \"contacts\": { \"web\": \"w\" }, "
       "\"administrator\": false, \"enabled\": true, \"icon\": 3, \"email\": \"e\", \"username\": \"ann\" }",
       {"ann", "e", 3, 1, 0, -1, "C", "L"},
       nullptr},
      {4,
       "PUT",
       {apiTuple("username", "ann"), apiTuple("password", u), apiTuple("email", "e"), apiTuple("icon", 3),
        apiTuple("contacts", u)},
       "user/profile/me",
       "{ \"username\": \"ann\", \"icon\": 3 }",
       {"ann", u, 3, u, u, u, u, u},
       nullptr},
      {5,
       "GET",
       {apiTuple("username", "ann")},
       "user/search",
       "{ \"contacts\": { }, \"icon\": 4, \"username\": \"ann\" }",
       {"ann", 4, -1},
       nullptr},
      {6,
       "GET",
       {apiTuple("username", "ann")},
       "chunk/user/stats/ann",
       "{ \"downloads\": 9, \"chunks\": 2 }",
       {2, u, u, 9},
       nullptr},
      {9,
       "GET",
       {apiTuple("id", "ab12ab12")},
       "chunk/id/ab12ab12",
       chunk,
       {"ab12ab12", "Tower", "2021-03-31", "VADUDIVI", "OPEN", 1, 2, 3, "ann", 2, 6, 5, 4,
        "thumbnail/ab12ab12.png", 1},
       nullptr},
      {10,
       "GET",
       {apiTuple("id", "ab12ab12")},
       "chunk/download/ab12ab12",
       "{ \"data\": 5, \"resource\": \"r\", \"id\": \"ab12ab12\", \"theme\": \"T\", \"width\": 1 }",
       {"ab12ab12", "T", u, 1, u, u, "r", 5},
       nullptr},
      {16,
       "DELETE",
       {apiTuple("chunkID", "ab12ab12")},
       "chunk/ab12ab12",
       "{ }",
       {},
       "Chunk successfully deleted"},
      {17,
       "POST",
       {apiTuple("username", "ann")},
       "user/signup/resend",
       "",
       {},
       "Successfully re-sent activation email"},
      {18,
       "POST",
       {apiTuple("username", "ann")},
       "user/reset",
       "{ }",
       {},
       "Successfully sent password reset email"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.endpoint);
    // Cleared for each row, so a line written for an earlier endpoint cannot satisfy the check of
    // a later one.
    log_.clear();
    service_->script(row.path, Answer::of(200, row.body));
    Calls calls;
    callAPIWithArray(row.endpoint, row.method, calls.callback(), Value::array(row.tuples));
    pumpUntilIdle();
    ASSERT_EQ(calls.calls.size(), 1u);
    const std::vector<Value>& got = calls.calls[0];
    ASSERT_EQ(got.size(), row.args.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      // Value(-1) in a row marks the place of a nested map. Its handle differs from run to run, so
      // the test asks only whether a number arrived.
      if (row.args[i] == Value(-1)) {
        EXPECT_TRUE(got[i].isNumber()) << "a nested map";
      } else {
        EXPECT_EQ(got[i], row.args[i]);
      }
    }
    if (row.line) {
      EXPECT_TRUE(logHas(row.line));
    }
  }
  // With no callback the lines are still written.
  log_.clear();
  callAPI(18, "POST", Value(), apiTuple("username", "ann"));
  pumpUntilIdle();
  EXPECT_TRUE(logHas("Successfully sent password reset email"));
}

TEST_F(ServiceResponsesTest, AnswersThatOnlyWriteDebugLines) {
  logIn();
  Calls calls;
  // The vote query's body as it came; a user's chunk list as one block per chunk.
  service_->script("chunk/vote/ab12ab12", Answer::of(200, "-1"));
  // The three calls are all made before the pump runs. The two chunk/user scripts are used up in
  // order: the first call for the user's chunks gets the list and the second the object.
  callAPI(kApiChunkVoteGet, "GET", calls.callback(), apiTuple("chunkID", "ab12ab12"));
  service_->script("chunk/user",
                   Answer::of(200, "[ { \"id\": \"ab12ab12\", \"name\": \"Tower\", \"likes\": 2 }, 7 ]"));
  callAPI(kApiChunksByUser, "GET", calls.callback(), apiTuple("username", "ann"));
  // Not a list at all: nothing to write, nothing breaks.
  service_->script("chunk/user", Answer::of(200, "{ \"default\": 3 }"));
  callAPI(kApiChunksByUser, "GET", calls.callback(), apiTuple("username", "ann"));
  pumpUntilIdle();
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_TRUE(logHas("Vote: -1"));
  EXPECT_TRUE(logHas("\nChunk index 0\n\nID: ab12ab12\nName: Tower\nDate: undefined"));
  EXPECT_TRUE(logHas("\nLikes: 2\nDislikes: undefined\n\n"));
  // The second element of the list is the number 7 and not a map, so it gets no block. The first
  // chunk is written in full, with undefined for each field the answer lacks.
  EXPECT_FALSE(logHas("Chunk index 1"));
}

TEST_F(ServiceResponsesTest, SearchItemsGetThumbnailKeysAndOddAnswersStillCallBack) {
  logIn();
  // Pairs of what each item holds when the callback runs. The picture's address from the answer
  // moves to thumbnailPath, and thumbnail becomes -2, also for an item that had no picture and
  // whose thumbnailPath is undefined.
  struct Row {
    const char* name;
    std::string body;
    std::vector<std::pair<Value, Value>> items;  // thumbnailPath, thumbnail
  };
  const std::vector<Row> rows = {
      {"two items, one without a picture",
       "{ \"page\": 1, \"total\": 2, \"results\": 7, \"items\": [ { \"thumbnail\": \"t/a.png\" }, { } ] }",
       {{"t/a.png", -2}, {Value(), -2}}},
      {"no items list", "{ \"page\": 1, \"total\": 2, \"results\": 7 }", {}},
      {"items that are no list", "{ \"page\": 1, \"total\": 2, \"results\": 7, \"items\": 4 }", {}},
      {"a body the decoder cannot read", "say \"hi\"", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    service_->script("chunk/search", Answer::of(200, row.body));
    std::vector<std::pair<Value, Value>> seen;
    // Three outcomes can be told apart: -5 if the callback never ran, -4 if the page count was
    // undefined, and otherwise the count itself. The unreadable body must end in -4, since the
    // callback still has to be called for it.
    double pages = -5;
    apiChunkList("hot", "desc", 1, 6, Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(),
                 gm::method(Value(), [&](Value&, std::span<Value> args) {
                   EXPECT_EQ(args.size(), 4u);
                   pages = args[1].isUndefined() ? -4 : args[1].asReal();
                   // The fourth argument must be a usable list even when the answer had none,
                   // because browsing code walks it without asking. For the three odd bodies the
                   // loop simply runs zero times.
                   const double list = args[3].asReal();
                   for (double i = 0; i < gm::ds_list_size(list); ++i) {
                     const double item = gm::ds_list_find_value(list, i).asReal();
                     seen.emplace_back(gm::ds_map_find_value(item, "thumbnailPath"),
                                       gm::ds_map_find_value(item, "thumbnail"));
                   }
                   return Value();
                 }));
    pumpUntilIdle();
    EXPECT_EQ(pages, row.body.find("total") != std::string::npos ? 2 : -4);
    EXPECT_EQ(seen, row.items);
  }
  EXPECT_TRUE(logHas("Page 1 of 2. Total results: 7"));
}

TEST_F(ServiceResponsesTest, UploadAnswerByRoomAndMode) {
  logIn();
  // The question about advanced mode appears only when asking is allowed and advanced mode is
  // still 0. In the other two rows the upload is confirmed with a plain message.
  struct Row {
    bool canAsk;
    double advanced;
    std::vector<std::string> shown;
  };
  const std::vector<Row> rows = {
      {true, 0, {"ask"}},
      {false, 0, {"OK:chunkUploaded"}},
      {true, 1, {"OK:chunkUploaded"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.canAsk) + " " + std::to_string(row.advanced));
    shown.clear();
    editorSettings.canAskSwitchAdvancedMode = row.canAsk;
    editorSettings.advancedMode = row.advanced;
    Calls calls;
    apiUploadChunk("ZRLV text", calls.callback());
    pumpUntilIdle();
    EXPECT_EQ(shown, row.shown);
    EXPECT_TRUE(calls.calls.empty()) << "an upload never calls back";
  }
  // The builder room always confirms in its own box.
  gm::room_goto(2);
  // The room change becomes real with this step. The settings below are those of the first row,
  // which brought up the question in the menu; here the same upload must give a box and leave the
  // menu links alone.
  runner_->step();
  shown.clear();
  editorSettings.canAskSwitchAdvancedMode = true;
  editorSettings.advancedMode = 0;
  apiUploadChunk("ZRLV text");
  pumpUntilIdle();
  EXPECT_TRUE(shown.empty());
  auto* box = gm::instance_find<objMessageBox>(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message, "chunkUploaded");
}

TEST_F(ServiceResponsesTest, ThumbnailAnswers) {
  // Cleared by the browser: no sprite, no callback, the file stays.
  Calls calls;
  apiThumbnailGet(service_->thumbnailUrl("ab12ab12"), "ab12ab12", calls.callback());
  // Set after the request is made but before any pumping, so the flag is there when the answer
  // arrives. The file has already been written by the transfer itself, which is why it still
  // exists although the answer is ignored.
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { r.ignoreThumbnailRequest = true; });
  pumpUntilIdle();
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_TRUE(std::filesystem::exists(data_ / "tempthumbnails" / "ab12ab12.png"));
  EXPECT_FALSE(logHas("Thumbnail stored at"));

  // An answer that names no file, and one whose file holds no picture.
  for (const char* result : {"", "tempthumbnails/zz00zz00.png"}) {
    SCOPED_TRACE(result);
    Calls none;
    // Made by hand because the result of a thumbnail transfer is a file path, and these paths lead
    // to nothing. The callback still has to run, with -1 for the sprite and the path unchanged, so
    // that whoever waits for the picture learns that there is none.
    waiting(kApiThumbnailGet, 950, none.callback());
    httpEvent(0, 950, 200, result);
    runner_->step();
    ASSERT_EQ(none.calls.size(), 1u);
    EXPECT_EQ(none.calls[0], (std::vector<Value>{-1, result}));
    EXPECT_TRUE(logHas(std::string("Thumbnail stored at ") + result));
  }
  // This file exists but cannot be loaded as a picture. The callback gets -1 as well, and the file
  // is removed, so a broken download does not stay in the folder and pass for a stored thumbnail.
  put(data_ / "tempthumbnails" / "bad00bad.png", "not a picture");
  Calls bad;
  waiting(kApiThumbnailGet, 951, bad.callback());
  httpEvent(0, 951, 200, "tempthumbnails/bad00bad.png");
  runner_->step();
  ASSERT_EQ(bad.calls.size(), 1u);
  EXPECT_EQ(bad.calls[0][0], Value(-1));
  EXPECT_FALSE(std::filesystem::exists(data_ / "tempthumbnails" / "bad00bad.png"));
}

// --- End of a chunk download ----------------------------------------------------------------------------

TEST_F(ServiceResponsesTest, AnUnpackedChunkTakesTheFirstFreeName) {
  // No folder yet: the first one makes it.
  ASSERT_FALSE(std::filesystem::exists(data_ / "downloadedchunks"));
  // The passes build on each other: each one leaves its file in place, so the next has to move on
  // by one number. The first also has to create the folder.
  for (const char* expected :
       {"downloadedchunks/Cave.zrlv", "downloadedchunks/Cave (1).zrlv", "downloadedchunks/Cave (2).zrlv"}) {
    SCOPED_TRACE(expected);
    Calls calls;
    unpacking("Cave", 31, calls.callback());
    saveEvent(31, true);
    runner_->step();
    EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
    ASSERT_EQ(calls.calls.size(), 1u);
    // The path handed to the callback is the name finally chosen, for example "Cave (1).zrlv" on
    // the second pass, not the name the download started with.
    EXPECT_EQ(calls.calls[0], (std::vector<Value>{true, expected}));
    EXPECT_EQ(slurp(data_ / expected), "chunk Cave");
    EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "Cave.zrlv.gz"));
    EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "Cave.zrlv"));
  }
  // With no callback the chunk still lands and the object ends.
  unpacking("Cave", 32, Value());
  saveEvent(32, true);
  runner_->step();
  EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
  EXPECT_TRUE(std::filesystem::exists(data_ / "downloadedchunks" / "Cave (3).zrlv"));
}

TEST_F(ServiceResponsesTest, AnUnpackingThatFailsWritesNothing) {
  // A failed save; a copy that fails (a full disk) reports failure too and
  // leaves no temporaries behind.
  for (const bool saveFails : {true, false}) {
    SCOPED_TRACE(saveFails);
    Calls calls;
    unpacking("Cave", 41, calls.callback());
    // ID 42 does not match the object's gzipID 41, so the object must stay and its callback must
    // not run yet.
    saveEvent(42, true);  // another operation's report
    runner_->step();
    EXPECT_TRUE(gm::instance_exists<objAPICommunicator>());
    EXPECT_TRUE(calls.calls.empty());
    // Switched on only after unpacking has written its two files, because those writes would
    // otherwise be hit themselves. It is switched off right after the step, before the checks, so
    // that a failing ASSERT cannot leave it on for later tests.
    if (!saveFails) gm::simulateWriteFailureAfter(2);
    saveEvent(41, !saveFails);
    runner_->step();
    gm::simulateWriteFailureAfter(std::nullopt);
    EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0], (std::vector<Value>{false, ""}));
    EXPECT_FALSE(std::filesystem::exists(data_ / "downloadedchunks" / "Cave.zrlv"));
    // The temporaries are checked only when the save succeeded and the copy failed. For the failed
    // save the test makes no statement about them.
    if (!saveFails) {
      EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "Cave.zrlv.gz"));
      EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "Cave.zrlv"));
    }
  }
}

TEST_F(ServiceResponsesTest, AConnectionFailureOfAnotherRequestEndsTheWaitingDownload) {
  Calls download, other;
  unpacking("Cave", 51, download.callback());
  service_->script("chunk/user/stats/ann", Answer::dropped());
  apiUserChunkStats("ann", other.callback());
  pumpUntilIdle();
  // Two objects end and each reports for itself: the request whose connection dropped and the
  // download that was only waiting for its unpacking.
  EXPECT_EQ(shown, (std::vector<std::string>{"OK:couldNotConnectToServer", "OK:couldNotConnectToServer"}));
  // The unpacking can still finish after its object is gone. The report must then find nobody: no
  // callback and not even the folder for downloaded chunks.
  saveEvent(51, true);
  runner_->step();
  EXPECT_TRUE(download.calls.empty());
  EXPECT_TRUE(other.calls.empty());
  EXPECT_FALSE(std::filesystem::exists(data_ / "downloadedchunks"));
}

// --- The error mapper ------------------------------------------------------------------------------------

TEST_F(ServiceResponsesTest, ErrorMapperTable) {
  constexpr double none = -1;  // no main menu: the builder room or the editor's start
  const std::string html = "<html><body class=\"error\">Bad gateway</body></html>";
  // One call of the mapper: the menu page it happens on, the failed request, the answer, and then
  // what may have changed. The mapper works through its steps in order, so many rows also carry
  // the signs of a later step, such as a ban header, to show that the earlier one wins.
  struct Row {
    const char* name;
    // Compared with the menu_phase values: 6 is creating an account, 7 validating the e-mail, 10
    // the log-in, 11 the account page and 12 the browser. 0 is an open menu on none of these
    // pages.
    double phase;
    double endpoint, status;
    std::string body;
    Headers headers;
    std::vector<std::string> shown;
    // No value means the list must be left alone. That differs from an empty vector, which means
    // the list was replaced by an empty one, as happens for a validation error with empty
    // arguments.
    std::optional<std::vector<Value>> errors = std::nullopt;  // accountErrors afterwards
    // Sets the state before the call and also decides the expected canUseMenu afterwards: the menu
    // stays blocked only in the row where the password is asked for again.
    bool enterPassword = false;
    bool findingId = true;  // chunkBrowsingFindingID afterwards
  };
  // Takes the arguments as raw JSON text, not as a list, so that a row can also pass something
  // that is no list at all, such as a plain string.
  const auto validation = [](const std::string& args) {
    return "{ \"message\": \"validation-error\", \"arguments\": " + args + " }";
  };
  // Three rules are easy to miss here. Validation codes come out in ascending order with
  // duplicates kept, and an unknown key counts as 11. The end of a ban is cut to its first ten
  // characters, so "2031-05-04T10:00:00Z" becomes "2031-05-04" and a shorter text stays whole. An
  // empty X-Ban header still means a ban, since its presence counts and not its value.
  const std::vector<Row> rows = {
      // Step 1: the account pages.
      {"two keys sorted",
       6,
       0,
       400,
       validation("[ \"user.signup.password.too-short\", \"user.signup.email.invalid\" ]"),
       {},
       {},
       std::vector<Value>{4, 8}},
      {"equal codes kept",
       6,
       0,
       400,
       validation("[ \"user.signup.email.missing\", \"user.signup.email.blank\" ]"),
       {},
       {},
       std::vector<Value>{6, 6}},
      {"a key the map lacks",
       6,
       0,
       400,
       validation("[ \"no.such.key\", \"user.signup.username.blank\" ]"),
       {},
       {},
       std::vector<Value>{2, 11}},
      {"empty arguments", 11, 4, 400, validation("[ ]"), {}, {}, std::vector<Value>{}},
      {"no arguments", 6, 0, 400, "{ \"message\": \"validation-error\" }", {}, {}, std::vector<Value>{11}},
      {"arguments no list", 6, 0, 400, validation("\"x\""), {}, {}, std::vector<Value>{11}},
      {"a 502 page in the log-in", 10, 1, 502, html, {}, {"destroy", "loginBox"}, std::vector<Value>{11}},
      {"log-in refused",
       10,
       1,
       401,
       "{ \"message\": \"user.user-login-failed\" }",
       {},
       {"destroy", "loginBox"},
       std::vector<Value>{10}},
      {"case counts", 6, 0, 400, "{ \"message\": \"Validation-Error\" }", {}, {}, std::vector<Value>{11}},
      {"name taken",
       6,
       0,
       409,
       "{ \"message\": \"user.user-already-exists\" }",
       {},
       {},
       std::vector<Value>{0}},
      {"name forbidden",
       6,
       0,
       400,
       "{ \"message\": \"user.user-name-forbidden\" }",
       {},
       {},
       std::vector<Value>{3}},
      {"e-mail taken",
       11,
       4,
       409,
       "{ \"message\": \"user.email-already-exists\" }",
       {},
       {},
       std::vector<Value>{5}},
      {"account pages show no ban or status", 6, 0, 500, "{ }", {{"X-Ban", "1"}}, {}, std::vector<Value>{11}},
      // Step 2: the e-mail validation page stays silent.
      {"validation page", 7, 1, 500, html, {{"X-Ban", ""}}, {}, std::vector<Value>{9}},
      // Step 3: the password is asked for again.
      {"enter-password open", 0, 8, 404, "{ }", {}, {"destroy", "enterPassword:1"}, std::nullopt, true},
      // Step 4: the browser's chunk ID.
      {"unknown chunk ID",
       12,
       9,
       404,
       "{ \"message\": \"chunk.invalid-chunk-id\" }",
       {},
       {"OK:chunkBrowsingChunkDoesntExist"},
       std::nullopt,
       false,
       false},
      {"browser, another code", 12, 9, 404, "{ \"message\": \"chunk.other\" }", {}, {"OK:status 404"}},
      {"no menu: no special chunk ID",
       none,
       9,
       404,
       "{ \"message\": \"chunk.invalid-chunk-id\" }",
       {},
       {"OK:status 404"}},
      // Step 5: the upload's refusals, always menu messages.
      {"upload limit 30",
       none,
       7,
       429,
       "{ \"message\": \"chunk.upload-limit\", \"arguments\": [ 30 ] }",
       {},
       {"OK:wait 30 min"}},
      {"upload limit 2.5",
       0,
       7,
       429,
       "{ \"message\": \"chunk.upload-limit\", \"arguments\": [ 2.5 ] }",
       {},
       {"OK:wait 2.50 min"}},
      {"upload limit text",
       0,
       7,
       429,
       "{ \"message\": \"chunk.upload-limit\", \"arguments\": [ \"15\" ] }",
       {},
       {"OK:wait 15 min"}},
      {"upload limit without arguments",
       0,
       7,
       429,
       "{ \"message\": \"chunk.upload-limit\" }",
       {},
       {"OK:status 429"}},
      {"upload limit, empty arguments",
       0,
       7,
       429,
       "{ \"message\": \"chunk.upload-limit\", \"arguments\": [ ] }",
       {},
       {"OK:status 429"}},
      {"name forbidden",
       0,
       7,
       400,
       "{ \"message\": \"chunk.chunk-name-forbidden\" }",
       {{"X-Ban", "1"}},
       {"OK:chunkNameForbidden"}},
      {"already there",
       0,
       7,
       409,
       "{ \"message\": \"chunk.chunk-hash-already-exists\" }",
       {},
       {"OK:chunkAlreadyInDatabase"}},
      // An upload refusal step 5 does not know goes on, so the upload's
      // waiting note is always replaced by a message with a button.
      {"upload, unknown code, banned",
       0,
       7,
       500,
       "{ \"message\": \"chunk.other\" }",
       {{"X-Ban", "1"}, {"X-Ban-Until", "2031-05-04"}, {"X-Ban-Note", "n"}},
       {"OK:banned to 2031-05-04: n {note}"}},
      {"upload, unknown code, 500",
       0,
       7,
       500,
       "{ \"message\": \"chunk.other\" }",
       {},
       {"OK:couldNotConnectToServer"}},
      {"upload, 502 page", 0, 7, 502, html, {}, {"OK:couldNotConnectToServer"}},
      {"upload, 413 page", 0, 7, 413, html, {}, {"OK:status 413"}},
      {"upload, empty body", 0, 7, 400, "", {}, {"OK:status 400"}},
      {"upload, plain text", 0, 7, 429, "slow down", {}, {"OK:status 429"}},
      // Step 6: a missing thumbnail is silent, other thumbnail failures are not.
      {"thumbnail 404", none, 15, 404, "", {}, {}},
      {"thumbnail 500", none, 15, 500, "", {}, {"OK:couldNotConnectToServer"}},
      // Step 7: bans.
      {"ban over 401",
       0,
       6,
       401,
       "{ }",
       {{"X-Ban", "1"}, {"X-Ban-Until", "2031-05-04T10:00:00Z"}, {"X-Ban-Note", "see {date}"}},
       {"OK:banned to 2031-05-04: see {date} {note}"}},
      {"short end, empty mark",
       none,
       6,
       404,
       "{ }",
       {{"X-Ban", ""}, {"X-Ban-Until", "20310504"}, {"X-Ban-Note", "n"}},
       {"OK:banned to 20310504: n {note}"}},
      {"ban without end or note", none, 6, 404, "{ }", {{"X-Ban", "1"}}, {"OK:banned to :  {note}"}},
      // Step 8: statuses.
      {"401", none, 6, 401, "{ }", {}, {"OK:invalidUsernamePassword"}},
      {"403", none, 6, 403, "{ }", {}, {"OK:invalidUsernamePassword"}},
      {"500", none, 6, 500, "{ }", {}, {"OK:couldNotConnectToServer"}},
      {"499", none, 6, 499, "{ }", {}, {"OK:status 499"}},
      {"404", 0, 6, 404, "{ }", {}, {"OK:status 404"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    shown.clear();
    menuOpen = row.phase != none;
    menuState = MainMenuServiceState{};
    menuState.menuPhase = row.phase;
    // A list with 9 in it makes an untouched list recognisable, where an empty one could not be
    // told from a list the mapper had just emptied.
    menuState.accountErrors = Value::array({9});
    menuState.drawingMessageEnterPassword = row.enterPassword;
    // Starts as true in each row, so that a false afterwards can only come from the mapper. That
    // happens for the unknown chunk ID in the browser and must not happen anywhere else.
    menuState.chunkBrowsingFindingID = true;
    canUseMenu = true;
    const double headers = headerMap(row.headers);
    // Counted after the header map is made, so the difference shows just the maps the mapper
    // created and did not release. This also covers bodies that cannot be used, such as HTML pages
    // and empty text.
    const std::size_t maps = gm::liveMapCount();
    handleAPIError(row.status, row.body, headers, row.endpoint);
    EXPECT_EQ(gm::liveMapCount(), maps) << "the decoded body is released";
    gm::ds_map_destroy(headers);
    EXPECT_EQ(shown, row.shown);
    if (row.errors) {
      EXPECT_EQ(menuState.accountErrors.elements(), *row.errors);
    } else {
      EXPECT_EQ(menuState.accountErrors.elements(), std::vector<Value>{9}) << "left alone";
    }
    EXPECT_EQ(menuState.chunkBrowsingFindingID, row.findingId);
    EXPECT_EQ(canUseMenu, !row.enterPassword);
  }
}

TEST_F(ServiceResponsesTest, InTheBuilderRoomMessagesUseTheBuilderBoxButUploadRefusalsDoNot) {
  gm::room_goto(2);
  runner_->step();
  // An older box is put up first, so that the count of one afterwards shows the new message
  // replacing it and not standing beside it.
  drawMessage(1, "earlier box");
  const double headers = headerMap({});
  // The ASSERT below can leave the test early. Destroying the map at the end of the scope covers
  // that way out too.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::ds_map_destroy(headers); });
  // The code for an unknown chunk ID has its own text only on the browser page of the main menu.
  // No menu is open here, so the message falls back to the plain status.
  handleAPIError(404, "{ \"message\": \"chunk.invalid-chunk-id\" }", headers, 9);
  EXPECT_EQ(gm::instance_number<objMessageBox>(), 1);
  ASSERT_NE(gm::instance_find<objMessageBox>(0), nullptr);
  EXPECT_EQ(gm::instance_find<objMessageBox>(0)->message, "status 404");
  EXPECT_TRUE(shown.empty());
  // Same room, but the upload's refusals go through the menu links wherever the upload was
  // started, so this message lands in shown and not in a box.
  handleAPIError(429, "{ \"message\": \"chunk.upload-limit\", \"arguments\": [ 30 ] }", headers, 7);
  EXPECT_EQ(shown, std::vector<std::string>{"OK:wait 30 min"});
}

// The decoding step 5 relies on, and what each outcome shows for an upload.
TEST_F(ServiceResponsesTest, UploadRefusalBodiesAsTheDecoderReadsThem) {
  const std::string code = "\"message\": \"chunk.chunk-name-forbidden\"";
  // Each body is checked twice, first against the decoder alone and then through the mapper. If
  // the decoder's behaviour changes, the first check fails and names the cause; without it only a
  // wrong message would show.
  struct Row {
    const char* name;
    std::string body;
    const char* decoded;  // the decoder's outcome: "object", "default text", "default list" or "fails"
    const char* shown;
  };
  // Only a body that decodes to an object with a message key reaches the special text. A string or
  // an array is kept under the key "default" and so has no code, even when the code's text is
  // inside it. An unquoted key makes the whole body a string, while an unclosed quote or a
  // trailing comma in an array makes decoding fail. All of these end at the status text.
  const std::vector<Row> rows = {
      {"byte-order mark", "\xEF\xBB\xBF{ " + code + " }", "object", "OK:chunkNameForbidden"},
      {"white space around", "  \n{ " + code + " }\t ", "object", "OK:chunkNameForbidden"},
      {"invalid object read as a string", "{ message: chunk.chunk-name-forbidden }", "default text",
       "OK:status 400"},
      {"an array", "[ \"chunk.chunk-name-forbidden\" ]", "default list", "OK:status 400"},
      {"plain text", "chunk.chunk-name-forbidden", "default text", "OK:status 400"},
      {"empty", "", "default text", "OK:status 400"},
      {"a stray quote", "{ \"message\": \"chunk.chunk-name-forbidden }", "fails", "OK:status 400"},
      {"an invalid array", "[ \"a\", ]", "fails", "OK:status 400"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double map = gm::json_decode(row.body);
    std::string decoded = "fails";
    // A negative handle means that nothing was decoded, so there is nothing to look into and
    // nothing to destroy; decoded then keeps its starting value "fails".
    if (map >= 0) {
      if (gm::ds_map_exists(map, "message")) {
        decoded = "object";
      } else if (gm::ds_map_is_list(map, "default")) {
        decoded = "default list";
      } else if (gm::ds_map_find_value(map, "default").isString()) {
        decoded = "default text";
      }
      gm::ds_map_destroy(map);
    }
    EXPECT_EQ(decoded, row.decoded);
    shown.clear();
    const double headers = headerMap({});
    handleAPIError(400, row.body, headers, kApiChunkUpload);
    gm::ds_map_destroy(headers);
    EXPECT_EQ(shown, std::vector<std::string>{row.shown});
  }
}

TEST_F(ServiceResponsesTest, AccountErrorLines) {
  menuOpen = true;
  // Code 10 has two texts, chosen by the page: on the log-in page the name or password is wrong,
  // on the account page it is the current password. Without a menu the log-in text is used, as the
  // check after closing it shows.
  menuState.menuPhase = 10;
  EXPECT_EQ(accountGetErrorLine(10), "invalidUsernamePassword");
  menuState.menuPhase = 11;
  EXPECT_EQ(accountGetErrorLine(10), "myAccountCurrentPasswordIncorrect");
  menuOpen = false;
  EXPECT_EQ(accountGetErrorLine(10), "invalidUsernamePassword");
  EXPECT_EQ(accountGetErrorLine(0), "createAccountUsernameTaken");
  EXPECT_EQ(accountGetErrorLine(8), "createAccountPasswordTooShort");
  // Anything that is not a known code gets the general text. The string "0" is among them because
  // it must not be taken for the number 0, which stands for a user name already taken.
  for (const Value& other : {Value(11), Value(12), Value(-1), Value(2.5), Value("0")})
    EXPECT_EQ(accountGetErrorLine(other), "createAccountGeneralError");
  // The lines are joined with line breaks between them and none at the end, in the order of the
  // codes. An empty list gives an empty text.
  EXPECT_EQ(accountGetErrorString(Value::array({0, 8, 11})),
            "createAccountUsernameTaken\ncreateAccountPasswordTooShort\ncreateAccountGeneralError");
  EXPECT_EQ(accountGetErrorString(Value::array()), "");
}

// Through the stand-in: a refused log-in on the log-in page.
TEST_F(ServiceResponsesTest, ALogInPageRefusalFillsTheAccountErrors) {
  // The open menu on the log-in page is what sends the refusal to the account errors. With the
  // menu closed the same 502 would come up as a message of its own.
  menuOpen = true;
  menuState.menuPhase = 10;
  // The quotes in the page keep the decoder from reading it as a plain string, so this also runs
  // the path where decoding fails. With no code to go by, the error becomes the general one, 11.
  service_->script("user/login", Answer::of(502, "<html><p class=\"x\">down</p></html>", "text/html"));
  apiUserLogin("ann", "secret-pw-1");
  pumpUntilIdle();
  EXPECT_EQ(menuState.accountErrors.elements(), std::vector<Value>{11});
  // The order matters: the waiting message is closed before the log-in page's box is built again.
  // The other way round, the close would hit the new box with the error lines.
  EXPECT_EQ(shown, (std::vector<std::string>{"destroy", "loginBox"}));
  EXPECT_EQ(service_->requests().size(), 1u) << "a log-in is never retried";
}

}  // namespace
}  // namespace morvick
