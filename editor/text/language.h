// The current language and the table of the editor's languages.
#pragma once

#include "editor/text/translations.h"
#include "platform/gamemaker/value.h"

namespace morvick {

inline constexpr int kLanguageCount = 10;

// Rebuilds the language table and reads the language from
// "settings/Settings.ini", the system's language by default.
void loadLanguage();

}  // namespace morvick
