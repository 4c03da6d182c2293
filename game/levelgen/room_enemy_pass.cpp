/*
 * Turns a room's enemy entries into units until a budget based on room size, density and
 * difficulty is spent. placeRoomEnemies shuffles the entries, limits how many large kinds may
 * appear, then spawns entry by entry, keeping large enemies and elites of id 8 apart. Entries with
 * a nonzero flag escape the budget and the large-enemy limits. Placed units then feed the level's
 * variant candidates, its unit count and the campaign's item records, and chests have their random
 * items rolled.
 */
#include "game/levelgen/room_enemy_pass.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/enemies/chest.h"
#include "game/enemies/enemy_services.h"
#include "game/level/enemy_rolls.h"
#include "game/level/level_services.h"
#include "game/levelgen/enemy_placement.h"
#include "game/run/level_kinds.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// With inclusive set, a point at exactly the distance counts as too near. Large enemies use it so,
// hence 6.0 apart is refused, while two elites of id 8 may stand exactly 8.0 apart.
bool within(const EnemySpawn& e, const std::vector<b2Vec2>& points, float distance, bool inclusive) {
  for (const b2Vec2& p : points) {
    const float d = std::hypot(e.x - p.x, e.y - p.y);
    if (inclusive ? d <= distance : d < distance) return true;
  }
  return false;
}

bool variantCandidate(const sUnit& unit) {
  const int t = unit.kind;
  static constexpr int excluded[] = {48, 8, 12, 27, 207, 208, 210, 211, 212, 171, 43, 44, 9, 20};
  if (std::find(std::begin(excluded), std::end(excluded), t) != std::end(excluded)) return false;
  if ((t >= 34 && t <= 42) || (t >= 67 && t <= 90)) return false;
  if (unit.variant == 2 || unit.variant == 3) return false;
  // Mini-bosses and bosses keep their own rewards and fights: the rare
  // variant is one of a level's ordinary foes.
  if (unit.unitRank >= 2) return false;
  // Only the rooms built from a phase chunk (a level's ordinary rooms, its
  // bonus rooms, a downloaded chunk, the editor's test chunk) hold the rare
  // variant; first pieces, fillers, shops and boss rooms never do.
  const Room* at = roomAt(unit.x(), unit.y());
  return at && at->chunkId == kTestChunkPiece;
}
}  // namespace

void rollChestItems(WorldLists& go, Chest& chest) {
  // Counted first: a roll may itself be item 11.
  const auto elevens = std::erase(chest.presetDrops, 11);
  // Each 11 becomes one item per player, so two of them with three players give six. Players with
  // the first player's character share the first roll; others roll their own.
  for (std::size_t n = 0; n < elevens; ++n) {
    int firstRoll = 0;
    const sPlayer* first = nullptr;
    for (sPlayer* player : go.players) {
      if (!player) continue;
      if (!first) {
        first = player;
        firstRoll = player->rollStartItems(chest.itemLevel);
        chest.presetDrops.push_back(firstRoll);
      } else {
        chest.presetDrops.push_back(
            player->character == first->character ? firstRoll : player->rollStartItems(chest.itemLevel));
      }
    }
  }
}

unsigned roomEnemyBudget(const Room& room, int extraEnemies) {
  // A negative total of extra enemies counts as 0, so it cannot shrink the budget.
  const int p = std::max(extraEnemies, 0);
  const int d = difficultyLevel(false);
  // Past difficulty 3 each level adds a quarter: 7 counts as 4. A 20 by 10 room with density 6, no
  // extras, difficulty 3 and the skull off gives 30 * (2 + 3) * 4 = 600, which an ordinary chunk
  // cuts to 200.
  const float dd = d <= 3 ? static_cast<float>(d) : static_cast<float>(d - 3) * 0.25f + 3;
  const int s = isSkullActive(6) ? 10 : 4;
  const std::int32_t base =
      (room.width + room.height) *
      (placementValues.enemyDensity / 3 + static_cast<std::int32_t>(static_cast<float>(p) + dd)) * s;
  auto budget = static_cast<std::uint32_t>(base);
  if (room.chunkId >= 43 && room.chunkId <= 112) {
    if (runValues.runLoopCount > 0) budget = budget * 3u / 5u;
  } else if (room.chunkId == 413 || room.chunkId == 414) {
    budget *= 3u;
  } else {
    budget /= 3u;
  }
  return budget;
}

void placeRoomEnemies(WorldLists& go, Room& room, std::vector<EnemySpawn>& entries, bool plainRoom,
                      bool clientBuild, bool campaignLevelFresh) {
  int extra = 0;
  for (const sPlayer* player : go.players)
    if (player) extra += player->extraEnemies;
  const unsigned budget = roomEnemyBudget(room, extra);
  unsigned spent = 0;
  // Shuffled first, so that chance, not the order of the entries, decides which ones the budget
  // leaves out.
  shuffleEnemySpawns(entries.data(), entries.data() + entries.size());

  std::vector<std::int32_t> seen, allowed;
  for (const EnemySpawn& e : entries)
    if (e.flag == 0 && std::find(seen.begin(), seen.end(), e.enemyId) == seen.end())
      seen.push_back(e.enemyId);
  const int d = difficultyLevel(false);
  int k = d > 6 ? 3 : d > 2 ? 2 : 1;
  // The kinds are shuffled so that the first k large ones let through below are a random choice.
  for (std::size_t i = 1; i < seen.size(); ++i)
    std::swap(seen[i], seen[static_cast<std::size_t>(randomBelow(static_cast<int>(i) + 1))]);
  for (const std::int32_t id : seen) {
    if (!isLargeEnemy(id)) {
      allowed.push_back(id);
    } else {
      if (k > 0) allowed.push_back(id);
      --k;
    }
  }
  std::erase_if(entries, [&](const EnemySpawn& e) {
    return e.flag == 0 && isLargeEnemy(e.enemyId) &&
           std::find(allowed.begin(), allowed.end(), e.enemyId) == allowed.end();
  });

  // A campaign slot that is none of the three logs its error once, at the population.
  const bool campaignItems =
      playMode.gameMode == kGameModeCampaign && campaign.currentSlot >= 0 && campaign.currentSlot <= 2;
  std::vector<b2Vec2> large, eliteBats;
  for (const EnemySpawn& e : entries) {
    // Tested before the cost is added, so the last enemy may overshoot: with 9 of 10 spent, one
    // costing 5 still comes. Enemies that cost nothing are placed even after that.
    if (spent >= budget && enemyCost(e.enemyId) != 0 && levelValues.levelKind != kLevelKindTutorial &&
        e.flag == 0)
      continue;
    const int elite = rollEliteFlag(difficultyLevel(runValues.runLoopCount > 0), e.enemyId, false);
    bool place = true;
    if (isLargeEnemy(e.enemyId) && e.flag == 0) {
      if (within(e, large, 6.0f, true))
        place = false;
      else
        large.emplace_back(e.x, e.y);
    }
    if (e.enemyId == 8 && elite == 1) {
      if (within(e, eliteBats, 8.0f, false)) continue;
      if (place) eliteBats.emplace_back(e.x, e.y);
    }
    if (!place) continue;
    sUnit* unit = spawnEnemy(go, e.enemyId, e.x, e.y, e.paramA, e.paramB, e.intA, e.intB, e.intC,
                             static_cast<std::uint16_t>(elite), clientBuild);
    // Charged before the null check, so an entry that yields no unit still uses up budget.
    if (e.flag == 0) spent += enemyCost(e.enemyId);
    if (!unit) continue;
    if (!plainRoom && variantCandidate(*unit)) placementValues.variantCandidates.push_back(unit);
    if (unit->variant == 3) unit->addVariantResistances();
    if (auto* chest = dynamic_cast<Chest*>(unit)) rollChestItems(go, *chest);
    if (unit->isCounted()) ++placementValues.countedUnits;
    if (campaignItems && unit->variant == 0) {
      // A fresh level records each unit's item; on a return, units whose item was already taken
      // have their drops limited instead.
      if (campaignLevelFresh) {
        campaign.addLevelItem(currentLevel.levelNumber, unit->campaignItem);
      } else if (campaign.isLevelItemTaken(currentLevel.levelNumber, unit->campaignItem)) {
        unit->limitDropsNow();
      }
    }
  }
}
