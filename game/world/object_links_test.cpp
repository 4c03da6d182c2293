/*
 * Tests that unlinking an object clears the references and map entries pointing at it while
 * unrelated ties survive, and that a departing released unit frees its partner. The objects are
 * locals whose links are set by hand, each reference paired with its map entry.
 */
#include "game/world/object_links.h"

#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/world/world_object.h"

namespace {

class Thing : public sObj {
 public:
  void draw(double, int) override {}
  void setup() override {}
};

class Unit : public sUnit {
 public:
  void draw(double, int) override {}
  void setup() override {}
};

class ObjectLinksTest : public ::testing::Test {
 protected:
  // The maps and the clock are globals shared by all tests, and the maps would otherwise keep
  // pointers to locals that no longer exist.
  void TearDown() override {
    linkMap1.clear();
    linkMap2.clear();
    gameClocks.gameClock = 0;
  }
};

TEST_F(ObjectLinksTest, UnlinkingCutsEveryTieThatPointsAtTheObject) {
  Thing gone, other, effectA, effectB, effectC, holder, heldOther;
  for (Thing* e : {&effectA, &effectB}) {
    e->followRef = &gone;
    linkMap1[e] = &gone;
  }
  effectC.followRef = &other;
  linkMap1[&effectC] = &other;
  holder.heldRef = &gone;
  linkMap2[&holder] = &gone;
  gone.heldRef = &heldOther;  // the object is itself a holder
  linkMap2[&gone] = &heldOther;

  unlinkObject(&gone);
  EXPECT_EQ(effectA.followRef, nullptr);
  EXPECT_EQ(effectB.followRef, nullptr);
  EXPECT_EQ(effectC.followRef, &other);
  EXPECT_EQ(linkMap1.size(), 1u);
  EXPECT_EQ(holder.heldRef, nullptr);
  EXPECT_EQ(linkMap2.count(&holder), 0u);
  // Its own entry as a holder stays until unlinkHolder.
  EXPECT_EQ(linkMap2.count(&gone), 1u);
  unlinkHolder(&gone);
  EXPECT_TRUE(linkMap2.empty());
}

TEST_F(ObjectLinksTest, AReleasedUnitThatGoesFreesItsReleaser) {
  struct Case {
    const char* name;
    int kind;
    bool partnered;
    bool partnerTargetsIt;  // the partner's target has the unit's id
    bool freed;
  };
  // Freeing needs three things at once: kind 106, a partner, and that partner targeting this unit.
  // Each later row breaks one of them.
  const Case cases[] = {
      {"the partner's current unit goes", 106, true, true, true},
      {"another unit of the partner's", 106, true, false, false},
      {"no partner", 106, false, true, false},
      {"another type", 105, true, true, false},
  };
  for (const Case& c : cases) {
    gameClocks.gameClock = 4321;
    Unit orb, spawner, stranger;
    orb.kind = c.kind;
    orb.unitNumber = 70, stranger.unitNumber = 71;
    if (c.partnered) orb.partnerRef = &spawner;
    spawner.targetRef = c.partnerTargetsIt ? &orb : &stranger;
    spawner.lastReleaseTime = 100;
    unlinkObject(&orb);
    EXPECT_EQ(spawner.targetRef == nullptr, c.freed) << c.name;
    // A freed partner takes the clock's 4321 as its release time; otherwise the 100 set above must
    // remain.
    EXPECT_EQ(spawner.lastReleaseTime, c.freed ? 4321 : 100) << c.name;
  }
}

}  // namespace
