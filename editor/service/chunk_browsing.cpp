/*
 * Turns the browser's choices into a chunk list query and works out where an arrow key moves the
 * focus. The query part reads indices from the state, looks them up in the tables and leaves a
 * field undefined where nothing is found. The focus part is pure arithmetic on the values passed
 * in, and cards it enters go through fitTarget.
 */
#include "editor/service/chunk_browsing.h"

#include "editor/catalogue/themes.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

namespace {

using gm::Value;

// A handle without a map, such as the initial -4, gives undefined, so tables not yet built leave
// the filters out.
Value lookUp(double table, double index) {
  if (!gm::mapFromHandle(table)) return {};
  return gm::ds_map_find_value(table, index);
}

// Written as !(index >= 0) so that NaN is refused too; index < 0 would let it through.
Value elementOr(const Value& array, double index) {
  if (!array.isArray() || !(index >= 0) || index >= static_cast<double>(array.arrayLength())) return {};
  return array.at(index);
}

}  // namespace

ChunkListQuery chunkListQuery(const ChunkBrowsingState& s, const BrowserLookupTables& tables) {
  ChunkListQuery q;
  const Value sort = lookUp(tables.chunkSortingAPIValues, s.chunkSortingMethod);
  q.orderby = elementOr(sort, 0);
  q.orderdir = elementOr(sort, 1);
  q.page = s.chunkBrowsingPage + 1;
  q.size = kChunkListPageSize;
  q.theme = lookUp(tables.chunkFilterThemeAPIValues, s.chunkFilterTheme);
  // Theme and phase count from 1, with 0 for "all": theme 2 and phase 3 read phaseIDs[1][2]. A
  // phase without a chosen theme is ignored.
  if (Value(s.chunkFilterTheme) != Value(0) && Value(s.chunkFilterPhase) != Value(0))
    q.phase = elementOr(elementOr(themeCatalogue.phaseIDs, s.chunkFilterTheme - 1), s.chunkFilterPhase - 1);
  q.difficulty = lookUp(tables.chunkFilterDifficultyAPIValues, s.chunkFilterDifficulty);
  q.verified = lookUp(tables.chunkFilterStatusAPIValues, s.chunkFilterStatus);
  // Without an account the show filter has no entry for the user's own
  // chunks, so a named author's come at index 1.
  const Value type(s.chunkFilterType);
  const double userIndex = editorSettings.playingWithoutAccount ? 1 : 2;
  if (!editorSettings.playingWithoutAccount && type == Value(1)) {
    q.username = localProfile.profileName;
    q.search = s.chunkBrowsingSearchTerm;
  } else if (type == Value(userIndex)) {
    // A named author's query carries no search term, while the user's own carries both name and
    // term.
    q.username = s.chunkBrowsingUsername;
  } else {
    q.search = s.chunkBrowsingSearchTerm;
  }
  return q;
}

namespace {

// Moves a target card that lies past the end of the list back onto one that
// exists: up a row at a time, and within the first visible row to its second
// card (its first for right, or when only one is left).
double fitTarget(double target, double first, double listSize, BrowserArrow key) {
  // With 2 cards from first 0, a target of 8 goes to 5, then 2, then 1. An empty list skips the
  // loop and keeps the target.
  const double remaining = listSize - first;
  while (remaining > 0 && target - first >= remaining) {
    if (target - first < 3)
      target = key == BrowserArrow::right ? first : (remaining > 1 ? first + 1 : first);
    else
      target -= 3;
  }
  return target;
}

}  // namespace

BrowserFocus browserArrowMove(BrowserArrow key, double selection, double levelListOffset, double listSize,
                              double levelListKeyboardOption, bool hasIDButton, bool phaseActive) {
  namespace f = browser_focus;
  // The offset counts rows of three cards, so offset 2 makes card 6 the first visible one.
  const double first = levelListOffset * 3;
  const Value sel(selection);
  // One extra step past a skipped control is enough: 4 and 8 are neither neighbours nor ends of
  // the column.
  const auto skipped = [&](double s) {
    return (Value(s) == Value(f::idButton) && !hasIDButton) || (Value(s) == Value(f::phase) && !phaseActive);
  };
  switch (key) {
    case BrowserArrow::up:
    case BrowserArrow::down: {
      const bool up = key == BrowserArrow::up;
      if (sel == Value(f::sort)) return {f::grid, fitTarget(first + (up ? 8 : 2), first, listSize, key)};
      double s = selection + (up ? -1 : 1);
      if (up && s < f::show)
        s = f::difficulty;
      else if (!up && s > f::difficulty)
        s = f::show;
      else if (skipped(s))
        s += up ? -1 : 1;
      return {s, levelListKeyboardOption};
    }
    case BrowserArrow::left:
    case BrowserArrow::right: {
      if (sel == Value(f::sort)) return {f::show, levelListKeyboardOption};
      if (sel == Value(f::show)) return {f::sort, levelListKeyboardOption};
      // Right enters at the first column and left at the third; the control then adds its row, so
      // left from theme aims at first + 5.
      double target = first + (key == BrowserArrow::right ? 0 : 2);
      if (sel == Value(f::difficulty))
        target += 6;
      else if (selection >= f::status)
        target += 3;
      return {f::grid, fitTarget(target, first, listSize, key)};
    }
  }
  return {selection, levelListKeyboardOption};
}

}  // namespace morvick
