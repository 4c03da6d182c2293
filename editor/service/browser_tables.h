// The online browser's choices by index: the texts its dropdowns show and
// the values its list query carries. Row k of a choice's name table and of
// its value table is the same dropdown entry.
#pragma once

namespace morvick {

struct BrowserLookupTables {
  // Maps from index to the shown text, in the language of the last build.
  double chunkFilterTypeNames = -4, chunkFilterStatusNames = -4, chunkFilterThemeNames = -4,
         chunkFilterDifficultyNames = -4, chunkSortingNames = -4;
  // Maps from index to the query's value; undefined leaves the filter out.
  // Sorting gives [sort key, direction].
  double chunkFilterStatusAPIValues = -4, chunkFilterThemeAPIValues = -4, chunkFilterDifficultyAPIValues = -4,
         chunkSortingAPIValues = -4;

  // Builds all nine anew (the old ones must have been freed): the texts from
  // the translation table, the theme values from themeID as it is now.
  void initMenuLookupTables();
  // Destroys the nine; the handles are kept.
  void freeMenuLookupTables();
};

}  // namespace morvick
