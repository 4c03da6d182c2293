// The session's globals that ending or resetting a session changes, put back
// as a test found them when it ends: a reset leaves a pending reset behind,
// and the next test's pump would take it for one of its own and play on
// alone. The lobby is not among them: each fixture clears its own.
#pragma once
#include <tuple>
#include <type_traits>

#include "game/net/net_session.h"

template <auto&... Variables>
class RestoreAtEnd {
 public:
  RestoreAtEnd() = default;
  ~RestoreAtEnd() { std::tie(Variables...) = saved_; }
  RestoreAtEnd(const RestoreAtEnd&) = delete;
  RestoreAtEnd& operator=(const RestoreAtEnd&) = delete;

 private:
  std::tuple<std::remove_cvref_t<decltype(Variables)>...> saved_{Variables...};
};

using SessionRestore =
    RestoreAtEnd<NetSession::peers, NetSession::keptPeers, NetSession::playerBases, NetSession::hostUserId,
                 NetSession::remotePeerRole, NetSession::leftLobby, NetSession::startDelay,
                 NetSession::resetPending, NetSession::joinedAsClient, NetSession::createdAsHost,
                 NetSession::rejoinPending, NetSession::peerNamesChanged, NetSession::peerStatesChanged,
                 NetSession::hostCached, NetSession::clientCached, NetSession::hostDirty,
                 NetSession::clientDirty, NetSession::dispatchEnabled, NetSession::syncPhase,
                 NetSession::invitePending, NetSession::inviteLobbyId, NetSession::skeletonSerial,
                 NetSession::event>;
