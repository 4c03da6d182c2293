/*
 * Tells the kind of a chunk by looking up the word at a theme and phase index and matching it
 * against fixed words, often together with one theme number. The selection is read from
 * themeCatalogue at each call and nothing is kept, so an answer holds only until the selection
 * changes.
 */
#include "editor/builder/chunk_kind.h"

#include <initializer_list>
#include <string_view>

#include "editor/catalogue/themes.h"
#include "platform/gamemaker/value.h"

namespace morvick {
namespace {

// Themes compare as numbers; a selection outside the table is no kind.
bool themeIs(double theme, double wanted) { return gm::Value(theme) == gm::Value(wanted); }
bool phaseIs(double theme, double phase, std::initializer_list<std::string_view> words) {
  const gm::Value* w = phaseWordAt(theme, phase);
  // A null entry must end here, before the word is read; that is how an index outside the table
  // becomes no kind.
  if (!w || !w->isString()) return false;
  for (std::string_view word : words)
    if (w->asString() == word) return true;
  return false;
}
bool selected(double theme, std::initializer_list<std::string_view> words) {
  return themeIs(themeCatalogue.selectedTheme, theme) &&
         phaseIs(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase, words);
}

}  // namespace

// Judges the pair passed in, not the selected one, so the answer does not depend on the current
// selection.
bool getChunkUsesUpwardWind(double theme, double phase) {
  return phaseIs(theme, phase, {"FREEFALL"}) && themeIs(theme, 3);
}

bool isZezeziduzFreefallChunk() { return selected(3, {"FREEFALL"}); }
bool isVerticalDownChunk() { return isZezeziduzFreefallChunk(); }
bool isRevurazaClimbChunk() { return selected(4, {"ZIGZAGUP", "SPIRE"}); }
bool isVerticalUpChunk() { return isRevurazaClimbChunk(); }
bool isVazazidorTowerChunk() { return selected(2, {"CLOCK_TOWER_LEFT", "CLOCK_TOWER_RIGHT"}); }
bool isVazazidorTowerLeftChunk() { return selected(2, {"CLOCK_TOWER_LEFT"}); }
bool isVazazidorTowerRightChunk() { return selected(2, {"CLOCK_TOWER_RIGHT"}); }
bool isVazazidorFoyerChunk() { return selected(2, {"FOYER"}); }
bool getChunkHasCustomPhase() {
  return phaseIs(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase, {"", "BOSS", "MINIBOSS"});
}

}  // namespace morvick
