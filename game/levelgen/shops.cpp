// The host's shop and offer set-up of a level.
#include "game/levelgen/shops.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/log.h"
#include "game/core/stage_records.h"
#include "game/core/unit_kinds.h"
#include "game/level/chunk_choice.h"
#include "game/level/level_services.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/level_loading.h"
#include "game/net/net_session.h"
#include "game/objects/object_services.h"
#include "game/objects/world_objects.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// Item ids run from 0 to 929. The price and value lookups and the collected count test an id
// against this bound before indexing.
constexpr std::size_t kItemCount = 930;

// A shop's priced pickup: off the players' solid contacts so that walking
// through the row does not take it.
void unblockPriced(Pickup& p) {
  // The price has to be set before this is called, since a pickup without one keeps its contacts.
  // Clearing the two bits turns a mask of 0xFFFF into 0xFBEF and leaves the other contacts as they
  // were.
  if (p.price <= 0 || !p.body) return;
  for (b2Fixture* f = p.body->GetFixtureList(); f; f = f->GetNext())
    setFixtureMask(f, fixtureMask(f) & ~(0x10u | 0x400u));
}

Pickup* placePickup(int item, float x, float y) {
  // worldLists.pickups takes the ownership, and the returned pointer is only borrowed: it must not
  // be deleted by the caller or used after the pickup is erased from that list.
  auto ownedP = std::make_unique<Pickup>(physicsWorld, item, x, y);
  Pickup* p = ownedP.get();
  p->setBodyVelocity(0, 0);
  worldLists.pickups.push_back(std::move(ownedP));
  return p;
}

std::int32_t rawPrice(int item) {
  return item >= 0 && item < static_cast<int>(kItemCount)
             ? itemTables.itemPrices[static_cast<std::size_t>(item)]
             : 0;
}
// An unpriced item costs 15.
std::int32_t basePrice(int item) {
  const std::int32_t price = rawPrice(item);
  return price == 0 ? 15 : price;
}

// The row's price of an item before any sale: the main row raises it by half
// the shop modifier's value per point, the carried row by its whole value.
std::int32_t itemPrice(int item, bool carried) {
  // The steps run in this order and each cuts to a whole number, so swapping them can change a
  // price. An unpriced item with a modifier of 1 costs 15 * 1.5 = 22 in the main row and 15 * 2 =
  // 30 in the carried one; with the stage flag set, these become 17 and 24.
  std::int32_t price = basePrice(item);
  if (runValues.altCharacterPresent) price *= 2;
  const int v = skullValue(2);
  if (v > 0) price = carried ? price * (v + 1) : static_cast<std::int32_t>(price * (1 + 0.5 * v));
  if (runStages.stageRecords[0].flags[1]) price = static_cast<std::int32_t>(price * 0.8);
  return price;
}

const sPlayer* firstPlayer() { return players.empty() ? nullptr : players.front(); }

}  // namespace

bool levelReloading() { return runState.retryFlag; }

// The pickups of this build become the list that a retry compares with. It has to run after
// setUpShops, which still needs the older list to know what was bought.
void endShopLevel() {
  shopState.previousShopPickups = shopState.shopPickups;
  shopState.shopPickups.clear();
}

// Both ends of the range count, and the rooms come in grid order. A single piece is asked for by
// passing its id twice.
std::vector<Room*> roomsWithPiece(std::int32_t first, std::int32_t last) {
  std::vector<Room*> out;
  for (const RoomCell& c : roomGrid)
    if (c.room && c.room->chunkId >= first && c.room->chunkId <= last) out.push_back(c.room);
  return out;
}

// The list is built anew for each roll because it depends on the active skulls and the pool's
// state. An id may be in it twice, for example 449 when it is banned and also not allowed.
std::vector<int> shopExclusions() {
  std::vector<int> out;
  if (isSkullActive(1)) out.insert(out.end(), {418, 422});
  if (isSkullActive(3))
    for (std::size_t id = 0; id < kItemCount; ++id)
      if (itemTables.bannedItems[id]) out.push_back(static_cast<int>(id));
  if (!itemPool.allow449) out.push_back(449);
  out.push_back(453);
  out.push_back(479);
  return out;
}

void setUpShops(const std::vector<Room*>& rooms) {
  const bool reloading = levelReloading();
  // On a new level, the offers recorded at the last shop become the carried row and the record
  // starts empty. A retry leaves both lists alone; moving them again would put this level's own
  // offers into the carried row.
  if (!reloading) {
    shopState.carriedOffers = shopState.shopOffers;
    shopState.shopOffers.clear();
  }
  const sPlayer* first = firstPlayer();
  const std::int32_t extraSlots = first ? first->extraShopSlots : 0;
  const std::int32_t saleCount = first ? first->shopSaleCount : 0;
  const bool discounted = runStages.stageRecords[0].flags[1] != 0;
  for (Room* room : rooms) {
    if (!room) continue;
    const float rx = static_cast<float>(room->column * 30), ry = static_cast<float>(room->row * 24);
    const std::int32_t step = difficultyStep();
    // Without extra slots, a step of 3 gives 3 items, 4 gives 4 and 7 gives 5. The discount flag
    // replaces the whole sum, extra slots included, with 7.
    int count = 3 + (step > 3 ? 1 : 0) + (step > 6 ? 1 : 0) + extraSlots;
    if (discounted) count = 7;
    std::vector<int> items;
    itemPool.rollLevelItems(items, shopExclusions(), {}, count, extraSlots > 0);

    // Items stand 3 units apart, centred one unit right of the anchor: with 3 items they are at
    // the anchor's x - 2, + 1 and + 4, before the room's own offset is added.
    const float x0 = levelMarks.shopItemAnchor.x - (count - 1) * 0.5f * 3 + 1;
    const float y = levelMarks.shopItemAnchor.y != 0 ? std::trunc(levelMarks.shopItemAnchor.y + 1 + ry) : ry;
    std::vector<int> noise;
    noise.reserve(100);
    // Each shop room takes exactly 100 numbers from the generator however many its items use, so
    // what is drawn after it does not depend on the row's contents. The numbers are used from the
    // back, and an emptied list yields 0.
    for (int i = 0; i < 100; ++i) noise.push_back(crt::rand());
    const auto take = [&noise]() {
      if (noise.empty()) return 0;
      const int v = noise.back();
      noise.pop_back();
      return v;
    };

    for (std::size_t i = 0; i < items.size(); ++i) {
      Pickup* p = placePickup(items[i], rx + x0 + 3 * static_cast<float>(i), y);
      shopState.shopPickups.push_back({p->reference(), false});
      // Anything that is not an item costs 3 to 7, uses up one number instead of two, and is
      // neither put on sale nor recorded as an offer for the next shop.
      if (!p->isItem()) {
        p->setPrice(take() % 5 + 3);
        unblockPriced(*p);
        continue;
      }
      p->setPrice(itemPrice(p->itemId, false));
      unblockPriced(*p);
      // This looks at the second number from the back without removing it; the two take() calls
      // below use up both. One value in twenty gives a sale.
      const bool drawnSale = noise.size() >= 2 && noise[noise.size() - 2] % 20 == 0;
      // The sale count covers positions in the row, not sales made, so a non-item among the first
      // places uses one up. Halving drops the remainder: 15 becomes 7.
      if ((static_cast<std::int32_t>(i) < saleCount || drawnSale) && !p->onSale) {
        p->setPrice(p->price / 2);
        p->onSale = true;
      }
      take();
      take();
      if (!reloading) shopState.shopOffers.push_back({p->reference(), p->itemId, p->onSale, false});
    }

    std::size_t j = 0;
    // Unsold offers of the last shop stand in a second row 4 units lower. The index j moves on
    // only for placed ones, so bought offers leave no gaps.
    for (const ShopOffer& offer : shopState.carriedOffers) {
      if (offer.bought) continue;
      Pickup* p = placePickup(offer.itemId, rx + x0 + 3 * static_cast<float>(j), y - 4);
      ++j;
      // The price is worked out afresh with the carried rate, not taken from the earlier shop;
      // only the sale mark comes along, and it halves the new price.
      p->setPrice(p->isItem() ? itemPrice(p->itemId, true) : 3);
      unblockPriced(*p);
      if (offer.onSale && !p->onSale) {
        p->setPrice(p->price / 2);
        p->onSale = true;
      }
    }
  }

  if (!reloading) return;
  // What was bought before the retry is not for sale again.
  auto& list = worldLists.pickups;
  // Old and new pickups are matched by their position in the row, as references belong to one
  // build. This relies on a retry rolling the same row in the same order; the shorter list sets
  // the limit.
  for (std::size_t k = 0; k < shopState.shopPickups.size() && k < shopState.previousShopPickups.size(); ++k) {
    if (!shopState.previousShopPickups[k].bought) continue;
    // The mark is copied because endShopLevel makes this list the previous one, and a second retry
    // must still find the purchase there.
    shopState.shopPickups[k].bought = true;
    const std::int32_t ref = shopState.shopPickups[k].reference;
    const auto it =
        std::find_if(list.begin(), list.end(), [ref](Pickup* p) { return p && p->reference() == ref; });
    if (it == list.end()) continue;
    list.erase(it);
  }
}

void setUpSlotRooms(const std::vector<Room*>& rooms) {
  const auto outline = [](float x, float y) {
    return std::vector<b2Vec2>{{x + 1, y}, {x - 1, y}, {x - 1, y + 3}, {x + 1, y + 3}};
  };
  for (Room* room : rooms) {
    if (!room) continue;
    // Cells are 30 by 24 units, so a room at column 2, row 1 gets its machines at x 70, 75 and 80,
    // all at y 35.
    const float x = static_cast<float>(room->column * 30 + 10), y = static_cast<float>(room->row * 24 + 11);
    worldLists.looseObjects.push_back(std::make_unique<SlotMachine>(physicsWorld, 4, outline(x, y)));
    worldLists.looseObjects.push_back(std::make_unique<SlotMachine>(physicsWorld, 5, outline(x + 5, y)));
    worldLists.looseObjects.push_back(
        std::make_unique<Machine>(physicsWorld, 1, 7, false, outline(x + 10, y)));
  }
}

void setUpPrototypeRooms(const std::vector<Room*>& rooms) {
  // In a campaign, a level whose bit 3 is set gets neither offers nor pickups.
  if (playMode.gameMode == kGameModeCampaign && campaign.levelBit(currentLevel.levelNumber, 3)) return;
  const sPlayer* first = firstPlayer();
  const std::vector<int> taken = first ? first->prototypes : std::vector<int>{};
  for (Room* room : rooms) {
    if (!room) continue;
    const int a = itemPool.pickPrototype(0, taken, {});
    const int b = itemPool.pickPrototype(1, taken, {});
    std::int32_t r = 0;
    if (playMode.gameMode == kGameModeCampaign) {
      // The campaign's levels keep the value rolled when the campaign was built.
      const CampaignLevel* record = campaignLevelRecord(currentLevel.levelNumber);
      r = record ? record->generationValue : 0;
    } else {
      r = drawLevelRandom();
    }
    const auto value = [](int id) {
      return id >= 0 && id < static_cast<int>(kItemCount)
                 ? itemTables.itemValues[static_cast<std::size_t>(id)]
                 : 0;
    };
    const std::int32_t d = value(a) - value(b);
    // The sign of the value difference picks the range of c: equal values give 6, a dearer a gives
    // 0 to 5 and a cheaper a 0 to 3. With r = 10, values 40 and 25 give d = 15 and c = 4; swapped,
    // they give d = -15 and c = 2.
    const std::int32_t c = d == 0 ? 6 : d > 0 ? r % 6 : r % 4;
    for (sObj* o : room->objects[0])
      if (o && o->kind == kObjProtoScreen) static_cast<ProtoScreen*>(o)->setOffer(b, a, d, c);
    // The rolled numbers are sent as they are, so a peer needs no draws of its own to know the
    // offer.
    netSession.queueMessage(crt::format("protosyn %d %d %d %d", a, b, c, d));

    const bool several = players.size() >= 2;
    for (std::size_t i = 0; i < players.size(); ++i) {
      // One player's pickup stands on the anchor. With two, they stand 2 units to either side,
      // each reserved for its own player.
      const float dx = !several ? 0.0f : i == 0 ? -2.0f : 2.0f;
      Pickup* p = placePickup(535, room->protoItemAnchor.x + dx, room->protoItemAnchor.y);
      if (several && players[i]) p->setReservedFor(players[i]->netId);
    }
  }
}

void setUpChoiceBall() {
  if (!shopState.defGateMet) return;
  const float x = shopState.defGatePoint.x, y = shopState.defGatePoint.y;
  auto* ball = worldLists.machines.push_back(std::make_unique<ChoiceBall>(
      physicsWorld, 1, std::vector<b2Vec2>{{x + 2, y}, {x - 2, y}, {x - 2, y + 2}, {x + 2, y + 2}}));
  std::vector<int> items;
  itemPool.rollLevelItems(items, shopExclusions(), {}, 3, false);
  for (const int id : items) ball->addOption(ChoiceOption(id));
  // Hidden until the miniboss falls; the reveal looks among the machines.
  ball->visible = false;
  // The point is turned back into a grid cell. Rounding down matters left of or below the origin:
  // x = -5 belongs to column -1, while a plain cast would give 0.
  if (Room* room = getRoom(static_cast<int>(std::floor(x / 30)), static_cast<int>(std::floor(y / 24))))
    room->addObject(ball, 1);
}

// Used for character 1, who gets a counterpart of some boss rewards. Ids without one pass through
// unchanged.
int endShopItemFor(int itemId) {
  switch (itemId) {
    case 151: return 182;
    case 156: return 187;
    case 160: return 186;
    case 175: return 185;
    case 176: return 183;
    case 177: return 184;
    default: return itemId;
  }
}

namespace {
bool shopkeeperAllows() {
  switch (runValues.shopRestriction) {
    case 0: return true;
    case 1: return currentLevel.levelNumber <= 4;
    case 2: return currentLevel.levelNumber <= 2;
    default: return false;
  }
}

// The reward of the level's boss: the first unit of the grid whose role is
// boss picks it by its kind, any other kind a random entry of the pool.
int rewardOfBoss(std::int32_t kind) {
  switch (kind) {
    case 138: return 152;
    case 140: return 150;
    case 143:
    case 144: return 158;
    case 145:
    case 157: return 151;
    case 149: return 159;
    case 152:
    case 164: return 160;
    case 158: return 176;
    case 159: return 175;
    case 161: return 177;
    case 162: return 156;
    default: return 0;
  }
}

const sUnit* levelBoss() {
  for (const RoomCell& c : roomGrid)
    if (c.room)
      for (const sUnit* u : c.room->units)
        if (u && u->unitRank == 3) return u;
  return nullptr;
}

int bossReward() {
  const sUnit* boss = levelBoss();
  // A result of 0 means that there is no boss or that its kind has no fixed reward, and only then
  // is a number drawn for the pool. An empty pool gives 0 as well, which the caller takes as no
  // reward.
  if (const int item = boss ? rewardOfBoss(boss->kind) : 0) return item;
  const std::vector<int>& pool = itemTables.endShopPools[playMode.gameMode < kGameModeDaily ? 0 : 1];
  if (pool.empty()) return 0;
  return pool[static_cast<std::size_t>(crt::rand()) % pool.size()];
}
}  // namespace

void setUpEndShop(Room* room) {
  if (!room) return;
  float rx = static_cast<float>(room->column * 30), ry = static_cast<float>(room->row * 24);
  if (levelMarks.endItemAnchor.y == 0) {
    const int k = levelValues.levelKind;
    // These tests add up instead of excluding one another: kind 7 is raised by 48 here and by 5
    // below, 53 in all.
    if (k == 1 || k == 5 || k == 7) ry += 48;
    if (k == 6 || k == 10 || k == 11) ry += 25;
    if (k == 7) ry += 5;
    if (k == 5) rx += 6;
    if (k == 1) rx += 12;
  }
  const float x = levelMarks.endItemAnchor.x == 0 ? rx + 11.5f : rx + levelMarks.endItemAnchor.x;
  const float y = levelMarks.endItemAnchor.x == 0 ? ry + 9.5f : levelMarks.endItemAnchor.y + 1 + ry;

  std::vector<int> rewards;
  if (runValues.runLoopCount < 1 && shopkeeperAllows())
    if (const int item = bossReward()) rewards.push_back(item);
  // Drawn whether or not anyone gets a reward, so the level's later draws do not shift with the
  // players present. Both rows share the number.
  const int drawn = drawLevelRandom();
  std::vector<sPlayer*> rewarded;
  for (sPlayer* p : players)
    if (p && p->endRewardFlag) rewarded.push_back(p);
  if (rewarded.size() > 2) logLine("WARNING: more than 2 players detected on endshop setup");
  bool counted = false;
  // Each rewarded player gets a row of their own, the second 4 units below the first. Further
  // players get none.
  for (std::size_t row = 0; row < rewarded.size() && row < 2; ++row) {
    const sPlayer& player = *rewarded[row];
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      int item = rewards[i];
      if (player.character == 4 && drawn % 2 == 0 && i == 0) {
        item = itemPool.lowestCount(item);
        // The swapped item is counted as collected once for the level, even when both rows make
        // the swap.
        if (!counted && item >= 0 && item < static_cast<int>(kItemCount)) {
          ++itemPool.collected[static_cast<std::size_t>(item)];
          counted = true;
        }
      } else if (player.character == 1) {
        item = endShopItemFor(item);
      }
      Pickup* p = placePickup(item, x + 3 * static_cast<float>(i), y - 4 * static_cast<float>(row));
      p->endReward = true;
    }
  }
}

void rollCampaignOffers() {
  // Upgrade levels above 3 add nothing, so the map has 3 to 6 columns and, with 8 rows, 24 to 48
  // offers.
  const int columns = std::min(upgradeLevel(5), 3) + 3;
  const int total = columns * 8;
  levelDesigner.reseed(true);
  // The slot keeps the offers for its file and a resume; the map is what the
  // map page shows and what a purchase marks.
  CampaignSlot* slot = campaign.current();
  if (slot) {
    slot->mapRecords.clear();
    slot->mapRecordCount = 0;
  }
  campaignMap.cells.clear();
  campaignMap.cellCounter = 0;
  campaignMap.campaignMapColumns = columns;
  const int level = currentLevel.levelNumber;
  // The level number is changed for a while so that each pair of rows is rolled as for a later
  // level: 2, 4, 6 and so on. The real number must be put back before anything else reads it.
  currentLevel.levelNumber = 2;
  std::vector<int> items;
  while (static_cast<int>(items.size()) < total) {
    const std::size_t before = items.size();
    itemPool.rollLevelItems(items, shopExclusions(), {}, 2 * columns, false);
    currentLevel.levelNumber += 2;
    if (items.size() == before) break;  // an empty pool rolls nothing more
  }
  currentLevel.levelNumber = level;
  // The last roll may overshoot the total, and a pool that ran dry leaves fewer; either way the
  // map gets only items that were rolled.
  items.resize(std::min<std::size_t>(items.size(), static_cast<std::size_t>(total)));
  for (std::size_t n = 0; n < items.size(); ++n) {
    const int k = static_cast<int>(n);
    // This is the table's own price, so an unpriced item is recorded with 0 and not with the 15 of
    // basePrice.
    const std::int32_t price = rawPrice(items[n]);
    if (slot) {
      slot->mapRecords.push_back({k, price, items[n], false});
      slot->mapRecordCount = static_cast<std::int32_t>(slot->mapRecords.size());
    }
    // Row, column and number count from 1, while the slot's record counts from 0. With 3 columns,
    // k = 7 becomes row 3, column 2, number 8.
    campaignMap.pushCell({true, false, items[n], price, k / columns + 1, k % columns + 1, k + 1});
  }
}

// Has to run before setUpLevelOffers, whose last step files this build's shop pickups as the
// previous ones.
void setUpLevelShops() {
  if (currentLevel.themeNumber == 14) return;
  const std::vector<Room*> shops = roomsWithPiece(408, 408);
  if (!shops.empty() && levelMarks.levelHasShop) setUpShops(shops);
  const std::vector<Room*> slots = roomsWithPiece(457, 460);
  if (!slots.empty()) setUpSlotRooms(slots);
}

void setUpLevelOffers() {
  setUpChoiceBall();
  if (currentLevel.themeNumber != 14 && !runValues.resumedRun) {
    const std::vector<Room*> end = roomsWithPiece(kLevelEndPiece, kLevelEndPiece);
    if (!end.empty()) setUpEndShop(end.front());
  }
  const std::vector<Room*> prototypes = roomsWithPiece(452, 452);
  if (!prototypes.empty() && currentLevel.themeNumber != 14) setUpPrototypeRooms(prototypes);
  // Runs on every path, also for theme 14 and levels without a shop; such a level leaves an empty
  // list behind.
  endShopLevel();
}
