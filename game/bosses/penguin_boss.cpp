/*
 * Runs the boss as a loop of think and act around one pending action. think reads the current
 * animation, the action clock and the follow-up flags to choose an action; act consumes it,
 * restarts the clock, plays an animation and arms the flag think waits on next. The busy flag
 * sends the boss into a slide of several laps before it goes on. writeSync carries position,
 * animation and a one-shot event, which readSync replays on the peer.
 */
#include "game/bosses/penguin_boss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/text_helpers.h"
#include "game/level/level_services.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;

void addPolygon(b2Body* body, std::initializer_list<b2Vec2> points, bool sensor, std::int32_t kind,
                std::uint32_t mask) {
  const std::vector<b2Vec2> p(points);
  b2PolygonShape shape;
  shape.Set(p.data(), static_cast<int>(p.size()));
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = 0.2f;
  def.isSensor = sensor;
  addFixture(body, def, kind, 0x1, mask);
}
}  // namespace

// Offsets from the room origin, which raiseIce adds. Here and in the ledge points they must stay
// whole numbers: the sync line sends them as integers, so a fraction would put the peer's block
// elsewhere.
const std::vector<b2Vec2>& PenguinBoss::groundPoints() {
  static const std::vector<b2Vec2> points = {{14, 2}, {16, 2}, {12, 2}, {10, 2}, {18, 2}, {20, 2}};
  return points;
}

const std::vector<b2Vec2>& PenguinBoss::ledgePoints() {
  static const std::vector<b2Vec2> points = {{14, 6},  {16, 6},  {8, 10},  {10, 10},
                                             {22, 10}, {20, 10}, {14, 14}, {16, 14}};
  return points;
}

// At difficulty 2 moves 2 and 3 run 3 times and once, at 5 they run 4 and 2 times, at 7 they run 5
// and 3 times.
int PenguinBoss::repeatLimitFor(int move, int d) {
  switch (move) {
    case 2: return 3 + (d > 2) + (d > 6);
    case 3: return 1 + (d > 2) + (d > 6);
    default: return 1;
  }
}

PenguinBoss::PenguinBoss(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 149, x, y, w, h, std::move(args), 0) {
  unitRank = 3;
  attackPower = 1000;
  lingerTime = 4000;
  const int s = bossLevel(), d = bossDifficulty();
  setMaxHp(bossHealthAmount(15000, s), true);
  actionInterval = 1000 / (s * 0.15 + 1);
  if (d > 6) lapLimit = 5;
  // Rooms lie on a grid of 30 by 24 units, and the origin is one row further than the row number:
  // column 2, row 1 gives (60, 48). Without a room it stays (0, 0).
  if (const Room* r = roomAt(x, y))
    roomOrigin.Set(static_cast<float>(r->column) * 30.0f, static_cast<float>(r->row) * 24.0f + 24.0f);
  // The base constructor's fixtures are replaced. The first polygon is the solid body with its
  // foot corners cut; the second is a wider sensor from 0.1 below the foot line to 0.1 above it.
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    const float foot = -h / 2.4f;
    addPolygon(body,
               {{-w / 6, h / 2.8f},
                {-w / 6, 0.1f + foot},
                {-w / 6.5f, foot},
                {w / 6.5f, foot},
                {w / 6, 0.1f + foot},
                {w / 6, h / 2.8f}},
               false, 1, 2074);
    addPolygon(body,
               {{-w / 4.5f, 0.1f + foot},
                {-w / 4.5f, foot},
                {-w / 5.5f, -0.1f + foot},
                {w / 5.5f, -0.1f + foot},
                {w / 4.5f, foot},
                {w / 4.5f, 0.1f + foot}},
               true, 3, 2075);
    // Fixed rotation leaves the body's angle to the SetTransform calls of the slide, and without
    // gravity it can travel along walls and ceiling.
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  // Difficulty 0 gives 0.5 * 1.75 = 0.875, difficulty 2 gives 1.3125, and from 4 on the cap holds
  // it at 1.75.
  damageMultipliers[156] = std::min(0.125f * static_cast<float>(d) + 0.5f, 1.0f) * 1.75f;
  damageMultipliers[150] = 0.5f;
  drawable = copyFx(316);
}

// Defined here because the header only declares IceBlock, and destroying the unique_ptr list needs
// the full type.
PenguinBoss::~PenguinBoss() = default;

void PenguinBoss::setup() {
  show(1);
  if (drawable) {
    drawable->scaleX = width * 0.25f;
    drawable->scaleY = height * 0.25f;
  }
}

void PenguinBoss::show(int index) {
  animationIndex = index;
  if (drawable)
    drawable->playAnimationIndex(index, false, 0);
  else
    markDead(0);
}

std::vector<std::int32_t> PenguinBoss::getDrops(DropBonus) { return {kBossCurrencyPickup}; }

bool PenguinBoss::startIntro() { return startBossIntro(*this); }

bool PenguinBoss::introFinished() { return bossIntroFinished(*this, false); }

// An interrupt counts while the flag of move 1, 2 or 3 is armed and its wind-up (animation 4, 25
// or 8) still plays. Clearing the flags cancels the strike. With repeatCount at the limit and busy
// set, think goes to a slide next and then draws a new move instead of repeating the cancelled
// one.
void PenguinBoss::onEvent(int id) {
  if (id != 156) return;
  const int now = currentAnimationIndex();
  const bool windUp = (followUp[2] && now == 25) || (followUp[3] && now == 8) || (followUp[1] && now == 4);
  if (!windUp) return;
  std::fill(std::begin(followUp), std::end(followUp), false);
  interruptLatch = true;
  repeatCount = repeatLimit;
  busy = true;
  interruptTime = gameClocks.gameClock;
  show(23);
}

// Corners are 0 bottom left, 1 top left, 2 top right and 3 bottom right; a random bit picks one of
// the two ways out. From 3, up leads to 2 and left to 0. The corner changes at once, before the
// slide has happened, so call this once per lap.
int PenguinBoss::pickDirection() {
  const bool first = crt::rand() % 2 == 0;
  int dir = 0;
  switch (corner) {
    case 0: dir = first ? kUp : kRight, corner = first ? 1 : 3; break;
    case 1: dir = first ? kDown : kRight, corner = first ? 0 : 2; break;
    case 2: dir = first ? kDown : kLeft, corner = first ? 3 : 1; break;
    default: dir = first ? kUp : kLeft, corner = first ? 2 : 0; break;
  }
  direction = dir;
  return dir;
}

void PenguinBoss::raiseIce(const std::vector<b2Vec2>& points, double now) {
  iceBlocks.clear();
  for (const b2Vec2& p : points) {
    auto block = std::make_unique<IceBlock>(world, p.x + roomOrigin.x, p.y + roomOrigin.y);
    block->motionOrigin = now;
    iceBlocks.push_back(std::move(block));
  }
}

// The blocks stay in the list while they vanish; the next raiseIce clears them out.
void PenguinBoss::breakIce(double now) {
  for (auto& b : iceBlocks) b->startVanishing(now);
}

void PenguinBoss::think(float tx, float ty, double now) {
  if (lastThink < 0) {
    lastThink = now;
    return;
  }
  const double dt = now - lastThink;
  lastThink = now;
  // Happens once, at half health or below. The lap limit grows from 3 to 5, or from 5 to 7 above
  // difficulty 6.
  if (!rage && hp * 2 <= maxHp) {
    lapLimit += 2;
    rage = true;
    if (bossDifficulty() >= 2) forcedIce = true;
  }
  const int anim = currentAnimationIndex();
  if (anim == 1) angle = 0;
  // The latch overrides an action still pending from before the hit.
  if (interruptLatch) {
    interruptLatch = false;
    pendingAction = kInterrupted;
  }
  if (anim == 23 && now > interruptTime + 250) show(6);
  const bool due = now > getActionTime() + actionDelay();
  // The else chain lets one follow-up through per frame. The first three wait for the animation
  // after the wind-up (3 after 4, 26 after 25, 9 after 8); the ice steps wait for the action clock
  // as well.
  if (followUp[1] && anim == 3) {
    followUp[1] = false;
    pendingAction = kFirstFollowUp;
  } else if (followUp[2] && anim == 26) {
    followUp[2] = false;
    pendingAction = kSecondFollowUp;
  } else if (followUp[3] && anim == 9) {
    followUp[3] = false;
    pendingAction = kThirdFollowUp;
  } else if (followUp[4] && due && anim == 6) {
    followUp[4] = false;
    pendingAction = kIceRaised;
    // One ground point, one ledge point and a second ledge point more than
    // 3 units from the first.
    std::vector<b2Vec2> points;
    const auto& ground = groundPoints();
    const auto& ledges = ledgePoints();
    points.push_back(ground[static_cast<std::size_t>(crt::rand()) % ground.size()]);
    if (!ledges.empty()) {
      const b2Vec2 ledge = ledges[static_cast<std::size_t>(crt::rand()) % ledges.size()];
      points.push_back(ledge);
      // The chosen ledge drops out at distance 0 and its neighbour at 2. From (8, 10) the nearest
      // one kept is about 7.2 away.
      std::vector<b2Vec2> far;
      for (const b2Vec2& p : ledges)
        if ((p - ledge).Length() > 3) far.push_back(p);
      if (!far.empty()) points.push_back(far[static_cast<std::size_t>(crt::rand()) % far.size()]);
    }
    raiseIce(points, now);
    syncEvent = kSyncIceRaised;
    for (std::size_t i = 0; i < 3; ++i) {
      syncValues[2 * i] = i < points.size() ? static_cast<std::int32_t>(points[i].x) : 0;
      syncValues[2 * i + 1] = i < points.size() ? static_cast<std::int32_t>(points[i].y) : 0;
    }
  } else if (strikeCycle && due) {
    strikeCycle = false;
    pendingAction = kStrikeCycle;
    int choice = crt::rand() % 4 + 1;
    for (int tries = 0; choice == strikeChoice && tries < 100; ++tries) choice = crt::rand() % 4 + 1;
    strikeChoice = choice;
  } else if (strikeChoiceFlag && due && anim == 3) {
    strikeChoiceFlag = false;
    pendingAction = kStrikeChoice;
  }
  if (pendingAction == kNoAction && anim == 1 && due) {
    // The order matters: an owed slide goes before a repeat, and repeats go before a new move.
    if (busy) {
      busy = false;
      pendingAction = kSlideLap;
      slideStart = true;
    } else if (repeatCount < repeatLimit) {
      pendingAction = lastMove;
    } else {
      const int n = rage && bossDifficulty() > 1 ? 4 : 3;
      int m = crt::rand() % n + 1;
      for (int tries = 0; m == lastMove && tries < 100; ++tries) m = crt::rand() % n + 1;
      if (forcedIce) {
        m = 4;
        forcedIce = false;
      }
      lastMove = m;
      repeatCount = 0;
      repeatLimit = repeatLimitFor(m, bossDifficulty());
      pendingAction = m;
    }
  }
  // A slide slows as it goes, laps included. Inside a lap the lap step takes
  // over at walking pace (the next lap or the end of the slide); handing it
  // move 4 there would leave the slide's direction set, and no later lap
  // could start.
  if (anim == 11) {
    b2Vec2 v = velocity();
    float speed = v.Length();
    if (speed > 0.1f) {
      // Speed falls by 15 * speedFactor per second. With a factor of 1 a lap starts at 25 and
      // reaches the lap step's limit of 2 after 23 / 15, about 1.5 s.
      const float slower = std::max(0.0f, speed - static_cast<float>(15 * speedFactor * dt / 1000));
      setVelocity(slower / speed * v);
      speed = slower;
    }
    if (speed < 1 && pendingAction != kSlideLap) pendingAction = kIceMove;
  }
  if (pendingAction == kThirdMove && direction == kDown && std::fabs(x() - tx) <= 0.5f && y() > ty)
    setBodyVelocity(0, 0);
}

void PenguinBoss::launch() {
  const float s = slideSpeed;
  float degrees = 0;
  switch (direction) {
    case kUp: setBodyVelocity(0, s), degrees = 0; break;
    case kRight: setBodyVelocity(s, 0), degrees = 90; break;
    case kLeft: setBodyVelocity(-s, 0), degrees = 270; break;
    default: setBodyVelocity(0, -s), degrees = 180; break;
  }
  angle = degrees;
  if (body) body->SetTransform(body->GetPosition(), degrees * kPi / 180);
  ++lapCount;
  facing = 0;
}

// act calls this on each frame of the slide. The first call picks a direction and plays the entry
// animation, 10 or 12; then it waits until animation 11 runs and the body is slow. It launches
// there and again after each slow-down until lapCount reaches lapLimit: with 3, the third
// slow-down ends the slide.
void PenguinBoss::slideLap(double) {
  const int anim = currentAnimationIndex();
  if (anim == 1 && slideStart && direction == 0) {
    const int dir = pickDirection();
    show(dir == kUp || dir == kDown ? 10 : 12);
    slideSpeed = static_cast<float>(25 * speedFactor);
    return;
  }
  if (anim != 11 || velocity().Length() > 2) return;
  if (lapCount >= lapLimit) {
    setBodyVelocity(0, 0);
    angle = 0;
    if (body) body->SetTransform(body->GetPosition(), 0);
    // A direction of 0 means no slide: the next slide can start, and act turns the boss to its
    // target again.
    direction = 0;
    lapCount = 0;
    show(1);
    slideStart = false;
    // act has put kSlideLap back before this call; left set, it would keep new moves from being
    // chosen.
    pendingAction = kNoAction;
    return;
  }
  // The first lap keeps the direction the entry animation was chosen for; later laps pick their
  // own.
  if (lapCount >= 1) {
    pickDirection();
    show(11);
  }
  launch();
}

int PenguinBoss::act(float tx, float ty, double now) {
  if (direction == 0) facing = tx > x() ? kPi : 0;
  const std::int32_t action = pendingAction;
  if (action == kNoAction) return 0;
  setActionTime(now);
  // Cleared before the switch, so a case can set the next action itself, as the slide does. The
  // clock restarts on each lap frame too, so the full pause begins when the slide ends.
  pendingAction = kNoAction;
  const auto attackPoint = [&] {
    if (!drawable) return getPosition();
    const spineDraw::Vec2 p = drawable->getBonePosition("attack", facing != 0, false);
    return b2Vec2(p.x, p.y);
  };
  switch (action) {
    case kFirstMove:
      busy = true;
      strikePoint = attackPoint();
      followUp[1] = true;
      show(4);
      break;
    case kFirstFollowUp: ++repeatCount; break;
    case kSecondMove:
      strikePoint = attackPoint();
      followUp[2] = true;
      // Repeats start at 26, the animation the follow-up waits for, so they have no wind-up that
      // onEvent could interrupt.
      show(repeatCount == 0 ? 25 : 26);
      break;
    case kSecondFollowUp:
      aim = unitVector(b2Vec2(tx, ty) - getPosition());
      if (++repeatCount >= repeatLimit) busy = true;
      break;
    case kThirdMove:
      // Set on each run, so slides fall between the repeats: at difficulty 5 it goes strike,
      // slide, strike, slide.
      busy = true;
      strikePoint = attackPoint();
      followUp[3] = true;
      show(8);
      break;
    case kThirdFollowUp:
      aim = unitVector(b2Vec2(tx, ty) - getPosition());
      ++repeatCount;
      break;
    case kIceMove:
      strikePoint.SetZero();
      followUp[4] = true;
      show(2);
      break;
    case kIceRaised:
      strikeCycle = true;
      // Three strikes follow one raising, in place of the limit of 1 this move was drawn with.
      repeatLimit = 3;
      repeatCount = 0;
      break;
    case kStrikeCycle:
      show(4);
      syncEvent = kSyncStrikeCycle;
      syncValues[0] = strikeChoice;
      strikeChoiceFlag = true;
      break;
    case kStrikeChoice:
      ++repeatCount;
      show(3);
      syncEvent = kSyncStrikeChoice;
      syncValues[0] = strikeChoice;
      if (repeatCount < repeatLimit) {
        strikeCycle = true;
      } else {
        busy = true;
        breakIce(now);
        // A line carries one event, so the breaking replaces the strike stored above. The peer
        // still gets animation 3 from the line's animation field.
        syncEvent = kSyncIceBroken;
      }
      break;
    case kSlideLap:
      pendingAction = kSlideLap;  // the lap runs until the slide ends
      slideLap(now);
      break;
    default: break;
  }
  return 0;
}

void PenguinBoss::draw(double now, int) {
  if (!bossDrawn(*this, now)) return;
  const bool common = updateCommon(now);
  facingFlag = facing == kPi;
  b2Vec2 shake(0, 0);
  if (dead && now > deathTime + 500) shake.Set(jitter(), jitter());
  if (drawable) {
    drawable->update(now);
    const b2Vec2 at = getPosition() + shake;
    drawable->draw(at.x, at.y, true, facingFlag, angle == 90, 1.0f, false, false, angle != 0,
                   angle * kPi / 180, 0);
  }
  // Blocks advance here and not in think, so blocks raised by readSync move as well.
  for (auto& b : iceBlocks) {
    b->advance(now);
    b->draw(now, 1);
  }
  if (common) drawCommon();
}

std::string PenguinBoss::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %d %4.4f", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  drawable ? drawable->currentAnimation(0) : 0, angle);
  line += crt::format(" %d %d %d %d %d %d %d", syncEvent, syncValues[0], syncValues[1], syncValues[2],
                      syncValues[3], syncValues[4], syncValues[5]);
  // Reset after writing, so an event goes out with one line and is not replayed by the next.
  syncEvent = kNoSyncEvent;
  std::fill(std::begin(syncValues), std::end(syncValues), 0);
  return line;
}

void PenguinBoss::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const int anim = head.number();
  const int event = field.integer();
  int values[6];
  for (int& v : values) v = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  // Switching on a change alone keeps a running animation from starting over with each line.
  if (anim != currentAnimationIndex()) show(anim);
  angle = head.turn;
  switch (event) {
    case kSyncIceRaised:
      // The values are room offsets; raiseIce adds this side's own room origin.
      raiseIce({{static_cast<float>(values[0]), static_cast<float>(values[1])},
                {static_cast<float>(values[2]), static_cast<float>(values[3])},
                {static_cast<float>(values[4]), static_cast<float>(values[5])}},
               gameClocks.gameClock);
      break;
    case kSyncIceBroken: breakIce(gameClocks.gameClock); break;
    case kSyncIceHidden:
      for (auto& b : iceBlocks) b->hide(gameClocks.gameClock);
      break;
    case kSyncStrikeCycle: show(4); break;
    case kSyncStrikeChoice: show(3); break;
    default: break;
  }
  onSyncApplied(0, 0);
}
