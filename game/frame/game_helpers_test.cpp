/*
 * Checks the frame helpers together with small rules of units, familiars, boss gates, machine
 * requests and the level challenge. Most cases set a global clock or a record by hand, call one
 * function and compare the result, often on both sides of a time limit. Since those globals
 * outlive a test, each fixture or test saves the ones it must put back and restores them at its
 * end. The first fixture offers a physics world for bodies, and the second binds the co-op layer
 * so that a lost challenge produces its real outgoing lines.
 */
#include "game/frame/game_helpers.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/enemies/familiar.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_test_support.h"
#include "game/hud/boss_banner.h"
#include "game/hud/hud_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/objects/boss_gate.h"
#include "game/objects/object_services.h"
#include "game/render/text_font.h"
#include "game/run/run_rules.h"
#include "game/world/machine_request.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"

namespace {

// A unit with empty draw and setup, so that tests can create one directly and exercise only the
// sUnit code for falling and gliding.
class Body : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
};

// The two Box2D filter values DonutQuery reads: category bit 1 makes a body collectable, and bit
// 0x10 blocks only when it is set in both category and mask.
struct FixtureFilter {
  std::uint16_t category, mask;
};

class HelpersTest : public ::testing::Test {
 protected:
  // A static body at x with one box fixture of the filter.
  b2Body* bodyAt(float x, FixtureFilter filter) { return bodyIn(world, x, filter); }
  // The box reaches 0.4 to each side, so bodies placed one unit apart don't overlap. Static and
  // taking the world as a parameter, it also serves cases that build a world of their own.
  static b2Body* bodyIn(b2World& w, float x, FixtureFilter filter) {
    b2BodyDef def;
    def.position.Set(x, 0);
    b2Body* body = w.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.4f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.filter.categoryBits = filter.category;
    fixture.filter.maskBits = filter.mask;
    body->CreateFixture(&fixture);
    return body;
  }
  // No test here steps this world, so bodies stay where they are put and gravity never moves them.
  b2World world{b2Vec2(0, -9.8f)};
  platform_testing::Restore<double, int> kept_{gameClocks.gameClock,
                                               currentLevel.levelNumber};  // as the test found them
};

TEST_F(HelpersTest, DonutQueryCollectsCategoryOneBodiesUntilASolidOne) {
  struct Case {
    const char* name;
    std::vector<FixtureFilter> others;
    bool blocked;
    std::size_t found;
  };
  // Each blocked case has a single other body. With more, the number found would depend on the
  // order in which Box2D reports fixtures, because the query stops at the first solid one.
  const Case cases[] = {
      {"nothing around", {}, false, 0},
      {"two objects", {{1, 0xFFFF}, {1, 0xFFFF}}, false, 2},
      {"not of category 1", {{2, 0xFFFF}}, false, 0},
      {"solid category without the mask bit", {{0x10, 0x01}}, false, 0},
      {"solid terrain", {{0x10, 0x10}}, true, 0},
      {"solid object of category 1", {{0x11, 0x10}}, true, 1},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps bodies of earlier cases out of the queried box.
    b2World local(b2Vec2(0, 0));
    b2Body* own = bodyIn(local, 0, {0x11, 0x10});  // the asking body is solid itself
    for (std::size_t i = 0; i < c.others.size(); ++i) bodyIn(local, static_cast<float>(i + 1), c.others[i]);
    DonutQuery query(own);
    // The box from -10 to 10 covers the asking body at 0 and the others from x = 1 on. The asking
    // body is therefore reported too, and would block every case if the query didn't skip it.
    b2AABB box;
    box.lowerBound.Set(-10, -10);
    box.upperBound.Set(10, 10);
    local.QueryAABB(&query, box);
    EXPECT_EQ(query.blocked, c.blocked) << c.name;
    EXPECT_EQ(query.found.size(), c.found) << c.name;
  }
}

// Calls ReportFixture directly instead of through QueryAABB, which fixes the order of the fixtures
// and lets the same one be reported twice.
TEST_F(HelpersTest, DonutQueryStopsAfterTheSolidFixtureAndCountsEachBodyOnce) {
  b2Body* own = bodyAt(0, {1, 0xFFFF});
  b2Body* other = bodyAt(1, {1, 0xFFFF});
  DonutQuery query(own);
  EXPECT_TRUE(query.ReportFixture(own->GetFixtureList()));  // its own body is skipped
  EXPECT_TRUE(query.ReportFixture(other->GetFixtureList()));
  EXPECT_TRUE(query.ReportFixture(other->GetFixtureList()));
  EXPECT_EQ(query.found, std::vector<b2Body*>{other});
  b2Body* wall = bodyAt(2, {0x10, 0x10});
  EXPECT_FALSE(query.ReportFixture(wall->GetFixtureList()));
  // The wall has already set blocked, so even a null fixture now answers false.
  EXPECT_FALSE(query.ReportFixture(nullptr));
}

TEST_F(HelpersTest, UnitsFallAndGlideAsTheirSettingsSay) {
  struct Case {
    float setting;
    bool reverse;
    float scale;
  };
  // The setting -1 gives scale 0 with or without reversal, while gravityFlipped must still follow
  // the argument. 0 gives (0 + 1) * 10 = 10, and 0.5 reversed gives -15.
  for (const Case c : {Case{-1, false, 0}, Case{-1, true, 0}, Case{0, false, 10}, Case{0.5f, true, -15}}) {
    Body unit(&world, b2_dynamicBody, 0, 0, 1, 1);
    unit.gravitySetting = c.setting;
    unit.setFallDirection(c.reverse);
    EXPECT_EQ(unit.gravityFlipped, c.reverse);
    EXPECT_FLOAT_EQ(unit.getBody()->GetGravityScale(), c.scale) << c.setting << " " << c.reverse;
  }

  Body unit(&world, b2_dynamicBody, 0, 0, 1, 1);
  unit.glideStart.Set(0, 0);
  unit.glideTarget.Set(10, 20);
  unit.moveStart = 1000;
  unit.moveDuration = 400;
  struct Step {
    double clock;
    b2Vec2 at;
  };
  // At 1100 the glide is (1100 - 1000) / 400 = 0.25 done, which puts the unit at (2.5, 5). At 9000
  // the blend is held at 1, so the unit rests on the target instead of flying past it.
  for (const Step s :
       {Step{1000, {0, 0}}, Step{1100, {2.5f, 5}}, Step{1400, {10, 20}}, Step{9000, {10, 20}}}) {
    gameClocks.gameClock = s.clock;
    unit.glideStep();
    EXPECT_FLOAT_EQ(unit.x(), s.at.x) << s.clock;
    EXPECT_FLOAT_EQ(unit.y(), s.at.y) << s.clock;
  }
  unit.moveDuration = 0;  // no duration: the glide is over
  // With the clock equal to moveStart, an unguarded division would be 0/0 and set a NaN position,
  // which this comparison would catch.
  gameClocks.gameClock = 1000;
  unit.glideStep();
  EXPECT_FLOAT_EQ(unit.x(), 10);
}

// Each limit is tested on its last moment inside and its first outside. A spawn at 1000 counts as
// recent at 1499 but no longer at 1500.
TEST_F(HelpersTest, TimedFlagsOfPlayersAndFamiliars) {
  sPlayer player;
  player.spawnTime = 1000;
  gameClocks.gameClock = 1499;
  EXPECT_TRUE(player.recentlySpawned());
  gameClocks.gameClock = 1500;
  EXPECT_FALSE(player.recentlySpawned());

  struct Case {
    std::int16_t type;
    bool fetcher;
    double over;  // release time + this is still running, one more ms is done
  };
  // The release time is 500, so type 2 is still running at 3500 and done at 3501, while type 9 is
  // done at 1501. Type 4 shows that a familiar that isn't a fetcher can have the long release too.
  for (const Case c : {Case{2, true, 3000}, Case{9, true, 1000}, Case{4, false, 3000}}) {
    Familiar familiar;
    familiar.type = c.type;
    EXPECT_EQ(familiar.isFetcher(), c.fetcher);
    familiar.released = true;
    familiar.releaseTime = 500;
    gameClocks.gameClock = 500 + c.over;
    EXPECT_FALSE(familiar.releaseDone()) << c.type;
    gameClocks.gameClock += 1;
    EXPECT_TRUE(familiar.releaseDone()) << c.type;
  }

  Familiar familiar;
  familiar.returnFlag = true;
  familiar.returnTime = 200;
  // The return time itself is still too early: nothing can be taken at 200, and one millisecond
  // later it can.
  gameClocks.gameClock = 200;
  EXPECT_FALSE(familiar.takeReturn());
  gameClocks.gameClock = 201;
  EXPECT_TRUE(familiar.takeReturn());
  EXPECT_FALSE(familiar.takeReturn());  // taken once
}

TEST_F(HelpersTest, BossGateIsShutBehindOnlyWhenOpenedAndSolidAgain) {
  BossGate gate(&world, b2_staticBody, 0, 0, 1, 4);
  // The outline is set by hand, so the expected x values follow from these points and not from the
  // size given to the constructor.
  gate.outline = {{5, 0}, {6, 4}};
  EXPECT_FLOAT_EQ(gate.innerX(), 9);
  EXPECT_FALSE(gate.isShutBehind(4));  // never opened
  gate.opened = true;
  EXPECT_TRUE(gate.isShutBehind(4));
  // Only an x before the outline's first point, at 5, counts as outside; 5 itself doesn't.
  EXPECT_FALSE(gate.isShutBehind(5));
  // A sensor fixture stops nobody, so a gate that was opened and hasn't turned solid again can't
  // have shut anyone out.
  gate.getBody()->GetFixtureList()->SetSensor(true);  // still open
  EXPECT_FALSE(gate.isShutBehind(4));
}

TEST_F(HelpersTest, SmallRecordsAndFlags) {
  StageLoadStatus record;
  record.retries = 7;
  clearFlagRecord(record);
  EXPECT_EQ(record.retries, 0);

  std::uint8_t byte = 3;
  std::int32_t word = -5;
  // The old value itself comes back, 3 or -5, and not just whether the flag was set.
  EXPECT_EQ(takeByteFlag(byte), 3);
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(takeIntFlag(word), -5);
  EXPECT_EQ(word, 0);

  // Only the first box counts: (2 + 6) / 2 = 4 across and 10 + 1 = 11 up. The second box is there
  // to show that it has no influence.
  const b2Vec2 top = outlineTopCentre({{2, 6, 10}, {0, 0, 0}});
  EXPECT_FLOAT_EQ(top.x, 4);
  EXPECT_FLOAT_EQ(top.y, 11);

  currentLevel.levelNumber = 3;
  EXPECT_TRUE(hasLevelMark({1, 3}));
  EXPECT_FALSE(hasLevelMark({1, 2}));

  struct Danger {
    int strong, weak, level;  // index of the set flag, -1 none
  };
  // The last case sets a strong and a weak flag together, and the strong one decides.
  for (const Danger d : {Danger{-1, -1, 0}, Danger{-1, 2, 1}, Danger{1, -1, 2}, Danger{0, 0, 2}}) {
    DangerState state;
    if (d.strong >= 0) state.strong[d.strong] = true;
    if (d.weak >= 0) state.weak[d.weak] = true;
    updateDangerLevel(state);
    EXPECT_EQ(state.dangerLevel, d.level);
  }

  int a = 0, b = 0;
  // The maps hold plain pointers and clearing them doesn't follow any, so addresses of two ints
  // can stand for objects here.
  linkMap1[reinterpret_cast<sObj*>(&a)] = reinterpret_cast<sObj*>(&b);
  linkMap2[reinterpret_cast<sObj*>(&b)] = reinterpret_cast<sObj*>(&a);
  clearLevelMaps();
  EXPECT_TRUE(linkMap1.empty());
  EXPECT_TRUE(linkMap2.empty());
}

// Both notices and the menu timer end exactly at start plus duration, each on its own clock: the
// pickup notice at 5000 of game time, the banner at 500 and the menu timer at 150 of real time.
TEST_F(HelpersTest, NoticesAndTimersRunUntilTheirEnd) {
  const platform_testing::Restore<double, float, float, PickupDisplay, double, double, bool, std::u16string>
      notices{gameClocks.realClock,          bossBanner.startTime,
              bossBanner.duration,           pickupDisplay,
              menuContainer.timerStart,      menuContainer.timerDuration,
              fontDrawRecording.recordDraws, bossBanner.nameText};
  // The notices' texts go through the first font slot's fonts, which keep
  // what they draw here; the slot goes back as it was.
  FontSlot recorded;
  recorded.plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
  recorded.outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  std::swap(recorded, fontSlots.activeFonts[0]);
  // Declared after recorded, so it runs while recorded still exists, and the game's fonts return
  // to their slot before the test's fonts are destroyed.
  const platform_testing::AtScopeEnd putBack([&] { std::swap(recorded, fontSlots.activeFonts[0]); });
  fontDrawRecording.recordDraws = true;
  pickupDisplay.title = u"Spare Coil";
  bossBanner.nameText = u"Zqx";
  const auto bannerDrawn = [] {
    // Searches all draws for a part of the text, because the banner is drawn after the pickup
    // notice and its name needn't be a draw of its own.
    for (const TextFont::Draw& d : fontSlots.activeFonts[0].plain->draws)
      if (d.text.find(u"Zqx") != std::u16string::npos) return true;
    return false;
  };
  pickupDisplay.start = 1000;
  pickupDisplay.duration = 4000;
  bossBanner.startTime = 200;
  bossBanner.duration = 300;
  menuContainer.timerStart = 50;
  menuContainer.timerDuration = 100;
  struct Case {
    double game, real;
    bool pickup, banner, timer;
  };
  // The notice fades out over its last half second: 2 ms before its end it
  // is still drawn, faintly; 1 ms before, its opacity is already 0.
  for (const Case c : {Case{4998, 499, true, true, true}, Case{5000, 500, false, false, false}}) {
    gameClocks.gameClock = c.game;
    // Real time 499 becomes 149, just inside the timer's end, and 500 becomes 150, just past it.
    // One case thus covers both real-time limits.
    gameClocks.realClock = c.real - 350;  // the menu timer ends at 150
    EXPECT_EQ(menuContainer.timerActive(), c.timer) << c.real;
    gameClocks.realClock = c.real;
    std::vector<TextFont::Draw>& drawn = fontSlots.activeFonts[0].plain->draws;
    // Without this, the draws of the first case would still be in the list and make the second
    // look as if something was drawn.
    drawn.clear();
    drawPickupNoticeIfActive();
    drawBossBannerIfActive();
    // The notice is drawn before the banner, so its title must be the first recorded text.
    EXPECT_EQ(!drawn.empty() && drawn[0].text == u"Spare Coil", c.pickup) << c.game;
    EXPECT_EQ(bannerDrawn(), c.banner) << c.real;
  }
}

TEST_F(HelpersTest, MachineRequestsAndResultLines) {
  Machine machine(180, 53);
  // Declared after the machine, so that no request is left pointing at it.
  const platform_testing::Restore<MachineRequest, std::vector<std::string>> kept{machineRequest,
                                                                                 netSession.outgoingLinesB};
  machine.sceneName = "SCENE_intro";
  EXPECT_EQ(machine.sceneName, "SCENE_intro");

  // Set to true first, so that the check below proves that set clears it.
  machineRequest.waiting = true;
  machineRequest.set(&machine, 3.5f, -2);
  EXPECT_EQ(machineRequest.machine, &machine);
  // The kind comes from the machine, the 53 it was built with, and falls to 0 when the request is
  // set without a machine.
  EXPECT_EQ(machineRequest.kind, 53);
  EXPECT_FALSE(machineRequest.waiting);
  EXPECT_FLOAT_EQ(machineRequest.x, 3.5f);
  EXPECT_FLOAT_EQ(machineRequest.y, -2);
  machineRequest.set(nullptr, 0, 0);
  EXPECT_EQ(machineRequest.kind, 0);
  machineRequest.set(&machine, 1, 1);
  machineRequest.clear();
  EXPECT_EQ(machineRequest.machine, nullptr);
  EXPECT_EQ(machineRequest.kind, 0);

  netSession.outgoingLinesB.clear();
  netSession.queueSkeletonLine("rh 1 2 3 4 5 x");
  // An empty line is dropped, so just the first one is left in the queue.
  netSession.queueSkeletonLine("");
  EXPECT_EQ(netSession.outgoingLinesB, std::vector<std::string>{"rh 1 2 3 4 5 x"});
}

}  // namespace

namespace {

// Counts the requests still in the sound queue. The queue isn't emptied between cases, so callers
// compare the counts before and after a step.
int soundCount(int id) {
  int n = 0;
  for (const SoundRequest& r : SoundSystem::queued()) n += r.index == id ? 1 : 0;
  return n;
}

// Runs level challenges against the bound co-op layer. The members at the end save the binding,
// role, stage and clocks when the fixture is built, which is before SetUp changes them, and
// restore them after TearDown.
class ChallengeRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed clock makes the time in the level state line predictable: 20500 is this value plus
    // 500.
    gameClocks.gameClock = 20000;
    netSession.outgoingLines.clear();
    levelChallenge.deck.clear();
    bindNetWorld();  // the challenge's end goes through the co-op layer, as in the game
  }
  void TearDown() override {
    netWorld = nullptr;  // the challenge ends unbound; the guard puts the binding back after
    levelChallenge.choose(0, 0, 0);
    levelChallenge.quit();
    levelChallenge.kind = 0;
    netSession.outgoingLines.clear();
    signalDisplay.signals.clear();
  }
  // Starts a fresh challenge even if the last one was lost. The cases use kind 2, which is lost by
  // a single breach, and kind 6, which allows several jumps first.
  static void run(int kind) {
    levelChallenge.choose(kind, 0, 0);
    levelChallenge.announce();
  }
  // Only reports a breach, by filling the fields checkChallengeFailed reads; nothing is decided
  // until that is called. Local tells whether the breach happened on this side, and so whether the
  // peer must hear of it.
  static void breach(bool local) {
    levelChallenge.breachTime = gameClocks.gameClock;
    levelChallenge.breachPending = true;
    levelChallenge.breachLocal = local;
  }
  // The binding, the role, the stage and the clock as the test found them.
  platform_testing::Restore<NetWorld*, int, int, double, double> kept_{
      netWorld, netSession.role, currentLevel.levelStage, gameClocks.stageClock, gameClocks.gameClock};
  zarn::testing::NetBindingRestore binding_;  // the hooks the binding set
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>,
               sessionMember<&NetSession::clientCached>>
      roles_;  // the roles the cases work out
};

TEST_F(ChallengeRules, APendingBreachIsProcessedOnceAFrame) {
  const struct {
    int kind;
    bool local;
    bool lost;
    std::vector<std::string> lines;
  } cases[] = {// A loss ends the challenge here: outside a lobby (as on a host) the
               // level state 4 goes out after the peer's word.
               {2, true, true, {"cfail", "gs 4 20500.0000"}},
               {2, false, true, {"gs 4 20500.0000"}},
               {6, true, false, {"cju"}},
               {6, false, false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.local);
    netSession.outgoingLines.clear();
    run(c.kind);
    // Counted after the start and before the breach, so that just the sounds of this breach enter
    // the difference.
    const int failSounds = soundCount(161);
    checkChallengeFailed();  // nothing pending: nothing happens
    EXPECT_FALSE(levelChallenge.ended);
    breach(c.local);
    checkChallengeFailed();
    // The breach is used up by the check; if it stayed pending, the next frame would punish it
    // again.
    EXPECT_FALSE(levelChallenge.breachPending);
    EXPECT_EQ(levelChallenge.failed, c.lost);
    EXPECT_EQ(levelChallenge.ended, c.lost);
    // The loss sounds once, for the rule; its result adds none.
    EXPECT_EQ(soundCount(161) - failSounds, c.lost ? 1 : 0);
    EXPECT_EQ(netSession.outgoingLines, c.lines);
    if (c.kind == 6) {
      // One breach leaves 4 jumps. Both cases of kind 6 read 4, which shows that a new run starts
      // the count afresh.
      EXPECT_EQ(levelChallenge.jumpsLeft, 4);
    }
  }
  // The sixth jump loses kind 6.
  run(6);
  // The first five breaches use up the jumps and each queues "cju"; the sixth finds none left and
  // loses.
  for (int i = 0; i < 6; ++i) {
    breach(true);
    checkChallengeFailed();
  }
  EXPECT_TRUE(levelChallenge.failed);
  // Asserted first, because the index below would wrap around on a shorter list. The last line is
  // the level state, so "cfail" is the one before it.
  ASSERT_GE(netSession.outgoingLines.size(), 2u);
  EXPECT_EQ(netSession.outgoingLines[netSession.outgoingLines.size() - 2], "cfail");
}

// The end of the notice's display decides: a kept challenge sounds 221 on the
// host or alone (a client waits for the host's word), a lost one nothing more.
TEST_F(ChallengeRules, CompletingSoundsOnlyAKeptChallengeWhereItIsDecided) {
  // The lost-sound column is 0 throughout, since 161 belongs to checkChallengeFailed and
  // completeChallenge must not repeat it.
  const struct {
    int role;
    bool lost;
    int kept, lostSounds;
  } cases[] = {{0, false, 1, 0}, {1, false, 1, 0}, {2, false, 0, 0}, {0, true, 0, 0}, {2, true, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.role << " " << c.lost);
    netSession.role = c.role;
    run(2);
    // Set directly, without a breach, so that any 161 counted below could only come from
    // completeChallenge.
    if (c.lost) levelChallenge.failed = true;
    const int kept = soundCount(221), lost = soundCount(161);
    completeChallenge();
    EXPECT_TRUE(levelChallenge.ended);
    EXPECT_EQ(soundCount(221) - kept, c.kept);
    EXPECT_EQ(soundCount(161) - lost, c.lostSounds);
  }
}

}  // namespace
