// Percent-encoding of the values that go into the service's URLs.
#pragma once
#include <string>
#include <string_view>

namespace morvick {

// Letters, digits and ! ' ( ) * - . _ pass; every other character up to
// U+00FF becomes one "%XX" of its code, and a character above that the
// "%XX" triplets of its UTF-8 bytes.
std::string urlEncode(std::string_view text);

}  // namespace morvick
