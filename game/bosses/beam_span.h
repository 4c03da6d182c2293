// The drawn beams that join two points (the gorillas' beam, the walker's
// tether to its node): the stretch of the beam art between them and the thin
// sensor strip that hurts along it.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>

struct BeamSpan {
  // The art's turn in degrees: it runs upwards at 0.
  float angle = 0;
  // The "root" bone's stretch: the art is 8.3 units long, less one for its ends.
  float stretch = 0;
  b2Vec2 midpoint{0, 0};
};

// The beam from a to b.
BeamSpan beamSpan(b2Vec2 a, b2Vec2 b);

// A sensor strip 0.5 wide on the body from `from` (body-local) along `span`;
// none when the span is 0.01 long or less.
b2Fixture* addBeamStrip(b2Body* body, b2Vec2 from, b2Vec2 span, std::int32_t kind, std::uint32_t category,
                        std::uint32_t mask);
