/*
 * Checks the snake's size and strength by level, its choice to attack, its two fans, its state
 * line and how its art stands on the floor. Most tests put it into a situation by hand, setting
 * the animation name, the action time or the request, and then call think or act once, so each
 * half of the attack is tested without playing the animation through. The last test draws real
 * sprite art and measures the vertices that come out.
 */
#include "game/enemies/ophidian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/fx/fx_stand_ins.h"
#include "game/render/fx_catalogue.h"
#include "game/render/render_state.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "platform/testing/restore.h"

namespace {

using enemy_testing::EnemyWorld;
constexpr float kPi = std::numbers::pi_v<float>;

class OphidianTest : public EnemyWorld {
 protected:
  // It stands at x 10, so a target below 10 is on its left and one above on its right. Setup runs
  // here because the constructor alone doesn't play through the drawable's idle start.
  Ophidian& ophidian(std::int16_t level = 0, float w = 3) {
    auto* o = keep(new Ophidian(10, 10, w, w, 0.1f, level));
    o->setup();
    return *o;
  }
};

TEST_F(OphidianTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    float w;
    std::int64_t hp, damage;
    float size;
  } cases[] = {{0, 3, 5000, 1000, 3},
               {1, 3, 12000, 1000, 3},
               {2, 3, 34000, 2000, 3},
               {3, 3, 41000, 2000, 3},
               {10, 1.5f, 90000, 0, 3}};  // level 10: size 3 and no damage of its own
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Ophidian& o = ophidian(c.level, c.w);
    EXPECT_EQ(o.kind, 6);
    EXPECT_EQ(o.maxHp, c.hp);
    EXPECT_EQ(o.hp, c.hp);
    EXPECT_EQ(o.attackPower, c.damage);
    EXPECT_FLOAT_EQ(o.width, c.size);
    EXPECT_EQ(o.body->GetType(), b2_kinematicBody);
    EXPECT_TRUE(o.anchored);
    EXPECT_DOUBLE_EQ(o.actionInterval, 3000);
    int shots = 0, touch = 0;
    for (const b2Fixture* f = o.body->GetFixtureList(); f; f = f->GetNext()) {
      shots += fixtureKind(f) == 1 && fixtureMask(f) == 0xC18;
      touch += fixtureKind(f) == 1 && fixtureMask(f) == 0xC12;
      EXPECT_FALSE(f->IsSensor());
      const b2AABB box = f->GetAABB(0);
      // The box has a half-height of 0.75 of the size, hence 1.5 in full. The tolerance leaves
      // room for the thin skin Box2D adds around a polygon.
      EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 1.5f * c.size, 0.05f);
      EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, c.size / 2, 0.05f);
    }
    // One fixture of each mask gives 10 + 1, so a missing or doubled one changes the sum.
    EXPECT_EQ(shots * 10 + touch, 11);
    ASSERT_NE(o.drawable, nullptr);
  }
}

TEST_F(OphidianTest, StateAndLifecycle) {
  // Situation (its animation, hurt, the player's distance and sight), then
  // the next state and its sign.
  const struct {
    const char* situation;
    const char* animation;
    bool hurt, blocked;
    float dx;
    bool tells, spits;
  } cases[] = {
      {"idle, player at 9", "idle", false, false, 9, true, false},
      {"idle, player at 11", "idle", false, false, 11, false, false},
      {"idle, hurt, player at 20", "idle", true, false, 20, true, false},
      {"idle, hurt, player unseen", "idle", true, true, 20, false, false},
      {"idle, near but unseen", "idle", false, true, 5, false, false},
      {"recovering after a tell", "attackrecover", false, false, 5, false, true},
      {"striking", "attack", false, false, 5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    // The wall stands at x 12.5, between the snake at 10 and the player at 15 or 30, and so cuts
    // the line of sight.
    b2Body* wall = c.blocked ? terrain(10 + 2.5f, 10, 0.25f, 8) : nullptr;
    Ophidian& o = ophidian();
    auto* art = enemy_testing::recordArt(o);
    art->current = c.animation;
    const bool pending = std::string(c.animation) != "idle";
    // A row that starts past idle acts as if an earlier think had already played the tell.
    o.attackPending = pending;
    if (c.hurt) o.hp -= 1;
    // Five seconds back puts the last action beyond the 3000 ms interval, so the wait never
    // decides a row.
    o.setActionTime(gameClocks.gameClock - 5000);
    // Without this, a tell sound queued by an earlier row would still be found in a row that
    // expects silence.
    SoundSystem::resetState();
    o.think(10 + c.dx, 10, gameClocks.gameClock);
    EXPECT_EQ(art->current, c.tells ? "attacktell" : c.animation);
    EXPECT_EQ(soundQueued(368), c.tells);
    // The flag is set by a new tell and cleared by the spit. The striking row keeps it, since the
    // recovery hasn't come yet.
    EXPECT_EQ(o.attackPending, c.tells || (pending && !c.spits));
    EXPECT_EQ(o.actionRequest, c.spits ? 2 : 0);
    if (c.tells) {
      EXPECT_FLOAT_EQ(art->timeScale, 0.001f);
      EXPECT_DOUBLE_EQ(o.getActionTime(), gameClocks.gameClock);
    }
    // A wall left standing would block the sight of the rows that follow.
    if (wall) physicsWorld->DestroyBody(wall);
  }
}

TEST_F(OphidianTest, TheFanFollowsTheFacingOnly) {
  // Facing, level; then the count, kind and the shots' velocities.
  for (const std::int16_t level : {0, 1, 2}) {
    for (const float tx : {4.0f, 16.0f}) {
      SCOPED_TRACE(testing::Message() << "level " << level << " target x " << tx);
      Ophidian& o = ophidian(level);
      // No request is waiting yet, so this call only turns the snake and fires nothing. The
      // target's height of 30 shows that only its x counts.
      o.act(tx, 30, gameClocks.gameClock);  // the first act faces the player, above or not
      EXPECT_FLOAT_EQ(o.facing, tx < 10 ? 0 : kPi);
      // Filed by hand in place of the tell and the recovery.
      o.actionRequest = 2;
      const std::size_t before = pendingEnemyShots.size();
      o.act(tx, 30, gameClocks.gameClock);
      const auto shots = shotsSince(before);
      ASSERT_EQ(shots.size(), level == 1 ? 5u : 3u);
      const float side = tx < 10 ? -1.0f : 1.0f;
      for (std::size_t i = 0; i < shots.size(); ++i) {
        // Turns the index back into the fan's step: 0 to 4 becomes -2 to 2 at level 1, and 0 to 2
        // becomes -1 to 1 otherwise. The lowest shot comes first; at level 1 facing right it flies
        // at (5, -8.66).
        const int t = static_cast<int>(i) - (level == 1 ? 2 : 1);
        const float a = static_cast<float>(t) * kPi / 6;
        EXPECT_EQ(shots[i]->kind, level == 1 ? 255 : 239);
        EXPECT_NEAR(shots[i]->velocity().x, side * 10 * std::cos(a), 1e-3);
        EXPECT_NEAR(shots[i]->velocity().y, 10 * std::sin(a), 1e-3);
      }
      EXPECT_EQ(o.aimOffset, b2Vec2(2 * side, 2));
      EXPECT_EQ(o.actionRequest, 0);
      EXPECT_TRUE(soundQueued(232));
    }
  }
}

TEST_F(OphidianTest, OnlyTheLevel1OneSpitsFourWhenItDies) {
  for (const std::int16_t level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    Ophidian& o = ophidian(level);
    const std::size_t before = pendingEnemyShots.size();
    // The death hook is called directly, so neither damage nor a kill is needed here.
    o.stopSound();
    const auto shots = shotsSince(before);
    if (level != 1) {
      EXPECT_TRUE(shots.empty());
      continue;
    }
    ASSERT_EQ(shots.size(), 4u);
    // Five times -2, -1, 1 and 2, in the order the shots are made.
    const float vx[] = {-10, -5, 5, 10};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(shots[i]->kind, 243);
      EXPECT_NEAR(shots[i]->velocity().x, vx[i], 1e-4);
      EXPECT_NEAR(shots[i]->velocity().y, 10, 1e-4);
    }
  }
}

TEST_F(OphidianTest, Level10NeverTurnsOrAttacks) {
  Ophidian& o = ophidian(10);
  auto* art = enemy_testing::recordArt(o);
  art->current = "idle";
  // Hurt, with the wait over and the player 2 units away: at another level this would start the
  // tell.
  o.hp -= 1;
  o.setActionTime(gameClocks.gameClock - 5000);
  o.think(12, 10, gameClocks.gameClock);
  // Think files no request at this level, so one is forced to show that act refuses it too.
  o.actionRequest = 2;
  const std::size_t before = pendingEnemyShots.size();
  o.act(12, 10, gameClocks.gameClock);
  EXPECT_EQ(art->current, "idle");
  EXPECT_FLOAT_EQ(o.facing, 0);
  EXPECT_EQ(pendingEnemyShots.size(), before);
}

TEST_F(OphidianTest, Level2KeepsDoubleSpeedAfterItsFirstAttack) {
  Ophidian& o = ophidian(2);
  auto* art = enemy_testing::recordArt(o);
  art->current = "idle";
  o.setActionTime(gameClocks.gameClock - 5000);
  o.think(12, 10, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(art->timeScale, 0.002f);
  // The recording art doesn't move on by itself, so the return to idle is set by hand.
  art->current = "idle";  // back from the attack
  // The first think restarted the wait, so 100 ms later no new tell begins, and the speed must be
  // the one left from before.
  o.think(12, 10, gameClocks.gameClock + 100);
  EXPECT_FLOAT_EQ(art->timeScale, 0.002f);
}

TEST_F(OphidianTest, TheStateLineRoundTrips) {
  Ophidian& a = ophidian();
  a.body->SetTransform(b2Vec2(4.5f, 3.25f), 0);
  a.facing = kPi;
  const std::string line = a.writeSync();
  ASSERT_EQ(line.rfind("pse ", 0), 0u);
  Ophidian& b = ophidian();
  // Cuts off the leading word and the field after it, because readSync is given the text from the
  // third field on.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  b.readSync(&cursor);
  // The position read goes into the trail, so that is where to look for it, not on the body.
  ASSERT_FALSE(b.trail.empty());
  EXPECT_NEAR(b.trail.front().x, 4.5f, 1e-3);
  EXPECT_NEAR(b.trail.front().y, 3.25f, 1e-3);
  EXPECT_FLOAT_EQ(b.facing, kPi);
}

// The stand-in snake of each look, facing either way, stands on the floor:
// the lowest row of its drawn frame lies at the foot of its body (a 32nd of
// a tile is a screen pixel at the default zoom).
TEST_F(OphidianTest, TheStandInSnakeStandsOnItsFoot) {
  // Declared before frames, whose callback refers to it, so it outlives that object.
  Ophidian* shown = nullptr;
  const render_testing::StandInFrames frames([&] {
    if (shown) shown->drawable.reset();
  });
  writeFxStandIns(std::filesystem::current_path());
  for (const std::int16_t level : {0, 1})
    for (const float facing : {0.0f, kPi}) {
      SCOPED_TRACE(testing::Message() << "level " << level << ", facing " << facing);
      Ophidian& o = ophidian(level);
      o.facing = facing;
      // Starts above any real point, then falls to the lowest corner of the fixtures in world
      // units. The boxes stand on the body's origin, so this comes out at about 10.
      float foot = 1e9f;
      for (b2Fixture* f = o.body->GetFixtureList(); f; f = f->GetNext()) {
        const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
        for (int i = 0; i < shape->m_count; ++i)
          foot = std::min(foot, o.body->GetWorldPoint(shape->m_vertices[i]).y);
      }
      const std::string base = "data/spriteexports/" + fxCatalogueRow(level == 1 ? 279 : 278)->asset;
      auto art = std::make_unique<spineDraw::SpriteDrawable>(base + ".xml", base + ".png", true);
      ASSERT_TRUE(art->playAnimation("idle", false));
      art->neverCull = true;
      // Lets go of the previous snake's art before the next one takes its place, so one snake at a
      // time holds the sprite.
      if (shown) shown->drawable.reset();
      o.drawable = std::move(art);
      shown = &o;
      // Lifts the vertices left by earlier draws out of the way. Only those this draw writes can
      // then be the lowest, and if it writes none the minimum stays at 1e9 and the check below
      // reports it.
      for (Vertex& v : spineDraw::quadBatching.quadScratch) v.y = 1e9f;
      o.draw(gameClocks.gameClock, 1);
      float lowest = 1e9f;
      for (const Vertex& v : spineDraw::quadBatching.quadScratch) lowest = std::min(lowest, v.y);
      ASSERT_LT(lowest, 1e8f) << "nothing drawn";
      EXPECT_NEAR(lowest, foot, 1.0f / 32);
    }
}

}  // namespace
