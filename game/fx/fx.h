// The one-shot effect object: one drawable of the FX registry played at a
// place (or on its owner) until its animation ends. Its draw call does the
// per-frame work: it advances the drawable, moves the effect, draws it and
// ends it.
#pragma once
#include <string>
#include <string_view>

#include "game/fx/fx_spawn_entry.h"
#include "game/world/world_object.h"

class FX : public sObj {
 public:
  static constexpr int kKind = 174;
  // mode: 0 none, 1 flipped horizontally, 2 vertically, 3 both.
  FX(b2World* world, int flags, int fxId, int mode, sUnit* owner, float x, float y);
  FX(b2World* world, int flags, int fxId, int mode, sUnit* owner, const FxSpawnEntry& entry);
  FX(b2World* world, int flags, int fxId, int mode, sUnit* owner, b2Vec2 at)
      : FX(world, flags, fxId, mode, owner, at.x, at.y) {}

  void draw(double clock, int flag) override;
  void setup() override;
  // "fxc " and five "%04d " fields: x and y in hundredths, flags, FX id, mode.
  std::string spawnCommand() override;

  sUnit* owner = nullptr;
  double spawnTime = 0;
  double duration = 0;    // FX id 207 only
  bool attached = false;  // follows the owner's hand
  int mode = 0;
  float drawOffsetX = 0, drawOffsetY = 0;
  FxSpawnEntry entry;
  int flags = 0;
  int effectId = 0;
  bool flipX = false, flipY = false;
  float moveX = 0, moveY = 0, moveZ = 0;  // homing and drifting effects, units per second
  float lastAlpha = 1;                    // the alpha of the last draw
  bool lastHidden = false;                // the last draw showed nothing
  bool pieceFlag = false;                 // a shard of a shatter effect

 private:
  void init(b2World* world, int flags, int fxId, int mode, sUnit* owner, const FxSpawnEntry& entry);
  void homeOnOwner(double clock, double step);
};

// "teleportin" 2, "teleportout" 3, any other name 0.
int fxIdForSceneName(std::string_view name);
