// The level state, machine, choice-ball, gate, revival and challenge lines.
// The host leads: clients ask ("gsr", "amr", "aml", "cgater", "cbshowr") and
// apply what the host sends back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/machine_kinds.h"
#include "game/core/sound_system.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Builds the "gs" line that onLevelState reads back. The time always carries four decimals, so
// 10500 goes out as 10500.0000.
std::string stateLine(int state, double time) {
  char text[64];
  std::snprintf(text, sizeof text, "gs %d %4.4f", state, time);
  return text;
}

// Returns null when nobody has the number, which callers must check. It reads netWorld without a
// test, so that has to be checked before the call.
NetPlayer* playerNumbered(int number) {
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number) return p;
  return nullptr;
}

NetMachine* machineWithId(int id) {
  for (NetMachine* m : netWorld->machines())
    if (m->machineId() == id) return m;
  return nullptr;
}

// Calls f on each machine of the kind in list order, while the list is being walked, so f must not
// add or remove machines.
template <class F>
void forMachinesOfKind(int kind, F&& f) {
  for (NetMachine* m : netWorld->machines())
    if (m->kind() == kind) f(*m);
}

}  // namespace

// The run cycle outranks the theme. With theme 6, cycle 0 gives track 29, cycle 1 gives 33 and
// cycle 2 or more gives 34; a theme without a case gets 25.
int netBossMusicTrack(int runCycle) {
  if (runCycle == 1) return 33;
  if (runCycle >= 2) return 34;
  switch (currentLevel.themeNumber) {
    case 5: return 26;
    case 10: return 27;
    case 11: return 28;
    case 6: return 29;
    case 7: return 30;
    default: return 25;
  }
}

namespace {

void onLevelState(NetCommandLine& line) {
  line.beginExact();
  const int state = line.exactInt();
  const double time = line.exactReal();
  // It becomes the level state's and the boss transition's clock.
  if (!std::isfinite(time)) {
    netDropLine("state time not finite", line);
    return;
  }
  if (!netSession.isClient() || !netWorld) return;
  // Read before anything changes, so that a repeated line for a state already reached does not
  // count as another defeat below.
  const int old = netWorld->levelState();
  if ((state == kLevelStageBossDefeated && old != kLevelStageBossDefeated) ||
      (state == kLevelStageRumble && old != kLevelStageRumble))
    netWorld->onEnemyKilled();
  // Against the state the defeat above left: a client's own defeat keeps the
  // transition time it set.
  const int now = netWorld->levelState();
  if ((state == kLevelStageBossIntro || state == kLevelStageBossDefeated) && state != now)
    netWorld->setBossTransitionTime(time);
  // Set before the branches below: on a client, completeChallenge does not set the state itself
  // and relies on this line having done so.
  netWorld->setLevelState(state, time);
  if (state == kLevelStageChallengeEnded) completeChallenge();
  if (state == kLevelStageChallengePrompts)
    forMachinesOfKind(kMachineChallengeTeleporter, [](NetMachine& m) { m.openPrompt(); });
  if (state == kLevelStageBossFight) {
    netWorld->beginBossFight();
    SoundSystem::playMusic(netBossMusicTrack(netWorld->runCycle()));
    pauseAllSounds(false);
  }
}

void onLevelStateRequest(NetCommandLine& line) {
  line.beginExact();
  const int state = line.exactInt();
  if (netSession.isClient() || !netWorld) return;
  // Only the boss intro can be asked for, and only from an earlier state. Once the first request
  // has raised the state, the same request from another client does nothing.
  if (state != kLevelStageBossIntro || netWorld->levelState() >= kLevelStageBossIntro) return;
  // One start time, 500 past the current game clock, is used for both the local state and the line
  // sent, so both sides work from the same value.
  const double time = gameClocks.gameClock + 500;
  netWorld->setLevelState(kLevelStageBossIntro, time);
  netSession.queueMessage(stateLine(kLevelStageBossIntro, time));
}

void onFall(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  // The counter is a 32-bit count: read wide, so that one printed past the
  // int range is not held at its top.
  const auto counter = static_cast<std::uint32_t>(line.exactInt64());
  if (!netWorld) return;
  // The damage grows by one step every eight levels: levels 1 to 8 give 1, 9 to 16 give 2, 17
  // gives 3, each times 1000 and the skull factor. Level 0 also gives 1.
  const std::int64_t damage = 1000 *
                              static_cast<std::int64_t>(std::max(1, (currentLevel.levelNumber - 1) / 8 + 1)) *
                              netWorld->skullFallFactor();
  for (NetPlayer* p : netWorld->players()) {
    // A repeated or older line for the same fall does nothing.
    if (p->number() != number || p->fallStamp() >= counter) continue;
    p->takeFall(damage);
    netWorld->setLastDamageSource(221);
    p->startPullToRespawn();
    // Storing the counter is what makes a second copy of this line fail the test at the top of the
    // loop.
    p->setFallStamp(counter);
  }
}

void onSwapWeapons(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  // The cast turns a negative slot into a huge number, -1 into 4294967295, so the single check
  // against 11 rejects both ends and leaves slots 0 to 10.
  const auto a = static_cast<unsigned>(line.exactInt());
  const auto b = static_cast<unsigned>(line.exactInt());
  if (!netWorld || a >= 11 || b >= 11 || a == b) return;
  if (NetPlayer* p = playerNumbered(number)) p->swapWeapons(static_cast<int>(a), static_cast<int>(b));
}

void onCycleWeapons(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int direction = line.exactInt();
  if (!netWorld) return;
  if (NetPlayer* p = playerNumbered(number)) {
    // Zero steps forward; any other value steps back.
    if (direction == 0)
      p->nextWeapon();
    else
      p->previousWeapon();
  }
}

void onSignal(NetCommandLine& line) {
  line.beginExact();
  const float x = static_cast<float>(line.exactReal());
  const float y = static_cast<float>(line.exactReal());
  const int kind = line.exactInt();
  if (netWorld && kind >= 0 && kind <= 7) netWorld->addSignal(x, y, kind);
  queueSoundAt(291, x, y);
}

void onBonusTimer(NetCommandLine& line) {
  line.beginExact();
  const int remaining = line.exactInt();
  const int score = line.exactInt();
  if (!netWorld) return;
  // Zero or less means no change here, so a line can carry a score without touching the timer.
  if (remaining > 0) netWorld->setBonusRemaining(remaining);
  // The line carries the total, not a gain. With 300 here and 500 in the line, 200 is added; with
  // 250 in the line, -50 is. The subtraction is done in 64 bits and then clamped, so it cannot
  // overflow an int.
  if (score > 0 && score != netWorld->score())
    netWorld->addScore(netClampToInt(static_cast<std::int64_t>(score) - netWorld->score()));
}

}  // namespace

// Only tests the price; nothing is taken from the counters here. Kinds 1, 2 and 3 need 3, 2 and 1
// of the first counter. Kind 5 needs one of the second, or ten of the first for a player who can
// pay without it. Every other kind passes.
bool NetWorld::machineCostMet(const NetMachine& m, const NetPlayer& p) const {
  const double a = runCounterA(), b = runCounterB();
  switch (m.kind()) {
    case 1: return a >= 3;
    case 2: return a >= 2;
    case 3: return a >= 1;
    case 5: return b >= 1 || (p.canPayWithoutCounter() && a >= 10);
    default: return true;
  }
}

namespace {

void onMachineUseRequest(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int id = line.exactInt();
  if (netWorld) netWorld->answerMachineUse(number, id);
}

// Carries the result of a use already decided elsewhere: whether the machine is now used up and
// how the random outcome fell. Nothing is rolled again on this side, which keeps the two in
// agreement.
void onMachineUsed(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int id = line.exactInt();
  const bool used = line.exactInt() != 0;
  const bool outcome = line.exactInt() != 0;
  if (netWorld) netWorld->applyMachineUse(number, id, used, outcome);
}

void onMachineBroken(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  // The host breaks machines; a client sends no such line.
  if (netSession.isHost()) {
    netDropLine("not from the host", line);
    return;
  }
  if (!netWorld) return;
  if (NetMachine* m = machineWithId(id)) {
    m->breakOpen();
    netWorld->unlockAchievement("ACH_CANDY");
  }
}

void onMachineUsedUp(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  if (!netWorld) return;
  // Marks the machine without running its effect, unlike "ama", which does both.
  if (NetMachine* m = machineWithId(id)) m->markUsed();
}

void onLeaveLevel(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  if (!netWorld) return;
  // An id that matches no machine must not end the level; leaving without a machine has its own
  // line, "amle", which passes null on purpose.
  if (NetMachine* m = machineWithId(id)) netWorld->exitLevel(m);
}

void onLeaveLevelNoMachine(NetCommandLine&) {
  if (netWorld) netWorld->exitLevel(nullptr);
}

void onChoiceBallOpened(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int id = line.exactInt();
  std::int32_t items[3];
  for (std::int32_t& item : items) item = line.exactInt();
  // All three are checked before the world is touched, so one bad item drops the whole line rather
  // than opening a ball with part of its choices.
  for (int item : items)
    if (!netInRange(item, kNetItemLimit)) {
      netDropLine("item out of range", line);
      return;
    }
  if (netWorld) netWorld->openChoiceBall(number, id, items);
}

void onChoiceBallTaken(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const int item = line.exactInt();
  if (!netInRange(item, kNetItemLimit)) {
    netDropLine("item out of range", line);
    return;
  }
  if (netWorld) netWorld->takeChoiceItem(number, item);
}

void onChaseGate(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  line.exactInt();  // the machine id, not used
  const int target = line.exactInt();
  if (netWorld) netWorld->touchChaseGate(number, target);
}

void onMinibossGates(NetCommandLine& line) {
  line.beginExact();
  const bool closed = line.exactInt() != 0;
  if (netWorld) netWorld->applyMinibossLock(closed);
}

// The host's reveal is for clients; a client's request is for the host.
void onShowChoiceBalls(NetCommandLine&) {
  if (netWorld && netSession.isClient()) netWorld->revealChoiceBalls(false);
}

// Whoever receives the request shows the balls and answers.
void onShowChoiceBallsRequest(NetCommandLine&) {
  if (netWorld) netWorld->revealChoiceBalls(true);
}

void onReviveTeam(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const float x = static_cast<float>(line.exactReal());
  const float y = static_cast<float>(line.exactReal());
  if (!netWorld) return;
  NetPlayer* giver = playerNumbered(number);
  if (!giver) return;
  for (NetPlayer* q : netWorld->players()) {
    // The giver and players still active are left as they are. Each of the others takes health
    // from the giver in turn, so the giver pays once per player brought back.
    if (q == giver || q->isActive()) continue;
    q->takeHealthFrom(*giver);
    q->setRespawnPoint(x, y);
    q->setStatus(6, 2000);
    q->placeBody(x, y);
  }
}

void onSetAlive(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number) p->revive(p->maxHp() / 2000 * 1000, gameClocks.gameClock);
}

void onSlotMachineAnimation(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  const int animation = line.exactInt();
  if (!netInRange(animation, kNetAnimationLimit)) {
    netDropLine("animation out of range", line);
    return;
  }
  if (!netWorld) return;
  NetMachine* m = machineWithId(id);
  // The kind is checked as well as the id, so a line naming another sort of machine plays nothing.
  if (m && (m->kind() == kMachineSlotTen || m->kind() == kMachineSlot)) m->playAnimation(animation);
}

}  // namespace

// Checks and carries out a use asked for by number and id. Both lookups go through the global
// netWorld, not this object, so it must be called on that same world.
void NetWorld::answerMachineUse(int number, int id) {
  NetMachine* m = machineWithId(id);
  NetPlayer* p = playerNumbered(number);
  if (!m || !p || m->used() || m->disabled() || !machineCostMet(*m, *p)) return;
  // A choice ball is not used yet: its three options are sent out for the player to pick from, and
  // the pick comes back as "cballget".
  if (m->kind() == kMachineChoiceBall) {
    netSession.queueMessage("cballact " + std::to_string(number) + " " + std::to_string(id) + " " +
                            std::to_string(m->optionId(0)) + " " + std::to_string(m->optionId(1)) + " " +
                            std::to_string(m->optionId(2)));
    return;
  }
  // The machine's random number is drawn only for a player who rolls outcomes, because && stops
  // early. Drawing it for everyone would advance the machine's sequence and change later results.
  const bool outcome = p->rollsRandomOutcome() && (m->nextRandom() & 1) != 0;
  useMachine(*m, *p, false, outcome);
}

// Does not repeat the cost, used and disabled checks of answerMachineUse; it only needs both the
// machine and the player to exist. The machine is marked used after its effect has run.
void NetWorld::applyMachineUse(int number, int id, bool used, bool outcome) {
  NetMachine* m = machineWithId(id);
  NetPlayer* p = playerNumbered(number);
  if (!m || !p) return;
  useMachine(*m, *p, true, outcome);
  if (used) m->markUsed();
}

void NetWorld::openChoiceBall(int number, int id, const std::int32_t (&items)[3]) {
  NetMachine* m = machineWithId(id);
  NetPlayer* p = playerNumbered(number);
  if (!m || !p || m->used() || m->kind() != kMachineChoiceBall) return;
  // A zero stands for an empty choice and is left out, so items 12, 0 and 7 offer two options, 12
  // and 7.
  std::vector<int> options;
  for (int item : items)
    if (item != 0) options.push_back(item);
  setChoiceOptions(*m, *p, options);
  openPage(8, 0, 0);
  queueSound(576);
}

void NetWorld::takeChoiceItem(int number, int item) {
  for (NetPlayer* p : players())
    if (p->number() == number) {
      p->collectStats(true);
      p->applyPickupEffect(item);
      p->pickUpItem(item, itemCategory(item));
    }
}

void NetWorld::touchChaseGate(int number, int target) {
  NetMachine* gate = nullptr;
  // The first trigger in the machine list is taken as the gate, which is why the id in the
  // "cgater" line is not needed.
  for (NetMachine* m : machines())
    if (m->kind() == kMachineChaseGateTrigger) {
      gate = m;
      break;
    }
  NetPlayer* p = playerNumbered(number);
  if (gate && p) triggerChaseGate(*gate, *p, target);
}

void NetWorld::applyMinibossLock(bool closed) {
  setMinibossGates(closed, gameClocks.gameClock);
  if (!closed && currentLevel.themeNumber == 6) requestMusicSection(3);
}

// With answer true this serves a request: it shows the balls and then sends "cbshow". With false
// it applies such a line and sends nothing, so that two sides cannot keep answering each other.
void NetWorld::revealChoiceBalls(bool answer) {
  // Nothing once the level's choice ball was used.
  if (answer && campaignLevelBit0()) return;
  forMachinesOfKind(kMachineChoiceBall, [](NetMachine& m) {
    m.show();
    queueSound(576);
  });
  if (answer) netSession.queueMessage("cbshow");
}

// Ends the challenge on both sides. Off the client, it sets the ended state and sends it first; a
// client that receives that "gs" line reaches this function through onLevelState and shows its own
// result.
void completeChallenge() {
  const bool client = netSession.isClient();
  if (!client) {
    if (!netWorld) return;
    const double time = gameClocks.gameClock + 500;
    netWorld->setLevelState(kLevelStageChallengeEnded, time);
    netSession.queueMessage(stateLine(kLevelStageChallengeEnded, time));
  }
  if (!netWorld) return;
  if (netWorld->showChallengeResult()) {
    // A success is announced and rewarded only off the client, whereas a failure is punished on
    // whichever side runs this.
    if (!client) {
      netSession.queueMessage("ccomplete");
      queueSound(221);
      netWorld->rewardChallenge();
    }
  } else {
    netWorld->punishChallengeFailure();
  }
  netWorld->endChallenge();
}

// Ties each command word to its handler. The words must match those written elsewhere here: "gs"
// in stateLine, "cballact" in answerMachineUse and "cbshow" in revealChoiceBalls.
void registerStateCommands() {
  netRegister("gs", onLevelState);
  netRegister("gsr", onLevelStateRequest);
  netRegister("tf", onFall);
  netRegister("sw", onSwapWeapons);
  netRegister("cycl", onCycleWeapons);
  netRegister("sigs", onSignal);
  netRegister("bts", onBonusTimer);
  netRegister("amr", onMachineUseRequest);
  netRegister("ama", onMachineUsed);
  netRegister("amt", onMachineBroken);
  netRegister("amaxo", onMachineUsedUp);
  netRegister("aml", onLeaveLevel);
  netRegister("amle", onLeaveLevelNoMachine);
  netRegister("cballact", onChoiceBallOpened);
  netRegister("cballget", onChoiceBallTaken);
  netRegister("cgater", onChaseGate);
  netRegister("minilock", onMinibossGates);
  netRegister("cbshow", onShowChoiceBalls);
  netRegister("cbshowr", onShowChoiceBallsRequest);
  netRegister("re", onReviveTeam);
  netRegister("seta", onSetAlive);
  netRegister("smst", onSlotMachineAnimation);
}
