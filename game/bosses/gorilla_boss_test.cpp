#include "game/bosses/gorilla_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/bosses/arena_test_support.h"
#include "game/bosses/boss_conventions.h"
#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_state.h"
#include "platform/testing/restore.h"

namespace {

constexpr float kPi = 3.14159265f;

// Art that notes every place it is drawn and whether the draw was tinted.
class SpotArt : public enemy_testing::RecordingDrawable {
 public:
  // Copies as SpotArt, so a copied drawable goes on recording; the copy starts with the spots
  // noted so far.
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<SpotArt>(*this); }
  spineDraw::Vec2 draw(float x, float y, bool placed, bool flipX, bool flipY, float alpha, bool additive,
                       bool batch, bool rotate, float angle, int filter) override {
    spots.push_back({x, y});
    // The tint is global draw state, so it has to be read at the moment of the draw; after draw
    // returns it has been reset.
    tinted.push_back(drawState.tintOn);
    return RecordingDrawable::draw(x, y, placed, flipX, flipY, alpha, additive, batch, rotate, angle, filter);
  }
  std::vector<b2Vec2> spots;
  std::vector<bool> tinted;
};

// A label that notes its text and its draws.
struct LabelDraw {
  std::u16string text;
  float scale, x, y;
};
// Kept outside the label because the gorilla owns its label and replaces it when the text changes,
// which would take the earlier draws with it. The test that reads it clears it first.
std::vector<LabelDraw> labelDraws;
class NotingLabel : public ObjectPrompt {
 public:
  explicit NotingLabel(std::u16string t) : text(std::move(t)) {}
  void draw(float scale, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float x, float y) override {
    labelDraws.push_back({text, scale, x, y});
  }
  std::u16string text;
};

class GorillaBossTest : public arena_testing::ArenaWorld {
 protected:
  void SetUp() override {
    ArenaWorld::SetUp();
    GorillaBoss::clearLevel();
  }
  void TearDown() override {
    GorillaBoss::clearLevel();
    ArenaWorld::TearDown();
  }
  // Two calls in a row yield a linked pair, since the constructor does the pairing. The hit points
  // are filled by hand after setup, so that no gorilla starts out beaten. The default position
  // (28, 10) lies in the room cell at column 0, row 0.
  GorillaBoss& gorilla(bool clone, float placement = 0, float x = 28, float y = 10) {
    auto* g = keep(new GorillaBoss(clone ? 144 : 143, x, y, 4, 4, {0.1, placement, clone ? 1.0 : 0.0}));
    g->setup();
    g->hp = g->maxHp;
    return *g;
  }
  // Counts the fixtures of kind 15 and checks on each that it is a sensor of category 16 with mask
  // 2, so each test that counts beams checks their filter as well.
  static int beamFixtures(const GorillaBoss& g) {
    int n = 0;
    for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 15) {
        ++n;
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(fixtureCategory(f), 16u);
        EXPECT_EQ(fixtureMask(f), 2u);
      }
    return n;
  }
};

// The first gorilla waits in the slot until the clone is built, then both pointers are set and the
// slot is empty. The remaining checks compare the constructor's numbers with the same formulas
// written out here.
TEST_F(GorillaBossTest, APairFromTwoPlacementsWithBossNumbers) {
  currentLevel.levelNumber = 5;
  GorillaBoss& first = gorilla(false);
  EXPECT_EQ(GorillaBoss::pairState.pendingGorilla, &first);
  GorillaBoss& second = gorilla(true);
  EXPECT_EQ(first.partner, &second);
  EXPECT_EQ(second.partner, &first);
  EXPECT_EQ(GorillaBoss::pairState.pendingGorilla, nullptr);
  EXPECT_EQ(first.kind, 143);
  EXPECT_EQ(second.kind, 144);
  const int d = bossDifficulty(), step = d + currentLevel.bossStepBonus;
  // At a difficulty of 5 this is 2.25 * 15000 * 1.4 = 47250.
  EXPECT_NEAR(static_cast<double>(first.maxHp), (d * 0.25 + 1) * 15000 * 1.4, 1.0);  // D in the first factor
  EXPECT_DOUBLE_EQ(first.actionDelay(), 3000 / (step * 0.25 + 1));
  EXPECT_EQ(first.throwLimit, d / 3 + 3);
  EXPECT_EQ(first.lingerTime, 4000);
  EXPECT_TRUE(first.isFlaggedKind());  // D above 4
  EXPECT_TRUE(first.persistsAtZero);
  EXPECT_EQ(second.facing, kPi);
  EXPECT_TRUE(second.facingFlag);
  EXPECT_EQ(first.body->GetGravityScale(), 0);
  for (const b2Fixture* f = first.body->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(fixtureCategory(f) & (1u << 15 | 1u << 24), 1u << 15 | 1u << 24);
    EXPECT_EQ(fixtureMask(f) & 0x400u, 0u);
  }
  // 0.125 * 5 + 0.5 = 1.125 is capped at 1, so the expected multiplier is 1.8.
  EXPECT_FLOAT_EQ(first.damageMultipliers[159], std::min(0.125f * 5 + 0.5f, 1.0f) * 1.8f);
  EXPECT_FLOAT_EQ(first.damageMultipliers[196], first.damageMultipliers[159]);
  EXPECT_FLOAT_EQ(first.damageMultipliers[150], 0.5f);
  EXPECT_TRUE(first.beam && first.beamEnd);
  EXPECT_FALSE(second.beam);
  EXPECT_FLOAT_EQ(first.beamEnd->scaleX, 2.5f);
  EXPECT_EQ(first.roomOrigin, b2Vec2(0, 24));  // the room at row 0, raised by 24
  EXPECT_EQ(first.getDrops({}), std::vector<std::int32_t>{852});
  currentLevel.levelNumber = 4;
  GorillaBoss::clearLevel();
  EXPECT_FALSE(gorilla(false).isFlaggedKind());  // at D 4 it simply dies
}

TEST_F(GorillaBossTest, TheWaitingSlotEmptiesAtTheLevelClearAndWhenItsGorillaGoes) {
  {
    // Lives on the stack, so leaving the scope runs the destructor, which must empty the slot it
    // still occupies.
    GorillaBoss lone(143, 28, 30, 4, 4, {0.1, 0, 0});
    EXPECT_EQ(GorillaBoss::pairState.pendingGorilla, &lone);
  }
  EXPECT_EQ(GorillaBoss::pairState.pendingGorilla, nullptr);
  GorillaBoss& waiting = gorilla(false);
  // The waiting gorilla is still alive but no longer in the slot, so the next one must become the
  // waiting gorilla instead of linking with it.
  GorillaBoss::clearLevel();
  GorillaBoss& next = gorilla(false);
  EXPECT_EQ(next.partner, nullptr);
  EXPECT_EQ(waiting.partner, nullptr);
  // A partner's end leaves the survivor alone.
  auto* clone = new GorillaBoss(144, 28, 30, 4, 4, {0.1, 0, 1});
  EXPECT_EQ(next.partner, clone);
  delete clone;
  EXPECT_EQ(next.partner, nullptr);
}

TEST_F(GorillaBossTest, AStunFreezesTheFirstGorillaAndRemovesTheBeamTheCloneIgnoresIt) {
  for (const int kind : {159, 196}) {
    SCOPED_TRACE(kind);
    GorillaBoss::clearLevel();
    GorillaBoss& first = gorilla(false);
    GorillaBoss& clone = gorilla(true);
    // The beam is built directly, without a landing, so that the stun has something to remove.
    first.buildBeam();
    ASSERT_EQ(beamFixtures(first), 1);
    clone.onEvent(kind);
    EXPECT_EQ(clone.pendingAction, 0);
    EXPECT_EQ(clone.status, 0);
    // Index 150 has a damage multiplier of its own but is not one of the stunning ids, so nothing
    // may change.
    first.onEvent(150);
    EXPECT_EQ(first.pendingAction, 0);
    first.onEvent(kind);
    EXPECT_EQ(first.pendingAction, 6);
    EXPECT_EQ(first.status, 3);
    EXPECT_DOUBLE_EQ(first.statusDuration, 3000);
    EXPECT_EQ(beamFixtures(first), 0);
    EXPECT_EQ(first.beamEvent, 2);
    // Cleared by hand to show that a second hit during status 3 returns before it sets the pending
    // action again.
    first.pendingAction = 0;
    first.onEvent(kind);  // already stunned
    EXPECT_EQ(first.pendingAction, 0);
    // The stunned gorilla thinks nothing for a frame, then the jump leaves the stun.
    first.pendingAction = 6;
    first.think(0, 0, gameClocks.gameClock);
    EXPECT_EQ(first.pendingAction, 6);
    // Stands in for the jump that would follow. Only the jump's branch in act resets status 3 and
    // starts animation 12.
    first.pendingAction = 3;
    first.act(0, 0, gameClocks.gameClock);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.currentAnimationIndex(), 12);
  }
}

// Walks one gorilla through going down, the countdown and the return, all measured from the clock
// of the first think, which becomes downTime.
TEST_F(GorillaBossTest, AboveFourABeatenGorillaRevivesAfterTenSecondsWithItsPartnersHitPoints) {
  currentLevel.levelNumber = 5;
  GorillaBoss& first = gorilla(false);
  GorillaBoss& clone = gorilla(true);
  clone.hp = clone.maxHp / 3;
  first.hp = 0;
  first.think(0, 0, gameClocks.gameClock);
  EXPECT_TRUE(first.isDown());
  EXPECT_FALSE(first.standing());
  EXPECT_EQ(first.currentAnimationIndex(), 4);
  EXPECT_EQ(first.downEvent, 1);
  for (const b2Fixture* f = first.body->GetFixtureList(); f; f = f->GetNext()) EXPECT_EQ(fixtureMask(f), 0u);
  // 2500 ms after going down, 10 - 2.5 leaves 7.5 seconds.
  first.draw(gameClocks.gameClock + 2500, 1);
  EXPECT_EQ(first.countdownText, "7.5");
  // The limit is strict: at 9999 ms the gorilla stays down, at 10001 ms it rises.
  first.think(0, 0, gameClocks.gameClock + 9999);
  EXPECT_TRUE(first.isDown());
  // Changed while the first gorilla is down, so a value stored at the moment of its fall would
  // fail the comparison below.
  clone.hp -= 100;  // its partner's current hit points count
  first.think(0, 0, gameClocks.gameClock + 10001);
  EXPECT_FALSE(first.isDown());
  EXPECT_TRUE(first.standing());
  EXPECT_EQ(first.hp, clone.hp);
  EXPECT_EQ(first.currentAnimationIndex(), 3);
  // The clone was not waiting for the beam, so the revived gorilla is the one that has to.
  EXPECT_TRUE(first.waitingForBeam);
  for (const b2Fixture* f = first.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_EQ(fixtureMask(f), 3098u);
}

// The clone falls 4 seconds after the first, within its countdown, so neither finds a standing
// partner with hit points when its own ten seconds are over.
TEST_F(GorillaBossTest, BothBeatenWithinTenSecondsNeitherComesBack) {
  currentLevel.levelNumber = 6;
  GorillaBoss& first = gorilla(false);
  GorillaBoss& clone = gorilla(true);
  first.hp = 0;
  first.think(0, 0, gameClocks.gameClock);
  clone.hp = 0;
  clone.think(0, 0, gameClocks.gameClock + 4000);
  // Past the first gorilla's ten seconds, but the clone is down: the flag is cleared and active is
  // set again while down remains true.
  first.think(0, 0, gameClocks.gameClock + 12000);
  // The clone's ten seconds ended at 14000. The first gorilla is active again by now, and only its
  // zero hit points keep the clone from reviving.
  clone.think(0, 0, gameClocks.gameClock + 16000);
  EXPECT_TRUE(first.isDown());
  EXPECT_TRUE(clone.isDown());
  EXPECT_FALSE(first.isFlaggedKind());  // down for good: the fight can end
  EXPECT_FALSE(clone.isFlaggedKind());
  EXPECT_EQ(first.hp, 0);
}

// Forces jump after jump through act, then follows one leap for each gorilla to its own end of the
// same route.
TEST_F(GorillaBossTest, JumpsTakeNewRoutesAndTheCloneTheOtherEnd) {
  GorillaBoss& first = gorilla(false);
  GorillaBoss& clone = gorilla(true);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    const int before = first.route;
    first.pendingAction = 3;
    first.act(0, 0, gameClocks.gameClock);
    EXPECT_NE(first.route, before);
    EXPECT_EQ(first.pendingAction, 4);
    // The first gorilla's act hands the jump over; the clone's own act is not called in this loop,
    // so its route stays behind until later.
    EXPECT_EQ(clone.pendingAction, 3);
    seen.insert(first.route);
  }
  // Sixty draws from 26 routes should reach well over 15 different ones; fewer would point to a
  // stuck or narrowed draw.
  EXPECT_GT(seen.size(), 15u);
  EXPECT_LT(*seen.rbegin(), 26);
  first.route = 8;  // both hang from the ceiling
  clone.pendingAction = 3;
  // The clone's jump copies the partner's route 8 instead of drawing one.
  clone.act(0, 0, gameClocks.gameClock);
  EXPECT_EQ(clone.route, 8);
  // Restarts the one-second wait at a known clock, so 999 ms is too early and 1001 ms is late
  // enough.
  first.setActionTime(gameClocks.gameClock);
  first.act(0, 0, gameClocks.gameClock + 999);
  EXPECT_EQ(first.pendingAction, 4);  // a second's wait
  first.act(0, 0, gameClocks.gameClock + 1001);
  EXPECT_EQ(first.pendingAction, 0);
  EXPECT_EQ(first.currentAnimationIndex(), 6);
  EXPECT_EQ(first.pullTo, first.roomOrigin + GorillaBoss::routes()[8].first);
  clone.setActionTime(gameClocks.gameClock);
  clone.act(0, 0, gameClocks.gameClock + 1001);
  EXPECT_EQ(clone.pullTo, clone.roomOrigin + GorillaBoss::routes()[8].second);
  EXPECT_EQ(clone.status, 14);  // held at the end
  // Arrival takes the route's facing and ceiling bytes.
  clone.think(0, 0, gameClocks.gameClock + 1100);
  EXPECT_TRUE(clone.landed);
  EXPECT_TRUE(clone.ceiling);
  EXPECT_FALSE(clone.facingFlag);
}

// Plays 2000 frames of tick, draw, think and act and checks the rhythm of the fight at each
// change. The first gorilla goes before the clone in each frame, so what it hands over is seen by
// the clone in the same frame.
TEST_F(GorillaBossTest, TheThinkCycleLandsWithTheBeamThenThrowsAndJumpsInTurn) {
  GorillaBoss& first = gorilla(false);
  GorillaBoss& clone = gorilla(true);
  first.startIntro();
  clone.startIntro();
  std::vector<int> firstCodes, cloneCodes;
  int landings = 0, jumps = 0, cuedJumps = 0, cues = 0;
  for (int i = 0; i < 2000; ++i) {
    gameClocks.gameClock += gameClocks.frameStep;
    for (GorillaBoss* g : {&first, &clone}) {
      g->tickStatus();
      // The draw, as in the frame: the stored animation follows the art
      // there, and the throw series reads it.
      g->draw(gameClocks.gameClock, 1);
      if (!g->introFinished()) continue;
      // Taken before think, because a cued jump clears the flag in the same call. The comparison
      // after act also uses it, to notice a cue that has just been given.
      const bool cuedBefore = first.cued;
      const double cueTime = first.cueTime;
      const int pendingBefore = g->pendingAction;
      g->think(0, 0, gameClocks.gameClock);
      if (g == &first && pendingBefore != 3 && first.pendingAction == 3) {
        // A jump. After the opening one, each comes from the clone's cue on
        // the first frame past the cue time, before the first gorilla's own
        // action delay could start one (that needs animation 1).
        ++jumps;
        if (cuedBefore) {
          ++cuedJumps;
          EXPECT_GT(gameClocks.gameClock, cueTime);
          EXPECT_LE(gameClocks.gameClock - cueTime, gameClocks.frameStep + 1e-9);
          EXPECT_NE(first.currentAnimationIndex(), 1);
          EXPECT_FALSE(first.cued);
        }
      }
      std::vector<int>& codes = g == &first ? firstCodes : cloneCodes;
      // Only a change of action is noted, so an action that stays pending over several frames,
      // such as the wait before the leap, appears once.
      if (g->pendingAction != 0 && (codes.empty() || codes.back() != g->pendingAction))
        codes.push_back(g->pendingAction);
      // writeSync below resets beamEvent, so one landing is counted once and not on each following
      // frame.
      if (g == &first && g->beamEvent == 1) {
        // Landed: the beam spans the new route and both settle.
        ++landings;
        EXPECT_TRUE(first.beamBuilt);
        EXPECT_EQ(beamFixtures(first), 1);
        EXPECT_EQ(first.pendingAction, 5);
        EXPECT_EQ(clone.pendingAction, 5);
        const std::string line = first.writeSync();
        // The last three fields are the beam event, the down event and the route.
        const std::string fields = " 1 0 " + std::to_string(first.route);
        EXPECT_EQ(line.substr(line.size() - fields.size()), fields);
      }
      g->act(0, 0, gameClocks.gameClock);
      if (!cuedBefore && first.cued) {
        // The clone's throw series ended: it cues its partner a second on.
        ++cues;
        EXPECT_EQ(g, &clone);
        EXPECT_FALSE(clone.throwing);
        EXPECT_DOUBLE_EQ(first.cueTime, gameClocks.gameClock + 1000);
      }
      EXPECT_FALSE(clone.cued);
    }
  }
  EXPECT_GE(landings, 3);
  EXPECT_GE(cues, 2);
  EXPECT_GE(jumps, 3);
  // The opening jump comes from the action delay, as there has been no throw series yet to cue it.
  EXPECT_EQ(cuedJumps, jumps - 1);  // all but the opening jump
  // Jump, wait, land, then a throw series (1 or 2), then the next jump.
  ASSERT_GE(firstCodes.size(), 8u);
  for (std::size_t k = 0; k + 1 < firstCodes.size(); ++k) {
    SCOPED_TRACE(k);
    const int code = firstCodes[k], next = firstCodes[k + 1];
    // Codes 1 and 2 both fall through to 3, since a jump follows either throw.
    const int expected = code == 3 ? 4 : code == 4 ? 5 : code == 5 ? 0 : 3;  // 0: a throw
    if (expected == 0) {
      EXPECT_TRUE(next == 1 || next == 2) << next;
    } else {
      EXPECT_EQ(next, expected);
    }
  }
  EXPECT_EQ(firstCodes.front(), 3);
  EXPECT_EQ(cloneCodes, firstCodes);  // the partner takes each jump and throw
}

// Checks the geometry for a level route and that building again replaces the strip.
TEST_F(GorillaBossTest, TheBeamSpansTheRouteOnTheFirstGorilla) {
  GorillaBoss& first = gorilla(false);
  gorilla(true);
  first.route = 4;  // (17, 12) to (25, 12), both standing
  first.buildBeam();
  EXPECT_EQ(beamFixtures(first), 1);
  EXPECT_TRUE(first.beamBuilt);
  // Standing ends are raised by 2, so y is 14, and x is halfway between 17 and 25.
  EXPECT_EQ(first.beamMidpoint, first.roomOrigin + b2Vec2(21, 14));
  EXPECT_NEAR(first.beamAngle, -90, 1e-3);
  EXPECT_NEAR(first.beamStretch, 7 / 8.3f, 1e-5);
  first.route = 9;  // right to left
  first.buildBeam();
  EXPECT_EQ(beamFixtures(first), 1);  // rebuilt, not added
  // 450 lies 540 degrees, one and a half turns, from the -90 of the left-to-right route, so the
  // beam points the opposite way.
  EXPECT_NEAR(first.beamAngle, 450, 1e-3);
  first.removeBeam();
  EXPECT_EQ(beamFixtures(first), 0);
}

// Runs one series of each variant on the clone alone and compares the count after each step, then
// checks that no shot was queued.
TEST_F(GorillaBossTest, ThrowSeriesRecordThePointAndFireNothing) {
  // 3 / 3 + 3 = 4.
  currentLevel.levelNumber = 3;  // a limit of 4
  GorillaBoss& first = gorilla(false);
  GorillaBoss& clone = gorilla(true);
  const std::size_t shots = pendingEnemyShots.size();
  for (const int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    clone.cued = false;
    clone.pendingAction = variant;
    // The first variant leaves a count of 1 behind, so the start is set to 0 for both runs.
    clone.throwCount = 0;
    clone.act(0, 0, gameClocks.gameClock);
    EXPECT_TRUE(clone.throwing);
    EXPECT_EQ(clone.secondVariant, variant == 2);
    std::vector<int> counts;
    for (int i = 0; i < 10 && clone.throwing; ++i) {
      // No draw runs here to store the playing animation, and act's show puts 10 back after each
      // step, so 11 is set by hand every time.
      clone.animationIndex = 11;
      clone.act(0, 0, gameClocks.gameClock);
      counts.push_back(clone.throwCount);
    }
    EXPECT_FALSE(clone.throwing);
    // The last number is the count left after the series: the first variant passes 2 and 4 and
    // ends at 1, the second climbs by one to 4 and ends at 0.
    const std::vector<int> expected =
        variant == 1 ? std::vector<int>{2, 4, 1} : std::vector<int>{1, 2, 3, 4, 0};
    EXPECT_EQ(counts, expected);
    EXPECT_TRUE(first.cued);  // the clone cues its partner
    EXPECT_DOUBLE_EQ(first.cueTime, gameClocks.gameClock + 1000);
  }
  EXPECT_EQ(pendingEnemyShots.size(), shots);
}

// Neither gorilla here has a partner, so the placement alone decides: 1 rages on its first think
// and halves the delay, 0 does not.
TEST_F(GorillaBossTest, AloneAtPlacementOneItRages) {
  GorillaBoss& lone = gorilla(false, 1);
  const double delay = lone.actionDelay();
  lone.think(0, 0, gameClocks.gameClock);
  EXPECT_TRUE(lone.enraged);
  EXPECT_DOUBLE_EQ(lone.actionDelay(), delay / 2);
  EXPECT_TRUE(lone.sharedSoundRequest);
  // Without this the second gorilla would link with the first and no longer be alone.
  GorillaBoss::clearLevel();
  GorillaBoss& calm = gorilla(false, 0);
  calm.think(0, 0, gameClocks.gameClock);
  EXPECT_FALSE(calm.enraged);
}

// Writes a line on one pair and reads it on another, then feeds hand-written lines for routes
// outside the table and for going down.
TEST_F(GorillaBossTest, TheSyncLineCarriesBeamDownAndRouteOnce) {
  currentLevel.levelNumber = 5;
  GorillaBoss& host = gorilla(false, 0, 28, 30);
  GorillaBoss& hostClone = gorilla(true);
  host.route = 12;
  host.beamEvent = 1;
  host.syncRoute = 12;
  host.downEvent = 0;
  const std::string line = host.writeSync();
  EXPECT_EQ(line.substr(line.size() - 7), " 1 0 12");
  // The events were reset by the first write, so a second line straight after it ends in three
  // zeros.
  const std::string again = host.writeSync();
  EXPECT_EQ(again.substr(again.size() - 6), " 0 0 0");
  // Separates the reading pair from the writing pair, which stays alive beside it.
  GorillaBoss::clearLevel();
  GorillaBoss& peer = gorilla(false, 0, 0, 30);
  GorillaBoss& peerClone = gorilla(true);
  // Cuts off the leading word and the unit number: the search from index 4 finds the space after
  // the number, and reading begins at the x position.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.route, 12);
  EXPECT_EQ(peerClone.route, 12);
  EXPECT_TRUE(peer.beamBuilt);
  // Reading a line ends in onSyncApplied with 0, which leaves no action pending.
  EXPECT_EQ(peer.pendingAction, 0);
  // A route outside the table, above or below it, keeps the current one,
  // with a log line.
  for (const int outside : {26, -1}) {
    SCOPED_TRACE(outside);
    zarn::testing::LogCapture log;
    // The fields are x, y, facing, animation, angle, facing flag, ceiling, beam event, down event
    // and route. The beam event is 1, since the route is looked at only then.
    std::string bad = "0 30 0 1 0 0 0 1 0 " + std::to_string(outside);
    cursor = bad.data();
    peer.readSync(&cursor);
    EXPECT_EQ(peer.route, 12);
    EXPECT_EQ(peerClone.route, 12);
    const auto lines = log.lines();
    const std::string expected = "ERROR: GorillaBoss route " + std::to_string(outside) + " out of range";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
  }
  // Animation 4 with down event 1 and no beam event.
  std::string downLine = "0 30 0 4 0 0 0 0 1 0";
  cursor = downLine.data();
  peer.readSync(&cursor);
  EXPECT_TRUE(peer.isDown());
  (void)hostClone;
}

}  // namespace

namespace {

TEST_F(GorillaBossTest, TheBeamAndBothItsEndsAreDrawnTintedOnceAFrame) {
  GorillaBoss& first = gorilla(false);
  gorilla(true);
  auto beamArt = std::make_unique<SpotArt>(), endArt = std::make_unique<SpotArt>();
  // Plain pointers taken before the move; they stay usable as long as the gorilla keeps these
  // drawables.
  SpotArt* beam = beamArt.get();
  SpotArt* ends = endArt.get();
  first.beam = std::move(beamArt);
  first.beamEnd = std::move(endArt);
  first.route = 4;  // (17, 12) to (25, 12), both standing
  first.buildBeam();
  // The art was swapped in before buildBeam, so the end's animation 2 is recorded as the only one
  // played.
  EXPECT_EQ(ends->played, std::vector<int>{2});
  const double now = gameClocks.gameClock + 100;
  first.draw(now, 1);
  first.draw(now, 1);  // a second pass in the same frame
  ASSERT_EQ(beam->spots.size(), 1u);
  EXPECT_EQ(beam->spots[0], first.beamMidpoint);
  ASSERT_EQ(ends->spots.size(), 2u);
  EXPECT_EQ(ends->spots[0], first.roomOrigin + b2Vec2(17, 14));
  EXPECT_EQ(ends->spots[1], first.roomOrigin + b2Vec2(25, 14));
  EXPECT_TRUE(ends->tinted[0] && ends->tinted[1] && beam->tinted[0]);
  EXPECT_FALSE(drawState.tintOn);  // reset after the beam
  // A new clock value alone is enough for another draw: one more beam and two more ends.
  first.draw(now + 17, 1);
  EXPECT_EQ(beam->spots.size(), 2u);
  EXPECT_EQ(ends->spots.size(), 4u);
  // Now the clock stays and only the frame counter moves, which must also let the beam through.
  ++frameRender.renderFrameCounter;  // a frame presented while the clock stands (a pause)
  first.draw(now + 17, 1);
  EXPECT_EQ(beam->spots.size(), 3u);
}

TEST_F(GorillaBossTest, ADownedGorillasCountdownLabelBobsOverItUntilZero) {
  labelDraws.clear();
  auto* const before = makeObjectPrompt;
  // Puts the global label factory back on every way out, including an early return from a failed
  // ASSERT.
  const platform_testing::AtScopeEnd cleanUp([&] { makeObjectPrompt = before; });
  // The factory receives the countdown text by pointer, so the label copies it into a string of
  // its own.
  makeObjectPrompt = [](float, bool, const std::u16string* text, float,
                        float) -> std::unique_ptr<ObjectPrompt> {
    return std::make_unique<NotingLabel>(text ? *text : std::u16string());
  };
  currentLevel.levelNumber = 5;
  GorillaBoss& first = gorilla(false);
  gorilla(true);
  first.hp = 0;
  first.think(0, 0, gameClocks.gameClock);
  ASSERT_TRUE(first.isDown());
  const b2Vec2 at = first.getPosition();
  first.draw(gameClocks.gameClock + 2500, 1);
  ASSERT_EQ(labelDraws.size(), 1u);
  EXPECT_EQ(labelDraws[0].text, u"7.5");
  EXPECT_FLOAT_EQ(labelDraws[0].scale, 3.5f);
  EXPECT_FLOAT_EQ(labelDraws[0].x, at.x);
  // The label bobs around 4 above the gorilla by at most a third, driven by the seconds left and
  // not by the clock itself.
  EXPECT_NEAR(labelDraws[0].y, at.y + std::cos(3 * 7.5) / 3 + 4, 1e-4);
  // 7 seconds gone leave 3.0. The text has changed, so a new label is made, and the bob uses cos(3
  // * 3).
  first.draw(gameClocks.gameClock + 7000, 1);
  ASSERT_EQ(labelDraws.size(), 2u);
  EXPECT_EQ(labelDraws[1].text, u"3.0");
  EXPECT_NEAR(labelDraws[1].y, at.y + std::cos(9.0) / 3 + 4, 1e-4);
  // At exactly ten seconds the value is 0 and the label is not drawn, although the gorilla is
  // still down because no think has run.
  first.draw(gameClocks.gameClock + 10000, 1);  // nothing left to count
  EXPECT_EQ(labelDraws.size(), 2u);
}

}  // namespace
