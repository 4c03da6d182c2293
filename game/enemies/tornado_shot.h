// The tornado (bullet kind 175): a column of spinning whirls rising out of
// its origin, or running sideways, or, for a player's augmented weapon, a
// line of whirls along the aimed direction. Its flight, pull and hold are
// those of its bullet kind. The whirls come out one after another from the
// launch, through a hold, and the column strikes only as far as they are
// out: nothing hurts where no whirl shows.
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
  // The column's sensor reaches the outermost whirl that is out; once all are
  // out (and in the line mode) it is the kind's whole sensor.
  void matchReach() override;
  // How many whirls are out at `clock`: whirl i comes out i x 50 ms (20 in
  // the line mode) after the launch.
  int whirlsOut(double clock) const;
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
  // The whirls count from here, not from the release after a hold, which
  // would take back the whirls the hold showed just as the column begins to
  // strike.
  double launchTime = 0;

 private:
  // The filter of the kind's sensor, kept from the first one seen, for the
  // shorter sensors of a column still coming out.
  bool streamFilterKnown = false;
  std::uint32_t streamCategory = 0, streamMask = 0;
  std::int16_t streamGroup = 0;
};
