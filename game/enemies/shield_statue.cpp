/*
 * Keeps a statue dormant until activate is called, then draws its glow and particle stream along
 * with its body. The constructor gives the fixture an empty filter and setup makes the statue
 * invulnerable; activate undoes both and records the time and target that draw and streamIntensity
 * work from. Each instance enters itself in the shared statues list and leaves it in the
 * destructor.
 */
#include "game/enemies/shield_statue.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/level/chunk_choice.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

ShieldStatue::ShieldStatue(float x, float y, float w, float h, float placementValue, std::int16_t level)
    : EnemyUnit(b2_kinematicBody, 92, x, y, level == 10 ? 3 : w, level == 10 ? 3 : h,
                {placementValue, double(level)}, level) {
  // The base already received 3 by 3; the locals must match, since the stored size and the fixture
  // are built from them.
  if (level == 10) w = h = 3;
  width = w;
  height = h;
  motionFlags = 0x8000;
  facing = 0;
  angle = 0;
  team = 6;
  attackPower = 0;
  storeFlaggedKind(isFlaggedKind());
  active = true;
  actionInterval = 3000;
  const std::int32_t l = difficultyStep();
  strengthStep = l + currentLevel.bossStepBonus;
  // ((L + G) / 4 + 1) x 5000, times (L - 4) x 0.4 + 1 above 4, in whole numbers.
  std::int64_t hp = (static_cast<std::int64_t>(strengthStep) + 4) * 1250;
  // Multiplying before dividing keeps the fraction until the end. With l = 6 and no bonus, 12500 *
  // 9 / 5 gives 22500.
  if (l > 4) hp = hp * (2 * static_cast<std::int64_t>(l) - 3) / 5;
  setMaxHp(hp, false);
  clearFixtures();
  if (body) {
    // It meets nothing until the boss wakes it.
    b2Fixture* f = addPolygon({{-w / 2, 0}, {w / 2, 0}, {w / 2, h}, {-w / 2, h}}, 1, 0);
    if (f) {
      setFixtureFilter(f, 0, 0, fixtureGroup(f));
      f->SetFriction(0);
    }
    body->SetGravityScale(0);
  }
  drawable = copyFx(131);
  glowDrawable = copyFx(131);
  statues.push_back(this);
}

ShieldStatue::~ShieldStatue() {
  // The boss walks the list later: a deleted statue must not stay in it.
  statues.erase(std::remove(statues.begin(), statues.end(), this), statues.end());
}

void ShieldStatue::setup() {
  playAnimationByName("idle");
  invulnerable = true;
  particles.makeDrawables();
}

void ShieldStatue::activate(float x, float y) {
  // Each fixture gets a working filter but keeps its own group.
  if (body)
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      setFixtureFilter(f, 0x1, 0xC1A, fixtureGroup(f));
  streamTarget.Set(x, y);
  activationTime = gameClocks.gameClock;
  invulnerable = false;
  playAnimationByName("onintro");
  if (glowDrawable) glowDrawable->playAnimation("onlightintro", false);
  lit = true;
}

double ShieldStatue::streamIntensity(double clock) const {
  const double since = clock - activationTime;
  // Outside this window the root below would get a negative number. Inside it, 500 gives 1, 625
  // about 4.5 and 750 the peak of 6.
  if (since < 500 || since >= 1000) return 1;
  return std::sqrt(1 - std::abs(since - 750) / 250) * 5 + 1;
}

void ShieldStatue::draw(double clock, int) {
  if (!visible || !active || dead) return;
  const bool common = updateCommon(clock);
  const float alpha = fadeAlpha(clock);
  const b2Vec2 at = getPosition() + b2Vec2(0, 1);
  const bool mirrored = facing != 0;
  if (lit) {
    if (glowDrawable) {
      glowDrawable->update(clock);
      glowDrawable->draw(at.x, at.y, true, mirrored, false, 1, false, false, false, 0, 0);
    }
    particles.start(static_cast<float>(streamIntensity(clock)), clock, at.x, at.y, streamTarget.x,
                    streamTarget.y);
    // frameStep is in milliseconds, so the particles are advanced in seconds.
    particles.updateAndDraw(gameClocks.frameStep / 1000);
  }
  if (drawable) {
    drawable->update(clock);
    drawable->draw(at.x, at.y, true, mirrored, false, alpha, false, false, false, 0, 0);
  }
  if (common) drawCommon();
}
