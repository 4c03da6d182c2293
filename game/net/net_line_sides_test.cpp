#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_commands.h"
#include "game/net/net_line_sides.h"
#include "game/net/net_session.h"
#include "game/net/net_world_fixture.h"

namespace {

// A lobby of two: the host (user 1, its owner) and a guest (user 2). This
// machine is one of them; every packet it reads comes from the other.
class PairLobby : public MatchLobby {
 public:
  bool sendPacket(std::uint64_t, const std::uint8_t*, std::uint32_t, bool) override { return true; }
  bool packetAvailable() override { return !waiting.empty(); }
  bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* length,
                  std::uint64_t* sender) override {
    const std::string d = waiting.front();
    waiting.pop_front();
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(d.size(), capacity));
    std::memcpy(buffer, d.data(), n);
    if (length) *length = n;
    if (sender) *sender = local == 1 ? 2 : 1;
    return true;
  }
  std::uint64_t localUserId() const override { return local; }
  std::uint64_t ownerId() const override { return 1; }
  std::uint64_t local = 1;
  std::deque<std::string> waiting;
};

// A packet of the given stream kind (0 main, 1 level data) with its number.
std::string packet(std::uint32_t number, std::uint8_t kind, const std::string& text) {
  std::string b(17, '\0');
  const std::uint32_t fields[] = {number, number, 0, 0};
  for (int f = 0; f < 4; ++f)
    for (int i = 0; i < 4; ++i) b[4 * f + i] = static_cast<char>(fields[f] >> (8 * i));
  b[16] = static_cast<char>(kind);
  return b + text + "$";
}

class LineSides : public LoggedNetWorldTest {
 protected:
  void SetUp() override {
    LoggedNetWorldTest::SetUp();
    netSession.lobby = std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {});
    netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
    netSession.hostUserId = 1;
    netSession.role = 0;
    netSession.resetPackets();
  }
  void beHost(bool host) {
    lobby.local = host ? 1 : 2;
    netSession.markRolesDirty();
  }
  // The lines arrive from the other machine as its packets, and the receiver
  // reads and handles them as its pump does.
  void arrive(const std::vector<std::string>& lines, std::uint8_t kind = 0) {
    for (const std::string& line : lines) lobby.waiting.push_back(packet(++number_, kind, line));
    while (lobby.packetAvailable()) netSession.receivePackets();
    handleNetCommands();
  }
  PairLobby lobby;

 private:
  std::uint32_t number_ = 100;  // where a fresh session's streams stand
  // Declared after the lobby, so that the session lets go of it first.
  SessionRestore session_;
  RestoreAtEnd<sessionMember<&NetSession::lobby>, sessionMember<&NetSession::sideLines>,
               sessionMember<&NetSession::hostUserId>, sessionMember<&NetSession::peers>>
      kept_;
};

std::vector<std::string>* heard = nullptr;

// Every word from each side: the receiver acts on a word only from a side
// that sends it, and drops it, with its warning, from the other.
TEST_F(LineSides, EveryWordIsHeardOnlyFromTheSideThatSendsIt) {
  std::vector<std::string> got;
  heard = &got;
  for (NetCommandHandler& h : netCommandHandlers)
    h = [](NetCommandLine& line) { heard->emplace_back(line.line().substr(0, line.line().find(' '))); };
  struct Case {
    const char* word;
    bool hostHears;    // a client's line, at the host
    bool clientHears;  // the host's line, at a client
  };
  // A table over every word, drawn from the senders each word has.
  const std::vector<Case> cases = {
      {"ps", 0, 1},        {"pse", 0, 1},       {"pc", 1, 0},
      {"psp", 0, 1},       {"pe", 1, 1},        {"u", 0, 1},
      {"cc", 1, 1},        {"ccn", 1, 1},       {"ccw", 1, 1},
      {"memen", 1, 0},     {"preq", 1, 1},      {"pack", 1, 1},
      {"f", 1, 1},         {"ap", 1, 1},        {"ae", 1, 1},
      {"apz", 1, 1},       {"aprojk", 1, 1},    {"aprojt", 1, 1},
      {"cfsp", 1, 1},      {"tptm", 1, 1},      {"sv", 1, 1},
      {"ffa", 1, 1},       {"kp", 0, 1},        {"ankh", 0, 1},
      {"ke", 1, 1},        {"hp", 1, 1},        {"pdmg", 1, 1},
      {"he", 1, 1},        {"ci", 1, 1},        {"di", 0, 1},
      {"qi", 1, 0},        {"gi", 0, 1},        {"scp", 0, 1},
      {"csreq", 1, 0},     {"csresp", 0, 1},    {"qci", 1, 0},
      {"gci", 0, 1},       {"dci", 0, 1},       {"ncjs", 1, 0},
      {"transreq", 1, 0},  {"transmute", 0, 1}, {"sact", 1, 1},
      {"fights", 0, 1},    {"r", 1, 1},         {"rh", 0, 1},
      {"dact", 0, 1},      {"rs", 0, 1},        {"wl", 1, 1},
      {"wlv", 1, 0},       {"g", 0, 1},         {"retry", 1, 0},
      {"om", 1, 1},        {"delm", 0, 1},      {"respls", 1, 0},
      {"so", 1, 1},        {"br", 1, 0},        {"bo", 0, 1},
      {"bwc", 0, 1},       {"gs", 1, 1},        {"gsr", 1, 0},
      {"tf", 1, 1},        {"sw", 1, 1},        {"cycl", 1, 1},
      {"sigs", 1, 1},      {"bts", 0, 1},       {"amr", 1, 0},
      {"ama", 0, 1},       {"amt", 0, 1},       {"amaxo", 0, 1},
      {"aml", 1, 0},       {"amle", 1, 0},      {"cballact", 0, 1},
      {"cballget", 1, 1},  {"cgater", 1, 0},    {"minilock", 1, 1},
      {"cbshow", 0, 1},    {"cbshowr", 1, 0},   {"re", 1, 1},
      {"seta", 1, 1},      {"smst", 1, 1},      {"e", 1, 1},
      {"fxg", 1, 1},       {"fxr", 1, 1},       {"fxping", 1, 1},
      {"fxc", 0, 1},       {"dfs", 1, 1},       {"tbsp", 1, 1},
      {"tbdsp", 1, 1},     {"chrs", 0, 1},      {"chrss", 1, 1},
      {"cfail", 1, 1},     {"cju", 1, 1},       {"ccomplete", 0, 1},
      {"sgp", 1, 1},       {"updl", 0, 1},      {"actph", 1, 1},
      {"spst", 1, 1},      {"hpst", 1, 1},      {"dol", 0, 1},
      {"warpr", 1, 0},     {"warp", 0, 1},      {"warpso", 1, 1},
      {"trighp", 0, 1},    {"trigla", 0, 1},    {"dtrig", 1, 1},
      {"pisyn", 0, 1},     {"piack", 1, 0},     {"effb", 0, 1},
      {"gseri", 0, 1},     {"gf1seri", 0, 1},   {"gf2seri", 0, 1},
      {"gslot", 0, 1},     {"gslotb", 0, 1},    {"pseris", 0, 1},
      {"pserip", 0, 1},    {"pseriru", 0, 1},   {"reconn", 0, 1},
      {"rgp", 1, 1},       {"procw", 1, 0},     {"insan", 1, 1},
      {"reroll", 0, 1},    {"rerollreq", 1, 0}, {"rerolldeny", 0, 1},
      {"protosyn", 0, 1},  {"protoga", 1, 1},   {"bye", 1, 1},
      {"lml", 1, 1},       {"lmlc", 1, 1},      {"neterror", 1, 1},
      {"lhead", 0, 1},     {"lchunk", 0, 1},    {"lcomplete", 1, 0},
      {"lsyncdone", 1, 0}, {"rskel", 0, 1},     {"rskelcomplete", 1, 0},
      {"mmsynclv", 0, 1},  {"mmsyncps", 0, 1},
  };
  // The guest's player, number 0, which its claims name.
  world.addPlayer(0, 2, false);
  std::set<std::string> covered;
  for (const Case& c : cases) covered.insert(c.word);
  for (const char* word : netCommandWords) EXPECT_TRUE(covered.count(word)) << word;

  for (const bool host : {true, false}) {
    beHost(host);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.word) + (host ? " at the host" : " at a client"));
      got.clear();
      netWarnLimiter.clear();
      const std::string line = std::string(c.word) + " 0 1 0 777 0 abc";
      arrive({line});
      const bool hears = host ? c.hostHears : c.clientHears;
      EXPECT_EQ(got, hears ? std::vector<std::string>{c.word} : std::vector<std::string>{});
    }
  }
  heard = nullptr;
  // Each refused word wrote its warning, naming the word and its side.
  const std::string log = logText();
  EXPECT_NE(log.find("NETWARN: dropped rh from a client: it goes host to clients"), std::string::npos);
  EXPECT_NE(log.find("NETWARN: dropped pc from the host: it goes client to host"), std::string::npos);
  EXPECT_EQ(log.find("dropped sact"), std::string::npos);
}

// A guest claims a pickup only for its own player: a claim in the host's
// player's name, or a number nobody plays, is dropped where it arrives,
// with its warning, and the pickup stays; its own claim is granted.
TEST_F(LineSides, AGuestClaimsOnlyForItsOwnPlayer) {
  world.addPlayer(0, 1, true);
  FakePlayer& guest = world.addPlayer(10, 2, false);
  beHost(true);
  struct Row {
    int number;
    bool granted;
  };
  for (const Row& row : {Row{0, false}, Row{7, false}, Row{10, true}}) {
    SCOPED_TRACE(row.number);
    world.pickupList.clear();
    world.addListedPickup(12, 5);
    netSession.outgoingLines.clear();
    netWarnLimiter.clear();
    const std::string claim = "qi " + std::to_string(row.number) + " 5 0 0";
    arrive({claim});
    if (row.granted) {
      EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"gi 10 5 0 0"});
      EXPECT_TRUE(world.pickupList.empty());
      EXPECT_EQ(guest.collected.size(), 1u);
    } else {
      EXPECT_TRUE(netSession.outgoingLines.empty());
      EXPECT_EQ(world.pickupList.size(), 1u) << "it stays";
      EXPECT_NE(logText().find("NETWARN: dropped qi from user 2: player " + std::to_string(row.number) +
                               " is not that member's"),
                std::string::npos);
    }
  }
}

// The level skeleton's pieces come only from the host.
TEST_F(LineSides, SkeletonPiecesComeOnlyFromTheHost) {
  beHost(true);
  arrive({"lskel 1 1 0 0 x"}, 1);
  EXPECT_TRUE(netSession.sideLines.empty());
  beHost(false);
  arrive({"lskel 1 1 0 0 x"}, 1);
  EXPECT_EQ(netSession.sideLines, std::vector<std::string>{"lskel 1 1 0 0 x"});
}

// A guest's new-level line leaves the host where it was: its level, its
// seed, no loading page; one warning however often the line comes.
TEST_F(LineSides, AGuestsNewLevelLineLeavesTheHostWhereItWas) {
  world.addPlayer(0, 1, true);
  world.addPlayer(10, 2, false);
  currentLevel.levelNumber = 3;
  playMode.gameMode = 1;
  netSession.syncPhase = 1;
  beHost(true);
  arrive(std::vector<std::string>(50, "rh 0 1 0 777 0 abc"));
  // A file segment may hold any byte: the word the dispatcher reads ends at a zero byte.
  arrive({std::string("rh\0x 0 1 0 777 0 abc", 20)}, 4);
  EXPECT_EQ(currentLevel.levelNumber, 3);
  EXPECT_EQ(netSession.syncPhase, 1);
  EXPECT_TRUE(world.seedText.empty());
  EXPECT_TRUE(world.newLevels.empty());
  EXPECT_TRUE(netSession.outgoingLines.empty());  // nothing relayed
  const std::string log = logText();
  EXPECT_EQ(log.find("NEWLEVELPACKET"), std::string::npos);
  std::size_t warnings = 0;
  for (std::size_t at = log.find("dropped rh"); at != std::string::npos; at = log.find("dropped rh", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 1u);

  // The same line from the host starts the guest's level.
  beHost(false);
  arrive({"rh 0 1 0 777 0 abc"});
  EXPECT_EQ(currentLevel.levelNumber, 777);
  EXPECT_EQ(world.seedText, "abc");
}

}  // namespace
