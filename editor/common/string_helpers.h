// Tests and edits at the ends of a text, against candidates tried in order.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/value.h"

namespace morvick {

// Byte values of the digits "0" and "9", read once when the program starts.
inline const double zeroStringByte = gm::string_byte_at("0", 1);
inline const double nineStringByte = gm::string_byte_at("9", 1);

bool stringStartsWith(std::string_view text, std::initializer_list<std::string_view> candidates);
bool stringEndsWith(std::string_view text, std::initializer_list<std::string_view> candidates);
// The text without the first candidate it begins (ends) with, once; the text
// unchanged when none matches.
std::string stringRemoveSubstringsAtStart(std::string_view text,
                                          std::initializer_list<std::string_view> candidates);
std::string stringRemoveSubstringsAtEnd(std::string_view text,
                                        std::initializer_list<std::string_view> candidates);
// The first byte of a string is a decimal digit; false for anything else.
bool charIsNumber(const gm::Value& text);
// The text for a console or log line: each control character (0 to 31 and
// 127) written as \xNN, so that text from a file cannot break or fake a line.
std::string printableText(std::string_view text);
// printableText of at most the text's first 200 characters, with "..." after
// them when there are more: a value of any length makes a short log line.
std::string printableBeginning(std::string_view text);

}  // namespace morvick
