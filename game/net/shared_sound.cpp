/*
 * Queues a sound locally, with its position if it has one, and if asked also queues it as an "so"
 * line while a host or client.
 */
#include <cstdio>

#include "game/core/sound_system.h"
#include "game/net/net_session.h"

void queueSharedSound(const SoundRequest& request, bool send) {
  if (request.positional) {
    queueSoundAt(request.index, request.x, request.y);
  } else {
    queueSound(request.index);
  }
  if (!send || !(netSession.isHost() || netSession.isClient())) return;
  char line[96];
  std::snprintf(line, sizeof line, "so %d %d %4.4f %4.4f", request.index, request.positional ? 1 : 0,
                request.x, request.y);
  netSession.queueMessage(line);
}
