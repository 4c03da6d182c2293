// A store lobby of two machines that take turns in one test process, the
// host (user 1, its owner) and its client (user 2): what the one sends is
// kept as the wire carries it, and the other reads it from there.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "game/net/match_lobby.h"

class WireLobbyFake : public MatchLobby {
 public:
  std::uint64_t localUserId() const override { return local; }
  std::uint64_t ownerId() const override { return 1; }
  bool packetAvailable() override { return !arriving.empty(); }
  bool sendPacket(std::uint64_t, const std::uint8_t* bytes, std::uint32_t length, bool) override {
    sent.emplace_back(reinterpret_cast<const char*>(bytes), length);
    return true;
  }
  bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* length,
                  std::uint64_t* sender) override {
    if (arriving.empty()) return false;
    const std::string packet = arriving.front();
    arriving.pop_front();
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(packet.size(), capacity));
    std::memcpy(buffer, packet.data(), n);
    if (length) *length = n;
    if (sender) *sender = local == 1 ? 2 : 1;
    return true;
  }
  // What was sent arrives at the other machine.
  void deliver() {
    arriving.assign(sent.begin(), sent.end());
    sent.clear();
  }
  std::uint64_t local = 1;
  std::vector<std::string> sent;
  std::deque<std::string> arriving;
};
