// The base64 decoder of the map files' tile layers.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Stops at the first "=" or other character outside the alphabet; a last
// group of k characters gives k - 1 bytes.
std::string base64Decode(std::string_view text);
