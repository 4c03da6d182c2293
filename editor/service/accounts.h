// The local user profile.
#pragma once
#include <string>

#include "editor/common/local_profile.h"

namespace morvick {

inline std::string email;

// Reads "settings/Profile.ini".
void initUserProfile();

}  // namespace morvick
