/*
 * Checks a pod, a choice ball, a fight shrine and a shop teleporter through their public calls. A
 * shared fixture swaps in its own physics world and registers recording drawables, so a test can
 * read back which animations, draw layers and alphas a machine used. Time is moved by hand through
 * gameClocks.gameClock, which the shrine's waves depend on. The shrine test follows one run from
 * capturing spawns, through use and three waves, to the merge of its bursts into the world lists,
 * and its calls need that order.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/level/level_services.h"
#include "game/objects/object_services.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/contact_listener.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
using objects_testing::NamedDrawable;
using objects_testing::rect;

class MachineClasses : public ::testing::Test {
 protected:
  // The globals physicsWorld and fxRegistry outlive a test, so SetUp keeps the old world pointer
  // and TearDown puts it back and empties the four prototype slots. Without that, later tests
  // would hold a pointer to a destroyed world.
  void SetUp() override {
    world.SetDestructionListener(&reaper);
    savedWorld = physicsWorld;
    physicsWorld = &world;
    gameClocks.gameClock = 0;
    for (int id : {458, 459, 462, 27})
      fxRegistry.prototypes[static_cast<std::size_t>(id)] = std::make_unique<NamedDrawable>();
  }
  void TearDown() override {
    for (int id : {458, 459, 462, 27}) fxRegistry.prototypes[static_cast<std::size_t>(id)].reset();
    worldLists.effectsFront.clear();
    newEffects.clear();
    physicsWorld = savedWorld;
  }
  static NamedDrawable& named(const std::unique_ptr<spineDraw::GameDrawable>& d) {
    return static_cast<NamedDrawable&>(*d);
  }
  b2World world{b2Vec2(0, 0)};
  FixtureTagReaper reaper;
  b2World* savedWorld = nullptr;
};

// One frame of a machine as the level rules, the room's two draws and the
// renderer see it.
void frame(Machine& m, bool playerThere) {
  // drawOffer sets playerAt back to -1, so a player who stays has to be entered again for the next
  // frame.
  if (playerThere) m.playerAt = 0;
  m.draw(gameClocks.gameClock, 1);
  m.draw(gameClocks.gameClock, 1);
  m.drawOffer();
  gameClocks.gameClock += 16;
}

TEST_F(MachineClasses, MachinesDrawInBatchGroupThreeAtHalfStrengthWhileLabelled) {
  Charsel pod(1, 41, rect(0, 0, 4, 4));
  ChoiceBall ball(&world, 1, {{12, 5}, {8, 5}, {8, 7}, {12, 7}});
  FightShrine shrine(1, 46, rect(20, 0, 4, 4));
  ShopTeleporter shop(1, 35, false, rect(30, 0, 4, 4));
  for (Machine* m : std::initializer_list<Machine*>{&pod, &ball, &shrine, &shop}) {
    m->drawable = std::make_unique<NamedDrawable>();
    m->visible = true;
    m->labelState = 1;
    // A shift and a tint are left on before the draw to show that the shrine clears them. The
    // resets at the end of the loop keep them from leaking out of the test.
    setColorShift(2);
    setColorTint(1, 0, 0, 1, 2);
    m->draw(0, 1);
    const auto& art = named(m->drawable);
    EXPECT_EQ(art.drawLayers, std::vector<int>{3}) << m->machineKind;
    EXPECT_EQ(art.drawAlphas, std::vector<float>{0.5f}) << m->machineKind;
    EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0) << m->machineKind;
    // The shrine clears what an earlier draw left of shifts and tints.
    if (m == &shrine) {
      EXPECT_EQ(drawState.colorShift, 0);
      EXPECT_FALSE(drawState.tintOn);
    }
    resetColorShift();
    resetColorTint();
  }
}

TEST_F(MachineClasses, PodActivatesOnceForAPlayerStandingStillAndDeactivatesWhenLeft) {
  Charsel pod(1, 41, rect(0, 0, 4, 4));
  ASSERT_TRUE(pod.drawable);
  EXPECT_EQ(named(pod.drawable).currentAnimationName(), "ninaoff");
  // How often the pod played an animation, and the sound it holds now.
  const auto plays = [&](const std::string& name) {
    const auto& played = named(pod.drawable).played;
    return std::count(played.begin(), played.end(), name);
  };
  const auto sound = [&] {
    for (const PositionalSound& s : SoundSystem::positionalSounds())
      if (s.handle == pod.attachedSound) return s.request.index;
    return 0;
  };
  // Ten frames make 20 draws, yet the activation may play once: a restart per draw would raise the
  // count.
  for (int i = 0; i < 10; ++i) frame(pod, true);
  EXPECT_EQ(plays("ninaactivate"), 1);
  EXPECT_EQ(sound(), 344);
  EXPECT_EQ(named(pod.drawable).currentAnimationName(), "ninaactivate");
  frame(pod, false);
  EXPECT_EQ(plays("ninadeactivate"), 1);
  EXPECT_EQ(sound(), 345);
  EXPECT_EQ(named(pod.drawable).currentAnimationName(), "ninadeactivate");
  frame(pod, true);
  EXPECT_EQ(plays("ninaactivate"), 2);
  EXPECT_EQ(sound(), 344);
  // A pod filed in one list only works on every second draw.
  pod.playerAt = -1;
  // Twelve frames have made 24 draws, so this is draw 25 and does the work. Draw 26 is skipped
  // although the activate animation is back on, and draw 27 deactivates the pod again, giving 3.
  pod.draw(0, 1);
  EXPECT_EQ(plays("ninadeactivate"), 2);
  EXPECT_EQ(sound(), 345);
  pod.drawable->playAnimation("ninaactivate", false);
  pod.draw(0, 1);
  EXPECT_EQ(plays("ninadeactivate"), 2);
  pod.draw(0, 1);
  EXPECT_EQ(plays("ninadeactivate"), 3);

  pod.setActive(true, 100);
  // Setting the same state again keeps the first time, so 100 stands and not 200.
  pod.setActive(true, 200);
  EXPECT_DOUBLE_EQ(pod.availableChanged, 100);

  Charsel stasis(1, 45, rect(10, 0, 4, 4));
  ASSERT_TRUE(stasis.overlay);
  EXPECT_EQ(stasis.name, "STASISPOD");
  frame(stasis, false);
  EXPECT_EQ(named(stasis.overlay).currentAnimationName(), "loop");
  // The overlay follows the pod's own animation: it loops at first and plays its outro once the
  // drawable is in the deactivate animation.
  stasis.drawable->playAnimation("ninadeactivate", false);
  frame(stasis, false);
  EXPECT_EQ(named(stasis.overlay).currentAnimationName(), "outro");
}

TEST_F(MachineClasses, ChoiceBallSkipsEmptyOptionsRecordsTakersOnceAndClosesItsSprites) {
  ChoiceBall ball(&world, 1, {{12, 5}, {8, 5}, {8, 7}, {12, 7}});
  ASSERT_EQ(ball.optionSprites.size(), 3u);
  // Id 0 is an empty option and takes no slot, so 21 and 22 land at indices 0 and 1, and asking
  // for index 2 gives 0.
  for (const int id : {0, 21, 0, 22}) ball.addOption(ChoiceOption(id));
  EXPECT_EQ(ball.optionCount(), 2);
  EXPECT_EQ(ball.optionId(1), 22);
  EXPECT_EQ(ball.optionId(2), 0);
  sPlayer a(&world, 0, 0, 1, 0, 0, 0), b(&world, 0, 0, 1, 0, 0, 0);
  a.setNumber(0), b.setNumber(1);
  ball.visible = false;
  ball.use(&a);
  EXPECT_EQ(ball.takerCount(), 0);
  EXPECT_FALSE(ball.isUsable());
  ball.visible = true;
  ball.use(&a);
  // A repeat by the same player and a null player leave the count at 1.
  ball.use(&a);
  ball.use(nullptr);
  EXPECT_EQ(ball.takerCount(), 1);
  EXPECT_TRUE(ball.isUsable());
  ball.use(&b);
  gameClocks.gameClock = 70;
  ball.close(1);
  EXPECT_FALSE(ball.isUsable());
  EXPECT_DOUBLE_EQ(ball.closeTime, 70);
  EXPECT_EQ(named(ball.optionSprites[0]).currentAnimationName(), "close");
  EXPECT_EQ(named(ball.optionSprites[1]).currentAnimationName(), "chosenclose");
  // Index 7 matches none of the three sprites, so they all play the plain close, including the one
  // chosen before.
  ball.close(7);
  for (const auto& s : ball.optionSprites) EXPECT_EQ(named(s).currentAnimationName(), "close");
}

TEST_F(MachineClasses, ShrineShutsItsRoomAndRunsThreeWaves) {
  Room room;
  CombatGate gate(0, rect(2, 0, 1, 6));
  room.objects[0].push_back(&gate);
  std::vector<EnemySpawn> placements(4);
  placements[0].enemyId = 5, placements[1].enemyId = 70, placements[2].enemyId = 12,
  placements[3].enemyId = 90;
  FightShrine shrine(1, 46, rect(10, 0, 4, 4));
  shrine.room = &room;
  // Capturing moves spawns out of the placement list: two of the four go to the shrine, with 12 as
  // the second, and two stay behind. A null list changes nothing.
  shrine.captureSpawns(&placements);
  shrine.captureSpawns(nullptr);
  ASSERT_EQ(shrine.captured.size(), 2u);
  EXPECT_EQ(shrine.captured[1].enemyId, 12);
  EXPECT_EQ(placements.size(), 2u);

  EXPECT_FALSE(shrine.checkWave());  // not used yet
  shrine.use(nullptr);
  EXPECT_TRUE(gate.closed);
  gameClocks.gameClock = 10000;
  // The first wave comes at once; each later one when the room is clear
  // 500 ms after the crack, or 30000 ms after it whatever the room holds.
  ASSERT_TRUE(shrine.checkWave());
  EXPECT_EQ(shrine.wavesLeft, 2);
  EXPECT_EQ(room.waveSpawns.size(), 2u);
  // One shard burst on the first crack, waiting with the frame's new effects.
  EXPECT_EQ(newEffects.size(), 1u);
  EXPECT_TRUE(worldLists.effectsFront.empty());
  EXPECT_EQ(named(shrine.drawable).currentAnimationName(), "crack1");
  // Measured from the crack at 10000, 400 ms is too early and 517 ms is enough. The next wave
  // counts from 10517, so 11100 is 583 ms later and passes.
  gameClocks.gameClock = 10400;
  EXPECT_FALSE(shrine.checkWave());
  gameClocks.gameClock = 10517;
  EXPECT_TRUE(shrine.checkWave());
  EXPECT_EQ(newEffects.size(), 3u);
  EXPECT_FALSE(shrine.complete());
  gameClocks.gameClock = 11100;
  EXPECT_TRUE(shrine.checkWave());
  EXPECT_EQ(shrine.wavesLeft, 0);
  EXPECT_EQ(named(shrine.drawable).currentAnimationName(), "crack2");
  // With no waves left checkWave refuses, and complete opens the gate, marks the shrine used and
  // returns true a single time.
  EXPECT_FALSE(shrine.checkWave());
  EXPECT_TRUE(shrine.complete());
  EXPECT_FALSE(gate.closed);
  EXPECT_TRUE(shrine.used);
  EXPECT_FALSE(shrine.complete());  // once
  // The world's merge puts every burst in front of the world, sending no line.
  std::vector<std::string> lines;
  worldLists.mergePending(&lines);
  EXPECT_TRUE(newEffects.empty());
  EXPECT_EQ(worldLists.effectsFront.size(), 8u);  // 1, 2 and 2 cracking, 3 at the end
  EXPECT_TRUE(lines.empty());
  std::vector<int> rewards;
  shrine.addReward(&rewards);
  shrine.addReward(nullptr);
  EXPECT_EQ(rewards, std::vector<int>{11});
}

}  // namespace
