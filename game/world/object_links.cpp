#include "game/world/object_links.h"

#include <cstdio>

#include "game/net/net_session.h"
#include "game/player/player.h"
#include "game/world/world_object.h"

void unlinkObject(sObj* object) {
  for (auto it = linkMap1.begin(); it != linkMap1.end();) {
    if (it->second == object) {
      if (it->first && it->first->followRef) it->first->followRef = nullptr;
      it = linkMap1.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = linkMap2.begin(); it != linkMap2.end();) {
    if (it->second == object) {
      if (it->first) it->first->heldRef = nullptr;
      it = linkMap2.erase(it);
    } else {
      ++it;
    }
  }
}

void unlinkHolder(sObj* object) { linkMap2.erase(object); }

void sendPlayerStatus() {
  if (players.empty() || !players.front()) return;
  const sPlayer& p = *players.front();
  char line[160];
  std::snprintf(line, sizeof line, "ccw %lld %d %d %d %d %lld %lld", static_cast<long long>(p.netId),
                p.weaponSlots[0], p.weaponSlots[1], p.weaponSlots[2], p.weaponSlots[3],
                static_cast<long long>(p.maxHp), static_cast<long long>(p.maxEnergy));
  NetSession::queueMessage(line);
}
