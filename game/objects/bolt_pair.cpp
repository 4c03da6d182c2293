/*
 * Two posts with a beam that comes and goes between them. Posts built under the same pair id find
 * each other through pendingBoltPosts: the first waits there, the second becomes the owner, which
 * holds the beam's drawables and its sensor fixture and draws both posts. Each post's tick works
 * out the stage of the cycle from the game clock: warning, tell, raised beam, end. The fixture
 * appears once the owner's tile animation has reached "beamtile", so it depends on the animation
 * as well as the clock. Turning off one post ends the cycle on both.
 */
#include "game/objects/room_objects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/objects/level_object.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
constexpr int kBoltFx = 339;
constexpr int kHumSound = 530, kTailSound = 531;
constexpr int kBeamKind = 15;
constexpr double kDegrees = 180.0 / std::numbers::pi;

void play(spineDraw::GameDrawable* d, const char* name) {
  if (d) d->playAnimation(name, false);
}

std::unique_ptr<spineDraw::GameDrawable> boltDrawable(const char* name, double period, float root) {
  auto d = copyFx(kBoltFx);
  if (!d) return d;
  d->playAnimation(name, false);
  // The sheet plays at 0.001; short periods play it faster to fit.
  if (period > 0 && period < 1000) d->setTimeScale(static_cast<float>(1.0000000474974513 / period), 0);
  d->setRootRotation(root);
  return d;
}
}  // namespace

// The phase counts quarter periods: offset 500 in a period of 2000 gives 1. With period 0 it is
// infinite or NaN, so tick has to test alwaysOn before any fmod on the period.
BoltPair::BoltPair(std::uint32_t flags, const SpawnEntry& source)
    : TypedPiece(flags | 0x1000000u, source),
      period(source.period),
      phase(static_cast<double>(source.param) * 4 / source.period),
      alwaysOn(!(source.period > 0)),
      pairId(nextBoltPairId) {
  // The entry's direction is no switch channel: a post always runs.
  switchChannel = 0;
  switchActive = 1;
  facingFlag = false;
  visible = true;
  const std::size_t n = std::min<std::size_t>(entry.outline.size(), b2_maxPolygonVertices);
  b2Vec2 c(0, 0);
  for (std::size_t i = 0; i < n; ++i) c += b2Vec2(entry.outline[i].x, entry.outline[i].y);
  if (!entry.outline.empty()) c *= 1.0f / static_cast<float>(entry.outline.size());
  const b2Vec2 at = spawnOrigin(entry) + c + spawnShift(entry);
  storedX = spawnX = at.x;
  storedY = spawnY = at.y;
  if (physicsWorld) {
    body = makeObjectBody(physicsWorld, b2_staticBody, at, this);
    world = physicsWorld;
    std::vector<b2Vec2> points;
    for (std::size_t i = 0; i < n; ++i) points.push_back(b2Vec2(entry.outline[i].x, entry.outline[i].y) - c);
    // The post itself touches nothing; only its beam does.
    addPointsFixture(body, points.data(), points.size(), false, 1, 0, 0, 4);
  }
  const auto waiting = std::find_if(pendingBoltPosts.begin(), pendingBoltPosts.end(),
                                    [&](const BoltPair* p) { return p->pairId == pairId; });
  if (waiting == pendingBoltPosts.end()) {
    pendingBoltPosts.push_back(this);
  } else {
    BoltPair* other = *waiting;
    other->partner = this;
    partner = other;
    isOwner = true;
    const b2Vec2 d = normalised(other->getPosition() - getPosition());
    // d points from this post to the waiting one. For a partner straight to the left, d is (-1,
    // 0): asin gives 0, less 90 is -90, and the flip makes it 450, with 630 for the partner. The
    // flip is needed because asin cannot tell left from right, and the clamp keeps a rounding
    // excess from turning into NaN.
    angle = static_cast<float>(std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees - 90);
    if (d.x < 0) angle = 360 - angle;
    other->angle = angle + 180;
    pendingBoltPosts.erase(waiting);
  }
  buildDrawables();
}

BoltPair::~BoltPair() {
  // A post that goes must not stay where a later post could pair with it.
  std::erase(pendingBoltPosts, this);
  if (partner && partner->partner == this) partner->partner = nullptr;
  if (loopSound) stopSound(loopSound);
}

void BoltPair::setup() { buildDrawables(); }

// Runs in the constructor and again from setup, so it drops the old beam drawables first. The
// waiting post built its drawable before it knew its angle, which is why the owner turns it at the
// end.
void BoltPair::buildDrawables() {
  drawable = boltDrawable("idle", period, angle);
  if (drawable) drawable->offsetX = drawable->offsetY = 0;
  tileDrawable.reset();
  endDrawable.reset();
  endOffset.SetZero();
  if (!isOwner || !partner) return;
  const float length = (partner->getPosition() - getPosition()).Length();
  tileDrawable = boltDrawable("beamtelltile", period, angle);
  if (tileDrawable) tileDrawable->secondBatch = true;
  if (length > 12) {
    // A long beam shows while both posts are out of view.
    floatValue50 = partner->floatValue50 = 999;
    if (tileDrawable) tileDrawable->neverCull = true;
  }
  endDrawable = boltDrawable("beamtellend", period, angle);
  // Half a unit pointing away from the partner: angle 450 gives 360 degrees and so (0.5, 0). draw
  // subtracts it at the owner and adds it at the partner, which puts both ends between the posts.
  const double a = (angle - 90) / kDegrees;
  endOffset.Set(static_cast<float>(0.5 * std::cos(a)), static_cast<float>(0.5 * std::sin(a)));
  if (partner->drawable) partner->drawable->setRootRotation(angle + 180);
}

// Returns 1 in the tick that raises the beam, 2 in the one that ends a cycle, otherwise 0. With
// period 2000 and no offset the beam is live from 1000 to 2000 ms; warn runs a quarter period
// ahead, so the warning starts at 500.
int BoltPair::tick() {
  if (permanentlyOff || !switchActive) return 0;
  const double t = gameClocks.gameClock;
  const float half = alwaysOn ? 0 : static_cast<float>(period * 0.5);
  const float off = static_cast<float>(phase * 0.25 * period);
  const float warn = static_cast<float>((phase + 1) * 0.25 * period);
  const auto at = [&](float shift) { return std::fmod(t + shift, period); };
  if (beamLive) {
    const bool live = alwaysOn || at(off) >= half;
    int result = 0;
    // beamRaised holds this to one raise per cycle. It falls again in a tick after the cycle's
    // end, once the tile plays its outro.
    if (live && isOwner && tileDrawable && tileDrawable->currentAnimationName() == "beamtile" &&
        !beamRaised) {
      raiseBeam();
      result = 1;
    }
    if (live) return result;
    endCycle();
    if (loopSound) stopSound(loopSound);
    queueSoundAt(kTailSound, x(), y());
    loopSound = 0;
    return 2;
  }
  if (alwaysOn || at(off) >= half) {
    play(drawable.get(), "on");
    if (endDrawable) {
      endDrawable->update(t);
      play(endDrawable.get(), "beamtellend");
    }
    if (isOwner && tileDrawable) {
      tileDrawable->update(t);
      play(tileDrawable.get(), "beamtelltile");
    }
    beamLive = true;
  } else if (at(warn) >= half && drawable && drawable->currentAnimationName() != "on") {
    play(drawable.get(), "turnon");
    if (!loopSound) loopSound = startSound(kHumSound, x(), y());
  }
  if (beamRaised && tileDrawable && tileDrawable->currentAnimationName() == "beamoutrotile" && isOwner)
    beamRaised = false;
  return 0;
}

void BoltPair::endCycle() {
  play(endDrawable.get(), "beamoutroend");
  play(drawable.get(), "turnoff");
  play(tileDrawable.get(), "beamoutrotile");
  beamLive = false;
  removeKind15Fixtures();
}

bool BoltPair::turnOff() {
  if (permanentlyOff) return false;
  // Set before the partner is called, so the partner sees it and does not call back.
  permanentlyOff = true;
  if (partner && !partner->permanentlyOff) partner->turnOff();
  endCycle();
  if (loopSound) stopSound(loopSound);
  loopSound = 0;
  return true;
}

void BoltPair::raiseBeam() {
  if (!beamLive || !partner) return;
  // Set ahead of the length checks, so a beam too short for a fixture is not tried again on the
  // next tick.
  beamRaised = true;
  removeKind15Fixtures();
  const b2Vec2 d = partner->getPosition() - getPosition();
  const b2Vec2 n = normalised(d);
  if (n.Length() <= 0.1f) return;
  // The corners lie a quarter unit to either side of the line, giving a strip half a unit wide.
  // They are relative to this post's body, so d itself is the far end.
  const b2Vec2 first(0.25f * n.y, -0.25f * n.x), second(-0.25f * n.y, 0.25f * n.x);
  const b2Vec2 strip[4] = {first, second, d + second, d + first};
  segmentCount = static_cast<std::int32_t>(d.Length());
  beamDirection = n;
  endAngle = n.x > 0 ? -90.0f : n.y > 0 ? 180.0f : n.x < 0 ? 90.0f : 0.0f;
  b2PolygonShape shape;
  if (d.Length() < 1 || !body || !pointsPolygon(strip, 4, shape)) return;
  shape.m_radius = 0.01f;
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = 0;
  def.restitution = 0;
  def.density = 0;
  def.isSensor = true;
  addFixture(body, def, kBeamKind, 0x10, 0x2, 0);
}

void BoltPair::removeKind15Fixtures() {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == kBeamKind) destroyFixture(body, f);
    f = next;
  }
}

// Tiles go on layer 1, ends on 2 and posts on 3, and the layer returns to 0. The owner draws its
// partner as well; the partner is no owner, so its draw does not call back.
void BoltPair::draw(double clock, int flag) {
  if (!visible || !switchActive) return;
  const b2Vec2 own = getPosition();
  if (isOwner && partner) {
    if (beamRaised || beamLive) {
      if (tileDrawable) {
        tileDrawable->update(clock);
        spineDraw::quadBatching.drawLayer = 1;
        // With 6 segments i runs from 1 to 4, leaving out the unit next to each post.
        for (int i = 1; i <= segmentCount - 2; ++i) {
          const b2Vec2 p = own + (static_cast<float>(i) + 0.5f) * beamDirection;
          tileDrawable->draw(p.x, p.y, true, false, false, 1.0f, false, true, false, 0, -1);
        }
      }
      resetColorShift();
      if (!permanentlyOff) {
        if (alwaysOn) setColorShift(12);
        if (endDrawable) {
          endDrawable->update(clock);
          spineDraw::quadBatching.drawLayer = 2;
          endDrawable->setRootRotation(endAngle);
          const b2Vec2 a = own - endOffset;
          endDrawable->draw(a.x, a.y, true, false, false, 1.0f, false, true, false, 0, -1);
          endDrawable->setRootRotation(endAngle + 180);
          const b2Vec2 b = partner->getPosition() + endOffset;
          endDrawable->draw(b.x, b.y, true, false, false, 1.0f, false, true, false, 0, -1);
        }
        if (alwaysOn) {
          // Shift 12 is a tint, which the shift's reset leaves on.
          resetColorShift();
          resetColorTint();
        }
      }
    }
    if (alphaTestSwitch) setColorShift(1);
    spineDraw::quadBatching.drawLayer = 3;
    if (partner->drawable) partner->drawable->update(clock);
    partner->draw(clock, flag);
  }
  // Set again because the partner's draw has put the layer back to 0.
  spineDraw::quadBatching.drawLayer = 3;
  if (drawable) {
    drawable->update(clock);
    drawable->draw(own.x, own.y, true, false, true, 1.0f, false, true, false, 0, -1);
  }
  if (isOwner && alphaTestSwitch) resetColorShift();
  spineDraw::quadBatching.drawLayer = 0;
}

// A list may name both posts of a pair: the first call turns off the two, and the second returns
// at once. Null entries are skipped.
void turnOffBoltPosts(const std::vector<sObj*>& list) {
  for (sObj* o : list)
    if (auto* post = o && o->kind == kObjBoltPair ? dynamic_cast<BoltPair*>(o) : nullptr) post->turnOff();
}
