#include "game/net/chunk_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/test_support.h"
#include "game/net/chunk_service_restore.h"
#include "game/net/net_session.h"
#include "platform/win32/bounded_parse.h"

namespace {

// A transfer group that ends its transfers only after a few steps, and notes
// what the client did meanwhile.
class SteppedGroup : public ChunkTransferGroup {
 public:
  bool startPost(const std::string& address, const std::vector<std::string>&, const std::string& body,
                 std::shared_ptr<std::string> reply) override {
    posts.push_back({address, body});
    pending.push_back({reply, postReply, steps, false});
    return true;
  }
  bool startGet(const std::string& address, std::shared_ptr<std::string> data) override {
    if (refusedGets.count(address)) return false;
    gets.push_back(address);
    const auto it = files.find(address);
    pending.push_back({data, it == files.end() ? std::string() : it->second, steps, true});
    return true;
  }
  int perform() override {
    statesSeen.push_back(chunkService.serviceState);
    int running = 0;
    for (Pending& p : pending) {
      if (p.stepsLeft == 0) continue;
      if (--p.stepsLeft == 0) {
        *p.out = p.bytes;
        ++finished;
        if (p.download && startedBeforeFirstEnd < 0) startedBeforeFirstEnd = static_cast<int>(gets.size());
      } else {
        ++running;
      }
    }
    return running;
  }
  // Every transfer ends now, failed: nothing is written.
  void cancel() override {
    ++cancels;
    for (Pending& p : pending) p.stepsLeft = 0;
  }

  struct Pending {
    std::shared_ptr<std::string> out;
    std::string bytes;
    int stepsLeft;
    bool download;
  };
  int steps = 3;
  std::string postReply;
  std::map<std::string, std::string> files;
  std::set<std::string> refusedGets;  // downloads that cannot start
  std::vector<std::pair<std::string, std::string>> posts;
  std::vector<std::string> gets;
  std::vector<Pending> pending;
  std::vector<int> statesSeen;
  int finished = 0;
  int cancels = 0;
  int startedBeforeFirstEnd = -1;  // downloads started when the first one ended
};

std::string manifestEntry(const std::string& resource, int i) {
  return std::string(i ? "," : "") + R"({"theme":"BURNING_TEMPLE","phase":"OPEN","resource":")" + resource +
         R"(","id":"c)" + std::to_string(i) + R"(","difficulty":1})";
}

class ChunkService : public ::testing::Test {
 protected:
  void SetUp() override {
    auto g = std::make_unique<SteppedGroup>();
    group = g.get();
    chunkService.chunkTransport = std::move(g);
    chunkService.serviceBusy = chunkService.serviceState = 0;
    chunkService.serviceChunks.clear();
    chunkService.serviceToken.clear();
  }
  void query() {
    sendChunkQuery(2, "{}");
    pollService();
  }
  // The service's state, limits and transfer group as the test found them.
  net_testing::ChunkServiceRestore service_;
  SteppedGroup* group = nullptr;
  zarn::testing::LogCapture log;
};

TEST_F(ChunkService, AManifestsDownloadsRunTogether) {
  std::string reply = R"({"token":"tk","manifest":[)";
  for (int i = 0; i < 4; ++i) {
    const std::string address = "http://cdn/" + std::to_string(i);
    reply += manifestEntry(address, i);
    if (i != 2) group->files[address] = "chunk" + std::to_string(i);
  }
  group->postReply = reply + "]}";
  query();
  EXPECT_EQ(chunkService.serviceState, 4);
  ASSERT_EQ(group->gets.size(), 4u);
  // All four downloads were in the group before any of them ended.
  EXPECT_EQ(group->startedBeforeFirstEnd, 4);
  EXPECT_EQ(group->finished, 5);
  ASSERT_EQ(chunkService.serviceChunks.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(chunkService.serviceChunks[i]->status, i == 2 ? 3 : 2) << i;
  EXPECT_EQ(chunkService.serviceChunks[3]->data, "chunk3");
  // The query waited in state 1 for its reply, then in state 2 for the downloads.
  EXPECT_EQ(group->statesSeen.front(), 1);
  EXPECT_EQ(group->statesSeen.back(), 2);
}

// A query at its limit is cancelled: the group ends its transfers, the query
// fails at once and the level goes on without it.
TEST_F(ChunkService, AQueryPastItsLimitIsCancelledAndFails) {
  chunkServiceSetup.chunkExchangeLimitMs = 0;
  group->steps = 1000;
  group->postReply = std::string(R"({"token":"tk","manifest":[)") + manifestEntry("http://cdn/a", 0) + "]}";
  sendChunkQuery(2, "{}");
  EXPECT_EQ(chunkService.serviceState, 5);
  EXPECT_EQ(group->cancels, 1);
  EXPECT_TRUE(group->gets.empty());
  EXPECT_LE(group->statesSeen.size(), 3u);
  EXPECT_TRUE(log.contains("PieceworkManager: the service took longer than 0 ms, its transfers were ended"));
}

// A group whose transfers go on after it was told to end them holds the
// wait no longer than a few passes: the query fails, the report ends.
class StubbornGroup : public ChunkTransferGroup {
 public:
  bool startPost(const std::string&, const std::vector<std::string>&, const std::string&,
                 std::shared_ptr<std::string>) override {
    return true;
  }
  bool startGet(const std::string&, std::shared_ptr<std::string>) override { return true; }
  // Running, but for a bound that only keeps a wait that never ends from
  // hanging the test.
  int perform() override { return ++performs < 100000 ? 1 : 0; }
  void cancel() override { ++cancels; }
  int performs = 0, cancels = 0;
};

TEST_F(ChunkService, AGroupThatCannotEndItsTransfersHoldsTheWaitNoLonger) {
  chunkServiceSetup.chunkExchangeLimitMs = 0;
  for (const bool report : {false, true}) {
    SCOPED_TRACE(report);
    auto g = std::make_unique<StubbornGroup>();
    StubbornGroup& stubborn = *g;
    chunkService.chunkTransport = std::move(g);
    chunkService.serviceBusy = chunkService.serviceState = 0;
    if (report)
      sendPlaythrough("{}");
    else
      sendChunkQuery(2, "{}");
    EXPECT_EQ(chunkService.serviceState, report ? 4 : 5);
    EXPECT_GE(stubborn.cancels, 1);
    EXPECT_LE(stubborn.performs, 10);
    pollService();
    EXPECT_EQ(chunkService.serviceBusy, 0);
  }
  EXPECT_TRUE(
      log.contains("PieceworkManager: the transfers did not end when told to, the wait ends without them"));
}

// The loading screen is drawn while a query waits, never over the run
// whose report is sent at its end.
TEST_F(ChunkService, OnlyAQuerysWaitStepsTheLoadingScreen) {
  int steps = 0;
  serviceWaitStep = [&] { ++steps; };
  group->postReply = R"({"token":"tk","manifest":[]})";
  sendPlaythrough("{}");
  EXPECT_EQ(chunkService.serviceState, 4);
  EXPECT_GE(group->statesSeen.size(), 2u) << "the report took a few steps";
  EXPECT_EQ(steps, 0);
  pollService();
  query();
  EXPECT_EQ(chunkService.serviceState, 4);
  EXPECT_GT(steps, 0);
}

TEST_F(ChunkService, ADownloadThatCannotStartIsLoggedAndSkipped) {
  group->postReply = std::string(R"({"token":"tk","manifest":[)") + manifestEntry("http://cdn/no", 0) +
                     manifestEntry("http://cdn/yes", 1) + "]}";
  group->refusedGets = {"http://cdn/no"};
  group->files["http://cdn/yes"] = "bytes";
  query();
  EXPECT_TRUE(log.contains("PieceworkManager: download could not start, chunk skipped: http://cdn/no"));
  EXPECT_EQ(group->gets, std::vector<std::string>{"http://cdn/yes"});
  ASSERT_EQ(chunkService.serviceChunks.size(), 2u);
  EXPECT_EQ(chunkService.serviceChunks[0]->status, 3);
  EXPECT_EQ(chunkService.serviceChunks[1]->status, 2);
  EXPECT_EQ(chunkService.serviceChunks[1]->data, "bytes");
}

TEST_F(ChunkService, APlaythroughReportWaitsInStateThreeThenEndsInFour) {
  group->postReply = "<html>ignored</html>";
  sendPlaythrough("{\n\"token\": \"t\",\n\"chunks\": [\n\n]\n}");
  ASSERT_EQ(group->posts.size(), 1u);
  EXPECT_EQ(group->posts[0].first, chunkServiceSetup.chunkPlaythroughEndpoint);
  ASSERT_GE(group->statesSeen.size(), 2u);
  for (int s : group->statesSeen) EXPECT_EQ(s, 3);
  EXPECT_EQ(chunkService.serviceState, 4);
  EXPECT_EQ(chunkService.serviceBusy, 1);
  // A second report before the next poll is ignored; the poll frees the client.
  sendPlaythrough("{}");
  EXPECT_EQ(group->posts.size(), 1u);
  pollService();
  EXPECT_EQ(chunkService.serviceBusy, 0);
  // Without a transfer group the report still ends.
  chunkService.chunkTransport.reset();
  sendPlaythrough("{}");
  EXPECT_EQ(chunkService.serviceState, 4);
}

TEST_F(ChunkService, AReportsLoggedBodyHidesTheWholeToken) {
  struct Case {
    std::string body;
    std::string logged;  // the body as the log shows it
  };
  const Case cases[] = {
      {R"({"token":"plain-secret","chunks":[]})", R"({"token":"","chunks":[]})"},
      {R"({"token":"ab\"cd-secret","chunks":[]})", R"({"token":"","chunks":[]})"},
      {R"({"token":"ab\\","chunks":["kept"]})", R"({"token":"","chunks":["kept"]})"},
      {"{ \"token\" :\t\"a\\\"secret\\\"\", \"run\": 1}", "{ \"token\" :\t\"\", \"run\": 1}"},
      {R"({"token":"unended\"secret)", R"({"token":")"},
      {R"({"run":1,"token":"x\"secret"})", R"({"run":1,"token":""})"},
  };
  for (const Case& c : cases) {
    log.clear();
    group->postReply = "{}";
    sendPlaythrough(c.body);
    pollService();
    EXPECT_TRUE(log.contains(c.logged)) << c.body;
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("secret\""), std::string::npos) << line;
  }
}

TEST_F(ChunkService, RepliesTokensManifestsAndDownloadsAreCapped) {
  group->files["http://cdn/a"] = "kept";
  group->postReply = std::string(R"({"token":"tk","manifest":[)") + manifestEntry("http://cdn/a", 0) + "]}";
  query();
  ASSERT_EQ(chunkService.serviceChunks.size(), 1u);
  const auto kept = chunkService.serviceChunks[0];

  // A reply past the cap is no reply: the last manifest stays.
  group->postReply = R"({"token":")" + std::string(kMaxServiceReplyBytes, 'x') + R"(","manifest":[]})";
  query();
  EXPECT_EQ(chunkService.serviceState, 5);
  EXPECT_TRUE(log.contains("PieceworkManager: reply too large"));
  ASSERT_EQ(chunkService.serviceChunks.size(), 1u);
  EXPECT_EQ(chunkService.serviceChunks[0], kept);

  // A token past its cap is dropped; the manifest is still taken.
  group->postReply = R"({"token":")" + std::string(kMaxServiceTokenBytes + 1, 't') + R"(","manifest":[)" +
                     manifestEntry("http://cdn/a", 0) + "]}";
  query();
  EXPECT_EQ(chunkService.serviceState, 4);
  EXPECT_TRUE(log.contains("PieceworkManager: token too long, dropped"));
  EXPECT_EQ(takeServiceToken(), "");
  ASSERT_EQ(chunkService.serviceChunks.size(), 1u);
  EXPECT_EQ(chunkService.serviceChunks[0]->status, 2);

  // A token at the cap is kept.
  group->postReply = R"({"token":")" + std::string(kMaxServiceTokenBytes, 't') + R"(","manifest":[]})";
  query();
  EXPECT_EQ(takeServiceToken().size(), kMaxServiceTokenBytes);

  // A long manifest keeps its first records only.
  std::string reply = R"({"token":"tk","manifest":[)";
  for (std::size_t i = 0; i < kMaxServiceChunks + 10; ++i) reply += manifestEntry("http://cdn/a", int(i));
  group->postReply = reply + "]}";
  query();
  EXPECT_EQ(chunkService.serviceChunks.size(), kMaxServiceChunks);
  EXPECT_EQ(group->gets.size(), 2 + kMaxServiceChunks);
  EXPECT_TRUE(log.contains("PieceworkManager: manifest cut to 256 chunks"));

  // A download past the cap fails; one at the cap is kept.
  group->files["http://cdn/big"] = std::string(kMaxServiceChunkBytes + 1, 'b');
  group->files["http://cdn/full"] = std::string(kMaxServiceChunkBytes, 'f');
  group->postReply = std::string(R"({"token":"tk","manifest":[)") + manifestEntry("http://cdn/big", 0) +
                     manifestEntry("http://cdn/full", 1) + "]}";
  query();
  ASSERT_EQ(chunkService.serviceChunks.size(), 2u);
  EXPECT_EQ(chunkService.serviceChunks[0]->status, 3);
  EXPECT_TRUE(chunkService.serviceChunks[0]->data.empty());
  EXPECT_EQ(chunkService.serviceChunks[1]->status, 2);
}

// Replies nested past the parser's stack are refused with a line, as a reply
// that does not parse; one at the nesting limit is still read.
TEST_F(ChunkService, DeepRepliesAreRefusedBeforeTheyParse) {
  group->files["http://cdn/a"] = "kept";
  std::string deepObjects = R"({"token":"tk","manifest":[{"theme":)";
  for (int i = 0; i < 150000; ++i) deepObjects += R"({"a":)";
  deepObjects += "1" + std::string(150000, '}') + "}]}";
  const struct {
    const char* name;
    std::string reply;
  } cases[] = {
      {"arrays", R"({"token":[)" + std::string(400000, '[') + std::string(400001, ']') + "}"},
      {"objects in a manifest entry", deepObjects},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(c.reply.size(), kMaxServiceReplyBytes);
    log.clear();
    group->postReply = c.reply;
    query();
    EXPECT_EQ(chunkService.serviceState, 5);
    EXPECT_TRUE(log.contains("PieceworkManager: POST response nests too deep, refused"));
    EXPECT_TRUE(chunkService.serviceChunks.empty());
    EXPECT_TRUE(group->gets.empty());
  }

  // The reply and its manifest are two of the bound's levels: a reply at the
  // bound is read, one a level deeper is refused.
  for (const int depth : {win32::kMaxNesting, win32::kMaxNesting + 1}) {
    SCOPED_TRACE(depth);
    log.clear();
    group->postReply = std::string(R"({"token":"tk","manifest":[)") + manifestEntry("http://cdn/a", 0) + "," +
                       std::string(depth - 2, '[') + std::string(depth - 2, ']') + "]}";
    query();
    const bool refused = log.contains("PieceworkManager: POST response nests too deep, refused");
    EXPECT_EQ(refused, depth > win32::kMaxNesting);
    EXPECT_EQ(chunkService.serviceState, depth > win32::kMaxNesting ? 5 : 4);
    ASSERT_EQ(chunkService.serviceChunks.size(), depth > win32::kMaxNesting ? 0u : 1u);
    if (!chunkService.serviceChunks.empty()) {
      EXPECT_EQ(chunkService.serviceChunks[0]->status, 2);
    }
  }
}

// A query whose request could not start fails, and a report that could not
// start does not fail the next query.
class RefusingGroup : public SteppedGroup {
 public:
  bool startPost(const std::string& address, const std::vector<std::string>& headers, const std::string& body,
                 std::shared_ptr<std::string> reply) override {
    if (refuse) return false;
    return SteppedGroup::startPost(address, headers, body, std::move(reply));
  }
  bool refuse = true;
};

TEST(ChunkServiceStart, ARequestThatCannotStartFailsOnlyItsOwnQuery) {
  const net_testing::ChunkServiceRestore service;
  auto g = std::make_unique<RefusingGroup>();
  RefusingGroup* group = g.get();
  chunkService.chunkTransport = std::move(g);
  chunkService.serviceBusy = chunkService.serviceState = 0;
  sendChunkQuery(1, "{}");
  EXPECT_EQ(chunkService.serviceState, 5);
  pollService();
  sendPlaythrough("{}");
  EXPECT_EQ(chunkService.serviceState, 4);
  pollService();
  group->refuse = false;
  group->postReply = R"({"token":"tk","manifest":[]})";
  sendChunkQuery(1, "{}");
  EXPECT_EQ(chunkService.serviceState, 4);
  pollService();
}

TEST(ChunkServiceSettingsText, KeysCommentsAndRefusedValues) {
  const ChunkServiceSettings defaults;
  EXPECT_EQ(defaults.base, "http://127.0.0.1:8088");
  EXPECT_EQ(defaults.credential, "<zqx>");
  const struct {
    std::string text;
    std::string base;
    std::string credential;
    const char* logged;  // one of the lines logged, or null for none
  } cases[] = {
      {"", defaults.base, defaults.credential, nullptr},
      {"# the service\r\n\r\n  chunk_service_address =  https://chunks.example/v2/ \r\n"
       "chunk_service_credential=a b\tc\r\n",
       "https://chunks.example/v2", defaults.credential,
       "CHUNKSERVICE: line 4: credential refused, default kept"},
      {"chunk_service_credential=k1\nchunk_service_credential=k2", defaults.base, "k2", nullptr},
      {"chunk_service_address=http://other:9/x", "http://other:9/x", defaults.credential, nullptr},
      // Not an address the transport fetches, or one that a space or control byte would cut.
      {"chunk_service_address=file:///etc/passwd", defaults.base, defaults.credential,
       "CHUNKSERVICE: line 1: not an http or https address, default kept"},
      {"chunk_service_address=http://", defaults.base, defaults.credential,
       "CHUNKSERVICE: line 1: not an http or https address, default kept"},
      {"chunk_service_address=http://a b/", defaults.base, defaults.credential,
       "CHUNKSERVICE: line 1: not an http or https address, default kept"},
      // A byte that would end the header line, an empty or an overlong credential.
      {std::string("chunk_service_credential=k\x01x"), defaults.base, defaults.credential,
       "CHUNKSERVICE: line 1: credential refused, default kept"},
      {"chunk_service_credential=", defaults.base, defaults.credential,
       "CHUNKSERVICE: line 1: credential refused, default kept"},
      {"chunk_service_credential=" + std::string(257, 'k'), defaults.base, defaults.credential,
       "CHUNKSERVICE: line 1: credential refused, default kept"},
      {"chunk_service_credential=" + std::string(256, 'k'), defaults.base, std::string(256, 'k'), nullptr},
      {"nonsense\nchunk_service_port=1\nchunk_service_credential=ok", defaults.base, "ok",
       "CHUNKSERVICE: line 2: unknown key, skipped"},
      {"nonsense", defaults.base, defaults.credential, "CHUNKSERVICE: line 1 is no key=value, skipped"},
      {"chunk_service_credential=big\n" + std::string(70000, '#'), defaults.base, defaults.credential,
       "CHUNKSERVICE: settings file too large, defaults kept"},
  };
  for (const auto& c : cases) {
    zarn::testing::LogCapture log;
    const ChunkServiceSettings s = parseChunkServiceSettings(c.text);
    EXPECT_EQ(s.base, c.base) << c.text.substr(0, 80);
    EXPECT_EQ(s.credential, c.credential) << c.text.substr(0, 80);
    const auto lines = log.lines();
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.text.substr(0, 80);
    } else {
      EXPECT_TRUE(lines.empty()) << c.text.substr(0, 80);
    }
    // A refused credential is never shown.
    for (const std::string& line : lines) EXPECT_EQ(line.find("k\x01x"), std::string::npos);
  }
}

TEST(ChunkServiceSettingsText, ApplyingDerivesBothAddressesFromTheBase) {
  const net_testing::ChunkServiceRestore service;
  applyChunkServiceSettings({"http://h:1/p", "c"});
  EXPECT_EQ(chunkServiceSetup.chunkQueryEndpoint, "http://h:1/p/chunk/query");
  EXPECT_EQ(chunkServiceSetup.chunkPlaythroughEndpoint, "http://h:1/p/chunk/playthrough");
  EXPECT_EQ(chunkServiceSetup.chunkServiceCredential, "c");
  applyChunkServiceSettings({});
  EXPECT_EQ(chunkServiceSetup.chunkQueryEndpoint, "http://127.0.0.1:8088/chunk/query");
  EXPECT_EQ(chunkServiceSetup.chunkServiceCredential, "<zqx>");
}

}  // namespace
