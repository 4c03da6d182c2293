// The text checks and repairs of piece reading, shared by the map-file and
// chunk-file readers and their generation.
#pragma once
#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/chunk_limits.h"
#include "game/level/tile_layout.h"
#include "platform/win32/bounded_parse.h"

using win32::jsonNestingDepth;
using win32::xmlNestingDepth;
// Removes ".000000" where it ends a number (old files wrote whole numbers
// so); strings and longer fractions stay as they are.
void removeWholeFractions(std::vector<char>& text);
// Inflates gzip data up to the limit; false when the stream cannot be set up.
bool gunzipChunk(std::string_view data, std::vector<char>& out, std::size_t limit = kMaxChunkTextBytes);

// The leading decimal integer of a text as atoi reads it, clamped to the
// int range; 0 without digits.
std::int32_t leadingInt(std::string_view text);

// The parsed map file of a path that readTileData cached, or null.
const rapidxml::xml_document<>* cachedMapFile(const std::string& path);
