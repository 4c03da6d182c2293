/*
 * Checks the plain wall and the cage built on it: their fixtures and hit points, the order of
 * their damage skins, the cage's prisoner, and the two events on the state line. Most tests swap
 * the art for a recording drawable, set hit points directly and call draw, because the skin
 * changes only there. What the recorder counted is then compared with the expected skins, tracks
 * and draws.
 */
#include "game/enemies/break_wall.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/enemies/al_cage.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::expectStates;
using enemy_testing::RecordingDrawable;

class BreakWallTest : public EnemyWorld {
 protected:
  // Runs setup as well, so a test that swaps in recording art afterwards has to call setup again
  // if it wants to see the first skin and animations.
  template <class T>
  T& make(float x = 10, float y = 10) {
    auto* u = keep(new T(x, y));
    u->setup();
    return *u;
  }
  // The skins each of n frames applied ("" for none).
  static std::vector<std::string> skinsOverFrames(BreakWall& wall, RecordingDrawable& art, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      // Comparing the count before and after the draw tells a skin applied in this frame from one
      // left by an earlier frame.
      const std::size_t before = art.skins.size();
      wall.draw(10000 + i * 16.0, 1);
      out.push_back(art.skins.size() > before ? art.skins.back() : "");
    }
    return out;
  }
};

TEST_F(BreakWallTest, TheWallAndTheCageAreBuiltAsTheirTablesSay) {
  struct Fixture {
    std::uint32_t category, mask;
  };
  BreakWall& wall = make<BreakWall>();
  AlCage& cage = make<AlCage>();
  const struct {
    BreakWall* unit;
    int type;
    std::int64_t hp;
    // The units stand at y = 10, so the wall's bottom of -4 lands at 6, while the cage, whose
    // polygon starts at its origin, lands at 10. Both tops are 10 + 4 = 14.
    float bottom;
  } cases[] = {{&wall, 216, 300000, 6}, {&cage, 214, 20000, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    BreakWall& u = *c.unit;
    EXPECT_EQ(u.kind, c.type);
    EXPECT_EQ(u.maxHp, c.hp);
    EXPECT_EQ(u.hp, c.hp);
    EXPECT_EQ(u.attackPower, 0);  // it hurts nobody by touch
    EXPECT_EQ(u.body->GetType(), b2_kinematicBody);
    EXPECT_EQ(u.actionDelay(), 1000);
    EXPECT_TRUE(u.getDrops({}).empty());
    std::vector<Fixture> fixtures;
    for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext()) {
      fixtures.push_back({fixtureCategory(f), fixtureMask(f)});
      EXPECT_EQ(fixtureKind(f), 1);
      EXPECT_FALSE(f->IsSensor());
      // Box2D pads a polygon's bounding box with a thin skin on each side, so the bounds are
      // compared with a small tolerance and the width, padded twice, with a larger one.
      EXPECT_NEAR(f->GetAABB(0).lowerBound.y, c.bottom, 0.02);
      EXPECT_NEAR(f->GetAABB(0).upperBound.y, 14, 0.02);
      EXPECT_NEAR(f->GetAABB(0).upperBound.x - f->GetAABB(0).lowerBound.x, 4, 0.03);
    }
    ASSERT_EQ(fixtures.size(), 2u);
    // Box2D lists the newest fixture first: the blocking one, then the hit one.
    EXPECT_EQ(fixtures[0].category, 0x11u);
    EXPECT_EQ(fixtures[0].mask, 0x3u);
    EXPECT_EQ(fixtures[1].category, 0x1u);
    // This is the value expected of kExposedMask, which addObstacleFixtures gives to the fixture
    // that takes the hits.
    EXPECT_EQ(fixtures[1].mask, 0xC1Au);
  }
  ASSERT_NE(wall.drawable, nullptr);
  EXPECT_FLOAT_EQ(wall.drawable->scaleX, 5.7f);
  ASSERT_NE(cage.drawable, nullptr);
  EXPECT_FLOAT_EQ(cage.drawable->scaleX, 6.0f);
  ASSERT_NE(cage.prisonerDrawable, nullptr);
}

TEST_F(BreakWallTest, DamageStagesShowOneSkinAFrame) {
  // Situation (hit points left of 1000 in 1000ths) -> the skins of the next frames.
  const struct {
    std::int64_t permille;
    std::vector<std::string> skins;
  } cases[] = {
      {1000, {"", ""}},
      {951, {"", ""}},
      {950, {"damage1", ""}},
      {651, {"damage1", ""}},
      {650, {"damage1", "damage2", ""}},
      {350, {"damage1", "damage2", "damage3", ""}},
      {100, {"damage1", "damage2", "damage3", "", ""}},
      {-5, {"damage1", "damage2", "damage3", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.permille);
    BreakWall& wall = make<BreakWall>();
    RecordingDrawable* art = enemy_testing::recordArt(wall);
    // 950 gives 285000, exactly 19/20 of 300000, and already counts as damaged, while 951 gives
    // 285300 and does not. The row of -5 shows that hit points below zero still pass through the
    // stages one frame at a time.
    wall.hp = wall.maxHp * c.permille / 1000;
    EXPECT_EQ(skinsOverFrames(wall, *art, static_cast<int>(c.skins.size())), c.skins);
    EXPECT_GT(art->draws, 0);
  }
}

TEST_F(BreakWallTest, TheCageShowsOneDamageSkinAndItsPrisonerWhileItStands) {
  AlCage& cage = make<AlCage>();
  RecordingDrawable* art = enemy_testing::recordArt(cage);
  auto prisoner = std::make_unique<RecordingDrawable>();
  // The cage takes ownership in the move below, so this plain pointer is kept to read the recorder
  // and is valid only while the cage holds it.
  RecordingDrawable* inside = prisoner.get();
  cage.prisonerDrawable = std::move(prisoner);
  // The first setup ran on the original art, so it runs again for the recorders to see it.
  cage.setup();
  EXPECT_EQ(art->lastSkin(), "standard");
  EXPECT_EQ(inside->tracks[0], 1);
  EXPECT_EQ(inside->tracks[1], 8);  // over animation 1, on a second track
  // Three quarters of 20000 is 15000: at 15001 the cage is still intact, and at 15000 it takes the
  // damage skin.
  cage.hp = cage.maxHp * 3 / 4 + 1;
  cage.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->lastSkin(), "standard");
  EXPECT_EQ(inside->draws, 1);
  EXPECT_NEAR(inside->drawnAt.y, 11, 1e-5);  // raised by one unit
  cage.hp = cage.maxHp * 3 / 4;
  cage.draw(gameClocks.gameClock, 1);
  // A second draw at the same hit points must not apply the damage skin again.
  cage.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->skins, (std::vector<std::string>{"standard", "damage"}));
  // Broken: the prisoner goes, the cage plays its breaking.
  cage.markDead(gameClocks.gameClock);
  cage.stopSound();
  cage.draw(gameClocks.gameClock, 1);
  // The three draws are those made before the kill, so the dead cage added none.
  EXPECT_EQ(inside->draws, 3);
  EXPECT_EQ(art->tracks[0], 2);
  cage.dead = false;
  // With dead cleared again, the prisoner must stay hidden because the cage is inactive.
  cage.active = false;
  cage.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(inside->draws, 3);
}

TEST_F(BreakWallTest, TheStateLineCarriesTheTwoEventsOnce) {
  BreakWall& host = make<BreakWall>();
  BreakWall& peer = make<BreakWall>();
  host.syncEventA = 4;
  host.syncEventB = 7;
  const std::string line = host.writeSync();
  // Both events have one digit, so the last four characters hold exactly the two fields with their
  // spaces.
  EXPECT_EQ(line.substr(line.size() - 4), " 4 7") << line;
  // The first line took the events and cleared them, so they reach a peer once and are not
  // repeated.
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 4), " 0 0");
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.syncEventA, 4);
  EXPECT_EQ(peer.syncEventB, 7);
}

TEST_F(BreakWallTest, TheCagesStatesFollowOneAnotherAsTheTableSays) {
  AlCage& cage = make<AlCage>();
  RecordingDrawable* art = enemy_testing::recordArt(cage);
  auto prisoner = std::make_unique<RecordingDrawable>();
  RecordingDrawable* inside = prisoner.get();
  cage.prisonerDrawable = std::move(prisoner);
  cage.setup();
  const auto state = [&]() -> std::string {
    // Death is tested first because damageStage1 stays set after the cage breaks.
    if (cage.dead) return "broken";
    return cage.damageStage1 ? "damaged" : "intact";
  };
  // Draws once after each change, so the prisoner's draw count rises by one with every hit.
  const auto hitTo = [&](std::int64_t hp) { cage.hp = hp, cage.draw(gameClocks.gameClock, 1); };
  // The rows share one cage and their counts add up: three hits give three prisoner draws, and the
  // kill leaves the count at 3. The two skins at a tenth are "standard" and "damage".
  expectStates(
      state,
      {
          {"made", {}, "intact", [&] { return art->lastSkin() == "standard" && inside->tracks[1] == 8; }},
          {"hit to just above three quarters", [&] { hitTo(cage.maxHp * 3 / 4 + 1); }, "intact",
           [&] { return art->lastSkin() == "standard" && inside->draws == 1; }},
          {"hit to three quarters", [&] { hitTo(cage.maxHp * 3 / 4); }, "damaged",
           [&] { return art->lastSkin() == "damage" && inside->draws == 2; }},
          {"hit to a tenth", [&] { hitTo(cage.maxHp / 10); }, "damaged",
           [&] { return art->skins.size() == 2; }},  // one damage skin only
          {"killed",
           [&] { cage.markDead(gameClocks.gameClock), cage.stopSound(), cage.draw(gameClocks.gameClock, 1); },
           "broken", [&] { return art->tracks[0] == 2 && inside->draws == 3 && cage.getDrops({}).empty(); }},
      });
}

}  // namespace
