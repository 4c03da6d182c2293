/*
 * Turns the enemy, chest and hazard words of a map into numbered spawns. A word runs through a
 * long chain of rules, and a later match replaces the id set by an earlier one. Level number,
 * level kind, chunk name, game mode and run values steer the choice, and an id still 0 at the end
 * places nothing. The final id then decides which arguments fill the general-purpose slots of the
 * spawn entry. Random words draw from the crt generator, so the order of the words shapes the
 * result.
 */
#include <algorithm>
#include <string_view>

#include "game/core/game_globals.h"
#include "game/level/room_kinds.h"
#include "game/level/tile_layout.h"
#include "game/run/level_kinds.h"
#include "game/run/run_values.h"
#include "platform/win32/crt.h"

// The bounds are cumulative, so each id's weight is the gap to the bound before it: id 5 has 6
// chances in 30, id 24 has one (r == 13) and id 21 takes the last four, 26 to 29.
int pickGroundFoe() {
  const int r = crt::rand() % 30;
  if (r <= 5) return 5;
  if (r <= 9) return 6;
  if (r <= 12) return 23;
  if (r == 13) return 24;
  if (r <= 19) return 27;
  if (r <= 23) return 32;
  if (r <= 25) return 33;
  return 21;
}

// Same scheme over 24 values, but ids 5 and 23 cannot come up here. Id 27 is the most likely, with
// 7 in 24 (r from 4 + 3 = 7 to 13).
int pickGroundFoeTop() {
  const int r = crt::rand() % 24;
  if (r <= 3) return 6;
  if (r <= 6) return 24;
  if (r <= 13) return 27;
  if (r <= 17) return 32;
  if (r <= 19) return 33;
  return 21;
}

namespace {
// Repeated entries are the weights: id 8 has three chances in nine and id 12 two. Both tables must
// keep nine entries to match the modulo.
int pickAir(int weak) {
  static constexpr int kStrong[] = {8, 8, 8, 12, 12, 13, 18, 25, 30};
  static constexpr int kWeak[] = {8, 8, 8, 12, 12, 14, 19, 26, 31};
  const int r = crt::rand() % 9;
  return weak ? kWeak[r] : kStrong[r];
}

struct WordId {
  std::string_view word;
  int id;
};
// Returns the id passed in when no word matches, which lets calls be chained without losing an
// earlier result.
int lookup(std::string_view w, std::initializer_list<WordId> table, int id) {
  for (const WordId& e : table)
    if (w == e.word) return e.id;
  return id;
}
}  // namespace

int pickAirFoe() { return pickAir(0); }
int pickAirFoeWeak() { return pickAir(1); }

void TileLayout::addNamedEnemy(std::string word, std::int32_t cellX, std::int32_t cellY, float left,
                               float right, float bottom, float top, std::int32_t groupType, float period,
                               float phase, float distance, bool movesRight, std::int32_t direction,
                               std::int32_t pairID, std::int32_t number, std::int32_t peak, float speed) {
  std::uint8_t flag = 0;
  // The suffix is cut before any comparison, so BATFORCE is placed as BAT (id 8) with the flag
  // set. The view w must be taken after the cut, as resizing would leave it with the old length.
  if (word.size() >= 5 && word.ends_with("FORCE")) {
    flag = 1;
    word.resize(word.size() - 5);
  }
  const std::string_view w = word;
  const auto chunkHas = [this](std::string_view text) { return chunkName.find(text) != std::string::npos; };
  const bool generic = w == "BOSSGENERIC";
  const bool miniboss = chunkHas("miniboss");
  const bool bosschunk = chunkHas("bosschunk");
  int id = 0;
  int dirParam = direction;
  int wallKind = 0;

  if (currentLevel.levelNumber != 0) {
    // Above level 3 a shop restriction of 1 or more gives id 0, so no shopkeeper is placed.
    if (w == "SHOPKEEP") id = currentLevel.levelNumber > 3 && runValues.shopRestriction >= 1 ? 0 : 207;
    id = lookup(w, {{"SHOPKEEP2", 208}, {"SHOPKEEP3", 209}}, id);
  }
  id = lookup(w,
              {{"BRO1", 211},      {"BRO2", 212},      {"RATMAN", 210},    {"AL", 213},     {"ALCAGE", 214},
               {"BREAKWALL", 216}, {"ROLLY", 5},       {"ROLLYGIANT", 15}, {"BAT", 8},      {"DEATHSWARM", 9},
               {"ICEBAT", 11},     {"BEE", 12},        {"SNAKE", 6},       {"CERBY", 7},    {"TURRET", 13},
               {"LOTUS", 18},      {"LOTUSSPAWN", 20}, {"PANTHER", 23},    {"GORILLA", 21}, {"SPIRIT", 23}},
              id);
  // BOSSGENERIC has no fixed id. The level kind and the chunk name settle it, here for miniboss
  // chunks and further down for the others.
  if (w == "CRYSTALSHOOTER" || (generic && levelValues.levelKind == kLevelKindVadudivi && miniboss)) id = 95;
  id = lookup(w, {{"EARTHELE", 94}, {"TRAPMOLE", 93}, {"SHIELDFACE", 96}}, id);
  if (w == "LILHOOT" || (generic && levelValues.levelKind == kLevelKindZezeziduz && miniboss)) id = 100;
  id = lookup(
      w, {{"BOLTTHROWER", 98}, {"STINGER", 99}, {"TORNADO", 97}, {"LEFTTORNADOH", 97}, {"RIGHTTORNADOH", 97}},
      id);
  if (w == "LAKITU" || (generic && levelValues.levelKind == kLevelKindVazazidor && miniboss)) id = 102;
  id = lookup(w,
              {{"GEARELE", 104},
               {"PILLGEAR", 105},
               {"GEARTURRET", 103},
               {"VOIDORB", 106},
               {"ACOLYTE", 111},
               {"DVPATROLLER", 114},
               {"BOUNCY", 115},
               {"PATROLTURRET", 116},
               {"LASERSNAKE", 117},
               {"GLITCHARC", 135},
               {"WALLLASER", 118}},
              id);
  bool wall = false;
  // Matched anywhere in the word, because the direction is a prefix: LEFTWALLBEAMER becomes id 67
  // with wall kind 4 and direction 0.
  if (w.find("WALLBEAMER") != std::string_view::npos) {
    id = 67;
    wallKind = 4;
    wall = true;
  }
  // SOUNDGEYSER alone is 11 characters and is not taken; the word needs something more, such as
  // the direction prefix.
  if (w.size() > 11 && w.find("SOUNDGEYSER") != std::string_view::npos) {
    id = 67;
    wallKind = 2;
    wall = true;
    if (currentLevel.levelNumber == 1 && miniboss) {
      id = 0;
      wall = false;
    }
  }
  // A wall word with none of these prefixes keeps the direction passed in.
  if (wall) {
    if (w.starts_with("UP"))
      dirParam = 2;
    else if (w.starts_with("DO"))
      dirParam = 3;
    else if (w.starts_with("LE"))
      dirParam = 0;
    else if (w.starts_with("RI"))
      dirParam = 1;
  }
  if (w.find("VOIDORBSPAWNERF") != std::string_view::npos) {
    id = 110;
    dirParam = 0;
  }
  if (w.find("VOIDORBSPAWNERW") != std::string_view::npos) {
    id = 110;
    dirParam = w.find("LEFT") != std::string_view::npos ? 1 : 2;
  }
  if (w == "SUNSPHERE" || w == "SUNBURST") id = 109;
  if (w.starts_with("MEGAVOID")) {
    if (bosschunk) {
      id = 163;
      // In boss chunks the period only selects a variant: 4000 gives 2, 3000 gives 0 and 2500
      // gives 1.
      dirParam = period > 3500 ? 2 : period <= 2500 ? 1 : 0;
    } else {
      id = 107;
    }
  }
  if (w == "MINICHURCH" || (generic && levelValues.levelKind == kLevelKindRevuraza && miniboss)) id = 112;
  if (w == "MINICHURCHFAKE" ||
      (w == "BOSSGENERICB" && levelValues.levelKind == kLevelKindRevuraza && miniboss))
    id = 113;
  if (w == "GENERICBOSS" || (generic && levelValues.levelKind == kLevelKindRevuraza && bosschunk)) id = 162;
  if (levelValues.levelKind == kLevelKindRovarorev) {
    if (generic) id = miniboss ? 119 : 164;
    if (w == "BOSSGENERICB" && !miniboss) id = 165;
  }
  id = lookup(w,
              {{"TURRETBOSS", 140},
               {"ROLLYBOSS", 138},
               {"ZENBOSS", 157},
               {"ALBOSS", 141},
               {"BATBOSS", 139},
               {"GORILLABOSS", 143},
               {"GORILLACLONE", 144},
               {"LOTUSBOSS", 145},
               {"LOTUSFAKE", 146},
               {"PENGUINBOSS", 149},
               {"CREEPERBOSS", 151},
               {"MAINTCOREBOSS", 150},
               {"SPIDERBOSS", 152},
               {"ENLILBOSS", 154},
               {"FATBRO", 155},
               {"TALLBRO", 156}},
              id);
  // Must follow the general table, since it replaces the id 8 that BAT received there.
  if (levelValues.levelKind == kLevelKindBurningTemple) {
    if (generic && !miniboss) id = 157;
    if (w == "BAT" && bosschunk) id = 92;
    if (w == "BOSSGENERICB" && !miniboss) id = 92;
  }
  if (w == "ECHOBOSS" || (generic && levelValues.levelKind == kLevelKindVadudivi && !miniboss)) id = 158;
  if (w == "HOOTBOSS" || (generic && levelValues.levelKind == kLevelKindZezeziduz && !miniboss)) id = 159;
  // Must follow the 159 rule: a generic boss in a boss chunk can meet both conditions and has to
  // end as 160.
  if (w == "HOOTBOSSPOINT" ||
      (generic && levelValues.levelKind == kLevelKindZezeziduz && (bosschunk || chunkHas("hv_bossend"))))
    id = 160;
  if (w == "CLOCKBOSS" || (generic && levelValues.levelKind == kLevelKindVazazidor && !miniboss)) id = 161;
  id = lookup(
      w, {{"UPGEYSER", 68},      {"DOWNGEYSER", 69},      {"LEFTGEYSER", 70},      {"RIGHTGEYSER", 71},
          {"UPCLOUDGEYSER", 82}, {"DOWNCLOUDGEYSER", 83}, {"LEFTCLOUDGEYSER", 84}, {"RIGHTCLOUDGEYSER", 85},
          {"UPGEYSERTBOSS", 72}, {"DOWNGEYSERTBOSS", 73}, {"LEFTGEYSERTBOSS", 74}, {"RIGHTGEYSERTBOSS", 75},
          {"UPGEYSERHUGE", 68},  {"DOWNGEYSERHUGE", 69},  {"LEFTGEYSERHUGE", 70},  {"RIGHTGEYSERHUGE", 71},
          {"UPTHROWER", 87},     {"DOWNTHROWER", 88},     {"LEFTTHROWER", 89},     {"RIGHTTHROWER", 90},
          {"FLASHFREEZE", 44},   {"FLASHFREEZELONG", 45}, {"FLASHFREEZEUP", 46},   {"FLASHFREEZEUPLONG", 47},
          {"FALLSPIKE", 91},     {"BOMBHIVE", 43},        {"MAINTCORE", 24},       {"PENGUIN", 25},
          {"CREEPER", 27},       {"CLOUDGUY", 30},        {"MACEGUY", 32},         {"CANNON", 33}},
      id);
  if (w == "MANNON") id = crt::rand() % 2 == 0 ? 32 : 33;
  // On loop count 1 this word uses the smaller table, the same one GROUNDFOETOP always uses.
  if (w == "GROUNDFOE") id = runValues.runLoopCount == 1 ? pickGroundFoeTop() : pickGroundFoe();
  if (w == "GROUNDFOETOP") id = pickGroundFoeTop();
  if (w == "AIRFOE") id = pickAirFoe();
  if (w == "AIRFOEWEAK") id = pickAirFoeWeak();
  id = lookup(w,
              {{"DECOCORPSE", 34},
               {"THREATCORPSE", 35},
               {"ATTACKCORPSE", 36},
               {"DASHCLONE", 38},
               {"JUMPCLONE", 39},
               {"CHARGECLONE", 40},
               {"VCLONE", 41},
               {"JCLONE", 42},
               {"REDCHEST", 61},
               {"CHEST", 61}},
              id);
  if (w == "GOLDCHEST") id = roomKind == kRoomBonus ? 60 : 58;
  // Outside boss rush the id is 0 and nothing is placed. Within it, 13 rolls in 100 give 60 and
  // the rest 58.
  if (w == "RUSHGOLDCHEST")
    id = playMode.gameMode == kGameModeBossRush ? (crt::rand() % 100 < 13 ? 60 : 58) : 0;
  id = lookup(w,
              {{"DEFGOLDCHEST", 58},
               {"SOUNDTESTCHEST", 64},
               {"DESTROYME", 58},
               {"PRIMARYCHEST", 59},
               {"CORECHEST", 60}},
              id);
  if (w == "WOODCHEST" || w == "SILVERCHEST") {
    const int r = crt::rand() % 20;
    // Two rolls in 20 give 50, two give the machine id 180 and the other sixteen 49. The roll is
    // made even when a pending miniboss chest overrides it, so the number of draws stays the same.
    id = r <= 1 ? 50 : (r == 8 || r == 9) ? 180 : 49;
    if (levelMarks.minibossChestPending) {
      levelMarks.minibossChestPending = false;
      id = 50;
    }
  }
  if (w == "MAYBECHEST") {
    const int r = crt::rand() % 20;
    // Two rolls in 20 give 50, eight give 49 and the remaining ten leave the spot empty.
    id = r <= 1 ? 50 : r <= 9 ? 49 : 0;
  }
  id = lookup(w,
              {{"HEALTHCHEST", 62},
               {"BOOMCHEST", 63},
               {"HIDDENCHEST", 52},
               {"EXTRAHIDDENCHEST", 53},
               {"HIDDENCORECHEST", 54},
               {"TIMECHEST", 57}},
              id);
  const float midX = left + (right - left) * 0.5f;
  if (currentLevel.levelNumber == 0) {
    if (w == "DALLY") {
      // DALLY only records a point and leaves the id at 0, so no spawn follows. A cell is 30 wide
      // and 24 high: cell 2 with a middle of 10 gives x = 70.
      levelMarks.dallyPoints.push_back({midX + 30.0f * cellX, bottom + 24.0f * cellY});
      levelMarks.dallyVariant = 1;
    }
    id = lookup(w, {{"DALLYSCENE", 215}, {"FLATNPC", 212}}, id);
  }
  if ((playMode.gameMode == kGameModeStandard || playMode.gameMode == kGameModeCampaign) &&
      !runValues.altCharacterPresent) {
    if (currentLevel.levelNumber == 1) {
      if (w == "PERMCORE" && upgradeLevel(6) != 0) id = 60;
      if (w == "PERMPRIM" && upgradeLevel(7) != 0) id = 59;
    }
    if (w == "DALLYCHEST") {
      static constexpr int kLevels[] = {2, 4, 6, 8};
      static constexpr int kVariants[] = {1, 3, 2, 3};
      for (int k = 0; k < 4; ++k) {
        // Step k needs an upgrade level above k. Level 6 is k = 2, so it takes upgrade level 3 or
        // more and then records variant 2.
        if (currentLevel.levelNumber != kLevels[k] || upgradeLevel(4) <= k) continue;
        levelMarks.dallyAnchor = {midX + 30.0f * cellX, bottom + 24.0f * cellY};
        levelMarks.dallyVariant = kVariants[k];
      }
    }
  }
  if (runValues.debugChestsEnabled && playMode.gameMode < kGameModeDaily)
    id = lookup(w, {{"DEBUGCHEST", 58}, {"DEBUGCORE", 60}, {"DEBUGPRIM", 59}}, id);
  // These ids turn the next WOODCHEST or SILVERCHEST into id 50. The mark is shared by the whole
  // level, so that chest may belong to another layout.
  if (id == 15 || id == 95 || id == 100 || id == 102) levelMarks.minibossChestPending = true;

  if (id == 0) return;
  // Id 180 is not an enemy: it becomes a quad and leaves before the spawn list is touched.
  if (id == 180) {
    std::uint32_t machine = 9001;
    // The roll stands before the level test, so level 1 uses up the same number of draws. The next
    // roll overrides this one, which leaves 10% for 9017, 27% for 9002 and 63% for 9001 on other
    // levels.
    if (crt::rand() % 10 <= 2 && currentLevel.levelNumber != 1) machine = 9002;
    if (crt::rand() % 10 == 0) machine = 9017;
    addQuad(top, left, bottom, right, machine, true);
    return;
  }
  // By default a spawn stands at the middle of the bottom edge; the cases below move it where
  // needed.
  float x = midX, y = bottom;
  const float centreY = bottom + (top - bottom) * 0.5f;
  float a = 0, b = 0;
  std::int32_t ia = 0, ib = 0, ic = 0;
  const float facing = movesRight ? 1.0f : 0.0f;
  // Geysers, throwers, beamer walls and the clock boss: centred, with their reach.
  const auto hazard = [&](float timing) {
    y = centreY;
    a = timing;
    b = std::max(distance, phase);
  };
  switch (id) {
    case 49:
    case 50: a = facing; break;
    case 68:
    case 69:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 82:
    case 83:
    case 84:
    case 85:
    case 87:
    case 88:
    case 89:
    // The slowdown stretches a period of 2000 to 3000. Ids 67 and 161 use the same helper but keep
    // their period unchanged.
    case 90: hazard(runValues.hazardSlowdown ? period * 1.5f : period); break;
    case 105:
    case 114:
    case 116:
      a = distance;
      ia = dirParam;
      break;
    case 110:
    case 163: ia = dirParam; break;
    case 67:
      hazard(period);
      ia = dirParam;
      ib = wallKind;
      // In these two level kinds the flag is set whether or not the word ended in FORCE.
      if (levelValues.levelKind == kLevelKindBurningTemple || levelValues.levelKind == kLevelKindRevuraza)
        flag = 1;
      break;
    case 33:
    case 96:
    case 104:
      a = facing;
      b = distance;
      break;
    case 97:
      a = facing;
      b = phase;
      break;
    case 107:
      x = midX - 0.5f;
      y = centreY;
      a = period;
      break;
    case 103:
      a = facing;
      b = static_cast<float>(static_cast<std::uint32_t>(dirParam));
      break;
    case 161:
      hazard(period);
      ia = pairID;
      break;
    case 117:
    case 119:
      ia = dirParam;
      ib = number;
      break;
    case 135:
      a = static_cast<float>(number);
      b = speed;
      ia = dirParam;
      ib = truncateToInt(distance);
      ic = peak;
      break;
    case 118:
      a = speed;
      ia = dirParam;
      ib = truncateToInt(distance);
      ic = pairID;
      break;
    // Ids without a case carry only their position and flag. Their direction, timing and distance
    // are dropped.
    default: break;
  }
  // The position is relative to the room; Room's collect methods add the room's offset later.
  enemySpawns.add(id, flag, groupType, x, y, a, b, ia, ib, ic);
}
