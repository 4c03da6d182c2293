/*
 * Simulates and draws bursts of short-lived particles that share two animated drawables per burst.
 * A burst needs makeDrawables() before it can show anything; start() then fills the particle list
 * and rewinds the animations, and updateAndDraw() moves, fades and removes the particles frame by
 * frame. Clocks run in milliseconds, while dt and particle ages are in seconds. ParticleBurstList
 * holds the bursts in one static list and passes start and update calls on to them.
 */
#include "game/fx/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/render/draw_state.h"
#include "game/render/fx_registry.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "platform/win32/crt.h"

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

std::unique_ptr<spineDraw::GameDrawable> copyPlaying(int id, const char* state) {
  std::unique_ptr<spineDraw::GameDrawable> d = copyFx(id);
  if (d) d->playAnimation(state, false), d->secondBatch = true;
  return d;
}

void drawParticle(spineDraw::GameDrawable& d, const BurstParticle& p, float alpha) {
  d.draw(p.x, p.y, true, false, false, alpha, false, true, false, 0, 0);
}
}  // namespace

// Any other kind leaves both pointers null, and updateAndDraw() then neither draws nor ages
// particles.
void ParticleBurst::makeDrawables() {
  first.reset();
  second.reset();
  if (kind == kBurstDeath) {
    first = copyPlaying(63, "particleintro");
    second = copyPlaying(63, "center");
  } else if (kind == kBurstFlareTrail) {
    first = copyPlaying(230, "flare01");
    second = copyPlaying(230, "flare02");
  }
}

void ParticleBurst::start(float speed, double time, float x, float y, float targetX, float targetY) {
  if (kind == kBurstDeath) particles.clear();
  // A trail started at 1000 refuses calls until the clock reaches 1050. lastSpawnTime moves on
  // only after flares were added, so a call refused for being at its target does not use up the
  // interval.
  if (kind == kBurstFlareTrail && gameClocks.gameClock < lastSpawnTime + spawnInterval) return;
  if (kind == kBurstDeath) {
    for (int i = 0; i < 80; ++i) {
      // i / 20 is an integer division that picks the ring: i = 0 to 19 gives speed 0.3 * 15 = 4.5,
      // i = 20 to 39 gives 19.5, and the last ring 49.5. i % 20 spaces the sparks of a ring 18
      // degrees apart.
      const float r = static_cast<float>((i / 20 + 0.3) * 15);
      const double a = (i % 20) * 18 * kRadiansPerDegree;
      particles.push_back({x, y, targetX, targetY, static_cast<float>(std::cos(a) * r),
                           static_cast<float>(std::sin(a) * r), 0, false, 0});
    }
    // The centre has no velocity, so it stays at (x, y), and it uses the second drawable. It comes
    // last, at index 80.
    particles.push_back({x, y, targetX, targetY, 0, 0, 0, false, 1});
  } else if (kind == kBurstFlareTrail && particles.size() <= 100) {
    // Too close to the target there is no usable direction to throw the flares in.
    if (std::hypot(targetX - x, targetY - y) <= 0.5f) return;
    float dx = targetX - x, dy = targetY - y;
    const float s = speed / 5;
    for (int n = 0; n < 2; ++n) {
      const double a = (crt::rand() % 91 - 45) * kRadiansPerDegree;
      const float vx = static_cast<float>((dx * std::cos(a) - dy * std::sin(a)) * s);
      const float vy = static_cast<float>((dx * std::sin(a) + dy * std::cos(a)) * s);
      particles.push_back({x, y, targetX, targetY, vx, vy, 0, false, crt::rand() % 2});
      dx = vx, dy = vy;
    }
    lastSpawnTime = gameClocks.gameClock;
  }
  animationClock = time;
  for (auto* d : {first.get(), second.get()})
    if (d) d->lastUpdateMs = 0;
  if (first) first->playAnimation(kind == kBurstDeath ? "particleintro" : "flare01", false);
  if (second) second->playAnimation(kind == kBurstDeath ? "center" : "flare02", false);
  startTime = time;
}

void ParticleBurst::updateAndDraw(double dt) {
  if (!particles.empty() && first && second) {
    animationClock += dt * 1000;
    first->update(animationClock);
    second->update(animationClock);
    if (kind == kBurstDeath) {
      setColorShift(1);
      // Testing the current name keeps the outro from being restarted on later frames.
      if (first->currentAnimationName() == "particle" && animationClock - startTime > 750)
        first->playAnimation("particleoutro", false);
    }
    for (BurstParticle& p : particles) {
      // Opaque for the first second, then fading linearly: age 1.5 gives 0.5, age 2 gives 0.
      const float alpha = std::min(1.0f, 2 - p.age);
      if (alpha < 0 || p.age > 2) {
        // Only marked here, because erasing inside the loop would invalidate its iterators.
        p.dead = true;
        continue;
      }
      spineDraw::GameDrawable& d = p.drawable == 0 ? *first : *second;
      // The flares share a drawable, so its pose is set from this flare's age right before drawing
      // it.
      if (kind == kBurstFlareTrail) d.setTrackTime(p.age * 300, 0);
      drawParticle(d, p, alpha);
      if (kind == kBurstDeath) {
        p.age += static_cast<float>(dt);
        // The thrown velocity stays unchanged; only the step is turned, by an angle taken from the
        // shared clock. A full turn takes 7 * 360 = 2520 ms, which bends the straight flight into
        // a spiral.
        const double a = std::fmod(animationClock / 7, 360) * kRadiansPerDegree;
        p.x += static_cast<float>((p.vx * std::cos(a) - p.vy * std::sin(a)) * dt);
        p.y += static_cast<float>((p.vx * std::sin(a) + p.vy * std::cos(a)) * dt);
      } else {
        const float speed = std::hypot(p.vx, p.vy);
        const float tx = p.targetX - p.x, ty = p.targetY - p.y, tl = std::hypot(tx, ty);
        if (tl > 0) p.vx += 0.15f * tx / tl, p.vy += 0.15f * ty / tl;
        const float length = std::hypot(p.vx, p.vy);
        // The pull may turn a flare but not speed it up: velocity (0, 5) with a target along +x
        // becomes (0.15, 5), then is scaled back to length 5.
        if (length > speed && length != 0) p.vx *= speed / length, p.vy *= speed / length;
        p.age += static_cast<float>(dt);
        p.x += static_cast<float>(p.vx * dt);
        p.y += static_cast<float>(p.vy * dt);
      }
    }
    std::erase_if(particles, [](const BurstParticle& p) { return p.dead; });
  }
  setFadeAlpha(1.0f);
  resetColorShift();
}

// Every call appends another burst, and startDeathBursts() starts all of them at the same point.
void ParticleBurstList::addDeathBurst() {
  auto burst = std::make_unique<ParticleBurst>(0);
  burst->makeDrawables();
  bursts.push_back(std::move(burst));
}

void ParticleBurstList::startDeathBursts(float x, float y) {
  for (auto& b : bursts)
    if (b->kind == kBurstDeath) b->start(1.0f, gameClocks.gameClock, x, y, 0, 0);
}

void ParticleBurstList::updateAll(double dt) {
  for (auto& b : bursts) b->updateAndDraw(dt);
}
