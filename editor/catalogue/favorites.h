// The fourteen favourite slots of the selected theme, read from
// "settings/Favorites.ini" (a section per theme word, keys Cat<n>, ID<n>,
// Type<n>). A slot is [category, index, type, in palette]; the empty slot
// is [-4, -4, -4, 1].
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

inline constexpr int kFavoriteSlots = 14;
struct FavoriteSlots {
  gm::Value favorites;             // the slots by number
  gm::Value validFavoriteIndexes;  // ascending numbers of the slots that hold an offered asset
};
inline FavoriteSlots favoriteSlots;

// Reads the selected theme's slots anew; writes nothing.
void initFavorites();

}  // namespace morvick
