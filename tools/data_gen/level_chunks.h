// The stand-in level pieces of the installed layout's "tmx/" folder.
#pragma once
#include <filesystem>

void writeLevelPieces(const std::filesystem::path& root);
