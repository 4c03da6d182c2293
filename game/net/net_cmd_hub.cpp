// The hub, room-event and run-end lines.
#include <cstdint>
#include <ctime>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/machine_kinds.h"
#include "game/core/network_base.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Queues the line's own text again, so that the host's other peers get what one client sent. On a
// client or in a local game it does nothing, which keeps a line from being echoed back and forth.
void relayOnHost(const NetCommandLine& line) {
  if (netSession.isHost()) netSession.queueMessage(std::string(line.line()));
}

void onCampaignJoin(NetCommandLine&) {
  if (!netWorld || playMode.gameMode != kGameModeCampaign || !netSession.isHost()) return;
  netSession.queueMessage(netWorld->campaignLevelSyncMessage());
  netSession.queueMessage(netWorld->campaignPlayerSyncMessage());
}

// The fields are read into named variables first, because C++ doesn't fix the order in which call
// arguments are evaluated and each read moves on through the line.
void onStrikeActivator(NetCommandLine& line) {
  line.beginExact();
  const float x = static_cast<float>(line.exactReal());
  const float y = static_cast<float>(line.exactReal());
  const int group = line.exactInt();
  const bool cycle = line.exactInt() != 0;
  if (netWorld) netWorld->strikeActivatorHit(x, y, group, cycle);
}

void onFightShrineDone(NetCommandLine& line) {
  line.beginExact();
  const int id = line.exactInt();
  if (netWorld) netWorld->endFightShrine(id);
}

// Passes null for choices when the line carries none, as "rh" does. setReady is called before
// setChoices, and an unknown number changes nothing.
void markReady(int number, bool ready, const int* choices) {
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players()) {
    if (p->number() != number) continue;
    if (netPeerHooks.setReady) netPeerHooks.setReady(p->userId(), ready);
    if (choices && netPeerHooks.setChoices) netPeerHooks.setChoices(p->userId(), *choices);
    // The pump copies the peers' names and ready marks to the players.
    netSession.peerNamesChanged = true;
  }
}

// Any ready field other than 1 counts as not ready. "r 10 1 3" marks player 10 ready with choices
// 3.
void onReady(NetCommandLine& line) {
  const int number = line.readInt();
  const bool ready = line.readInt() == 1;
  const int choices = line.readInt();
  markReady(number, ready, &choices);
  relayOnHost(line);
}

const char* roleText() {
  if (netSession.isClient()) return "is client";
  if (netSession.isHost()) return "is host";
  return "is local game";
}

// Acts only in modes 6 to 9 and only when the network can tell the time; otherwise the run's date
// stays as it was.
void setRunDateFromServer() {
  std::int64_t seconds = 0;
  if (!isGameMode6to9() || !netSession.network || !netSession.network->getServerTime(seconds)) return;
  const bool weekly = playMode.gameMode == kGameModeWeekly || playMode.gameMode == kGameModeWeeklyHard;
  std::tm date{};
  std::time_t t = static_cast<std::time_t>(seconds);
  gmtime_r(&t, &date);
  // The weekly runs date from the Wednesday of their week.
  while (weekly && date.tm_wday != 3) {
    // Goes back one UTC day at a time, at most six: Thursday the 17th becomes Wednesday the 16th,
    // and a Wednesday stays.
    t -= 86400;
    gmtime_r(&t, &date);
  }
  if (netWorld) netWorld->setRunDate(date, weekly);
}

// In "rh 0 1 3 5 6 z1" player 0 is ready, the mode is 3, the level 5, the serial 6 and the seed
// z1. Only a ready line from player 0 starts a level; others just update the seed, level number,
// ready mark, mode and date.
void onNewLevel(NetCommandLine& line) {
  const int number = line.readInt();
  const int ready = line.readInt();
  const int mode = line.readInt();
  const int level = line.readInt();
  const int serial = line.readInt();
  const std::string seed = line.word();
  // A line without a seed word keeps the seed already set. The text is cut to 19 characters, but
  // the number is computed from the whole word.
  if (!seed.empty() && netWorld) {
    netWorld->setSeedText(seed.substr(0, 19));
    netWorld->setRunSeed(netSeedFromBase36(seed));
  }
  // Kept before it is overwritten, because the clearing below depends on whether a level was
  // already running.
  const int previousLevel = currentLevel.levelNumber;
  currentLevel.levelNumber = level;
  markReady(number, ready == 1, nullptr);
  if (number == 0 && ready == 1) {
    gameClocks.gameClock = 0;
    // The pump's clocks of the level start: its wait lines and its wait
    // for the skeleton's pieces.
    netPump.lastWaitLineTime = 0;
    netSkeleton.lastPieceTime = 0;
    // A serial equal to the last skeleton's means its pieces have already come, so a repeated line
    // restarts the clocks but doesn't throw the level away.
    if (serial != netLevelSync.lastSkeletonSerial) {
      netSession.setSyncPhase(NetSession::kSyncRebuilding);
      const bool clearRunPieces = previousLevel != 0 && playMode.gameMode == kGameModeCampaign;
      // In this case the level number ends as 0, and the log line below shows 0 too.
      if (clearRunPieces) currentLevel.levelNumber = 0;
      if (netWorld) netWorld->beginNewLevel(clearRunPieces);
      saveRecords.statisticsBlock = 2;
      // The wait for the new level's pieces, and the loading page's
      // countdown to asking again, start now.
      netSkeleton.lastPieceTime = gameClocks.realClock;
      stageLoadStatus.retryTime = gameClocks.realClock;
      showSkeletonPieceCounts();
    }
    const std::size_t players = netWorld ? netWorld->players().size() : 0;
    logLine("NEWLEVELPACKET: level " + std::to_string(currentLevel.levelNumber) + ", " +
            std::to_string(players) + " players, " + roleText());
  }
  if (netWorld) netWorld->markSeveralPlayers();
  // Modes outside 1 to 11 are ignored. This comes after the clearing, which goes by the mode in
  // force before the line, and before the date, which needs the new one.
  if (mode >= kGameModeToHub && mode <= kGameModeSeeded) playMode.gameMode = mode;
  setRunDateFromServer();
  relayOnHost(line);
}

void onRunComplete(NetCommandLine&) {
  if (netWorld) netWorld->completeRun();
}

void onBackToHub(NetCommandLine& line) {
  const int number = line.readInt();
  const int flag = line.readInt();
  if (number == 0 && flag == 1 && netWorld) netWorld->returnToHub();
}

}  // namespace

// Reads the word as base 36: "z1" is 35 * 36 + 1 = 1261. Any other character counts as 0 but still
// takes a place, and a word of 21 characters or more gives 0. The sum is unsigned because signed
// overflow is undefined in C++.
std::int64_t netSeedFromBase36(std::string_view word) {
  if (word.size() >= 21) return 0;
  std::uint64_t value = 0;  // wraps as the 64-bit sum does
  for (char c : word) {
    int digit = 0;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'z') digit = c - 'a' + 10;
    value = value * 36 + static_cast<std::uint64_t>(digit);
  }
  return static_cast<std::int64_t>(value);
}

void registerHubCommands() {
  netRegister("ncjs", onCampaignJoin);
  netRegister("sact", onStrikeActivator);
  netRegister("fights", onFightShrineDone);
  netRegister("r", onReady);
  netRegister("rh", onNewLevel);
  netRegister("dact", onRunComplete);
  netRegister("rs", onBackToHub);
}

// Matches the kind as well as the id, since a machine of another kind can carry the same id. It
// stops at the first match, and an unknown id does nothing.
void NetWorld::endFightShrine(int id) {
  for (NetMachine* m : machines())
    if (m->machineId() == id && m->kind() == kMachineFightShrine) {
      m->destroyRemote();
      return;
    }
}
