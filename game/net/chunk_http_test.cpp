#include "game/net/chunk_http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/core/test_support.h"
#include "game/net/chunk_service.h"
#include "game/net/chunk_service_restore.h"
#include "game/net/net_session.h"
#include "tools/test-main/stalled_answers.h"

namespace {

// Limits no answer of a busy machine reaches, for the tests where nothing may be cut off.
constexpr ChunkHttpLimits kGenerous{
    .connectMs = 30000, .requestMs = 120000, .downloadMs = 120000, .maxBytes = 1000};
// Where a reply the server holds must be cut off beside others that must
// arrive: a limit that long is what the test waits, and far above what a
// loopback reply takes on a busy machine.
constexpr long kCutOffMs = 2000;
// Short limits, for a server that is gone: nothing is meant to arrive.
constexpr ChunkHttpLimits kTight{.connectMs = 300, .requestMs = 600, .downloadMs = 600, .maxBytes = 1000};
// How long the server holds a reply that is meant to come too late: the
// test ends it sooner, once the client has given up.
constexpr auto kHoldBound = std::chrono::seconds(60);

class ChunkHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Post("/chunk/query", [this](const httplib::Request& req, httplib::Response& res) {
      queryBody = req.body;
      contentType = req.get_header_value("Content-Type");
      authorization = req.get_header_value("Authorization");
      res.set_content(queryReply, "application/json");
    });
    server_.Post("/chunk/playthrough", [this](const httplib::Request& req, httplib::Response& res) {
      reportBody = req.body;
      res.set_content("{}", "application/json");
    });
    server_.Get("/res/a", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("chunk-a", "application/octet-stream");
    });
    server_.Get("/res/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'b'), "application/octet-stream");
    });
    // Error pages and a redirect with bodies: none of them is a chunk.
    for (const auto& [path, status] : std::vector<std::pair<std::string, int>>{
             {"/res/missing", 404}, {"/res/error", 500}, {"/res/moved", 302}})
      server_.Get(path, [status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content("<html>not a chunk</html>", "text/html");
      });
    server_.Post("/chunk/down", [this](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content(replyWith({url("/res/a")}), "application/json");
    });
    server_.Get("/res/slow", [this](const httplib::Request&, httplib::Response& res) {
      holdUntilReleased();
      res.set_content("late", "application/octet-stream");
    });
    // Held until a request started after it was cut off by the request
    // limit: past a request's time limit, well within a download's.
    server_.Get("/res/late", [this](const httplib::Request&, httplib::Response& res) {
      {
        std::unique_lock lock(holdMutex_);
        held_.wait_for(lock, kHoldBound, [this] { return lateReleased_ || released_; });
      }
      res.set_content("late chunk", "application/octet-stream");
    });
    server_.Post("/held/side", [this](const httplib::Request&, httplib::Response& res) {
      holdUntilReleased();
      res.set_content("{}", "application/json");
    });
    server_.Post("/slow/chunk/query", [this](const httplib::Request&, httplib::Response& res) {
      holdUntilReleased();
      res.set_content(replyWith({url("/res/a")}), "application/json");
    });
    // The settings' own address: a path under the server.
    server_.Post("/svc/chunk/query", [this](const httplib::Request& req, httplib::Response& res) {
      paths.push_back(req.path);
      authorization = req.get_header_value("Authorization");
      res.set_content(replyWith({url("/res/a")}), "application/json");
    });
    server_.Post("/svc/chunk/playthrough", [this](const httplib::Request& req, httplib::Response& res) {
      paths.push_back(req.path);
      reportAuthorization = req.get_header_value("Authorization");
      res.set_content("{}", "application/json");
    });
    // Holds a report until the client has looked at it held, then answers
    // (with a body the client ignores).
    server_.Post("/held/chunk/playthrough", [this](const httplib::Request& req, httplib::Response& res) {
      reportBody = req.body;
      holding_ = true;
      {
        std::unique_lock lock(holdMutex_);
        held_.wait_for(lock, kHoldBound, [this] { return heldSeen_ || released_; });
      }
      holding_ = false;
      answered_ = true;
      res.set_content("<html>ignored</html>", "text/html");
    });
    // Answers only once three of them are under way at the same time: a
    // download that waits for the one before it never sees the others.
    server_.Get(R"(/res/meet/(\d))", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(meetMutex_);
      ++meetArrived_;
      meetSeen_.notify_all();
      if (meetSeen_.wait_for(lock, kHoldBound, [this] { return meetArrived_ >= 3; })) {
        res.set_content("met" + req.matches[1].str(), "application/octet-stream");
      } else {
        res.status = 503;
      }
    });
    // A byte, then nothing until the test ends: a download that never ends
    // by itself, far slower than any speed floor.
    const auto trickle = stalled_.handler("application/octet-stream", "{");
    server_.Get("/res/trickle", trickle);
    server_.Post("/trickle/chunk/query", trickle);
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (long i = 0; i < 100000000 && !server_.is_running(); ++i) std::this_thread::yield();
    ASSERT_TRUE(server_.is_running());
    applyChunkServiceSettings({url(""), "<t1>"});
    chunkService.chunkTransport = makeHttpChunkTransport(kGenerous);
    chunkService.serviceBusy = chunkService.serviceState = 0;
    chunkService.serviceChunks.clear();
    chunkService.serviceToken.clear();
  }
  void TearDown() override {
    {
      std::lock_guard lock(holdMutex_);
      released_ = true;
    }
    held_.notify_all();
    // The group's kept connections close first, so the server stops at once.
    chunkService.chunkTransport.reset();
    stalled_.release();
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // A reply whose manifest names the resources, all in one phase.
  std::string replyWith(const std::vector<std::string>& resources) const {
    std::string text = "{\"token\": \"tk1\", \"manifest\": [";
    for (std::size_t i = 0; i < resources.size(); ++i)
      text += std::string(i ? "," : "") +
              "{\"theme\": \"BURNING_TEMPLE\", \"phase\": \"OPEN\", \"resource\": \"" + resources[i] +
              "\", \"id\": \"c" + std::to_string(i) + "\", \"difficulty\": 1}";
    return text + "]}";
  }
  void query() {
    sendChunkQuery(1, "{\"theme\": \"BURNING_TEMPLE\"}");
    pollService();  // frees the client for the next request
  }
  void holdUntilReleased() {
    std::unique_lock lock(holdMutex_);
    held_.wait_for(lock, kHoldBound, [this] { return released_; });
  }
  void releaseLate() {
    {
      std::lock_guard lock(holdMutex_);
      lateReleased_ = true;
    }
    held_.notify_all();
  }
  // The client has seen the held report.
  void noteHeldSeen() {
    {
      std::lock_guard lock(holdMutex_);
      heldSeen_ = true;
    }
    held_.notify_all();
  }

  // The service's settings, limits and state as the test found them, put
  // back after the tear-down (which ends the test's transfers first).
  net_testing::ChunkServiceRestore service_;
  zarn::testing::LogCapture log;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::string queryReply, queryBody, contentType, authorization, reportBody, reportAuthorization;
  std::vector<std::string> paths;
  std::mutex meetMutex_;
  std::condition_variable meetSeen_;
  zarn::testing::StalledAnswers stalled_;
  int meetArrived_ = 0;
  std::atomic<bool> holding_{false}, answered_{false};
  std::mutex holdMutex_;
  std::condition_variable held_;
  bool heldSeen_ = false, released_ = false, lateReleased_ = false;
};

TEST_F(ChunkHttp, AManifestsDownloadsRunTogetherWithoutAProxy) {
  chunkService.chunkTransport = makeHttpChunkTransport(kGenerous);
  queryReply = replyWith({url("/res/meet/0"), url("/res/meet/1"), url("/res/meet/2")});
  query();
  EXPECT_EQ(chunkService.serviceState, 4);
  ASSERT_EQ(chunkService.serviceChunks.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chunkService.serviceChunks[i]->status, 2) << i;
    EXPECT_EQ(chunkService.serviceChunks[i]->data, "met" + std::to_string(i));
  }
}

TEST_F(ChunkHttp, TheDownloadsOfOneQueryShareAByteBudget) {
  // Each of the two fits alone; together they pass the group's budget.
  chunkService.chunkTransport = makeHttpChunkTransport({.connectMs = kGenerous.connectMs,
                                                        .requestMs = kGenerous.requestMs,
                                                        .downloadMs = kGenerous.downloadMs,
                                                        .maxBytes = 5000,
                                                        .maxGroupBytes = 6000});
  queryReply = replyWith({url("/res/big"), url("/res/big")});
  query();
  EXPECT_EQ(chunkService.serviceState, 4);
  ASSERT_EQ(chunkService.serviceChunks.size(), 2u);
  EXPECT_NE(chunkService.serviceChunks[0]->status + chunkService.serviceChunks[1]->status, 4);
  EXPECT_TRUE(log.contains("PieceworkManager: transfer failed: reply too large"));
  // The budget is the group's between idle moments: the next query has all of it.
  queryReply = replyWith({url("/res/big")});
  query();
  ASSERT_EQ(chunkService.serviceChunks.size(), 1u);
  EXPECT_EQ(chunkService.serviceChunks[0]->status, 2);
}

TEST_F(ChunkHttp, QueryDownloadsTheManifest) {
  queryReply = replyWith({url("/res/a"), url("/res/big"), "file:///etc/hostname", url("/res/none")});
  query();
  EXPECT_EQ(chunkService.serviceState, 4);
  EXPECT_EQ(chunkService.serviceBusy, 0);
  EXPECT_EQ(queryBody, "{\"theme\": \"BURNING_TEMPLE\"}");
  EXPECT_EQ(contentType, "application/json");
  EXPECT_EQ(authorization, "Game-Client " + chunkServiceSetup.chunkServiceCredential);
  ASSERT_EQ(chunkService.serviceChunks.size(), 4u);
  EXPECT_EQ(chunkService.serviceChunks[0]->data, "chunk-a");
  EXPECT_EQ(chunkService.serviceChunks[0]->status, 2);
  EXPECT_EQ(chunkService.serviceChunks[0]->folder, "bt/A1_rngforest");
  EXPECT_EQ(chunkService.serviceChunks[0]->difficulty, 1);
  EXPECT_EQ(chunkService.serviceChunks[0]->id, "c0");
  // Past the size cap, not http(s), and a 404's empty body: failed downloads.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(chunkService.serviceChunks[i]->status, 3) << i;
  EXPECT_TRUE(log.contains("PieceworkManager: transfer failed: reply too large"));
  EXPECT_TRUE(log.contains("PieceworkManager: address refused: not http or https"));
  EXPECT_EQ(takeServiceToken(), "tk1");
  EXPECT_EQ(takeServiceToken(), "");
}

TEST_F(ChunkHttp, StatusesOutsideTwoHundredsFail) {
  queryReply = replyWith({url("/res/missing"), url("/res/error"), url("/res/moved"), url("/res/a")});
  query();
  EXPECT_EQ(chunkService.serviceState, 4);
  ASSERT_EQ(chunkService.serviceChunks.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chunkService.serviceChunks[i]->status, 3) << i;
    EXPECT_EQ(chunkService.serviceChunks[i]->data, "") << i;
  }
  EXPECT_EQ(chunkService.serviceChunks[3]->status, 2);
  for (const char* line : {"PieceworkManager: transfer failed: HTTP status 404",
                           "PieceworkManager: transfer failed: HTTP status 500",
                           "PieceworkManager: transfer failed: HTTP status 302"})
    EXPECT_TRUE(log.contains(line)) << line;
  // A query answered with an error status is a failed query, whatever its body.
  chunkService.serviceChunks.clear();
  chunkServiceSetup.chunkQueryEndpoint = url("/chunk/down");
  query();
  EXPECT_EQ(chunkService.serviceState, 5);
  EXPECT_TRUE(chunkService.serviceChunks.empty());
  EXPECT_TRUE(log.contains("PieceworkManager: transfer failed: HTTP status 503"));
}

TEST_F(ChunkHttp, SlowDownloadsAreCutOff) {
  // The server holds the first reply until the test ends: the query comes
  // back only because the transfer limit cut that download off. The query
  // itself must arrive, so only the downloads have the short limit.
  chunkService.chunkTransport = makeHttpChunkTransport({.connectMs = kGenerous.connectMs,
                                                        .requestMs = kGenerous.requestMs,
                                                        .downloadMs = kCutOffMs,
                                                        .maxBytes = 1000});
  queryReply = replyWith({url("/res/slow"), url("/res/a")});
  query();
  ASSERT_EQ(chunkService.serviceChunks.size(), 2u);
  EXPECT_EQ(chunkService.serviceChunks[0]->status, 3);
  EXPECT_EQ(chunkService.serviceChunks[1]->status, 2);
}

// With the transport's own limits, a download that trickles would hold the
// level for a minute: the exchange's limit ends it, the game drawing all along.
TEST_F(ChunkHttp, TheGameGoesOnWhileADownloadTricklesAndTheLevelGoesOnWithoutIt) {
  chunkService.chunkTransport = makeHttpChunkTransport();
  chunkServiceSetup.chunkExchangeLimitMs = kCutOffMs;
  int stepsWhileDownloading = 0;
  serviceWaitStep = [&] { stepsWhileDownloading += chunkService.serviceState == 2; };
  queryReply = replyWith({url("/res/trickle"), url("/res/a")});
  query();
  EXPECT_GE(stepsWhileDownloading, 3);
  EXPECT_EQ(chunkService.serviceState, 4);
  ASSERT_EQ(chunkService.serviceChunks.size(), 2u);
  EXPECT_EQ(chunkService.serviceChunks[0]->status, 3);
  EXPECT_EQ(chunkService.serviceChunks[0]->data, "");
  EXPECT_EQ(chunkService.serviceChunks[1]->status, 2);
  EXPECT_TRUE(
      log.contains("PieceworkManager: the service took longer than 2000 ms, its transfers were ended"));
  // A query that trickles ends the same way, without a manifest.
  stepsWhileDownloading = 0;
  serviceWaitStep = [&] { stepsWhileDownloading += chunkService.serviceState == 1; };
  applyChunkServiceSettings({url("/trickle"), "<t1>"});
  query();
  EXPECT_GE(stepsWhileDownloading, 3);
  EXPECT_EQ(chunkService.serviceState, 5);
}

// Two HTTP groups: the query and the other downloads go in `requests`, with
// limits no reply of a busy machine reaches; the download of `late` goes in
// `outliving`, whose requests have the short limit, with one more request
// started beside it and held by the server. That request's limit cuts it
// off, and once it and every other transfer have ended, `release` lets the
// download's reply go: the download so outlives a request of its own group.
class OutlivingGroup : public ChunkTransferGroup {
 public:
  OutlivingGroup(std::unique_ptr<ChunkTransferGroup> requests, std::unique_ptr<ChunkTransferGroup> outliving,
                 std::string late, std::string heldRequest, std::function<void()> release)
      : requests_(std::move(requests)),
        outliving_(std::move(outliving)),
        late_(std::move(late)),
        heldRequest_(std::move(heldRequest)),
        release_(std::move(release)) {}
  bool startPost(const std::string& address, const std::vector<std::string>& headers, const std::string& body,
                 std::shared_ptr<std::string> reply) override {
    return requests_->startPost(address, headers, body, std::move(reply));
  }
  bool startGet(const std::string& address, std::shared_ptr<std::string> data) override {
    if (address != late_) return requests_->startGet(address, std::move(data));
    const bool started = outliving_->startGet(address, std::move(data));
    if (started) heldStarted = outliving_->startPost(heldRequest_, {}, "{}", heldReply_);
    return started;
  }
  int perform() override {
    const int running = requests_->perform() + outliving_->perform();
    if (heldStarted && !released && running == 1) {
      released = true;
      release_();
    }
    return running;
  }
  // A group without transfers returns at once: the other one waits.
  void wait(int ms) override {
    requests_->wait(ms / 2);
    outliving_->wait(ms / 2);
  }
  void cancel() override {
    requests_->cancel();
    outliving_->cancel();
  }
  bool heldStarted = false, released = false;

 private:
  std::unique_ptr<ChunkTransferGroup> requests_, outliving_;
  std::string late_, heldRequest_;
  std::function<void()> release_;
  std::shared_ptr<std::string> heldReply_ = std::make_shared<std::string>();
};

TEST_F(ChunkHttp, ADownloadHasALongerTimeLimitThanARequest) {
  // The defaults: a download of the largest chunk gets far longer than a reply.
  constexpr ChunkHttpLimits defaults;
  EXPECT_EQ(defaults.connectMs, 2000);
  EXPECT_EQ(defaults.requestMs, 4000);
  EXPECT_EQ(defaults.downloadMs, 60000);
  constexpr ChunkHttpLimits shortRequests{
      .connectMs = kGenerous.connectMs, .requestMs = kCutOffMs, .downloadMs = kGenerous.downloadMs};
  // Only the transfers' own limits end anything here (the fixture restores it).
  chunkServiceSetup.chunkExchangeLimitMs = kGenerous.requestMs;
  auto outliving = std::make_unique<OutlivingGroup>(makeHttpChunkTransport(kGenerous),
                                                    makeHttpChunkTransport(shortRequests), url("/res/late"),
                                                    url("/held/side"), [this] { releaseLate(); });
  OutlivingGroup& group = *outliving;
  chunkService.chunkTransport = std::move(outliving);
  queryReply = replyWith({url("/res/late"), url("/res/a")});
  query();
  EXPECT_TRUE(group.heldStarted);
  EXPECT_TRUE(group.released);
  EXPECT_EQ(chunkService.serviceState, 4);
  ASSERT_EQ(chunkService.serviceChunks.size(), 2u);
  EXPECT_EQ(chunkService.serviceChunks[0]->status, 2);
  EXPECT_EQ(chunkService.serviceChunks[0]->data, "late chunk");
  EXPECT_EQ(chunkService.serviceChunks[1]->status, 2);
  // A query's reply as late as that download is cut off: the request keeps its short limit.
  chunkService.chunkTransport = makeHttpChunkTransport(shortRequests);
  applyChunkServiceSettings({url("/slow"), "<t1>"});
  query();
  EXPECT_EQ(chunkService.serviceState, 5);
}

TEST_F(ChunkHttp, TheSettingsAddressAndCredentialAreUsedByTheNextRequests) {
  applyChunkServiceSettings(parseChunkServiceSettings("chunk_service_address = " + url("/svc/") +
                                                      "\nchunk_service_credential=k-42\n"));
  query();
  EXPECT_EQ(chunkService.serviceState, 4);
  EXPECT_EQ(authorization, "Game-Client k-42");
  sendPlaythrough("{}");
  EXPECT_EQ(chunkService.serviceState, 4);
  EXPECT_EQ(reportAuthorization, "Game-Client k-42");
  EXPECT_EQ(paths, (std::vector<std::string>{"/svc/chunk/query", "/svc/chunk/playthrough"}));
  // The credential is sent, never logged.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("k-42"), std::string::npos) << line;
}

TEST_F(ChunkHttp, FailedQueries) {
  const struct {
    std::string reply;
    int state;
    const char* log;
    std::size_t chunks;
  } cases[] = {
      {"", 5, nullptr, 0},
      {"{\"manifest\": [], \"token\": \"x\"}", 5, nullptr, 0},
      {"{\"token\": \"x\", \"manifest\": [", 5, "PieceworkManager: POST response parse failed", 0},
      {"{\"token\": \"x\", \"manifest\": 3}", 5, "PieceworkManager: manifest is not array", 0},
      // A non-string token: a warning, and the manifest is still taken.
      {"{\"token\": 7, \"manifest\": [{\"theme\": \"VADUDIVI\", \"phase\": \"NOPE\", \"resource\": \"r\"},"
       "{\"theme\": \"VADUDIVI\", \"phase\": \"MOUTH\"}]}",
       4, "PieceworkManager: token is not string, continuing anyway", 1},
  };
  for (const auto& c : cases) {
    log.clear();
    queryReply = c.reply;
    query();
    EXPECT_EQ(chunkService.serviceState, c.state) << c.reply;
    if (c.log) {
      EXPECT_TRUE(log.contains(c.log)) << c.reply;
    }
    if (c.state == 4) {
      ASSERT_EQ(chunkService.serviceChunks.size(), c.chunks);
      EXPECT_EQ(chunkService.serviceChunks[0]->folder, "oops");
      EXPECT_EQ(chunkService.serviceChunks[0]->difficulty, 0);
      EXPECT_EQ(chunkService.serviceToken, "");
    }
  }
}

TEST_F(ChunkHttp, RefusedConnectionAndBusyClient) {
  queryReply = replyWith({url("/res/a")});
  query();
  ASSERT_EQ(chunkService.serviceChunks.size(), 1u);
  // Setting 0 and a busy client leave the last manifest alone.
  sendChunkQuery(0, "{}");
  chunkService.serviceBusy = 1;
  sendChunkQuery(1, "{}");
  chunkService.serviceBusy = 0;
  EXPECT_EQ(chunkService.serviceChunks.size(), 1u);
  chunkService.chunkTransport = makeHttpChunkTransport(kTight);
  server_.stop();
  thread_.join();
  thread_ = std::thread([] {});
  query();
  EXPECT_EQ(chunkService.serviceState, 5);
}

TEST_F(ChunkHttp, AReplyWithoutALeadingTokenFailsAndKeepsTheLastManifest) {
  queryReply = replyWith({url("/res/a")});
  query();
  ASSERT_EQ(chunkService.serviceChunks.size(), 1u);
  const auto kept = chunkService.serviceChunks[0];
  queryReply = "{\"manifest\": [], \"token\": \"y\"}";
  query();
  EXPECT_EQ(chunkService.serviceState, 5);
  ASSERT_EQ(chunkService.serviceChunks.size(), 1u);
  EXPECT_EQ(chunkService.serviceChunks[0], kept);
}

TEST_F(ChunkHttp, PlaythroughReportIsPosted) {
  sendPlaythrough("{\n\"token\": \"t\",\n\"chunks\": [\n\n]\n}");
  EXPECT_EQ(chunkService.serviceState, 4);
  EXPECT_EQ(reportBody, "{\n\"token\": \"t\",\n\"chunks\": [\n\n]\n}");
  pollService();
  EXPECT_EQ(chunkService.serviceBusy, 0);
}

// The HTTP group as the client drives it, noting the client's state at each
// step while the service holds the report unanswered.
class WatchedGroup : public ChunkTransferGroup {
 public:
  WatchedGroup(std::unique_ptr<ChunkTransferGroup> inner, const std::atomic<bool>& holding,
               std::function<void()> seen)
      : inner_(std::move(inner)), holding_(holding), seen_(std::move(seen)) {}
  bool startPost(const std::string& address, const std::vector<std::string>& headers, const std::string& body,
                 std::shared_ptr<std::string> reply) override {
    return inner_->startPost(address, headers, body, std::move(reply));
  }
  bool startGet(const std::string& address, std::shared_ptr<std::string> data) override {
    return inner_->startGet(address, std::move(data));
  }
  int perform() override {
    if (holding_) {
      statesWhileHeld.push_back(chunkService.serviceState);
      seen_();
    }
    return inner_->perform();
  }
  void wait(int ms) override { inner_->wait(ms); }
  void cancel() override { inner_->cancel(); }
  std::vector<int> statesWhileHeld;

 private:
  std::unique_ptr<ChunkTransferGroup> inner_;
  const std::atomic<bool>& holding_;
  std::function<void()> seen_;
};

TEST_F(ChunkHttp, APlaythroughReportWaitsInStateThreeUntilTheServiceAnswersThenEndsInFour) {
  applyChunkServiceSettings({url("/held"), "<t1>"});
  auto watched =
      std::make_unique<WatchedGroup>(makeHttpChunkTransport(kGenerous), holding_, [this] { noteHeldSeen(); });
  WatchedGroup& group = *watched;
  chunkService.chunkTransport = std::move(watched);

  const std::string body = "{\n\"token\": \"t\",\n\"chunks\": [\n\n]\n}";
  sendPlaythrough(body);

  EXPECT_TRUE(answered_);
  EXPECT_EQ(reportBody, body);
  ASSERT_FALSE(group.statesWhileHeld.empty());
  for (int s : group.statesWhileHeld) EXPECT_EQ(s, 3);
  EXPECT_EQ(chunkService.serviceState, 4);
  EXPECT_EQ(chunkService.serviceBusy, 1);
  pollService();
  EXPECT_EQ(chunkService.serviceBusy, 0);
}

TEST(ChunkHttpAddress, OnlyHttpAndHttps) {
  EXPECT_TRUE(isFetchableAddress("http://a/b"));
  EXPECT_TRUE(isFetchableAddress("HTTPS://a/b"));
  EXPECT_FALSE(isFetchableAddress("file:///etc/passwd"));
  EXPECT_FALSE(isFetchableAddress("ftp://a"));
  EXPECT_FALSE(isFetchableAddress("http:/a"));
  EXPECT_FALSE(isFetchableAddress(""));
}

}  // namespace
