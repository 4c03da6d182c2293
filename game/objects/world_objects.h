// Shots and pickups, as far as the world lists and the world update need them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "game/objects/bullet.h"
#include "game/objects/object_prompt.h"
#include "game/run/run_rules.h"
#include "game/world/world_object.h"

class Pickup : public sObj {
 public:
  using sObj::sObj;
  // A pickup of an item id at a point: the next pickup id, the category of
  // its item, free and reserved for nobody.
  Pickup(b2World* world, int item, float px, float py)
      : sObj(world, b2_dynamicBody, px, py, 1, 1),
        itemId(item),
        pickupId(++pickupCounter),
        category(itemCategory(item)) {}
  ~Pickup() override;
  // Made for a peer's line: counted in peerMadeAlive while it lives, so that
  // the room a peer's lines have comes back as soon as it goes, by any road.
  void markPeerMade() {
    if (!peerMade_) ++peerMadeAlive_;
    peerMade_ = true;
  }
  static int peerMadeAlive() { return peerMadeAlive_; }
  // Draws the pickup's own picture (an item's icon in its ring) and the
  // reserved player's prompt over it.
  void draw(double clock, int flag) override;
  // Makes the picture of the item it holds, when that changed; a pickup
  // without one shows its item's icon.
  void updateLook();
  int lookItem = -1;        // the item the drawable shows
  void setup() override {}  // nothing to set up after construction
  void setPrice(std::int32_t newPrice) { price = newPrice; }
  // The price after the discount (each point of discount takes half the
  // price off); a priced pickup costs at least 1, a free one 0.
  std::int32_t effectivePrice() const {
    if (price <= 0) return 0;
    const double cut = static_cast<double>(price) * (1 - discount * 0.5);
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(cut));
  }
  // Reserves the pickup for a player's netId and shows that player's "P1" or
  // "P2" prompt over it; -1 removes both, and 9999 (anyone) shows none.
  void setReservedFor(std::int64_t netId);
  std::u16string reservedPrompt;
  // The take-or-reroll prompt of an item, shown while a local player touches
  // it: that player's index for this frame, -1 when none (made on first use).
  std::int32_t promptPlayer = -1;
  std::unique_ptr<ObjectPrompt> prompt;
  std::unique_ptr<Mesh> iconMesh;  // a unit square, made on the first draw
  int itemId = 0;
  std::int32_t pickupId = 0;
  static inline std::int32_t pickupCounter = 0;
  double collectableAt = 0;  // it cannot be collected before this game-clock time
  std::int32_t category = 0;
  std::int32_t price = 0;
  float discount = 0;
  std::int64_t reservedFor = -1;
  // Kept for another player than this one (-1 and 9999 keep it for none).
  bool reservedForOther(std::int64_t playerId) const {
    return reservedFor != -1 && reservedFor != 9999 && reservedFor != playerId;
  }
  std::int32_t dropperNumber = 0;  // the secondNumber of the unit that dropped it
  bool chestLoot = false;
  // An item rather than a basic pickup; on sale in a shop; a boss reward.
  bool isItem() const { return isItemPickup(itemId); }
  bool onSale = false, endReward = false;
  // Pickups of one non-zero group are alternatives: taking one removes the
  // others. A personal item is not handed to the other players.
  std::int32_t group = 0;
  bool personal = false;
  // How it is offered (6: a campaign-map purchase, with its cell's number).
  std::int32_t saleKind = 0, campaignCell = 0;
  // Chooses the replacement item of a reroll; a reroll also leaves its
  // random value.
  std::int32_t rerollSeed = 0, value = 0;
  // Rerolls that cost the run nothing; nothing grants any yet.
  std::int32_t freeRerolls = 0;
  // Takes a new kind (and the value, unless announcing) and shows the
  // reroll; an announced one goes to the peers as "reroll".
  void reroll(int kind, bool announce, std::int32_t newValue);
  // Draws a new kind from the pool of the pickup's category (at most 101
  // draws, stopping at the first that differs) and rerolls it, announced.
  void rerollRandom();
  // Uses one of the pickup's free rerolls; false when it has none.
  bool useFreeReroll();
  // The pickup's offer reference: it names the offer to the peers.
  std::int32_t reference() const { return pickupId; }
  // Its "ci" line for the peers: twelve "%4d " fields, the point and the
  // velocity in hundredths (truncated), then item id, pickup id, price,
  // reserved for, group, sale flag, personal flag and reroll seed.
  std::string spawnCommand() override;

 private:
  bool peerMade_ = false;
  static inline int peerMadeAlive_ = 0;
};

// Whether a reroll of the pickup can be paid: by its own free rerolls or the
// run's.
bool canPayForReroll(const Pickup& pickup);
// Pays for a reroll this machine makes: one of the pickup's free rerolls
// first, else one of the run's; false (and nothing paid) when neither is left.
bool payForReroll(Pickup& pickup);

inline std::string Pickup::spawnCommand() {
  const b2Vec2 at = getPosition(), v = velocity();
  const std::int64_t fields[12] = {static_cast<std::int64_t>(at.x * 100),
                                   static_cast<std::int64_t>(at.y * 100),
                                   static_cast<std::int64_t>(v.x * 100),
                                   static_cast<std::int64_t>(v.y * 100),
                                   itemId,
                                   pickupId,
                                   price,
                                   reservedFor,
                                   group,
                                   onSale ? 1 : 0,
                                   personal ? 1 : 0,
                                   rerollSeed};
  std::string line = "ci ";
  char word[24];
  for (const std::int64_t f : fields) {
    std::snprintf(word, sizeof word, "%4lld ", static_cast<long long>(f));
    line += word;
  }
  return line;
}
