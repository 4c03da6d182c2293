// The rows of the cave's table, in the order the table makes its records
// (the light strips' wall end after their ceiling end, the foreground crystal
// after both): tests compare what a build stores with them.
#pragma once
#include <span>

#include "editor/catalogue/tables/record_table.h"

namespace morvick::tables {

std::span<const Record> vadudiviRecords();

}  // namespace morvick::tables
