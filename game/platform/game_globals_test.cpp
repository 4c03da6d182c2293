#include "game/core/game_globals.h"
#include "game/render/render_helpers.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/bosses/bosses.h"
#include "game/bosses/rolly_boss.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/core/test_support.h"
#include "game/core/text_helpers.h"
#include "game/enemies/familiar.h"
#include "game/enemies/unit_contacts.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/fx/vfx.h"
#include "game/hud/boss_intro.h"
#include "game/level/level_services.h"
#include "game/net/net_session.h"
#include "game/net/network_steam.h"
#include "game/platform/menu_step.h"
#include "game/platform/test_support.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/texture.h"
#include "game/render/texture_loader.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "platform/raster/image.h"
#include "platform/store/store.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"
#include "platform/win32/files.h"

namespace {

// In the first case "aaaa bbbb" is exactly 9 characters and stays on one line, while "cccc" would
// make it 14 and moves down. The wrapper writes a space after each word, which is why the expected
// texts end in one. A word too long for a line of its own is left where it stands, since moving it
// down would not make it fit.
TEST(NoticeText, WrapsToTwoFifthsOfTheWidth) {
  // The guard writes fixed values, not the ones found on entry. The sizes and the unit are those
  // that init sets, so later tests see the start-up layout.
  const platform_testing::AtScopeEnd cleanUp([&] {
    screenState.screenWidth = screenState.displayWidth = 1280;
    options.displayMode = 0;
    screenState.noticeTextUnit = 16;
    screenState.noticeText.clear();
  });
  struct Case {
    const char* name;
    int screen, display, windowMode, unit;
    std::u16string text, wrapped;
  };
  // At 1280 pixels and unit 16 a line is 512 / 48 - 1 = 9 characters.
  const Case cases[] = {
      {"fills a line exactly", 1280, 1280, 0, 16, u"aaaa bbbb cccc", u"aaaa bbbb \ncccc "},
      {"long word first stays whole", 1280, 1280, 0, 16, u"abcdefghijkl xy", u"abcdefghijkl \nxy "},
      {"long word is not moved down", 1280, 1280, 0, 16, u"ab abcdefghijkl", u"ab abcdefghijkl "},
      {"a line feed restarts the count", 1280, 1280, 0, 16, u"ab\ncd efgh ij", u"ab\ncd efgh \nij "},
      {"double spaces are kept", 1280, 1280, 0, 16, u"a  b", u"a  b "},
      {"windowed uses the screen", 1280, 2560, 0, 16, u"aaaa bbbb cccc", u"aaaa bbbb \ncccc "},
      {"full screen uses the display", 1280, 2560, 2, 16, u"aaaa bbbb cccc", u"aaaa bbbb cccc "},
      {"a larger unit gives shorter lines", 1280, 1280, 0, 32, u"abc def", u"abc \ndef "},
      {"a zero unit wraps nothing", 1280, 1280, 0, 0, u"aaaa bbbb cccc", u"aaaa bbbb cccc "},
      {"empty stays empty", 1280, 1280, 0, 16, u"", u""},
  };
  // The limit follows the width in use: in mode 2 the display's 2560 pixels give 1024 / 48 - 1 =
  // 20 characters, so the 14 of "aaaa bbbb cccc" fit. With unit 32 it is 512 / 96 - 1 = 4, so "abc
  // def" breaks after its first word. A unit of 0 would make the divisor zero, and its row expects
  // plain text without breaks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screenState.screenWidth = c.screen;
    screenState.displayWidth = c.display;
    options.displayMode = c.windowMode;
    screenState.noticeTextUnit = c.unit;
    // A leftover text makes the empty case count: setNoticeText must replace the old notice even
    // when the new one has no characters.
    screenState.noticeText = u"old";
    setNoticeText(c.text);
    EXPECT_EQ(screenState.noticeText, c.wrapped);
  }
}

TEST(NoticeText, NeverGrowsPastTheNoticeBuffer) {
  // Every one-letter word gains a space and most a line feed as well.
  const platform_testing::AtScopeEnd cleanUp([&] { screenState.noticeText.clear(); });
  std::u16string text;
  for (int i = 0; i < 2047; ++i) text += u"a ";
  text += u'a';
  // 2047 pairs and one last letter are 2047 * 2 + 1 = 4095 characters, so the input itself just
  // fits. The space added after the last word already makes 4096 before any line feed, so the
  // result has to be cut.
  ASSERT_EQ(text.size(), 4095u);
  setNoticeText(text);
  EXPECT_EQ(screenState.noticeText.size(), 4095u);
  // One unbroken word of 6000 letters has no place to wrap, so this covers the cut alone: the
  // first 4095 letters stay and no closing space or line feed takes the place of one.
  setNoticeText(std::u16string(6000, u'x'));
  EXPECT_EQ(screenState.noticeText, std::u16string(4095, u'x'));
}

TEST(NoticeText, WrapGivesTwoWordsThenOne) {
  // Two words and the space between them take 9 of the 10 characters allowed; the third would
  // bring the line to 14.
  EXPECT_EQ(wrapText(u"abcd efgh ijkl", 10, 100), u"abcd efgh \nijkl ");
}

TEST(RunCounters, ReadBackWhatWasAddedWhateverTheBase) {
  // The fixed seed keeps the drawn base the same from run to run. The base must not be 0 here,
  // because a zero mask would leave the plain value readable in memory and the checks on the
  // stored words would mean nothing.
  crt::srand(11);
  MaskedCounter c;
  c.set(1234);
  ASSERT_NE(c.base(), 0u);
  EXPECT_LT(c.base(), 10000u);
  EXPECT_EQ(c.value(), 1234);
  // Neither stored word is the plain value.
  std::int32_t words[2];
  // The copy below is only complete if the counter is exactly two 32-bit words. A new field in the
  // counter stops the build here instead of letting the test look at part of the object.
  static_assert(sizeof(c) == sizeof(words));
  std::memcpy(words, &c, sizeof words);
  EXPECT_NE(words[0], 1234);
  EXPECT_NE(words[1], 1234);
  c.add(-2000);
  EXPECT_EQ(c.value(), -766);

  // Near the top the masked word wraps, the value does not.
  c.set(INT_MAX - 5);
  // The sum lands on INT_MAX exactly, so the plain value stays in range while the stored word,
  // which is larger by the base, passes the top.
  c.add(5);
  EXPECT_EQ(c.value(), INT_MAX);
  c.add(-INT_MAX);
  EXPECT_EQ(c.value(), 0);
}

// 40 and then -15 leave 25 in counters 4 and 5, so a negative amount must reach both as well. The
// counters are global, hence the zeroing before and after; the loop over 0 to 3 shows that nothing
// else is touched.
TEST(RunCounters, CurrencyGoesIntoBothOfItsCounters) {
  for (auto& c : runCounters) c.set(0);
  addCurrency(40);
  addCurrency(-15);
  EXPECT_EQ(runCounters[4].value(), 25);
  EXPECT_EQ(runCounters[5].value(), 25);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(runCounters[i].value(), 0);
  for (auto& c : runCounters) c.set(0);
}

// Every value the run reset sets, kept to be put back as the test found it:
// a later test (the menus' pages) reads the theme, the stage and the notices
// the reset leaves.
auto keptRunValues() {
  // The type list and the argument list must name the same values in the same order. A value added
  // to the reset needs an entry at the same position in both, unless it belongs to runState, which
  // the fixture keeps whole.
  return std::make_unique<platform_testing::Restore<
      decltype(gameClocks.gameClock), decltype(playMode.gameMode), decltype(runCounters),
      decltype(currentLevel.levelNumber), decltype(currentLevel.levelLive),
      decltype(currentLevel.levelTransition), decltype(currentLevel.gameOverFlag),
      decltype(gameGlobals.difficulty), decltype(gameClocks.frameStep), decltype(gameGlobals.pendingHub),
      decltype(menuFlags.hubMusic), decltype(gameGlobals.runText), decltype(processedIds),
      decltype(currentLevel.themeNumber), decltype(gameGlobals.runTheme), decltype(currentLevel.levelStage),
      decltype(playMode.processPlayerCount), decltype(screenState.noticeTextUnit),
      decltype(musicProgress.levelProgress), decltype(musicProgress.bossProgress),
      decltype(musicProgress.levelProgressChanged), decltype(musicProgress.bossProgressChanged),
      decltype(gameGlobals.lastWarpSource), decltype(gameGlobals.teleportInPending),
      decltype(screenState.noticeText), decltype(familiarRateItems), decltype(batSwoopsStopped),
      decltype(runMarks.tougherEnemiesCurse), decltype(runValues.itemRoomFlag),
      decltype(runValues.defeatedBosses), decltype(bossStageTimes.fillTickTime),
      decltype(runState.worldModules), decltype(runValues.challengesCompleted)>>(
      gameClocks.gameClock, playMode.gameMode, runCounters, currentLevel.levelNumber, currentLevel.levelLive,
      currentLevel.levelTransition, currentLevel.gameOverFlag, gameGlobals.difficulty, gameClocks.frameStep,
      gameGlobals.pendingHub, menuFlags.hubMusic, gameGlobals.runText, processedIds, currentLevel.themeNumber,
      gameGlobals.runTheme, currentLevel.levelStage, playMode.processPlayerCount, screenState.noticeTextUnit,
      musicProgress.levelProgress, musicProgress.bossProgress, musicProgress.levelProgressChanged,
      musicProgress.bossProgressChanged, gameGlobals.lastWarpSource, gameGlobals.teleportInPending,
      screenState.noticeText, familiarRateItems, batSwoopsStopped, runMarks.tougherEnemiesCurse,
      runValues.itemRoomFlag, runValues.defeatedBosses, bossStageTimes.fillTickTime, runState.worldModules,
      runValues.challengesCompleted);
}

// Indexing a const array gives a const reference, which a vector cannot hold as its element type,
// so the reference and the const are stripped first. The copy is independent of the array and can
// be written back after the test has changed it.
template <class A>
auto savedArray(const A& array) {
  return std::vector<std::remove_cvref_t<decltype(array[0])>>(std::begin(array), std::end(array));
}

// The members take their copies while the fixture is built, before a test body runs. Whole objects
// go back through kept_ and run_ when those are destroyed; the arrays are held as vectors and need
// the destructor to copy them back. runState.worldModules is held by both kept_ and run_, which
// does no harm because both read it before anything changes.
class RunReset : public ::testing::Test {
 protected:
  // A destructor body runs before the members are destroyed, so the vectors still hold their
  // copies here.
  ~RunReset() override {
    std::copy(stamps_.begin(), stamps_.end(), std::begin(gameGlobals.levelStamps));
    std::copy(pairs_.begin(), pairs_.end(), std::begin(gameGlobals.resetPairs));
    std::copy(flags_.begin(), flags_.end(), std::begin(runMarks.achievementConditionFlags));
  }

 private:
  decltype(keptRunValues()) kept_ = keptRunValues();
  decltype(savedArray(gameGlobals.levelStamps)) stamps_ = savedArray(gameGlobals.levelStamps);
  decltype(savedArray(gameGlobals.resetPairs)) pairs_ = savedArray(gameGlobals.resetPairs);
  platform_testing::Restore<RunState> run_{runState};
  decltype(savedArray(runMarks.achievementConditionFlags)) flags_ =
      savedArray(runMarks.achievementConditionFlags);
};

TEST_F(RunReset, ReturnsEveryRunValueToItsStart) {
  // Mode 5 is the campaign, which keeps counters 0 and 1; mode 0 stands for the modes that clear
  // all six. The values set below differ from what the reset should give, so an assignment dropped
  // from resetRun shows up as a failure.
  for (int mode : {0, 5}) {
    SCOPED_TRACE(mode);
    playMode.gameMode = mode;
    for (auto& c : runCounters) c.set(7);
    currentLevel.levelNumber = 3;
    currentLevel.levelLive = false;
    currentLevel.levelTransition = currentLevel.gameOverFlag = true;
    gameGlobals.resetPairs[2] = 8;
    gameGlobals.difficulty = 4;
    gameClocks.frameStep = 0;
    gameGlobals.pendingHub = true;
    menuFlags.hubMusic = false;
    gameGlobals.runText = u"run";
    processedIds = {4, 5};
    runMarks.achievementConditionFlags[0] = runMarks.achievementConditionFlags[1] = false;
    currentLevel.themeNumber = gameGlobals.runTheme = 3;
    currentLevel.levelStage = 8;
    playMode.processPlayerCount = 2;
    screenState.noticeTextUnit = 20;
    musicProgress.levelProgress = musicProgress.bossProgress = 9;
    musicProgress.levelProgressChanged = musicProgress.bossProgressChanged = false;
    gameGlobals.lastWarpSource = 12;
    // A warp-out of the run left its points behind.
    runState.warpX = 70;
    runState.warpY = 5;
    runState.warpPointX = 1;
    runState.warpPointY = 2;
    gameGlobals.teleportInPending = false;
    screenState.noticeText = u"notice";
    familiarRateItems = 2;
    batSwoopsStopped = true;
    runMarks.tougherEnemiesCurse = runValues.itemRoomFlag = true;
    runValues.defeatedBosses = {3, 7};
    runState.worldModules = 4;
    runValues.challengesCompleted = 2;

    gameGlobals.resetRun();
    EXPECT_EQ(runState.worldModules, 0);  // the next run counts its own
    EXPECT_EQ(runValues.challengesCompleted, 0);
    EXPECT_TRUE(runValues.defeatedBosses.empty());  // the next run's pages show its own bosses only
    EXPECT_EQ(familiarRateItems, 0);
    EXPECT_FALSE(batSwoopsStopped);
    EXPECT_FALSE(runMarks.tougherEnemiesCurse);
    EXPECT_FALSE(runValues.itemRoomFlag);

    EXPECT_EQ(runCounters[0].value(), mode == 5 ? 7 : 0);
    EXPECT_EQ(runCounters[1].value(), mode == 5 ? 7 : 0);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(runCounters[i].value(), 0);
    EXPECT_EQ(currentLevel.levelNumber, -1);
    EXPECT_TRUE(currentLevel.levelLive);
    EXPECT_FALSE(currentLevel.levelTransition);
    EXPECT_FALSE(currentLevel.gameOverFlag);
    // Exact equality of doubles is right here: the reset reads the clock once into gameClock and
    // copies that same number into the stamps. Reading the clock again for each stamp could make
    // them differ.
    EXPECT_EQ(gameGlobals.levelStamps[0], gameClocks.gameClock);
    EXPECT_EQ(gameGlobals.levelStamps[2], gameClocks.gameClock);
    EXPECT_EQ(gameGlobals.resetPairs[2], -1);
    EXPECT_EQ(gameGlobals.difficulty, 1);
    EXPECT_EQ(gameClocks.frameStep, 17);
    EXPECT_FALSE(gameGlobals.pendingHub);
    EXPECT_TRUE(menuFlags.hubMusic);
    EXPECT_TRUE(gameGlobals.runText.empty());
    EXPECT_TRUE(processedIds.empty());
    EXPECT_TRUE(runMarks.achievementConditionFlags[0] && runMarks.achievementConditionFlags[1]);
    EXPECT_EQ(currentLevel.themeNumber, 17);
    EXPECT_EQ(gameGlobals.runTheme, 17);
    EXPECT_EQ(currentLevel.levelStage, 12);
    EXPECT_EQ(playMode.processPlayerCount, 1);
    EXPECT_EQ(screenState.noticeTextUnit, 16);
    EXPECT_EQ(musicProgress.levelProgress, 0u);
    EXPECT_EQ(musicProgress.bossProgress, 0u);
    EXPECT_TRUE(musicProgress.levelProgressChanged && musicProgress.bossProgressChanged);
    EXPECT_EQ(gameGlobals.lastWarpSource, 99'999'999);
    EXPECT_EQ(b2Vec2(runState.warpX, runState.warpY), b2Vec2(15, 15));
    EXPECT_EQ(b2Vec2(runState.warpPointX, runState.warpPointY), b2Vec2(15, 15));
    EXPECT_TRUE(gameGlobals.teleportInPending);
    EXPECT_TRUE(screenState.noticeText.empty());
  }
  // Without a pending hub the hub music is left alone.
  playMode.gameMode = 0;
  // The last reset in the loop has already lowered pendingHub, so this call must skip the branch
  // that raises hubMusic.
  menuFlags.hubMusic = false;
  gameGlobals.resetRun();
  EXPECT_FALSE(menuFlags.hubMusic);
}

// A client's hit on the roller boss's wild flight goes to the host at the
// next world update, unless the run was reset first: the next run's host
// has no such boss.
TEST_F(RunReset, ALostRunsBossHitIsNotSentInTheNextRun) {
  createWorldLists();
  const platform_testing::Restore<decltype(netSession.role), decltype(netSession.outgoingLines)> session{
      netSession.role, netSession.outgoingLines};
  netSession.role = 2;  // a client without a lobby
  // The pass without a reset comes first and proves that the hit really is waiting to be sent.
  // Without it, the empty list expected after a reset could also mean that the event never
  // registered.
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    RollyBoss boss(138, 10, 10, 9, 9, {0.1, 0, 1.0});  // the client's copy
    boss.wild = true;
    boss.wildStart = gameClocks.gameClock - 2500;
    boss.onEvent(158);
    if (reset) gameGlobals.resetRun();
    // Emptied after the event and the reset, so that only the lines runLateChecks writes are
    // compared.
    netSession.outgoingLines.clear();
    runLateChecks();
    const std::vector<std::string> sent =
        reset ? std::vector<std::string>{}
              : std::vector<std::string>{"procw " + std::to_string(boss.unitNumber)};
    EXPECT_EQ(netSession.outgoingLines, sent);
  }
}

// The inherited constructors are all it needs; drawing and set-up do nothing, so the only things
// that shape the bar fill are the fields the test sets.
class FillingBoss : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
};

TEST_F(RunReset, TheNextRunsBossBarFillsWithItsTicks) {
  createWorldLists();
  const platform_testing::Restore overlay(bossIntroOverlay.active, bossIntroOverlay.shownThisLevel,
                                          gameClocks.stageClock);
  Room room;
  roomGrid.show({0, 0, 1, 1, &room});
  // Locals are destroyed in reverse order, so this guard has to stay below the room: the world
  // lists and roomBlock point at it, and clearing them must come before its end.
  const platform_testing::AtScopeEnd cleared([] {
    zarn::testing::clearWorld();  // unlists the room before it goes
    SoundSystem::resetState();
    netSession.outgoingLines.clear();
  });
  levelRoomState.roomBlock = {&room};
  auto* boss = new FillingBoss(physicsWorld, b2_dynamicBody, 5, 5, 1, 1);
  boss->unitRank = 3;
  boss->maxHp = 1000;
  zarn::testing::ownAll(room.units, boss);
  // One bar fill from empty, frame by frame from `clock`: the ticks it sounds.
  const auto fill = [&](double clock) {
    boss->hp = 0;
    currentLevel.levelLive = true;
    currentLevel.levelStage = 7;
    gameClocks.gameClock = gameClocks.stageClock = clock;
    gameClocks.frameStep = 100;
    bossIntroOverlay.active = false;
    bossIntroOverlay.shownThisLevel = true;  // the overlay has run
    SoundSystem::resetState();
    // The fill ends when runBossSequence moves the stage from 7 on to 8. The limit of 20 steps,
    // 2000 ms at 100 ms a frame, keeps a fill that never finishes from hanging the test; the check
    // after the loop then reports it.
    for (int i = 0; i < 20 && currentLevel.levelStage == 7; ++i) {
      gameClocks.gameClock += gameClocks.frameStep;
      runBossSequence();
    }
    EXPECT_EQ(currentLevel.levelStage, 8);
    const auto& sounds = SoundSystem::queued();
    // The queue was emptied at the start of the fill, so the count covers this fill alone and
    // leaves out other sounds queued along the way.
    return std::count_if(sounds.begin(), sounds.end(), [](const SoundRequest& r) { return r.index == 257; });
  };
  // A run's fight late on its clock; the next run's clock starts at 0 (a
  // co-op hub's) and its boss fills from there.
  EXPECT_EQ(fill(1e8), 20);
  // The first fill leaves its last tick time at about 100,000,000. The second starts at 10,000,
  // far below that, and sounds its 20 ticks only because the reset puts fillTickTime back to 0.
  // The reset also changes the stage and the frame step, which is why fill sets both anew on each
  // call.
  gameGlobals.resetRun();
  EXPECT_EQ(fill(10000), 20);
}

TEST(Init, SetsTheDefaultsAndTheFixtureTags) {
  zarn::testing::GameFolder game;
  const platform_testing::Restore<RunState> run{runState};
  runState.warpX = runState.warpPointY = 0;
  // init puts a new platform object into the global pointer. The test keeps the old pointer,
  // deletes the object init made and puts the old one back while the game folder still exists.
  PlatformBase* const saved = platform;
  vfx.nextEffect = 7;
  keyBindings.path = "changed";
  currentLevel.bossStepBonus = 0;
  screenState.screenWidth = 640;
  runValues.slowedMechanisms = true;  // left by an item of an earlier start
  gameGlobals.init();
  // init does not assign this flag itself; it falls through the call to clearRunItemEffects.
  EXPECT_FALSE(runValues.slowedMechanisms);
  ASSERT_NE(platform, nullptr);
  delete platform;
  platform = saved;
  for (int k = 0; k < 26; ++k) EXPECT_EQ(fixtureTags[static_cast<std::size_t>(k)], k);
  EXPECT_EQ(vfx.nextEffect, 0);  // a fresh effects object
  EXPECT_EQ(keyBindings.path, "");
  EXPECT_EQ(currentLevel.bossStepBonus, 3);
  EXPECT_EQ(screenState.screenWidth, 1280);
  // The regions and the viewport come from layoutScreen, which init calls after it has written
  // 1280 by 800. Were it called earlier, it would lay out for the 640 set above.
  EXPECT_EQ(gameGlobals.regions[1].y, 560);
  EXPECT_EQ(gameGlobals.regions[1].width, 512);
  EXPECT_EQ(gameGlobals.viewport.height, 800);
  EXPECT_EQ(gameGlobals.levelStamps[1], gameClocks.gameClock);
  EXPECT_EQ(gameGlobals.lastWarpSource, 99'999'999);
  EXPECT_EQ(b2Vec2(runState.warpX, runState.warpY), b2Vec2(15, 15));
  EXPECT_EQ(b2Vec2(runState.warpPointX, runState.warpPointY), b2Vec2(15, 15));
}

TEST(Predicates, GameModes) {
  const platform_testing::Restore<int, int> mode{playMode.gameMode, runState.retryCount};
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.weeklyDate = {};
    playMode.previousWeeklyDate = {};
  });
  struct Case {
    int mode, retries;
    bool sixToNine, orEleven, above5, flagged4;
  };
  // The rows sit on the edges of the predicates. Mode 10 is above 5 but in neither group, and 11
  // joins only the wider one. The last predicate needs both mode 4 and a retry count above zero: a
  // count of -1 fails, and so does mode 5 with a count of 1.
  const Case cases[] = {
      {4, 0, false, false, false, false}, {4, 1, false, false, false, true},
      {4, 2, false, false, false, true},  {4, -1, false, false, false, false},
      {5, 1, false, false, false, false}, {6, 0, true, true, true, false},
      {9, 0, true, true, true, false},    {10, 0, false, false, true, false},
      {11, 0, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    playMode.gameMode = c.mode;
    runState.retryCount = c.retries;
    EXPECT_EQ(isGameMode6to9(), c.sixToNine);
    EXPECT_EQ(isGameMode6to9or11(), c.orEleven);
    EXPECT_EQ(isGameModeAbove5(), c.above5);
    EXPECT_EQ(isGameMode4Flagged(), c.flagged4);
  }
  playMode.gameMode = runState.retryCount = 0;
  playMode.weeklyDate = {3, 4, 2026, 1};
  rememberWeeklyDate();
  EXPECT_EQ(playMode.previousWeeklyDate, playMode.weeklyDate);
}

// An achievements object that answers as the store would and keeps the ids.
class FakeAchievements : public Achievements {
 public:
  // The call is recorded even when the answer is false, so the lists count attempts that reached
  // the object, not successes.
  bool unlock(const std::string& id, int argument) override {
    calls.push_back(id);
    arguments.push_back(argument);
    return received;
  }
  bool received = true;
  std::vector<std::string> calls;
  std::vector<int> arguments;
};
class FakeNetwork : public NetworkBase {
 public:
  Achievements* getAchievements() override { return withAchievements ? &achievements : nullptr; }
  FakeAchievements achievements;
  bool withAchievements = true;
};

// kept_ copies the statistics while the fixture is built, which is before SetUp clears them, so
// the values found on entry survive the test.
class AchievementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.testPlatform().setNetwork(&network);
    log.clear();
    playMode.gameMode = 0;
    saveRecords.statisticsBlock = 0;
    clearStatValues();
  }
  // network is destroyed before game because it is declared later. Unplugging it here keeps the
  // platform from holding a pointer to a dead object.
  void TearDown() override { game.testPlatform().setNetwork(nullptr); }
  zarn::testing::GameFolder game;
  zarn::testing::LogCapture log;
  FakeNetwork network;
  // The mode, the block and the statistics the cases count into, as found.
  platform_testing::Restore<int, int, decltype(saveRecords.statistics)> kept_{
      playMode.gameMode, saveRecords.statisticsBlock, saveRecords.statistics};
};

TEST_F(AchievementsTest, UnlockReachesTheStoreAndLogsOnlyItsSuccess) {
  EXPECT_TRUE(unlockAchievement("ACH_PAYDAY", 3));
  EXPECT_EQ(network.achievements.calls, std::vector<std::string>{"ACH_PAYDAY"});
  EXPECT_EQ(network.achievements.arguments, std::vector<int>{3});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"DEBUGACHIEVEMENT: ACH_PAYDAY"});
  log.clear();

  network.achievements.received = false;  // statistics not there yet
  EXPECT_FALSE(unlockAchievement("ACH_CANDY", 0));
  // Set back to true so that each refusal below has a single cause: first the mode, then the null
  // id, then a network without achievements, then no network at all.
  network.achievements.received = true;
  playMode.gameMode = 4;
  EXPECT_FALSE(unlockAchievement("ACH_CANDY", 0));
  playMode.gameMode = 0;
  EXPECT_FALSE(unlockAchievement(nullptr, 0));
  network.withAchievements = false;
  EXPECT_FALSE(unlockAchievement("ACH_CANDY", 0));
  game.testPlatform().setNetwork(nullptr);
  EXPECT_FALSE(unlockAchievement("ACH_CANDY", 0));
  EXPECT_EQ(network.achievements.calls.size(), 2u);  // the mode-4 and null-id calls never reached it
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AchievementsTest, RunResultsUnlockAtTheirThresholds) {
  clearStatValues();
  // Losses count over blocks 0 to 2: the fiftieth unlocks.
  saveRecords.statisticsBlock = 3;
  for (int i = 0; i < 10; ++i) recordRunResult(false);  // block 3 does not count
  saveRecords.statisticsBlock = 1;
  for (int i = 0; i < 49; ++i) recordRunResult(false);
  EXPECT_TRUE(network.achievements.calls.empty());
  saveRecords.statisticsBlock = 2;
  // Blocks are added together: 49 losses in block 1 and this one in block 2 make 50, while the 10
  // in block 3 stay out.
  recordRunResult(false);
  EXPECT_EQ(network.achievements.calls, std::vector<std::string>{"ACH_REINCARNATE"});
  network.achievements.calls.clear();

  // Wins in modes 6 and 7 count over all blocks: the tenth unlocks.
  playMode.gameMode = 8;
  recordRunResult(true);
  // A win in mode 8 leaves the win count at 0, so the nine wins that follow are the first to count
  // and the tenth is the one after the loop.
  EXPECT_EQ(getStat(20, 2), 0);
  for (int i = 0; i < 9; ++i) {
    saveRecords.statisticsBlock = i % 5;
    playMode.gameMode = 6 + i % 2;
    recordRunResult(true);
  }
  EXPECT_TRUE(network.achievements.calls.empty());
  recordRunResult(true);
  EXPECT_EQ(network.achievements.calls, std::vector<std::string>{"ACH_CONTENDER"});
}

TEST_F(AchievementsTest, RunResultsAddTheTalliesAndKeepTheBests) {
  clearStatValues();
  saveRecords.statisticsBlock = 4;
  // Each tally gets its own value, 1, 11, 21 and so on, so a record fed from the wrong tally gives
  // a wrong number. Tally 5 is 51, and two runs bring record 3 to 102.
  for (std::size_t i = 0; i < runRules.runTally.size(); ++i)
    runRules.runTally[i].value = static_cast<std::uint32_t>(10 * i + 1);
  recordRunResult(true);
  recordRunResult(true);
  struct Grown {
    int record, tally;
  };
  for (const Grown g : {Grown{3, 5}, {4, 2}, {5, 6}, {6, 7}, {13, 4}})
    EXPECT_EQ(getStat(g.record, 4), 2 * (10 * g.tally + 1)) << g.record;
  // Tally 8 is 81 in both runs and the record stays at 81 instead of 162: this one keeps the best
  // and does not add up. Record 15 likewise reads 1 after two runs.
  EXPECT_EQ(getStat(7, 4), 81);
  EXPECT_EQ(getStat(15, 4), 1);

  struct Best {
    int held;
    std::uint32_t tally;
    int after;
  };
  const Best cases[] = {
      {100, 50, 100},     // a smaller tally leaves the best
      {100, 150, 150},    // a greater one replaces it
      {12000, 5, 5},      // a round thousand above 10,000 is replaced by any tally
      {12001, 5, 12001},  // not round
      {10000, 5, 10000},  // not above 10,000
      {-1, 5, -1},        // compared unsigned: -1 is the greatest
  };
  // A held 12000 is above 10,000 and divides by 1000, so even a 5 replaces it. Read as unsigned,
  // -1 is 4294967295, which is above 10,000 too but not a round thousand, so it stays. The runs
  // are recorded as losses, which shows that the best does not depend on winning.
  for (const Best& c : cases) {
    SCOPED_TRACE(c.held);
    clearStatValues();
    setStat(7, c.held);
    for (auto& t : runRules.runTally) t.value = 0;
    runRules.runTally[8].value = c.tally;
    recordRunResult(false);
    EXPECT_EQ(getStat(7, 4), c.after);
  }
  // The fixture does not keep the tallies, so they are zeroed by hand for the tests that follow.
  for (auto& t : runRules.runTally) t.value = 0;
}

// The same through the store stand-in and its network object.
TEST(StoreAchievements, UnlockedOnceTheStatisticsArrivedAndLoggedOnce) {
  const platform_testing::AtScopeEnd cleanUp([&] { store::setClient(std::nullopt); });
  zarn::testing::GameFolder game;
  zarn::testing::LogCapture log;
  store::setClient(store::ClientSettings{});
  ASSERT_TRUE(store::init());
  {
    Network_Steam network;
    game.testPlatform().setNetwork(&network);
    EXPECT_FALSE(unlockAchievement("ACH_CANDY", 0));  // the statistics are still on their way
    store::runCallbacks();
    log.clear();
    EXPECT_TRUE(unlockAchievement("ACH_CANDY", 0));
    bool achieved = false;
    EXPECT_TRUE(store::achievement("ACH_CANDY", &achieved));
    EXPECT_TRUE(achieved);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"DEBUGACHIEVEMENT: ACH_CANDY"});

    // A run lost in mode 4 never reaches the store.
    playMode.gameMode = 4;
    clearStatValues();
    // Fifty losses would unlock this achievement in another mode; here unlockAchievement turns the
    // request down because of mode 4.
    for (int i = 0; i < 50; ++i) recordRunResult(false);
    EXPECT_TRUE(store::achievement("ACH_REINCARNATE", &achieved));
    EXPECT_FALSE(achieved);
    playMode.gameMode = 0;
    clearStatValues();
    game.testPlatform().setNetwork(nullptr);
  }
}

// A store that takes the achievement but fails to store the statistics: the
// unlock answers false and the game logs nothing of it; nothing stored comes
// back from the store either.
TEST(StoreAchievements, AnUnlockTheStoreFailsToStoreIsNoUnlock) {
  const platform_testing::AtScopeEnd cleanUp([&] { store::setClient(std::nullopt); });
  zarn::testing::GameFolder game;
  zarn::testing::LogCapture log;
  store::ClientSettings failing;
  failing.storeStatsResult = false;
  store::setClient(failing);
  ASSERT_TRUE(store::init());
  {
    Network_Steam network;
    game.testPlatform().setNetwork(&network);
    // Declared after the network, so it unplugs it before the network is destroyed, also when the
    // assertion below leaves the test early.
    const platform_testing::AtScopeEnd unplug([&] { game.testPlatform().setNetwork(nullptr); });
    store::runCallbacks();
    // Without this check the refused unlock could come from statistics that have not arrived, and
    // the failure to store them would go untested.
    ASSERT_TRUE(static_cast<Achievements_Steam*>(network.getAchievements())->statisticsReceived());
    log.clear();
    EXPECT_FALSE(unlockAchievement("ACH_CANDY", 0));
    store::runCallbacks();
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
  }
}

TEST(MeshHelpers, QuadsGetTheirVerticesAndSixIndicesEach) {
  zarn::testing::GameFolder game;
  Vertex v[12];
  // x counts up and y counts down with the index, so a vertex can be recognised wherever it ends
  // up in a mesh.
  for (int i = 0; i < 12; ++i) v[i] = {float(i), float(-i), 0, 0, 0, -1, 0.5f, 1};
  EXPECT_EQ(makeQuadMesh(v), nullptr);  // no render context yet
  game.testPlatform().useContext();

  struct Case {
    int n;
    bool made;
    std::vector<std::uint16_t> indices;
  };
  const Case cases[] = {
      {4, true, {0, 1, 2, 2, 3, 0}},
      {8, true, {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}},
      {6, false, {}},
      {0, false, {}},
  };
  // Only counts that are a multiple of four and above zero make a mesh. Each quad becomes two
  // triangles that share a diagonal, and the second quad repeats the pattern 0 1 2 2 3 0 with 4
  // added.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::unique_ptr<Mesh> mesh = makeMesh(v, c.n);
    ASSERT_EQ(mesh != nullptr, c.made);
    if (!mesh) continue;
    const auto& m = static_cast<const Mesh_DX9&>(*mesh);
    ASSERT_EQ(m.vertices().size(), static_cast<std::size_t>(c.n));
    for (int i = 0; i < c.n; ++i) EXPECT_EQ(m.vertices()[static_cast<std::size_t>(i)].x, float(i));
    EXPECT_EQ(m.indices(), c.indices);
    EXPECT_TRUE(m.quadIndices());
  }
  const std::unique_ptr<Mesh> quad = makeQuadMesh(v + 4);
  ASSERT_NE(quad, nullptr);
  // The mesh was made from v + 4, so its last vertex is v[7], whose y is -7.
  EXPECT_EQ(static_cast<const Mesh_DX9&>(*quad).vertices()[3].y, -7);
  EXPECT_EQ(static_cast<const Mesh_DX9&>(*quad).vertices()[3].nz, -1);
}

TEST(MeshHelpers, LocksRefuseASecondLockAndCountsThatDoNotFit) {
  Mesh_DX9 mesh(nullptr);
  ASSERT_NE(mesh.lockVertices(8, true), nullptr);
  EXPECT_EQ(mesh.lockVertices(8, true), nullptr);
  EXPECT_TRUE(mesh.unlockVertices());
  EXPECT_FALSE(mesh.unlockVertices());
  EXPECT_NE(mesh.lockVertices(4, false), nullptr);  // fewer: the buffer is kept
  mesh.unlockVertices();
  EXPECT_EQ(mesh.vertices().size(), 8u);
  // Indices come in threes, so 4 is refused. The refusal must leave neither a buffer nor a lock
  // behind, or the request for 3 below would fail as a second lock.
  EXPECT_EQ(mesh.lockIndices(4), nullptr);
  EXPECT_TRUE(mesh.indices().empty());
  ASSERT_NE(mesh.lockIndices(3), nullptr);
  EXPECT_FALSE(mesh.quadIndices());
  EXPECT_TRUE(mesh.unlockIndices());
}

TEST(Textures, RequestsGiveAHandleOnlyForFilesThatExist) {
  zarn::testing::GameFolder game;
  RenderContext& rc = game.testPlatform().useContext();
  TextureLoader loader(&rc);
  // Declared after the loader, so the loader is stopped and the global pointer cleared before the
  // object goes.
  const platform_testing::AtScopeEnd cleanUp([&] {
    loader.stop();
    textureLoader = nullptr;
  });
  textureLoader = &loader;
  std::filesystem::create_directories("img");
  raster::save_png(raster::Image(2, 2), "img/Raw.png");
  std::shared_ptr<Texture> out, holder;
  loadTextureRaw(out, "img/Raw.png");
  EXPECT_NE(out, nullptr);
  loadTexture(out, "img\\Raw.png", &holder);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(holder, out);
  // out still holds the earlier texture here; a missing file has to clear it, so the caller cannot
  // go on with the old picture.
  loadTexture(out, "img\\Missing.png", &holder);
  EXPECT_EQ(out, nullptr);
  // The raw request and the first normal one count; the one for the missing file does not.
  EXPECT_EQ(loader.loadingCount, 2);
}
}  // namespace
