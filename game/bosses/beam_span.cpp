/*
 * Turns two points into the angle, stretch and midpoint of the beam art, and a body-local span
 * into a sensor fixture. The two functions share no state.
 */
#include "game/bosses/beam_span.h"

#include <algorithm>
#include <cmath>

#include "game/bosses/boss_conventions.h"
#include "game/core/math_util.h"
#include "game/world/world_object.h"

namespace {
using MathUtil::kPi;
}

BeamSpan beamSpan(b2Vec2 a, b2Vec2 b) {
  BeamSpan s;
  const b2Vec2 u = unitVector(b - a);
  // Rounding can push u.y just past 1, where asin gives NaN, hence the clamp.
  s.angle = std::asin(std::clamp(u.y, -1.0f, 1.0f)) * 180 / kPi - 90;
  // asin cannot tell left from right, so a leftward beam is mirrored: (-10, 0) gives -90, then 360
  // + 90 = 450.
  if (u.x < 0) s.angle = 360 - s.angle;
  s.stretch = ((b - a).Length() - 1) / 8.3f;
  s.midpoint = a + 0.5f * (b - a);
  return s;
}

b2Fixture* addBeamStrip(b2Body* body, b2Vec2 from, b2Vec2 span, std::int32_t kind, std::uint32_t category,
                        std::uint32_t mask) {
  const float length = span.Length();
  if (!body || length <= 0.01f) return nullptr;
  b2PolygonShape strip;
  strip.SetAsBox(length / 2, 0.25f, from + 0.5f * span, std::atan2(span.y, span.x));
  b2FixtureDef def;
  def.shape = &strip;
  def.isSensor = true;
  def.density = 0;
  return addFixture(body, def, kind, category, mask);
}
