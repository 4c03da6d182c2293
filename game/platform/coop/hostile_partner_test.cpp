// A hostile partner: a user of the broker that takes the host's free lobby
// slot, as a game does, and then sends every command word with numbers no
// world holds, and lines only a host sends. The host drops those lines, says
// so in its log, and goes on drawing frames; a termination request then ends
// it as a quit does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/net/net_commands.h"
#include "game/net/net_world.h"
#include "game/platform/coop/coop_children.h"
#include "platform/store/broker_peer.h"
#include "platform/store/broker_wire.h"

namespace {
namespace fs = std::filesystem;
using namespace coop_testing;

constexpr std::uint64_t kHostUser = 1001, kPartnerUser = 1002;

std::uint32_t u32At(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

void putU32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// The partner's side of the main stream, as a game keeps it: its numbers go
// on from 100, where both games' counters stand once they meet (the host
// takes a message numbered at or below that for a repeat, and drops it), and
// each packet acknowledges the host's packets heard so far, so that the
// host's history of sent packets does not fill and end the session.
struct MainStream {
  std::uint32_t sent = 100;
  std::uint32_t heard = 100;
  std::set<std::uint32_t> heardNumbers;

  // Takes the host's packets among the broker's datagrams.
  void hear(const std::string& datagram) {
    if (store::wire::field(datagram, 0) != "p2p") return;
    const std::string bytes = store::wire::rest(datagram, 2);
    if (bytes.size() < 17) return;
    const auto kind = static_cast<unsigned char>(bytes[16]);
    if (kind != 0 && kind != 4) return;  // the other kinds are not of this stream
    const std::uint32_t n = u32At(bytes, 0);
    heardNumbers.insert(n);
    heard = std::max(heard, n);
  }
  // A packet of kind 0 carrying `lines`.
  std::string packet(const std::vector<std::string>& lines) {
    ++sent;
    std::uint32_t bits = 0;
    for (std::uint32_t i = 0; i < 32; ++i)
      if (heardNumbers.count(heard - 32 + i)) bits |= 1u << i;
    std::string bytes(17, '\0');
    putU32(bytes, 0, sent);  // packet number
    putU32(bytes, 4, sent);  // message number: no packet is sent again
    putU32(bytes, 8, heard);
    putU32(bytes, 12, bits);
    for (const std::string& l : lines) bytes += l + "$";
    return bytes;
  }
};

// Calls `step`, which does its own waiting, until it holds or `bound` has
// passed: a bound only a fault reaches.
bool keepTrying(std::chrono::seconds bound, const std::function<bool()>& step) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!step())
    if (std::chrono::steady_clock::now() >= until) return false;
  return true;
}

// The lines that froze a host, each to be handled in a frame of its own:
// the player's copy far off. The host's own clock lines that a partner sent
// to one end and then to the other are dropped where they arrive now.
const std::vector<std::string> kFreezingLines = {"pc 0 1e308 -1e308 1 0 0 0 a b c d e 0 0 0 0",
                                                 "pc 0 -1e308 1e308 1 0 0 0 a b c d e 0 0 0 0"};
const std::vector<std::string> kHostClockLines = {"ps 1 -1e308", "ps 2 1e308"};

// The unreliable packets among the broker's datagrams that carry the host's clock line.
int clockPackets(const std::vector<std::string>& datagrams) {
  int n = 0;
  for (const std::string& d : datagrams) {
    if (store::wire::field(d, 0) != "p2p") continue;
    const std::string bytes = store::wire::rest(d, 2);
    if (bytes.size() > 17 && bytes[16] == 2 && bytes.find("ps ", 17) != std::string::npos) ++n;
  }
  return n;
}

// Every command word with fields no world can hold, and names that climb out of folders.
std::vector<std::string> hostileLines() {
  const std::vector<std::string> tails = {
      " 1e308 -1e308 1e308 -1e308 1e308 -1e308 1e308 -1e308 1e308 -1e308 1e308 -1e308 1e308 -1e308",
      " -1e308 1e308 -1e308 1e308 -1e308 1e308 -1e308 1e308 -1e308 1e308 -1e308 1e308",
      " 2147483648 2147483648 2147483648 2147483648 2147483648 2147483648 2147483648 2147483648",
      " 0 1e308 -1e308 0 0 0 0 ../../x ../x 0 0 0 0 0 0",
      " 99999999999999999999 -99999999999999999999 4294967296 ../../../etc/passwd ..\\..\\x",
      " 1 inf -inf nan 1 1 1 1 1 1 1 1 1 1 1 1",
  };
  std::vector<std::string> lines;
  // "bye" ends the session whatever it carries: it comes last, on its own.
  for (const char* word : netCommandWords)
    if (std::strcmp(word, "bye") != 0)
      for (const std::string& tail : tails) lines.push_back(word + tail);
  return lines;
}

// A host in a run with its partner: the broker and the host's game, and
// the partner's side of the broker and of the main stream.
class HostilePartner : public ::testing::Test {
 protected:
  // Starts the broker and the host, takes the host's free slot and starts a
  // run with it, as a game for a partner does.
  void startRun() {
    ASSERT_TRUE(broker.start("", {ZARN_STORE_BROKER_BIN, "--seed", "7"}, {}));
    ASSERT_TRUE(readUntil({&broker}, kBrokerBound, [&] { return !broker.lines.empty(); }));
    ASSERT_TRUE(broker.lines[0].starts_with("BROKER PORT ")) << broker.lines[0];
    const std::string port = broker.lines[0].substr(12);

    game = gameFolder(folder, "host");
    const std::vector<std::string> env = {"XDG_DOCUMENTS_DIR=" + (folder / "host/docs").string(),
                                          "LOCALAPPDATA=" + (folder / "host/lad").string(),
                                          "SDL_VIDEODRIVER=dummy",
                                          "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=detect_leaks=0",
                                          "ZARN_STORE_USER=" + std::to_string(kHostUser),
                                          "ZARN_STORE_NAME=host",
                                          "ZARN_STORE_BROKER=" + port};
    ASSERT_TRUE(host.start(game.string(),
                           {(game / "zarn").string(), "--headless", "--frames", "10000000", "--coop-host",
                            "--coop-start", "--net-trace"},
                           env));

    // The partner answers the broker's challenge, finds the host's lobby and takes its free slot.
    partner = std::make_unique<store::BrokerPeer>(static_cast<std::uint16_t>(std::stoi(port)));
    ASSERT_EQ(partner->hello(kPartnerUser, "guest"), "welcome");
    std::string lobby;
    const auto meetUntil = std::chrono::steady_clock::now() + kMeetBound;
    for (int call = 1; lobby.empty() && std::chrono::steady_clock::now() < meetUntil; ++call) {
      partner->send("alive");
      partner->send("list\n" + std::to_string(call));
      lobby = store::wire::field(partner->waitForOp("listed"), 2);
      // The host's output is read as it goes, so that it never waits on a full pipe.
      if (lobby.empty()) readUntil({&host}, std::chrono::milliseconds(500), [] { return false; });
    }
    ASSERT_FALSE(lobby.empty()) << "the host made no lobby";
    partner->send("join\n1\n" + lobby);
    ASSERT_EQ(store::wire::field(partner->waitForOp("entered"), 3), "1");
    // The host speaks to its new partner once it counts it as a peer.
    std::string heard;
    for (int i = 0; heard.empty() && i < 60; ++i) {
      partner->send("alive");
      heard = partner->waitForOp("p2p", 1000);
      readUntil({&host}, std::chrono::milliseconds(10), [] { return false; });
    }
    ASSERT_FALSE(heard.empty()) << "the host never sent to its partner";
    for (const std::string& d : partner->seen) stream.hear(d);

    // A probe a packet until the host handles one: its session may still be
    // settling when the first ones come.
    const bool settled = keepTrying(kMeetBound, [&] {
      partner->send("alive");
      sendLines({"zzprobe " + std::to_string(++probe)});
      watchHost(500);
      return probesHandled() > 0;
    });
    ASSERT_TRUE(settled) << "the host handled no line of its partner; its last:" << lastLines();
    // The run starts, as with a game for a partner: ready, then loaded. The
    // host has given the partner's player the number 10.
    const bool started = keepTrying(kRunBound, [&] {
      partner->send("alive");
      sendLines({host.count([](const std::string& l) { return l.starts_with("COOPSTART host"); }) > 0
                     ? "wlv 10"
                     : "r 10 1 0"});
      watchHost(1000);
      return host.count([](const std::string& l) { return l.starts_with("COOPRUN host level "); }) > 0;
    });
    ASSERT_TRUE(started) << "the host started no run with its partner; its last:" << lastLines();
  }
  void TearDown() override {
    host.stop();
    broker.stop();
  }

  void hearHost() {
    for (const std::string& d : partner->drain()) stream.hear(d);
  }
  void sendLines(const std::vector<std::string>& lines) {
    const std::string to = "p2p\n" + std::to_string(kHostUser) + "\n";
    hearHost();
    std::vector<std::string> batch;
    std::size_t bytes = 0;
    for (const std::string& l : lines) {
      if (bytes + l.size() + 1 > 1100 && !batch.empty()) {
        partner->send(to + stream.packet(batch));
        batch.clear();
        bytes = 0;
      }
      batch.push_back(l);
      bytes += l.size() + 1;
    }
    if (!batch.empty()) partner->send(to + stream.packet(batch));
  }
  // The host's output is read while the partner waits, so that it never
  // waits on a full pipe.
  void watchHost(int ms) {
    readUntil({&host}, std::chrono::milliseconds(ms), [] { return false; });
  }
  // A few packets at a time, as a game's flushes go: a slow host's socket
  // would drop a burst's tail.
  void sendPaced(const std::vector<std::string>& lines) {
    for (std::size_t at = 0; at < lines.size(); at += 40) {
      sendLines(std::vector<std::string>(
          lines.begin() + static_cast<std::ptrdiff_t>(at),
          lines.begin() + static_cast<std::ptrdiff_t>(std::min(at + 40, lines.size()))));
      watchHost(100);
    }
  }
  std::string lastLines() const {
    std::string out;
    for (std::size_t i = host.lines.size() > 8 ? host.lines.size() - 8 : 0; i < host.lines.size(); ++i)
      out += "\n  " + host.lines[i].substr(0, 120);
    return out;
  }
  int probesHandled() const {
    return host.count([](const std::string& l) { return l.starts_with("INC: zzprobe "); });
  }
  std::string log() const {
    std::ifstream in(game / "log.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  TestFolder folder;
  Child broker;
  Child host;
  fs::path game;
  std::unique_ptr<store::BrokerPeer> partner;
  MainStream stream;
  int probe = 0;
};

TEST_F(HostilePartner, TheHostDropsLinesNoWorldHoldsKeepsDrawingAndEndsOnATerminationRequest) {
  startRun();
  if (HasFatalFailure()) return;
  // A partner's new-level line, which only a host sends, leaves the host
  // where it was: no loading page, its level still running, so that its
  // clock lines go on; a probe after it shows the host has read it.
  sendLines({"rh 0 1 0 777 0 abc"});
  const int probeAfterRh = probesHandled();
  bool goesOn = keepTrying(kLineBound, [&] {
    partner->send("alive");
    sendLines({"zzprobe " + std::to_string(++probe)});
    watchHost(500);
    return probesHandled() > probeAfterRh;
  });
  EXPECT_TRUE(goesOn) << "the host stopped handling lines after a partner's new level; its last:"
                      << lastLines();
  const std::size_t seenBefore = partner->seen.size();
  const bool clockGoesOn = keepTrying(kLineBound, [&] {
    partner->send("alive");
    hearHost();
    watchHost(200);
    return clockPackets(
               {partner->seen.begin() + static_cast<std::ptrdiff_t>(seenBefore), partner->seen.end()}) >= 3;
  });
  EXPECT_TRUE(clockGoesOn) << "the host stopped its level's clock after a partner's new level";
  EXPECT_EQ(host.count([](const std::string& l) { return l.starts_with("COOPRUN host level 777"); }), 0);
  sendLines(kHostClockLines);
  // Each freezing line waits for the one before it to be handled: the host
  // draws at least one frame between them.
  for (const std::string& line : kFreezingLines) {
    const int seen = host.received(line);
    goesOn = keepTrying(kLineBound, [&] {
      partner->send("alive");
      sendLines({line});
      watchHost(500);
      return host.received(line) > seen;
    });
    EXPECT_TRUE(goesOn) << "the host stopped handling lines at \"" << line << "\"; its last:" << lastLines();
    if (!goesOn) break;
  }
  if (goesOn) {
    // A probe ends them: the last word's lines may be of a side that the
    // host does not hear.
    std::vector<std::string> hostile = hostileLines();
    hostile.push_back("zzprobe hostile end");
    goesOn = keepTrying(kLineBound, [&] {
      partner->send("alive");
      sendPaced(hostile);
      watchHost(1000);
      return host.received(hostile.back()) > 0;
    });
    EXPECT_TRUE(goesOn) << "the host did not come to the last hostile line; its last:" << lastLines();
    // The host goes on: later lines are still handled, frame after frame.
    const int before = probesHandled();
    goesOn = goesOn && keepTrying(kLineBound, [&] {
               partner->send("alive");
               sendLines({"zzprobe " + std::to_string(++probe)});
               watchHost(200);
               return probesHandled() >= before + 10;
             });
    EXPECT_TRUE(goesOn) << "the host stopped handling lines after the hostile ones; its last:" << lastLines();
  }
  if (goesOn) {
    sendLines({"bye 1e308 -1e308 2147483648 ../../x"});
    keepTrying(kLineBound, [&] {
      watchHost(200);
      return host.received("bye ") > 0;
    });
  }

  // A termination request ends it as a quit does.
  ASSERT_EQ(kill(host.pid, SIGTERM), 0);
  int status = -1;
  const bool ended = keepTrying(kLineBound, [&] {
    watchHost(50);
    if (waitpid(host.pid, &status, WNOHANG) != host.pid) return false;
    host.pid = -1;
    return true;
  });
  EXPECT_TRUE(ended) << "the host did not end on its termination request";
  if (ended) {
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  }
  host.stop();
  broker.stop();

  // Its log names the dropped lines' words and fields, and the words that
  // came from a side they never come from; the partner's level never began.
  const std::string log = this->log();
  for (const char* warning : {"NETWARN: dropped rh from a client: it goes host to clients",
                              "NETWARN: dropped ps from a client: it goes host to clients",
                              "NETWARN: dropped pc: field 2 (position) out of range",
                              "NETWARN: dropped g from a client: it goes host to clients",
                              "NETWARN: dropped e: field 1 (position) out of range"})
    EXPECT_NE(log.find(warning), std::string::npos) << warning;
  EXPECT_EQ(log.find("NEWLEVELPACKET: level 777"), std::string::npos);
}

// The host's clock lines among the datagrams from `from` on: the counter
// each carries, one a host frame.
std::vector<long long> hostFrames(const std::vector<std::string>& datagrams, std::size_t from) {
  std::vector<long long> frames;
  for (std::size_t i = from; i < datagrams.size(); ++i) {
    if (store::wire::field(datagrams[i], 0) != "p2p") continue;
    const std::string bytes = store::wire::rest(datagrams[i], 2);
    if (bytes.size() <= 17 || bytes[16] != 2) continue;
    for (std::size_t at = bytes.find("ps ", 17); at != std::string::npos; at = bytes.find("ps ", at + 3))
      if (at == 17 || bytes[at - 1] == '$') frames.push_back(std::atoll(bytes.c_str() + at + 3));
  }
  return frames;
}

// Whether one of the host's packets among the datagrams carries `line`.
bool hostSent(const std::vector<std::string>& datagrams, const std::string& line) {
  for (const std::string& d : datagrams) {
    if (store::wire::field(d, 0) != "p2p") continue;
    const std::string bytes = store::wire::rest(d, 2);
    for (std::size_t at = bytes.find(line + "$", 17); at != std::string::npos;
         at = bytes.find(line + "$", at + 1))
      if (at == 17 || bytes[at - 1] == '$') return true;
  }
  return false;
}

// A partner that sends pickup lines by the thousand, each with an id of
// its own, all at one point: the host makes them up to its limit and drops
// the rest with its warning, so that a claim of one past the limit is
// answered as for a pickup that is gone; its frames go on, and it goes on
// handling its partner's lines, one frame after another.
TEST_F(HostilePartner, APartnersFloodOfPickupsStopsAtTheLimitAndTheHostsFramesGoOn) {
  startRun();
  if (HasFatalFailure()) return;
  constexpr int kFirst = 3'000'000;
  constexpr int kFlood = kNetPeerPickupLimit + 500;
  std::vector<std::string> flood;
  for (int i = 0; i < kFlood; ++i)
    flood.push_back("ci 2000 2000 0 0 1 " + std::to_string(kFirst + i) + " 0 -1 0 0 0 0");
  flood.push_back("zzprobe flood end");
  const std::size_t seenBefore = partner->seen.size();
  const bool handled = keepTrying(kLineBound, [&] {
    partner->send("alive");
    sendPaced(flood);
    watchHost(1000);
    return host.received(flood.back()) > 0;
  });
  ASSERT_TRUE(handled) << "the host did not come to the end of the flood; its last:" << lastLines();

  // The last pickup the limit let in is there to claim, and is granted; the
  // first one past it never was, and its claim is answered as for a pickup
  // that is gone.
  const std::string past = std::to_string(kFirst + kNetPeerPickupLimit);
  const std::string last = std::to_string(kFirst + kNetPeerPickupLimit - 1);
  // Each claim goes once: a second one of a granted pickup finds it gone.
  sendLines({"qi 10 " + last + " 0 0", "qi 10 " + past + " 0 0"});
  const bool answered = keepTrying(kLineBound, [&] {
    partner->send("alive");
    watchHost(500);
    hearHost();
    return hostSent(partner->seen, "di " + past) || hostSent(partner->seen, "gi 10 " + past + " 0 0");
  });
  EXPECT_TRUE(answered) << "the host did not answer the claims";
  EXPECT_TRUE(hostSent(partner->seen, "di " + past)) << "the host held a pickup past its limit";
  EXPECT_TRUE(hostSent(partner->seen, "gi 10 " + last + " 0 0")) << "the host lost a pickup within its limit";

  // Its frames go on, two seconds of them at the fixed step, and with them
  // its handling of the partner's lines.
  const int before = probesHandled();
  const auto framesSpan = [&] {
    const std::vector<long long> frames = hostFrames(partner->seen, seenBefore);
    return frames.empty() ? 0 : frames.back() - frames.front();
  };
  const bool goesOn = keepTrying(kLineBound, [&] {
    partner->send("alive");
    sendLines({"zzprobe " + std::to_string(++probe)});
    watchHost(200);
    hearHost();
    return probesHandled() >= before + 10 && framesSpan() >= 120;
  });
  EXPECT_TRUE(goesOn) << "the host's frames stopped after the flood (" << framesSpan()
                      << " frames heard); its last:" << lastLines();
  const std::vector<long long> frames = hostFrames(partner->seen, seenBefore);
  ASSERT_FALSE(frames.empty()) << "the host sent no clock line during and after the flood";
  // Every frame sends its clock line: the counters climb one by one but for
  // the lines the network lost.
  EXPECT_GE(static_cast<double>(frames.size()),
            0.5 * static_cast<double>(frames.back() - frames.front() + 1));
  std::cout << "host frames during and after the flood: " << frames.front() << " to " << frames.back() << ", "
            << frames.size() << " clock lines heard\n";

  host.stop();
  const std::string log = this->log();
  EXPECT_NE(log.find("NETWARN: dropped ci: the peer's pickups in the world reach " +
                     std::to_string(kNetPeerPickupLimit)),
            std::string::npos);
}

}  // namespace
