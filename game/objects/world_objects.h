// Shots and pickups, as far as the world lists and the world update need them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/run/run_rules.h"
#include "game/world/world_object.h"

class sBullet : public sUnit {
 public:
  using sUnit::sUnit;
  // A shot of a kind at its owner's position (at the origin without one),
  // with the owner's attack level; `ownerId` is the owner's netId or unit
  // number.
  sBullet(b2World* world, sUnit* owner, int kind, int ownerId, int variant, double clock);
  void draw(double, int) override {}
  void setup() override {}
  // "ap " (a player's) or "ae ", fourteen "%4.4f " numbers and eight "%04d "
  // peer values: what a peer needs to build the same shot.
  std::string spawnCommand() override;
  // A delayed shot leaves with its stored velocity once its delay is over.
  void update(double step) override;

  bool isTornadoChild() const { return (bulletKind == 160 || bulletKind == 156) && parentKind == 175; }
  // Moves a tornado child with its owner's position.
  void followOwner(float x, float y, double step);
  // Release-pending flag = the argument, launched flag set.
  void release(bool pending);
  void applyPowerLevel(int level);
  // Turns the shot to face its body's velocity.
  void faceVelocity();
  // The kind's follow-up: a Raijin shot (185) stops touching enemy shots.
  void impact();
  // Scales the drawable by kind (1.5 for 95) and turns the body to the angle.
  void orientScatter();
  void queueHitSound();
  void pullToward(float x, float y, int level);
  static std::int64_t kindValueB(int kind);
  // The time (ms) the player's code waits after firing the kind.
  static double kindValueA(int kind);
  std::int64_t makeDamage() const { return baseDamage; }

  std::int32_t bulletKind = 0, parentKind = 0, ownerId = 0;
  sUnit* owner = nullptr;
  bool powered = false;
  std::int32_t followUpKind = 0;
  double expiryTime = 1e18, startTime = 0;
  double repeatDelay = 0, repeatCount = 0;
  b2Vec2 storedVelocity{0, 0}, travel{0, 0};
  std::int32_t kindMotionFlags = 0;
  std::int64_t baseDamage = 0, damageValue = 0, initialDamage = 0;
  bool releasePending = false, launched = false, burstPending = false, noSplit = false;
  bool shatter = false;
  std::int32_t shatterValues[2] = {};
  std::int32_t pullLevel = 0, attackLevel = 0;
  bool secondFlag = false;
  bool behind = false, glow = false;
  int impacts = 0;
  std::int32_t hitSound = 0;  // 0: the kind has none
  // The kind's parameters, for the kinds the kind table lists (the others
  // keep the plain box the unit gives them and never expire by time).
  bool listedKind = false;
  float lifetime = 0;  // ms; expiryTime is the spawn time plus it
  b2Vec2 startVelocity{0, 0};
  bool pierces = false, passThroughKills = false, blockedByTerrain = true;
  bool flipped = false;  // drawn mirrored
  bool scatter = false;  // re-oriented by the scatter item
  // Held at its start for `delay` ms, then launched with storedVelocity.
  bool delayed = false;
  double delay = 0;
  float storedSpin = 0;

 private:
  // Sets the listed kind's parameters and builds its sensor and its foot;
  // false for a kind the table does not list.
  bool applyKindParameters(sUnit* shooter, double clock);
  void buildFixtures();
};

// The player's Raijin bolt (kind 185): sideways from the player, or upright,
// dropping from above it.
class RaijinShot : public sBullet {
 public:
  RaijinShot(b2World* world, sUnit* shooter, bool sideways, double clock, int ownerId, int variant);
  bool sideways = false;
};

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
  void draw(double, int) override {}
  void setup() override {}
  void setPrice(std::int32_t newPrice) { price = newPrice; }
  // The price after the discount (each point of discount takes half the
  // price off); a priced pickup costs at least 1, a free one 0.
  std::int32_t effectivePrice() const {
    if (price <= 0) return 0;
    const double cut = static_cast<double>(price) * (1 - discount * 0.5);
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(cut));
  }
  // Reserves the pickup for a player's netId; -1 removes it.
  void setReservedFor(std::int64_t netId) { reservedFor = netId; }
  int itemId = 0;
  std::int32_t pickupId = 0;
  static inline std::int32_t pickupCounter = 0;
  double collectableAt = 0;  // it cannot be collected before this game-clock time
  std::int32_t category = 0;
  std::int32_t price = 0;
  float discount = 0;
  std::int64_t reservedFor = -1;
  std::int32_t dropperNumber = 0;  // the secondNumber of the unit that dropped it
  bool chestLoot = false;
  // An item rather than a basic pickup; on sale in a shop; a boss reward.
  bool isItem() const { return isItemPickup(itemId); }
  bool onSale = false, endReward = false;
  // The pickup's offer reference: it names the offer to the peers.
  std::int32_t reference() const { return pickupId; }
};
