// The editor's version text, set once at start-up.
#pragma once
#include <string>

namespace morvick {

inline std::string version;

}  // namespace morvick
