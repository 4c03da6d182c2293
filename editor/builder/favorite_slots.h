// Storing the favourite slots of the selected theme in "settings/Favorites.ini"
// (the reader is initFavorites), and the list of slots that can be used now.
// Every change of a slot: assign it, saveFavorite(slot), then
// calculateValidFavoriteIndexes().
#pragma once

#include <cstddef>

#include "platform/gamemaker/maths.h"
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
// Element i of a slot as a number; -4 (none) past its end or for a non-array.
inline double favoriteSlotValue(const gm::Value& slot, std::size_t i) {
  return slot.isArray() && i < slot.arrayLength() ? gm::real(slot.at(i)) : -4;
}

// Whether a slot's type shows as the chosen type: a palette favourite (-4), a
// random choice (-1) and the first variant (0) are one choice.
inline bool sameFavoriteChoice(double slotType, double chosenType) {
  const auto loose = [](double t) { return t == -4 || t == -1 || t == 0; };
  return gm::numbersEqual(slotType, chosenType) || (loose(slotType) && loose(chosenType));
}

// The type a click on the slot chooses: its stored type; for -4 the record's
// default when paletteDefault is set (the bar) and -4 otherwise (the row). A
// hand-edited or outdated type past the record's list chooses the record's
// default instead, so that nothing later reads past the list.
double favoriteChosenType(double category, double index, double type, bool paletteDefault);

}  // namespace morvick
