// What the four kind builders share.
#pragma once
#include <initializer_list>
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

// One palette per theme slot (ten), each the given indexes.
gm::Value samePaletteForEveryTheme(std::initializer_list<double> indexes);

// The shared end of a kind builder: the selection of category c is element 0
// of the selected theme's palette; the records go into a new category map by
// index and their IDs into a new ID map (the first record of an ID keeps it).
void finishKind(int category, const gm::Value& palettes, gm::Value& records, std::vector<double> made,
                double& idMap);

}  // namespace morvick::tables
