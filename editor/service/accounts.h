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

// The translated line of one account error code (11 and any unknown code:
// the general line).
std::string accountGetErrorLine(const gm::Value& code);
// The lines of the codes in order, joined by line feeds.
std::string accountGetErrorString(const gm::Value& codes);

}  // namespace morvick
