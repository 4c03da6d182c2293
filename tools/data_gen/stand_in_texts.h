// English stand-in texts of the registered text keys, and the fallback made
// from a key's name for the ones that have none yet.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Our own wording by key, each short enough for where the game draws it.
const std::vector<std::pair<std::string_view, std::string_view>>& registeredTexts();

// The key's name after its family prefix, capitalised.
std::string derivedKeyText(std::string_view key);
