// The player and unit lines: the host's clock, unit and player state lines,
// stats, player numbers, characters and the player request.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "game/core/game_globals.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Follows the host's clock loosely: small differences are left alone so that time doesn't jitter,
// and large ones are adopted at once.
void onHostClock(NetCommandLine& line) {
  const int counter = line.readInt();
  const double hostTime = line.readReal();
  // It can become the game clock and stamps the units' trails.
  if (!std::isfinite(hostTime)) {
    netDropLine("host time not finite", line);
    return;
  }
  // Kept because later player state lines carry no counter of their own and stamp their trails
  // with this one.
  netPump.stateLineCounter = counter;
  if (netWorld) netWorld->setUnitTrailStamp(static_cast<std::uint32_t>(counter), hostTime);
  // Measured before the clock moves. From 100, a host time of 150 changes nothing, 400 moves the
  // clock, and 5000 also resets the players' motion, since old movement would span the jump. Gaps
  // of exactly 100 or 1000 don't count.
  const double gap = std::fabs(hostTime - gameClocks.gameClock);
  if (gap > 1000 && netWorld)
    for (NetPlayer* p : netWorld->players()) p->resetMotion();
  if (gap > 100) gameClocks.gameClock = hostTime;
  // A level can't have begun after the host's present time: with a start of 5000 and a host time
  // of 4000, the start becomes 4000. Zero means that no start is known yet.
  if (gameClocks.levelStartTime == 0 || gameClocks.levelStartTime > hostTime)
    gameClocks.levelStartTime = hostTime;
}

// Only the id is read here. A unit that isn't in the world is passed over in silence.
void onUnitState(NetCommandLine& line) {
  line.beginExact();
  const int unitId = line.exactInt();
  // The unit's own reader takes the rest whole, after the blank that ends the id.
  const std::string rest(netExactRest(line.line(), 1));
  if (!netWorld) return;
  if (NetUnit* unit = netWorld->findUnitById(unitId)) unit->readSync(rest);
}

// "pc" and "psp": one player's state line.
void onPlayerState(NetCommandLine& line) {
  // Reads all sixteen fields and checks them before touching a player, so a bad line changes
  // nothing. The fields are read in the order they are sent; moving one read shifts every value
  // after it.
  line.beginExact();
  const int number = line.exactInt();
  const float x = static_cast<float>(line.exactReal());
  const float y = static_cast<float>(line.exactReal());
  const int facing = line.exactInt();
  const bool parts = line.exactInt() != 0;
  const int track0 = line.exactInt();
  const int action = line.exactInt();
  std::array<std::string, 5> names;
  for (std::string& name : names) name = line.exactField();
  const bool attack = line.exactInt() != 0;
  const int shieldEvent = line.exactInt();
  const int actionValue = line.exactInt();
  const bool special = line.exactInt() != 0;

  // Both indices are checked even when the line plays part animations by name and so doesn't use
  // them.
  if (!netInRange(track0, kNetAnimationLimit) || !netInRange(action, kNetAnimationLimit)) {
    netDropLine("animation out of range", line);
    return;
  }
  for (const std::string& name : names)
    if (name.size() >= kNetPartAnimationNameMax) {
      netDropLine("animation name too long", line);
      return;
    }
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players()) {
    // The local player is moved by its own input, so a line with its number must not pull it back.
    if (p->isLocal() || p->number() != number) continue;
    // The sample pairs the counter of the last "ps" line with our own clock, not with a time from
    // this line.
    p->pushTrail(static_cast<std::uint32_t>(netPump.stateLineCounter), gameClocks.gameClock, x, y);
    p->setFacingLeft(facing == 0);
    if (parts) {
      p->playPartAnimations(names);
    } else {
      // Compared first, because these lines repeat the current state; setting an unchanged
      // animation each time would restart it.
      if (track0 != p->trackAnimation(0)) p->setAnimationState(track0);
      // An attack plays again even when the action is the same as before, so two attacks in a row
      // both show.
      if (action != p->actionAnimation() || attack) {
        p->setActionAnimation(action);
        // Action 18 is recorded as the state but not started as an animation here.
        if (action != 18) p->playAnimationIndex(action);
      }
    }
    if (attack) p->setAttackEvent();
    // The shield follows the line: any value other than 1 ends it, so it lasts only while lines
    // keep sending 1.
    if (shieldEvent == 1) {
      p->startDashShield();
      p->setActionValue(actionValue);
    } else {
      p->endDashShield();
    }
    // Must come before the state is set below. The start time is taken only on the change from off
    // to on; after the assignment that change could no longer be seen.
    if (special && !p->specialState()) p->setSpecialStateStart(gameClocks.gameClock);
    p->setSpecialState(special);
  }
}

// A player's stat within what any run can reach, of either sign.
bool statInRange(std::int64_t value) { return value >= -kNetStatLimit && value <= kNetStatLimit; }

// Reads the stats as 64-bit values and checks all five before the first is applied, so a player
// never ends up with half a line.
void onPlayerStats(NetCommandLine& line) {
  const std::uint64_t userId = static_cast<std::uint64_t>(line.readInt64());
  const std::int64_t hp = line.readInt64();
  const std::int64_t energy = line.readInt64();
  const std::int64_t maxHp = line.readInt64();
  const std::int64_t maxEnergy = line.readInt64();
  const std::int64_t armour = line.readInt64();
  const int counterA = line.readInt();
  const int counterB = line.readInt();
  const int rerolls = line.readInt();
  for (const std::int64_t stat : {hp, energy, maxHp, maxEnergy, armour})
    if (!statInRange(stat)) {
      netDropLine("stat out of range", line);
      return;
    }
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players()) {
    if (p->isLocal() || p->userId() != userId) continue;
    // Compared with the old health, so it has to stand before setHp; equal or higher health shows
    // no hit.
    if (hp < p->hp()) p->showHit(gameClocks.gameClock);
    // The maxima before the values they cap: a change that raised a maximum
    // and its value together (an item that adds health and heals it) arrives
    // whole, not cut to the old maximum until the next change.
    p->setMaxHpRaw(maxHp);
    p->setMaxEnergy(maxEnergy);
    p->setHp(hp);
    // Capped by what the player reports after the new maximum was set: energy 120 with a maximum
    // of 100 becomes 100.
    p->setEnergy(std::min(energy, p->maxEnergy()));
    p->setArmour(armour);
    // The run's counters are shared: only the host's first player carries them.
    if (p->number() == 0) netWorld->setRunCounters(counterA, counterB, rerolls);
  }
}

// Gives a user's players consecutive numbers in list order: base 10 with two players gives 10 and
// 11.
void onPlayerNumbers(NetCommandLine& line) {
  const std::uint64_t userId = static_cast<std::uint64_t>(line.readInt64());
  const int base = line.readInt();
  if (netWorld) {
    // Wider than int so that counting on can't overflow; past the largest int every further player
    // gets that largest value.
    std::int64_t next = base;
    for (NetPlayer* p : netWorld->players())
      if (p->userId() == userId)
        p->setNumber(static_cast<int>(std::min<std::int64_t>(next++, std::numeric_limits<int>::max())));
  }
  if (netSetPlayerBase) netSetPlayerBase(userId, base);
  // Rebuilt last, so that it is made from the new numbers.
  if (netWorld) netWorld->rebuildHud();
}

// A user can have several players; this returns the earliest in the list. A result other than null
// also proves that there is a world, which onCharacterChange relies on.
NetPlayer* firstPlayerWithUser(std::uint64_t userId) {
  if (!netWorld) return nullptr;
  for (NetPlayer* p : netWorld->players())
    if (p->userId() == userId) return p;
  return nullptr;
}

// An absent word makes the line do nothing, unlike a number out of range, which is logged. An
// unknown user still leads to a new HUD.
void onCharacter(NetCommandLine& line) {
  const std::string user = line.word(), character = line.word();
  if (user.empty() || character.empty()) return;
  const int value = NetCommandLine::toInt(character.c_str());
  if (!netInRange(value, kNetCharacterLimit)) {
    netDropLine("character out of range", line);
    return;
  }
  const std::uint64_t userId = static_cast<std::uint64_t>(NetCommandLine::toInt64(user.c_str()));
  if (NetPlayer* p = firstPlayerWithUser(userId)) {
    if (netAcknowledgePeer) netAcknowledgePeer(userId);
    // Taken before the character changes, so the player is put back relative to where it stood.
    const auto [x, y] = p->position();
    // Value 6 passes the range check but leaves the character as it is; the acknowledgement, the
    // drawables and the placing still follow.
    if (value != 6) p->setCharacter(value);
    p->rebuildDrawables();
    p->placeBodyAbove(x, y, 3);
  }
  if (netWorld) netWorld->rebuildHud();
}

// A flag of 0 asks for nothing and is ignored.
void onCharacterChange(NetCommandLine& line) {
  const std::string user = line.word(), flag = line.word();
  if (user.empty() || flag.empty() || NetCommandLine::toInt(flag.c_str()) == 0) return;
  NetPlayer* p = firstPlayerWithUser(static_cast<std::uint64_t>(NetCommandLine::toInt64(user.c_str())));
  if (!p) return;
  // Asked before the change is started below, so a repeated line restarts the change without
  // playing the teleport again.
  if (!p->characterChanging()) p->teleportOut();
  p->startCharacterChange(gameClocks.gameClock);
  const auto [x, y] = p->bodyPosition();
  netWorld->addEffect(459, x, y, p);
}

// Needs all seven words: user, weapon, three powers, maximum health and maximum energy. The four
// items and both maxima are checked before the player is looked up, so the loadout is applied
// whole or not at all.
void onLoadout(NetCommandLine& line) {
  std::array<std::string, 7> f;
  for (std::string& s : f) s = line.word();
  for (const std::string& s : f)
    if (s.empty()) return;
  const int weapon = NetCommandLine::toInt(f[1].c_str());
  const int powers[3] = {NetCommandLine::toInt(f[2].c_str()), NetCommandLine::toInt(f[3].c_str()),
                         NetCommandLine::toInt(f[4].c_str())};
  if (!netInRange(weapon, kNetItemLimit) || !netInRange(powers[0], kNetItemLimit) ||
      !netInRange(powers[1], kNetItemLimit) || !netInRange(powers[2], kNetItemLimit)) {
    netDropLine("item out of range", line);
    return;
  }
  const std::int64_t maxHp = NetCommandLine::toInt64(f[5].c_str());
  const std::int64_t maxEnergy = NetCommandLine::toInt64(f[6].c_str());
  if (!statInRange(maxHp) || !statInRange(maxEnergy)) {
    netDropLine("stat out of range", line);
    return;
  }
  if (NetPlayer* p = firstPlayerWithUser(static_cast<std::uint64_t>(NetCommandLine::toInt64(f[0].c_str())))) {
    p->setFirstWeaponSlot(weapon);
    p->setPowerSlots(powers[0], powers[1], powers[2]);
    // Each maximum is set before its value, and the player starts with full health and energy.
    p->setMaxHpRaw(maxHp);
    p->setHp(maxHp);
    p->setMaxEnergy(maxEnergy);
    p->setEnergy(std::min(maxEnergy, p->maxEnergy()));
  }
  if (netWorld) netWorld->rebuildHud();
}

// Without a local player nothing is spent.
void onEnergyCurrency(NetCommandLine& line) {
  const int amount = line.readInt();
  if (netWorld && netWorld->localPlayer()) netWorld->spendCurrency(amount);
}

void onPlayerRequest(NetCommandLine&) {
  if (!netWorld) return;
  NetPlayer* p = netWorld->localPlayer();
  if (!p) return;
  // The id is written as a signed number because "pack" is read back as one: the largest id goes
  // out as -1 and becomes the same id again after the cast.
  netSession.queueStateString("pack " + std::to_string(static_cast<long long>(p->userId())) + " " +
                              std::to_string(p->character()));
}

// Acknowledges the user once for each of its players, and not at all when none is in the world.
void onPlayerAnswer(NetCommandLine& line) {
  line.beginExact();
  const std::uint64_t userId = static_cast<std::uint64_t>(line.exactInt64());
  // Read only to step past the field.
  line.exactInt();  // the character, not used
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players())
    if (p->userId() == userId && netAcknowledgePeer) netAcknowledgePeer(userId);
}

void onLevelClearNotice(NetCommandLine&) {
  if (netWorld) netWorld->showNotice(171);
}

}  // namespace

// Connects each line name to its handler. "ps" supplies the counter that "pc" uses, and "pack" is
// the answer to "preq", so those pairs have to change together.
void registerPlayerCommands() {
  netRegister("ps", onHostClock);
  netRegister("pse", onUnitState);
  netRegister("pc", onPlayerState);
  netRegister("pe", onPlayerStats);
  netRegister("u", onPlayerNumbers);
  netRegister("cc", onCharacter);
  netRegister("ccn", onCharacterChange);
  netRegister("ccw", onLoadout);
  netRegister("memen", onEnergyCurrency);
  netRegister("preq", onPlayerRequest);
  netRegister("pack", onPlayerAnswer);
  netRegister("f", onLevelClearNotice);
}
