/*
 * Drives the sound system against small bank files written to a test folder, with a silent engine
 * that records the calls made to it. The fixture resets the shared game globals and the sound
 * state, a test then calls start(), performs operations and often update(), and checks the
 * recorded calls, the debug overlay, the log and the state accessors. Time comes from a fixture
 * member and from the step passed to update(), so nothing waits on a real clock.
 */
#include "game/core/sound_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "game/core/camera.h"
#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/sound_tables.h"
#include "game/core/test_support.h"
#include "platform/win32/message_box.h"
#include "platform/win32/test_folder.h"

namespace {

using win32::testing::TestFolder;

constexpr const char* kBanks[] = {"Master.bank", "Master.strings.bank", "Music.bank", "SFX.bank"};
constexpr int kLeftOut = 576;  // in the table, but not in the test bank

// Adds the prefix by the same rule as the sound system, so that a path registered without it is
// still found in the bank.
std::string eventLine(const std::string& registered, bool loop) {
  const std::string path = registered.starts_with("event:/") ? registered : "event:/" + registered;
  return "event | " + path + " | sample=tone:440:0.05" + (loop ? " | loop" : "") + "\n";
}

// The four banks, holding every path of the tables but one.
void writeBanks(const TestFolder& dir, bool withSfxBus = true) {
  // Leaving out the SFX bus makes the bus lookup fail after all four banks have loaded, a later
  // failure than a missing file.
  dir.write("snd/Desktop/Master.bank",
            std::string("zarn-bank 1\nbus | bus:/Priority_4\n") + (withSfxBus ? "bus | bus:/SFX\n" : ""));
  dir.write("snd/Desktop/Master.strings.bank", "zarn-bank 1\n");
  std::string music = "zarn-bank 1\n";
  for (const char* p : sound_tables::kMusicPaths) {
    if (p) music += eventLine(p, true);
  }
  dir.write("snd/Desktop/Music.bank", music);
  std::string sfx = "zarn-bank 1\n";
  for (int n = 0; n < sound_tables::kSoundCount; ++n) {
    const char* p = sound_tables::kSoundPaths[n];
    // Null entries and paths with nothing after the prefix cannot name an event, so they get no
    // line in the bank.
    if (p && *p && std::string(p) != "event:/" && n != kLeftOut) sfx += eventLine(p, true);
  }
  dir.write("snd/Desktop/SFX.bank", sfx);
}

using zarn::testing::eventOf;

class SoundSystemTest : public ::testing::Test {
 protected:
  // The globals outlive a test, so the ones used here are put back to known values. Level -1 and
  // theme 17 are a neutral start, and headless mode keeps message boxes as records for the tests
  // to read. The zoom gives a cut-off of about 54.32 units.
  void SetUp() override {
    musicHandover.musicYielded = false;
    musicHandover.musicRequestWord = 0;
    musicProgress.levelProgress = musicProgress.bossProgress = 0;
    musicProgress.levelProgressChanged = musicProgress.bossProgressChanged = false;
    currentLevel.levelNumber = -1;
    currentLevel.themeNumber = 17;
    menuFlags.hubMusic = false;
    debugOverlay = DebugOverlay{};
    SoundSystem::resetState();
    win32::setHeadless(true);
    win32::clearShownMessageBoxes();
    camera.zoom = 27.159903f;
  }
  // Destroys the studio while the fixture still exists; its clock is a lambda that reads clockMs
  // through this.
  void TearDown() override { SoundSystem::resetState(); }

  void start(bool withSfxBus = true) {
    writeBanks(dir, withSfxBus);
    startWithoutWriting();
  }
  // Separate from start() so that a test can damage the folder between writing the banks and
  // loading them.
  void startWithoutWriting() {
    SoundSystem::configure(
        {.silent = true, .dataFolder = dir.path(), .realClockMs = [this] { return clockMs; }});
    SoundSystem::init();
    // Drops the calls made during init, so counts in the tests begin with the test's own actions.
    // The studio is null when the start failed.
    if (SoundSystem::studio()) SoundSystem::studio()->clearCalls();
  }

  // Counts recorded calls by action, and by event path when a target is given. Needs a running
  // engine, as it reads the studio without a check.
  int count(const std::string& action, const std::string& target = {}) const {
    const auto& calls = SoundSystem::studio()->calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const audio::Call& c) {
      return c.action == action && (target.empty() || c.target == target);
    }));
  }
  int debugLinesEndingWith(const std::string& tail) const {
    const auto lines = zarn::testing::debugLines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(tail); }));
  }

  TestFolder dir;
  zarn::testing::LogCapture log;
  // Read by the engine's clock at the moment of use, so assigning to it moves time.
  double clockMs = 0;
};

// Covers both ways of registering a path, and numbers that have no event. A missing event must
// leave a log line and an empty slot without a message box or a failed start.
TEST_F(SoundSystemTest, StartsWithEveryEventOfTheBanks) {
  start();
  ASSERT_NE(SoundSystem::studio(), nullptr);
  EXPECT_TRUE(win32::shownMessageBoxes().empty());
  EXPECT_EQ(log.lines().front(), "SOUNDINIT defaults set");
  EXPECT_TRUE(SoundSystem::hasSoundEvent(1));
  EXPECT_TRUE(SoundSystem::hasSoundEvent(2));  // registered without the prefix
  EXPECT_TRUE(SoundSystem::hasMusicEvent(13));
  EXPECT_FALSE(SoundSystem::hasMusicEvent(3));
  for (int silent : {0, 11, 23, 24, 25, 486, 494, 495, 496, kLeftOut})
    EXPECT_FALSE(SoundSystem::hasSoundEvent(silent)) << silent;
  // The name is the registered text itself, so number 2 shows no prefix although its event was
  // found with one.
  EXPECT_EQ(SoundSystem::soundName(2), "Player/Weapons/sfx_player_weapon_general_chargedShot_lp");
  EXPECT_EQ(SoundSystem::soundName(1), "event:/Player/General/fly_player_wallslide_metal_lp");

  const auto logged = log.lines();
  // Every usable path but the one of kLeftOut is in the banks, so this is the one real path whose
  // lookup can fail.
  EXPECT_EQ(std::count(logged.begin(), logged.end(),
                       "Failed looking up fmod event event:/Items/sfx_item_chest_type1_open"),
            1);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "Failed looking up fmod event "), 6);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "Failed looking up fmod event event:/"), 1);
}

// Each round breaks the start in one way and expects a null studio, a single message box with the
// matching reason, and operations that still answer.
TEST_F(SoundSystemTest, AMissingBankOrBusStartsWithoutSound) {
  struct Case {
    const char* missingBank;
    bool sfxBus;
    const char* text;
  };
  const Case cases[] = {
      {"Master.bank", true, "File not found.\n\nThe game will continue with no sound."},
      {"Master.strings.bank", true, "File not found.\n\nThe game will continue with no sound."},
      {"Music.bank", true, "File not found.\n\nThe game will continue with no sound."},
      {"SFX.bank", true, "File not found.\n\nThe game will continue with no sound."},
      {nullptr, false, "The requested bus could not be found.\n\nThe game will continue with no sound."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missingBank ? c.missingBank : "no SFX bus");
    // Puts the handle counter back to 0, which is why each round can expect handles 1, 2 and 3.
    SoundSystem::resetState();
    win32::clearShownMessageBoxes();
    // Writes all the banks again, restoring the one the previous round removed.
    writeBanks(dir, c.sfxBus);
    if (c.missingBank) std::filesystem::remove(dir / (std::string("snd/Desktop/") + c.missingBank));
    startWithoutWriting();

    EXPECT_EQ(SoundSystem::studio(), nullptr);
    const auto boxes = win32::shownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "FMOD Initialization Failed");
    EXPECT_EQ(boxes[0].text, c.text);

    // Play goes on: every operation is harmless and handles still count up.
    EXPECT_EQ(startSound(6, 0, 0), 1);
    EXPECT_EQ(startSound(6, 0, 0), 2);
    EXPECT_EQ(startSound(7, 0, 0), 3);
    queueSound(6);
    queueSoundAt(7, 1, 2);
    SoundSystem::update(0, 0, 16);
    EXPECT_TRUE(SoundSystem::queued().empty());
    SoundSystem::playMusic(2);
    // Without an engine playMusic() returns before it records the number.
    EXPECT_EQ(SoundSystem::currentMusic(), 0);
    SoundSystem::setVolumes(50, 50);
    EXPECT_FALSE(isSoundPlaying(1));
    // The record exists although it has no instance, and a known handle is all that is reported.
    EXPECT_TRUE(pauseSound(2, true));
    EXPECT_TRUE(stopSound(1));
    stopAllSounds();
    EXPECT_TRUE(SoundSystem::positionalSounds().empty());
    // Still the box from the start: later operations add none.
    EXPECT_EQ(win32::shownMessageBoxes().size(), 1u);
  }
}

TEST_F(SoundSystemTest, OneShotsPlayOncePerFrameWithinTheCutOff) {
  start();
  // Number 0 is dropped on the way in, with or without a place.
  queueSound(0);
  queueSoundAt(0, 1, 1);
  EXPECT_TRUE(SoundSystem::queued().empty());

  const float cutoff = 2 * camera.zoom;
  queueSound(6);
  queueSound(6);
  // About 17.5 units from the listener at (10, 20), so it passes the cut-off and is then dropped
  // as a duplicate, the second after the repeated 6 above.
  queueSoundAt(6, 3, 4);
  queueSoundAt(9, 10 + cutoff + 0.01f, 20);   // just beyond the cut-off
  queueSoundAt(10, 10 + cutoff - 0.01f, 20);  // just within
  queueSound(13);                             // never cut for distance
  // Past the end of the table of 578, so it is reported and not played.
  queueSound(600);
  SoundSystem::update(10, 20, 16);

  EXPECT_EQ(count("createInstance", eventOf(6)), 1);
  EXPECT_EQ(count("createInstance", eventOf(9)), 0);
  EXPECT_EQ(count("createInstance", eventOf(10)), 1);
  EXPECT_EQ(count("createInstance", eventOf(13)), 1);
  // One each for 6, 10 and 13.
  EXPECT_EQ(count("release"), 3);  // freed at once, they end by themselves
  EXPECT_EQ(debugLinesEndingWith(" (cut duplicate)"), 2);
  EXPECT_EQ(debugLinesEndingWith(" (cutoff)"), 1);
  EXPECT_EQ(debugLinesEndingWith(" (bad sound index)"), 1);
  // A request without a place shows its default 0.00, 0.00, although it is heard at the listener.
  const std::string played = SoundSystem::soundName(6) + " | 0.00, 0.00";
  const auto lines = zarn::testing::debugLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), played), 1);
  EXPECT_TRUE(SoundSystem::queued().empty());

  // A listener-bound one plays where the listener is; a positional one where it was asked.
  const auto& calls = SoundSystem::studio()->calls();
  auto startOf = [&](int index) {
    return *std::find_if(calls.begin(), calls.end(), [&](const audio::Call& c) {
      return c.action == "start" && c.target == eventOf(index);
    });
  };
  // The listener's x and y with z = 0: the listener's own depth of -5 is not copied.
  EXPECT_EQ(startOf(13).position, (audio::Vector3{10, 20, 0}));
  EXPECT_EQ(startOf(10).position, (audio::Vector3{10 + cutoff - 0.01f, 20, 0}));

  // The next frame plays the number again.
  queueSound(6);
  SoundSystem::update(10, 20, 16);
  // The count includes the first frame; the duplicate marks are cleared at each update.
  EXPECT_EQ(count("createInstance", eventOf(6)), 2);
  EXPECT_EQ(count("update"), 0);  // the engine's update is not recorded
}

// A sound number names its own entry inside the table; outside it, however
// far, it names nothing and plays nothing, queued, started or asked about.
TEST_F(SoundSystemTest, NumbersOutsideTheSoundTableNameAndPlayNothing) {
  start();
  constexpr int kLast = SoundSystem::kSoundCount - 1;
  ASSERT_TRUE(SoundSystem::hasSoundEvent(kLast));
  const struct {
    int index;
    // The values next to the table's ends catch an off-by-one, and the extremes of int check that
    // numbers far outside are refused as well.
    bool inTable;
  } cases[] = {{6, true}, {kLast, true}, {kLast + 1, false}, {-1, false}, {INT_MIN, false}, {INT_MAX, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // Recorded calls and debug lines both start afresh, so the counts below belong to this number
    // alone.
    SoundSystem::studio()->clearCalls();
    debugOverlay = DebugOverlay{};
    EXPECT_EQ(SoundSystem::hasSoundEvent(c.index), c.inTable);
    EXPECT_EQ(SoundSystem::soundName(c.index).empty(), !c.inTable);
    queueSound(c.index);
    SoundSystem::update(0, 0, 16);
    EXPECT_EQ(debugLinesEndingWith(" (bad sound index)"), c.inTable ? 0 : 1);
    const std::int32_t handle = startSound(c.index, 0, 0);
    // A valid number makes two instances, one from the queue and one from startSound().
    EXPECT_EQ(count("createInstance"), c.inTable ? 2 : 0);
    stopSound(handle);
  }
}

TEST_F(SoundSystemTest, DelayedSoundsQueueWhenDue) {
  start();
  queueDelayedSound(6, 1, 2, 100);
  queueDelayedSound(7, 1, 2, 50);
  queueDelayedSound(8, 1, 2, 200);
  // The time equals the due time of sound 6, which must still wait because the test is strict; of
  // 50, 100 and 200 just the 50 moves.
  SoundSystem::moveDueDelayedSounds(100);
  ASSERT_EQ(SoundSystem::queued().size(), 1u);
  EXPECT_EQ(SoundSystem::queued()[0].index, 7);
  EXPECT_TRUE(SoundSystem::queued()[0].positional);
  ASSERT_EQ(SoundSystem::delayed().size(), 2u);
  // The two that remain keep the order in which they were added.
  EXPECT_EQ(SoundSystem::delayed()[0].request.index, 6);
  EXPECT_EQ(SoundSystem::delayed()[1].request.index, 8);
}

TEST_F(SoundSystemTest, ADelayedSoundWithoutAPlaceQueuesUnplaced) {
  start();
  queueDelayedSound(9, 100);
  // One millisecond to each side of the due time, which stays clear of the equal case tested
  // above.
  SoundSystem::moveDueDelayedSounds(99);
  EXPECT_TRUE(SoundSystem::queued().empty());
  SoundSystem::moveDueDelayedSounds(101);
  ASSERT_EQ(SoundSystem::queued().size(), 1u);
  EXPECT_EQ(SoundSystem::queued()[0].index, 9);
  EXPECT_FALSE(SoundSystem::queued()[0].positional);  // heard wherever the listener is
}

// The limit is 10000, but the counter wraps after a handle above it has been given out, so 10001
// is the last one before 1 comes round again.
TEST_F(SoundSystemTest, HandlesWrapAfterTenThousandAndOne) {
  start();
  std::int32_t h = 0;
  for (int i = 0; i < 10001; ++i) {
    h = startSound(0, 0, 0);
    if (i < 3) {
      EXPECT_EQ(h, i + 1);
    }
  }
  EXPECT_EQ(h, 10001);
  EXPECT_EQ(startSound(0, 0, 0), 1);
  EXPECT_EQ(count("createInstance"), 0);  // number 0 has no event, the records are there all the same
  // Nothing was stopped, so all 10001 records of the loop and the one after the wrap are still
  // there.
  EXPECT_EQ(SoundSystem::positionalSounds().size(), 10002u);
}

// Follows three sounds through their life: two with an instance and, between them, one without,
// which must be accepted by the same calls.
TEST_F(SoundSystemTest, PositionalSoundsByHandle) {
  start();
  const auto h1 = startSound(6, 5, 6);
  const auto h2 = startSound(0, 0, 0);  // no event
  const auto h3 = startSound(7, 1, 1);
  EXPECT_EQ(count("start", eventOf(6)), 1);
  EXPECT_EQ(zarn::testing::debugLines().front(), SoundSystem::soundName(6) + " | 5.00, 6.00 (psound start)");
  EXPECT_TRUE(isSoundPlaying(h1));
  // The handle is known, but without an instance it is not playing.
  EXPECT_FALSE(isSoundPlaying(h2));

  moveSound(h1, 7, 8);
  EXPECT_EQ(SoundSystem::studio()->calls().back().position, (audio::Vector3{7, 8, 0}));
  setSoundParameter(h1, "weaponCharge", 0.5f);
  EXPECT_EQ(count("setParameter", eventOf(6)), 1);
  triggerSoundCue(h1);
  EXPECT_EQ(count("triggerCue", eventOf(6)), 1);
  EXPECT_TRUE(pauseSound(h1, true));
  EXPECT_FALSE(pauseSound(999, true));
  pauseAllSounds(false);
  // One from pauseSound(h1) and two from pauseAllSounds(), for h1 and h3; h2 has no instance and
  // 999 no record.
  EXPECT_EQ(count("setPaused"), 3);

  EXPECT_FALSE(stopSound(999));
  EXPECT_EQ(SoundSystem::positionalSounds().size(), 3u);
  EXPECT_TRUE(stopSound(h2));  // no event: the record goes all the same
  EXPECT_EQ(SoundSystem::positionalSounds().size(), 2u);
  EXPECT_TRUE(stopSound(h1));
  EXPECT_EQ(count("stop", eventOf(6)), 1);
  EXPECT_EQ(zarn::testing::debugLines().back(), "psound stop, id 1");
  EXPECT_FALSE(isSoundPlaying(h1));
  stopSoundsOfIndex(7);
  // stopSoundsOfIndex() has already removed the record, so the handle is no longer known.
  EXPECT_FALSE(stopSound(h3));
}

// Three kinds of record meet stopAllSounds(): the loading loop stays, the playing sound is stopped
// and removed, and the silent one is removed.
TEST_F(SoundSystemTest, StopAllSoundsKeepsTheLoadingLoop) {
  start();
  ASSERT_TRUE(SoundSystem::hasSoundEvent(SoundSystem::kLoadingLoopSound));
  const auto loading = startSound(SoundSystem::kLoadingLoopSound, 0, 0);
  startSound(6, 0, 0);
  startSound(0, 0, 0);
  stopAllSounds();
  ASSERT_EQ(SoundSystem::positionalSounds().size(), 1u);
  EXPECT_EQ(SoundSystem::positionalSounds()[0].handle, loading);
  EXPECT_TRUE(isSoundPlaying(loading));
  // The record alone would not prove it: the engine must not have been told to stop the loop
  // either.
  EXPECT_EQ(count("stop", eventOf(SoundSystem::kLoadingLoopSound)), 0);
  EXPECT_EQ(count("stop", eventOf(6)), 1);
}

// Repeating a number is ignored until stopMusic() sets the restart flag, after which the same
// number starts a new instance.
TEST_F(SoundSystemTest, MusicStartsOnceAndAgainAfterAStop) {
  start();
  const std::string wander = "event:/music/mus_level_wander";
  SoundSystem::playMusic(2);
  SoundSystem::playMusic(2);
  EXPECT_EQ(count("start", wander), 1);
  SoundSystem::stopMusic();
  EXPECT_TRUE(SoundSystem::musicRestartPending());
  EXPECT_EQ(count("stop", wander), 1);
  SoundSystem::playMusic(2);
  EXPECT_EQ(count("start", wander), 2);
  // stopMusic() does not release; that happens once, when the second start replaces the old
  // instance.
  EXPECT_EQ(count("release", wander), 1);  // the stopped instance is replaced
  EXPECT_FALSE(SoundSystem::musicRestartPending());

  SoundSystem::playMusic(3);  // no event: the number changes, the track plays on
  EXPECT_EQ(SoundSystem::currentMusic(), 3);
  EXPECT_EQ(count("stop", wander), 2);  // once by stopMusic, once on the replacement

  // While the music is yielded, playMusic() leaves even the current number alone, so it stays at
  // 3.
  musicHandover.musicYielded = true;
  SoundSystem::playMusic(13);
  SoundSystem::playMusic(2);
  EXPECT_EQ(SoundSystem::currentMusic(), 3);
  EXPECT_EQ(count("start", "event:/Music/mus_hub_smolder"), 0);
}

// Request 2 plays the level's track and request 1 stops it, and the word is back to 0 after the
// update, so a request acts once.
TEST_F(SoundSystemTest, MusicRequestsAndTheLevelsTrack) {
  start();
  musicHandover.musicRequestWord = 2;
  currentLevel.levelNumber = 0;
  menuFlags.hubMusic = true;
  SoundSystem::update(0, 0, 16);
  EXPECT_EQ(musicHandover.musicRequestWord, 0);
  EXPECT_EQ(SoundSystem::currentMusic(), 13);
  musicHandover.musicRequestWord = 1;
  // Raised beforehand to show that the stop puts the mode back to 0.
  SoundSystem::pitchMode = 2;
  SoundSystem::update(0, 0, 16);
  EXPECT_TRUE(SoundSystem::musicRestartPending());
  EXPECT_EQ(SoundSystem::pitchMode, 0);
  EXPECT_EQ(count("stop", "event:/Music/mus_hub_smolder"), 1);

  struct Case {
    int level, theme;
    bool hub;
    int track;
  };
  // Level -1 and level 0 both come with theme 1, which would give track 2 from level 1 on, so
  // these rows show that the level number is looked at first. Themes 17 and 2 have no case of
  // their own and get 13.
  const Case cases[] = {{-1, 1, false, 1},  {0, 1, false, 6},   {0, 1, true, 13}, {1, 1, false, 2},
                        {2, 5, false, 6},   {1, 6, false, 7},   {1, 7, false, 8}, {3, 10, false, 10},
                        {1, 11, false, 11}, {1, 17, false, 13}, {1, 2, false, 13}};
  for (const Case& c : cases) {
    currentLevel.levelNumber = c.level;
    currentLevel.themeNumber = c.theme;
    menuFlags.hubMusic = c.hub;
    EXPECT_EQ(musicTrackForLevel(), c.track) << c.level << " " << c.theme;
  }
}

TEST_F(SoundSystemTest, ProgressIsSentOncePerRaisedFlag) {
  start();
  musicProgress.levelProgress = 3;
  musicProgress.levelProgressChanged = true;
  // Changed without raising its flag, so neither of the next two updates may send it.
  musicProgress.bossProgress = 7;
  SoundSystem::update(0, 0, 16);
  SoundSystem::update(0, 0, 16);
  EXPECT_EQ(count("setGlobalParameter"), 1);
  // The level value is the first thing update() sends, and start() emptied the record, so it sits
  // at position 0.
  EXPECT_EQ(SoundSystem::studio()->calls()[0].name, "levelProgress");
  EXPECT_FLOAT_EQ(SoundSystem::studio()->calls()[0].value, 3);
  EXPECT_FALSE(musicProgress.levelProgressChanged);
  musicProgress.bossProgressChanged = true;
  SoundSystem::update(0, 0, 16);
  float boss = 0;
  ASSERT_EQ(SoundSystem::studio()->globalParameter("bossProgress", boss), audio::Result::Ok);
  EXPECT_FLOAT_EQ(boss, 7);
  // One for the level and one for the boss; the two updates without a raised flag added nothing.
  EXPECT_EQ(count("setGlobalParameter"), 2);
}

TEST_F(SoundSystemTest, ListenerAndPitchGlide) {
  start();
  SoundSystem::playMusic(2);
  SoundSystem::pitchMode = 2;
  // The target is 10. After 9 the 1 that is left is less than a step of 3, so the pitch lands on
  // 10 and stays there.
  const float expected[] = {3, 6, 9, 10, 10};
  for (float e : expected) {
    SoundSystem::update(4, 5, 100);  // 3 a frame at 100 ms
    EXPECT_FLOAT_EQ(SoundSystem::musicPitch(), e);
  }
  float pitch = 0;
  ASSERT_EQ(SoundSystem::studio()->parameter(SoundSystem::musicInstance(), "pitch", pitch),
            audio::Result::Ok);
  EXPECT_FLOAT_EQ(pitch, 10);
  const auto& calls = SoundSystem::studio()->calls();
  const auto listener = std::find_if(calls.begin(), calls.end(),
                                     [](const audio::Call& c) { return c.action == "setListener"; });
  ASSERT_NE(listener, calls.end());
  EXPECT_EQ(listener->position, (audio::Vector3{4, 5, -5}));

  // The wobble follows the real clock: cos(0) x 2.5 - 5 = -2.5.
  SoundSystem::pitchMode = 1;
  clockMs = 0;
  // From 10 the steps of 3 give 7, 4, 1 and -2, and the fifth frame lands on -2.5; the other five
  // show that it holds.
  for (int i = 0; i < 10; ++i) SoundSystem::update(0, 0, 100);
  EXPECT_FLOAT_EQ(SoundSystem::musicPitch(), -2.5f);
  SoundSystem::pitchMode = 0;
  // A frame of 1000 ms allows a step of 30, so the way back to 0 takes a single update.
  SoundSystem::update(0, 0, 1000);
  EXPECT_FLOAT_EQ(SoundSystem::musicPitch(), 0);
}

TEST_F(SoundSystemTest, VolumesTakeTheMusicBack) {
  start();
  musicHandover.musicYielded = true;
  // The two arguments differ so that swapped buses would show: the first goes to the priority bus
  // and the second to the SFX bus.
  SoundSystem::setVolumes(50, 25);
  EXPECT_FALSE(musicHandover.musicYielded);  // taken back from the editor
  EXPECT_EQ(musicHandover.musicRequestWord, 2);
  audio::BusId priority = 0, sfx = 0;
  SoundSystem::studio()->findBus("bus:/Priority_4", priority);
  SoundSystem::studio()->findBus("bus:/SFX", sfx);
  float v = 0;
  SoundSystem::studio()->busVolume(priority, v);
  EXPECT_FLOAT_EQ(v, 0.5f);
  SoundSystem::studio()->busVolume(sfx, v);
  EXPECT_FLOAT_EQ(v, 0.25f);
}

// The name lookups are plain functions, so they are checked before any engine exists. The
// lower-case "testnoise" shows that case matters.
TEST_F(SoundSystemTest, NamedCues) {
  const std::pair<const char*, int> cues[] = {
      {"TESTNOISE", 576},  {"COMMLOOP", 561},   {"TCSPARK", 562},     {"BPCREATE", 563},
      {"BEHOLD", 564},     {"STEPALEXIA", 565}, {"STEPELEANOR", 566}, {"KEYBOARD", 569},
      {"AMBIENTLAB", 572}, {"", 570},           {"testnoise", 0},     {"OTHER", 0}};
  for (const auto& [name, index] : cues) EXPECT_EQ(soundIndexForCue(name), index) << name;
  EXPECT_TRUE(isLoopingCue("COMMLOOP"));
  EXPECT_TRUE(isLoopingCue("KEYBOARD"));
  EXPECT_TRUE(isLoopingCue("AMBIENTLAB"));
  EXPECT_FALSE(isLoopingCue("TCSPARK"));

  start();
  playCueSound("COMMLOOP");
  // A looping cue asks nothing of the queue.
  EXPECT_TRUE(SoundSystem::queued().empty());
  playCueSound("TCSPARK");
  ASSERT_EQ(SoundSystem::queued().size(), 1u);
  EXPECT_EQ(SoundSystem::queued()[0].index, 562);
  EXPECT_FALSE(SoundSystem::queued()[0].positional);

  // 561 is the number behind COMMLOOP, so stopping by name must find a sound that was started by
  // number. The failed stopSound() shows that the record is gone.
  const auto loop = startSound(561, 0, 0);
  stopCueSound("COMMLOOP");
  EXPECT_FALSE(stopSound(loop));
}

}  // namespace
