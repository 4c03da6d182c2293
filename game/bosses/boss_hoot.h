// The owl boss: it flies along the level's perch points, leaving each perch
// as its health falls past the next mark, and attacks from the perch with
// feather fans, called lightning and a rain of drop shots.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

struct BossPoint {
  float x = 0, y = 0;
};

class BossHoot : public PlacedUnit {
 public:
  // The spawner's arguments: the placement value, then the flag that keeps
  // the spawn point out of the perch list.
  BossHoot(int type, float x, float y, float w, float h, std::vector<double> args);

  // Appends a perch point and keeps the list sorted by x.
  static void addPerchPoint(float x, float y);
  static inline std::vector<BossPoint> perchPoints;

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void onEvent(int id) override;
  void beginDeath() override;
  bool startIntro() override;
  bool introFinished() override;
  // The falling boss has touched the ground.
  void landDeath();
  // The world's contact pass: lands the falling boss once one of its
  // fixtures touches ground (category bit 0x10).
  void touchGround();

  enum : std::int32_t {
    kNone = 0,
    kFeatherTell = 1,
    kFeathers = 2,
    kLightningTell = 10,
    kLightning = 11,
    kDrop = 20,
  };
  // The drop shots' interval at the current level number.
  static double dropIntervalFor(int level);
  // The feather fan's angles at a level number.
  static std::vector<float> fanAngles(int level);

  int perchIndex = 0;
  bool leaving = false, departureStarted = false, flying = false;
  double leaveTime = 0;
  b2Vec2 flightTarget{0, 0}, flightVelocity{0, 0};
  bool featherPending = false, lightningPending = false;
  std::vector<float> lightningX;
  float lightningY = 0;
  double lastLightningTime = 0, lastDropTime = 0;
  double dropInterval = 1000;
  bool musicRaised = false;
  bool deathFall = false;
  bool startAtFirstPerch = false;
  std::int32_t reserved[5] = {};
  double stateClock = 0;

 private:
  std::string animationName() const;
};
