// The background and foreground tile category: the palettes of every theme,
// with the boss room's pieces that the boss phase adds and the lab's pieces
// that debug mode adds, the 309 records of the seven tables, and the two
// lookups by index and by ID.
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "editor/catalogue/catalogue.h"
#include "editor/catalogue/tables/bgfg_tables.h"
#include "editor/catalogue/tables/catalogue_tables.h"
#include "editor/catalogue/tables/kind_table.h"
#include "editor/catalogue/themes.h"
#include "editor/common/array_helpers.h"
#include "editor/common/debug_print.h"

namespace morvick {
namespace {

constexpr std::int64_t kBackgroundZozazarOzerev[] = {
    23, 22, 21, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 4,  3,  18, 19, 20,
    39, 0,  1,  2,  5,  8,  9,  34, 35, 36, 37, 38, 15, 16, 14, 12, 10, 11,
};
constexpr std::int64_t kBackgroundVadudivi[] = {
    61, 62, 63, 64, 65, 79, 80,  76,  81,  82,  77,  78,  83,  84, 85, 86, 87, 88, 89, 90, 91, 92, 93,
    94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 66, 67, 68, 69, 70, 72, 73, 74, 75,
};
constexpr std::int64_t kBackgroundVazazidor[] = {
    135, 136, 137, 138, 139, 163, 140, 141, 166, 142, 143, 151, 152, 164, 165, 159, 167, 169, 168, 184,
    185, 186, 160, 161, 162, 148, 149, 195, 194, 187, 188, 189, 190, 191, 192, 193, 144, 145, 174, 175,
    176, 177, 178, 179, 180, 183, 146, 147, 181, 182, 150, 170, 171, 172, 173, 153, 154, 155, 156,
};
constexpr std::int64_t kBackgroundZezeziduz[] = {
    197, 198, 199, 200, 201, 202, 203, 204, 205, 209, 210, 206, 207, 208,
    211, 212, 213, 215, 216, 218, 219, 220, 221, 214, 217, 222, 223, 224,
};
constexpr std::int64_t kBackgroundRevuraza[] = {
    225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 239, 240, 238, 241, 237,
    242, 243, 244, 245, 246, 235, 236, 247, 248, 249, 250, 251, 252, 253,
};
constexpr std::int64_t kBackgroundRovarorev[] = {
    269, 272, 270, 271, 273, 283, 284, 285, 293, 294, 292, 276, 277, 290, 291, 306, 308, 298, 299, 300,
    301, 278, 279, 280, 296, 297, 295, 274, 275, 302, 303, 304, 305, 307, 286, 287, 288, 289, 281, 282,
};
constexpr std::int64_t kForegroundZozazarOzerev[] = {
    7,
    6,
};
constexpr std::int64_t kForegroundVadudivi[] = {
    71,
};
constexpr std::int64_t kForegroundVazazidor[] = {
    158,
    157,
};
constexpr std::int64_t kForegroundRevuraza[] = {
    254,
};
constexpr std::int64_t kBossRoomZozazarOzerev[] = {
    40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
};
constexpr std::int64_t kBossRoomVadudivi[] = {
    107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,
};
constexpr std::int64_t kBossRoomVazazidor[] = {
    196,
};
constexpr std::int64_t kBossRoomRevuraza[] = {
    255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268,
};
constexpr std::int64_t kLab[] = {
    124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134,
};

// The boss room's pieces of each theme; the factory and the machine have none.
const std::span<const std::int64_t> kBossRooms[] = {
    kBossRoomZozazarOzerev, kBossRoomVadudivi, kBossRoomVazazidor, {}, kBossRoomRevuraza, {}};
constexpr std::size_t kLabTheme = 3;

}  // namespace

void initCategoryBGFGTiles() {
  assetCatalogue.BGFGTileCount = 309;
  // Fresh arrays at every build, so that no addition of an earlier build stays.
  assetCatalogue.themeBGTiles =
      gm::Value::array({tables::palette(kBackgroundZozazarOzerev), tables::palette(kBackgroundVadudivi),
                        tables::palette(kBackgroundVazazidor), tables::palette(kBackgroundZezeziduz),
                        tables::palette(kBackgroundRevuraza), tables::palette(kBackgroundRovarorev)});
  assetCatalogue.themeFGTiles =
      gm::Value::array({tables::palette(kForegroundZozazarOzerev), tables::palette(kForegroundVadudivi),
                        tables::palette(kForegroundVazazidor), gm::Value::array(),
                        tables::palette(kForegroundRevuraza), gm::Value::array()});
  // A theme or phase the tables do not know adds nothing and reads nothing.
  const gm::Value* word = phaseWordAt(themeCatalogue.selectedTheme, themeCatalogue.selectedPhase);
  if (word && word->isString() && word->asString() == "BOSS") {
    // A word there means a theme slot of the table, which may hold more themes than have palettes.
    const auto theme = static_cast<std::size_t>(themeCatalogue.selectedTheme);
    if (theme < std::size(kBossRooms))
      assetCatalogue.themeBGTiles.setAt(
          theme, combineArrays(assetCatalogue.themeBGTiles.at(theme), tables::palette(kBossRooms[theme])));
  }
  if (debug)
    assetCatalogue.themeBGTiles.setAt(
        kLabTheme, combineArrays(assetCatalogue.themeBGTiles.at(kLabTheme), tables::palette(kLab)));
  tables::selectFirstEntry(1, assetCatalogue.themeBGTiles);
  initBGFGTilesZozazarOzerev();
  initBGFGTilesVadudivi();
  initBGFGTilesLab();
  initBGFGTilesVazazidor();
  initBGFGTilesZezeziduz();
  initBGFGTilesRevuraza();
  initBGFGTilesRovarorev();
  tables::registerKind(1, assetCatalogue.BGFGTilePropertiesMap, assetCatalogue.BGFGTileCount,
                       assetCatalogue.BGFGTileIDMap);
}

}  // namespace morvick
