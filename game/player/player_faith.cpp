// The faith value that a player's strikes on faith blocks carry.
#include "game/player/player_services.h"
#include "game/world/player.h"

void advanceFaithValue(sPlayer& p, double now, double revealMs) {
  const bool fresh = p.faithValue < 0 || now > p.faithTime + revealMs;
  p.faithValue = fresh ? 0 : (p.faithValue + 1) % 3;
  p.faithTime = now;
}
