#include "editor/catalogue/themes.h"

#include <array>
#include <vector>

#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

void initProfileIcons() { profileIcons = gm::Value::array({0}); }

void initThemes() {
  themeCount = 6;
  themeID =
      gm::Value::array({"BURNING_TEMPLE", "VADUDIVI", "VAZAZIDOR", "ZEZEZIDUZ", "REVURAZA", "ROVAROREV"});
  std::vector<gm::Value> lists = {
      gm::Value::array({"OPEN", "CHASE", "TEMPLE"}),
      gm::Value::array({"MOUTH", "CRYSTAL_ZONE", "DEEPCAVE"}),
      gm::Value::array({"STAIRS", "PUZZLE", "CLOCK_TOWER_LEFT", "CLOCK_TOWER_RIGHT"}),
      gm::Value::array({"ROOFTOPS", "ASCENT", "FREEFALL", "OPEN"}),
      gm::Value::array({"LEFTRIGHTFLAT", "ZIGZAGUPDOWN", "ZIGZAGUP", "SPIRE"}),
      gm::Value::array({"ZIGZAG", "DPADS", "MAINFRAME"}),
  };
  while (lists.size() < 10) lists.push_back(gm::Value::array());
  phaseIDs = gm::Value::array(std::move(lists));
  // The names of the listed phases, in the language of the moment.
  static constexpr std::array<std::array<const char*, 4>, 6> kNameKeys = {{
      {"zozazarOzerevPhaseOpen", "zozazarOzerevPhaseChase", "zozazarOzerevPhaseTemple", nullptr},
      {"vadudiviPhaseMouth", "vadudiviPhaseCrystalZone", "vadudiviPhaseDeepcave", nullptr},
      {"vazazidorPhaseStairs", "vazazidorPhasePuzzle", "vazazidorPhaseClockTowerLeft",
       "vazazidorPhaseClockTowerRight"},
      {"zezeziduzPhaseRooftops", "zezeziduzPhaseAscent", "zezeziduzPhaseFreefall", "zezeziduzPhaseOpen"},
      {"revurazaPhaseLeftRightFlat", "revurazaPhaseZigZagUpDown", "revurazaPhaseZigZagUp",
       "revurazaPhaseSpire"},
      {"rovarorevPhaseZigZag", "rovarorevPhaseDPads", "rovarorevPhaseMainFrame", nullptr},
  }};
  if (phases.isArray()) {
    for (std::size_t t = 0; t < kNameKeys.size() && t < phases.arrayLength(); ++t) {
      const double map = phases.at(t).asReal();
      gm::ds_map_clear(map);
      const gm::Value& ids = phaseIDs.at(t);
      for (std::size_t j = 0; j < ids.arrayLength() && kNameKeys[t][j]; ++j)
        gm::ds_map_add(map, ids.at(j).asString(), getTranslation(kNameKeys[t][j]));
    }
  }
  selectedTheme = 0;
  selectedPhase = 0;
}

void initLevelName() {
  levelName.clear();
  customPhaseName.clear();
  levelNameDisallowedCharacters = gm::Value::array();
}

void initChunkSize() {
  chunkWidth = 5;
  chunkHeight = 3;
}

void initDifficulty() { difficulty = 1; }

void initChunkAuthor() {
  chunkAuthorName.clear();
  chunkAuthorIcon = 0;
}

void initUsesUpwardWind() { chunkUsesUpwardWind = true; }

}  // namespace morvick
