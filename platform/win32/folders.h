// The user's known folders, found through the environment so that tests can
// point them at temporary folders.
#pragma once

#include <filesystem>
#include <string>

namespace win32 {

// $XDG_DOCUMENTS_DIR, else $HOME/Documents; empty when neither is known.
std::filesystem::path documentsFolder();
// $LOCALAPPDATA, else $XDG_DATA_HOME, else $HOME/.local/share; empty when
// none is known.
std::filesystem::path localAppDataFolder();

// The folder of the running program; the game reads its data relative to it.
std::filesystem::path programFolder();

// The user's locale name in the Windows form ("fr-CA"), from LC_ALL,
// LC_MESSAGES or LANG; empty for the C and POSIX locales.
std::string userLocaleName();

}  // namespace win32
