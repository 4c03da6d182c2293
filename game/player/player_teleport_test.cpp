/*
 * Drives teleports and fall rescues through the game's global clock, level, sound queue, net
 * session and effect lists, and reads the results back from them. The fixture puts a player at (4,
 * 6), facing right at clock 1000, with a drawable that records the animations asked of it. Time
 * moves only when a test sets the clock, and stepTo then runs the player's update at that time.
 * TearDown puts the globals back so that one test does not colour the next.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/fx/fx.h"
#include "game/net/net_session.h"
#include "game/net/net_world_fake.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {

// A drawable that keeps the names and the numbers it was asked to play.
class Recording : public spineDraw::GameDrawable {
 public:
  bool playAnimation(std::string name, bool) override {
    played.push_back(std::move(name));
    return true;
  }
  bool playAnimationIndex(int number, bool, unsigned) override {
    numbers.push_back(number);
    return true;
  }
  std::vector<std::string> played;
  std::vector<int> numbers;
};

class PlayerTeleports : public ::testing::Test {
 protected:
  void SetUp() override {
    gameClocks.gameClock = 1000;
    currentLevel.levelStage = 0;
    currentLevel.levelNumber = 1;
    SoundSystem::resetState();
    netSession.outgoingLines.clear();
    player = std::make_unique<sPlayer>(&world, 4, 6, 0.1f, 1, -1, 0);
    player->facing = 3.14159265f;  // facing right
    auto d = std::make_unique<Recording>();
    // Kept as a plain pointer because the player takes ownership just below; it is good only as
    // long as the player keeps this drawable.
    drawable = d.get();
    player->drawable = std::move(d);
  }
  void TearDown() override {
    player.reset();
    worldLists.effectsFront.clear();
    worldLists.worldTexts.clear();
    netSession.outgoingLines.clear();
    netSession.role = 0;
    netWorld = nullptr;
    runRules.runTally[9].value = 0;
    SoundSystem::resetState();
    gameClocks.gameClock = 0;
    currentLevel.levelStage = 12;
    currentLevel.levelNumber = -1;
  }
  // The effects made so far, by FX id.
  std::vector<int> effectIds() const {
    std::vector<int> ids;
    // Keeps the list's order and passes over objects that are not FX.
    for (sObj* e : worldLists.effectsFront)
      if (auto* fx = dynamic_cast<FX*>(e)) ids.push_back(fx->effectId);
    return ids;
  }
  int soundsQueued(int index) const {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == index ? 1 : 0;
    return n;
  }
  // Jumps straight to the given time without a physics step, so the player does not fall and
  // effects are still expected at (4, 6).
  void stepTo(double clock) {
    gameClocks.gameClock = clock;
    player->update(gameClocks.gameClock);
  }

  // Declared before the player so that it is destroyed after it, since the player's body lives in
  // this world.
  b2World world{b2Vec2(0, -9.8f)};
  std::unique_ptr<sPlayer> player;
  Recording* drawable = nullptr;
};

TEST_F(PlayerTeleports, TeleportingInShowsThePlayerWithItsEffectWhereItStands) {
  player->visible = false;
  player->teleportIn(1);
  EXPECT_TRUE(player->visible);
  EXPECT_EQ(player->spawnTime, 1000);
  ASSERT_EQ(effectIds(), std::vector<int>{2});
  auto* fx = static_cast<FX*>(worldLists.effectsFront.front());
  EXPECT_NEAR(fx->x(), 4, 1e-4);
  EXPECT_NEAR(fx->y(), 6, 1e-4);
  // The player's own beam, bodiless and never mirrored, whichever way it faces.
  EXPECT_EQ(fx->owner, player.get());
  EXPECT_EQ(fx->body, nullptr);
  EXPECT_EQ(fx->world, nullptr);
  // Positions are sent in hundredths, so (4, 6) becomes 0400 0600; the flags and the effect id 2
  // follow.
  EXPECT_EQ(fx->spawnCommand(), "fxc 0400 0600 0001 0002 0000 ");

  player->visible = false;
  player->teleportIn(0);  // without its effect
  EXPECT_TRUE(player->visible);
  // The list was not cleared in between, so the single entry is still the one from the first
  // teleport.
  EXPECT_EQ(effectIds(), std::vector<int>{2});
}

TEST_F(PlayerTeleports, TeleportingOutHidesThePlayerAndPlaysOutFourHundredMsLaterWhenAsked) {
  for (const bool withOut : {false, true}) {
    SCOPED_TRACE(withOut);
    gameClocks.gameClock = 1000;
    drawable->played.clear();
    worldLists.effectsFront.clear();
    SoundSystem::resetState();
    player->visible = true;
    player->teleportOut(withOut);
    EXPECT_FALSE(player->visible);
    // The sound and effect 3 come with both variants; the flag decides only about the later
    // animation.
    EXPECT_EQ(soundsQueued(343), 1);
    EXPECT_EQ(effectIds(), std::vector<int>{3});
    auto* fx = static_cast<FX*>(worldLists.effectsFront.front());
    EXPECT_EQ(fx->owner, player.get());
    EXPECT_EQ(fx->spawnCommand(), "fxc 0400 0600 0000 0003 0000 ");  // flags 0, not mirrored
    // Hidden at 1000, the player's animation is due at 1400: 1390 lies just before that and 1410
    // just after.
    stepTo(1390);
    EXPECT_TRUE(drawable->played.empty());
    stepTo(1410);
    EXPECT_EQ(drawable->played, withOut ? std::vector<std::string>{"out"} : std::vector<std::string>{});
    stepTo(2000);  // once only
    EXPECT_EQ(drawable->played.size(), withOut ? 1u : 0u);
  }
}

// The figure shows again once the player stands in the next level: the
// state it keeps through the "out" animation plays afresh over it, once.
TEST_F(PlayerTeleports, TheStateKeptThroughTheOutAnimationPlaysAgainAfterIt) {
  player->character = 0;
  stepTo(1300);
  ASSERT_FALSE(drawable->numbers.empty());
  const int state = drawable->numbers.back();
  const std::size_t before = drawable->numbers.size();
  stepTo(1310);  // a state kept is not played again
  EXPECT_EQ(drawable->numbers.size(), before);
  player->teleportOut(true);
  // Teleported out at 1310, so the animation is due at 1710 and this one step plays both it and
  // the kept state.
  stepTo(1720);
  ASSERT_EQ(drawable->played, std::vector<std::string>{"out"});
  ASSERT_EQ(drawable->numbers.size(), before + 1);
  EXPECT_EQ(drawable->numbers.back(), state);
  stepTo(1730);
  EXPECT_EQ(drawable->numbers.size(), before + 1);
}

TEST_F(PlayerTeleports, AFallCostsItsDamageByLevelPullsThePlayerBackAndTellsThePeer) {
  // The expected damage is 1000 up to level 8, 2000 at 9 and 3000 at 17, multiplied by the world's
  // fall factor: level 9 with factor 3 gives 2000 * 3 = 6000. A player hit shortly before loses
  // nothing.
  const struct {
    int level;
    std::int64_t factor;
    bool recentlyHit;
    std::int64_t damage;
  } cases[] = {
      {0, 1, false, 1000},  {1, 1, false, 1000}, {8, 1, false, 1000}, {9, 1, false, 2000},
      {17, 1, false, 3000}, {9, 3, false, 6000}, {9, 1, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " factor " << c.factor);
    FakeWorld net;
    net.fallFactor = c.factor;
    net.addPlayer(0, 5, true);
    netWorld = &net;
    netSession.role = 1;  // host
    netSession.outgoingLines.clear();
    // This number comes back as the last field of the line sent to the peer, "tf 0 41".
    netPump.stateLineCounter = 41;
    worldLists.worldTexts.clear();
    currentLevel.levelNumber = c.level;
    gameClocks.gameClock = 10000;
    sPlayer p(&world, 20, -30, 0.1f, 1, -1, 0);
    // Enough health that even the largest loss, 6000, leaves the player standing to be pulled
    // back.
    p.hp = p.maxHp = 100000;
    p.returnPoint = b2Vec2(-5, 2);
    // 500 ms before the fall, recent enough to spare the player the damage but not the pull.
    if (c.recentlyHit) p.setLastHitTime(0, 9500);
    runRules.runTally[9].value = 0;

    p.rescueFall();
    EXPECT_EQ(p.hp, 100000 - c.damage);
    EXPECT_EQ(net.damageReports, c.damage > 0 ? 1 : 0);
    EXPECT_EQ(worldLists.worldTexts.entries.size(), c.damage > 0 ? 1u : 0u);
    if (c.damage > 0) {
      EXPECT_EQ(p.lastHitTimeOf(-1), 10000);
    }
    // The death page names the fall only when it took health.
    EXPECT_EQ(runRules.runTally[9].value, c.damage > 0 ? 221u : 0u);
    EXPECT_EQ(p.status, 11);  // pulled back to where it stood safely
    EXPECT_EQ(p.pullTo, b2Vec2(-5, 2));
    // The peer is told in every case, also when the fall cost no health.
    EXPECT_EQ(netSession.outgoingLines, std::vector<std::string>{"tf 0 41"});
    // The fake world ends with this pass of the loop, so the global pointer must not outlive it.
    netWorld = nullptr;
  }
}

TEST_F(PlayerTeleports, AFallAloneSendsNoLineAndARemoteOrPulledPlayerIsLeftAlone) {
  gameClocks.gameClock = 10000;
  sPlayer alone(&world, 20, -30, 0.1f, 1, -1, 0);
  alone.rescueFall();
  // With no net world set, the factor is plain 1, and level 1 costs the basic 1000.
  EXPECT_EQ(alone.hp, alone.maxHp - 1000);
  EXPECT_TRUE(netSession.outgoingLines.empty());

  sPlayer remote(&world, 20, -30, 0.1f, 1, -1, 1);
  remote.local = false;
  sPlayer pulled(&world, 20, -30, 0.1f, 1, -1, 1);
  // Status 12 keeps a rescue away just as the 11 that a rescue itself sets.
  pulled.setStatus(12, 1000);
  for (sPlayer* p : {&remote, &pulled}) {
    const std::int64_t hp = p->hp;
    const int status = p->status;
    p->rescueFall();
    EXPECT_EQ(p->hp, hp);
    EXPECT_EQ(p->status, status);
  }
  EXPECT_TRUE(netSession.outgoingLines.empty());
}

}  // namespace
