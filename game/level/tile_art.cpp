/*
 * Registers the tile art tables at start-up and then manages the sheet textures that rooms ask
 * for. The tables stay filled, while sheets sit in a cache keyed by file name. Trimming that cache
 * takes three steps in order: lower the use marks, request the sheets needed, which raises their
 * marks again, then evict those still unmarked. Emptying the caches leaves the registered tables
 * as they were, so no second registration is needed.
 */
#include "game/level/tile_art.h"

#include <iterator>

#include "game/level/decor_sizes.h"
#include "game/level/theme_sheets.h"
#include "game/level/tile_layout.h"
#include "game/render/render_helpers.h"

namespace {
// Several words may share a kind: BT_INCENSE, LEFTBT_INCENSE and RIGHTBT_INCENSE all give 100, so
// a kind doesn't lead back to a single word.
struct DecorKind {
  const char* word;
  std::int32_t kind;
};
// clang-format off
constexpr DecorKind kDecorKinds[] = {
    {"BT_WALLEYE", 107},
    {"BT_LAMP", 99},
    {"BT_INCENSE", 100},
    {"RIGHTBT_INCENSE", 100},
    {"LEFTBT_INCENSE", 100},
    {"BT_FLOWERBALL", 101},
    {"BT_BANNER_LARGE", 109},
    {"BT_BRICKWALLHOLE", 110},
    {"BT_FLOORHOLE", 111},
    {"BT_BANNER_SMALL", 108},
    {"BT_STATUE", 112},
    {"BT_TREE_PINK", 106},
    {"BT_TREE_GREEN", 105},
    {"BT_GRASSRTL", 113},
    {"BT_GRASSRTS", 114},
    {"BT_TANKF", 115},
    {"BT_TANKC", 116},
    {"BT_TEMPLEWALL", 117},
    {"BT_BRICKWALLHOLEL", 118},
    {"BT_TEMPLEWALLPLATEL", 119},
    {"BT_TEMPLEWALLPLATES", 120},
    {"BT_PIPEH", 121},
    {"BT_PIPEV", 122},
    {"BT_PIPEC", 123},
    {"BT_PIPEF", 124},
    {"BT_LASERWALL", 125},
    {"BT_BOSSBG_TOPLEFTLEDS", 126},
    {"BT_BOSSBG_TOPRIGHTLEDS", 127},
    {"BT_BOSSBG_BOTTOMLEFTLEDS", 128},
    {"BT_BOSSBG_BUDDHA", 129},
    {"BT_BOSSBG_BOTTOMRIGHTLEDS", 130},
    {"BT_BOSSBG_FOREGROUND", 131},
    {"BT_BOSSBG_ROOFLEFT", 132},
    {"BT_BOSSBG_ROOFMIDDLE1", 133},
    {"BT_BOSSBG_ROOFMIDDLE2", 134},
    {"BT_BOSSBG_ROOFRIGHT", 135},
    {"EC_SPEAKER", 136},
    {"EC_GRAPHBOX", 137},
    {"EC_BOOMBOX", 138},
    {"EC_VOLUMEBARL", 139},
    {"EC_VOLUMEBAR", 140},
    {"EC_CRYSTALCS", 142},
    {"EC_CRYSTALCM", 143},
    {"EC_CRYSTALS", 144},
    {"EC_CRYSTALM", 145},
    {"EC_CRYSTALL", 146},
    {"EC_CRYSTALFG", 147},
    {"EC_RAILM", 149},
    {"EC_RAILS", 148},
    {"EC_RAILSL", 150},
    {"EC_CYLINDER", 141},
    {"EC_BGWALLGEMS", 152},
    {"EC_BGWALLCONNL", 153},
    {"EC_BGWALLCONNS", 154},
    {"EC_BGWALLCRYSTALUP", 155},
    {"EC_BGWALLCRYSTALDOWN", 156},
    {"EC_BGWALLDETAIL", 157},
    {"EC_BGWALLPLATE", 158},
    {"EC_CRYSTALCRACKFL", 159},
    {"EC_CRYSTALCRACKFB", 160},
    {"EC_CRYSTALCRACKFF", 161},
    {"EC_CRYSTALCRACKC", 162},
    {"EC_CRYSTALCRACKWL", 163},
    {"EC_CRYSTALCRACKWR", 164},
    {"EC_ROCKSFF", 165},
    {"EC_ROCKSC", 166},
    {"EC_ROCKSWL", 167},
    {"EC_ROCKSWR", 168},
    {"EC_CAVEPLATEL", 169},
    {"EC_SOUNDFLOORDETAILL", 170},
    {"EC_SOUNDWALLDETAILL", 171},
    {"EC_SOUNDWALLDETAILR", 172},
    {"EC_CCABLES", 173},
    {"EC_SOUNDPLATEL", 174},
    {"EC_LIGHTSTRIPF", 175},
    {"EC_LIGHTSTRIPC", 176},
    {"EC_LIGHTSTRIPW", 177},
    {"EC_LIGHTSTRIP", 178},
    {"EC_ROCKSFB", 179},
    {"EC_CAVEPLATES", 180},
    {"EC_SOUNDPLATES", 181},
    {"EC_BOSSBG_TL", 182},
    {"EC_BOSSBG_CFILLER1", 183},
    {"EC_BOSSBG_CFILLER2", 184},
    {"EC_BOSSBG_TR", 185},
    {"EC_BOSSBG_LFILLER2", 186},
    {"EC_BOSSBG_RFILLER2", 187},
    {"EC_BOSSBG_BLT", 188},
    {"EC_BOSSBG_BLB", 189},
    {"EC_BOSSBG_FFILLER1T", 190},
    {"EC_BOSSBG_FFILLER1B", 191},
    {"EC_BOSSBG_FFILLER2T", 192},
    {"EC_BOSSBG_FFILLER2B", 179},
    {"EC_BOSSBG_BRT", 194},
    {"EC_BOSSBG_BRB", 195},
    {"CZ_BGGEARL", 196},
    {"CZ_BGGEARS", 197},
    {"CZ_STONEPLATEL", 198},
    {"CZ_MECHPLATEL", 199},
    {"CZ_MECHPLATES", 200},
    {"CZ_FLOORGEARF", 201},
    {"CZ_FLOORGEARB", 202},
    {"UPCZ_CLOCKPOINTER", 203},
    {"UPCZ_FGCLOCKPOINTER", 204},
    {"DOWNCZ_CLOCKPOINTER", 205},
    {"DOWNCZ_FGCLOCKPOINTER", 206},
    {"CZ_CHAINBOT", 209},
    {"CZ_CHAINTOP", 208},
    {"CZ_CHAIN", 207},
    {"CZ_CHAINWEIGHT", 210},
    {"CZ_RAILS_L", 211},
    {"CZ_RAILS_S", 212},
    {"CZ_FGGEAR", 214},
    {"CZ_HOURGLASS", 213},
    {"CZ_CYLINDER", 215},
    {"CZ_CYLINDERCEILING", 216},
    {"CZ_CYLINDERFLOOR", 217},
    {"CZ_CLOCK", 220},
    {"CZ_CLOCKCEILING", 223},
    {"CZ_CLOCKFLOOR", 219},
    {"CZ_GLASSBLOCKL", 227},
    {"CZ_GLASSBLOCKS", 228},
    {"CZ_GEARSHAFT", 230},
    {"CZ_GEARSHAFTF", 231},
    {"CZ_GEARSHAFTW", 232},
    {"CZ_GEARSHAFTC", 233},
    {"CZ_MECHFLOORGEARF", 234},
    {"CZ_MECHFLOORGEARB", 235},
    {"CZ_MECHPLATEG", 236},
    {"CZ_TOWERMECHFLOORDETAILF", 237},
    {"CZ_TOWERMECHFLOORDETAILB", 238},
    {"CZ_TOWERMECHLEDGEDETAIL", 239},
    {"CZ_TOWERMECHWALLDETAILL", 240},
    {"CZ_TOWERMECHWALLDETAILR", 241},
    {"CZ_TOWERMECHCEILINGDETAIL", 242},
    {"CZ_TOWERCEILINGGEAR", 243},
    {"CZ_TOWERWALLGEAR", 244},
    {"CZ_MECHFLOORDETAILS", 245},
    {"CZ_TOWERMECHCORNERDETAIL", 246},
    {"CZ_BOSSBG", 247},
    {"HV_DLEDGE", 248},
    {"HV_DLEDGESL", 249},
    {"HV_LLEDGE", 250},
    {"HV_LLEDGESL", 251},
    {"HV_DWIN", 252},
    {"HV_DWINW", 253},
    {"HV_LWIN", 254},
    {"HV_LWINW", 255},
    {"HV_FANL", 256},
    {"HV_FANS", 257},
    {"HV_BGWALLLIGHT", 258},
    {"HV_VENTL", 259},
    {"HV_WALLCONNECT", 260},
    {"HV_ANTENNAL", 261},
    {"HV_ANTENNAS", 262},
    {"HV_STRIPE", 263},
    {"HV_VENTS", 264},
    {"HV_VENTM", 265},
    {"HV_BGWALLLEDGEL", 266},
    {"HV_BGWALLLEDGER", 267},
    {"HV_BGWALLPILLAR", 268},
    {"PN_ARCHL", 269},
    {"PN_ARCHR", 270},
    {"PN_STONEBLOCKL", 271},
    {"PN_STONEBLOCKS", 272},
    {"PN_METALBLOCKL", 273},
    {"PN_METALBLOCKS", 274},
    {"PN_PILLARF", 275},
    {"PN_PILLARC", 276},
    {"PN_PILLAR", 277},
    {"PN_BGWINDOWL", 278},
    {"PN_BGWINDOWS", 279},
    {"PN_FLOORCRACKL", 280},
    {"PN_FLOORCRACKSB", 281},
    {"PN_FLOORCRACKSF", 282},
    {"PN_FLOORRUBYF", 283},
    {"PN_FLOORRUBYB", 284},
    {"PN_CEILINGRUBY", 285},
    {"PN_CEILINGARCH", 286},
    {"PN_WALLCRACKL", 287},
    {"PN_WALLCRACKR", 288},
    {"PN_METALPLATEL", 289},
    {"PN_METALPLATES", 290},
    {"PN_LIGHTSTIP", 291},
    {"PN_LIGHTSTIPS", 292},
    {"PN_LIGHTSTIPW", 293},
    {"PN_BGPILLARF", 294},
    {"PN_BGPILLARC", 295},
    {"PN_RAILPOST", 296},
    {"PN_RAILSL", 297},
    {"PN_STONEPLATE", 298},
    {"PN_BGPILLAR", 299},
    {"PN_RAILM", 300},
    {"PN_FLOORARCH", 301},
    {"PN_BOSSBG_BG", 302},
    {"PN_BOSSBG_TOPLEFT", 303},
    {"PN_BOSSBG_TOPRIGHT", 304},
    {"PN_BOSSBG_BOTTOMLEFT", 305},
    {"PN_BOSSBG_BOTTOMRIGHT", 306},
    {"PN_BOSSBG_FLOORLEFT", 307},
    {"PN_BOSSBG_FLOORRIGHT", 308},
    {"PN_BOSSBG_FILLERTOP", 309},
    {"PN_BOSSBG_FILLERLEFT", 310},
    {"PN_BOSSBG_FILLERRIGHT", 311},
    {"DV_FCAPACITORL", 312},
    {"DV_CCAPACITORL", 313},
    {"DV_CCAPACITORS", 314},
    {"DV_FCAPACITORS", 315},
    {"DV_BGWALLHEX1", 316},
    {"DV_BGWALLHEX2", 317},
    {"DV_BGWALLHEX3", 318},
    {"DV_BGWALLLIGHT", 319},
    {"DV_CUBESB", 320},
    {"DV_CUBESF", 321},
    {"DV_HEXB", 322},
    {"DV_HEXF", 323},
    {"DV_GFLOORDETAILL", 324},
    {"DV_GFLOORDETAILB", 325},
    {"DV_GFLOORDETAILF", 326},
    {"DV_PALML", 327},
    {"DV_PALMS", 328},
    {"DV_BFLOORDETAILL", 329},
    {"DV_BFLOORDETAILB", 330},
    {"DV_BFLOORDETAILF", 331},
    {"DV_RAILPOST", 332},
    {"DV_RAILM", 333},
    {"DV_RAILSL", 334},
    {"DV_FLOORSPIKE", 335},
    {"DV_CEILINGSPIKE", 336},
    {"DV_BWALLTRACE", 337},
    {"DV_BWALLTRACEF", 338},
    {"DV_BWALLTRACEW", 339},
    {"DV_BWALLTRACEC", 340},
    {"DV_GWALLTRACE", 341},
    {"DV_GWALLTRACEF", 342},
    {"DV_GWALLTRACEW", 343},
    {"DV_GWALLTRACEC", 344},
    {"DV_BWALLDETAIL", 345},
    {"DV_GWALLDETAIL", 346},
    {"DV_BWALLLENSE", 347},
    {"DV_BCEILINGDETAIL", 348},
    {"DV_BWALLDETAILL", 349},
    {"DV_BWALLDETAILR", 350},
    {"DV_GCEILINGDETAIL", 351},
    {"DV_GWALLDETAILL", 352},
    {"DV_GWALLDETAILR", 353},
    {"LAB_MAIN", 94},
    {"LAB_FLICKER", 95},
    {"LAB_BIG_MONITOR", 96},
    {"LAB_FLAT_COMPUTERS", 97},
    {"LAB_DOOR", 98},
};
// clang-format on
}  // namespace

// Footprints are packed into one integer: width 3 and height 2 give 0x00030002. The mask on the
// height stops the sign bits of a negative one from overwriting the width; decorWidth and
// decorHeight cast each half back to a signed 16-bit value, so both survive the round trip within
// that range.
void TileArt::registerTileArt() {
  // The theme number is the index itself, so a new row's theme must be below the table's 17 slots.
  // Themes without a row, such as 2, keep zero rows and columns and an empty path.
  for (const ThemeSheet& t : kThemeSheets)
    tileArtTables.tileSheetTable[t.theme] = {t.rows, t.columns, t.path};
  // A word registered twice keeps its first value.
  for (const DecorSize& d : kDecorSizes)
    tileArtIndex.decorSizes.emplace(d.word, (d.width << 16) | (d.height & 0xFFFF));
  // Filled last; the level tests take an empty decorKinds as the sign that registration still has
  // to run.
  for (const DecorKind& d : kDecorKinds) tileArtIndex.decorKinds.emplace(d.word, d.kind);
}

// Touches neither the theme sheet table, the decor maps nor the polygon texture holders.
void TileArt::clearAll() {
  clearMapFileCache();
  // Drops only the cache's share of each texture; one that another shared pointer still holds
  // stays alive.
  tileArtIndex.tileSheetCache.clear();
  levelMarks.bonusState = 0;
  levelMarks.minibossChestPending = false;
  // Starts out true, unlike the miniboss chest's flag, which has to be raised later.
  levelMarks.soundTestChestPending = true;
}

bool useTileSheet(const std::string& name, std::int32_t rows, std::int32_t columns) {
  // A hit keeps the rows and columns of the call that first cached the sheet; the ones passed now
  // are ignored. Raising the mark is what saves the entry from the next eviction.
  if (auto it = tileArtIndex.tileSheetCache.find(name); it != tileArtIndex.tileSheetCache.end()) {
    it->second.used = 1;
    return false;
  }
  TileSheetEntry entry;
  entry.rows = rows;
  entry.columns = columns;
  entry.used = 1;
  loadTexture(entry.texture, name);
  // Swaps the last three characters, so the name is expected to end in a three-letter extension:
  // "img/a.bmp" is retried as "img/a.png", then "img/a.dds". The loop stops as soon as a texture
  // is set. Names under three characters get no retry, because size() - 3 would wrap round to a
  // huge unsigned number.
  for (const char* extension : {"png", "dds"}) {
    if (entry.texture || name.size() < 3) break;
    loadTexture(entry.texture, name.substr(0, name.size() - 3) + extension);
  }
  // Cached under the requested name, even when another extension supplied the image. If every
  // attempt left the texture empty, the entry is stored all the same, so later requests return
  // false without trying the disk again until it is evicted or the cache is cleared.
  tileArtIndex.tileSheetCache.emplace(name, std::move(entry));
  return true;
}

// Lowers the marks but frees nothing. Evicting straight after this, with no sheet requested in
// between, would empty the cache.
void clearSheetUseMarks() {
  for (auto& [name, entry] : tileArtIndex.tileSheetCache) entry.used = 0;
}

void evictUnusedSheets() {
  // The loop header has no step of its own, since erase invalidates the iterator it is given and
  // returns the next one. With A used, B unused and C used, B goes and the walk carries on at C.
  for (auto it = tileArtIndex.tileSheetCache.begin(); it != tileArtIndex.tileSheetCache.end();)
    it = it->second.used ? std::next(it) : tileArtIndex.tileSheetCache.erase(it);
}
