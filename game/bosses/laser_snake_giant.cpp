/*
 * Moves a segmented miniboss one body width at a time and sheds its tail as health falls. The
 * think method first matches the segment count to the health left, then runs a wait, tell and
 * recover cycle in which step advances the chain and may call turn to follow the target. Segment 0
 * is the head, and it outlasts all the others. Shed segments wait in dying until they burst.
 * Steps, turns and losses are noted in the sync fields, which writeSync sends once and readSync
 * replays through step and removeTail.
 */
#include "game/bosses/laser_snake_giant.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/wall_laser.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
bool vertical(int heading) { return heading == 90 || heading == 270; }
}  // namespace

LaserSnakeGiant::LaserSnakeGiant(int, float x, float y, float w, float h, std::vector<double> spawnArgs)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 119, x, y, w, h, std::move(spawnArgs), 0) {
  unitRank = 2;
  attackPower = 1000;
  stepLength = w;
  const int count = args.size() > 1 ? static_cast<int>(args[1]) : 0;
  fixedCourse = args.size() > 2 && args[2] != 0;
  // A count of 0 or a missing argument gives 10; the lower bound of 1 keeps the divisions by
  // startSegments below valid.
  startSegments = count == 0 ? 10 : std::clamp(count, 1, LaserSnake::kMaxSegments);
  if (!fixedCourse) setPositionXY(x + 0.5f, y + 1.0f);
  const auto p = static_cast<std::int64_t>(bossHealthAmount(3000, bossDifficulty()));
  setMaxHp(startSegments * p, false);
  // The share is taken from maxHp, not from p, because setMaxHp may scale the value it is given.
  perSegment = maxHp / startSegments;
  hp = maxHp;
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    body->SetGravityScale(0);
  }
  const b2Vec2 at = sObj::getPosition();
  for (int i = 0; i < startSegments; ++i) {
    auto s = std::make_unique<SnakeSegment>();
    s->drawable = copyFx(204);
    s->x = at.x;
    s->y = at.y;
    s->heading = 180;
    giveFixtures(*s);
    segments.push_back(std::move(s));
  }
  buildHeadSensor();
  playSegments("idle");
}

LaserSnakeGiant::~LaserSnakeGiant() = default;

void LaserSnakeGiant::setup() { playSegments("idle"); }

b2Vec2 LaserSnakeGiant::getPosition() const {
  if (segments.empty()) return sObj::getPosition();
  return {segments.front()->x, segments.front()->y};
}

void LaserSnakeGiant::activate() {
  awake = true;
  setActionTime(gameClocks.gameClock);
}

std::vector<std::int32_t> LaserSnakeGiant::getDrops(DropBonus) { return miniBossPickups(*this); }

b2Vec2 LaserSnakeGiant::local(float px, float py) const {
  const b2Vec2 at = sObj::getPosition();
  return {px - at.x, py - at.y};
}

// The segment's x and y must be set first, as both boxes are centred on them. For a width of 4 the
// contact box is 3.2 wide and the hurt box 4.4.
void LaserSnakeGiant::giveFixtures(SnakeSegment& s) {
  if (!body) return;
  const b2Vec2 at = local(s.x, s.y);
  const auto box = [&](float scale, std::uint32_t mask) {
    b2PolygonShape shape;
    shape.SetAsBox(width * scale / 2, height * scale / 2, at, 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1.0f;
    return addFixture(body, def, 1, 0x1, mask, 0);
  };
  s.contactFixture = box(0.8f, 0x2);
  s.hurtFixture = box(1.1f, 0x8);
}

void LaserSnakeGiant::dropFixtures(SnakeSegment& s) {
  if (body && s.contactFixture) destroyFixture(body, s.contactFixture);
  if (body && s.hurtFixture) destroyFixture(body, s.hurtFixture);
  s.contactFixture = s.hurtFixture = nullptr;
}

// Replaces the sensor with a 3.5 by 3.5 square against the head's leading edge. With a width of 4,
// a head at local (0, 0) and heading 180, it spans x from -5.5 to -2.
void LaserSnakeGiant::buildHeadSensor() {
  if (!body || segments.empty()) return;
  if (headSensor) destroyFixture(body, headSensor);
  headSensor = nullptr;
  const SnakeSegment& head = *segments.front();
  const b2Vec2 h = local(head.x, head.y);
  const float W = width, H = height;
  b2Vec2 low, high;
  switch (head.heading) {
    case 0: low.Set(h.x + W / 2, h.y - 1.75f), high.Set(h.x + W / 2 + 3.5f, h.y + 1.75f); break;
    case 90: low.Set(h.x - 1.75f, h.y + H / 2), high.Set(h.x + 1.75f, h.y + H / 2 + 3.5f); break;
    case 270: low.Set(h.x - 1.75f, h.y - H / 2 - 3.5f), high.Set(h.x + 1.75f, h.y - H / 2); break;
    default: low.Set(h.x - W / 2 - 3.5f, h.y - 1.75f), high.Set(h.x - W / 2, h.y + 1.75f); break;
  }
  b2PolygonShape box;
  box.SetAsBox((high.x - low.x) / 2, (high.y - low.y) / 2, 0.5f * (low + high), 0);
  b2FixtureDef def;
  def.shape = &box;
  def.friction = 0.2f;
  def.density = 1.0f;
  def.isSensor = true;
  headSensor = addFixture(body, def, 9, 0x1, 0x10, 0);
  // Rotation is locked because local() only subtracts the body's position, which is right only for
  // an unturned body.
  body->SetFixedRotation(true);
  body->SetAngularVelocity(0);
}

void LaserSnakeGiant::playSegments(const std::string& name) {
  for (std::size_t i = 0; i < segments.size(); ++i) {
    SnakeSegment& s = *segments[i];
    if (!s.drawable) continue;
    const char* part = i == 0 ? "head" : i + 1 == segments.size() ? "tail" : "body";
    const std::string shown = name == "tell" && i != 0 ? std::string("idle") : name;
    s.drawable->playAnimation(part + shown, false);
  }
  animationName = name;
}

// Needs a non-empty list; callers ask for at least two segments, so the head stays. The burst
// point is passed in because readSync uses the position it was sent, while the sounds use the
// segment's own.
void LaserSnakeGiant::removeTail(float px, float py, double now) {
  std::unique_ptr<SnakeSegment> tail = std::move(segments.back());
  segments.pop_back();
  dropFixtures(*tail);
  dying.push_back({px, py, now, std::move(tail->drawable)});
  // The delayed sounds fall due on the real clock, not the game's.
  queueDelayedSound(550, tail->x, tail->y, gameClocks.realClock + 500);
  queueSoundAt(549, tail->x, tail->y);
}

// Integer division sets the limits: of 10 segments, 4 to 6 left give 0.75 and 3 or fewer give 0.6.
// Times are computed from the base 300 and 150, so repeated calls do not compound; at 0.6 they are
// 180, 90 and 90.
void LaserSnakeGiant::updateColour(bool speed) {
  const auto left = static_cast<int>(segments.size());
  float factor = 1;
  if (startSegments / 3 >= left) {
    factor = 0.6f;
  } else if (2 * startSegments / 3 >= left) {
    factor = 0.75f;
  }
  if (speed && factor < 1) {
    tellTime = recoverTime = factor * 150;
    waitTime = factor * 300;
  }
}

void LaserSnakeGiant::step(int h) {
  if (segments.empty()) return;
  const b2Vec2 v = headingVector(stepLength, h);
  ++stepsTaken;
  // Segments start stacked on one spot and one more joins in with each step. From x 40.5 heading
  // left, the head goes to 36.5 and then 32.5, when segment 1 reaches 36.5.
  const int moving = std::min(stepsTaken, static_cast<int>(segments.size()));
  // Back to front, so each segment copies its neighbour's old place before that neighbour is
  // overwritten.
  for (int i = moving - 1; i >= 1; --i) {
    segments[static_cast<std::size_t>(i)]->x = segments[static_cast<std::size_t>(i - 1)]->x;
    segments[static_cast<std::size_t>(i)]->y = segments[static_cast<std::size_t>(i - 1)]->y;
    segments[static_cast<std::size_t>(i)]->heading = segments[static_cast<std::size_t>(i - 1)]->heading;
  }
  SnakeSegment& head = *segments.front();
  head.x += v.x;
  head.y += v.y;
  if (!fixedCourse) {
    const float mine = vertical(h) ? head.y : head.x, theirs = vertical(h) ? target.y : target.x;
    if (targetGreater ? theirs < mine : theirs > mine) turn();
  }
  for (int i = 1; i < moving; ++i) {
    const SnakeSegment& s = *segments[static_cast<std::size_t>(i)];
    if (s.x == head.x && s.y == head.y) hp = 0;  // it bit itself
  }
  // The fixtures move up one segment; the head gets new ones.
  dropFixtures(*segments.back());
  // Each box already stands where the next segment has just arrived, so only the handles shift.
  // The head's handles are then cleared, since segment 1 owns them now and giveFixtures would
  // otherwise leave two segments sharing them.
  for (std::size_t i = segments.size() - 1; i >= 1; --i) {
    segments[i]->contactFixture = segments[i - 1]->contactFixture;
    segments[i]->hurtFixture = segments[i - 1]->hurtFixture;
  }
  if (segments.size() > 1) head.contactFixture = head.hurtFixture = nullptr;
  giveFixtures(head);
  buildHeadSensor();
  // Set after the turn check above, so the very first step cannot turn.
  turnAllowed = true;
  queueSoundAt(548, head.x, head.y);
}

// Tries the side towards the target, then the opposite side, then straight ahead, and reverses if
// all are blocked. Heading 180 with the target above, that is 90, 270, 180 and finally 0.
void LaserSnakeGiant::turn() {
  if (!turnAllowed || segments.empty()) return;
  SnakeSegment& head = *segments.front();
  const int a = head.heading;
  int next = vertical(a) ? (target.x > head.x ? 0 : 180) : (target.y > head.y ? 90 : 270);
  const auto clear = [&](int h) {
    const b2Vec2 v = headingVector(stepLength, MathUtil::wrapDegrees(h));
    return rayClear(head.x, head.y, head.x + v.x, head.y + v.y);
  };
  if (!clear(next)) {
    next -= 180;
    if (!clear(next)) {
      next = a;
      if (!clear(next)) next = a - 180;
    }
  }
  next = MathUtil::wrapDegrees(next);
  // The side is measured again on the new axis, because step compares y when the heading is
  // vertical and x otherwise.
  targetGreater = vertical(next) ? target.y > head.y : target.x > head.x;
  head.heading = next;
  heading = next;
  syncTurn = 1;
  syncTargetGreater = targetGreater ? 1 : 0;
  syncTurnHeading = next;
  turnAllowed = false;
}

void LaserSnakeGiant::think(float tx, float ty, double now) {
  if (segments.empty() || !awake) return;
  // Counts whole shares of health: with 3000 per segment and 19500 left, k is 6, so a snake of 10
  // loses 4 at once. Below one share k is 0, but the size check keeps the head.
  const std::int64_t k = perSegment > 0 ? hp / perSegment : 0;
  int removed = 0;
  while (static_cast<std::int64_t>(segments.size()) > k && segments.size() >= 2) {
    const SnakeSegment& tail = *segments.back();
    // Sent as whole hundredths, so 12.5 becomes 1250. When several tails go in one call, the last
    // one's position replaces the others.
    syncRemovedX = static_cast<std::int32_t>(tail.x * 100);
    syncRemovedY = static_cast<std::int32_t>(tail.y * 100);
    removeTail(tail.x, tail.y, now);
    ++removed;
  }
  if (removed > 0) syncRemoved = removed;
  updateColour(true);
  SnakeSegment& head = *segments.front();
  // The first waking call fixes the target's side before any step compares it, and sends it as a
  // turn with the heading unchanged.
  if (starting) {
    starting = false;
    heading = head.heading;
    targetGreater = vertical(heading) ? ty > head.y : tx > head.x;
    syncTurn = 1;
    syncTargetGreater = targetGreater ? 1 : 0;
    syncTurnHeading = heading;
  }
  target.Set(tx, ty);
  switch (phase) {
    case 0:
      // Zero means the cycle has not begun, so a newly woken snake waits out waitTime before its
      // first tell.
      if (phaseTime == 0) phaseTime = now;
      if (now >= phaseTime + waitTime) {
        phase = 1;
        phaseTime = now;
        playSegments("tell");
      }
      break;
    case 1:
      if (now >= phaseTime + tellTime) {
        phaseTime = now;
        phase = 2;
        playSegments("tell");
        syncStep = 1;
        // Saved before step runs, because step may turn the head and the reader must move along
        // the old heading.
        syncStepHeading = segments.front()->heading;
        step(segments.front()->heading);
      }
      break;
    default:
      if (now >= phaseTime + recoverTime) {
        phase = 0;
        phaseTime = now;
        playSegments("idle");
      }
      break;
  }
  for (auto it = dying.begin(); it != dying.end();) {
    if (now - it->time <= 1000) {
      ++it;
      continue;
    }
    for (const int angle : {0, 90, 180, 270}) {
      auto* laser =
          pendingNewUnits.push_back(std::make_unique<WallLaser>(it->x, it->y, 3000.0f, angle, 32768));
      laser->spawnTime = now - 2000;
      laser->silent = true;
      queueDelayedSound(551, it->x, it->y, gameClocks.realClock + 1000);
    }
    it = dying.erase(it);
  }
}

void LaserSnakeGiant::draw(double now, int) {
  // The object's flag, not its own activation: dormant, the snake lies in
  // view in the idle pose its setup plays; only its crawl waits to be woken.
  if (!visible || !active) return;
  const bool common = updateCommon(now);
  const float alpha =
      spawnTime > now ? static_cast<float>(std::clamp(1 - (spawnTime - now) / 1250, 0.0, 1.0)) : 1.0f;
  // Expired entries on a fixed course are dropped here without a burst; only think creates the
  // lasers.
  if (fixedCourse)
    dying.erase(
        std::remove_if(dying.begin(), dying.end(), [&](const Dying& d) { return now - d.time > 1000; }),
        dying.end());
  for (Dying& d : dying) {
    if (!d.drawable) continue;
    const double age = now - d.time;
    const bool blink = age > 500;
    // Opacity swings from 1 to 0 and back every 200 ms: at age 600 it is 1, at 700 it is 0.
    if (blink) setColorTint(1, 1, 1, static_cast<float>(std::fabs(0.5 - std::fmod(age, 200.0) / 200) * 2), 2);
    d.drawable->update(now);
    d.drawable->draw(d.x, d.y, true, false, false, alpha, false, false, false, 0, 0);
    if (blink) resetColorTint();
  }
  if (!drawPassState.flashActive) {
    // The quarter is tested before the half, since health below a quarter meets both conditions.
    if (hp * 4 < maxHp) {
      std::array<float, 16> swap{};
      swap[0 * 4 + 2] = swap[1 * 4 + 1] = swap[2 * 4 + 0] = swap[3 * 4 + 3] = 1;
      setCustomColorShift(swap);
      drawState.colorShift = 1;
    } else if (hp * 2 < maxHp) {
      std::array<float, 16> warm{};
      warm[0] = 0.5f, warm[5] = 0.5f, warm[8] = 1, warm[9] = 1, warm[10] = 0.3f, warm[15] = 1;
      setCustomColorShift(warm);
      drawState.colorShift = 6;
    }
  }
  std::vector<b2Vec2> drawn;
  for (auto& s : segments) {
    // Segments sharing a spot are drawn once, by the one nearest the head, so a stacked snake
    // shows only its head.
    if (std::find(drawn.begin(), drawn.end(), b2Vec2(s->x, s->y)) != drawn.end()) continue;
    drawn.emplace_back(s->x, s->y);
    if (!s->drawable) continue;
    s->drawable->update(now);
    const int turned = MathUtil::wrapDegrees(180 - s->heading);
    s->drawable->draw(s->x, s->y, true, false, false, alpha, false, false, turned != 0,
                      static_cast<float>(turned) * kPi / 180, 0);
  }
  setColorShift(0);
  if (common) drawCommon();
}

std::string LaserSnakeGiant::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %s %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  animationName.c_str(), angle, facingFlag ? 1 : 0, syncFlagB ? 1 : 0);
  line += crt::format(" %d %d %d %d %d %d %d %d", syncStep, syncStepHeading, syncTurn, syncTargetGreater,
                      syncTurnHeading, syncRemoved, syncRemovedX, syncRemovedY);
  // Events are cleared once written, so a second call reports none of them again; the reader skips
  // the animation name "none".
  syncStep = syncStepHeading = syncTurn = syncTargetGreater = syncTurnHeading = syncRemoved = syncRemovedX =
      syncRemovedY = 0;
  animationName = "none";
  return line;
}

void LaserSnakeGiant::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncPoint at = readSyncPoint(field);
  const std::string facingText = field.text();
  const std::string name = field.text();
  const auto turned = field.real();
  const int flag = field.integer();
  const int second = field.integer();
  int v[8];
  for (int& value : v) value = field.integer();
  if (at.placed) pushTrail(syncKey, syncTime, at.x, at.y);
  facing = facingText == "1" ? kPi : 0;
  if (!name.empty() && name != "none") playSegments(name);
  facingFlag = flag != 0;
  syncFlagB = second != 0;
  angle = turned;
  onSyncApplied(0, 0);
  // The step comes before the turn, as on the sender. Any turn that step picks locally is then
  // overridden by the heading received.
  if (v[0] != 0) step(v[1]);
  if (v[2] != 0 && !segments.empty()) {
    targetGreater = v[3] > 0;
    segments.front()->heading = v[4];
    heading = v[4];
  }
  // All tails lost in one message burst from the single point sent, and the last segment is kept
  // whatever the count says.
  for (int i = 0; i < v[5] && segments.size() >= 2; ++i)
    removeTail(static_cast<float>(v[6]) / 100, static_cast<float>(v[7]) / 100, gameClocks.gameClock);
  updateColour(false);
}
