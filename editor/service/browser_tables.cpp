/*
 * Fills nine GameMaker maps with dropdown texts and query values, and destroys them again. A list
 * in dropdown order becomes [index, value] pairs, which dsMapCreateKeys turns into a map whose
 * handle is stored in the struct. Texts are translated during the build, so a new language shows
 * up after a free and another init. Init overwrites the handles without destroying the old maps,
 * so the free has to come first.
 */
#include "editor/service/browser_tables.h"

#include <initializer_list>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/common/ds_helpers.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/value.h"

namespace morvick {

namespace {

using gm::Value;

double namesOf(std::initializer_list<const char*> keys) {
  std::vector<Value> pairs;
  double index = 0;
  for (const char* key : keys) pairs.push_back(Value::array({index++, getTranslation(key)}));
  return dsMapCreateKeys(pairs);
}

double valuesOf(const std::vector<Value>& values) {
  std::vector<Value> pairs;
  double index = 0;
  for (const Value& v : values) pairs.push_back(Value::array({index++, v}));
  return dsMapCreateKeys(pairs);
}

}  // namespace

void BrowserLookupTables::initMenuLookupTables() {
  chunkFilterTypeNames = namesOf({"browseChunksAllChunks", "browseChunksMyChunks", "browseChunksUserChunks"});
  chunkFilterStatusNames =
      namesOf({"menuSelectionAll", "browseChunksVerifiedOnly", "browseChunksUnverifiedOnly"});
  chunkFilterThemeNames = namesOf({"menuSelectionAll", "zozazarOzerevMenu", "vadudiviMenu", "vazazidorMenu",
                                   "zezeziduzMenu", "revurazaMenu", "rovarorevMenu"});
  chunkFilterDifficultyNames = namesOf({"menuSelectionAll", "chunkEasy", "chunkNormal", "chunkHard"});
  chunkSortingNames = namesOf({"chunkSortPopular_b", "chunkSortNewest", "chunkSortMostPlayed",
                               "chunkSortBestRating", "chunkSortWorstRating", "chunkSortRandom"});
  chunkFilterStatusAPIValues = valuesOf({Value(), Value("true"), Value("false")});
  // Row 0 stays undefined for the "all" entry, which shifts the catalogue by one: themeID[1] lands
  // at index 2, beside the third theme name. A themeID that is no array or too short gives
  // undefined rows, so the count still matches the seven names.
  std::vector<Value> themes{Value()};
  for (double k = 0; k < 6; ++k)
    themes.push_back(themeCatalogue.themeID.isArray() &&
                             k < static_cast<double>(themeCatalogue.themeID.arrayLength())
                         ? themeCatalogue.themeID.at(k)
                         : Value());
  chunkFilterThemeAPIValues = valuesOf(themes);
  chunkFilterDifficultyAPIValues = valuesOf({Value(), Value(0), Value(1), Value(2)});
  const auto order = [](const char* key, const char* direction) { return Value::array({key, direction}); };
  // Best and worst rating share the key score and differ in direction alone, at indices 3 and 4.
  chunkSortingAPIValues = valuesOf({order("hot", "desc"), order("date", "desc"), order("downloads", "desc"),
                                    order("score", "desc"), order("score", "asc"), order("random", "desc")});
}

void BrowserLookupTables::freeMenuLookupTables() {
  for (double map : {chunkFilterTypeNames, chunkFilterStatusNames, chunkFilterThemeNames,
                     chunkFilterDifficultyNames, chunkSortingNames, chunkFilterStatusAPIValues,
                     chunkFilterThemeAPIValues, chunkFilterDifficultyAPIValues, chunkSortingAPIValues})
    dsMapDestroySafe(map);
}

}  // namespace morvick
