// The shops and offers that a host sets up once a level's rooms exist: the
// shop rooms' priced rows, the slot rooms' machines, the prototype pair, the
// choice ball, the boss reward, and the campaign map's offers.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/level/spawn_entries.h"

class Room;

struct ShopPickupRecord {
  std::int32_t reference = 0;
  bool bought = false;
};
struct ShopOffer {
  std::int32_t reference = 0;
  std::int32_t itemId = 0;
  bool onSale = false;
  bool bought = false;
};
// The level is played again (a retry): the offers stay and what was bought
// is taken away again.
bool levelReloading();
// The end of the level load: the shop pickups just placed become the
// previous ones, which the peers' purchases mark and a retry reads.
void endShopLevel();

// The campaign map's offers: an item with its base price in a cell (row
// and column from 1), and the map's column count.
struct CampaignOffer {
  std::int32_t itemId = 0, price = 0, row = 0, column = 0;
};

// What the shops keep: the level's and the run's offers.
struct ShopState {
  // Kept across the levels of a run: the shop pickups placed in this level and
  // in the previous one, the priced items of this level's shops, and those of
  // the previous shop, which are offered again.
  std::vector<ShopPickupRecord> shopPickups, previousShopPickups;
  std::vector<ShopOffer> shopOffers, carriedOffers;
  // The level's prototype offer (B, A, d, c), as the prototype screens show it.
  std::array<std::int32_t, 4> prototypeOffer{};
  // The point beside a "MINIBOSSDEFGATE" object, where the choice ball stands,
  // and whether the level's population met one (any point, x 0 included, is
  // a real place). The room population sets both.
  TilePoint defGatePoint;
  bool defGateMet = false;
  std::vector<CampaignOffer> campaignOffers;
  int campaignOfferColumns = 0;
};
inline ShopState shopState;

// Every item roll of the shops passes this list.
std::vector<int> shopExclusions();
void setUpShops(const std::vector<Room*>& rooms);
void setUpSlotRooms(const std::vector<Room*>& rooms);
void setUpPrototypeRooms(const std::vector<Room*>& rooms);
void setUpChoiceBall();
void setUpEndShop(Room* room);
void rollCampaignOffers();
// Marks the first entry of the reference bought in each offer list.
void markOfferBought(std::int32_t reference);
// Character 1's version of some boss rewards.
int endShopItemFor(int itemId);
// The rooms of the grid holding one of the pieces, in grid order.
std::vector<Room*> roomsWithPiece(std::int32_t first, std::int32_t last);

// The level load's two calls on the host: the shop rooms and slot rooms
// once the rooms exist, and the choice ball, the boss reward and the
// prototype rooms once they are populated.
void setUpLevelShops();
void setUpLevelOffers();
