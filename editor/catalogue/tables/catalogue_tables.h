// The builders of the four asset kinds and the catalogue build that runs
// them. Each builder sets its count, its palettes for the selected theme and
// phase, its category's selection, its category map, its records and its ID
// map; it destroys nothing.
#pragma once

namespace morvick {

void initCategoryTiles();
void initCategoryBGFGTiles();
void initCategoryEnemies();
void initCategoryLevelObjects();

// Rebuilds the whole catalogue: resets the category state, destroys the
// previous records, runs the four builders and loads the favourite slots.
void initCategories();
// What the chunk reader does with a file's theme and phase: takes them and
// rebuilds the catalogue when either differs from the current ones.
void initCategoriesForChunk(double theme, double phase);

}  // namespace morvick
