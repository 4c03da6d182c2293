// The run's icon textures and the video-tape entries, loaded at start-up.
// Missing files leave their entries empty.
#pragma once
#include <array>
#include <memory>
#include <string>

class Texture;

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
// The item ring's four icon containers.
inline std::array<std::shared_ptr<Texture>, 4> itemRingContainers;
// The memory index's picture of each unlock entry kind: the kinds are the
// upgrade numbers, so each shows its upgrade's icon.
inline std::array<std::shared_ptr<Texture>, 20> unlockIcons;

// The item and pickup icon textures, by item id (the names the pickup kinds
// give), the item ring's containers and the foe pictures.
void loadItemIconAtlas();
// The run-modifier icon textures.
void loadSkullIcons();
// The video-tape records from the tape list (name, title and description
// texts, scene, number).
void buildTapeEntries();
