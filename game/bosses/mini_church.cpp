/*
 * Runs a pair of figures that fire together and dash between shared points. Figures link up as
 * they are built, through pendingFigure, and sleep unhurt until wake. From then on think moves a
 * figure between shooting and dashing: it sets the fire action for act, picks a point, follows the
 * dash, and arms both figures once neither is moving. Hits are passed to the partner, and sync
 * lines repeat position, animation name and the wake event for a peer.
 */
#include "game/bosses/mini_church.h"

#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/fx/fx.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;

std::string currentName(const sObj& o) {
  return o.drawable ? o.drawable->currentAnimationName() : std::string();
}

float flagScale(const std::vector<double>& args) { return args.size() > 1 && args[1] != 0 ? 1.15f : 1.0f; }
}  // namespace

// The index is the point's place in the list and is how points are told apart later. Points leave
// only all at once, so indices stay unique.
void MiniChurch::addFakePoint(float x, float y) {
  fakePoints.push_back({x, y, static_cast<int>(fakePoints.size()), false});
}

void MiniChurch::flagLeftPoints() {
  if (fakePoints.empty()) return;
  double sum = 0;
  for (const DashPoint& p : fakePoints) sum += p.x;
  const double mean = sum / static_cast<double>(fakePoints.size());
  // With x values 10, 10 and 30 the mean is 16.7, so the first two count as left; a point exactly
  // on the mean does not.
  for (DashPoint& p : fakePoints) p.left = p.x < mean;
}

void MiniChurch::clearLevel() {
  fakePoints.clear();
  pendingFigure = nullptr;
}

MiniChurch::MiniChurch(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_kinematicBody, 112, x, y, w * flagScale(args), h * flagScale(args), args,
                 0) {
  const bool big = flagScale(this->args) > 1;
  // The base class received the scaled size; from here w and h stand for it, so the box below
  // grows with the flag.
  w = width;
  h = height;
  unitRank = 2;
  angle = -90;  // the turn its state line carries from the start
  setMaxHp(50000 + (big ? 3000 : 0), false);
  actionInterval = 1000;
  tallyValue = 0;  // until it wakes
  knockOutSound = 477;
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    b2PolygonShape shape;
    // These are half extents, so the box is w / 2 wide and h tall, centred 1 unit off the body,
    // the same shift draw uses.
    shape.SetAsBox(w / 4, h / 2, b2Vec2(0, 1), 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1;
    addFixture(body, def, 1, 0x1, 0x81a);
    body->SetSleepingAllowed(false);
    body->SetAwake(true);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  // The first figure waits in the slot. The second links both ways and empties it, so a third
  // would start a new pair.
  if (pendingFigure) {
    partner = pendingFigure;
    pendingFigure->partner = this;
    pendingFigure = nullptr;
  } else {
    pendingFigure = this;
    firstOfPair = true;
  }
  addFakePoint(x, y);
  currentPoint = targetPoint = fakePoints.back();
  drawable = copyFx(firstOfPair ? 193 : 194);
  stunDrawable = copyFx(193);
}

MiniChurch::~MiniChurch() {
  // A figure that goes leaves no trace a later figure could pair with.
  if (pendingFigure == this) pendingFigure = nullptr;
  unlink();
  stopAttachedSound();
}

void MiniChurch::unlink() {
  // The back link is cut too, or the partner would keep a pointer to a destroyed figure; it is
  // left alone if it already points elsewhere.
  if (partner && partner->partner == this) partner->partner = nullptr;
  partner = nullptr;
}

void MiniChurch::setup() {
  invulnerable = true;
  playAnimationByName("idle");
}

void MiniChurch::wake(double now) {
  mode = kShoot;
  invulnerable = false;
  setActionTime(now + 2000);
  tallyValue = 1000;
  // Lies 1500 ms ahead, so an armed figure shows its tell after 1600 ms and fires after 2000.
  stateTime = now + 1500;
}

void MiniChurch::activate() {
  // readSync calls wake directly, so a peer does not send the event back.
  wake(gameClocks.gameClock);
  syncEvent = kSyncWoken;
}

std::string MiniChurch::applyHit(std::int64_t amount, bool apply, bool react, bool quiet) {
  std::string text = sUnit::applyHit(amount, apply, true, quiet);
  // The partner takes the same damage with react false, which stops it from passing the hit back
  // without end.
  if (react && partner) partner->applyHit(amount, apply, false, quiet);
  return text;
}

std::vector<std::int32_t> MiniChurch::getDrops(DropBonus) {
  std::vector<std::int32_t> drops;
  if (limitDrops) return drops;
  // Three to five entries for a seed from 0 up: seed 7 gives 3 + 1 = 4.
  drops.assign(static_cast<std::size_t>(3 + dropSeed % 3), 5);
  if (firstOfPair) drops.push_back(7);
  return drops;
}

void MiniChurch::onEvent(int kind) {
  if (kind != 225 || status == 3) return;
  const double now = gameClocks.gameClock;
  if (status == 4) {
    status = 3;
    statusStart = now;
    statusDuration = 2000;
    if (drawable) drawable->playAnimationIndex(1, false, 0);
  } else if (status < 11 || status > 14) {
    setBodyVelocity(0, 0);
    status = 3;
    statusStart = now;
    statusDuration = 2000;
    if (body) body->SetGravityScale(0);
  }
  if (stunDrawable) stunDrawable->playAnimation("stunfx", false);
}

void MiniChurch::stopSound() { unlink(); }

void MiniChurch::startDash(double now) {
  dashing = true;
  dashStart = now;
  std::vector<const DashPoint*> candidates;
  for (const DashPoint& p : fakePoints) {
    if (p.index == currentPoint.index) continue;
    // Only points in about the same row or column qualify. From (10, 5), the point (10.3, 20) does
    // and (20, 20) does not.
    if (std::fabs(p.x - currentPoint.x) >= 0.5f && std::fabs(p.y - currentPoint.y) >= 0.5f) continue;
    if (partner && partner->dashing && partner->targetPoint.index == p.index) continue;
    candidates.push_back(&p);
  }
  // With no candidate the old target stays; after a finished dash that is the current point, which
  // dashStep treats as reached.
  if (!candidates.empty())
    targetPoint = *candidates[static_cast<std::size_t>(crt::rand()) % candidates.size()];
  worldLists.effectsFront.emplace_back<FX>(world, 0, 349, 0, nullptr, targetPoint.x, targetPoint.y);
  const float at = y();
  if (targetPoint.y > at + 1)
    playAnimationByName("dashupwardtell");
  else if (targetPoint.y < at - 1)
    playAnimationByName("dashdownwardtell");
  else
    playAnimationByName("dashforwardtell");
  queueSoundAt(481, x(), at);
}

void MiniChurch::dashStep(double now) {
  if (now <= dashStart + 500) return;
  b2Vec2 d(targetPoint.x - currentPoint.x, targetPoint.y - currentPoint.y);
  if (d.Length() > 0) d.Normalize();
  const b2Vec2 at = getPosition();
  // A tell animation is replaced on the first moving step, so the trail and the sound start once.
  if (currentName(*this).find("tell") != std::string::npos) {
    playAnimationByName(d.y > 0 ? "dashupward" : d.y < 0 ? "dashdownward" : "dashforward");
    auto trail = std::make_unique<FX>(world, 0, 193, 0, nullptr, at.x, at.y);
    if (trail->drawable) trail->drawable->playAnimation("dashfx", false);
    trail->flipX = currentPoint.left;
    worldLists.effectsFront.push_back(std::move(trail));
    startAttachedSound(479);
  }
  // The direction runs from point to point, not from the body, so it does not flip when the body
  // overshoots; setting the position to the target then removes the overshoot.
  const bool passedX = (d.x > 0 && at.x >= targetPoint.x) || (d.x < 0 && targetPoint.x >= at.x);
  const bool passedY = (d.y > 0 && at.y >= targetPoint.y) || (d.y < 0 && targetPoint.y >= at.y);
  // A target on the current point itself has no direction: it is reached.
  if (passedX || passedY || d.Length() == 0) {
    setPositionXY(targetPoint.x, targetPoint.y);
    dashing = false;
    setBodyVelocity(0, 0);
    mode = kShoot;
    currentPoint = targetPoint;
    playAnimationByName("dashbreak");
    stopAttachedSound();
    queueSoundAt(480, targetPoint.x, targetPoint.y);
  } else {
    setBodyVelocity(15 * d.x, 15 * d.y);
  }
}

void MiniChurch::think(float, float, double now) {
  if (mode == kAsleep || status == 3) return;
  if (mode == kShoot && shootArmed) {
    if (now > stateTime + 500) {
      shootArmed = false;
      pendingAction = kFire;
      mode = kDash;
    } else if (now > stateTime + 100 && currentName(*this) != "shoottell") {
      playAnimationByName("shoottell");
      startAttachedSound(483);
    }
  }
  if (mode != kDash || now <= getActionTime() + 1000) return;
  if (!dashing)
    startDash(now);
  else
    dashStep(now);
  // The last of the two to arrive arms both with one time stamp, which keeps their volleys in
  // step.
  if (!dashing && (!partner || !partner->dashing)) {
    shootArmed = true;
    stateTime = now;
    if (partner) {
      partner->shootArmed = true;
      partner->stateTime = now;
    }
  }
}

int MiniChurch::act(float, float, double now) {
  if (pendingAction != kFire) return 0;
  setActionTime(now);
  aimOffset.Set(0, 1);
  pendingAction = kNoAction;
  playAnimationByName("shoot");
  const b2Vec2 at = getPosition() + aimOffset;
  // A figure on the left fires right, toward the other side.
  const float vx = currentPoint.left ? 15.0f : -15.0f;
  for (int k = 0; k < 5; ++k) {
    // Five shots start 72 degrees apart on a circle of radius 1, and all get the same sideways
    // velocity instead of one pointing outward.
    const float a = static_cast<float>(k) * 72 * kPi / 180;
    auto ownedShot = std::make_unique<sBullet>(world, this, 225, -1, 0, now);
    // Taken before the move into pendingEnemyShots, which leaves ownedShot empty.
    sBullet* shot = ownedShot.get();
    pendingEnemyShots.push_back(std::move(ownedShot));
    shot->setPosition(at + b2Vec2(std::cos(a), std::sin(a)));
    shot->setVelocity(vx, 0);
    shot->faceVelocity();
  }
  stopAttachedSound();
  queueSoundAt(482, at.x, at.y);
  return 0;
}

void MiniChurch::draw(double now, int) {
  if (!visible) return;
  const bool common = updateCommon(now);
  const b2Vec2 at = getPosition() + b2Vec2(0, 1);
  if (drawable) {
    drawable->update(now);
    drawable->draw(at.x, at.y, true, currentPoint.left, secondDraw, 1.0f, false, false, false, 0, 0);
  }
  if (status == 3 && stunDrawable) {
    stunDrawable->update(now);
    stunDrawable->draw(at.x, at.y, true, currentPoint.left, secondDraw, 1.0f, false, false, false, 0, 0);
  }
  setColorShift(0);
  if (common) drawCommon();
}

std::string MiniChurch::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %s %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  currentName(*this).c_str(), angle, mirrored ? 1 : 0, secondDraw ? 1 : 0);
  line += crt::format(" %d %d", syncEvent, syncValue);
  syncEvent = kNoSyncEvent;
  syncValue = 0;
  return line;
}

void MiniChurch::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const bool mirror = field.flag();
  const bool second = field.flag();
  const int event = field.integer();
  field.skip(1);  // the second value: always 0
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  if (!head.animation.empty() && head.animation != currentName(*this)) playAnimationByName(head.animation);
  mirrored = mirror;
  secondDraw = second;
  angle = head.turn;
  onSyncApplied(0, 0);
  // Woken last and on the peer's own clock, so the timers do not depend on the sender's.
  if (event == kSyncWoken) wake(gameClocks.gameClock);
}
