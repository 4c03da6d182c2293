/*
 * Seeds the random generator from the clock during static initialization, before main.
 */
#include "game/platform/global_objects.h"

#include <ctime>

#include "game/world/draw_helpers.h"
#include "platform/win32/crt.h"

namespace {
const bool randomSeeded = (seedRandom(static_cast<std::uint32_t>(std::time(nullptr))), true);
}  // namespace

