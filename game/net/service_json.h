// The one place that parses the chunk service's replies.
#pragma once
#include <rapidjson/document.h>

#include <string_view>

// Parses the whole reply; false on a parse error. The caller has checked
// the nesting depth.
bool parseServiceJson(rapidjson::Document& document, std::string_view text);
