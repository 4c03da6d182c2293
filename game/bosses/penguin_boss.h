// The penguin boss: between its moves it belly-slides laps around its
// arena's walls and ceiling; one move raises ice blocks on fixed points of
// the arena and strikes at them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

class IceBlock;

class PenguinBoss : public PlacedUnit {
 public:
  PenguinBoss(int type, float x, float y, float w, float h, std::vector<double> args);
  ~PenguinBoss() override;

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

  // The arena's block points, from the room origin.
  static const std::vector<b2Vec2>& groundPoints();
  static const std::vector<b2Vec2>& ledgePoints();
  // How often a move repeats at a difficulty level.
  static int repeatLimitFor(int move, int difficulty);
  // From the current corner: a direction (1 left, 2 right, 3 up, 4 down)
  // and the corner it leads to.
  int pickDirection();

  enum : int { kLeft = 1, kRight = 2, kUp = 3, kDown = 4 };

  // The pending actions. Moves 1-4 are drawn by number; each has a follow-up.
  enum : std::int32_t {
    kNoAction = 0,
    kFirstMove = 1,
    kSecondMove = 2,
    kThirdMove = 3,
    kIceMove = 4,
    kSlideLap = 7,
    kInterrupted = 8,  // no effect
    kFirstFollowUp = 11,
    kSecondFollowUp = 12,
    kThirdFollowUp = 13,
    kIceRaised = 14,
    kStrikeCycle = 15,
    kStrikeChoice = 16,
  };
  // The one-shot events of a sync line.
  enum : std::int32_t {
    kNoSyncEvent = 0,
    kSyncIceRaised = 1,
    kSyncIceBroken = 2,
    kSyncStrikeCycle = 3,
    kSyncStrikeChoice = 4,
    kSyncIceHidden = 5,
  };
  int lastMove = 0, repeatCount = 0, repeatLimit = 0;
  bool busy = false, slideStart = false, forcedIce = false;
  bool followUp[5] = {};  // moves 1-4
  bool strikeCycle = false, strikeChoiceFlag = false;
  int strikeChoice = 0;
  bool interruptLatch = false;
  double interruptTime = 0;
  int direction = 0, corner = 3, lapCount = 0, lapLimit = 3;
  float slideSpeed = 0;
  bool rage = false;
  std::vector<std::unique_ptr<IceBlock>> iceBlocks;
  b2Vec2 roomOrigin{0, 0};
  // The strikes' records: nothing is fired from them.
  b2Vec2 strikePoint{0, 0}, aim{0, 0};
  std::int32_t syncEvent = kNoSyncEvent, syncValues[6] = {};
  double lastThink = -1;

 private:
  void show(int index);
  void raiseIce(const std::vector<b2Vec2>& points, double now);
  void breakIce(double now);
  void slideLap(double now);
  void launch();
};
