// Translations of the current language and the editor's fonts.
#pragma once
#include <string>
#include <string_view>

namespace morvick {

inline double strings = -1;   // map: translation key -> text of the current language
inline bool setFont = false;  // the fonts exist (and must be freed before re-adding)
inline double asciiRange = 255;

inline double font = -1, fontSmall = -1, fontMid = -1, fontBig = -1, fontGiant = -1;
inline double fontBold = -1, fontBoldSmall = -1, fontBoldMid = -1, fontBoldBig = -1, fontBoldGiant = -1;
inline double fontCJK = -1, fontCJKSmall = -1, fontCJKMid = -1, fontCJKBig = -1, fontCJKGiant = -1;

// Fills strings from "Misc/Translations.txt" for the language and adds the
// fonts; a missing file is a runtime error.
void initLanguage(double language);
// The text of the key, or "??" and the key when there is none.
std::string getTranslation(std::string_view key);
// The language index of the system's language (0 for any other).
double getSystemLanguage();
bool usesNonASCIILanguage();
void initFont();

}  // namespace morvick
