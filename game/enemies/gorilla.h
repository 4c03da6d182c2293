// The gorilla: a leaping enemy that clings to floors, walls and ceilings and
// springs from one surface to the next. Its hurt box is rebuilt every draw
// from the skeleton's body parts, so limbs hit where they are drawn. The
// gorilla boss builds on its constructor and setup.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Gorilla : public EnemyUnit {
 public:
  // Flag 0x400 marks the boss body: the full height for the main fixture,
  // no probe bars and no drawable of its own.
  Gorilla(b2World* world, float x, float y, float w, float h, float placementValue, std::uint32_t flags,
          std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  // The plain unit's state line and spawn command.
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  // The states: the four surfaces it rests on and the flights between them.
  static constexpr std::int32_t kOnFloor = 1;
  static constexpr std::int32_t kLeapRight = 2, kLeapLeft = 3;  // from the floor
  static constexpr std::int32_t kOnRightWall = 4;               // clinging to a wall on its right
  static constexpr std::int32_t kOnLeftWall = 5;
  static constexpr std::int32_t kOnCeiling = 6;
  static constexpr std::int32_t kHighLeapRight = 7, kHighLeapLeft = 8;  // off a wall
  static constexpr std::int32_t kPushRight = 9, kPushLeft = 10;         // flat, off a wall
  static constexpr std::int32_t kDropRight = 11, kDropLeft = 12;        // from the ceiling

  bool isAirborne() const;
  // Attaches to a surface (one of the four resting states); without force, a
  // take-off or a second attachment to the same surface within 100 ms is
  // ignored.
  void cling(int surface, bool force);
  // Fixtures other than the body parts meet nothing when of the kind, else
  // terrain and lava (the feet also floors).
  void setFixtureMasks(int kind);
  // Clinging: the body parts go, gravity goes, and the rebuilt parts leave
  // terrain and lava alone.
  void dropKind1Fixtures();
  void restoreGravity();
  void buildBodyFixtures();
  void beginLeap(bool right, bool targetRight);
  bool takeOffDone();
  void launchLeap();
  // A room being left sets its gorillas on the floor, asleep in their pose.
  void parkOnFloor(double clock);

  float aimAngle = 0;
  bool telling = false;
  std::int32_t state = kOnFloor, nextState = kOnFloor, lastSurface = 0;
  bool takingOff = false, throwDone = true;
  std::int32_t landingKind = 0;
  float lastLandTime = 0;
  bool notLanded = true;
  std::int32_t animState = 0;
  std::vector<b2Vec2> pointBuffer;
  b2FixtureDef bodyFixtureDef, legFixtureDef;
};
