// The local profile's name and icon, which the builder writes into every
// chunk as its author; the accounts read and change them.
#pragma once
#include <string>

namespace morvick {

struct LocalProfile {
  std::string profileName;
  double profileIcon = 0;  // a frame of the profile-icon sprite
};
inline LocalProfile localProfile;

}  // namespace morvick
