/*
 * Fills the handler table and gives the command groups their shared checks and warnings.
 * Registration has to come before lines are dispatched, because a word with an empty slot does
 * nothing. Warnings pass through one limiter keyed by word and reason, so a peer repeating a bad
 * line cannot flood the log, while a different reason still shows.
 */
#include "game/net/net_cmd_support.h"

#include <algorithm>
#include <string>

#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/net/net_session.h"
#include "game/net/net_warn_limit.h"
#include "game/net/net_world.h"

// A word missing from the table gives -1 and is ignored, so a misspelt word registers nothing and
// reports nothing.
void netRegister(std::string_view word, NetCommandHandler handler) {
  const int index = netCommandIndex(word);
  if (index >= 0) netCommandHandlers[index] = handler;
}

// Cuts at 99 bytes, so the count of held lines, which stands last, is what a long text loses.
void netWarn(const std::string& text) { logLine(text.substr(0, 99)); }

void netWarnLimited(std::string_view key, const std::string& text) {
  int held = 0;
  if (!netWarnLimiter.allow(key, FrameClock::nowMs(), &held)) return;
  netWarn(held > 0 ? text + " (" + std::to_string(held) + " more)" : text);
}

void netDropLine(std::string_view why, const NetCommandLine& line) {
  std::string_view text = line.line();
  const std::size_t start = text.find_first_not_of(' ');
  text = start == std::string_view::npos ? std::string_view() : text.substr(start);
  // Without a blank, find returns npos and the minimum makes it 24, which also bounds a long word
  // sent by a peer.
  const std::string word(text.substr(0, std::min<std::size_t>(text.find(' '), 24)));
  netWarnLimited(word + ":" + std::string(why), "NETWARN: dropped " + word + ": " + std::string(why));
}

bool netRoomForPeerPickup(std::string_view word) {
  // Without a world there is nothing to count, so the answer is yes.
  if (!netWorld || netWorld->peerPickupCount() < kNetPeerPickupLimit) return true;
  const std::string w(word);
  netWarnLimited(w + ":peer pickups", "NETWARN: dropped " + w + ": the peer's pickups in the world reach " +
                                          std::to_string(kNetPeerPickupLimit));
  return false;
}

// For "so 4 7 ab cd" and 2 fields the loop passes three blanks, one for the word and two for the
// fields, and returns "ab cd". The result points into the caller's text.
std::string_view netExactRest(std::string_view line, int fields) {
  // As the dispatcher's buffer holds it: cut to its size and at a zero byte.
  line = line.substr(0, NetCommandLine::kBufferBytes - 1);
  line = line.substr(0, line.find('\0'));
  std::size_t at = line.find_first_not_of(' ');
  if (at == std::string_view::npos) return {};
  // The command word, then each field, ends at its blank.
  for (int i = 0; i <= fields; ++i) {
    const std::size_t blank = line.find(' ', at);
    if (blank == std::string_view::npos) return {};
    at = blank + 1;
  }
  return line.substr(at);
}

void registerNetCommandHandlers() {
  registerPlayerCommands();
  registerShotCommands();
  registerItemCommands();
  registerLevelCommands();
  registerHubCommands();
  registerStateCommands();
  registerProgressCommands();
  registerEffectCommands();
  registerResyncCommands();
  registerSessionCommands();
  // The handlers reach the session through these.
  netPeerHooks.takeKeptPeer = [](int base) { return netSession.takeKeptPeer(base); };
  netPeerHooks.addPendingItemSync = [](int number, int item) { netSession.addPendingItemSync(number, item); };
  netPeerHooks.ackItemSync = [](int number, int kind) { netSession.ackItemSync(number, kind); };
  netPeerHooks.sendLevelSkeleton = [] { netSession.sendLevelSkeleton(netSession.lastSkeleton); };
}
