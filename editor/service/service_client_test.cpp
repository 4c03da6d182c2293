// The service client against the stand-in service: what each endpoint
// sends, the search query, the chunk download, requests that are never
// sent, failed transfers and the debug output of a whole session.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/builder/builder_message.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "editor/service/account_requests.h"
#include "editor/service/chunk_requests.h"
#include "editor/service/request_builder.h"
#include "editor/service/request_layer.h"
#include "editor/service/service_links.h"
#include "editor/service/service_test_support.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/zlib_extension.h"
#include "platform/testing/peak_memory.h"
#include "platform/testing/png_fixtures.h"

namespace morvick {
namespace {

using gm::Value;
using standin::Answer;
using standin::RecordedRequest;
using testsupport::Calls;

// What the two message hooks of the fixture received, in order. The prefix tells the hooks apart:
// "OK:" for createMenuMessageOK, "Text:" for createMenuMessageText. SetUp empties it once per
// test, so a test that compares the whole list in a loop clears it on each pass.
std::vector<std::string> shownMessages;

// Counts exact matches, so the message must be given with its "OK:" or "Text:" prefix.
std::size_t shownCount(const std::string& message) {
  return static_cast<std::size_t>(std::count(shownMessages.begin(), shownMessages.end(), message));
}

// Adds to the base fixture what these tests share: recorded menu messages, a few texts, one chunk
// on the service and the profile name "ann". Tests queue calls, then pump until the transfers have
// ended, and look at three places: the requests the service recorded, the arguments the callbacks
// received, and the messages or log lines.
class ServiceClientTest : public testsupport::ServiceFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the lines below already use service_ and the text
    // map.
    ServiceFixture::SetUp();
    shownMessages.clear();
    serviceLinks.createMenuMessageOK = [](const std::string& text) { shownMessages.push_back("OK:" + text); };
    serviceLinks.createMenuMessageText = [](const std::string& text) {
      shownMessages.push_back("Text:" + text);
    };
    // Short made-up texts let the tests compare whole messages. The braces mark places filled in
    // at run time: "Status {code}" becomes "Status 404" when a download is not found.
    gm::ds_map_add(textState.strings, "couldNotConnectToServer", "No connection");
    gm::ds_map_add(textState.strings, "chunkDoesntExist", "No such chunk");
    gm::ds_map_add(textState.strings, "chunkUploaded", "Uploaded!");
    gm::ds_map_add(textState.strings, "userBanned", "Banned until {date}. {note}");
    gm::ds_map_add(textState.strings, "invalidUsernamePassword", "Wrong name or password");
    gm::ds_map_add(textState.strings, "serverStatusCodeError", "Status {code}");
    standin::Chunk chunk;
    // The tests build names from this id, such as "/thumbnail/ab12ab12.png" and
    // "tempchunks/ab12ab12.zrlv.gz". It has eight characters, and the download tests show shorter
    // and longer names being turned down before a request is sent.
    chunk.id = "ab12ab12";
    chunk.name = "Tower";
    chunk.author = "ann";
    chunk.text = "ZRLV chunk text\nline two\n";
    service_->addChunk(chunk);
    localProfile.profileName = "ann";
    // With this flag on, the chunk search goes out without an Authorization header, so the tests
    // start with it off.
    editorSettings.playingWithoutAccount = false;
    editorSettings.canAskSwitchAdvancedMode = false;
  }
  void TearDown() override {
    // The links are global. Putting back an empty set keeps later tests from writing into
    // shownMessages through these hooks.
    serviceLinks = ServiceLinks{};
    localProfile.profileName.clear();
    ServiceFixture::TearDown();
  }

  // Logs in as ann, so that requests carry a token the stand-in accepts.
  void logIn() {
    // Note that a failed ASSERT in this helper leaves only the helper: the calling test still goes
    // on, then without a token.
    serverSession.password = "secret-pw-1";
    apiUserLogin(localProfile.profileName, serverSession.password);
    pumpUntilIdle();
    ASSERT_FALSE(serverSession.accessToken.empty());
    // Forgets the log-in itself, so that a test's request counts and indexes start with its own
    // first call.
    service_->clearRequests();
  }
  // The one request that the call sends.
  RecordedRequest sent(const std::function<void()>& call) {
    // Clearing first ties the count below to this call alone, whatever the test sent before.
    service_->clearRequests();
    call();
    pumpUntilIdle();
    const std::vector<RecordedRequest> r = service_->requests();
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. When nothing was
    // sent, an empty record is returned, so the caller's comparisons fail instead of reading the
    // front of an empty vector.
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? RecordedRequest{} : r.front();
  }
  // Reads one member of a JSON request body. A nested object is only a map number that belongs to
  // the decoded map, so it is turned back into JSON text before that map is destroyed. Contacts
  // with one entry thus come back as text like { "web": "w.example.org" }.
  static Value body(const RecordedRequest& r, const char* key) {
    const double map = gm::json_decode(r.body);
    Value v = gm::ds_map_find_value(map, key);
    if (gm::ds_map_is_map(map, key)) v = gm::json_encode(v.asReal());
    gm::ds_map_destroy(map);
    return v;
  }
};

// Sends one request per row through callAPIWithArray and compares what the service received. After
// the table come the cases that do not fit it: nested contacts, the search with and without an
// account, and the thumbnail address.
TEST_F(ServiceClientTest, EveryEndpointSendsItsMethodPathHeadersAndBody) {
  logIn();
  // The tuples are the parameters in the order given, target is the path with its query as it
  // arrives, and token says whether a bearer header must be present or entirely absent.
  struct Row {
    int endpoint;
    const char* method;
    std::vector<Value> tuples;
    const char* target;
    bool token;
  };
  // A parameter with this value is not left out of a JSON body: row 4 expects "password" and
  // "contacts" to arrive as null.
  const Value undefined;
  // The rows share one service and run in order. The delete in row 16 names an id other than
  // ab12ab12, so the chunk stays for the requests after the table. Number 12, the chunk download,
  // is missing here because callAPI sends nothing for it.
  const std::vector<Row> rows = {
      {0,
       "POST",
       {apiTuple("username", "bob"), apiTuple("password", "pw"), apiTuple("email", "b@x"),
        apiTuple("icon", 2)},
       "/user/signup",
       false},
      {1, "POST", {apiTuple("username", "ann"), apiTuple("password", "secret-pw-1")}, "/user/login", false},
      {2,
       "POST",
       {apiTuple("username", "ann"), apiTuple("password", "secret-pw-1")},
       "/user/login/refresh",
       false},
      {3, "GET", {}, "/user/profile/me", true},
      {4,
       "PUT",
       {apiTuple("username", "ann"), apiTuple("password", undefined), apiTuple("email", "a@x"),
        apiTuple("icon", 1), apiTuple("contacts", undefined)},
       "/user/profile/me",
       true},
      {5, "GET", {apiTuple("username", "a b")}, "/user/search?username=a%20b", false},
      {6, "GET", {apiTuple("username", "a b")}, "/chunk/user/stats/a%20b", false},
      {7, "POST", {apiTuple("contents", "ZRLV raw {text}")}, "/chunk/upload", true},
      {8, "GET", {apiTuple("page", 2), apiTuple("search", "a b")}, "/chunk/search?page=2&search=a%20b", true},
      {9, "GET", {apiTuple("id", "ab12ab12")}, "/chunk/id/ab12ab12", false},
      {10, "GET", {apiTuple("id", "ab12ab12")}, "/chunk/download/ab12ab12", true},
      {11, "GET", {apiTuple("username", "ann")}, "/chunk/user?username=ann", false},
      {13, "POST", {apiTuple("chunkID", "ab12ab12"), apiTuple("vote", 1)}, "/chunk/vote/ab12ab12", true},
      {14, "GET", {apiTuple("chunkID", "ab12ab12")}, "/chunk/vote/ab12ab12", true},
      {16, "DELETE", {apiTuple("chunkID", "zz99zz99")}, "/chunk/zz99zz99", true},
      {17,
       "POST",
       {apiTuple("username", "ann"), apiTuple("username", "second")},
       "/user/signup/resend",
       false},
      {18, "POST", {apiTuple("username", "ann")}, "/user/reset", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.endpoint);
    const std::string bearer = "Bearer " + serverSession.accessToken;  // the log-in rows renew it
    const RecordedRequest r =
        sent([&] { callAPIWithArray(row.endpoint, row.method, Value(), Value::array(row.tuples)); });
    EXPECT_EQ(r.method, row.method);
    EXPECT_EQ(r.target, row.target);
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    if (row.token) {
      EXPECT_EQ(r.header("Authorization"), bearer);
    } else {
      EXPECT_EQ(r.header("Authorization"), std::nullopt);
    }
    // Where a parameter ends up depends on the endpoint. The GET and DELETE rows put theirs into
    // the path or query and must have an empty body, which the default case checks. Row 7 sends
    // its text as it is, without JSON around it, and row 13 sends chunkID both in the path and in
    // the body. Rows 1, 2 and 18 do have a body, but it is not compared here.
    switch (row.endpoint) {
      case 0:
        EXPECT_EQ(body(r, "icon"), Value(2));
        EXPECT_EQ(body(r, "email"), Value("b@x"));
        break;
      case 4:
        EXPECT_NE(r.body.find("\"password\": null"), std::string::npos) << r.body;
        EXPECT_NE(r.body.find("\"contacts\": null"), std::string::npos) << r.body;
        break;
      case 7: EXPECT_EQ(r.body, "ZRLV raw {text}"); break;
      case 13:
        EXPECT_EQ(body(r, "chunkID"), Value("ab12ab12"));
        EXPECT_EQ(body(r, "vote"), Value(1));
        break;
      case 17: EXPECT_EQ(body(r, "username"), Value("ann")) << "the first tuple of a key wins"; break;
      case 1:
      case 2:
      case 18: break;
      default: EXPECT_EQ(r.body, "");
    }
  }

  // A contacts map goes nested, and belongs to the request.
  const double contacts =
      dsMapCreateKeys({Value::array({"discord", "ann#1"}), Value::array({"site", "a.org"})});
  // The map number in contacts must arrive as a JSON object with its entries, not as a number.
  const RecordedRequest p = sent([&] { apiUpdateMyProfile("ann", "new-pw-2", "a@x", 1, contacts); });
  const double decoded = gm::json_decode(p.body);
  ASSERT_TRUE(gm::ds_map_is_map(decoded, "contacts"));
  EXPECT_EQ(gm::ds_map_find_value(gm::ds_map_find_value(decoded, "contacts").asReal(), "site"),
            Value("a.org"));
  gm::ds_map_destroy(decoded);

  // The search without an account carries no token; an empty token still sends "Bearer ".
  editorSettings.playingWithoutAccount = true;
  EXPECT_EQ(sent([] { callAPI(8, "GET", Value()); }).header("Authorization"), std::nullopt);
  editorSettings.playingWithoutAccount = false;
  serverSession.accessToken.clear();
  // The scripted answer spares the empty token the service's own check. A 401 would start a new
  // log-in, and sent() would then count more than one request.
  service_->script("chunk/search", Answer{});
  // (The stand-in's parser drops the blank at the end of the value.)
  EXPECT_EQ(sent([] { callAPI(8, "GET", Value()); }).header("Authorization"), "Bearer");

  // The thumbnail comes from its own address, without the token.
  const RecordedRequest t = sent([&] { apiThumbnailGet(service_->thumbnailUrl("ab12ab12"), "ab12ab12"); });
  EXPECT_EQ(t.target, "/thumbnail/ab12ab12.png");
  EXPECT_EQ(t.header("Authorization"), std::nullopt);
}

// An unknown endpoint number still creates a request object, which then has to remove itself
// within one step, without a request, a callback or a message. The number 3.5 shows that a
// fraction is not cut down to endpoint 3.
TEST_F(ServiceClientTest, NothingIsSentForEndpointsWithoutARow) {
  Calls calls;
  for (double endpoint : {12.0, 19.0, -1.0, 3.5}) {
    SCOPED_TRACE(endpoint);
    callAPI(endpoint, "GET", calls.callback(), apiTuple("id", "ab12ab12"));
    auto* request = gm::instance_find<objAPICommunicator>(0);
    ASSERT_NE(request, nullptr);
    // The value -4 marks a request that was never started. It differs from the -1 of a refused
    // service address, which ends with the connection message, while this one ends silently.
    EXPECT_EQ(request->requestID, -4);
    EXPECT_EQ(request->parameterTuples.arrayLength(), 1u);
    runner_->step();
    EXPECT_FALSE(gm::instance_exists<objAPICommunicator>()) << "ended within the step";
  }
  // A thumbnail without an id is not fetched either, but its callback does hear -1, so the code
  // waiting for the picture gets an answer.
  apiThumbnailGet(service_->thumbnailUrl("ab12ab12"), Value(), calls.callback());
  runner_->step();
  EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
  EXPECT_TRUE(service_->requests().empty());
  ASSERT_EQ(calls.calls.size(), 1u) << "only the thumbnail hears of it";
  EXPECT_EQ(calls.calls[0][0], Value(-1));
  EXPECT_TRUE(shownMessages.empty());
}

// Checks how apiChunkList turns its filters into a query: undefined filters are left out, and
// without a single filter even the "?" is missing.
TEST_F(ServiceClientTest, SearchQuery) {
  const Value u;
  struct Case {
    // By position, as the targets below show: 0 orderby, 1 orderdir, 2 page, 3 size, 4 theme, 5
    // phase, 6 difficulty, 7 verified, 10 search and 11 username. Positions 8 and 9 stay undefined
    // in these rows.
    std::vector<Value> filters;  // the twelve filters
    const char* target;
  };
  // Numbers are rounded, a half going to the even neighbour: page 2.6 becomes 3 and size 2.5
  // becomes 2. The verified filter comes out as 0 or 1 whether it is given as "true", "FALSE", 0.7
  // or " 2 ". In text, "a b&c" becomes "a%20b%26c", since a bare "&" would start another
  // parameter.
  const std::vector<Case> cases = {
      {{"hot", "desc", 2, 6, u, u, u, u, u, u, u, u},
       "/chunk/search?orderby=hot&orderdir=desc&page=2&size=6"},
      {{u, u, u, u, u, u, u, u, u, u, u, u}, "/chunk/search"},
      {{u, u, 1, 6, u, u, u, u, u, u, u, u}, "/chunk/search?page=1&size=6"},
      {{u, u, 2.6, 2.5, u, u, 1, u, u, u, u, u}, "/chunk/search?page=3&size=2&difficulty=1"},
      {{u, u, u, u, u, u, u, "true", u, u, u, u}, "/chunk/search?verified=1"},
      {{u, u, u, u, u, u, u, "FALSE", u, u, u, u}, "/chunk/search?verified=0"},
      {{u, u, u, u, u, u, u, 0.7, u, u, u, u}, "/chunk/search?verified=1"},
      {{u, u, u, u, u, u, u, " 2 ", u, u, u, u}, "/chunk/search?verified=1"},
      {{u, u, u, u, "t1", "p2", u, u, u, u, "a b&c", "ann"},
       "/chunk/search?theme=t1&phase=p2&search=a%20b%26c&username=ann"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const auto& f = c.filters;
    const RecordedRequest r =
        sent([&] { apiChunkList(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11]); });
    EXPECT_EQ(r.target, c.target);
  }
  EXPECT_TRUE(logHas(service_->baseUrl() + "chunk/search?verified=1"));
}

// Before the callback runs, the thumbnail address of each result moves to "thumbnailPath" and
// "thumbnail" becomes the number -2.
TEST_F(ServiceClientTest, SearchAnswerRewritesThumbnailsAndCallsBack) {
  Calls calls;
  apiChunkList(u8"hot", "desc", 1, 6, Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(),
               gm::method(Value(), [&](Value&, std::span<Value> args) {
                 // The span only refers to the caller's arguments, so they are copied for the
                 // checks after the call. The list of results is a mere number in that copy, which
                 // is why its contents are read right here.
                 calls.calls.emplace_back(args.begin(), args.end());
                 const double items = args[3].asReal();
                 EXPECT_EQ(gm::ds_list_size(items), 1);
                 const double chunk = gm::ds_list_find_value(items, 0).asReal();
                 EXPECT_EQ(gm::ds_map_find_value(chunk, "thumbnail"), Value(-2));
                 EXPECT_EQ(gm::ds_map_find_value(chunk, "thumbnailPath"),
                           Value(service_->thumbnailUrl("ab12ab12")));
                 return Value();
               }));
  pumpUntilIdle();
  // The checks inside the callback prove nothing if it never runs, so the number of calls is
  // asserted as well.
  ASSERT_EQ(calls.calls.size(), 1u);
  EXPECT_EQ(calls.calls[0][0], Value(1));
  EXPECT_EQ(calls.calls[0][2], Value(1));
  EXPECT_TRUE(logHas("Page 1 of 1. Total results: 1"));
}

// Downloads the same chunk three times. The files of the earlier passes stay in place, so the
// second and third have to find a new name, "ab12ab12 (1).zrlv" and then "ab12ab12 (2).zrlv".
TEST_F(ServiceClientTest, ChunkDownloadLandsInDownloadedChunksUnderAFreeName) {
  logIn();
  for (const char* expected : {"downloadedchunks/ab12ab12.zrlv", "downloadedchunks/ab12ab12 (1).zrlv",
                               "downloadedchunks/ab12ab12 (2).zrlv"}) {
    SCOPED_TRACE(expected);
    Calls calls;
    apiChunkDownload(service_->resourceUrl("ab12ab12"), "ab12ab12", calls.callback());
    auto* request = gm::instance_find<objAPICommunicator>(0);
    ASSERT_NE(request, nullptr);
    // apiChunkDownload creates its request under endpoint 12 itself, the number for which callAPI
    // sends nothing.
    EXPECT_EQ(request->endpoint, 12);
    EXPECT_EQ(request->_method, "GET");
    pumpUntilIdle();
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0][0], Value(true));
    EXPECT_EQ(calls.calls[0][1], Value(expected));
    EXPECT_EQ(slurp(data_ / expected), "ZRLV chunk text\nline two\n");
    // Both temporaries have to be gone after a success: the packed file as it arrived and the
    // unpacked one that was copied.
    EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "ab12ab12.zrlv.gz"));
    EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "ab12ab12.zrlv"));
  }
  EXPECT_EQ(service_->requests().size(), 3u);
  // The test is logged in, yet the file's address is fetched without the token.
  EXPECT_EQ(service_->requests()[0].header("Authorization"), std::nullopt);
}

TEST_F(ServiceClientTest, DownloadsThatFailLeaveNothingInDownloadedChunks) {
  // Ids that are no chunk IDs reach no path; bad files end as failures.
  service_->setResourceBytes("nogzip00", "<html>\"no\" gzip</html>");
  // The 200000 equal bytes pack into a small archive but unpack to more than the 50000 passed to
  // reset below, so the unpacking must fail.
  service_->setResourceBytes("bomb0000", standin::Service::gzip(std::string(200000, 'z')));
  gm::zlib_extension::reset(50000);
  for (const char* name : {"../levelpieces/x", "a/b", "ab12", "nogzip00", "bomb0000"}) {
    SCOPED_TRACE(name);
    service_->clearRequests();
    Calls calls;
    apiChunkDownload(service_->resourceUrl(name), name, calls.callback());
    pumpUntilIdle();
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0][0], Value(false));
    EXPECT_EQ(calls.calls[0][1], Value(""));
    // Of the five names only "nogzip00" and "bomb0000" have eight characters, so these two reach
    // the service and fail on their contents. The other three, with 16, 3 and 4 characters, end
    // with the same callback but without a request.
    EXPECT_EQ(service_->requests().size(), std::string(name).size() == 8 ? 1u : 0u);
  }
  EXPECT_FALSE(std::filesystem::exists(data_ / "downloadedchunks"));
  // The name "../levelpieces/x" would lead into this directory if it were ever joined to a path.
  EXPECT_FALSE(std::filesystem::exists(data_ / "levelpieces"));

  Calls thumbs;
  // Thumbnail ids go through a check as well: "a/b" gives the callback -1 in place of a sprite.
  apiThumbnailGet(service_->thumbnailUrl("ab12ab12"), "a/b", thumbs.callback());
  pumpUntilIdle();
  ASSERT_EQ(thumbs.calls.size(), 1u);
  EXPECT_EQ(thumbs.calls[0][0], Value(-1));
}

// The callback receives the sprite's number, 0 or more, and the path the picture was loaded from.
// The path is only a name by the end of the test, because the file is deleted once the sprite
// exists.
TEST_F(ServiceClientTest, ThumbnailBecomesASpriteAndItsFileGoes) {
  Calls calls;
  apiThumbnailGet(service_->thumbnailUrl("ab12ab12"), "ab12ab12", calls.callback());
  pumpUntilIdle();
  ASSERT_EQ(calls.calls.size(), 1u);
  EXPECT_GE(calls.calls[0][0].asReal(), 0);
  EXPECT_EQ(calls.calls[0][1], Value("tempthumbnails/ab12ab12.png"));
  EXPECT_FALSE(std::filesystem::exists(data_ / "tempthumbnails" / "ab12ab12.png"));
  EXPECT_TRUE(logHas("Thumbnail stored at tempthumbnails/ab12ab12.png"));
}

// A thumbnail the service sends is a sprite when it is at most twice the thumbnail's size each way and
// its data fits its header; otherwise no sprite, a line naming the file, and no more memory than that.
TEST_F(ServiceClientTest, ThumbnailBombsFromTheServiceGiveNoSprite) {
  using testpng::Body;
  // Describes a picture the service sends. The field why is the reason expected in the log, or
  // null where a sprite must come out. A rows value other than 0 gives the picture more rows of
  // data than its header announces.
  struct Row {
    int width, height;
    long long rows;
    Body body;
    const char* why;
  };
  // Twice 532 x 298 is 1064 x 596, the largest size that passes; one pixel more in either
  // direction is too large. At four bytes a pixel, the 16384 x 16384 picture would need 1 GiB and
  // the 470000 rows about as much, so decoding either in full would break the memory bound below.
  const Row rows[] = {
      {532, 298, 0, Body::Whole, nullptr},
      {1064, 596, 0, Body::Whole, nullptr},
      {1065, 596, 0, Body::Whole, "image too large"},
      {1064, 597, 0, Body::Whole, "image too large"},
      {16384, 16384, 0, Body::Whole, "image too large"},
      {532, 298, 470000, Body::Whole, "broken PNG"},
      {532, 298, 0, Body::Junk, "broken PNG"},
  };
  bool peakMeasured = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.width << " x " << r.height << " rows " << r.rows);
    // Several rows expect the same reason, so the line of an earlier row must not count for this
    // one.
    log_.clear();
    service_->script(
        "thumbnail/ab12ab12.png",
        Answer::of(200, testpng::picture(r.width, r.height, r.rows, 0xff3366cc, r.body), "image/png"));
    Calls calls;
    apiThumbnailGet(service_->thumbnailUrl("ab12ab12"), "ab12ab12", calls.callback());
    // Measures how far the peak memory grows while the answer is fetched and decoded. The result
    // is empty on systems where the peak cannot be restarted.
    const std::optional<long long> peak = platform_testing::peakGrowthKb([&] { pumpUntilIdle(); });
    if (peak) {
      // The bound is 64 MiB. The largest accepted picture needs about 2.4 MiB at four bytes a
      // pixel, so normal work stays far below it.
      EXPECT_LT(*peak, 64 * 1024) << "kB over the editor before";
    }
    // One row without a measurement is enough to mark the test as skipped at the end, but the
    // sprite and log checks still run for the remaining rows.
    peakMeasured = peakMeasured && peak;
    ASSERT_EQ(calls.calls.size(), 1u);
    const double sprite = calls.calls[0][0].asReal();
    if (r.why) {
      EXPECT_EQ(sprite, -1);
      EXPECT_TRUE(logHas("tempthumbnails/ab12ab12.png: " + std::string(r.why))) << r.why;
    } else {
      ASSERT_GE(sprite, 0);
      EXPECT_EQ(gm::sprite_get_width(sprite), r.width);
      EXPECT_EQ(gm::sprite_get_height(sprite), r.height);
      // Frees the sprite so that accepted pictures do not pile up over the rows.
      gm::sprite_delete(sprite);
    }
    EXPECT_FALSE(std::filesystem::exists(data_ / "tempthumbnails" / "ab12ab12.png"));
  }
  if (!peakMeasured)
    GTEST_SKIP() << "the system keeps the peak memory from being started over: its bound is unchecked";
}

TEST_F(ServiceClientTest, DroppedAnswersCallNothing) {
  logIn();
  // The vote's answer is dropped unread; a thumbnail the browser no longer wants stays a file.
  Calls calls;
  callAPI(13, "POST", calls.callback(), apiTuple("chunkID", "ab12ab12"), apiTuple("vote", 1));
  apiThumbnailGet(service_->thumbnailUrl("ab12ab12"), "ab12ab12", calls.callback());
  // The flag has to be set between the call and the pumping, while the requests are still under
  // way. It is set on both objects here, the vote's included.
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { r.ignoreThumbnailRequest = true; });
  pumpUntilIdle();
  EXPECT_TRUE(calls.calls.empty());
  // Both requests did go out; it is the answers that are dropped. The thumbnail's file is still
  // written, but it becomes no sprite and is therefore not deleted either.
  EXPECT_EQ(service_->requests().size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(data_ / "tempthumbnails" / "ab12ab12.png"));
  EXPECT_FALSE(logHas("Thumbnail stored at"));
}

TEST_F(ServiceClientTest, SaveEventsActOnlyOnTheirOwnUnpacking) {
  // Queues the event that reports the end of an unpacking, with its id and result. The map has to
  // live until the event has been handled, so the queue gets a function that destroys it and no
  // one else does.
  const auto saveEvent = [](double id, bool status) {
    const double map = gm::ds_map_create();
    gm::ds_map_add(map, "id", id);
    gm::ds_map_add(map, "status", status);
    gm::async_queue(gm::Event::AsyncSaveLoad, map, [map] { gm::ds_map_destroy(map); });
  };
  // A failed unpacking keeps the temporaries until the next start; an
  // unpacked chunk whose copy into downloadedchunks fails (a full disk)
  // reports failure and leaves none behind.
  for (const bool copyFails : {false, true}) {
    SCOPED_TRACE(copyFails);
    Calls calls;
    // Builds by hand a request whose archive has arrived and which now waits for unpacking number
    // 7. This way the test decides when the event comes and what it says, with no transfer
    // involved.
    auto& waiting = gm::instance_create_depth<objAPICommunicator>(0, 0, 0);
    waiting.endpoint = 12;
    waiting.requestID = 40;
    waiting.gzipID = 7;
    waiting.gzipFileName = "tempchunks/ab12ab12.zrlv.gz";
    waiting.gzipUnzippedFileName = "ab12ab12.zrlv";
    waiting.gzipUnzippedFilePath = "tempchunks/ab12ab12.zrlv";
    waiting.gzipCallback = calls.callback();
    put(data_ / "tempchunks" / "ab12ab12.zrlv.gz", "gz");
    put(data_ / "tempchunks" / "ab12ab12.zrlv", "chunk");
    // Number 8 belongs to some other unpacking. Although it reports success, the request must go
    // on waiting and call nothing.
    saveEvent(8, true);
    runner_->step();
    EXPECT_TRUE(gm::instance_exists<objAPICommunicator>());
    EXPECT_TRUE(calls.calls.empty());
    // The write failure is armed only now, after the test has written its own files, and is lifted
    // straight after the step so that the next pass can write again.
    if (copyFails) gm::simulateWriteFailureAfter(2);
    // One variable picks both cases. In the first pass the status is false, so the unpacking
    // itself failed; in the second it is true, so the unpacking worked and only the copy fails.
    saveEvent(7, copyFails);
    runner_->step();
    gm::simulateWriteFailureAfter(std::nullopt);
    EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0][0], Value(false));
    EXPECT_EQ(calls.calls[0][1], Value(""));
    if (copyFails) {
      EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "ab12ab12.zrlv.gz"));
      EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "ab12ab12.zrlv"));
    } else {
      EXPECT_EQ(slurp(data_ / "tempchunks" / "ab12ab12.zrlv.gz"), "gz") << "nothing is deleted";
      EXPECT_EQ(slurp(data_ / "tempchunks" / "ab12ab12.zrlv"), "chunk");
    }
    EXPECT_FALSE(std::filesystem::exists(data_ / "downloadedchunks" / "ab12ab12.zrlv"));
  }
}

TEST_F(ServiceClientTest, RefusedAddressEndsTheRequestWithTheConnectionMessage) {
  ::setenv(kServiceUrlSetting, "http://chunks.example.org/", 1);
  // The fixture has already started the client once. Its error map is destroyed here because
  // initServerVariables stores a new number in the same field.
  dsMapDestroySafe(serverSession.accountErrorMappings);
  initServerVariables();
  EXPECT_EQ(serverSession.server, "");
  Calls calls;
  apiMyProfile(calls.callback());
  // With an empty base address the object is still created and marked with -1. The next step ends
  // it with the connection message, and the callback is not called.
  EXPECT_EQ(gm::instance_find<objAPICommunicator>(0)->requestID, -1);
  runner_->step();
  EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
  EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:No connection"});
  EXPECT_TRUE(calls.calls.empty());
}

TEST_F(ServiceClientTest, InTheBuilderRoomTheBuilderMessageBoxShowsIt) {
  // A room change takes effect only when the game runs on, hence the step before the room is
  // checked.
  gm::room_goto(2);
  runner_->step();
  ASSERT_EQ(gm::room(), 2);
  logIn();
  apiUploadChunk("ZRLV text");
  pumpUntilIdle();
  auto* box = gm::instance_find<objMessageBox>(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->messageType, 1);
  EXPECT_EQ(box->message, "Uploaded!");
  service_->script("chunk/user/stats/ann", Answer::dropped());
  apiUserChunkStats("ann");
  pumpUntilIdle();
  // The box is looked up again, since the pointer from the first message may no longer be valid
  // once a new message has come.
  box = gm::instance_find<objMessageBox>(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message, "No connection");
  // In the builder room neither menu hook may fire, or the user would see the message twice.
  EXPECT_TRUE(shownMessages.empty());
}

// A transfer that fails shows the connection message once per request and does not call the
// callback, so callers learn of it by the message alone.
TEST_F(ServiceClientTest, FailedTransfersEndEveryRequestObject) {
  Calls calls;
  service_->script("chunk/id/ab12ab12", Answer::dropped());
  apiChunkGet("ab12ab12", calls.callback());
  service_->script("chunk/user/stats/ann", Answer::delayed(std::chrono::milliseconds(300)));
  apiUserChunkStats("ann", calls.callback());
  pumpUntilIdle();
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_EQ(shownMessages, (std::vector<std::string>{"OK:No connection", "OK:No connection"}));

  // An answer above the runtime's cap fails as a transfer.
  shownMessages.clear();
  // The answer below is well-formed JSON with status 200 and more than 2000 bytes, so its size
  // alone makes it fail against a cap of 1000.
  gm::http::setMaxAnswerBytes(1000);
  service_->script("chunk/user/stats/ann",
                   Answer::of(200, "{ \"chunks\": \"" + std::string(2000, 'x') + "\" }"));
  apiUserChunkStats("ann", calls.callback());
  pumpUntilIdle();
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:No connection"});
}

// A test that narrows the transfer limits leaves the next one the defaults
// (the fixture's runner resets the transfers as it starts and ends).
TEST_F(ServiceClientTest, TheFixturePutsTheTransferLimitsBack) {
  gm::http::setTimeLimitMs(300);
  // Runs the change from one test to the next by hand within this test. The framework calls
  // TearDown once more afterwards, which the SetUp here balances.
  TearDown();
  SetUp();
  EXPECT_EQ(gm::http::timeLimitMs(), gm::http::kDefaultTimeLimitMs);
}

// Each kind of request, alone, ended by the time limit: one request sent,
// no answer handed on, the connection message once, nothing left behind.
TEST_F(ServiceClientTest, RequestsThatNeverEndFailAtTheTimeLimitWithTheConnectionMessage) {
  logIn();
  // A short limit keeps the test quick: each case below has to wait for it to run out.
  gm::http::setTimeLimitMs(300);
  // The path is the one to script, written without the leading "/". The same text then serves to
  // check the target that arrived.
  const struct {
    const char* name;
    const char* path;
    std::function<void(Calls&)> call;
  } cases[] = {
      {"list", "chunk/search",
       [](Calls& calls) {
         apiChunkList("hot", "desc", 1, 6, Value(), Value(), Value(), Value(), Value(), Value(), Value(),
                      Value(), calls.callback());
       }},
      {"download", "resource/ab12ab12.zrlv.gz",
       [this](Calls& calls) {
         apiChunkDownload(service_->resourceUrl("ab12ab12"), "ab12ab12", calls.callback());
       }},
      {"profile", "user/profile/me", [](Calls& calls) { apiMyProfile(calls.callback()); }},
      {"log-in", "user/login",
       [](Calls& calls) { apiUserLogin(localProfile.profileName, "secret-pw-1", calls.callback()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shownMessages.clear();
    log_.clear();
    service_->clearRequests();
    service_->script(c.path, Answer::stalled());
    Calls calls;
    c.call(calls);
    pumpUntilIdle();
    const std::vector<RecordedRequest> requests = service_->requests();
    ASSERT_EQ(requests.size(), 1u);
    // Skips the leading "/" and compares as many characters as the path has, so that a query may
    // follow: of "/chunk/search?orderby=hot..." the 12 characters "chunk/search" are compared.
    EXPECT_EQ(requests[0].target.substr(1, std::string(c.path).size()), c.path);
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:No connection"});
    // Exactly one line may name the limit. A second would mean that the request was tried again or
    // reported twice.
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                            [](const std::string& l) {
                              return l.find("within its limit of 300 ms") != std::string::npos;
                            }),
              1);
  }
  EXPECT_FALSE(std::filesystem::exists(data_ / "downloadedchunks"));
}

TEST_F(ServiceClientTest, ALogInSentOnToAnotherHostNeverReachesIt) {
  standin::Service elsewhere;
  // These two redirect codes tell a client to repeat the request with the same method and body, so
  // following one would carry the name and password along.
  for (const int code : {307, 308}) {
    SCOPED_TRACE(code);
    shownMessages.clear();
    Answer toElsewhere = Answer::of(code, "");
    toElsewhere.headers = {
        {"Location", "http://localhost:" + std::to_string(elsewhere.port()) + "/user/login"}};
    service_->script("user/login", toElsewhere);
    Calls calls;
    apiUserLogin(localProfile.profileName, "secret-pw-1", calls.callback());
    pumpUntilIdle();
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:No connection"});
    EXPECT_TRUE(serverSession.accessToken.empty());
  }
  EXPECT_TRUE(elsewhere.requests().empty());
  for (const std::string& line : log_) EXPECT_EQ(line.find("secret-pw-1"), std::string::npos) << line;
}

// A successful status with an unreadable body is not a failed transfer: the callback still runs
// with its usual four arguments, and the values it would have read are undefined.
TEST_F(ServiceClientTest, AnswersThatAreNoJsonObjectGiveUndefinedValues) {
  const std::vector<Answer> bodies = {
      Answer::of(200, "<html><p class=\"x\">busy</p></html>", "text/html"),
      Answer::of(200, "plain text", "text/plain"),
      Answer::of(200, ""),
      Answer::of(200, "[ 1, 2 ]"),
      Answer::of(200, "{ \"chunks\": 4, \"likes\": "),
  };
  for (const Answer& a : bodies) {
    SCOPED_TRACE(a.body);
    service_->script("chunk/user/stats/ann", a);
    Calls calls;
    apiUserChunkStats("ann", calls.callback());
    pumpUntilIdle();
    ASSERT_EQ(calls.calls.size(), 1u);
    ASSERT_EQ(calls.calls[0].size(), 4u);
    EXPECT_TRUE(calls.calls[0][1].isUndefined());
  }
  // A redirect is followed on plain http to the same machine.
  service_->script("chunk/user/stats/ann", Answer::redirect("/chunk/user/stats/bob"));
  Calls calls;
  apiUserChunkStats("ann", calls.callback());
  pumpUntilIdle();
  ASSERT_EQ(calls.calls.size(), 1u);
  // The 0 comes from bob, who has no chunks. Without the redirect the answer would be ann's, whose
  // count is 1.
  EXPECT_EQ(calls.calls[0][0], Value(0));
  EXPECT_EQ(service_->requests().back().target, "/chunk/user/stats/bob");
}

// For 404, 413 and 429 the ban header decides the message, ahead of both the status and the
// "chunk.upload-limit-reached" in the body.
TEST_F(ServiceClientTest, ErrorAnswersGoToTheErrorMapperWithTheirHeaders) {
  for (int status : {404, 413, 429, 502}) {
    SCOPED_TRACE(status);
    shownMessages.clear();
    Answer a = Answer::of(status, "{ \"message\": \"chunk.upload-limit-reached\" }");
    a.withHeader("X-Ban", "banned until tomorrow");
    // 502 starts a silent re-login first, whose own failure is then reported.
    service_->script("chunk/user/stats/ann", a);
    // The log-in that follows the 502 is refused too, so its failure is what the user sees, and
    // the original request is not sent again.
    if (status == 502) service_->script("user/login", Answer::of(401));
    Calls calls;
    apiUserChunkStats("ann", calls.callback());
    pumpUntilIdle();
    EXPECT_TRUE(calls.calls.empty());
    // The ban has neither an end nor a note: both read as empty.
    EXPECT_EQ(shownMessages,
              std::vector<std::string>{status == 502 ? "OK:Wrong name or password" : "OK:Banned until . "});
    // After a failure no request may be left waiting, or the next log-in would send it unasked.
    // The endpoint -1 means that none is.
    EXPECT_FALSE(serverSession.retryingAuthorization);
    EXPECT_EQ(serverSession.afterRetryingAuthorizationEndpoint, -1);
  }
}

// Follows a request through an expired token: the first try is refused, the token is renewed, and
// the same request goes out again, with its callback called only for the second answer.
TEST_F(ServiceClientTest, ExpiredTokenIsRenewedAndTheRequestReplayedOnce) {
  logIn();
  const std::string first = serverSession.accessToken;
  service_->expireToken(first);
  Calls calls;
  apiMyProfile(calls.callback());
  // Waits for the callback first. The pumping after it gives a mistaken second replay time to
  // arrive, which the count would then show.
  pumpUntil([&] { return !calls.calls.empty(); });
  pumpUntilIdle();
  ASSERT_EQ(calls.calls.size(), 1u);
  EXPECT_EQ(calls.calls[0][0], Value("ann"));
  EXPECT_EQ(calls.calls[0][2], Value(3));
  EXPECT_NE(serverSession.accessToken, first);
  const auto r = service_->requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].target, "/user/profile/me");
  // The renewal goes to the refresh address here, unlike the silent re-login tests below, which
  // expect "/user/login".
  EXPECT_EQ(r[1].target, "/user/login/refresh");
  EXPECT_EQ(r[2].target, "/user/profile/me");
  // The replay must be built with the new token. Repeating the old header would only be refused
  // again.
  EXPECT_EQ(r[2].header("Authorization"), "Bearer " + serverSession.accessToken);
  EXPECT_TRUE(logHas("Retrying authorization..."));
  EXPECT_TRUE(logHas("Performing original request..."));
}

// Two requests are under way at once and their answers may come in either order, so each object
// has to recognise its own by requestID. The callbacks take four and three arguments, so a mix-up
// would show at once.
TEST_F(ServiceClientTest, TwoRequestsOfOneStepReachOnlyTheirOwnCallbacks) {
  Calls stats, user;
  apiUserChunkStats("ann", stats.callback());
  apiUserGet("ann", user.callback());
  EXPECT_EQ(gm::instance_number<objAPICommunicator>(), 2);
  EXPECT_NE(gm::instance_find<objAPICommunicator>(0)->requestID,
            gm::instance_find<objAPICommunicator>(1)->requestID);
  pumpUntilIdle();
  ASSERT_EQ(stats.calls.size(), 1u);
  ASSERT_EQ(user.calls.size(), 1u);
  EXPECT_EQ(stats.calls[0].size(), 4u);
  EXPECT_EQ(stats.calls[0][0], Value(1));
  ASSERT_EQ(user.calls[0].size(), 3u);
  EXPECT_EQ(user.calls[0][0], Value("ann"));
}

// Without a token, each of these three statuses leads to the same sequence: the refused request, a
// log-in, and the request once more. The user sees none of it.
TEST_F(ServiceClientTest, SilentReloginReplaysTheRequestOnce) {
  serverSession.password = "secret-pw-1";
  for (int status : {401, 403, 500}) {
    SCOPED_TRACE(status);
    serverSession.accessToken.clear();
    service_->clearRequests();
    // The scripted answer is used up by the first try, so the replay gets the service's normal
    // answer and succeeds.
    service_->script("chunk/user/stats/ann", Answer::of(status));
    Calls calls;
    apiUserChunkStats("ann", calls.callback());
    pumpUntil([&] { return !calls.calls.empty(); });
    pumpUntilIdle();
    EXPECT_EQ(calls.calls.size(), 1u);
    const auto r = service_->requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].target, "/user/login");
    EXPECT_EQ(r[2].target, "/chunk/user/stats/ann");
    EXPECT_FALSE(serverSession.accessToken.empty());
    EXPECT_EQ(serverSession.afterRetryingAuthorizationEndpoint, -1);
  }
}

// Three situations in a row that share one session, so the state left by one part is the start of
// the next.
TEST_F(ServiceClientTest, ReloginStateAcrossFailures) {
  serverSession.password = "secret-pw-1";
  // A failed log-in starts no re-login.
  service_->script("user/login", Answer::of(401, "{ \"message\": \"user.user-login-failed\" }"));
  apiUserLogin("ann", "secret-pw-1");
  pumpUntilIdle();
  EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:Wrong name or password"});
  // Only the log-in was sent. If a refused log-in started another, wrong details would lead to an
  // endless chain.
  EXPECT_EQ(service_->requests().size(), 1u);

  // A second 401 while the re-login runs is reported and drops the waiting request.
  shownMessages.clear();
  service_->clearRequests();
  service_->script("chunk/user/stats/ann", Answer::of(401));
  service_->script("user/search", Answer::of(401));
  Answer slowLogin = Answer::of(200, "{ \"verified\": true, \"accessToken\": \"tokX\" }");
  // The delay keeps the log-in open until the second 401 has arrived, which is the moment this
  // part is about.
  slowLogin.delay = std::chrono::milliseconds(300);
  service_->script("user/login", slowLogin);
  Calls calls;
  apiUserChunkStats("ann", calls.callback());
  apiUserGet("ann", calls.callback());
  pumpUntilIdle();
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:Wrong name or password"});
  EXPECT_EQ(serverSession.accessToken, "tokX");
  // The three are the two refused requests and the one log-in. The log-in still succeeds and
  // stores its token, but the waiting request has been dropped by then, so nothing follows it.
  EXPECT_EQ(service_->requests().size(), 3u) << "nothing is sent again";

  // A re-login answered unverified leaves the request waiting for the next verified log-in.
  serverSession.accessToken.clear();
  service_->clearRequests();
  service_->script("chunk/user/stats/ann", Answer::of(401));
  // The log-in answers with status 200 but unverified, which is neither a success nor an error: no
  // token is stored and the waiting request is kept.
  service_->script("user/login", Answer::of(200, "{ \"verified\": false }"));
  apiUserChunkStats("ann", calls.callback());
  pumpUntilIdle();
  EXPECT_TRUE(calls.calls.empty());
  // Number 6 is the endpoint of the chunk statistics, the request that is still waiting.
  EXPECT_EQ(serverSession.afterRetryingAuthorizationEndpoint, 6);
  Calls login;
  apiUserLogin("ann", "secret-pw-1", login.callback());
  pumpUntil([&] { return !calls.calls.empty(); });
  pumpUntilIdle();
  ASSERT_EQ(login.calls.size(), 1u);
  EXPECT_EQ(login.calls[0][0], Value(1));
  // The callback object has been empty through all three parts, so a count of one means that only
  // the request waiting last was replayed, and only once.
  EXPECT_EQ(calls.calls.size(), 1u);
  EXPECT_EQ(serverSession.afterRetryingAuthorizationEndpoint, -1);
}

TEST_F(ServiceClientTest, UploadSendsTheFileTextOrSaysItIsMissing) {
  logIn();
  // A missing file is noticed before a request object exists. The message comes through the other
  // hook, hence the prefix "Text:".
  uploadChunk("levelpieces/Missing.zrlv");
  EXPECT_FALSE(gm::instance_exists<objAPICommunicator>());
  EXPECT_EQ(shownMessages, std::vector<std::string>{"Text:No such chunk"});

  shownMessages.clear();
  put(data_ / "levelpieces" / "Mine.zrlv", "ZRLV my chunk\n{ not json }\n");
  const RecordedRequest r = sent([] { uploadChunk("levelpieces/Mine.zrlv"); });
  EXPECT_EQ(r.target, "/chunk/upload");
  // The file goes out character for character. Its second line is no valid JSON, and that does not
  // stop the upload.
  EXPECT_EQ(r.body, "ZRLV my chunk\n{ not json }\n");
  EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:Uploaded!"});
  EXPECT_TRUE(logHas("Header: { \"Content-Type\": \"application\\/json\" }"));
}

// The chunk files the load refuses for a key given twice are not sent either,
// and the log says why as the load does. A key the first line does not
// repeat lets the file go, whatever the lines after it hold.
TEST_F(ServiceClientTest, AnUploadOfAChunkThatGivesAKeyTwiceIsRefusedBeforeItIsSent) {
  logIn();
  // This text is not among those of SetUp, and the refusal below shows it.
  gm::ds_map_add(textState.strings, "couldNotLoadChunk", "Cannot load");
  // Reads a sample file from the source tree. Binary mode keeps line ends as they are, so the text
  // written to the chunk file below is the same.
  const auto fixture = [](const char* name) {
    std::ifstream in(std::filesystem::path(ZARN_SOURCE_DIR) / "testdata" / "refused-chunks" / name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // A key taken from a file can have any length, so the log shows only its beginning: of these
  // 5000 characters the first 200, followed by "...".
  const std::string longKey(5000, 'k');
  const struct {
    const char* name;
    std::string text;
    std::string key;  // as the log line shows it
  } cases[] = {
      {"a header key", fixture("repeated_width.zrlv"), "chunk-width"},
      {"the document's key", fixture("repeated_data.zrlv"), "Data"},
      {"a long key, shown by its beginning",
       "{ \"Data\": [ { \"name\": \"L\", \"" + longKey + "\": 1, \"" + longKey + "\": 2 } ] }",
       std::string(200, 'k') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shownMessages.clear();
    log_.clear();
    service_->clearRequests();
    put(data_ / "levelpieces" / "Twice.zrlv", c.text);
    uploadChunk("levelpieces/Twice.zrlv");
    pumpUntilIdle();
    EXPECT_TRUE(service_->requests().empty());
    EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:Cannot load"});
    EXPECT_TRUE(logHas("The chunk file levelpieces/Twice.zrlv is not uploaded: it gives the key \"" + c.key +
                       "\" twice in one object"));
  }
  // The second line repeats the key "a" but the first does not repeat any, so this file is sent.
  put(data_ / "levelpieces" / "Twice.zrlv", "{ \"Data\": [ { \"name\": \"T\" } ] }\n{ \"a\": 1, \"a\": 2 }");
  EXPECT_EQ(sent([] { uploadChunk("levelpieces/Twice.zrlv"); }).target, "/chunk/upload");
}

// Nor any answer text: answers carry tokens and e-mail addresses.
TEST_F(ServiceClientTest, SessionDebugOutputHoldsNoPasswordTokenOrAnswer) {
  const std::string firstPassword = "secret-pw-1", newPassword = "brand-new-pw-9";
  logIn();
  service_->expireTokens();
  Calls calls;
  apiMyProfile(calls.callback());
  pumpUntilIdle();
  apiUpdateMyProfile("ann", newPassword, "ann@example.org", 3, Value(), calls.callback());
  pumpUntilIdle();
  put(data_ / "levelpieces" / "Mine.zrlv", "ZRLV my chunk\n");
  uploadChunk("levelpieces/Mine.zrlv");
  pumpUntilIdle();
  callAPI(kApiChunkVoteGet, "GET", calls.callback(), apiTuple("chunkID", "ab12ab12"));
  pumpUntilIdle();
  apiUserLogin("ann", "wrong-pw-5", calls.callback());
  pumpUntilIdle();
  // These checks make sure that the session really took place. Without them the search for secrets
  // would pass just as well on a log in which nothing had happened.
  ASSERT_GE(service_->issuedTokens().size(), 2u);
  ASSERT_EQ(service_->account("ann")->email, "ann@example.org");
  ASSERT_EQ(service_->requestsTo("chunk/vote").size(), 1u);
  ASSERT_EQ(service_->account("ann")->password, newPassword);
  ASSERT_EQ(shownCount("OK:Wrong name or password"), 1u);
  ASSERT_FALSE(log_.empty());
  for (const std::string& line : log_) {
    for (const std::string& secret : {firstPassword, newPassword, std::string("wrong-pw-5")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    for (const std::string& token : service_->issuedTokens())
      EXPECT_EQ(line.find(token), std::string::npos) << line;
    // Fragments that occur in answers and not in the client's own lines, so finding one would mean
    // that an answer's text was written out.
    for (const char* answerPart : {"ann@example.org", "\"result\"", "authorName"})
      EXPECT_EQ(line.find(answerPart), std::string::npos) << line;
  }
  EXPECT_TRUE(logHas("\"http_status\": 200")) << "the records themselves are still written";
  EXPECT_TRUE(logHas("Vote: 0")) << "the vote query's answer is a number, not an account's data";
}

// Each request builder the editor has, on the stand-in: what it sends and
// what its callback hears.
TEST_F(ServiceClientTest, RequestBuildersSendTheirRequestAndCallBack) {
  logIn();
  // The function send takes the callback to pass on. The field args is the number of arguments the
  // callback must receive, and 0 still means that it is called.
  struct Row {
    const char* name;
    std::function<void(const Value&)> send;
    const char* method;
    const char* target;
    std::vector<std::pair<const char*, Value>> body;  // members of the JSON body, none: no body checked
    bool token;
    std::size_t args;
  };
  // The order matters: the delete comes last, because the download address and the vote before it
  // need the chunk to exist.
  const std::vector<Row> rows = {
      {"sign-up",
       [](const Value& cb) { apiUserSignup("bob", "bob-pw-123", "bob@example.org", 4, cb); },
       "POST",
       "/user/signup",
       {{"username", "bob"}, {"password", "bob-pw-123"}, {"email", "bob@example.org"}, {"icon", 4}},
       false,
       0},
      {"log-in refresh",
       [](const Value& cb) { apiUserLoginRefresh("ann", "secret-pw-1", cb); },
       "POST",
       "/user/login/refresh",
       {{"username", "ann"}, {"password", "secret-pw-1"}},
       false,
       1},
      {"resend the validation e-mail",
       [](const Value& cb) { apiResendValidationEmail("ann", cb); },
       "POST",
       "/user/signup/resend",
       {{"username", "ann"}},
       false,
       0},
      {"password reset",
       [](const Value& cb) { apiResetPassword("ann", cb); },
       "POST",
       "/user/reset",
       {{"username", "ann"}},
       false,
       0},
      {"a chunk's download address",
       [](const Value& cb) { apiChunkGetFull("ab12ab12", cb); },
       "GET",
       "/chunk/download/ab12ab12",
       {},
       true,
       8},
      {"a vote (never a callback)",
       [](const Value&) { apiChunkVote("ab12ab12", 1); },
       "POST",
       "/chunk/vote/ab12ab12",
       {{"chunkID", "ab12ab12"}, {"vote", 1}},
       true,
       0},
      {"delete",
       [](const Value& cb) { apiChunkDelete("ab12ab12", cb); },
       "DELETE",
       "/chunk/ab12ab12",
       {},
       true,
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Calls calls;
    const RecordedRequest r = sent([&] { row.send(calls.callback()); });
    EXPECT_EQ(r.method, row.method);
    EXPECT_EQ(r.target, row.target);
    EXPECT_EQ(r.header("Authorization").has_value(), row.token);
    // Only the members listed in the row are compared; further members in the body would go
    // unnoticed.
    for (const auto& [key, value] : row.body) EXPECT_EQ(body(r, key), value) << key;
    const bool vote = std::string(row.name).starts_with("a vote");
    // The vote takes no callback at all, so for this row the recorder has to stay empty.
    ASSERT_EQ(calls.calls.size(), vote ? 0u : 1u);
    if (!vote) {
      EXPECT_EQ(calls.calls[0].size(), row.args);
    }
  }
  // The service's own records confirm the effect of the first and the last row: the account bob
  // exists and the chunk is gone.
  EXPECT_TRUE(service_->account("bob").has_value());
  EXPECT_FALSE(service_->chunk("ab12ab12").has_value()) << "deleted";
  EXPECT_TRUE(logHas("Requesting new activation email for user ann"));
}

TEST_F(ServiceClientTest, ChunkGetFullHandsOnTheDownloadAddress) {
  logIn();
  Calls calls;
  apiChunkGetFull("ab12ab12", calls.callback());
  pumpUntilIdle();
  ASSERT_EQ(calls.calls.size(), 1u);
  const std::vector<Value>& a = calls.calls[0];
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a[0], Value("ab12ab12"));
  // Of the eight arguments, the one at index 6 is the address of the packed file. The test passes
  // it on unchanged to show that the two calls fit together.
  EXPECT_EQ(a[6], Value(service_->resourceUrl("ab12ab12")));
  // The address it hands out is what the download then fetches.
  Calls download;
  apiChunkDownload(a[6], "ab12ab12", download.callback());
  pumpUntilIdle();
  ASSERT_EQ(download.calls.size(), 1u);
  EXPECT_EQ(download.calls[0][0], Value(true));
}

// The callback hears the "verified" value as the service gave it: 1 for true, 0 for false and
// undefined when it is missing. Token and time stamp are stored in the first case only, although
// the other answers carry a token too.
TEST_F(ServiceClientTest, LogInAnswersStoreTheTokenOnlyWhenVerified) {
  struct Row {
    const char* body;
    Value verified;
    const char* token;
    const char* last;
  };
  const std::vector<Row> rows = {
      {"{ \"verified\": true, \"accessToken\": \"tokA\", \"lastLoginTimestamp\": \"2024-01-02T03:04:05Z\" }",
       1, "tokA", "2024-01-02T03:04:05Z"},
      {"{ \"verified\": false, \"accessToken\": \"tokB\", \"lastLoginTimestamp\": \"later\" }", 0, "", ""},
      {"{ \"accessToken\": \"tokC\" }", Value(), "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    // Emptied on each pass, or the token of the first row would still be there when the later rows
    // expect none.
    serverSession.accessToken.clear();
    serverSession.lastLoginTimestamp.clear();
    service_->script("user/login", Answer::of(200, row.body));
    Calls calls;
    apiUserLogin("ann", "secret-pw-1", calls.callback());
    pumpUntilIdle();
    ASSERT_EQ(calls.calls.size(), 1u);
    // Comparing the whole vector also fixes the number of arguments at one.
    EXPECT_EQ(calls.calls[0], std::vector<Value>{row.verified});
    EXPECT_EQ(serverSession.accessToken, row.token);
    EXPECT_EQ(serverSession.lastLoginTimestamp, row.last);
  }
}

TEST_F(ServiceClientTest, ProfileUpdateSendsItsContactsNested) {
  logIn();
  // The request takes over this map, so the test does not destroy it.
  const double contacts = gm::ds_map_create();
  gm::ds_map_add(contacts, "web", "w.example.org");
  const RecordedRequest withMap =
      sent([&] { apiUpdateMyProfile("ann", Value(), "ann@example.org", 3, contacts); });
  // The nested object comes back from body() as JSON text, so the comparison includes the spacing
  // that json_encode writes.
  EXPECT_EQ(body(withMap, "contacts"), Value("{ \"web\": \"w.example.org\" }"));
  const RecordedRequest without =
      sent([] { apiUpdateMyProfile("ann", Value(), "ann@example.org", 3, Value()); });
  EXPECT_NE(without.body.find("\"contacts\": null"), std::string::npos) << without.body;
}

TEST_F(ServiceClientTest, ADownloadTheServiceDoesNotHaveIsReportedNotCalledBack) {
  gm::ds_map_add(textState.strings, "serverStatusCodeError", "Status {code}");
  Calls calls;
  // The id has the right form but names nothing on the service, so the request is sent and
  // answered with 404. Unlike a name that is turned down or a file that does not unpack, this
  // shows a message and leaves the callback uncalled.
  apiChunkDownload(service_->resourceUrl("zz00zz00"), "zz00zz00", calls.callback());
  pumpUntilIdle();
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:Status 404"});
  EXPECT_FALSE(std::filesystem::exists(data_ / "downloadedchunks"));
}

// A download cannot be sent again: a refusal that would log in again for
// another request is reported at once.
TEST_F(ServiceClientTest, ARefusedDownloadIsReportedWithoutALogIn) {
  gm::ds_map_add(textState.strings, "serverStatusCodeError", "Status {code}");
  // For other requests both statuses start a silent re-login. Here one request, one message and a
  // cleared retry flag show that none was tried.
  for (const int status : {401, 500}) {
    SCOPED_TRACE(status);
    shownMessages.clear();
    service_->clearRequests();
    service_->script("resource/ab12ab12.zrlv.gz", Answer::of(status));
    Calls calls;
    apiChunkDownload(service_->resourceUrl("ab12ab12"), "ab12ab12", calls.callback());
    pumpUntilIdle();
    EXPECT_TRUE(calls.calls.empty());
    ASSERT_EQ(service_->requests().size(), 1u);
    EXPECT_EQ(shownMessages.size(), 1u);
    EXPECT_FALSE(serverSession.retryingAuthorization);
  }
}

// A ban answered 403 first goes through one silent re-login; the replay's
// ban is then shown with its end and note.
TEST_F(ServiceClientTest, ABanAnswerWithItsEndAndNote) {
  logIn();
  const auto ban = [] {
    return Answer::of(403, "{ \"message\": \"user.banned\" }")
        .withHeader("X-Ban", "")
        .withHeader("X-Ban-Until", "2031-05-04T10:00:00.000Z")
        .withHeader("X-Ban-Note", "spam");
  };
  // Scripted twice because each answer serves one request: the first try uses one and the replay
  // after the log-in uses the other.
  service_->script("chunk/user/stats/ann", ban());
  service_->script("chunk/user/stats/ann", ban());
  Calls calls;
  apiUserChunkStats("ann", calls.callback());
  pumpUntilIdle();
  EXPECT_TRUE(calls.calls.empty());
  // Only the day of the ban's end is shown: "2031-05-04T10:00:00.000Z" becomes "2031-05-04".
  EXPECT_EQ(shownMessages, std::vector<std::string>{"OK:Banned until 2031-05-04. spam"});
  // The first try, the log-in and the replay make three. The second 403 does not start another
  // round.
  EXPECT_EQ(service_->requests().size(), 3u);
}

}  // namespace
}  // namespace morvick
