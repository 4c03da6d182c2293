// The level-progress record ("updl") and a boss fight's stat gains with
// the blessing and curse ("dol"): the host computes, a client applies.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/core/game_globals.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Indexes of the change totals and the curse record.
enum { kMaxHp, kMaxEnergy, kStat3, kStat9, kStat0, kStat2 };

// Keeps the maximum at 1000 or more and cuts hp down to it, but does not fill hp up. With hp 9500
// of 10000, a new maximum of 8000 leaves 8000 of 8000, and one of 12000 leaves 9500 of 12000.
void setMaxHp(NetGainState& s, std::int64_t value) {
  s.maxHp = std::max<std::int64_t>(1000, value);
  s.hp = std::min(s.hp, s.maxHp);
}

// Works like setMaxHp, except that the maximum may fall to 0.
void setMaxEnergy(NetGainState& s, std::int64_t value) {
  s.maxEnergy = std::max<std::int64_t>(0, value);
  s.energy = std::min(s.energy, s.maxEnergy);
}

// The slots are hp, energy, armour, stats 3 and 9, maximum hp, maximum energy, stats 0 and 2; a
// zero slot changes nothing. Hp and energy come before their maxima and are cut to the old ones:
// 9500 of 10000 with g[0] = 1 and g[5] = 2 ends at 10000 of 12000.
void applyGains(NetGainState& s, const std::array<int, 9>& g) {
  // Widened before the multiplication, since a gain of 3000000 times 1000 would overflow an int.
  const auto k = [](int gain) { return static_cast<std::int64_t>(gain) * 1000; };
  // The inner max keeps the upper bound from falling below 1000, because std::clamp is undefined
  // when its bounds are reversed.
  if (g[0]) s.hp = std::clamp<std::int64_t>(s.hp + k(g[0]), 1000, std::max<std::int64_t>(1000, s.maxHp));
  if (g[1])
    s.energy = std::clamp<std::int64_t>(s.energy + k(g[1]), 0, std::max<std::int64_t>(0, s.maxEnergy));
  if (g[2]) s.armour = std::max<std::int64_t>(0, s.armour + k(g[2]));
  if (g[3]) s.stats[3] += g[3], s.runTotals[kStat3] += g[3];
  if (g[4]) s.stats[9] += g[4], s.runTotals[kStat9] += g[4];
  if (g[5]) {
    // The run total takes the change that really happened. A maximum of 3000 with a gain of -5
    // stops at 1000, so the total falls by 2000, not 5000.
    const std::int64_t before = s.maxHp;
    setMaxHp(s, s.maxHp + k(g[5]));
    s.runTotals[kMaxHp] += s.maxHp - before;
  }
  if (g[6]) {
    const std::int64_t before = s.maxEnergy;
    setMaxEnergy(s, s.maxEnergy + k(g[6]));
    s.runTotals[kMaxEnergy] += s.maxEnergy - before;
  }
  if (g[7]) s.stats[0] += g[7], s.runTotals[kStat0] += g[7];
  if (g[8]) s.stats[2] += g[8], s.runTotals[kStat2] += g[8];
}

// The amount may be negative; the floor then stops the fall.
void raiseStat(std::int64_t& stat, std::int64_t by, std::int64_t floor) { stat = std::max(floor, stat + by); }

// The record holds what a curse took as positive and what a blessing gave as negative, so adding
// it back reverses both. It is cleared at the end, or the next reward would undo the same change
// twice.
void undoCurse(NetGainState& s) {
  std::array<std::int64_t, 7>& c = s.curse;
  setMaxHp(s, s.maxHp + c[kMaxHp]);
  setMaxEnergy(
      s, static_cast<std::int64_t>(static_cast<float>(s.maxEnergy) + static_cast<float>(c[kMaxEnergy])));
  raiseStat(s.stats[0], c[kStat0], -1);
  raiseStat(s.stats[2], c[kStat2], -1);
  raiseStat(s.stats[3], c[kStat3], -18);
  raiseStat(s.stats[9], c[kStat9], -18);
  c.fill(0);
}

// The curse takes a stat down and the blessing one up; the record keeps how
// much each changed, so that the next reward undoes both.
void rollCurseAndBlessing(NetGainState& s, int curseRoll, int blessingRoll) {
  const std::int64_t level = currentLevel.levelNumber;
  std::array<std::int64_t, 7>& c = s.curse;
  switch (curseRoll) {
    case 1: {
      // Records only what can be taken above the floor. At level 5 a maximum of 4000 drops to 1000
      // and 3000 is recorded, so undoCurse returns to 4000 rather than 6000.
      const std::int64_t amount = std::min(level * 1000, s.maxHp - 1000);
      setMaxHp(s, s.maxHp - level * 1000);
      c[kMaxHp] += amount;
      break;
    }
    case 2: {
      const std::int64_t amount = std::min(level * 1000, s.maxEnergy);
      setMaxEnergy(s, s.maxEnergy - level * 1000);
      c[kMaxEnergy] += amount;
      break;
    }
    // The amount is worked out before the stat changes, as it depends on the old value. The + 1 is
    // the distance to the floor of -1: a stat of 2 at level 5 loses and records 3.
    case 3: c[kStat0] += std::min(level, s.stats[0] + 1), raiseStat(s.stats[0], -level, -1); break;
    case 4: c[kStat2] += std::min(level, s.stats[2] + 1), raiseStat(s.stats[2], -level, -1); break;
    // Stats 3 and 9 have their floor at -18, hence the + 18.
    case 5: c[kStat3] += std::min(level, s.stats[3] + 18), raiseStat(s.stats[3], -level, -18); break;
    case 6: c[kStat9] += std::min(level, s.stats[9] + 18), raiseStat(s.stats[9], -level, -18); break;
    default: break;
  }
  // Characters 2 and 3 get half as much again, rounded down: level 5 gives 7.
  const std::int64_t b = (s.character == 2 || s.character == 3) ? 3 * level / 2 : level;
  switch (blessingRoll) {
    case 1: setMaxHp(s, s.maxHp + b * 1000), c[kMaxHp] -= b * 1000; break;
    case 2: setMaxEnergy(s, s.maxEnergy + b * 1000), c[kMaxEnergy] -= b * 1000; break;
    case 3: raiseStat(s.stats[0], b, -1), c[kStat0] -= b; break;
    // This blessing can share stat 3 with curse 5, so the record adds up instead of being
    // overwritten. At level 4 with b = 6 a stat of 0 goes to -4 and then 2, the record goes to 4
    // and then -2, and undoing gives 0.
    case 4:
      raiseStat(s.stats[2], b, -1), c[kStat2] -= b;
      raiseStat(s.stats[3], b, -18), c[kStat3] -= b;
      break;
    case 5: raiseStat(s.stats[3], b, -18), c[kStat3] -= b; break;
    case 6: raiseStat(s.stats[9], b, -18), c[kStat9] -= b; break;
    default: break;
  }
}

// Gives 1 to 6. The cast to unsigned keeps a negative draw from producing a negative remainder.
// The world must exist, which applyLevelGains checks before it rolls.
int rollDie() { return static_cast<int>(static_cast<unsigned>(netWorld->drawLevelRandom()) % 6) + 1; }

// The sender's character, f[4], is used only without a local player; otherwise this machine's own
// is stored. The sixth field is read to keep the place of the seventh but is not used.
void onLevelUpdate(NetCommandLine& line) {
  line.beginExact();
  int f[7];
  for (int& v : f) v = line.exactInt();
  NetPlayer* local = netWorld ? netWorld->localPlayer() : nullptr;
  sendLevelUpdateRecord(f[0], f[1], f[2], f[3] != 0, local ? local->character() : f[4], f[6] != 0, true);
}

// The order is player number, nine gains in the slots of applyGains, curse roll, blessing roll, as
// applyLevelGains writes them.
void onLevelGains(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  std::array<int, 9> gains{};
  for (int& g : gains) g = line.exactInt();
  const int curse = line.exactInt();
  const int blessing = line.exactInt();
  applyLevelGains(true, number, gains, curse, blessing);
}

}  // namespace

// Single play stores and uploads its own record, a host also queues it for the peers, and a client
// stores only a record marked as received and uploads none.
void sendLevelUpdateRecord(int level, int score, int seconds, bool end, int character, bool twoPlayers,
                           bool received) {
  if (!isGameMode6to9() || !netWorld) return;
  // A client, with a lobby or with a role set without one, waits for the host's record.
  if (netSession.isHost() || !netSession.isClient() || received)
    netWorld->setLevelUpdate(level, score, seconds, end, character, twoPlayers);
  // Only this machine's own report uploads, and a client's host uploads the
  // party's run: a record a peer sent is never posted as ours.
  if (!received && !netSession.isClient()) netWorld->uploadRunScore(level, score, seconds, end, character);
  // The sixth field has no value of its own; the receiver reads the
  // two-player flag from the seventh.
  if (netSession.isHost())
    netSession.queueMessage("updl " + std::to_string(level) + " " + std::to_string(score) + " " +
                            std::to_string(seconds) + " " + std::to_string(end ? 1 : 0) + " " +
                            std::to_string(character) + " 0 " + std::to_string(twoPlayers ? 1 : 0));
}

// Takes the flags as ints, where any value other than 0 counts as true.
void sendLevelUpdate(int level, int score, int seconds, int end, int character, int twoPlayers,
                     int received) {
  sendLevelUpdateRecord(level, score, seconds, end != 0, character, twoPlayers != 0, received != 0);
}

// With received false, every player gets its own pending gains and fresh rolls, and gainsIn is
// ignored. With received true, only players with the given number change, using the gains and
// rolls passed in, so a client draws no random numbers.
void applyLevelGains(bool received, int playerNumber, const std::array<int, 9>& gainsIn, int curseRollIn,
                     int blessingRollIn) {
  if (!netWorld) return;
  bool first = true;
  for (NetPlayer* p : netWorld->players()) {
    // Worked out before the number check, so it marks the first player in the list and not the
    // first one that matches.
    const bool isFirst = std::exchange(first, false);
    if (received && p->number() != playerNumber) continue;
    p->collectStats(isFirst);
    // All changes below are made on this copy and reach the player only through setGainState.
    NetGainState s = p->gainState();
    std::array<int, 9> gains = gainsIn;
    int curseRoll = curseRollIn, blessingRoll = blessingRollIn;
    if (!received) {
      // Keeps the low 32 bits, so 4294967301 becomes 5.
      const auto low = [](std::int64_t v) { return static_cast<int>(static_cast<std::int32_t>(v)); };
      // Puts the pending values into the slot order of applyGains; pendingGains[1], for example,
      // goes to slot 5, the maximum hp.
      gains = {s.pendingGains[0], s.pendingGains[2], s.pendingGains[3], low(s.stats[4]), low(s.stats[5]),
               s.pendingGains[1], low(s.stats[6]),   low(s.stats[7]),   low(s.stats[8])};
      if (s.blessing) {
        curseRoll = s.curseToo ? rollDie() : 0;
        blessingRoll = rollDie();
        // Rolls again until the blessing differs from the curse, with a limit of 100 so that a
        // source repeating one number cannot hang the loop. Without a curse the roll is 0, which
        // no die gives, so nothing is repeated.
        for (int i = 0; i < 100 && blessingRoll == curseRoll; ++i) blessingRoll = rollDie();
      }
      // The line carries the final rolls, so the client repeats the host's result. "dol 0 2 0 0 1
      // 0 0 0 0 0 3 5" is player 0, nine gains, curse 3 and blessing 5.
      if (netSession.isHost()) {
        std::string text = "dol " + std::to_string(p->number());
        for (int g : gains) text += " " + std::to_string(g);
        text += " " + std::to_string(curseRoll) + " " + std::to_string(blessingRoll);
        netSession.queueMessage(text);
      }
    }
    applyGains(s, gains);
    // The previous curse and blessing have to be lifted before new ones are rolled, because both
    // use the same record.
    if (s.blessing) {
      undoCurse(s);
      rollCurseAndBlessing(s, curseRoll, blessingRoll);
    }
    p->setGainState(s);
    // Comes after setGainState, so the player already holds the new values when the changes are
    // shown.
    if (currentLevel.levelNumber > 0) p->showStatChanges();
  }
}

// The words must match those written by sendLevelUpdateRecord and applyLevelGains.
void registerProgressCommands() {
  netRegister("updl", onLevelUpdate);
  netRegister("dol", onLevelGains);
}
