/*
 * Checks how objects pass from the pending lists into the world's live lists, and what clearing
 * and releasing the world lists delete. The lists are globals shared by the whole process, so the
 * fixture sets them up before a test body and empties the ones used here afterwards. Tests fill
 * the lists directly, call mergePending, clear or release, and then compare the remaining pointers
 * in order. Deletions show up through Effect, whose destructor raises a counter that the test
 * passes in.
 */
#include "game/world/world_lists.h"
#include "game/render/ui_element.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "game/objects/world_objects.h"
#include "game/platform/test_support.h"
#include "game/world/player.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

namespace {

// An effect that announces itself with a line, or not at all.
class Effect : public sObj {
 public:
  // With a null counter the deletion goes uncounted; an empty line makes the effect a silent one
  // that is merged but adds no output.
  explicit Effect(std::string line, int* deaths = nullptr) : line_(std::move(line)), deaths_(deaths) {}
  ~Effect() override {
    if (deaths_) ++*deaths_;
  }
  void draw(double, int) override {}
  void setup() override {}
  std::string spawnCommand() override { return line_; }

 private:
  std::string line_;
  int* deaths_;
};

class WorldListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Players left by an earlier test are deleted before createWorldLists runs, the same order the
    // start-up tests keep.
    zarn::testing::deletePlayers();
    createWorldLists();
  }
  void TearDown() override {
    for (auto* list : {&worldLists.effectsFront, &worldLists.secondSpawns, &newEffects, &pendingSecondSpawns})
      list->clear();
    worldLists.machines.clear();
    pendingMachineRemovals.clear();
    // Only objects from make are deleted here, so they must not also be put in an owning list,
    // which would delete them a second time.
    for (sObj* o : owned) delete o;
    for (auto* list : {&worldLists.playerShots, &enemyShots, &pendingPlayerShots, &pendingEnemyShots})
      list->clear();
    worldLists.pickups.clear();
    worldLists.unitTexts.clear();
  }
  template <class T, class... A>
  T* make(A&&... args) {
    T* o = new T(std::forward<A>(args)...);
    owned.push_back(o);
    return o;
  }
  std::vector<sObj*> owned;
};

// Copies the pointers only, so a comparison checks identity and order while the list goes on
// owning the objects.
template <class T>
std::vector<T*> contents(const OwnedList<T>& list) {
  return {list.begin(), list.end()};
}

TEST_F(WorldListsTest, TheWorldFallsDownwardsAndTheListsHaveTheirRoom) {
  ASSERT_NE(physicsWorld, nullptr);
  EXPECT_EQ(physicsWorld->GetGravity(), b2Vec2(0, -9.8f));
  // The capacities are lower bounds, because a container may reserve more room than it was asked
  // for.
  EXPECT_GE(worldLists.playerShots.capacity(), 5000u);
  EXPECT_GE(enemyShots.capacity(), 5000u);
  EXPECT_GE(pendingEnemyShots.capacity(), 500u);
  EXPECT_GE(pendingPlayerShots.capacity(), 500u);
  EXPECT_GE(worldLists.players.capacity(), 4u);
  EXPECT_GE(worldLists.secondPlayers.capacity(), 4u);
  EXPECT_GE(worldLists.unitTexts.capacity(), 64u);
  EXPECT_TRUE(worldLists.looseObjects.empty());
  EXPECT_EQ(worldLists.auxiliary, nullptr);
}

TEST_F(WorldListsTest, MergingKeepsTheOrderAndYieldsOneLinePerAnnouncedEffect) {
  // One shot is already live and two are pending, so the merged list must read shotA, shotB,
  // shotC: pending objects go behind the live ones.
  auto* shotA = worldLists.playerShots.emplace_back<sBullet>();
  auto* shotB = pendingPlayerShots.emplace_back<sBullet>();
  auto* shotC = pendingPlayerShots.emplace_back<sBullet>();
  auto* enemyShot = pendingEnemyShots.emplace_back<sBullet>();
  auto* pickup = pendingPickups.emplace_back<Pickup>();
  FloatingText text;
  text.text = u"12";
  pendingUnitTexts = {text};
  // This effect is in the live list before the merge, so its line "fx old" must not come out; only
  // newly merged effects announce themselves.
  auto* old = worldLists.effectsFront.emplace_back<Effect>("fx old");
  auto* loud = newEffects.emplace_back<Effect>("fx 1");
  auto* quiet = newEffects.emplace_back<Effect>("");
  auto* second = pendingSecondSpawns.emplace_back<Effect>("sp 2");

  // The line already present shows that the merge appends to the caller's list. Of the two new
  // effects and the second spawn, one is silent, so two lines follow: "fx 1", then "sp 2".
  std::vector<std::string> lines = {"earlier"};
  worldLists.mergePending(&lines);

  EXPECT_EQ(lines, (std::vector<std::string>{"earlier", "fx 1", "sp 2"}));
  EXPECT_EQ(contents(worldLists.playerShots), (std::vector<sBullet*>{shotA, shotB, shotC}));
  EXPECT_EQ(contents(enemyShots), (std::vector<sBullet*>{enemyShot}));
  EXPECT_EQ(worldLists.pickups.views(), (std::vector<Pickup*>{pickup}));
  ASSERT_EQ(worldLists.unitTexts.size(), 1u);
  EXPECT_EQ(worldLists.unitTexts[0].text, u"12");
  EXPECT_EQ(contents(worldLists.effectsFront), (std::vector<sObj*>{old, loud, quiet}));
  EXPECT_EQ(contents(worldLists.secondSpawns), (std::vector<sObj*>{second}));
  for (auto* list : {&newEffects, &pendingSecondSpawns}) EXPECT_TRUE(list->empty());
  EXPECT_TRUE(pendingPlayerShots.empty());
  EXPECT_TRUE(pendingEnemyShots.empty());
  EXPECT_TRUE(pendingPickups.empty());
  EXPECT_TRUE(pendingUnitTexts.empty());
}

TEST_F(WorldListsTest, RemovalsDeleteOnlyMachinesTheListHolds) {
  const platform_testing::AtScopeEnd cleanUp([&] { worldLists.machines.clear(); });
  int deaths = 0;
  auto* gone = worldLists.machines.emplace_back<Effect>("", &deaths);
  auto* kept = worldLists.machines.emplace_back<Effect>("", &deaths);
  auto* stranger = make<Effect>("", &deaths);
  // A stranger is left alone.
  pendingMachineRemovals = {stranger, gone};
  std::vector<std::string> lines;
  // The stranger comes first in the removals, so this also shows that an unknown pointer does not
  // stop the ones after it. Only gone is deleted, which makes the count 1, and the stranger's
  // request is dropped with the rest.
  worldLists.mergePending(&lines);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(contents(worldLists.machines), (std::vector<sObj*>{kept}));
  EXPECT_TRUE(pendingMachineRemovals.empty());
}

TEST_F(WorldListsTest, WithoutAnOutputListNothingMoves) {
  newEffects.emplace_back<Effect>("fx");
  pendingPlayerShots.emplace_back<sBullet>();
  // A null output list holds back the whole merge, even the shots, which have no line to announce.
  worldLists.mergePending(nullptr);
  EXPECT_TRUE(worldLists.playerShots.empty());
  EXPECT_EQ(pendingPlayerShots.size(), 1u);
  EXPECT_EQ(newEffects.size(), 1u);
}

TEST_F(WorldListsTest, ClearDeletesTheLevelsObjectsAndLeavesTheOtherLists) {
  // Neither clear nor the fixture's TearDown empties effectsBehind, so the test has to do it
  // itself.
  const platform_testing::AtScopeEnd cleanUp([&] { worldLists.effectsBehind.clear(); });
  int deaths = 0;
  auto* kept = worldLists.effectsBehind.emplace_back<Effect>("", &deaths);
  for (auto* list : {&worldLists.looseObjects, &worldLists.machines})
    for (int i = 0; i < 2; ++i) list->emplace_back<Effect>("", &deaths);
  for (auto* list : {&worldLists.effectsFront, &worldLists.listH, &worldLists.listI})
    for (int i = 0; i < 2; ++i) list->emplace_back<Effect>("", &deaths);
  worldLists.auxiliary = new Effect("", &deaths);
  worldLists.pickups.emplace_back<Pickup>();
  // The talker is a borrowed pointer to an object that looseObjects owns. Clearing must forget it
  // without deleting it, or the object would be deleted and counted twice.
  sceneTalkers = {worldLists.looseObjects[0]};
  worldLists.hud.clear();  // what earlier tests left is freed, not dropped
  zarn::testing::ownAll(worldLists.hud.elements, new UITextElement(u"", 0, 0, 1, 1),
                        new UITextElement(u"", 0, 0, 1, 1));
  worldLists.hud.rebuildRequested = true;

  worldLists.clear();
  // Two effects in each of five lists make 10, and the auxiliary makes 11. The effect in
  // effectsBehind would be the twelfth if clear reached that list; the pickup is no Effect and is
  // not counted.
  EXPECT_EQ(deaths, 11);
  for (auto* list : {&worldLists.looseObjects, &worldLists.machines}) EXPECT_TRUE(list->empty());
  for (auto* list : {&worldLists.effectsFront, &worldLists.listH, &worldLists.listI})
    EXPECT_TRUE(list->empty());
  EXPECT_TRUE(worldLists.pickups.empty());
  EXPECT_EQ(worldLists.auxiliary, nullptr);
  EXPECT_TRUE(sceneTalkers.empty());
  EXPECT_TRUE(worldLists.hud.elements.empty());
  EXPECT_FALSE(worldLists.hud.rebuildRequested);
  EXPECT_EQ(contents(worldLists.effectsBehind), std::vector<sObj*>{kept});
}

TEST_F(WorldListsTest, ReleaseDeletesTheObjectsOfEveryListAndFreesTheirRoom) {
  int deaths = 0;
  for (auto* list :
       {&worldLists.looseObjects, &worldLists.particularA, &worldLists.particularB, &worldLists.machines})
    list->emplace_back<Effect>("", &deaths);
  for (auto* list : {&worldLists.secondSpawns, &worldLists.effectsBehind, &worldLists.effectsFront,
                     &worldLists.listH, &worldLists.listI})
    list->emplace_back<Effect>("", &deaths);
  worldLists.auxiliary = new Effect("", &deaths);
  // The leak checker sees these if they stay.
  zarn::testing::ownAll(worldLists.players, new sPlayer);
  // A second pointer to the player that the players list owns, so release has to reset it to null
  // and not delete through it.
  worldLists.firstPlayer = worldLists.players[0];
  zarn::testing::ownAll(worldLists.secondPlayers, new sPlayer);
  worldLists.playerShots.emplace_back<sBullet>();
  worldLists.pickups.emplace_back<Pickup>();
  worldLists.hud.clear();  // what earlier tests left is freed, not dropped
  zarn::testing::ownAll(worldLists.hud.elements, new UITextElement(u"", 0, 0, 1, 1),
                        new UITextElement(u"", 0, 0, 1, 1));

  worldLists.release();
  // Four lists and then five more hold one effect each, which with the auxiliary gives 4 + 5 + 1 =
  // 10. This time effectsBehind is included, as release goes beyond what clear empties.
  EXPECT_EQ(deaths, 10);
  EXPECT_EQ(worldLists.auxiliary, nullptr);
  EXPECT_EQ(worldLists.firstPlayer, nullptr);
  EXPECT_TRUE(worldLists.players.empty() && worldLists.secondPlayers.empty());
  EXPECT_TRUE(worldLists.pickups.empty());
  // An empty list could still hold its storage; a capacity of zero shows that the room itself was
  // given back.
  EXPECT_EQ(worldLists.playerShots.capacity(), 0u);
  EXPECT_TRUE(worldLists.hud.elements.empty());
}

}  // namespace
