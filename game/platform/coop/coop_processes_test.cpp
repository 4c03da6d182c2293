// Two headless games and the lobby broker, each a process of its own: one
// game hosts a public lobby, the other finds and joins it, and their network
// traces show the co-op lines each received.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>
#include "game/net/chunk_service.h"
#include "game/platform/coop/coop_children.h"
#include "game/platform/options_image_test_support.h"
#include "platform/win32/test_folder.h"

namespace {
namespace fs = std::filesystem;
using win32::testing::TestFolder;
using namespace coop_testing;

TEST(CoopProcesses, AHostAndAGuestMeetThroughTheBrokerWithLossAndDuplicates) {
  TestFolder folder;
  Child broker;
  ASSERT_TRUE(
      broker.start("", {ZARN_STORE_BROKER_BIN, "--seed", "7", "--loss", "0.2", "--duplicate", "0.2"}, {}));
  ASSERT_TRUE(readUntil({&broker}, kBrokerBound, [&] { return !broker.lines.empty(); }));
  ASSERT_TRUE(broker.lines[0].starts_with("BROKER PORT ")) << broker.lines[0];
  const std::string port = broker.lines[0].substr(12);

  Child host, guest;
  const std::map<std::string, std::pair<std::string, Child*>> sides = {{"host", {"1001", &host}},
                                                                       {"guest", {"1002", &guest}}};
  for (const auto& [side, who] : sides) {
    const fs::path game = gameFolder(folder, side);
    const std::vector<std::string> env = {"XDG_DOCUMENTS_DIR=" + (folder / (side + "/docs")).string(),
                                          "LOCALAPPDATA=" + (folder / (side + "/lad")).string(),
                                          "SDL_VIDEODRIVER=dummy",
                                          "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=detect_leaks=0",
                                          "ZARN_STORE_USER=" + who.first,
                                          "ZARN_STORE_NAME=" + side,
                                          "ZARN_STORE_BROKER=" + port};
    const std::string role = side == "host" ? "--coop-host" : "--coop-join";
    ASSERT_TRUE(who.second->start(
        game.string(), {(game / "zarn").string(), "--headless", "--frames", "100000", role, "--net-trace"},
        env));
  }

  const std::vector<std::pair<Child*, std::string>> expected = {
      {&host, "cc "},
      {&host, "ccw "},
      {&host, "ncjs"},
      {&host, "pc "},
      {&host, "pack "},
      {&guest, "u 1002 10"},
      {&guest, "u 1001 0"},
      {&guest, "ps "},
      {&guest, "psp "},
      {&guest, "preq"},
      // The guest asks only once the host's character line has named the host, which a lost
      // packet can put off by a resend or two: the wait covers it on a busy machine.
      {&host, "preq"},
      {&guest, "pack 1001 "}};
  const auto missing = [&] {
    std::string out;
    for (const auto& [who, line] : expected)
      if (who->received(line) == 0) out += (who == &host ? " host:" : " guest:") + line;
    return out;
  };
  const bool shown = readUntil({&host, &guest}, kMeetBound, [&] { return missing().empty(); });
  EXPECT_TRUE(shown) << "not received:" << missing();
  // A resend comes 2000 or 5000 ms after its line: a second copy would be
  // here by the end of this wait.
  readUntil({&host, &guest}, std::chrono::milliseconds(5500), [] { return false; });
  // Resent or duplicated, a reliable line is handled once: each of these
  // is sent once by its machine.
  EXPECT_EQ(guest.received("u 1002 10"), 1);
  EXPECT_EQ(host.received("ccw 1002 "), 1);
  EXPECT_EQ(host.received("ncjs"), 1);
  // The lobby's owner is the host: it numbers the players (its own block
  // from 0, the guest's from 10) and sends the clock and the players'
  // states; the guest sends its own player's line. Each asks the other for
  // its players once it knows the other's machine (the guest once the
  // host's character line named it), and each answers.
  const auto onlyFrom = [](const Child& c, std::initializer_list<const char*> words) {
    std::string out;
    for (const char* w : words)
      if (c.received(w) > 0) out += std::string(" ") + w;
    return out;
  };
  EXPECT_EQ(onlyFrom(host, {"ps ", "psp "}), "") << "the host received the host's lines";
  EXPECT_EQ(onlyFrom(guest, {"pc ", "ncjs", "cc 1002 ", "ccw 1002 "}), "")
      << "the guest received its own lines";
  EXPECT_GT(host.received("preq"), 0) << "the guest asks the host for its players";
  EXPECT_GT(guest.received("pack 1001 "), 0) << "the host answers with its own player";
  EXPECT_EQ(guest.count([](const std::string& l) {
    return l.starts_with("INC: u ") && l != "INC: u 1001 0" && l != "INC: u 1002 10";
  }),
            0);
  // Nothing of the guest's own is spoken for it: the host hears 1002 only.
  EXPECT_EQ(
      host.count([](const std::string& l) { return l.starts_with("INC: cc ") && l != "INC: cc 1002 0"; }), 0);

  host.stop();
  guest.stop();
  broker.stop();
}

// The broker and two games: a host that starts a run once its partner is
// in, and a guest that joins; each writes its trace to its standard output.
struct CoopRun {
  TestFolder folder;
  Child broker, host, guest;
  // The host's chunk service settings file, when not empty.
  std::string hostServiceSettings;
  // Run with the broker's port before the games start, when set; false
  // stops the start.
  std::function<bool(int)> beforeGames;

  void start(const std::string& loss) {
    if (!hostServiceSettings.empty()) {
      fs::create_directories(folder / "host/docs/Zarn");
      std::ofstream(folder / "host/docs/Zarn/Zarn_chunkservice.cfg") << hostServiceSettings;
      // The host's player has turned the online chunks on (verified only).
      std::ofstream(folder / "host/docs/Zarn/Zarn_opt001.opt", std::ios::binary)
          << zarn::testing::defaultOptionsImage({{67, 1}});
    }
    ASSERT_TRUE(broker.start("", {ZARN_STORE_BROKER_BIN, "--seed", "7", "--loss", loss}, {}));
    ASSERT_TRUE(readUntil({&broker}, kBrokerBound, [&] { return !broker.lines.empty(); }));
    ASSERT_TRUE(broker.lines[0].starts_with("BROKER PORT ")) << broker.lines[0];
    const std::string port = broker.lines[0].substr(12);
    if (beforeGames) {
      ASSERT_TRUE(beforeGames(std::stoi(port)));
    }
    for (const bool isHost : {true, false}) {
      const std::string side = isHost ? "host" : "guest";
      const fs::path game = gameFolder(folder, side);
      const std::vector<std::string> env = {"XDG_DOCUMENTS_DIR=" + (folder / (side + "/docs")).string(),
                                            "LOCALAPPDATA=" + (folder / (side + "/lad")).string(),
                                            "SDL_VIDEODRIVER=dummy",
                                            "SDL_AUDIODRIVER=dummy",
                                            "ASAN_OPTIONS=detect_leaks=0",
                                            std::string("ZARN_STORE_USER=") + (isHost ? "1001" : "1002"),
                                            "ZARN_STORE_NAME=" + side,
                                            "ZARN_STORE_BROKER=" + port};
      std::vector<std::string> args = {(game / "zarn").string(), "--headless", "--frames", "1000000"};
      if (isHost) {
        args.insert(args.end(), {"--coop-host", "--coop-start"});
      } else {
        args.insert(args.end(), {"--coop-join", "--coop-ready"});
      }
      args.push_back("--net-trace");
      ASSERT_TRUE((isHost ? host : guest).start(game.string(), args, env));
    }
  }
  static std::string find(const Child& c, const std::string& prefix) {
    for (const std::string& l : c.lines)
      if (l.starts_with(prefix)) return l;
    return {};
  }
  // A "COOPPEER" line of the guest after its level started: the host's
  // player where the guest shows it.
  static bool peerLine(const Child& c, int& number, double& x, double& y) {
    bool started = false;
    for (const std::string& l : c.lines) {
      started = started || l.starts_with("COOPRUN ");
      if (started && std::sscanf(l.c_str(), "COOPPEER %d %lf %lf", &number, &x, &y) == 3) return true;
    }
    return false;
  }
  // Whether a "COOPPEER" line of the guest after its level started stands
  // on a point of the host's "psp" trail for that player; `last` is the
  // last such line.
  static bool peerOnTrail(const Child& c, std::string& last) {
    bool started = false;
    for (const std::string& l : c.lines) {
      started = started || l.starts_with("COOPRUN ");
      int number = 0;
      double x = 0, y = 0;
      if (!started || std::sscanf(l.c_str(), "COOPPEER %d %lf %lf", &number, &x, &y) != 3) continue;
      last = l;
      for (const std::string& p : c.lines) {
        int n = 0;
        double px = 0, py = 0;
        if (std::sscanf(p.c_str(), "INC: psp %d %lf %lf", &n, &px, &py) == 3 && n == number &&
            std::abs(px - x) < 0.01 && std::abs(py - y) < 0.01)
          return true;
      }
    }
    return false;
  }
  void stop() {
    host.stop();
    guest.stop();
    broker.stop();
  }
};

// Both start level 1 in the running phase with the host's rooms and run
// seed, the guest having rebuilt the level from the host's skeleton; the
// guest's copy of the host's player stands on a point of the "psp" trail
// (when `trail`).
void expectARunStartsForBoth(CoopRun& run, bool lossy, bool trail = true) {
  int number = 0;
  double x = 0, y = 0;
  const bool started = readUntil({&run.host, &run.guest}, kRunBound, [&] {
    return !CoopRun::find(run.host, "COOPRUN host").empty() && CoopRun::peerLine(run.guest, number, x, y);
  });
  ASSERT_TRUE(started) << "host: " << CoopRun::find(run.host, "COOPRUN")
                       << " guest: " << CoopRun::find(run.guest, "COOPRUN");
  const std::string hostRun = CoopRun::find(run.host, "COOPRUN host ");
  const std::string guestRun = CoopRun::find(run.guest, "COOPRUN client ");
  EXPECT_TRUE(hostRun.starts_with("COOPRUN host level 1 phase 9 seed ")) << hostRun;
  EXPECT_EQ(hostRun.substr(hostRun.find(" level ")), guestRun.substr(guestRun.find(" level "))) << guestRun;
  EXPECT_GT(run.guest.received("lskel 1 "), 0);
  if (lossy) {
    // The main channel sends a lost "wl" again every 2000 ms until it is
    // acknowledged, and the host may already have started on a "wlv": give
    // the resend its time.
    readUntil({&run.host, &run.guest}, kLineBound, [&] { return run.host.received("wl 10 1") > 0; });
  }
  EXPECT_EQ(run.host.received("wl 10 1"), 1);
  EXPECT_GE(run.guest.received("g "), 1);
  const int pieces = run.guest.count([](const std::string& l) { return l.starts_with("INC: lskel "); });
  EXPECT_GT(pieces, 0);
  if (!trail) return;
  // The guest's copy moves on its own between the host's lines (a player
  // still falling into the level is seldom where a line put it): once it
  // stands, the guest shows it where the host said.
  std::string last;
  EXPECT_TRUE(
      readUntil({&run.host, &run.guest}, kLineBound, [&] { return CoopRun::peerOnTrail(run.guest, last); }))
      << "the last: " << last;
}

std::string gzipped(const std::string& text) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string fnv(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// An online chunk service on the loopback: it answers a query with one
// chunk of the data set, compressed, for the query's first phase it knows.
struct LoopbackChunkService {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::vector<std::string> paths;  // of every request, in order
  std::string authorization, query, served;
  bool unserved = false;  // a query came with no phase it knows
  // When set, the served chunk is this many bytes: its compressed file and
  // then bytes that no reader of it takes (past the end of its stream).
  std::size_t servedSize = 0;

  void start() {
    server.Post("/svc/chunk/query", [this](const httplib::Request& req, httplib::Response& res) {
      // The phases whose folder the client and the level generation name
      // alike, by theme (the client's table maps two others of one theme apart).
      static const std::map<std::string, std::map<std::string, std::string>> folders = {
          {"BURNING_TEMPLE",
           {{"OPEN", "bt/A1_rngforest"}, {"CHASE", "bt/A4_chase"}, {"TEMPLE", "bt/A8_temple"}}},
          {"VADUDIVI",
           {{"MOUTH", "vadudivi/A1_mouth"},
            {"CRYSTAL_ZONE", "vadudivi/A2_czone"},
            {"DEEPCAVE", "vadudivi/A5_deep"}}},
          {"VAZAZIDOR", {{"STAIRS", "vazazidor/A1_stairs"}, {"PUZZLE", "vazazidor/A3_puzzle"}}},
          {"ZEZEZIDUZ",
           {{"ASCENT", "zezeziduz/A6_ascent"},
            {"FREEFALL", "zezeziduz/A11_freefall"},
            {"OPEN", "zezeziduz/A13_open"}}},
          {"REVURAZA",
           {{"LEFTRIGHTFLAT", "revuraza/A1_leftrightflat"},
            {"ZIGZAGUPDOWN", "revuraza/A4_zigzagupdown"},
            {"SPIRE", "revuraza/A9_spire"}}},
          {"ROVAROREV",
           {{"ZIGZAG", "rovarorev/A1_zigzag"},
            {"DPADS", "rovarorev/A3_dpad"},
            {"MAINFRAME", "rovarorev/A6_mainframe"}}}};
      std::lock_guard lock(mutex);
      paths.push_back(req.path);
      authorization = req.get_header_value("Authorization");
      query = req.body;
      // The query's theme and its entries: "phase": "WORD", "difficulty": N.
      const std::string& body = req.body;
      const std::size_t t = body.find("\"theme\": \"");
      const std::string theme =
          t == std::string::npos ? "" : body.substr(t + 10, body.find('"', t + 10) - t - 10);
      const auto known = folders.find(theme);
      for (std::size_t at = 0;
           known != folders.end() && (at = body.find("\"phase\": \"", at)) != std::string::npos;) {
        at += 10;
        const std::string phase = body.substr(at, body.find('"', at) - at);
        const std::size_t d = body.find("\"difficulty\": ", at);
        const auto folder = known->second.find(phase);
        if (folder == known->second.end() || d == std::string::npos ||
            !fs::is_directory(fs::path(ZARN_GAME_DIR) / "tmx" / folder->second))
          continue;
        const std::string difficulty = std::to_string(std::atoi(body.c_str() + d + 14));
        std::vector<fs::path> files;
        for (const auto& f : fs::directory_iterator(fs::path(ZARN_GAME_DIR) / "tmx" / folder->second))
          files.push_back(f.path());
        if (files.empty()) continue;
        std::sort(files.begin(), files.end());
        std::ifstream in(files.front(), std::ios::binary);
        served = gzipped(std::string(std::istreambuf_iterator<char>(in), {}));
        for (std::uint32_t v = 2024; served.size() < servedSize;) {
          v = v * 1103515245u + 12345u;
          served.push_back(static_cast<char>(v >> 24));
        }
        res.set_content(R"({"token":"coop-token","manifest":[{"theme":")" + theme + R"(","phase":")" + phase +
                            R"(","resource":"http://127.0.0.1:)" + std::to_string(port) +
                            R"(/res/one","id":"W1","difficulty":)" + difficulty + "}]}",
                        "application/json");
        return;
      }
      unserved = true;
      res.set_content(R"({"token":"coop-token","manifest":[]})", "application/json");
    });
    server.Get("/res/one", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      paths.push_back(req.path);
      res.set_content(served, "application/octet-stream");
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    for (long i = 0; i < 100000000 && !server.is_running(); ++i) std::this_thread::yield();
    ASSERT_TRUE(server.is_running());
  }
  ~LoopbackChunkService() {
    server.stop();
    if (thread.joinable()) thread.join();
  }
};

// The host's run takes an online chunk from the service its settings file
// names; the guest gets it through the level transfer, and both end with
// the service's bytes and start the one level built with it.
void expectTheOnlineChunkReachesTheGuest(LoopbackChunkService& service, CoopRun& run) {
  run.hostServiceSettings = "chunk_service_address=http://127.0.0.1:" + std::to_string(service.port) +
                            "/svc\nchunk_service_credential=coop-key\n";
  run.start("0");
  const auto webLine = [](const Child& c, const std::string& side) {
    return CoopRun::find(c, "COOPWEB " + side + " ");
  };
  const bool shown = readUntil({&run.host, &run.guest}, kRunBound, [&] {
    std::lock_guard lock(service.mutex);
    // Each side writes its online chunks' lines right after its run's summary.
    return service.unserved || (!CoopRun::find(run.host, "COOPRUN host ").empty() &&
                                !CoopRun::find(run.guest, "COOPRUN client ").empty());
  });
  {
    std::lock_guard lock(service.mutex);
    ASSERT_FALSE(service.paths.empty()) << "the host never asked the service";
    EXPECT_EQ(service.paths[0], "/svc/chunk/query");
    EXPECT_EQ(service.authorization, "Game-Client coop-key");
    EXPECT_EQ(std::count(service.paths.begin(), service.paths.end(), "/res/one"), 1);
    ASSERT_FALSE(service.served.empty()) << "no phase of the query was served: " << service.query;
  }
  // The lines after the summaries may still be on their way.
  if (shown)
    readUntil({&run.host, &run.guest}, kLineBound,
              [&] { return !webLine(run.host, "host").empty() && !webLine(run.guest, "client").empty(); });
  ASSERT_TRUE(shown) << "host: " << CoopRun::find(run.host, "COOPRUN") << " / "
                     << CoopRun::find(run.host, "COOPWEB")
                     << " guest: " << CoopRun::find(run.guest, "COOPRUN") << " / "
                     << CoopRun::find(run.guest, "COOPWEB");
  const std::string expected =
      "bytes " + std::to_string(service.served.size()) + " fnv " + fnv(service.served);
  const std::string hostLine = webLine(run.host, "host"), guestLine = webLine(run.guest, "client");
  ASSERT_FALSE(hostLine.empty() || guestLine.empty()) << hostLine << " / " << guestLine;
  EXPECT_TRUE(hostLine.ends_with(expected)) << hostLine << " served: " << expected;
  // The same piece, size and bytes on both sides.
  EXPECT_EQ(hostLine.substr(hostLine.find(" piece ")), guestLine.substr(guestLine.find(" piece ")));
  // Both run the one level built with it.
  const std::string hostRun = CoopRun::find(run.host, "COOPRUN host ");
  const std::string guestRun = CoopRun::find(run.guest, "COOPRUN client ");
  EXPECT_EQ(hostRun.substr(hostRun.find(" level ")), guestRun.substr(guestRun.find(" level "))) << guestRun;
  // The level transfer carried it: the skeleton's piece and names, the piece's head and data, the
  // end of the sync.
  EXPECT_GE(run.guest.received("rskel webfile "), 1);
  EXPECT_GE(run.guest.received("lml "), 1);
  EXPECT_EQ(run.guest.count(
                [](const std::string& l) { return l.starts_with("INC: lhead ") && l.ends_with(" webfile"); }),
            1);
  EXPECT_GE(run.guest.received("lchunk "), 1);
  EXPECT_GE(run.host.received("lsyncdone"), 1);
  EXPECT_EQ(run.host.count([](const std::string& l) { return l.starts_with("INC: neterror"); }), 0);
  EXPECT_EQ(run.guest.count([](const std::string& l) { return l.starts_with("INC: neterror"); }), 0);
  run.stop();
}

TEST(CoopProcesses, AnOnlineChunkOfTheHostsRunReachesTheGuestUnchanged) {
  LoopbackChunkService service;
  service.start();
  CoopRun run;
  expectTheOnlineChunkReachesTheGuest(service, run);
}

// The lines of a game's own log that hold `text`.
int logLinesWith(const CoopRun& run, const std::string& side, const std::string& text) {
  std::ifstream in(run.folder / (side + "/game/log.txt"), std::ios::binary);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
  return n;
}

// The largest chunk the game downloads travels to the partner whole, its
// segments paced by the partner's acknowledgements: none is dropped, the
// session holds, and both start the run with the same bytes.
TEST(CoopProcesses, AChunkAtTheDownloadCapReachesTheGuestAndBothStartTheRun) {
  LoopbackChunkService service;
  service.servedSize = kMaxServiceChunkBytes;
  service.start();
  CoopRun run;
  expectTheOnlineChunkReachesTheGuest(service, run);
  EXPECT_EQ(service.served.size(), kMaxServiceChunkBytes);
  // Every segment arrived; a resent one is taken once.
  EXPECT_GE(run.guest.received("lchunk "), static_cast<int>((kMaxServiceChunkBytes - 1) / 1000 + 1));
  const int dropped = logLinesWith(run, "host", "NETWARN: outgoing queue full");
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(logLinesWith(run, "host", "NETWARN: the peer acknowledges nothing"), 0);
  std::printf("segment lines dropped by the host: %d\n", dropped);
}

TEST(CoopProcesses, ARunStartsForBothWithTheHostsLevel) {
  CoopRun run;
  run.start("0");
  expectARunStartsForBoth(run, false);
  run.stop();
}

// Hellos of ever new users, each from a fresh port, as fast as the broker
// answers them: a few threads with a batch of them under way each.
struct HelloFlood {
  std::atomic<bool> stopping{false};
  std::atomic<std::uint64_t> sent{0}, answered{0};
  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable progressed;

  // Whether n hellos went out within the bound.
  bool waitSent(std::uint64_t n, std::chrono::seconds bound) {
    std::unique_lock lock(mutex);
    return progressed.wait_for(lock, bound, [&] { return sent >= n; });
  }
  void start(int port) {
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([this, port, t] {
        sockaddr_in broker{};
        broker.sin_family = AF_INET;
        broker.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        broker.sin_port = htons(static_cast<std::uint16_t>(port));
        std::uint64_t id = 5000000 + 100000000ull * static_cast<std::uint64_t>(t);
        while (!stopping) {
          std::vector<pollfd> batch;
          for (int i = 0; i < 32; ++i) {
            const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            if (fd < 0) break;
            const std::string hello = "hello\n" + std::to_string(id++) + "\nflood\n1";
            ::sendto(fd, hello.data(), hello.size(), 0, reinterpret_cast<sockaddr*>(&broker), sizeof broker);
            batch.push_back({fd, POLLIN, 0});
          }
          {
            std::lock_guard lock(mutex);
            sent += batch.size();
          }
          progressed.notify_all();
          // The batch's answers together, within a bound when the broker is
          // busy or gone; the sockets are closed unanswered then.
          std::size_t left = batch.size();
          for (int round = 0; round < 20 && left > 0 && !stopping; ++round) {
            if (poll(batch.data(), batch.size(), 50) <= 0) continue;
            for (pollfd& p : batch) {
              if (p.fd < 0 || !(p.revents & POLLIN)) continue;
              char answer[64];
              (void)::recv(p.fd, answer, sizeof answer, 0);
              ++answered;
              close(p.fd);
              p.fd = -1;
              --left;
            }
          }
          for (const pollfd& p : batch)
            if (p.fd >= 0) close(p.fd);
        }
      });
  }
  void stop() {
    stopping = true;
    for (std::thread& t : threads) t.join();
    threads.clear();
  }
  ~HelloFlood() { stop(); }
};

// A flood of hellos from fresh ports, running from before the games start,
// is answered with challenges that none of them takes up: the two games
// still meet and start their run, and the guest shows the host's player
// where the host said.
TEST(CoopProcesses, ARunStartsForBothUnderAFloodOfHellosFromFreshPorts) {
  CoopRun run;
  // Declared after the run: it ends before the broker does.
  HelloFlood flood;
  run.beforeGames = [&](int port) {
    flood.start(port);
    // The flood is under way before the games say hello.
    return flood.waitSent(2 * 256, std::chrono::seconds(60));
  };
  const auto began = std::chrono::steady_clock::now();
  run.start("0");
  // The flood may make the system drop a datagram: a lost "wl" is sent again.
  expectARunStartsForBoth(run, true);
  flood.stop();
  const auto seconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began)
          .count() /
      1000.0;
  // The broker's own counts, written as it ends.
  kill(run.broker.pid, SIGTERM);
  readUntil({&run.broker}, kLineBound, [&] { return !CoopRun::find(run.broker, "BROKER COUNTS").empty(); });
  std::printf("hellos flooded: %llu, answered: %llu, in %.1f s; %s\n",
              static_cast<unsigned long long>(flood.sent.load()),
              static_cast<unsigned long long>(flood.answered.load()), seconds,
              CoopRun::find(run.broker, "BROKER COUNTS").c_str());
  run.stop();
}

TEST(CoopProcesses, ARunStartsForBothThroughTwentyPercentLoss) {
  CoopRun run;
  run.start("0.2");
  expectARunStartsForBoth(run, true);
  run.stop();
}

}  // namespace
