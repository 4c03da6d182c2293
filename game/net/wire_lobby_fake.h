// A store lobby of two machines that take turns in one test process, the
// host (user 1, its owner) and its client (user 2): what the one sends is
// kept as the wire carries it, and the other reads it from there. A third
// member's packets are put on the wire with their sender.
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
  bool sendPacket(std::uint64_t to, const std::uint8_t* bytes, std::uint32_t length, bool) override {
    sent.emplace_back(reinterpret_cast<const char*>(bytes), length);
    sentTo.push_back(to);
    return true;
  }
  // Whom the packet `sent[i]` went to. A test empties `sent` as it likes,
  // so the destinations are matched from the newest.
  std::uint64_t destination(std::size_t i) const {
    return sentTo.size() >= sent.size() ? sentTo[sentTo.size() - sent.size() + i] : 0;
  }
  bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* length,
                  std::uint64_t* sender) override {
    if (arriving.empty()) return false;
    const std::string packet = arriving.front();
    arriving.pop_front();
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(packet.size(), capacity));
    std::memcpy(buffer, packet.data(), n);
    if (length) *length = n;
    std::uint64_t from = local == 1 ? 2 : 1;
    if (!arrivingFrom.empty()) {
      from = arrivingFrom.front();
      arrivingFrom.pop_front();
    }
    if (sender) *sender = from;
    return true;
  }
  // What was sent arrives at the other machine.
  void deliver() {
    arriving.assign(sent.begin(), sent.end());
    arrivingFrom.clear();
    sent.clear();
    sentTo.clear();
  }
  std::uint64_t local = 1;
  std::vector<std::string> sent;
  std::vector<std::uint64_t> sentTo;
  std::deque<std::string> arriving;
  // The senders of the first packets of `arriving`; the others come from
  // the other machine of the two.
  std::deque<std::uint64_t> arrivingFrom;
};
