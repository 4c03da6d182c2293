/*
 * Runs a boss fight as a loop of timed phases: think picks one pending action, act carries it out,
 * and closeAndTeleport, reached through roomStep, finishes the cycle once the closing animation is
 * showing. The phases lean on the clock stamps phaseTime, lashTime and teleportTime, and on the
 * flags hiddenSoon and fadeActive, which must both be set before a teleport can happen. Draw
 * renders the state and owns the fade back in. A host puts each step into a one-shot sync event,
 * which readSync replays on a peer without running the choice logic. The list of points is static,
 * so all bosses share it.
 */
#include "game/bosses/lotus_boss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/bosses/placed_bosses.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/text_helpers.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_helpers.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
}  // namespace

// The angle is in degrees; the owning boss turns it into radians itself when it places the lash on
// its ring.
LotusBossLash::LotusBossLash(float x, float y, float a)
    : LotusLashUnit({145, 1000, 294, 6, 4, "box", 10}, x, y, a) {
  angle = a;
}

// Animations 1 and 5 pass false to the base class, which leaves the lash without a box, so it
// can't hit during either.
void LotusBossLash::rebuildHitBox() {
  const int anim = currentAnimationIndex();
  LotusLashUnit::rebuildHitBox(anim != 1 && anim != 5);
}

// The time scale is set again on each draw because the animation may have changed since the last
// one; animation 1 runs at half the speed of the others. The hit box is rebuilt after drawing, so
// it follows the pose just shown, and a lash that isn't drawn keeps its old box.
void LotusBossLash::draw(double now, int) {
  if (!drawable) return;
  drawable->setTimeScale(currentAnimationIndex() == 1 ? 0.0005f : 0.001f, 0);
  drawAtBody(now);
  rebuildHitBox();
}

void LotusBoss::shareTarget(LotusTurret& turret) {
  if (turret.tier() < 2) return;
  // The turret's units are its lashes.
  const std::size_t n = std::min<std::size_t>(turret.lashes.size(), 20);
  for (std::size_t i = 0; i < n; ++i)
    if (turret.lashes[i]) turret.lashes[i]->targetRef = turret.targetRef;
}

// With two points in the list, index 3 grows it to four and leaves entry 2 at (0, 0) until it gets
// its own call. An append ignores the exact index: 500 and 9999 both land at the end.
void LotusBoss::setFakePoint(int index, float x, float y) {
  if (index >= 500) {
    fakePoints.emplace_back(x, y);
    return;
  }
  // A negative index from a peer sets nothing.
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (fakePoints.size() <= i) fakePoints.resize(i + 1, {0.0f, 0.0f});
  fakePoints[i] = {x, y};
}

LotusBoss::LotusBoss(int, float x, float y, float w, float h, std::vector<double> spawnArgs)
    : PlacedUnit(physicsWorld, b2_dynamicBody, 145, x, y, w, h, std::move(spawnArgs), 0) {
  // Empty arguments count as a host's boss, so the first argument is read only after the check.
  clientBuild = !args.empty() && args[0] != 0;
  unitRank = 3;
  const int s = bossLevel(), d = bossDifficulty();
  setMaxHp(bossHealthAmount(15000, s, reducedBossHealth ? 0.75 : 0.5), true);
  // The pause between openings shrinks as the level rises: level 0 gives 4000 ms, level 8 gives
  // 4000 / 2 = 2000 ms.
  actionInterval = 4000 / (s * 0.125 + 1);
  attackPower = 1000;
  lingerTime = 4000;
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    // An octagon that replaces the fixtures the base class made. Its negative y side reaches one
    // unit further than the other: with h = 4.5 it spans -3.25 to 2.25. Eight corners is Box2D's
    // default limit for a polygon.
    const b2Vec2 corners[] = {{-w / 2, h / 4},     {-w / 2, -h / 4 - 1}, {-w / 4, -h / 2 - 1},
                              {w / 4, -h / 2 - 1}, {w / 2, -h / 4 - 1},  {w / 2, h / 4},
                              {w / 4, h / 2},      {-w / 4, h / 2}};
    b2PolygonShape shape;
    shape.Set(corners, 8);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1;
    // The mask 0x80B includes bit 2, the one setBodyMaskBit2 clears while the boss is exposed and
    // sets again after a teleport.
    addFixture(body, def, 1, 0x1, 0x80B);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  // Twenty lashes, 18 degrees apart, fill the circle from -36 degrees. Lash 2 therefore sits at 0
  // degrees and lash 12 at 180; moveToPoint must use the same layout or the ring would turn on a
  // teleport.
  for (int i = 0; i < 20; ++i) {
    const float a = -36.0f + 18.0f * static_cast<float>(i);
    lashes.push_back(
        std::make_unique<LotusBossLash>(x + 2 * std::cos(a * kPi / 180), y + 2 * std::sin(a * kPi / 180), a));
  }
  // A host appends its own position as a point and publishes the index in initialPoint. A client
  // adds nothing and waits for its first draw to read that index, so the value may be set after
  // the boss is built.
  if (!clientBuild) {
    setFakePoint(9999, x, y);
    spawnPointIndex = static_cast<std::int32_t>(fakePoints.size()) - 1;
    initialPoint = spawnPointIndex;
  } else {
    spawnPointIndex = 0;
    takeInitialPoint = true;
  }
  drawable = copyFx(291);
  paleCopy = copyFx(291);
  getFx(292);
  // Grows with difficulty and stops at double damage: difficulty 0 gives 0.5 * 2 = 1, and 4 or
  // more gives 1 * 2 = 2.
  damageMultipliers[152] = std::min(0.125f * static_cast<float>(d) + 0.5f, 1.0f) * 2;
  damageMultipliers[150] = 0.5f;
}

LotusBoss::~LotusBoss() = default;

void LotusBoss::setup() {
  for (auto* d : {drawable.get(), paleCopy.get()}) {
    if (!d) continue;
    d->playAnimationIndex(4, false, 0);
    d->scaleX = 1.3f * width;
    d->scaleY = 1.3f * height;
  }
  animationIndex = 4;
}

// The cycle waits on animation numbers, so a boss without art could never get through it and is
// marked dead instead.
void LotusBoss::show(int index) {
  animationIndex = index;
  if (drawable)
    drawable->playAnimationIndex(index, false, 0);
  else
    markDead(0);
}

std::vector<std::int32_t> LotusBoss::getDrops(DropBonus) { return {kBossCurrencyPickup}; }

bool LotusBoss::startIntro() { return startBossIntro(*this); }

bool LotusBoss::introFinished() { return bossIntroFinished(*this, false); }

// Event 152 counts only while idle, event 448 in any phase. Here phaseTime holds the end of the
// flinch, not the start of a phase as elsewhere, and think lashes out as soon as it has passed.
void LotusBoss::onEvent(int id) {
  double flinch = 0;
  if (id == 152 && phase == kIdle) flinch = 2000;
  if (id == 448) flinch = 3000;
  if (flinch == 0) return;
  phase = kFlinched;
  phaseTime = gameClocks.gameClock + flinch;
  show(24);
}

void LotusBoss::setBodyMaskBit2(bool on) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == 1) setFixtureMask(f, on ? fixtureMask(f) | 2u : fixtureMask(f) & ~2u);
}

void LotusBoss::lashesOut(double now) {
  lashTime = now;
  for (auto& l : lashes) {
    if (!l->drawable) continue;
    // Rounding can push the dot product of two unit vectors slightly past 1, and acos would then
    // return NaN; the clamp prevents that.
    const float dot = std::clamp(aim.x * l->direction.x + aim.y * l->direction.y, -1.0f, 1.0f);
    const float d = std::acos(dot) * 180 / kPi;
    // Lead is 1 for a lash pointing at the target and 0 for one pointing away. At 90 degrees it is
    // 0.5, which gives a track time of -0.125 and a scale of (0.75 + 1) * 3 = 5.25. The negative
    // start makes the lashes nearest the target swing last and largest.
    const float lead = 1 - d / 180;
    l->drawable->playAnimationIndex(1, false, 0);
    l->drawable->setTrackTime(-0.25f * lead, 0);
    l->drawable->scaleX = l->drawable->scaleY = (1.5f * lead + 1) * 3;
  }
  phase = kLashing;
  phaseTime = now;
}

// Touches only lashes showing animation 2, so calling it twice doesn't restart those already on
// their way back.
void LotusBoss::lashesBack() {
  for (auto& l : lashes)
    if (l->drawable && l->currentAnimationIndex() == 2) l->drawable->playAnimationIndex(4, false, 0);
}

void LotusBoss::moveToPoint(int index) {
  if (index < 0 || index >= static_cast<int>(fakePoints.size())) {
    // A point outside the list moves nothing.
    spawnPointIndex = 0;
    return;
  }
  spawnPointIndex = index;
  const auto [px, py] = fakePoints[static_cast<std::size_t>(index)];
  setPositionXY(px, py);
  for (std::size_t i = 0; i < lashes.size(); ++i) {
    const float a = (static_cast<float>(i) - 2) * 18 * kPi / 180;
    lashes[i]->setPositionXY(px + 2 * std::cos(a), py + 2 * std::sin(a));
  }
}

void LotusBoss::think(float tx, float ty, double now) {
  // On the first call the previous time equals now, so the exposure test below can't see a false
  // crossing from zero.
  const double previous = lastThink == 0 ? now : lastThink;
  lastThink = now;
  if (startOrder) {
    startOrder = false;
    pendingAction = kStart;
  } else if (teleportLatch) {
    teleportLatch = false;
    pendingAction = kTeleported;
  } else if (pendingAction == kNoAction) {
    // Order matters here. The lash out is due when a flinch ends or after 3500 ms of idling. The
    // exposure fires only on the frame that crosses lashTime + 1500, while the retract holds for
    // any time past lashTime + 3000 and is tested first.
    if ((phase == kFlinched && now > phaseTime) || (phase == kIdle && now > phaseTime + 3500)) {
      pendingAction = kLashOut;
    } else if (phase == kLashing && now > lashTime + 3000) {
      pendingAction = kRetract;
    } else if (phase == kLashing && previous <= lashTime + 1500 && now > lashTime + 1500) {
      pendingAction = kExpose;
    } else if (currentAnimationIndex() != 2 && phase == kIdle && now > getActionTime() + actionDelay()) {
      pendingAction = kOpen;
    }
  }
  // An opening stays pending until animation 11 shows, and meanwhile no other action is chosen.
  // Turning it into kOpened lets act restart the action delay once.
  if (pendingAction == kOpen && currentAnimationIndex() == 11) pendingAction = kOpened;
  aim = unitVector(b2Vec2(tx, ty) - getPosition());
}

int LotusBoss::act(float tx, float ty, double now) {
  const std::int32_t action = pendingAction;
  if (action != kOpen) pendingAction = kNoAction;
  switch (action) {
    case kLashOut:
      aim = unitVector(b2Vec2(tx, ty) - getPosition());
      syncEvent = kSyncLashOut;
      lashesOut(now);
      break;
    case kRetract:
      phase = kRetracting;
      phaseTime = now;
      syncEvent = kSyncRetract;
      hiddenSoon = true;
      lashesBack();
      fadeActive = true;
      break;
    case kExpose:
      // The phase stays kLashing here, so the retract still follows 3000 ms after the lash out. It
      // restamps phaseTime and sets fadeActive, without which closeAndTeleport does nothing.
      syncEvent = kSyncExpose;
      show(4);
      exposed = true;
      hiddenSoon = true;
      phaseTime = now;
      setBodyMaskBit2(false);
      break;
    case kOpen: {
      const int anim = currentAnimationIndex();
      if (anim != 10 && anim != 11) show(10);
      break;
    }
    case kOpened: setActionTime(now); break;
    default: break;
  }
  return 0;
}

void LotusBoss::roomStep(OwnedList<sUnit>&) { closeAndTeleport(gameClocks.gameClock); }

void LotusBoss::closeAndTeleport(double now) {
  if (exposed && currentAnimationIndex() == 5) invulnerable = true;
  if (!hiddenSoon || !fadeActive) return;
  // Fades from 1 at 1500 ms after the stamp to 0.5 at 1750 ms and holds there; draw leaves the
  // value alone while fadeActive is set.
  if (now > phaseTime + 1500) fade = std::max(0.5f, static_cast<float>(1 - (now - phaseTime - 1500) / 500));
  if (currentAnimationIndex() != 5 || now <= phaseTime + 3000) return;
  if (phase != kRetracting) {
    phaseTime = now;
    lashesBack();
    syncEvent = kSyncTeleportLashesBack;
  } else {
    syncEvent = kSyncTeleport;
  }
  fadeActive = false;
  show(2);
  invulnerable = false;
  exposed = false;
  teleportTime = now;
  const auto n = static_cast<int>(fakePoints.size());
  int next = spawnPointIndex;
  if (n > 0) {
    next = crt::rand() % n;
    // Draws again until the point differs, at most 100 times so the loop is bounded. A single
    // point is chosen again, and an empty list keeps the old index, which moveToPoint then turns
    // into 0 without moving.
    for (int tries = 0; n >= 2 && next == spawnPointIndex && tries < 100; ++tries) next = crt::rand() % n;
  }
  syncValues[0] = next;
  moveToPoint(next);
  setBodyMaskBit2(true);
  pendingAction = kStart;
  phase = kIdle;
  // The latch makes the next think replace kStart with kTeleported, so no new attack is chosen on
  // that frame.
  teleportLatch = true;
  phaseTime = now;
  hiddenSoon = false;
}

void LotusBoss::draw(double now, int) {
  if (takeInitialPoint) {
    takeInitialPoint = false;
    spawnPointIndex =
        initialPoint >= 0 && initialPoint < static_cast<int>(fakePoints.size()) ? initialPoint : 0;
    initialPoint = 0;
  }
  if (!bossDrawn(*this, now)) return;
  const bool common = updateCommon(now);
  // Starts at 0.5 when the teleport happens, matching where the fade out stopped, and reaches 1
  // after 500 ms.
  if (!fadeActive) fade = std::min(1.0f, static_cast<float>((now - teleportTime) / 1000 + 0.5));
  animationIndex = currentAnimationIndex();
  // The flower, its copies and its lashes never show the hit flash.
  const EnemyFlashPause noFlash;
  if (paleCopy && active) {
    // One drawable serves all the copies: it is advanced once per frame, then drawn at each point
    // except the boss's own.
    paleCopy->update(now);
    setFadeAlpha(0.5f);
    for (std::size_t i = 0; i < fakePoints.size(); ++i) {
      if (static_cast<int>(i) == spawnPointIndex) continue;
      paleCopy->draw(fakePoints[i].first, fakePoints[i].second, true, false, false, 1, false, false, false, 0,
                     0);
    }
  }
  if (active && !dead)
    for (auto& l : lashes) l->draw(now, 1);
  if (drawable) {
    setFadeAlpha(fade);
    drawable->update(now);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, facing != 0, false, 1, false, false, false, 0, 0);
  }
  setFadeAlpha(1);
  if (common) drawCommon();
}

std::string LotusBoss::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %d %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  currentAnimationIndex(), angle, facingFlag ? 1 : 0, syncFlagB ? 1 : 0);
  line +=
      crt::format(" %d %d %d %d %d", syncEvent, syncValues[0], syncValues[1], syncValues[2], syncValues[3]);
  // Cleared once written, so a peer receives each event in a single line and doesn't replay it.
  syncEvent = kNoSyncEvent;
  std::fill(std::begin(syncValues), std::end(syncValues), 0);
  return line;
}

void LotusBoss::readSync(char** cursor) {
  // The fields must be read in the order writeSync prints them, and all are taken before anything
  // is applied, so the cursor ends up past the whole line whatever the event.
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const int anim = head.number();
  const int flag = field.integer();
  const int second = field.integer();
  const int event = field.integer();
  int values[4];
  for (int& v : values) v = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  if (anim != currentAnimationIndex()) show(anim);
  angle = head.turn;
  facingFlag = flag != 0;
  syncFlagB = second != 0;
  onSyncApplied(0, 0);
  const double now = gameClocks.gameClock;
  switch (event) {
    case kSyncLashOut:
      lashTime = now;
      for (auto& l : lashes)
        if (l->drawable) l->drawable->playAnimationIndex(1, false, 0);
      phase = kLashing;
      break;
    case kSyncRetract:
      phase = kRetracting;
      lashesBack();
      break;
    case kSyncExpose:
      show(4);
      exposed = true;
      setBodyMaskBit2(false);
      break;
    case kSyncTeleport:
    case kSyncTeleportLashesBack:
      if (event == kSyncTeleportLashesBack) {
        lashesBack();
        phaseTime = now;
      }
      show(2);
      exposed = invulnerable = false;
      setBodyMaskBit2(true);
      phase = kIdle;
      teleportTime = now;
      moveToPoint(values[0]);
      break;
    default: break;
  }
}
