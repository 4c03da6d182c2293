// The tornado (bullet kind 175): a column of spinning whirls rising out of
// its origin, or running sideways, or, for a player's augmented weapon, a
// line of whirls along the aimed direction. Its flight, pull and hold are
// those of its bullet kind.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/objects/bullet.h"

class TornadoShot : public sBullet {
 public:
  static constexpr int kKind = 175;
  static constexpr int kMaxWhirls = 9;
  // A shot of `owner` (which gives the world); a non-zero variant is the
  // void variant with three whirls.
  TornadoShot(sUnit* owner, bool horizontal, double spawnTime, int ownerId, int variant);
  void draw(double clock, int flag) override;
  void die(int deathKind) override;
  // Points the line of whirls along the first pressed direction (225, 315,
  // 45, 135, 90, 180 or 270 degrees; none gives 0) and moves it 12 units out.
  int aimByInput(bool up, bool down, bool left, bool right, bool upLeft, bool upRight, bool downLeft,
                 bool downRight, int spreadStep) override;

  std::array<std::unique_ptr<spineDraw::GameDrawable>, kMaxWhirls> whirls;
  bool horizontal = false;
  bool animated = true;  // a spinning stack; false: a line along `drift`
  b2Vec2 drift{0, 0};
  int whirlCount = kMaxWhirls;
  std::string outroName = "predestroy";
};
