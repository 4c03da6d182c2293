// The mace guy: a heavy enemy that never moves. It alternates two moves:
// raising its shield (in the way of players and their shots), then striking
// from behind it when a player stays close; and swinging a spiked ball on a
// chain at the player, the ball growing as it flies out. Its body, shield and
// ball are fixtures rebuilt from the skeleton's boxes, so they hit where drawn.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class MaceGuy : public EnemyUnit {
 public:
  MaceGuy(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  // While the mace is out, what aims at the mace guy aims at the mace.
  b2Vec2 getCentre() override;
  // The state line: the animation index, the angle, the facing side, then
  // the aim and shield events, each sent once.
  std::string writeSync() override;
  SyncShape syncShape() const override { return SyncShape::Indexed; }
  std::string syncFields() override { return takeEventFields(aimEvent, shieldEvent); }
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  void buildBodyFixtures();
  void buildShieldFixture();
  void buildMaceFixture();
  void removeMaceFixtures();

  static constexpr int kIdle = 1, kRaise = 3, kShieldUp = 4, kStrike = 5, kAim = 10, kSwing = 11;
  static constexpr int kBodyKind = 1, kMaceKind = 15, kShieldKind = 16;
  static constexpr int kShieldRequest = 1, kSwingRequest = 2;

  b2Vec2 maceCentre{0, 0};
  std::vector<b2Vec2> bodyPoints;
  b2FixtureDef bodyFixtureDef;
  bool facingRight = false, moveArmed = false, shieldNext = true;
  double lastThinkTime = 0;
  std::vector<b2Vec2> shieldPoints;
  b2FixtureDef shieldFixtureDef;
  std::vector<b2Vec2> macePoints;
  b2FixtureDef maceFixtureDef;
  b2Vec2 shoulderPoint{0, 0};
  float shieldTime = 1000, swingTime = 1500;
  std::int32_t aimEvent = 0, shieldEvent = 0;
  std::int32_t animState = 0;

 private:
  // One fixture of the template's kind from the skeleton's box of the slot;

  b2Vec2 shoulder() const;
};
