/*
 * Runs the control object through whole steps of a gm::Runner and reads the outcome from the
 * shared globals, the window, the audio and the sandbox folders. Rooms 0 and 1 each get a control
 * object, and a helper in room 0 moves the run to the room a test picked before starting the
 * runner. Tests outside room 0 therefore step first and act afterwards. The globals outlive a
 * test, so the fixture resets those the tests depend on before each one.
 */
#include "editor/shell/obj_global_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/builder/phase_data.h"
#include "editor/catalogue/sound_data.h"
#include "editor/common/debug_print.h"
#include "editor/common/game_link_flags.h"
#include "editor/library/game_link.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/settings.h"
#include "editor/service/chunk_records.h"
#include "editor/service/server.h"
#include "editor/shell/dll_functions.h"
#include "editor/shell/startup.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/external.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runner.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sandbox_test_support.h"
#include "platform/gamemaker/window.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

// Goes from room 0 to the room given at its first step.
class objGoTo : public gm::Object<objGoTo> {
 public:
  // Static, so a test can choose the room before any instance exists. The value carries over
  // between tests, which is why each test sets it before starting its runner.
  static inline double target = 1;
  void step() override { gm::room_goto(target); }
};

class GlobalControlTest : public gm::testsupport::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    gm::room_clear_instances();
    gm::room_add_instance<objGlobalControl>(0);
    gm::room_add_instance<objGoTo>(0);
    gm::room_add_instance<objGlobalControl>(1);
    // The list and the selected index have to be ready before a runner starts, because create
    // applies the selected resolution.
    initResolutions();
    editorSettings.selectedResolution = 0;
    musicState.playingMusic = {-4, -4};
    builderView.viewX = builderView.viewY = 0;
    // -4 means no camera, which lets a test tell that one has been made since.
    builderView.camera = -4;
    communicatingWithGameSoundTimer = 0;
    // The music and its mute files are the game link's: neither a mute nor
    // the batch renderer's silence left by another test may hold here.
    gameLinkFlags = {};
    editorSettings.musicVolume = 0.5;
    // Undefined means unbound, so game end skips releasing the library unless the test has bound
    // it.
    funcRemoveSubstring = gm::Value();
  }
  void TearDown() override {
    gm::room_clear_instances();
    SandboxTest::TearDown();
  }
  // As a member it is built before SetUp clears the flags and destroyed after TearDown, so it
  // holds the flags as they were before the test.
  const platform_testing::Restore<GameLinkFlags> keptGameLinkFlags_{gameLinkFlags};
};

TEST_F(GlobalControlTest, NothingHappensInTheStartUpRoom) {
  objGoTo::target = 0;  // stay
  gm::Runner runner;
  runner.start();
  musicState.playingMusic[0] = 123;  // no playing instance: its gain reads 0, so it would be cleared
  builderView.camera = gm::camera_create_view(0, 0, 100, 100);
  // The view is at 50 while the camera starts at 0; the camera would read 50 if end step ran in
  // this room.
  builderView.viewX = 50;
  runner.keyPress(gm::vk_f4);
  runner.step(3);
  EXPECT_FALSE(gm::window_get_fullscreen());
  EXPECT_EQ(musicState.playingMusic[0], 123);
  // The timer counts steps once the mute polling runs, so 0 after three steps shows that step
  // returned before reaching it.
  EXPECT_EQ(communicatingWithGameSoundTimer, 0);
  EXPECT_EQ(gm::camera_get_view_x(builderView.camera), 0);
  musicState.playingMusic[0] = -4;
}

TEST_F(GlobalControlTest, AResolutionChangeArmsTheCentringAlarmOfEveryControlObject) {
  // Cleared so that a hook left by an earlier test cannot satisfy the check below.
  resolutionApplied = nullptr;
  objGoTo::target = 1;
  gm::Runner runner;
  runner.start();
  runner.step(2);
  ASSERT_EQ(gm::room(), 1);
  // The control object's create hooked the settings' resolution change.
  ASSERT_NE(resolutionApplied, nullptr);
  // Applying the resolution already in use still arms the alarm.
  applyResolution(0);
  int controls = 0;
  gm::with<objGlobalControl>([&](objGlobalControl& g) {
    EXPECT_EQ(g.alarm_get(0), 1);
    ++controls;
  });
  // The checks inside a with loop run zero times when there is no instance; this count keeps them
  // from passing unseen.
  EXPECT_GT(controls, 0);
  runner.step(1);
  // An alarm set to 1 fires on the next step and then reads -1, meaning not armed.
  gm::with<objGlobalControl>([](objGlobalControl& g) { EXPECT_EQ(g.alarm_get(0), -1); });
  // A size chosen in the settings is stored, applied and centred a step later.
  setResolution(1);
  EXPECT_EQ(gm::window_get_width(), 1920);
  gm::with<objGlobalControl>([](objGlobalControl& g) { EXPECT_EQ(g.alarm_get(0), 1); });
  runner.step(1);
  gm::with<objGlobalControl>([](objGlobalControl& g) { EXPECT_EQ(g.alarm_get(0), -1); });
  EXPECT_EQ(slurp(data_ / "settings" / "Settings.ini"), "[Settings]\r\nResolution=\"1.000000\"\r\n");
}

TEST_F(GlobalControlTest, FullscreenKeys) {
  objGoTo::target = 1;
  gm::Runner runner;
  runner.start();
  runner.step(2);
  ASSERT_EQ(gm::room(), 1);
  struct Press {
    const char* name;
    std::function<void(gm::Runner&)> keys;
    bool toggles;
  };
  // Frames are counted from the runner's current one, so +1 is the first of the six steps run for
  // each row.
  const Press presses[] = {
      {"F4", [](gm::Runner& r) { r.keyPress(gm::vk_f4); }, true},
      {"Alt held, then Enter",
       [](gm::Runner& r) {
         // Alt is down one frame before Enter, so it already counts as held when Enter is newly
         // pressed.
         r.keyDown(gm::vk_alt, r.frame() + 1);
         r.keyPress(gm::vk_enter, r.frame() + 2);
         r.keyUp(gm::vk_alt, r.frame() + 4);
       },
       true},
      {"Enter held, then Alt",
       [](gm::Runner& r) {
         // Enter is new only at +1, when Alt is still up; at +2 it is merely held, so the shortcut
         // does not match.
         r.keyDown(gm::vk_enter, r.frame() + 1);
         r.keyPress(gm::vk_alt, r.frame() + 2);
         r.keyUp(gm::vk_enter, r.frame() + 4);
       },
       false},
      {"Alt+Enter and F4 in one step",
       [](gm::Runner& r) {
         // Both shortcuts match in the same step. Two toggles would cancel out and leave the state
         // unchanged, so this row fails unless exactly one happens.
         r.keyDown(gm::vk_alt, r.frame() + 1);
         r.keyPress(gm::vk_enter, r.frame() + 2);
         r.keyPress(gm::vk_f4, r.frame() + 2);
         r.keyUp(gm::vk_alt, r.frame() + 4);
       },
       true},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    const bool before = gm::window_get_fullscreen();
    p.keys(runner);
    // Six steps go past the last release at +4, so no key stays held into the next row.
    runner.step(6);
    // The inequality acts as an exclusive or, and the state carries on from row to row: starting
    // windowed, the rows end fullscreen, windowed, windowed, fullscreen.
    EXPECT_EQ(gm::window_get_fullscreen(), before != p.toggles);
  }
  // Fullscreen leaves the size and the settings alone.
  EXPECT_EQ(editorSettings.selectedResolution, 0);
  EXPECT_FALSE(std::filesystem::exists(data_ / "settings" / "Settings.ini"));
}

TEST_F(GlobalControlTest, CameraFollowsTheViewAtEndStep) {
  objGoTo::target = 1;
  gm::Runner runner;
  runner.start();
  runner.step(2);
  ASSERT_NE(builderView.camera, -4);  // made by the resolution the instance applied
  // A fraction and a negative value show that the position reaches the camera neither rounded nor
  // clamped.
  builderView.viewX = 10.5;
  builderView.viewY = -3.25;
  runner.step(1);
  EXPECT_EQ(gm::camera_get_view_x(builderView.camera), 10.5);
  EXPECT_EQ(gm::camera_get_view_y(builderView.camera), -3.25);
}

TEST_F(GlobalControlTest, StopsTheOutgoingTrackOnceItIsSilent) {
  objGoTo::target = 1;
  gm::Runner runner;
  gm::audio::registerSound(0, gm::audio::tone(440, 10));
  runner.start();
  runner.step(2);
  // Both tracks loop, so neither stops by reaching its end during the test.
  const double outgoing = gm::audio_play_sound(0, 100, true);
  const double current = gm::audio_play_sound(0, 100, true);
  musicState.playingMusic = {outgoing, current};
  gm::audio_sound_gain(outgoing, 0, 100);  // silent after 6 frames
  runner.step(3);
  // Three of the six fade frames have passed, so the gain is still above 0 and the track must be
  // left alone.
  EXPECT_EQ(musicState.playingMusic[0], outgoing);
  EXPECT_TRUE(gm::audio_is_playing(outgoing));
  runner.step(6);
  EXPECT_EQ(musicState.playingMusic[0], -4);
  EXPECT_FALSE(gm::audio_is_playing(outgoing));
  // Both slots play the same sound, so this holds only if the stop went by the playing instance
  // and not by the sound.
  EXPECT_EQ(musicState.playingMusic[1], current);
  EXPECT_TRUE(gm::audio_is_playing(current));
}

TEST_F(GlobalControlTest, PollsTheGamesMuteAndUnmuteFilesEvery60Steps) {
  objGoTo::target = 1;
  gm::Runner runner;
  // Registered so that there is a sound to play after the unmute; the test itself never starts it.
  gm::audio::registerSound(kMenuMusic, gm::audio::tone(440, 10));
  runner.start();
  runner.step(2);
  put(data_ / "communication" / "game_ed_mute.comm", "");
  // The steps taken on the way here may have advanced the timer. From 0, 59 steps fall one short
  // of the poll and the next one makes it.
  communicatingWithGameSoundTimer = 0;
  runner.step(59);
  EXPECT_FALSE(gameLinkFlags.mutedByGame);
  runner.step(1);
  EXPECT_TRUE(gameLinkFlags.mutedByGame);
  EXPECT_FALSE(std::filesystem::exists(data_ / "communication" / "game_ed_mute.comm"));
  put(data_ / "communication" / "game_ed_unmute.comm", "");
  // The poll that found the mute file restarted the count, so a full 60 steps are needed again.
  runner.step(60);
  EXPECT_FALSE(gameLinkFlags.mutedByGame);
  EXPECT_FALSE(std::filesystem::exists(data_ / "communication" / "game_ed_unmute.comm"));
  EXPECT_TRUE(gm::audio_is_playing(kMenuMusic));
}

TEST_F(GlobalControlTest, GameEndDestroysExactlyItsTables) {
  objGoTo::target = 1;
  gm::Runner runner;
  runner.start();
  runner.step(2);
  // Binding checks only that the file exists and throws when it does not; its contents play no
  // part.
  put(program_ / "DLL" / "RemoveSubstring.dll", "stand-in");
  initDLLFunctions();
  // Kept so that the end of the test can try a call through the released binding.
  const double bound = funcRemoveSubstring.asReal();
  assetCatalogue.unrecognizedAssetPropertiesMap = gm::ds_map_create();
  themeCatalogue.debugPhaseDataMap = gm::ds_map_create();
  serverSession.accountErrorMappings = gm::ds_map_create();
  localChunkRecords.chunkVotes = gm::ds_map_create();
  gm::ds_map_destroy(localChunkRecords.chunkVotes);  // already gone: the others are still destroyed
  // This map and the list below are not among the handles game end destroys, so they must survive
  // it.
  localChunkRecords.chunksPlayed = gm::ds_map_create();
  mainMenuState.menuPhaseStack = gm::ds_stack_create();
  const double otherList = gm::ds_list_create();
  const platform_testing::AtScopeEnd cleanUp([&] {
    gm::ds_map_destroy(localChunkRecords.chunksPlayed);
    gm::ds_list_destroy(otherList);
  });
  // The end is only requested here; the next step carries it out and runs the game end event.
  gm::game_end();
  runner.step(1);
  ASSERT_TRUE(runner.ended());
  ASSERT_TRUE(runner.error().empty()) << runner.error();
  EXPECT_EQ(gm::mapFromHandle(assetCatalogue.unrecognizedAssetPropertiesMap), nullptr);
  EXPECT_EQ(gm::mapFromHandle(themeCatalogue.debugPhaseDataMap), nullptr);
  EXPECT_EQ(gm::mapFromHandle(serverSession.accountErrorMappings), nullptr);
  EXPECT_EQ(gm::stackFromHandle(mainMenuState.menuPhaseStack), nullptr);
  EXPECT_NE(gm::mapFromHandle(localChunkRecords.chunksPlayed), nullptr);
  EXPECT_NE(gm::listFromHandle(otherList), nullptr);
  EXPECT_THROW(gm::external_call(bound, "abc", "b"), gm::RuntimeError);
}

TEST_F(GlobalControlTest, GameEndInTheStartUpRoomReleasesNothing) {
  objGoTo::target = 0;
  gm::Runner runner;
  runner.start();
  mainMenuState.menuPhaseStack = gm::ds_stack_create();
  gm::game_end();
  runner.step(1);
  EXPECT_NE(gm::stackFromHandle(mainMenuState.menuPhaseStack), nullptr);
  // Game end left the stack alone in room 0, so the test has to destroy it.
  gm::ds_stack_destroy(mainMenuState.menuPhaseStack);
}

TEST_F(GlobalControlTest, TheDebugOverlayShowsOnlyInTheBuilderInDebugMode) {
  // The fixture fills only rooms 0 and 1, and the overlay needs a control object in room 2.
  gm::room_add_instance<objGlobalControl>(2);
  objGoTo::target = 2;
  gm::Runner runner;
  runner.start();
  // Light pixels in the top-left corner, where the overlay's text goes.
  const auto lit = [&runner] {
    int n = 0;
    const gm::Pixels& p = runner.lastFrame();
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 120; ++x)
        if ((p.argb[static_cast<std::size_t>(y * p.width + x)] & 0xFFu) > 0xC0u) ++n;
    return n;
  };
  // Blended with black, the background adds no light pixels of its own to the count.
  gm::layer_background_blend(gm::layer_background_get_id(gm::layer_get_id("Background")), 0);
  std::vector<int> counts;
  // The second off round shows that the overlay leaves nothing behind once debug mode ends.
  for (bool on : {false, true, false}) {
    debug = on;
    // In the first round these two steps also make the move from room 0 to room 2.
    runner.step(2);
    ASSERT_EQ(gm::room(), 2);
    counts.push_back(lit());
  }
  debug = false;
  EXPECT_GT(counts[1], counts[0]);
  EXPECT_EQ(counts[2], counts[0]);
}

}  // namespace
}  // namespace morvick
