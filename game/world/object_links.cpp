#include "game/world/object_links.h"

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
