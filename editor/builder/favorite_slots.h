// Storing the favourite slots of the selected theme in "settings/Favorites.ini"
// (the reader is initFavorites), and the list of slots that can be used now.
// Every change of a slot: assign it, saveFavorite(slot), then
// calculateValidFavoriteIndexes().
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

// Writes the three keys of the slot (Cat<n>, ID<n>, Type<n>) in the selected
// theme's section; an empty slot writes empty texts and type -4.
void saveFavorite(double slot);
// validFavoriteIndexes anew: the filled slots whose asset is in the palette.
void calculateValidFavoriteIndexes();
// The empty slot [-4, -4, -4, 1].
gm::Value emptyFavoriteSlot();

// The picture that stands for an asset with a stored type: the variant's own
// icon when the record lists that type, else image `index` of the category's
// strip. False when there is nothing to draw (an asset the catalogue lacks).
bool favoriteIcon(double category, double index, double type, double& sprite, double& image);
// The type a choice of the slot may hand to placement: the stored type when
// the record lists it (or -1 when random is allowed), else -4, so that a
// hand-edited or outdated type never reads past the record's list.
double favoriteUsableType(double category, double index, double type);

}  // namespace morvick
