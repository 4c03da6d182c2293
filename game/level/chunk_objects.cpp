/*
 * Turns one object or enemy entry of a chunk's JSON into spawn records on a TileLayout.
 * readChunkObject reads the entry's options, settles its id and category from the room kind and
 * run state, then hands both to levelObject or enemy. Those two rewrite the id to the name they
 * register, work out the box in tiles, and finish in addNamedObject or addNamedEnemy. Options
 * travels by value, so each stage adjusts its own copy. The stages also read the globals
 * currentLevel, playMode, directStartFlag and levelMarks, so the same entry can spawn differently
 * from one run to another.
 */
#include "game/level/chunk_objects.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>

#include "game/core/chunk_format.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/level/room_kinds.h"
#include "game/run/run_values.h"

namespace {
using chunkformat::kCategory;
using chunkformat::kEntry;
using chunkformat::kGameOnly;
using rapidjson::Value;

// The result is null only when the key is missing; a key holding a JSON null still gives a
// pointer. readOptions relies on that difference. The entry must be a JSON object, and the pointer
// refers into its document, so it must not outlive it.
const Value* find(const Value& entry, const char* key) {
  const auto it = entry.FindMember(key);
  return it == entry.MemberEnd() ? nullptr : &it->value;
}

// A JSON number as a float, held inside the float range.
float toFloat(const Value& v) {
  // Strings, booleans and null read as 0, so a caller wanting another value for null has to test
  // for it first.
  if (!v.IsNumber()) return 0;
  return static_cast<float>(
      std::clamp(v.GetDouble(), -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// The fallback covers only a missing key. A key that is present goes through readJsonInt whatever
// its type.
std::int32_t intOf(const Value& entry, const char* key, std::int32_t fallback = 0) {
  const Value* v = find(entry, key);
  return v ? readJsonInt(*v) : fallback;
}

// A flag the editor writes as a boolean and older files as a number: equal
// to 1, at least 1, or (nonZero) anything but 0.
bool flagOf(const Value& v, bool equalsOne, bool nonZero = false) {
  // Booleans are settled before the numeric modes matter. For numbers nonZero takes precedence
  // over equalsOne: -1 is true only with nonZero, and 2 is false only with equalsOne.
  if (v.IsBool()) return v.GetBool();
  const std::int32_t n = readJsonInt(v);
  return nonZero ? n != 0 : equalsOne ? n == 1 : n >= 1;
}

// n / d x factor, or nothing when d is 0 or so small (a denormal) that the
// result is no finite number.
std::optional<float> finiteRatio(float n, float d, float factor = 1) {
  // Written as a negated comparison so that a NaN divisor is turned away too. The second check
  // catches overflow: 1e30 / 1e-30 is infinite and gives nothing.
  if (!(std::abs(d) >= FLT_MIN)) return std::nullopt;
  const float r = n / d * factor;
  return std::isfinite(r) ? std::optional<float>(r) : std::nullopt;
}

bool has(std::string_view word, std::string_view part) { return word.find(part) != std::string_view::npos; }

// Compares whole ids, unlike has, which also matches inside a longer word.
bool isOneOf(std::string_view id, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), id) != words.end();
}

// The initial values are what an entry gets when it leaves a key out. Periods and offsets stay in
// the entry's own units here; distance and peak are converted to tiles on reading.
struct Options {
  float period = 0, rotationPeriod = 1000, offset = 0, distance = 0;
  std::int32_t pairID = 0, type = 0, bossID = 0, direction = 0;
  bool movesRight = false, clockwise = false;
  std::int32_t width = 1, height = 1, number = 0, peak = 0;
  bool hasNumber = false;
  float speed = 0;
};

Options readOptions(const Value& e, const std::string& chunkName) {
  Options o;
  // A missing period stays 0, which later code takes as no period at all, while an explicit null
  // means 2000.
  if (const Value* v = find(e, kEntry.period.name)) o.period = v->IsNull() ? 2000.0f : toFloat(*v);
  if (const Value* v = find(e, kEntry.rotationSpeed.name)) {
    // The speed becomes a period by dividing 50000 by it: a null speed counts as 10 and gives
    // 5000. With no key at all the period remains 1000.
    const float speed = v->IsNull() ? 10.0f : toFloat(*v);
    // No rotation speed (or one too small to divide by) has no period; the
    // default one stands.
    if (const auto period = finiteRatio(50000.0f, speed))
      o.rotationPeriod = *period;
    else
      logf("TL rotationSpeed 0 in %s: default rotation kept", chunkName);
  }
  if (const Value* v = find(e, kEntry.offset.name)) o.offset = v->IsNull() ? 0.0f : toFloat(*v);
  if (const Value* v = find(e, kEntry.distance.name)) {
    // The number's JSON type decides the rounding: 40.0 becomes 2.5 tiles, but the integer 40 is
    // divided as an integer and becomes 2.
    if (v->IsDouble())
      o.distance = toFloat(*v) * 0.0625f;
    else if (v->IsNumber())
      o.distance = static_cast<float>(readJsonInt(*v) / 16);
  }
  // groupID is consulted only when pairID is absent; a pairID of 0 still wins.
  if (const Value* v = find(e, kGameOnly.pairID.name))
    o.pairID = readJsonInt(*v);
  else if (const Value* g = find(e, kGameOnly.groupID.name))
    o.pairID = readJsonInt(*g);
  o.type = intOf(e, kEntry.type.name);
  o.bossID = intOf(e, kGameOnly.bossID.name);
  o.direction = intOf(e, kEntry.direction.name);
  if (const Value* v = find(e, kEntry.movesRight.name)) o.movesRight = flagOf(*v, false);
  o.width = intOf(e, kEntry.width.name, 1);
  o.height = intOf(e, kEntry.height.name, 1);
  if (const Value* v = find(e, kEntry.clockwise.name)) o.clockwise = flagOf(*v, true);
  // Read after "clockwise" so that "alt", when present, overrides it in both directions.
  if (const Value* v = find(e, kEntry.alt.name)) o.clockwise = readJsonInt(*v) == 1;
  if (const Value* v = find(e, kEntry.number.name)) {
    o.number = readJsonInt(*v);
    o.hasNumber = true;
  }
  // Integer division drops any part of a tile, so 40 gives 2.
  o.peak = intOf(e, kEntry.peak.name) / 16;
  if (const Value* v = find(e, kEntry.speed.name)) o.speed = toFloat(*v);
  return o;
}

// Maps the leading direction word to an angle. The last value serves DOWN as well as ids with no
// direction word, so a plain WALLLASER gets the same 270 as DOWNWALLLASER.
std::int32_t prefixDirection(std::string_view word, std::int32_t left, std::int32_t right, std::int32_t up,
                             std::int32_t other) {
  if (word.starts_with("LEFT")) return left;
  if (word.starts_with("RIGHT")) return right;
  if (word.starts_with("UP")) return up;
  return other;
}

// Works in order: strip the direction word, apply renames, set size and shift by kind, then build
// the box. xs and ys move the whole box, while width and height change its extent. Later steps
// test the id as already renamed, so moving a rename changes which rules apply.
void levelObject(TileLayout& l, const Value& e, std::string id, Options o, std::int32_t column,
                 std::int32_t row, std::int32_t theme) {
  if (!has(id, "SOUNDGEYSER") && !has(id, "ARROWPLAT") &&
      !isOneOf(id, {"LEFTFLAMEWALL", "RIGHTFLAMEWALL", "LEFTBELT", "RIGHTBELT"})) {
    // The length checks leave a bare "LEFT" or "RIGHT" alone, so the id can't become empty. A
    // prefix that is stripped overrides the entry's own movesRight.
    if (id.size() >= 5 && id.starts_with("LEFT")) {
      id.erase(0, 4);
      o.movesRight = false;
    } else if (id.size() >= 6 && id.starts_with("RIGHT")) {
      id.erase(0, 5);
      o.movesRight = true;
    }
  }
  if (id.starts_with("LAVA")) id = "LAVA";
  // In theme 1 the four walls share one name and their side travels in distance, replacing any
  // distance read from the entry. This has to come before the size rules, where FLAMEWALL gets its
  // shift. LEFT and RIGHT are still there because the prefix step above passes these ids over.
  if (theme == 1) {
    if (id == "DOWNFLAMEWALL")
      id = "FLAMEWALL", o.distance = 3;
    else if (id == "UPFLAMEWALL")
      id = "FLAMEWALL", o.distance = 2;
    else if (id == "LEFTFLAMEWALL")
      id = "FLAMEWALL", o.distance = 1;
    else if (id == "RIGHTFLAMEWALL")
      id = "FLAMEWALL", o.distance = 0;
  }
  float xs = 0, ys = 0;
  // "platforms" replaces the direction and "moveAngle" is added to whatever stands, so 3 and 7
  // give 10. The sum is made in 64 bits and clamped: 2147483647 plus 5 stays at INT32_MAX instead
  // of overflowing.
  const auto platforms = [&] {
    if (const Value* v = find(e, kEntry.platforms.name)) o.direction = readJsonInt(*v);
    if (const Value* v = find(e, kEntry.moveAngle.name))
      o.direction = static_cast<std::int32_t>(
          std::clamp<std::int64_t>(std::int64_t(o.direction) + readJsonInt(*v), INT32_MIN, INT32_MAX));
  };
  if (has(id, "STRIKEACT")) {
    o.height = 3;
    ys = 1;
  } else if (id == "LAVA") {
    ys = 1;
  } else if (id == "FLAMEWALL" || id == "PATHBLOCK") {
    xs = 1;
  } else if (id == "BONUSTELEPORTER" || id == "PROTOTELEPORTER") {
    o.direction = o.type;
    // Type 1 also sets the room's start point, at the middle of the teleporter's width: width 3 at
    // column 10 gives 1.5 + 10 - 1 = 10.5.
    if (o.type == 1) {
      l.properties.startX = static_cast<float>(o.width) * 0.5f + static_cast<float>(column) - 1;
      l.properties.startY = static_cast<float>(row);
    }
  } else if (isOneOf(id, {"BOSSGATE", "BOSSDEFGATE", "MINIBOSSGATE", "MINIBOSSDEFGATE"})) {
    // With ys one less than the height, the box grows upward from the entry's own cell: at row 5
    // it runs from 5 - 6 + 5 = 4 to 10. The teleporter, crystal and machine sizes below follow the
    // same pattern.
    o.width = 2, o.height = 6, ys = 5;
  } else if (id == "NEXTLEVELTELEPORTER") {
    o.width = 3, o.height = 4, ys = 3;
  } else if (id == "WHITECRYSTAL") {
    o.width = 10, o.height = 5, ys = 4;
  } else if (id == "CLOUDAURA") {
    o.width = 5, o.height = 5, xs = -1, ys = 4;
  } else if (id == "GEARPLAT" || id == "PENDULUM") {
    o.width = 3;
    if (id == "GEARPLAT") o.period *= 0.25f;
    platforms();
  } else if (id == "SPIKEGEAR" || id.ends_with("SPIKE")) {
    platforms();
  } else if (id == "PENDULUMHAZARD") {
    o.width = 3, o.height = 3;
  } else if (id == "FIGHTSHRINE") {
    o.width = 3, o.height = 4, xs = 0.5f, ys = 3;
  } else if (id == "LOGPLAT") {
    o.width = 4, xs = -1;
    // The log platform carries its "speed" in the direction argument, with 5 when the key is
    // missing.
    o.direction = intOf(e, kEntry.speed.name, 5);
  } else if (isOneOf(id, {"SHOPTELEPORTER", "TUTMSG", "TUTORIALPROMPT", "TUTORIALMESSAGE"})) {
    o.direction = o.type;
  } else if (id == "VISIBLELEVELTELEPORTER" || has(id, "CHARSEL") ||
             isOneOf(id, {"PERMMACHINE", "ENTROPYMACHINE", "NETWORK", "CAMPAIGNSHOP"})) {
    o.width = 3, o.height = 2, ys = 1;
  } else if (has(id, "ARROWPLAT")) {
    o.width = 2, o.height = 2;
    // The direction has to be taken before the next line replaces the id, since the prefix was
    // kept for this purpose. Anything not starting with DO, RI or UP counts as left, 180.
    o.direction = id.starts_with("DO") ? 270 : id.starts_with("RI") ? 0 : id.starts_with("UP") ? 90 : 180;
    id = "ARROWPLAT";
    --row;
  } else if (id == "LASERPLATHOR") {
    o.height = 1;
  } else if (id == "LASERPLATVER") {
    o.width = 1;
  } else if (id == "BOLTPAIR") {
    o.direction = intOf(e, kEntry.moveAngle.name);
  }
  if (id == "STRIKEBLOCK" || has(id, "STRIKEACT") || id == "WINDLAUNCHERSTRIKE")
    o.pairID = intOf(e, kEntry.type.name, 999);
  // Runs after the size rules and replaces the shift set there; the height of 3 stands.
  if (has(id, "STRIKEACT")) {
    xs = 1, ys = 1.5f;
    id = "STRIKEACT";
  }
  if (id == "WINDLAUNCHER") o.pairID = 999;
  if (id == "PATHBLOCK") {
    // A path block without a period has no phase to spread its offset over.
    if (const auto spread = finiteRatio(o.offset, o.period, 4)) {
      // Offset 1 with period 4 becomes 1 / 4 x 4 = 1. The path points below add this converted
      // value, so it must be settled before them.
      o.offset = *spread;
    } else {
      logf("TL PATHBLOCK without a period in %s: offset 0", l.chunkName);
      o.offset = 0;
    }
  }
  if (id == "INVISBARRIER") o.width = 8, xs = -3;
  if (id == "WINDLAUNCHER" || id == "WINDLAUNCHERSTRIKE") ys += 1;
  // The H form and the others end up under one name and differ only in how far the box is shifted.
  // The type is passed on as the pair id.
  if (has(id, "FAITHBLOCK")) {
    o.pairID = o.type;
    if (id == "FAITHBLOCKH")
      ys += 1, xs -= 1;
    else
      ys += 3, xs += 1;
    id = "FAITHBLOCK";
  }
  if (has(id, "ORBBLOCK")) {
    if (id == "ORBBLOCKS") {
      id = "ORBACT";
      o.height = 2, xs += 1, ys += 1;
    } else {
      if (id == "ORBBLOCKH")
        ys += 1, xs -= 1;
      else
        ys += 3, xs += 1;
      id = "ORBBLOCK";
    }
    o.pairID = o.type;
  }
  if (has(id, "MIRROR")) xs += 1, ys += 1;
  // Names are cut to 31 characters before they are registered.
  if (id.size() > 31) id.resize(31);
  // The column counts from 1 and the row is the top edge: column 10, row 5 with a 1 x 1 size and
  // no shift covers 9 to 10 across and 4 to 5 up.
  const float left = static_cast<float>(column) - 1 + xs;
  const float right = static_cast<float>(column) - 1 + static_cast<float>(o.width) + xs;
  const float bottom = static_cast<float>(row) - static_cast<float>(o.height) + ys;
  const float top = static_cast<float>(row) + ys;
  l.addNamedObject(id, left, right, bottom, top, o.period, o.rotationPeriod, o.offset, o.distance,
                   o.movesRight, o.clockwise, o.direction, o.pairID, o.bossID);
  if (id != "PATHBLOCK") return;
  const Value* path = find(e, kEntry.path.name);
  if (!path || !path->IsArray()) return;
  // Path points are in pixels measured down from the top of the map, so they are subtracted from
  // its height of 24 rows per room: y 32 in a map one room high gives row 22. The 64-bit base
  // keeps the subtraction from overflowing for extreme y values.
  const std::int64_t base = std::int64_t(l.properties.mapHeight) * 24;
  const auto& points = path->GetArray();
  // Each point adds a further object besides the one registered above. Counting starts at 1
  // because k also sets the spacing: with number 2 and a converted offset of 1, the points get
  // 1.5, 2 and 2.5.
  for (rapidjson::SizeType k = 1; k <= points.Size(); ++k) {
    const Value& point = points[k - 1];
    const std::int32_t x = point.IsArray() && point.Size() > 0 ? readJsonInt(point[0]) : 0;
    const std::int32_t y = point.IsArray() && point.Size() > 1 ? readJsonInt(point[1]) : 0;
    const float pl = static_cast<float>(x / 16);
    const float ptop = static_cast<float>(base - y / 16);
    // A "number" of 0 spreads nothing: the default spacing stands.
    const float offset = o.hasNumber && o.number != 0
                             ? static_cast<float>(k) / static_cast<float>(o.number) + o.offset
                             : static_cast<float>(k) * 0.25f + o.offset;
    l.addNamedObject(id, pl, pl + 1, ptop + 1, ptop, o.period, o.rotationPeriod, offset, o.distance,
                     o.movesRight, false, o.direction, o.pairID, o.bossID);
  }
}

// Keeps two names: id is what gets registered, while base is the original name without its FORCE
// mark and still has its direction word. The kind rules test base, so they work the same for
// marked and unmarked entries.
void enemy(TileLayout& l, const Value& e, std::string id, Options o, std::int32_t column, std::int32_t row) {
  if (row == 0) row = 1;
  std::string base = id;
  if (id.size() >= 6 && id.ends_with("FORCE")) base.resize(base.size() - 5);
  if (base == "WOODCHEST") {
    if (l.chunkName.find("sound_test") != std::string::npos) {
      // Only the first chest met while the mark is set takes this name; clearing the global mark
      // lets later chests fall through to their type.
      if (levelMarks.soundTestChestPending) {
        id = "SOUNDTESTCHEST";
        levelMarks.soundTestChestPending = false;
      } else if (o.type == 0) {
        id = "PRIMARYCHEST";
      } else if (o.type == 1) {
        id = "GOLDCHEST";
      }
    } else if ((l.roomKind == kRoomBonus || currentLevel.levelNumber < 1) && o.type == 1) {
      // The FORCE suffix is carried over so that the gold chest keeps its always-spawn mark.
      id = id == "WOODCHESTFORCE" ? "GOLDCHESTFORCE" : "GOLDCHEST";
    }
  }
  if (base == "FALLSPIKE" || base == "SHIELDFACE") row += 2;
  // The kinds that keep their direction word are known by the name the editor
  // gave them, before the always-spawn mark: "RIGHTTORNADOHFORCE" keeps its
  // "RIGHT" as "RIGHTTORNADOH" does, or no name table would know it.
  if (!isOneOf(base, {"LEFTSOUNDGEYSER",     "RIGHTSOUNDGEYSER",    "LEFTFLAMEWALL",    "RIGHTFLAMEWALL",
                      "LEFTCLOUDGEYSER",     "RIGHTCLOUDGEYSER",    "LEFTGEYSER",       "RIGHTGEYSER",
                      "LEFTTORNADOH",        "RIGHTTORNADOH",       "LEFTPATROLTURRET", "RIGHTPATROLTURRET",
                      "UPPATROLTURRET",      "DOWNPATROLTURRET",    "LEFTLASERSNAKE",   "RIGHTLASERSNAKE",
                      "UPLASERSNAKE",        "DOWNLASERSNAKE",      "LEFTWALLBEAMER",   "RIGHTWALLBEAMER",
                      "LEFTVOIDORBSPAWNERW", "RIGHTVOIDORBSPAWNERW"}) &&
      !has(base, "WALLLASER")) {
    if (id.starts_with("LEFT")) {
      id.erase(0, 4);
      o.movesRight = false;
    } else if (id.starts_with("RIGHT")) {
      id.erase(0, 5);
      o.movesRight = true;
    } else if (id.starts_with("HOR")) {
      id.erase(0, 3);
      // Horizontal movers encode their way as 1 for right and 0 for left; the vertical ones below
      // use 3 for down and 2 for up.
      o.direction = o.movesRight;
    } else if (id.starts_with("VER")) {
      id.erase(0, 3);
      const Value* down = find(e, kEntry.movesDown.name);
      o.direction = down && flagOf(*down, false, true) ? 3 : 2;
    }
  }
  // The default box is one tile. Wider kinds pair the width with a negative shift of half of it,
  // which centres them on the column: a shift of -2 with width 4 at column 10 covers 8 to 12.
  std::int32_t shift = 0, w = 1, h = 1;
  float top = static_cast<float>(row);
  bool tornado = false;
  if (base.starts_with("TRAPMOLE")) {
    shift = -1, w = 2;
  } else if (has(base, "GEARELE") || has(base, "EARTHELE")) {
    shift = -2, w = 4;
  } else if (has(base, "PILLGEAR")) {
    shift = -1, w = 2, h = 2;
  } else if (base.starts_with("GEARTURRET")) {
    h = 3;
    // Raising the top by the full height makes the turret stand on the row, from row to row + 3,
    // instead of hanging below it.
    top = static_cast<float>(row) + 3;
    o.movesRight = o.clockwise;
  } else if (base.starts_with("SNAKE")) {
    shift = -1, w = 2;
  } else if (base.starts_with("TURRET")) {
    shift = -1, w = 2;
    top = static_cast<float>(row) + 1;
  } else if (has(base, "TORNADO")) {
    tornado = true;
    if (base.ends_with("H")) o.movesRight = true;
  } else if (has(base, "ROLLYGIANT")) {
    shift = -3, w = 6;
  } else if (has(base, "DVPATROLLER") || has(base, "GLITCHARC")) {
    o.direction = intOf(e, kEntry.moveAngle.name);
  } else if (has(base, "PATROLTURRET")) {
    // The plain name replaces prefix and suffix alike, so the direction is taken from base, which
    // still has the prefix.
    id = "PATROLTURRET";
    o.direction = prefixDirection(base, 180, 0, 90, 270);
  } else if (has(base, "LASERSNAKE")) {
    id = "LASERSNAKE";
    o.direction = prefixDirection(base, 180, 0, 90, 270);
  } else if (has(base, "WALLLASER")) {
    id = "WALLLASER";
    o.direction = prefixDirection(base, 180, 0, 90, 270);
    const Value* down = find(e, kEntry.movesDown.name);
    const Value* right = find(e, kEntry.movesRight.name);
    const auto setting = [&](const Value& v) {
      return v.IsBool() ? v.GetBool() : v.IsNumber() ? readJsonInt(v) != 0 : o.movesRight;
    };
    // A wall laser has two angles: the prefix gives direction, and the movement flag gives a
    // second one passed as pairID. UPWALLLASERVER moving down gets 90 and 270. Without the
    // matching key, the pairID read from the entry stays.
    if (base.ends_with("VER") && down)
      o.pairID = setting(*down) ? 270 : 90;
    else if (right)
      o.pairID = setting(*right) ? 0 : 180;
    o.movesRight = false;
  }
  // With no period, every kind but the tornadoes passes its height as the phase.
  float phase = static_cast<float>(o.height);
  // A period too small to divide by (a denormal) or a phase beyond the float
  // range gives phase 0 rather than an infinite one.
  if (o.period != 0)
    phase = finiteRatio(o.offset, o.period, 4).value_or(0.0f);
  else if (tornado)
    phase = o.offset;
  const float left = static_cast<float>(column + shift);
  // The origin is divided by the room size, 30 columns by 24 rows, so the room's position is
  // passed in whole rooms and the box in tiles.
  l.addNamedEnemy(id, l.originX / 30, l.originY / 24, left, left + static_cast<float>(w),
                  top - static_cast<float>(h), top, 0, o.period, phase, o.distance, o.movesRight, o.direction,
                  o.pairID, o.number, o.peak, o.speed);
}
}  // namespace

// The order matters: ids are replaced or dropped first, then categories are moved, and only then
// is the entry dispatched. An entry whose category is neither object nor enemy adds nothing here.
void readChunkObject(TileLayout& l, const Value& e, std::string category, std::string id, std::int32_t column,
                     std::int32_t row, std::int32_t theme) {
  if (category == kCategory.middle) category = kCategory.tile;
  Options o = readOptions(e, l.chunkName);
  // Tested before the chest is moved to the enemies below, so in a cursed room it remains a level
  // object under its new name.
  if (id == "WOODCHEST" && l.roomKind == kRoomCursed) id = "FIGHTSHRINE";
  if (id == "mmBossTeleporter" && playMode.gameMode == kGameModeCampaign) {
    id = "NEXTLEVELTELEPORTER";
    o.pairID = o.type;
  } else if (has(id, "TELEPORTER") && id != "VISIBLELEVELTELEPORTER" &&
             playMode.gameMode != kGameModeCampaign && currentLevel.levelNumber == 0 && directStartFlag) {
    // An empty id marks the entry as dropped; the check further down returns before anything is
    // registered.
    id.clear();
  }
  // These ids may be filed as objects but spawn as enemies. The length check asks for at least one
  // character before CLOUDGEYSER, so the bare word stays an object.
  if (category == kCategory.object &&
      (id == "WOODCHEST" || id == "FALLSPIKE" || (id.size() >= 12 && id.ends_with("CLOUDGEYSER")))) {
    category = kCategory.enemy;
    const Value* bonus = find(e, kEntry.bonusTeleporter.name);
    if ((bonus && bonus->IsNumber() && bonus->GetDouble() == 0) ||
        (currentLevel.levelNumber == 0 && !directStartFlag))
      o.movesRight = true;
    // The fixed values replace the entry's own and give phase 0 / 2000 x 4 = 0.
    if (id == "LEFTCLOUDGEYSER" || id == "RIGHTCLOUDGEYSER") o.period = 2000, o.offset = 0;
  }
  if (category == kCategory.object && (id == "GLITCHARC" || has(id, "WALLLASER"))) category = kCategory.enemy;
  if (id.empty()) return;
  if (category == kCategory.object)
    levelObject(l, e, std::move(id), o, column, row, theme);
  else if (category == kCategory.enemy)
    enemy(l, e, std::move(id), o, column, row);
}
