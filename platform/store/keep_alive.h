// How often a store client says something to the broker: the client's
// keep-alives and its hellos again go out this often, and the broker holds
// a place for a user heard at every one.
#pragma once

#include <cstdint>

namespace store {

inline constexpr std::int64_t kKeepAliveMs = 5000;

}  // namespace store
