// The chunk-file reader of level objects and enemies: option keys, the
// game's renames and the sizes by word, handed to the name tables.
#pragma once
#include <cstdint>
#include <string>

#include "game/level/tile_layout.h"

void readChunkObject(TileLayout& layout, const rapidjson::Value& entry, std::string category, std::string id,
                     std::int32_t column, std::int32_t row, std::int32_t theme);
