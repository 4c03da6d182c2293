// The current language and the table of the editor's languages.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

inline constexpr int kLanguageCount = 10;
inline double language = 0;                 // 0 english ... 9 korean
inline double languageTranslationIDs = -1;  // map: index -> name key
inline gm::Value languageOrder;             // the settings menu's order of the languages

// Rebuilds the language table and reads the language from
// "settings/Settings.ini", the system's language by default.
void loadLanguage();

}  // namespace morvick
