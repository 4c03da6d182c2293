// The lotus boss: a rooted flower on one of its arena's lotus points, ringed
// by twenty lashes. It swings the lashes at its target, opens to expose
// itself, closes, then vanishes and comes back at another point; pale
// copies stand at the other points.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/bosses/lotus_lash.h"
#include "game/core/owned_list.h"
#include "game/enemies/placed_units.h"

class LotusTurret;

// One of the boss's twenty lashes (unit type 145).
class LotusBossLash : public LotusLashUnit {
 public:
  explicit LotusBossLash(float x, float y, float degrees);
  void draw(double clock, int flag) override;
  // The hit box from the skeleton's "box" slot, none while it swings out or
  // closes.
  void rebuildHitBox();
};

class LotusBoss : public PlacedUnit {
 public:
  // The spawner's arguments: the placement flag (a co-op client's copy).
  LotusBoss(int type, float x, float y, float w, float h, std::vector<double> args);
  ~LotusBoss() override;

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void onEvent(int id) override;
  bool startIntro() override;
  bool introFinished() override;

  bool clientBuild = false;  // made on a co-op client
  // From tier 2 up, the turret's target goes to its first 20 lashes.
  static void shareTarget(LotusTurret& turret);
  // Each frame with the units of the room at its cell: the close and
  // teleport step.
  virtual void roomStep(OwnedList<sUnit>& units);
  void closeAndTeleport(double now);
  // The spawn point it stands at (the "lbscp" value of the set-up lines).
  std::int32_t spawnPointIndex = 0;
  // The level's lotus points (the set-up lines send them to a peer): sets
  // point `index`, growing the list with (0, 0) points to it; an index of
  // 500 or more appends.
  static void setFakePoint(int index, float x, float y);
  static inline std::vector<std::pair<float, float>> fakePoints;
  // The boss's point index until its first draw.
  static inline int initialPoint = 0;

  // Moves the boss and its ring of lashes to a lotus point.
  void moveToPoint(int index);

  std::vector<std::unique_ptr<LotusBossLash>> lashes;
  std::unique_ptr<spineDraw::GameDrawable> paleCopy;
  bool takeInitialPoint = false;
  static constexpr int kIdle = 0, kFlinched = 1, kLashing = 2, kRetracting = 3;
  int phase = kIdle;
  double phaseTime = 0, lashTime = 3000, lastThink = 0, teleportTime = 0;
  float fade = 1;
  bool fadeActive = false, exposed = false, hiddenSoon = false;
  bool startOrder = true, teleportLatch = false;
  b2Vec2 aim{0, 0};
  // The pending actions.
  enum : std::int32_t {
    kNoAction = 0,
    kLashOut = 1,
    kRetract = 2,
    kExpose = 3,
    kOpen = 4,  // kept pending until the opening animation plays
    kOpened = 5,
    kTeleported = 6,  // no effect: it only holds off the next choice
    kStart = 10,      // no effect: the start order's and a teleport's
  };
  // The one-shot events of a sync line.
  enum : std::int32_t {
    kNoSyncEvent = 0,
    kSyncLashOut = 1,
    kSyncRetract = 2,
    kSyncExpose = 3,
    kSyncTeleport = 4,
    kSyncTeleportLashesBack = 5,  // a teleport from outside the retracting phase
  };
  std::int32_t syncEvent = kNoSyncEvent, syncValues[4] = {};

 private:
  void show(int index);
  void setBodyMaskBit2(bool on);
  void lashesOut(double now);
  void lashesBack();
};
