/*
 * Runs a group of clocks that act as one boss through a shared static list ordered by height.
 * During think, a conducting clock hands pattern numbers 1 to 5 to the living clocks in turn
 * through pendingAction. act answers a pattern with a tell animation and stores a delayed code;
 * more than 500 ms later think makes that code the pending action, and the next act fires the
 * volley. draw switches a clock to its broken state, and findMostRecent reads the time recorded
 * there.
 */
#include "game/bosses/clock_boss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;

std::string nameOf(spineDraw::GameDrawable* d) { return d ? d->currentAnimationName() : std::string(); }

// Unit vector for an angle measured from straight left: 0 gives (-1, 0), 10 tilts it down to about
// (-0.98, -0.17), and -10 tilts it up as much.
b2Vec2 leftwards(float degrees) {
  const float a = degrees * kPi / 180;
  return {-std::cos(a), -std::sin(a)};
}
}  // namespace

BossClock::BossClock(float x, float y, float w, float h, std::int32_t placed)
    : sUnit(physicsWorld, b2_dynamicBody, x, y, w, h), number(placed) {
  kind = 161;
  unitRank = 3;
  facing = 0;
  animationIndex = 1;
  spawnTime = gameClocks.gameClock;
  setMaxHp(bossHealthAmount(15000, bossDifficulty()), true);
  lingerTime = 4000;
  actionInterval = 3000;
  tallyValue = 1000;
  // Broken clocks stay in the world: the fight ends when all are down.
  persistsAtZero = true;
  storeFlaggedKind(isFlaggedKind());
  knockOutSound = 0;
  if (body) {
    body->SetGravityScale(0);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      setFixtureMask(f, fixtureMask(f) & ~0x400u);
  }
  drawable = copyFx(352);
  eyes = copyFx(352);
  sparks = copyFx(353);
  instances.push_back(this);
  // A clock's number is how many others stand more than half a unit higher. With clocks at y 20
  // and 16 as 0 and 1, a newcomer at 24 becomes 0 and shifts them to 1 and 2. The eyes are
  // replayed because their animation name contains the number.
  for (BossClock* c : instances) {
    int above = 0;
    for (const BossClock* o : instances)
      if (o->y() > c->y() + 0.5f) ++above;
    c->number = above;
    c->numberText = crt::format("%u", static_cast<unsigned>(above + 1));
    c->playNamed(c->eyes.get(), "idleeyes");
  }
  // atLivingPosition depends on ascending numbers, so the order is restored after the renumbering.
  std::stable_sort(instances.begin(), instances.end(),
                   [](const BossClock* a, const BossClock* b) { return a->number < b->number; });
}

BossClock::~BossClock() {
  // A deleted clock must not stay in the list the others consult.
  instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
  eyes.reset();
  sparks.reset();
  stopAttachedSound();
  queueSound(452);
}

void BossClock::playNamed(spineDraw::GameDrawable* d, const std::string& name) {
  if (!d) return;
  std::string full = name;
  if (name.find("idlegear") == std::string::npos && name.find("shootgear") == std::string::npos)
    full += numberText;
  if (broken) full = "broken" + full;
  d->playAnimation(full, false);
}

void BossClock::setup() {
  playNamed(drawable.get(), "idlegear");
  playNamed(eyes.get(), "idleeyes");
  if (sparks) sparks->playAnimation("off", false);
}

bool BossClock::startIntro() { return startBossIntro(*this); }

bool BossClock::introFinished() { return bossIntroFinished(*this, true); }

BossClock* BossClock::findMostRecent() {
  BossClock* best = nullptr;
  for (BossClock* c : instances) {
    // A brokenTime of 0 means not broken yet, and such a clock wins wherever it stands in the
    // list. An empty list gives null.
    if (c->brokenTime == 0) return c;
    if (c->brokenTime > 10 && (!best || c->brokenTime > best->brokenTime)) best = c;
  }
  return best;
}

void BossClock::collectHealth(std::vector<double>& current, std::vector<double>& maximum) {
  for (int n = 0; n < 4; ++n)
    for (const BossClock* c : instances)
      if (c->number == n) {
        current.push_back(static_cast<double>(c->hp));
        maximum.push_back(static_cast<double>(c->maxHp));
      }
}

int BossClock::livingCount() {
  return static_cast<int>(
      std::count_if(instances.begin(), instances.end(), [](const BossClock* c) { return c->alive(); }));
}

int BossClock::lowestLivingNumber() {
  int lowest = 9999;
  for (const BossClock* c : instances)
    if (c->alive()) lowest = std::min(lowest, c->number);
  return lowest;
}

BossClock* BossClock::atLivingPosition(int r) {
  // Each clock without hit points numbered at or below r pushes r up by one. With clocks 0 and 2
  // down, position 1 becomes 2 and then 3, the second living clock.
  for (const BossClock* c : instances)
    if (!c->alive() && c->number <= r) ++r;
  for (BossClock* c : instances)
    if (c->number == r) return c;
  return nullptr;
}

void BossClock::conduct(double now) {
  // Counting at least one clock keeps the division by n below valid when none is alive.
  const int n = std::max(1, livingCount());
  beatPeriod = n * (currentLevel.levelNumber == 1 ? 2000.0 : 1000.0);
  // The counter starts at 999, so the first beat wraps it to 1. Later beats add a whole period to
  // lastBeat instead of taking now, so late frames do not make the rhythm drift.
  if (now > lastBeat + beatPeriod) {
    patternCounter = patternCounter + 1 > 5 ? 1 : patternCounter + 1;
    lastBeat = lastBeat == 0 ? now : lastBeat + beatPeriod;
    issued = 0;
  }
  // With four alive on a later level the turns fall 0, 1000, 2000 and 3000 ms into the beat. A
  // position past the last living clock finds null and is merely counted.
  if (issued < static_cast<int>(instances.size()) && now > lastBeat + beatPeriod / n * issued) {
    if (BossClock* c = atLivingPosition(issued)) c->pendingAction = patternCounter;
    ++issued;
  }
}

void BossClock::think(float, float, double now) {
  if (number == 0 && livingCount() == 0)
    for (BossClock* c : instances) c->storeFlaggedKind(false);
  // Clocks without hit points numbered below the lowest living one pass this test too, and each
  // conducts from its own lastBeat, patternCounter and issued.
  if (number <= lowestLivingNumber()) conduct(now);
  // This follows conduct, so a volley that is due overwrites a pattern just handed to this clock.
  if (delayedCode != 0 && now > stateTime + 500) {
    pendingAction = delayedCode;
    delayedCode = 0;
  }
  if (shootExitSound && nameOf(drawable.get()).find("shootgearexit") != std::string::npos) {
    shootExitSound = false;
    queueSound(446);
  }
}

void BossClock::fire(int kind, b2Vec2 v, double now) {
  auto ownedB = std::make_unique<sBullet>(world, this, kind, -1, 0, now);
  sBullet* b = ownedB.get();
  pendingEnemyShots.push_back(std::move(ownedB));
  b->setVelocity(v);
  b->faceVelocity();
}

int BossClock::act(float tx, float ty, double now) {
  const int p = pendingAction;
  pendingAction = kNoAction;
  if (p >= 1 && p <= 9) {
    playNamed(drawable.get(), "shootgeartelleye");
    queueSoundAt(445, x(), y());
  } else if (p >= 10) {
    playNamed(drawable.get(), "shootgear");
  }
  static constexpr int kDelayed[] = {0, 10, 120, 30, 40, 50};
  if (p >= 1 && p <= 5) {
    delayedCode = kDelayed[p];
    stateTime = now;
    // The aim is fixed at the tell, so the volley flies to where the target stood then, not to
    // where it has moved since.
    if (p == 1) rememberedTarget.Set(tx, ty);
    return 0;
  }
  // Codes 6 to 9 play the tell above but have no volley, so they end here.
  if (p != 10 && p != 30 && p != 40 && p != 50 && p != 120) return 0;
  aimOffset.Set(0, 0);
  setActionTime(now);
  const int n = livingCount();
  const b2Vec2 at = getPosition();
  switch (p) {
    case 10:
      if (alive()) {
        b2Vec2 d = rememberedTarget - at;
        if (d.Length() > 0) d.Normalize();
        // Four alive give one shot at speed 15; a last clock fires four along the same line at 15,
        // 12, 9 and 6.
        for (int k = 1; k <= 5 - n; ++k) fire(226, static_cast<float>(18 - 3 * k) * d, now);
      }
      queueSoundAt(448, at.x, at.y);
      break;
    case 30:
      if (alive()) {
        fire(226, 12 * leftwards(-10), now);
        fire(226, 15 * leftwards(0), now);
        fire(226, 12 * leftwards(10), now);
      }
      queueSoundAt(448, at.x, at.y);
      break;
    case 40:
      if (alive()) {
        const float v = number == 0 ? 0.0f : 15.0f;
        // A target at or above a clock that lobs flat would need no time at
        // all; the lob then takes a tenth of a second.
        const float t = std::max((2 * v + (at.y - ty)) / 23.52f, 0.1f);
        // With four alive k is only 1 and the lob is aimed at the target itself. A last clock runs
        // k from -2 to 1, aiming 15, 10, 5 and 0 units to the right of it.
        for (int k = n - 3; k <= 1; ++k) {
          float vx = (tx - (at.x + aimOffset.x) - static_cast<float>(k - 1) * 5) / t;
          if (number == 0) vx /= 2;
          b2Vec2 vel(vx, v);
          if (vel.Length() > 30) vel *= 30 / vel.Length();
          fire(274, vel, now);
        }
      }
      queueSoundAt(448, at.x, at.y);
      break;
    case 50:
      // The angles are 20 degrees apart around straight left: -20, 0 and 20 with four alive, -80
      // to 80 in nine shots for a last clock.
      if (alive())
        for (int d = 2 * n - 9; d < 12 - 2 * n; d += 2)
          fire(226, 6 * leftwards(static_cast<float>(-10 + 10 * d)), now);
      queueSoundAt(448, at.x, at.y);
      break;
    case 120:
      // One beam with four alive, seven stacked one unit apart for a last clock. The hold value is
      // 300 in the middle and grows by 200 per step, up to 900 at the ends.
      if (alive())
        for (int i = n - 4; i <= 4 - n; ++i) {
          auto beam = std::make_unique<ClockLaser>(world, this, now);
          beam->setPosition(at + b2Vec2(0, static_cast<float>(i)));
          beam->setAngle(180);
          beam->hold(std::abs(i) * 200 + 300, true);
          pendingEnemyShots.push_back(std::move(beam));
        }
      queueSoundAt(447, at.x, at.y);
      break;
    default: break;
  }
  shootExitSound = true;
  return 0;
}

void BossClock::draw(double now, int) {
  if (!bossDrawn(*this, now)) return;
  // Sampled before the break below: a shooting animation postpones the break and keeps the eyes
  // from being drawn.
  const bool shooting = nameOf(drawable.get()).find("shoot") != std::string::npos;
  if (hp <= 0 && !broken && !shooting) {
    // Set before the playNamed calls, which take the "broken" prefix from this flag.
    broken = true;
    brokenTime = now;
    playNamed(drawable.get(), "idlegear");
    playNamed(eyes.get(), "idleeyes");
    queueSound(451);
    startAttachedSound(450);
  }
  if (broken && now > lastSparkTime + 500 && sparks) {
    lastSparkTime = now;
    sparkOffset.Set(static_cast<float>(crt::rand() % 51 - 25) / 25,
                    static_cast<float>(crt::rand() % 51 - 25) / 25);
    static const char* const kSparks[] = {"brokengearelectricity1", "brokengearelectricity2",
                                          "brokengearsparks"};
    sparks->playAnimation(kSparks[crt::rand() % 3], false);
  }
  const bool common = updateCommon(now);
  b2Vec2 offset(0, 0);
  if (dead && now > deathTime + 500) offset.Set(jitter(), jitter());
  const b2Vec2 at = getPosition() + offset;
  if (drawable) {
    drawable->update(now);
    drawable->draw(at.x, at.y, true, false, false, 1.0f, false, false, false, 0, 0);
  }
  if (eyes && !shooting) {
    eyes->update(now);
    eyes->draw(at.x, at.y, true, false, false, 1.0f, false, false, false, 0, 0);
  }
  if (sparks && nameOf(sparks.get()).find("off") == std::string::npos) {
    sparks->update(now);
    const b2Vec2 s = getPosition() + sparkOffset;
    sparks->draw(s.x, s.y, true, false, false, 1.0f, false, false, false, 0, 0);
  }
  if (flashUntil > now) setColorShift(0);
  if (common) drawCommon();
}

std::string BossClock::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line = crt::format("pse %d %4.4f %4.4f %s %s %4.4f %d %d", unitNumber, p.x, p.y,
                                 facing == kPi ? "1" : "0", nameOf(drawable.get()).c_str(), angle, 0, 0);
  line += crt::format(" %d %d %d", syncValues[0], syncValues[1], syncValues[2]);
  syncValues[0] = syncValues[1] = syncValues[2] = 0;
  return line;
}

void BossClock::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  field.skip(5);  // the two flags and the three values
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  // An empty name keeps the current animation, and a name already playing is not started again.
  if (!head.animation.empty() && drawable && head.animation != nameOf(drawable.get()))
    drawable->playAnimation(head.animation, false);
}
