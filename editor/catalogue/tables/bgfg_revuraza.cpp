// The background and foreground pieces of Revuraza: stand-ins with their IDs
// until the full table comes.
#include "editor/catalogue/tables/bgfg_tables.h"

namespace morvick {

void initBGFGTilesRevuraza() {
  tables::storePlaceholderRecords(225, {
                                           "PN_BGWALL",
                                           "PN_BGWALL_SLOPE_RIGHT",
                                           "PN_BGWALL_SLOPE_LEFT",
                                           "PN_BGWALL_SLOPE_UP_RIGHT",
                                           "PN_BGWALL_SLOPE_UP_LEFT",
                                           "PN_BGWINDOWL",
                                           "PN_BGWINDOWS",
                                           "PN_FLOORCRACKL",
                                           "PN_FLOORCRACKSB",
                                           "PN_FLOORCRACKSF",
                                           "PN_FLOORRUBYF",
                                           "PN_FLOORRUBYB",
                                           "PN_CEILINGRUBY",
                                           "PN_CEILINGARCH",
                                           "PN_WALLCRACKL",
                                           "PN_WALLCRACKR",
                                           "PN_STONEPLATE",
                                           "PN_METALPLATEL",
                                           "PN_METALPLATES",
                                           "PN_LIGHTSTIP",
                                           "PN_LIGHTSTIPS",
                                           "PN_LIGHTSTIPW",
                                           "PN_BGPILLAR",
                                           "PN_BGPILLARF",
                                           "PN_BGPILLARC",
                                           "PN_BGPILLARFADE",
                                           "PN_RAILPOST",
                                           "PN_RAILM",
                                           "PN_RAILSL",
                                           "PN_FLOORARCH",
                                           "PN_BOSSBG_BG",
                                           "PN_BOSSBG_TOPLEFT",
                                           "PN_BOSSBG_TOPRIGHT",
                                           "PN_BOSSBG_BOTTOMLEFT",
                                           "PN_BOSSBG_BOTTOMRIGHT",
                                           "PN_BOSSBG_FLOORLEFT",
                                           "PN_BOSSBG_FLOORRIGHT",
                                           "PN_BOSSBG_FILLERTOP",
                                           "PN_BOSSBG_FILLERLEFT",
                                           "PN_BOSSBG_FILLERRIGHT",
                                           "PN_BOSSBG_FILLERBOTTOM1",
                                           "PN_BOSSBG_FILLERBOTTOM2",
                                           "PN_BOSSBG_FILLERFLOOR1",
                                           "PN_BOSSBG_FILLERFLOOR2",
                                       });
}

}  // namespace morvick
