// Small operations shared by the world update, the render pass and the
// co-op messages.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <set>
#include <vector>

#include "game/core/int4.h"
#include "game/frame/delayed_event.h"
#include "game/run/run_score.h"

float distance3(float x1, float y1, float z1, float x2, float y2, float z2);
// True on its first call in the process only.
bool firstTimeLatch();

// A shake of the given size, due at the given time.
DelayedEvent queueDelayedHitMarker(double time, float size);

// Return a flag and clear it.
std::uint8_t takeByteFlag(std::uint8_t& flag);
std::int32_t takeIntFlag(std::int32_t& flag);

// An object's outline box in world units: its sides and its top edge.
struct OutlineBox {
  float left = 0, right = 0, top = 0;
};
// The middle of the first box's top edge, raised by 1; (0, 0) without a box.
b2Vec2 outlineTopCentre(const std::vector<OutlineBox>& outline);

class sObj;

// Stop and restart the animation of track 0 of an object's drawable (the
// restart runs it at the slow rate the paused objects come back at).
void pauseAnimation(sObj& object);
void resumeAnimation(sObj& object);

// Whether the level challenge is active and not yet decided, and its kind
// while it is (0 otherwise).
bool challengeRunning();
std::int32_t activeChallenge();

// How an object with a landing flag lands: 0 unless the flag is set and it
// has a drawable; then 1 while track 1 plays animation 31, 2 for 32 or 33.
int landingKind(sObj& object, bool landingFlag);

// Whether the current level number is one of the levels.
bool hasLevelMark(const std::set<int>& levels);

// A boss's danger: 2 when a strong flag is set, else 1 when a weak one is.
struct DangerState {
  bool strong[3] = {};
  bool weak[3] = {};
  int dangerLevel = 0;
};
void updateDangerLevel(DangerState& state);

// Empties the world's two link maps.
void clearLevelMaps();

// Draw the pickup notice while the game clock is inside its time, and the
// boss banner while the real clock is inside its.
void drawPickupNoticeIfActive();
// The run rules' challenge check of a frame: a reported breach loses the
// challenge (sound 161, "cfail" to the peer when it happened here, then
// completeChallenge) or uses one of its jumps ("cju" to the peer).
void checkChallengeFailed();
void drawBossBannerIfActive();

// An area query that collects the bodies of category 1 around its own body
// and stops at the first fixture that is solid (category and mask 0x10).
class DonutQuery : public b2QueryCallback {
 public:
  explicit DonutQuery(const b2Body* own) : ownBody(own) {}
  bool ReportFixture(b2Fixture* fixture) override;

  const b2Body* ownBody;
  bool blocked = false;
  std::vector<b2Body*> found;
};
