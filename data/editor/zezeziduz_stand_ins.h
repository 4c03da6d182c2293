// The stand-ins of the rooftops' background and foreground pieces: the frames their sprites need (one per
// variant, autotiled pieces times their variants), the sizes that matter and the English texts of their keys.
#pragma once

#include "data/editor/bgfg_stand_ins.h"

namespace zezeziduz {

inline constexpr bgfg::FrameCount kFrames[] = {
    {431, 12}, {432, 12}, {433, 2}, {436, 6}, {438, 4}, {439, 9}, {440, 2}, {441, 2}, {442, 9}, {444, 2},
    {445, 2},  {446, 6},  {447, 2}, {448, 6}, {449, 2}, {457, 3}, {463, 3}, {464, 2}, {466, 2}, {469, 2},
    {471, 2},  {473, 2},  {476, 2}, {479, 2}, {480, 2}, {481, 2}, {482, 3}, {483, 3}, {484, 2}, {485, 2},
};

// The wall's sheet holds every piece its autotiling chooses.
inline constexpr bgfg::SpriteSize kSizes[] = {{430, 256, 320}};

inline constexpr bgfg::Text kTranslations[] = {
    {"hvAntennaLarge", "Antenna large"},
    {"hvAntennaSmall", "Antenna small"},
    {"hvBackgroundWallLedgeLeftWall", "Background wall ledge left wall"},
    {"hvBackgroundWallLedgeRightWall", "Background wall ledge right wall"},
    {"hvBackgroundWallLedgeSlope", "Background wall ledge slope"},
    {"hvBackgroundWallLight", "Background wall light"},
    {"hvBackgroundWallPillar", "Background wall pillar"},
    {"hvBackgroundWallTile", "Background wall tile"},
    {"hvDarkLedge", "Dark ledge"},
    {"hvDarkLedgeSlope", "Dark ledge slope"},
    {"hvDarkLedgeWall", "Dark ledge wall"},
    {"hvDarkWindow", "Dark window"},
    {"hvDarkWindowWall", "Dark window wall"},
    {"hvLightLedge", "Light ledge"},
    {"hvLightLedgeSlope", "Light ledge slope"},
    {"hvLightLedgeWall", "Light ledge wall"},
    {"hvLightWindow", "Light window"},
    {"hvLightWindowWall", "Light window wall"},
    {"hvPipesMedium", "Pipes medium"},
    {"hvPipesSmall", "Pipes small"},
    {"hvRailMiddle", "Rail middle"},
    {"hvRailMiddleType1", "Rail middle, type 1"},
    {"hvRailMiddleType2", "Rail middle, type 2"},
    {"hvRailPost", "Rail post"},
    {"hvRailSlope", "Rail slope"},
    {"hvStripe", "Stripe"},
    {"hvStripeType1", "Stripe, type 1"},
    {"hvStripeType2", "Stripe, type 2"},
    {"hvStripeType3", "Stripe, type 3"},
    {"hvVentLarge", "Vent large"},
    {"hvVentMedium", "Vent medium"},
    {"hvVentSmall", "Vent small"},
    {"hvWallConnection", "Wall connection"},
};

inline constexpr bgfg::StandIns kStandIns{kFrames, kSizes, kTranslations};

}  // namespace zezeziduz
