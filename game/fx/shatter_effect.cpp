/*
 * Breaks an object into separately drawn effects and moves them as simple ballistic debris. Both
 * constructors lead to spawnPieces(), which picks the art, throw and start position of the pieces;
 * draw() then moves, fades and finally frees them. Motion advances inside draw() by the global
 * frame step, so it has to run once per frame. Times are in milliseconds, speeds in units per
 * second.
 */
#include "game/fx/shatter_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/render_helpers.h"
#include "platform/win32/crt.h"

namespace {
// With more pieces than variants the frames repeat: nine statue pieces with three variants show
// frames 1, 2, 3, 1 and so on.
struct Debris {
  const char* name;
  int pieces, variants;
};
Debris debrisOf(int kind) {
  switch (kind) {
    case kDebrisCrystal: return {"crystal", 5, 5};
    case kDebrisGear: return {"gear", 8, 8};
    case kDebrisFallSpike: return {"fallspike", 6, 6};
    case kDebrisStatue: return {"ninastatue", 9, 3};
    case kDebrisStatueOrb: return {"ninastatueorb", 9, 3};
    case kDebrisShardMedium: return {"shardmed", 40, 5};
    case kDebrisShardBig: return {"shardbig", 40, 4};
    case kDebrisShardSmall: return {"shardsmall", 40, 6};
    case kDebrisShardTiny: return {"shardtiny", 40, 4};
    case kDebrisShardRed: return {"shardred", 8, 8};
    case kDebrisShardBlue: return {"shardblue", 8, 8};
    case kDebrisShardGreen: return {"shardgreen", 11, 11};
    default: return {"", 3, 5};
  }
}
// Relies on the shard kinds having consecutive numbers.
bool isShard(int kind) { return kind >= kDebrisShardMedium && kind <= kDebrisShardGreen; }
int kindOfUnit(int unitKind) {
  if (unitKind == 171 || unitKind == 172 || unitKind == 225) return kDebrisCrystal;
  return unitKind == 275 ? kDebrisFallSpike : kDebrisGear;
}
}  // namespace

ShatterEffect::ShatterEffect(int kind, float x, float y, float vx, float vy) {
  spawnPieces(kind, x, y, vx, vy);
}

ShatterEffect::ShatterEffect(float x, float y, float vx, float vy, int unitKind) {
  spawnPieces(kindOfUnit(unitKind), x, y, vx, vy);
}

void ShatterEffect::spawnPieces(int kind, float x, float y, float vx, float vy) {
  reset();
  impulseX = vx, impulseY = vy;
  spawnTime = gameClocks.gameClock;
  gravityX = 0, gravityY = -45;
  lifetime = 750, fadeTime = 250;
  debrisKind = kind;
  const Debris d = debrisOf(kind);
  if (isShard(kind)) gravityY = -25, lifetime = 2000;
  // Turning a zero vector would leave every piece without a throw, so a downward impulse is used,
  // which the fan below turns upwards.
  if (std::hypot(impulseX, impulseY) < 0.0001f) impulseY = -10;
  for (int i = 0; i < d.pieces; ++i) {
    const int v = i % d.variants;
    auto fx = std::make_unique<FX>(nullptr, 1, isShard(kind) ? 123 : 225, 0, nullptr, x, y);
    fx->pieceFlag = isShard(kind);
    if (fx->drawable)
      fx->drawable->playAnimation(d.name + std::to_string(v + 1), false);
    else
      fx->markDead(0);
    fx->entry.x = x, fx->entry.y = y;
    // The variants spread evenly over 135 to 225 degrees, with up to 7 degrees of jitter. For
    // gears, variant 0 turns (0, -10) by 135 degrees into about (7.1, 7.1), up and right; variant
    // 7 goes up and left. A kind needs at least two variants, because variants - 1 is the divisor.
    const double a = (135 + 90.0 * v / (d.variants - 1) + (crt::rand() % 15 - 7)) * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a), spread = 1 + (crt::rand() % 21 - 10) / 100.0;
    ShatterPiece p;
    p.vx = static_cast<float>((impulseX * c - impulseY * s) * spread);
    p.vy = static_cast<float>((impulseX * s + impulseY * c) * spread);
    float sx = x, sy = y;
    if (kind >= kDebrisShardMedium && kind <= kDebrisShardTiny) {
      const float r1 = MathUtil::randomSpread(1), r2 = MathUtil::randomSpread(1);
      sx = x + r1 * 15, sy = y + r2 * 15;
    } else if (kind == kDebrisShardRed) {
      const float r1 = MathUtil::randomSpread(1), r2 = MathUtil::randomSpread(1);
      sx = x + r2 * 0.5f, sy = y + r1 * 4;
    } else if (kind == kDebrisShardGreen) {
      const float r1 = MathUtil::randomSpread(1), r2 = MathUtil::randomSpread(1);
      sx = x + r2 * 2, sy = y + r1 * 2;
    } else if (kind == kDebrisShardBlue) {
      const float ra = MathUtil::randomSpread(4), rb = MathUtil::randomSpread(0.5f);
      // Blue shards start along a slanted strip: turning by -45 degrees lays the long offset ra on
      // the rising diagonal, so ra = 4 with rb = 0 shifts the start by about (2.8, 2.8).
      const double q = -std::numbers::pi / 4;
      sx = static_cast<float>(x + rb * std::cos(q) - ra * std::sin(q));
      sy = static_cast<float>(y + rb * std::sin(q) + ra * std::cos(q));
    }
    // The start is kept because big shards measure their landing limits from it.
    p.x = p.startX = sx, p.y = p.startY = sy;
    p.effect = std::move(fx);
    pieces.push_back(std::move(p));
  }
  lingerTime = 0;
}

void ShatterEffect::draw(double clock, int) {
  float alpha = 1;
  // With the defaults the fade starts at 500 ms; at 630 ms alpha is 1 - 130 / 250 = 0.48. The max
  // holds it at 0 once the lifetime has passed.
  if (clock > spawnTime + lifetime - fadeTime && lifetime > fadeTime)
    alpha = static_cast<float>(std::max(0.0, 1 - (clock - spawnTime - (lifetime - fadeTime)) / fadeTime));
  setFadeAlpha(alpha);
  const float s = static_cast<float>(gameClocks.frameStep / 1000);
  for (ShatterPiece& p : pieces) {
    p.x += p.vx * s;
    p.y += p.vy * s;
    p.vx += gravityX * s;
    p.vy += gravityY * s;
    if (debrisKind == kDebrisShardBig) {  // big shards land: once one does, the gravity of all is gone
      // Only the piece that lands stops. The others keep their present velocity, no longer pulled
      // down, until they reach a limit themselves.
      if (p.y < p.startY - 21) {
        p.vx = p.vy = 0;
        gravityX = gravityY = 0;
        p.y = p.startY - 21;
      }
      // The sideways limit stops horizontal motion only, so the piece can still fall.
      if (std::abs(p.startX - p.x) >= 21) {
        p.vx = 0, gravityX = 0;
        p.x = p.x > p.startX ? p.startX + 21 : p.startX - 21;
      }
    }
    p.effect->entry.x = p.x, p.effect->entry.y = p.y;
    p.effect->draw(clock, 0);
  }
  // The fade was set for all drawing, so it must be put back or whatever is drawn next would be
  // faded too.
  setFadeAlpha(1.0f);
  // The comparison is strict: at exactly 750 ms the pieces are still there with alpha 0, and the
  // next later draw removes them.
  if (clock > spawnTime + lifetime && !dead) {
    markDead(clock);
    pieces.clear();
  }
}
