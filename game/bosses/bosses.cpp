#include "game/bosses/bosses.h"

BossClock* BossClock::findMostRecent() {
  BossClock* best = nullptr;
  for (BossClock* b : instances)
    if (b && b->stamp > 10 && (!best || b->stamp > best->stamp)) best = b;
  return best;
}
