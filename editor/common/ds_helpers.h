// Small helpers over the runtime's containers that the whole editor uses.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/gamemaker/value.h"

namespace morvick {

// Destroyers that never fail: a handle that names no live container of the
// kind, or is no number at all, is passed over silently.
void dsStackDestroySafe(const gm::Value& stack);
void dsMapDestroySafe(const gm::Value& map);
void dsListDestroySafe(const gm::Value& list);
void dsGridDestroySafe(const gm::Value& grid);
void fileDeleteSafe(const gm::Value& path);
// Writes text as the whole content of path with the runtime's text writer
// (a line feed becomes CR LF); false when the file cannot be opened.
bool writeTextFile(const std::string& path, std::string_view text);

// A new map from [key, value] pairs; a repeated key keeps its first value.
double dsMapCreateKeys(std::span<const gm::Value> pairs);
inline double dsMapCreateKeys(std::initializer_list<gm::Value> pairs) {
  return dsMapCreateKeys(std::span<const gm::Value>(pairs.begin(), pairs.size()));
}
// A new list holding the values in order, one element each.
double dsListCreateValues(std::span<const gm::Value> values);
inline double dsListCreateValues(std::initializer_list<gm::Value> values) {
  return dsListCreateValues(std::span<const gm::Value>(values.begin(), values.size()));
}
gm::Value createArrayFromDsList(double list);
// Anything but an array gives an empty list.
double createDsListFromArray(const gm::Value& array);
// Whether the grid (a live grid's handle) has the cell: 0 <= column < width
// and 0 <= row < height.
bool dsGridHasCell(double grid, double column, double row);

}  // namespace morvick
