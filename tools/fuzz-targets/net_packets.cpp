// Co-op packets from the peer: each datagram is a two-byte little-endian
// length and its bytes, read by the packet layer, split into lines and run
// by every word's handler against a small world; the skeleton pieces of the
// side list go to the client's collection and its rebuild.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "game/core/platform.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/net/net_world_fake.h"

namespace {

class FuzzLobby : public MatchLobby {
 public:
  bool sendPacket(std::uint64_t, const std::uint8_t*, std::uint32_t length, bool) override {
    if (length > 1200) __builtin_trap();
    return true;
  }
  bool packetAvailable() override { return !waiting.empty(); }
  bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* length,
                  std::uint64_t* sender) override {
    if (waiting.empty()) return false;
    const std::string d = waiting.front();
    waiting.pop_front();
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(d.size(), capacity));
    std::memcpy(buffer, d.data(), n);
    if (length) *length = n;
    if (sender) *sender = 2;
    return true;
  }
  std::uint64_t localUserId() const override { return 1; }
  std::uint64_t ownerId() const override { return 1; }
  std::deque<std::string> waiting;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzLobby lobby;
  // The frame clock counts from the program's start, as the game's start-up sets it.
  static const bool clockStarted = (FrameClock::restart(), true);
  (void)clockStarted;
  // Every word's handler, against a small world with two players, a unit,
  // a pickup and a machine of each kind the lines name.
  registerNetCommandHandlers();
  FakeWorld world;
  world.addPlayer(0, 1, true);
  world.addPlayer(10, 2, false).piece = 388;
  world.addUnit(0, 1, 23);
  world.addUnit(1, 2, 138).active = false;
  world.addListedPickup(12, 1).setGroup(1);
  world.addListedPickup(22, 2).setGroup(1);
  for (int kind : {1, 4, 5, 34, 36, 40, 46})
    world.machineList.push_back(std::make_unique<FakeMachine>(kind, kind));
  world.campaign = {{true, false, 12, 1, 0, 0, 1}};
  world.currentRoom = true;
  netWorld = &world;
  netSession.lobby = std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {});
  netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
  netSession.hostUserId = 1;
  netSession.resetPackets();
  netSession.startDelay = 0;
  netSession.incomingLines.clear();
  netSession.sideLines.clear();
  netSkeleton = {};
  netSession.syncPhase = 9;
  std::size_t at = 0;
  while (at + 2 <= size) {
    const std::size_t n = std::min<std::size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
    lobby.waiting.emplace_back(reinterpret_cast<const char*>(data + at + 2), n);
    at += 2 + n;
  }
  while (lobby.packetAvailable()) netSession.receivePackets();
  for (const NetStream& s : netSession.streams)
    if (s.missingPackets.size() > NetSession::kMissingPacketsLimit ||
        s.missingMessages.size() > NetSession::kMissingMessagesLimit)
      __builtin_trap();
  if (netSession.incomingLines.size() > NetSession::kIncomingLimit) __builtin_trap();
  handleNetCommands();
  for (const std::string& line : netSession.sideLines) {
    handleSkeletonPiece(line, 0);
    // A collection holds exactly the pieces of the skeleton it collects.
    const NetSkeletonCollection& c = netSkeleton;
    if (c.inProgress && (c.pieces.size() != static_cast<std::size_t>(c.count) ||
                         c.received.size() != c.pieces.size() || c.receivedCount > c.count))
      __builtin_trap();
  }
  netSession.sideLines.clear();
  updateSkeleton(0);
  // A reply path: whatever was queued fits the packets it goes in.
  netSession.queueMessage(
      std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 1300)));
  netSession.flushChannel(1);
  netWorld = nullptr;
  return 0;
}
