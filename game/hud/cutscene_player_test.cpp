#include "game/hud/cutscene_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "game/core/game_globals.h"
#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/hud/test_support.h"
#include "platform/theoraplay/test_video.h"

namespace {

using theoraplay::Rgb;

class Cutscene : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.set(1000);
    gameClocks.realClock = 5000;
    cutscenePlayer.init(320, 180);
    cutscenePlayer.skipTime = 0;
    std::filesystem::create_directories("img/ogv");
  }
  void TearDown() override {
    cutscenePlayer.reset();
    cutscenePlayer.blackTexture.reset();
    gameClocks.realClock = 0;
  }
  // Writes the intro's video and starts it; waits until the worker has
  // queued `wait` frames (or finished).
  void play(const std::vector<Rgb>& frames, std::size_t wait) {
    ASSERT_TRUE(theoraplay::writeTestVideo("img/ogv/intro_tn.ogv", 64, 48, frames));
    ASSERT_TRUE(cutscenePlayer.start(1, 0));
    for (int i = 0; i < 60000; ++i) {
      if (theoraplay::queuedFrames(cutscenePlayer.decoder) >= wait) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Updates at the clock's value; the result.
  int at(std::int64_t ms) {
    clock.set(1000 + ms);
    return cutscenePlayer.update();
  }
  hud_testing::HudFolder hud{320, 180};
  zarn::testing::SteppedMilliseconds clock;  // the frames are paced by the process clock
};

TEST_F(Cutscene, FramesPacedByTheCounter) {
  zarn::testing::LogCapture log;
  std::vector<Rgb> colours;
  for (int i = 0; i < 10; ++i) colours.push_back({static_cast<std::uint8_t>(i * 20), 100, 50});
  play(colours, 10);
  EXPECT_EQ(at(0), 6);  // the first frame
  EXPECT_EQ(cutscenePlayer.framesShown, 1);
  EXPECT_EQ(at(32), 0);  // held until its time + 33
  EXPECT_EQ(cutscenePlayer.framesShown, 1);
  at(33);
  EXPECT_EQ(cutscenePlayer.framesShown, 2);
  EXPECT_EQ(cutscenePlayer.currentFrame->playms, 33u);
  // Late: every due frame is taken, all but the newest freed unseen.
  EXPECT_EQ(at(200), 1);  // and the intro's first subtitle starts (frame 3)
  EXPECT_EQ(cutscenePlayer.framesShown, 7);
  EXPECT_EQ(cutscenePlayer.currentFrame->playms, 200u);
  int result = 0;
  for (int ms = 210; ms < 2000 && result != 7; ms += 10) result = at(ms);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(cutscenePlayer.framesShown, 10);
  EXPECT_FALSE(cutscenePlayer.playing);
  EXPECT_TRUE(cutscenePlayer.decoderFreed);
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SUCCESS decoding file!"), 1);
  EXPECT_EQ(at(3000), 0);  // nothing more after the end
}

TEST_F(Cutscene, TheFrameDrawnWithTheCutsceneTechnique) {
  play({{200, 40, 40}, {40, 40, 200}, {40, 40, 200}}, 3);
  hud.beginFrame();
  EXPECT_EQ(at(0), 6);
  hud.endFrame("cutscene");
  const auto p = hud.pixel(160, 90);
  EXPECT_NEAR(raster::red(p), 200, 12);
  EXPECT_NEAR(raster::green(p), 40, 12);
  EXPECT_NEAR(raster::blue(p), 40, 12);
  // A frame of another size than the textures is not shown.
  cutscenePlayer.textureWidth = 32;
  hud.beginFrame();
  at(40);
  hud.endFrame("cutscene_dropped");
  EXPECT_NEAR(raster::red(hud.pixel(160, 90)), 200, 12);
  cutscenePlayer.textureWidth = 64;
  hud.beginFrame();
  at(80);
  hud.endFrame("cutscene_blue");
  EXPECT_NEAR(raster::blue(hud.pixel(160, 90)), 200, 12);
}

// The device made again mid-video: the next frame shows on the new context.
TEST_F(Cutscene, AFrameAfterAContextChangeShowsOnTheNewContext) {
  play({{200, 40, 40}, {40, 40, 200}, {40, 40, 200}}, 3);
  hud.beginFrame();
  EXPECT_EQ(at(0), 6);
  hud.endFrame("cutscene_before_change");
  ASSERT_NEAR(raster::red(hud.pixel(160, 90)), 200, 12);
  hud.remakeContext(320, 180);
  hud.beginFrame();
  at(40);
  hud.endFrame("cutscene_after_change");
  const auto p = hud.pixel(160, 90);
  EXPECT_NEAR(raster::red(p), 40, 12);
  EXPECT_NEAR(raster::blue(p), 200, 12);
}

TEST_F(Cutscene, TheIntrosSubtitlesAndCues) {
  for (int id : {165, 166, 167, 168})
    textTable.liveById[static_cast<std::size_t>(id)] = u"Line " + std::u16string(1, u'0' + id % 10);
  cutscenePlayer.loadSubtitles();
  play(std::vector<Rgb>(1100, Rgb{10, 10, 10}), 30);
  std::vector<int> cues;
  std::vector<std::int32_t> cueFrames;  // the video frame on screen when a cue fired
  std::vector<std::int32_t> started;    // frames shown when a subtitle started
  int blips = 0;
  std::u16string firstShown;
  std::int64_t ms = 0;
  int result = 0;
  // Steps shorter than a frame: no frame is dropped, so each cue fires on its own frame.
  for (int i = 0; i < 10000 && result != 7; ++i, ms += 17) {
    const std::u16string before = cutscenePlayer.subtitleText;
    result = at(ms);
    if (result >= 2 && result <= 16 && result != 6 && result != 7) {
      cues.push_back(result);
      cueFrames.push_back(cutscenePlayer.framesShown - 1);
    }
    if (result == 1) {
      ++blips;
      if (cutscenePlayer.subtitleText != before || cutscenePlayer.subtitleAlpha == 0.1f)
        if (cutscenePlayer.subtitleAlpha == 0.1f) started.push_back(cutscenePlayer.framesShown);
    }
    if (firstShown.empty() && !cutscenePlayer.shownText.empty()) firstShown = cutscenePlayer.shownText;
    // Let the worker keep the queue filled.
    for (int w = 0;
         w < 60000 && cutscenePlayer.decoder && theoraplay::queuedFrames(cutscenePlayer.decoder) < 2 &&
         theoraplay::isDecoding(cutscenePlayer.decoder);
         ++w)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int id : {165, 166, 167, 168}) textTable.liveById[static_cast<std::size_t>(id)].clear();
  EXPECT_EQ(result, 7);
  // Cues 1 to 4 map to their codes; the intro's are 8 and up.
  EXPECT_EQ(cues, (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 16, 11, 12, 13, 15, 14}));
  // A frame's playms is whole milliseconds, so a cue at a frame that 3 does
  // not divide comes with the next one (frame 290: 9666 < 290 x 33.33).
  EXPECT_EQ(cueFrames,
            (std::vector<std::int32_t>{291, 315, 341, 360, 451, 461, 561, 771, 826, 911, 971, 1005, 1061}));
  ASSERT_EQ(started.size(), 4u);
  EXPECT_EQ(started[0], 4);  // frame 3 (0-based) is the fourth frame shown
  EXPECT_EQ(firstShown, u"L");
  EXPECT_GT(blips, 8);
}

// Cues 1 to 4 give the codes 2, 5, 4 and 3, each on the first frame whose
// playms reaches the cue's frame x 33.33 (the next frame unless 3 divides
// it); other values are their own code.
TEST_F(Cutscene, CueCodesAtTheirFrames) {
  const auto cue = [](std::int32_t frame, std::int32_t value) {
    SubtitleLine l;
    l.frame = frame;
    l.kind = 1;
    l.cue = value;
    return l;
  };
  cutscenePlayer.subtitles[2] = {cue(2, 1), cue(4, 2), cue(6, 3), cue(8, 4), cue(12, 12)};
  ASSERT_TRUE(theoraplay::writeTestVideo("img/ogv/4f_tn.ogv", 32, 32, std::vector<Rgb>(16, Rgb{5, 5, 5})));
  ASSERT_TRUE(cutscenePlayer.start(2, 0));
  std::vector<std::pair<std::int32_t, int>> fired;  // (frame on screen, code)
  int result = 0;
  for (std::int64_t ms = 0; ms < 3000 && result != 7; ms += 11) {
    for (int w = 0; w < 60000 && theoraplay::queuedFrames(cutscenePlayer.decoder) < 1 &&
                    theoraplay::isDecoding(cutscenePlayer.decoder);
         ++w)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    result = at(ms);
    if (result >= 2 && result != 6 && result != 7) fired.emplace_back(cutscenePlayer.framesShown - 1, result);
  }
  EXPECT_EQ(result, 7);
  EXPECT_EQ(fired, (std::vector<std::pair<std::int32_t, int>>{{3, 2}, {5, 5}, {6, 4}, {9, 3}, {12, 12}}));
}

TEST_F(Cutscene, ADamagedFileEndsAsFinished) {
  zarn::testing::LogCapture log;
  hud.folder.write("img/ogv/intro_tn.ogv", std::string(3000, 'z'));
  ASSERT_TRUE(cutscenePlayer.start(1, 0));
  int result = 0;
  for (int i = 0; i < 2000 && result != 7; ++i) result = at(i);
  EXPECT_EQ(result, 7);
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR decoding file!"), 1);
  EXPECT_FALSE(cutscenePlayer.playing);
}

TEST_F(Cutscene, SkipAndDeviceLoss) {
  play(std::vector<Rgb>(60, Rgb{90, 90, 90}), 30);
  EXPECT_EQ(at(0), 6);
  at(40);
  // A device loss: the next frame counts as the first again.
  cutscenePlayer.onDeviceLost();
  EXPECT_FALSE(cutscenePlayer.texturesReady);
  EXPECT_EQ(at(80), 6);
  EXPECT_TRUE(cutscenePlayer.texturesReady);
  // The first press does nothing; the second fades over 3000 ms while
  // loads are queued; further presses do not restart it.
  cutscenePlayer.skip();
  EXPECT_NE(at(120), 7);
  EXPECT_EQ(cutscenePlayer.fadeProgress(), 0);
  hud.loader->loadingCount += 1;
  cutscenePlayer.skip();
  hud.loader->loadingCount -= 1;
  EXPECT_EQ(cutscenePlayer.skipTime, 5000);
  gameClocks.realClock = 6500;
  cutscenePlayer.skip();
  EXPECT_EQ(cutscenePlayer.skipTime, 5000);
  EXPECT_DOUBLE_EQ(cutscenePlayer.fadeProgress(), 0.5);
  EXPECT_NE(at(160), 7);
  gameClocks.realClock = 8001;
  EXPECT_EQ(at(200), 7);
  // The skip time stays: the next video's skip ends it at once.
  cutscenePlayer.reset();
  EXPECT_EQ(cutscenePlayer.skipTime, 5000);
  ASSERT_TRUE(cutscenePlayer.start(1, 0));
  cutscenePlayer.skip();
  cutscenePlayer.skip();
  EXPECT_EQ(at(0), 7);
}

TEST(CutsceneResults, SoundsAndMusic) {
  const std::pair<int, int> sounds[] = {{0, 0},    {1, 156},  {2, 204},  {3, 301},  {4, 299},
                                        {5, 297},  {8, 284},  {9, 285},  {10, 286}, {11, 287},
                                        {12, 291}, {13, 292}, {14, 293}, {15, 290}, {16, 289}};
  for (const auto& [result, sound] : sounds) EXPECT_EQ(cutscenePlayer.resultSound(result), sound) << result;
  const std::pair<int, int> music[] = {{1, 19}, {2, 20}, {3, 21}, {4, 20},
                                       {5, 22}, {6, 23}, {7, 23}, {0, 19}};
  for (const auto& [index, track] : music) EXPECT_EQ(cutscenePlayer.musicTrack(index), track) << index;
}

}  // namespace
