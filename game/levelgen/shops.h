// The shops and offers that a host sets up once a level's rooms exist: the
// shop rooms' priced rows, the slot rooms' machines, the prototype pair, the
// choice ball, the boss reward, and the campaign map's offers.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/level/shop_offers.h"

class Room;

// The level is played again (a retry): the offers stay and what was bought
// is taken away again.
bool levelReloading();
// The end of the level load: the shop pickups just placed become the
// previous ones, which the peers' purchases mark and a retry reads.
void endShopLevel();

// Every item roll of the shops passes this list.
std::vector<int> shopExclusions();
void setUpShops(const std::vector<Room*>& rooms);
void setUpSlotRooms(const std::vector<Room*>& rooms);
void setUpPrototypeRooms(const std::vector<Room*>& rooms);
void setUpChoiceBall();
void setUpEndShop(Room* room);
void rollCampaignOffers();
// Character 1's version of some boss rewards.
int endShopItemFor(int itemId);
// The rooms of the grid holding one of the pieces, in grid order.
std::vector<Room*> roomsWithPiece(std::int32_t first, std::int32_t last);

// The level load's two calls on the host: the shop rooms and slot rooms
// once the rooms exist, and the choice ball, the boss reward and the
// prototype rooms once they are populated.
void setUpLevelShops();
void setUpLevelOffers();
