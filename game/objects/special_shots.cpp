// The four bullet kinds that behave like level objects: the clock laser, the
// cloud platform, the freeze wave and the raijin shot.
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/fx/fx.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
using MathUtil::kPi;

// A null copy is handed back unplayed, so whoever stores the result still has to test it before
// use.
std::unique_ptr<spineDraw::GameDrawable> fxPlaying(int id, const char* animation) {
  auto d = copyFx(id);
  if (d) d->playAnimation(animation, false);
  return d;
}

// The match is exact and a null drawable shows nothing, so "tip" isn't taken for "tipoutro".
bool shows(spineDraw::GameDrawable* d, const char* name) { return d && d->currentAnimationName() == name; }

// The colour status of a bullet: its light.
void applyStatus(sBullet& b) { b.applyLight(); }
}  // namespace

// The laser is two copies of one effect: drawable is the piece at its origin and tileDrawable is
// drawn over and over along the beam. Only the origin shows while it charges; draw() brings in the
// beam once the clock is more than 300 past startTime.
ClockLaser::ClockLaser(b2World* physics, sUnit* shooter, double clock)
    : sBullet(physics, shooter, 227, -1, 0, clock) {
  tileDrawable = fxPlaying(354, "tile");
  if (tileDrawable) tileDrawable->setRootRotation(0);
  drawable = fxPlaying(354, "chargestart");
  // The base's start time: the end of a hold moves it, so a held laser
  // charges from its release.
  startTime = clock;
  angle = 0;
  hitSound = 509;
}

ClockLaser::~ClockLaser() { tileDrawable.reset(); }

// Takes degrees. The tile is replaced by a fresh copy, so its animation starts over, while the
// centre piece is only turned and keeps playing. draw() converts the stored angle to radians to
// place the tiles.
void ClockLaser::setAngle(float degrees) {
  tileDrawable = fxPlaying(354, "tile");
  if (tileDrawable) tileDrawable->setRootRotation(degrees);
  angle = degrees;
  if (drawable) drawable->setRootRotation(degrees);
}

// The centre's end is noted first but acted on last, so its final frame is still drawn before the
// shot is marked dead.
void ClockLaser::draw(double clock, int) {
  const bool finished = drawable && drawable->update(clock);
  spineDraw::quadBatching.drawLayer = 0;
  const b2Vec2 at = getPosition();
  if (clock > startTime + 300) {
    if (!secondPhase) {
      impact();
      if (drawable) drawable->playAnimation("center", false);
      // Runs after the centre has changed animation, so the tile takes over the progress of
      // "center" and not that of the charge, and the two play in step.
      if (tileDrawable && drawable) tileDrawable->setTrackTime(drawable->getProgress(0), 0);
    }
    if (tileDrawable) tileDrawable->update(clock);
    const float a = angle * kPi / 180;
    // The tiles start one unit from the centre and lie one unit apart. At 90 degrees they run
    // straight up, from at.y + 1 to at.y + 34.
    for (int i = 1; i <= 34; ++i) {
      const b2Vec2 p = at + static_cast<float>(i) * b2Vec2(std::cos(a), std::sin(a));
      if (tileDrawable) tileDrawable->draw(p.x, p.y, true, !flipped, aiming, 1, false, true, false, 0, 0);
    }
  }
  if (drawable) {
    drawable->scaleX = drawable->scaleY = 1;
    // The centre is drawn on layer 1 and the tiles on layer 0. The layer is shared by everything
    // that is batched, so it goes back to 0 afterwards.
    spineDraw::quadBatching.drawLayer = 1;
    drawable->draw(at.x, at.y, true, !flipped, aiming, 1, false, true, false, 0, 0);
    spineDraw::quadBatching.drawLayer = 0;
  }
  if (finished || shows(drawable.get(), "destroy") || shows(tileDrawable.get(), "destroy")) markDead(clock);
}

// Only starts the exit; draw() marks the shot dead once the centre's animation has ended. A second
// die(4) returns at once because state is already 4, and so doesn't restart the exit.
void ClockLaser::die(int deathKind) {
  if (state == deathKind) return;
  state = 4;
  // Without art there is no exit to wait for.
  if (!drawable) markDead(gameClocks.gameClock);
  if (tileDrawable) tileDrawable->playAnimation("exittile", false);
  if (drawable) drawable->playAnimation("exitcenter", false);
  if (loopSound) ::stopSound(loopSound);
  loopSound = 0;
}

// The vertical form differs in three ways: its animation names start with "vertical", its body is
// turned a quarter circle, and angle is 90.
CloudPlatform::CloudPlatform(b2World* physics, sUnit* shooter, bool sideways, double clock)
    : sBullet(physics, shooter, 262, -1, 0, clock), horizontal(sideways) {
  // The peer rebuilds the cloud's direction from the first value of its spawn line.
  peerValuesA[0] = horizontal ? 0 : 1;
  angle = 0;
  drawable = fxPlaying(141, "spawn");
  hitSound = 462;
  if (!horizontal) {
    if (drawable) drawable->playAnimation("verticalspawn", false);
    if (body) body->SetTransform(body->GetPosition(), kPi / 2);
    angle = 90;
  }
}

void CloudPlatform::draw(double clock, int) {
  const bool finished = drawable && drawable->update(clock);
  // The warning takes up the last quarter of the lifetime: with a lifetime of 8000 it starts 2000
  // before expiryTime. It replaces only an idle animation, so it doesn't restart itself or cut off
  // the spawn or despawn.
  if (gameClocks.gameClock > expiryTime - 0.25 * lifetime && drawable &&
      drawable->currentAnimationName().find("idle") != std::string::npos)
    drawable->playAnimation(horizontal ? "despawntell" : "verticaldespawntell", false);
  const b2Vec2 at = getPosition();
  if (drawable) drawable->draw(at.x, at.y, true, false, aiming, 1, false, false, false, 0, 0);
  spineDraw::quadBatching.drawLayer = 0;
  resetColorTint();
  if (finished) markDead(clock);
}

// The picture plays on until draw() sees it finish, but attachedBody's fixtures lose mask bit 0x2
// right here. Their other mask bits are kept.
void CloudPlatform::die(int deathKind) {
  if (state == deathKind) return;
  state = 4;
  if (!drawable) markDead(gameClocks.gameClock);
  if (drawable) drawable->playAnimation(horizontal ? "despawn" : "verticaldespawn", false);
  // Riders fall through at once.
  if (attachedBody)
    for (b2Fixture* f = attachedBody->GetFixtureList(); f; f = f->GetNext())
      setFixtureMask(f, fixtureMask(f) & ~0x2u);
}

FreezeWave::FreezeWave(b2World* physics, sUnit* shooter, int id, double clock)
    : sBullet(physics, shooter, 176, id, 0, clock) {
  startTime = clock;
  // With zero here the first puff needs no wait beyond the game clock having passed 33.
  lastTrailTime = 0;
  angle = 0;
  deathAnimation4 = "outro";
}

void FreezeWave::draw(double clock, int) {
  // A wave that stands still or has no body counts as flipped; only movement towards positive x
  // clears it.
  flipped = !(body && body->GetLinearVelocity().x > 0);
  const b2Vec2 at = getPosition();
  // One draw leaves one puff at most, however long the frame took, and puffs are more than 33
  // clock units apart.
  if (gameClocks.gameClock > lastTrailTime + 33) {
    auto trail = std::make_unique<FX>(world, 1, 210, 0, nullptr, at);
    trail->moveX = -5;
    // The value swings between 5 and -5 with the wave's age: 5 at the start, about -5 after 314
    // clock units and back at 5 after about 628.
    trail->moveY = 5 * std::cos(static_cast<float>((gameClocks.gameClock - startTime) / 100));
    trail->moveZ = 0;
    worldLists.effectsFront.push_back(std::move(trail));
    lastTrailTime = gameClocks.gameClock;
  }
  const bool finished = drawable && drawable->update(clock);
  // In state 4 the wave itself is no longer drawn, but its drawable has been updated above, so the
  // end of the animation can still mark it dead.
  if (state != 4 && drawable) {
    applyStatus(*this);
    drawable->draw(at.x, at.y, true, flipped, aiming, 1, false, false, false, 0, 0);
    resetColorShift();
    resetColorTint();
  }
  if (finished) markDead(clock);
}

// Segment 0 is the tip and the others are tiles. A sideways shot uses the same art turned by -90
// degrees.
RaijinShot::RaijinShot(b2World* physics, sUnit* shooter, bool side, double clock, int id, int variantArg)
    : sBullet(physics, shooter, 185, id, variantArg, clock), sideways(side) {
  for (std::size_t i = 0; i < segments.size(); ++i) {
    segments[i] = fxPlaying(226, i == 0 ? "tip" : "tile");
    if (segments[i]) segments[i]->setRootRotation(sideways ? -90.0f : 0.0f);
  }
  startTime = clock;
  angle = 0;
}

RaijinShot::~RaijinShot() {
  for (auto& s : segments) s.reset();
}

void RaijinShot::draw(double clock, int) {
  applyStatus(*this);
  flipped = !(body && body->GetLinearVelocity().x > 0);
  const b2Vec2 at = getPosition();
  bool tipFinished = false;
  for (int i = 0; i < 3; ++i) {
    // Segments join in 50 clock units apart. Each is updated with a clock held back by the same
    // delay, so a later one plays from its own beginning instead of skipping ahead.
    const double t = 50.0 * i;
    if (!(clock > startTime + t)) continue;
    spineDraw::GameDrawable* s = segments[static_cast<std::size_t>(i)].get();
    const bool done = s && s->update(clock - t);
    // Only the tip decides when the shot ends; the tiles' results are dropped.
    if (i == 0) tipFinished = done;
    const auto fi = static_cast<float>(i);
    // For i = 2 the offset is (1, 3) upright and (-3, 1) sideways, or (3, 1) when a sideways shot
    // is flipped.
    b2Vec2 offset = sideways ? b2Vec2(-1.5f * fi, 0.5f * fi) : b2Vec2(0.5f * fi, 1.5f * fi);
    if (sideways && flipped) offset.x = -offset.x;
    if (s) s->draw(at.x + offset.x, at.y + offset.y, true, flipped, aiming, 1, false, false, false, 0, 0);
    if (i >= 1) {
      // Tiles are drawn a second time, mirrored across the shot's axis: (1, 3) gets a partner at
      // (-1, 3). The tip lies on the axis and is drawn once.
      const b2Vec2 mirrored = sideways ? b2Vec2(offset.x, -offset.y) : b2Vec2(-offset.x, offset.y);
      if (s)
        s->draw(at.x + mirrored.x, at.y + mirrored.y, true, flipped, aiming, 1, false, false, false, 0, 0);
    }
  }
  resetColorShift();
  resetColorTint();
  if (tipFinished) markDead(clock);
}

void RaijinShot::die(int deathKind) {
  if (state == deathKind) return;
  state = 4;
  // draw() waits for the tip to finish, which can't happen without one, so the shot is marked dead
  // here.
  if (!segments[0]) markDead(gameClocks.gameClock);
  for (auto& s : segments) {
    // A segment already in its outro is left alone, so that it isn't started again.
    if (!s || shows(s.get(), "tipoutro") || shows(s.get(), "tileoutro")) continue;
    s->playAnimation(shows(s.get(), "tip") ? "tipoutro" : "tileoutro", false);
  }
  if (loopSound) ::stopSound(loopSound);
  loopSound = 0;
}
