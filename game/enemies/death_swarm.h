// The death swarm: an unkillable cloud of small dark creatures that drifts
// after the player through walls, faster the farther it is. It is one body;
// the creatures are only drawn, each at its own offset with a little wobble,
// and they close in on the point where the swarm touched a player.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/enemies/enemy_pattern.h"

struct SwarmMember {
  b2Vec2 offset{0, 0};
  bool useSecond = false;
  b2Vec2 wobble{0, 0};
};

class DeathSwarm : public EnemyUnit {
 public:
  DeathSwarm(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float, float, double) override {
    actionRequest = 0;
    return 0;
  }
  void think(float tx, float ty, double clock) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  // The speed factor at a distance from the target.
  float speedFactorAt(float distance) const;
  // A player touched it at a point: the creatures close in there.
  void convergeOn(b2Vec2 point);

  static constexpr int kMembers = 25;
  std::unique_ptr<spineDraw::GameDrawable> secondDrawable;
  std::vector<SwarmMember> members;
  bool converging = false;
  b2Vec2 convergePoint{0, 0};
};
