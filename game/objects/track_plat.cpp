#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/objects/blocks.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
// The node after a node number along the track: the next number it holds,
// or its first after its last, so gaps in the numbering are passed over.
TrackPlat::Track::const_iterator nextNode(const TrackPlat::Track& track,
                                          TrackPlat::Track::const_iterator it) {
  ++it;
  return it == track.end() ? track.begin() : it;
}

// Shorter segments (down to denormal periods a chunk may hold) would give an
// infinite velocity and a skipped-segment count beyond any integer.
constexpr double kShortestSegmentMs = 1;
}  // namespace

TrackPlat::TrackPlat(std::int32_t spawnFlags, bool isHidden, SpawnEntry entry)
    : hidden(isHidden), spawn(std::move(entry)) {
  kind = 196;
  world = physicsWorld;
  motionFlags = spawnFlags;
  takeChannel(*this, spawn.channel);
  motionOrigin = 0;
  segmentTime = spawn.period;
  node = startNode = static_cast<std::int32_t>(spawn.value);
  trackNumber = spawn.param;
  const OutlineBox box = outlineBox(spawn);
  widthTiles = box.widthTiles;
  const std::int32_t h = box.heightTiles;
  sizeClass = h != 1 ? 4 : (widthTiles >= 1 && widthTiles <= 4) ? widthTiles - 1 : 5;
  startPosition = spawnOrigin(spawn) + box.mean + spawnShift(spawn);
  if (hidden) {
    visible = false;
  } else {
    body = makeObjectBody(world, b2_kinematicBody, startPosition, this);
    addOutlineFixture(body, spawn, -box.mean, 1, b2_polygonRadius, false, -1, 0x10, 0xFFFFFFFF, 0);
    visible = true;
  }
  setup();
}

void TrackPlat::setup() {
  if (hidden) return;
  onSwitch(0);
  drawable = copyFx(41);
  if (!drawable) return;
  drawable->scaleX = drawable->scaleY = 5.8f;
  // Widths 1-3 have their own art; every other width (0 included) wears "4".
  static const char* const skins[] = {"1", "2", "3"};
  drawable->setSkin(widthTiles >= 1 && widthTiles <= 3 ? skins[widthTiles - 1] : "4");
  drawable->playAnimationIndex(1, false, 0);
}

void TrackPlat::move(double t, const Track& track) {
  if (hidden || !switchActive || !body) return;
  const bool first = !started;
  if (first) {
    motionOrigin = segmentStart = lastStep = t;
    started = true;
  }
  if (t < segmentStart) segmentStart = t;
  step.SetZero();
  moved = false;
  const auto at = track.find(node);
  // A track without the node it is on, or a segment shorter than a
  // millisecond, leaves the platform where it is: it never divides by that time.
  if (at != track.end() && segmentTime >= kShortestSegmentMs) {
    if (t < segmentStart + segmentTime) {
      const b2Vec2 a = at->second, b = nextNode(track, at)->second;
      const b2Vec2 v = static_cast<float>(1000 / segmentTime) * (b - a);
      body->SetTransform(a + static_cast<float>((t - segmentStart) / 1000) * v, 0);
      body->SetLinearVelocity(b2Vec2(v.x, std::min(v.y, 0.0f)));
    } else {
      auto it = at;
      // Whole segments the frame skipped are passed at once.
      const double skipped = std::floor((t - segmentStart) / segmentTime);
      const auto count = static_cast<std::int64_t>(std::max(1.0, skipped));
      const std::int64_t steps = count % static_cast<std::int64_t>(track.size());
      for (std::int64_t i = 0; i < steps; ++i) it = nextNode(track, it);
      node = it->first;
      segmentStart += static_cast<double>(count) * segmentTime;
      body->SetTransform(it->second, 0);
    }
    // The riders move by what the platform moved since it was last placed:
    // after it stood on a node for a frame, its next segment starts out ahead.
    step = first ? b2Vec2(0, 0) : body->GetPosition() - placedAt;
    placedAt = body->GetPosition();
    moved = true;
  }
  if (moved)
    for (sObj* rider : riders)
      if (rider && rider->rideLock < 1) rider->setPosition(rider->getPosition() + step);
  riders.clear();
  lastStep = t;
}

void TrackPlat::reset() {
  if (hidden || !body) return;
  body->SetTransform(startPosition, 0);
  placedAt = startPosition;
  started = false;
  motionOrigin = 0;
  if (body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2(0, 0));
  node = startNode;
}

int TrackPlat::onSwitch(int c) {
  return switchOnChannel(*this, c, 0xFFFFFFFF, [this] { reset(); });
}

void TrackPlat::draw(double clock, int) {
  if (hidden || !switchActive || sizeClass > 4 || !drawable) return;
  const bool shifted = currentStageId() == 7;
  if (shifted) setColorShift(1);
  const bool near = playerAtIndex != -1;
  if (near && !playerNear) drawable->playAnimationIndex(3, false, 0);
  if (!near && playerNear) drawable->playAnimationIndex(4, false, 0);
  drawable->update(clock);
  const b2Vec2 p = getPosition();
  drawable->draw(p.x, p.y, true, false, false, 1.0f, false, true, false, 0, 0);
  if (shifted) resetColorShift();
  playerNear = near;
  playerAtIndex = -1;
}
