// Level objects: the first four until the full tables come.
#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/tables/kind_table.h"
#include "editor/text/translations.h"

namespace morvick {

// Fills the catalogue's level-object kind with four records. It sets the count and one palette
// shared by every theme, then hands the palette, the records and both maps to finishKind in one
// call. Texts are looked up while it runs, so the translations have to be loaded first.
void initCategoryLevelObjects() {
  using namespace tables;
  using gm::Value;
  // The count, the palette numbers 0 to 3 and the four records below must be changed together.
  levelObjectCount = 4;
  themeLevelObjects = samePaletteForEveryTheme({0, 1, 2, 3});
  // One key yields two texts: "objectBelt" also looks up "objectBeltDesc", so a new object needs
  // both entries.
  const auto object = [](const char* id, const char* key, double sprite, double w, double h, Pairs extra) {
    return makeRecord(id, getTranslation(key), getTranslation(std::string(key) + "Desc"), sprite, w, h, 0,
                      -16, 10, extra);
  };
  // The frame goes in twice: gate("bossDefGate", 1) gives the translated name, 703, 1, 706, 1.
  const auto gate = [](const char* key, double frame) {
    return Value::array({getTranslation(key), 703, frame, 706, frame});
  };
  finishKind(
      3, themeLevelObjects, levelObjectPropertiesMap,
      {
          object("BELT", "objectBelt", 615, 2, 1,
                 {pair("collisionType", "s"), pair("horDirection", 0), pair("horDirectionAllowRandom", 1),
                  pair("speed", 5), pair("speedValues", Value::array({3, 5, 9, 1, 12})),
                  pair("stretchableHor", 1), pair("stretchableHorValues", Value::array({1, 2, 4, 6})),
                  pair("allowBrush", 1)}),
          object("WALLLASERVER", "objectWallLaserVer", 713, 1, 1,
                 {pair("verDirection", 1), pair("verDirectionAllowRandom", 0),
                  pair("duration", Value::array({500, 1000, 1500, 2000})), pair("durationDefault", 1000)}),
          object("BOSSGATE", "objectBossGate", 706, 2, 4,
                 {pair("type", Value::array({gate("bossGate", 0), gate("bossDefGate", 1),
                                             gate("miniBossGate", 2), gate("miniBossDefGate", 3)}))}),
          object("ARROWPLAT", "objectArrowPlat", 724, 2, 1,
                 {pair("collisionType", "s"), pair("fourDirections", 90), pair("fourDirectionsUseSprites", 1),
                  pair("anchorPointType", 3)}),
      },
      levelObjectIDMap);
}

}  // namespace morvick
