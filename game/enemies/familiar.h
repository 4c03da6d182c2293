// A player's familiar: a small companion made by the player's item code and
// kept in the player's familiar list (never in a room's unit list). The
// companion pass moves it, picks its targets and turns the codes its act
// returns into shots; two kinds fill a charge from the pickups they touch.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "game/world/world_object.h"

// How often the run took item 494: each time the shooting familiars fire
// sooner. Cleared with the run.
inline std::int32_t familiarRateItems = 0;

class Familiar : public sUnit {
 public:
  static constexpr int kTypeId = 65;
  static constexpr int kEmptyAnimation = 86;

  using sUnit::sUnit;
  // The player's item code passes the player's position, 1 x 1 and 0; the
  // familiar builds its body and art and sets itself up.
  Familiar(b2World* world, float x, float y, float w, float h, float placementValue, std::int16_t type);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing

  // Type 2 or 9: the familiars that fetch.
  bool isFetcher() const;
  // The release is over 1000 ms (type 9) or 3000 ms (other types) after it began.
  bool releaseDone() const;
  // True once, when the return flag is set and its time has passed.
  bool takeReturn();
  // Lets the fetcher go: its release animation (4, or 28 in the alternate
  // look) plays and the release time is the game clock.
  void release();

  // Builds its drawable again by its type (the loading screen does too,
  // after the effect drawables were unloaded); a type-8 familiar then waits
  // half a second before its first shot.
  void makeDrawable();
  // The drawable's size: by type, type 1 by its retakes, type 2 by its charge.
  void applyScale();
  // Type 9's gauge on the second track for its charge.
  int gaugeAnimation() const;

  // A pickup's worth of charge (types 2 and 9 only): type 2 grows with it
  // and is ready two short of full; type 9 is held at its maximum and shows
  // a gauge.
  void addCharge(std::int32_t amount);
  // Type 2: a full charge; type 9: a charge of 2 or more; others never.
  bool isCharged() const;
  // Between the shots of types 1 and 4 (ms).
  double shotInterval() const;

  std::int16_t type = 0;
  std::int32_t retakeCount = 0;  // how often its item was taken again
  bool hidden = false;           // type 9 is not drawn while set
  bool ready = false;            // nearly (type 2) or fully (type 9) charged
  bool hunting = false, locked = false, done = false;
  std::int32_t targetId = 0;
  std::int32_t charge = 0, maxCharge = 0;
  bool used = false;  // spent for this run (types 2, 6 and 9)
  // The unit's two timing values under the names the item code uses: the
  // type-8 shot waits by them as well.
  double& delayA = actionInterval;
  double& delayB = secondInterval;
  bool alternateLook = false;
  bool released = false;
  double releaseTime = 0;
  bool returnFlag = false;
  double returnTime = 0;
  bool& flipped = syncFlagA;  // drawn mirrored
};
