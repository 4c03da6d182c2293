#include "editor/builder/chunk_kind.h"

#include <string_view>

#include "editor/catalogue/themes.h"
#include "platform/gamemaker/value.h"

namespace morvick {
namespace {

// Themes compare as numbers; a selection outside the table is no kind.
bool themeIs(double theme, double wanted) { return gm::Value(theme) == gm::Value(wanted); }
bool phaseIs(double theme, double phase, std::string_view word) {
  const gm::Value* w = phaseWordAt(theme, phase);
  return w && w->isString() && w->asString() == word;
}

}  // namespace

bool getChunkUsesUpwardWind(double theme, double phase) {
  return phaseIs(theme, phase, "FREEFALL") && themeIs(theme, 3);
}

bool isZezeziduzFreefallChunk() {
  return themeIs(selectedTheme, 3) && phaseIs(selectedTheme, selectedPhase, "FREEFALL");
}

bool isRevurazaClimbChunk() {
  return themeIs(selectedTheme, 4) && (phaseIs(selectedTheme, selectedPhase, "ZIGZAGUP") ||
                                       phaseIs(selectedTheme, selectedPhase, "SPIRE"));
}

}  // namespace morvick
