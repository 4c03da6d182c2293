/*
 * Turns the words and ids that level pieces use for objects into object kinds and placed quads.
 * addNamedObject first settles an id: words that depend on the mode, room, theme or a random roll
 * have branches of their own, and the rest are looked up in kNamedIds. The id's Form then decides
 * whether addQuad is enough or which values go into which argument of addLinQuad. objectKindOf
 * answers for numeric ids from the same class table. Some words also, or only, write to levelMarks
 * or to the layout itself, so the order in which objects are read can change later shop rolls.
 */
#include <array>
#include <cstring>
#include <string_view>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/level/room_kinds.h"
#include "game/level/tile_layout.h"
#include "game/run/run_values.h"
#include "platform/win32/crt.h"

namespace {
// Decides which values of a named object reach addLinQuad and in which slot. The slots are shared:
// the first number after the id is the distance for Linear but the offset for Timed, and the
// integer after the flag is the direction for Log but the pairID for Gate. A new form needs its
// own case in addNamedObject.
enum class Form {
  Plain,
  Linear,
  Log,
  Swing,
  Donut,
  Timed,
  Server,
  Directed,
  Falling,
  WindPlatform,
  BoltPair,
  Belt,
  Gate,
  Centre,
  Teleporter,
  Static,
  Screen,
  SpikeWall,
  None
};
// Words are matched exactly, case included, and several may share an id: LAVA and ACID both give
// 10016. A word whose id depends on the run belongs in addNamedObject's branches, which are tested
// before this table.
struct NamedId {
  const char* word;
  std::uint32_t id;
};
// Ties an id to the kind that objectKindOf returns and to the form that addNamedObject switches
// on.
struct IdClass {
  std::uint32_t id;
  std::int32_t kind;
  Form form;
};
// clang-format off
constexpr NamedId kNamedIds[] = {
    {"ROOMSEAL", 0},
    {"NORMAL", 1},
    {"DROPWALL", 39},
    {"LINPLAT", 9000},
    {"HEALTHMACHINE", 9001},
    {"ENERGYMACHINE", 9002},
    {"SLOTMACHINE", 9003},
    {"DONUT", 9004},
    {"PHASEBLOCK", 9005},
    {"LINPLATV", 9006},
    {"MAGCEIL", 9007},
    {"SPIKEWALL", 9008},
    {"ICEPLAT", 9009},
    {"HEATBLOCK", 9010},
    {"SERVERBLOCK", 9011},
    {"SERVERBLOCKS", 9011},
    {"SERVERBLOCK2", 9011},
    {"HEATBLOCKUP", 9012},
    {"WIND", 9013},
    {"FALLBLOCK", 9014},
    {"TRACKPLAT", 9015},
    {"BLOODMACHINE", 9017},
    {"WINDPLAT", 9018},
    {"BOLTPAIR", 9019},
    {"TRACKPLATHIDDEN", 9020},
    {"MAYBESLOT", 9021},
    {"TOKENMACHINE", 9022},
    {"UNDEVMACHINE", 9023},
    {"PERMMACHINE", 9024},
    {"ESCAPESHIP", 9025},
    {"PENGPLUSH", 9026},
    {"CERBDISH", 9027},
    {"ENTROPYMACHINE", 9028},
    {"BOSSTELEPORTER", 10001},
    {"LEVELTELEPORTER", 10003},
    {"TREASURETELEPORTER", 10004},
    {"HIDDENBOSSTELEPORTER", 10005},
    {"LEFTBELT", 10006},
    {"RIGHTBELT", 10007},
    {"BOSSGATE", 10008},
    {"BOSSDEFGATE", 10009},
    {"TELEPORTER", 10010},
    {"VISIBLELEVELTELEPORTER", 10011},
    {"LORE", 10012},
    {"ENDLESSTELEPORTER", 10013},
    {"CHARSEL", 10014},
    {"LEADERBOARD", 10015},
    {"LAVA", 10016},
    {"ACID", 10016},
    {"DAILYCHALLENGE", 10017},
    {"DAILYCHALLENGEHARD", 10018},
    {"VCRMACHINE", 10019},
    {"FANBG", 10020},
    {"WHEEL", 10021},
    {"PIPE", 10022},
    {"FLAMEWALL", 10023},
    {"NEXTLEVELTELEPORTER", 10024},
    {"NETWORK", 10025},
    {"LINPLATD", 10026},
    {"CHARSEL2", 10027},
    {"CASUALTELEPORTER", 10028},
    {"DEFIANTTELEPORTER", 10029},
    {"ALERTLIGHT", 10030},
    {"ALERT LIGHT", 10030},
    {"WALLLIGHT", 10031},
    {"WALL LIGHT", 10031},
    {"SCREEN", 10032},
    {"STATUE", 10033},
    {"FORCEWALL", 10034},
    {"INVISBARRIER", 10034},
    {"WEEKLYCHALLENGE", 10035},
    {"WEEKLYCHALLENGEHARD", 10036},
    {"BOSSRUSH", 10037},
    {"FORCEWALLCHALLENGE", 10038},
    {"ROOMSEALCHALLENGE", 10039},
    {"RESURRECT", 10040},
    {"CHALLENGEGATE", 10041},
    {"CHALLENGEDEFGATE", 10042},
    {"CORPSE", 10043},
    {"PLATZONE", 10044},
    {"SEED", 10046},
    {"ENDGAME", 10047},
    {"LIGHTUP", 10049},
    {"CHALLENGETELEPORTER", 10051},
    {"PROTOTELEPORTER", 10052},
    {"STATPLAT", 10060},
    {"FAKETELEPORTER", 10062},
    {"STATSPIKE", 10063},
    {"STASISPOD", 10064},
    {"FINALEX", 10065},
    {"FINALEY", 10066},
    {"CHARSEL3", 10068},
    {"CHARSEL4", 10069},
    {"GATETRIGGER", 10075},
    {"LAMP", 10076},
    {"ZPCUP", 10078},
    {"ZPTABLE", 10079},
    {"ZPCHAIR", 10080},
    {"TREE", 10081},
    {"TREEPINK", 10082},
    {"STRIKEBLOCK", 10084},
    {"PATHBLOCK", 10085},
    {"CLOUDAURA", 10086},
    {"WINDLAUNCHER", 10087},
    {"WINDLAUNCHERSTRIKE", 10087},
    {"GEARPLAT", 10088},
    {"LOGPLAT", 10089},
    {"PENDULUM", 10090},
    {"GEARSPIKE", 10091},
    {"SPIKEGEAR", 10091},
    {"SPIKEPENDULUM", 10092},
    {"PENDULUMHAZARD", 10092},
    {"WHITECRYSTAL", 10093},
    {"FIGHTSHRINE", 10094},
    {"COMBATGATE", 10095},
    {"NOCLIMB", 10096},
    {"FAITHBLOCK", 10097},
    {"ORBBLOCK", 10098},
    {"ORBACT", 10099},
    {"INCENSE", 10100},
    {"FLOWERBALL", 10101},
    {"MIRROR", 10102},
    {"WINDACT", 10103},
    {"ARROWPLAT", 10104},
    {"LASERPLATHOR", 10105},
    {"LASERPLATVER", 10105},
    {"CAMERAZONE", 10106},
    {"CAMZONE", 10106},
    {"TUTMSG", 10107},
    {"TUTORIALPROMPT", 10107},
    {"PROTOITEMANCHOR", 10108},
    {"PROTOSCREENANCHOR", 10109},
    {"UPWIND", 10110},
    {"THOSEGUYSANCHOR", 10111},
};
constexpr IdClass kIdClasses[] = {
    {0, 39, Form::Plain},
    {1, 1, Form::Plain},
    {39, 38, Form::Plain},
    {9000, 64, Form::Linear},
    {9001, 67, Form::Plain},
    {9002, 68, Form::Plain},
    {9003, 69, Form::Plain},
    {9004, 80, Form::Donut},
    {9005, 81, Form::Timed},
    {9006, 66, Form::Linear},
    {9007, 83, Form::Plain},
    {9008, 3, Form::SpikeWall},
    {9009, 60, Form::Plain},
    {9010, 61, Form::Plain},
    {9011, 63, Form::Server},
    {9012, 62, Form::Plain},
    {9013, 88, Form::Directed},
    {9014, 89, Form::Falling},
    {9015, 90, Form::Timed},
    {9016, 71, Form::Plain},
    {9017, 72, Form::Plain},
    {9018, 92, Form::WindPlatform},
    {9019, 93, Form::BoltPair},
    {9020, 91, Form::Timed},
    {9021, 70, Form::Plain},
    {9022, 73, Form::Plain},
    {9023, 74, Form::Plain},
    {9024, 75, Form::Plain},
    {9025, 77, Form::Plain},
    {9026, 79, Form::Plain},
    {9027, 78, Form::Plain},
    {9028, 76, Form::Plain},
    {10001, 10, Form::Plain},
    {10003, 12, Form::Plain},
    {10004, 11, Form::Plain},
    {10005, 20, Form::Plain},
    {10006, 27, Form::Belt},
    {10007, 28, Form::Belt},
    {10008, 30, Form::Gate},
    {10009, 31, Form::Plain},
    {10010, 5, Form::Timed},
    {10011, 13, Form::Plain},
    {10012, 371, Form::Plain},
    {10013, 17, Form::Plain},
    {10014, 372, Form::Plain},
    {10015, 378, Form::Plain},
    {10016, 379, Form::Plain},
    {10017, 380, Form::Plain},
    {10018, 381, Form::Plain},
    {10019, 387, Form::Plain},
    {10020, 388, Form::Plain},
    {10021, 389, Form::Plain},
    {10022, 390, Form::Plain},
    {10023, 391, Form::Belt},
    {10024, 16, Form::Gate},
    {10025, 386, Form::Plain},
    {10026, 65, Form::Linear},
    {10027, 374, Form::Plain},
    {10028, 14, Form::Plain},
    {10029, 15, Form::Plain},
    {10030, 393, Form::Plain},
    {10031, 394, Form::Plain},
    {10032, 395, Form::Screen},
    {10033, 45, Form::Gate},
    {10034, 46, Form::Plain},
    {10035, 382, Form::Plain},
    {10036, 383, Form::Plain},
    {10037, 384, Form::Plain},
    {10038, 47, Form::Plain},
    {10039, 40, Form::Plain},
    {10040, 377, Form::Plain},
    {10041, 32, Form::Plain},
    {10042, 33, Form::Plain},
    {10043, 48, Form::Plain},
    {10044, 396, Form::None},
    {10045, 51, Form::Centre},
    {10046, 385, Form::Plain},
    {10047, 52, Form::Plain},
    {10048, 53, Form::Plain},
    {10049, 54, Form::Plain},
    {10050, 6, Form::Teleporter},
    {10051, 7, Form::Teleporter},
    {10052, 9, Form::Teleporter},
    {10053, 8, Form::Teleporter},
    {10054, 19, Form::Plain},
    {10060, 55, Form::Static},
    {10062, 21, Form::Plain},
    {10063, 56, Form::Static},
    {10064, 373, Form::Plain},
    {10065, 49, Form::Plain},
    {10066, 50, Form::Plain},
    {10067, 29, Form::Gate},
    {10068, 375, Form::Plain},
    {10069, 376, Form::Plain},
    {10073, 58, Form::Plain},
    {10074, 34, Form::Plain},
    {10075, 37, Form::Plain},
    {10076, 99, Form::Plain},
    {10077, 35, Form::Plain},
    {10078, 102, Form::Plain},
    {10079, 104, Form::Plain},
    {10080, 103, Form::Plain},
    {10081, 105, Form::Plain},
    {10082, 106, Form::Plain},
    {10083, 354, Form::Gate},
    {10084, 355, Form::Timed},
    {10085, 82, Form::Timed},
    {10086, 356, Form::Plain},
    {10087, 357, Form::Falling},
    {10088, 360, Form::Swing},
    {10089, 362, Form::Log},
    {10090, 363, Form::Swing},
    {10091, 361, Form::Swing},
    {10092, 364, Form::Swing},
    {10093, 151, Form::Timed},
    {10094, 22, Form::Plain},
    {10095, 36, Form::Plain},
    {10096, 59, Form::Plain},
    {10097, 365, Form::Timed},
    {10098, 366, Form::Timed},
    {10099, 367, Form::Gate},
    {10100, 100, Form::Directed},
    {10101, 101, Form::Plain},
    {10102, 368, Form::Server},
    {10103, 358, Form::Gate},
    {10104, 369, Form::Directed},
    {10105, 370, Form::Timed},
    {10106, 397, Form::Centre},
    {10107, 84, Form::Teleporter},
    {10108, 85, Form::Plain},
    {10109, 86, Form::Plain},
    {10110, 359, Form::Plain},
    {10111, 87, Form::Plain},
};
// clang-format on

// Kinds and forms by id, for the two blocks of object ids.
struct IdTables {
  // One slot per id with both ends included: 9000 to 9028 makes 29, and 10001 to 10111 makes 111.
  // An id past either end needs a larger array and new bounds in the constructor, formOf and
  // objectKindOf together, because the index is checked only against those written bounds.
  std::array<std::int32_t, 29> firstKinds{};
  std::array<Form, 29> firstForms{};
  std::array<std::int32_t, 111> secondKinds{};
  std::array<Form, 111> secondForms{};
  IdTables() {
    // Filling first gives an id without a row, such as 10055, a defined answer: kind 1, placed as
    // a plain quad.
    firstKinds.fill(1);
    secondKinds.fill(1);
    firstForms.fill(Form::Plain);
    secondForms.fill(Form::Plain);
    for (const IdClass& c : kIdClasses) {
      // The block's first id is subtracted to get the index, so 9004 lands in slot 4 and 10006 in
      // slot 5. Smaller ids are not copied; objectKindOf works out their kind directly.
      if (c.id >= 9000 && c.id <= 9028) {
        firstKinds[c.id - 9000] = c.kind;
        firstForms[c.id - 9000] = c.form;
      } else if (c.id >= 10001 && c.id <= 10111) {
        secondKinds[c.id - 10001] = c.kind;
        secondForms[c.id - 10001] = c.form;
      }
    }
    // These five ids have no row in kIdClasses, so they keep Form::Plain and only their kind is
    // set. This has to follow the fill, which would put them back to 1.
    secondKinds[10002 - 10001] = 6;
    secondKinds[10061 - 10001] = 57;
    secondKinds[10070 - 10001] = 42;
    secondKinds[10071 - 10001] = 44;
    secondKinds[10072 - 10001] = 43;
  }
};
const IdTables& idTables() {
  // Built on the first call and shared from then on; the language guarantees a single
  // initialisation even when several threads arrive together.
  static const IdTables tables;
  return tables;
}

Form formOf(std::uint32_t id) {
  const IdTables& t = idTables();
  if (id >= 9000 && id <= 9028) return t.firstForms[id - 9000];
  if (id >= 10001 && id <= 10111) return t.secondForms[id - 10001];
  return Form::Plain;
}

// Zero cannot stand for "no id", because ROOMSEAL has the id 0.
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

// Scans the table from the top and takes the first match. An unknown word gives kNoId, which makes
// addNamedObject place nothing.
std::uint32_t plainIdOf(std::string_view word) {
  for (const NamedId& n : kNamedIds)
    if (word == n.word) return n.id;
  return kNoId;
}

// A shop teleporter inside a shop room leaves both marks as they were. MAYBESHOP does not come
// through here: it sets chanceShopPlaced where this sets fixedShopPlaced.
void setShopFlags(const TileLayout& layout) {
  if (layout.roomKind == kRoomShop) return;
  levelMarks.levelHasShop = true;
  levelMarks.fixedShopPlaced = true;
}
}  // namespace

std::int32_t objectKindOf(std::uint32_t tiledId) {
  // Drops the top three bits, where Tiled stores how a tile is flipped, so 0x80000001 is looked up
  // as id 1.
  const std::uint32_t id = tiledId & 0x1FFFFFFF;
  if (id == 0) return 39;
  // Below 9000 only two short runs of ids differ from kind 1: 28 to 30 and 37 to 39 give 38.
  // DROPWALL, id 39, is one of them.
  if (id < 9000) return (id >= 28 && id <= 30) || (id >= 37 && id <= 39) ? 38 : 1;
  const IdTables& t = idTables();
  if (id <= 9028) return t.firstKinds[id - 9000];
  if (id >= 10001 && id <= 10111) return t.secondKinds[id - 10001];
  return 1;
}

// The edges arrive as left, right, bottom, top, but addQuad and addLinQuad take top, left, bottom,
// right, with y growing upwards. Values that the chosen form has no use for are dropped without
// notice.
void TileLayout::addNamedObject(const std::string& name, float left, float right, float bottom, float top,
                                float period, float rotationPeriod, float offset, float distance,
                                bool movesRight, bool clockwise, std::int32_t direction, std::int32_t pairID,
                                std::int32_t bossID) {
  const std::string_view word = name;
  std::uint32_t id = kNoId;
  if (word == "CAMPAIGNSHOP") {
    if (playMode.gameMode == kGameModeCampaign) id = 9016;
  } else if (word == "SHOPTELEPORTER") {
    id = 10050;
    setShopFlags(*this);
  } else if (word == "MAYBESHOP") {
    if (playMode.gameMode == kGameModeCampaign) {
      id = 10054;
    } else {
      // Boss rush and any run with runLoopCount above 1 get the shop without a roll, so they draw
      // no random number here.
      bool shop = playMode.gameMode == kGameModeBossRush || runValues.runLoopCount > 1;
      // Each miss raises the odds for the next try: with no misses 2 and 3 out of 0 to 3 succeed,
      // with one miss 1 does too, and after two misses every roll succeeds. The count goes back to
      // 0 once a shop is placed.
      if (!shop) shop = crt::rand() % 4 >= 2 - levelMarks.chanceShopMisses;
      // Tested after the roll, so the random sequence advances by the same amount whether or not
      // guaranteedShops is set.
      if (!shop) shop = runValues.guaranteedShops;
      if (shop) {
        id = 10050;
        levelMarks.chanceShopMisses = 0;
        levelMarks.chanceShopPlaced = true;
        levelMarks.levelHasShop = true;
      } else {
        id = 10054;
        ++levelMarks.chanceShopMisses;
      }
    }
  } else if (word == "BONUSTELEPORTER") {
    // A bonus room or chunk wins over sideMark. With a sideMark other than 1, 2 or 3 outside
    // those, the id stays kNoId and no teleporter appears.
    if (roomKind == kRoomBonus || properties.isBonusChunk || sideMark == 1) {
      id = 10053;
      bonusMark = 5;
    } else if (sideMark == 2) {
      id = 10050;
      setShopFlags(*this);
    } else if (sideMark == 3) {
      id = 10052;
    }
  } else if (word == "BELT") {
    // One random number picks the belt's side: even gives the id of LEFTBELT, odd that of
    // RIGHTBELT.
    id = crt::rand() % 2 == 0 ? 10006 : 10007;
  } else if (word == "BOSSLOADGATE") {
    if (runValues.resumedRun) id = 10067;
  } else if (word == "MINIBOSSGATE") {
    // In a cursed room this word and MINIBOSSDEFGATE both become 10095, the id of COMBATGATE;
    // elsewhere each keeps an id of its own.
    id = roomKind == kRoomCursed ? 10095 : 10074;
  } else if (word == "MINIBOSSDEFGATE") {
    id = roomKind == kRoomCursed ? 10095 : 10077;
  } else if (word == "ROOMCENTER") {
    id = 10045;
    properties.cameraLock = 1;
    // Form::Centre passes on the distance, but this word carries its value in the period, so it is
    // moved over before the switch. CAMERAZONE has the same form and uses its distance as given.
    distance = period;
  } else if (word == "STRIKEACT") {
    id = theme == 10 ? 10103 : 10083;
  } else if (word == "SAVEQUIT") {
    if (playMode.gameMode < kGameModeDaily) id = 10048;
  } else if (word == "PLAYERSPAWN") {
    // The spawn is placed only in a chunk whose name contains "start", in an editor test run, or
    // below level 1 with directStartFlag set.
    if (chunkName.find("start") != std::string::npos || menuFlags.editorTestRun ||
        (currentLevel.levelNumber < 1 && directStartFlag))
      id = 10073;
  } else if (word == "SHOPITEMANCHOR") {
    // The two anchors record a point, the middle of the bottom edge, and place no object: left 10
    // and right 14 give x 12. A later anchor of the same word replaces the earlier one.
    levelMarks.shopItemAnchor = {(left + right) * 0.5f, bottom};
  } else if (word == "ENDITEMANCHOR") {
    levelMarks.endItemAnchor = {(left + right) * 0.5f, bottom};
  } else if (word == "EC_MINIBOSSSPAWN") {
    levelMarks.ecMinibossArea[0] = left;
    levelMarks.ecMinibossArea[1] = top;
    levelMarks.ecMinibossArea[2] = right;
    levelMarks.ecMinibossArea[3] = bottom;
    levelMarks.ecMinibossAreaSet = true;
  } else {
    id = plainIdOf(word);
  }
  // Reached with kNoId by unknown words, by words whose condition failed, and by those that only
  // write to levelMarks.
  if (id == kNoId) return;

  switch (formOf(id)) {
    // PLATZONE ends here: it has a kind for objectKindOf, but placing it by name adds nothing.
    case Form::None: return;
    case Form::Plain: return addQuad(top, left, bottom, right, id, true);
    case Form::SpikeWall:
      // Two quads are laid: a full-size one with id 0, which objectKindOf maps to kind 39, and the
      // spike wall inset by 0.25 on each side. A 2 by 1 rectangle gets a 1.5 by 0.5 spike wall
      // inside it.
      addQuad(top, left, bottom, right, 0u, true);
      return addQuad(top - 0.25f, left + 0.25f, bottom + 0.25f, right - 0.25f, id, true);
    case Form::Linear:
      return addLinQuad(top, left, bottom, right, id, distance, period, movesRight, 0, bossID);
    case Form::Log:
      return addLinQuad(top, left, bottom, right, id, distance, period, movesRight, direction, bossID);
    case Form::Swing:
      // This call has two more arguments than the others, the rotation period and clockwise, so it
      // reaches a different overload of addLinQuad.
      return addLinQuad(top, left, bottom, right, id, distance, period, rotationPeriod, movesRight, clockwise,
                        direction, bossID);
    case Form::Donut: return addLinQuad(top, left, bottom, right, id, 0, period, false, 0, bossID);
    case Form::Timed: return addLinQuad(top, left, bottom, right, id, offset, period, false, pairID, bossID);
    case Form::Server:
      // SERVERBLOCK2 shares id 9011 with the other server words, so the word itself has to be
      // checked to force the flag to false.
      return addLinQuad(top, left, bottom, right, id, 0, 0, word == "SERVERBLOCK2" ? false : movesRight, 0,
                        bossID);
    case Form::Directed:
      return addLinQuad(top, left, bottom, right, id, distance, 0, false, direction, bossID);
    case Form::Falling:
      return addLinQuad(top, left, bottom, right, id, distance, offset, false, pairID, bossID);
    case Form::WindPlatform:
      return addLinQuad(top, left, bottom, right, id, distance, offset, false, truncateToInt(period), bossID);
    case Form::BoltPair:
      // The offset travels as an integer in the slot that elsewhere holds a direction or pairID,
      // and the direction takes the last slot, where the other forms pass bossID.
      return addLinQuad(top, left, bottom, right, id, distance, period, false, truncateToInt(offset),
                        direction);
    case Form::Belt: return addLinQuad(top, left, bottom, right, id, distance, 0, false, 0, bossID);
    case Form::Gate: return addLinQuad(top, left, bottom, right, id, 0, 0, false, pairID, bossID);
    case Form::Centre: return addLinQuad(top, left, bottom, right, id, distance, 0, false, 0, bossID);
    case Form::Teleporter:
      // The direction's bits read as an unsigned number, made a float.
      return addLinQuad(top, left, bottom, right, id,
                        static_cast<float>(static_cast<std::uint32_t>(direction)), 0, movesRight, direction,
                        bossID);
    case Form::Static: return addLinQuad(top, left, bottom, right, id, 0, 0, false, 0, bossID);
    case Form::Screen: return addLinQuad(top, left, bottom, right, id, 0, 0, false, direction, bossID);
  }
}
