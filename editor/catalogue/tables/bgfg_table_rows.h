// The rows of the full background and foreground tables, in the order each
// table makes its records: tests compare what a build stores with them.
#pragma once
#include <span>

#include "editor/catalogue/tables/record_table.h"

namespace morvick::tables {

std::span<const Record> zozazarOzerevRecords();
std::span<const Record> vadudiviRecords();
std::span<const Record> labRecords();
std::span<const Record> vazazidorRecords();
std::span<const Record> zezeziduzRecords();
std::span<const Record> revurazaRecords();
std::span<const Record> rovarorevRecords();

}  // namespace morvick::tables
