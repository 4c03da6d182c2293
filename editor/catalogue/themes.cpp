#include "editor/catalogue/themes.h"

namespace morvick {

void initProfileIcons() { profileIcons = gm::Value::array({0}); }

void initThemes() {
  themeCount = 6;
  themeID =
      gm::Value::array({"BURNING_TEMPLE", "VADUDIVI", "VAZAZIDOR", "ZEZEZIDUZ", "REVURAZA", "ROVAROREV"});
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
