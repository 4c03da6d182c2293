// The enemy creation, one-shot effect, room event, bonus challenge, warp,
// weapon hand-over and boss bonus lines.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/machine_kinds.h"
#include "game/core/sound_system.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Returns the first player with that number, or null. It reads netWorld unchecked, so a world must
// exist; both callers are NetWorld methods.
NetPlayer* playerNumbered(int number) {
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number) return p;
  return nullptr;
}

// Turns each byte into one UTF-16 unit, which is right for ASCII only. The callers here pass
// digits and punctuation; a multi-byte UTF-8 letter would come out as several wrong characters.
std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The first test is an inclusive range, so it depends on the numeric order of the mode constants:
// a mode inserted between the two ends would earn rewards too.
bool rewardMode() {
  return (playMode.gameMode >= kGameModeDaily && playMode.gameMode <= kGameModeWeeklyHard) ||
         playMode.gameMode == kGameModeSeeded;
}

// Each read takes the next field of the line, so the order here is the wire format, and fields
// without a use must still be read to reach those behind them. Positions arrive in hundredths:
// 12345 becomes 123.45.
void onEnemy(NetCommandLine& line) {
  line.beginExact();
  NetEnemySpawn e;
  e.x = static_cast<float>(line.exactReal() / 100.0);
  e.y = static_cast<float>(line.exactReal() / 100.0);
  line.exactReal();  // the two size values, not used
  line.exactReal();
  e.type = line.exactInt();
  e.unitId = line.exactInt();
  e.variant = line.exactInt();
  e.subKind = line.exactInt();
  e.x2 = static_cast<float>(line.exactReal() / 100.0);
  e.y2 = static_cast<float>(line.exactReal() / 100.0);
  line.exactReal();
  for (int& v : e.values) v = line.exactInt();
  // Checked before the world is looked at, so a bad line is reported even when no world is loaded.
  if (!netInRange(e.type, kNetEnemyTypeLimit)) {
    netDropLine("enemy type out of range", line);
    return;
  }
  if (!netWorld) return;
  // A repeated creation line makes no second enemy; spawn points (146) always come.
  if (e.type != 146 && netWorld->findUnitById(e.unitId)) return;
  e.client = netSession.isClient();
  // Variant 9 starts at once, variant 10 after 2000 ms and any other after 1000 ms, counted from
  // this machine's game clock.
  e.startsAt = gameClocks.gameClock + (e.variant == 9 ? 0 : e.variant == 10 ? 2000 : 1000);
  // Type 27 flashes only as variant 10, for 2000 ms. Every other type flashes until the moment it
  // starts.
  if (e.type == 27) {
    e.hpToMaxLess500 = true;
    e.flash = e.variant == 10;
    e.flashUntil = gameClocks.gameClock + 2000;
  } else {
    e.flash = true;
    // startsAt was set above for every variant. At clock 50000, variant 3 flashes until 51000,
    // while variant 9 has a flash that ends as it begins.
    e.flashUntil = *e.startsAt;
  }
  e.freeze = e.type != 8 && e.type != 9;
  e.shareTarget = e.type == 18 && e.subKind > 1;
  netWorld->spawnEnemy(e);
}

// Fills the fields that every effect line needs. The rest keep their defaults unless the caller
// sets them afterwards.
NetEffectSpawn effect(int id, float x, float y, int flags, int list) {
  NetEffectSpawn s;
  s.fxId = id, s.x = x, s.y = y, s.flags = flags, s.list = list;
  return s;
}

// One line makes four effects, two at each point, with different flags and lists. The coordinates
// are used as sent, not divided by 100 as in onEffect.
void onEffectPair(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  const float x1 = static_cast<float>(line.exactReal()), y1 = static_cast<float>(line.exactReal());
  const float x2 = static_cast<float>(line.exactReal()), y2 = static_cast<float>(line.exactReal());
  if (!netInRange(id, kNetEffectLimit)) {
    netDropLine("effect out of range", line);
    return;
  }
  if (!netWorld) return;
  netWorld->makeEffect(effect(id, x1, y1, 1, 0));
  netWorld->makeEffect(effect(id, x1, y1, 0x4000, 1));
  netWorld->makeEffect(effect(id, x2, y2, 0x8000000, 0));
  netWorld->makeEffect(effect(id, x2, y2, 0x40000000, 1));
}

// Kinds other than 71 and 72 are ignored without a report, as is the whole line when effects are
// turned off.
void onDistortion(NetCommandLine& line) {
  line.beginExact();
  const int kind = line.exactInt();
  const float x = static_cast<float>(line.exactReal()), y = static_cast<float>(line.exactReal());
  if (netWorld && netWorld->effectsEnabled() && (kind == 71 || kind == 72))
    netWorld->distortionBurst(kind, x, y);
}

void onDelayedEffect(NetCommandLine& line) {
  line.beginExact();
  const float x = static_cast<float>(line.exactReal()), y = static_cast<float>(line.exactReal());
  const int id = line.exactInt();
  const int delay = line.exactInt();
  if (!netInRange(id, kNetEffectLimit)) {
    netDropLine("effect out of range", line);
    return;
  }
  if (!netWorld) return;
  NetEffectSpawn s = effect(id, x, y, 1, 0);
  s.setTrackTime = true;
  // The delay becomes a negative track time in seconds: 500 gives -0.5. Dividing by 1000.0 keeps
  // the fraction, which integer division would cut to 0.
  s.trackTime = -delay / 1000.0;
  netWorld->makeEffect(s);
}

// Positions come as whole hundredths, so 1234 is 12.34. Here the flags come before the effect id,
// and one extra value follows it.
void onEffect(NetCommandLine& line) {
  line.beginExact();
  const float x = static_cast<float>(line.exactInt()) / 100.0f;
  const float y = static_cast<float>(line.exactInt()) / 100.0f;
  const int flags = line.exactInt();
  const int id = line.exactInt();
  const int extra = line.exactInt();
  if (!netInRange(id, kNetEffectLimit)) {
    netDropLine("effect out of range", line);
    return;
  }
  if (!netWorld) return;
  NetEffectSpawn s = effect(id, x, y, flags, 2);
  s.extra = extra;
  netWorld->makeEffect(s);
}

void onRemoveTornadoChildren(NetCommandLine&) {
  if (netWorld) netWorld->killTornadoChildren();
}

void onRoomSwitch(NetCommandLine& line) {
  line.beginExact();
  // Declarators are evaluated from left to right, so cx takes the first field and cy the second.
  // Read as arguments of one call, the fields would have no fixed order.
  const int cx = line.exactInt(), cy = line.exactInt();
  // Negative values are raised to 0, so -3 reaches the world as 0.
  const int c = std::max(0, line.exactInt()), d = std::max(0, line.exactInt());
  if (netWorld) netWorld->applyRoomSwitch(cx, cy, c, d);
}

void onRoomShockwave(NetCommandLine& line) {
  line.beginExact();
  const int cx = line.exactInt(), cy = line.exactInt();
  const bool flag = line.exactInt() != 0;
  if (netWorld) netWorld->applyRoomShockwave(cx, cy, flag);
}

void onChooseChallenge(NetCommandLine& line) {
  line.beginExact();
  const int kind = line.exactInt(), variant = line.exactInt(), parameter = line.exactInt();
  if (!netWorld) return;
  netWorld->chooseChallenge(kind, variant, parameter);
  // Comes after the choice, so the teleporters take their labels with the new challenge in place.
  refreshChallengeMachineLabels();
}

void onAnnounceChallenge(NetCommandLine&) {
  if (netWorld) netWorld->announceChallenge();
}

// The line carries no time; the event is stamped with this machine's clock. A failure also ends
// through completeChallenge, which the handler for a won challenge does not call.
void onChallengeFailed(NetCommandLine&) {
  if (!netWorld) return;
  netWorld->registerChallengeEvent(gameClocks.gameClock);
  queueSound(161);
  completeChallenge();
}

void onChallengeEvent(NetCommandLine&) {
  if (netWorld) netWorld->setPendingChallengeEvent(gameClocks.gameClock);
}

void onChallengeComplete(NetCommandLine&) {
  if (!netWorld) return;
  netWorld->showChallengeResult();
  queueSound(221);
  netWorld->revealChallengeTargets();
  // The result, the sound and the targets are for every mode; text and score below are for the
  // reward modes only.
  if (!rewardMode()) return;
  // Multiplies in 64 bits and then clamps, so a huge level number cannot overflow an int. Level 7
  // gives 70.
  const int reward = netClampToInt(10 * static_cast<std::int64_t>(currentLevel.levelNumber));
  const std::u16string text = (netWorld->textById(563) + widen(" +" + std::to_string(reward))).substr(0, 64);
  // Without a local player only the text is skipped; the score is still added.
  if (NetPlayer* local = netWorld->localPlayer()) netWorld->addTextOverPlayer(*local, text, 7, 10000, true);
  netWorld->addScore(reward);
}

// Energy is the weapon's base plus a bonus that shrinks with difficulty: 4000 below 3, 2000 at 3
// and 4, nothing above. Kind 2 at difficulty 3 gives weapon 160 with 8000 + 2000 = 10000.
void onChallengeLoadout(NetCommandLine& line) {
  line.beginExact();
  const int kind = line.exactInt();
  if (!netWorld) return;
  const int difficulty = netWorld->difficultyLevel();
  const std::int64_t bonus = difficulty < 3 ? 4000 : difficulty <= 4 ? 2000 : 0;
  static constexpr struct {
    int weapon;
    std::int64_t energy;
  } kLoadouts[] = {{159, 6000}, {160, 8000}, {154, 10000}, {152, 8000}};
  const std::u16string text = netWorld->textById(564);
  for (NetPlayer* p : netWorld->players()) {
    netWorld->addTextOverPlayer(*p, text, 2, 4000, false);
    // Guards the table index, which is the kind less one. For any other kind the players see the
    // text but keep what they carry.
    if (kind >= 1 && kind <= 4)
      p->setChallengeLoadout(kLoadouts[kind - 1].weapon, bonus + kLoadouts[kind - 1].energy);
  }
  if (kind == 1) netWorld->setChallengeLoadoutFlag();
}

void onRevealTargets(NetCommandLine&) {
  if (netWorld) netWorld->revealChallengeTargets();
}

void onBossPhase(NetCommandLine& line) {
  line.beginExact();
  const int channel = line.exactInt();
  if (netWorld) netWorld->switchBossPhase(channel);
}

void onStartTrackedSound(NetCommandLine&) {
  if (netWorld) netWorld->startTrackedSound();
}

void onStopTrackedSound(NetCommandLine&) {
  if (netWorld) netWorld->stopTrackedSound();
}

void onWarpRequest(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int id = line.exactInt();
  if (netWorld) netWorld->warpThroughTeleporter(number, id);
}

// Passes no particular player, where warpOnePlayer passes the one it found.
void onWarpAll(NetCommandLine& line) {
  line.beginExact();
  const float x = static_cast<float>(line.exactReal()), y = static_cast<float>(line.exactReal());
  if (netWorld) netWorld->warpPlayers(x, y, nullptr, false);
}

void onWarpOne(NetCommandLine& line) {
  line.beginExact();
  const float x = static_cast<float>(line.exactReal()), y = static_cast<float>(line.exactReal());
  const int number = line.exactInt();
  // The point goes into the physics world.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    netDropLine("point not finite", line);
    return;
  }
  if (netWorld) netWorld->warpOnePlayer(x, y, number);
}

void onHudPulse(NetCommandLine&) {
  if (!netWorld) return;
  netWorld->pulseHud();
  queueSharedSound(SoundRequest(256), true);
}

void onTimePlayed(NetCommandLine& line) {
  line.beginExact();
  static constexpr const char* kAchievements[] = {"ACH_PAYDAY", "ACH_LONGWEEKEND", "ACH_EXTENDED",
                                                  "ACH_EVERLASTING", "ACH_ETERNAL"};
  const int n = line.exactInt();
  // Numbers from 1 to 5 pick the entry one lower, so 3 unlocks ACH_EXTENDED; others do nothing.
  // The upper bound must follow the length of the table.
  if (netWorld && n >= 1 && n <= 5) netWorld->unlockAchievement(kAchievements[n - 1]);
}

// Gives the numbered player a weapon and confirms it. An unknown weapon is dropped before any
// player is touched, so it is never confirmed.
void onItemSync(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int kind = line.exactInt();
  if (!netInRange(kind, kNetItemLimit)) {
    netDropLine("weapon out of range", line);
    return;
  }
  if (!netWorld) return;
  bool found = false;
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number) {
      // The line can arrive again if the answer was lost. A repeat must not add a second copy, but
      // it is answered again so that the sender can stop.
      p->addWeaponIfMissing(kind);
      found = true;
    }
  // No such player: no answer, so the host keeps repeating it.
  if (found) netSession.queueMessage("piack " + std::to_string(number) + " " + std::to_string(kind));
}

// Takes the answer that onItemSync sends, with the same two numbers in the same order. If no hook
// is set, the answer is ignored.
void onItemSyncAck(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int kind = line.exactInt();
  if (netPeerHooks.ackItemSync) netPeerHooks.ackItemSync(number, kind);
}

void onBossBonus(NetCommandLine& line) {
  line.beginExact();
  const int bonus = line.exactInt();
  const int damage = line.exactInt();
  const float x = static_cast<float>(line.exactReal()), y = static_cast<float>(line.exactReal());
  if (!netWorld) return;
  // A bonus of 250 adds ": +250!!" to its text; zero or less shows the other text instead. Either
  // way the bonus goes to the score and the damage figure is set.
  const std::u16string text =
      (bonus > 0 ? netWorld->textById(593) + widen(": +" + std::to_string(bonus) + "!!")
                 : netWorld->textById(594) + u". :(")
          .substr(0, 128);
  netWorld->addScore(bonus);
  netWorld->setRunDamageTaken(damage);
  netWorld->addTextAt(x, y, text, 7, 10000);
}

}  // namespace

// Stands outside the unnamed namespace so that other code can call it as well. It does nothing
// without a world and leaves other kinds of machine alone.
void refreshChallengeMachineLabels() {
  if (!netWorld) return;
  for (NetMachine* m : netWorld->machines())
    if (m->kind() == kMachineChallengeTeleporter) m->setLabelFromPrompt();
}

// Ties the first word of a line to its handler. The words are part of the protocol, so changing
// one here cuts off any peer that still sends the old one.
void registerEffectCommands() {
  netRegister("e", onEnemy);
  netRegister("fxg", onEffectPair);
  netRegister("fxr", onDistortion);
  netRegister("fxping", onDelayedEffect);
  netRegister("fxc", onEffect);
  netRegister("dfs", onRemoveTornadoChildren);
  netRegister("tbsp", onRoomSwitch);
  netRegister("tbdsp", onRoomShockwave);
  netRegister("chrs", onChooseChallenge);
  netRegister("chrss", onAnnounceChallenge);
  netRegister("cfail", onChallengeFailed);
  netRegister("cju", onChallengeEvent);
  netRegister("ccomplete", onChallengeComplete);
  netRegister("sgp", onChallengeLoadout);
  netRegister("dtrig", onRevealTargets);
  netRegister("actph", onBossPhase);
  netRegister("spst", onStartTrackedSound);
  netRegister("hpst", onStopTrackedSound);
  netRegister("warpr", onWarpRequest);
  netRegister("warp", onWarpAll);
  netRegister("warpso", onWarpOne);
  netRegister("trighp", onHudPulse);
  netRegister("trigla", onTimePlayed);
  netRegister("pisyn", onItemSync);
  // Must stay the same word that onItemSync puts at the start of its answer.
  netRegister("piack", onItemSyncAck);
  netRegister("effb", onBossBonus);
}

// Takes the first machine with the given id. If the player or the machine is unknown, nothing
// happens, so a line about something already gone does no harm.
void NetWorld::warpThroughTeleporter(int number, int id) {
  NetPlayer* p = playerNumbered(number);
  NetMachine* machine = nullptr;
  for (NetMachine* m : machines())
    if (m->machineId() == id) {
      machine = m;
      break;
    }
  if (p && machine) startWarpOut(*p, *machine);
}

// An unknown number must stop here: passed on, the null would be the same value onWarpAll uses
// when it singles out no player.
void NetWorld::warpOnePlayer(float x, float y, int number) {
  if (NetPlayer* p = playerNumbered(number)) warpPlayers(x, y, p, true);
}
