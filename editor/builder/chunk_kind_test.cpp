#include "editor/builder/chunk_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/catalogue/themes.h"
#include "editor/common/debug_print.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

// Every predicate over every theme and phase of the fullest lists (advanced
// and debug mode: bonus, boss, miniboss and the custom phase).
TEST(ChunkKind, EveryPredicateOverEveryThemeAndPhase) {
  textState.strings = gm::ds_map_create();
  editorSettings.advancedMode = 1;
  debug = true;
  initThemes();
  int bonus = 0, custom = 0;
  for (int t = 0; t < themeCatalogue.themeCount; ++t) {
    const gm::Value& list = themeCatalogue.phaseIDs.at(static_cast<std::size_t>(t));
    for (std::size_t p = 0; p < list.arrayLength(); ++p) {
      const std::string word = list.at(p).asString();
      SCOPED_TRACE(std::to_string(t) + " \"" + word + "\"");
      themeCatalogue.selectedTheme = t;
      themeCatalogue.selectedPhase = static_cast<double>(p);
      const bool freefall = t == 3 && word == "FREEFALL";
      const bool climb = t == 4 && (word == "ZIGZAGUP" || word == "SPIRE");
      const bool left = t == 2 && word == "CLOCK_TOWER_LEFT", right = t == 2 && word == "CLOCK_TOWER_RIGHT";
      EXPECT_EQ(isZezeziduzFreefallChunk(), freefall);
      EXPECT_EQ(isVerticalDownChunk(), freefall);
      EXPECT_EQ(getChunkUsesUpwardWind(t, static_cast<double>(p)), freefall);
      EXPECT_EQ(isRevurazaClimbChunk(), climb);
      EXPECT_EQ(isVerticalUpChunk(), climb);
      EXPECT_EQ(isVazazidorTowerLeftChunk(), left);
      EXPECT_EQ(isVazazidorTowerRightChunk(), right);
      EXPECT_EQ(isVazazidorTowerChunk(), left || right);
      EXPECT_FALSE(isVazazidorFoyerChunk());  // no list holds "FOYER"
      EXPECT_EQ(isBonusChunk(), word == "BONUS");
      EXPECT_EQ(getChunkHasCustomPhase(), word.empty() || word == "BOSS" || word == "MINIBOSS");
      bonus += isBonusChunk();
      custom += word.empty();
    }
  }
  EXPECT_EQ(bonus, 6);
  EXPECT_EQ(custom, 6);
  // The foyer, when a theme-2 list holds it; the same word elsewhere is no kind.
  themeCatalogue.phaseIDs.setAt(2, gm::Value::array({"FOYER"}));
  themeCatalogue.phaseIDs.setAt(0, gm::Value::array({"FOYER"}));
  themeCatalogue.selectedPhase = 0;
  themeCatalogue.selectedTheme = 2;
  EXPECT_TRUE(isVazazidorFoyerChunk());
  EXPECT_FALSE(isVazazidorTowerChunk());
  themeCatalogue.selectedTheme = 0;
  EXPECT_FALSE(isVazazidorFoyerChunk());
  // Themes compare as numbers; a selection outside the table is no kind.
  initThemes();
  themeCatalogue.selectedTheme = 3.000001;
  themeCatalogue.selectedPhase = 3;  // "FREEFALL" after the miniboss
  EXPECT_TRUE(isZezeziduzFreefallChunk());
  themeCatalogue.selectedPhase = 40;
  EXPECT_FALSE(isZezeziduzFreefallChunk());
  EXPECT_FALSE(isBonusChunk());
  EXPECT_FALSE(getChunkHasCustomPhase());
  EXPECT_FALSE(getChunkUsesUpwardWind(-1, 0));
  editorSettings.advancedMode = 0;
  debug = false;
  initThemes();
  gm::ds_map_destroy(textState.strings);
}

}  // namespace
}  // namespace morvick
