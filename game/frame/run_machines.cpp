// The run start machines of the hub: the party, the peer and the date
// checks, the outcome texts, and the start of the run.
#include <cstdio>
#include <ctime>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/objects/object_services.h"
#include "game/render/start_splash.h"
#include "game/run/loading_start.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/floating_text.h"
#include "game/world/machine_request.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// Takes the text's position from the pending request, so it is called before done() clears that
// request.
void outcome(int textId, unsigned colour = 2, float duration = 1000) {
  pendingUnitTexts.emplace_back(machineRequest.x, machineRequest.y, duration, textById(textId), colour, 2);
}

void done() { machineRequest.clear(); }

// Rebuilds the party flags from nothing. The flags overlap: character 0 sets both character0 and
// otherCharacter. A null slot still counts in players.size() but not in present, so the caller's
// comparison of the two then finds the party incomplete.
void countParty(int& present) {
  runState.coop = players.size() >= 2;
  runRules.runParty = {};
  present = 0;
  for (const sPlayer* p : players) {
    if (!p) continue;
    const int c = p->character;
    runRules.runParty.character0 |= c == 0;
    runRules.runParty.character2or3 |= c == 2 || c == 3;
    runRules.runParty.otherCharacter |= c != 2 && c != 3;
    runRules.runParty.character5 |= c == 5;
    runRules.runParty.character4 |= c == 4;
    present += p->secondVisible ? 1 : 0;
  }
}

// Chooses mode and seed first, because the item pools, the date record, the run code and the
// messages that follow come after that choice. A kind without its own case, and kMachineSeed, keep
// the seed already in runCourse.
void startRun(int k) {
  std::int64_t seed = runCourse.runSeed;
  const std::int64_t now = runStartClock.now ? runStartClock.now() : std::time(nullptr);
  // Keeping the low 32 bits as unsigned makes a clock seed non-negative and below 2^32 before the
  // co-op offset.
  const auto now32 = static_cast<std::int64_t>(static_cast<std::uint32_t>(now));
  switch (k) {
    case kMachineLevelTeleporter: playMode.gameMode = kGameModeStandard, seed = now32; break;
    case kMachineCasualTeleporter:
      playMode.gameMode = kGameModeCasual, runState.retryCount = kCasualRunRetries, seed = now32;
      break;
    case kMachineDefiantTeleporter: playMode.gameMode = kGameModeTestRun, seed = now32; break;
    case kMachineBossRush: playMode.gameMode = kGameModeBossRush, seed = now32; break;
    case kMachineToHub: playMode.gameMode = kGameModeToHub, seed = now32; break;
    case kMachineDaily:
    case kMachineDailyHard:
    case kMachineWeekly:
    case kMachineWeeklyHard: {
      // Relies on the four dated machine kinds and their game modes being numbered consecutively
      // in the same order.
      playMode.gameMode = k - kMachineDaily + kGameModeDaily;
      seed = dateSeed(runIdentity.runDate, k);
      if (k == kMachineDaily || k == kMachineDailyHard) {
        // Stores day of year and year per daily kind and party size; markChallengesStartedToday
        // compares the same two numbers to close a daily already started.
        auto& record = runState.dailyRecords[k - kMachineDaily][runState.coop ? 1 : 0];
        record[0] = runIdentity.runDate.tm_yday, record[1] = runIdentity.runDate.tm_year;
        noteTrackedRecords();
      }
      break;
    }
    case kMachineSeed: playMode.gameMode = kGameModeSeeded; break;
    default: break;
  }
  refreshItemPools();
  // Gives co-op a different seed from solo on the same date. The dateSeed constants lie 100 apart,
  // so an offset of 50 lands between two kinds instead of on another kind's solo seed.
  if (runState.coop && k != kMachineSeed) seed += 50;
  if (k == kMachineDailyHard || k == kMachineWeeklyHard) Skull::syncServiceDate(k == kMachineWeeklyHard);
  if (k >= kMachineDaily && k <= kMachineWeeklyHard) recordRunDate();
  // Has to precede the run code below, which reads the active skull mask.
  if (k == kMachineCasualTeleporter || k == kMachineDaily || k == kMachineWeekly) clearSkulls();
  if (k >= kMachineDaily && k <= kMachineWeeklyHard) {
    runState.runCode = 0;
  } else if (k == kMachineSeed) {
    // The digits above the lowest ten of a seeded run's code are the skull mask: 30000001234 /
    // 10000000000 gives mask 3.
    setSkullsFromMask(static_cast<std::uint64_t>(runState.runCode / 10000000000LL));
  } else {
    runState.runCode = seed + static_cast<std::int64_t>(activeSkullMask());
  }
  runCourse.runSeed = seed;
  for (sPlayer* p : players)
    if (p) p->teleportOut(true);
  // If a transition is already under way, its clock, sound and notice are left as they are; the
  // steps after this block still run.
  if (!currentLevel.levelTransition) {
    queueSound(166);
    currentLevel.levelTransition = true;
    SoundSystem::stopMusic();
    gameClocks.stageClock = gameClocks.gameClock + 1900;
    setNoticeText(textById(169));
    if (playMode.gameMode == kGameModeToHub) {
      currentLevel.levelNumber = -1;
      gameGlobals.pendingHub = true;
    } else if (runState.runCounter >= 2) {
      unlockAchievement("ACH_PERSISTENCE", 0);
    }
  }
  menuContainer.prepareRun(runState.coop);
  if (k == kMachineCasualTeleporter) {
    std::string line = "smc";
    // Sends twelve numbers: the first four table entries, then eight zeros.
    for (int i = 0; i < 12; ++i) line += " " + std::to_string(i < 4 ? runRules.runTables.first[i] : 0);
    netSession.queueMessage(line);
  }
  if (netSession.isHost()) {
    netSession.setSyncPhase(NetSession::kSyncRunStarting);
    menuContainer.openPage(153, 0, 0);
    loadingScreen.begin(loadingStartFromPlayers());
    queueNewLevelLine();
    // The size test comes first so that players[1] is not read in a solo run. Without a visible
    // second player the session is finished at once.
    const bool peerPresent = players.size() > 1 && players[1] && players[1]->secondVisible;
    if (!peerPresent) finishRunSession();
  }
}
}  // namespace

// Packs the date in decimal and lets it wrap at 32 bits; unsigned arithmetic keeps that overflow
// defined. For 5 March 2024 and kind 54, day 5, month 2 and year 124 give 5020124000, plus
// 85374408 is 5105498408, which wraps to 810531112. The result can be negative for other dates.
// The kind must be 54 to 57, or the table index is out of range.
std::int64_t dateSeed(const std::tm& date, int kind) {
  static constexpr std::int32_t kC[4] = {85374408, 85374508, 85374608, 85374708};
  const std::uint32_t day = static_cast<std::uint32_t>(date.tm_mday),
                      month = static_cast<std::uint32_t>(date.tm_mon);
  const std::uint32_t year = static_cast<std::uint32_t>(date.tm_year);
  const std::uint32_t v =
      ((day * 100 + month) * 10000 + year) * 1000 + static_cast<std::uint32_t>(kC[kind - 54]);
  return static_cast<std::int32_t>(v);
}

// Converts tm's zero-based month and years since 1900 to calendar values. Mode and co-op flag are
// copied here, so both must be set before the call.
void recordRunDate() {
  runIdentity.runDescriptor = {true,
                               playMode.gameMode,
                               runState.coop,
                               runIdentity.runDate.tm_mday,
                               runIdentity.runDate.tm_mon + 1,
                               runIdentity.runDate.tm_year + 1900};
}

void finishRunSession() {
  netSession.reset(1);
  resetRunSequence();
}

// Returns a reference so that callers can write the state. Any kind but kMachineDaily, including
// kMachineDailyHard, shares weeklyEntryState. In use, 0 means not looked up, 1 open and 2 played.
int& challengeEntryState(int machineKind) {
  return machineKind == kMachineDaily ? loopRequests.dailyEntryState : loopRequests.weeklyEntryState;
}

void refreshChallengeMachines(int machineKind) {
  // A challenge with an entry today is done: its machines show it played.
  const int fill = challengeEntryState(machineKind) == 2 ? Machine::kLabelPlayed : Machine::kLabelOpen;
  for (Machine* machine : levelMachines())
    if (machine->machineKind == machineKind) machine->refreshLabel(fill);
}

// Without a server time nothing changes. A record matches on year and day of year together: 5
// March 2024 is stored as 64 and 124.
void markChallengesStartedToday() {
  std::int64_t time = 0;
  if (!getServerTime(time)) return;
  const std::tm now = gmtimeCopy(time);
  // The day each daily kind was last started by a party of this size, as
  // the run start stored it: a run started today is done for today.
  const int who = loopRunRecord.twoPlayerFlag ? 1 : 0;
  for (const int kind : {kMachineDaily, kMachineDailyHard}) {
    const int* record = runState.dailyRecords[kind == kMachineDaily ? 0 : 1][who];
    if (record[1] != now.tm_year || record[0] != now.tm_yday) continue;
    // Set before the refresh, which reads this state to pick the label.
    challengeEntryState(kind) = 2;
    refreshChallengeMachines(kind);
  }
}

void showKnownChallengeStates() {
  // A state already known today is kept: the new machines take its label
  // and nothing asks the board again. An unknown one is looked up when its
  // machine is used. A daily started today is closed before that, as the
  // per-frame check would close it.
  markChallengesStartedToday();
  for (const int kind : {kMachineDaily, kMachineDailyHard}) {
    const int state = challengeEntryState(kind);
    // State 0 leaves the labels alone, since nothing is known yet.
    if (state == 1 || state == 2) refreshChallengeMachines(kind);
  }
}

// Does nothing until a waiting request's lookup has finished. The state it stores is no longer 0,
// so the next runMachineRequest pass goes on instead of asking again.
void takeDailyLookupAnswer() {
  MachineRequest& r = machineRequest;
  if (!r.machine || !r.waiting || menuContainer.dailyLookupBusy) return;
  if (r.kind == kMachineDaily || r.kind == kMachineDailyHard) {
    // An entry of the player's on today's board: the daily was played.
    challengeEntryState(r.kind) = menuContainer.dailyResult.entries > 0 ? 2 : 1;
    refreshChallengeMachines(r.kind);
  }
  r.waiting = false;
  // The connecting page has done its part: play goes on, and the world
  // update takes the request up again.
  if (menuContainer.currentPage == 116) menuContainer.openPage(0, 0, 0);
}

// One pass over the pending request, repeated until done() clears it. A refusal queues its text
// and ends the request; opening a page or waiting returns with the request kept, and its flags
// carry the progress into the next pass. The session, party and date checks run again on every
// pass, so a partner who leaves in between is noticed.
void runMachineRequest() {
  MachineRequest& r = machineRequest;
  const int k = r.kind;
  int present = 0;
  countParty(present);
  if (k == kMachineToHub && (netSession.isHost() || netSession.isClient())) {
    outcome(539);
    queueSound(161);
    return done();
  }
  const sPlayer* first = players.empty() ? nullptr : players.front();
  if (first && NetSession::memberMissing(first->userId)) {
    outcome(534);
    return done();
  }
  if (!netSession.isHost() || netSession.allPeersReady()) {
    if (netSession.isHost() && !NetSession::peerMayPlayDaily(k == kMachineDaily       ? 1
                                                             : k == kMachineDailyHard ? 2
                                                                                      : 0)) {
      outcome(537);
      return done();
    }
    // A client passes without the presence check; otherwise each player slot must hold a visible
    // player.
    if (netSession.isClient() || present == static_cast<int>(players.size())) {
      if (k >= kMachineDaily && k <= kMachineWeeklyHard) {
        std::int64_t serverTime = 0;
        if (!getServerTime(serverTime)) {
          outcome(533, 2, 2000);
          return done();
        }
        runIdentity.runDate = gmtimeCopy(serverTime);
        // Steps back a day at a time to Wednesday (tm_wday 3), so that a whole week shares one
        // date and seed. A Monday start goes back five days.
        if (k == kMachineWeekly || k == kMachineWeeklyHard) {
          while (runIdentity.runDate.tm_wday != 3) runIdentity.runDate = gmtimeCopy(serverTime -= 86400);
          rememberWeeklyDate();
        }
      }
    } else {
      outcome(538);
      return done();
    }
  } else {
    outcome(535);
    return done();
  }
  // A request without a machine does not get checked set here; unless it already is, the pass ends
  // at page 116 below.
  if (r.machine) {
    if (k < kMachineDaily || k > kMachineWeeklyHard) {
      r.checked = true;
    } else if (k == kMachineDaily || k == kMachineDailyHard) {
      const int state = challengeEntryState(k);
      if (state == 0) {
        // Not looked up yet: the request waits for the board's answer.
        r.waiting = true;
        const std::time_t t = std::time(nullptr);
        // This local date only fills the query; each later pass sets runDate from the server time
        // again before a run can start.
        runIdentity.runDate = *std::localtime(&t);
        const std::tm& d = runIdentity.runDate;
        menuContainer.dailyQuery = {
            k == kMachineDaily ? 6 : 7, 0, runState.coop ? 1 : 0, d.tm_mday, d.tm_mon + 1, d.tm_year + 1900};
        menuContainer.startDailyLookup();
      } else {
        r.checked = true;
        if (state == 2) r.closed = true;
        if (state == 3) {
          outcome(596);
          r.closed = true;
        }
      }
    } else {
      r.checked = true;
    }
  }
  // Every run start is dated as it gets here, so the leaderboard-reset
  // warning below never stops one. Confirmation and readiness given in an
  // earlier frame (a menu page, the page-0 start below) stay with the request.
  r.dated = true;
  // Both flags are only ever raised here, so an answer given earlier survives later passes. A
  // confirmSetting of 2 is the one value that asks.
  r.confirmed = r.confirmed || options.confirmSetting != 2;
  r.partyReady = r.partyReady || netSession.isClient() ||
                 !(k == kMachineLevelTeleporter || k == kMachineDailyHard || k == kMachineWeeklyHard ||
                   k == kMachineBossRush || k == kMachineSeed);
  if (!r.checked) return menuContainer.openPage(116, 0, 0);
  if (!r.dated) return menuContainer.openPage(117, 0, 0);
  if (!r.confirmed) return menuContainer.openPage(45, 0, 0);
  if (!r.partyReady) {
    const int page = menuContainer.currentPage;
    // The run starts in a later frame, once the party is ready.
    if (k == kMachineLevelTeleporter && page == 0) r.partyReady = true;
    if (k == kMachineDailyHard) menuContainer.openPage(75, 0, 0);
    if (k == kMachineWeeklyHard) menuContainer.openPage(76, 0, 0);
    if (k == kMachineBossRush) menuContainer.openPage(77, 0, 0);
    // Pages 78 and 79 are left open, since a repeated pass would otherwise throw the player back
    // to page 78.
    if (k == kMachineSeed && page != 78 && page != 79) menuContainer.openPage(78, 0, 0);
    return;
  }
  // Comes after the pages, so a label that changed while one was open still refuses the run.
  if ((r.machine && r.machine->labelState != Machine::kLabelOpen) || r.closed) {
    queueSound(161);
    outcome(r.machine && r.machine->labelState == Machine::kLabelNoConnection ? 533 : 531, 2, 2000);
    return done();
  }
  // A client never starts the run itself: each use toggles its readiness and tells the host.
  if (netSession.isClient()) {
    int count = 0;
    for (const sObj* o : worldLists.machines)
      if (const auto* m = dynamic_cast<const Machine*>(o); m && m->labelState == Machine::kLabelOpen)
        count += m->machineKind == kMachineDaily ? 1 : m->machineKind == kMachineDailyHard ? 2 : 0;
    const bool ready = netSession.syncPhase == NetSession::kSyncRunning;
    netSession.setSyncPhase(ready ? NetSession::kSyncReady : NetSession::kSyncRunning);
    char line[64];
    std::snprintf(line, sizeof line, "r %d %d %d", first ? first->index : 0, ready ? 1 : 0, count);
    netSession.queueMessage(line);
    outcome(ready ? 540 : 541, ready ? 4 : 2, 2000);
    return done();
  }
  startRun(k);
  done();
}
