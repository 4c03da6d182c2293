// The local profile's name and icon, which the builder writes into every
// chunk as its author; the accounts read and change them.
#pragma once
#include <string>

namespace morvick {

inline std::string profileName;
inline double profileIcon = 0;  // a frame of the profile-icon sprite

}  // namespace morvick
