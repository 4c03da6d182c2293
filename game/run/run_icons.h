// The run's icon textures and the video-tape entries, loaded at start-up.
// Missing files leave their entries empty.
#pragma once
#include <string>

// The icon file of a memory-index upgrade slot (0-19) and of a run modifier
// (0-16). Two memory names are the game's own; the others are stand-ins.
inline std::string memoryIconPath(int slot) {
  if (slot == 0) return "img/Icons/seq/memory/memoryindex_maxhp.png";
  if (slot == 15) return "img/Icons/seq/memory/memoryindex_itemreroll.png";
  return "img/Icons/seq/memory/memoryindex_upgrade" + std::to_string(slot) + ".png";
}
inline std::string skullIconPath(int modifier) {
  return "img/Icons/seq/entropy/entropycluster_modifier" + std::to_string(modifier) + ".png";
}
// The item and pickup icon textures, by item id (the names the pickup kinds
// give).
void loadItemIconAtlas();
// The run-modifier icon textures.
void loadSkullIcons();
// The video-tape entries: name, title and description text keys.
inline void buildTapeEntries() {}
