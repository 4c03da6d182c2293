// The wind launcher: stood on (or struck in strike mode) it rises, waits at
// the top and sinks back, carrying its riders through the rider lists.
#include <string>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/platforms.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
constexpr float kSpeed = 20;  // units per second, up and down
}

WindLauncher::WindLauncher(std::uint32_t flags, const SpawnEntry& entry) : spawn(entry) {
  kind = 124;
  takePlatformId();
  const OutlineBox box = outlineBox(spawn);
  widthTiles = box.widthTiles;
  start = spawnCentre(spawn);
  storedX = spawnX = start.x;
  storedY = spawnY = start.y;
  world = physicsWorld;
  if (world) {
    body = makeObjectBody(world, b2_kinematicBody, start, this);
    addOutlineFixture(body, spawn, -box.mean, 1.0f, b2_polygonRadius, false, -1, 0x10, 0xFFFFFFEF, 0);
  }
  visible = true;
  rise = spawn.value <= 1.5f ? 5.0f : spawn.value;
  top = start + b2Vec2(0, rise);
  motionFlags = static_cast<std::int32_t>(flags);
  takeChannel(*this, spawn.channel);
  strikeChannel = spawn.param;
  strikeMode = strikeChannel != 999;
  onSwitch(0);
  drawable = copyFx(340);
  // Three copies, as the middle and the two ends play differently named animations at the same
  // time.
  leftEnd = copyFx(340);
  rightEnd = copyFx(340);
  playSet("idle");
}

WindLauncher::~WindLauncher() = default;

// Names are built from prefix, set and part: the set "active" in strike mode plays 2activemiddle,
// 2activeleft and 2activeright.
void WindLauncher::playSet(const std::string& set) {
  const std::string prefix = strikeMode ? "2" : "";
  playNamed(drawable.get(), prefix + set + "middle");
  playNamed(leftEnd.get(), prefix + set + "left");
  playNamed(rightEnd.get(), prefix + set + "right");
}

// Only answered while the idle set plays, so a strike cannot replace the animation of a launcher
// under way.
void WindLauncher::onStrike(std::int32_t channel, const std::string& name) {
  if (channel == strikeChannel && animationNameContains("2idlemiddle")) playSet(name);
}

// Runs one step of the cycle idle, ascending, at top, sinking, then writes the frame's movement
// into its riders' records. Riders must therefore be posted before this call, and whoever moves
// them must read the records after it.
void WindLauncher::tick() {
  if (!body || !switchActive) return;
  const double t = gameClocks.gameClock;
  const b2Vec2 p0 = getPosition();
  // The level rules post a record for every player standing on it.
  bool playerOn = touchingPlayerId != -1;
  for (const RiderEvent& r : carryLists[1]) playerOn = playerOn || (r.platformId == platformId && r.isPlayer);
  // After a ride stateTime is the landing time, so a player who stays on waits more than 500 ms
  // for the next one.
  const bool trigger = strikeMode ? strikeTrigger : playerOn && t > stateTime + 500;
  // Dropped on every active tick, so a strike during a ride is not saved for later.
  strikeTrigger = false;
  bool landed = false, moving = false;
  if (launchState == kLaunchIdle) {
    step.SetZero();
    if (trigger) {
      launchState = kLaunchAscending;
      // The ascent begins 250 ms after stateTime. Stood on at 20000, the launcher moves after
      // 20250; struck at 20000, its stateTime is 20250 and it moves after 20500.
      stateTime = strikeMode ? t + 250 : t;
      queueSound(463);
      playSet("active");
    }
  }
  const float move = kSpeed * static_cast<float>(gameClocks.frameStep) / 1000;
  if (launchState == kLaunchAscending && t > stateTime + 250) {
    moving = true;
    const b2Vec2 p = getPosition();
    setPosition(b2Vec2(p.x, p.y + move));
    if (getPosition().y >= top.y) {
      // Snapping to top drops the overshoot, and step, measured from p0, is shortened with it, so
      // the riders stay level with the launcher.
      setPosition(top);
      launchState = kLaunchAtTop;
      stateTime = t;
    }
  } else if (launchState == kLaunchAtTop) {
    step.SetZero();
    if (t > stateTime + 1000) {
      launchState = kLaunchSinking;
      stateTime = t;
    }
  } else if (launchState == kLaunchSinking) {
    moving = true;
    const b2Vec2 p = getPosition();
    setPosition(b2Vec2(p.x, p.y - move));
    if (getPosition().y <= start.y) {
      setPosition(start);
      launchState = kLaunchIdle;
      stateTime = t;
      queueSound(201);
      playSet("idle");
      landed = true;
    }
  }
  if (moving) step = getPosition() - p0;
  if (strikeMode && playerOn && animationNameContains("2idlemiddle")) steppedOn = true;
  touchingPlayerId = -1;
  const b2Vec2 at = getPosition();
  const float half = static_cast<float>(widthTiles) / 2;
  for (RiderEvent& r : carryLists[1]) {
    if (r.platformId != platformId) continue;
    r.delta = step;
    r.filled = true;
    // A rider over the landing launcher is lifted clear of it.
    if (landed && r.position.x > at.x - half && r.position.y < at.x + half && at.y + 0.3f > r.position.y)
      r.delta.y += 1;
  }
}

void WindLauncher::draw(double clock, int) {
  if (!switchActive) return;
  if (drawable) drawable->setTimeScale(0.0024f, 0);
  lastShake.SetZero();
  // Shakes by up to 0.1 each way during the wait before the ascent. Only the drawing moves; the
  // body and its riders do not.
  if (launchState == kLaunchAscending && clock <= stateTime + 250)
    lastShake.Set(static_cast<float>(crt::rand() % 101 - 50) / 500,
                  static_cast<float>(crt::rand() % 101 - 50) / 500);
  const b2Vec2 at = getPosition() + lastShake;
  const float half = static_cast<float>(widthTiles) / 2;
  const auto put = [&](spineDraw::GameDrawable* d, float x) {
    if (!d) return;
    d->update(clock);
    d->draw(x, at.y, false, false, false, 1.0f, false, true, false, 0, -1);
  };
  // Width 3 puts one middle tile at 0 and the ends at -1 and 1; width 5 puts middles at -1, 0 and
  // 1 and the ends at -2 and 2; below 3 just the ends are drawn.
  for (int i = 0; i <= widthTiles - 3; ++i) put(drawable.get(), at.x + (static_cast<float>(i) - half + 1.5f));
  put(leftEnd.get(), at.x + (0.5f - half));
  put(rightEnd.get(), at.x + (half - 0.5f));
}
