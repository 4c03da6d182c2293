// The runtime's one random generator. It starts from a fixed seed, so a run
// repeats its draws until randomize() reseeds it from the clock; tests fix the
// sequence with random_set_seed.
#pragma once

namespace gm {

// Reseeds from the clock; returns the new seed.
double randomize();
// The seed, taken as an unsigned 32-bit number (truncated, modulo 2^32).
void random_set_seed(double seed);
double random_get_seed();

// Uniform in [0, n) (in (n, 0] for a negative n).
double random(double n);
// Uniform in [a, b).
double random_range(double a, double b);
// Uniform whole number from 0 to n, both included; n is truncated toward zero
// and may be negative.
double irandom(double n);
// Uniform whole number between a and b (truncated), both included, in either
// order.
double irandom_range(double a, double b);

}  // namespace gm
