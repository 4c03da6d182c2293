// Upward wind: streaks that climb through the whole room and fade in and
// out within 12 units of it.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/level/level_services.h"
#include "game/objects/platforms.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "platform/win32/crt.h"

Upwind::Upwind(Room* room) {
  kind = 125;
  floatValue50 = 1000;
  visible = true;
  // A room cell is 30 by 24 units: column 1 and width 2 give left 30 and right 90.
  if (room) {
    left = static_cast<float>(room->column * 30);
    bottom = static_cast<float>(room->row * 24);
    right = left + static_cast<float>(room->width * 30);
    top = bottom + static_cast<float>(room->height * 24);
  }
  storedX = spawnX = (left + right) / 2;
  storedY = spawnY = (bottom + top) / 2;
  drawable = copyFx(144);
  if (drawable) drawable->holdLastFrame();
}

Upwind::~Upwind() = default;

void Upwind::update(double clock) {
  if (clock > lastSpawn + spawnInterval) {
    lastSpawn = clock;
    const float w = right - left;
    // Keeps an area without width, as when no room was given, from spawning anything.
    if (w < 10) return;
    // Starts 12 below the room, where the fade gives alpha 0, so it does not pop into view.
    streaks.emplace_back(left + static_cast<float>(crt::rand()) / 32767 * w, bottom - 12);
  }
  const float rise = 25 * static_cast<float>(gameClocks.frameStep) / 1000;
  for (b2Vec2& s : streaks) s.y += rise;
  std::erase_if(streaks, [&](const b2Vec2& s) { return s.y > top + 12; });
}

void Upwind::draw(double clock, int) {
  if (!drawable) return;
  drawable->update(clock);
  for (const b2Vec2& s : streaks) {
    // With bottom 48 a streak at 42 has alpha 0.5. Above the top it fades the same way and reaches
    // 0 at top + 12, where update drops it.
    const float alpha = s.y < bottom ? 1 - (bottom - s.y) / 12 : s.y > top ? 1 - (s.y - top) / 12 : 1;
    drawable->draw(s.x, s.y, false, false, false, alpha, false, true, false, 0, -1);
  }
}
