#include "game/net/net_line_sides.h"

#include <array>
#include <string>

#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_world.h"

namespace {

using S = NetLineSide;
constexpr S H = S::HostToClients, C = S::ClientToHost, R = S::ClientToHostRelayed, E = S::EitherWay;

struct WordSide {
  std::string_view word;
  NetLineSide side;
};

// Every command word, with the side its senders sit on. Words no machine
// sends (a peer may still speak them) go either way, as their receivers
// have no role guard.
constexpr std::array kSides = {
    // players and units
    WordSide{"ps", H},
    WordSide{"pse", H},
    WordSide{"pc", C},
    WordSide{"psp", H},
    WordSide{"pe", E},
    WordSide{"u", H},
    WordSide{"cc", E},
    WordSide{"ccn", E},
    WordSide{"ccw", E},
    WordSide{"memen", C},
    WordSide{"preq", E},
    WordSide{"pack", E},
    WordSide{"f", E},
    // projectiles and damage: the host passes a client's shots on
    WordSide{"ap", E},
    WordSide{"ae", E},
    WordSide{"apz", E},
    WordSide{"aprojk", E},
    WordSide{"aprojt", E},
    WordSide{"cfsp", E},
    WordSide{"tptm", E},
    WordSide{"sv", E},
    WordSide{"ffa", E},
    WordSide{"kp", H},
    // As "kp": the host decides a player's death.
    WordSide{"ankh", H},
    WordSide{"ke", E},
    WordSide{"hp", E},
    WordSide{"pdmg", E},
    WordSide{"he", E},
    // items, pickups and shops
    // Familiars, shrine waves and a client's own units drop pickups on either
    // machine.
    WordSide{"ci", E},
    WordSide{"di", H},
    WordSide{"qi", C},
    WordSide{"gi", H},
    WordSide{"scp", H},
    WordSide{"csreq", C},
    WordSide{"csresp", H},
    WordSide{"qci", C},
    WordSide{"gci", H},
    WordSide{"dci", H},
    WordSide{"transreq", C},
    WordSide{"transmute", H},
    // hub, room events and the end of a run
    WordSide{"ncjs", C},
    WordSide{"sact", E},
    WordSide{"fights", H},
    WordSide{"r", R},
    WordSide{"rh", H},
    WordSide{"dact", H},
    WordSide{"rs", H},
    // level and world objects; a client's machine lines are answered by the
    // host, which hides the machine it described
    WordSide{"wl", R},
    WordSide{"wlv", C},
    WordSide{"g", H},
    WordSide{"retry", C},
    WordSide{"om", E},
    WordSide{"delm", H},
    WordSide{"respls", C},
    WordSide{"so", E},
    WordSide{"br", C},
    WordSide{"bo", H},
    WordSide{"bwc", H},
    // game state, machines and challenges
    WordSide{"gs", E},
    WordSide{"gsr", C},
    WordSide{"tf", E},
    WordSide{"sw", E},
    WordSide{"cycl", E},
    WordSide{"sigs", E},
    WordSide{"bts", H},
    WordSide{"amr", C},
    WordSide{"ama", H},
    WordSide{"amt", H},
    WordSide{"amaxo", H},
    WordSide{"aml", C},
    WordSide{"amle", C},
    WordSide{"cballact", H},
    WordSide{"cballget", E},
    WordSide{"cgater", C},
    WordSide{"minilock", E},
    WordSide{"cbshow", H},
    WordSide{"cbshowr", C},
    WordSide{"re", E},
    WordSide{"seta", E},
    WordSide{"smst", E},
    // effects, challenges and warps
    WordSide{"e", E},
    WordSide{"fxg", E},
    WordSide{"fxr", E},
    WordSide{"fxping", E},
    WordSide{"fxc", H},
    WordSide{"dfs", E},
    WordSide{"tbsp", E},
    WordSide{"tbdsp", E},
    WordSide{"chrs", H},
    WordSide{"chrss", E},
    WordSide{"cfail", E},
    WordSide{"cju", E},
    WordSide{"ccomplete", H},
    WordSide{"sgp", E},
    WordSide{"updl", H},
    WordSide{"actph", E},
    WordSide{"spst", E},
    WordSide{"hpst", E},
    WordSide{"dol", H},
    WordSide{"warpr", C},
    WordSide{"warp", H},
    WordSide{"warpso", E},
    WordSide{"trighp", H},
    WordSide{"trigla", H},
    WordSide{"dtrig", E},
    WordSide{"pisyn", H},
    WordSide{"piack", C},
    WordSide{"effb", H},
    // resync
    WordSide{"gseri", H},
    WordSide{"gf1seri", H},
    WordSide{"gf2seri", H},
    WordSide{"gslot", H},
    WordSide{"gslotb", H},
    WordSide{"pseris", H},
    WordSide{"pserip", H},
    WordSide{"pseriru", H},
    WordSide{"reconn", H},
    // session control and level transfer
    WordSide{"rgp", E},
    WordSide{"procw", C},
    WordSide{"insan", E},
    WordSide{"reroll", H},
    WordSide{"rerollreq", C},
    WordSide{"rerolldeny", H},
    WordSide{"protosyn", H},
    WordSide{"protoga", E},
    WordSide{"bye", E},
    WordSide{"lml", E},
    WordSide{"lmlc", E},
    WordSide{"neterror", E},
    WordSide{"lhead", H},
    WordSide{"lchunk", H},
    WordSide{"lcomplete", C},
    WordSide{"lsyncdone", C},
    WordSide{"rskel", H},
    WordSide{"rskelcomplete", C},
    WordSide{"mmsynclv", H},
    WordSide{"mmsyncps", H},
    // the level skeleton's own pieces
    WordSide{"lskel", H},
};
static_assert(kSides.size() == netCommandWords.size() + 1, "every command word has its side");

const char* sideName(NetLineSide side) {
  switch (side) {
    case S::HostToClients: return "host to clients";
    case S::ClientToHost: return "client to host";
    case S::ClientToHostRelayed: return "client to host, relayed";
    case S::EitherWay: break;
  }
  return "either way";
}

// The command word as the dispatcher reads it: past leading blanks, up to
// the next blank or the zero byte that ends its text.
std::string_view firstWord(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  return line.substr(0, line.find_first_of(std::string_view(" \0", 2)));
}

}  // namespace

NetLineSide netLineSide(std::string_view word) {
  for (const WordSide& entry : kSides)
    if (entry.word == word) return entry.side;
  return E;
}

bool netLineMayArrive(std::string_view line, bool atHost, bool fromHost) {
  const std::string_view word = firstWord(line);
  const NetLineSide side = netLineSide(word);
  bool may = true;
  switch (side) {
    case S::HostToClients: may = fromHost && !atHost; break;
    case S::ClientToHost: may = !fromHost && atHost; break;
    // The host's copy of a client's line reaches the other clients.
    case S::ClientToHostRelayed: may = fromHost != atHost; break;
    case S::EitherWay: break;
  }
  if (may) return true;
  const std::string name(word);
  netWarnLimited("side:" + name, "NETWARN: dropped " + name + " from " +
                                     (fromHost ? "the host" : "a client") + ": it goes " + sideName(side));
  return false;
}

bool netLineSpeaksForSender(std::string_view line, std::uint64_t sender) {
  const std::string_view word = firstWord(line);
  if (word != "qi") return true;
  NetCommandLine read(line);
  read.word();
  const int number = read.readInt();
  if (netWorld)
    for (NetPlayer* p : netWorld->players())
      if (p->number() == number && p->userId() == sender) return true;
  netWarnLimited("sender:qi", "NETWARN: dropped qi from user " + std::to_string(sender) + ": player " +
                                  std::to_string(number) + " is not that member's");
  return false;
}
