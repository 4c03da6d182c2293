// The wind platform: its vent throws it up at its phase point of every
// period and it falls back in a ballistic arc.
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/objects/platforms.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
constexpr double kFrame = 16.66;
}

WindPlat::WindPlat(std::uint32_t flags, const SpawnEntry& entry) : spawn(entry) {
  kind = 192;
  const OutlineBox box = outlineBox(spawn);
  widthTiles = box.widthTiles;
  heightTiles = box.heightTiles;
  width = static_cast<float>(widthTiles);
  height = static_cast<float>(heightTiles);
  // Class 0 is a 2 by 1 platform and class 1 a 4 by 1; every other size gets class 2, which draw()
  // skips.
  sizeClass = heightTiles == 1 && widthTiles == 2 ? 0 : heightTiles == 1 && widthTiles == 4 ? 1 : 2;
  home = spawnCentre(spawn);
  storedX = spawnX = home.x;
  storedY = spawnY = home.y;
  world = physicsWorld;
  if (world) {
    body = makeObjectBody(world, b2_kinematicBody, home, this);
    body->SetGravityScale(1);
    addOutlineFixture(body, spawn, -box.mean, 1.0f, b2_polygonRadius, false, 4, 0x10, 0xFFFFFFEF, 0);
    body->SetFixedRotation(true);
    body->SetAngularVelocity(0);
    body->ResetMassData();
    // Under the vent, what the platform's shadow meets.
    shadowBody = makeObjectBody(world, b2_staticBody, home, this);
    // This second body is static and stays at home while the platform flies. Its outline sits
    // height + 1 lower, so 2 units down for a platform one tile high.
    addOutlineFixture(shadowBody, spawn, -box.mean - b2Vec2(0, height + 1), 1.0f, b2_polygonRadius, false, -1,
                      0x40, 0x40, 0);
  }
  motionFlags = static_cast<std::int32_t>(flags);
  takeChannel(*this, spawn.channel);
  visible = true;
  drawVent = true;
  speed = spawn.value;
  period = static_cast<float>(spawn.param);
  // A period of 500 or less becomes 2000, which also keeps the division and the fmod calls in
  // tick() away from zero.
  if (period <= 500) period = 2000;
  phase = spawn.period;
  if (phase > 4) phase = crt::rand() % 4;
  lastTime = gameClocks.gameClock;
  // Comes last, since it reads the switch channel, the body and the tile width set above.
  WindPlat::setup();
}

WindPlat::~WindPlat() {
  if (shadowBody && world) world->DestroyBody(shadowBody);
}

void WindPlat::setup() {
  onSwitch(0);
  drawable = copyFx(340);
  if (drawable) {
    drawable->playAnimationIndex(4, false, 0);
    drawable->scaleX = drawable->scaleY = 2;
    drawable->offsetX = drawable->offsetY = 0;
  }
  platformDrawable = copyFx(341);
  if (platformDrawable) {
    platformDrawable->scaleX = platformDrawable->scaleY = 5.8f;
    platformDrawable->setSkin(widthTiles == 2 ? "2" : "4");
    platformDrawable->playAnimationIndex(1, false, 0);
    platformDrawable->setTimeScale(0.002f, 0);
  }
}

// Returns 0 when the signal does not concern this platform's channel, 2 when it switches on and 1
// when it switches off. Switching off clears the collision mask and brings the platform home
// before the body is put to sleep.
int WindPlat::onSwitch(int c) {
  const int k = switchChannel;
  if (k == 0 || groupsDiffer(static_cast<unsigned>(c), static_cast<unsigned>(k))) return 0;
  if (c == k) {
    switchActive = 1;
    setBodyMask(body, 0xFFFFFFEF);
    wakeBody(body);
    return 2;
  }
  switchActive = 0;
  setBodyMask(body, 0);
  reset();
  sleepBody(body);
  return 1;
}

void WindPlat::reset() {
  inFlight = false;
  if (body) {
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetTransform(b2Vec2(body->GetPosition().x, home.y), 0);
  }
  if (drawable) drawable->playAnimationIndex(4, false, 0);
}

int WindPlat::tick() {
  if (!body) return 0;
  if (!switchActive) {
    body->SetLinearVelocity(b2Vec2(0, 0));
    return 0;
  }
  const double t = gameClocks.gameClock;
  // The launch speed grows with k and the pull with its square, so a shorter period gives a
  // quicker flight of the same height, about 4/3 of speed. With speed 3 and period 2000, k is 1:
  // launch at 12, a pull of 18 per second, and a peak near 4 after two thirds of a second.
  const double k = 2000 / period;
  const int vent = drawable ? drawable->currentAnimation(0) : -1;
  int result = 0;
  double dt = t - lastTime;
  if (!inFlight) {
    const double L = period * phase * 0.25;
    const double E = period * (phase - 1) * 0.25;
    // True in the tick where the shifted clock passes the middle of a period. With period 2000 and
    // phase 1, L is 500 and E is 0, so the launch comes at 1500, 3500 and so on, and the warning
    // at 1000, 3000 and so on.
    const auto crosses = [&](double shift) {
      return std::fmod(lastTime - shift, period) < period / 2 && period / 2 <= std::fmod(t - shift, period);
    };
    if (crosses(L) && body->GetLinearVelocity().y <= 0 && home.y >= body->GetPosition().y) {
      body->SetLinearVelocity(b2Vec2(0, static_cast<float>(speed * 4 * k)));
      inFlight = true;
      if (drawable) drawable->playAnimationIndex(2, false, 0);
      if (platformDrawable) platformDrawable->playAnimationIndex(1, false, 0);
      result = 1;
    } else if (crosses(E) && vent != 1) {
      // The warning, a quarter period before the launch.
      if (drawable) drawable->playAnimationIndex(1, false, 0);
      if (platformDrawable) platformDrawable->playAnimationIndex(6, false, 0);
    }
  } else {
    if (dt >= kFrame) {
      const double step = std::fmin(std::fmax(dt, 1.0), 100.0);
      b2Vec2 v = body->GetLinearVelocity();
      // A kinematic body ignores world gravity, so the fall is applied by hand. The cap of 100 on
      // step limits what one long frame can take off the speed.
      v.y -= static_cast<float>(step / 1000 * speed * 6 * k * k);
      body->SetLinearVelocity(v);
    }
    if (body->GetLinearVelocity().y <= 0 && vent != 4 && drawable) drawable->playAnimationIndex(4, false, 0);
  }
  // Taken before the landing below clears inFlight, because it decides whether lastTime may be
  // held back. Two frames of 10 in flight give dt 10, then 20, and only the second changes the
  // speed.
  const bool flying = inFlight;
  if (body->GetPosition().y < home.y) {
    inFlight = false;
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetTransform(b2Vec2(body->GetPosition().x, home.y), 0);
    result = 2;
  }
  // In flight, short frames add up until a whole frame has passed.
  if (!(flying && dt < kFrame) || lastTime > t) lastTime = t;
  return result;
}

void WindPlat::draw(double clock, int) {
  if (!switchActive || sizeClass > 1) return;
  // Stage 7 draws the vent and the platform in its own colours.
  const bool shifted = currentStageId() == 7;
  if (shifted) setColorShift(1);
  drawPicture(clock);
  if (shifted) resetColorShift();
}

void WindPlat::drawPicture(double clock) {
  const bool venting = drawVent;
  // Calls alternate: one draws the vent, the next the platform. bob is stepped on both.
  drawVent = !drawVent;
  const bool on = touchingPlayerId != -1 || playerWasOn;
  const float dtSec = static_cast<float>(gameClocks.frameStep) / 1000;
  if (on) {
    standTime = clock;
    bob = std::fmax(-0.1f, bob - 2 * dtSec);
  } else if (clock > standTime + 50) {
    // The platform rises again only once more than 50 clock units have passed since it was last
    // stood on.
    bob = std::fmin(0.2f, bob + 2 * dtSec);
  }
  if (venting) {
    if (drawable) {
      drawable->update(clock);
      drawable->draw(home.x, home.y - 1, false, false, false, 1.0f, false, true, false, 0, -1);
    }
    return;
  }
  if (platformDrawable) {
    platformDrawable->update(clock);
    const float w = platformDrawable->currentAnimation(0) == 6 ? 0.1f : 0;
    const b2Vec2 p = getPosition();
    platformDrawable->draw(p.x, p.y + bob + w, false, false, false, 1.0f, false, true, false, 0, -1);
  }
  // Contact is forgotten after each platform pass and must be reported again; playerWasOn carries
  // it over until the next one.
  playerWasOn = touchingPlayerId != -1;
  touchingPlayerId = -1;
}
