/*
 * Each function does one small step on globals or on the object passed in, and only the first-call
 * latch keeps a static of its own. The timed checks compare a stored start plus a length with a
 * clock, and the end moment itself already counts as over. Spawn time, glides and the pickup
 * notice follow gameClock, while the boss banner and the menu timer follow realClock. A challenge
 * breach is ruled on by applyBreach, and a loss is then passed to completeChallenge.
 */
#include "game/frame/game_helpers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/sound_system.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/objects/boss_gate.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/run/run_rules.h"
#include "game/world/machine_request.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

float distance3(float x1, float y1, float z1, float x2, float y2, float z2) {
  const float dx = x1 - x2, dy = y1 - y2, dz = z1 - z2;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The static is shared by all callers, so a second place that calls this gets false once the first
// has called.
bool firstTimeLatch() {
  static bool done = false;
  if (done) return false;
  done = true;
  return true;
}

DelayedEvent queueDelayedHitMarker(double time, float size) { return {0, time, 0, 0, size, 0}; }

std::uint8_t takeByteFlag(std::uint8_t& flag) { return std::exchange(flag, std::uint8_t{0}); }
std::int32_t takeIntFlag(std::int32_t& flag) { return std::exchange(flag, 0); }

b2Vec2 outlineTopCentre(const std::vector<OutlineBox>& outline) {
  if (outline.empty()) {
    logLine("WARNING: outlineTopCentre without an outline");
    return {0, 0};
  }
  const OutlineBox& box = outline.front();
  // A box with left 2, right 6 and top 10 gives (4, 11).
  return {(box.left + box.right) / 2, box.top + 1};
}

bool hasLevelMark(const std::set<int>& levels) { return levels.count(currentLevel.levelNumber) != 0; }

void updateDangerLevel(DangerState& state) {
  const auto any = [](const bool(&flags)[3]) { return flags[0] || flags[1] || flags[2]; };
  state.dangerLevel = any(state.strong) ? 2 : any(state.weak) ? 1 : 0;
}

void clearLevelMaps() {
  linkMap1.clear();
  linkMap2.clear();
}

bool DonutQuery::ReportFixture(b2Fixture* fixture) {
  // A null fixture changes nothing, so the answer repeats whether a solid fixture was met earlier.
  if (!fixture) return !blocked;
  b2Body* body = fixture->GetBody();
  if (body != ownBody) {
    const std::uint32_t category = fixtureCategory(fixture), mask = fixtureMask(fixture);
    // Blocking doesn't skip the collecting below: category 0x11 with mask 0x10 blocks and also
    // adds its body.
    if ((category & 0x10) && (mask & 0x10)) blocked = true;
    // The query reports fixtures, not bodies, so a body with several of them would be listed
    // repeatedly without this search.
    if ((category & 1) && std::find(found.begin(), found.end(), body) == found.end()) found.push_back(body);
  }
  return !blocked;
}

bool sPlayer::recentlySpawned() const { return spawnTime + 500 > gameClocks.gameClock; }

void sUnit::setFallDirection(bool reverse) {
  gravityFlipped = reverse;
  if (!body) return;
  // A setting of -1 means no gravity in either direction. Otherwise 0 gives a scale of 10, and 0.5
  // reversed gives -(0.5 + 1) * 10 = -15.
  body->SetGravityScale(gravitySetting != -1 ? (reverse ? -1.0f : 1.0f) * (gravitySetting + 1) * 10 : 0.0f);
}

void sUnit::glideStep() {
  // A zero duration would make the blend 0/0; such a glide is simply over.
  const double d = moveDuration > 0 ? std::min((gameClocks.gameClock - moveStart) / moveDuration, 1.0) : 1.0;
  const float t = static_cast<float>(d);
  setPosition((1 - t) * glideStart + t * glideTarget);
}

void pauseAnimation(sObj& object) {
  if (object.drawable) object.drawable->setTimeScale(0, 0);
}

void resumeAnimation(sObj& object) {
  if (object.drawable) object.drawable->setTimeScale(0.001f, 0);
}

// A loss sounds here, where the rule found it; the end itself (the host's
// level state, the result, the reward or penalty) is the co-op layer's.
void checkChallengeFailed() {
  if (!levelChallenge.breachPending) return;
  // Taken before applyBreach, so the messages below depend on the breach as it was reported.
  const bool local = levelChallenge.breachLocal;
  const std::int32_t result = levelChallenge.applyBreach(levelChallenge.breachTime);
  if (result == 2) {
    queueSound(161);
    // Queued before completeChallenge, which can queue a level state line of its own; the peer
    // must get "cfail" first.
    if (local) netSession.queueMessage("cfail");
    completeChallenge();
  } else if (result == 1 && local) {
    netSession.queueMessage("cju");
  }
}

bool challengeRunning() { return levelChallenge.active && !levelChallenge.ended; }

std::int32_t activeChallenge() { return challengeRunning() ? levelChallenge.kind : 0; }

int landingKind(sObj& object, bool landingFlag) {
  if (!landingFlag || !object.drawable) return 0;
  const int animation = object.drawable->currentAnimation(1);
  if (animation == 31) return 1;
  return animation == 32 || animation == 33 ? 2 : 0;
}

void drawPickupNoticeIfActive() {
  if (gameClocks.gameClock < pickupDisplay.start + pickupDisplay.duration) pickupDisplay.draw();
}

void drawBossBannerIfActive() {
  if (gameClocks.realClock < bossBanner.startTime + bossBanner.duration)
    bossBanner.draw(gameClocks.realClock);
}

bool MenuContainer::timerActive() const { return timerStart + timerDuration > gameClocks.realClock; }
