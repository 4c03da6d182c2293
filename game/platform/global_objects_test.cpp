/*
 * Checks what the globals hold before start-up, and the small helpers for score, animations,
 * challenges, familiars and a joining second player. Two tests run their body in a death-test
 * child, because they need a process in which nothing has run yet; the child reports through its
 * exit code, 0 for success. The others share one process and write to globals such as the score,
 * the clock and the challenge, so several put values back through a scope guard or by hand. Calls
 * on a drawable are observed through a subclass that records them.
 */
#include "game/run/run_counters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/enemies/familiar.h"
#include "game/frame/game_helpers.h"
#include "game/hud/hud_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/objects/object_services.h"
#include "game/platform/deferred_actions.h"
#include "game/platform/level_start.h"
#include "game/platform/main_loop.h"
#include "game/render/drawable.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

// What the globals hold before any start-up, in words; empty when all is as
// the program's first moments have it.
std::string globalsBeforeStartUpProblems() {
  std::string problems;
  // A failed check adds a line and carries on, so one run names every wrong global.
  const auto check = [&](bool ok, const char* what) {
    if (!ok) problems += std::string(what) + "\n";
  };
  check(buildTexts.windowTitle == u"Kelt vUNK", "the window title");
  check(versionText() == "buildString uninit", "the build text");
  check(buildTexts.versionString.text == "versionString uninit", "the version text");
  // A counter's value must read 0, while its base may be anything below 10000.
  for (const auto& c : runCounters) check(c.value() == 0 && c.base() < 10000u, "a run counter");
  for (const auto& slot : fontSlots.activeFonts) check(slot.plain == nullptr, "a font slot");
  check(SignalDisplay::kLifetime == 3000.0, "the signal's lifetime");
  // The service's addresses come from its settings at start-up, never half set.
  const std::string& query = chunkServiceSetup.chunkQueryEndpoint;
  const std::string& playthrough = chunkServiceSetup.chunkPlaythroughEndpoint;
  check(query.empty() == playthrough.empty(), "the service's addresses half set");
  if (!query.empty()) {
    const std::string_view suffix = "/chunk/query";
    check(query.ends_with(suffix), "the query endpoint");
    // Both endpoints must share one root: cutting the 12 characters of "/chunk/query" from the
    // first and adding "/chunk/playthrough" must give the second.
    check(playthrough == query.substr(0, query.size() - suffix.size()) + "/chunk/playthrough",
          "the play-through endpoint");
  }
  return problems;
}

// In a fresh process: a start-up run by an earlier test of this one has
// overwritten the globals.
TEST(GlobalObjectsDeathTest, UsableBeforeStartUp) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  const platform_testing::AtScopeEnd restoreStyle([&] { GTEST_FLAG_SET(death_test_style, style); });
  // The threadsafe style starts the test binary again for the child, so its globals are freshly
  // initialized; a plain fork would inherit what earlier tests changed.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string problems = globalsBeforeStartUpProblems();
        std::fputs(problems.c_str(), stderr);
        std::exit(problems.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Helpers, AddScoreSplitsThePointsButKeepsTheirSum) {
  // The split part is a 15-bit draw modulo 21 less 10, with 0 turned into 1: 1 comes
  // twice as often as any other of -10..10, and 0 never.
  crt::srand(2024);
  runScore = {};
  std::map<int, int> counts;
  constexpr int kDraws = 21000;
  for (int i = 0; i < kDraws; ++i) {
    const int before = runScore.part1;
    addScore(100);
    // The running total in part1 moves by the split part alone, so the difference is this call's
    // draw.
    ++counts[runScore.part1 - before];
  }
  // The sum is exact whatever the draws were: 21000 calls of 100 points make 2100000.
  EXPECT_EQ(runScore.value(), 100 * kDraws);
  EXPECT_EQ(counts.count(0), 0u);
  // Of the 21 values in -10..10, 0 is never added, which leaves 20.
  EXPECT_EQ(counts.size(), 20u);
  for (auto [r, n] : counts) {
    SCOPED_TRACE(r);
    EXPECT_GE(r, -10);
    EXPECT_LE(r, 10);
    // Each remainder is expected 21000 / 21 = 1000 times. Remainders 10 and 11 both end as 1 (10 -
    // 10 = 0 becomes 1, 11 - 10 = 1), so 1 is expected 2000 times. The bounds leave room for
    // chance.
    if (r == 1) {
      EXPECT_GT(n, 1700);
      EXPECT_LT(n, 2300);
    } else {
      EXPECT_GT(n, 800);
      EXPECT_LT(n, 1200);
    }
  }
}

TEST(HelpersDeathTest, TheLatchOpensOnlyForTheFirstCallOfTheProcess) {
  // A fresh process, whatever this one's other tests called before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool first = firstTimeLatch();
        const bool second = firstTimeLatch();
        const bool third = firstTimeLatch();
        std::exit(first && !second && !third ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // An earlier test may have used up the latch here, so this first result is ignored; after it the
  // answer must be false in any test order.
  firstTimeLatch();
  EXPECT_FALSE(firstTimeLatch());
}

TEST(Helpers, SmallOnes) {
  EXPECT_FLOAT_EQ(distance3(0, 0, 0, 1, 2, 2), 3);
  const DelayedEvent shake = queueDelayedHitMarker(12.5, 3);
  EXPECT_EQ(shake.kind, 0);
  EXPECT_EQ(shake.dueTime, 12.5);
  EXPECT_EQ(shake.amount, 3);
  Int4 four;
  four.set(1, 2, 3, 4);
  EXPECT_EQ(four.d, 4);
}

class PlainObject : public sObj {
 public:
  void draw(double, int) override {}
  void setup() override {}
};

// Records what the helpers ask of an object's drawable.
class RecordingDrawable : public spineDraw::GameDrawable {
 public:
  void setTimeScale(float factor, unsigned track) override { scales.emplace_back(factor, track); }
  bool playAnimationIndex(int number, bool, unsigned track) override {
    played.emplace_back(number, track);
    return true;
  }
  // Tracks other than 1 answer -1, so a landing read from the wrong track would not match the
  // expected kinds.
  int currentAnimation(unsigned track) override { return track == 1 ? trackOne : -1; }
  std::vector<std::pair<float, unsigned>> scales;
  std::vector<std::pair<int, unsigned>> played;
  int trackOne = 0;
};

TEST(Helpers, AnimationsPauseAndResumeOnTrackZeroAndLandingsReadTrackOne) {
  PlainObject bare;
  pauseAnimation(bare);  // no drawable: nothing to do
  EXPECT_EQ(landingKind(bare, true), 0);

  PlainObject o;
  // The object's drawable pointer takes the recorder over; d stays usable for as long as o lives.
  auto* d = new RecordingDrawable;
  o.drawable.reset(d);
  pauseAnimation(o);
  resumeAnimation(o);
  // Pausing sets the time scale of track 0 to 0, and resuming sets it to 0.001, not to 1.
  EXPECT_EQ(d->scales, (std::vector<std::pair<float, unsigned>>{{0.0f, 0u}, {0.001f, 0u}}));

  // Animation 31 gives kind 1, 32 and 33 give kind 2; 30 and 34 test the neighbours on both sides,
  // which give 0.
  const std::pair<int, int> landings[] = {{31, 1}, {32, 2}, {33, 2}, {30, 0}, {34, 0}};
  for (auto [animation, kind] : landings) {
    d->trackOne = animation;
    EXPECT_EQ(landingKind(o, true), kind) << animation;
    // With the flag false the result is 0 even while a landing animation plays.
    EXPECT_EQ(landingKind(o, false), 0) << animation;
  }
}

TEST(Helpers, TheChallengeRunsWhileActiveAndUndecided) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    levelChallenge.active = levelChallenge.ended = false;
    levelChallenge.kind = 0;
  });
  struct Case {
    bool active, resolved;
    bool running;
    int value;
  };
  const Case cases[] = {{true, false, true, 5}, {true, true, false, 0}, {false, false, false, 0}};
  // The kind stays 5 through all cases, so a value of 0 comes from the two flags and not from a
  // cleared kind.
  levelChallenge.kind = 5;
  for (const Case& c : cases) {
    levelChallenge.active = c.active;
    levelChallenge.ended = c.resolved;
    EXPECT_EQ(challengeRunning(), c.running) << c.active << c.resolved;
    EXPECT_EQ(activeChallenge(), c.value) << c.active << c.resolved;
  }
}

TEST(Helpers, FamiliarsMachinesElementsAndTheVersionText) {
  // A clock other than 0 shows that release() stamps the current time.
  gameClocks.gameClock = 4000;
  for (const bool alternate : {false, true}) {
    Familiar f;
    // A new recorder for each look keeps the lists apart: each must hold exactly one animation, 28
    // for the alternate look and 4 otherwise, on track 0.
    auto* d = new RecordingDrawable;
    f.drawable.reset(d);
    f.alternateLook = alternate;
    f.release();
    EXPECT_TRUE(f.released);
    EXPECT_EQ(f.releaseTime, 4000);
    EXPECT_EQ(d->played, (std::vector<std::pair<int, unsigned>>{{alternate ? 28 : 4, 0u}}));
  }
  gameClocks.gameClock = 0;

  ChoiceBall choice;
  choice.addOption(ChoiceOption(21));
  choice.addOption(ChoiceOption(22));
  choice.clearOptions();
  EXPECT_EQ(choice.optionCount(), 0);
  // Asking for an option of the emptied ball gives 0, not the 21 that was there before.
  EXPECT_EQ(choice.optionId(0), 0);

  MenuElement element(0, 0, 10, 10, 1, 10, 0);
  element.setParam(23);
  EXPECT_EQ(element.kind, 23);

  VersionText version;
  version.text = "0.17.0";
  std::string copy = versionText(version);
  copy += "!";
  EXPECT_EQ(version.text, "0.17.0");
  EXPECT_EQ(versionText(version), "0.17.0");
}

TEST(SecondPlayer, JoiningStartsTheChallengeChecksOnce) {
  // The counts, the block, the checks and the roles the join works out.
  const platform_testing::Restore<int, int, int, int, int, int> kept{
      playMode.processPlayerCount,      playMode.runPlayerCount,      saveRecords.statisticsBlock,
      loopRequests.challengeCheckState, loopRequests.dailyEntryState, loopRequests.weeklyEntryState};
  // The join may change the session's cached roles too, so these are put back for later tests.
  RestoreAtEnd<sessionMember<&NetSession::hostDirty>, sessionMember<&NetSession::hostCached>,
               sessionMember<&NetSession::clientDirty>, sessionMember<&NetSession::clientCached>>
      roles;
  playMode.processPlayerCount = 1;
  // These start values differ from the 4 and 0 expected after the join, so the checks below see a
  // real change.
  loopRequests.challengeCheckState = 1;
  loopRequests.dailyEntryState = loopRequests.weeklyEntryState = 2;
  addLocalSecondPlayer();
  EXPECT_EQ(playMode.runPlayerCount, 2);
  EXPECT_EQ(saveRecords.statisticsBlock, 2);
  EXPECT_EQ(loopRequests.challengeCheckState, 4);
  EXPECT_EQ(loopRequests.dailyEntryState, 0);
  // Back at 1, a second restart would show as 4.
  loopRequests.challengeCheckState = 1;
  addLocalSecondPlayer();  // already two: the checks are not restarted
  EXPECT_EQ(loopRequests.challengeCheckState, 1);
}
}  // namespace
