// What the shops offer, kept from level to level of a run: the shop
// pickups placed, the priced items and those carried to the next shop. The
// level set-up fills them; a purchase marks its offer bought.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/level/spawn_entries.h"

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

// What the shops keep: the level's and the run's offers.
struct ShopState {
  // Kept across the levels of a run: the shop pickups placed in this level and
  // in the previous one, the priced items of this level's shops, and those of
  // the previous shop, which are offered again.
  std::vector<ShopPickupRecord> shopPickups, previousShopPickups;
  std::vector<ShopOffer> shopOffers, carriedOffers;
  // The point beside a "MINIBOSSDEFGATE" object, where the choice ball stands,
  // and whether the level's population met one (any point, x 0 included, is
  // a real place). The room population sets both.
  TilePoint defGatePoint;
  bool defGateMet = false;
};
inline ShopState shopState;

// Marks the first entry of the reference bought in each offer list.
void markOfferBought(std::int32_t reference);
