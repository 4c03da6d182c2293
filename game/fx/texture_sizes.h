// The skeleton page texture sizes of "data/dims.bin": pairs of lines, a
// texture path and its width and height.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

// Lower-cased texture path -> width, height; the first record of a path wins.
inline std::map<std::string, std::pair<float, float>> TextureSizeTable;
// Reads the file at the path into the table; an unreadable file leaves it
// as it is, silently.
void loadTextureSizeTable(const std::string& path);
// Adds the records of a file's text: reading stops at the first record with
// an empty line.
void readTextureSizeRecords(std::string_view text, std::map<std::string, std::pair<float, float>>& table);
