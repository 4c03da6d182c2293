// The level start, machine, shared sound and boss-gate lines.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// False also when there is no world or no local player; a line about any number then counts as
// being about someone else.
bool isLocalNumber(int number) {
  NetPlayer* local = netWorld ? netWorld->localPlayer() : nullptr;
  return local && local->number() == number;
}

// The number in the line is turned into a user id here, because the peer hook knows peers by user.
// A number that matches no player marks nobody.
void markLoaded(int number) {
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number && netPeerHooks.setLevelLoaded) netPeerHooks.setLevelLoaded(p->userId());
}

// The host test comes first, so on a client the hook is not called and a kept peer is not used up.
// The notice appears only when the hook answers true for this number.
void noticeReturn(int number) {
  if (!netSession.isHost() || !netPeerHooks.takeKeptPeer || !netPeerHooks.takeKeptPeer(number)) return;
  if (netWorld) netWorld->setNoticeText(netWorld->textById(183));
}

// A line about our own player is ignored before anything is marked or relayed. Otherwise every
// role marks the peer, and the host also passes the line on unchanged, so that the other clients
// learn of it.
void onLevelLoaded(NetCommandLine& line) {
  const int number = line.readInt();
  if (isLocalNumber(number)) return;
  markLoaded(number);
  if (!netSession.isHost()) return;
  netSession.queueMessage(std::string(line.line()));
  noticeReturn(number);
}

// Unlike "wl", this line is not relayed. The start time is sent again only while the level is
// already running.
void onLevelWaiting(NetCommandLine& line) {
  const int number = line.readInt();
  if (isLocalNumber(number)) return;
  // A client that missed the start gets it again.
  if (netSession.isHost() && netSession.syncPhase == NetSession::kSyncRunning && netPeerHooks.sendStartTime)
    netPeerHooks.sendStartTime(gameClocks.gameClock);
  markLoaded(number);
  noticeReturn(number);
}

// The only place here where a level begins. The time is checked before the retry count, so a line
// without a usable time neither starts the level nor uses up a retry.
void onStart(NetCommandLine& line) {
  line.beginExact();
  const double startTime = line.exactReal();
  // It becomes the game clock, which every timer of the level compares with.
  if (!std::isfinite(startTime)) {
    netDropLine("start time not finite", line);
    return;
  }
  // Outside the awaiting phase a start is ignored while the count is 0 to 5, which makes six
  // lines; the seventh finds 6 and is taken whatever the phase, so a session in the wrong phase
  // does not wait forever.
  if (netSession.syncPhase != NetSession::kSyncAwaitingStart && netLevelSync.startRetries <= 5) {
    ++netLevelSync.startRetries;
    return;
  }
  // Players are set up afresh only at level 1 or below; later levels keep what they carry.
  const bool firstLevel = currentLevel.levelNumber <= 1;
  if (netWorld && firstLevel)
    for (NetPlayer* p : netWorld->players()) p->setupForLevelStart();
  // Both clocks get the same value, so the level's elapsed time begins at 0. This happens without
  // a world too.
  gameClocks.levelStartTime = startTime;
  gameClocks.gameClock = startTime;
  netLevelSync.startRetries = 0;
  netSession.setSyncPhase(NetSession::kSyncRunning);
  // The level's flag record: the started level's flag bytes and load retries begin again.
  clearFlagRecord(stageLoadStatus);
  if (!netWorld) return;
  netWorld->startLevel(startTime, firstLevel);
  netWorld->openPage(0, 0, 0);
  if (NetPlayer* local = netWorld->localPlayer()) {
    float x = 0, y = 0;
    // Taken after the world has started the level. When no start is pending, x and y are unused
    // and the body stays put.
    if (local->takePendingStart(x, y)) local->placeBody(x, y);
  }
  for (NetPlayer* p : netWorld->players()) p->hideForTeleportIn();
}

// A client ignores the request, count included.
void onRetry(NetCommandLine&) {
  if (!netSession.isHost()) return;
  // One count of requests for the level: the asking client adds to its own.
  ++stageLoadStatus.retries;
  if (netPeerHooks.sendLevelSkeleton) netPeerHooks.sendLevelSkeleton();
  // The client asking again already has this level's run pieces and chunks,
  // and confirms them only once a level: the resend goes out at once.
  netSession.skeletonSendAllowed = true;
}

// Reads all fourteen fields before judging any, so that each lands in its place: four bounds,
// kind, id, prompt, state, then three points in hundredths, where 150 means 1.5.
void onMachine(NetCommandLine& line) {
  int f[14];
  for (int& v : f) v = line.readInt();
  NetMachineSpawn m;
  m.minX = f[0], m.maxX = f[1], m.minY = f[2], m.maxY = f[3];
  m.kind = f[4], m.machineId = f[5];
  m.promptOpen = f[6] != 0;
  m.state = f[7];
  m.ax = static_cast<float>(f[8]) / 100.0f, m.ay = static_cast<float>(f[9]) / 100.0f;
  m.bx = static_cast<float>(f[10]) / 100.0f, m.by = static_cast<float>(f[11]) / 100.0f;
  m.cx = static_cast<float>(f[12]) / 100.0f, m.cy = static_cast<float>(f[13]) / 100.0f;
  if (!netInRange(m.kind, kNetMachineKindLimit)) {
    netDropLine("machine kind out of range", line);
    return;
  }
  if (!netWorld) return;
  // A known id ends here for every role, so the host answers "delm" only for a machine it does not
  // have.
  for (NetMachine* existing : netWorld->machines())
    if (existing->machineId() == m.machineId) return;
  if (!netSession.isClient()) {
    // The host keeps its own machine and hides the one the peer described.
    if (netSession.isHost() && currentLevel.levelNumber >= 1)
      netSession.queueMessage("delm " + std::to_string(m.machineId));
    return;
  }
  // Rooms are 30 by 24 world units.
  m.roomColumn = static_cast<int>(std::floor((static_cast<double>(m.minX) + m.maxX) * 0.5 / 30));
  // The sum is made in double, so large bounds can't overflow an int. floor keeps negative rooms
  // apart: bounds -100 and -80 have the centre -90, column -3, and a centre of -45 gives -2 where
  // a plain cast would give -1.
  m.roomRow = static_cast<int>(std::floor((static_cast<double>(m.minY) + m.maxY) * 0.5 / 24));
  netWorld->spawnMachine(m);
}

// Hides each machine with the id but keeps it in the list, so a later "om" with that id is still
// taken as known. Below level 1 nothing is hidden.
void onHideMachine(NetCommandLine& line) {
  const int id = line.readInt();
  if (!netWorld || currentLevel.levelNumber < 1) return;
  for (NetMachine* m : netWorld->machines())
    if (m->machineId() == id) m->hide();
}

// Outside a network session the revive is placed as well; only a host then sends the spawn line
// that placeRevive filled in.
void onReviveWanted(NetCommandLine&) {
  if (!netWorld || netSession.isClient()) return;
  std::string spawnLine;
  if (netWorld->placeRevive(spawnLine) && netSession.isHost()) netSession.queueMessage(spawnLine);
}

void onSound(NetCommandLine& line) {
  line.beginExact();
  const int sound = line.exactInt();
  const bool positional = line.exactInt() != 0;
  const float x = static_cast<float>(line.exactReal());
  const float y = static_cast<float>(line.exactReal());
  // The index is checked before it reaches either queue. The position is read even for a sound
  // that doesn't use it.
  if (!netInRange(sound, SoundSystem::kSoundCount)) {
    netDropLine("sound out of range", line);
    return;
  }
  if (positional)
    queueSoundAt(sound, x, y);
  else
    queueSound(sound);
}

// Stops at the first player with the number, so the hook is called at most once for a line, even
// where two players share it.
void onBossGate(NetCommandLine& line) {
  line.beginExact();
  const int number = line.exactInt();
  const bool atGate = line.exactInt() != 0;
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number) {
      if (netPeerHooks.setAtBossGate) netPeerHooks.setAtBossGate(p->userId(), atGate);
      return;
    }
}

void onBossGateOpens(NetCommandLine& line) {
  line.beginExact();
  const int kind = line.exactInt();
  const int value = line.exactInt();
  if (netWorld) netWorld->setBossGateChoice(kind, value);
}

void onBossIntroSkipped(NetCommandLine&) {
  // The sound depends on the mark's return value: a repeated "bwc" gets false and stays silent.
  if (netWorld && netWorld->markBossIntroSkipped()) queueSound(169);
}

}  // namespace

// The handlers are local to this unit, so registering them by name is what makes them reachable
// from outside.
void registerLevelCommands() {
  netRegister("wl", onLevelLoaded);
  netRegister("wlv", onLevelWaiting);
  netRegister("g", onStart);
  netRegister("retry", onRetry);
  netRegister("om", onMachine);
  netRegister("delm", onHideMachine);
  netRegister("respls", onReviveWanted);
  netRegister("so", onSound);
  netRegister("br", onBossGate);
  netRegister("bo", onBossGateOpens);
  netRegister("bwc", onBossIntroSkipped);
}
