/*
 * Runs two plants on the same cycle: think picks a pendingAction from the animation now playing,
 * act carries it out and clears it, and draw shows the result. The turret adds strike sensors, and
 * its large size a lunge whose flags hand over one to the next on phaseTime. The turret's fixtures
 * are cut from skeleton slots and must be rebuilt as the pose moves. Its sync lines carry angle,
 * head offset and flags to a peer, which runs its timers on its own clock.
 */
#include "game/bosses/lotus_plants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/text_helpers.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/slot_shape.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;

// Opacity for a unit whose spawnTime lies ahead: 1000 ms before it the result is 1 - 1000 / 1250 =
// 0.2, at 1250 ms or more it is 0, and from spawnTime on it is 1.
float fadeIn(const sUnit& u, double now) {
  return u.spawnTime > now ? static_cast<float>(std::clamp(1 - (u.spawnTime - now) / 1250, 0.0, 1.0)) : 1.0f;
}

void removeKind(sUnit& u, std::int32_t kind) {
  if (!u.body) return;
  for (b2Fixture* f = u.body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == kind) destroyFixture(u.body, f);
    f = next;
  }
}

// Adds the slot's polygon as a fixture of the kind; false without one.
bool addSlotFixture(sUnit& u, const char* slot, std::int32_t kind, bool sensor, std::uint32_t mask) {
  b2FixtureDef def;
  def.isSensor = sensor;
  def.density = 1;
  def.friction = 0.2f;
  std::vector<b2Vec2> points;
  return addSlotShape(u.body, u.drawable.get(), slot, false, false, 0, def, kind, 0x1, mask, 0, points) !=
         nullptr;
}

// A seed of 100 gives (100 + 800) * 2.5 = 2250 ms; seeds from 0 up stay between 2000 and 2997.5,
// so plants with different seeds drift apart.
double plantDelay(const sUnit& u) { return (u.dropSeed % 400 + 800) * 2.5; }
}  // namespace

LotusSpawn::LotusSpawn(int, float x, float y, float w, float h, std::vector<double> spawnArgs)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 20, x, y, w, h, std::move(spawnArgs), 0) {
  value = args.size() > 1 ? static_cast<float>(args[1]) : 0.0f;
  setMaxHp(2000, false);
  attackPower = 1000;
  spawnTime = gameClocks.gameClock + 1000;
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    const b2Vec2 corners[] = {{w / 4, h / 6},   {w / 6, h / 4},   {-w / 6, h / 4}, {-w / 4, h / 6},
                              {-w / 4, -h / 6}, {-w / 6, -h / 4}, {w / 6, -h / 4}, {w / 4, -h / 6}};
    b2PolygonShape shape;
    shape.Set(corners, 8);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1;
    addFixture(body, def, 9, 0x1, 0x81A);
    body->SetGravityScale(0);
    body->SetAwake(true);
  }
  // A base delay of 2000 ms becomes 6000 for value 0 and doubles again to 12000 outside the boss
  // fight stage.
  actionInterval =
      plantDelay(*this) * (value == 0 ? 3 : 1) * (currentLevel.levelStage != kLevelStageBossFight ? 2 : 1);
  damageMultipliers[152] = std::min(0.125f * static_cast<float>(bossDifficulty()) + 0.5f, 1.0f) * 30;
  drawable = copyFx(292);
}

void LotusSpawn::setup() {
  playAnimation(2);
  animationIndex = 2;
  if (drawable) {
    drawable->scaleX = 1.3f * width;
    drawable->scaleY = 1.3f * height;
  }
}

void LotusSpawn::think(float tx, float ty, double now) {
  const int anim = currentAnimationIndex();
  if (anim == 1 && now > getActionTime() + actionDelay()) {
    const bool near = (b2Vec2(tx, ty) - getPosition()).Length() <= 15;
    // Without the hook, or while its count is 0, distance does not matter; after that the target
    // has to be within 15 units.
    const int zone = finalZoneCount ? finalZoneCount() : 0;
    if (near || zone == 0) pendingAction = kOpen;
  }
  // The open flag makes the opened state report once, however many frames animation 11 lasts; act
  // then restarts the delay.
  if (anim == 11 && open) {
    open = false;
    pendingAction = kOpened;
  }
}

int LotusSpawn::act(float, float, double now) {
  switch (pendingAction) {
    case kOpen:
      playAnimation(10);
      open = true;
      break;
    case kOpened: setActionTime(now); break;
    default: break;
  }
  pendingAction = kNoAction;
  return 0;
}

void LotusSpawn::draw(double now, int) {
  const bool common = updateCommon(now);
  replayChangedIndex(*this);
  if (drawable && visible) {
    drawable->update(now);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, false, false, fadeIn(*this, now), false, false, false, 0, 0);
  }
  if (common) drawCommon();
}

LotusLash::LotusLash(float x, float y, float a)
    : LotusLashUnit({147, 2000, 293, 4, 5, "lashBox", 2}, x, y, a) {}

// Animations 1 and 4 are the ones that hit and show. In any other the rebuild still runs, with
// false, so that the last hit box is removed and does not outlast the lash.
void LotusLash::draw(double now, int) {
  const int anim = currentAnimationIndex();
  const bool lashing = anim == 1 || anim == 4;
  rebuildHitBox(lashing && active && !dead);
  if (!lashing || !drawable) return;
  drawAtBody(now);
}

// Rooted: its body is kinematic, so that the floor or wall its head reaches
// into (it stands at its entry's foot) cannot push it off that point, nor can
// a player; it still meets players and their shots.
LotusTurret::LotusTurret(int, float x, float y, float w, float h, std::vector<double> spawnArgs)
    : PlacedUnit(physicsWorld, b2_kinematicBody, 18, x, y, w, h, std::move(spawnArgs), 0) {
  value = std::max(0, static_cast<int>(tier()));
  setMaxHp(value < 2 ? 3000 + 2000 * value : 8000 + 2000 * value, false);
  attackPower = value >= 2 ? 2000 : 1000;
  actionInterval = plantDelay(*this);
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
  }
  drawable = copyFx(value == 0 ? 288 : value == 1 ? 289 : 290);
  if (value >= 2)
    for (int i = 0; i < 20; ++i) {
      // Twenty lashes 18 degrees apart, from -36 to 306, close a full circle.
      const float a = -36.0f + 18.0f * static_cast<float>(i);
      lashes.push_back(
          std::make_unique<LotusLash>(x + 2 * std::cos(a * kPi / 180), y + 2 * std::sin(a * kPi / 180), a));
    }
}

LotusTurret::~LotusTurret() = default;

void LotusTurret::shareNetId() {
  for (auto& l : lashes) l->parentId = netId;
}

void LotusTurret::setup() {
  show(1);
  if (drawable) {
    const float f = value >= 2 ? 0.45f : 0.55f;
    drawable->scaleX = f * width;
    drawable->scaleY = f * height;
    if (value >= 2) {
      for (int b = 9; b <= 20; ++b) drawable->pinBone(("bone" + std::to_string(b)).c_str(), 0, 0);
      drawable->pinBone("chomp", 0, 0);
    }
  }
  // Shrunk only after the drawable took its scale from the full size: 6 becomes 4. A second call
  // would shrink it again.
  width /= 1.5f;
  height /= 1.5f;
  shareNetId();
}

void LotusTurret::show(int index) {
  animationIndex = index;
  if (drawable)
    drawable->playAnimationIndex(index, false, 0);
  else
    markDead(0);
}

void LotusTurret::buildStrikeSensors() {
  removeKind(*this, 15);
  bool any = addSlotFixture(*this, "Lash Attack", 15, true, 2);
  // The call stands before the or, so the second slot is added even when the first succeeded.
  any = addSlotFixture(*this, "Lash Attack2", 15, true, 2) || any;
  strikeSensors = any;
}

void LotusTurret::removeStrikeSensors() {
  removeKind(*this, 15);
  strikeSensors = false;
}

void LotusTurret::turnToward(float tx, float ty, double now) {
  float rate = static_cast<float>(90 * speedFactor);
  if (value > 0) rate *= 1.5f;
  if (value > 1) rate *= 1.5f;
  // Turning pauses while the target is hidden; the 50 ms cap keeps that pause from becoming one
  // large swing, at most 4.5 degrees at 90 degrees a second.
  const double dt = std::min(50.0, now - lastTurn);
  lastTurn = now;
  const b2Vec2 at = getPosition();
  const float distance = (b2Vec2(tx, ty) - at).Length();
  if (distance <= 0) return;
  // The sine is taken from at.y - ty, so a target 10 to the right and 10 toward smaller y is at
  // 45. Arcsine covers only the right half; a target on the left is mirrored, 45 becoming 135.
  float wanted = std::asin(std::clamp((at.y - ty) / distance, -1.0f, 1.0f)) * 180 / kPi;
  if (tx < at.x) wanted = 180 - wanted;
  if (wanted < 0) wanted += 360;
  // The difference in [-180, 180): a target exactly behind turns it the negative way.
  float diff = std::fmod(wanted - angle + 180.0f, 360.0f);
  // fmod keeps the sign of its input. With wanted 0 and angle 190 it yields -10, which becomes 350
  // and then 170, so the turret turns upward through 360.
  if (diff < 0) diff += 360;
  diff -= 180;
  const float stepMax = static_cast<float>(rate * dt / 1000);
  if (std::fabs(diff) <= stepMax) {
    angle = wanted;
    aimed = true;
  } else {
    angle += diff > 0 ? stepMax : -stepMax;
    if (angle < 0) angle += 360;
    if (angle >= 360) angle -= 360;
    aimed = false;
  }
}

void LotusTurret::think(float tx, float ty, double now) {
  // The first call has no earlier time to measure from, so lunge and retraction move by nothing.
  const double step = lastStep == 0 ? 0 : now - lastStep;
  lastStep = now;
  target.Set(tx, ty);
  // Live sensors are cut again on each call so that they follow the pose, until 500 ms after the
  // action time.
  if (strikeSensors) {
    removeStrikeSensors();
    if (now <= getActionTime() + 500) buildStrikeSensors();
  }
  const int anim = currentAnimationIndex();
  const b2Vec2 at = getPosition();
  if (anim == 1 && rayClear(at.x, at.y, tx, ty)) turnToward(tx, ty, now);
  if (anim == 1 && pendingAction == kNoAction && now > getActionTime() + actionDelay() && aimed &&
      (b2Vec2(tx, ty) - at).Length() <= 10 && canSee(tx, ty))
    pendingAction = kStrike;
  // armed lets animation 11 start its strike once. The action time restarts here, so the sensor
  // window and the next delay count from this moment, not from the start of animation 10.
  if (anim == 11 && armed) {
    armed = false;
    setActionTime(now);
    if (value >= 2)
      lunge = true;
    else
      buildStrikeSensors();
  }
  if (value < 2) return;
  if (anim == 11 && lunge) {
    const float d = (b2Vec2(tx, ty) - (at + headOffset)).Length();
    // At least 30 units a second, faster for a distant target: 25 units away gives 5 * 30 = 150 a
    // second, or 2.4 units in 16 ms. The direction stays as act fixed it.
    headOffset += static_cast<float>(std::max(1.0f, d / 5) * 30 * step / 1000) * lungeDirection;
    if (headOffset.Length() >= 10) {
      headOffset = 10 * unitVector(headOffset);
      lunge = false;
      lashWait = true;
      phaseTime = now;
    }
  }
  // The head rests 125 ms at full reach, then the lashes play; 1000 ms later it starts back at 20
  // units a second, which takes half a second for 10 units.
  if (lashWait && now >= phaseTime + 125) {
    lashWait = false;
    for (auto& l : lashes)
      if (l->drawable) l->drawable->playAnimationIndex(1, false, 0);
    syncEvent = kSyncLashes;
    retractWait = true;
    phaseTime = now;
  }
  if (retractWait && now >= phaseTime + 1000) {
    retractWait = false;
    show(12);
    retracting = true;
  }
  if (retracting) {
    const float left = headOffset.Length() - static_cast<float>(20 * step / 1000);
    if (left <= 0) {
      headOffset.SetZero();
      retracting = false;
      show(1);
    } else {
      headOffset = left * unitVector(headOffset);
    }
  }
}

int LotusTurret::act(float tx, float ty, double now) {
  if (pendingAction == kStrike) {
    show(10);
    setActionTime(now);
    armed = true;
    if (value >= 2) {
      lungeDirection = unitVector(b2Vec2(tx, ty) - getPosition());
      headOffset.SetZero();
    }
  }
  pendingAction = kNoAction;
  return 0;
}

void LotusTurret::rebuildBody() {
  // The outline follows the pose, so the solid fixtures are cut afresh for each draw. An inactive
  // or dead turret stops after the removal and is left without them.
  removeKind(*this, 1);
  if (!active || dead) return;
  if (value < 2) {
    addSlotFixture(*this, "body", 1, false, 2074);
    return;
  }
  for (const char* slot : {"body", "petalTopA", "petalTopB", "petalBotA", "petalBotB"})
    addSlotFixture(*this, slot, 1, false, 2074);
}

void LotusTurret::draw(double now, int) {
  if (!bossDrawn(*this, now)) return;
  const bool common = updateCommon(now);
  animationIndex = currentAnimationIndex();
  if (drawable) {
    drawable->setRootRotation(angle - 145);
    drawable->setBoneRotation("root", angle - 145);
    drawable->setBoneRotation("bone", 0);
  }
  rebuildBody();
  const b2Vec2 at = getPosition();
  const b2Vec2 head = at + headOffset;
  for (auto& l : lashes) {
    l->setPositionXY(head.x + l->direction.x, head.y + l->direction.y);
    l->draw(now, 1);
  }
  if (drawable && value >= 2) {
    const auto jitter = [](int scale) {
      return static_cast<float>(crt::rand() % 101 - 50) / static_cast<float>(scale);
    };
    drawable->pinBone("chomp", (headOffset.x + jitter(2000)) * 128, (headOffset.y + jitter(2000)) * 128);
    for (int b = 9; b <= 17; ++b) {
      // The neck is spread along the offset, bone9 at a tenth and bone17 at nine tenths. With an
      // offset of 10, bone13 goes to 5 * 128 = 640, give or take 6.4 of jitter.
      const float part = 0.1f * static_cast<float>(b - 8);
      drawable->pinBone(("bone" + std::to_string(b)).c_str(), (part * headOffset.x + jitter(1000)) * 128,
                        (part * headOffset.y + jitter(1000)) * 128);
    }
    for (int b = 18; b <= 20; ++b) drawable->pinBone(("bone" + std::to_string(b)).c_str(), 0, 0);
  }
  b2Vec2 shake(0, 0);
  if (dead && now > deathTime + 500)
    shake.Set(static_cast<float>(crt::rand() % 101 - 50) / 300,
              static_cast<float>(crt::rand() % 101 - 50) / 300);
  if (drawable) {
    drawable->update(now);
    drawable->draw(at.x + shake.x, at.y + shake.y, true, false, value < 2, fadeIn(*this, now), false, false,
                   false, 0, 0);
  }
  if (common) drawCommon();
}

std::string LotusTurret::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line = crt::format("pse %d %4.4f %4.4f %s %d %4.4f %d %d %4.4f %4.4f %d %d %d", unitNumber, p.x,
                                 p.y, facing == kPi ? "1" : "0", currentAnimationIndex(), angle,
                                 facingFlag ? 1 : 0, syncFlagB ? 1 : 0, headOffset.x, headOffset.y,
                                 lashWait || retractWait ? 1 : 0, lunge ? 1 : 0, retracting ? 1 : 0);
  line += crt::format(" %d", syncEvent);
  // Cleared once written, so one line alone carries the event.
  syncEvent = kNoSyncEvent;
  return line;
}

void LotusTurret::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const int anim = head.number();
  const int flag = field.integer();
  const int second = field.integer();
  const auto ox = field.real();
  const auto oy = field.real();
  const int running = field.integer();
  const int lunging = field.integer();
  const int back = field.integer();
  const int event = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  if (anim != currentAnimationIndex()) show(anim);
  angle = head.turn;
  facingFlag = flag != 0;
  syncFlagB = second != 0;
  headOffset.Set(ox, oy);
  retractWait = running != 0;
  lunge = lunging != 0;
  retracting = back != 0;
  // The peer now knows the turret: its lashes take its net id.
  shareNetId();
  if (event == kSyncLashes) {
    show(12);
    lunge = false;
    // The phase start is not in the line, so the peer counts from its own clock.
    phaseTime = gameClocks.gameClock;
    for (auto& l : lashes)
      if (l->drawable) l->drawable->playAnimationIndex(1, false, 0);
  }
  onSyncApplied(0, 0);
}

void LotusTurret::onSyncApplied(int, int) {
  syncPending = 0;
  // After a sync, reaching animation 11 starts the sensors and their clock; a later sync cuts them
  // again for the new pose only within 150 ms of that.
  if (currentAnimationIndex() == 11 && !strikeSensors) {
    buildStrikeSensors();
    setActionTime(gameClocks.gameClock);
  } else if (strikeSensors) {
    removeStrikeSensors();
    if (gameClocks.gameClock <= getActionTime() + 150) buildStrikeSensors();
  }
}
