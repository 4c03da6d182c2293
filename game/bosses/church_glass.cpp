/*
 * Runs one coloured window through a timed lit spell. activate lights a window of the matching
 * colour; repeated think calls then give the tell, fire the one attack and darken the window,
 * measured from stateTime and activationTime. Fixture masks follow the lit state, so a dark window
 * is passable. writeSync sends a lighting or darkening as an event, and readSync replays it
 * through the same light and darken.
 */
#include "game/bosses/church_glass.h"

#include <cmath>
#include <cstdlib>

#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/sound_system.h"
#include "game/core/text_helpers.h"
#include "game/enemies/enemy_pattern.h"
#include "game/enemies/void_orb.h"
#include "game/fx/shatter_effect.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;
constexpr std::uint32_t kLitMask = 2074;
const char* const kColourWords[] = {"red", "blue", "green"};

void setMaskOfAll(b2Body* body, std::uint32_t mask) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) setFixtureMask(f, mask);
}

// The pointer is taken before the move because ownedB is empty afterwards. The pending list owns
// the bullet; the caller only borrows it.
sBullet* shot(sUnit* owner, int kind, b2Vec2 at, b2Vec2 v, double now) {
  auto ownedB = std::make_unique<sBullet>(owner->world, owner, kind, -1, 0, now);
  sBullet* b = ownedB.get();
  pendingEnemyShots.push_back(std::move(ownedB));
  b->setPosition(at);
  b->setVelocity(v);
  b->faceVelocity();
  return b;
}
}  // namespace

BossChurchGlass::BossChurchGlass(int, float x, float y, float w, float h, std::vector<double> args)
    : PlacedUnit(physicsWorld, b2_kinematicBody, 163, x, y, w, h, std::move(args), 0) {
  // The parameter has been moved into the base, so the member is read. A missing or out-of-range
  // colour, such as 7, becomes red, which keeps the index into kColourWords within 0 to 2.
  colour = this->args.empty() ? kRed : static_cast<int>(this->args[0]);
  if (colour < kRed || colour > kGreen) colour = kRed;
  unitRank = 0;
  secondDraw = true;  // as the set-up leaves it
  setMaxHp(bossHealthAmount(10000, bossDifficulty()), false);
  actionInterval = (dropSeed % 400 + 800) * 2.5;
  if (body) {
    while (b2Fixture* f = body->GetFixtureList()) destroyFixture(body, f);
    b2PolygonShape shape;
    if (colour == kRed) {
      shape.SetAsBox(0.5f, 4);
    } else if (colour == kBlue) {
      // The bar turned clockwise: it runs from upper right to lower left.
      shape.SetAsBox(0.5f, 4, b2Vec2(0, 0), -kPi / 4);
    } else {
      shape.SetAsBox(2, 2);
    }
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.density = 1;
    addFixture(body, def, 1, 0x1, 0);
    body->SetSleepingAllowed(false);
    body->SetAwake(true);
    body->SetFixedRotation(true);
    body->SetGravityScale(0);
  }
  getFx(52);  // loaded ahead for the window's effects
  drawable = copyFx(123);
  playAnimationByName(stateName("purple"));
}

// A window destroyed before it darkens may still be playing the red attack's attached sound.
BossChurchGlass::~BossChurchGlass() { stopAttachedSound(); }

std::string BossChurchGlass::stateName(const char* word) const {
  return std::string("stainedglass") + kColourWords[colour] + word;
}

void BossChurchGlass::setup() {
  angle = 0;
  mirrored = false;
  secondDraw = true;
}

std::vector<std::int32_t> BossChurchGlass::getDrops(DropBonus bonus) { return dropList(rollDrops(bonus)); }

// Leaves shards at the window's place: kind 25 for red, 26 for blue, 27 for green.
void BossChurchGlass::stopSound() {
  const b2Vec2 at = getPosition();
  auto effect = std::make_unique<ShatterEffect>();
  effect->spawnPieces(25 + colour, at.x, at.y, 0, 0);
  worldLists.effectsFront.push_back(std::move(effect));
}

// Sets no syncEvent, so readSync can call it without the peer telling the event on. Clearing
// attackDone is what allows one new attack per lighting.
void BossChurchGlass::light(double now) {
  activationTime = now;
  stateTime = now;
  visible = true;
  setMaskOfAll(body, kLitMask);
  lit = true;
  playAnimationByName(stateName("idle"));
  tellShown = attackDone = false;
  const b2Vec2 at = getPosition();
  queueSoundAt(520, at.x, at.y);
}

void BossChurchGlass::activate(int c, double now) {
  if (c != colour) return;
  light(now);
  syncEvent = kSyncLit;
}

void BossChurchGlass::darken() {
  visible = false;
  setMaskOfAll(body, 0);
  lit = false;
  // Dark every frame, the dark loop is started once and then plays on.
  const std::string dark = stateName("purple");
  if (!drawable || drawable->currentAnimationName() != dark) playAnimationByName(dark);
  stopAttachedSound();
}

void BossChurchGlass::think(float tx, float ty, double now) {
  // activationTime starts at -1e9, so a window that was never lit takes this branch from its first
  // think.
  if (now > activationTime + 3000) {
    // Repeated every dark frame, and told every time: a peer that lost the
    // first telling still goes dark.
    syncEvent = kSyncDark;
    darken();
  }
  if (!lit) return;
  if (!tellShown && !attackDone && now > stateTime + 1000) {
    tellShown = true;
    playAnimationByName(stateName("attacktell"));
  }
  // For a lighting at 0, the tell comes after 1000 and the attack after 1250. Red and blue then
  // move stateTime to about 2250, which puts a second attack past 3500, but the window goes dark
  // after 3000.
  if (now <= stateTime + 1250) return;
  playAnimationByName(stateName("attack"));
  tellShown = false;
  attackDone = true;
  const b2Vec2 at = getPosition();
  if (colour == kRed) {
    stateTime = now + 1000;
    for (int k = 0; k < 4; ++k) {
      // Heights run down the full bar in steps of 8/3: 4, 1.33, -1.33 and -4, with one shot to
      // each side.
      const b2Vec2 p(at.x, at.y + 4 - 8.0f * static_cast<float>(k) / 3);
      shot(this, 256, p, {5, 0}, now);
      shot(this, 256, p, {-5, 0}, now);
    }
    startAttachedSound(519);
  } else if (colour == kBlue) {
    stateTime = now + 1000;
    for (const float degrees : {0.0f, 90.0f, 180.0f, 270.0f})
      for (int k = 0; k < 4; ++k) {
        // Equal offsets on x and y follow the slanted bar, whose half length of 4 puts its ends at
        // 4 * cos(45 degrees) = 2.828. Four points times four directions make 16 shots.
        const float p = 2.828f - 5.657f * static_cast<float>(k) / 3;
        const b2Vec2 d = turnedBy({1, 0}, degrees);
        sBullet* b = shot(this, 279, {at.x + p, at.y + p}, 15 * d, now);
        if (b->body) b->body->SetAwake(true);
      }
    queueSoundAt(515, at.x, at.y);
  } else {
    stateTime = now + 5000;
    auto* orb = pendingNewUnits.push_back(std::make_unique<VoidOrb>(at.x, at.y, 2, 2, 10, 0, 1.0f));
    // No flash, and started already: one that arrived with no start would flash.
    orb->flashUntil = orb->spawnTime = now - 1000;
    orb->launch(tx, ty, true);
  }
}

void BossChurchGlass::draw(double now, int) {
  if (!isActive()) return;
  // Before spawnTime the window fades in over 1250: with 625 to go, alpha is 0.5.
  const double alpha = now > spawnTime ? 1.0 : 1.0 - (spawnTime - now) / 1250;
  const bool common = updateCommon(now);
  setColorTint(0.3f, 0, 0.3f, 0, 2.0f);
  // A dark window still shows, in its purple state.
  if (drawable) {
    drawable->update(now);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, mirrored, !secondDraw, static_cast<float>(alpha), false, false, false, 0,
                   0);
  }
  // The tint would otherwise carry over to whatever is drawn next, drawCommon included.
  resetColorTint();
  if (common) drawCommon();
}

std::string BossChurchGlass::writeSync() {
  const b2Vec2 p = getPosition();
  std::string line = crt::format(
      "pse %d %4.4f %4.4f %s %s %4.4f %d %d", unitNumber, p.x, p.y, facing == kPi ? "1" : "0",
      drawable ? drawable->currentAnimationName().c_str() : "", angle, mirrored ? 1 : 0, secondDraw ? 1 : 0);
  line += crt::format(" %d %d", syncEvent, syncValue);
  // Cleared once written, so a lighting is told in one line only; think sets kSyncDark again on
  // each dark frame.
  syncEvent = kNoSyncEvent;
  syncValue = 0;
  return line;
}

void BossChurchGlass::readSync(char** cursor) {
  LineFields field(cursor);
  const SyncHead head = readSyncHead(field);
  const bool mirror = field.flag();
  const bool second = field.flag();
  const int event = field.integer();
  field.skip(1);  // the second value: always 0
  if (head.placed) pushTrail(syncKey, syncTime, head.x, head.y);
  facing = head.right ? kPi : 0;
  if (!head.animation.empty() && drawable && head.animation != drawable->currentAnimationName())
    playAnimationByName(head.animation);
  mirrored = mirror;
  secondDraw = second;
  angle = head.turn;
  onSyncApplied(0, 0);
  // Applied after the animation above, so a lighting ends in the idle state. The timers start from
  // the peer's own clock.
  if (event == kSyncLit) light(gameClocks.gameClock);
  if (event == kSyncDark) darken();
}
