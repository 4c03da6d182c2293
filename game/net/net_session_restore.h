// The session's state that ending or resetting a session changes, put back
// as a test found it when it ends: a reset leaves a pending reset behind,
// and the next test's pump would take it for one of its own and play on
// alone. Besides the members, roles and flags, that is the packet layer a
// reset restarts: the sent history and resend list, the outgoing queues and the refusals due, both
// streams' counters and gaps, the hold-off, the full-history clock and the
// dispatch delay. Left out: the lobby (each fixture clears its own) and the
// send buffer, scratch that every packet fills afresh before it is sent.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>

#include "game/net/net_session.h"

namespace net_testing {

// One variable's copy, assigned back when the guard ends; an array is copied
// element by element.
template <auto& Variable>
class KeptVariable {
 public:
  KeptVariable() = default;
  ~KeptVariable() { Variable = saved_; }
  KeptVariable(const KeptVariable&) = delete;
  KeptVariable& operator=(const KeptVariable&) = delete;

 private:
  std::remove_cvref_t<decltype(Variable)> saved_ = Variable;
};

template <class T, std::size_t N, T (&Array)[N]>
class KeptArray {
 public:
  KeptArray() { std::copy(std::begin(Array), std::end(Array), saved_.begin()); }
  ~KeptArray() { std::copy(saved_.begin(), saved_.end(), std::begin(Array)); }
  KeptArray(const KeptArray&) = delete;
  KeptArray& operator=(const KeptArray&) = delete;

 private:
  std::array<T, N> saved_;
};

// A member of the one session, named where a guard lists its variables:
// sessionMember<&NetSession::peers>.
template <auto Member>
struct SessionMember {
  static constexpr auto member = Member;
};
template <auto Member>
inline constexpr SessionMember<Member> sessionMember{};

// One session member's copy, assigned back when the guard ends.
template <auto Member>
class KeptMember {
  using Field = std::remove_reference_t<decltype(netSession.*Member)>;
  static constexpr bool kArray = std::is_array_v<Field>;
  using Saved =
      std::conditional_t<kArray, std::array<std::remove_extent_t<Field>, std::extent_v<Field>>, Field>;

 public:
  KeptMember() {
    if constexpr (kArray)
      std::copy(std::begin(netSession.*Member), std::end(netSession.*Member), saved_.begin());
    else
      saved_ = netSession.*Member;
  }
  ~KeptMember() {
    if constexpr (kArray)
      std::copy(saved_.begin(), saved_.end(), std::begin(netSession.*Member));
    else
      netSession.*Member = saved_;
  }
  KeptMember(const KeptMember&) = delete;
  KeptMember& operator=(const KeptMember&) = delete;

 private:
  Saved saved_{};
};

template <class T>
concept SessionMemberName = requires {
  T::member;
};

// The guard base that keeps one listed variable: a session member, an array
// or any other variable.
template <auto& Variable>
constexpr auto keptType() {
  using Value = std::remove_cvref_t<decltype(Variable)>;
  using Declared = std::remove_reference_t<decltype(Variable)>;
  if constexpr (SessionMemberName<Value>)
    return std::type_identity<KeptMember<Value::member>>{};
  else if constexpr (std::is_array_v<Declared>)
    return std::type_identity<KeptArray<std::remove_extent_t<Declared>, std::extent_v<Declared>, Variable>>{};
  else
    return std::type_identity<KeptVariable<Variable>>{};
}
template <auto& Variable>
struct KeptFor {
  using type = typename decltype(keptType<Variable>())::type;
};

}  // namespace net_testing

using net_testing::sessionMember;

// Each variable is a distinct base, so the guard holds one copy of each;
// bases end in reverse order, so the variables are put back last first.
template <auto&... Variables>
class RestoreAtEnd : private net_testing::KeptFor<Variables>::type... {
 public:
  RestoreAtEnd() = default;
  RestoreAtEnd(const RestoreAtEnd&) = delete;
  RestoreAtEnd& operator=(const RestoreAtEnd&) = delete;
};

using SessionRestore =
    RestoreAtEnd<sessionMember<&NetSession::peers>, sessionMember<&NetSession::keptPeers>,
                 sessionMember<&NetSession::playerBases>, sessionMember<&NetSession::hostUserId>,
                 sessionMember<&NetSession::remotePeerRole>, sessionMember<&NetSession::leftLobby>,
                 sessionMember<&NetSession::startDelay>, sessionMember<&NetSession::resetPending>,
                 sessionMember<&NetSession::joinedAsClient>, sessionMember<&NetSession::createdAsHost>,
                 sessionMember<&NetSession::rejoinPending>, sessionMember<&NetSession::peerNamesChanged>,
                 sessionMember<&NetSession::peerStatesChanged>, sessionMember<&NetSession::hostCached>,
                 sessionMember<&NetSession::clientCached>, sessionMember<&NetSession::hostDirty>,
                 sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::dispatchEnabled>,
                 sessionMember<&NetSession::syncPhase>, sessionMember<&NetSession::invitePending>,
                 sessionMember<&NetSession::inviteLobbyId>, sessionMember<&NetSession::skeletonSerial>,
                 sessionMember<&NetSession::event>, sessionMember<&NetSession::sentHistory>,
                 sessionMember<&NetSession::resendList>, sessionMember<&NetSession::outgoingReliable>,
                 sessionMember<&NetSession::outgoingUnreliable>, sessionMember<&NetSession::outgoingLines>,
                 sessionMember<&NetSession::outgoingLinesB>, sessionMember<&NetSession::outgoingData>,
                 sessionMember<&NetSession::joinCancelsDue>, sessionMember<&NetSession::streams>,
                 sessionMember<&NetSession::holdOffStarted>, sessionMember<&NetSession::holdOffStart>,
                 sessionMember<&NetSession::historyFullSince>,
                 sessionMember<&NetSession::dispatchDelayStarted>,
                 sessionMember<&NetSession::dispatchDelayStart>>;
