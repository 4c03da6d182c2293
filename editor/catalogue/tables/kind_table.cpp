/*
 * Holds the steps that the category builders share: making records and palettes, choosing the
 * first entry, and filling the two lookup maps. A builder either calls finishKind with all its
 * records, or runs selectFirstEntry, newCategoryMap and fillCategoryMaps itself and stores its
 * records in between. Results go into assetCatalogue and the references passed in, and the
 * selected theme is read from themeCatalogue.
 */
#include "editor/catalogue/tables/kind_table.h"

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/system.h"

namespace morvick::tables {

// Returns the handle of a new map with the ten common keys, followed by the record's own.
double makeRecord(const char* id, const std::string& name, const std::string& description, double sprite,
                  double maskWidth, double maskHeight, double maskOriginXOffset, double maskOriginYOffset,
                  double depth, Pairs extra) {
  std::vector<gm::Value> pairs = {pair("id", id),
                                  pair("name", name),
                                  pair("description", description),
                                  pair("sprite", sprite),
                                  pair("imgIndex", 0),
                                  pair("maskWidth", maskWidth),
                                  pair("maskHeight", maskHeight),
                                  pair("maskOriginXOffset", maskOriginXOffset),
                                  pair("maskOriginYOffset", maskOriginYOffset),
                                  pair("depth", depth)};
  pairs.insert(pairs.end(), extra.begin(), extra.end());
  return dsMapCreateKeys(pairs);
}

// Stores the entries as 64-bit integers, unlike samePaletteForEveryTheme, which stores reals.
gm::Value palette(std::span<const std::int64_t> indexes) {
  std::vector<gm::Value> entries;
  entries.reserve(indexes.size());
  for (std::int64_t i : indexes) entries.push_back(gm::Value::int64(i));
  return gm::Value::array(std::move(entries));
}

gm::Value samePaletteForEveryTheme(std::initializer_list<double> indexes) {
  std::vector<gm::Value> palette(indexes.begin(), indexes.end());
  std::vector<gm::Value> themes;
  // Each of the ten themes gets an array built from its own copy of the list.
  for (int t = 0; t < 10; ++t) themes.push_back(gm::Value::array(palette));
  return gm::Value::array(std::move(themes));
}

// Reads the selected theme, which has to be set beforehand. An empty palette selects gm::noone.
void selectFirstEntry(int category, const gm::Value& palettes) {
  const gm::Value palette = themePalette(palettes, themeCatalogue.selectedTheme);
  assetCatalogue.categorySelection.setAt(static_cast<std::size_t>(category), palette.arrayLength() > 0
                                                                                 ? palette.at(std::size_t{0})
                                                                                 : gm::Value(gm::noone));
}

// Separate from the filling, so that a builder can create its records after this map exists.
void newCategoryMap(int category) {
  assetCatalogue.assetProperties.setAt(static_cast<std::size_t>(category), gm::ds_map_create());
}

// Needs the map from newCategoryMap and a stored record at each index from 0 to count - 1.
void fillCategoryMaps(int category, const gm::Value& records, double count, double& idMap, SharedID keeps) {
  const double map = assetCatalogue.assetProperties.at(static_cast<std::size_t>(category)).asReal();
  for (double i = 0; i < count; ++i) gm::ds_map_set(map, i, records.at(i));
  idMap = gm::ds_map_create();
  for (double i = 0; i < count; ++i) {
    const gm::Value id = gm::ds_map_find_value(records.at(i).asReal(), "id");
    // Matters only when records share an ID. If 3 and 5 did, set would overwrite and leave 5,
    // while add keeps the 3 already there.
    if (keeps == SharedID::Last) {
      gm::ds_map_set(idMap, id, i);
    } else {
      gm::ds_map_add(idMap, id, i);
    }
  }
}

void registerKind(int category, const gm::Value& records, double count, double& idMap) {
  newCategoryMap(category);
  fillCategoryMaps(category, records, count, idMap);
}

// Positions in made become the indexes, and its size becomes the count.
void finishKind(int category, const gm::Value& palettes, gm::Value& records, std::vector<double> made,
                double& idMap) {
  selectFirstEntry(category, palettes);
  for (std::size_t i = 0; i < made.size(); ++i) records.setAt(i, made[i]);
  registerKind(category, records, static_cast<double>(made.size()), idMap);
}

// Wraps a plain function as a callable value that ignores its arguments and returns undefined.
gm::Value scriptValue(void (*operation)()) {
  return gm::method(gm::Value(), [operation](gm::Value&, std::span<gm::Value>) {
    operation();
    return gm::Value();
  });
}

}  // namespace morvick::tables
