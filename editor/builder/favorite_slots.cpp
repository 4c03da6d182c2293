/*
 * Writes favourite slots to the settings file, rebuilds the list of usable ones and works out what
 * a slot shows and chooses. A slot is an array of category, index, type and a flag for being in
 * the theme's palette. Saving takes only a slot number and reads the entry from favoriteSlots, so
 * it stores whatever stands there at that moment. The icon and type lookups check the stored type
 * against the record's list before indexing it.
 */
#include "editor/builder/favorite_slots.h"

#include "editor/builder/palette_asset.h"

#include <cmath>
#include <string>

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/favorites.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/maths.h"

namespace morvick {
namespace {

// Marks an absent category, index or type; -1 differs, being an index the catalogue lacks or a
// random type.
constexpr double kNone = -4;

std::string themeSection() {
  const bool known = themeCatalogue.themeID.isArray() && themeCatalogue.selectedTheme >= 0 &&
                     themeCatalogue.selectedTheme < static_cast<double>(themeCatalogue.themeID.arrayLength());
  return known ? gm::string(themeCatalogue.themeID.at(themeCatalogue.selectedTheme)) : std::string();
}

// The record's "type" list when it has one, else undefined.
gm::Value typeList(double record) {
  if (!gm::ds_map_exists(record, "type")) return {};
  gm::Value list = gm::ds_map_find_value(record, "type");
  return list.isArray() ? list : gm::Value();
}

}  // namespace

gm::Value emptyFavoriteSlot() { return gm::Value::array({kNone, kNone, kNone, 1}); }

void saveFavorite(double slot) {
  // Rounded first, so that the range check, the entry and the key names use one number; outside
  // the range the file is not opened.
  const double n = gm::round(slot);
  if (!favoriteSlots.favorites.isArray() || n < 0 ||
      n >= static_cast<double>(favoriteSlots.favorites.arrayLength()))
    return;
  const gm::Value& entry = favoriteSlots.favorites.at(n);
  const double category = favoriteSlotValue(entry, 0), index = favoriteSlotValue(entry, 1),
               type = favoriteSlotValue(entry, 2);
  std::string letter, id;
  // Only a filled slot has a record to ask; for an empty one the blank texts overwrite what the
  // file held.
  if (category != kNone && index != kNone) {
    const double record = getAssetPropertiesMap(category, index);
    letter = gm::string(getCategoryString(category, record));
    id = gm::string(gm::ds_map_find_value(record, "id"));
  }
  const std::string number = std::to_string(static_cast<int>(n));
  const std::string section = themeSection();
  gm::ini_open("settings/Favorites.ini");
  gm::ini_write_string(section, "Cat" + number, letter);
  gm::ini_write_string(section, "ID" + number, id);
  gm::ini_write_string(section, "Type" + number, std::to_string(static_cast<long long>(gm::round(type))));
  gm::ini_close();
}

void calculateValidFavoriteIndexes() {
  // Slot numbers come out ascending, and the bar keeps this order: with slots 2 and 5 usable, 5
  // stands in its second place.
  gm::Value valid = gm::Value::array();
  const std::size_t count = favoriteSlots.favorites.isArray() ? favoriteSlots.favorites.arrayLength() : 0;
  for (std::size_t n = 0; n < count; ++n) {
    // The empty slot carries a true flag as well, so the flag alone does not tell a usable slot.
    const gm::Value& slot = favoriteSlots.favorites.at(n);
    // An asset the catalogue lacks (-1) is never usable, whatever the flag says.
    if (favoriteSlotValue(slot, 0) != kNone && favoriteSlotValue(slot, 1) != kNone &&
        favoriteSlotValue(slot, 1) >= 0 && slot.isArray() && slot.arrayLength() > 3 &&
        slot.at(std::size_t{3}).truthy())
      valid.push(static_cast<double>(n));
  }
  favoriteSlots.validFavoriteIndexes = valid;
}

bool favoriteIcon(double category, double index, double type, double& sprite, double& image) {
  if (index < 0) return false;
  if (type != kNone) {
    const gm::Value list = typeList(getAssetPropertiesMap(category, index));
    // A type the list does not hold falls back to the category's icon.
    if (list.isArray() && type >= 0 && type < static_cast<double>(list.arrayLength())) {
      const gm::Value& entry = list.at(type);
      // Sprite and frame are elements 1 and 2, so a shorter entry also ends at the category's
      // icon.
      if (entry.isArray() && entry.arrayLength() >= 3) {
        sprite = std::trunc(gm::real(entry.at(std::size_t{1})));
        image = std::trunc(gm::real(entry.at(std::size_t{2})));
        return true;
      }
    }
  }
  sprite = getCategoryIconsSprite(category);
  image = index;
  return sprite != kNone;
}

double favoriteChosenType(double category, double index, double type, bool paletteDefault) {
  const double record = getAssetPropertiesMap(category, index);
  if (type == kNone) return paletteDefault ? recordDefaultType(record) : kNone;
  // Random stays as stored, without asking the record.
  if (type == -1) return -1;
  const gm::Value list = typeList(record);
  // With a list of three, 2 passes, while 3 and 1.5 take the record's default.
  const bool listed = list.isArray() && type >= 0 && type < static_cast<double>(list.arrayLength()) &&
                      type == gm::round(type);
  return listed ? type : recordDefaultType(record);
}

}  // namespace morvick
