// Which side of a co-op session may send each command word. A line that
// arrives from a side its word never comes from is dropped where it
// arrives, before any handler sees it: a guest cannot make the host act on
// a line only the host sends.
#pragma once
#include <cstdint>
#include <string_view>

enum class NetLineSide {
  HostToClients,        // the host sends it; a client acts on it
  ClientToHost,         // a client sends it; the host acts on it and keeps it
  ClientToHostRelayed,  // a client sends it; the host acts on it and passes it on
  EitherWay,            // whichever machine did the thing sends it
};

// The side of `word`; EitherWay for a word that is no command word (the
// dispatcher drops those itself).
NetLineSide netLineSide(std::string_view word);

// Whether a line may reach this machine from its sender: `atHost` when
// this machine hosts the session, `fromHost` when the sender does. A line
// that may not is counted in one warning line, held back as the session's
// other warnings are.
bool netLineMayArrive(std::string_view line, bool atHost, bool fromHost);

// Whether a line that claims for a player ("qi") comes from the member that
// plays it: a guest may claim only in its own players' names, never in the
// host's or another guest's. The host holds every arriving line to it; a
// refused one is counted in one warning line, as above.
bool netLineSpeaksForSender(std::string_view line, std::uint64_t sender);
