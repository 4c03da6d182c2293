// Session control and the level transfer: leaving, transfer errors, the
// chunk files and run pieces the client needs, the campaign state, and a
// few one-off events (snapshots, a boss event, energy trades, rerolls,
// prototype offers).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Above what the host's writers produce.
constexpr int kRunPieceLimit = 256;
// Bounds the count a peer can announce in "mmsynclv" before its pairs are read and stored.
constexpr int kCampaignLevelLimit = 256;
// Item ids run from 0 to 929. The same number bounds the length of an item list in "mmsyncps".
constexpr int kItemIds = 930;

// A transfer error: logged here, and both machines end the session.
void transferError(const std::string& text) {
  logLine(text);
  // The peer's onTransferError() reads the 0 and sets the same event that is set here on the next
  // statement.
  netSession.queueMessage("neterror 0");
  netSession.event = NetSession::kEventNetError;
}

// These fixed words are accepted without a check by the world, even when none is loaded. The
// comparison is exact, so a different case or a trailing character does not match.
bool isPlaceholderName(const std::string& name) {
  return name == "webfile" || name == "emptyFileName" || name == "defaultClientString" ||
         name == "notDynamic" || name == "nd";
}

// Names from the peer become paths this machine opens.
bool acceptName(const std::string& name) {
  // Any other name needs a loaded world to judge it. Without one it is refused, and a refusal is
  // not just a dropped line: it ends the session through transferError().
  if (isPlaceholderName(name) || (netWorld && netWorld->isSafeChunkName(name))) return true;
  // The name as the log can show it: a control character would start a line of its own.
  std::string shown = name.substr(0, 200);
  // The cast matters where char is signed: bytes from 0x80 up would otherwise count as negative,
  // fall below 0x20 and be replaced as well.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  transferError("FILESYNCERROR: bad chunk name " + shown);
  return false;
}

// A bad id becomes 0 but keeps its place, so the list has as many entries as the line announced.
int itemOrZero(int id) { return id >= 0 && id < kItemIds ? id : 0; }

void onRestorePlayers(NetCommandLine&) {
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players()) p->restoreSnapshot();
}

void onBossEvent(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  if (!netWorld) return;
  NetUnit* unit = netWorld->findUnitById(id);
  // The id comes from the peer and may name nothing here or a unit of another type; both are
  // passed over.
  if (unit && unit->typeId() == kUnitRollyBoss) unit->onEvent(158);
}

void onEnergyTrade(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int n = line.exactInt();
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number) p->tradeMaxEnergy(n);
}

void onReroll(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  const int kind = line.exactInt();
  const int value = line.exactInt();
  if (!netInRange(kind, kNetItemLimit)) {
    netDropLine("item out of range", line);
    return;
  }
  if (netWorld) netWorld->rerollPickup(id, kind, value);
  // Played even when no world is loaded, but not for an item out of range.
  queueSound(205);
}

// The announcement of a reroll made for a peer's request goes on the main
// queue at once, not with the outboxes after the whole batch: a claim of the
// same pickup later in the batch is answered with the new item, and the peer
// must have rerolled its copy before it hears that answer. Lines the world
// left in the outbox before `from` keep their place.
void sendRerollAtOnce(std::size_t from) {
  // `from` is limited to the present size, so an outbox that has become shorter gives an empty
  // range, not an iterator past its end.
  const auto first = netPump.requests.levelOutbox.begin() +
                     static_cast<std::ptrdiff_t>(std::min(from, netPump.requests.levelOutbox.size()));
  // Moves the "reroll" lines behind the others and keeps the order within both groups. With `from`
  // 1 and the lines A, reroll 5, B, the outbox ends as A, B and "reroll 5" goes to the main queue.
  const auto rest = std::stable_partition(first, netPump.requests.levelOutbox.end(),
                                          [](const std::string& l) { return !l.starts_with("reroll "); });
  for (auto it = rest; it != netPump.requests.levelOutbox.end(); ++it)
    netSession.queueMessage(std::move(*it));
  // The strings were moved out above, so these entries have to go before the outbox is used again.
  netPump.requests.levelOutbox.erase(rest, netPump.requests.levelOutbox.end());
}

void onRerollRequest(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  if (!netWorld) return;
  if (netWorld->rerollsLeft() > 0) {
    // Taken before the reroll, because the lines that rerollForPeer() adds are then found from
    // this position on.
    const std::size_t before = netPump.requests.levelOutbox.size();
    if (netWorld->rerollForPeer(id)) {
      sendRerollAtOnce(before);
      return;
    }
  }
  // Reached both when no rerolls are left and when the world refuses this one, so with a world
  // loaded the peer gets an answer either way.
  netSession.queueMessage("rerolldeny " + std::to_string(id));
}

void onRerollDenied(NetCommandLine&) { queueSound(161); }

void onProtoOffer(NetCommandLine& line) {
  line.beginExact();
  // Read as unsigned so that one comparison covers both ends: -1 becomes a huge number and, like
  // anything above 1022, turns into 0. A negative mode in the same way ends up as 6.
  const auto first = static_cast<unsigned>(line.exactInt());
  const auto second = static_cast<unsigned>(line.exactInt());
  const auto mode = static_cast<unsigned>(line.exactInt());
  const int difference = line.exactInt();
  const int a = first > 1022 ? 0 : static_cast<int>(first);
  const int b = second > 1022 ? 0 : static_cast<int>(second);
  // The two offers change places: the sender's second is passed first here.
  if (netWorld) netWorld->setProtoOffer(b, a, difference, static_cast<int>(std::min(mode, 6u)));
}

void onProtoItems(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int n = line.exactInt();
  if (n < 0 || n > kNetItemLimit) {
    netDropLine("item count out of range", line);
    return;
  }
  std::vector<int> ids;
  for (int i = 0; i < n; ++i) {
    const int id = line.exactInt();
    // Ids outside 1 to 1022 are left out and the rest of the line still counts.
    if (id > 0 && id < 1023) ids.push_back(id);
  }
  // An id that passed the filter above but exceeds the item limit drops the whole line. This runs
  // before any player is touched, so no one receives half a list.
  for (int id : ids)
    if (!netInRange(id, kNetItemLimit)) {
      netDropLine("item out of range", line);
      return;
    }
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number)
      for (int id : ids) {
        // Here the pickup comes before its effect, and instant items get the effect too, unlike in
        // onCampaignPlayer().
        p->pickUpItem(id, netWorld->itemCategory(id));
        p->applyPickupEffect(id);
      }
}

void onBye(NetCommandLine&) {
  if (netWorld) netWorld->leaveCoop();
}

// Counts lines, not names. The total may arrive before or after them, so completion is tested both
// here and in onChunkNameCount(): with 3 expected and 2 already in, the third line completes the
// list.
void countNameLine() {
  netTransfer.namesReceived += 1;
  if (netTransfer.namesKnown && netTransfer.namesReceived >= netTransfer.namesExpected)
    netTransfer.namesComplete = true;
}

void onChunkNames(NetCommandLine& line) {
  // Names end at single blanks; empty fields are skipped.
  std::vector<std::string> names;
  // Everything after the command word.
  const std::string_view rest = netExactRest(line.line(), 0);
  for (std::size_t at = 0; at < rest.size();) {
    // With no further blank, find() gives its largest value and min() brings that back to the end
    // of the text, so the last name is taken as well.
    const std::size_t end = std::min(rest.find(' ', at), rest.size());
    if (end > at) names.emplace_back(rest.substr(at, end - at));
    at = end + 1;
  }
  // All names are checked before the first is used, so one bad name leaves the world untouched and
  // the line uncounted.
  for (const std::string& name : names)
    if (!acceptName(name)) return;
  if (netWorld)
    for (const std::string& name : names) {
      // A name means different things by role: on a client it is a file the host has, on the host
      // a file the client asks for.
      if (netSession.isClient())
        netWorld->listChunkFileFromHost(name);
      else
        netWorld->markChunkFileRequested(name);
    }
  countNameLine();
}

void onChunkNameCount(NetCommandLine& line) {
  line.beginExact();
  const int n = line.exactInt();
  // A total of zero or less is ignored and does not mark the list as known.
  if (n <= 0) return;
  netTransfer.namesKnown = true;
  netTransfer.namesExpected = n;
  if (netTransfer.namesReceived >= n) netTransfer.namesComplete = true;
}

void onTransferError(NetCommandLine& line) {
  line.beginExact();
  // Only the code 0 ends the session; any other value has no effect.
  if (line.exactInt() == 0) netSession.event = NetSession::kEventNetError;
}

void onChunkHead(NetCommandLine& line) {
  line.beginExact();
  const int index = line.exactInt();
  const int size = line.exactInt();
  const std::string name = line.exactField();
  // The name is checked first, so a bad one ends the session even when no world is loaded.
  if (!acceptName(name) || !netWorld) return;
  netWorld->receiveChunkHead(name, index, size);
}

// Accepts digits only, so a sign or a blank gives -1, which the caller treats as bad data. Four
// characters reach at most 9999, so the int cannot overflow.
int fourDigits(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

void onChunkPiece(NetCommandLine& line) {
  const std::string_view text = line.line();
  // "lchunk %04d %04d " and at least one byte.
  if (text.size() <= 17) {
    transferError("FILESYNCERROR: lchunk contains bad data");
    return;
  }
  // In "lchunk 0012 0003 data" the index starts at 7, the piece at 12 and the data at 17. Fixed
  // positions are used because the data may itself hold blanks.
  const int index = fourDigits(text.substr(7, 4));
  const int piece = fourDigits(text.substr(12, 4));
  if (index < 0 || piece < 0) {
    transferError("FILESYNCERROR: lchunk contains bad data");
    return;
  }
  // The data is a view into the line and lasts no longer than the line does.
  if (netWorld) netWorld->receiveChunkSegment(text.substr(17), index, static_cast<unsigned>(piece));
}

// A client's "lcomplete" only says a file arrived; its "lsyncdone" ends the sync.
void onChunkComplete(NetCommandLine&) {}

void onSyncDone(NetCommandLine&) { netTransfer.syncDone = true; }

void onRunPiece(NetCommandLine& line) {
  line.beginExact();
  const std::string file = line.exactField();
  const std::string phase = line.exactField();
  const int n = line.exactInt();
  const int index = line.exactInt();
  const int first = line.exactInt();
  const int second = line.exactInt();
  const bool flag = line.exactInt() != 0;
  // Checked before the count is used as a size for the world's list.
  if (n < 0 || n > kRunPieceLimit) {
    netDropLine("run piece count out of range", line);
    return;
  }
  if (!acceptName(file)) return;
  if (!netWorld) return;
  // Only the first piece of a transfer clears what was there; later ones must add to the pieces
  // already set.
  if (!netTransfer.skeletonStarted) netWorld->clearRunPieces();
  netTransfer.skeletonStarted = true;
  netWorld->resizeRunPieces(n);
  if (index < 0 || index >= n) {
    netDropLine("run piece index out of range", line);
    return;
  }
  netWorld->setRunPiece(index, first, phase, file, second, flag);
  netTransfer.skeletonExpected = n;
  netTransfer.skeletonReceived += 1;
  // Tells the sender that as many pieces as announced have come; its onRunPiecesComplete() then
  // marks the skeleton as acknowledged.
  if (netTransfer.skeletonReceived >= n) netSession.queueMessage("rskelcomplete");
}

void onRunPiecesComplete(NetCommandLine&) { netTransfer.skeletonAcknowledged = true; }

void onCampaignLevels(NetCommandLine& line) {
  line.beginExact();
  const int n = line.exactInt();
  if (n < 0 || n > kCampaignLevelLimit) {
    netDropLine("level count out of range", line);
    return;
  }
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < n; ++i) {
    const int a = line.exactInt();
    pairs.push_back({a, line.exactInt()});
  }
  if (!netWorld) return;
  // Pairs count from 0 and stages from 1, so the first pair goes to stage 1.
  for (int i = 0; i < n; ++i) netWorld->setStageIcons(i + 1, pairs[i].first, pairs[i].second);
}

// Returns false for a bad count, with nothing added to `ids`. The line then stands just after the
// count, so the fields behind it cannot be read and the caller has to give the line up.
bool readItemList(NetCommandLine& line, std::vector<int>& ids) {
  const int count = line.exactInt();
  if (count < 0 || count > kItemIds) return false;
  for (int i = 0; i < count; ++i) ids.push_back(itemOrZero(line.exactInt()));
  return true;
}

void onCampaignPlayer(NetCommandLine& line) {
  line.beginExact();
  const bool present = line.exactInt() != 0;
  if (!netWorld) return;
  const std::vector<NetPlayer*> players = netWorld->players();
  NetPlayer* p = players.empty() ? nullptr : players.front();
  if (!present) {
    // With 0 as the first field nothing more is read: the first player is rebuilt as the character
    // it already has.
    if (p) p->rebuildForCharacter(p->character());
    return;
  }
  const int character = line.exactInt();
  std::array<int, 12> powers{};
  for (int& v : powers) v = line.exactInt();
  NetCampaignDetails d;
  std::vector<int> taken, held;
  if (!readItemList(line, taken) || !readItemList(line, held)) {
    netDropLine("item count out of range", line);
    return;
  }
  d.maxHpChange = line.exactInt64();
  d.maxEnergyChange = line.exactInt64();
  for (std::int64_t& s : d.statChanges) s = line.exactInt64();
  // The last check before the first change, so a dropped line leaves the player as it was.
  if (!netInRange(character, kNetCharacterLimit)) {
    netDropLine("character out of range", line);
    return;
  }
  if (!p) return;
  // Rebuilds the first player in the list before powers, items and changes are put on it.
  p->rebuildForCharacter(character);
  // The powers first: the items' effects then act on the partner's list.
  p->setPowerList(powers);
  for (int id : taken) {
    // Taken items act again on the rebuilt player, except instant ones; held items below are only
    // picked up, without their effect.
    if (!netWorld->isInstantItem(id)) p->applyPickupEffect(id);
    p->pickUpItem(id, netWorld->itemCategory(id));
  }
  for (int id : held) p->pickUpItem(id, netWorld->itemCategory(id));
  p->applyCampaignDetails(d);
}

}  // namespace

// Ties each command word to its handler. Replies queued above, such as "rerolldeny", "neterror"
// and "rskelcomplete", are handled by the same table on the other machine, so a word must change
// in both places.
void registerSessionCommands() {
  netRegister("rgp", onRestorePlayers);
  netRegister("procw", onBossEvent);
  netRegister("insan", onEnergyTrade);
  netRegister("reroll", onReroll);
  netRegister("rerollreq", onRerollRequest);
  netRegister("rerolldeny", onRerollDenied);
  netRegister("protosyn", onProtoOffer);
  netRegister("protoga", onProtoItems);
  netRegister("bye", onBye);
  netRegister("lml", onChunkNames);
  netRegister("lmlc", onChunkNameCount);
  netRegister("neterror", onTransferError);
  netRegister("lhead", onChunkHead);
  netRegister("lchunk", onChunkPiece);
  netRegister("lcomplete", onChunkComplete);
  netRegister("lsyncdone", onSyncDone);
  netRegister("rskel", onRunPiece);
  netRegister("rskelcomplete", onRunPiecesComplete);
  netRegister("mmsynclv", onCampaignLevels);
  netRegister("mmsyncps", onCampaignPlayer);
}
