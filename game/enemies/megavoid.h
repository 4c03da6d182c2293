// The megavoid: a large stationary void orb whose octagonal void field hurts
// players. Any hit closes the field; it opens again a period after the last
// hit, with a warning a second before.
#pragma once
#include <memory>

#include "game/enemies/enemy_pattern.h"

class Megavoid : public EnemyUnit {
 public:
  static constexpr int kFieldKind = 15;
  // period 0 gives 2000 ms.
  Megavoid(float x, float y, float w, float h, float placementValue, std::int16_t level, double period);
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void onEvent(int id) override;

  SyncShape syncShape() const override { return SyncShape::Named; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // The field's half size for the clock: from a fifth of the radius at the
  // opening to the whole radius 500 ms later.
  float fieldExtent(double clock) const;
  // Makes the field fixture anew for the clock (none while closed).
  void rebuildField(double clock);

  double lastClose = 0;  // the last close or hit
  double period = 2000;
  double openTime = 0;
  bool open = true;
  static constexpr float fieldRadius = 4;
  std::unique_ptr<spineDraw::GameDrawable> voidDrawable;
  // 1 opened, 2 contact damage back, 3 closed; sent once.
  std::int32_t syncEvent = 0, syncEvent2 = 0;

 private:
  void openField(double now, bool withSound);
  void closeField(double now);
};
