/*
 * Composes 31-bit numbers from C runtime draws and seeds gameRandom from the clock during static
 * initialization.
 */
#include "game/core/random.h"

#include <ctime>

#include "platform/win32/crt.h"

int random31() {
  const int a = crt::rand();
  const int b = crt::rand();
  const int c = crt::rand();
  // With draws up to 32767 the largest result is 65535 * 32768 + 32767 = 2147483647, which still
  // fits an int.
  return ((a * 2 + (c & 1)) * 32768) + b;
}

void seedRandom(std::uint32_t seed) { gameRandom.seed(seed); }

namespace {
const bool randomSeeded = (seedRandom(static_cast<std::uint32_t>(std::time(nullptr))), true);
}  // namespace
