// The store lobby as the packet layer uses it: unreliable, unordered
// datagrams of at most 1200 bytes between the lobby's members.
#pragma once
#include <cstdint>

class MatchLobby {
 public:
  virtual ~MatchLobby() = default;
  virtual bool sendPacket(std::uint64_t to, const std::uint8_t* bytes, std::uint32_t length,
                          bool reliableHint) = 0;
  virtual bool packetAvailable() = 0;
  // Reads one waiting packet into `buffer` (cut to `capacity`), with its
  // length and the user who sent it; false when none could be read.
  virtual bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t& length,
                          std::uint64_t& sender) = 0;
  virtual std::uint64_t localUserId() const = 0;
};
