/*
 * Checks the faith block's life against a real Box2D world, with drawables that record the
 * animation, positions and colour shift they were given. The fixture puts its own world and effect
 * prototype into the globals before a block is built, because the block's constructor reads both.
 * Time moves only when a test sets the game clock, so delays are checked to the millisecond. The
 * tests send requests through selectGroup or the reveal and then call tick, since a request alone
 * changes neither the collision mask nor the animation.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/level/level_services.h"
#include "game/objects/level_object.h"
#include "game/objects/object_services.h"
#include "game/objects/objects_test_support.h"
#include "game/render/fx_registry.h"
#include "game/world/contact_listener.h"
#include "game/world/world_lists.h"

namespace {
using objects_testing::NamedDrawable;
using objects_testing::rect;

class FaithBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&reaper);
    // The global is put back in TearDown, so that nothing later reaches a world that goes away
    // with this fixture.
    savedWorld = physicsWorld;
    physicsWorld = &world;
    gameClocks.gameClock = 10000;
    faithReveal.faithRevealActive = false;
    faithReveal.faithRevealEnd = 0;
    SoundSystem::resetState();
    // The block copies prototype 153 three times, and the tests dereference those copies without a
    // null check.
    fxRegistry.prototypes[153] = std::make_unique<NamedDrawable>();
  }
  void TearDown() override {
    fxRegistry.prototypes[153].reset();
    faithReveal.faithRevealActive = false;
    physicsWorld = savedWorld;
  }
  static SpawnEntry entry(int group, float w = 4, float h = 1, int channel = 0) {
    SpawnEntry e = rect(10, 5, w, h);
    e.param = group;
    e.channel = channel;
    return e;
  }
  static std::string shows(const std::unique_ptr<spineDraw::GameDrawable>& d) {
    return static_cast<NamedDrawable&>(*d).current;
  }
  static std::uint32_t mask(const sObj& o) { return fixtureMask(o.body->GetFixtureList()); }
  int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  // Which probes (0x2, 0x1, 0x4, 0x8) the block stops after a physics step.
  std::string stopRow(const sObj& block) {
    return objects_testing::contactRow(world, block.body->GetFixtureList(), block.getPosition());
  }
  b2World world{b2Vec2(0, 0)};
  WorldContactFilter filter;
  FixtureTagReaper reaper;
  b2World* savedWorld = nullptr;
};

TEST_F(FaithBlocks, GroupZeroStandsAtOnceAndTheOthersAreFaintHints) {
  FaithBlock first(0, entry(0)), second(0, entry(1)), third(0, entry(2));
  EXPECT_EQ(fixtureCategory(first.body->GetFixtureList()), 0x10u);
  EXPECT_EQ(fixtureGroup(first.body->GetFixtureList()), -6);
  // Even group 0 is passable until its first tick takes the request made in the constructor.
  EXPECT_EQ(stopRow(first), "0000");
  for (FaithBlock* b : {&first, &second, &third}) EXPECT_EQ(b->tick(), 0);
  EXPECT_TRUE(first.solid);
  EXPECT_EQ(mask(first), 0xFFFFFFFFu);
  EXPECT_EQ(stopRow(first), "1111");
  // Three blocks have ticked, but only group 0 had asked to appear, so there is one sound.
  EXPECT_EQ(queued(492), 1);
  EXPECT_EQ(stopRow(second), "0000");
  for (FaithBlock* b : {&first, &second, &third}) b->draw(gameClocks.gameClock, 1);
  EXPECT_FLOAT_EQ(first.lastOpacity, 1.0f);
  EXPECT_FLOAT_EQ(second.lastOpacity, 0.3f);
  EXPECT_FLOAT_EQ(third.lastOpacity, 0.3f);
  const auto& shifts = static_cast<NamedDrawable&>(*second.drawable).drawShifts;
  ASSERT_FALSE(shifts.empty());
  EXPECT_EQ(shifts.back(), 1);
  EXPECT_EQ(static_cast<NamedDrawable&>(*third.drawable).drawShifts.back(), 3);
  // Made solid, group 1 is drawn in full.
  second.selectGroup(1);
  second.tick();
  second.draw(gameClocks.gameClock, 1);
  EXPECT_FLOAT_EQ(second.lastOpacity, 1.0f);
}

TEST_F(FaithBlocks, TheGroupCycleChoosesByTheFaithValue) {
  // Each row pairs a faith value with the group that should stand. Value 5 gives (5 + 1) % 3 = 0,
  // and -1 is first raised to 0 and so gives group 1.
  const struct { int n, group; } cases[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 0}, {5, 0}};
  for (const auto& c : cases) {
    FaithBlock blocks[3] = {{0, entry(0)}, {0, entry(1)}, {0, entry(2)}};
    for (FaithBlock& b : blocks) {
      // Every block starts solid and without a request. Otherwise group 0 would still carry the
      // one from its constructor, and the others, not being solid, would refuse to vanish.
      b.appearRequested = false;
      b.solid = true;
    }
    const int k = (std::max(c.n, 0) + 1) % 3;
    for (FaithBlock& b : blocks) b.selectGroup(k);
    for (int g = 0; g < 3; ++g) {
      EXPECT_EQ(blocks[g].appearRequested, g == c.group) << c.n << " " << g;
      EXPECT_EQ(blocks[g].disappearRequested, g != c.group) << c.n << " " << g;
    }
  }
  // Not solid, or vanishing already: no second request.
  FaithBlock hint(0, entry(1));
  hint.selectGroup(0);
  EXPECT_FALSE(hint.disappearRequested);
  FaithBlock going(0, entry(1));
  going.solid = true;
  going.selectGroup(0);
  gameClocks.gameClock = 12000;
  // The repeated call two seconds later must not move the start time of the request still pending.
  going.selectGroup(0);
  EXPECT_DOUBLE_EQ(going.disappearStart, 10000);
}

TEST_F(FaithBlocks, AVanishingBlockStandsAQuarterSecondAndTheRevealsEndResetsIt) {
  FaithBlock block(0, entry(1));
  block.selectGroup(1);
  block.tick();
  // Moved and turned away, so that the reset at the end has something to undo.
  block.body->SetTransform(b2Vec2(40, 40), 1);
  block.selectGroup(2);
  EXPECT_EQ(block.tick(), 0);
  EXPECT_TRUE(block.vanishing);
  EXPECT_EQ(shows(block.drawable), "middle2disappear");
  // Exactly 250 ms after the request the block must still stand; one millisecond later it must
  // not.
  gameClocks.gameClock = 10250;
  block.tick();
  EXPECT_TRUE(block.solid);
  gameClocks.gameClock = 10251;
  block.tick();
  EXPECT_FALSE(block.solid);
  EXPECT_EQ(queued(493), 1);
  EXPECT_EQ(mask(block), 0u);

  // The reveal runs out: every block goes home, group 0 appears again.
  FaithBlock base(0, entry(0));
  base.tick();
  base.selectGroup(1);
  // Starts the vanishing asked for at 10251; by 11000 the wait is over and the next tick makes the
  // block passable.
  base.tick();
  gameClocks.gameClock = 11000;
  base.tick();
  EXPECT_FALSE(base.solid);
  faithReveal.faithRevealActive = true;
  faithReveal.faithRevealEnd = 11500;
  gameClocks.gameClock = 11501;
  // With the reveal one millisecond past its end, this tick only resets and leaves the appear
  // request pending. The flag has to be cleared by expireReveal before the following tick can make
  // the block solid.
  base.tick();
  block.tick();
  EXPECT_TRUE(base.appearRequested);
  EXPECT_EQ(block.body->GetPosition(), block.home);
  EXPECT_FLOAT_EQ(block.body->GetAngle(), 0);
  FaithBlock::expireReveal();
  EXPECT_FALSE(faithReveal.faithRevealActive);
  base.tick();
  EXPECT_TRUE(base.solid);
}

TEST_F(FaithBlocks, PiecesAreNamedByLayoutAndGroupAndChannelsSwitchThem) {
  const struct {
    int group;
    float w, h;
    const char *capA, *capB, *middle;
  } cases[] = {
      {0, 4, 1, "lefthint", "righthint", "middle1hint"},
      {1, 4, 1, "lefthint", "righthint", "middle2hint"},
      {2, 1, 4, "verticalbottomhint", "verticaltop3hint", "verticalmiddle3hint"},
  };
  for (const auto& c : cases) {
    FaithBlock b(0, entry(c.group, c.w, c.h));
    EXPECT_EQ(shows(b.capA), c.capA);
    EXPECT_EQ(shows(b.capB), c.capB);
    EXPECT_EQ(shows(b.drawable), c.middle);
  }
  FaithBlock column(0, entry(0, 1, 4));
  column.draw(gameClocks.gameClock, 1);
  // For a column one wide and four high at (10, 5), the middles fill the second and third tiles,
  // and capB is drawn at the outline's far end, y 9.
  EXPECT_EQ(static_cast<NamedDrawable&>(*column.drawable).drawnAt,
            (std::vector<std::pair<float, float>>{{10.5f, 6.5f}, {10.5f, 7.5f}}));
  EXPECT_EQ(static_cast<NamedDrawable&>(*column.capB).drawnAt.back(), std::make_pair(10.5f, 9.0f));

  FaithBlock channelled(0, entry(0, 4, 1, 105));
  // A block on channel 105 begins switched off, so its first tick plays the disappearance and
  // leaves the appear request for later.
  channelled.tick();
  EXPECT_FALSE(channelled.solid);
  EXPECT_EQ(shows(channelled.drawable), "middle1disappear");
  // The results tell the cases apart: 2 when 105 turns the block on, 1 when 106 turns it off, 0
  // for 205, which is not its channel. Turning on needs a tick to make it solid; turning off takes
  // effect within the call.
  EXPECT_EQ(channelled.onSwitch(105), 2);
  channelled.tick();
  EXPECT_TRUE(channelled.solid);
  EXPECT_EQ(channelled.onSwitch(106), 1);
  EXPECT_FALSE(channelled.solid);
  EXPECT_EQ(mask(channelled), 0u);
  EXPECT_EQ(channelled.onSwitch(205), 0);
}
}  // namespace
