/*
 * Runs a boss that clings to the walls of one 30 by 24 cell and walks, jumps, attacks or crosses
 * to another wall. The animation index serves as its state: think reads the playing animation to
 * move the boss and queue an action, act starts the animation for that action, and flags such as
 * jumpPending and crossingArmed make think wait for a later animation before it launches. draw
 * follows animations that have moved on by themselves and rebuilds the hit shapes from the current
 * pose.
 */
#include "game/bosses/spider_boss.h"

#include <algorithm>
#include <cmath>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/slot_shape.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
}  // namespace

SpiderBoss::SpiderBoss(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 152, x, y, w, h, std::move(args), 0) {
  // The parameter was moved into the base class, so the member has to be read here.
  placementValue = this->args.empty() ? 0.0f : static_cast<float>(this->args[0]);
  unitRank = 3;
  attackPower = 1000;
  lingerTime = 4000;
  const int s = bossLevel(), d = bossDifficulty();
  setMaxHp(bossHealthAmount(15000, s), true);
  actionInterval = 2000 / (s * 0.15 + 1);
  // floor keeps negative positions in the right cell: x = 70 gives column 2 and x = -10 gives -1,
  // where a plain cast would give 0.
  cellColumn = static_cast<int>(std::floor(x / 30));
  cellRow = static_cast<int>(std::floor(y / 24));
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  // Difficulty 0 gives 0.5 * 2.5 = 1.25; from difficulty 4 on the cap holds it at 2.5.
  damageMultipliers[151] = std::min(0.125f * static_cast<float>(d) + 0.5f, 1.0f) * 2.5f;
  damageMultipliers[150] = 0.25f;
  drawable = copyFx(322);
}

void SpiderBoss::setup() {
  show(1);
  if (drawable) {
    drawable->scaleX = width / 5;
    drawable->scaleY = height / 5;
    drawable->setTimeScale(0.001f, 0);
  }
}

// Without a drawable there is no animation to act as state, so the boss is marked dead; setup
// calls this first and so catches a failed copy.
void SpiderBoss::show(int index) {
  animationIndex = index;
  if (drawable)
    drawable->playAnimationIndex(index, false, 0);
  else
    markDead(0);
}

std::vector<std::int32_t> SpiderBoss::getDrops(DropBonus) { return {kBossCurrencyPickup}; }

bool SpiderBoss::crossing() const { return animationIndex == 10 || animationIndex == 11; }

b2Vec2 SpiderBoss::headPoint() {
  const b2Vec2 at = getPosition();
  if (!drawable) return at;
  const spineDraw::Vec2 p = drawable->getBonePosition("Head", facingFlag, false);
  return at + b2Vec2(p.x, p.y);
}

void SpiderBoss::think(float, float, double now) {
  const double dt = lastThink == 0 ? 0 : now - lastThink;
  lastThink = now;
  const int anim = currentAnimationIndex();
  const float left = static_cast<float>(cellColumn) * 30, bottom = static_cast<float>(cellRow) * 24;
  b2Vec2 at = getPosition();
  // Leaving the cell puts the boss back at its centre; only the lower edge has some slack, 5
  // units.
  if (at.x < left || at.x > left + 30 || at.y < bottom - 5 || at.y > bottom + 24) {
    setPositionXY(left + 15, bottom + 12);
    at = getPosition();
  }
  if (anim != 10 && anim != 11 && body) {
    // The frame time is held between 10 and 50 ms, so the first call, with dt 0, counts as 10. At
    // 16 ms the pull is 8, or 32 during a jump.
    const float amount = static_cast<float>((anim == 3 || anim == 4 ? 2000.0 : 500.0) *
                                            std::min(50.0, std::max(dt, 10.0)) / 1000);
    // The tables indexed by wall & 3 share one order: left, right, up, down.
    const b2Vec2 pull[4] = {{-amount, 0}, {amount, 0}, {0, amount}, {0, -amount}};
    body->ApplyForceToCenter(pull[wall & 3], true);
  }
  // act sets jumpPending while animation 6 plays, and the launch waits for animation 3. Clearing
  // the flag makes it happen once.
  if (anim == 3 && jumpPending) {
    const auto p = static_cast<float>(crt::rand() % 7 + 20);
    const float h = (static_cast<float>(crt::rand() % 100) / 10 + 5) * static_cast<float>(speedFactor) *
                    static_cast<float>(direction);
    const b2Vec2 away[4] = {{p, h}, {-p, h}, {h, -p}, {h, p}};
    setVelocity(away[wall & 3]);
    jumpPending = false;
  }
  // Read after the launch: the resting speed of 0 from before it would count as falling back at
  // once.
  const b2Vec2 v = velocity();
  if (anim == 3 && !jumpPending) {
    const bool back = (wall == kFloor && v.y <= 0) || (wall == kCeiling && v.y >= 0) ||
                      (wall == kLeft && v.x <= 0) || (wall == kRight && v.x >= 0);
    if (back) {
      show(4);
      if (placementValue > 0) pendingAction = kStrike;
    }
  } else if (anim == 4) {
    if (grounded) {
      if (drawable) drawable->setTimeScale(0.001f, 0);
      show(5);
      setBodyVelocity(0, 0);
    } else if (drawable) {
      drawable->setTimeScale(0.0025f, 0);
    }
  }
  if (anim == 11) {
    if (crossingArmed) {
      crossingArmed = false;
      const b2Vec2 targets[4] = {{left + 1, bottom + 12},
                                 {left + 29, bottom + 12},
                                 {left + 15, bottom + 21},
                                 {left + 15, bottom + 1}};
      // Aimed from the head, not the body's origin, at a point near the middle of the next wall.
      const b2Vec2 u = unitVector(targets[nextWall & 3] - headPoint());
      crossingVelocity = static_cast<float>(20 * speedFactor) * u;
      setVelocity(crossingVelocity);
      setPositionXY(at.x + 3 * u.x, at.y + 3 * u.y);
      // acos covers only 0 to 180, so downward flight is mirrored: u = (0, -1) gives 90, then 270,
      // and an angle of 360. The clamp keeps a rounding error from producing NaN.
      float degrees = std::acos(std::clamp(u.x, -1.0f, 1.0f)) * 180 / kPi;
      if (u.y < 0) degrees = 360 - degrees;
      angle = degrees + 90;
      crossingStart = now;
    } else if (now > crossingStart + 300) {
      if (grounded) {
        show(12);
        setBodyVelocity(0, 0);
        wall = nextWall;
        const float byWall[4] = {90, 270, 180, 0};
        angle = byWall[wall & 3];
      } else {
        setVelocity(crossingVelocity);
      }
    }
  }
  // act raises attackDone when the attack starts, so the strike is queued once animation 1 is
  // playing again.
  if (attackDone && anim == 1) {
    attackDone = false;
    pendingAction = kStrike;
  }
  if ((anim == 1 || (anim == 2 && grounded)) && pendingAction == kNoAction &&
      now > getActionTime() + actionDelay()) {
    // This needs four action codes in a row from kWalk. Off the floor the boss only attacks or
    // crosses.
    if (wall == kFloor)
      pendingAction = crt::rand() % 4 + kWalk;
    else
      pendingAction = crt::rand() % 2 == 0 ? kAttack : kCross;
  }
}

int SpiderBoss::act(float, float, double now) {
  const std::int32_t action = pendingAction;
  if (action == kNoAction) return 0;
  // The slot is emptied before the switch and the timer restarted, so even a strike, which does
  // nothing else, delays the next choice.
  pendingAction = kNoAction;
  setActionTime(now);
  const auto along = [&](float speed) {
    if (wall == kFloor || wall == kCeiling)
      setBodyVelocity(speed, 0);
    else
      setBodyVelocity(0, speed);
  };
  switch (action) {
    case kWalk: {
      direction = -direction;
      const b2Vec2 v = velocity();
      const float current = wall == kFloor || wall == kCeiling ? v.x : v.y;
      // direction has just been flipped, so a boss walking at 8 with direction now -1 gives -8 and
      // stops; one that stands still walks off.
      if (currentAnimationIndex() == 2 && current * static_cast<float>(direction) < 0) {
        show(25);
        along(0);
      } else {
        show(2);
        along(static_cast<float>(8 * speedFactor) * static_cast<float>(direction));
      }
      break;
    }
    case kJump: {
      show(6);
      setBodyVelocity(0, 0);
      jumpPending = jumpStarted = true;
      const float middle = static_cast<float>(cellColumn) * 30 + 15;
      // The jump heads for the middle of the cell: in column 2 the middle is 75, so from x = 80 it
      // goes left.
      direction = x() > middle ? -1 : 1;
      break;
    }
    case kCross:
      show(10);
      setBodyVelocity(0, 0);
      crossingArmed = true;
      // The next wall is one of the two at right angles to the present one, never the opposite
      // one.
      if (wall == kFloor || wall == kCeiling)
        nextWall = crt::rand() % 2 == 0 ? kLeft : kRight;
      else
        nextWall = crt::rand() % 2 == 0 ? kCeiling : kFloor;
      break;
    case kAttack:
    case kAttackAgain:
      show(13);
      setBodyVelocity(0, 0);
      attackDone = true;
      break;
    case kStrike: break;  // the head's strike fires nothing
    default: break;
  }
  return 0;
}

void SpiderBoss::rebuildHitShapes() {
  if (!body) return;
  while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
  if (!drawable) return;
  b2FixtureDef def;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1;
  std::vector<b2Vec2> points;
  const auto add = [&](const char* slot, std::uint32_t mask, float turn) {
    addSlotShape(body, drawable.get(), slot, facingFlag, false, turn, def, 3, 0x1, mask, 0, points);
  };
  // The half turn applies only to animations 10 and 11, and the tips have no shapes during them.
  const float radians = (angle + (crossing() ? 180.0f : 0.0f)) * kPi / 180;
  add("Head", 2074, radians);
  if (!crossing())
    for (const char* tip : {"Tip", "Tip2", "Tip3", "Tip4"}) add(tip, 2066, radians);
}

void SpiderBoss::draw(double now, int) {
  if (drawable && currentAnimationIndex() != 4) drawable->setTimeScale(0.001f, 0);
  // Every rebuild destroys all fixtures, so it runs at most once in 20 ms and not after death.
  if (!dead && now >= lastShapes + 20) {
    lastShapes = now;
    rebuildHitShapes();
  }
  facingFlag = crossing() || (currentAnimationIndex() == 2 && velocity().x <= 0);
  const bool common = updateCommon(now);
  const int current = currentAnimationIndex();
  // The drawable can move to another animation by itself; adopting its index keeps crossing() true
  // to what is playing.
  if (current != animationIndex) show(current);
  if (bossDrawn(*this, now) && drawable) {
    drawable->update(now);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, facingFlag, false, 1.0f, false, false, angle != 0, angle * kPi / 180, 0);
  }
  if (common) drawCommon();
}
