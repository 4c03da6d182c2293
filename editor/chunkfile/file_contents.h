// A whole text file of the editor's data.
#pragma once
#include <string>
#include <string_view>

namespace morvick {

// The file's whole text, line breaks kept; "" when there is no such file.
std::string fileGetContents(std::string_view path);

}  // namespace morvick
