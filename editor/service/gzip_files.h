// Whole files through the compression extension, saved asynchronously.
#pragma once
#include <string_view>

namespace morvick {

// Unpacks a gzip file, or packs a file into one; the asynchronous save's id
// (0 or more), or -1 with a debug line when the source cannot be read or
// the extension fails.
double gzip_unzip(std::string_view source, std::string_view destination);
double gzip_create(std::string_view source, std::string_view destination);

}  // namespace morvick
