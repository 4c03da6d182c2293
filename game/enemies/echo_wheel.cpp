/*
 * A wheel flies diagonally at a fixed speed, with its heading held in flipX and flipY. The first
 * think on an active wheel picks the heading from the level and sets actionRequest, without which
 * act does nothing, so think has to run before act. Bounces toggle the flips, and the next act
 * turns them back into velocity. Event 158 suspends movement for a while. writeSync sends the
 * activation and state once, and readSync replays them on a remote copy.
 */
#include "game/enemies/echo_wheel.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/enemies/tall_bro.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "platform/win32/crt.h"

namespace {
// kActive is a value of actionRequest, while the other two are animation indices.
constexpr int kActive = 13, kMovingUp = 11, kMovingDown = 12;
constexpr std::uint32_t kFloorBit = 0x400;
using MathUtil::kPi;

// Changes one mask bit and keeps the others: the outline's 0xc12 becomes 0x812 when the bit is
// cleared. The side and top sensors, kinds 10, 11 and 9, are left alone.
void setFloorBit(sUnit& u, bool on) {
  if (!u.body) return;
  for (b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) {
    const int k = fixtureKind(f);
    if (k != 1 && k != 3) continue;
    setFixtureMask(f, on ? fixtureMask(f) | kFloorBit : fixtureMask(f) & ~kFloorBit);
  }
}
}  // namespace

EchoWheel::EchoWheel(float x, float y, float w, float h, float placement, std::int16_t level)
    : Rolly(x, y, w, h, placement, 0x8400, 0) {
  kindWord = level;
  // Replaces the arguments given to the base constructor, which received 0 where this list carries
  // the level.
  args = {placement, double(0x8400), double(level)};
  setMaxHp(static_cast<std::int64_t>(100000000 * walkerHealthFactor()), true);
  angle = 0;
  actionInterval = 3000;
  invulnerable = true;
  kind = 170;
  gravitySetting = -1;
  speed = 10;
  activationPending = true;
  // Grows with the difficulty step and is capped at 2: step 0 gives 1.0, step 1 gives 1.25, and
  // step 4 or more gives 2.0.
  damageMultipliers[158] = static_cast<float>(2 * std::min(1.0, 0.125 * walkerDifficultyStep() + 0.5));
  damageMultipliers[150] = 0.5f;
  damageMultipliers[169] = 0.4f;
  // The fixtures below replace whatever the base class built, so this has to come before the first
  // addFixture.
  clearFixtures();
  if (body) {
    const float k = w < 2 ? 1.5f : 2.6f;
    const auto box = [&](int tag, float x0, float y0, float x1, float y1) {
      b2PolygonShape shape;
      const b2Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      shape.Set(corners, 4);
      b2FixtureDef def;
      def.shape = &shape;
      def.isSensor = true;
      addFixture(body, def, tag, 0x1, 0x810, -6);
    };
    // The body's origin is at the bottom of the wheel, not its centre. For a 2 by 2 wheel k is
    // 2.6, so the side sensors span y 0.26 to 1.28 and x 0.69 to 0.87 on either side, straddling
    // the outline's edge at 0.77.
    const float low = h / k - h / (1.5f * k), high = h / k + h / (1.5f * k);
    box(10, -w / (k - 0.3f), low, -w / (k + 0.3f), high);
    box(11, w / (k + 0.3f), low, w / (k - 0.3f), high);
    box(9, -w / (1.5f * k), 2 * h / (k + 0.3f), w / (1.5f * k), 2 * h / (k - 0.3f));
    box(3, -w / 3.9f, -0.3f, w / 3.9f, 0.3f);
    const float kb = 2.6f;
    // Eight corners is Box2D's default limit for one polygon, so the outline cannot take another
    // point without a second fixture.
    const b2Vec2 outline[8] = {{-w / kb, h / kb + h / (1.5f * kb)},
                               {-w / kb, h / kb - h / (1.5f * kb)},
                               {-w / (1.5f * kb), 0},
                               {w / (1.5f * kb), 0},
                               {w / kb, h / kb - h / (1.5f * kb)},
                               {w / kb, h / kb + h / (1.5f * kb)},
                               {w / (1.5f * kb), 2 * h / kb},
                               {-w / (1.5f * kb), 2 * h / kb}};
    b2PolygonShape shape;
    shape.Set(outline, 8);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1.0f;
    addFixture(body, def, 1, 0x1, 0xc12, -6);
    body->SetGravityScale(0);
  }
  drawable = copyFx(51);
  fxRegistry.load(267);
  startAttachedSound(419);
}

void EchoWheel::setup() {
  if (drawable) {
    drawable->offsetX = -0.25f;
    drawable->offsetY = 0.25f;
    drawable->scaleX = drawable->scaleY = 2;
  }
  spawnTime = gameClocks.gameClock;
}

// Level 0 sets off right and down, level 1 left and down, and higher levels right and up.
// Activation happens once, and syncActivated keeps its direction for the next state line: 2 for
// up, 1 for down.
void EchoWheel::think(float, float, double) {
  if (!active || dead) {
    setVelocity(0, 0);
    return;
  }
  if (activationPending) {
    activationPending = false;
    actionRequest = kActive;
    invulnerable = true;
    flipX = kindWord == 1;
    flipY = kindWord > 1;
    if (body) body->SetGravityScale(0);
    animState = flipY ? kMovingUp : kMovingDown;
    if (drawable) drawable->playAnimationIndex(animState, false, 0);
    facing = flipX ? 0 : kPi;
    setFloorBit(*this, false);
    syncActivated = flipY ? 2 : 1;
  }
  moveAttachedSound();
}

// Velocity is written anew on each active call, so the flips decide the heading and any speed set
// elsewhere lasts until the next call. When a stop runs out, this call still holds the wheel at
// zero and the following one moves it.
int EchoWheel::act(float, float, double clock) {
  if (!active || dead || actionRequest != kActive) return 0;
  syncState = 2;
  if (!stunned) {
    setVelocity((flipX ? -1.0f : 1.0f) * speed, (flipY ? 1.0f : -1.0f) * speed);
  } else {
    setVelocity(0, 0);
    if (clock > stunStart + 4000) stunned = false;
  }
  return 0;
}

void EchoWheel::onEvent(int id) {
  if (id != 158) return;
  stunned = true;
  // A repeated event restarts the wait from the current time. act compares this with its clock
  // argument, so both must run on the same timeline.
  stunStart = gameClocks.gameClock;
}

// The flip is toggled, not derived from the side, so one contact should lead to one call: a second
// call would turn the wheel back toward the wall.
void EchoWheel::bounceRandom(int side) {
  if (side == 0 || side == 1)
    flipX = !flipX;
  else
    flipY = !flipY;
  // Each component is 10.0 to 20.0 in steps of 0.1; a remainder of 55 gives 15.5. Status 1 halves
  // it, so neither is ever zero and the sign of vy picks the animation.
  float vx = (flipX ? -1.0f : 1.0f) * (static_cast<float>(crt::rand() % 101) / 10 + 10);
  float vy = (flipY ? 1.0f : -1.0f) * (static_cast<float>(crt::rand() % 101) / 10 + 10);
  if (status == 1) vx /= 2, vy /= 2;
  if (body) {
    body->SetAwake(true);
    body->SetLinearVelocity(b2Vec2(vx, vy));
  }
  if (drawable) drawable->playAnimationIndex(vy > 0 ? kMovingUp : kMovingDown, false, 0);
  const b2Vec2 at = getPosition();
  queueSoundAt(418, at.x, at.y);
}

void EchoWheel::draw(double clock, int) {
  if (!active || dead) return;
  const bool common = updateCommon(clock);
  const b2Vec2 v = body ? body->GetLinearVelocity() : b2Vec2(0, 0);
  // A remote copy takes its facing from the state line. Otherwise zero velocity keeps the last
  // facing, as during a stop.
  if (!remote) {
    if (v.x < 0) facing = 0;
    if (v.x > 0) facing = kPi;
  }
  b2Vec2 shake(0, 0);
  // The jitter reaches about 0.17 units each way and moves the picture, not the body.
  if (stunned)
    shake.Set(static_cast<float>(crt::rand() % 101 - 50) / 300,
              static_cast<float>(crt::rand() % 101 - 50) / 300);
  if (drawable) {
    setColorShift(1);
    drawable->update(clock);
    const b2Vec2 at = getPosition() + shake;
    drawable->draw(at.x, at.y, true, flipX, !flipY, fadeAlpha(clock), false, false, false, 0, 0);
    setColorShift(0);
  }
  if (common) drawCommon();
}

std::string EchoWheel::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %d %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  drawable ? drawable->currentAnimation(0) : 0, angle, 0, 0);
  line += crt::format(" %d %d", syncActivated, syncState);
  // Clearing after writing makes each event travel in one line, so a line that is built must also
  // be sent.
  syncActivated = syncState = 0;
  return line;
}

// The cursor must already be past the word pse and the unit number.
void EchoWheel::readSync(char** cursor) {
  LineFields field(cursor);
  remote = true;
  const SyncHead head = readSyncHead(field);
  facing = head.right ? kPi : 0;
  const int animation = head.number();
  if (drawable && animation != drawable->currentAnimation(0))
    drawable->playAnimationIndex(animation, false, 0);
  angle = head.turn;
  // These two skips match the constant zeros that writeSync puts after the angle.
  field.skip(1);
  field.skip(1);
  const int activated = field.integer();
  const int state = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  // Activation is applied before the state, so a line carrying both, such as 2 2, ends with the
  // copy open to hits.
  if (activated) {
    invulnerable = true;
    if (drawable) drawable->playAnimationIndex(activated == 2 ? kMovingUp : kMovingDown, false, 0);
    setFloorBit(*this, false);
  }
  if (state == 1) {
    actionRequest = 0;
    if (drawable) drawable->update(gameClocks.gameClock);
    setFloorBit(*this, true);
    setVelocity(0, 0);
    if (status < 11 || status > 14) {
      // Read before setStatus, which replaces the status being tested.
      const bool wasFour = status == 4;
      setStatus(3, 2000);
      if (wasFour && unitRank != 1 && drawable) drawable->playAnimationIndex(1, false, 0);
    }
  } else if (state == 2) {
    invulnerable = false;
  }
  onSyncApplied(0, 0);
}
