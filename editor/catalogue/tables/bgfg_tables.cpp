/*
 * Fills consecutive slots of BGFGTilePropertiesMap from a given index with one-tile records, one
 * for each ID, which doubles as the name.
 */
#include "editor/catalogue/tables/bgfg_tables.h"

#include "editor/catalogue/tables/kind_table.h"

namespace morvick::tables {

void storePlaceholderRecords(std::size_t first, std::initializer_list<const char*> ids) {
  std::size_t index = first;
  for (const char* id : ids)
    BGFGTilePropertiesMap.setAt(index++, makeRecord(id, id, "N/A", 0, 1, 1, 0, -tileHeight, tileDepth - 1));
}

}  // namespace morvick::tables
