// Descriptions of tiles composed from description codes, each code the text
// of one translation key in the current language.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/text/translations.h"

namespace morvick {

inline constexpr int kDescriptionCodeCount = 52;

// The translation key of a code 0 to 51 ("" for any other).
std::string_view descriptionKey(double code);
// Makes the table anew from the translation table, destroying the previous one.
void initAssetDescriptionLookups();
// The texts of the codes in order, joined by the text of "space". A code that
// the table does not hold adds nothing but its separator.
std::string generateDescription(std::initializer_list<double> codes);

}  // namespace morvick
