// The chase gate trigger: the zone at the end of a chase section.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/render_helpers.h"
#include "game/run/run_rules.h"
#include "game/world/world_lists.h"

// Measures the outline and adds two sensor fixtures whose left edge is moved inwards. For an
// outline from x 10 to 20 the width is 10, so the first sensor starts at 15 and the second at 14,
// while catchUpPoint lies at x 6.
ChaseGateTrigger::ChaseGateTrigger(std::uint32_t flagWord, int machineKind, bool remote,
                                   const SpawnEntry& entry)
    : Machine(physicsWorld, static_cast<std::int32_t>(flagWord), machineKind, remote, entry) {
  visible = true;
  // A Box2D polygon takes no more than b2_maxPolygonVertices points. Later points count neither
  // for the shapes nor for the bounds.
  const std::size_t n = std::min<std::size_t>(outlinePoints.size(), b2_maxPolygonVertices);
  float maxX = 0, minX = 999999, minY = 999999;
  for (std::size_t i = 0; i < n; ++i) {
    maxX = std::max(maxX, outlinePoints[i].x);
    minX = std::min(minX, outlinePoints[i].x);
    minY = std::min(minY, outlinePoints[i].y);
  }
  catchUpPoint.Set(minX - 4, minY);
  width = maxX - minX;
  // The catch-up point and width are set before this return, so they hold even without a body.
  if (!body) return;
  // The front half (kind 9) and the inner part (kind 1, meeting only
  // category 1): the outline's left edge moved right.
  const struct {
    float share;
    std::int32_t kind;
    std::uint32_t mask;
  } parts[] = {{0.5f, 9, 0xFFFFFFFF}, {0.4f, 1, 0x1}};
  for (const auto& part : parts) {
    // Each part starts from a fresh copy, otherwise the second shift would add to the first.
    std::vector<b2Vec2> points(outlinePoints.begin(), outlinePoints.begin() + static_cast<std::ptrdiff_t>(n));
    // The exact float comparison below is sound because minX was copied from one of these very
    // points.
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 4); ++i)
      if (points[i].x == minX) points[i].x += width * part.share;
    b2PolygonShape shape;
    // An outline that gives no polygon costs this part only; the loop goes on.
    if (!pointsPolygon(points.data(), points.size(), shape)) continue;
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1.0f;
    def.restitution = 0;
    def.isSensor = true;
    addFixture(body, def, part.kind, 0x2000, part.mask, 0);
  }
}

bool ChaseGateTrigger::isAnimDone() {
  // Reads and clears the touch in one step, even when the answer is false, so a chaser's touch
  // counts for one call only. On stage 1 that touch is needed besides the player; on other stages
  // the player is enough.
  const bool chaser = std::exchange(chaserTouched, false);
  if (used || playerAt == -1 || (runCourse.runStageNumber == 1 && !chaser)) return false;
  used = true;
  fireTime = gameClocks.gameClock;
  return true;
}

void ChaseGateTrigger::draw(double, int) {
  // After a draw isAnimDone answers false until playerAt has been set again.
  playerAt = -1;
  enteringPlayer = -1;
  if (visible || used) resetFadeAlpha();
}
