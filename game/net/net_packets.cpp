// The packet layer of the co-op session: lines joined into packets with a
// header of sequence numbers and acknowledgements, resent until
// acknowledged, and split back into lines on arrival.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/net/net_line_sides.h"
#include "game/net/net_session.h"
#include "game/net/net_warn_limit.h"

namespace {

void putU32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t getU32(const std::uint8_t* at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return v;
}

// Appends the numbers strictly between `from` and `to` (modulo 2^32), only
// the newest `kept` of them, and keeps the list within `limit` entries.
void appendGap(std::vector<std::uint32_t>& list, std::uint32_t from, std::uint32_t to, std::uint32_t kept,
               std::size_t limit) {
  const std::uint32_t gap = to - from - 1;
  const std::uint32_t count = std::min(gap, kept);
  for (std::uint32_t n = to - count; n != to; ++n) list.push_back(n);
  if (list.size() > limit) list.erase(list.begin(), list.begin() + static_cast<long>(list.size() - limit));
}

bool removeEntry(std::vector<std::uint32_t>& list, std::uint32_t n) {
  const auto it = std::find(list.begin(), list.end(), n);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Splits a packet's text at "$" into `out`; empty pieces vanish.
template <class Sink>
void splitLines(const char* text, std::size_t length, Sink&& sink) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= length; ++i) {
    if (i == length || text[i] == '$') {
      if (i > start) sink(std::string(text + start, i - start));
      start = i + 1;
    }
  }
}

}  // namespace

void NetSession::queueOn(std::vector<std::string>& queue, std::string line) {
  if (line.empty()) return;
  if (queue.size() >= kQueueLimit) {
    // A flood of them would cost more than the lines it drops.
    int held = 0;
    if (netWarnLimiter.allow("outgoing queue full", FrameClock::nowMs(), &held)) {
      if (held > 0)
        logf("NETWARN: outgoing queue full, line dropped: %.40s (%d more)", line.c_str(), held);
      else
        logf("NETWARN: outgoing queue full, line dropped: %.40s", line.c_str());
    }
    return;
  }
  queue.push_back(std::move(line));
}

void NetSession::flushChannel(int kind) {
  if (!holdOffStarted) {
    holdOffStarted = true;
    holdOffStart = gameClocks.realClock;
  }
  if (gameClocks.realClock < holdOffStart + startDelay) return;
  if (kind < 0 || kind > 3) return;

  // A peer that acknowledges nothing fills the history: the reliable lines
  // wait in their queues, and a history that stays full ends the session.
  const bool recorded = kind != 0;
  if (recorded && sentHistory.size() >= kHistoryLimit) {
    if (historyFullSince < 0) historyFullSince = gameClocks.realClock;
    if (gameClocks.realClock - historyFullSince >= kHistoryFullMs) {
      logLine("NETWARN: the peer acknowledges nothing; the session ends");
      // Only leaving the lobby ends it: a kept peer would refill the history.
      reset(true);
      event = kEventNetError;
      return;
    }
    // Acknowledgements are not recorded: they still go out.
    if (kind == 1 && bulkUnacknowledged) sendAcknowledgement();
    resendExpired();
    if (network) network->afterSend();
    return;
  }
  if (sentHistory.size() < kHistoryLimit) historyFullSince = -1;

  switch (kind) {
    case 3:
      for (const std::string& line : outgoingData) {
        if (line.size() > kMaxText) {
          logf("NETWARN: a line of %u bytes fits no packet and is dropped",
               static_cast<unsigned>(line.size()));
          continue;
        }
        sendPacket(line, static_cast<std::uint32_t>(line.size()), 3, false, 0, 4);
      }
      outgoingData.clear();
      break;
    case 0: packAndSend(outgoingUnreliable, 0, 2); break;
    case 1:
      packAndSend(outgoingLines, 1, 0);
      // No line of ours carried the acknowledgement of the segments read.
      if (bulkUnacknowledged) sendAcknowledgement();
      break;
    case 2:
      packAndSend(outgoingReliable, 2, 3);
      sendJoinCancels();
      if (skeletonSendAllowed) {
        skeletonSendAllowed = false;
        packAndSend(outgoingLinesB, 2, 1);
      }
      break;
  }
  // Whatever the channel and whether or not it held lines.
  resendExpired();
  if (network) network->afterSend();
}

void NetSession::packAndSend(std::vector<std::string>& queue, int channelKind, std::uint8_t packetKind) {
  std::string text;
  text.reserve(kMaxText);
  for (const std::string& line : queue) {
    // With its separator a line must fit a packet of its own.
    if (line.size() + 1 > kMaxText) {
      logf("NETWARN: a line of %u bytes fits no packet and is dropped", static_cast<unsigned>(line.size()));
      continue;
    }
    if (text.size() + line.size() + 1 > kMaxText) {
      sendPacket(text, static_cast<std::uint32_t>(text.size()), channelKind, false, 0, packetKind);
      text.clear();
    }
    text += line;
    text += '$';
  }
  if (text.size() > 1)
    sendPacket(text, static_cast<std::uint32_t>(text.size()), channelKind, false, 0, packetKind);
  queue.clear();
}

void NetSession::buildPacket(const std::string& text, std::uint32_t length, bool resend,
                             std::uint32_t messageNumber, std::uint8_t packetKind, int stream) {
  NetStream& s = streams[stream];
  // Every packet of a stream carries its acknowledgements.
  if (stream == 0) {
    unacknowledgedPackets = 0;
    bulkUnacknowledged = false;
  }
  s.sentPackets += 1;
  if (!resend) s.sentMessages += 1;
  std::uint8_t header[kHeaderBytes] = {};
  const std::uint32_t acked = s.highestPacket;
  std::uint32_t bits = 0;
  if (acked >= 32) {
    const std::uint32_t first = s.missingPackets.empty() ? 0 : s.missingPackets.front();
    for (std::uint32_t i = 0; i < 32; ++i) {
      const std::uint32_t n = acked - 32 + i;
      const bool missing = n >= first && std::find(s.missingPackets.begin(), s.missingPackets.end(), n) !=
                                             s.missingPackets.end();
      if (!missing) bits |= 1u << i;
    }
  }
  putU32(header, s.sentPackets);
  putU32(header + 4, resend ? messageNumber : s.sentMessages);
  putU32(header + 8, acked);
  putU32(header + 12, bits);
  header[16] = packetKind;
  std::memset(sendBuffer_, 0, sizeof sendBuffer_);
  std::memcpy(sendBuffer_, header, kHeaderBytes);
  std::memcpy(sendBuffer_ + kHeaderBytes, text.data(), std::min<std::size_t>(text.size(), length));
}

void NetSession::sendPacket(const std::string& text, std::uint32_t length, int channelKind, bool resend,
                            std::uint32_t messageNumber, std::uint8_t packetKind) {
  if (!partnerInLobby()) return;
  // A resend's extra zero byte is dropped when the text fills the packet.
  length = std::min<std::uint32_t>(length, kMaxText);
  const int stream = channelKind == 2 ? 1 : 0;
  if (channelKind == 0) {
    std::memset(sendBuffer_, 0, sizeof sendBuffer_);
    sendBuffer_[16] = packetKind;
    std::memcpy(sendBuffer_ + kHeaderBytes, text.data(), std::min<std::size_t>(text.size(), length));
  } else {
    buildPacket(text, length, resend, messageNumber, packetKind, stream);
    NetMessage m;
    m.packetNumber = static_cast<std::int32_t>(getU32(sendBuffer_));
    m.messageNumber = static_cast<std::int32_t>(getU32(sendBuffer_ + 4));
    m.packetKind = packetKind;
    m.sentTime = gameClocks.realClock;
    if (text.size() <= kMaxText) m.text = text;
    m.stream = stream;
    sentHistory.push_back(std::move(m));
  }
  deliver(length, stream);
}

bool NetSession::holdOffPassed() const {
  return holdOffStarted && gameClocks.realClock >= holdOffStart + startDelay;
}

void NetSession::sendAcknowledgement() {
  if (!partnerInLobby()) return;
  buildPacket(std::string(), 0, false, 0, 0, 0);
  deliver(0, 0);
}

std::size_t NetSession::bulkRoom() const {
  std::size_t held = outgoingData.size();
  for (const NetMessage& m : sentHistory) held += m.packetKind == 4;
  // Half the history stays for the other channels: a peer that stops
  // acknowledging ends the session through them, not through a transfer.
  const std::size_t recorded = sentHistory.size() + outgoingData.size();
  if (held >= kBulkInFlight || recorded >= kHistoryLimit / 2) return 0;
  return std::min(kBulkInFlight - held, kHistoryLimit / 2 - recorded);
}

void NetSession::deliver(std::uint32_t length, int stream) {
  if (!lobby) return;
  const std::uint64_t local = lobby->localUserId();
  const std::uint32_t total = length + static_cast<std::uint32_t>(kHeaderBytes);
  auto sendTo = [&](std::uint64_t to) {
    if (lobby->sendPacket(to, sendBuffer_, total, stream == 1)) return;
    const auto* bytes = reinterpret_cast<const char*>(sendBuffer_);
    // Up to the first zero byte, but never past the packet: a full packet
    // whose header holds no zero byte has none.
    const std::size_t shown = strnlen(bytes, total);
    logf("[PACKERRORLOG]%s", std::string(bytes, shown));
  };
  if (hostUserId == local) {
    // A member the host refused is no party of the game: it gets none of it.
    for (const NetPeer& p : peers)
      if (p.userId != local && !p.rejected) sendTo(p.userId);
  } else {
    sendTo(hostUserId);
  }
}

bool NetSession::partnerInLobby() const {
  // A refused member would take what is sent and acknowledge it for nobody.
  return std::count_if(peers.begin(), peers.end(), [](const NetPeer& p) { return !p.rejected; }) >= 2;
}

bool NetSession::refusedMember(std::uint64_t userId) const {
  return std::any_of(peers.begin(), peers.end(),
                     [&](const NetPeer& p) { return p.userId == userId && p.rejected; });
}

void NetSession::sendJoinCancels() {
  if (!lobby || joinCancelsDue.empty()) {
    joinCancelsDue.clear();
    return;
  }
  // Its own packet, numbered as a fresh stream's first and never recorded:
  // the partner's stream keeps its numbers, and a member that is gone is
  // not sent it again.
  for (const std::uint64_t to : joinCancelsDue) {
    if (!refusedMember(to)) continue;
    char text[32];
    const int n =
        std::snprintf(text, sizeof text, "jcancel %d$", static_cast<int>(static_cast<std::uint32_t>(to)));
    std::uint8_t packet[kHeaderBytes + sizeof text] = {};
    putU32(packet, 101);
    putU32(packet + 4, 101);
    packet[16] = 3;
    std::memcpy(packet + kHeaderBytes, text, static_cast<std::size_t>(n));
    const auto total = static_cast<std::uint32_t>(kHeaderBytes) + static_cast<std::uint32_t>(n);
    if (!lobby->sendPacket(to, packet, total, true)) logf("[PACKERRORLOG]%s", std::string(text, n));
  }
  joinCancelsDue.clear();
}

void NetSession::resendExpired() {
  if (!partnerInLobby()) return;
  resendList.clear();
  auto keep = sentHistory.begin();
  for (auto it = sentHistory.begin(); it != sentHistory.end(); ++it) {
    const double timeout = it->packetKind == 0 ? 2000 : 5000;
    if (it->sentTime + timeout < gameClocks.realClock) {
      resendList.push_back(std::move(*it));
    } else {
      if (keep != it) *keep = std::move(*it);
      ++keep;
    }
  }
  sentHistory.erase(keep, sentHistory.end());
  for (const NetMessage& m : resendList) {
    // A bulk line is taken whole by its receiver, so it gets no zero byte.
    const auto extra = m.packetKind == 4 ? 0u : 1u;
    sendPacket(m.text, static_cast<std::uint32_t>(m.text.size()) + extra, m.stream == 1 ? 2 : 1, true,
               static_cast<std::uint32_t>(m.messageNumber), static_cast<std::uint8_t>(m.packetKind));
  }
  resendList.clear();
}

void NetSession::ackPacket(std::uint32_t packetNumber, int stream) {
  const auto it = std::find_if(sentHistory.begin(), sentHistory.end(), [&](const NetMessage& m) {
    return static_cast<std::uint32_t>(m.packetNumber) == packetNumber && m.stream == stream;
  });
  if (it != sentHistory.end()) sentHistory.erase(it);
}

void NetSession::receivePackets() {
  std::memset(receiveBuffer_, 0, sizeof receiveBuffer_);
  const std::int32_t start = FrameClock::nowMs();
  // A flood waits for the next pass rather than stalling this frame.
  for (int n = 0; n < kPacketsPerPass && lobby && lobby->packetAvailable(); ++n) readPacket(start);
}

void NetSession::readPacket(std::int32_t startMs) {
  std::memset(receiveBuffer_, 0, sizeof receiveBuffer_);
  std::uint32_t length = 0;
  std::uint64_t sender = 0;
  if (!lobby->readPacket(receiveBuffer_, sizeof receiveBuffer_, &length, &sender)) return;
  length = std::min<std::uint32_t>(length, sizeof receiveBuffer_);
  const bool member =
      std::any_of(peers.begin(), peers.end(), [&](const NetPeer& p) { return p.userId == sender; });
  if (!member) return;
  if (hostUserId != lobby->localUserId() && sender != hostUserId) {
    // A client hears the host alone: another member's numbers would shadow
    // the host's, its acknowledgements empty what waits for the host.
    int held = 0;
    if (netWarnLimiter.allow("not the host", FrameClock::nowMs(), &held))
      logf("NETWARN: a packet from a member other than the host is dropped (user %llu, %d more)",
           static_cast<unsigned long long>(sender), held);
    return;
  }
  if (refusedMember(sender)) {
    // Before the header too: its numbers would move the partner's stream.
    int held = 0;
    if (netWarnLimiter.allow("refused member", FrameClock::nowMs(), &held))
      logf("NETWARN: a packet from a member the host refused is dropped (user %llu, %d more)",
           static_cast<unsigned long long>(sender), held);
    return;
  }

  // Every line is held against the side its word comes from before it
  // joins a list: a host hears only clients, a client the host.
  const bool atHost = isHost();
  const bool fromHost = sender == hostUserId;
  bool overflowLogged = false;
  auto incoming = [&](std::vector<std::string>& list, std::string line) {
    if (!netLineMayArrive(line, atHost, fromHost)) return;
    if (atHost && !netLineSpeaksForSender(line, sender)) return;
    if (list.size() >= kIncomingLimit) {
      if (!overflowLogged) logLine("NETWARN: incoming lines past their bound are dropped");
      overflowLogged = true;
      return;
    }
    list.push_back(std::move(line));
  };

  if (length < kHeaderBytes) {
    if (length >= 3 && std::memcmp(receiveBuffer_, "bye", 3) == 0) incoming(incomingLines, "bye");
    return;
  }
  std::memcpy(receivedHeader_, receiveBuffer_, kHeaderBytes);
  const std::uint8_t kind = receiveBuffer_[16];
  const char* text = reinterpret_cast<const char*>(receiveBuffer_ + kHeaderBytes);
  const std::size_t whole = length - kHeaderBytes;
  const std::size_t textLength = kind <= 3 ? strnlen(text, whole) : whole;
  auto toMain = [&](std::string line) { incoming(incomingLines, std::move(line)); };
  switch (kind) {
    case 0:
      if (!acceptHeader(0)) splitLines(text, textLength, toMain);
      ++unacknowledgedPackets;
      break;
    case 4:
      if (!acceptHeader(0)) toMain(std::string(text, whole));
      // A repeated segment too: its sender has not seen our acknowledgement.
      bulkUnacknowledged = true;
      // One header names the 32 packets below its number: a run of segments
      // longer than that is acknowledged as it is read.
      if (++unacknowledgedPackets >= kAcknowledgeEvery && holdOffPassed()) sendAcknowledgement();
      break;
    case 3:
      if (!acceptHeader(1)) splitLines(text, textLength, toMain);
      break;
    case 1:
      if (!acceptHeader(1))
        splitLines(text, textLength, [&](std::string line) {
          const bool main = line.rfind("rh", 0) == 0;
          incoming(main ? incomingLines : sideLines, std::move(line));
        });
      break;
    case 2:
      if (FrameClock::nowMs() - startMs < 30)
        splitLines(text, textLength, [&](std::string line) {
          if (incomingLines.size() < 200 && netLineMayArrive(line, atHost, fromHost) &&
              (!atHost || netLineSpeaksForSender(line, sender)))
            incomingLines.push_back(std::move(line));
        });
      break;
    default: break;
  }
}

bool NetSession::acceptHeader(int stream) {
  NetStream& s = streams[stream];
  const std::uint32_t p = getU32(receivedHeader_);
  const std::uint32_t m = getU32(receivedHeader_ + 4);
  const std::uint32_t acked = getU32(receivedHeader_ + 8);
  const std::uint32_t bits = getU32(receivedHeader_ + 12);

  const std::uint32_t h = s.highestPacket;
  const std::uint32_t l = s.missingPackets.empty() ? h : s.missingPackets.front();
  if (p > h || (h > 10000 && p < h - 10000)) {
    appendGap(s.missingPackets, h, p, kPacketGapKept, kMissingPacketsLimit);
    s.highestPacket = p;
  } else if (p < h && p >= l) {
    removeEntry(s.missingPackets, p);
  }
  const std::uint32_t newest = s.highestPacket;
  const auto stale = std::find_if(s.missingPackets.begin(), s.missingPackets.end(),
                                  [&](std::uint32_t n) { return n < newest - 33; });
  if (stale != s.missingPackets.end()) s.missingPackets.erase(stale);

  bool duplicate = true;
  const std::uint32_t hm = s.highestMessage;
  const std::uint32_t lm = s.missingMessages.empty() ? hm : s.missingMessages.front();
  if (m > hm || (hm > 10000 && m < hm - 10000)) {
    appendGap(s.missingMessages, hm, m, kMessageGapKept, kMissingMessagesLimit);
    s.highestMessage = m;
    duplicate = false;
  } else if (m < hm && m >= lm) {
    duplicate = !removeEntry(s.missingMessages, m);
  }

  ackPacket(acked, stream);
  for (std::uint32_t i = 0; i < 32; ++i)
    if (bits & (1u << (31 - i))) ackPacket(acked - 1 - i, stream);
  return duplicate;
}

void NetSession::discardPackets() {
  std::uint8_t scratch[2400];
  std::uint32_t length = 0;
  std::uint64_t sender = 0;
  while (lobby && lobby->packetAvailable())
    if (!lobby->readPacket(scratch, sizeof scratch, &length, &sender)) break;
}

void NetSession::resetPackets() {
  sentHistory.clear();
  resendList.clear();
  outgoingReliable.clear();
  outgoingUnreliable.clear();
  outgoingLines.clear();
  outgoingData.clear();
  joinCancelsDue.clear();
  for (NetStream& s : streams) s = NetStream();
  holdOffStarted = false;
  holdOffStart = 0;
  startDelay = 500;
  historyFullSince = -1;
  unacknowledgedPackets = 0;
  bulkUnacknowledged = false;
  // What a transfer still had to send belonged to the peer that is gone.
  netPump.requests.levelBulkOutbox.clear();
  dispatchDelayStarted = false;
  dispatchEnabled = false;
  std::memset(sendBuffer_, 0, sizeof sendBuffer_);
  discardPackets();
}
