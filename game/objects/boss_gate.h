// The gate of a boss room (object type 176).
#pragma once
#include <cstdint>
#include <vector>

#include "game/level/spawn_entries.h"
#include "game/world/world_object.h"

class BossGate : public sObj {
 public:
  using sObj::sObj;
  BossGate() = default;
  // A gate over its entry's outline (object type 176).
  BossGate(std::uint32_t flagWord, const SpawnEntry& entry) : flagWord(flagWord), spawnKind(entry.kind) {
    kind = 176;
    for (const TilePoint& p : entry.outline) outline.emplace_back(p.x, p.y);
  }
  void draw(double, int) override {}
  void setup() override {}
  // The gate was opened, is solid again and its first outline point lies
  // right of x.
  bool isShutBehind(float x) const;
  // The first outline point's x + 4 (0 without an outline).
  float innerX() const;

  // Makes the gate passable from the time on; true when it was not open yet.
  bool open(double clock) {
    if (opened) return false;
    opened = true;
    openTime = clock;
    return true;
  }
  bool opened = false;
  double openTime = 0;
  // A resumed run starts past the gate.
  bool resumed = false;
  std::vector<b2Vec2> outline;
  std::uint32_t flagWord = 0;
  // Its spawn entry's object kind: below 32 boss gates, 32 and up challenge gates.
  std::int32_t spawnKind = 0;
};
