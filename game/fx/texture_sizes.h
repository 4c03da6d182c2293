// The texture size table of "data/dims.bin": per texture a name line and a
// line with its width and height.
#pragma once
#include <map>
#include <string>
#include <utility>

inline std::map<std::string, std::pair<int, int>> textureSizes;
// An unreadable file leaves the table empty.
void loadTextureSizes(const std::string& path);
