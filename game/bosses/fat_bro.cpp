/*
 * Runs a boss that hovers between five cells, making a series of attacks in one before it glides
 * to another. Think watches timers and the animation being shown and leaves one code in
 * pendingAction; act takes the code, starts or continues the move and may put the code back to be
 * called again. Crossing a quarter of health brings a special move, one of which creates a node
 * joined to the boss by a tether. Draw also rebuilds the hit shapes from the current pose, and
 * writeSync and readSync carry position, animation and node events to a remote copy.
 */
#include "game/bosses/fat_bro.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/bosses/beam_span.h"
#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/text_helpers.h"
#include "game/enemies/g_node.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/slot_shape.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
// Marks the tether's strip among the body's fixtures, so it can be removed without touching the
// hit shapes, which have kind 1.
constexpr std::int32_t kTetherKind = 15;
// The node's position goes out as thousandths, raised so that 0 means none.
std::int32_t nodeCode(float v) { return static_cast<std::int32_t>(v * 1000 + 1000000); }
// Undoes nodeCode: 12.345 travels as 1012345 and -3.5 as 996500. Only a coordinate of about -1000
// would come out as the reserved 0.
float nodeCoordinate(int code) { return static_cast<float>(code - 1000000) / 1000; }

}  // namespace

FatBro::FatBro(int, float x, float y, float w, float h, std::vector<double> spawnArgs)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 155, x, y, w, h, std::move(spawnArgs), 0) {
  kind = 155;
  home.Set(x, y);
  setMaxHp(bossHealthAmount(23000, bossLevel(), reducedBossHealth ? 0.75 : 0.5), true);
  unitRank = 3;
  damageMultipliers[150] = 0.5f;
  attackPower = 1000;
  lingerTime = 4000;
  // Its moves time their ticks and dashes by the action delay; without one
  // a dash series aims four times in four frames and never dashes.
  actionInterval = kActionDelay;
  // The inherited fixtures go, as rebuildHitShapes makes new ones from the art on each draw.
  // Without gravity the boss stays where its velocity leaves it.
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
  }
  drawable = copyFx(344);
  getFx(359);
  getFx(360);
}

FatBro::~FatBro() = default;

void FatBro::setup() {
  tether = copyFx(328);
  if (tether) {
    tether->playAnimationIndex(1, false, 0);
    tether->setTimeScale(0.001f, 0);
  }
  if (drawable) {
    drawable->scaleX = drawable->scaleY = 1.25f;
  }
  show(12, true);
  wearSkin("damage0");
}

// The flag has no effect. The index is kept so that draw can notice when the art has chained into
// another animation. Without art the boss is marked dead, since several moves wait for a certain
// animation and could never go on.
void FatBro::show(int index, bool) {
  animationIndex = index;
  if (drawable)
    drawable->playAnimationIndex(index, false, 0);
  else
    markDead(0);
}

void FatBro::wearSkin(const char* name) {
  skinName = name;
  if (!drawable) return;
  const char* names[] = {name, "default"};
  drawable->setSkins(2, names);
}

// Cell (1, 1) is the starting point and the others lie at lower coordinates: (0, 0), the centre,
// is at home + (-14, -6) and (-1, -1) at home + (-28, -12).
b2Vec2 FatBro::cellPoint(int c, int r) const {
  return home + b2Vec2(static_cast<float>(c - 1) * 14, static_cast<float>(r - 1) * 6);
}

bool FatBro::startIntro() { return startBossIntro(*this); }

// Animation 111 holds the intro open; any other animation, or an intro that is not running, counts
// as finished.
bool FatBro::introFinished() {
  if (introState == kIntroRunning && currentAnimationIndex() == 111) return false;
  introState = kIntroDone;
  return true;
}

// Despite its name it takes down the node and the tether's strip. nodeMode stays set, so the node
// code checks the pointer as well as the mode.
void FatBro::stopSound() {
  showTether(1);
  node.reset();
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    // The next fixture is read first, because destroying one also invalidates its link.
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == kTetherKind) destroyFixture(body, f);
    f = next;
  }
}

void FatBro::showTether(int index) {
  if (tether) tether->playAnimationIndex(index, false, 0);
}

// Replaces any node already there. The chest offset is measured once, here, and is used for the
// tether's end until the next node is made; without art it stays zero.
void FatBro::makeNode(double now) {
  node.reset();
  chestOffset.SetZero();
  if (drawable) {
    const spineDraw::Vec2 p = drawable->getBonePosition("chest", facingFlag, false);
    chestOffset.Set(p.x, p.y);
  }
  const b2Vec2 at = getPosition() + chestOffset;
  node = std::make_unique<GNode>(physicsWorld, at.x, at.y, 2.0f, 2.0f, 0.0f, 1.0f);
  node->setup();
  // Live from now: its first switch off comes two seconds later.
  node->secondVisible = true;
  node->setActionTime(now);
  showTether(1);
}

// Lets the node think, then turns its events into a tether animation and a code for the sync line:
// 1 switched off, 2 switched on, 3 broken, 4 restored. Without an event, a node that is not
// stunned switches every two seconds.
void FatBro::thinkNode(float tx, float ty, double now) {
  if (!node || !nodeMode) return;
  GNode& n = *node;
  n.think(tx, ty, now);
  if (!n.stunned && n.secondVisible && tether) {
    const int shown = tether->currentAnimation(0);
    if (shown != 1 && shown != 2) showTether(1);
  }
  // Both flags are read and cleared at once, so an event is handled a single time; if the node is
  // no longer active it is dropped.
  const bool broken = std::exchange(n.stunFlag2, false);
  const bool restored = std::exchange(n.released, false);
  const bool standing = n.isActive();
  if (broken && standing) {
    showTether(4);
    nodeState = 3;
  } else if (restored && standing) {
    showTether(1);
    nodeState = 4;
  } else if (!n.stunned && now > n.getActionTime() + 2000) {
    n.secondVisible = !n.secondVisible;
    n.setActionTime(now);
    showTether(n.secondVisible ? 1 : 4);
    nodeState = n.secondVisible ? 2 : 1;
  }
}

void FatBro::updateTether() {
  if (!node || !nodeMode) return;
  const b2Vec2 c = getPosition() + chestOffset, n = node->getPosition();
  const BeamSpan span = beamSpan(c, n);
  tetherMidpoint = span.midpoint;
  if (tether) {
    tether->setBoneScale("root", span.stretch, 1);
    tether->setRootRotation(span.angle);
  }
  if (!body) return;
  // Both ends move, so the old strip is removed and a new one is laid on each call.
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == kTetherKind) destroyFixture(body, f);
    f = next;
  }
  // The strip exists only while animation 2 shows; showTether(1) alone does not bring it back
  // until the art has moved on to 2.
  if (!node->stunned && tether && tether->currentAnimation(0) == 2 && isActive())
    addBeamStrip(body, {0, 0}, n - c, kTetherKind, 0x1, 0x2);
}

// The checks run in order of priority: volley timer, running move, dash launch, new attack, change
// of cell. Each stage returns early, so a running move keeps new attacks from being chosen.
void FatBro::think(float tx, float ty, double now) {
  thinkNode(tx, ty, now);
  // The volley timer.
  if (volleyPause && now > tickTime + 6000) {
    pendingAction = kSlamEnd;
    return;
  }
  if (volleyOn && !volleyPause && now > tickTime + 2000) {
    // The tick borrows the single action slot for one frame; act puts the saved code back, so a
    // repeating move such as the fan goes on afterwards.
    savedPending = pendingAction;
    pendingAction = kVolleyTick;
    return;
  }
  const int anim = currentAnimationIndex();
  if (slam) {
    pendingAction = now > slamStart + 1500 ? kSlamEnd : kNoAction;
    return;
  }
  if (nodeMove) {
    pendingAction = now > nodeMoveStart + 1500 ? kNodeMode : kNoAction;
    return;
  }
  // Like the other flagged moves, this one waits until its opening animation has chained into the
  // next, here 10 into 11.
  if (move31) {
    pendingAction = anim == 11 ? kLoop : kNoAction;
    return;
  }
  if (move41) {
    if (anim == 44) {
      move41 = false;
      pendingAction = kFan;
    }
    return;
  }
  if (move51) {
    if (anim == 32) {
      move51 = false;
      pendingAction = kBurst;
    }
    return;
  }
  if (move61) {
    if (now > getActionTime() + 500) {
      move61 = false;
      pendingAction = kDash;
    }
    return;
  }
  if (move71) {
    if (anim == 68) {
      move71 = false;
      pendingAction = kPose;
    }
    return;
  }
  // The dash starts 500 ms after the aim and keeps the direction stored then, so a target that
  // moves in between is not followed.
  if (dashArmed && !dashing && now > dashTime + 500) {
    show(35);
    setVelocity(dashSpeed * dashDirection);
    dashing = aimAgain = true;
    dashTime = now;
    pendingAction = kDashAgain;
  }
  // A repeating move leaves its code here between frames, which holds back the next attack until
  // the series is over.
  if (pendingAction != kNoAction) return;
  const bool due = now > getActionTime() + actionDelay();
  if (attackMode && due) {
    const std::int64_t m = maxHp;
    // Each of the three health marks brings one special. If health falls from 80 % to 20 % at
    // once, three due attacks in a row are specials, and the skins still go through damage1,
    // damage2 and damage3 in order.
    if ((hp <= m / 4 && !skinFlags[2]) || (hp <= m / 2 && !skinFlags[1]) ||
        (hp <= 3 * m / 4 && !skinFlags[0])) {
      const std::size_t pick =
          specialPool.empty() ? 0 : static_cast<std::size_t>(crt::rand()) % specialPool.size();
      const int entry = specialPool.empty() ? 0 : specialPool[pick];
      // A drawn special leaves the pool, so its entry is not drawn twice; an empty pool falls back
      // to the slam.
      if (!specialPool.empty()) specialPool.erase(specialPool.begin() + static_cast<std::ptrdiff_t>(pick));
      ++attacks;
      static const char* const kSkins[] = {"damage1", "damage2", "damage3"};
      for (int i = 0; i < 3; ++i)
        if (!skinFlags[i]) {
          skinFlags[i] = true;
          wearSkin(kSkins[i]);
          break;
        }
      pendingAction = entry == 0 ? kSlam : entry == 1 ? kNodeMove : kLoopStart;
    } else {
      ++attacks;
      const bool centre = column == 0 && row == 0;
      // At the centre the last entry, the pose, is left out.
      const int r = crt::rand() % (centre ? 3 : 4);
      static const std::int32_t kMoves[] = {kFanStart, kDashStart, kBurstStart, kPoseStart};
      pendingAction = kMoves[r];
    }
    // The attack just chosen still runs. With a limit of 3 the fourth attack makes the switch, and
    // the glide starts only once that move is over and the delay has passed.
    if (attacks > attackLimit) {
      attackMode = false;
      moveMode = choosePosition = true;
      attacks = 0;
    }
    return;
  }
  if (!moveMode || !due) return;
  if (choosePosition) {
    choosePosition = false;
    static const int kCells[5][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {0, 0}};
    std::vector<int> options;
    // The current cell is left out, so the boss always changes place; the cells are distinct, so
    // at least four options remain.
    for (int i = 0; i < 5; ++i)
      if (kCells[i][0] != column || kCells[i][1] != row) options.push_back(i);
    const int i = options[static_cast<std::size_t>(crt::rand()) % options.size()];
    targetColumn = kCells[i][0];
    targetRow = kCells[i][1];
    verticalMove = targetColumn == column;
    if (!verticalMove) {
      show(3);
      afterImagesOn = true;
    } else {
      show(targetRow > row ? 9 : 8);
    }
    moving = true;
    glideSpeed = 0;
    return;
  }
  // Animation 3 is the wind-up of a sideways glide, and the boss stays put until it has ended.
  if (anim == 3 || !moving) return;
  const b2Vec2 goal = cellPoint(targetColumn, targetRow);
  const b2Vec2 at = getPosition();
  const float d = (goal - at).Length();
  const auto t = static_cast<float>(gameClocks.frameStep);
  // Far from the goal the speed builds up; within 7.5 units, or 3 on a vertical move, it falls
  // again. The floor of 3 makes sure the boss still arrives, and the cap is 25.
  if (d > (verticalMove ? 3.0f : 7.5f))
    glideSpeed += acceleration * t * (verticalMove ? 4.0f : 3.0f);
  else
    glideSpeed = std::max(glideSpeed - acceleration * t, 3.0f);
  glideSpeed = std::min(glideSpeed, 25.0f);
  // When this frame's step would pass the goal, the boss is set on it instead of swinging round
  // it. At speed 3 and a 16 ms frame the step is 0.048 units.
  if (glideSpeed * t / 1000 > d) {
    setPositionXY(goal.x, goal.y);
    angle = 0;
    column = targetColumn;
    row = targetRow;
    if (column == -1) facingFlag = false;
    if (column == 1) facingFlag = true;
    setBodyVelocity(0, 0);
    moving = false;
    moveMode = false;
    attackMode = true;
    // The delay starts over, so the first attack in the new cell does not come at once.
    setActionTime(now);
    if (drawable) drawable->setRootRotation(0);
    show(2);
    afterImagesOn = false;
  } else {
    setVelocity(glideSpeed * unitVector(goal - at));
  }
  (void)tx, (void)ty;
}

// The code is cleared before the switch, so a move that needs further frames has to put it back
// itself. The return value is 0 in every case.
int FatBro::act(float tx, float ty, double now) {
  if (node && nodeMode) {
    node->act(tx, ty, now);
    updateTether();
    const b2Vec2 n = node->getPosition();
    nodeX = nodeCode(n.x);
    nodeY = nodeCode(n.y);
  }
  const std::int32_t code = pendingAction;
  pendingAction = kNoAction;
  const double delay = actionDelay();
  switch (code) {
    case kSlam:
      slam = true;
      slamStart = now;
      show(28);
      // Set three seconds ahead, so the next attack waits that long plus the delay. The slam ends
      // after 1500 ms, and its end takes the later of the two times so as not to shorten this.
      setActionTime(now + 3000);
      break;
    case kSlamEnd:
      slam = false;
      volleyOn = true;
      volleyPause = false;
      tickTime = now;
      setActionTime(std::max(now, getActionTime()));
      break;
    case kVolleyTick:
      pendingAction = savedPending;
      // Adding a fixed 2000 rather than taking the current time keeps the ticks evenly spaced even
      // when a frame comes late.
      tickTime += 2000;
      if (++volleyTicks >= volleyLimit) {
        volleyTicks = 0;
        volleyPause = true;
      }
      break;
    case kNodeMove:
      nodeMove = true;
      nodeMoveStart = now;
      show(29);
      break;
    case kNodeMode:
      nodeMove = false;
      nodeMode = true;
      setActionTime(now);
      makeNode(now);
      nodeCreated = 1;
      break;
    case kLoopStart:
      move31 = true;
      show(10);
      break;
    case kLoop:
      move31 = false;
      show(27, true);
      setActionTime(now);
      break;
    case kFanStart:
      move41 = true;
      show(43);
      break;
    case kFan:
      // Stays pending until the limit of ticks is reached, with half the action delay between
      // ticks: 1000 ms for a delay of 2000. The burst below works alike with a fifth, 400 ms.
      pendingAction = kFan;
      if (now > getActionTime() + delay * 0.5) {
        if (moveTicks < moveTickLimit) {
          show(44);
          setActionTime(now);
          ++moveTicks;
        } else {
          show(45);
          moveTicks = 0;
          pendingAction = kNoAction;
        }
      }
      break;
    case kBurstStart:
      move51 = true;
      show(31);
      break;
    case kBurst:
      pendingAction = kBurst;
      if (now > getActionTime() + delay / 5) {
        if (moveTicks < moveTickLimit) {
          show(32);
          setActionTime(now);
          ++moveTicks;
        } else {
          show(34);
          moveTicks = 0;
          pendingAction = kNoAction;
        }
      }
      break;
    case kDashStart:
      move61 = true;
      show(33);
      break;
    case kDash:
    case kDashAgain:
      // Ticks 1 to 3 stop the boss and aim, and think launches a dash after each; the fourth ends
      // the series, so there are three dashes. This needs a delay of at least 625 ms, as 0.8 of it
      // must outlast the 500 ms before launch.
      pendingAction = code;
      if (now > getActionTime() + delay * 0.8) {
        ++moveTicks;
        setBodyVelocity(0, 0);
        dashing = false;
        if (code == kDash) dashArmed = true;
        if (moveTicks > 3) {
          dashArmed = false;
          show(36);
          moveTicks = 0;
          pendingAction = kNoAction;
        } else {
          facing = tx > x() ? kPi : 0;
          dashDirection = unitVector(b2Vec2(tx, ty) - getPosition());
          dashTime = now;
          setActionTime(now);
        }
      }
      // Set at launch, this restarts the wait, so a dash flies for its full share of the delay
      // before the next stop.
      if (aimAgain) {
        aimAgain = false;
        setActionTime(now);
      }
      break;
    case kPoseStart:
      move71 = true;
      show(67);
      break;
    case kPose: setActionTime(now); break;
    default: break;
  }
  return 0;
}

// Remakes the shapes so that they follow the pose being drawn. The old ones go before the active
// check, so an inactive boss is left with none.
void FatBro::rebuildHitShapes() {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == 1) destroyFixture(body, f);
    f = next;
  }
  if (!isActive() || !drawable) return;
  b2FixtureDef def;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1;
  std::vector<b2Vec2> points;
  for (const char* slot : {"armR", "armL", "legR", "legL", "body", "wheel"})
    addSlotShape(body, drawable.get(), slot, facingFlag, false, 0, def, 1, 0x1, 3098, 0, points);
}

void FatBro::draw(double now, int) {
  if (!bossDrawn(*this, now)) return;
  const bool common = updateCommon(now);
  // Fades in over the last 1250 ms before the spawn time: 500 ms ahead of it the alpha is 0.6.
  const float alpha =
      spawnTime > now ? static_cast<float>(std::clamp(1 - (spawnTime - now) / 1250, 0.0, 1.0)) : 1.0f;
  const int current = currentAnimationIndex();
  // A chained animation is started afresh so it plays from its beginning.
  if (current != animationIndex) show(current);
  if (node && nodeMode) {
    if (tether) {
      tether->update(now);
      tether->draw(tetherMidpoint.x, tetherMidpoint.y, true, false, false, alpha, false, false, false, 0, 0);
    }
    node->draw(now, 0);
  }
  if (!remote) {
    // Zero velocity leaves the facing alone, so the one set on arriving in a cell lasts until the
    // next move.
    const float vx = velocity().x;
    if (vx < 0) facingFlag = true;
    if (vx > 0) facingFlag = false;
  } else {
    // A remote copy takes its facing from the sync line, and its tether is brought up to date
    // here.
    updateTether();
  }
  const b2Vec2 at = getPosition();
  if (afterImagesOn && alpha == 1) {
    // A new image needs more than one unit of sideways movement, at most five are kept, and each
    // fades over 200 ms: after 50 ms it is drawn at 0.75.
    if (afterImages.empty() || std::fabs(at.x - afterImages.back().x) > 1)
      afterImages.push_back({at.x, at.y, now});
    while (afterImages.size() > 5) afterImages.pop_front();
  }
  while (!afterImages.empty() && now - afterImages.front().time > 200) afterImages.pop_front();
  if (drawable) {
    drawable->update(now);
    for (const AfterImage& a : afterImages) {
      setColorTint(0, 0, 0, 1, 0);
      drawable->draw(a.x, a.y, true, facingFlag, false,
                     std::max(0.0f, static_cast<float>(1 - (now - a.time) / 200)), false, false, false, 0, 0);
      // The tint is shared draw state, so it is reset before the boss itself is drawn.
      resetColorTint();
    }
    b2Vec2 shake(0, 0);
    if (current == 28 || (dead && now > deathTime + 500)) shake.Set(jitter(), jitter());
    drawable->draw(at.x + shake.x, at.y + shake.y, true, facingFlag, false, alpha, false, false, false, 0, 0);
  }
  rebuildHitShapes();
  if (common) drawCommon();
}

std::string FatBro::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %d %4.4f %d %d", unitNumber, p.x, p.y, facingFlag ? "1" : "0",
                  drawable ? currentAnimationIndex() : 0, angle, facingFlag ? 1 : 0, 0);
  line += crt::format(" %d %d %d %d", nodeCreated, nodeState, nodeX, nodeY);
  // Events must go out once only. The node's position is filled in again by act while there is a
  // node, so zeros there mean that there is none.
  nodeCreated = nodeState = nodeX = nodeY = 0;
  return line;
}

// All fields are read first, in the order writeSync wrote them, so the cursor ends in the right
// place whatever is done with the values.
void FatBro::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const int anim = head.number();
  const int face = field.integer();
  field.text();
  const int created = field.integer();
  const int state = field.integer();
  const int codeX = field.integer();
  const int codeY = field.integer();
  remote = true;
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facingFlag = face != 0;
  // Only a change starts an animation; otherwise every line received would set it back to its
  // beginning.
  if (anim != currentAnimationIndex()) show(anim);
  // Creation comes before the state, so an event in the same line already finds its node.
  if (created) {
    nodeMode = true;
    setActionTime(gameClocks.gameClock);
    makeNode(gameClocks.gameClock);
  }
  if (node) {
    switch (state) {
      case 1:
        node->secondVisible = false;
        showTether(4);
        break;
      case 2:
        node->secondVisible = true;
        showTether(1);
        break;
      case 3:
        node->stun();
        showTether(4);
        break;
      case 4:
        node->release();
        showTether(1);
        break;
      default: break;
    }
    if (codeX != 0 && codeY != 0)
      node->pushTrail(syncKey, syncTime, nodeCoordinate(codeX), nodeCoordinate(codeY));
  }
  angle = head.turn;
}
