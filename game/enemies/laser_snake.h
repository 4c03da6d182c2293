// The laser snake: a chain of segments that crawls on a grid of unit steps,
// each segment taking the place of the one in front of it. It turns at right
// angles towards the player and away from walls, sheds tail segments as it
// loses health, speeds up as it shrinks, and dies when it bites itself. The
// giant snake builds on its segment fixtures and heading vectors.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/enemy_pattern.h"

// A step of the length along a heading in degrees (0 right, 90 up, 180
// left, 270 down); the zero vector for any other heading.
b2Vec2 headingVector(float length, int heading);

struct SnakeSegment {
  std::unique_ptr<spineDraw::GameDrawable> drawable;
  float x = 0, y = 0;
  std::int32_t heading = 0;
  b2Fixture* contactFixture = nullptr;  // touches players
  b2Fixture* hurtFixture = nullptr;     // hit by player shots
};

class LaserSnake : public EnemyUnit {
 public:
  // Longer snakes than this are cut back: each segment owns a drawable and
  // two fixtures, and the length comes from chunks and peers.
  static constexpr int kMaxSegments = 100;

  LaserSnake(float x, float y, float w, float h, float placementValue, std::int16_t level, int heading,
             int length, bool remote);
  ~LaserSnake() override;
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  b2Vec2 getPosition() const override { return headPoint(); }
  b2Vec2 getAnchor() override { return headPoint(); }
  std::string writeSync() override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;

  // A box of the unit's size times the scale centred at the offset (body
  // coordinates), solid, kind 1; the caller sets its filter.
  b2Fixture* makeSegmentFixture(float scale, float offsetX, float offsetY);
  b2Fixture* makeHeadSensor();
  void stepForward(int heading);
  // The next heading: across the current axis towards the target, away
  // from a wall, or back the way it came when both sides are blocked. At
  // most one turn per step.
  void chooseTurn();
  // Plays colour + part + name on every segment ("movetell" on the head only).
  void playSegmentAnimation(const std::string& name);

  static constexpr float stepLength = 1.0f;
  double tellTimeBase = 100, moveTimeBase = 100, idleTimeBase = 200;
  std::int64_t perSegmentHp = 2000;
  std::int32_t moveState = 0;  // 0 idle, 1 tell, 2 move
  double stateStart = 0;
  double tellTime = 100, moveTime = 100, idleTime = 200;
  std::int32_t startSegments = 0, stepsTaken = 0;
  std::int32_t heading = 0;
  bool targetLost = true, targetAhead = false;
  bool turnAllowed = true;  // no turn yet before the first step
  std::string colour = "blue";
  b2Fixture* headSensor = nullptr;
  float targetX = 0, targetY = 0;
  std::int32_t syncStep = 0, syncStepHeading = 0, syncTurn = 0, syncTargetAhead = 0, syncTurnHeading = 0,
               syncLost = 0;
  std::string syncAnimation = "none";
  bool remote = false;
  std::vector<std::unique_ptr<SnakeSegment>> segments;  // head first

 protected:
  SyncShape syncShape() const override { return SyncShape::Named; }
  std::vector<std::string> syncNames() const override { return {syncAnimation}; }
  void applySyncNames(const std::vector<std::string>& names) override;
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 6; }
  void applySyncFields(const std::vector<std::string>& fields) override;

 private:
  b2Vec2 headPoint() const;
  b2Vec2 local(float wx, float wy) const;
  void giveFixtures(SnakeSegment& s);
  // Sheds `count` tail segments (never the last), with a sound each.
  void shedTail(int count);
  void updateColour(bool durations);
};
