// The cloud zones that refresh a jump in mid-air.
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

// The counter is raised before it is read, so each new aura takes the next number as its id.
CloudAura::CloudAura(std::uint32_t flags, const SpawnEntry& source)
    : LevelPiece(flags, source, 122), auraId(++auraCounter) {
  motionFlags = static_cast<std::int32_t>(flags);
  // The aura is always there, whatever the entry's channel.
  switchChannel = 0;
  switchActive = 1;
  if (physicsWorld) {
    // The body sits at the world origin, so the fixture's offset has to carry the whole spawn
    // position.
    body = makeObjectBody(physicsWorld, b2_kinematicBody, b2Vec2(0, 0), this);
    world = physicsWorld;
    addOutlineFixture(body, entry, spawnOrigin(entry) + spawnShift(entry), 1.0f, 0.01f, true, -1, 0x10000,
                      0xFFFFFFFF, 0);
  }
  visible = true;
  drawable = copyFx(142);
  setup();
}

void CloudAura::setup() {
  if (drawable) drawable->playAnimation("idle", false);
}

void CloudAura::draw(double clock, int) {
  const bool touched = touchingPlayerId != -1;
  // Plays the clip only on the first draw of a touch. A touch seen on three draws in a row starts
  // "activate" once, because wasTouched is already set on the second.
  if (touched && !wasTouched && drawable) drawable->playAnimation("activate", false);
  spineDraw::quadBatching.drawLayer = 3;
  // The second outline point places the sprite, so at least two are needed.
  if (drawable && entry.outline.size() >= 2) {
    drawable->update(clock);
    drawable->draw(entry.outline[1].x + 2.5f, entry.outline[1].y + 2.5f, false, false, false, 1.0f, false,
                   false, false, 0, -1);
  }
  wasTouched = touched;
  // Cleared after it was saved in wasTouched. A touch must be reported again before the next draw,
  // or that draw takes the player as gone.
  touchingPlayerId = -1;
  touchingPlayerCharacter = 6;
  spineDraw::quadBatching.drawLayer = 0;
}
