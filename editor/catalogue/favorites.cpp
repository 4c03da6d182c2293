/*
 * Reads the selected theme's favourite slots from the settings file into favoriteSlots, turning
 * each saved letter and ID into a category and index. The theme has to be selected and the
 * catalogue built first, because each slot is checked against them.
 */
#include "editor/catalogue/favorites.h"

#include <string>

#include "editor/catalogue/asset_ids.h"
#include "editor/catalogue/category_letters.h"
#include "editor/catalogue/themes.h"
#include "platform/gamemaker/ini.h"
#include "platform/gamemaker/maths.h"

namespace morvick {

void initFavorites() {
  using gm::Value;
  favoriteSlots.favorites = Value::array(std::vector<Value>(kFavoriteSlots, Value(0)));
  favoriteSlots.validFavoriteIndexes = Value::array();
  const Value empty = Value::array({gm::noone, gm::noone, gm::noone, 1});
  gm::ini_open("settings/Favorites.ini");
  const std::string section = gm::string(
      themeCatalogue.themeID.isArray() && themeCatalogue.selectedTheme >= 0 &&
              themeCatalogue.selectedTheme < static_cast<double>(themeCatalogue.themeID.arrayLength())
          ? themeCatalogue.themeID.at(themeCatalogue.selectedTheme)
          : Value(""));
  for (int n = 0; n < kFavoriteSlots; ++n) {
    // Slot 3 reads the keys Cat3, ID3 and Type3; a missing Type3 gives -4.
    const std::string number = std::to_string(n);
    const std::string letter = gm::ini_read_string(section, "Cat" + number, "");
    const std::string id = gm::ini_read_string(section, "ID" + number, "");
    const double type = gm::round(gm::ini_read_real(section, "Type" + number, gm::noone));
    const Value category = parseLevelFileCategory(letter);
    // A letter that names no category (a hand-edited file) empties the slot.
    if (letter.empty() || id.empty() || category.isUndefined()) {
      // A new array for each empty slot, so no two slots share one.
      favoriteSlots.favorites.setAt(static_cast<std::size_t>(n), Value::array(empty.elements()));
      continue;
    }
    // An ID the category does not hold gives -1; the slot is then stored with that index rather
    // than emptied.
    const double index = getSelectionFromAssetID(category, id);
    const bool inPalette = themeCategoryContainsAsset(themeCatalogue.selectedTheme, category, index);
    favoriteSlots.favorites.setAt(static_cast<std::size_t>(n),
                                  Value::array({category, index, type, inPalette}));
    if (index != gm::noone && inPalette) favoriteSlots.validFavoriteIndexes.push(n);
  }
  // Reached after every slot, since an empty one continues the loop instead of returning with the
  // file open.
  gm::ini_close();
}

}  // namespace morvick
