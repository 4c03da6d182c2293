#include "game/core/game_globals.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"

namespace {

// Reads the waiting packets and, once the start delay has passed, runs
// their commands.
void receiveAndDispatch() {
  NetSession::receivePackets();
  if (NetSession::dispatchEnabled) handleNetCommands();
}

}  // namespace

void updateNetwork() {
  // Outside a level nothing holds the skeleton lines back.
  if (levelNumber == 0) NetSession::skeletonSendAllowed = true;

  if (!NetSession::dispatchDelayStarted) {
    NetSession::dispatchDelayStarted = true;
    NetSession::dispatchDelayStart = realClock;
  }
  NetSession::dispatchEnabled = realClock > NetSession::dispatchDelayStart + NetSession::startDelay;

  const bool flushDue = realClock >= netPump.lastFlushTime + 50;
  if (NetSession::isHost() && flushDue) {
    receiveAndDispatch();
    netPump.stateLineCounter += 1;
  }
  // The skeleton pieces stay in the side list for the level rebuild.
  if (NetSession::isClient() && flushDue) receiveAndDispatch();
  if (!flushDue) return;
  for (int kind : {2, 3, 1, 0}) NetSession::flushChannel(kind);
  netPump.lastFlushTime = realClock;
}
