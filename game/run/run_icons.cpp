// The run's icon textures.
#include "game/run/run_icons.h"

#include <cstddef>
#include <string>

#include "game/render/render_helpers.h"
#include "game/render/ui_element.h"
#include "game/run/item_data.h"
#include "game/run/item_kinds.h"
#include "game/run/item_pool.h"
#include "game/run/run_rules.h"

void loadItemIconAtlas() {
  for (std::size_t i = 0; i < itemRingContainers.size(); ++i)
    loadTexture(itemRingContainers[i], kItemRingContainers[i]);
  // Sizes the list before the loop, which loads into slots by item id; it also drops the textures
  // of an earlier load.
  uiTextures.itemIcons.assign(kItemIdCount, nullptr);
  for (std::size_t id = 0; id < itemIconNames.size(); ++id)
    if (!itemIconNames[id].empty()) loadTexture(uiTextures.itemIcons[id], itemIconNames[id]);
  // Foe numbers start at 1, so entry 0 is left alone.
  for (std::size_t foe = 1; foe < uiTextures.foeIcons.size(); ++foe)
    loadTexture(uiTextures.foeIcons[foe], foeIconPath(static_cast<int>(foe)));
}

void loadMemoryIndexIcons() {
  static bool loaded = false;
  if (loaded) return;
  // Set before the loading, so a missing file is not tried again on a later call.
  loaded = true;
  for (std::size_t slot = 0; slot < uiTextures.memoryIcons.size(); ++slot)
    loadTexture(uiTextures.memoryIcons[slot], memoryIconPath(static_cast<int>(slot)));
  // Copies the shared pointers, so both arrays show the same textures; it has to follow the loop
  // that fills them.
  unlockIcons = uiTextures.memoryIcons;
}

void loadSkullIcons() {
  for (std::size_t i = 0; i < runMarks.skulls.size(); ++i)
    loadTexture(runMarks.skulls[i].icon, skullIconPath(static_cast<int>(i)));
}
