// Translations of the current language and the editor's fonts.
#pragma once
#include <string>
#include <string_view>

#include "platform/gamemaker/value.h"

namespace morvick {

// The texts and fonts of the current language.
struct TextState {
  double strings = -1;   // map: translation key -> text of the current language
  bool setFont = false;  // the fonts exist (and must be freed before re-adding)
  double asciiRange = 255;

  double font = -1, fontSmall = -1, fontMid = -1, fontBig = -1, fontGiant = -1;
  double fontBold = -1, fontBoldSmall = -1, fontBoldMid = -1, fontBoldBig = -1, fontBoldGiant = -1;
  double fontCJK = -1, fontCJKSmall = -1, fontCJKMid = -1, fontCJKBig = -1, fontCJKGiant = -1;
  // The current language and the table of the editor's languages (see language.h).
  double language = 0;                 // 0 english ... 9 korean
  double languageTranslationIDs = -1;  // map: index -> name key
  gm::Value languageOrder;             // the settings menu's order of the languages
  double descriptionMapping = -1;      // map: description code -> its text (see asset_descriptions.h)
};
inline TextState textState;

// One raw line of the translation file (line end included) as [key, text of
// the language], or -4 for a comment or an empty line.
gm::Value languageFileGetLineData(std::string_view line, double languageIndex);
// Refills strings from "Misc/Translations.txt" for the language (the first
// line of a key wins), then makes the fonts and the description table. A
// file that cannot be read shows a message; the editor goes on without texts.
void initLanguage(double languageIndex);
// The text of the key, or "??" and the key when there is none.
std::string getTranslation(std::string_view key);
// The language index of the system's language (0 for any other).
double getSystemLanguage();
bool usesNonASCIILanguage();
// Deletes the fonts of the previous call (each handle once) and makes the
// fifteen font globals for the current language.
void initFont();
// Deletes a font; a handle that is no font is passed over.
void fontDeleteSafe(double font);

}  // namespace morvick
