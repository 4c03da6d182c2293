/*
 * Runs drawPlayers over the shared world lists and checks what a pass leaves behind: draw counts,
 * effects, queued sounds, floating texts, screen shake and outgoing lines. The argument picks the
 * half of the players a pass draws, true for the local ones and false for the remote ones. A test
 * usually adds a counting player, sets its request bits or hit times, runs a pass and reads the
 * lists. All of that state is global, so the fixture empties the lists and puts the kept values
 * back after each test, and sounds are reset by the tests that read them.
 */
#include "game/frame/player_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/test_support.h"
#include "game/enemies/familiar.h"
#include "game/hud/currency_hud.h"
#include "game/hud/hud_services.h"
#include "game/net/net_session.h"
#include "game/objects/fx.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

// A player that counts its draws.
class CountingPlayer : public sPlayer {
 public:
  void draw(double, int) override { ++draws; }
  int draws = 0;
};

// A run animation whose track-0 time the test sets; drawing moves it on.
class RunClock : public spineDraw::GameDrawable {
 public:
  float getProgress(unsigned) override { return static_cast<float>(time); }
  double time = 0, step = 0;
};

// The draw itself moves the clock on, so a pass finds one progress before the draw and a later one
// after it. A footstep shows as a mark lying between the two.
class RunningPlayer : public sPlayer {
 public:
  RunningPlayer() {
    animationIndex = 2;  // running
    auto clock = std::make_unique<RunClock>();
    // The raw pointer is taken before the move, since clock is empty afterwards. It stays good as
    // long as drawable is not replaced.
    run = clock.get();
    drawable = std::move(clock);
  }
  void draw(double, int) override { run->time += run->step; }
  RunClock* run = nullptr;
};

class PlayerDraw : public ::testing::Test {
 protected:
  // kept_ is a member, so it has stored the old values by the time this runs and they can be
  // overwritten freely here.
  void SetUp() override {
    gameClocks.gameClock = 10000;
    currentLevel.levelNumber = 1;
    currentLevel.levelStage = 12;
    netSession.role = 0;
    options.screenShakeScale = 1;
    pendingScreenShake = 0;
    clearSkulls();
  }
  void TearDown() override {
    for (auto* list : {&worldLists.effectsFront, &worldLists.effectsBehind}) list->clear();
    // The link map is keyed by object pointers, so its entries have to go together with the
    // effects they name.
    linkMap1.clear();
    worldLists.players.clear();
    worldLists.unitTexts.clear();
    coopMembers.clear();
    netSession.outgoingLines.clear();
  }
  // The list owns the player and the reference stays good until TearDown clears it. Numbers run
  // from 0 in the order of adding, so the first player added in a test is number 0 and the second
  // number 1.
  CountingPlayer& add(bool local) {
    CountingPlayer& p = *worldLists.players.push_back(std::make_unique<CountingPlayer>());
    p.local = local;
    p.setNumber(made_++);
    return p;
  }
  static int effectsWithId(const OwnedList<sObj>& list, int id) {
    // The kind is compared before the cast because the list holds plain sObj pointers; effectId
    // may be read only once the object is known to be an FX.
    return static_cast<int>(std::count_if(list.begin(), list.end(), [id](const sObj* o) {
      return o->kind == FX::kKind && static_cast<const FX*>(o)->effectId == id;
    }));
  }
  std::int64_t made_ = 0;
  // What the set-up and the draws change, as the test found it.
  platform_testing::Restore<double, int, int, int, double, float, std::array<Skull, 17>> kept_{
      gameClocks.gameClock, currentLevel.levelNumber, currentLevel.levelStage, netSession.role,
      pendingScreenShake,   options.screenShakeScale, runMarks.skulls};
};

TEST_F(PlayerDraw, EachPassDrawsItsOwnPlayersAndAPeerOnlyWhenReady) {
  // The order of these two lines matters: the remote player gets number 1, and that makes it the
  // one marked at the end when both share a character.
  CountingPlayer& local = add(true);
  CountingPlayer& remote = add(false);
  remote.userId = 77;
  remote.effectRequests = 0x1;
  drawPlayers(false);
  EXPECT_EQ(remote.draws, 0);  // no member for its peer
  EXPECT_EQ(local.draws, 0);
  EXPECT_EQ(remote.effectRequests, 0u);  // served and cleared all the same
  EXPECT_EQ(effectsWithId(worldLists.effectsFront, 388), 1);
  // The member carries the same id as remote.userId; that match ties the player to its peer's
  // ready flag.
  coopMembers.push_back({77, false});
  drawPlayers(false);
  EXPECT_EQ(remote.draws, 0);  // not ready
  coopMembers[0].ready = true;
  drawPlayers(false);
  EXPECT_EQ(remote.draws, 1);
  drawPlayers(true);
  EXPECT_EQ(local.draws, 1);
  EXPECT_EQ(remote.draws, 1);
  // Both on one character: the second (netId not 0) looks apart.
  remote.character = local.character = 2;
  drawPlayers(false);
  drawPlayers(true);
  EXPECT_TRUE(remote.sameCharacter);
  EXPECT_FALSE(local.sameCharacter);
}

// A familiar that counts its draws.
class CountingFamiliar : public Familiar {
 public:
  void draw(double, int) override { ++draws; }
  int draws = 0;
};

TEST_F(PlayerDraw, AFamiliarShowsWithItsPlayerUnlessHiddenOrDead) {
  CountingPlayer& local = add(true);
  CountingPlayer& remote = add(false);
  remote.userId = 77;  // no member for its peer: not drawn
  auto* shown = new CountingFamiliar();
  auto* hidden = new CountingFamiliar();
  auto* dead = new CountingFamiliar();
  // This one is visible and alive, so a count of 0 can only come from its owner not being drawn.
  auto* remotes = new CountingFamiliar();
  hidden->visible = false;
  dead->dead = true;
  zarn::testing::ownAll(local.familiars, shown, hidden, dead);  // the players own them
  zarn::testing::ownAll(remote.familiars, remotes);
  drawPlayers(true);
  drawPlayers(false);
  EXPECT_EQ(local.draws, 1);
  EXPECT_EQ(shown->draws, 1);
  EXPECT_EQ(hidden->draws, 0);
  EXPECT_EQ(dead->draws, 0);
  EXPECT_EQ(remotes->draws, 0);
}

TEST_F(PlayerDraw, FootstepsFallAt100And400OfTheRunCycle) {
  const platform_testing::AtScopeEnd cleanUp([&] { SoundSystem::resetState(); });
  struct Case {
    double from, step;
    bool alternate;
    int sound;  // 0: none
  };
  // Times are taken modulo 600. From 350 a step of 60 ends at 410 and passes 400; 1250 to 1450 is
  // 50 to 250 within the cycle and passes 100; 110 to 170 passes neither mark.
  const Case cases[] = {
      {50, 60, false, 126}, {350, 60, false, 126},   {50, 60, true, 128},
      {350, 60, true, 129}, {550, 100, false, 0},  // wraps past 600 to 50: no step
      {110, 60, false, 0},  {1250, 200, false, 126},
  };
  RunningPlayer p;
  zarn::testing::showAll(worldLists.players, &p);
  // The player lives on the stack while the list owns what it holds, so the list must let go of
  // it. Declared after p, this runs before p is destroyed.
  const platform_testing::AtScopeEnd shownOnly([] { worldLists.players.letGo(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    SoundSystem::resetState();
    p.run->time = c.from, p.run->step = c.step;
    p.alternateLook = c.alternate;
    // The list is not emptied between cases, so each case compares with the size it started from.
    const std::size_t effects = worldLists.effectsBehind.size();
    drawPlayers(true);
    if (c.sound == 0) {
      EXPECT_TRUE(SoundSystem::queued().empty());
      continue;
    }
    ASSERT_EQ(SoundSystem::queued().size(), 1u);
    EXPECT_EQ(SoundSystem::queued()[0].index, c.sound);
    EXPECT_EQ(worldLists.effectsBehind.size(), effects + (c.alternate ? 1 : 0));  // effect 55 with the look
  }
  p.animationIndex = 0;  // not running: no steps
  // The step is still 200 from the last case, so the time goes from 50 to 250 and passes 100; the
  // silence comes from the animation index alone.
  p.run->time = 50;
  SoundSystem::resetState();
  drawPlayers(true);
  EXPECT_TRUE(SoundSystem::queued().empty());
}

TEST_F(PlayerDraw, RequestsMakeTheirEffectsSoundsAndShakes) {
  const platform_testing::AtScopeEnd cleanUp([&] { SoundSystem::resetState(); });
  SoundSystem::resetState();
  CountingPlayer& p = add(true);
  p.setPositionXY(3, 4);
  p.effectRequests = 0x400 | 0x1000 | 0x40000;
  drawPlayers(true);
  const auto& behind = worldLists.effectsBehind;
  EXPECT_EQ(effectsWithId(behind, 65), 1);
  EXPECT_EQ(effectsWithId(behind, 67), 1);
  EXPECT_EQ(effectsWithId(behind, 391), 1);
  EXPECT_EQ(effectsWithId(worldLists.effectsFront, 396), 1);
  // Exact because SetUp put the pending shake at 0 and the scale at 1.
  EXPECT_EQ(pendingScreenShake, 5);
  // Every effect follows the player but the unlinked one of 0x40000.
  for (sObj* o : behind) EXPECT_EQ(linkMap1.at(o), &p);
  EXPECT_EQ(linkMap1.count(worldLists.effectsFront[0]), 0u);
  std::vector<int> sounds;
  for (const SoundRequest& r : SoundSystem::queued()) sounds.push_back(r.index);
  // Compared as a whole vector, so the order in which the sounds are queued is checked along with
  // their numbers.
  EXPECT_EQ(sounds, (std::vector<int>{220, 221, 211, 225}));
}

TEST_F(PlayerDraw, ARecentHitResetsTheFlashAndTheBatchSwitch) {
  CountingPlayer& p = add(true);
  // The hit is 150 ms old. With a flash time of 100 it is over; doubled to 200 it still runs, and
  // a running flash turns batchingOff back to false.
  p.lastHitTime[2] = gameClocks.gameClock - 150;
  p.hitFlashTime = 100;
  const platform_testing::Restore<bool> batching{spineDraw::quadBatching.batchingOff};
  spineDraw::quadBatching.batchingOff = true;
  drawPlayers(true);
  EXPECT_TRUE(spineDraw::quadBatching.batchingOff);  // 150 ms ago: over
  p.longFlash = true;                                // twice as long
  drawPlayers(true);
  EXPECT_FALSE(spineDraw::quadBatching.batchingOff);
  spineDraw::quadBatching.batchingOff = true;
  // longFlash is still set here, so the flash would run by its time; the suppression wins and the
  // switch stays as it was.
  p.flashSuppressed = true;
  drawPlayers(true);
  EXPECT_TRUE(spineDraw::quadBatching.batchingOff);
}

TEST_F(PlayerDraw, OnlyTheFirstRewardIsPaidAndMemoriaWithoutModifiersIsOneToFive) {
  CountingPlayer& p = add(true);
  // A flash start no earlier test can have left: the gain must move it.
  const platform_testing::Restore<double> flash{currencyHud.flashStart};
  currencyHud.flashStart = -12345;
  const double before = currencyHud.flashStart;
  int seen[6] = {};
  // Fixed seeds make the sixty rolls repeatable, and they are enough for both ends of the range, 1
  // and 5, to turn up.
  for (int round = 0; round < 60; ++round) {
    crt::srand(static_cast<unsigned>(round));
    worldLists.unitTexts.clear();
    netSession.outgoingLines.clear();
    // Three rewards are asked for at once. One line and one text come out, yet all three bits are
    // cleared, so the other two are dropped and not paid on a later pass.
    p.effectRequests = 0x800 | 0x100000 | 0x200000;
    drawPlayers(true);
    EXPECT_EQ(p.effectRequests, 0u);
    ASSERT_EQ(netSession.outgoingLines.size(), 1u);
    const std::string& line = netSession.outgoingLines[0];
    ASSERT_EQ(line.rfind("scp 0 ", 0), 0u) << line;
    // The prefix checked above is six characters long, so the amount starts at index 6.
    const int amount = std::stoi(line.substr(6));
    ASSERT_GE(amount, 1);
    ASSERT_LE(amount, 5);
    // The two range checks above stop the test before an amount could index outside the six slots.
    ++seen[amount];
    ASSERT_EQ(worldLists.unitTexts.size(), 1u);
    const FloatingText& t = worldLists.unitTexts[0];
    EXPECT_EQ(t.red, 0xD4);
    EXPECT_EQ(t.blue, 0x6F);
    EXPECT_EQ(t.duration, 2000);
    if (amount == 1) {
      EXPECT_TRUE(t.text.ends_with(u". :("));
    }
    if (amount == 5) {
      EXPECT_TRUE(t.text.ends_with(u"!!"));
    }
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[5], 0);
  // The effects are not cleared between rounds, so the rounds add up to 60 of the first reward's
  // effect and none of the second's.
  EXPECT_EQ(effectsWithId(worldLists.effectsBehind, 392), 60);
  EXPECT_EQ(effectsWithId(worldLists.effectsBehind, 393), 0);
  EXPECT_NE(currencyHud.flashStart, before);
  // Potentia next in line; a co-op client shows the effect but pays nothing.
  p.effectRequests = 0x100000 | 0x200000;
  netSession.outgoingLines.clear();
  netSession.role = 2;
  drawPlayers(true);
  EXPECT_EQ(effectsWithId(worldLists.effectsBehind, 393), 1);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  netSession.role = 0;
  p.effectRequests = 0x200000;
  // Read just before the pass, as the modules are run state that the fixture does not reset.
  const int modules = runState.worldModules;
  drawPlayers(true);
  EXPECT_EQ(runState.worldModules, modules + 1);
  ASSERT_FALSE(netSession.outgoingLines.empty());
  EXPECT_EQ(netSession.outgoingLines.back(), "scp 2 1");
}

// A memoria text is put down up to half a unit aside of its player before the
// text's own jitter of as much again, so quick pickups do not print over each
// other; the other rewards' texts have only the jitter.
TEST_F(PlayerDraw, AMemoriaTextStandsAsideOfItsPlayerBeyondTheTextsOwnJitter) {
  // What the paid rewards change beside their texts.
  const platform_testing::Restore<double, ProgressBanks, std::array<StatRecord, 250>> paid{
      currencyHud.flashStart, progressBanks, saveRecords.statistics};
  CountingPlayer& p = add(true);
  p.setPositionXY(10, 4);
  struct Case {
    const char* name;
    std::uint32_t request;
    float reach;  // the farthest a text may stand from its player
    bool beyondJitter;
  } cases[] = {{"memoria", 0x800, 1.0f, true}, {"potentia", 0x100000, 0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float widest = 0;
    for (unsigned seed = 0; seed < 60; ++seed) {
      crt::srand(seed);
      worldLists.unitTexts.clear();
      p.effectRequests = c.request;
      drawPlayers(true);
      ASSERT_EQ(worldLists.unitTexts.size(), 1u);
      const float dx = worldLists.unitTexts[0].x - p.x();
      EXPECT_LE(std::fabs(dx), c.reach + 1e-4f) << seed;
      EXPECT_NEAR(dx * 50, std::round(dx * 50), 1e-3f) << seed;  // in steps of a fiftieth
      widest = std::max(widest, std::fabs(dx));
    }
    // One check serves both cases: over the sixty seeds the memoria text must pass 0.5 at least
    // once, and the potentia text must never do so.
    EXPECT_EQ(widest > 0.5f + 1e-4f, c.beyondJitter) << widest;
  }
}

}  // namespace
