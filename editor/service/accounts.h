// The local user profile.
#pragma once
#include <string>

namespace morvick {

inline std::string profileName;
inline std::string email;
inline double profileIcon = 0;

// Reads "settings/Profile.ini".
void initUserProfile();

}  // namespace morvick
