// Files and folders as the game names them: Windows separators are
// translated, and data files are found whatever the case of their name
// (the game's paths mix cases that the data set does not keep).
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// "\" becomes "/"; nothing else changes.
std::string translatePath(std::string_view path);

// The path under which an existing file or folder is found: the translated
// path itself when it exists, else the first entry of each folder whose name
// matches ignoring ASCII case. A path that matches nothing comes back
// translated but otherwise unchanged, so that opening it fails as usual.
std::filesystem::path resolvePath(std::string_view path);

// True when the path names an existing file, not a folder.
bool fileExists(std::string_view path);
bool folderExists(std::string_view path);

// Each entry of the folder as folder + "/" + name ("." and ".." left out),
// in the order the file system yields them; nothing for a missing folder.
std::vector<std::string> listDirectory(std::string_view folder);

// Copies a file over any older copy at the target; false on any failure.
bool copyFile(std::string_view from, std::string_view to);
bool deleteFile(std::string_view path);

// Writes the bytes to a temporary file beside the target and renames it over
// the target, so that a failed write never leaves a half-written file and the
// old content survives; false when any step fails.
bool writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> data);
bool writeTextFile(std::string_view path, std::string_view text);

// The whole file, or false when it cannot be read.
bool readFile(std::string_view path, std::vector<std::uint8_t>& out);

}  // namespace win32
