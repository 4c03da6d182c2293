#include "editor/builder/chunk_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/catalogue/themes.h"
#include "editor/common/settings_values.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

TEST(ChunkKind, FreefallAndClimbOverEveryThemeAndPhase) {
  strings = gm::ds_map_create();
  advancedMode = 1;
  initThemes();
  for (int t = 0; t < themeCount; ++t) {
    const gm::Value& list = phaseIDs.at(static_cast<std::size_t>(t));
    for (std::size_t p = 0; p < list.arrayLength(); ++p) {
      const std::string word = list.at(p).asString();
      SCOPED_TRACE(std::to_string(t) + " " + word);
      selectedTheme = t;
      selectedPhase = static_cast<double>(p);
      const bool freefall = t == 3 && word == "FREEFALL";
      EXPECT_EQ(isZezeziduzFreefallChunk(), freefall);
      EXPECT_EQ(getChunkUsesUpwardWind(t, static_cast<double>(p)), freefall);
      EXPECT_EQ(isRevurazaClimbChunk(), t == 4 && (word == "ZIGZAGUP" || word == "SPIRE"));
    }
  }
  // Themes compare as numbers; a selection outside the table is no kind.
  selectedTheme = 3.000001;
  selectedPhase = 2;
  EXPECT_TRUE(isZezeziduzFreefallChunk());
  selectedPhase = 40;
  EXPECT_FALSE(isZezeziduzFreefallChunk());
  EXPECT_FALSE(getChunkUsesUpwardWind(-1, 0));
  advancedMode = 0;
  gm::ds_map_destroy(strings);
}

}  // namespace
}  // namespace morvick
