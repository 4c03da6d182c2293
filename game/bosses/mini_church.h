// The mini church: a linked pair of figures that share their damage, dash
// between the arena's fixed points in straight lines and fire ring volleys;
// their own ring shot stuns a figure it comes back at.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

class MiniChurch : public PlacedUnit {
 public:
  struct DashPoint {
    float x = 0, y = 0;
    int index = 0;
    bool left = false;
  };

  // The spawner's arguments: the placement value, then the flag byte that
  // makes a larger, tougher figure.
  MiniChurch(int type, float x, float y, float w, float h, std::vector<double> args);
  ~MiniChurch() override;

  void draw(double clock, int flag) override;
  void setup() override;
  std::string applyHit(std::int64_t amount, bool apply, bool react, bool quiet) override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void onEvent(int kind) override;
  void activate() override;
  void stopSound() override;

  // The arena's dash points: every figure's spawn point and every extra
  // point of the chunk, numbered by their order.
  static void addFakePoint(float x, float y);
  static inline std::vector<DashPoint> fakePoints;
  // Once the rooms are populated: the points left of the mean x.
  static void flagLeftPoints();
  // At the level clear: no points, and no figure waits for a partner.
  static void clearLevel();
  // The figure of the next pair still waiting for its partner.
  static inline MiniChurch* pendingFigure = nullptr;

  enum : int { kAsleep = 0, kDash = 1, kShoot = 2 };

  MiniChurch* partner = nullptr;
  bool firstOfPair = false;
  int mode = kAsleep;
  bool shootArmed = true;
  DashPoint currentPoint, targetPoint;
  bool dashing = false;
  double dashStart = 0;
  enum : std::int32_t { kNoAction = 0, kFire = 1 };  // the pending actions
  // The state line's second draw flag.
  bool& secondDraw = syncFlagB;
  std::unique_ptr<spineDraw::GameDrawable> stunDrawable;
  // Sent once with the next sync line.
  enum : std::int32_t { kNoSyncEvent = 0, kSyncWoken = 1 };
  std::int32_t syncEvent = kNoSyncEvent, syncValue = 0;

 private:
  void wake(double now);
  void unlink();
  void startDash(double now);
  void dashStep(double now);
};
