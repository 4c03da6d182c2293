// The background and foreground pieces of Zezeziduz: stand-ins with their IDs
// until the full table comes.
#include "editor/catalogue/tables/bgfg_tables.h"

namespace morvick {

void initBGFGTilesZezeziduz() {
  tables::storePlaceholderRecords(
      197, {
               "HV_BGWALL",      "HV_BGWALLLEDGEL", "HV_BGWALLLEDGER", "HV_BGWALLLEDGESL", "HV_BGWALLPILLAR",
               "HV_BGWALLLIGHT", "HV_DLEDGE",       "HV_DLEDGESL",     "HV_DLEDGEW",       "HV_LLEDGE",
               "HV_LLEDGESL",    "HV_LLEDGEW",      "HV_DWIN",         "HV_DWINW",         "HV_LWIN",
               "HV_LWINW",       "HV_VENTL",        "HV_WALLCONNECT",  "HV_ANTENNAL",      "HV_ANTENNAS",
               "HV_STRIPE",      "HV_VENTS",        "HV_VENTM",        "HV_PIPESS",        "HV_PIPESM",
               "HV_RAILPOST",    "HV_RAILM",        "HV_RAILSL",
           });
}

}  // namespace morvick
