// What the four kind builders share.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/gamemaker/value.h"

namespace morvick::tables {

using Pairs = std::initializer_list<gm::Value>;
inline gm::Value pair(const char* key, gm::Value value) { return gm::Value::array({key, std::move(value)}); }
inline gm::Value ref(double category, double index) { return gm::Value::array({category, index}); }

// A new record with the ten keys of every record and the extra pairs.
double makeRecord(const char* id, const std::string& name, const std::string& description, double sprite,
                  double maskWidth, double maskHeight, double maskOriginXOffset, double maskOriginYOffset,
                  double depth, Pairs extra = {});

// A palette: the record indexes as integers, in the given order.
gm::Value palette(std::span<const std::int64_t> indexes);
inline gm::Value palette(std::initializer_list<std::int64_t> indexes) {
  return palette(std::span(indexes.begin(), indexes.size()));
}

// One palette per theme slot (ten), each the given indexes.
gm::Value samePaletteForEveryTheme(std::initializer_list<double> indexes);

// The selection of category c: element 0 of the selected theme's palette, or
// -4 when that theme has no palette or an empty one (a chunk may name a theme
// that the table does not offer; nothing then reads past the palettes).
void selectFirstEntry(int category, const gm::Value& palettes);
// A new empty category map for the kind, made before its tables run.
void newCategoryMap(int category);
// Which record an ID that two records share stays with in the ID map.
enum class SharedID { First, Last };
// Records 0 to count-1 of the kind's array go into its category map by index
// and their IDs into a new ID map.
void fillCategoryMaps(int category, const gm::Value& records, double count, double& idMap,
                      SharedID keeps = SharedID::First);
// Both of the above at once, for a kind whose records are already made.
void registerKind(int category, const gm::Value& records, double count, double& idMap);
// A function value bound to the global scope that runs the operation: what
// the global of an operation's own name holds from start-up on.
gm::Value scriptValue(void (*operation)());

// The shared end of a kind builder whose records are made in one list: the
// selection, the records stored from index 0, and their registration.
void finishKind(int category, const gm::Value& palettes, gm::Value& records, std::vector<double> made,
                double& idMap);

}  // namespace morvick::tables
