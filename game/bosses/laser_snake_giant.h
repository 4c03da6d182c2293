// The giant laser snake: a miniboss of segments on a grid of its own width.
// Its head steps every few hundred milliseconds and each segment takes the
// place of the one before; its health is spread over the segments, and each
// lost segment drops off, blinks and bursts into four wall lasers. It sleeps
// until it is activated.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/laser_snake.h"
#include "game/enemies/placed_units.h"

class LaserSnakeGiant : public PlacedUnit {
 public:
  // The spawner's arguments: the placement value, the segment count (0
  // gives 10) and the fixed-course flag.
  LaserSnakeGiant(int type, float x, float y, float w, float h, std::vector<double> args);
  ~LaserSnakeGiant() override;

  void draw(double clock, int flag) override;
  void setup() override;
  b2Vec2 getPosition() const override;
  b2Vec2 getAnchor() override { return getPosition(); }
  std::string writeSync() override;
  void readSync(char** cursor) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void activate() override;

  void step(int heading);
  void turn();
  // Plays the name's head, body and tail forms ("tell" on the head only).
  void playSegments(const std::string& name);

  struct Dying {
    float x = 0, y = 0;
    double time = 0;
    std::unique_ptr<spineDraw::GameDrawable> drawable;
  };

  std::vector<std::unique_ptr<SnakeSegment>> segments;
  int startSegments = 10;
  std::int64_t perSegment = 0;
  int heading = 180;
  float stepLength = 4;
  int stepsTaken = 0;
  bool turnAllowed = false, targetGreater = false, starting = true;
  b2Fixture* headSensor = nullptr;
  b2Vec2 target{0, 0};
  int phase = 0;
  double phaseTime = 0;
  double waitTime = 300, tellTime = 150, recoverTime = 150;
  std::string animationName = "none";
  std::vector<Dying> dying;
  bool awake = false, fixedCourse = false;
  std::int32_t syncStep = 0, syncStepHeading = 0, syncTurn = 0, syncTargetGreater = 0, syncTurnHeading = 0,
               syncRemoved = 0, syncRemovedX = 0, syncRemovedY = 0;

 private:
  b2Vec2 local(float x, float y) const;
  void giveFixtures(SnakeSegment& s);
  void dropFixtures(SnakeSegment& s);
  void buildHeadSensor();
  void removeTail(float x, float y, double now);
  void updateColour(bool speed);
};
