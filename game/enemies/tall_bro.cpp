/*
 * Runs a large walker that crosses its room, lands at the far bound, fights from there and walks
 * again after being stunned. think picks the next step and leaves a number in actionRequest; act
 * consumes it, starts animations and returns the code of the attack to make. Most attacks open
 * with an animation or a wait that think watches before asking for the shots. draw poses the
 * skeleton and rebuilds the hit shapes from it, and also regrows legs. On remote copies, leg
 * breaks and regrowth arrive through readSync instead of being decided locally.
 */
#include "game/enemies/tall_bro.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/text_helpers.h"
#include "game/level/level_services.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/spine_drawable.h"
#include "game/run/run_rules.h"
#include "platform/win32/crt.h"

namespace {
// Indices of the animations that run on track 0, where think and introFinished look for them.
constexpr int kWalk = 2, kWalkStart = 98, kTurn = 97, kStunned = 23, kRecovery = 106, kIntro = 111,
              kCollapse = 37, kIdle = 110;
constexpr int kLegOff = 0, kStanding = 2, kBroken = 3;
// One entry per leg; leg i plays on track 2 + i.
constexpr int kLegOnAnimation[4] = {70, 74, 80, 84}, kBreakAnimation[4] = {67, 71, 77, 81},
              kRegrowAnimation[4] = {69, 73, 79, 83};
constexpr double kCollapseLength = 1066.6666666666667, kRegrowAfter = 2000;
// Fixture tags: the pod is 1, the base 16 and the legs 17 to 20, which hitLeg turns back into 0 to
// 3.
constexpr int kBodyKind = 1, kBaseKind = 16, kFirstLegKind = 17;
constexpr unsigned kTracks = 10;
}  // namespace

int walkerDifficultyStep() { return difficultyLevel(false); }

// The skull value adds to the first factor only; the extra 0.4 a step above 4 depends on the
// difficulty alone. At step 6, with no skull value and outside a hub run, this is (1 + 0.5 * 6 *
// 0.5) * 1.8 = 4.5, or 90000 health.
double walkerHealthFactor() {
  const int s = walkerDifficultyStep(), d = s + skullValue(14);
  const double f = runRules.hubRunFlag ? 0.75 : 0.5, g = s > 4 ? 1 + 0.4 * (s - 4) : 1.0;
  return (1 + 0.5 * d * f) * g;
}

TallBro::TallBro(float x, float y, float w, float h, bool isRemote)
    : EnemyUnit(b2_kinematicBody, 156, x, y, w, h, {isRemote ? 1.0 : 0.0}, 0) {
  remote = isRemote;
  width = w;
  height = h;
  motionFlags = 0x1008000;
  unitRank = 3;
  actionInterval = 1500;
  setMaxHp(static_cast<std::int64_t>(20000 * walkerHealthFactor()), true);
  // Rooms are looked up in cells of 30 by 24. The walk stops 42 short of each side: a room at
  // column 2, four columns wide, gives bounds of 102 and 138. With no room the bounds are left as
  // they were and only a log line is written.
  if (Room* room = getRoom(static_cast<int>(std::floor(x / 30)), static_cast<int>(std::floor(y / 24)))) {
    leftBound = 30.0f * static_cast<float>(room->column) + 42;
    rightBound = 30.0f * static_cast<float>(room->column + room->width) - 42;
  } else {
    logLine("ERROR: tallbro has no room to be in!");
  }
  hpMark = hp;
  // A fifth of full health, compared with the loss since hpMark, both to allow a strong event to
  // stun and to end a stun early.
  stunBreak = maxHp / 5;
  legHits.fill(3);
  clearFixtures();
  // Copied before setLegMode, whose leg animations would otherwise be dropped, as play does
  // nothing without a drawable.
  drawable = copyFx(345);
  setLegMode(false);
  damageMultipliers[150] = 0.5f;
}

void TallBro::play(int animation, unsigned track) {
  if (drawable) drawable->playAnimationIndex(animation, false, track);
}

// Without a drawable this gives 0, so a wait for an opening animation to leave its track ends at
// once.
int TallBro::currentOn(unsigned track) { return drawable ? drawable->currentAnimation(track) : 0; }

void TallBro::setup() {
  if (drawable) {
    drawable->scaleX = drawable->scaleY = 4;
    play(kIdle, 0);
    play(6, 7);
    play(38, 6);
    // Track 6 is frozen because draw sets its time from the health lost.
    drawable->setTimeScale(0, 6);
    drawable->setTrackTime(0, 6);
    play(25, 8);
    play(24, 9);
    const char* const skins[] = {"damage0", "default"};
    drawable->setSkins(2, skins);
  }
  // Leg 0 gets segment1A, segment2A and footA, and so on up to D.
  for (int i = 0; i < 4; ++i) {
    const char letter = static_cast<char>('A' + i);
    legSlotNames[static_cast<std::size_t>(i)] = {
        std::string("segment1") + letter, std::string("segment2") + letter, std::string("foot") + letter};
  }
  baseSlotNames = {"base", "Shield"};
  aimOffsets = {{18, 4}, {10, 4}, {-10, 4}, {-18, 4}, {0, 30}};
  legHits.fill(3);
  // The legs stand with three hits each, but legsActive is still false, so draw's regrowth does
  // not run until a landing turns leg mode on.
  legState.fill(kStanding);
  flipped = false;
}

// Resets all four legs together: on gives each three hits and a standing state, off gives none.
// Broken times are cleared too, so no earlier break carries over.
void TallBro::setLegMode(bool on) {
  legBrokenTime.fill(0);
  legsActive = on;
  for (unsigned i = 0; i < 4; ++i) play(on ? kLegOnAnimation[i] : 24, 2 + i);
  legHits.fill(on ? 3 : 0);
  legState.fill(on ? kStanding : kLegOff);
}

// Returns true only when a standing leg took the hit. The third hit breaks it, except on a remote
// copy, which keeps counting and waits for the break to arrive in a sync line.
bool TallBro::hitLeg(int tagKind) {
  const int i = tagKind - kFirstLegKind;
  if (i < 0 || i > 3) return false;
  const auto leg = static_cast<std::size_t>(i);
  if (legState[leg] != kStanding) return false;
  if (--legHits[leg] <= 0 && !remote) breakLeg(i);
  return true;
}

void TallBro::breakLeg(int i) {
  if (i < 0 || i > 3) return;
  const auto leg = static_cast<std::size_t>(i);
  // A leg already down is left alone, so its broken time, which decides when it regrows, is not
  // pushed back.
  if (legState[leg] == kBroken || legState[leg] == kLegOff) return;
  legHits[leg] = 0;
  legState[leg] = kBroken;
  legBrokenTime[leg] = gameClocks.gameClock;
  syncLegEvent[leg] = 1;
  play(kBreakAnimation[leg], 2 + static_cast<unsigned>(i));
  int down = 0, earliest = -1;
  for (std::size_t k = 0; k < 4; ++k) {
    if (legState[k] != kBroken && legState[k] != kLegOff) continue;
    ++down;
    // Finds the leg that has been down longest. With breaks at 1000, 1500 and 1800, the third
    // brings back the one from 1000 at once, without the usual 2000 ms wait.
    if (earliest < 0 || legBrokenTime[k] < legBrokenTime[static_cast<std::size_t>(earliest)])
      earliest = static_cast<int>(k);
  }
  // It never stands on fewer than two legs: a third one down brings the first back.
  if (down >= 3 && !remote) restoreLeg(earliest);
}

void TallBro::restoreLeg(int i) {
  if (i < 0 || i > 3) return;
  const auto leg = static_cast<std::size_t>(i);
  if (legState[leg] == 1 || legState[leg] == kStanding) return;
  legState[leg] = kStanding;
  legBrokenTime[leg] = 0;
  legHits[leg] = 3;
  syncLegEvent[leg] = 2;
  play(kRegrowAnimation[leg], 2 + static_cast<unsigned>(i));
}

void TallBro::beginCollapse() {
  play(kCollapse, 0);
  collapsing = true;
  collapseStart = gameClocks.gameClock;
}

// Gives true once per collapse, about 1067 ms after it began; the flag is then cleared and later
// calls give false.
bool TallBro::collapseFinished() {
  if (!collapsing || gameClocks.gameClock < collapseStart + kCollapseLength) return false;
  collapsing = false;
  return true;
}

void TallBro::clearBodyFixtures() {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    // The next fixture is read before f is destroyed, since f's link is gone afterwards. Only tags
    // 1 and 16 to 20 are removed; other fixtures on the body stay.
    b2Fixture* next = f->GetNext();
    const int k = fixtureKind(f);
    if (k == kBodyKind || (k >= kBaseKind && k <= kFirstLegKind + 3)) destroyFixture(body, f);
    f = next;
  }
}

void TallBro::addSlotFixture(const std::string& slot, int tagKind, std::uint32_t mask, bool sensor) {
  b2FixtureDef def;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1;
  def.isSensor = sensor;
  def.filter.categoryBits = 0x1;
  def.filter.maskBits = static_cast<std::uint16_t>(mask);
  addSlotPolygon(slot.c_str(), flipped, false, def, tagKind, slotPoints);
}

// Adds shapes without removing old ones, so clearBodyFixtures has to run first. The pod is solid,
// while the base and legs are sensors; each leg's three shapes share one tag, so a hit on any of
// them counts for that leg.
void TallBro::rebuildBodyFixtures() {
  if (!body || !drawable) return;
  addSlotFixture("pod", kBodyKind, 0xC1A, false);
  for (const std::string& slot : baseSlotNames) addSlotFixture(slot, kBaseKind, 0xA, true);
  for (std::size_t i = 0; i < 4; ++i)
    for (const std::string& slot : legSlotNames[i])
      addSlotFixture(slot, kFirstLegKind + static_cast<int>(i), 0xA, true);
}

void TallBro::draw(double clock, int) {
  if (!visible || (dead && clock > deathTime + 3000)) return;
  const bool common = updateCommon(clock);
  float alpha = fadeAlpha(clock);
  const b2Vec2 at = body ? body->GetPosition() : getPosition();
  // The feed is shared, so it is filled before the update below; whatever reads it during that
  // update finds this unit's place and facing.
  spineDraw::skeletonEventFeed.eventContextX = at.x;
  spineDraw::skeletonEventFeed.eventContextY = at.y;
  spineDraw::skeletonEventFeed.eventContextFlipped = flipped;
  spineDraw::skeletonEventFeed.eventContextValue = 0;
  if (!drawable) {
    markDead(clock);
    return;
  }
  // When track 0 has changed since the last draw, the new animation is started again once and
  // remembered.
  if (const int current = currentOn(0); current != animState) {
    animState = current;
    play(current, 0);
  }
  // Only the owner regrows legs by time; a remote copy gets the regrowth as a leg event.
  if (legsActive && !remote)
    for (std::size_t i = 0; i < 4; ++i)
      if ((legState[i] == kBroken || legState[i] == kLegOff) && clock - legBrokenTime[i] > kRegrowAfter)
        restoreLeg(static_cast<int>(i));
  // From half a second after death the picture shakes by up to 1/6 unit each way. Only the drawing
  // moves, not the body.
  if (dead && clock - deathTime > 500) {
    drawOffsetX = static_cast<float>(crt::rand() % 101 - 50) / 300;
    drawOffsetY = static_cast<float>(crt::rand() % 101 - 50) / 300;
  }
  // Health lost picks one of the frames 0 to 27 at 30 a second: with a third gone, frame 9, or 0.3
  // s. The test keeps a zero maximum out of the division.
  if (maxHp > 0)
    drawable->setTrackTime(static_cast<float>(static_cast<double>((maxHp - hp) * 27 / maxHp) / 30), 6);
  drawable->update(clock);
  // The shapes come from the pose just updated, so they are replaced on every draw. An inactive or
  // dead unit has them removed and not put back.
  clearBodyFixtures();
  if (active && !dead) rebuildBodyFixtures();
  // Fades over the last 250 ms, with alpha 0.5 at 2875 ms, and reaches zero as the 3000 ms limit
  // at the top stops the drawing.
  if (dead && clock - deathTime > 2750)
    alpha = 1 - static_cast<float>(std::min(250.0, clock - deathTime - 2750) / 250);
  drawable->draw(at.x + drawOffsetX, at.y + drawOffsetY, true, flipped, false, alpha, false, false, false, 0,
                 0);
  if (common) drawCommon();
}

void TallBro::clearAttackFlags() {
  attackAStarted = attackARunning = attackBStarted = attackBRunning = false;
  attackDFirst = attackDSecond = attackEStarted = attackERunning = false;
}

// Works in order: damage stages, attacks already opened, the choice of the next step, then the
// walk. A request that act has not yet consumed blocks the choice and the walk, but not the damage
// stages.
void TallBro::think(float, float, double clock) {
  const auto setSkins = [&](const char* second) {
    const char* const skins[] = {"default", second};
    if (drawable) drawable->setSkins(2, skins);
  };
  // Each stage happens once, and one heavy hit can pass several in the same call; the last skin
  // set then remains.
  if (!stageDone[0] && hp < maxHp * 3 / 4) {
    stageDone[0] = true;
    setSkins("damage1");
  }
  if (!stageDone[1] && hp < maxHp / 2) {
    stageDone[1] = true;
    setSkins("damage2");
    play(26, 8);
  }
  if (!stageDone[2] && hp < maxHp / 4) {
    stageDone[2] = true;
    setSkins("damage2");
    play(27, 8);
    // Shortens the interval from 1500 to 1000; stageDone keeps this from happening again on every
    // think.
    actionInterval /= 1.5;
  }
  if (stunned) {
    // A stun drops the pending request and every attack flag, so an opened attack does not resume
    // afterwards.
    actionRequest = 0;
    clearAttackFlags();
  } else {
    // A started attack runs once its opening animation has played.
    if (attackAStarted && currentOn(1) != 10 && !attackARunning) {
      attackAStarted = false;
      attackARunning = true;
      actionRequest = 22;
      return;
    }
    if (attackBStarted && currentOn(1) != 31) {
      attackBStarted = false;
      attackBRunning = true;
      actionRequest = 32;
      return;
    }
    // These two steps wait a fixed 1000 ms from the action time act set, not for an animation to
    // end.
    if (attackDFirst && clock > getActionTime() + 1000) {
      attackDFirst = false;
      actionRequest = 52;
      return;
    }
    if (attackDSecond && clock > getActionTime() + 1000) {
      attackDSecond = false;
      actionRequest = 53;
      return;
    }
    if (attackEStarted && currentOn(1) != 35) {
      attackEStarted = false;
      attackERunning = true;
      actionRequest = 72;
      return;
    }
  }
  if (actionRequest != 0) return;
  if (engaged) {
    // Runs on a later think than the one that ended the stun: it sends request 11 and starts the
    // walk back across the room.
    if (recovering) {
      actionRequest = 11;
      walking = true;
      engaged = stunned = recovering = false;
    } else if (stunned) {
      // The stun ends after its 3 seconds or once a fifth of full health has gone since the
      // landing, whichever is first.
      if (clock > stunEnd || hpMark - hp >= stunBreak) {
        recovering = true;
        stunned = false;
        play(kRecovery, 0);
        play(115, 9);
      }
    } else if (attackReady && clock > getActionTime() + actionDelay()) {
      // With three quarters of its health or more it makes no attack here and goes to rest
      // instead.
      if (hp < maxHp * 3 / 4) {
        ++attackCount;
        int a = crt::rand() % 4;
        // Rolls again to avoid repeating the last attack, giving up after 100 tries. The first
        // roll covers all four; the repeats pick only 0 or 2 while half the health or more is
        // left.
        for (int tries = 0; a == lastAttack && tries < 100; ++tries)
          a = hp < maxHp / 2 ? crt::rand() % 4 : 2 * (crt::rand() % 2);
        lastAttack = a;
        // Attacks 0 to 3 become requests 21, 31, 41 and 51, the cases act opens with. The first
        // two fire three times.
        actionRequest = 10 * a + 21;
        volleySize = a < 2 ? 3 : 1;
        if (attackCount > attacksPerCycle) {
          attackCount = 0;
          setActionTime(clock);
        }
      } else {
        attackReady = false;
        resting = true;
        attackCount = 0;
        // An action time 2 seconds ahead makes the rest last that long plus the usual delay.
        setActionTime(clock + 2000);
      }
    } else if (resting && clock > getActionTime() + actionDelay()) {
      attackReady = true;
      resting = false;
      attackCount = 0;
      // Below half health each rest ends with the long volley: 10 shots, or 20 below a quarter.
      if (hp < maxHp / 2) {
        actionRequest = 71;
        volleySize = hp < maxHp / 4 ? 20 : 10;
        setActionTime(clock);
      } else {
        setActionTime(clock + 2000);
      }
    }
  }
  if (!walking) return;
  const int track0 = currentOn(0);
  // The walk has not begun yet: leg mode goes off before the opening animation, and syncLegMode
  // tells the copies to do the same.
  if (track0 != kWalk && track0 != kWalkStart) {
    setLegMode(false);
    syncLegMode = 1;
    play(kWalkStart, 0);
    flipped = facingRight;
  } else if (track0 == kWalk && body) {
    // Speed is set only while below 10, in effect once the walk proper starts.
    if (std::abs(body->GetLinearVelocity().x) < 10) setBodyVelocity(facingRight ? 50.0f : -50.0f, 0);
    const float x = body->GetPosition().x;
    if ((facingRight && x >= rightBound) || (!facingRight && x <= leftBound)) {
      play(kTurn, 0);
      setLegMode(true);
      syncLegMode = 2;
      // Damage that counts towards a stun is measured from this landing.
      hpMark = hp;
      walking = false;
      engaged = attackReady = true;
      // Turned round on arrival, so it faces back across the room and the next walk goes the other
      // way.
      facingRight = !facingRight;
      setBodyVelocity(0, 0);
      actionRequest = 12;
      flipped = facingRight;
    }
  }
}

b2Vec2 TallBro::boneOffset(const char* bone) {
  if (!drawable) return {0, 0};
  const spineDraw::Vec2 p = drawable->getBonePosition(bone, flipped, false);
  return {p.x, p.y};
}

// Counts one shot. The last one plays the closing animation and clears both the running flag and
// the request; until then the request stays set, so act comes back for the next shot.
void TallBro::volleyStep(int endAnimation, bool& running) {
  if (++volleyCount >= volleySize) {
    running = false;
    play(endAnimation, 1);
    volleyCount = 0;
    actionRequest = 0;
  }
}

// The result is the code of what to launch, or 0 for nothing. Volley cases keep their request
// while they wait; the others clear it at once.
int TallBro::act(float, float ty, double clock) {
  const bool volleyDue = clock > getActionTime() + actionDelay();
  switch (actionRequest) {
    case 11: actionRequest = 0; return 165;
    case 12: actionRequest = 0; return 164;
    case 21:
    case 31:
    case 71: {
      const int request = actionRequest;
      actionRequest = 0;
      play(request == 21 ? 10 : request == 31 ? 31 : 35, 1);
      (request == 21 ? attackAStarted : request == 31 ? attackBStarted : attackEStarted) = true;
      return 0;
    }
    case 22: {
      if (!volleyDue) return 0;
      const float r1 = static_cast<float>(crt::rand() % 11), r2 = static_cast<float>(crt::rand() % 11);
      // Aims 2.0 to 3.0 forward and 1.2 to 2.2 up, in steps of a tenth.
      aimDirection.Set((2.0f + r1 / 10) * (flipped ? 1.0f : -1.0f), 1.2f + r2 / 10);
      volleyStep(12, attackARunning);
      aimOffset = boneOffset("bone");
      setActionTime(clock);
      play(11, 1);
      return 170;
    }
    case 32: {
      if (!volleyDue) return 0;
      aimDirection.Set(flipped ? 1.0f : -1.0f, 0);
      volleyStep(34, attackBRunning);
      aimOffset = boneOffset("bone");
      setActionTime(clock);
      play(32, 1);
      return 166;
    }
    case 41: {
      actionRequest = 0;
      setActionTime(clock);
      aimOffset = boneOffset("bone");
      const float y = getPosition().y;
      // Keeps the launch height between 10 below and 15 above the target, then turns it back into
      // an offset. At y 50 with a bone offset of 5 and a target at 20, 55 is cut to 35 and the
      // offset becomes -15.
      aimOffset.y = std::clamp(y + aimOffset.y, ty - 10, ty + 15) - y;
      return 168;
    }
    // First of three steps, 51, 52 and 53. Each sets the flag that makes think send the next one a
    // second later. The odd codes are for facing right.
    case 51:
      actionRequest = 0;
      setActionTime(clock);
      aimOffset = boneOffset("bone");
      attackDFirst = true;
      return facingRight ? 91 : 90;
    case 52:
      ++attackCount;
      actionRequest = 0;
      setActionTime(clock);
      aimOffset = boneOffset("bone");
      attackDSecond = true;
      return facingRight ? 95 : 94;
    case 53:
      attackCount = 0;
      actionRequest = 0;
      setActionTime(clock);
      aimOffset = boneOffset("bone");
      attackDFirst = attackDSecond = false;
      return facingRight ? 93 : 92;
    case 72: {
      // Fires after a tenth of the delay the other volleys wait for.
      if (clock <= getActionTime() + actionDelay() / 10) return 0;
      volleyStep(1, attackERunning);
      aimOffset =
          boneOffset("spider_0002_Layer-1---3") + b2Vec2(static_cast<float>(crt::rand() % 21 - 10) / 10, -1);
      setActionTime(clock);
      // The shot pose goes on last, over the volley's end pose on its final step.
      play(36, 1);
      return 167;
    }
    default: return 0;
  }
}

// Stuns only while it stands and fights. The three strong ids also need a fifth of full health
// lost since the landing; any other id stuns at once.
void TallBro::onEvent(int id) {
  if (stunned || recovering || !engaged) return;
  const bool strong = id == 197 || id == 232 || id == 234;
  if (strong && hpMark - hp < stunBreak) return;
  stunned = true;
  stunEnd = gameClocks.gameClock + 3000;
  play(kStunned, 0);
  play(113, 9);
  hitOnceBonus = true;  // the next hit it takes counts 10000 more
}

// Gives the point nearest to the aim among the offsets set up for this unit, or its own position
// if none is closer than 1000.
b2Vec2 TallBro::getAimPoint(float ax, float ay) {
  const b2Vec2 at = getPosition(), aim(ax, ay);
  b2Vec2 best = at;
  float nearest = 1000;
  for (const b2Vec2& offset : aimOffsets) {
    const float d = b2Distance(at + offset, aim);
    if (d < nearest) {
      nearest = d;
      best = at + offset;
    }
  }
  return best;
}

bool TallBro::startIntro() {
  if (introState != kIntroNotStarted) return false;
  introState = kIntroRunning;
  play(kIntro, 0);
  return true;
}

// Also true before the intro has started, as it only asks whether that animation is on track 0.
bool TallBro::introFinished() { return currentOn(0) != kIntro; }

// After the name and unit number come 22 fields: position and facing, ten tracks, angle, facing
// and a zero, then leg mode, a reserved value and four leg events. readSync finds them by
// position, so both must change together.
std::string TallBro::writeSync() {
  const b2Vec2 p = body ? body->GetPosition() : getPosition();
  std::string line = crt::format("pse %d %4.4f %4.4f %s", unitNumber, p.x, p.y, flipped ? "1" : "0");
  for (unsigned t = 0; t < kTracks; ++t) line += syncInt(currentOn(t));
  line += syncFloat(angle) + syncInt(flipped) + syncInt(0);
  line += syncInt(syncLegMode) + syncInt(syncReserved);
  for (const std::int32_t e : syncLegEvent) line += syncInt(e);
  // Leg changes are sent once and then forgotten, so a later line does not repeat them.
  syncLegMode = syncReserved = 0;
  syncLegEvent.fill(0);
  return line;
}

// Expects the cursor just past the unit number, so the first word is x. A short line is logged and
// dropped before any state changes.
void TallBro::readSync(char** cursor) {
  std::vector<std::string> words;
  while (const char* w = nextToken(cursor, " ")) words.emplace_back(w);
  constexpr std::size_t kWords = 3 + kTracks + 3 + 6;
  if (words.size() < kWords) {
    logLine(crt::format("SYNCERROR: short pse line for unit %d type %d: %d of %d tokens", unitNumber, kind,
                        static_cast<int>(words.size()), static_cast<int>(kWords)));
    return;
  }
  // Set before the leg events are applied, so breakLeg does not bring back a leg by its own choice
  // here.
  remote = true;
  const auto number = [&](std::size_t i) { return fieldInt(words[i].c_str()); };
  // A point with a field that is not a finite number in range is no sample.
  bool refused = false;
  const float px = fieldFloat(words[0].c_str(), &refused);
  const float py = fieldFloat(words[1].c_str(), &refused);
  // A bad position costs only the trail sample; the rest of the line is still used.
  if (!refused) pushTrail(syncKey, syncTime, px, py);
  for (unsigned t = 0; t < kTracks; ++t) {
    const int animation = number(3 + t);
    // Started only when different, or each line would restart an animation already playing.
    if (animation != currentOn(t)) play(animation, t);
  }
  const std::size_t after = 3 + kTracks;
  const float newAngle = fieldFloat(words[after].c_str());
  flipped = number(after + 1) != 0;
  const int legMode = number(after + 3);
  // Leg mode comes before the single events, because it resets all four legs and would wipe out a
  // break or regrowth applied earlier.
  if (legMode == 1) setLegMode(false);
  if (legMode == 2) setLegMode(true);
  for (std::size_t i = 0; i < 4; ++i) {
    const int event = number(after + 5 + i);
    if (event == 1) breakLeg(static_cast<int>(i));
    if (event == 2) restoreLeg(static_cast<int>(i));
  }
  angle = newAngle;
}
