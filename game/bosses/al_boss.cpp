/*
 * Runs a flying boss on top of the bat's body, as a small state machine. think steers it and
 * chooses pendingAction; act carries that action out, sets it back to kChase and returns a code
 * for the caller, 0 when there was nothing to do. Animation track 0 is the clock for the intro and
 * the special: each lasts until the track leaves its animation. draw copies that track back into
 * animationIndex, and the sync methods carry position, facing and animation as text.
 */
#include "game/bosses/al_boss.h"

#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/text_helpers.h"
#include "game/enemies/hit_flash.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
// One random shake step: -50..50 hundredths over three.
float shake() { return static_cast<float>(crt::rand() % 101 - 50) / 300.0f; }
}  // namespace

namespace {
double argument(const std::vector<double>& args, std::size_t i, double otherwise) {
  return i < args.size() ? args[i] : otherwise;
}
}  // namespace

// A bat of the spawner's placement value: the bat's body, motion, contact
// damage and health stay. It is built as a level-0 bat of scale 1 whatever
// else the placement holds.
AlBoss::AlBoss(int, float x, float y, float, float, std::vector<double> args)
    : Bat(physicsWorld, x, y, 4, 4, static_cast<float>(argument(args, 0, 0.1)), 0, 1.0f) {
  kind = 141;
  unitRank = 3;
  facing = 0;
  animationIndex = kIdle;
  bossLevel = ::bossLevel();
  // Each boss level adds a tenth of the base speed: level 5 gives 2 * 1.5 = 3.
  chaseSpeed = 2.0f * (1.0f + 0.1f * static_cast<float>(bossLevel));
  // Only its own theme makes it a full boss; elsewhere it keeps a bat's
  // health, full from the start.
  if (currentLevel.themeNumber == 14) setMaxHp(15000, true);
  lingerTime = 4000;
  actionInterval = 1000;
  drawable = copyFx(365);
  if (drawable) {
    drawable->playAnimationIndex(kIdle, false, 0);
    drawable->scaleX = height;
    drawable->scaleY = width;
    // The blink has track 1 to itself, since track 0 is read back as the boss's state.
    drawable->playAnimationIndex(kBlink, false, 1);
    drawable->offsetX = 0;
    drawable->offsetY = -0.5f;
    drawable->setTimeScale(0.002f, 0);
  }
  // It flies through terrain and the level's other solid parts.
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      setFixtureMask(f, fixtureMask(f) & ~0x11u);
  damageMultipliers[152] = 1.5f;
}

void AlBoss::showState(int state) {
  animationIndex = state;
  if (drawable)
    drawable->playAnimationIndex(state, false, 0);
  else
    markDead(0);
}

bool AlBoss::startIntro() {
  if (introState != kIntroNotStarted) return false;
  introState = kIntroRunning;
  if (drawable) drawable->playAnimationIndex(kIntro, false, 0);
  return true;
}

// Also returns true if the intro was never started, and then marks it done, so a later startIntro
// returns false.
bool AlBoss::introFinished() {
  if (introState == kIntroRunning && drawable && drawable->currentAnimation(0) == kIntro) return false;
  introState = kIntroDone;
  setBodyVelocity(0, 0);
  return true;
}

std::vector<std::int32_t> AlBoss::getDrops(DropBonus) { return ownOrCurrencyDrops(presetDrops); }

void AlBoss::think(float tx, float ty, double now) {
  // No steering or new choice while the special plays. A missing drawable ends it too, so the boss
  // can't stay locked here.
  if (specialRunning) {
    if (!drawable || drawable->currentAnimation(0) != kSpecialState) {
      specialRunning = false;
      pendingAction = kRecover;
    }
    return;
  }
  const b2Vec2 at = getPosition();
  if (animationIndex == kIdle && pendingAction != 11 && now > getActionTime() + 100) {
    facing = tx > at.x ? kPi : 0;
    b2Vec2 v = velocity();
    const float climb = (ty > at.y - 1 ? 1.0f : -1.0f) * chaseSpeed * 0.125f;
    // Within 1000 of a lunge and still moving, it coasts: x speed is kept and only the climb is
    // added. Once nearly stopped it lunges again without climbing; still fast after 1000, it turns
    // towards the target and climbs.
    if (now <= lastLungeTime + 1000 && std::fabs(v.x) > 0.2f) {
      v.y += climb;
      pendingAction = kChase;
    } else if (std::fabs(v.x) <= 1) {
      v.x = (tx >= at.x ? 1.0f : -1.0f) * chaseSpeed;
      lastLungeTime = now;
    } else {
      v.x = (tx > at.x ? 1.0f : -1.0f) * chaseSpeed;
      v.y += climb;
      lastLungeTime = now;
      pendingAction = kChase;
    }
    if (std::fabs(v.y) >= 5) v.y = v.y > 0 ? 5.0f : -5.0f;
    setVelocity(v.x, v.y);
  }
  if (pendingAction == kChase && animationIndex == kIdle && now > getActionTime() + actionDelay()) {
    pendingAction = specialPending ? kSpecial : kLungeToggle;
    specialPending = false;
  }
}

int AlBoss::act(float tx, float, double now) {
  if (animationIndex == kIdle) facing = tx > x() ? kPi : 0;
  // A default wait; the toggle and recover cases replace it, so the special keeps 600.
  if (pendingAction != kChase) setActionTime(now + 600);
  switch (pendingAction) {
    // Alternates by lungeFlag. From false it returns 10 and waits 500; from true it returns 9,
    // sets specialPending and doesn't wait, so think's next choice is the special.
    case kLungeToggle: {
      setBodyVelocity(0, 0);
      pendingAction = kChase;
      const bool wasSet = lungeFlag;
      lungeFlag = !lungeFlag;
      specialPending = wasSet;
      setActionTime(wasSet ? now : now + 500);
      if (lungeFlag && drawable) drawable->playAnimationIndex(kTell, false, 2);
      return lungeFlag ? 10 : 9;
    }
    case kSpecial:
      pendingAction = kChase;
      // From here think watches the animation and asks for kRecover when it ends.
      specialRunning = true;
      setBodyVelocity(0, 0);
      showState(kSpecialState);
      if (drawable) drawable->playAnimationIndex(kTell, false, 2);
      return 59;
    case kRecover:
      pendingAction = kChase;
      setActionTime(specialPending ? now : now + 1500);
      return 11;
    default: return 0;
  }
}

void AlBoss::draw(double now, int) {
  const bool common = updateCommon(now);
  const int current = drawable ? drawable->currentAnimation(0) : 0;
  // Track 0 can move on by itself; without this, animationIndex would stay off kIdle and think
  // would not steer again.
  if (current != animationIndex) showState(current);
  b2Vec2 offset(0, 0);
  if (dead && now > deathTime + 500) {
    offset.Set(shake() + static_cast<float>((now - deathTime) * 30 / 1000), shake());
  } else if (!dead && now < getActionTime() + 200) {
    // The shake fades to nothing 200 after the action time: with the action 500 away the scale is
    // 0.7, at the action time 0.2.
    const auto scale = static_cast<float>(std::fabs(getActionTime() - now + 200) / 1000);
    offset.Set(shake() * scale, shake() * scale);
  }
  if (bossDrawn(*this, now) && drawable) {
    const bool tinted = applyHitFlashTint();
    drawable->update(now);
    const b2Vec2 at = getPosition() + offset;
    drawable->draw(at.x, at.y, true, facing != 0, false, 1.0f, false, false, false, 0, 0);
    if (tinted) resetColorShift();
  }
  if (common) drawCommon();
}

std::string AlBoss::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %d %4.4f", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  drawable ? drawable->currentAnimation(0) : 0, angle);
  line += crt::format(" %d", speedCode);
  // Cleared once written, so a speed change is sent in one line only.
  speedCode = 0;
  return line;
}

void AlBoss::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const int state = head.number();
  const int code = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  // Compared first so that a repeated state doesn't restart its animation.
  if (state != (drawable ? drawable->currentAnimation(0) : 0)) showState(state);
  // Code 0 leaves the time scale as it was.
  if (drawable && code == 1) drawable->setTimeScale(0.003f, 0);
  if (drawable && code == 2) drawable->setTimeScale(0.001f, 0);
  onSyncApplied(0, 0);
}
