// The rows of the six solid-tile tables, in the order each table makes its
// records: tests compare what a build stores with them.
#pragma once
#include <span>

#include "editor/catalogue/tables/record_table.h"

namespace morvick::tables {

std::span<const Record> zozazarOzerevTileRecords();
std::span<const Record> vadudiviTileRecords();
std::span<const Record> vazazidorTileRecords();
std::span<const Record> zezeziduzTileRecords();
std::span<const Record> revurazaTileRecords();
std::span<const Record> rovarorevTileRecords();

}  // namespace morvick::tables
