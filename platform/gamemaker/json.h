// JSON text of the editor's maps and lists, in the fixed compact form every
// file and request body of the editor uses.
#pragma once

#include <string>
#include <string_view>

namespace gm {

// The text of a map: `{ "k": v, "k2": v2 }`, lists `[ a, b ]`, keys in the
// map's iteration order, doubles as "%.32g" (".0" appended when there is no
// point), 64-bit integers in decimal, true/false, null for undefined. Only
// entries marked as nested are written as objects or lists; other handles
// are numbers. Arrays are written as lists and structs as objects. A RuntimeError
// for a dead map or a structure nested inside itself.
std::string json_encode(double map);

// A new map made from JSON text, with nested objects and arrays as owned maps
// and lists; numbers become doubles, true/false 1 and 0, null undefined.
// Text that is not an object is taken leniently: "[...]" gives a map whose
// "default" holds the list; any other text gives {"default": the text read as
// the inside of a JSON string}; an object text that is invalid is tried once
// more in that last form. -1 when the last form tried fails.
double json_decode(std::string_view text);
// The same, telling in `repeatedKey` the first key that an object of the
// text gives twice ("" when none does); the map keeps the later value.
double json_decode(std::string_view text, std::string& repeatedKey);

}  // namespace gm
