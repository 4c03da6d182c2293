/*
 * Runs the machine's attack on the game clock, split between two calls a frame: think only leaves
 * a number in actionRequest, and act carries it out. Request 1 starts the tell, request 2 launches
 * the shot more than 500 ms later. After the launch only currentShotId ties the machine to its
 * tornado, so ending it means finding that number in the shot lists.
 */
#include "game/enemies/tornado_machine.h"

#include <cmath>

#include "game/core/sound_system.h"
#include "game/enemies/hazard_emitter.h"
#include "game/enemies/tornado_shot.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

namespace {
constexpr int kTellSound = 457, kLaunchSound = 239;
}  // namespace

TornadoMachine::TornadoMachine(float x, float y, float w, float h, float placementValue, std::uint32_t flags,
                               std::int16_t level, double phase)
    : EnemyUnit(b2_dynamicBody, 97, x, y, w, h, {placementValue, double(flags), double(level), phase}, level),
      horizontal(flags & 0x4000),
      phaseOffset(phase) {
  motionFlags = static_cast<std::int32_t>(flags);
  facing = 0;
  angle = 0;
  attackPower = 1000;
  // Level 0 gives 8000, level 1 gives 13000, and level 2 gives 10000 + 8000 + 15000 = 33000.
  setMaxHp(5000 * level + 8000 + (level >= 2 ? 15000 : 0), false);
  clearFixtures();
  if (body) {
    b2PolygonShape box;
    box.SetAsBox(width / 2, height / 2, b2Vec2(0, height / 2), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.friction = 0.2f;
    def.density = 1;
    addFixture(body, def, 1, 0x1, 0xC08);
    addFixture(body, def, 1, 0x1, 0xC02);
    body->SetGravityScale(0);
  }
  gravitySetting = -1;
  actionInterval = level == 0 ? 3000 : 2000;
  drawable = copyFx(169);
  fxRegistry.load(216);
}

void TornadoMachine::setup() { playAnimationByName("idle"); }

void TornadoMachine::think(float, float, double now) {
  const double beat = actionDelay();
  // The request is repeated through the first 15% of the beat, so a frame need not hit the exact
  // moment. With a beat of 2000 and a phase of 500 that is clock 1500 to 1800; act drops the
  // repeats. The window, 300 or 450 ms long, is over before the launch falls due.
  if (HazardEmitter::warpGateOpen(now) && beat > 0 && std::fmod(phaseOffset + now, beat) < 0.15 * beat) {
    actionRequest = 1;
  } else if (attackPending && now > tellStart + 500) {
    actionRequest = 2;
    attackPending = false;
  }
  if (!attackPending && now > tellStart + 2000 && animationName() == "attack") playAnimationByName("idle");
}

int TornadoMachine::act(float, float, double now) {
  const b2Vec2 at = getPosition();
  if (actionRequest == 1) {
    actionRequest = 0;
    // A beat while the last attack still shows is let go.
    if (animationNameContains("attack")) return 0;
    playAnimationByName("attacktell");
    attackPending = true;
    tellStart = now;
    queueSoundAt(kTellSound, at.x, at.y);
  } else if (actionRequest == 2) {
    playAnimationByName("attackintro");
    // From here tellStart holds the launch time, and think counts the 2000 ms back to idle from
    // it.
    tellStart = now;
    actionRequest = 0;
    setActionTime(now);
    aimOffset.Set(0, 1.25f);
    auto shot = std::make_unique<TornadoShot>(this, horizontal, now, -1, 0);
    shot->hold(300, true);
    if (horizontal) shot->aim(1, 0);
    currentShotId = shot->unitNumber;
    pendingEnemyShots.push_back(std::move(shot));
    queueSoundAt(kLaunchSound, at.x, at.y);
  }
  return 0;
}

void TornadoMachine::releaseShot() {
  for (auto* list : {&enemyShots, &pendingEnemyShots})
    for (sBullet* b : *list)
      if (b && b->unitNumber == currentShotId) {
        // The old lifetime must be subtracted before it is zeroed; a second call then changes
        // nothing.
        b->expiryTime -= b->lifetime;
        b->lifetime = 0;
      }
}

void TornadoMachine::stopSound() {
  stopAttachedSound();
  releaseShot();
}

bool TornadoMachine::freeze() {
  releaseShot();
  return sUnit::freeze();
}

void TornadoMachine::draw(double clock, int) {
  drawPattern(clock, {0, 0}, kindWord == 1 ? 3 : 0, facing != 0);
}
