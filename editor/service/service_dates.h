// Texts of the online service's date-times.
#pragma once
#include <string>
#include <string_view>

namespace morvick {

// "2021-03-31T17:05:25.000Z" gives "2021/03/31 17:05:25"; a text without
// "T" comes back unchanged.
std::string parseISODateTime(std::string_view text);
// The local zone's offset from UTC, to the quarter hour: "+05:30".
std::string getTimeZoneString();

}  // namespace morvick
