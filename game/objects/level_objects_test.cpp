/*
 * Puts teleporter pads, the fake teleporter, the chase trigger, the upgrade stations and the
 * crystal through their paces in a small Box2D world owned by the fixture. These objects read
 * global state such as physicsWorld, the game clock, stage records and the sound queue, so SetUp
 * gives those globals known values before each test. NamedDrawable prototypes take the place of
 * real art: an object's copy records the animation, position, alpha and colour shift it was drawn
 * with. The tests set a touch or a clock, call step or draw by hand, and read those records back.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/stage_records.h"
#include "game/objects/object_services.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/fx_registry.h"
#include "game/run/run_rules.h"
#include "game/world/contact_listener.h"
#include "game/world/world_lists.h"

namespace {
using objects_testing::NamedDrawable;
using objects_testing::rect;

class LevelObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Box2D reports fixtures that die with their body through this listener, so it is set before a
    // test can create or lose one.
    world.SetDestructionListener(&reaper);
    savedWorld = physicsWorld;
    savedStageNumber = runCourse.runStageNumber;
    physicsWorld = &world;
    // The clock is global and the cooldown test advances it; starting from 0 makes the first
    // deadline come out as exactly 1000.
    gameClocks.gameClock = 0;
    SoundSystem::resetState();
    // A new pad takes its partner from this list, so an entry left by an earlier test could pair
    // with the first pad made here.
    waitingTeleporters.clear();
    for (int id : {378, 109})
      fxRegistry.prototypes[static_cast<std::size_t>(id)] = std::make_unique<NamedDrawable>();
  }
  void TearDown() override {
    for (int id : {378, 109}) fxRegistry.prototypes[static_cast<std::size_t>(id)].reset();
    waitingTeleporters.clear();
    // Tests overwrite the first record's id. It goes back to 0, not to a saved value, unlike the
    // stage number and the world.
    runStages.stageRecords[0].stageId = 0;
    runCourse.runStageNumber = savedStageNumber;
    physicsWorld = savedWorld;
  }
  int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  b2World world{b2Vec2(0, 0)};
  FixtureTagReaper reaper;
  b2World* savedWorld = nullptr;
  int savedStageNumber = 0;
};

// Makes a pad 2 wide and 1 high whose left edge is at x, so padEntry(10) is centred on (11, 0.5).
SpawnEntry padEntry(float x, std::int32_t channel = 0, float first = 0) {
  SpawnEntry e = rect(x, 0, 2, 1);
  e.channel = channel;
  e.value = first;
  return e;
}

TEST_F(LevelObjects, PadsTakeTheStageSevenShiftAndFx23ItsOwnAndLeaveNoShiftBehind) {
  for (int id : {22, 23})
    fxRegistry.prototypes[static_cast<std::size_t>(id)] = std::make_unique<NamedDrawable>();
  Teleporter plain(0, 5, 22, 0, padEntry(0)), own(0, 6, 23, 0, padEntry(10));
  // The pads hold their own copies by now. TearDown drops just 378 and 109, so ids registered
  // inside a test are dropped here.
  for (int id : {22, 23}) fxRegistry.prototypes[static_cast<std::size_t>(id)].reset();
  auto& plainArt = static_cast<NamedDrawable&>(*plain.drawable);
  auto& ownArt = static_cast<NamedDrawable&>(*own.drawable);
  struct Case {
    int stage, plainShift, ownShift;
  };
  // On stage 7 the plain pad is drawn with shift 4 while the FX 23 pad keeps 1; on stage 1 the
  // plain pad has none.
  for (const Case c : {Case{1, 0, 1}, Case{7, 4, 1}}) {
    runStages.stageRecords[0].stageId = c.stage;
    plain.draw(0, 1);
    EXPECT_EQ(drawState.colorShift, 0) << c.stage;
    own.draw(0, 1);
    EXPECT_EQ(drawState.colorShift, 0) << c.stage;
    // Calling back() on an empty vector is undefined, so these checks must stop the test and not
    // merely record a failure.
    ASSERT_FALSE(plainArt.drawShifts.empty());
    ASSERT_FALSE(ownArt.drawShifts.empty());
    EXPECT_EQ(plainArt.drawShifts.back(), c.plainShift) << c.stage;
    EXPECT_EQ(ownArt.drawShifts.back(), c.ownShift) << c.stage;
  }
}

TEST_F(LevelObjects, PadsPairTwoByTwoAndTheThirdWaits) {
  Teleporter a(0, 5, 22, 0, padEntry(0)), b(0, 5, 22, 0, padEntry(10)), c(0, 5, 22, 0, padEntry(20));
  EXPECT_EQ(a.partner, &b);
  EXPECT_EQ(b.partner, &a);
  EXPECT_EQ(c.partner, nullptr);
  EXPECT_EQ(waitingTeleporters, std::vector<Teleporter*>{&c});
  // Each pad's arrival is the centre of the other: b spans x 10 to 12 and y 0 to 1, which gives
  // (11, 0.5) for a.
  EXPECT_EQ(a.arrival, b2Vec2(11, 0.5f));
  EXPECT_EQ(b.arrival, b2Vec2(1, 0.5f));
  // A pad that never waits for a partner stays out of the list.
  Teleporter exit(0x20000, 9, 22, 0, padEntry(30));
  EXPECT_EQ(waitingTeleporters.size(), 1u);
  {
    Teleporter d(0, 5, 22, 0, padEntry(40));
    EXPECT_EQ(c.partner, &d);
  }
  EXPECT_EQ(c.partner, nullptr);  // a pad that goes leaves no dangling partner
}

TEST_F(LevelObjects, PadCooldownsStartAt1000AndStay250AheadOfTheLastTouch) {
  Teleporter pad(0, 1, 22, 0, padEntry(0));
  pad.touch(3);
  pad.step();
  EXPECT_TRUE(pad.isCoolingDown(3));
  ASSERT_EQ(pad.cooldowns.size(), 1u);
  EXPECT_DOUBLE_EQ(pad.cooldowns[0].time, 1000);
  // Ninety frames of 16 ms bring the clock to 1440. The last touch then holds the deadline at 1440
  // + 250 = 1690, and the 251 ms added afterwards reach 1691, just past it.
  for (int i = 0; i < 90; ++i) {
    gameClocks.gameClock += 16;
    pad.touch(3);
    pad.step();
  }
  EXPECT_DOUBLE_EQ(pad.cooldowns[0].time, 90 * 16 + 250);
  gameClocks.gameClock += 251;
  pad.step();
  EXPECT_FALSE(pad.isCoolingDown(3));
}

TEST_F(LevelObjects, HiddenAndSwitchedPads) {
  Teleporter hidden(0, 1, 22, 0, padEntry(0, 0, 1.0f));
  ASSERT_TRUE(hidden.body);
  for (const b2Fixture* f = hidden.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureMask(f), 0x11u);
    EXPECT_EQ(fixtureCategory(f), 0x200u);
    EXPECT_TRUE(f->IsSensor());
  }
  // A pad on channel 105 starts switched off. Signal 205 leaves it alone and returns 0, 105 turns
  // it on and returns 2, and 110 turns it off again and returns 1 with an empty collision mask.
  Teleporter switched(0, 2, 22, 0, padEntry(10, 105));
  EXPECT_FALSE(switched.switchActive);
  EXPECT_EQ(switched.onSwitch(205), 0);
  EXPECT_EQ(switched.onSwitch(105), 2);
  EXPECT_TRUE(switched.switchActive);
  EXPECT_EQ(fixtureMask(switched.body->GetFixtureList()), 0x13u);
  EXPECT_EQ(switched.onSwitch(110), 1);
  EXPECT_EQ(fixtureMask(switched.body->GetFixtureList()), 0u);
}

TEST_F(LevelObjects, FakeTeleporterFiresOnce) {
  FakeTeleporter fake(1, 39, false, rect(0, 0, 4, 4));
  // Asking is what fires it: the first call returns true and marks the teleporter used, so a
  // second call must return false.
  EXPECT_TRUE(fake.isAnimDone());
  EXPECT_FALSE(fake.isAnimDone());
  EXPECT_TRUE(fake.used);
  EXPECT_FALSE(fake.isUsable());
}

TEST_F(LevelObjects, FakeTeleporterShowsTheSkullWarningOnlyOverThreeModifiersWithoutTheUnlock) {
  for (int id : {13, 20, 461})
    fxRegistry.prototypes[static_cast<std::size_t>(id)] = std::make_unique<NamedDrawable>();
  FakeTeleporter fake(1, 39, false, rect(0, 0, 4, 4));
  for (int id : {13, 20, 461}) fxRegistry.prototypes[static_cast<std::size_t>(id)].reset();
  auto* main = dynamic_cast<NamedDrawable*>(fake.drawable.get());
  auto* broken = dynamic_cast<NamedDrawable*>(fake.brokenSkeleton.get());
  auto* skull = dynamic_cast<NamedDrawable*>(fake.skullSkeleton.get());
  ASSERT_TRUE(main && broken && skull);
  // The skull is expected above the middle of the edge between outline points 1 and 2, raised by
  // 2.
  const float x = (fake.outlinePoints[1].x + fake.outlinePoints[2].x) / 2, y = fake.outlinePoints[1].y;
  struct Case {
    std::uint64_t skulls;
    bool unlocked;
    bool warned;
  };
  // The masks hold two, three and three set bits. The last case has enough modifiers, but the
  // unlock suppresses the warning.
  for (const Case c : {Case{0b11, false, false}, Case{0b111, false, true}, Case{0b1011, true, false}}) {
    setSkullsFromMask(c.skulls);
    runState.unlockFlag = c.unlocked;
    skull->drawnAt.clear();
    fake.draw(0, 1);
    EXPECT_EQ(skull->drawnAt.size(), c.warned ? 1u : 0u) << c.skulls << " " << c.unlocked;
    if (c.warned && !skull->drawnAt.empty()) {
      EXPECT_EQ(skull->drawnAt[0], std::make_pair(x, y + 2));
    }
  }
  // Modifiers and the unlock flag are globals that TearDown does not touch, so they are cleared
  // here.
  clearSkulls();
  runState.unlockFlag = false;
  // Labelled, it is drawn at half strength; fired and invisible, it still
  // shows its broken look from 200 ms on.
  fake.labelState = 1;
  fake.draw(0, 1);
  ASSERT_FALSE(main->drawAlphas.empty());
  EXPECT_EQ(main->drawAlphas.back(), 0.5f);
  ASSERT_TRUE(fake.isAnimDone());
  fake.visible = false;
  fake.labelState = 0;
  fake.draw(fake.fireTime + 100, 1);
  EXPECT_TRUE(broken->drawnAt.empty());
  fake.draw(fake.fireTime + 201, 1);
  ASSERT_EQ(broken->drawnAt.size(), 1u);
  EXPECT_EQ(broken->drawAlphas.back(), 1.0f);
}

TEST_F(LevelObjects, ChaseTriggerOnStageOneWaitsForTheChaser) {
  ChaseGateTrigger trigger(1, 40, false, rect(10, 0, 4, 6));
  ASSERT_TRUE(trigger.body);
  int fixtures = 0;
  for (const b2Fixture* f = trigger.body->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
  EXPECT_EQ(fixtures, 3);
  // The rectangle's left edge is at x = 10, so the catch-up point lies 4 to its left.
  EXPECT_EQ(trigger.catchUpPoint, b2Vec2(6, 0));
  // The run's stage number, not the stage record's id (12 for the first
  // stage's record): only the first stage waits.
  runStages.stageRecords[0].stageId = 12;
  runCourse.runStageNumber = 1;
  trigger.playerAt = 0;
  EXPECT_FALSE(trigger.isAnimDone());
  trigger.chaserTouched = true;
  // With no player present the test fails, yet it still uses up the chaser's touch, which is why
  // the touch is set again below.
  trigger.playerAt = -1;
  EXPECT_FALSE(trigger.isAnimDone());  // the touch counts for one test only
  trigger.chaserTouched = true;
  trigger.playerAt = 0;
  EXPECT_TRUE(trigger.isAnimDone());
  EXPECT_FALSE(trigger.isAnimDone());
  // The two numbers are swapped round: record id 1 with run stage 2 must fire without any chaser.
  runStages.stageRecords[0].stageId = 1;
  runCourse.runStageNumber = 2;
  ChaseGateTrigger other(1, 40, false, rect(30, 0, 4, 6));
  other.playerAt = 1;
  EXPECT_TRUE(other.isAnimDone());
}

TEST_F(LevelObjects, TwoUpgradesInAFrameFlashOnce) {
  MemoryIndex memory(1, 10, rect(0, 0, 4, 4)), entropy(1, 11, rect(10, 0, 4, 4));
  // The notice is a flag and not a counter, so two upgrades before a draw merge into one. The
  // first memory draw consumes it, and the draw at 16 adds no second sound.
  stationNotices.upgradeStationNotice = true;
  stationNotices.upgradeStationNotice = true;
  entropy.draw(0, 1);
  EXPECT_TRUE(stationNotices.upgradeStationNotice);  // not the entropy station's flag
  memory.draw(0, 1);
  memory.draw(16, 1);
  EXPECT_EQ(queued(190), 1);  // one flash
  EXPECT_EQ(queued(191), 0);
  EXPECT_EQ(static_cast<NamedDrawable&>(*memory.hologram).current, "upgradehologram");
}

TEST_F(LevelObjects, CrystalVariantsAndTheirLighting) {
  const struct {
    std::int32_t variant;
    int pieces;
  } cases[] = {{0, 6}, {1, 6}, {2, 6}, {3, 10}, {4, 0}};
  for (const auto& c : cases) {
    SpawnEntry e = rect(0, 0, 4, 4);
    e.param = c.variant;
    ECCrystal crystal(1, e);
    EXPECT_EQ(crystal.pieceCount, c.pieces) << c.variant;
  }
  SpawnEntry e = rect(0, 0, 4, 4);
  e.param = 3;
  ECCrystal crystal(1, e);
  EXPECT_EQ(crystal.suffixes[0], "4");
  EXPECT_EQ(static_cast<NamedDrawable&>(*crystal.pieces[0]).current, "off4");
  // The touch is set once. The first draw lights piece 0, and after drawOffer the second draw,
  // without a fresh touch, deactivates piece 1.
  crystal.playerAt = 0;
  crystal.draw(0, 1);
  crystal.drawOffer();
  EXPECT_EQ(static_cast<NamedDrawable&>(*crystal.pieces[0]).current, "lightup4");
  crystal.draw(16, 1);
  crystal.drawOffer();
  EXPECT_EQ(static_cast<NamedDrawable&>(*crystal.pieces[1]).current, "deactivate3");
}

}  // namespace
