// The co-op network pump, once a frame: the session's step and events, the
// roster of players, the host's and the client's blocks every 50 ms, the
// slow block every 2000 ms and the flush of what was queued.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "game/core/game_globals.h"
#include "game/net/net_commands.h"
#include "game/net/net_pump_world.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Reads the waiting packets and, once the start delay has passed, runs
// their commands.
void receiveAndDispatch() {
  netSession.receivePackets();
  if (netSession.dispatchEnabled) handleNetCommands();
}

void openEventPage(int code) {
  if (!netPumpWorld) return;
  switch (code) {
    case NetSession::kEventCreateFailed: netPumpWorld->openPage(132, false); break;
    case NetSession::kEventJoinFailed: netPumpWorld->openPage(133, false); break;
    case NetSession::kEventPlayMenu:
    case NetSession::kEventHosting:
    case NetSession::kEventJoined:
    case NetSession::kEventJoinRequest: netPumpWorld->openPage(0, true); break;
    case NetSession::kEventLobbyFull: netPumpWorld->openPage(134, false); break;
    case NetSession::kEventLobbyNotFound: netPumpWorld->openPage(135, false); break;
    case NetSession::kEventWaitingEnded:
      if (netPumpWorld->currentPage() == 129 || netPumpWorld->currentPage() == 130)
        netPumpWorld->openPage(0, true);
      break;
    case NetSession::kEventOtherVersion: netPumpWorld->openPage(136, false); break;
    case NetSession::kEventNetError: netPumpWorld->openPage(125, false); break;
    default: break;
  }
}

void applyNames() {
  // The member list the player draw asks: every member of the lobby the host has not refused.
  // The session's own ready status goes back to "in the lobby" when a level starts, so it
  // cannot be what keeps a partner's player on screen during the level.
  coopMembers.clear();
  for (const NetPeer& peer : netSession.peers)
    if (!peer.rejected) coopMembers.push_back({static_cast<std::int64_t>(peer.userId), true});
  if (!netPumpWorld) return;
  std::vector<PeerName> names;
  netSession.listPeerNames(&names);
  netPumpWorld->applyPeerNames(names);
}

void rosterSync() {
  auto& peers = netSession.peers;
  const bool anyAccepted =
      std::any_of(peers.begin(), peers.end(), [](const NetPeer& p) { return !p.rejected; });
  if (!netSession.peerStatesChanged || !anyAccepted) return;
  NetPumpWorld* world = netPumpWorld;
  const int markedBefore = world ? world->markedPlayers() : 0;
  if (world) world->clearMarks();
  const std::uint64_t local = netSession.localUserId();
  for (NetPeer& peer : peers) {
    if (peer.rejected) continue;
    if (world && peer.userId == local) world->setLocalUserId(local);
    if (world && world->markPlayersOf(peer.userId)) peer.matched = true;
  }
  bool returning = false;
  for (NetPeer& peer : peers) {
    if (peer.rejected || peer.userId == local) {
      peer.matched = false;
      continue;
    }
    if (!peer.matched && world) {
      if (world->takeWaitingPlayer(peer.userId))
        returning = true;
      else
        world->addRemotePlayer(peer.userId);
    }
    peer.matched = false;
  }
  netSession.peerStatesChanged = false;
  if (markedBefore <= 1 && world) {
    netSession.queueMessage(world->characterLine());
    netSession.queueMessage(world->loadoutLine());
  }
  applyNames();
  if (world) world->resetMotion();
  // A partner back in the running level gets its state, the level and the
  // level's challenge again, and waits on the loading page.
  if (returning && netSession.isHost()) {
    sendRejoinResync();
    world->rebuildSkeleton();
    if (netPeerHooks.sendLevelSkeleton) netPeerHooks.sendLevelSkeleton();
    // The partner kept this level's run pieces and chunks: no transfer runs
    // again to confirm them, so the skeleton goes out at once.
    netSession.skeletonSendAllowed = true;
    if (currentLevel.levelNumber > 0) {
      const NetPumpWorld::LevelChallenge c = world->levelChallenge();
      char line[64];
      std::snprintf(line, sizeof line, "chrs %d %d %d", c.kind, c.variant, c.parameter);
      netSession.queueMessage(line);
    }
    world->showLoadingPage();
  }
}

void lobbyEnteredSteps() {
  const int players = netPumpWorld ? netPumpWorld->playerCount() : 0;
  if (netSession.createdAsHost && players >= 2) {
    netSession.createdAsHost = false;
    netPumpWorld->enteredAsHost();
  }
  if (netSession.joinedAsClient && players >= 2) {
    netSession.joinedAsClient = false;
    netPumpWorld->enteredAsClient();
    netSession.queueMessage("ncjs");
    netSession.queueMessage(netPumpWorld->characterLine());
  }
}

void showSearchResult() {
  if (!netSession.candidatesReady) return;
  netSession.candidatesReady = false;
  if (netPumpWorld) netPumpWorld->showSearchResult(netSession.lobbySearchFailed, netSession.lobbyCandidates);
}

// Once every announced names line is in, the chunk exchange moves on.
void advanceTransfer() {
  if (!netTransfer.namesComplete) return;
  netTransfer.namesKnown = netTransfer.namesComplete = false;
  netTransfer.namesExpected = -1;
  netTransfer.namesReceived = 0;
  if (netAdvanceChunkSync) netAdvanceChunkSync(netSession.isClient());
}

// A file's segments go to the bulk queue as the peer's acknowledgements make
// room: all at once, a chunk of megabytes would overrun the queue and the
// history. The rest wait in the outbox, in their order.
void feedBulkQueue() {
  auto& outbox = netPump.requests.levelBulkOutbox;
  const std::size_t n = std::min(outbox.size(), netSession.bulkRoom());
  for (std::size_t i = 0; i < n; ++i) netSession.queueData(std::move(outbox[i]));
  outbox.erase(outbox.begin(), outbox.begin() + static_cast<std::ptrdiff_t>(n));
}

// Lines left in the outboxes go to the main and the bulk queue; a transfer
// error leaving this machine shows the network error page here too.
void moveOutboxes() {
  for (std::string& line : netPump.requests.levelOutbox) {
    if (line.starts_with("neterror") && std::strtol(line.c_str() + 8, nullptr, 10) == 0)
      netSession.event = NetSession::kEventNetError;
    netSession.queueMessage(std::move(line));
  }
  netPump.requests.levelOutbox.clear();
  feedBulkQueue();
}

void hostBlock() {
  receiveAndDispatch();
  if (netSession.syncPhase == NetSession::kSyncAwaitingStart &&
      (netSession.allClientsLoaded() || netPump.soloContinue)) {
    netSession.sendStartTime(gameClocks.gameClock);
    netSession.announceStart();
    netSession.resetPeerStatuses();
    if (netPumpWorld) netPumpWorld->levelStarted();
    netSession.setSyncPhase(NetSession::kSyncRunning);
    // The level's flag record: the next level counts its own load retries.
    clearFlagRecord(stageLoadStatus);
    if (netPumpWorld) netPumpWorld->levelStartFinished();
  }
  if (netSession.syncPhase == NetSession::kSyncRunning || netSession.syncPhase == NetSession::kSyncReady) {
    char line[1200] = {};
    std::snprintf(line, sizeof line, "ps %d %4.4f", netPump.stateLineCounter, gameClocks.gameClock);
    netSession.queueStateString(line);
    if (netPumpWorld)
      for (const std::string& state : netPumpWorld->hostStateLines()) netSession.queueStateString(state);
  }
  // A partner's clock line may have set the counter to the end of its
  // range: it wraps, as the trails that it numbers do.
  netPump.stateLineCounter =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(netPump.stateLineCounter) + 1u);
}

// The skeleton pieces of the side list go to the collection; other words
// on that list mean nothing here.
void takeSkeletonPieces() {
  for (const std::string& line : netSession.sideLines) {
    const std::string_view text = std::string_view(line).substr(0, 8191);
    netTrace("INC: " + std::string(text));
    // The word as the dispatcher reads it: past leading blanks, and a bare
    // "lskel" too.
    NetCommandLine word(text);
    if (std::string_view(word.word()) == "lskel") handleSkeletonPiece(text, gameClocks.realClock);
  }
  netSession.sideLines.clear();
}

void clientBlock() {
  receiveAndDispatch();
  takeSkeletonPieces();
  const bool piecesMissing = netSkeleton.inProgress && !netSkeleton.complete;
  if (piecesMissing || (netPump.soloContinue && netSession.syncPhase == NetSession::kSyncIdle)) {
    // Left alone by the host before the level came: a new game, as from the menus.
    if (netPump.soloContinue) {
      if (netPumpWorld) netPumpWorld->startNewGame();
      return;
    }
    // Waiting for the rest of a skeleton: only the retry runs.
    updateSkeleton(gameClocks.realClock);
    return;
  }
  if (netSkeleton.complete &&
      (netSession.syncPhase == NetSession::kSyncRunning || netSession.syncPhase == NetSession::kSyncReady ||
       netSession.syncPhase == NetSession::kSyncSkeletonAgain ||
       netSession.syncPhase == NetSession::kSyncRebuilding)) {
    updateSkeleton(gameClocks.realClock);
    return;
  }
  if (netSession.syncPhase == NetSession::kSyncAwaitingStart) {
    if (gameClocks.realClock > netPump.lastWaitLineTime + 2000) {
      char line[64];
      std::snprintf(line, sizeof line, "wlv %d", netPumpWorld ? netPumpWorld->localPlayerNumber() : 0);
      netSession.queueMessage(line);
      netPump.lastWaitLineTime = gameClocks.realClock;
    }
  } else if (netSession.syncPhase == NetSession::kSyncRunning ||
             netSession.syncPhase == NetSession::kSyncReady ||
             netSession.syncPhase == NetSession::kSyncSkeletonAgain ||
             netSession.syncPhase == NetSession::kSyncRebuilding) {
    if (netPumpWorld) netSession.queueStateString(netPumpWorld->clientStateLine());
  }
}

bool resentMachineKind(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 31:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 49:
    case 50: return true;
    default: return false;
  }
}

// A dead player and no revive machine to bring it back: the host places one
// after the player's boss room, a client asks the host for it.
void reviveCheck() {
  if (!netWorld) return;
  const auto players = netWorld->players();
  const bool anyDead =
      std::any_of(players.begin(), players.end(), [](NetPlayer* p) { return p && !p->isAlive(); });
  if (!anyDead || (netPumpWorld && netPumpWorld->reviveMachineStands())) return;
  if (netSession.isHost()) {
    std::string spawnLine;
    if (netWorld->placeRevive(spawnLine)) netSession.queueMessage(std::move(spawnLine));
  } else {
    netSession.queueMessage("respls");
  }
}

void slowBlock() {
  if (netPumpWorld)
    for (NetPumpWorld::RoomMachine& machine : netPumpWorld->activeRoomMachines())
      if (resentMachineKind(machine.kind)) netSession.queueMessage(std::move(machine.spawnCommand));
  if (netSession.isHost()) {
    netSession.sendPendingItemSyncs();
    if (netPumpWorld && netPumpWorld->bonusRemainingMs() > 0) {
      char line[64];
      std::snprintf(line, sizeof line, "bts %d %d", netPumpWorld->bonusRemainingMs(),
                    netPumpWorld->runScore());
      netSession.queueState(line);
    }
  }
  const std::uint64_t local = netSession.localUserId();
  const bool loadingPage = netPumpWorld && netPumpWorld->currentPage() == 152;
  for (const NetPeer& peer : netSession.peers) {
    if (peer.userId == local || peer.rejected) continue;
    if ((!loadingPage && netSession.isHost()) || peer.acknowledged) netSession.queueState("preq");
  }
  reviveCheck();
}

}  // namespace

void updateNetwork() {
  // The skeleton goes out once the client has the run pieces and their
  // chunks; outside a level nothing holds it back.
  if (netTransfer.syncDone && netTransfer.skeletonAcknowledged) {
    netTransfer.syncDone = netTransfer.skeletonAcknowledged = false;
    netSession.skeletonSendAllowed = true;
  } else if (currentLevel.levelNumber == 0) {
    netSession.skeletonSendAllowed = true;
  }

  netSession.update();
  openEventPage(std::exchange(netSession.event, 0));

  const bool inSession = netSession.isHost() || netSession.isClient();
  if (inSession) {
    rosterSync();
    lobbyEnteredSteps();
    if (netSession.peerNamesChanged) {
      applyNames();
      netSession.peerNamesChanged = false;
    }
  }

  if (!netSession.dispatchDelayStarted) {
    netSession.dispatchDelayStarted = true;
    netSession.dispatchDelayStart = gameClocks.realClock;
  }
  netSession.dispatchEnabled = gameClocks.realClock > netSession.dispatchDelayStart + netSession.startDelay;

  if (netSession.resetPending) {
    const bool inLevel = currentLevel.levelNumber > 0;
    if (netPumpWorld) {
      netPumpWorld->dropRemotePlayers(inLevel);
      if (inLevel) {
        netPumpWorld->machinesToLocalPlay();
        // The co-op variants of the pause pages give way to the solo ones.
        if (netPumpWorld->currentPage() == 34)
          netPumpWorld->openPage(32, false);
        else if (netPumpWorld->currentPage() == 35)
          netPumpWorld->openPage(33, false);
      }
    }
    if (inLevel) netPump.soloContinue = true;
    netSession.resetPending = false;
  }
  showSearchResult();

  moveOutboxes();
  advanceTransfer();

  const bool flushDue = gameClocks.realClock >= netPump.lastFlushTime + 50;
  const bool solo = netPump.soloContinue;
  if ((netSession.isHost() || (netSession.remotePeerRole == 1 && solo)) && (flushDue || solo)) hostBlock();
  if (netPump.soloContinue && currentLevel.levelNumber == 0 && netSession.syncPhase == NetSession::kSyncIdle)
    netPump.soloContinue = false;
  if ((netSession.isClient() || (netSession.remotePeerRole == 2 && netPump.soloContinue)) &&
      (flushDue || netPump.soloContinue))
    clientBlock();
  netPump.soloContinue = false;

  if (inSession && gameClocks.realClock >= netPump.lastSlowBlockTime + 2000) {
    netPump.lastSlowBlockTime = gameClocks.realClock;
    slowBlock();
  }

  if (!flushDue) return;
  // What the acknowledgements just read made room for goes out now.
  feedBulkQueue();
  for (int kind : {2, 3, 1, 0}) netSession.flushChannel(kind);
  netPump.lastFlushTime = gameClocks.realClock;
}
