/*
 * Tests the sound code from the manifest parser up to an opened device. The parser and the Mixer
 * are driven directly, with no Studio. The SilentStudioTest cases run a silent Studio on a
 * hand-moved clock, so playback states and the recorded call list come out the same on each run.
 * The device tests choose an SDL driver through the environment before creating a Studio, one to
 * make opening fail and one to play without hardware.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <fstream>

#include "platform/fmod/bank.h"
#include "platform/fmod/mixer.h"
#include "platform/fmod/studio.h"
#include "platform/win32/test_folder.h"

namespace audio {
namespace {

using win32::testing::TestFolder;

// Tones stand in for WAV files, so no sample has to be on disk. The events are a 0.1 second
// one-shot, a 0.5 second loop and a 1 second tone with a sustain region; the timing tests rely on
// those lengths. The last event spans two literals that join into one manifest line, as the first
// has no newline.
constexpr const char* kSfxBank =
    "zarn-bank 1\n"
    "# effects\n"
    "bus | bus:/SFX\n"
    "bus | bus:/Priority_4\n"
    "event | event:/Interactive Objects/sfx_levelBarrier_open | sample=tone:440:0.1 | bus=bus:/SFX\n"
    "event | event:/Player/Weapons/charge_lp | sample=tone:220:0.5 | loop | 3d\n"
    "event | event:/music/mus_level_wander | sample=tone:110:1 | sustain=0.2:0.4 | "
    "pitch-parameter=pitch:0.5\n";

TEST(BankTest, ManifestsAndTheirErrors) {
  BankDefinition bank;
  std::string error;
  ASSERT_EQ(parseBank(kSfxBank, bank, error), Result::Ok) << error;
  EXPECT_EQ(bank.buses, (std::vector<std::string>{"bus:/SFX", "bus:/Priority_4"}));
  ASSERT_EQ(bank.events.size(), 3u);
  EXPECT_EQ(bank.events[0].path, "event:/Interactive Objects/sfx_levelBarrier_open");
  EXPECT_EQ(bank.events[0].bus, "bus:/SFX");
  EXPECT_TRUE(bank.events[1].loop);
  EXPECT_TRUE(bank.events[1].positional);
  EXPECT_DOUBLE_EQ(bank.events[2].sustainStart, 0.2);
  EXPECT_EQ(bank.events[2].pitchParameter, "pitch");
  EXPECT_FLOAT_EQ(bank.events[2].semitonesPerUnit, 0.5f);

  const std::pair<const char*, const char*> bad[] = {
      {"", "line 1: not a sound bank"},
      {"RIFF....", "line 1: not a sound bank"},
      {"zarn-bank 1\nevent | event:/a", "line 2: an event needs sample="},
      {"zarn-bank 1\n\nevent | event:/a | sample=x.wav | loud", "line 3: bad field \"loud\""},
      {"zarn-bank 1\nevent | a/b | sample=x.wav", "line 2: event paths begin"},
      {"zarn-bank 1\nevent | event:/a | sample=x.wav | sustain=0.5:0.1", "line 2: bad field"},
      {"zarn-bank 1\nbank | x", "line 2: unknown kind"},
  };
  for (const auto& [text, why] : bad) {
    EXPECT_EQ(parseBank(text, bank, error), Result::BadBank) << text;
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(error.rfind(why, 0), 0u) << error;
  }
}

// Gives each test a fresh silent Studio with kSfxBank loaded. Time stands still until step() moves
// now_ on and calls update(), so a test decides exactly how much of a sound has played.
class SilentStudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_.write("snd/Desktop/SFX.bank", kSfxBank);
    StudioOptions options;
    options.silent = true;
    options.clockMs = [this] { return now_; };
    studio_ = Studio::create(std::move(options));
    ASSERT_TRUE(studio_->silent());
    // The file was written as Desktop/SFX.bank; loading it in another case checks that path lookup
    // ignores case.
    ASSERT_EQ(studio_->loadBank(tmp_ / "snd/desktop/sfx.BANK"), Result::Ok);
  }
  EventId event(std::string_view path) {
    EventId e = 0;
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. A failed lookup is reported with its path and the test goes on.
    EXPECT_EQ(studio_->findEvent(path, e), Result::Ok) << path;
    return e;
  }
  void step(double ms) {
    now_ += ms;
    studio_->update();
  }
  PlaybackState state(InstanceId i) {
    PlaybackState s{};
    EXPECT_EQ(studio_->playbackState(i, s), Result::Ok);
    return s;
  }

  TestFolder tmp_;
  double now_ = 0;
  // Declared last so that it is destroyed first: its clock callback reads now_ through this.
  std::unique_ptr<Studio> studio_;
};

TEST_F(SilentStudioTest, RecordsEveryCall) {
  // Drops whatever SetUp recorded, so the list below starts with this test's own calls.
  studio_->clearCalls();
  InstanceId i = 0;
  ASSERT_EQ(studio_->createInstance(event("event:/Player/Weapons/charge_lp"), i), Result::Ok);
  Attributes3D at;
  at.position = {3, 4, 0};
  studio_->set3DAttributes(i, at);
  ASSERT_EQ(studio_->start(i), Result::Ok);
  step(16);
  ASSERT_EQ(studio_->setParameter(i, "weaponCharge", 0.5f), Result::Ok);
  ASSERT_EQ(studio_->stop(i, StopMode::AllowFadeOut), Result::Ok);
  studio_->setGlobalParameter("levelProgress", 3);

  const std::string path = "event:/Player/Weapons/charge_lp";
  // The first value counts updates: calls before step() carry 0, later ones 1. The findEvent entry
  // comes from the event() helper, which runs before createInstance. start repeats the position
  // set just before it, while stop records its mode as text.
  const std::vector<Call> expected = {
      {0, "findEvent", path, "", 0, {}},
      {0, "createInstance", path, "", 0, {}},
      {0, "set3DAttributes", path, "", 0, {3, 4, 0}},
      {0, "start", path, "", 0, {3, 4, 0}},
      {1, "setParameter", path, "weaponCharge", 0.5f, {}},
      {1, "stop", path, "fadeout", 0, {}},
      {1, "setGlobalParameter", "", "levelProgress", 3, {}},
  };
  EXPECT_EQ(studio_->calls(), expected);
  float v = 0;
  studio_->parameter(i, "weaponCharge", v);
  EXPECT_FLOAT_EQ(v, 0.5f);
  studio_->globalParameter("levelProgress", v);
  EXPECT_FLOAT_EQ(v, 3);
}

TEST_F(SilentStudioTest, InstancesMoveOnWithTheClock) {
  // A one-shot released right after its start ends by itself.
  InstanceId shot = 0;
  // The path differs from the manifest in case only, and the lookup must still succeed.
  studio_->createInstance(event("EVENT:/interactive objects/SFX_LEVELBARRIER_OPEN"), shot);
  studio_->start(shot);
  studio_->release(shot);
  EXPECT_EQ(studio_->setVolume(shot, 1), Result::InvalidHandle);

  InstanceId loop = 0, music = 0;
  studio_->createInstance(event("event:/Player/Weapons/charge_lp"), loop);
  studio_->createInstance(event("event:/music/mus_level_wander"), music);
  EXPECT_EQ(state(loop), PlaybackState::Stopped);  // until started
  studio_->start(loop);
  studio_->start(music);
  // Sixty steps make one second, twice the loop's length and the whole length of the music. The
  // music would have ended by now if its region from 0.2 to 0.4 seconds did not hold it.
  for (int f = 0; f < 60; ++f) step(1000.0 / 60);
  EXPECT_EQ(state(loop), PlaybackState::Playing);
  EXPECT_EQ(state(music), PlaybackState::Sustaining);  // held in its sustain region

  // Pausing holds a sound; the cue lets the music play out.
  studio_->setPaused(music, true);
  studio_->triggerCue(music);
  // Two seconds pass while paused, more than the music has left, yet it must not end. The state is
  // Playing and no longer Sustaining because the cue has already let go of the region.
  for (int f = 0; f < 120; ++f) step(1000.0 / 60);
  EXPECT_EQ(state(music), PlaybackState::Playing);
  studio_->setPaused(music, false);
  // The music resumes somewhere between 0.2 and 0.4 seconds, so at most 0.8 seconds remain and one
  // second is enough to finish it.
  for (int f = 0; f < 60; ++f) step(1000.0 / 60);
  EXPECT_EQ(state(music), PlaybackState::Stopped);

  // A fading stop takes its fade; an immediate one does not.
  studio_->stop(loop, StopMode::AllowFadeOut);
  EXPECT_EQ(state(loop), PlaybackState::Stopping);
  step(kFadeOutMs / 2);
  EXPECT_EQ(state(loop), PlaybackState::Stopping);
  step(kFadeOutMs / 2);
  EXPECT_EQ(state(loop), PlaybackState::Stopped);
  studio_->start(loop);
  studio_->stop(loop, StopMode::Immediate);
  EXPECT_EQ(state(loop), PlaybackState::Stopped);
  EXPECT_EQ(studio_->release(loop), Result::Ok);
  EXPECT_EQ(studio_->start(loop), Result::InvalidHandle);
}

TEST_F(SilentStudioTest, LookupFailures) {
  // Starts at a nonzero value to show that a failed lookup resets it to 0.
  EventId e = 7;
  EXPECT_EQ(studio_->findEvent("event:/", e), Result::EventNotFound);
  EXPECT_EQ(e, 0u);
  BusId sfx = 0, nope = 0, master = 0;
  EXPECT_EQ(studio_->findBus("bus:/SFX", sfx), Result::Ok);
  EXPECT_EQ(studio_->findBus("bus:/", master), Result::Ok);
  EXPECT_EQ(studio_->findBus("bus:/Music", nope), Result::BusNotFound);
  EXPECT_EQ(studio_->setBusVolume(sfx, 0.25f), Result::Ok);
  float v = 0;
  studio_->busVolume(sfx, v);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_EQ(studio_->setBusVolume(0, 1), Result::InvalidHandle);

  EXPECT_EQ(studio_->loadBank(tmp_ / "snd/Desktop/Music.bank"), Result::FileNotFound);
  // SetUp loaded the same file under another spelling, so a bank is recognized whatever the case
  // of its path.
  EXPECT_EQ(studio_->loadBank(tmp_ / "snd/Desktop/SFX.bank"), Result::BankAlreadyLoaded);
  // The manifest parses, but its sample does not exist, so the failure comes after the event has
  // been read.
  tmp_.write("snd/Desktop/Broken.bank", "zarn-bank 1\nevent | event:/x | sample=missing.wav\n");
  EXPECT_EQ(studio_->loadBank(tmp_ / "snd/Desktop/Broken.bank"), Result::FileNotFound);
  EXPECT_EQ(studio_->findEvent("event:/x", e), Result::EventNotFound);  // nothing of it was added
  EXPECT_STRNE(errorString(Result::FileNotFound), errorString(Result::Ok));
}

TEST_F(SilentStudioTest, HandlesOutsideTheTablesChangeNothing) {
  studio_->clearCalls();
  // Handles run from 1: three events, three buses (the master's first), one
  // bank; no instance is made here.
  const std::uint32_t bad[] = {0, 4, static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(INT_MIN),
                               static_cast<std::uint32_t>(INT_MAX)};
  for (const std::uint32_t id : bad) {
    SCOPED_TRACE(id);
    InstanceId i = 9;
    EXPECT_EQ(studio_->createInstance(id, i), Result::InvalidHandle);
    EXPECT_EQ(i, 0u);
    EXPECT_EQ(studio_->start(id), Result::InvalidHandle);
    EXPECT_EQ(studio_->stop(id, StopMode::Immediate), Result::InvalidHandle);
    EXPECT_EQ(studio_->release(id), Result::InvalidHandle);
    EXPECT_EQ(studio_->setVolume(id, 0.5f), Result::InvalidHandle);
    EXPECT_EQ(studio_->setBusVolume(id, 0.5f), Result::InvalidHandle);
    EXPECT_EQ(studio_->loadSampleData(id), Result::InvalidHandle);
  }
  for (const int listener : {-1, 1, INT_MIN, INT_MAX})
    EXPECT_EQ(studio_->setListener(listener, {}), Result::InvalidHandle) << listener;
  // Refused calls leave no trace in the record either.
  EXPECT_TRUE(studio_->calls().empty());
}

TEST(MixerTest, GainPausePitchSustainAndFade) {
  auto flat = std::make_shared<Sample>();
  flat->frames.assign(8, 0.5f);
  Mixer mixer;
  EventDefinition def;
  def.sustainStart = 2.0 / kSampleRate;
  def.sustainEnd = 4.0 / kSampleRate;
  mixer.play(1, flat, def);
  mixer.control(1, {1.0f, 0.5f, 1.0f, false});
  std::vector<float> out(2 * 6, 0);
  mixer.mix(out.data(), 6);
  EXPECT_EQ(out, (std::vector<float>{0.5, 0.25, 0.5, 0.25, 0.5, 0.25, 0.5, 0.25, 0.5, 0.25, 0.5, 0.25}));
  EXPECT_TRUE(mixer.playing(1));  // held in its sustain region

  mixer.control(1, {1.0f, 1.0f, 1.0f, true});
  // mix() adds to the buffer, so the earlier output has to be cleared to show that a paused voice
  // adds nothing.
  std::fill(out.begin(), out.end(), 0.0f);
  mixer.mix(out.data(), 6);
  EXPECT_EQ(out, std::vector<float>(12, 0.0f));

  // Released at double speed: the rest of the sample goes in two frames.
  mixer.control(1, {1.0f, 1.0f, 2.0f, false});
  mixer.releaseSustain(1);
  mixer.mix(out.data(), 6);
  EXPECT_FALSE(mixer.playing(1));

  auto longer = std::make_shared<Sample>();
  longer->frames.assign(kSampleRate, 1.0f);
  mixer.play(2, longer, {});
  // The sample lasts a full second, so only the fade can end the voice within eight frames. Output
  // is interleaved: faded[2] is the left side of frame 1, at 0.75, and faded[8] that of frame 4,
  // where the fade has reached 0.
  mixer.stop(2, 1000.0 * 4 / kSampleRate);  // four frames of fade
  std::vector<float> faded(2 * 8, 0);
  mixer.mix(faded.data(), 8);
  EXPECT_FLOAT_EQ(faded[0], 1.0f);
  EXPECT_FLOAT_EQ(faded[2], 0.75f);
  EXPECT_FLOAT_EQ(faded[8], 0.0f);
  EXPECT_FALSE(mixer.playing(2));
}

TEST(StudioDeviceTest, NoAudioDeviceMeansSilentAndRecording) {
  // The variable applies to the whole process, so each device test sets its own driver,
  // overwriting an earlier one.
  setenv("SDL_AUDIODRIVER", "zarn-no-such-driver", 1);
  std::vector<std::string> lines;
  StudioOptions options;
  options.liveUpdate = true;
  // lines is declared before studio and so outlives it, which the captured reference needs.
  options.log = [&](std::string_view l) { lines.emplace_back(l); };
  auto studio = Studio::create(std::move(options));
  EXPECT_TRUE(studio->silent());
  EXPECT_EQ(lines,
            (std::vector<std::string>{"fmod live update requested", "no audio device: sound runs silent"}));
}

TEST(StudioDeviceTest, TheDummyDeviceOpensAndPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestFolder tmp;
  tmp.write("Master.bank", kSfxBank);
  auto studio = Studio::create({});
  ASSERT_FALSE(studio->silent());
  ASSERT_EQ(studio->loadBank(tmp / "Master.bank"), Result::Ok);
  EventId e = 0;
  InstanceId i = 0;
  studio->findEvent("event:/Player/Weapons/charge_lp", e);
  studio->createInstance(e, i);
  EXPECT_EQ(studio->start(i), Result::Ok);
  EXPECT_EQ(studio->update(), Result::Ok);
  EXPECT_TRUE(studio->calls().empty());  // only the silent engine records
}

}  // namespace
}  // namespace audio
