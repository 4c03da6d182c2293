// Helpers the command groups share: filling a word's slot, range checks
// and the log line of a dropped line.
#pragma once
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "game/net/net_commands.h"

// Puts `handler` into the slot of `word`.
void netRegister(std::string_view word, NetCommandHandler handler);

// 0 <= value < limit.
inline bool netInRange(long long value, long long limit) { return value >= 0 && value < limit; }

// A 64-bit result held to the 32-bit range.
inline int netClampToInt(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Logs `text` unless a line of `key` was written within the last second
// (then it is counted, and the next one written says how many were held back).
void netWarnLimited(std::string_view key, const std::string& text);

// Logs that a line was dropped and why ("NETWARN: dropped <word>: <why>").
void netDropLine(std::string_view why, const NetCommandLine& line);

// Whether a pickup that a peer's `word` line asks for has room: the pickups
// the peer's lines keep in the world reach kNetPeerPickupLimit at most. A
// line past it is dropped with the warning of a dropped line and makes nothing.
bool netRoomForPeerPickup(std::string_view word);

// The text of a line after its command word and `fields` further fields, each
// ended by one blank (the exact split); empty when the line ends before.
std::string_view netExactRest(std::string_view line, int fields);
