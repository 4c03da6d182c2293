// Files and folders of the editor's sandbox (see filesystem.h): existence
// tests, deleting, copying, folders and the wildcard search.
#pragma once

#include <string>
#include <string_view>

namespace gm {

// Attribute masks of file_find_first; the editor searches plain files only
// (0), and the search never yields folders.
inline constexpr double fa_readonly = 1;
inline constexpr double fa_hidden = 2;
inline constexpr double fa_sysfile = 4;
inline constexpr double fa_volumeid = 8;
inline constexpr double fa_directory = 16;
inline constexpr double fa_archive = 32;

// Whether a plain file exists in the data folder or among the bundled files.
bool file_exists(std::string_view path);
// Deletes a file of the data folder; a missing file is no error (false).
bool file_delete(std::string_view path);
// Copies a file (from the data folder or the bundled files) into the data
// folder, creating missing folders and replacing an earlier copy.
bool file_copy(std::string_view source, std::string_view destination);

bool directory_exists(std::string_view path);
// Creates a folder (and the folders above it) in the data folder.
bool directory_create(std::string_view path);
// Deletes a folder of the data folder with everything in it. The data folder
// itself is never deleted.
bool directory_destroy(std::string_view path);

// Wildcard search ("*" any run of characters, "?" one) of one folder for
// plain files, in the data folder and the bundled files, each name once.
// Names come without their folder; "" means none is left. One search is open
// at a time: starting one ends the previous. The names are taken when the
// search starts, so files written meanwhile do not disturb it.
std::string file_find_first(std::string_view mask, double attributes);
std::string file_find_next();
void file_find_close();

// The file name without its folder.
std::string filename_name(std::string_view path);

}  // namespace gm
