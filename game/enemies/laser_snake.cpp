/*
 * Moves a snake of segments over a grid towards the player in a cycle of rest, tell and step.
 * think sheds segments to match the hit points, then runs the cycle; stepForward shifts each
 * segment into the place of the one before it, and chooseTurn picks a new heading once the head
 * has passed the target. No step moves the body itself: the segments carry the positions, and
 * their fixtures are placed relative to it. Steps, turns and losses are recorded in sync fields,
 * which a remote copy replays instead of turning by its own choice in a step.
 */
#include "game/enemies/laser_snake.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/sound_system.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "platform/win32/crt.h"

namespace {
constexpr int kArtFx = 201;
constexpr int kShedSound = 544, kStepSound = 545;

// % keeps the sign of a negative number, so -90 is brought to 270 by the added 360.
int wrapDegrees(int d) { return ((d % 360) + 360) % 360; }
bool vertical(int heading) { return heading == 90 || heading == 270; }
// Segments move in whole steps, so two on one grid point agree to far less than this.
bool samePoint(float ax, float ay, float bx, float by) {
  return std::abs(ax - bx) < 1e-3f && std::abs(ay - by) < 1e-3f;
}
}  // namespace

b2Vec2 headingVector(float length, int heading) {
  switch (heading) {
    case 0: return {length, 0};
    case 90: return {0, length};
    case 180: return {-length, 0};
    case 270: return {0, -length};
    default: return {0, 0};
  }
}

LaserSnake::LaserSnake(float x, float y, float w, float h, float placementValue, std::int16_t level,
                       int startHeading, int length, bool isRemote)
    : EnemyUnit(b2_dynamicBody, 117, x, y, w, h,
                {placementValue, double(level), double(startHeading), double(length), isRemote ? 1.0 : 0.0},
                level) {
  kindWord = level;
  width = w;
  height = h;
  team = 6;
  angle = 0;
  active = true;
  centredOrigin = true;
  remote = isRemote;
  heading = startHeading;
  if (level > 0) {
    tellTimeBase = moveTimeBase = 50;
    idleTimeBase = 100;
    perSegmentHp = 5000;
  }
  if (!remote && body) body->SetTransform(b2Vec2(x, y + 0.5f), 0);
  int n = std::max(length, 10);
  if (n > kMaxSegments) {
    logLine(crt::format("laser snake length %d cut to %d", length, kMaxSegments));
    n = kMaxSegments;
  }
  startSegments = n;
  // Hit points stand for segments: each is worth perSegmentHp, and think relies on this to find
  // how many to shed.
  setMaxHp(n * perSegmentHp, false);
  hp = maxHp;
  clearFixtures();
  gravitySetting = -1;
  const b2Vec2 at = body ? body->GetPosition() : b2Vec2(x, y);
  if (body) {
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
    // Its head sensor must keep meeting walls while nothing else moves the body.
    body->SetSleepingAllowed(false);
  }
  // All segments start stacked on the head's point and unfold one per step.
  for (int i = 0; i < n; ++i) {
    auto s = std::make_unique<SnakeSegment>();
    s->drawable = copyFx(kArtFx);
    s->x = at.x;
    s->y = at.y;
    s->heading = heading;
    giveFixtures(*s);
    segments.push_back(std::move(s));
  }
  headSensor = makeHeadSensor();
  playSegmentAnimation("idle");
}

LaserSnake::~LaserSnake() = default;

b2Vec2 LaserSnake::headPoint() const {
  if (segments.empty()) return sObj::getPosition();
  return {segments.front()->x, segments.front()->y};
}

b2Vec2 LaserSnake::local(float wx, float wy) const {
  const b2Vec2 origin = body ? body->GetPosition() : b2Vec2(0, 0);
  return {wx - origin.x, wy - origin.y};
}

b2Fixture* LaserSnake::makeSegmentFixture(float scale, float offsetX, float offsetY) {
  if (!body) return nullptr;
  b2PolygonShape box;
  box.SetAsBox(width * scale / 2, height * scale / 2, b2Vec2(offsetX, offsetY), 0);
  b2FixtureDef def;
  def.shape = &box;
  def.friction = 0.2f;
  def.density = 1.0f;
  def.isSensor = false;
  return addFixture(body, def, 1, 0x1, 0);
}

void LaserSnake::giveFixtures(SnakeSegment& s) {
  const b2Vec2 at = local(s.x, s.y);
  s.contactFixture = makeSegmentFixture(0.8f, at.x, at.y);
  if (s.contactFixture) setFixtureFilter(s.contactFixture, 0x1, 0x2, 0);
  s.hurtFixture = makeSegmentFixture(1.1f, at.x, at.y);
  if (s.hurtFixture) setFixtureFilter(s.hurtFixture, 0x1, 0x8, 0);
}

b2Fixture* LaserSnake::makeHeadSensor() {
  if (!body || segments.empty()) return nullptr;
  const SnakeSegment& head = *segments.front();
  const b2Vec2 at = local(head.x, head.y);
  const float reach = vertical(head.heading) ? height / 2 : width / 2;
  // Along the heading from `reach` to `reach` + 0.5, across it a quarter either side.
  const b2Vec2 along = headingVector(1, head.heading);
  const b2Vec2 centre = at + (reach + 0.25f) * along;
  b2PolygonShape box;
  box.SetAsBox(0.25f, 0.25f, centre, 0);
  b2FixtureDef def;
  def.shape = &box;
  def.friction = 0.2f;
  def.density = 1.0f;
  def.isSensor = true;
  return addFixture(body, def, 9, 0x1, 0x10);
}

void LaserSnake::playSegmentAnimation(const std::string& name) {
  syncAnimation = name;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    SnakeSegment& s = *segments[i];
    if (!s.drawable) continue;
    // The head test comes first, so a lone segment is a head and not a tail. The parts join into
    // one name, as in redheadmovetell; while the head tells, the others show idle.
    const char* part = i == 0 ? "head" : i + 1 == segments.size() ? "tail" : "body";
    const std::string shown = name == "movetell" && i != 0 ? std::string("idle") : name;
    s.drawable->playAnimation(colour + part + shown, false);
  }
}

void LaserSnake::shedTail(int count) {
  // The head is never shed, whatever the count. The fixtures go before the segment, since its
  // pointers are needed to destroy them.
  for (int i = 0; i < count && segments.size() > 1; ++i) {
    SnakeSegment& tail = *segments.back();
    if (body) {
      if (tail.contactFixture) destroyFixture(body, tail.contactFixture);
      if (tail.hurtFixture) destroyFixture(body, tail.hurtFixture);
    }
    segments.pop_back();
    const b2Vec2 at = headPoint();
    queueSoundAt(kShedSound, at.x, at.y);
  }
}

void LaserSnake::updateColour(bool durations) {
  const auto m = static_cast<std::int32_t>(segments.size());
  double factor = 1;
  // Integer thirds of the starting length: from 10 segments, 6 or fewer turn yellow and 3 or fewer
  // red. The new colour shows at the next playSegmentAnimation.
  if (m <= startSegments / 3) {
    colour = "red";
    factor = 0.5;
  } else if (m <= 2 * startSegments / 3) {
    colour = "yellow";
    factor = 0.75;
  } else {
    return;
  }
  if (!durations) return;
  tellTime = tellTimeBase * factor;
  moveTime = moveTimeBase * factor;
  idleTime = idleTimeBase * factor;
}

void LaserSnake::think(float tx, float ty, double clock) {
  if (segments.empty()) return;
  const auto count = static_cast<std::int64_t>(segments.size());
  if (hp < count * perSegmentHp) {
    // A partly spent segment is lost whole: with 10 segments of 5000 and hp 42000, 42000 / 5000 is
    // 8 and two go; at 49999 one goes already.
    const auto k = static_cast<std::int32_t>(count - hp / perSegmentHp);
    shedTail(k);
    syncLost = k;
    updateColour(true);
  }
  const b2Vec2 head = headPoint();
  if (std::abs(head.x - tx) > 24 || std::abs(head.y - ty) > 15) {
    if (!targetLost) {
      targetLost = true;
      // Out of range the snake rests with its timer unset; 0 makes the next think in range start
      // it afresh.
      stateStart = 0;
      moveState = 0;
      playSegmentAnimation("idle");
    }
    return;
  }
  if (targetLost) {
    targetLost = false;
    // targetAhead means the target has the larger coordinate on the axis of travel, whichever way
    // the head faces. stepForward compares later positions with it to see when the head went past.
    targetAhead = vertical(segments.front()->heading) ? ty > head.y : tx > head.x;
    syncTurn = 1;
    syncTargetAhead = targetAhead;
    syncTurnHeading = segments.front()->heading;
  }
  targetX = tx;
  targetY = ty;
  if (stateStart == 0) stateStart = clock;
  switch (moveState) {
    case 0:
      if (clock >= stateStart + idleTime) {
        moveState = 1;
        stateStart = clock;
        playSegmentAnimation("movetell");
      }
      break;
    case 1:
      if (clock >= stateStart + tellTime) {
        moveState = 2;
        stateStart = clock;
        playSegmentAnimation("move");
        syncStep = 1;
        // Recorded before the step, since chooseTurn inside it may change heading and a copy must
        // step with the old one.
        syncStepHeading = heading;
        stepForward(heading);
      }
      break;
    default:
      if (clock >= stateStart + moveTime) {
        moveState = 0;
        stateStart = clock;
        playSegmentAnimation("idle");
      }
      break;
  }
}

void LaserSnake::stepForward(int h) {
  if (segments.empty()) return;
  const b2Vec2 d = headingVector(stepLength, h);
  ++stepsTaken;
  const auto c = std::min<std::size_t>(static_cast<std::size_t>(stepsTaken), segments.size());
  // Back to front, so each segment copies its neighbour before that one moves. Only c segments
  // take part: at step 3 of 10 the first three move and the rest stay stacked at the start.
  for (std::size_t i = c - 1; i >= 1; --i) {
    segments[i]->x = segments[i - 1]->x;
    segments[i]->y = segments[i - 1]->y;
    segments[i]->heading = segments[i - 1]->heading;
  }
  SnakeSegment& head = *segments.front();
  head.x += d.x;
  head.y += d.y;
  const bool passed = vertical(h) ? (targetAhead && targetY < head.y) || (!targetAhead && head.y < targetY)
                                  : (targetAhead && targetX < head.x) || (!targetAhead && head.x < targetX);
  if (passed && !remote) chooseTurn();
  // Running into its own body ends the snake; segments still stacked at the start are not tested.
  for (std::size_t i = 1; i < c; ++i)
    if (samePoint(segments[i]->x, segments[i]->y, head.x, head.y)) hp = 0;
  queueSoundAt(kStepSound, head.x, head.y);
  // The fixtures stay where they are made: the tail's pair goes, every pair
  // passes one segment back and the head gets a new pair.
  turnAllowed = true;
  if (body) {
    SnakeSegment& tail = *segments.back();
    if (tail.contactFixture) destroyFixture(body, tail.contactFixture);
    if (tail.hurtFixture) destroyFixture(body, tail.hurtFixture);
    // Back to front again, and the head's new pair is made afterwards, or its old pair would be
    // lost instead of passed on. With one segment the loop is skipped and the head's pair is
    // simply replaced.
    for (std::size_t i = segments.size() - 1; i >= 1; --i) {
      segments[i]->contactFixture = segments[i - 1]->contactFixture;
      segments[i]->hurtFixture = segments[i - 1]->hurtFixture;
    }
    giveFixtures(head);
    if (headSensor) destroyFixture(body, headSensor);
    headSensor = makeHeadSensor();
  }
}

// Turns a right angle towards the target, the other way if a ray of 1 unit is blocked, and
// straight back if both are: heading 0 with the target at a larger y tries 90, then 270, then
// takes 180 untested. After a turn, the next is refused until a step ends.
void LaserSnake::chooseTurn() {
  if (!turnAllowed || segments.empty()) return;
  SnakeSegment& head = *segments.front();
  const int a = heading;
  int b = vertical(a) ? (targetX > head.x ? 0 : 180) : (targetY > head.y ? 90 : 270);
  const auto open = [&](int h) {
    const b2Vec2 to = b2Vec2(head.x, head.y) + headingVector(1, h);
    return rayClear(head.x, head.y, to.x, to.y);
  };
  if (!open(b)) {
    b = wrapDegrees(b - 180);
    if (!open(b)) b = wrapDegrees(a - 180);
  }
  heading = b;
  targetAhead = vertical(b) ? targetY > head.y : targetX > head.x;
  syncTurn = 1;
  syncTargetAhead = targetAhead;
  syncTurnHeading = b;
  head.heading = b;
  turnAllowed = false;
}

void LaserSnake::draw(double clock, int) {
  if (!visible || !active) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  std::vector<b2Vec2> drawn;
  drawn.reserve(segments.size());
  for (const auto& s : segments) {
    // Only the first segment on a point is drawn, so a stacked snake shows just its head.
    const bool overlaps = std::any_of(drawn.begin(), drawn.end(),
                                      [&](const b2Vec2& p) { return samePoint(p.x, p.y, s->x, s->y); });
    if (overlaps) continue;
    drawn.emplace_back(s->x, s->y);
    if (!s->drawable) continue;
    s->drawable->update(clock);
    const double turn = wrapDegrees(180 - s->heading) * std::numbers::pi / 180;
    s->drawable->draw(s->x, s->y, true, false, false, alpha, false, false, true, static_cast<float>(turn), 0);
  }
  if (common) drawCommon();
}

std::vector<std::int32_t> LaserSnake::getDrops(DropBonus bonus) {
  std::vector<std::int32_t> drops;
  const int id = startSegments > 4 ? rollDrops(bonus) : rollDropsB(bonus);
  if (id) drops.push_back(id);
  // Uses the starting length, so shed segments still pay: 10 segments and seed 5 give 2 + 2 = 4.
  const int coins = startSegments / 4 + dropSeed % 3;
  for (int i = 0; i < coins; ++i) drops.push_back(5);
  return drops;
}

std::string LaserSnake::writeSync() {
  std::string line = EnemyUnit::writeSync();
  // Reset after the line is written, so a name goes out once; applySyncNames skips none.
  syncAnimation = "none";
  return line;
}

std::string LaserSnake::syncFields() {
  std::string out = syncInt(syncStep) + syncInt(syncStepHeading) + syncInt(syncTurn) +
                    syncInt(syncTargetAhead) + syncInt(syncTurnHeading) + syncInt(syncLost);
  syncStep = syncStepHeading = syncTurn = syncTargetAhead = syncTurnHeading = syncLost = 0;
  return out;
}

void LaserSnake::applySyncNames(const std::vector<std::string>& names) {
  if (!names.empty() && names.back() != "none") playSegmentAnimation(names.back());
}

void LaserSnake::applySyncFields(const std::vector<std::string>& fields) {
  int v[6] = {};
  for (std::size_t i = 0; i < 6 && i < fields.size(); ++i) v[i] = fieldInt(fields[i].c_str());
  // The order matters: the step uses the heading from before the turn, as on the sender, and the
  // turn then sets the head's new one. Fields that are absent stay 0 and do nothing.
  if (v[0]) stepForward(v[1]);
  if (v[2] && !segments.empty()) {
    targetAhead = v[3] != 0;
    heading = v[4];
    segments.front()->heading = v[4];
  }
  if (v[5] > 0) {
    shedTail(v[5]);
    updateColour(false);
  }
}
