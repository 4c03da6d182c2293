/*
 * Records a purchase in three lists independently; a list that lacks the reference is left
 * unchanged.
 */
#include "game/level/shop_offers.h"

void markOfferBought(std::int32_t reference) {
  const auto mark = [reference](auto& list) {
    for (auto& e : list)
      if (e.reference == reference) {
        e.bought = true;
        return;
      }
  };
  mark(shopState.previousShopPickups);
  mark(shopState.shopOffers);
  mark(shopState.carriedOffers);
}
