// The resyncs: what the per-frame lines do not carry (players' stats,
// equipment and items, the run's counters and item tables, the slot
// machines' prizes), written to the reliable queue and read back here.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Item ids run from 0 to 929; itemOrZero() turns anything else from a peer into 0.
constexpr int kItemIds = 930;
// The wire format is built around this number: 8 masks of 64 flags, and 2 lines of 32 packs with 8
// counters each, both come to 512. It cannot change without the mask arrays and the pack loops on
// the writing and the reading side.
constexpr int kCarriedItems = 512;  // only these travel
// No writer puts more entries on one list line.
constexpr int kListEntriesPerLine = 100;

// A full queue drops the new line and keeps those already waiting. The callers are not told, so
// the lines after a dropped one are still tried.
void queueReliable(std::string line) {
  if (netSession.outgoingReliable.size() >= NetSession::kQueueLimit) {
    logLine("NETWARN: reliable queue full, resync line dropped");
    return;
  }
  netSession.outgoingReliable.push_back(std::move(line));
}

// Appends list lines: each is the header, its own count and its entries,
// cut when the text reaches `textLimit` or the count 100.
void queueSplitList(const std::string& firstHeader, const std::string& nextHeader, std::size_t startLength,
                    std::size_t textLimit, const std::vector<std::string>& entries) {
  std::string body;
  // Starts from the caller's allowance for the header, not from its measured length. The limit is
  // tested after an entry is added, so an entry is never cut, and a line may pass the limit by
  // part of its last one. With start 12, limit 1100 and entries of 16 characters, a line closes at
  // 68 entries, before the count of 100 is reached.
  std::size_t length = startLength;
  int count = 0;
  bool first = true;
  const auto emit = [&] {
    queueReliable((first ? firstHeader : nextHeader) + " " + std::to_string(count) + body);
    first = false;
    body.clear();
    length = startLength;
    count = 0;
  };
  for (const std::string& entry : entries) {
    body += entry;
    length += entry.size();
    if (++count >= kListEntriesPerLine || length >= textLimit) emit();
  }
  // Sends the remainder, so 250 short entries make lines of 100, 100 and 50. An empty list queues
  // no line at all.
  if (count > 0) emit();
}

std::string playerRecordLine(NetPlayer& p, NetPlayer* local) {
  NetPlayerResync r = p.resyncState();
  // takeRejoinPosition() stands on the left so that it is called even without a local player. A
  // player waiting to rejoin is sent at the local player's position instead of its own.
  if (p.takeRejoinPosition() && local) std::tie(r.x, r.y) = local->position();
  // Ten 64-bit numbers, fourteen ints and two floats at their widest stay under 500 characters, so
  // the record is not cut short.
  char text[1024];
  // The receiver keeps its own slot 8: it is never sent.
  std::snprintf(
      text, sizeof text,
      "pseris %lld %d %d %4.2f %4.2f %lld %lld %lld %lld %lld %lld %d %d %d %d %d %d %d %d %d %d %d %d "
      "%lld %lld %lld",
      static_cast<long long>(r.userId), r.number, r.character, r.x, r.y, static_cast<long long>(r.totals[0]),
      static_cast<long long>(r.totals[1]), static_cast<long long>(r.totals[2]),
      static_cast<long long>(r.totals[3]), static_cast<long long>(r.totals[4]),
      static_cast<long long>(r.totals[5]), r.weapon, r.equipment[0], r.equipment[1], r.equipment[2],
      r.equipment[3], r.equipment[4], r.equipment[5], r.equipment[6], r.equipment[7], r.equipment[9],
      r.equipment[10], r.equipment[11], static_cast<long long>(r.hp), static_cast<long long>(r.energy),
      static_cast<long long>(r.armour));
  return text;
}

// The three kinds of line each carry the user id, by which the receiver finds the player. The
// number is stored from the record alone; the item and unit handlers read past it.
void queuePlayer(NetPlayer& p, NetPlayer* local) {
  queueReliable(playerRecordLine(p, local));
  std::vector<std::string> items;
  for (int id : p.collectedItems()) items.push_back(" " + std::to_string(id));
  const std::string header =
      "pserip " + std::to_string(static_cast<long long>(p.userId())) + " " + std::to_string(p.number());
  queueSplitList(header, header, 6, 950, items);
  queueReliable("pseriru " + std::to_string(static_cast<long long>(p.userId())) + " " +
                std::to_string(p.number()) + " " + std::to_string(p.markedAttachedUnits()));
}

void queueRunState() {
  // One bit per item flag: item 70 is bit 6 of mask 1, since 70 / 64 = 1 and 70 % 64 = 6. The
  // masks are written as signed numbers, so one with bit 63 set appears negative, and onRunState()
  // casts it back.
  std::uint64_t masks[8] = {};
  for (int i = 0; i < kCarriedItems; ++i)
    if (netWorld->itemFlag(i)) masks[i / 64] |= std::uint64_t{1} << (i % 64);
  // The run time travels as whole hundredths and the rest is cut off: 12.345 is sent as 1234 and
  // read back as 12.34.
  std::string line = "gseri " + std::to_string(netWorld->runCounterAValue()) + " " +
                     std::to_string(netWorld->runCounterBValue()) + " " +
                     std::to_string(netWorld->runSeed()) + " " +
                     std::to_string(static_cast<long long>(netWorld->runTime() * 100));
  for (std::uint64_t m : masks) line += " " + std::to_string(static_cast<long long>(m));
  line += " " + std::to_string(netWorld->gameModeVariant()) + " " + std::to_string(playMode.gameMode) + " " +
          std::to_string(netWorld->levelProgressState());
  queueReliable(line);
  // "gf1seri" carries the counters of items 0 to 255, "gf2seri" those of 256 to 511.
  for (int half = 0; half < 2; ++half) {
    std::string packs = half == 0 ? "gf1seri" : "gf2seri";
    for (int k = 0; k < 32; ++k) {
      std::uint64_t pack = 0;
      for (int j = 0; j < 8; ++j) {
        // Each counter gets one byte of its pack, so it is capped first: 300 travels as 255, where
        // the plain value would spill into the neighbour's byte. Item 257 is half 1, pack 0, byte
        // 1: (32 + 0) * 8 + 1.
        const int counter = std::clamp(netWorld->itemCounter((half * 32 + k) * 8 + j), 0, 255);
        pack |= static_cast<std::uint64_t>(counter) << (8 * j);
      }
      packs += " " + std::to_string(static_cast<long long>(pack));
    }
    queueReliable(packs);
  }
}

// More than a lookup: the players passed before the match have their stat notices cleared, and
// with no match that is every player. The order of players() therefore matters. Returns null when
// nobody has the id.
NetPlayer* playerForRecord(std::uint64_t userId) {
  for (NetPlayer* p : netWorld->players()) {
    if (p->userId() == userId) return p;
    p->clearStatNotices();
  }
  return nullptr;
}

int itemOrZero(int id) { return id >= 0 && id < kItemIds ? id : 0; }

void onReconnect(NetCommandLine& line) {
  // Only a host tells a partner it comes back: on any other machine the line
  // would change how its own next level is built.
  if (!netSession.isClient()) return;
  line.beginExact();
  const int level = line.exactInt();
  const bool rejoin = line.exactInt() != 0;
  // The level is taken over even with no world loaded; the rejoin flag needs one. The sender sets
  // that flag once its level progress state is 9 or more.
  currentLevel.levelNumber = level;
  if (netWorld) netWorld->setRejoin(rejoin);
}

// Reads the whole record into a local copy and checks it before looking for the player, so a line
// that is dropped changes nothing. The field order must match playerRecordLine().
void onPlayerRecord(NetCommandLine& line) {
  line.beginExact();
  NetPlayerResync r;
  r.userId = static_cast<std::uint64_t>(line.exactInt64());
  r.number = line.exactInt();
  r.character = line.exactInt();
  r.x = static_cast<float>(line.exactReal());
  r.y = static_cast<float>(line.exactReal());
  for (std::int64_t& t : r.totals) t = line.exactInt64();
  r.weapon = line.exactInt();
  // Fields 13-23 are the sender's slots 0-7 and 9-11; slot 8 stays ours.
  for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) r.equipment[slot] = line.exactInt();
  r.hp = line.exactInt64();
  r.energy = line.exactInt64();
  r.armour = line.exactInt64();
  // Character 6 asks to keep the character the player already has, so it is let past the range
  // check.
  const bool keep = r.character == 6;
  if (!keep && !netInRange(r.character, kNetCharacterLimit)) {
    netDropLine("character out of range", line);
    return;
  }
  if (!netInRange(r.weapon, kNetItemLimit)) {
    netDropLine("weapon out of range", line);
    return;
  }
  if (!netWorld) return;
  if (NetPlayer* p = playerForRecord(r.userId)) {
    // applyResync() receives all twelve slots, so the player's present slot 8 is copied in first;
    // otherwise the blank value of the local record would replace it.
    r.equipment[8] = p->resyncState().equipment[8];
    p->applyResync(r, keep);
  }
}

void onPlayerItems(NetCommandLine& line) {
  line.beginExact();
  const auto userId = static_cast<std::uint64_t>(line.exactInt64());
  line.exactInt();  // the player number, not used
  const int count = line.exactInt();
  if (count < 0 || count > kListEntriesPerLine) {
    netDropLine("item count out of range", line);
    return;
  }
  std::vector<int> ids;
  // All ids are read before any takes effect. A bad id becomes 0 instead of being skipped: 19, -4,
  // 930 are taken as 19, 0, 0.
  for (int i = 0; i < count; ++i) ids.push_back(itemOrZero(line.exactInt()));
  if (!netWorld) return;
  NetPlayer* p = playerForRecord(userId);
  if (!p) return;
  for (int id : ids) {
    // An instant item gets no pickup effect here, but it is still picked up and equipped like the
    // others.
    if (!netWorld->isInstantItem(id)) p->applyPickupEffect(id);
    const int category = netWorld->itemCategory(id);
    p->pickUpItem(id, category);
    p->equipAt(0, category, id);
  }
}

void onPlayerUnits(NetCommandLine& line) {
  line.beginExact();
  const auto userId = static_cast<std::uint64_t>(line.exactInt64());
  line.exactInt();
  // A negative count is treated as 0.
  int count = std::max(0, line.exactInt());
  if (!netWorld) return;
  // Several players can share a user id, so the loop does not stop at the first. Each call returns
  // what is left for the next one: a count of 3 over two players with 2 eligible units each marks
  // 2, then 1.
  for (NetPlayer* p : netWorld->players())
    if (p->userId() == userId) count = p->markAttachedUnits(count);
}

// Reads the fields in the order queueRunState() writes them. They stay in locals until the mode is
// checked, so a dropped line leaves the seed, counters and flags as they were.
void onRunState(NetCommandLine& line) {
  line.beginExact();
  const int counterA = line.exactInt();
  const int counterB = line.exactInt();
  const std::int64_t seed = line.exactInt64();
  const std::int64_t time = line.exactInt64();
  std::uint64_t masks[8];
  for (std::uint64_t& m : masks) m = static_cast<std::uint64_t>(line.exactInt64());
  const int variant = line.exactInt();
  const int mode = line.exactInt();
  const int state = line.exactInt();
  // The mode chooses the run's rules: one the game lacks takes nothing.
  if (!netInRange(mode, kNetGameModeLimit)) {
    netDropLine("game mode out of range", line);
    return;
  }
  if (!netWorld) return;
  netWorld->setFirstRunCounters(counterA, counterB);
  netWorld->setRunSeed(seed);
  netWorld->setRunTime(static_cast<double>(time) / 100);
  // Writes all 512 flags, so a clear bit also clears a flag that was set here. Items from 512 up
  // do not travel and keep their state.
  for (int i = 0; i < kCarriedItems; ++i) netWorld->setItemFlag(i, (masks[i / 64] >> (i % 64)) & 1);
  netWorld->setGameModeVariant(variant);
  playMode.gameMode = mode;
  netWorld->setLevelProgressState(state);
}

// Undoes the packing of queueRunState(): byte j of pack k belongs to item (firstPack + k) * 8 + j.
// With first packs 0 and 32 the highest item is (32 + 31) * 8 + 7 = 511.
void readCounterPacks(NetCommandLine& line, int firstPack) {
  line.beginExact();
  std::uint64_t packs[32];
  for (std::uint64_t& p : packs) p = static_cast<std::uint64_t>(line.exactInt64());
  if (!netWorld) return;
  for (int k = 0; k < 32; ++k)
    for (int j = 0; j < 8; ++j) {
      const int item = (firstPack + k) * 8 + j;
      if (item < kItemIds) netWorld->setItemCounter(item, static_cast<int>((packs[k] >> (8 * j)) & 0xff));
    }
}

void onCounterPacksA(NetCommandLine& line) { readCounterPacks(line, 0); }
void onCounterPacksB(NetCommandLine& line) { readCounterPacks(line, 32); }

// The host's schedule is a few prizes for each of its hundred spins; more than
// this from a peer is no schedule, and would only grow the list.
constexpr std::size_t kMostSlotPrizes = 4096;
// Prizes accepted since the last "gslot" line. It outlives a single line because a schedule may be
// spread over many.
std::size_t slotPrizesRead = 0;

// Shared by both prize handlers; the line must stand at its count field when this is called.
void readPrizes(NetCommandLine& line) {
  const int count = line.exactInt();
  if (count < 0 || count > kListEntriesPerLine) {
    netDropLine("prize count out of range", line);
    return;
  }
  // A line that would pass the limit is refused whole: with 4000 prizes read, 100 more would make
  // 4100, so the list stays at 4000.
  if (slotPrizesRead + static_cast<std::size_t>(count) > kMostSlotPrizes) {
    netDropLine("prize schedule too long", line);
    return;
  }
  slotPrizesRead += static_cast<std::size_t>(count);
  std::vector<std::pair<int, int>> prizes;
  for (int i = 0; i < count; ++i) {
    const int value = line.exactInt();
    prizes.push_back({value, itemOrZero(line.exactInt())});
  }
  if (!netWorld) return;
  for (auto [value, item] : prizes) netWorld->addSlotPrize(value, item);
}

void onSlotPrizes(NetCommandLine& line) {
  // The schedule drives what the host's machines pay: only the host sends it.
  if (netSession.isHost()) {
    netDropLine("the host keeps its own schedule", line);
    return;
  }
  line.beginExact();
  const int spins = line.exactInt();
  // Checked before anything changes, so a bad count leaves the list alone.
  const std::string_view rest = netExactRest(line.line(), 1);
  // Looks at the count without moving the line's own reading position, because readPrizes() reads
  // that field again. For "gslot 4 100 0 7" the rest after one field is "100 0 7", which gives
  // 100.
  const int count = NetCommandLine::toInt(std::string(rest.substr(0, rest.find(' '))).c_str());
  if (count < 0 || count > kListEntriesPerLine) {
    netDropLine("prize count out of range", line);
    return;
  }
  if (netWorld) {
    netWorld->setSlotSpinCounter(spins);
    netWorld->clearSlotPrizes();
  }
  // A "gslot" starts a new schedule, so the total must restart too, or a later schedule would be
  // refused for the length of earlier ones.
  slotPrizesRead = 0;
  readPrizes(line);
}

// Appends to the list as it stands; only "gslot" clears it and sets the spin counter.
void onSlotPrizesMore(NetCommandLine& line) {
  if (netSession.isHost()) {
    netDropLine("the host keeps its own schedule", line);
    return;
  }
  line.beginExact();
  readPrizes(line);
}

}  // namespace

void sendRejoinResync() {
  if (!netWorld) return;
  // Goes ahead of the player and run lines, so the level number leads the resync.
  queueReliable("reconn " + std::to_string(currentLevel.levelNumber) + " " +
                std::to_string(netWorld->levelProgressState() >= 9 ? 1 : 0));
  NetPlayer* local = netWorld->localPlayer();
  for (NetPlayer* p : netWorld->players()) queuePlayer(*p, local);
  queueRunState();
}

void sendRunResync() {
  if (!netWorld) return;
  queueRunState();
  const auto prizes = netWorld->slotPrizes();
  // Without prizes no "gslot" is queued, so nothing clears or changes the receiver's list.
  if (prizes.empty()) return;
  std::vector<std::string> entries;
  for (auto [value, item] : prizes)
    entries.push_back(" " + std::to_string(value) + " " + std::to_string(item));
  // A value and its item form one entry, so a pair is never split between lines and the count is
  // of pairs. Only the first line carries the spin counter.
  queueSplitList("gslot " + std::to_string(netWorld->slotSpinCounter()), "gslotb", 12, 1100, entries);
}

// These words must match the ones the writers above put at the start of their lines.
void registerResyncCommands() {
  netRegister("gseri", onRunState);
  netRegister("gf1seri", onCounterPacksA);
  netRegister("gf2seri", onCounterPacksB);
  netRegister("gslot", onSlotPrizes);
  netRegister("gslotb", onSlotPrizesMore);
  netRegister("pseris", onPlayerRecord);
  netRegister("pserip", onPlayerItems);
  netRegister("pseriru", onPlayerUnits);
  netRegister("reconn", onReconnect);
}
