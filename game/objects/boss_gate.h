// The doors of arenas: one static body with a guard fixture and a switch
// fixture (the body's first), open while the switch fixture is a sensor.
#pragma once
#include <cstdint>
#include <vector>

#include "game/level/spawn_entries.h"
#include "game/world/world_object.h"

// Builds a gate's body in the world from the entry's outline (nothing
// without a chunk object's outline): a boss gate's guard stops all but
// players and its switch fixture players only, both solid; the other gates'
// guard is a sensor for good and their switch fixture (players and 0x1) starts
// as a sensor.
void buildGateBody(sObj& gate, const SpawnEntry& entry, bool boss);
// The switch fixture: the body's first (none without a body or fixtures).
b2Fixture* gateSwitchFixture(const sObj& gate);
// Makes the fixture solid or a sensor, waking its body.
void setFixtureSolid(b2Fixture* fixture, bool solid);
// A boss gate that the boss's defeat (or a rebuilt level) opens for good:
// its switch fixture a sensor, every fixture's mask 0, and the state played.
void openGateForGood(sObj& gate, int state);

// The gate of a boss or challenge arena (object type 176).
class BossGate : public sObj {
 public:
  using sObj::sObj;
  BossGate() = default;
  // A gate over its entry's outline, closed ("off").
  BossGate(std::uint32_t flagWord, const SpawnEntry& entry);
  void draw(double clock, int flag) override;
  void setup() override;
  // The gate was opened, its switch fixture is solid again and its first
  // outline point lies right of x.
  bool isShutBehind(float x) const;
  // The first outline point's x + 4 (0 without an outline).
  float innerX() const;

  // Makes the gate passable from the time on (restarting its 3000 ms when
  // it was open); true only the first time.
  bool open(double clock);
  // An opened gate is solid again once its 3000 ms have passed (no sound).
  void closeBehind();
  bool opened = false;
  // A resumed run starts past the gate.
  bool resumed = false;
  std::vector<b2Vec2> outline;
  // Its spawn entry's object kind: below 32 boss gates, 32 and up challenge gates.
  std::int32_t spawnKind = 0;
  // The entry's pair or group id, which the pushing rules match.
  std::int32_t gateParam = 0;
};
