// Debris: a broken thing bursting into pieces, each a one-shot effect showing
// one numbered frame of a debris sheet. The shatter effect moves its pieces
// under its own gravity, fades them and removes itself with them when its
// lifetime is over. It stays on its machine: no co-op line.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/fx/fx.h"

struct ShatterPiece {
  float x = 0, y = 0;
  float startX = 0, startY = 0;
  float vx = 0, vy = 0;
  std::unique_ptr<FX> effect;
};

// Debris kinds, by the pieces they scatter.
inline constexpr int kDebrisCrystal = 0;
inline constexpr int kDebrisGear = 5;
inline constexpr int kDebrisFallSpike = 13;
inline constexpr int kDebrisStatue = 19;
inline constexpr int kDebrisStatueOrb = 20;
inline constexpr int kDebrisShardMedium = 21;  // the shards, 21 to 27
inline constexpr int kDebrisShardBig = 22;
inline constexpr int kDebrisShardSmall = 23;
inline constexpr int kDebrisShardTiny = 24;
inline constexpr int kDebrisShardRed = 25;
inline constexpr int kDebrisShardBlue = 26;
inline constexpr int kDebrisShardGreen = 27;

class ShatterEffect : public sObj {
 public:
  // An empty effect, for callers that spawn its pieces themselves.
  ShatterEffect() = default;
  ShatterEffect(int kind, float x, float y, float vx, float vy);
  // The kind from a unit kind: 171, 172 and 225 crystal, 275 fall spike,
  // any other gear.
  ShatterEffect(float x, float y, float vx, float vy, int unitKind);

  void draw(double clock, int flag) override;
  void setup() override { pieces.clear(); }
  std::string spawnCommand() override { return {}; }  // never announced to a peer
  void spawnPieces(int kind, float x, float y, float vx, float vy);

  int debrisKind = 0;
  std::vector<ShatterPiece> pieces;
  float gravityX = 0, gravityY = -45;
  float impulseX = 0, impulseY = 0;
  double spawnTime = 0, lifetime = 750, fadeTime = 250;
};
