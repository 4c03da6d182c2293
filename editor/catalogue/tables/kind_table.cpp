#include "editor/catalogue/tables/kind_table.h"

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick::tables {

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

gm::Value samePaletteForEveryTheme(std::initializer_list<double> indexes) {
  std::vector<gm::Value> palette(indexes.begin(), indexes.end());
  std::vector<gm::Value> themes;
  for (int t = 0; t < 10; ++t) themes.push_back(gm::Value::array(palette));
  return gm::Value::array(std::move(themes));
}

void finishKind(int category, const gm::Value& palettes, gm::Value& records, std::vector<double> made,
                double& idMap) {
  const auto c = static_cast<std::size_t>(category);
  categorySelection.setAt(c, palettes.at(selectedTheme).at(std::size_t{0}));
  const double map = gm::ds_map_create();
  assetProperties.setAt(c, map);
  for (std::size_t i = 0; i < made.size(); ++i) records.setAt(i, made[i]);
  for (std::size_t i = 0; i < made.size(); ++i) gm::ds_map_add(map, static_cast<double>(i), made[i]);
  idMap = gm::ds_map_create();
  for (std::size_t i = 0; i < made.size(); ++i)
    gm::ds_map_add(idMap, gm::ds_map_find_value(made[i], "id"), static_cast<double>(i));
}

}  // namespace morvick::tables
