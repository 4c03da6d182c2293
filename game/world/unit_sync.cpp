// The unit's co-op lines and trail, its common update and draw steps, the
// freeze block, the variants and the drop rolls.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/run_globals.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/core/unit_kinds.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_helpers.h"
#include "game/world/world_object.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
// Tags the ice block's fixture so removeFreezeFixtures and disableFreezeFixtures can pick it out
// on the freeze body.
constexpr std::int32_t kFreezeBlockKind = 25;

// Accepts a null body, since a unit may have no body or no freeze body. Box2D does not allow
// SetTransform while the world is stepping, so callers must run outside contact callbacks.
void placeBody(b2Body* body, b2Vec2 p, float a) {
  if (body) body->SetTransform(p, a);
}
}  // namespace

void buildDropTables() {
  dropTables.dropTableA = {{8, 10}, {1, 50}, {851, 10}, {5, 50}, {2, 5},
                           {6, 10}, {97, 5}, {98, 5},   {99, 5}, {100, 5}};
  dropTables.dropTableB = {{8, 10}, {1, 100}, {5, 200}, {2, 30}, {851, 30},
                           {6, 20}, {97, 5},  {99, 5},  {100, 5}};
  // Emptied first because the loop appends; a second call would otherwise double every entry. It
  // holds ids 400 to 535, each with weight 1.
  dropTables.itemDropTable.clear();
  for (int i = 0; i <= 135; ++i) dropTables.itemDropTable.emplace_back(400 + i, 1);
}

std::string sUnit::spawnCommand() {
  const b2Vec2 p = getPosition();
  // Position travels as whole hundredths, cut toward zero: x = 12.345 is sent as 1234. The order
  // of the fourteen values is the line's format.
  const int values[14] = {static_cast<int>(p.x * 100),
                          static_cast<int>(p.y * 100),
                          static_cast<int>(width),
                          static_cast<int>(height),
                          kind,
                          unitNumber,
                          variant,
                          kindWord,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0};
  std::string line = "e ";
  char word[16];
  for (const int v : values) {
    std::snprintf(word, sizeof word, "%d ", v);
    line += word;
  }
  return line;
}

// The word after the facing flag says how to read the next one: "1" means an animation name, "0"
// an animation number. readSync depends on this field order, and a unit with no body reports 0, 0.
std::string sUnit::writeSync() {
  // Built as a growing string: a long animation name or a huge coordinate
  // must not overrun the line.
  const b2Vec2 p = body ? body->GetPosition() : b2Vec2(0, 0);
  const char* facingWord = facing == kPi ? "1" : "0";
  if (drawable && drawable->stateMode)
    return crt::format("pse %d %4.4f %4.4f %s %s %s %4.4f %d %d", unitNumber, p.x, p.y, facingWord, "1",
                       drawable->currentAnimationName(), angle, syncFlagA ? 1 : 0, syncFlagB ? 1 : 0);
  return crt::format("pse %d %4.4f %4.4f %s %s %d %4.4f %d %d", unitNumber, p.x, p.y, facingWord, "0",
                     drawable ? drawable->currentAnimation(0) : 0, angle, syncFlagA ? 1 : 0,
                     syncFlagB ? 1 : 0);
}

// Reads in writeSync's order, starting at the position, so the cursor must already be past the
// command word and unit number. The position only joins the trail here; followTrail moves the body
// later.
void sUnit::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncPoint at = readSyncPoint(field);
  const bool facingLeft = field.flag();
  const bool named = field.flag();
  const std::string animation = field.text();
  const float newAngle = field.real();
  const bool flagA = field.flag();
  const bool flagB = field.flag();
  if (at.placed) pushTrail(syncKey, syncTime, at.x, at.y);
  facing = facingLeft ? kPi : 0;
  if (named) {
    // Plays only on a change, so a repeated line does not restart the running animation.
    if (drawable && drawable->currentAnimationName() != animation) drawable->playAnimation(animation, false);
  } else {
    const int number = fieldInt(animation.c_str());
    if (number != (drawable ? drawable->currentAnimation(0) : 0)) playAnimation(number);
  }
  syncFlagA = flagA;
  angle = newAngle;
  syncFlagB = flagB;
  onSyncApplied(0, 0);
}

// Keeps up to five samples, highest key first. A key already held is dropped, a late one is
// slotted into its place, and one below every held key is refused even when there is room.
void sUnit::pushTrail(std::uint32_t key, double time, float px, float py) {
  // A peer's point that is not a number would reach the physics world.
  if (!std::isfinite(px) || !std::isfinite(py)) return;
  for (const TrailSample& s : trail)
    if (s.key == key) return;
  // Forty refused samples in a row mean the sender's keys now run below ours. The next new key
  // empties the trail and becomes its first sample; without this, a restarted key sequence would
  // be refused for good.
  if (staleSamples >= 40) trail.clear();
  const TrailSample sample{key, time, px, py};
  if (trail.empty()) {
    trail.push_back(sample);
    staleSamples = 0;
  } else {
    const auto at =
        std::find_if(trail.begin(), trail.end(), [&](const TrailSample& s) { return s.key < key; });
    if (at == trail.end()) {
      ++staleSamples;
      return;
    }
    trail.insert(at, sample);
    staleSamples = 0;
  }
  if (trail.size() > 5) trail.pop_back();
}

// Shows the unit 100 clock units in the past, so there is usually a sample on both sides to blend
// between. With fewer than two samples the body stays where it is.
void sUnit::followTrail(double now) {
  if (trail.size() < 2 || !body) return;
  const double target = now - 100;
  b2Vec2 p;
  const TrailSample& newest = trail[0];
  if (target > newest.time) {
    const TrailSample& older = trail[1];
    // Equal times would divide by zero below. restampTrail creates this case by giving every
    // sample one time.
    if (newest.time == older.time) return;
    // Runs past the newest sample at its last speed, for at most 250 units. With samples at 950
    // and 1000 and now = 1150, target is 1050 and f is 1: one more full step of the same length.
    const double f = std::min(250.0, target - newest.time) / (newest.time - older.time);
    p.Set(static_cast<float>(newest.x + (newest.x - older.x) * f),
          static_cast<float>(newest.y + (newest.y - older.y) * f));
  } else {
    std::size_t i = 0;
    while (i + 1 < trail.size() && !(trail[i + 1].time < target && target <= trail[i].time)) ++i;
    if (i + 1 >= trail.size()) {
      // Older than every sample: hold the body at the oldest one.
      p.Set(trail.back().x, trail.back().y);
    } else {
      const TrailSample& s = trail[i];
      const TrailSample& r = trail[i + 1];
      if (s.time == r.time) return;
      // Each sample is weighted by its nearness to the target. With s at 1000, r at 900 and target
      // 975, s counts 0.75 and r 0.25.
      const double span = s.time - r.time;
      p.Set(static_cast<float>(s.x * (target - r.time) / span + r.x * (s.time - target) / span),
            static_cast<float>(s.y * (target - r.time) / span + r.y * (s.time - target) / span));
    }
  }
  placeBody(body, p, trailAngle);
}

void sUnit::placeAtNewestSample() {
  if (!trail.empty()) placeBody(body, b2Vec2(trail[0].x, trail[0].y), 0);
}

void sUnit::restampTrail(double time) {
  for (TrailSample& s : trail) s.time = time;
}

bool sUnit::applyDeathFade(double now) {
  if (!dead || !(lingerTime < 2000)) return false;
  // Falls from 1 at death to 0 when the linger time ends: with lingerTime 1000, 250 units after
  // death gives 0.75. Lingers of 2000 or more do not fade.
  setShaderFloat("EnemyDie", static_cast<float>((deathTime + lingerTime - now) / lingerTime));
  return true;
}

void sUnit::clearDeathFade() {
  if (dead) setShaderFloat("EnemyDie", 0);
}

// Returns true when shader or colour state was changed. The trail's move of the body is not part
// of that answer. drawCommon undoes both, so it belongs after the unit is drawn.
bool sUnit::updateCommon(double now) {
  bool restore = applyDeathFade(now);
  followTrail(now);
  if (flashUntil > now) {
    setColorShift(11);
    restore = true;
  }
  if (variant == 5) {
    const double c = std::cos((now - flashUntil) / 100);
    const double t = *std::max_element(lastHitTime, lastHitTime + 4);
    // A triangular pulse after the latest of the four hit times: 0.5 at 50 units, 1 at 100, back
    // to 0 at 200. It brightens the tint on top of the steady cosine wave.
    const double p = now < t + 200 ? (100 - std::fabs(100 - (now - t))) / 100 : 0;
    setColorTint(0.5f, 0.75f, 1.0f, static_cast<float>(5 * p + 0.5 + 2 * c),
                 static_cast<float>(3 * p + 1 + 2 * c));
    restore = true;
  }
  return restore;
}

void sUnit::drawCommon() {
  clearDeathFade();
  if (variant == 5) {
    resetColorTint();
    if (drawable) drawable->additive = false;
  }
  if (flashUntil > gameClocks.gameClock) setColorShift(0);
  // Ends the drawn, delayed position: the body goes back to the newest known point, at angle 0.
  // Without a trail it is left alone.
  placeAtNewestSample();
}

// The ice drawable and the body are made once and kept for later freezes, while the block fixture
// is added on each call. With no world there is no body, and buildFreezeBlock does nothing.
bool sUnit::freeze() {
  if (!iceDrawable) {
    const int fx = sizeClass == 1 ? 214 : sizeClass == 2 ? 215 : 213;
    if ((iceDrawable = copyFx(fx))) {
      iceDrawable->additive = true;
      if (fx != 213) iceDrawable->offsetX = 0, iceDrawable->offsetY = 0.5f;
    }
  }
  if (!freezeBody && world) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = getPosition();
    def.allowSleep = false;
    def.awake = true;
    def.enabled = true;
    // Cast to sObj* before becoming an integer, because bodyObject hands the pointer back as
    // sObj*, and a base pointer may differ from the derived one.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<sObj*>(this));
    freezeBody = world->CreateBody(&def);
  }
  buildFreezeBlock();
  switchOff();
  if (iceDrawable) iceDrawable->playAnimationIndex(1, false, 0);
  return true;
}

void sUnit::buildFreezeBlock() {
  if (!freezeBody) return;
  // The block is a square of side 2, 3 or 4, centred on x. For size class 0 with an uncentred
  // origin, and not a trap mole, b is -0.25 and e is 0.25, so it spans y 0.25 to 2.25.
  const float s = sizeClass == 1 ? 3.0f : sizeClass == 2 ? 4.0f : 2.0f;
  const bool centred = centredOrigin || unitRank == 4;
  float b = centred ? -s / 2 : 0;
  if (kind == kUnitTrapMole) {
    b -= 0.875f;
  } else if (sizeClass == 1) {
    b += 0.25f;
  } else {
    b -= 0.25f;
  }
  const float e = ((sizeClass == 0 && !centred) || (sizeClass == 1 && centred)) ? b + 0.5f : b;
  const b2Vec2 corners[4] = {{-s / 2, e + s}, {-s / 2, e}, {s / 2, e}, {s / 2, e + s}};
  b2PolygonShape block;
  block.Set(corners, 4);
  block.m_radius = 0.01f;
  b2FixtureDef def;
  def.shape = &block;
  def.friction = 0;
  def.restitution = 0;
  def.density = 1.0f;
  def.isSensor = false;
  addFixture(freezeBody, def, kFreezeBlockKind, 0x10, 2, 0);
}

void sUnit::removeFreezeFixtures() {
  if (!freezeBody) return;
  for (b2Fixture* f = freezeBody->GetFixtureList(); f;) {
    // Taken before the destroy, after which f can no longer be read.
    b2Fixture* next = f->GetNext();
    if (fixtureKind(f) == kFreezeBlockKind) destroyFixture(freezeBody, f);
    f = next;
  }
}

// Leaves the fixtures attached with an empty collision mask, unlike removeFreezeFixtures, which
// destroys them.
void sUnit::disableFreezeFixtures() {
  if (!freezeBody) return;
  for (b2Fixture* f = freezeBody->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == kFreezeBlockKind) setFixtureMask(f, 0);
}

bool sUnit::unfreeze(bool remove) {
  if (remove) {
    removeFreezeFixtures();
  } else {
    disableFreezeFixtures();
  }
  // The flag keeps the sound to one play even if unfreeze is called again.
  if (!shatterDone) {
    const b2Vec2 p = getPosition();
    queueSoundAt(153, p.x, p.y);
    shatterDone = true;
  }
  return iceDrawable != nullptr;
}

// Also true during the freeze itself, since only the upper limit is tested.
bool sUnit::isThawing() const { return iceDrawable && gameClocks.gameClock <= freezeEnd + 500; }

void sUnit::drawIce() {
  if (!isActive() || !iceDrawable) return;
  const double d = freezeEnd - freezeStart, e = gameClocks.gameClock - freezeStart;
  const int playing = iceDrawable->currentAnimation(0);
  // The second half of the test asks whether the previous frame was still before the quarter mark,
  // so this starts once. The later steps check the playing animation instead. For a freeze of 4000
  // the marks are 1000, 2000 and 3000.
  if (e >= d / 4 && d / 4 > e - gameClocks.frameStep / 1000) {
    iceDrawable->playAnimationIndex(2, false, 0);
  } else if (e >= d / 2 && playing == 1) {
    iceDrawable->playAnimationIndex(10, false, 0);
  } else if (e >= 0.75 * d && playing == 10) {
    iceDrawable->playAnimationIndex(11, false, 0);
  }
  // Past the freeze's end the ice fades out over the thawing half second.
  const float alpha = e <= d ? 1.0f : static_cast<float>(std::max(0.0, 1 - (e - d) / 500));
  float offsetY = centredOrigin ? 0 : height / 2;
  if (sizeClass == 0 && !centredOrigin) offsetY += 0.5f;
  const b2Vec2 p = getPosition();
  // The ice body follows the unit only through this call, so the block's collision place depends
  // on drawIce running.
  placeBody(freezeBody, p, 0);
  iceDrawable->update(gameClocks.gameClock);
  iceDrawable->draw(p.x, p.y + offsetY, true, false, false, alpha, false, true, false, 0, -1);
}

void sUnit::drawOverlay() {
  if (!isActive() || !overlayDrawable) return;
  const b2Vec2 p = body ? body->GetPosition() : getPosition();
  overlayDrawable->update(gameClocks.gameClock);
  overlayDrawable->draw(p.x, p.y + (centredOrigin ? 0 : height / 2), true, false, false, 1, false, true,
                        false, 0, -1);
}

void sUnit::setVariant(int type) {
  // Stats are scaled only on leaving variant 0. Later calls just change the number, so the
  // multipliers never stack.
  if (variant != 0) {
    variant = type;
    return;
  }
  if (type == 6) {
    speedFactor *= 2;
    maxHp = hp = 1'000'000;
    width *= 2, height *= 2;
    if (body)
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        setFixtureMask(f, fixtureMask(f) & ~0xC10u);
    variant = 6;
  } else if (type == 5) {
    // The flat bonus wins below 3500 hit points, tripling above: 1000 becomes 8000, 5000 becomes
    // 15000. Current hp is refilled to the new maximum.
    const std::int64_t v = std::max(maxHp + 7000, 3 * maxHp);
    maxHp = hp = v;
    if (kind == 21 || kind == 24 || kind == 25) {
      speedFactor *= 1.5;
    } else if (kind == kUnitCannon) {
      const double factor = kindWord >= 2 ? 1.1 : kindWord == 1 ? 1.25 : 1.4;
      speedFactor *= factor;
      // Dividing by the speed factor shortens the interval in step with the speed: kindWord 0
      // gives 1.4 times the speed and 1/1.4 of the interval.
      actionInterval /= factor;
    } else {
      speedFactor *= 2;
      actionInterval /= 1.5;
    }
    variant = 5;
  } else {
    variant = type;
  }
}

namespace {
// Walks a table with a running sum of the scaled weights; 0 when the roll
// passes every entry.
template <class Factor>
int rollTable(const std::vector<std::pair<int, int>>& table, int roll, Factor factor) {
  int sum = 0;
  for (const auto& [id, weight] : table) {
    // Each scaled weight is cut to a whole number, so 5 * 1.1 still counts as 5. In table A with
    // every factor 1, roll 15 passes id 8 (sum 10) and stops at id 1 (sum 60). The weights total
    // 155, so rolls 155 to 999 drop nothing.
    sum += static_cast<int>(weight * factor(id));
    if (sum > roll) return id;
  }
  return 0;
}

int finishDrop(int id, bool limited) {
  if ((id == 1 || id == 2 || id == 97) && runMarks.noHealthDrops) id = 0;
  if (id == 11) id = 852;
  // A limited unit keeps only ids 1 to 4 and 851; any other result becomes no drop.
  if (limited && !((id >= 1 && id <= 4) || id == 851)) id = 0;
  return id;
}

// The weight factor of a pickup id: the three basic groups take the factors
// given, the bonus pickups the killer's values.
double dropFactor(int pickup, const DropBonus& bonus, double health, double repair, double energy) {
  // A factor of 0 closes an entry's span, and the entries after it slide down to lower rolls
  // instead of leaving a gap.
  switch (pickup) {
    case 1:
    case 2: return isSkullActive(1) ? 0 : health;
    case 3:
    case 4: return currentLevel.levelNumber == 1 ? 0 : repair;
    case 5:
    case 6: return energy;
    case 8: return isSkullActive(8) ? 0 : 1;
    case 97: return isSkullActive(1) ? 0 : bonus.a;
    case 98: return bonus.b;
    case 99: return bonus.c;
    case 100: return bonus.d;
    default: return 1;
  }
}
}  // namespace

// The result comes from the stored dropSeed, so repeated calls agree while the unit, bonus and run
// state are unchanged. Here noDrop beats the variant 5 reward; in rollDrops the reward is tested
// first.
int sUnit::rollDropsB(const DropBonus& bonus) const {
  if (currentLevel.levelNumber == 0 || noDrop || noDrop2) return 0;
  if (variant == 5) return playMode.gameMode >= kGameModeDaily ? 6 : 7;
  if (hp < -50000) return 0;
  // One factor serves all three basic groups: bonus.e = 2 gives 1.4, turning a weight of 50 into
  // 70.
  const double e = bonus.e * 0.2 + 1;
  const int id = rollTable(dropTables.dropTableA, dropSeed % 1000,
                           [&](int pickup) { return dropFactor(pickup, bonus, e, e, e); });
  int drop = finishDrop(id, limitDrops);
  // In the campaign a pickup already collected becomes no drop. The variant 5 reward returned
  // earlier and skips this check.
  if (playMode.gameMode == kGameModeCampaign && drop >= 0 &&
      drop < static_cast<int>(runMarks.collectedPickups.size()) &&
      runMarks.collectedPickups[static_cast<std::size_t>(drop)])
    drop = 0;
  return drop;
}

int sUnit::rollDrops(const DropBonus& bonus) const {
  if (variant == 5) return playMode.gameMode >= kGameModeDaily ? 6 : 7;
  if (noDrop || noDrop2) return 0;
  if (hp < -50000) return 0;
  // Each group has its own bonus on top of the shared bonus.e: a for health, b for repair, c for
  // energy.
  const int id = rollTable(dropTables.dropTableB, dropSeed % 1000, [&](int pickup) {
    return dropFactor(pickup, bonus, (bonus.a + bonus.e) * 0.2 + 1, (bonus.b + bonus.e) * 0.2 + 1,
                      (bonus.c + bonus.e) * 0.2 + 1);
  });
  return finishDrop(id, limitDrops);
}

bool sUnit::isRareDropper() const {
  if (noDrop || invulnerable || kind == kUnitChest) return false;
  // Rolls 0 to 9 are the span of id 8, first in both drop tables with weight 10, so this reads the
  // same seed without rolling.
  return dropSeed % 1000 <= 9;
}
