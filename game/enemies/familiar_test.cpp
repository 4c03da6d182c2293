/*
 * Checks familiars type by type: body and art, charge, shots, drawing, the taking of pickups, and
 * how a player frees them. Tables hold the expected values, and several of them run step by step
 * on one familiar. recordArt gives a familiar a drawable that notes its tracks, scale and number
 * of draws, so a test can read what the code asked for. Time is not waited for: act is handed
 * clock values counted from the game clock.
 */
#include "game/enemies/familiar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/enemies/unit_contacts.h"
#include "game/objects/world_objects.h"
#include "game/render/fx_registry.h"
#include "game/world/player.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;

class FamiliarTest : public EnemyWorld {
 protected:
  // The rate counter and the pickup list are global and would carry over into the next test. The
  // pickups were made in the fixture's physics world, so they go before the base class tears down.
  void TearDown() override {
    familiarRateItems = 0;
    worldLists.pickups.clear();
    EnemyWorld::TearDown();
  }
  Familiar& familiar(std::int16_t type, float x = 10, float y = 10) {
    return *keep(new Familiar(physicsWorld, x, y, 1, 1, 0, type));
  }
};

TEST_F(FamiliarTest, EachTypesBodyArtAndValues) {
  // The scales are those left by the constructor, which runs setup itself; type 2 shows 0.5
  // because its charge is still 0.
  const struct {
    std::int16_t type;
    std::uint32_t category, mask;
    bool sensor;
    float angle, scale;
  } cases[] = {{0, 0x10, 0x4, true, 90, 1.5f},  {1, 0x10, 0, true, 0, 1},
               {2, 0x10, 0x20, true, 90, 0.5f}, {3, 0x2, 0x1, true, 90, 1},
               {4, 0x10, 0, true, 90, 1},       {5, 0x10, 0, true, 90, 1},
               {6, 0x10, 0, true, 90, 1},       {7, 0x100, 0x100, false, 90, 1},
               {8, 0x10, 0, true, 90, 1},       {9, 0x10, 0x20, true, 90, 0.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Familiar& f = familiar(c.type);
    EXPECT_EQ(f.kind, 65);
    EXPECT_EQ(f.kindWord, c.type);
    EXPECT_EQ(f.type, c.type);
    EXPECT_EQ(f.motionFlags, 0);
    EXPECT_TRUE(f.centredOrigin);
    EXPECT_EQ(f.attackPower, 1000);
    EXPECT_EQ(f.maxHp, 5000 + 3000 * c.type);
    EXPECT_FLOAT_EQ(f.angle, c.angle);
    EXPECT_EQ(f.charge, 0);
    if (c.type == 9) {
      EXPECT_EQ(f.maxCharge, 16);
    } else {
      // Drawn at random as 7 plus 0 to 6, so only the range can be checked.
      EXPECT_GE(f.maxCharge, 7);
      EXPECT_LE(f.maxCharge, 13);
    }
    EXPECT_EQ(f.body->GetGravityScale(), 0);
    const b2Fixture* fix = f.body->GetFixtureList();
    ASSERT_NE(fix, nullptr);
    // One fixture in all: the constructor removes what the body had before it adds the octagon.
    EXPECT_EQ(fix->GetNext(), nullptr);
    EXPECT_EQ(fixtureKind(fix), 16);
    EXPECT_EQ(fixtureCategory(fix), c.category);
    EXPECT_EQ(fixtureMask(fix), c.mask);
    EXPECT_EQ(fix->IsSensor(), c.sensor);
    ASSERT_NE(f.drawable, nullptr) << "every type has its art";
    EXPECT_FLOAT_EQ(f.drawable->scaleX, c.scale);
    EXPECT_FALSE(f.dead);
  }
}

// A familiar that tells when it goes.
class CountedFamiliar : public Familiar {
 public:
  // No world is passed, since only the destructor matters here.
  explicit CountedFamiliar(int& gone) : gone_(gone) {}
  ~CountedFamiliar() override { ++gone_; }

 private:
  int& gone_;
};

// The player frees its familiars itself, also in a program without the
// player's code, and a familiar taken off it goes at once.
TEST_F(FamiliarTest, APlayerFreesTheFamiliarsItHolds) {
  int gone = 0;
  auto player = std::make_unique<sPlayer>();
  // The list takes ownership and hands back a plain pointer, which serves below to name the
  // familiar to erase.
  Familiar* first = player->familiars.push_back(std::make_unique<CountedFamiliar>(gone));
  player->familiars.push_back(std::make_unique<CountedFamiliar>(gone));
  player->familiars.erase(first);
  EXPECT_EQ(gone, 1);
  player.reset();
  EXPECT_EQ(gone, 2);
}

// A familiar that counts, as it goes, the views of itself its player still
// holds.
class WatchingFamiliar : public Familiar {
 public:
  // The owner is kept by reference and read in the destructor, so its attachedObjects must still
  // exist when the familiar is freed.
  WatchingFamiliar(const sPlayer& owner, int& held) : owner_(owner), held_(held) {}
  ~WatchingFamiliar() override {
    // Added up over all familiars freed, so a view left to any one of them makes the total more
    // than 0.
    held_ += static_cast<int>(std::ranges::count(owner_.attachedObjects, this));
  }

 private:
  const sPlayer& owner_;
  int& held_;
};

// A player that goes lets go of its views of its familiars before it frees
// them: none is still held while freed.
TEST_F(FamiliarTest, AFreedFamiliarIsNoLongerAttached) {
  int held = 0;
  auto player = std::make_unique<sPlayer>();
  // Each familiar is owned by one list and merely pointed to by the other, the arrangement in
  // which the order of clearing matters.
  for (int i = 0; i < 2; ++i)
    player->attachedObjects.push_back(
        player->familiars.push_back(std::make_unique<WatchingFamiliar>(*player, held)));
  player.reset();
  EXPECT_EQ(held, 0);
}

TEST_F(FamiliarTest, SetUpAddsANoughtCharge) {
  Familiar& two = familiar(2);
  RecordingDrawable* art = recordArt(two);
  // The constructor has already run setup, but on the art that the recorder replaced; it runs
  // again so that the recorder sees it.
  two.setup();
  EXPECT_EQ(two.charge, 0);
  EXPECT_FLOAT_EQ(art->scaleX, 0.5f) << "half its size at no charge";
  EXPECT_FALSE(two.ready);
  Familiar& nine = familiar(9);
  art = recordArt(nine);
  nine.setup();
  EXPECT_EQ(nine.charge, 0);
  // Track 1 holds the gauge, and 3 is its lowest step, for a charge of 0 or 1. Track 0 holds the
  // familiar's own animation.
  EXPECT_EQ(art->tracks[1], 3);
  EXPECT_EQ(art->tracks[0], 1);
}

// A level load builds the art again: the familiar keeps the look its set-up,
// its charge and its retakes gave it, and no charge is added.
TEST_F(FamiliarTest, ANewDrawableKeepsTheSizeAndTheSecondTrack) {
  // The scales follow from the state: three retakes give 1 + 3 x 0.25 = 1.75, and a charge of 5
  // out of 10 gives 0.5 + 0.5 = 1.0. A charge of 8 out of 16 puts animation 7 on type 9's gauge.
  const struct {
    std::int16_t type;
    std::int32_t charge, retakes;
    float scale;
    int track1;  // 0: not checked
  } cases[] = {{0, 0, 0, 1.5f, 0}, {1, 0, 3, 1.75f, 0}, {2, 5, 0, 1.0f, 0},
               {3, 0, 0, 1, 0},    {8, 0, 0, 1, 8},     {9, 8, 0, 0.75f, 7}};
  // The art of types 8 and 9 records what plays on its second track.
  for (const int id : {365, 410}) fxRegistry.prototypes[id] = std::make_unique<RecordingDrawable>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Familiar& f = familiar(c.type);
    // The maximum is random for this type; fixing it at 10 makes the expected scale exact.
    if (c.type == 2) f.maxCharge = 10;
    if (c.charge) f.addCharge(c.charge);
    f.retakeCount = c.retakes;
    // Setting retakeCount directly does not resize the art, so the scale is applied by hand before
    // the comparison.
    f.applyScale();
    const bool ready = f.ready;
    ASSERT_NE(f.drawable, nullptr);
    f.drawable->offsetX = 123;  // marks the old art
    f.makeDrawable();
    ASSERT_NE(f.drawable, nullptr);
    EXPECT_NE(f.drawable->offsetX, 123) << "the art is built again";
    EXPECT_FLOAT_EQ(f.drawable->scaleX, c.scale);
    EXPECT_FLOAT_EQ(f.drawable->scaleY, c.scale);
    if (c.track1) {
      // The cast succeeds because the art for types 8 and 9 is copied from the recording
      // prototypes registered above.
      auto* art = dynamic_cast<RecordingDrawable*>(f.drawable.get());
      ASSERT_NE(art, nullptr);
      EXPECT_EQ(art->tracks[1], c.track1);
    }
    EXPECT_EQ(f.charge, c.charge);
    EXPECT_EQ(f.ready, ready);
  }
}

TEST_F(FamiliarTest, ChargeCapsReadinessAndTheGauge) {
  Familiar& nine = familiar(9);
  RecordingDrawable* art = recordArt(nine);
  // The steps add up on one familiar. It counts as charged from 2 on but is ready only at 16, and
  // the last 5 are lost to the cap.
  const struct {
    std::int32_t add, charge;
    int gauge;
    bool ready, charged;
  } steps[] = {{1, 1, 3, false, false},  {1, 2, 4, false, true},  {3, 5, 5, false, true},
               {3, 8, 7, false, true},   {3, 11, 8, false, true}, {3, 14, 10, false, true},
               {1, 15, 10, false, true}, {3, 16, 12, true, true}, {5, 16, 12, true, true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.charge);
    nine.addCharge(s.add);
    EXPECT_EQ(nine.charge, s.charge) << "never past 16";
    EXPECT_EQ(art->tracks[1], s.gauge);
    EXPECT_EQ(nine.ready, s.ready);
    EXPECT_EQ(nine.isCharged(), s.charged);
  }

  Familiar& two = familiar(2);
  // With 10 as the maximum the ready mark lies at 8, and each unit of charge adds 0.1 to the
  // scale.
  two.maxCharge = 10;
  art = recordArt(two);
  const struct {
    std::int32_t add, charge;
    bool ready, charged;
    float scale;
  } fills[] = {{5, 5, false, false, 1.0f}, {1, 6, false, false, 1.1f},
               {1, 7, false, false, 1.2f}, {1, 8, true, false, 1.3f},   // ready two short of full
               {1, 9, true, false, 1.4f},  {5, 14, true, true, 1.9f}};  // uncapped: 4 past full
  for (const auto& s : fills) {
    SCOPED_TRACE(s.charge);
    two.addCharge(s.add);
    EXPECT_EQ(two.charge, s.charge);
    EXPECT_EQ(two.ready, s.ready);
    EXPECT_EQ(two.isCharged(), s.charged);
    EXPECT_NEAR(art->scaleX, s.scale, 1e-5);
  }
  // Type 4 stands for the types that addCharge passes over.
  Familiar& four = familiar(4);
  four.addCharge(5);
  EXPECT_EQ(four.charge, 0) << "only types 2 and 9 take charge";
  EXPECT_FALSE(four.isCharged());
}

// Each situation, then the state it leaves and its sign.
TEST_F(FamiliarTest, ShootersFireByTheirIntervalWhichItem494Shortens) {
  for (const std::int16_t type : {1, 4}) {
    SCOPED_TRACE(type);
    Familiar& f = familiar(type);
    RecordingDrawable* art = recordArt(f);
    // Puts the start of the wait at the game clock, so the offsets in the rows are the
    // milliseconds waited.
    f.setActionTime(gameClocks.gameClock);
    int code = -1;
    const int shot = type == 1 ? 18 : 19;
    // The previous type's run leaves this at 2, which would shorten the first wait here.
    familiarRateItems = 0;
    // The rows build on one another: the shot at 2001 becomes the start of the waits after it. Any
    // code but the shot's own reads as waiting.
    enemy_testing::expectStates(
        [&] { return std::string(code == shot ? "fired" : "waiting"); },
        {
            {"2000 ms on", [&] { code = f.act(0, 0, gameClocks.gameClock + 2000); }, "waiting",
             [&] { return true; }},
            {"past 2000 ms", [&] { code = f.act(0, 0, gameClocks.gameClock + 2001); }, "fired",
             [&] { return f.getActionTime() == gameClocks.gameClock + 2001 && art->tracks[0] == 2; }},
            {"at once again", [&] { code = f.act(0, 0, gameClocks.gameClock + 2002); }, "waiting",
             [&] { return true; }},
            {"item 494 twice: 1250 ms",
             [&] {
               familiarRateItems = 2;
               // 1251 ms after the shot at 2001, just past the shortened wait of 2000 / 1.6 =
               // 1250.
               code = f.act(0, 0, gameClocks.gameClock + 2001 + 1251);
             },
             "fired", [&] { return std::abs(f.shotInterval() - 2000 / 1.6) < 1e-9; }},
            {"slowed (status 1) it waits twice as long",
             [&] {
               f.status = 1;
               // 2000 ms after the last shot would be enough at 1250, but status 1 has doubled the
               // wait to 2500.
               code = f.act(0, 0, gameClocks.gameClock + 2001 + 1251 + 2000);
             },
             "waiting", [&] { return std::abs(f.shotInterval() - 2500) < 1e-9; }},
        });
  }
}

TEST_F(FamiliarTest, TheType8ShotFacesItsTargetAndWaitsHalfASecondAfterItsArt) {
  Familiar& f = familiar(8, 10, 10);
  EXPECT_DOUBLE_EQ(f.getActionTime(), gameClocks.gameClock + 500);
  RecordingDrawable* art = recordArt(f);
  EXPECT_EQ(f.act(20, 10, gameClocks.gameClock + 400), 0);
  EXPECT_DOUBLE_EQ(f.actionDelay(), 2000);
  // Exactly at the limit it still waits, because act asks for a clock past it; one millisecond
  // more fires.
  EXPECT_EQ(f.act(20, 10, gameClocks.gameClock + 500 + 2000), 0);
  const double at = gameClocks.gameClock + 500 + 2000 + 1;
  // The target at x 20 lies to the right of the familiar at 10, so it turns mirrored. The later
  // target at 0 turns it back and moves the aim offset to the other side.
  EXPECT_EQ(f.act(20, 10, at), 20);
  EXPECT_TRUE(f.flipped);
  EXPECT_EQ(f.aimOffset, b2Vec2(28, 0.5f));
  EXPECT_FLOAT_EQ(art->timeScale, 0.002f);
  EXPECT_EQ(art->tracks[0], 24);
  EXPECT_EQ(f.act(0, 10, at + 1999), 0) << "its next shot waits 2000 ms";
  EXPECT_EQ(f.act(0, 10, at + 2001), 20);
  EXPECT_FALSE(f.flipped);
  EXPECT_EQ(f.aimOffset, b2Vec2(-38, 0.5f));
  // Type 3 has no case in act, so even a very long wait brings no shot.
  Familiar& blocker = familiar(3);
  EXPECT_EQ(blocker.act(0, 0, gameClocks.gameClock + 1e6), 0);
}

TEST_F(FamiliarTest, DrawingByTypeHiddenEmptyAndTinted) {
  Familiar& nine = familiar(9);
  RecordingDrawable* art = recordArt(nine);
  nine.hidden = true;
  nine.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->draws, 0);
  nine.hidden = false;
  // The empty animation ends draw before the art is drawn, so the count stays at 0 although the
  // familiar is no longer hidden.
  art->tracks[0] = Familiar::kEmptyAnimation;
  nine.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->draws, 0);
  art->tracks[0] = 1;
  nine.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->draws, 1);
  Familiar& six = familiar(6);
  art = recordArt(six);
  art->tracks[0] = 2;
  // Halfway through animation 2 a type 6 has grown to 1 + 0.5 x 0.5 = 1.25. The two retakes set
  // below add a tint but no size, since only type 1 grows by them.
  art->progress = 0.5f;
  six.retakeCount = 2;
  six.draw(gameClocks.gameClock, 1);
  EXPECT_FLOAT_EQ(art->scaleX, 1.25f);
  EXPECT_FALSE(six.dead);
  // Without its art it is marked dead, as an enemy is.
  Familiar& bare = familiar(4);
  bare.drawable.reset();
  bare.draw(gameClocks.gameClock, 1);
  EXPECT_TRUE(bare.dead);
}

TEST_F(FamiliarTest, AFetcherTouchingItsPickupsTakesThemAsCharge) {
  // Each type takes its own items: 5 and 6 are worth 1 and 5 to type 2, while 1 and 2 are worth 1
  // and 3 to type 9. The other type's item is left lying, with no charge and no sound.
  const struct {
    std::int16_t type;
    int item, amount, sound;
    bool taken;
  } cases[] = {{2, 5, 1, 217, true}, {2, 6, 5, 217, true}, {2, 1, 0, 0, false},
               {9, 1, 1, 213, true}, {9, 2, 3, 213, true}, {9, 5, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.item);
    // Sounds queued by the row before would otherwise pass for this row's.
    SoundSystem::resetState();
    worldLists.pickups.clear();
    Familiar& f = familiar(c.type, 10, 10);
    // One pickup overlaps the familiar and the other lies 4 units off, so a rule that ignored
    // distance would show. The test takes no physics step before it calls the rule.
    auto ownedNear = std::make_unique<Pickup>(physicsWorld, c.item, 10.3f, 10.2f);
    // The list takes ownership below, so plain pointers are kept for the checks. They still hold
    // afterwards because a taken pickup is marked dead and stays in the list.
    Pickup* near = ownedNear.get();
    auto ownedFar = std::make_unique<Pickup>(physicsWorld, c.item, 14, 10);
    Pickup* far = ownedFar.get();
    worldLists.pickups.push_back(std::move(ownedNear));
    worldLists.pickups.push_back(std::move(ownedFar));
    familiarChargeRule(f);
    EXPECT_EQ(f.charge, c.amount);
    EXPECT_EQ(near->dead, c.taken);
    EXPECT_FALSE(far->dead);
    EXPECT_EQ(soundQueued(217) || soundQueued(213), c.taken);
    if (c.taken) {
      EXPECT_TRUE(soundQueued(c.sound));
    }
  }
  // A full one takes nothing.
  Familiar& full = familiar(9, 30, 10);
  // 16 is type 9's maximum, so it is full before it meets a pickup it would otherwise take.
  full.addCharge(16);
  auto ownedP = std::make_unique<Pickup>(physicsWorld, 1, 30, 10);
  Pickup* p = ownedP.get();
  worldLists.pickups.push_back(std::move(ownedP));
  familiarChargeRule(full);
  EXPECT_FALSE(p->dead);
}

}  // namespace
