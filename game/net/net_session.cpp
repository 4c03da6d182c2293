// The co-op session's lobby life cycle: queries to the store's lobby service,
// the members and their player bases, the roles and the peers' flags.
#include <algorithm>
#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/network_base.h"
#include "game/net/net_pump_world.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

NetSession netSession;

namespace {

// A member who left during a level is taken back only in play, after the
// bonus challenge or after the boss: never while a boss is met.
bool rejoinStage(int stage) {
  return stage == kLevelStagePlay || stage == kLevelStageChallengeEnded || stage == kLevelStageBossDefeated;
}

Matching* matching() { return netSession.network ? netSession.network->getMatching() : nullptr; }

void playedWith(std::uint64_t userId) {
  if (netSession.network) netSession.network->setPlayedWith(userId);
}

bool campaignMode() { return playMode.gameMode == kGameModeCampaign; }

std::u16string textOf(std::string_view key) {
  return netSession.noticeText ? netSession.noticeText(key) : std::u16string();
}

// A pending notice that the lobby was left is never replaced by a later one.
void raiseNotice(std::int32_t code) {
  if (coopState.netNotice != kNetNoticeLeftLobby) coopState.netNotice = code;
}

}  // namespace

void NetSession::update() {
  // A lobby the store lost with its broker is gone for both machines: the
  // session ends as when the partner says it left, not as if the host had
  // left it. The rest of the step still runs: the pages a failed query or an
  // invite opens now are covered by the loss's own page in the next frame.
  if (lobby && !lobby->isJoined()) {
    if (netWorld) {
      netWorld->leaveCoop();
    } else {
      reset(true);
      coopState.netNotice = kNetNoticeAlone;
    }
  }
  for (std::size_t i = 0; i < queries.size();) {
    const auto query = queries[i];
    if (!query || (query->state != MatchQuery::kDone && query->state != MatchQuery::kFailed)) {
      ++i;
      continue;
    }
    queries.erase(queries.begin() + static_cast<long>(i));
    switch (query->kind) {
      case MatchQuery::kCreate: onLobbyCreated(*query); break;
      case MatchQuery::kJoin: onLobbyJoined(*query); break;
      case MatchQuery::kList: onLobbyList(*query); break;
      default: break;
    }
  }
  if (queries.empty()) {
    std::uint64_t id = kNoLobby;
    if (Matching* m = matching(); m && m->popJoinRequest(&id)) {
      invitePending = true;
      inviteLobbyId = id;
    }
  }
  if (invitePending && inviteLobbyId != kNoLobby) {
    acceptInvite(inviteLobbyId);
    event = kEventJoinRequest;
    invitePending = false;
    inviteLobbyId = kNoLobby;
  }
  if (const auto current = lobby) {
    if (current->membersChanged) {
      onMembersChanged();
      current->membersChanged = false;
    }
    LobbyEntry sender;
    while (lobby && lobby->popChatMessage(&sender, nullptr)) onChatMessage(sender);
  }
}

void NetSession::hostLobby(bool open, bool campaign) {
  playerBases.clear();
  nextPlayerBase = 0;
  const bool creating = std::any_of(queries.begin(), queries.end(), [](const auto& q) {
    return q && q->kind == MatchQuery::kCreate && q->state == MatchQuery::kPending;
  });
  if (creating) return;
  Matching* m = matching();
  if (!m) return;
  if (auto q = m->createLobby(!open, 2, campaign, buildTexts.versionString.text))
    queries.push_back(std::move(q));
}

void NetSession::joinLobby(const LobbyEntry& entry) {
  playerBases.clear();
  nextPlayerBase = 0;
  if (!queries.empty()) return;
  Matching* m = matching();
  if (!m) return;
  if (auto q = m->joinLobby(entry, 2, campaignMode(), buildTexts.versionString.text))
    queries.push_back(std::move(q));
}

void NetSession::findLobby(bool open) {
  if (searching) return;
  // Searching stands only while a list query is out: only its answer ends it.
  if (Matching* m = matching(); m && queries.empty()) {
    if (auto q = m->listLobbies(!open, 2, campaignMode(), buildTexts.versionString.text)) {
      searching = true;
      queries.push_back(std::move(q));
    }
  }
  playerBases.clear();
  nextPlayerBase = 0;
}

void NetSession::acceptInvite(std::uint64_t lobbyId) {
  if (currentLevel.levelNumber != 0 || !coopState.joinAllowed) {
    // A member leaving, or any later notice, outranks it.
    if (coopState.netNotice < kNetNoticeAlone) coopState.netNotice = kNetNoticeJoinClosed;
    return;
  }
  // The lobby's roster counts this machine's players by its one user id.
  if (netPumpWorld) netPumpWorld->keepFirstPlayerOnly();
  if (lobby) {
    lobby->leave();
    lobby.reset();
    hostUserId = 0;
  }
  discardPackets();
  Matching* m = matching();
  if (!m) return;
  if (auto q = m->joinLobby(LobbyEntry{lobbyId, u""}, 2, campaignMode(), buildTexts.versionString.text))
    queries.push_back(std::move(q));
}

void NetSession::onLobbyCreated(const MatchQuery& query) {
  if (query.state != MatchQuery::kDone || !query.lobby) {
    event = kEventCreateFailed;
    return;
  }
  lobby = query.lobby;
  // The roles follow the new lobby at once: its first member change may
  // come in this very update, and its "u" lines depend on them.
  markRolesDirty();
  playerBases[lobby->localUserId()] = nextPlayerBase;
  nextPlayerBase += 10;
  if (syncPhase == kSyncIdle) setSyncPhase(kSyncRunning);
  peerNamesChanged = createdAsHost = true;
  event = kEventHosting;
  announceSessionChange();
}

void NetSession::onLobbyJoined(const MatchQuery& query) {
  // Packets belong to the user, not the lobby: whatever waits is stale.
  discardPackets();
  if (!lobby && query.lobby) {
    std::uint8_t scratch[2400];
    while (query.lobby->packetAvailable())
      if (!query.lobby->readPacket(scratch, sizeof scratch, nullptr, nullptr)) break;
  }
  if (query.state == MatchQuery::kDone && query.lobby) {
    lobby = query.lobby;
    markRolesDirty();
    peers.clear();
    for (const LobbyEntry& member : lobby->members) {
      playedWith(member.id);
      NetPeer peer;
      peer.userId = member.id;
      peer.name = member.name;
      if (isClient()) {
        playerBases.emplace(member.id, 2000);
        peer.playerBase = 2000;
      }
      if (lobby->isOwner(member.id)) {
        peer.isOwner = true;
        hostUserId = member.id;
      } else if (isClient() && member.id != lobby->localUserId()) {
        // A client plays with the host alone (as on a later change of members).
        peer.rejected = true;
      }
      peers.push_back(std::move(peer));
    }
    followPeerLoadState();
    std::u16string notice = textOf("gvslobbyjoined") + u"\n";
    for (const NetPeer& p : peers) notice += p.name + u"\n";
    setNoticeText(notice);
    peerNamesChanged = peerStatesChanged = true;
    if (syncPhase == kSyncIdle) setSyncPhase(kSyncRunning);
    joinedAsClient = true;
    candidatesReady = false;
    event = kEventJoined;
    lobbyCandidates.clear();
    announceSessionChange();
    return;
  }
  if (candidatesReady) {
    if (!lobbyCandidates.empty()) {
      const LobbyEntry next = lobbyCandidates.front();
      lobbyCandidates.pop_front();
      joinLobby(next);
    } else {
      candidatesReady = false;
      setNoticeText(textOf("gvsnolobbyfoundcreatingone"));
      hostLobby(true, campaignMode());
    }
    return;
  }
  if (query.result == 12) {
    event = kEventOtherVersion;
    reset(true);
  } else {
    event = kEventJoinFailed;
  }
}

void NetSession::onLobbyList(const MatchQuery& query) {
  lobbyCandidates.clear();
  searching = false;
  lobbySearchFailed = query.state != MatchQuery::kDone;
  for (const LobbyEntry& e : query.results) lobbyCandidates.push_back(e);
  candidatesReady = true;
}

void NetSession::onChatMessage(const LobbyEntry& sender) { playedWith(sender.id); }

void NetSession::onMembersChanged() {
  if (!lobby) return;
  std::vector<NetPeer> fresh;
  fresh.reserve(lobby->members.size());
  for (const LobbyEntry& member : lobby->members) {
    playedWith(member.id);
    NetPeer peer;
    peer.userId = member.id;
    peer.name = member.name;
    peer.isOwner = lobby->isOwner(member.id);
    fresh.push_back(std::move(peer));
  }
  std::vector<NetPeer> old = peers;
  for (NetPeer& was : old) {
    const auto it = std::find_if(fresh.begin(), fresh.end(),
                                 [&](const NetPeer& p) { return !p.matched && p.userId == was.userId; });
    if (it == fresh.end()) continue;
    was.matched = it->matched = true;
    if (const auto base = playerBases.find(was.userId); base != playerBases.end()) {
      it->playerBase = was.playerBase = base->second;
    } else {
      it->playerBase = was.playerBase;
    }
    // A refused member stays refused while it stays in the lobby.
    it->rejected = was.rejected;
  }

  for (NetPeer& was : old) {
    if (was.matched || was.rejected) continue;
    peerNamesChanged = peerStatesChanged = true;
    if (const auto base = playerBases.find(was.userId); base != playerBases.end()) {
      was.playerBase = base->second;
      playerBases.erase(base);
    }
    if (currentLevel.levelNumber > 0 && coopState.joinAllowed) keptPeers.push_back(was);
    if (was.userId == hostUserId) {
      raiseNotice(kNetNoticeHostLeft);
      reset(false);
    } else if (fresh.size() == 1) {
      raiseNotice(kNetNoticeAlone);
      reset(false);
    }
  }

  bool refused = false;
  const std::uint64_t local = lobby->localUserId();
  const bool owner = lobby->isOwner(local);
  for (NetPeer& peer : fresh) {
    if (peer.matched) continue;
    playedWith(peer.userId);
    const auto kept = std::find_if(keptPeers.begin(), keptPeers.end(),
                                   [&](const NetPeer& k) { return k.userId == peer.userId; });
    bool rejoin = false;
    bool accepted = false;
    if (!owner) {
      // A client plays with the host alone: any other member (one the host
      // refused, as the client cannot tell) is no party of its game. It is
      // told nothing: the refusal is the host's to give.
      if (!peer.isOwner && peer.userId != local) {
        peer.rejected = true;
        refused = true;
        continue;
      }
      accepted = true;
    } else if (currentLevel.levelNumber < 1 && coopState.joinAllowed) {
      accepted = true;
    } else if (currentLevel.levelNumber > 0 && rejoinStage(currentLevel.levelStage) &&
               kept != keptPeers.end()) {
      accepted = rejoin = true;
    }
    if (!accepted) {
      sendJoinCancel(peer.userId);
      peer.rejected = true;
      refused = true;
      continue;
    }
    if (const auto base = playerBases.find(peer.userId); base != playerBases.end()) {
      peer.playerBase = base->second;
    } else if (owner) {
      if (rejoin) {
        peer.playerBase = playerBases[peer.userId] = kept->playerBase;
        rejoinPending = true;
      } else {
        peer.playerBase = playerBases[peer.userId] = nextPlayerBase;
        nextPlayerBase += 10;
      }
    } else {
      playerBases[peer.userId] = nextPlayerBase;
      peer.playerBase = 2000;
    }
    peerNamesChanged = peerStatesChanged = true;
  }

  for (NetPeer& peer : fresh) {
    if (peer.isOwner) hostUserId = peer.userId;
    peer.matched = false;
  }
  if (peers.size() < 2 && fresh.size() >= 2) discardPackets();
  peers = std::move(fresh);
  followPeerLoadState();
  if (!refused) sendPlayerBases();
}

void NetSession::sendPlayerBases() {
  for (const NetPeer& peer : peers) {
    if (isHost()) {
      if (const auto base = playerBases.find(peer.userId); base != playerBases.end()) {
        char line[64];
        std::snprintf(line, sizeof line, "u %lld %d", static_cast<long long>(peer.userId), base->second);
        queueReliable(line);
        if (incomingLines.size() < kIncomingLimit) incomingLines.emplace_back(line);
      }
    }
    peerNamesChanged = peerStatesChanged = true;
  }
}

void NetSession::sendJoinCancel(std::uint64_t userId) {
  char line[32];
  std::snprintf(line, sizeof line, "jcancel %d", static_cast<int>(static_cast<std::uint32_t>(userId)));
  queueReliable(line);
  if (incomingLines.size() < kIncomingLimit) incomingLines.emplace_back(line);
  // The refused member hears of it alone, by the next reliable flush.
  if (std::find(joinCancelsDue.begin(), joinCancelsDue.end(), userId) == joinCancelsDue.end())
    joinCancelsDue.push_back(userId);
}

void NetSession::announceStart() {
  if (lobby) lobby->sendChat("server has sent start flag!");
}

bool NetSession::isHost() {
  if (!lobby && role != 0) return role == 1;
  if (!hostDirty) return hostCached;
  hostDirty = false;
  // A lost lobby names no owner any more: it makes this machine neither.
  hostCached = lobby && lobby->isJoined() && lobby->isOwner(lobby->localUserId());
  if (hostCached) {
    const std::uint64_t local = lobby->localUserId();
    for (const NetPeer& p : peers)
      if (p.userId != local) remotePeerRole = 1;
  }
  return hostCached;
}

bool NetSession::isClient() {
  if (!lobby && role != 0) return role == 2;
  if (!clientDirty) return clientCached;
  clientDirty = false;
  clientCached = lobby && lobby->isJoined() && !lobby->isOwner(lobby->localUserId());
  if (clientCached) {
    const std::uint64_t local = lobby->localUserId();
    for (const NetPeer& p : peers)
      if (p.userId != local) remotePeerRole = 2;
  }
  return clientCached;
}

void NetSession::listPeerNames(std::vector<PeerName>* out) {
  if (!out) return;
  out->clear();
  for (const NetPeer& p : peers)
    out->push_back({p.userId, p.name.substr(0, 255), p.status == NetPeer::kReady});
}

void NetSession::setPeerReady(std::uint64_t userId, bool ready) {
  for (NetPeer& p : peers)
    if (p.userId == userId) p.status = ready ? NetPeer::kReady : NetPeer::kInLobby;
  peerStatesChanged = true;
  followPeerLoadState();
}

void NetSession::setPeerChoices(std::uint64_t userId, std::int32_t n) {
  for (NetPeer& p : peers) {
    if (p.userId != userId) continue;
    p.choseOdd = n > 0 && n % 2 == 1;
    p.choseMore = n > 1;
  }
  peerStatesChanged = true;
}

void NetSession::setPeerAtBossGate(std::uint64_t userId, bool atGate) {
  for (NetPeer& p : peers)
    if (p.userId == userId) p.atBossGate = atGate;
}

void NetSession::setPeerLevelLoaded(std::uint64_t userId) {
  for (NetPeer& p : peers)
    if (p.userId == userId) p.status = NetPeer::kLevelLoaded;
  followPeerLoadState();
}

void NetSession::resetPeerStatuses() {
  for (NetPeer& p : peers) p.status = NetPeer::kInLobby;
  followPeerLoadState();
}

void NetSession::followPeerLoadState() {
  // Co-op has one partner: the first member that is not this machine and
  // was not refused.
  const std::uint64_t local = localUserId();
  const auto partner = std::find_if(peers.begin(), peers.end(),
                                    [&](const NetPeer& p) { return p.userId != local && !p.rejected; });
  stageLoadStatus.peerState = partner != peers.end() ? partner->status : 0;
}

void NetSession::setSyncPhase(std::int32_t phase) {
  syncPhase = phase;
  stageLoadStatus.state = phase;
}

// A member the host refused stays in the store's lobby but is no member of
// the party: it is never asked for its players, so it never says it is ready,
// loaded, at a gate or answered. Counting it would hold the party until it left.
bool NetSession::allPeersReady() {
  return std::all_of(peers.begin(), peers.end(), [this](const NetPeer& p) {
    return p.rejected || p.userId == hostUserId || p.status == NetPeer::kReady;
  });
}

bool NetSession::allPeersAtBossGate() {
  return std::all_of(peers.begin(), peers.end(), [this](const NetPeer& p) {
    return p.rejected || p.userId == hostUserId || p.atBossGate;
  });
}

bool NetSession::allClientsLoaded() {
  return std::all_of(peers.begin(), peers.end(), [this](const NetPeer& p) {
    return p.rejected || (lobby && lobby->isOwner(p.userId)) || p.status == NetPeer::kLevelLoaded;
  });
}

bool NetSession::allPeersChose(std::int32_t kind) {
  if (kind != 1 && kind != 2) return true;
  return std::all_of(peers.begin(), peers.end(), [&](const NetPeer& p) {
    return p.rejected || p.userId == hostUserId || (kind == 1 ? p.choseOdd : p.choseMore);
  });
}

bool NetSession::anyOtherPeerUnacknowledged(std::uint64_t userId) {
  if (userId == 0) return false;
  return std::any_of(peers.begin(), peers.end(),
                     [&](const NetPeer& p) { return !p.rejected && p.userId != userId && !p.acknowledged; });
}

void NetSession::acknowledgePeer(std::uint64_t userId) {
  const auto peer =
      std::find_if(peers.begin(), peers.end(), [&](const NetPeer& p) { return p.userId == userId; });
  if (peer != peers.end()) peer->acknowledged = true;
}

void NetSession::setPlayerBase(std::uint64_t userId, std::int32_t base) {
  if (const auto it = playerBases.find(userId); it != playerBases.end()) it->second = base;
  for (NetPeer& p : keptPeers)
    if (p.userId == userId) p.playerBase = base;
  for (NetPeer& p : peers)
    if (p.userId == userId) p.playerBase = base;
}

bool NetSession::takeKeptPeer(std::int32_t base) {
  if (base < 0) return false;
  const auto it = std::find_if(keptPeers.begin(), keptPeers.end(),
                               [&](const NetPeer& p) { return p.playerBase == base; });
  if (it == keptPeers.end()) {
    if (keptPeers.empty()) rejoinPending = false;
    return false;
  }
  if (keptPeers.size() < 2) rejoinPending = false;
  keptPeers.erase(it);
  return true;
}

void NetSession::sendLevelSkeleton(const std::vector<std::string>& lines) {
  if (!isHost()) return;
  if (&lines != &lastSkeleton) lastSkeleton = lines;
  // Replaces the pieces of a skeleton still waiting to go out. In a level
  // it waits for this level's confirmations, not a release left from the hub.
  queueSkeletonPieces(lines, currentLevel.levelNumber, skeletonSerial);
  if (currentLevel.levelNumber > 0) skeletonSendAllowed = false;
  setSyncPhase(kSyncAwaitingStart);
}

void NetSession::sendStartTime(double gameTime) {
  if (!isHost()) return;
  char line[80];
  std::snprintf(line, sizeof line, "g %4.4f", gameTime);
  queueReliable(line);
}

void NetSession::addPendingItemSync(std::int32_t a, std::int32_t b) {
  const std::pair<std::int32_t, std::int32_t> pair{a, b};
  if (std::find(pendingItemSyncs.begin(), pendingItemSyncs.end(), pair) == pendingItemSyncs.end())
    pendingItemSyncs.push_back(pair);
}

void NetSession::ackItemSync(std::int32_t a, std::int32_t b) {
  const auto it = std::find(pendingItemSyncs.begin(), pendingItemSyncs.end(), std::pair{a, b});
  if (it != pendingItemSyncs.end()) pendingItemSyncs.erase(it);
}

void NetSession::sendPendingItemSyncs() {
  for (const auto& [a, b] : pendingItemSyncs) {
    char line[48];
    std::snprintf(line, sizeof line, "pisyn %d %d", a, b);
    queueReliable(line);
  }
}

void NetSession::reset(bool leave) {
  if (leave) {
    if (lobby) {
      lobby->leave();
      leftLobby = true;
    }
    lobby.reset();
    peers.clear();
    followPeerLoadState();
    hostUserId = 0;
    playerBases.clear();
    keptPeers.clear();
    remotePeerRole = 0;
  }
  startDelay = 500.0;
  resetPending = true;
  joinedAsClient = createdAsHost = false;
  rejoinPending = false;
  peerNamesChanged = peerStatesChanged = true;
  hostCached = clientCached = dispatchEnabled = false;
  hostDirty = clientDirty = false;
  setSyncPhase(kSyncIdle);
  invitePending = false;
  inviteLobbyId = kNoLobby;
  resetPackets();
  skeletonSerial = 500;
  announceSessionChange();
}
