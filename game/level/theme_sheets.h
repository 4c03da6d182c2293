// Each theme's main tile sheet: its size in tiles and its image. The game's
// tile art registry and the stand-in data writer read the one table.
#pragma once
#include <cstdint>

struct ThemeSheet {
  std::int32_t theme;
  std::int32_t rows;
  std::int32_t columns;
  const char* path;
};

inline constexpr ThemeSheet kThemeSheets[] = {
    {1, 128, 55, "img/background_firetemple_tilesheet_b.png"},
    {5, 64, 21, "img/echo_cave_tset001.png"},
    {6, 64, 36, "img/Revuraza_TileSheet_Combined.png"},
    {7, 64, 36, "img/Rovarorev_TileSheet_Combined.png"},
    {8, 64, 36, "img/Revuraza_TileSheet_Combined.png"},
    {9, 64, 36, "img/Revuraza_TileSheet_Combined.png"},
    {10, 128, 48, "img/ZezeziduzTileSheet_plus_lab.png"},
    {11, 128, 27, "img/VazazidorTileSheet_Combined.png"},
    {14, 64, 21, "img/echo_cave_tset001.png"},
};
