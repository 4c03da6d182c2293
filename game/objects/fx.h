// A one-shot effect object: the drawable of an FX id played once at a
// point, following its anchor when it has one.
#pragma once
#include "game/world/world_object.h"

class FX : public sObj {
 public:
  static constexpr int kKind = 174;
  FX(b2World* world, int flags, int effectId, bool facing, sObj* anchor, b2Vec2 at);
  void draw(double, int) override {}
  void setup() override {}
  void update(double time) override;
  int flags = 0;
  int effectId = 0;
};

// The effect id of an effect name: 2 "teleportin", 3 "teleportout", else 0.
int effectIdByName(const std::string& name);
// A particle burst at a point (a player going down).
void spawnParticleBurst(float x, float y);
inline int particleBursts = 0;
