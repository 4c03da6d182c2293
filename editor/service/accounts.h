// The local user profile.
#pragma once
#include <string>

#include "editor/common/local_profile.h"
#include "platform/gamemaker/value.h"

namespace morvick {

inline std::string email;
// What the password prompt runs once the password it asked for is accepted.
inline gm::Value incorrectPasswordCallback;

// Reads "settings/Profile.ini".
void initUserProfile();

}  // namespace morvick
