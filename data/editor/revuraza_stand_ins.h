// The stand-ins of the spire's background and foreground pieces: the frames their sprites need (one per
// variant, autotiled pieces times their variants), the sizes that matter and the English texts of their keys.
#pragma once

#include "data/editor/bgfg_stand_ins.h"

namespace revuraza {

// Each row pairs a sprite number with the frames it needs. The numbers rise without repeats but
// leave gaps: 499 is followed by 504, and the wall sheet 486 has a size in kSizes but no row here.
// No row asks for fewer than two frames. The array takes its length from the rows, so adding one
// needs no count changed elsewhere in the table.
inline constexpr bgfg::FrameCount kFrames[] = {
    {498, 2}, {499, 2}, {504, 3}, {506, 3}, {507, 3}, {510, 3}, {511, 3}, {512, 6}, {513, 2},
    {514, 2}, {516, 9}, {520, 3}, {523, 2}, {525, 2}, {529, 2}, {531, 2}, {532, 3}, {533, 3},
    {534, 3}, {535, 3}, {536, 3}, {537, 2}, {539, 2}, {540, 3}, {541, 2}, {542, 2},
};

// The wall's sheet holds every piece its autotiling chooses.
inline constexpr bgfg::SpriteSize kSizes[] = {{486, 256, 320}};

// Rows stand in alphabetical order of their keys. A piece with types has one row for the bare key
// and one per type, numbered from 1: pnRailMiddle gives "Rail middle" and pnRailMiddleType2 gives
// "Rail middle, type 2". The pn prefix keeps these keys apart from the hv ones of the rooftops,
// where hvRailPost and pnRailPost share the text "Rail post".
inline constexpr bgfg::Text kTranslations[] = {
    {"pnBackgroundPillar", "Background pillar"},
    {"pnBackgroundPillarCeiling", "Background pillar ceiling"},
    {"pnBackgroundPillarFade", "Background pillar fade"},
    {"pnBackgroundPillarFloor", "Background pillar floor"},
    {"pnBackgroundWallSlopeLeft", "Background wall slope left"},
    {"pnBackgroundWallSlopeRight", "Background wall slope right"},
    {"pnBackgroundWallSlopeUpLeft", "Background wall slope up left"},
    {"pnBackgroundWallSlopeUpRight", "Background wall slope up right"},
    {"pnBackgroundWallTile", "Background wall tile"},
    {"pnBackgroundWindowLarge", "Background window large"},
    {"pnBackgroundWindowSmall", "Background window small"},
    {"pnCeilingArch", "Ceiling arch"},
    {"pnCeilingRuby", "Ceiling ruby"},
    {"pnFloorArch", "Floor arch"},
    {"pnFloorRubyBack", "Floor ruby back"},
    {"pnFloorRubyBackType1", "Floor ruby back, type 1"},
    {"pnFloorRubyBackType2", "Floor ruby back, type 2"},
    {"pnFloorRubyFront", "Floor ruby front"},
    {"pnFloorRubyFrontType1", "Floor ruby front, type 1"},
    {"pnFloorRubyFrontType2", "Floor ruby front, type 2"},
    {"pnLightStrip", "Light strip"},
    {"pnLightStripSlope", "Light strip slope"},
    {"pnLightStripWall", "Light strip wall"},
    {"pnMetalPlateLarge", "Metal plate large"},
    {"pnMetalPlateLargeType1", "Metal plate large, type 1"},
    {"pnMetalPlateLargeType2", "Metal plate large, type 2"},
    {"pnMetalPlateLargeType3", "Metal plate large, type 3"},
    {"pnMetalPlateSmall", "Metal plate small"},
    {"pnMetalPlateSmallType1", "Metal plate small, type 1"},
    {"pnMetalPlateSmallType2", "Metal plate small, type 2"},
    {"pnMetalPlateSmallType3", "Metal plate small, type 3"},
    {"pnRailMiddle", "Rail middle"},
    {"pnRailMiddleType1", "Rail middle, type 1"},
    {"pnRailMiddleType2", "Rail middle, type 2"},
    {"pnRailPost", "Rail post"},
    {"pnRailSlope", "Rail slope"},
    {"pnStoneFloorCrackLarge", "Stone floor crack large"},
    {"pnStoneFloorCrackSmallBack", "Stone floor crack small back"},
    {"pnStoneFloorCrackSmallFront", "Stone floor crack small front"},
    {"pnStonePlate", "Stone plate"},
    {"pnStonePlateType1", "Stone plate, type 1"},
    {"pnStonePlateType2", "Stone plate, type 2"},
    {"pnStonePlateType3", "Stone plate, type 3"},
    {"pnStoneWallCrackLeft", "Stone wall crack left"},
    {"pnStoneWallCrackLeftType1", "Stone wall crack left, type 1"},
    {"pnStoneWallCrackLeftType2", "Stone wall crack left, type 2"},
    {"pnStoneWallCrackLeftType3", "Stone wall crack left, type 3"},
    {"pnStoneWallCrackRight", "Stone wall crack right"},
    {"pnStoneWallCrackRightType1", "Stone wall crack right, type 1"},
    {"pnStoneWallCrackRightType2", "Stone wall crack right, type 2"},
    {"pnStoneWallCrackRightType3", "Stone wall crack right, type 3"},
};

// The initialiser is positional, so the order must stay frames, sizes, texts, and the three tables
// must be declared above it. They have static storage, so a pointer or view into them holds for
// the whole run. The rooftops' header uses the same four names, and just the namespace tells them
// apart.
inline constexpr bgfg::StandIns kStandIns{kFrames, kSizes, kTranslations};

}  // namespace revuraza
