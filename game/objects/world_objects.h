// Shots and pickups, as far as the world lists and the world update need them.
#pragma once
#include <algorithm>
#include <cstdint>

#include "game/run/run_rules.h"
#include "game/world/world_object.h"

class sBullet : public sUnit {
 public:
  using sUnit::sUnit;
  // A shot of a kind at its owner's position (at the origin without one),
  // with the owner's attack level; `ownerId` is the owner's netId or unit
  // number.
  sBullet(b2World* world, sUnit* owner, int kind, int ownerId, int unused, double clock);
  void draw(double, int) override {}
  void setup() override {}

  bool isTornadoChild() const { return (bulletKind == 160 || bulletKind == 156) && parentKind == 175; }
  // Moves a tornado child with its owner's position.
  void followOwner(float x, float y, double step);
  // Release-pending flag = the argument, launched flag set.
  void release(bool pending);
  void applyPowerLevel(int level);
  // Turns the shot to face its body's velocity.
  void faceVelocity();
  void impact() { ++impacts; }
  void queueHitSound();
  void pullToward(float x, float y, int level);
  static std::int64_t kindValueB(int kind);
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
};
