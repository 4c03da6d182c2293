// Sound playback. Sounds are assets by index (0 or more, below
// kFirstSoundInstance), filled in by whoever lays out the program's data; each
// playback is a sound instance numbered from kFirstSoundInstance upwards.
//
// With an audio device (windowed runs) the mixer sounds every instance; in
// headless runs, or when no device opens, nothing sounds but every instance
// keeps its gain, fade and track position, stepped by the frame clock, so
// that the program behaves the same. Every call that changes playback is
// recorded for tests (see audio::record).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gamemaker/value.h"

namespace gm {

// Plays a sound asset once, or looping, from its start at gain 1; the new
// instance's id. Priority is accepted but no instance is ever dropped for
// another. -1, with a console line, when the value names no sound asset.
double audio_play_sound(const Value& sound, double priority, bool loop);
// An asset stops every instance of it, an instance stops that one; anything
// else (-4 included) affects nothing.
void audio_stop_sound(const Value& soundOrInstance);
// Moves an instance's gain to the target (0 or more) linearly over time
// milliseconds; 0 or less sets it at once. A new call replaces a fade under way.
void audio_sound_gain(const Value& instance, double gain, double time);
// The instance's gain now; 0 for anything that is not a playing instance.
double audio_sound_get_gain(const Value& instance);
// The length in seconds of an asset, or of an instance's asset; 0 for neither.
double audio_sound_length(const Value& soundOrInstance);
// Position within the sound in seconds; 0 for anything that is not a playing
// instance.
double audio_sound_get_track_position(const Value& instance);
// Moves an instance within its sound; the position is cut to the sound.
void audio_sound_set_track_position(const Value& instance, double seconds);
// An instance that still plays, or an asset with at least one such instance.
bool audio_is_playing(const Value& soundOrInstance);

namespace audio {

inline constexpr double kFirstSoundInstance = 100000;

// The samples of a sound: 16-bit, interleaved when there are two channels.
struct Sound {
  int rate = 22050;
  int channels = 1;
  std::vector<std::int16_t> samples;
  double length() const {
    return samples.empty() ? 0
                           : static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / rate;
  }
};

// --- The sound table --------------------------------------------------------

// Makes (or replaces) the sound of an asset index. Playing instances of a
// replaced sound stop.
void registerSound(int index, Sound sound);
// The same from a PCM WAV file (8 or 16-bit integer, or 32-bit float; one or
// two channels). Only the header is read here; the samples are read when the
// sound first has to sound. False, with a console line, when the file cannot
// be read or is no such file; the table is then unchanged.
bool registerSoundFile(int index, const std::filesystem::path& wav);
bool soundExists(int index);
// Forgets every sound (and stops every instance).
void clearSounds();

// A sine tone, for generated data and tests.
Sound tone(double frequency, double seconds, int rate = 22050, double amplitude = 0.25);
// The bytes of a 16-bit PCM WAV file holding the sound.
std::string encodeWav(const Sound& sound);

// --- What played, for tests --------------------------------------------------

struct Call {
  long frame;            // the runtime's frame count when the call was made
  std::string function;  // "audio_play_sound", "audio_stop_sound", "audio_sound_gain", ...
  std::vector<Value> args;
  Value result;  // undefined for calls without one
};
// The calls that change playback (play, stop, gain, set position), oldest
// first. Reading calls are not recorded: the editor asks them every frame.
// Only the latest kRecordLimit calls are kept.
inline constexpr std::size_t kRecordLimit = 10000;
const std::deque<Call>& record();
void clearRecord();
// Test seam: told of each recorded call as it is made (under the audio lock:
// it must not call the audio functions). An empty function stops it.
void setCallObserver(std::function<void(const Call&)> observer);

struct VoiceState {
  double instance;
  int sound;
};
// The instances that play now, oldest first.
std::vector<VoiceState> voices();
// Whether the mixer sounds (an audio device is open).
bool audible();

// --- Driven by the runner ------------------------------------------------------

// Stops every instance, clears the record and numbers instances afresh; with
// audible true opens the audio device (silent when none opens), with false
// closes it. The sound table stays.
void reset(bool audible);
// After each frame: fades move on by the frame's time; silent instances also
// move their position on (with a device the mixer does that), and finished
// instances end.
void advance(double seconds);

namespace detail {
// Mixes frames of stereo float output at the rate into out, as the device's
// callback does (and moves the instances on). For tests of the mixer.
void mix(float* out, int frames, int rate);
}  // namespace detail

}  // namespace audio
}  // namespace gm
