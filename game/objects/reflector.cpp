// The turnable mirror of the puzzle rooms.
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
constexpr float kThird = 0.6666667f;

}  // namespace

Reflector::Reflector(const SpawnEntry& source) : LevelPiece(0, source, 133) {
  motionFlags = 1;
  centre = spawnCentre(entry);
  storedX = spawnX = centre.x;
  storedY = spawnY = centre.y;
  reflectorId = ++reflectorCounter;
  // Without a physics world there is no body, but buildFixtures still sets the normal, so hitSide
  // works either way.
  if (physicsWorld) {
    body = makeObjectBody(physicsWorld, b2_kinematicBody, centre, this);
    world = physicsWorld;
  }
  visible = true;
  // The pair is {2, 0} unless the entry's flag swaps it; the first element is the starting
  // orientation and turn() goes back and forth between the two.
  if (entry.flag) orientations[0] = 0, orientations[1] = 2;
  orientation = orientations[0];
  buildFixtures();
  drawable = copyFx(156);
  if (drawable) drawable->playAnimation("idle", false);
  flash = copyFx(156);
  if (flash) flash->playAnimation("hittop", false);
  facingFlag = entry.flag != 0;
  if (makeObjectPrompt) {
    const std::u16string empty;
    prompt = makeObjectPrompt(1.5f, false, &empty, 0, 0);
  }
}

Reflector::~Reflector() = default;

void Reflector::buildFixtures() {
  // Set before the body check because hitSide needs it even without fixtures; it stands at right
  // angles to the slab, up-left for 0 and down-left for 2.
  normal = normalised(orientation == 0 ? b2Vec2(-1, 1) : b2Vec2(-1, -1));
  if (!body) return;
  const b2Vec2 slash[4] = {{2, kThird}, {-kThird, -2}, {-2, -kThird}, {kThird, 2}};
  const b2Vec2 backslash[4] = {{-2, kThird}, {kThird, -2}, {2, -kThird}, {-kThird, 2}};
  addPointsFixture(body, orientation == 0 ? slash : backslash, 4, true, -1, 0x10, 0xC, -1);
  body->SetGravityScale(0);
  const b2Vec2 zone[4] = {{2, 2}, {2, -2}, {-2, -2}, {-2, 2}};
  addPointsFixture(body, zone, 4, true, -1, 0x2000, 0x2, -1);
}

void Reflector::requestTurn() {
  // A request accepted at 1000 blocks one at 1499 and lets one at 1500 through.
  if (gameClocks.gameClock < lastTurnRequest + 500) return;
  lastTurnRequest = gameClocks.gameClock;
  // Only marks the turn: turn() destroys fixtures, which Box2D does not allow while the world is
  // stepping.
  turnPending = true;
}

void Reflector::turn() {
  turnPending = false;
  orientation = orientation == orientations[0] ? orientations[1] : orientations[0];
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f;) {
      // Read before the fixture is destroyed, since its own link is gone afterwards.
      b2Fixture* next = f->GetNext();
      destroyFixture(body, f);
      f = next;
    }
  // Must follow both the orientation change, which picks the slab, and the removal, or the old
  // slab would stay beside the new one.
  buildFixtures();
  if (drawable) drawable->playAnimation("turn", false);
  queueSoundAt(474, centre.x, centre.y);
}

bool Reflector::hitSide(float vx, float vy) {
  const b2Vec2 m = normalised(-normal), u = normalised(b2Vec2(vx, vy));
  // Rounding can push the dot product just past 1, where acos returns NaN and a head-on hit would
  // count as the back.
  const double cosine = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(b2Dot(u, m))));
  // With orientation 0, a shot moving right (1, 0) is 45 degrees from the reversed normal, so it
  // hits the front and plays "hittop".
  const bool front = std::acos(cosine) * (180 / 3.1415927) <= 90;
  if (flash)
    flash->playAnimation((front && orientation == 2) || (!front && orientation == 0) ? "hitbottom" : "hittop",
                         false);
  return front;
}

void Reflector::draw(double clock, int) {
  if (!switchActive) return;
  facingFlag = orientation == 0;
  spineDraw::quadBatching.drawLayer = 2;
  if (drawable) {
    drawable->update(clock);
    drawable->draw(centre.x, centre.y, false, false, !facingFlag, 1.0f, false, true, false, 0, -1);
  }
  if (flash) {
    flash->update(clock);
    flash->draw(centre.x, centre.y, false, false, facingFlag, 1.0f, false, true, false, 0, -1);
  }
  if (touchingPlayerId > -1 && prompt) prompt->draw(0.8f, 0, -1, 6, 500, centre.x, centre.y + 1);
  // The touch counts for one drawn frame and has to be set again for the prompt to stay.
  touchingPlayerId = -1;
  spineDraw::quadBatching.drawLayer = 0;
  resetColorShift();
}
