/*
 * Runs one half of a paired boss: think picks an action into pendingAction, act carries it out,
 * and draw copies the playing animation back into animationIndex, which act's throw series then
 * tests. The two gorillas find each other through the static pairState at construction and
 * afterwards write straight into one another's fields. The first draws the route, hands on jumps,
 * throws and landings, and carries the beam fixture; the clone's finished throw series cues the
 * first one's next jump. On a peer, readSync replays the beam and down events that writeSync put
 * in the line.
 */
#include "game/bosses/gorilla_boss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/bosses/beam_span.h"
#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/math_util.h"
#include "game/core/text_helpers.h"
#include "game/level/level_services.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
constexpr std::int32_t kBeamKind = 15;

// A gorilla that is down has active cleared, so it does not count as standing although it is not
// dead. Null is accepted, which lets callers pass partner unchecked.
bool standingUnit(const GorillaBoss* g) { return g && g->standing() && !g->dead; }
}  // namespace

// The ends are offsets from roomOrigin. Entry 8, (10, 20) to (32, 20) with bytes 1, 0, 1, 1, hangs
// both gorillas from the ceiling and sets facingFlag at the first end only.
const std::array<GorillaBoss::Route, 26>& GorillaBoss::routes() {
  static const std::array<Route, 26> table = {{
      {{28, 6}, {14, 6}, 0, 1, 0, 0},   {{14, 6}, {28, 6}, 1, 0, 0, 0},   {{14, 6}, {28, 6}, 0, 1, 0, 0},
      {{28, 6}, {14, 6}, 1, 0, 0, 0},   {{17, 12}, {25, 12}, 1, 0, 0, 0}, {{25, 12}, {17, 12}, 0, 1, 0, 0},
      {{17, 12}, {25, 12}, 0, 1, 0, 0}, {{25, 12}, {17, 12}, 1, 0, 0, 0}, {{10, 20}, {32, 20}, 1, 0, 1, 1},
      {{32, 20}, {10, 20}, 1, 0, 1, 1}, {{17, 2}, {25, 2}, 1, 0, 0, 0},   {{25, 2}, {17, 2}, 0, 1, 0, 0},
      {{17, 2}, {25, 12}, 1, 0, 0, 0},  {{25, 12}, {17, 2}, 0, 1, 0, 0},  {{17, 12}, {25, 2}, 1, 0, 0, 0},
      {{25, 2}, {17, 12}, 0, 1, 0, 0},  {{31, 6}, {34, 20}, 0, 0, 0, 1},  {{34, 20}, {31, 6}, 0, 0, 1, 0},
      {{11, 6}, {8, 20}, 1, 1, 0, 1},   {{8, 20}, {11, 6}, 1, 1, 1, 0},   {{25, 12}, {8, 20}, 0, 1, 0, 1},
      {{8, 20}, {25, 12}, 1, 0, 1, 0},  {{17, 12}, {34, 20}, 1, 0, 0, 1}, {{34, 20}, {17, 6}, 0, 1, 1, 0},
      {{28, 6}, {17, 12}, 0, 1, 0, 0},  {{17, 12}, {28, 6}, 1, 0, 0, 0},
  }};
  return table;
}

// The base class reads spawnArgs before the body moves the vector into args, so the body has to go
// through args. Missing arguments fall back to 0.1, placement 0 and not a clone.
GorillaBoss::GorillaBoss(int, float x, float y, float w, float h, std::vector<double> spawnArgs)
    : Gorilla(physicsWorld, x, y, w, h, spawnArgs.empty() ? 0.1f : static_cast<float>(spawnArgs[0]), 0x8400,
              0) {
  args = std::move(spawnArgs);
  placement = args.size() > 1 ? static_cast<float>(args[1]) : 0.0f;
  clone = args.size() > 2 && args[2] != 0;
  kind = clone ? 144 : 143;
  unitRank = 3;
  const int step = bossLevel(), d = bossDifficulty();
  setMaxHp(bossHealthAmount(15000, d), true);
  // A step of 4 halves the wait: 3000 / (4 * 0.25 + 1) = 1500.
  actionInterval = 3000 / (step * 0.25 + 1);
  lingerTime = 4000;
  // Integer division: difficulties 3 to 5 give 4, 6 to 8 give 5.
  throwLimit = d / 3 + 3;
  storeFlaggedKind(isFlaggedKind());
  // With the flag set, zero hit points lead to goDown; think clears both settings once the whole
  // pair is beaten.
  persistsAtZero = isFlaggedKind();
  if (clone) {
    facing = kPi;
    facingFlag = true;
  }
  if (body) {
    body->SetGravityScale(0);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      setFixtureFilter(f, fixtureCategory(f) | 1u << 15 | 1u << 24, fixtureMask(f) & ~0x400u,
                       static_cast<std::int16_t>(f->GetFilterData().groupIndex));
  }
  // Grows with difficulty up to 4: at 2 it is 0.75 * 1.8 = 1.35, from 4 on it stays 1.8. Its two
  // indices are the ids that stun in onEvent.
  const float hit = std::min(0.125f * static_cast<float>(d) + 0.5f, 1.0f) * 1.8f;
  damageMultipliers[159] = damageMultipliers[196] = hit;
  damageMultipliers[150] = 0.5f;
  drawable = copyFx(clone ? 299 : 298);
  getFx(300);
  // The first gorilla built waits in the slot; the second links both pointers and empties it, so a
  // third would begin a new pair.
  if (pairState.pendingGorilla && pairState.pendingGorilla != this) {
    partner = pairState.pendingGorilla;
    pairState.pendingGorilla->partner = this;
    pairState.pendingGorilla = nullptr;
  } else {
    pairState.pendingGorilla = this;
  }
  if (!clone) {
    beam = copyFx(328);
    if (beam) beam->playAnimationIndex(1, false, 0);
    beamEnd = copyFx(85);
    if (beamEnd) beamEnd->scaleX = beamEnd->scaleY = 2.5f;
  }
  // Rooms are looked up on a grid of 30 by 24 cells. The point (28, 10) falls in cell (0, 0), and
  // a room at column 0, row 0 gives the origin (0, 24). Without a room the origin stays (0, 0).
  if (const Room* r = getRoom(static_cast<int>(std::floor(x / 30)), static_cast<int>(std::floor(y / 24))))
    roomOrigin.Set(static_cast<float>(r->column) * 30.0f, static_cast<float>(r->row) * 24.0f + 24.0f);
}

// Clears the pointers others may still hold to this gorilla, the partner's and the waiting slot's,
// but only where they really point here.
GorillaBoss::~GorillaBoss() {
  if (partner && partner->partner == this) partner->partner = nullptr;
  if (pairState.pendingGorilla == this) pairState.pendingGorilla = nullptr;
}

// Without a drawable the gorilla is marked dead, as no animation could then move its landings and
// throws along.
void GorillaBoss::show(int index, float speed) {
  animationIndex = index;
  if (drawable) {
    drawable->playAnimationIndex(index, false, 0);
    drawable->setTimeScale(speed, 0);
  } else {
    markDead(0);
  }
}

std::vector<std::int32_t> GorillaBoss::getDrops(DropBonus) { return {kBossCurrencyPickup}; }

bool GorillaBoss::startIntro() { return startBossIntro(*this); }

bool GorillaBoss::introFinished() { return bossIntroFinished(*this, true); }

// A gorilla already in status 3 ignores further hits, so they cannot prolong the three seconds. In
// statuses 11 to 14 the status runs on, and just the pending action is replaced and the beam
// dropped.
void GorillaBoss::onEvent(int id) {
  if (clone || status == 3) return;
  if (id != 159 && id != 196) return;
  pendingAction = kStunned;
  if (status == 4) {
    setStatus(3, 3000);
    show(1);
  } else if (status < 11 || status >= 15) {
    setBodyVelocity(0, 0);
    setStatus(3, 3000);
    if (body) body->SetGravityScale(0);
  }
  beamEvent = 2;
  removeBothBeams();
}

void GorillaBoss::removeBeam() {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    // Read before the destroy, which would leave the fixture's own link unusable.
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == kBeamKind) destroyFixture(body, f);
    f = next;
  }
  beamBuilt = false;
}

void GorillaBoss::removeBothBeams() {
  removeBeam();
  if (partner) partner->removeBeam();
}

// An end is raised by 1 when hanging and by 2 when standing: route 4, (17, 12) to (25, 12), gives
// ends at y 14 and the midpoint (21, 14) before roomOrigin is added.
void GorillaBoss::buildBeam() {
  if (clone || !body) return;
  const Route& r = routes()[static_cast<std::size_t>(route)];
  const b2Vec2 a = r.first + b2Vec2(0, r.hangFirst ? 1.0f : 2.0f);
  const b2Vec2 b = r.second + b2Vec2(0, r.hangSecond ? 1.0f : 2.0f);
  const BeamSpan span = beamSpan(a, b);
  beamAngle = span.angle;
  beamStretch = span.stretch;
  if (beam) {
    beam->setBoneScale("root", beamStretch, 1);
    beam->playAnimationIndex(1, false, 0);
  }
  if (beamEnd) beamEnd->playAnimationIndex(2, false, 0);
  beamMidpoint = roomOrigin + span.midpoint;
  beamEnds[0] = roomOrigin + a;
  beamEnds[1] = roomOrigin + b;
  // Dropping the old strip first keeps a rebuild from adding a second one. It also clears
  // beamBuilt, so the flag must be set afterwards.
  removeBeam();
  // The ends relative to the body, a hanging end shifted by 1.5.
  const b2Vec2 at = getPosition();
  b2Vec2 ea = roomOrigin + a - at, eb = roomOrigin + b - at;
  if (r.hangFirst) ea.y -= 1.5f;
  if (r.hangSecond) eb.y -= 1.5f;
  addBeamStrip(body, ea, eb - ea, kBeamKind, 16, 2);
  beamBuilt = true;
}

// With active false the partner's standingUnit checks fail from here on. A partner held by
// waitingForBeam is let go, because its think would otherwise return early until a cue came.
void GorillaBoss::goDown(double now) {
  down = true;
  active = false;
  downTime = now;
  show(4);
  removeBothBeams();
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 0);
  if (status == 3) setStatus(0, 0);
  if (partner) partner->waitingForBeam = false;
  downEvent = 1;
}

// Takes the partner's hit points as they are now, capped at maxHp. The revived gorilla then waits
// for the beam unless the partner is already waiting, so the two do not hold each other up; a cue
// already given is put off by two seconds.
void GorillaBoss::revive(double now) {
  down = false;
  active = true;
  if (partner) hp = std::min(partner->hp, maxHp);
  show(3);
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, 3098);
  if (partner && partner->waitingForBeam) {
    waitingForBeam = false;
  } else {
    waitingForBeam = true;
    if (cued) cueTime = now + 2000;
  }
  downEvent = 2;
}

// At most 99 redraws follow the first draw, so the loop ends even if the same number keeps coming;
// only then can the route repeat.
int GorillaBoss::drawRoute() {
  int r = crt::rand() % 26;
  for (int tries = 1; r == route && tries < 100; ++tries) r = crt::rand() % 26;
  return r;
}

void GorillaBoss::think(float, float, double now) {
  // The stun costs one think: act clears the pending action right after, while status 3 runs on by
  // its own timer.
  if (pendingAction == kStunned) return;
  setBodyVelocity(0, 0);
  if (isFlaggedKind() && !down && hp <= 0) goDown(now);
  if (down) {
    // The hit points are tested too because the branch below sets active again on a beaten
    // gorilla. Without that test its partner, still down, would take it for a standing one and
    // revive.
    if (standingUnit(partner) && partner->hp > 0) {
      if (now > downTime + 10000) revive(now);
    } else if (isFlaggedKind()) {
      // Both beaten: no coming back. The world's ordinary kill ends it.
      storeFlaggedKind(false);
      persistsAtZero = false;
      active = true;
    }
    return;
  }
  const Route& r = routes()[static_cast<std::size_t>(route)];
  // Sets in once, since a second pass would halve actionInterval again. It takes either a
  // placement of at least 1 with no standing partner, or a difficulty above 7 with a tenth of
  // maxHp or less left.
  if (!enraged &&
      ((placement >= 1 && !standingUnit(partner)) || (bossDifficulty() > 7 && hp * 10 <= maxHp))) {
    if (placement >= 1 && !standingUnit(partner)) beamBuilt = false;
    enraged = true;
    actionInterval /= 2;
    sharedSoundRequest = true;
  }
  // The gorilla is drawn with alpha 0 in status 14, so facing and ceiling change unseen. A clone
  // without a standing partner uses the first end's bytes, matching the landing point act picks
  // for it.
  if (status == 14) {
    const bool second = clone && standingUnit(partner);
    facingFlag = (second ? r.faceSecond : r.faceFirst) != 0;
    facing = facingFlag ? kPi : 0;
    ceiling = (second ? r.hangSecond : r.hangFirst) != 0;
    landed = true;
  }
  if (waitingForBeam && !cued) {
    setBodyVelocity(0, 0);
    return;
  }
  // Passes once per landing, after status 14 has ended and while animation 12 plays. The first
  // gorilla settles it for both; a clone beside a standing partner only clears its flag.
  if (landed && status != 14 && currentAnimationIndex() == 12) {
    landed = false;
    if (!(clone && standingUnit(partner))) {
      if (!clone || !standingUnit(partner)) pendingAction = kLanded;
      if (standingUnit(partner)) partner->pendingAction = kLanded;
      if (!clone && standingUnit(partner)) {
        buildBeam();
        beamEvent = 1;
        syncRoute = route;
      }
    }
  }
  // The beam needs both gorillas standing. beamGone keeps the loss on record until the next jump,
  // and readSync drops the beam again while it is set.
  if (!clone && !standingUnit(partner) && (beamBuilt || (partner && partner->beamBuilt))) {
    removeBothBeams();
    beamGone = true;
  }
  // Beside a standing partner the clone normally starts nothing itself; its actions arrive through
  // pendingAction.
  if (clone && standingUnit(partner) && !partner->waitingForBeam) return;
  // A due cue overrides the delay, the pending action and the animation test alike.
  const bool ready =
      (now > getActionTime() + actionDelay() && pendingAction == kNoAction && currentAnimationIndex() == 1) ||
      (cued && now > cueTime);
  if (!ready) return;
  // While the flag is set, the next turn is a throw. It starts clear, so the first turn is a jump
  // and the two then alternate.
  if (jumpNext) {
    jumpNext = false;
    cued = false;
    pendingAction = crt::rand() % 2 + kThrow;  // kThrow or kThrowSecond
  } else {
    jumpNext = true;
    pendingAction = kJump;
    removeBeam();
    if (partner) partner->cued = false;
    beamBuilt = waitingForBeam = beamGone = false;
    cued = false;
    beamEvent = 2;
  }
}

int GorillaBoss::act(float, float, double now) {
  switch (pendingAction) {
    case kThrow:
    case kThrowSecond: {
      setActionTime(now);
      show(10, 0.001f);
      throwing = true;
      secondVariant = pendingAction == kThrowSecond;
      setBodyVelocity(0, 0);
      const std::int32_t which = pendingAction;
      pendingAction = kNoAction;
      if (partner && ((!clone && !waitingForBeam) || partner->waitingForBeam)) partner->pendingAction = which;
      break;
    }
    case kJump:
      setActionTime(now);
      // The clone copies the route its partner has drawn; a draw of its own would send the two to
      // ends of different routes.
      if (clone && standingUnit(partner))
        route = partner->route;
      else
        route = drawRoute();
      pendingAction = kLeap;
      if (!clone && partner) partner->pendingAction = kJump;
      if (status == 3) {
        status = 0;
        show(12);
      }
      break;
    case kLeap:
      if (now > getActionTime() + 1000) {
        pendingAction = kNoAction;
        setActionTime(now);
        b2Vec2 landing;
        if (clone && standingUnit(partner)) {
          route = partner->route;
          landing = roomOrigin + routes()[static_cast<std::size_t>(route)].second;
        } else {
          landing = roomOrigin + routes()[static_cast<std::size_t>(route)].first;
        }
        const b2Vec2 at = getPosition();
        startPull(at.x, at.y, landing.x, landing.y, true, 0);
        show(6);
      }
      break;
    case kLanded:
    case kStunned: pendingAction = kNoAction; break;
    default: break;
  }
  // show(10) stores 10, so each further step waits until draw has stored 11. With a limit of 4 and
  // a count from 0, the first variant counts 2, 4 and ends on the third pass; the second counts 1,
  // 2, 3, 4 and ends on the fifth.
  if (throwing && animationIndex == 11) {
    if (throwCount < throwLimit) {
      throwCount += secondVariant ? 1 : 2;
      show(10, enraged ? 0.004f : 0.002f);
    } else {
      throwing = false;
      // A first-variant series leaves the count at 1 for the next one.
      throwCount = secondVariant ? 0 : 1;
      secondVariant = false;
      if (drawable) drawable->setTimeScale(enraged ? 0.002f : 0.001f, 0);
      setActionTime(now);
      if (clone && partner) {
        partner->cued = true;
        partner->cueTime = now + 1000;
      }
    }
  }
  return 0;
}

void GorillaBoss::draw(double now, int) {
  if (!bossDrawn(*this, now)) return;
  const bool common = updateCommon(now);
  animationIndex = currentAnimationIndex();
  float alpha = 1;
  const double since = now - statusStart;
  // At 100 ms, status 11 gives an alpha of 0.6 and status 13 gives 0.4.
  if (status == 11) alpha = static_cast<float>(std::max(0.0, 1 - since / 250));
  if (status == 12 || status == 14) alpha = 0;
  if (status == 13) alpha = static_cast<float>(std::min(1.0, since / 250));
  if (!clone && standingUnit(this) && standingUnit(partner) && beamBuilt && beam &&
      (pairState.beamDrawnAt != now || pairState.beamDrawnFrame != frameRender.renderFrameCounter)) {
    pairState.beamDrawnAt = now;
    pairState.beamDrawnFrame = frameRender.renderFrameCounter;
    setColorTint(1, 1, 0.5f, 1, 1);
    beam->update(now);
    beam->draw(beamMidpoint.x, beamMidpoint.y, true, false, false, 1, false, false, true,
               beamAngle * kPi / 180, 0);
    if (beamEnd) {
      beamEnd->update(now);
      for (const b2Vec2& end : beamEnds)
        beamEnd->draw(end.x, end.y, true, false, false, 1, false, false, false, 0, 0);
    }
    resetColorTint();
  }
  if (!clone && status == 3) setColorTint(0.5f, 0.5f, 1, 1, 1);
  b2Vec2 shake(0, 0);
  if (dead && now > deathTime + 500) shake.Set(jitter(), jitter());
  if (drawable) {
    drawable->update(now);
    // The art of a hanging gorilla is flipped upside down and moved up by 0.84 of the height, 3.36
    // for a height of 4.
    const b2Vec2 at = getPosition() + shake + b2Vec2(0, ceiling ? 0.84f * height : 0);
    drawable->draw(at.x, at.y, true, facingFlag, ceiling, alpha, false, false, false, 0, 0);
  }
  if (!clone && status == 3) resetColorTint();
  if (down && standingUnit(partner)) {
    const double s = std::clamp(10 - (now - downTime) / 1000, 0.0, 10.0);
    const std::string text = crt::format("%02.1f", s);
    if (text != countdownText || !countdownLabel) {
      countdownText = text;
      const std::u16string wide(text.begin(), text.end());
      countdownLabel = makeObjectPrompt ? makeObjectPrompt(1.5f, false, &wide, 0, 4.0f) : nullptr;
    }
    if (s > 0 && countdownLabel) {
      const b2Vec2 at = getPosition();
      countdownLabel->draw(3.5f, 0, 0, 0, 500, at.x, at.y + static_cast<float>(std::cos(3 * s) / 3 + 4));
    }
  }
  if (common) drawCommon();
}

std::string GorillaBoss::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line =
      crt::format("pse %d %4.4f %4.4f %s %d %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
                  drawable ? drawable->currentAnimation(0) : 0, angle, facingFlag ? 1 : 0, ceiling ? 1 : 0);
  line += crt::format(" %d %d %d", beamEvent, downEvent, syncRoute);
  // Cleared once written, so that the next line carries zeros and a peer does not replay the
  // events.
  beamEvent = downEvent = syncRoute = 0;
  return line;
}

void GorillaBoss::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const int anim = head.number();
  const int flag = field.integer();
  const int hanging = field.integer();
  const int beamCode = field.integer();
  const int downCode = field.integer();
  const int index = field.integer();
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  // Restarted only on a change; a line repeating the same index would otherwise throw the
  // animation back to its start.
  if (anim != currentAnimationIndex()) show(anim);
  if (beamCode == 1) {
    // The route table has 26 entries: a peer's index outside it keeps the
    // current route.
    if (index < 0 || index >= static_cast<int>(routes().size())) {
      logf("ERROR: GorillaBoss route %d out of range", index);
    } else {
      route = index;
      if (partner) partner->route = index;
    }
    buildBeam();
  } else if (beamCode == 2) {
    removeBeam();
  }
  if (downCode == 1) goDown(gameClocks.gameClock);
  if (downCode == 2) revive(gameClocks.gameClock);
  if (beamGone) removeBeam();
  facingFlag = flag != 0;
  ceiling = hanging != 0;
  angle = head.turn;
  onSyncApplied(0, route);
}

void GorillaBoss::onSyncApplied(int first, int) {
  pendingAction = first;
  syncPending = 0;
}
