/*
 * Runs real transfers against servers on loopback ports, each on its own thread, and checks what
 * the game sees of them. Two watcher instances copy each event into the file-level lists
 * httpReports and saveReports while the event's map can be read, so one finished transfer adds two
 * entries. A test starts transfers, moves them on by waiting for socket activity and stepping the
 * runner's frames, then looks up the copies by transfer id. The servers have to be listening
 * before the runner starts, and stalled answers have to be released before their server is
 * stopped.
 */
#include "platform/gamemaker/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gamemaker/buffer.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/testing/silent_listener.h"
#include "tools/test-main/stalled_answers.h"

namespace gm {
namespace {

// One event as one instance received it, held by value: async_load() gives -1 once the event is
// over, so nothing here may refer back to the event's map.
struct Report {
  double receiver;  // the instance that got it
  double id, status, httpStatus;
  std::string result;
  std::map<std::string, std::string> headers;
  std::string json;  // the whole event map, as the editor logs it
};
// At file level because the watchers are created by type and get no pointer to the fixture. SetUp
// empties both lists, as the tests compare their sizes with exact numbers.
std::vector<Report> httpReports;
std::vector<std::pair<double, bool>> saveReports;

class objWatcher : public Object<objWatcher> {
 public:
  void asyncHttp() override {
    const double map = async_load();
    Report r{id(),
             ds_map_find_value(map, "id").asReal(),
             ds_map_find_value(map, "status").asReal(),
             ds_map_find_value(map, "http_status").asReal(),
             string(ds_map_find_value(map, "result")),
             {},
             {}};
    // The headers' value is read as a plain number below, so this checks separately that the entry
    // is marked as a map. That mark is also what lets json_encode write the headers as a nested
    // object.
    EXPECT_TRUE(ds_map_is_map(map, "response_headers"));
    const Map* headers = mapFromHandle(ds_map_find_value(map, "response_headers").asReal());
    std::vector<std::uint32_t> order;
    // A handle that leads to no map leaves the order empty: the report then has no headers and the
    // test fails on its checks instead of crashing here.
    if (headers) headers->orderInto(order);
    for (const std::uint32_t i : order)
      r.headers[string(headers->entry(i).key)] = string(headers->entry(i).value);
    r.json = json_encode(map);
    httpReports.push_back(std::move(r));
  }
  void asyncSaveLoad() override {
    const double map = async_load();
    saveReports.emplace_back(ds_map_find_value(map, "id").asReal(),
                             ds_map_find_value(map, "status").truthy());
    // truthy() would accept the number 1 as well, so the type is checked on its own.
    EXPECT_TRUE(ds_map_find_value(map, "status").isBool());
  }
};

// A loopback port where nothing listens.
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so sin_port is 0 and bind lets the kernel pick a free port. getsockname then reads
  // which one it was, and closing the socket leaves that port without a listener, so a connection
  // to it is refused.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

class HttpTest : public testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    httpReports.clear();
    saveReports.clear();
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Ban-Note", "none");
      res.set_content("{\"fine\":true}", "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such thing", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + "|" + req.get_header_value("Authorization") + "|" +
                          req.get_header_value("X-Evil") + "|" + req.body,
                      "text/plain");
    });
    server_.Delete("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + "|" + req.body, "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
    server_.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
      // Sent in chunks, the answer has no Content-Length: a limit on its size can only be noticed
      // while the five pieces of 1,000 bytes come in. /big states its 5,000 bytes in advance,
      // which covers the other way.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string piece(1000, 'y');
        for (int i = 0; i < 5; ++i) sink.write(piece.data(), piece.size());
        sink.done();
        return true;
      });
    });
    server_.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    server_.Get("/tofile", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
      // The length is given as 8 + 6 = 14 bytes. The byte above 0x7F and the line breaks would
      // show any text conversion on the way to the file.
      res.set_content(std::string("\x89PNG\r\n\x1a\n-bytes", 14), "image/png");
    });
    // The headers and two bytes of an answer without a length, then nothing
    // until the test ends: far slower than any speed floor would notice.
    const auto stall = stalled_.handler("text/plain", "ab");
    server_.Get("/stall", stall);
    server_.Post("/stall", stall);
    // Bound before the thread starts, so that port_ is known to url() and to the redirect routes
    // without waiting for the server.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server whose loop has not begun yet.
    for (long i = 0; i < 100000000 && !server_.is_running(); ++i) std::this_thread::yield();
    ASSERT_TRUE(server_.is_running());
    room_clear_instances();
    // Two of them, so that the tests can tell an event sent to every instance from one sent to a
    // single instance.
    room_add_instance<objWatcher>(0);
    room_add_instance<objWatcher>(0);
    runner_.emplace();
    runner_->start();
  }
  void TearDown() override {
    // The order matters. The runner goes first, so no frame runs during the teardown. The stalled
    // handlers are released before stop(), because the server's loop waits for its handlers to
    // return and join() would otherwise hang.
    runner_.reset();
    stalled_.release();
    server_.stop();
    thread_.join();
    room_clear_instances();
    // Tests install sinks that capture their own local vectors by reference. Those are gone by
    // now, so a line logged later must not reach them.
    setConsoleSink({});
    SandboxTest::TearDown();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Steps frames until n reports (each to both watchers) have arrived, or
  // the bound runs out.
  void awaitReports(std::size_t n) {
    // Gives up after 500 frames of at most 20 ms waiting each, about 10 seconds. The count is 2 *
    // n because both watchers record each event: three transfers need six entries.
    for (int i = 0; i < 500 && httpReports.size() < 2 * n; ++i) {
      http::wait(20);
      runner_->step();
    }
    // A failed ASSERT leaves only this function, and the calling test goes on. That is why
    // reportOf has to cope with an id that was not reported.
    ASSERT_EQ(httpReports.size(), 2 * n);
  }
  // Gives the first watcher's copy, the second being of the same event. For an unknown id it
  // records a failure and returns a static empty report, so the reference stays valid and the test
  // can continue.
  const Report& reportOf(double id) const {
    for (const Report& r : httpReports) {
      if (r.id == id) return r;
    }
    static const Report none{0, 0, 0, 0, {}, {}, {}};
    ADD_FAILURE() << "no report for " << id;
    return none;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::optional<Runner> runner_;
  zarn::testing::StalledAnswers stalled_;
};

TEST_F(HttpTest, AnswersArriveAsEventsForEveryInstance) {
  const double ok = http_request(url("/ok"), "GET", -1, "");
  const double missing = http_request(url("/missing"), "GET", -1, "");
  const double refused =
      http_request("http://127.0.0.1:" + std::to_string(closedPort()) + "/", "GET", -1, "");
  // The exact ids rest on numbering that starts afresh at 0 for this test.
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(refused, 2);
  EXPECT_TRUE(httpReports.empty());  // never inside the call
  awaitReports(3);
  // One event goes to both watchers before the next event begins, in the order the instances were
  // created: entries 0 and 1 share a transfer id and come from neighbouring instance ids.
  EXPECT_EQ(httpReports[0].receiver, httpReports[1].receiver - 1);
  EXPECT_EQ(httpReports[0].id, httpReports[1].id);

  const Report& a = reportOf(ok);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.httpStatus, 200);
  EXPECT_EQ(a.result, "{\"fine\":true}");
  EXPECT_EQ(a.headers.at("Content-Type"), "application/json");
  EXPECT_EQ(a.headers.at("X-Ban-Note"), "none");
  EXPECT_NE(a.json.find("\"response_headers\": { "), std::string::npos) << a.json;

  const Report& b = reportOf(missing);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.httpStatus, 404);
  EXPECT_EQ(b.result, "no such thing");

  const Report& c = reportOf(refused);
  EXPECT_LT(c.status, 0);
  EXPECT_EQ(c.result, "");
  EXPECT_EQ(http::pending(), 0u);
  EXPECT_EQ(async_load(), -1);
}

TEST_F(HttpTest, RequestsCarryMethodHeadersAndBody) {
  const double headers = ds_map_create();
  ds_map_add(headers, "Content-Type", "application/json");
  ds_map_add(headers, "Authorization", "Bearer abc");
  // Sent as it is, this value would end its header line and add a second header. The echo prints
  // the method, Authorization, X-Evil and the body between bars, so the empty third field in
  // "POST|Bearer abc||..." shows that the value did not arrive.
  ds_map_add(headers, "X-Evil", "1\r\nX-Injected: 2");
  const double post = http_request(url("/echo"), "POST", headers, "{\"a\":1}");
  ds_map_destroy(headers);  // taken at the call
  const double del = http_request(url("/echo"), "DELETE", -1, "");
  awaitReports(2);
  EXPECT_EQ(reportOf(post).result, "POST|Bearer abc||{\"a\":1}");
  EXPECT_EQ(reportOf(del).result, "DELETE|");
}

TEST_F(HttpTest, HeadersDeletedBeforeTheCallAreNotSent) {
  const double headers = ds_map_create();
  ds_map_add(headers, "X-Evil", "stale");
  ds_map_add(headers, "Content-Type", "text/plain");
  ds_map_add(headers, "Authorization", "Bearer last");
  // Deletes the entry added first, with two live ones behind it: the walk over the map has to skip
  // the gap and still reach Authorization, which gives "POST|Bearer last||".
  ds_map_delete(headers, "X-Evil");
  const double post = http_request(url("/echo"), "POST", headers, "");
  ds_map_destroy(headers);
  awaitReports(1);
  EXPECT_EQ(reportOf(post).result, "POST|Bearer last||");
}

TEST_F(HttpTest, RefusedAddressesGiveMinusOne) {
  // The last address has the letters of a scheme but no "://". The local path is a valid one, so
  // the -1 of http_get_file comes from the address alone.
  for (const char* bad : {"ftp://127.0.0.1/", "file:///etc/passwd", "127.0.0.1/ok", "", "HTTP//x"}) {
    EXPECT_EQ(http_request(bad, "GET", -1, ""), -1) << bad;
    EXPECT_EQ(http_get_file(bad, "tempchunks/a.zrlv.gz"), -1) << bad;
  }
  runner_->step(3);
  EXPECT_TRUE(httpReports.empty());
}

TEST_F(HttpTest, RedirectsOfAGetAreFollowedOnItsOwnServer) {
  const double hop = http_request(url("/hop"), "GET", -1, "");
  const double toFile = http_request(url("/tofile"), "GET", -1, "");
  awaitReports(2);
  EXPECT_EQ(reportOf(hop).status, 0);
  EXPECT_EQ(reportOf(hop).httpStatus, 200);
  EXPECT_EQ(reportOf(hop).result, "{\"fine\":true}");
  EXPECT_EQ(reportOf(hop).headers.count("Location"), 0u);  // the final answer's headers only
  EXPECT_LT(reportOf(toFile).status, 0);
  EXPECT_EQ(reportOf(toFile).result, "");
}

// The decision the transfers take for every redirect of a GET they meet.
TEST(HttpRedirects, AGetFollowsRedirectsOnlyOnItsOwnServerAndScheme) {
  struct Case {
    const char* from;
    const char* to;
    bool followed;
  };
  const Case cases[] = {
      {"https://chunks.example.org/api/x", "https://chunks.example.org/api/y?page=2", true},
      {"https://chunks.example.org/api/x", "HTTPS://CHUNKS.example.org:443/y", true},
      {"https://chunks.example.org/api/x", "http://chunks.example.org/api/x", false},
      {"https://chunks.example.org/api/x", "http://127.0.0.1:8080/x", false},
      {"https://chunks.example.org/api/x", "https://mirror.example.org/x", false},
      {"https://chunks.example.org/api/x", "https://chunks.example.org:8443/x", false},
      {"https://chunks.example.org/api/x", "https://chunks.example.org.evil.example/x", false},
      {"https://chunks.example.org/api/x", "file:///etc/passwd", false},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/y", true},
      {"http://localhost/x", "http://localhost:80/y", true},
      {"http://[::1]:8080/x", "http://[::1]:8080/y", true},
      {"http://127.0.0.1:8080/x", "http://localhost:8080/y", false},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8081/y", false},
      {"http://127.0.0.1:8080/x", "http://chunks.example.org/x", false},
      {"http://127.0.0.1:8080/x", "https://127.0.0.1:8080/x", false},
      {"http://127.0.0.1:8080/x", "ftp://127.0.0.1/x", false},
      {"http://127.0.0.1:8080/x", "file:///etc/passwd", false},
      {"http://127.0.0.1:8080/x", "/y", false},  // handed over resolved
      {"http://127.0.0.1:8080/x", "http://", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(http::redirectAllowed(c.from, c.to), c.followed) << c.from << " -> " << c.to;
}

// A second server, "another host": what reaches it is recorded.
class HttpElsewhereTest : public HttpTest {
 protected:
  void SetUp() override {
    // Comes first because the /toHttps route below needs port_, which the base class sets.
    HttpTest::SetUp();
    // The logger runs on the server's threads while the test reads the list on its own, hence the
    // mutex.
    other_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
      std::lock_guard lock(otherMutex_);
      otherSaw_.push_back(req.method + " " + req.path + " " + req.body);
    });
    // Matches every path, so a redirect that was followed would succeed and be recorded rather
    // than end in a 404.
    other_.Get(".*", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("there", "text/plain");
    });
    other_.Post(".*", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("there", "text/plain");
    });
    otherPort_ = other_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(otherPort_, 0);
    otherThread_ = std::thread([this] { other_.listen_after_bind(); });
    for (long i = 0; i < 100000000 && !other_.is_running(); ++i) std::this_thread::yield();
    ASSERT_TRUE(other_.is_running());
    // The handlers run long after SetUp has returned, so the target and the code are captured by
    // value.
    const auto sendOn = [](std::string to, int code) {
      return [to, code](const httplib::Request&, httplib::Response& res) {
        res.status = code;
        res.set_header("Location", to);
      };
    };
    const std::string there = "http://localhost:" + std::to_string(otherPort_);
    server_.Post("/login307", sendOn(there + "/login", 307));
    server_.Post("/login308", sendOn(there + "/login", 308));
    server_.Post("/login302", sendOn(there + "/login", 302));
    // Stays on the same server: what forbids this one is the request's body, not the address.
    server_.Post("/loginHere", sendOn("/echo", 307));
    server_.Get("/get302", sendOn(there + "/x", 302));
    // Same host and port, only the scheme differs. /otherPort below changes only the port, so each
    // part of the comparison is tested alone.
    server_.Get("/toHttps", sendOn("https://127.0.0.1:" + std::to_string(port_) + "/ok", 301));
    server_.Get("/otherPort", sendOn("http://127.0.0.1:" + std::to_string(otherPort_) + "/x", 302));
  }
  void TearDown() override {
    other_.stop();
    otherThread_.join();
    HttpTest::TearDown();
  }

  httplib::Server other_;
  int otherPort_ = 0;
  std::thread otherThread_;
  std::mutex otherMutex_;
  std::vector<std::string> otherSaw_;
};

TEST_F(HttpElsewhereTest, NoRedirectTakesARequestOrItsBodyToAnotherServer) {
  std::vector<std::string> console;
  setConsoleSink([&](const std::string& line) { console.push_back(line); });
  const std::string login = "username=ann&password=secret-pw-1";
  struct Case {
    const char* method;
    const char* path;
  };
  const Case cases[] = {{"POST", "/login307"},  {"POST", "/login308"}, {"POST", "/login302"},
                        {"POST", "/loginHere"}, {"GET", "/get302"},    {"GET", "/toHttps"},
                        {"GET", "/otherPort"}};
  std::vector<double> ids;
  for (const Case& c : cases) ids.push_back(http_request(url(c.path), c.method, -1, login));
  const double download = http_get_file(url("/get302"), "tempchunks/x.zrlv");
  awaitReports(std::size(cases) + 1);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_LT(reportOf(ids[i]).status, 0) << cases[i].path;
    EXPECT_EQ(reportOf(ids[i]).result, "") << cases[i].path;
  }
  EXPECT_LT(reportOf(download).status, 0);
  EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "x.zrlv"));
  {
    std::lock_guard lock(otherMutex_);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(otherSaw_.empty()) << otherSaw_.front();
  }
  int logged = 0;
  for (const std::string& line : console) {
    logged += line.find("the redirect was not followed") != std::string::npos;
    EXPECT_EQ(line.find("secret-pw-1"), std::string::npos) << line;
  }
  // One line for each refusal: the seven cases and the download make 8.
  EXPECT_EQ(logged, static_cast<int>(std::size(cases)) + 1);
}

TEST_F(HttpTest, ARequestStillRunningAtItsTimeLimitFails) {
  std::vector<std::string> console;
  setConsoleSink([&](const std::string& line) { console.push_back(line); });
  EXPECT_EQ(http::timeLimitMs(), http::kDefaultTimeLimitMs);
  // Set before the requests start. It is far below the 10 seconds awaitReports allows, while the
  // default of 120 seconds is far above, so a limit that had no effect would fail the test.
  http::setTimeLimitMs(300);
  const double get = http_request(url("/stall"), "GET", -1, "");
  const double post = http_request(url("/stall"), "POST", -1, "username=ann&password=pw");
  const double file = http_get_file(url("/stall"), "tempchunks/slow.zrlv");
  awaitReports(3);
  for (const double id : {get, post, file}) {
    EXPECT_LT(reportOf(id).status, 0) << id;
    // A failed download still names its local path in "result"; a failed request has an empty one.
    EXPECT_EQ(reportOf(id).result, id == file ? "tempchunks/slow.zrlv" : "") << id;
  }
  EXPECT_FALSE(std::filesystem::exists(data_ / "tempchunks" / "slow.zrlv"));
  int logged = 0;
  std::string lines;
  for (const std::string& line : console) {
    logged += line.find("within its limit of 300 ms") != std::string::npos;
    lines += line + "\n";
  }
  EXPECT_EQ(logged, 3) << lines;
}

TEST_F(HttpTest, AnswersOverTheLimitFail) {
  std::vector<std::string> console;
  setConsoleSink([&](const std::string& line) { console.push_back(line); });
  http::setMaxAnswerBytes(1000);
  const double sized = http_request(url("/big"), "GET", -1, "");
  const double chunked = http_request(url("/bigchunked"), "GET", -1, "");
  const double file = http_get_file(url("/big"), "tempthumbnails/1.png");
  // Its 13-byte body is under the limit of 1,000, which shows that the other failures do not
  // affect it.
  const double fits = http_request(url("/ok"), "GET", -1, "");
  awaitReports(4);
  for (double id : {sized, chunked, file}) {
    EXPECT_LT(reportOf(id).status, 0) << id;
    EXPECT_EQ(reportOf(id).httpStatus, 0) << id;
  }
  EXPECT_EQ(reportOf(sized).result, "");
  EXPECT_FALSE(std::filesystem::exists(data_ / "tempthumbnails" / "1.png"));
  EXPECT_EQ(reportOf(fits).status, 0);
  int logged = 0;
  for (const std::string& line : console) logged += line.find("larger than the limit") != std::string::npos;
  EXPECT_EQ(logged, 3);
}

TEST_F(HttpTest, DownloadsGoToTheDataFolder) {
  const double got = http_get_file(url("/picture"), "tempthumbnails/7.png");
  const double missing = http_get_file(url("/missing"), "tempthumbnails/8.png");
  // Three ways out of the data folder: directly upwards, upwards through a subfolder, and an
  // absolute path. They are refused at the call and bring no event, so only two reports are
  // awaited below.
  EXPECT_EQ(http_get_file(url("/picture"), "../outside.png"), -1);
  EXPECT_EQ(http_get_file(url("/picture"), "tempchunks/../../outside.png"), -1);
  EXPECT_EQ(http_get_file(url("/picture"), (root_ / "elsewhere.png").string()), -1);
  awaitReports(2);
  const Report& r = reportOf(got);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.httpStatus, 200);
  EXPECT_EQ(r.result, "tempthumbnails/7.png");  // the path as passed
  EXPECT_EQ(slurp(data_ / "tempthumbnails" / "7.png"), std::string("\x89PNG\r\n\x1a\n-bytes", 14));
  EXPECT_EQ(listing(data_ / "tempthumbnails"), "7.png\n");  // no temporary file left
  EXPECT_EQ(reportOf(missing).httpStatus, 404);
  EXPECT_FALSE(std::filesystem::exists(root_ / "outside.png"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "elsewhere.png"));
}

// Servers that take connections and never answer hold at most a server's share of connections each and
// the whole bound together; the transfers past them wait, and a request to a live server still gets
// through. A cancelled transfer, running or waiting, closes its connection and is never reported, and
// the next waiting one starts in its place.
TEST_F(HttpTest, TransfersPastTheBoundsWaitAndCancelledOnesCloseTheirConnections) {
  constexpr std::size_t kShare = http::kMaxRunningTransfersPerServer, kAll = http::kMaxRunningTransfers;
  // Lets whole servers fill the bound exactly: with 32 and 8, four silent servers take every
  // place, three take 24 and one takes 8.
  static_assert(kAll % kShare == 0);
  const struct {
    const char* what;
    std::size_t silentServers;
  } cases[] = {
      {"one silent server", 1},
      {"room for one more server", kAll / kShare - 1},
      {"every place taken", kAll / kShare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rounds share one fixture, and the checks below expect exactly the two entries of this
    // round's live request.
    httpReports.clear();
    std::vector<std::unique_ptr<platform_testing::SilentListener>> silent;
    std::vector<double> ids;
    for (std::size_t s = 0; s < c.silentServers; ++s) {
      silent.push_back(std::make_unique<platform_testing::SilentListener>());
      // Three times a server's share, so with 8 running on each silent server another 16 wait.
      for (std::size_t k = 0; k < 3 * kShare; ++k)
        ids.push_back(
            http_get_file(silent.back()->url("/t/" + std::to_string(k) + ".png"),
                          "tempthumbnails/" + std::to_string(s) + "_" + std::to_string(k) + ".png"));
    }
    std::size_t most = 0;
    // Counts the open connections as the silent servers see them. It checks each server's share on
    // every call and keeps the highest total in most, so frames() tests the bounds each time it
    // uses this as its condition.
    const auto held = [&] {
      std::size_t all = 0;
      for (const auto& l : silent) {
        const std::size_t n = l->held();
        EXPECT_LE(n, kShare);
        all += n;
      }
      most = std::max(most, all);
      return all;
    };
    const auto frames = [&](int n, const std::function<bool()>& until) {
      for (int i = 0; i < n && !until(); ++i) {
        http::wait(10);
        runner_->step();
      }
    };
    const std::size_t full = c.silentServers * kShare;
    frames(500, [&] { return held() == full; });
    ASSERT_EQ(held(), full);

    const double live = http_request(url("/ok"), "GET", -1, "");
    // False only in the last round, where 32 places are taken. That round cancels ids.front()
    // early, so the loop over the running ones below expects false for index 0 there.
    const bool roomForLive = full < kAll;
    if (roomForLive) {
      frames(500, [&] { return !httpReports.empty(); });
    } else {
      frames(30, [&] { return !httpReports.empty(); });
      EXPECT_TRUE(httpReports.empty()) << "the live request waits for a place";
      // One silent transfer given up makes the place, which goes to the server that runs nothing.
      EXPECT_TRUE(http::cancel(ids.front()));
      frames(500, [&] { return !httpReports.empty(); });
    }
    ASSERT_EQ(httpReports.size(), 2u);
    EXPECT_EQ(reportOf(live).httpStatus, 200);
    EXPECT_EQ(reportOf(live).result, "{\"fine\":true}");
    // The condition is never met, so all 20 frames run and give the waiting transfers time to take
    // up freed places.
    frames(20, [] { return false; });
    EXPECT_EQ(held(), full) << "the places freed went back to the silent ones";
    EXPECT_EQ(most, full);

    // The last ones asked for still wait: cancelled, they never open a connection.
    std::size_t accepted = 0;
    for (const auto& l : silent) accepted += l->accepted();
    // These go before the running ones: in the other order, each place freed would start a waiting
    // transfer, and these could open connections before their turn to be cancelled.
    for (std::size_t i = ids.size() - kShare; i < ids.size(); ++i) EXPECT_TRUE(http::cancel(ids[i]));
    // The running ones: each connection closes, and the waiting ones take their places.
    for (std::size_t i = 0; i < ids.size() - kShare; ++i)
      EXPECT_EQ(http::cancel(ids[i]), roomForLive || i > 0);
    frames(500, [&] { return held() == 0; });
    EXPECT_EQ(held(), 0u);
    EXPECT_EQ(http::pending(), 0u);
    EXPECT_EQ(http::running(), 0u);
    EXPECT_FALSE(http::cancel(ids.back())) << "no longer pending";
    // The listeners count every connection they ever took. With one silent server that is at most
    // 24 - 8 = 16, since the last eight were cancelled while waiting.
    std::size_t acceptedAfter = 0;
    for (const auto& l : silent) acceptedAfter += l->accepted();
    EXPECT_LE(acceptedAfter, ids.size() - kShare);
    EXPECT_GE(acceptedAfter, accepted);
    frames(5, [] { return false; });
    EXPECT_EQ(httpReports.size(), 2u) << "no cancelled transfer is reported";
  }
}

TEST_F(HttpTest, FinishedSavesArriveAsSaveEvents) {
  const double b = buffer_create(4, buffer_fixed, 1);
  buffer_write(b, buffer_u32, 1234);
  const double first = buffer_save_async(b, "saves/one.bin", 0, 4);
  const double second = buffer_save_async(b, "../escape.bin", 0, 4);
  // Deleted before the frame that reports the saves: the four bytes still reach the file, so a
  // save does not need its buffer after the call.
  buffer_delete(b);
  EXPECT_TRUE(saveReports.empty());
  runner_->step();
  // Saves are reported in the order they were asked for, each to both watchers. A path that leaves
  // the data folder still gets an id and an event, with status false, unlike http_get_file, which
  // returns -1 at once.
  const std::vector<std::pair<double, bool>> expected = {
      {first, true}, {first, true}, {second, false}, {second, false}};
  EXPECT_EQ(saveReports, expected);
  EXPECT_EQ(slurp(data_ / "saves" / "one.bin").size(), 4u);
  runner_->step();
  EXPECT_EQ(saveReports.size(), 4u);  // each reported once
}

}  // namespace
}  // namespace gm
