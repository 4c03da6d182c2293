// The giant rolly: a huge ball that waits for a player on its right, then
// rolls after the players; woken inside an arena it circles it and throws
// rock volleys, rumbling harder as it weakens.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

class Mesh;
class Texture;

class RollyGiant : public PlacedUnit {
 public:
  RollyGiant(int type, float x, float y, float w, float h, std::vector<double> args);
  ~RollyGiant() override;

  void draw(double clock, int flag) override;
  // Builds the quad (the unit's mesh) that the body and the head are drawn with.
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void activate() override;

  enum : std::int32_t { kNone = 0, kStart = 1, kLanded = 2, kRumble = 3, kVolley = 4 };
  static constexpr float kSpinRate = 180;  // degrees a second

  // The velocities of the next volley, refilled by each volley.
  void fillVolley(float jitter);

  bool rolling = false, landed = false, arena = false, volleyPaused = false;
  int direction = 0;
  double directionTime = 0;
  double rumbleClock = 0, rumbleInterval = 0;
  bool dyingFlash = false;
  double flashStart = 0;
  std::vector<b2Vec2> volley;
  std::int32_t rollEvent = 0, secondEvent = 0;  // cleared once written
  // The two pictures, loaded once for the whole game.
  static inline std::shared_ptr<Texture> bodyTexture, headTexture;
  static inline bool texturesLoaded = false;

 private:
  void startRolling();
};
